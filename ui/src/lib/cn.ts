import { clsx, type ClassValue } from "clsx";

interface ClassGroup {
  id: string;
  /** Narrower groups a class of this group also sets, e.g. `p-0` sets `px` and `pt`. */
  covers: readonly string[];
}

const SIDES: Record<string, readonly string[]> = {
  "": ["x", "y", "t", "r", "b", "l", "s", "e"],
  x: ["r", "l", "s", "e"],
  y: ["t", "b"],
};
const FONT_SIZE = /^text-(xs|sm|base|lg|[2-9]?xl|\[[\d.]+(px|r?em)\])$/;
const TEXT_NOT_COLOUR =
  /^text-(left|center|right|justify|start|end|wrap|nowrap|balance|pretty|ellipsis|clip)$/;
const FONT_WEIGHT = /^font-(thin|extralight|light|normal|medium|semibold|bold|extrabold|black)$/;

function group(id: string, covers: readonly string[] = []): ClassGroup {
  return { id, covers };
}

/**
 * The utility group a class belongs to, for the utilities the kit's callers override (spacing,
 * sizes, gaps, alignment, text size, line height and colour, font weight and family, corner
 * rounding); any
 * other class is kept as it is.
 */
function classGroup(utility: string): ClassGroup | null {
  const spacing = /^-?([pm])([xytrblse]?)-/.exec(utility);
  if (spacing) {
    const [, kind, side] = spacing;
    return group(
      kind + side,
      (SIDES[side] ?? []).map((narrower) => kind + narrower),
    );
  }
  const dimension = /^(min-w|min-h|max-w|max-h|size|w|h)-/.exec(utility);
  if (dimension) {
    return group(dimension[1], dimension[1] === "size" ? ["w", "h"] : []);
  }
  const gap = /^gap(-[xy])?-/.exec(utility);
  if (gap) {
    return gap[1] ? group(`gap${gap[1]}`) : group("gap", ["gap-x", "gap-y"]);
  }
  if (/^justify-(start|end|center|between|around|evenly|stretch|normal)$/.test(utility)) {
    return group("justify-content");
  }
  // A text size also sets the line height.
  if (FONT_SIZE.test(utility)) return group("font-size", ["leading"]);
  if (utility.startsWith("leading-")) return group("leading");
  if (utility.startsWith("text-") && !TEXT_NOT_COLOUR.test(utility)) return group("text-colour");
  if (FONT_WEIGHT.test(utility)) return group("font-weight");
  if (/^font-(sans|serif|mono|wordmark)$/.test(utility)) return group("font-family");
  if (/^rounded(-(none|sm|md|lg|xl|2xl|3xl|full))?$/.test(utility)) return group("rounded");
  return null;
}

/** Splits `hover:!px-2` into its variants with the important mark (`hover:!`) and `px-2`. */
function splitVariants(token: string): [string, string] {
  let depth = 0;
  let end = 0;
  for (let index = 0; index < token.length; index++) {
    const char = token[index];
    if (char === "[") depth++;
    else if (char === "]") depth--;
    else if (char === ":" && depth === 0) end = index + 1;
  }
  const important = token[end] === "!" ? 1 : 0;
  return [token.slice(0, end + important), token.slice(end + important)];
}

/**
 * Joins style classes; where two set the same utility under the same variants, the later one (the
 * caller's) wins and the earlier one is dropped, because the style sheet's order, not the order in
 * the attribute, would otherwise decide.
 */
export function cn(...inputs: ClassValue[]): string {
  const tokens = clsx(inputs).split(" ").filter(Boolean);
  const taken = new Set<string>();
  const kept: string[] = [];
  for (let index = tokens.length - 1; index >= 0; index--) {
    const token = tokens[index];
    const [variants, utility] = splitVariants(token);
    const found = classGroup(utility);
    if (found !== null) {
      if (taken.has(variants + found.id)) continue;
      taken.add(variants + found.id);
      for (const narrower of found.covers) taken.add(variants + narrower);
    }
    kept.push(token);
  }
  return kept.reverse().join(" ");
}
