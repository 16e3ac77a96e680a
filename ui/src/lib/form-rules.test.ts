import { describe, expect, it } from "vitest";
import { optionalDate, requiredDate, requiredTime } from "@/lib/form-rules";

// The message a rule gives for a text, or null when the text passes.
function message(
  rule: { safeParse(text: string): { error?: { issues: { message: string }[] } } },
  text: string,
) {
  return rule.safeParse(text).error?.issues[0].message ?? null;
}

describe("date and time rules", () => {
  it.each([
    // [rule, text, message]
    ["optionalDate", optionalDate(), "", null],
    ["optionalDate", optionalDate(), "1980-03-15", null],
    ["optionalDate", optionalDate(), "31/02/2026", "Fecha inválida"], // typed, no such day
    ["optionalDate", optionalDate(), "17/12/aaaa", "Fecha inválida"], // typed in part
    ["requiredDate", requiredDate(), "", ""], // refused, with nothing written under the field
    ["requiredDate", requiredDate("Requerido"), "", "Requerido"],
    ["requiredDate", requiredDate("Requerido"), "2026-12-17", null],
    ["requiredDate", requiredDate("Requerido"), "2026-02-29", "Fecha inválida"],
    ["requiredTime", requiredTime(), "15:30", null],
    ["requiredTime", requiredTime(), "", "Requerido"],
    ["requiredTime", requiredTime(), "09:––", "Hora incompleta"],
  ])("%s answers %j with the message %j", (_name, rule, text, expected) => {
    expect(message(rule, text)).toBe(expected);
  });
});
