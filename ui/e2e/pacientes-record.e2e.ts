import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { formatFecha, todayLocalIso } from "../src/lib/dates";
import { answersHandled, argsOf, countAnswersRead, type IpcCall } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import { teclearFecha } from "./support/date-fields";

const suite = usePacientesSuite();

function openRecord(id: number | string): Promise<{ page: Page; calls: IpcCall[] }> {
  return suite.open(`/pacientes/${id}`);
}

// The line under the name: age, sex badge and C.I., each only when known.
function identityLine(page: Page) {
  return page
    .locator("header")
    .filter({ has: page.getByRole("heading") })
    .locator("h1 + div");
}

function yearsAgo(years: number): string {
  const day = new Date();
  day.setFullYear(day.getFullYear() - years);
  day.setMonth(0, 1);
  return todayLocalIso(day);
}

const TEXT_LABELS = [
  "Alergias",
  "Enfermedades crónicas",
  "Medicamentos actuales",
  "Cirugías previas",
  "Hospitalizaciones",
  "Antecedentes familiares",
];

describe("patient record", () => {
  it("shows the identity in the header and the personal data, with — for what is missing", async () => {
    const id = await suite.seed({
      nombre: "Ana",
      apellido: "Quispe",
      fecha_nacimiento: "1990-06-15",
      sexo: "F",
      ci: "4455667",
      telefono: "70000000",
      contacto_emergencia: "Luis Quispe",
    });
    const { page } = await openRecord(id);
    await page.getByRole("heading", { name: "Quispe, Ana" }).waitFor();
    const line = identityLine(page);
    expect(await line.locator("> *").allInnerTexts()).toEqual([
      expect.stringMatching(/^\d+ años$/),
      "Femenino",
      "CI: 4455667",
    ]);
    expect(await page.getByRole("tab", { selected: true }).innerText()).toBe("Consultas");
    expect(await page.getByRole("tab").allInnerTexts()).toEqual([
      "Consultas",
      "Certificados",
      "Antecedentes",
      "Datos personales",
    ]);

    await page.getByRole("tab", { name: "Datos personales" }).click();
    const panel = page.getByRole("tabpanel");
    await expect
      .poll(async () => (await panel.locator("p").allInnerTexts()).join("|"))
      .toBe(
        [
          "Apellido|Quispe",
          "Nombre|Ana",
          "Fecha de nacimiento|15/06/1990",
          "C.I.|4455667",
          "Ocupación|—",
          "Teléfono|70000000",
          "Email|—",
          "Dirección|—",
          "Nombre|Luis Quispe",
          "Teléfono|—",
        ].join("|"),
      );
    await panel.getByText("Contacto de emergencia").waitFor();
    // The sex is shown only in the header.
    expect(await panel.getByText("Femenino").count()).toBe(0);
  });

  it("shows only the name for a patient without birth date, sex and C.I.", async () => {
    const id = await suite.seed({ nombre: "Eva", apellido: "Zárate" });
    const { page } = await openRecord(id);
    await page.getByRole("heading", { name: "Zárate, Eva" }).waitFor();
    expect(await identityLine(page).innerText()).toBe("");
  });

  it("saves an edit and shows the new name and age at once, without leaving", async () => {
    const id = await suite.seed({
      nombre: "Ana",
      apellido: "Quispe",
      fecha_nacimiento: yearsAgo(40),
      sexo: "F",
      email: "ana@clinica.bo",
    });
    const { page, calls } = await openRecord(id);
    await page.getByRole("heading", { name: "Quispe, Ana" }).waitFor();
    expect(await identityLine(page).locator("> *").first().innerText()).toBe("40 años");

    await page.getByRole("button", { name: "Editar" }).click();
    const dialog = page.getByRole("dialog", { name: "Editar paciente" });
    expect(await dialog.getByLabel("Email").inputValue()).toBe("ana@clinica.bo");
    await dialog.getByLabel("Apellido *").fill("Mamani");
    await teclearFecha(dialog, "Fecha de nacimiento", yearsAgo(25));
    // Home on the closed list goes back to its first option, no choice.
    await dialog.getByLabel("Sexo").press("Home");
    await dialog.getByLabel("Email").fill("");
    await dialog.getByRole("button", { name: "Guardar cambios" }).click();

    await page.getByRole("heading", { name: "Mamani, Ana" }).waitFor();
    await page.getByText("Paciente actualizado").first().waitFor();
    await dialog.waitFor({ state: "detached" });
    await expect.poll(() => identityLine(page).innerText()).toBe("25 años");
    expect(new URL(page.url()).pathname).toBe(`/pacientes/${id}`);
    expect(argsOf(calls, "update_paciente")).toEqual([
      {
        id,
        data: expect.objectContaining({ apellido: "Mamani", sexo: null, email: null }),
      },
    ]);
    const stored = await suite.host.command<Record<string, unknown>>("get_paciente", { id });
    expect(stored).toMatchObject({ apellido: "Mamani", sexo: null, email: null });

    await page.getByRole("tab", { name: "Datos personales" }).click();
    await page.getByRole("tabpanel").getByText("Mamani").waitFor();
    await expect
      .poll(() =>
        page
          .getByRole("tabpanel")
          .getByText(formatFecha(yearsAgo(25)))
          .count(),
      )
      .toBe(1);
  });

  it("opens an empty history with the defaults; saving it sends nulls and the choices", async () => {
    const id = await suite.seed({ nombre: "Ana", apellido: "Quispe" });
    const { page, calls } = await suite.open(`/pacientes/${id}`, { beforeLoad: countAnswersRead });
    await page.getByRole("tab", { name: "Antecedentes" }).click();
    await expect.poll(() => argsOf(calls, "get_antecedentes")).toEqual([{ pacienteId: id }]);
    // The form is drawn with the defaults before the answer: read it once the answer is handled.
    await answersHandled(page, "get_antecedentes");
    for (const label of TEXT_LABELS) {
      expect(await page.getByLabel(label).inputValue()).toBe("");
    }
    for (const group of ["Tabaco", "Alcohol", "Actividad física"]) {
      const checked = page.getByRole("radiogroup", { name: group }).locator("input:checked");
      expect(await checked.evaluate((el) => el.parentElement?.textContent)).toBe(
        group === "Actividad física" ? "Sedentario" : "No",
      );
    }

    await page.getByRole("button", { name: "Guardar antecedentes" }).click();
    await page.getByText("Antecedentes guardados").first().waitFor();
    const expected = {
      paciente_id: id,
      alergias: null,
      enfermedades_cronicas: null,
      medicamentos_actuales: null,
      cirugias_previas: null,
      hospitalizaciones: null,
      tabaco: "no",
      alcohol: "no",
      actividad_fisica: "sedentario",
      antecedentes_familiares: null,
    };
    const [sent] = argsOf(calls, "upsert_antecedentes");
    expect(Object.keys(sent.data as object)).toEqual(Object.keys(expected));
    expect(sent).toEqual({ data: expected });
    expect(await suite.host.command("get_antecedentes", { pacienteId: id })).toMatchObject(
      expected,
    );
  });

  it("saves the chosen habits and texts, and loses unsaved typing on a change of tab", async () => {
    const id = await suite.seed({ nombre: "Ana", apellido: "Quispe" });
    const { page } = await openRecord(id);
    await page.getByRole("tab", { name: "Antecedentes" }).click();
    await page.getByLabel("Alergias").fill("Penicilina");
    await page.getByLabel("Antecedentes familiares").fill("  HTA ");
    await page.getByRole("radiogroup", { name: "Tabaco" }).getByText("Ex").click();
    await page.getByRole("radiogroup", { name: "Alcohol" }).getByText("Frecuente").click();
    await page.getByRole("radiogroup", { name: "Actividad física" }).getByText("Activo").click();
    await page.getByRole("button", { name: "Guardar antecedentes" }).click();
    await page.getByText("Antecedentes guardados").first().waitFor();
    expect(await suite.host.command("get_antecedentes", { pacienteId: id })).toMatchObject({
      alergias: "Penicilina",
      antecedentes_familiares: "  HTA ",
      enfermedades_cronicas: null,
      tabaco: "ex",
      alcohol: "frecuente",
      actividad_fisica: "activo",
    });

    await page.getByLabel("Alergias").fill("sin guardar");
    await page.getByRole("radiogroup", { name: "Tabaco" }).getByText("Sí").click();
    await page.getByRole("tab", { name: "Datos personales" }).click();
    await page.getByRole("tab", { name: "Antecedentes" }).click();
    await expect.poll(() => page.getByLabel("Alergias").inputValue()).toBe("Penicilina");
    await expect
      .poll(() =>
        page
          .getByRole("radiogroup", { name: "Tabaco" })
          .getByRole("radio", { name: "Ex" })
          .isChecked(),
      )
      .toBe(true);
    await expect.poll(() => page.getByLabel("Antecedentes familiares").inputValue()).toBe("  HTA ");
  });

  it.each([["999"], ["abc"]])("keeps Cargando... for the missing patient %s", async (id) => {
    const { page, calls } = await suite.open(`/pacientes/${id}`, { beforeLoad: countAnswersRead });
    await page.getByText("Cargando...").waitFor();
    await expect.poll(() => argsOf(calls, "get_paciente").length).toBe(1);
    // The answer has been read and whatever the page does on it drawn.
    await answersHandled(page, "get_paciente");
    expect(await page.getByText("Cargando...").isVisible()).toBe(true);
    expect(await page.getByRole("tab").count()).toBe(0);
    expect(await page.getByRole("button", { name: "Editar" }).count()).toBe(0);
    // The sidebar still leads away.
    await page.getByRole("link", { name: "Pacientes" }).click();
    await page.getByRole("heading", { name: "Pacientes" }).waitFor();
  });
});
