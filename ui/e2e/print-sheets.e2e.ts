import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { argsOf } from "./support/ipc-log";
import { usePacientesSuite } from "./support/pacientes-suite";
import {
  flatten,
  keepPrintedSheets,
  pagesOf,
  printToPdf,
  printedTexts,
  type PrintedPdf,
  type PrintedWord,
} from "./support/print-capture";
import { teclearFecha } from "./support/date-fields";

const suite = usePacientesSuite();

// Screen texts that must not reach the paper.
const SCREEN_ONLY = ["Dashboard", "SISTEMA MÉDICO", "Guardar e imprimir", "Buscar paciente"];

async function elegirPaciente(page: Page, busqueda: string, nombre: string) {
  await page.getByLabel("Paciente", { exact: true }).fill(busqueda);
  await page.getByRole("option", { name: nombre }).click();
  await page.getByText(`Seleccionado: ${nombre}`).waitFor();
}

const MM = 72 / 25.4;

function expectLetterPages(info: string, count: number) {
  expect(info).toMatch(new RegExp(`^Pages:\\s+${count}$`, "m"));
  const sizes = info.match(/^Page +\d+ size: +612 x 792 pts \(letter\)$/gm) ?? [];
  expect(sizes).toHaveLength(count);
}

/**
 * No word of the body reaches within `gap` points of the foot, whose first word is `footWord` and
 * which stands at the same place on every page; pages after the first keep the top margin.
 */
function expectBodyAboveTheFoot(pdf: PrintedPdf, footWord: string, gap: number, topMargin: number) {
  const footTops = pdf.pages.map((words, index) => {
    const foot = words.find((word) => word.text === footWord);
    if (foot === undefined) throw new Error(`no foot on page ${index + 1}`);
    const body = words.filter((word) => word.top < foot.top - 1 && word.text !== "GRATUITO");
    const tooLow = body.filter((word) => word.bottom > foot.top - gap).map((w) => w.text);
    expect(tooLow, `words in the foot of page ${index + 1}`).toEqual([]);
    if (index > 0) {
      const inMargin = body.filter((word) => word.top < topMargin - 1).map((w) => w.text);
      expect(inMargin, `words in the top margin of page ${index + 1}`).toEqual([]);
    }
    return Math.round(foot.top);
  });
  expect(new Set(footTops).size).toBe(1);
}

