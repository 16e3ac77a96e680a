/*
 * Cutting a sheet into Letter pages before it is printed.
 *
 * A sheet is one page box (its own min-height) in normal flow. Neither engine repeats anything on
 * every printed page in a way both share (WebKitGTK prints a fixed box once, and repeats no table
 * header or footer), and the engine cuts pages at the height of whatever paper and scale the print
 * dialog sets. So the sheet is laid out here in pages of its own: each page is a copy of the
 * sheet's box, one page high, that holds its part of the content and the elements that every
 * page carries (the header line, the foot, the watermark), and every page after the first starts
 * a paper of its own. On a paper that holds a page of Letter's height at the chosen scale
 * (Letter, A4 or Legal), each page comes out on one paper. Markup of a sheet:
 *
 * - `data-cada-pagina="pie"`: placed absolutely on the first page and repeated on every page;
 *   content stays above it. `data-cada-pagina="fondo"`: repeated, drawn over the content.
 *   `data-cada-pagina="cabecera"`: shown only on sheets of more than one page, at the top margin
 *   of every page, with the content moved below it; its `data-print-pagina` element receives
 *   "Página n de m".
 * - `data-print-partes`: a container whose children are placed one by one. Where the page turns
 *   inside it, it goes on in a bare copy on the next page, without the edges above its content.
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
  /** Where the content of every page starts: the sheet's top margin, and the header line's room. */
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
    let box = measurePageBox(hoja, others);
    // Without a layout (no style sheet) there is nothing to cut.
    if (box.height <= 0) return () => runAll(undo);
    // Every page is exactly one page high, so that the next starts where a paper does.
    restyle(hoja, { height: `${box.height}px` }, undo);
    const placing: Undo[] = [];
    let pages = placeBlocks(hoja, box, placing);
    if (pages.length > 1 && headers.length > 0) {
      // The header line takes room on every page: the content is laid out again below it.
      runAll(placing);
      box = { ...box, top: box.top + showHeaders(hoja, headers, box, undo) };
      pages = placeBlocks(hoja, box, undo);
    } else {
      undo.push(...placing);
    }
    repeatOnEveryPage(pages, repeated, undo);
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

/** Sets inline style properties and keeps how to put them back. */
function restyle(element: HTMLElement, changes: Partial<CSSStyleDeclaration>, undo: Undo[]) {
  const saved: Partial<CSSStyleDeclaration> = {};
  for (const key of Object.keys(changes) as (keyof CSSStyleDeclaration)[]) {
    Object.assign(saved, { [key]: element.style[key] });
  }
  Object.assign(element.style, changes);
  undo.push(() => Object.assign(element.style, saved));
}

/** The page box, measured with the sheet exactly one page high. */
function measurePageBox(hoja: HTMLElement, repeated: HTMLElement[]): PageBox {
  const style = getComputedStyle(hoja);
  const height = px(style.minHeight);
  const savedHeight = hoja.style.height;
  hoja.style.height = `${height}px`;
  let contentLimit = height - px(style.paddingBottom);
  for (const element of repeated) {
    // The top of its margin box, from its used offset: offsetTop is rounded to a whole pixel.
    if (element.dataset.cadaPagina === "pie") {
      contentLimit = Math.min(contentLimit, px(getComputedStyle(element).top));
    }
  }
  hoja.style.height = savedHeight;
  return { height, top: px(style.paddingTop), contentLimit };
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
  const room = document.createElement("div");
  room.dataset.printBajoCabecera = "";
  room.setAttribute("aria-hidden", "true");
  room.style.height = `${below}px`;
  hoja.prepend(room);
  undo.push(() => room.remove());
  return below;
}

interface Block {
  element: HTMLElement;
  /** The page the block stands on, from 0. */
  page: number;
  text: boolean;
  keepWithNext: boolean;
  keepWithPrevious: boolean;
}

/** The blocks of a page in the order they are laid out. */
function blocksOf(container: HTMLElement, page: number): Block[] {
  const blocks: Block[] = [];
  for (const child of Array.from(container.children)) {
    if (!(child instanceof HTMLElement) || !takesPart(child)) continue;
    if (child.dataset.printPartes !== undefined) {
      blocks.push(...blocksOf(child, page));
    } else {
      blocks.push({
        element: child,
        page,
        text: child.dataset.printTexto !== undefined,
        keepWithNext: child.dataset.printConSiguiente !== undefined,
        keepWithPrevious: child.dataset.printConAnterior !== undefined,
      });
    }
  }
  return blocks;
}

/** Whether a child of a page is content, rather than something every page carries. */
function takesPart(child: HTMLElement): boolean {
  return child.dataset.cadaPagina === undefined && child.dataset.printBajoCabecera === undefined;
}

/**
 * Moves or splits the first block that runs into its page's foot, until none does; answers the
 * pages, the sheet first.
 */
