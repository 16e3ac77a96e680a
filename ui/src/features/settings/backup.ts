import { callCommand } from "@/lib/call-command";
import { todayLocalIso } from "@/lib/dates";

/**
 * The save dialog's default name. It carries the doctor's own calendar date: in the evening west
 * of UTC the UTC date is already tomorrow's.
 */
export function backupFileName(now: Date = new Date()): string {
  return `vurna_backup_${todayLocalIso(now)}.db`;
}

/**
 * Asks for a destination in the native save dialog and copies the database there. Resolves with
 * the chosen path, or null when the user cancelled; rejects with the dialog's or the copy's error.
 */
export async function exportBackup(): Promise<string | null> {
  const destino = await callCommand<string | null>("plugin:dialog|save", {
    options: {
      defaultPath: backupFileName(),
      filters: [{ name: "Base de datos", extensions: ["db"] }],
    },
  });
  if (destino === null) {
    return null;
  }
  await callCommand<null>("backup_db", { destino });
  return destino;
}