describe("printed sheets", () => {
  it("prints a prescription from /recetas alone on one Letter page", async () => {
    const id = await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page, calls } = await suite.open("/recetas");
    await keepPrintedSheets(page);

    await elegirPaciente(page, "Mam", "Mamani, Luis");
    await teclearFecha(page, "Fecha", "2026-03-02");
    await page.getByLabel("Nombre del medicamento *").fill("Amoxicilina 500mg");
    await page.getByLabel("Dosis").fill("1 cápsula");
    await page.getByLabel("Frecuencia").fill("Cada 8 horas");
    await page.getByLabel("Duración").fill("7 días");
    await page.getByLabel("Indicaciones específicas").fill("Tomar con alimentos");
    await page.getByRole("button", { name: "Agregar" }).click();
    await page.keyboard.type("Paracetamol 500mg");
    await page.getByLabel("Indicaciones generales").fill("Reposo relativo\nAbundantes líquidos");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await page.getByText("Receta guardada").first().waitFor();
    await printedTexts(page, 1);

    expect(argsOf(calls, "create_receta")).toEqual([
      {
        data: {
          consulta_id: null,
          paciente_id: id,
          fecha: "2026-03-02",
          medicamentos:
            '[{"nombre":"Amoxicilina 500mg","dosis":"1 cápsula","frecuencia":"Cada 8 horas",' +
            '"duracion":"7 días","indicaciones":"Tomar con alimentos"},' +
            '{"nombre":"Paracetamol 500mg","dosis":"","frecuencia":"","duracion":"","indicaciones":""}]',
          indicaciones_generales: "Reposo relativo\nAbundantes líquidos",
        },
      },
    ]);

    const pdf = await printToPdf(page, "receta");
    const { info, text } = pdf;
    expectLetterPages(info, 1);
    const papel = flatten(text);
    for (const line of [
      "Dr. Ana Quispe Medicina General Matrícula M.S.: MSP-12345 Tel.: 70000000 La Paz, Bolivia",
      "RECETA MÉDICA",
      "Paciente: Mamani, Luis",
      "C.I.: 1234567",
      "Fecha: 2 de marzo de 2026",
      "1. Amoxicilina 500mg Dosis: 1 cápsula · Frecuencia: Cada 8 horas · Duración: 7 días " +
        "Tomar con alimentos",
      "2. Paracetamol 500mg",
      "Indicaciones generales: Reposo relativo Abundantes líquidos",
      "Dr. Ana Quispe Mat. MSP-12345",
      "Documento emitido por Vurna — Sistema Médico · La Paz",
    ]) {
      expect(papel).toContain(line);
    }
    for (const screenText of [...SCREEN_ONLY, "Nueva receta", "Receta guardada"]) {
      expect(papel).not.toContain(screenText);
    }

    expectBodyAboveTheFoot(pdf, "Documento", 4, 0);

    // The page starts afresh after the print.
    expect(await page.getByLabel("Paciente", { exact: true }).inputValue()).toBe("");
    expect(await page.getByLabel("Nombre del medicamento *").count()).toBe(1);
  });

  it("prints a certificate from /certificados in the official layout on one Letter page", async () => {
    await suite.seed({ nombre: "Eva", apellido: "Apaza", ci: null });
    const { page, calls } = await suite.open("/certificados");
    await keepPrintedSheets(page);

    expect(await page.getByLabel("Lugar").inputValue()).toBe("La Paz");
    await page.getByRole("button", { name: "Reposo médico" }).click();
    await page.getByText("Selecciona un paciente primero").first().waitFor();
    await elegirPaciente(page, "Apa", "Apaza, Eva");
    await teclearFecha(page, "Fecha", "2026-04-05");
    await page.getByRole("button", { name: "Reposo médico" }).click();
    const texto = await page.getByLabel("El médico que suscribe Certifica:").inputValue();
    expect(texto).toContain("portador/a del C.I. —, ha sido atendido/a");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await page.getByText("Certificado guardado").first().waitFor();
    await printedTexts(page, 1);
    expect(argsOf(calls, "create_certificado")).toHaveLength(1);

    const { info, text, images } = await printToPdf(page, "certificado");
    expectLetterPages(info, 1);
    // The coat of arms is embedded at its own size.
    expect(images).toMatch(/^\s*1\s+\d+\s+image\s+254\s+194\s/m);
    const papel = flatten(text);
    for (const line of [
      "GRATUITO",
      "CERTIFICADO MÉDICO",
      "Lugar y Fecha: La Paz, 5 de abril de 2026",
      "Nombres y Apellidos (del Médico): Dr. Ana Quispe",
      "Matricula Profesional Ministerio de Salud: MSP-12345",
      "El médico que suscribe Certifica:",
      "Que el/la paciente Eva Apaza, portador/a del C.I. —, ha sido atendido/a en consulta",
      "Firma y sello del médico",
      "* El presente certificado médico se constituye como único documento válido a nivel " +
        "nacional, para acreditar el estado de salud de la persona, el cual debe estar impreso " +
        "y contener la firma y sello del médico que lo suscribe.",
    ]) {
      expect(papel).toContain(line);
    }
    for (const screenText of [...SCREEN_ONLY, "Plantillas rápidas", "Certificado guardado"]) {
      expect(papel).not.toContain(screenText);
    }
  });

  it("continues a long prescription on another Letter page, every drug whole, above the foot", async () => {
    await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page } = await suite.open("/recetas");
    await keepPrintedSheets(page);

    await elegirPaciente(page, "Mam", "Mamani, Luis");
    for (let i = 1; i <= 6; i++) {
      if (i > 1) await page.getByRole("button", { name: "Agregar" }).click();
      const entry = i - 1;
      await page.getByLabel("Nombre del medicamento *").nth(entry).fill(`Fármaco${i}`);
      await page.getByLabel("Dosis").nth(entry).fill("1 comprimido de liberación prolongada");
      await page.getByLabel("Frecuencia").nth(entry).fill("Cada 8 horas, después de las comidas");
      await page.getByLabel("Duración").nth(entry).fill("14 días sin interrupción");
      await page
        .getByLabel("Indicaciones específicas")
        .nth(entry)
        .fill(
          `Nota${i}: no suspender el tratamiento aunque los síntomas mejoren antes, y consultar ` +
            "si aparecen mareos, náuseas persistentes o cualquier reacción alérgica.",
        );
    }
    await page
      .getByLabel("Indicaciones generales")
      .fill("Reposo relativo.\nAbundantes líquidos.\nDieta blanda.\nIndicacionesFin");
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await page.getByText("Receta guardada").first().waitFor();
    await printedTexts(page, 1);

    const pdf = await printToPdf(page, "receta-larga");
    expect(pdf.pages.length).toBeGreaterThanOrEqual(2);
    expectLetterPages(pdf.info, pdf.pages.length);
    for (let i = 1; i <= 6; i++) {
      const pages = pagesOf(pdf, `Fármaco${i}`);
      expect(pages, `drug ${i}`).toHaveLength(1);
      expect(pagesOf(pdf, `Nota${i}:`), `drug ${i}`).toEqual(pages);
    }
    expect(pagesOf(pdf, "IndicacionesFin")).toHaveLength(1);
    expect(pagesOf(pdf, "Mat.")).toEqual([pdf.pages.length]);
    expectBodyAboveTheFoot(pdf, "Documento", 4, 18 * MM);
  });

  it.each([
    { lineas: 4, paginas: 1 },
    { lineas: 24, paginas: 2 },
  ])(
    "prints a certificate of $lineas lines on $paginas Letter page(s) above the foot",
    async ({ lineas, paginas }) => {
      await suite.seed({ nombre: "Eva", apellido: "Apaza", ci: "765" });
      const { page } = await suite.open("/certificados");
      await keepPrintedSheets(page);

      await elegirPaciente(page, "Apa", "Apaza, Eva");
      const texto = Array.from(
        { length: lineas },
        (_, index) => `Renglón${index + 1} del certificado con el detalle de la atención prestada.`,
      ).join("\n");
      await page.getByLabel("El médico que suscribe Certifica:").fill(texto);
      await page.getByRole("button", { name: "Guardar e imprimir" }).click();
      await page.getByText("Certificado guardado").first().waitFor();
      await printedTexts(page, 1);

      const pdf = await printToPdf(page, `certificado-${lineas}-lineas`);
      expectLetterPages(pdf.info, paginas);
      for (let line = 1; line <= lineas; line++) {
        expect(pagesOf(pdf, `Renglón${line}`), `line ${line}`).toHaveLength(1);
      }
      expect(pagesOf(pdf, "Firma")).toEqual([paginas]);
      expectBodyAboveTheFoot(pdf, "*", 20, 12 * MM);
    },
  );
});