function placeBlocks(hoja: HTMLElement, box: PageBox, undo: Undo[]): HTMLElement[] {
  const pages = [hoja];
  // Each round fixes one block; a sheet has far fewer blocks and lines than this.
  for (let round = 0; round < 1000; round++) {
    const blocks = pages.flatMap((page, index) => blocksOf(page, index));
    let changed = false;
    for (let index = 0; index < blocks.length && !changed; index++) {
      const block = blocks[index];
      const rect = block.element.getBoundingClientRect();
      if (rect.height === 0) continue;
      const origin = pages[block.page].getBoundingClientRect().top;
      if (rect.bottom - origin <= box.contentLimit + TOLERANCE_PX) continue;
      // A text cut here goes on at the top of the next page: the blank lines trimmed from the
      // end of the part that stays make room on this page that its rest must not take.
      const rest = block.text
        ? splitText(block.element, firstLineBelow(block.element, origin + box.contentLimit), undo)
        : null;
      const previous = blocks[index - 1];
      const withNext =
        rest === null && block.keepWithPrevious && previous?.text && previous.page === block.page
          ? splitText(previous.element, lastLines(previous.element, LINES_WITH_NEXT), undo)
          : null;
      const turned = rest ?? withNext;
      const moved = turned !== null ? leadingBox(turned) : blockToMove(blocks, index, origin, box);
      if (moved !== null) {
        startNextPage(pages, block.page, moved, box, undo);
        changed = true;
      } else if (pages[block.page].style.height !== "auto") {
        // A block taller than a page that cannot be cut stays where it is, and its page grows
        // onto a further paper rather than run into the next page.
        restyle(pages[block.page], { height: "auto" }, undo);
      }
    }
    if (!changed) return pages;
  }
  throw new Error("the sheet could not be laid out in pages");
}

/**
 * The block that moves to the next page so that `blocks[index]` gets there: the first of the
 * blocks before it on its page that keep with the next one, or null when that block already
 * stands at the top of its page.
 */
function blockToMove(
  blocks: Block[],
  index: number,
  origin: number,
  box: PageBox,
): HTMLElement | null {
  let first = index;
  while (
    first > 0 &&
    (blocks[first - 1].keepWithNext || blocks[first].keepWithPrevious) &&
    blocks[first - 1].page === blocks[index].page
  ) {
    first -= 1;
  }
  const element = leadingBox(blocks[first].element);
  const top = element.getBoundingClientRect().top - origin;
  return top <= box.top + TOLERANCE_PX ? null : element;
}

/** The outermost box that begins with `element` (a list begins with its first entry). */
function leadingBox(element: HTMLElement): HTMLElement {
  let box = element;
  while (
    box.parentElement !== null &&
    box.parentElement.dataset.printPartes !== undefined &&
    box.parentElement.firstElementChild === box
  ) {
    box = box.parentElement;
  }
  return box;
}

/**
 * Starts a page after `pages[index]` with `element` and whatever follows it there. The new page
 * is a bare copy of the sheet's box, with the room below its header line; the containers that
 * `element` stands in go on there in bare copies, and `element` starts at its top margin.
 */
function startNextPage(
  pages: HTMLElement[],
  index: number,
  element: HTMLElement,
  box: PageBox,
  undo: Undo[],
) {
  const page = pages[index];
  const next = page.cloneNode(false) as HTMLElement;
  next.style.height = `${box.height}px`;
  for (const child of Array.from(page.children)) {
    if (child instanceof HTMLElement && child.dataset.printBajoCabecera !== undefined) {
      next.append(child.cloneNode(true));
    }
  }
  page.after(next);
  pages.splice(index + 1, 0, next);
  undo.push(() => next.remove());
  restyle(element, { marginTop: "0px" }, undo);

  const containers: HTMLElement[] = [];
  for (let c = element.parentElement; c !== null && c !== page; c = c.parentElement) {
    containers.unshift(c);
  }
  let into = next;
  const copies = containers.map((container) => {
    const copy = container.cloneNode(false) as HTMLElement;
    copy.style.marginTop = copy.style.borderTopWidth = copy.style.paddingTop = "0px";
    restyle(
      container,
      { marginBottom: "0px", borderBottomWidth: "0px", paddingBottom: "0px" },
      undo,
    );
    into.append(copy);
    into = copy;
    return copy;
  });
  moveFrom(element, into, undo);
  for (let level = containers.length - 1; level >= 0; level--) {
    const following = containers[level].nextSibling;
    if (following !== null) moveFrom(following, level > 0 ? copies[level - 1] : next, undo);
  }
}

/**
 * Moves `first` and the nodes after it into `into`, but for the elements that every page carries,
 * which stay on the first page.
 */
function moveFrom(first: ChildNode, into: HTMLElement, undo: Undo[]) {
  const moved: { node: ChildNode; parent: Node; before: Node | null }[] = [];
  for (let node: ChildNode | null = first; node !== null; node = node.nextSibling) {
    if (node instanceof HTMLElement && !takesPart(node)) continue;
    moved.push({ node, parent: node.parentNode as Node, before: node.nextSibling });
  }
  into.append(...moved.map(({ node }) => node));
  undo.push(() => {
    for (const { node, parent, before } of moved.reverse()) parent.insertBefore(node, before);
  });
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

/** Copies the elements that every page carries onto every page after the first; numbers them. */
function repeatOnEveryPage(pages: HTMLElement[], repeated: HTMLElement[], undo: Undo[]) {
  if (pages.length === 1) return;
  pages.forEach((page, index) => {
    let own = repeated;
    if (index > 0) {
      // They leave with their page.
      own = repeated.map((element) => element.cloneNode(true) as HTMLElement);
      for (const copy of own) copy.setAttribute("aria-hidden", "true");
      page.append(...own);
    }
    for (const element of own) numberPage(element, index + 1, pages.length, undo);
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
