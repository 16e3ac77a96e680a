/*
 * Cutting a sheet into Letter pages before it is printed.
 *
 * A sheet is one page box (its own min-height) in normal flow. Neither engine repeats anything on
 * every printed page in a way both share (WebKitGTK prints a fixed box once, and repeats no table
 * header or footer), so the sheet is laid out here as the engine will print it: a block that would
 * run into the foot of its page moves to the top margin of the next page, a text runs on there
 * line by line, the sheet grows to whole pages, and the elements that every page carries (the
 * foot, the watermark) are copied onto each page. Markup of a sheet:
 *
 * - `data-cada-pagina="pie"`: placed absolutely on the first page and repeated on every page;
 *   content stays above it. `data-cada-pagina="fondo"`: repeated, drawn over the content.
 *   `data-cada-pagina="cabecera"`: shown only on sheets of more than one page, at the top margin
 *   of every page, with the content moved below it; its `data-print-pagina` element receives
 *   "Página n de m".
 * - `data-print-partes`: a container whose children are placed one by one.
 * - `data-print-partes="caja"`: such a container whose box (its border and inner margins) closes
 *   on the page where a text inside it is cut, and opens again around what goes on to the next.
 * - `data-print-texto`: a block of text that may continue on the next page between two lines.
 *   Blank lines and blanks take no room on paper at its very end and where the page turns;
 *   elsewhere a blank line keeps its room. A line that starts with a line feed moves whole, with
 *   its indent, and the part of a text after a cut always starts the next page.
 * - `data-print-con-siguiente`: a block that moves to the next page with the block after it.
 * - `data-print-con-anterior`: a block that never starts a page without the end of the block
 *   before it: the last two lines of a text, or the whole block.
 * - any other block is placed whole and never split.
 *
 * A block moved to the next page follows a forced page break, so that it starts at the page's top
 * margin even where the engine lays the printed lines out a little apart from the measured ones.
 */

const MEASURING_CLASS = "print-midiendo";
// Layout rounding between two measurements of the same box.
const TOLERANCE_PX = 0.5;
// A text leaves at least this many lines on the page it starts on, or it moves whole.
const MIN_LINES_BEFORE_BREAK = 2;
// Lines of a text that go along with a block that keeps with it.
const LINES_WITH_NEXT = 2;
// Space between the header line and the content below it.
const HEADER_GAP_PT = 6;
const PX_PER_PT = 96 / 72;
const SEVERAL_PAGES_CLASS = "print-varias-paginas";
const BOXED = "caja";

type Undo = () => void;

interface PageBox {
  /** Height of one page, the sheet's own min-height. */
  height: number;
  /** The sheet's top margin, kept on every page. */
  top: number;
  /** Distance from the top of a page below which no content may reach. */
  contentLimit: number;
}

/**
 * Lays the sheet out in pages for printing and answers how to put it back as it was. The sheet's
 * print root must be laid out meanwhile, so it is measured unseen until the returned function
 * runs.
 */
export function paginarHoja(hoja: HTMLElement): Undo {
  const undo: Undo[] = [];
  const root = hoja.parentElement;
  if (root !== null && !root.classList.contains(MEASURING_CLASS)) {
    root.classList.add(MEASURING_CLASS);
    undo.push(() => root.classList.remove(MEASURING_CLASS));
  }
  try {
    for (const text of Array.from(hoja.querySelectorAll<HTMLElement>("[data-print-texto]"))) {
      trimTextEnd(text, undo);
    }
    const repeated = Array.from(hoja.querySelectorAll<HTMLElement>(":scope > [data-cada-pagina]"));
    const headers = repeated.filter((element) => element.dataset.cadaPagina === "cabecera");
    const others = repeated.filter((element) => !headers.includes(element));
    let { box, tops } = measurePageBox(hoja, others);
    // Without a layout (no style sheet) there is nothing to cut.
    if (box.height <= 0) return () => runAll(undo);
    const placing: Undo[] = [];
    let pages = placeBlocks(hoja, box, placing);
    if (pages > 1 && headers.length > 0) {
      // The header line takes room on every page: the content is laid out again below it.
      runAll(placing);
      const below = showHeaders(hoja, headers, box, undo);
      box = { ...box, top: box.top + below };
      pages = placeBlocks(hoja, box, undo);
      tops = [...tops, ...headers.map(() => box.top - below)];
    } else {
      undo.push(...placing);
    }
    if (pages > 1) {
      growToPages(hoja, box, pages, undo);
      repeatOnEveryPage([...others, ...headers], tops, box, pages, undo);
    }
  } catch (error) {
    runAll(undo);
    throw error;
  }
  return () => runAll(undo);
}