describe("a sheet whose picture arrives late", () => {
  it("prints only once its coat of arms has arrived, cut into pages as it prints", async () => {
    await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page } = await suite.open("/certificados");
    await keepPrintedSheets(page);
    // What the sheet shows when the print is asked for.
    await page.evaluate(() => {
      const print = window.print;
      const log = window as unknown as { __pictures: boolean[][] };
      log.__pictures = [];
      window.print = () => {
        const sheet = document.querySelector("#print-root > :not([data-printed])");
        const pictures = Array.from(sheet?.querySelectorAll("img") ?? []);
        log.__pictures.push(pictures.map((img) => img.complete && img.naturalWidth > 0));
        print();
      };
    });
    // The picture comes late, as from a busy disk; the print waits for it, not for time. It is
    // held until the print would have gone without it: the sheet is shown (the page then bears
    // the document's name and has started its print delay), and a page timer of a second,
    // longer than that delay and started after it, has run out. Timers run in the order they fall
    // due, however busy the machine.
    let requested = false;
    await page.route("**/escudo.jpg", async (route) => {
      requested = true;
      await page.waitForFunction(() => document.title.startsWith("Certificado médico"));
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
      await route.continue();
    });

    await elegirPaciente(page, "Mam", "Mamani, Luis");
    await teclearFecha(page, "Fecha", "2026-03-02");
    await page.getByLabel("El médico que suscribe Certifica:").fill(renglones(20));
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    const [texto] = await printedTexts(page, 1);

    expect(requested).toBe(true);
    expect(
      await page.evaluate(() => (window as unknown as { __pictures: boolean[][] }).__pictures),
    ).toEqual([[true]]);
    expect(texto).toContain("Página 1 de 2");
    const pdf = await printToPdf(page, "certificado-con-escudo-tardio");
    expectLetterPages(pdf.info, 2);
    expect(pagesOf(pdf, "Firma")).toEqual([2]);
    expectBodyAboveTheFoot(pdf, "*", 20, 12 * MM);
  });
});

