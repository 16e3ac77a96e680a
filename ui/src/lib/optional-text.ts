/** How the forms send an optional text: empty as null, anything typed unchanged (blanks too). */
export function emptyToNull(text: string): string | null {
  return text === "" ? null : text;
}
