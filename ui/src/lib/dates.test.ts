import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { calcularEdad, formatEdad, formatFecha, todayLocalIso, todayUtcIso } from "@/lib/dates";

// Local midnight of a calendar day: the age rule reads only the local calendar.
function localDay(year: number, month: number, day: number): Date {
  return new Date(year, month - 1, day, 0, 0, 1);
}

describe("calcularEdad", () => {
  it.each([
    // [birth date, today, age]
    ["1990-06-15", localDay(2026, 6, 15), 36], // the birthday itself
    ["1990-06-15", localDay(2026, 6, 14), 35], // the day before: still the lower age
    ["1990-06-15", localDay(2026, 5, 31), 35], // an earlier month
    ["1990-06-15", localDay(2026, 12, 31), 36],
    ["2000-02-29", localDay(2025, 2, 28), 24], // common year: not yet on 28 February
    ["2000-02-29", localDay(2025, 3, 1), 25], // ... but on 1 March
    ["2000-02-29", localDay(2024, 2, 29), 24], // leap year: on the day itself
    ["2026-01-10", localDay(2026, 3, 1), 0], // born this year
    ["2025-03-02", localDay(2026, 3, 1), 0], // first birthday tomorrow
    ["2025-03-01", localDay(2026, 3, 1), 1],
  ])("born %s, today %s: %i", (birth, today, age) => {
    expect(calcularEdad(birth, today)).toBe(age);
  });

  it.each([null, undefined, ""])("has no age without a birth date (%o)", (birth) => {
    expect(calcularEdad(birth, localDay(2026, 1, 1))).toBeNull();
  });
});

describe("formatEdad", () => {
  it.each([
    ["2026-01-10", "0 años"],
    ["2025-01-10", "1 años"],
    ["1980-01-10", "46 años"],
    [null, "—"],
    ["", "—"],
  ])("shows %o as %s", (birth, text) => {
    expect(formatEdad(birth, localDay(2026, 3, 1))).toBe(text);
  });
});

describe("formatFecha", () => {
  it.each([
    ["2026-04-05", "05/04/2026"],
    ["1999-12-31", "31/12/1999"],
    ["0987-01-02", "02/01/0987"],
    [null, "—"],
    [undefined, "—"],
    ["", "—"],
  ])("shows %o as %s", (fecha, text) => {
    expect(formatFecha(fecha)).toBe(text);
  });
});

describe("today's date", () => {
  const savedZone = process.env.TZ;
  beforeEach(() => {
    // Four hours behind UTC: late evening locally is already tomorrow in UTC.
    process.env.TZ = "America/La_Paz";
  });
  afterEach(() => {
    process.env.TZ = savedZone;
  });

  it("takes the local calendar for todayLocalIso and UTC for todayUtcIso", () => {
    const evening = new Date("2026-04-06T02:30:00Z");
    expect(todayLocalIso(evening)).toBe("2026-04-05");
    expect(todayUtcIso(evening)).toBe("2026-04-06");
  });

  it("reads the local calendar for ages too", () => {
    // 23:30 on 5 April locally: the birthday on 6 April is still ahead.
    expect(calcularEdad("2000-04-06", new Date("2026-04-06T03:30:00Z"))).toBe(25);
  });

  it("pads month and day to two digits", () => {
    expect(todayLocalIso(new Date(2026, 0, 7, 12))).toBe("2026-01-07");
  });
});