interface Medicamento {
  nombre: string;
  dosis?: string;
  frecuencia?: string;
  duracion?: string;
  indicaciones?: string;
}

/** A sheet that runs near or past a page's end, as the doctor writes it. */
type HojaCase = {
  nombre: string;
  paginas: number;
  finCuerpo: string;
  /** Words of the body, each printed whole on one page. */
  palabras?: string[];
  palabrasLargas?: string[];
  /** Every line of the body starts at the same distance from the paper's left edge. */
  mismaSangria?: boolean;
  /** Two words of the body with blank lines between their lines. */
  lineasEnBlanco?: { antes: string; despues: string; cuantas: number }[];
} & (
  | { tipo: "certificado"; texto: string }
  | { tipo: "receta"; medicamentos: Medicamento[]; indicaciones: string }
);

/**
 * `count` lines numbered from `primero`, each started by `sangria`, one after the other or with a
 * blank line between.
 */
const renglones = (count: number, entre = "\n", sangria = "", primero = 1) =>
  Array.from(
    { length: count },
    (_, index) =>
      `${sangria}Renglón${index + primero} del certificado con el detalle de la atención prestada.`,
  ).join(entre);

/** Two paragraphs, of `primero` and `segundo` lines, with `enBlanco` blank lines between them. */
const dosParrafos = (primero: number, enBlanco: number, segundo: number) =>
  renglones(primero) + "\n".repeat(enBlanco + 1) + renglones(segundo, "\n", "", primero + 1);

const numeradas = (prefijo: string, count: number, sufijo = "") =>
  Array.from({ length: count }, (_, i) => `${prefijo}${i + 1}${sufijo}`);

// About 1,400 characters in four paragraphs.
const cuatroParrafos = [1, 2, 3, 4]
  .map(
    (n) =>
      `Párrafo${n}: el paciente refiere molestias que fueron evaluadas con el examen clínico ` +
      "correspondiente, se indican estudios complementarios y control periódico según evolución, " +
      "con recomendaciones de reposo, hidratación y alimentación adecuadas durante el " +
      `tratamiento y seguimiento ambulatorio hasta el alta médica definitiva del caso clínico. Fin${n}.`,
  )
  .join("\n");

const codigo = (length: number) => "ABCDEFGHIJ0123456789".repeat(length / 20);

const farmaco = (i: number): Medicamento => ({
  nombre: `Fármaco${i}`,
  dosis: "1 comprimido de liberación prolongada",
  frecuencia: "Cada 8 horas, después de las comidas",
  duracion: "14 días sin interrupción",
  indicaciones:
    `Nota${i}: no suspender el tratamiento aunque los síntomas mejoren antes, y consultar ` +
    "si aparecen mareos, náuseas persistentes o cualquier reacción alérgica.",
});

const farmacos = (count: number) => Array.from({ length: count }, (_, i) => farmaco(i + 1));

