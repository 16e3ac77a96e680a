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
 * - `data-print-partes`: a container whose children are placed one by one.
 * - `data-print-texto`: a block of text that may continue on the next page between two lines.
 * - `data-print-con-siguiente`: a block that moves to the next page with the block after it.
 * - any other block is placed whole and never split.
 */

const MEASURING_CLASS = "print-midiendo";
// Layout rounding between two measurements of the same box.
const TOLERANCE_PX = 0.5;
// A text leaves at least this many lines on the page it starts on, or it moves whole.
const MIN_LINES_BEFORE_BREAK = 2;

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
    const repeated = Array.from(hoja.querySelectorAll<HTMLElement>(":scope > [data-cada-pagina]"));
    const { box, tops } = measurePageBox(hoja, repeated);
    // Without a layout (no style sheet) there is nothing to cut.
    if (box.height <= 0) return () => runAll(undo);
    const pages = placeBlocks(hoja, box, undo);
    if (pages > 1) {
      growToPages(hoja, box, pages, undo);
      repeatOnEveryPage(repeated, tops, box, pages, undo);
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

interface Block {
  element: HTMLElement;
  text: boolean;
  keepWithNext: boolean;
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
      const page = Math.floor((top + TOLERANCE_PX) / box.height);
      const limit = page * box.height + box.contentLimit;
      if (bottom <= limit + TOLERANCE_PX) {
        lastBottom = Math.max(lastBottom, bottom);
        continue;
      }
      if (block.text && splitText(block.element, origin + limit, undo)) {
        changed = true;
        continue;
      }
      const moved = blockToMove(blocks, index, origin, page, box);
      if (moved !== null) {
        moveToNextPage(hoja, moved, (page + 1) * box.height + box.top, undo);
        changed = true;
      }
      // A block taller than a page stays where it is.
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
  while (first > 0 && blocks[first - 1].keepWithNext) {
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

/** Puts a gap before `element` so that its top stands at `target` (from the sheet's top). */
function moveToNextPage(hoja: HTMLElement, element: HTMLElement, target: number, undo: Undo[]) {
  const gap = document.createElement("div");
  gap.dataset.printSalto = "";
  gap.setAttribute("aria-hidden", "true");
  element.before(gap);
  undo.push(() => gap.remove());
  const topNow = () => element.getBoundingClientRect().top - hoja.getBoundingClientRect().top;
  // The gap ends the collapsing of margins around it, so a second measurement corrects the first.
  gap.style.height = `${target - topNow()}px`;
  gap.style.height = `${px(gap.style.height) + target - topNow()}px`;
}

/**
 * Splits a text block before its first line that reaches below `limitY` (a viewport position):
 * the rest goes into a copy of the block right after it, which the next round moves on. Answers
 * false when fewer than two lines would stay, so that the block moves whole.
 */
function splitText(element: HTMLElement, limitY: number, undo: Undo[]): boolean {
  const cut = firstLineBelow(element, limitY);
  if (cut === null) return false;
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
  const above = parts.reduce(
    (height, part) => (part === rest ? height : height + part.getBoundingClientRect().height),
    element.getBoundingClientRect().height,
  );
  rest.style.minHeight = `${Math.max(0, minHeight - above)}px`;
  return true;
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

/** The first character whose line reaches below `limitY`, when at least two lines come before. */
function firstLineBelow(element: HTMLElement, limitY: number): TextPoint | null {
  const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  const lineTops: number[] = [];
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    for (let offset = 0; offset < node.length; offset++) {
      range.setStart(node, offset);
      range.setEnd(node, offset + 1);
      const rect = range.getBoundingClientRect();
      if (rect.height === 0) continue;
      if (rect.bottom > limitY + TOLERANCE_PX) {
        return lineTops.length >= MIN_LINES_BEFORE_BREAK ? { node, offset } : null;
      }
      if (lineTops.length === 0 || rect.top > lineTops[lineTops.length - 1] + TOLERANCE_PX) {
        lineTops.push(rect.top);
      }
    }
  }
  return null;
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
    let last = element;
    for (let page = 1; page < pages; page++) {
      const copy = element.cloneNode(true) as HTMLElement;
      copy.style.top = `${page * box.height + top}px`;
      copy.setAttribute("aria-hidden", "true");
      last.after(copy);
      last = copy;
      undo.push(() => copy.remove());
    }
  });
}
