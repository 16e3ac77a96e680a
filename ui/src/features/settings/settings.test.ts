import { afterEach, describe, expect, it } from "vitest";
import { backupFileName, exportBackup } from "@/features/settings/backup";
import { perfilSchema, perfilToValues } from "@/features/settings/perfil-form";
import { perfilRecord } from "@/lib/perfil-record";
import { installBridge } from "@/testing/fake-bridge";
import { removeBridge } from "@/testing/recording-bridge";
import { makePerfil } from "@/testing/record-fixtures";

// Bolivia, four hours west of UTC all year.
process.env.TZ = "America/La_Paz";

const STORED = makePerfil({
  especialidad: "Pediatría",
  email: "ana@clinica.bo",
  membrete_tipo: "imagen",
  membrete_imagen_path: "/home/ana/membrete.png",
});

describe("profile form", () => {
  it("shows absent texts as empty fields", () => {
    expect(perfilToValues(STORED)).toEqual({
      apellido: "Quispe",
      nombre: "Ana",
      especialidad: "Pediatría",
      matricula_ministerio_salud: "MS-1",
      telefono: "",
      email: "ana@clinica.bo",
      ciudad: "La Paz",
      direccion_consultorio: "",
    });
  });

  it("stores cleared texts as null, with no default city, and carries the letterhead over", () => {
    const values = { ...perfilToValues(STORED), especialidad: "", ciudad: "", email: "" };
    expect(perfilRecord(values, STORED)).toEqual({
      nombre: "Ana",
      apellido: "Quispe",
      especialidad: null,
      matricula_ministerio_salud: "MS-1",
      telefono: null,
      email: null,
      direccion_consultorio: null,
      ciudad: null,
      membrete_tipo: "imagen",
      membrete_imagen_path: "/home/ana/membrete.png",
    });
  });

  it("falls back to the text letterhead when none is stored", () => {
    const stored = { ...STORED, membrete_tipo: null, membrete_imagen_path: null };
    expect(perfilRecord(perfilToValues(stored), stored)).toMatchObject({
      membrete_tipo: "texto",
      membrete_imagen_path: null,
    });
  });

  it.each([
    ["", true],
    ["a@b.co", true],
    ["ana.maria+turnos@clinica-sur.com.bo", true],
    ["o'neil@x.org", true],
    // The domain needs a dot and a last label of two letters.
    ["a@b", false],
    ["a@b.c", false],
    ["a@b.c0", false],
    // The local part: no leading dot, no two dots in a row, no dot or apostrophe at its end.
    [".a@b.co", false],
    ["a..b@b.co", false],
    ["a.@b.co", false],
    ["a'@b.co", false],
    // A label starts with a letter or digit.
    ["a@-b.co", false],
    ["a@b..co", false],
  ])("takes the e-mail %j as valid: %s", (email, valid) => {
    const result = perfilSchema.safeParse({ ...perfilToValues(STORED), email });
    expect(result.success).toBe(valid);
    if (!result.success) {
      expect(result.error.issues).toEqual([
        expect.objectContaining({ path: ["email"], message: "Email inválido" }),
      ]);
    }
  });

  it("requires surname, name and registration number, a blank being enough", () => {
    const empty = perfilSchema.safeParse(perfilToValues(null));
    expect(empty.error?.issues.map((issue) => [issue.path[0], issue.message])).toEqual([
      ["apellido", "Requerido"],
      ["nombre", "Requerido"],
      ["matricula_ministerio_salud", "Requerido"],
    ]);
    const blanks = { ...perfilToValues(null), apellido: " ", nombre: " " };
    expect(perfilSchema.safeParse({ ...blanks, matricula_ministerio_salud: " " }).success).toBe(
      true,
    );
  });
});

describe("backup", () => {
  afterEach(removeBridge);

  it.each([
    // Regression: the name took the UTC date, which after 20:00 in Bolivia is tomorrow's.
    ["an evening in Bolivia", new Date("2026-04-05T21:30:00-04:00"), "vurna_backup_2026-04-05.db"],
    [
      "just after local midnight",
      new Date("2026-04-06T00:10:00-04:00"),
      "vurna_backup_2026-04-06.db",
    ],
    [
      "New Year's Eve at 23:59",
      new Date("2025-12-31T23:59:00-04:00"),
      "vurna_backup_2025-12-31.db",
    ],
  ])("names the file by the local date on %s", (_case, now, expected) => {
    expect(backupFileName(now)).toBe(expected);
  });

  it("asks for a path with the default name and the filter, then copies there", async () => {
    const calls = installBridge({
      "plugin:dialog|save": () => "/tmp/copia.db",
      backup_db: () => null,
    });
    await expect(exportBackup()).resolves.toBe("/tmp/copia.db");
    expect(calls).toEqual([
      [
        "plugin:dialog|save",
        {
          options: {
            defaultPath: backupFileName(),
            filters: [{ name: "Base de datos", extensions: ["db"] }],
          },
        },
      ],
      ["backup_db", { destino: "/tmp/copia.db" }],
    ]);
  });

  it("copies nothing when the dialog is cancelled", async () => {
    const calls = installBridge({ "plugin:dialog|save": () => null });
    await expect(exportBackup()).resolves.toBeNull();
    expect(calls.map(([command]) => command)).toEqual(["plugin:dialog|save"]);
  });

  it("passes the copy's error text on", async () => {
    installBridge({
      "plugin:dialog|save": () => "/sin/permiso/copia.db",
      backup_db: () => {
        throw "Permission denied (os error 13)";
      },
    });
    await expect(exportBackup()).rejects.toBe("Permission denied (os error 13)");
  });
});