function runAll(undo: Undo[]) {
  for (const step of undo.splice(0).reverse()) step();
}

function px(value: string): number {
  const number = Number.parseFloat(value);
  return Number.isFinite(number) ? number : 0;
}

/**
 * The page box, and where each repeated element stands on the first page (the top of its margin
 * box), measured with the sheet exactly one page high.
 */
function measurePageBox(
  hoja: HTMLElement,
  repeated: HTMLElement[],
): { box: PageBox; tops: number[] } {
  const style = getComputedStyle(hoja);
  const height = px(style.minHeight);
  const savedHeight = hoja.style.height;
  hoja.style.height = `${height}px`;
  const tops = repeated.map(
    (element) => element.offsetTop - px(getComputedStyle(element).marginTop),
  );
  hoja.style.height = savedHeight;
  let contentLimit = height - px(style.paddingBottom);
  repeated.forEach((element, index) => {
    if (element.dataset.cadaPagina === "pie") contentLimit = Math.min(contentLimit, tops[index]);
  });
  return { box: { height, top: px(style.paddingTop), contentLimit }, tops };
}

/**
 * Shows the header lines of a sheet of several pages and keeps the first page's content below
 * them; answers how far below the top margin the content of every page now starts.
 */
function showHeaders(hoja: HTMLElement, headers: HTMLElement[], box: PageBox, undo: Undo[]) {
  hoja.classList.add(SEVERAL_PAGES_CLASS);
  undo.push(() => hoja.classList.remove(SEVERAL_PAGES_CLASS));
  const origin = hoja.getBoundingClientRect().top;
  const bottom = Math.max(...headers.map((header) => header.getBoundingClientRect().bottom));
  const below = bottom - origin - box.top + HEADER_GAP_PT * PX_PER_PT;
  const spacer = document.createElement("div");
  spacer.dataset.printSalto = "";
  spacer.setAttribute("aria-hidden", "true");
  spacer.style.height = `${below}px`;
  hoja.prepend(spacer);
  undo.push(() => spacer.remove());
  return below;
}

interface Block {
  element: HTMLElement;
  text: boolean;
  keepWithNext: boolean;
  keepWithPrevious: boolean;
}

/** The sheet's blocks in the order they are laid out. */
function blocksOf(container: HTMLElement): Block[] {
  const blocks: Block[] = [];
  for (const child of Array.from(container.children)) {
    if (!(child instanceof HTMLElement)) continue;
    if (child.dataset.cadaPagina !== undefined || child.dataset.printSalto !== undefined) continue;
    if (child.dataset.printPartes !== undefined) {
      blocks.push(...blocksOf(child));
    } else {
      blocks.push({
        element: child,
        text: child.dataset.printTexto !== undefined,
        keepWithNext: child.dataset.printConSiguiente !== undefined,
        keepWithPrevious: child.dataset.printConAnterior !== undefined,
      });
    }
  }
  return blocks;
}

/**
 * Moves or splits the first block that runs into a page's foot, until none does; answers the
 * number of pages the content takes.
 */
