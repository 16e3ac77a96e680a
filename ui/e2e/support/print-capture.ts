import { execFile } from "node:child_process";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import type { Page } from "playwright-core";

const run = promisify(execFile);

/** Pictures of printed pages for a person to look at (ignored by git). */
export const PRINT_ARTIFACTS_DIR = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  "../../../tests/e2e/artifacts",
);

interface PrintLog {
  __prints: string[];
}

/**
 * Replaces the print dialog of the loaded page (again after each reload): each print call records
 * the text of the sheet in the print root (its pages, when it is cut into several) and leaves a
 * copy of it there, so that the page as it stood at the print call can still be printed to PDF
 * after the owner has removed its portal.
 */
export async function keepPrintedSheets(page: Page): Promise<void> {
  await page.evaluate(() => {
    const log = window as unknown as PrintLog;
    log.__prints = [];
    window.print = () => {
      const root = document.getElementById("print-root");
      const pages = Array.from(root?.querySelectorAll(":scope > :not([data-printed])") ?? []);
      log.__prints.push(pages.map((sheetPage) => sheetPage.textContent).join(""));
      for (const sheetPage of pages) {
        const copy = sheetPage.cloneNode(true) as HTMLElement;
        copy.dataset.printed = "";
        root?.appendChild(copy);
      }
    };
  });
}

/** Waits for the given number of print calls and answers the printed sheets' texts. */
export async function printedTexts(page: Page, count: number): Promise<string[]> {
  await page.waitForFunction(
    (expected) => (window as unknown as PrintLog).__prints.length >= expected,
    count,
  );
  return page.evaluate(() => (window as unknown as PrintLog).__prints);
}

/** One word on a printed page, its box in points from the page's top left corner. */
export interface PrintedWord {
  text: string;
  left: number;
  right: number;
  top: number;
  bottom: number;
}

export interface PrintedPdf {
  /** pdfinfo's report, with the size of every page. */
  info: string;
  /** The words of each page, from pdftotext's boxes. */
  pages: PrintedWord[][];
  /** pdftotext's text in the order it was drawn. */
  text: string;
  /** pdfimages' list of the embedded pictures. */
  images: string;
}

/**
 * Prints the page to PDF in print media, as the print dialog would, once the owner's portal has
 * gone and only the kept copy of the last printed sheet remains; keeps the PDF and a PNG of its
 * first page under PRINT_ARTIFACTS_DIR as `<name>.pdf` and `<name>.png`, then removes the copy.
 */
export async function printToPdf(page: Page, name: string): Promise<PrintedPdf> {
  await page.waitForFunction(() => {
    const root = document.getElementById("print-root");
    const pages = Array.from(root?.children ?? []) as HTMLElement[];
    return (
      pages.length > 0 &&
      pages.every((sheetPage) => sheetPage.dataset.printed !== undefined) &&
      Array.from(root?.querySelectorAll("img") ?? []).every(
        (img) => img.complete && img.naturalWidth > 0,
      )
    );
  });
  await page.emulateMedia({ media: "print" });
  const pdf = await page.pdf({ format: "Letter", preferCSSPageSize: true, printBackground: true });
  await page.emulateMedia({ media: null });
  await page.evaluate(() => document.getElementById("print-root")?.replaceChildren());

  await mkdir(PRINT_ARTIFACTS_DIR, { recursive: true });
  const file = path.join(PRINT_ARTIFACTS_DIR, `${name}.pdf`);
  await writeFile(file, pdf);
  const [info, text, images, boxes] = await Promise.all([
    run("pdfinfo", ["-f", "1", "-l", "99", file]),
    run("pdftotext", ["-raw", "-enc", "UTF-8", file, "-"]),
    run("pdfimages", ["-list", file]),
    run("pdftotext", ["-bbox", "-enc", "UTF-8", file, "-"]),
    run("pdftoppm", [
      "-png",
      "-r",
      "72",
      "-singlefile",
      file,
      path.join(PRINT_ARTIFACTS_DIR, name),
    ]),
  ]);
  return {
    info: info.stdout,
    pages: wordsOfPages(boxes.stdout),
    text: text.stdout,
    images: images.stdout,
  };
}

const ENTITIES: Record<string, string> = {
  "&amp;": "&",
  "&lt;": "<",
  "&gt;": ">",
  "&quot;": '"',
  "&apos;": "'",
};

/** The words of each page in pdftotext's box listing. */
function wordsOfPages(boxes: string): PrintedWord[][] {
  const pages: PrintedWord[][] = [];
  const word =
    /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/;
  for (const line of boxes.split("\n")) {
    if (line.includes("<page ")) {
      pages.push([]);
      continue;
    }
    const found = word.exec(line);
    if (found && pages.length > 0) {
      pages[pages.length - 1].push({
        text: found[5].replace(/&\w+;/g, (entity) => ENTITIES[entity] ?? entity),
        left: Number(found[1]),
        top: Number(found[2]),
        right: Number(found[3]),
        bottom: Number(found[4]),
      });
    }
  }
  return pages;
}

/** The page numbers (from 1) on which `text` stands as a word. */
export function pagesOf(pdf: PrintedPdf, text: string): number[] {
  return pdf.pages.flatMap((words, index) =>
    words.some((w) => w.text === text) ? [index + 1] : [],
  );
}

/** The text with its runs of white space made single blanks, for comparing printed lines. */
export function flatten(text: string): string {
  return text.replace(/\s+/g, " ").trim();
}