const HOJAS: HojaCase[] = [
  ...[18, 19, 20].map((lineas): HojaCase => ({
    nombre: `certificado de ${lineas} renglones`,
    tipo: "certificado",
    texto: renglones(lineas),
    paginas: 2,
    finCuerpo: `Renglón${lineas}`,
  })),
  // Enter pressed three times after the last line: the blank lines take no room on paper.
  ...[
    { lineas: 16, paginas: 1 },
    { lineas: 18, paginas: 2 },
  ].map(({ lineas, paginas }): HojaCase => ({
    nombre: `certificado de ${lineas} renglones y tres Enter`,
    tipo: "certificado",
    texto: `${renglones(lineas)}\n\n\n`,
    palabras: numeradas("Renglón", lineas),
    paginas,
    finCuerpo: `Renglón${lineas}`,
  })),
  // In one of the two a blank line falls where the page turns.
  ...[13, 14].map((lineas): HojaCase => ({
    nombre: `certificado de ${lineas} renglones con líneas en blanco`,
    tipo: "certificado",
    texto: renglones(lineas, "\n\n"),
    palabras: numeradas("Renglón", lineas),
    paginas: 2,
    finCuerpo: `Renglón${lineas}`,
  })),
  // Paragraphs with blank lines between them near the end of the first page: the blank lines
  // keep their room, or the page turns at them.
  ...[
    { primero: 17, enBlanco: 2 },
    { primero: 16, enBlanco: 4 },
    { primero: 18, enBlanco: 2 },
  ].map(({ primero, enBlanco }): HojaCase => ({
    nombre: `certificado de ${primero} renglones, ${enBlanco} líneas en blanco y 6 renglones`,
    tipo: "certificado",
    texto: dosParrafos(primero, enBlanco, 6),
    palabras: numeradas("Renglón", primero + 6),
    lineasEnBlanco: [
      { antes: `Renglón${primero}`, despues: `Renglón${primero + 1}`, cuantas: enBlanco },
    ],
    paginas: 2,
    finCuerpo: `Renglón${primero + 6}`,
  })),
  {
    nombre: "receta con indicaciones generales en párrafos",
    tipo: "receta",
    medicamentos: [farmaco(1)],
    indicaciones: dosParrafos(19, 2, 6),
    palabras: numeradas("Renglón", 25),
    lineasEnBlanco: [{ antes: "Renglón19", despues: "Renglón20", cuantas: 2 }],
    paginas: 2,
    finCuerpo: "Renglón25",
  },
  {
    nombre: "receta de una indicación general de 50 renglones",
    tipo: "receta",
    medicamentos: [farmaco(1)],
    indicaciones: renglones(50),
    palabras: numeradas("Renglón", 50),
    paginas: 2,
    finCuerpo: "Renglón50",
  },
  {
    nombre: "certificado de renglones con sangría",
    tipo: "certificado",
    texto: renglones(20, "\n", "        "),
    palabras: numeradas("Renglón", 20),
    mismaSangria: true,
    paginas: 2,
    finCuerpo: "Renglón20",
  },
  {
    nombre: "certificado de cuatro párrafos",
    tipo: "certificado",
    texto: cuatroParrafos,
    palabras: [1, 2, 3, 4].flatMap((n) => [`Párrafo${n}:`, `Fin${n}.`]),
    paginas: 1,
    finCuerpo: "Fin4.",
  },
  {
    nombre: "certificado con una palabra de 200 caracteres",
    tipo: "certificado",
    texto: `Que el/la paciente presenta el código ${codigo(200)} según el registro del laboratorio.`,
    paginas: 1,
    finCuerpo: "laboratorio.",
    palabrasLargas: [codigo(200)],
  },
  {
    nombre: "receta de seis fármacos sin indicaciones generales",
    tipo: "receta",
    medicamentos: farmacos(6),
    palabras: [1, 2, 3, 4, 5, 6].flatMap((i) => [`Fármaco${i}`, `Nota${i}:`]),
    indicaciones: "",
    paginas: 2,
    finCuerpo: "Nota6:",
  },
  {
    nombre: "receta de ocho fármacos",
    tipo: "receta",
    medicamentos: farmacos(8),
    palabras: [1, 2, 3, 4, 5, 6, 7, 8].flatMap((i) => [`Fármaco${i}`, `Nota${i}:`]),
    indicaciones: "Reposo relativo.\nAbundantes líquidos.\nIndicacionesFin",
    paginas: 2,
    finCuerpo: "IndicacionesFin",
  },
  // One long line typed in a drug's indications: some 30 printed lines, and some 70, taller than
  // a page.
  ...[
    { pasos: 40, paginas: 2 },
    { pasos: 100, paginas: 3 },
  ].map(({ pasos, paginas }): HojaCase => ({
    nombre: `receta de un fármaco de ${pasos} pasos`,
    tipo: "receta",
    medicamentos: [
      {
        ...farmaco(1),
        indicaciones: numeradas("Paso", pasos, ":")
          .map((paso) => `${paso} tomar la dosis indicada con abundante agua y registrar la hora.`)
          .join(" "),
      },
    ],
    indicaciones: "",
    palabras: numeradas("Paso", pasos, ":"),
    paginas,
    finCuerpo: `Paso${pasos}:`,
  })),
  {
    nombre: "receta con palabras de 120 caracteres",
    tipo: "receta",
    medicamentos: [{ ...farmaco(1), nombre: codigo(120) }],
    indicaciones: `Ver ${codigo(120).toLowerCase()} en el informe.`,
    paginas: 1,
    finCuerpo: "informe.",
    palabrasLargas: [codigo(120), codigo(120).toLowerCase()],
  },
];