function placeBlocks(hoja: HTMLElement, box: PageBox, undo: Undo[]): number {
  // Each round fixes one block; a sheet has far fewer blocks and lines than this.
  for (let round = 0; round < 1000; round++) {
    const origin = hoja.getBoundingClientRect().top;
    const blocks = blocksOf(hoja);
    let lastBottom = 0;
    let changed = false;
    for (let index = 0; index < blocks.length && !changed; index++) {
      const block = blocks[index];
      const rect = block.element.getBoundingClientRect();
      if (rect.height === 0) continue;
      const top = rect.top - origin;
      const bottom = rect.bottom - origin;
      // What stays over a page's foot still takes its pages, which the page numbers count.
      lastBottom = Math.max(lastBottom, bottom);
      const page = Math.floor((top + TOLERANCE_PX) / box.height);
      const limit = page * box.height + box.contentLimit;
      if (bottom <= limit + TOLERANCE_PX) continue;
      // A text cut here goes on at the top of the next page: the blank lines trimmed from the
      // end of the part that stays make room on this page that its rest must not take.
      const rest = block.text
        ? splitText(block.element, firstLineBelow(block.element, origin + limit), undo)
        : null;
      const previous = blocks[index - 1];
      const withNext =
        rest === null &&
        block.keepWithPrevious &&
        previous?.text &&
        previous.element.getBoundingClientRect().top - origin >= page * box.height
          ? splitText(previous.element, lastLines(previous.element, LINES_WITH_NEXT), undo)
          : null;
      const turned = rest ?? withNext;
      if (turned !== null) {
        moveToNextPage(hoja, leadingBox(turned), page + 1, box, undo);
        changed = true;
        continue;
      }
      const moved = blockToMove(blocks, index, origin, page, box);
      if (moved !== null) {
        moveToNextPage(hoja, moved, page + 1, box, undo);
        changed = true;
      }
      // A block taller than a page that cannot be cut stays where it is.
    }
    if (!changed) return Math.max(1, Math.floor(lastBottom / box.height) + 1);
  }
  throw new Error("the sheet could not be laid out in pages");
}

/**
 * The block that moves to the next page so that `blocks[index]` gets there: the first of the
 * blocks before it that keep with the next one on the same page, or null when that block already
 * stands at the top of its page.
 */
function blockToMove(
  blocks: Block[],
  index: number,
  origin: number,
  page: number,
  box: PageBox,
): HTMLElement | null {
  const pageTop = page * box.height + box.top;
  let first = index;
  while (first > 0 && (blocks[first - 1].keepWithNext || blocks[first].keepWithPrevious)) {
    const top = blocks[first - 1].element.getBoundingClientRect().top - origin;
    if (top < pageTop - TOLERANCE_PX) break;
    first -= 1;
  }
  const element = leadingBox(blocks[first].element);
  const top = element.getBoundingClientRect().top - origin;
  return top <= pageTop + TOLERANCE_PX ? null : element;
}

/** The outermost box that begins with `element` (a list begins with its first entry). */
function leadingBox(element: HTMLElement): HTMLElement {
  let box = element;
  while (
    box.parentElement !== null &&
    box.parentElement.dataset.printPartes !== undefined &&
    firstBlockChild(box.parentElement) === box
  ) {
    box = box.parentElement;
  }
  return box;
}

function firstBlockChild(container: HTMLElement): Element | undefined {
  return Array.from(container.children).find(
    (child) => !(child instanceof HTMLElement) || child.dataset.printSalto === undefined,
  );
}

/**
 * Moves `element` to the top margin of `page`: on screen, where the sheet is measured, a filler
 * takes the rest of the page before it and a spacer the top margin; in print the filler is not
 * drawn and the spacer starts a new page.
 */
function moveToNextPage(
  hoja: HTMLElement,
  element: HTMLElement,
  page: number,
  box: PageBox,
  undo: Undo[],
) {
  const filler = document.createElement("div");
  filler.dataset.printSalto = "relleno";
  const margin = document.createElement("div");
  margin.dataset.printSalto = "margen";
  for (const gap of [filler, margin]) gap.setAttribute("aria-hidden", "true");
  margin.style.height = `${box.top}px`;
  // A filler with a height keeps the margins before it from collapsing through it.
  filler.style.height = "1px";
  const savedMargin = element.style.marginTop;
  element.style.marginTop = "0px";
  element.before(filler, margin);
  undo.push(() => {
    filler.remove();
    margin.remove();
    element.style.marginTop = savedMargin;
  });
  const top = filler.getBoundingClientRect().top - hoja.getBoundingClientRect().top;
  filler.style.height = `${Math.max(0, page * box.height - top)}px`;
}

/**
 * Splits a text block at `cut`: the rest goes into a copy of the block right after it, which is
 * answered. Answers null when there is no cut, so that the block moves whole.
 */
