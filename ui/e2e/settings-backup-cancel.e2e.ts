import { describe, expect, it } from "vitest";
import { useSuite } from "./support/suite";
import { SAMPLE_PERFIL } from "./support/test-host";

// A host started without a save path: its save dialog answers null, as a cancelled one does.
const suite = useSuite(async (host) => {
  await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
});

describe("settings backup", () => {
  it("does nothing more when the dialog is cancelled", async () => {
    const page = await suite.open("/configuracion");
    const exportar = page.getByRole("button", { name: "Exportar backup (.db)" });
    const answer = page.waitForResponse((response) => response.url().includes("/ipc/plugin"));
    await exportar.click();
    expect(await (await answer).text()).toBe("null");
    // The answer reaches the test before the page has handled it: the button comes back then,
    // and only after that can the absence of a message tell anything.
    await expect.poll(() => exportar.isEnabled()).toBe(true);
    expect(await page.getByText(/Backup creado|Error en backup/).count()).toBe(0);
    const copies = await page.evaluate(() =>
      performance
        .getEntriesByType("resource")
        .filter((entry) => entry.name.endsWith("/ipc/backup_db")),
    );
    expect(copies).toEqual([]);
  });
});