async function escribirHoja(page: Page, hoja: HojaCase) {
  if (hoja.tipo === "certificado") {
    await page.getByLabel("El médico que suscribe Certifica:").fill(hoja.texto);
  } else {
    for (const [index, item] of hoja.medicamentos.entries()) {
      if (index > 0) await page.getByRole("button", { name: "Agregar" }).click();
      for (const [label, value] of [
        ["Nombre del medicamento *", item.nombre],
        ["Dosis", item.dosis],
        ["Frecuencia", item.frecuencia],
        ["Duración", item.duracion],
        ["Indicaciones específicas", item.indicaciones],
      ] as const) {
        if (value) await page.getByLabel(label).nth(index).fill(value);
      }
    }
    if (hoja.indicaciones) await page.getByLabel("Indicaciones generales").fill(hoja.indicaciones);
  }
}

/** What a sheet prints besides its body, and where its margins are, in points. */
const MARCO = {
  receta: {
    firma: "Mat.",
    pie: "Documento",
    finPie: "Paz",
    banda: 4,
    arriba: 18 * MM,
    lado: 22 * MM,
  },
  certificado: {
    firma: "Firma",
    pie: "*",
    finPie: "suscribe.",
    banda: 20,
    arriba: 12 * MM,
    lado: 20 * MM,
  },
};

const LETTER_WIDTH = 612;

/** The letters of the certificate's turned watermark, which pdftotext reads as tall words. */
const marcaDeAgua = (word: PrintedWord) => word.bottom - word.top > 30;
const FOOT_BOTTOM = 792 - 12 * MM;

/** The first page (from 1) on which `text` is a word, with that word. */
function palabraImpresa(pdf: PrintedPdf, text: string) {
  for (const [index, words] of pdf.pages.entries()) {
    const word = words.find((candidate) => candidate.text === text);
    if (word !== undefined) return { pagina: index + 1, word };
  }
  throw new Error(`${text} is not on paper`);
}