function splitText(element: HTMLElement, cut: TextPoint | null, undo: Undo[]): HTMLElement | null {
  if (cut === null) return null;
  const children = Array.from(element.childNodes);
  const texts = children.map((child) => (child instanceof Text ? child.data : null));
  const style = getComputedStyle(element);
  const minHeight = px(style.minHeight);
  const saved = { textAlignLast: element.style.textAlignLast, minHeight: element.style.minHeight };
  const parts: HTMLElement[] = [];
  undo.push(() => {
    for (const part of parts) part.remove();
    children.forEach((child, index) => {
      const text = texts[index];
      if (child instanceof Text && text !== null) child.data = text;
    });
    element.replaceChildren(...children);
    element.style.textAlignLast = saved.textAlignLast;
    element.style.minHeight = saved.minHeight;
  });

  const rest = takeFrom(element, cut);
  parts.push(rest);
  element.style.minHeight = "0px";
  // The line before the cut was a full line in the middle of a paragraph: it stays justified.
  // Only the paragraph that the cut falls in takes that rule, since it also applies to every
  // line that ends a paragraph.
  let last = element;
  if (style.textAlign === "justify" && !cut.node.data.slice(0, cut.offset).endsWith("\n")) {
    const paragraph = cut.node.data.lastIndexOf("\n", cut.offset - 1);
    if (paragraph >= 0) {
      last = takeFrom(element, { node: cut.node, offset: paragraph + 1 });
      parts.push(last);
      element.after(last);
    }
    last.style.textAlignLast = "justify";
  }
  last.after(rest);
  // The blank line where the page turns, or the blank before a wrapped line, takes no room.
  trimTextEnd(last, undo);
  continueContainer(rest, undo);
  const above = parts.reduce(
    (height, part) => (part === rest ? height : height + part.getBoundingClientRect().height),
    element.getBoundingClientRect().height,
  );
  rest.style.minHeight = `${Math.max(0, minHeight - above)}px`;
  return rest;
}

/**
 * When `rest`, the part of a text that goes on to the next page, stands in a boxed container,
 * moves it and whatever follows it there into a bare copy of the container, right after it: the
 * container's box ends with the text on its page, and the copy's box starts the next page.
 */
function continueContainer(rest: HTMLElement, undo: Undo[]) {
  const container = rest.parentElement;
  if (container === null || container.dataset.printPartes !== BOXED) return;
  const copy = container.cloneNode(false) as HTMLElement;
  const moved: ChildNode[] = [];
  for (let node: ChildNode | null = rest; node !== null; node = node.nextSibling) moved.push(node);
  copy.append(...moved);
  const savedPadding = container.style.paddingBottom;
  container.style.paddingBottom = "0px";
  container.after(copy);
  undo.push(() => {
    container.append(...moved);
    copy.remove();
    container.style.paddingBottom = savedPadding;
  });
}

/** Blank lines and blanks at the very end of a text take no room on paper. */
function trimTextEnd(element: HTMLElement, undo: Undo[]) {
  const texts: Text[] = [];
  const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    texts.push(node as Text);
  }
  for (const text of texts.reverse()) {
    const saved = text.data;
    const kept = saved.trimEnd();
    if (kept !== saved) {
      text.data = kept;
      undo.push(() => {
        text.data = saved;
      });
    }
    if (kept !== "") return;
  }
}

/** Moves everything of `element` from `point` on into a bare copy of it, and answers the copy. */
function takeFrom(element: HTMLElement, point: TextPoint): HTMLElement {
  const range = document.createRange();
  range.setStart(point.node, point.offset);
  range.setEndAfter(element.lastChild as Node);
  const copy = element.cloneNode(false) as HTMLElement;
  copy.style.minHeight = "0px";
  copy.style.textAlignLast = "";
  copy.appendChild(range.extractContents());
  return copy;
}

interface TextPoint {
  node: Text;
  offset: number;
}

interface Line {
  start: TextPoint;
  top: number;
  bottom: number;
}

/** The lines of a text block, each with its first character and the extent of its line box. */
function linesOf(element: HTMLElement): Line[] {
  const lines = glyphLinesOf(element);
  // A character's box is the line's in WebKit but only the font's in Chromium; the half-leading
  // above and below the glyphs belongs to the line, which takes that room on the page.
  const lineHeight = px(getComputedStyle(element).lineHeight);
  for (const line of lines) {
    const leading = Math.max(0, (lineHeight - (line.bottom - line.top)) / 2);
    line.top -= leading;
    line.bottom += leading;
  }
  return lines;
}

