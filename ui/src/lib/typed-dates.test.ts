import { describe, expect, it } from "vitest";
import {
  calendarDateToIso,
  horaToTime,
  isHora,
  isIsoDate,
  isoToCalendarDate,
  timeToHora,
  typedText,
  type ShownSegment,
} from "@/lib/typed-dates";

// The parts of a date field as drawn: null is an empty part (its placeholder shown).
function fecha(day: number | null, month: number | null, year: number | null): ShownSegment[] {
  const part = (type: string, value: number | null, placeholder: string, width: number) => ({
    type,
    value,
    text: value === null ? placeholder : String(value).padStart(width, "0"),
    isPlaceholder: value === null,
    isEditable: true,
  });
  const slash = { type: "literal", text: "/", isPlaceholder: false, isEditable: false };
  return [
    part("day", day, "dd", 2),
    slash,
    part("month", month, "mm", 2),
    slash,
    part("year", year, "aaaa", 1),
  ];
}

function hora(hour: number | null, minute: number | null): ShownSegment[] {
  const part = (type: string, value: number | null) => ({
    type,
    value,
    text: value === null ? "––" : String(value).padStart(2, "0"),
    isPlaceholder: value === null,
    isEditable: true,
  });
  return [
    part("hour", hour),
    { type: "literal", text: ":", isPlaceholder: false, isEditable: false },
    part("minute", minute),
  ];
}

describe("typedText", () => {
  it.each([
    [fecha(17, 12, 2026), "2026-12-17"],
    [fecha(5, 4, 2026), "2026-04-05"],
    [fecha(29, 2, 2024), "2024-02-29"], // a leap day
    [fecha(null, null, null), ""],
    // Not a date: kept as shown, so the form refuses it instead of saving another day.
    [fecha(31, 2, 2026), "31/02/2026"],
    [fecha(29, 2, 2025), "29/02/2025"], // no leap day in 2025
    [fecha(31, 4, 2026), "31/04/2026"],
    [fecha(17, 12, null), "17/12/aaaa"], // a part still empty
    [fecha(17, 12, 26), "17/12/26"], // a year typed with two digits
  ])("reads a date field showing %j as %j", (segments, text) => {
    expect(typedText(segments, "fecha")).toBe(text);
  });

  it.each([
    [hora(15, 30), "15:30"],
    [hora(0, 0), "00:00"],
    [hora(null, null), ""],
    [hora(15, null), "15:––"], // the minutes not typed yet
  ])("reads a time field showing %j as %j", (segments, text) => {
    expect(typedText(segments, "hora")).toBe(text);
  });
});

describe("value checks", () => {
  it.each([
    ["2026-04-05", true],
    ["2024-02-29", true],
    ["2026-02-29", false],
    ["2026-13-01", false],
    ["0026-12-17", false], // a two-digit year is no year the doctor meant
    ["05/04/2026", false],
    ["", false],
  ])("isIsoDate(%j) is %s", (text, valid) => {
    expect(isIsoDate(text)).toBe(valid);
  });

  it.each([
    ["00:00", true],
    ["23:59", true],
    ["24:00", false],
    ["9:00", false],
    ["15:––", false],
  ])("isHora(%j) is %s", (text, valid) => {
    expect(isHora(text)).toBe(valid);
  });
});

describe("conversions to and from the fields' values", () => {
  it("turns the form's date text into a calendar date and back", () => {
    const date = isoToCalendarDate("2026-04-05");
    expect(date && [date.year, date.month, date.day]).toEqual([2026, 4, 5]);
    expect(calendarDateToIso({ year: 2026, month: 4, day: 5 })).toBe("2026-04-05");
    expect(isoToCalendarDate("31/02/2026")).toBeNull();
  });

  it("turns the form's time text into a time and back", () => {
    const time = horaToTime("09:05");
    expect(time && [time.hour, time.minute]).toEqual([9, 5]);
    expect(timeToHora({ hour: 15, minute: 0 })).toBe("15:00");
    expect(horaToTime("")).toBeNull();
  });
});
