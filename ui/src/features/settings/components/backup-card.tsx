import { useState } from "react";
import { Button } from "@/components/ui/button/button";
import { toast } from "@/components/ui/toast/toast-queue";
import { exportBackup } from "@/features/settings/backup";

/** Copies the database file to a place the doctor picks. */
export function BackupCard() {
  const [exporting, setExporting] = useState(false);

  async function exportar() {
    setExporting(true);
    try {
      const destino = await exportBackup();
      if (destino !== null) {
        toast({ title: "Backup creado", description: destino });
      }
    } catch (error) {
      toast({ title: "Error en backup", description: String(error), variant: "destructive" });
    } finally {
      setExporting(false);
    }
  }

  return (
    <div className="space-y-4 rounded-xl border bg-card p-6">
      <p className="text-sm text-muted-foreground">
        Exporta tu base de datos a un archivo{" "}
        <code className="rounded bg-muted px-1 py-0.5 font-mono text-xs">.db</code>. Guárdalo en un
        lugar seguro (USB, nube, etc.).
      </p>
      <Button variant="outline" disabled={exporting} onClick={() => void exportar()}>
        {exporting ? "Exportando…" : "Exportar backup (.db)"}
      </Button>
    </div>
  );
}