describe("printed sheets that run near or past a page's end", () => {
  it.each(HOJAS)("$nombre: $paginas page(s), signed, numbered, at full size", async (hoja) => {
    await suite.seed({ nombre: "Luis", apellido: "Mamani", ci: "1234567" });
    const { page } = await suite.open(`/${hoja.tipo}s`);
    await keepPrintedSheets(page);
    await elegirPaciente(page, "Mam", "Mamani, Luis");
    await teclearFecha(page, "Fecha", "2026-03-02");
    await escribirHoja(page, hoja);
    await page.getByRole("button", { name: "Guardar e imprimir" }).click();
    await printedTexts(page, 1);

    const pdf = await printToPdf(page, hoja.nombre.replaceAll(" ", "-"));
    const marco = MARCO[hoja.tipo];
    expectLetterPages(pdf.info, hoja.paginas);
    expectBodyAboveTheFoot(pdf, marco.pie, marco.banda, marco.arriba);

    pdf.pages.forEach((words, index) => {
      const where = `page ${index + 1}`;
      // Full size: the foot stands at the paper's foot, every word inside the side margins.
      const finPie = words.find((word) => word.text === marco.finPie);
      expect(Math.abs((finPie?.bottom ?? 0) - FOOT_BOTTOM), where).toBeLessThan(3);
      const outside = words.filter(
        (word) =>
          !marcaDeAgua(word) &&
          (word.left < marco.lado - 1 || word.right > LETTER_WIDTH - marco.lado + 1),
      );
      expect(
        outside.map((word) => word.text),
        where,
      ).toEqual([]);

      // A sheet of several pages ties each page to the patient, the date and its number.
      const numero = words.find((word) => word.text === "Página");
      if (hoja.paginas === 1) {
        expect(numero, where).toBeUndefined();
        return;
      }
      const cabecera = words
        .filter((word) => Math.abs(word.top - (numero?.top ?? 0)) < 2)
        .sort((a, b) => a.left - b.left);
      expect(cabecera.map((word) => word.text).join(" "), where).toBe(
        `Mamani, Luis 2 de marzo de 2026 Página ${index + 1} de ${hoja.paginas}`,
      );
      const debajo = Math.max(...cabecera.map((word) => word.bottom));
      const encima = words.filter(
        (word) => !cabecera.includes(word) && !marcaDeAgua(word) && word.top < debajo + 2,
      );
      expect(
        encima.map((word) => word.text),
        `${where}: clear of the header`,
      ).toEqual([]);
      // Every page holds body above its foot; a certificate's page starts with a line of text
      // right under the header, not with a blank line.
      const pie = words.find((word) => word.text === marco.pie);
      const cuerpo = words.filter(
        (word) => !cabecera.includes(word) && !marcaDeAgua(word) && word.top < (pie?.top ?? 0) - 1,
      );
      expect(cuerpo.length, `${where} holds no body`).toBeGreaterThan(0);
      if (hoja.tipo === "certificado" && index > 0) {
        const primera = Math.min(...cuerpo.map((word) => word.top));
        expect(primera - debajo, `${where} starts lower than its first line`).toBeLessThan(18);
      }
    });

    // The body starts on the first page.
    if (hoja.palabras !== undefined) expect(pagesOf(pdf, hoja.palabras[0])).toEqual([1]);
    if (hoja.mismaSangria) {
      const lefts = pdf.pages.flatMap((words) =>
        words.filter((word) => word.text.startsWith("Renglón")).map((word) => word.left),
      );
      for (const left of lefts) expect(Math.abs(left - lefts[0])).toBeLessThan(1);
    }
    // Blank lines keep their room on paper, unless the page turns at them.
    for (const { antes, despues, cuantas } of hoja.lineasEnBlanco ?? []) {
      const [primera, segunda, arriba, abajo] = ["Renglón1", "Renglón2", antes, despues].map(
        (texto) => palabraImpresa(pdf, texto),
      );
      if (arriba.pagina === abajo.pagina) {
        const renglon = segunda.word.top - primera.word.top;
        expect(
          Math.abs(abajo.word.top - arriba.word.top - (cuantas + 1) * renglon),
          `${despues} is not ${cuantas} blank lines below ${antes}`,
        ).toBeLessThan(2);
      } else {
        expect(abajo.pagina, despues).toBe(arriba.pagina + 1);
      }
    }
    // The signature never stands alone: the end of the body shares its page.
    const firma = pagesOf(pdf, marco.firma);
    expect(firma).toEqual([hoja.paginas]);
    expect(pagesOf(pdf, hoja.finCuerpo)).toEqual(firma);
    for (const palabra of hoja.palabras ?? [])
      expect(pagesOf(pdf, palabra), palabra).toHaveLength(1);
    // Every character of a long word reaches the paper.
    const papel = pdf.pages
      .flat()
      .filter((word) => !marcaDeAgua(word))
      .map((word) => word.text)
      .join("");
    for (const palabra of hoja.palabrasLargas ?? []) expect(papel).toContain(palabra);
  });
});
