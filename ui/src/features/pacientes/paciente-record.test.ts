import { describe, expect, it } from "vitest";
import {
  pacienteFormSchema,
  pacienteFormValues,
  pacienteRecord,
  type PacienteFormValues,
} from "@/features/pacientes/paciente-record";
import { sexoLabel } from "@/features/pacientes/sexo";
import { samplePaciente } from "@/features/pacientes/testing/paciente-fixture";

const EMPTY = pacienteFormValues();

function emailMessage(email: string): string | undefined {
  const result = pacienteFormSchema.safeParse({ ...EMPTY, apellido: "A", nombre: "B", email });
  return result.success ? undefined : result.error.issues[0].message;
}

describe("the e-mail rule", () => {
  it.each([
    "",
    "ana@clinica.bo",
    "a@b.co",
    "ana.maria_o'neil+citas-1@mail.salud.gob.bo",
    "ANA@EJEMPLO.COM",
    "ana-@x-y.org",
  ])("accepts %o", (email) => {
    expect(emailMessage(email)).toBeUndefined();
  });

  it.each([
    "a@b", // a domain without a dot: the e-mail input lets it through, the form does not
    "ana@clinica.b", // a top label of one letter
    "ana@clinica.b0", // a digit in the top label
    ".ana@clinica.bo", // a leading dot
    "ana..maria@clinica.bo", // two dots in a row in the local part
    "ana@clinica..bo", // ... or in the domain
    "ana.@clinica.bo", // the local part ends with a dot
    "ana'@clinica.bo", // ... or with an apostrophe
    "ana@-clinica.bo", // a label starting with a hyphen
    "añá@clinica.bo", // letters outside A to Z
    "ana@clinica.bo ", // anything after the top label
  ])("refuses %o with Email inválido", (email) => {
    expect(emailMessage(email)).toBe("Email inválido");
  });
});

describe("the required names", () => {
  it.each([
    [{ apellido: "", nombre: "Ana" }, ["apellido"]],
    [{ apellido: "Quispe", nombre: "" }, ["nombre"]],
    [{ apellido: "", nombre: "" }, ["apellido", "nombre"]],
    [{ apellido: " ", nombre: "  " }, []], // blanks count as characters
  ])("%o fails on %o", (names, failing) => {
    const result = pacienteFormSchema.safeParse({ ...EMPTY, ...names });
    const issues = result.success ? [] : result.error.issues;
    expect(issues.map((issue) => issue.path[0])).toEqual(failing);
    expect(issues.every((issue) => issue.message === "Requerido")).toBe(true);
  });
});

describe("pacienteRecord", () => {
  it("sends names as typed, empty optional texts as null, keys in the commands' order", () => {
    const values: PacienteFormValues = { ...EMPTY, apellido: " Quispe ", nombre: "  " };
    const record = pacienteRecord(values);
    expect(Object.keys(record)).toEqual([
      "nombre",
      "apellido",
      "fecha_nacimiento",
      "sexo",
      "ci",
      "telefono",
      "email",
      "direccion",
      "ocupacion",
      "contacto_emergencia",
      "telefono_emergencia",
    ]);
    expect(record).toEqual({
      nombre: "  ",
      apellido: " Quispe ",
      fecha_nacimiento: null,
      sexo: null,
      ci: null,
      telefono: null,
      email: null,
      direccion: null,
      ocupacion: null,
      contacto_emergencia: null,
      telefono_emergencia: null,
    });
  });

  it("round-trips a stored patient through the form's values", () => {
    const paciente = samplePaciente();
    const { id: _id, activo: _a, created_at: _c, updated_at: _u, ...stored } = paciente;
    expect(pacienteRecord(pacienteFormValues(paciente))).toEqual(stored);
  });

  it("shows null fields empty and an unknown stored sex as no choice", () => {
    const values = pacienteFormValues(
      samplePaciente({
        fecha_nacimiento: null,
        sexo: "X",
        ci: null,
        telefono: null,
        email: null,
        direccion: null,
        ocupacion: null,
        contacto_emergencia: null,
        telefono_emergencia: null,
      }),
    );
    expect(values).toEqual({ ...EMPTY, apellido: "Quispe", nombre: "Ana" });
  });
});

describe("sexoLabel", () => {
  it.each([
    ["M", "Masculino"],
    ["F", "Femenino"],
    ["O", "Otro"],
    ["x", "Otro"], // any other stored code
    ["", null],
    [null, null],
  ])("%o is shown as %o", (code, label) => {
    expect(sexoLabel(code)).toBe(label);
  });
});
