import { describe, expect, it } from "vitest";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import { keepPrintedSheets, printedTexts } from "./support/print-capture";
import { SAMPLE_PERFIL, waitForStart } from "./support/test-host";
import { teclearFecha } from "./support/date-fields";

const suite = usePacientesSuite();

describe("certificates tab", () => {
  it("issues a certificate from the tab and lists it", async () => {
    const id = await suite.seed({ nombre: "Eva", apellido: "Apaza", ci: "4455667" });
    const { page, calls } = await suite.open(`/pacientes/${id}`);
    await keepPrintedSheets(page);
    await page.getByRole("tab", { name: "Certificados" }).click();
    await page.getByText("Sin certificados emitidos").waitFor();
    await page.getByText("0 certificados").waitFor();

    await page.getByRole("button", { name: "Nuevo certificado" }).click();
    const dialogo = page.getByRole("dialog", { name: "Nuevo certificado médico" });
    expect(await dialogo.getByText("Apaza, Eva — CI: 4455667").isVisible()).toBe(true);
    await dialogo.getByLabel("Lugar").fill("El Alto");
    await teclearFecha(dialogo, "Fecha", "2026-04-05");
    await dialogo.getByRole("button", { name: "Buena salud" }).click();
    await dialogo.getByRole("button", { name: "Guardar e imprimir" }).click();

    const [impreso] = await printedTexts(page, 1);
    expect(impreso).toContain("Lugar y Fecha:El Alto, 5 de abril de 2026");
    expect(impreso).toContain("se encuentra en BUEN ESTADO DE SALUD");
    await dialogo.waitFor({ state: "detached" });
    await page.getByText("1 certificado", { exact: true }).waitFor();
    await page.getByText("05/04/2026").waitFor();
    expect(argsOf(calls, "create_certificado")).toEqual([
      {
        data: {
          paciente_id: id,
          fecha: "2026-04-05",
          texto_certificado: expect.stringContaining("portador/a del C.I. 4455667"),
        },
      },
    ]);
  });

  it("lists a certificate issued on /certificados and reprints it with the current profile's place", async () => {
    const id = await suite.seed({ nombre: "Eva", apellido: "Apaza", ci: "4455667" });
    const { page } = await suite.open("/certificados");
    await keepPrintedSheets(page);
    await page.getByLabel("Paciente", { exact: true }).fill("Apaza");
    await page.getByRole("option", { name: /Apaza, Eva/ }).click();
    await page.getByLabel("Lugar").fill("Cochabamba");
    await teclearFecha(page, "Fecha", "2026-01-09");
    await page.getByLabel("El médico que suscribe Certifica:").fill("Certifico algo de prueba.");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    const [emitido] = await printedTexts(page, 1);
    expect(emitido).toContain("Cochabamba, 9 de enero de 2026");

    // The doctor moves: a reprint takes the place from the profile held now.
    await suite.host.command("upsert_medico_perfil", {
      data: { ...SAMPLE_PERFIL, ciudad: "Sucre" },
    });
    await page.goto(new URL(`/pacientes/${id}`, suite.host.url).href);
    await waitForStart(page);
    await keepPrintedSheets(page);
    await page.getByRole("tab", { name: "Certificados" }).click();
    const fila = page.getByRole("listitem").filter({ hasText: "09/01/2026" });
    expect(await fila.innerText()).toContain("Certifico algo de prueba.");
    await fila.getByRole("button", { name: "Imprimir" }).click();
    const [reimpreso] = await printedTexts(page, 1);
    expect(reimpreso).toContain("Lugar y Fecha:Sucre, 9 de enero de 2026");
    expect(reimpreso).toContain("Certifico algo de prueba.");
  });
});