/** The lines of a text block, each with its first character and the extent of its glyphs. */
function glyphLinesOf(element: HTMLElement): Line[] {
  const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  const lines: Line[] = [];
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    for (let offset = 0; offset < node.length; offset++) {
      // A line starts with its first visible character; the blank or line feed before it stays
      // with the line above.
      if (/\s/.test(node.data[offset])) continue;
      range.setStart(node, offset);
      range.setEnd(node, offset + 1);
      // The box where the character is drawn: a character right after a line feed may also
      // report the end of the line above.
      const rects = range.getClientRects();
      const rect = rects[rects.length - 1];
      if (rect === undefined || rect.height === 0) continue;
      const last = lines[lines.length - 1];
      if (last === undefined || rect.top > last.top + TOLERANCE_PX) {
        lines.push({ start: lineStart(node, offset), top: rect.top, bottom: rect.bottom });
      } else {
        last.bottom = Math.max(last.bottom, rect.bottom);
      }
    }
  }
  return lines;
}

/**
 * Where a line begins whose first visible character is at `offset`: a line that a line feed
 * starts begins right after it, its indent included; a wrapped line begins with that character,
 * the blanks before it staying at the end of the line above.
 */
function lineStart(node: Text, offset: number): TextPoint {
  let start = offset;
  while (start > 0 && (node.data[start - 1] === " " || node.data[start - 1] === "\t")) start--;
  return start > 0 && node.data[start - 1] === "\n" ? { node, offset: start } : { node, offset };
}

/** The first character whose line reaches below `limitY`, when at least two lines come before. */
function firstLineBelow(element: HTMLElement, limitY: number): TextPoint | null {
  const lines = linesOf(element);
  const cut = lines.findIndex((line) => line.bottom > limitY + TOLERANCE_PX);
  return cut >= MIN_LINES_BEFORE_BREAK ? lines[cut].start : null;
}

/** The first character of the last `count` lines, when at least two lines come before them. */
function lastLines(element: HTMLElement, count: number): TextPoint | null {
  const lines = linesOf(element);
  const cut = lines.length - count;
  return cut >= MIN_LINES_BEFORE_BREAK ? lines[cut].start : null;
}

/** The sheet takes whole pages, so the next page's content never starts on this one. */
function growToPages(hoja: HTMLElement, box: PageBox, pages: number, undo: Undo[]) {
  const saved = hoja.style.minHeight;
  hoja.style.minHeight = `${pages * box.height}px`;
  undo.push(() => {
    hoja.style.minHeight = saved;
  });
}

/** Fixes the repeated elements where they stand on the first page and copies them below. */
function repeatOnEveryPage(
  repeated: HTMLElement[],
  tops: number[],
  box: PageBox,
  pages: number,
  undo: Undo[],
) {
  repeated.forEach((element, index) => {
    const top = tops[index];
    const saved = { top: element.style.top, bottom: element.style.bottom };
    element.style.top = `${top}px`;
    element.style.bottom = "auto";
    undo.push(() => {
      element.style.top = saved.top;
      element.style.bottom = saved.bottom;
    });
    numberPage(element, 1, pages, undo);
    let last = element;
    for (let page = 1; page < pages; page++) {
      const copy = element.cloneNode(true) as HTMLElement;
      copy.style.top = `${page * box.height + top}px`;
      copy.setAttribute("aria-hidden", "true");
      numberPage(copy, page + 1, pages, undo);
      last.after(copy);
      last = copy;
      undo.push(() => copy.remove());
    }
  });
}

/** Writes "Página n de m" into the element's page number, when it has one. */
function numberPage(element: HTMLElement, page: number, pages: number, undo: Undo[]) {
  const number = element.querySelector<HTMLElement>("[data-print-pagina]");
  if (number === null) return;
  const saved = number.textContent;
  number.textContent = `Página ${page} de ${pages}`;
  undo.push(() => {
    number.textContent = saved;
  });
}
