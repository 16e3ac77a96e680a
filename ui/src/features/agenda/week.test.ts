import { describe, expect, it } from "vitest";
import {
  citaHour,
  citasDelDia,
  HOURS,
  weekDays,
  weekRange,
  weekStart,
  weekTitle,
} from "@/features/agenda/week";
import { todayLocalIso } from "@/lib/dates";
import { makeCita } from "@/testing/record-fixtures";

// Bolivia, four hours west of UTC: late evenings are already tomorrow in UTC.
process.env.TZ = "America/La_Paz";

function local(text: string): Date {
  return new Date(`${text}-04:00`);
}

describe("week start", () => {
  it.each([
    ["a Monday morning", "2026-04-06T08:00:00", "2026-04-06"],
    ["a Thursday", "2026-04-09T15:00:00", "2026-04-06"],
    // Sunday belongs to the week that began six days before.
    ["a Sunday", "2026-04-12T10:00:00", "2026-04-06"],
    ["a Sunday evening, Monday in UTC", "2026-04-12T22:30:00", "2026-04-06"],
    ["Monday just after midnight", "2026-04-13T00:05:00", "2026-04-13"],
    ["New Year's Day 2026, a Thursday", "2026-01-01T12:00:00", "2025-12-29"],
  ])("on %s is the Monday %s", (_case, moment, monday) => {
    const start = weekStart(local(moment));
    expect(todayLocalIso(start)).toBe(monday);
    expect([
      start.getHours(),
      start.getMinutes(),
      start.getSeconds(),
      start.getMilliseconds(),
    ]).toEqual([0, 0, 0, 0]);
  });

  it("lists seven local midnights from Monday to Sunday", () => {
    const days = weekDays(local("2025-12-29T00:00:00")).map((day) => todayLocalIso(day));
    expect(days).toEqual([
      "2025-12-29",
      "2025-12-30",
      "2025-12-31",
      "2026-01-01",
      "2026-01-02",
      "2026-01-03",
      "2026-01-04",
    ]);
  });

  it("asks for the week by its two local Mondays", () => {
    expect(weekRange(local("2026-03-30T00:00:00"))).toEqual({
      fechaInicio: "2026-03-30T00:00:00",
      fechaFin: "2026-04-06T00:00:00",
    });
  });
});

describe("week title", () => {
  it.each([
    ["one month", "2026-04-06", "Abril 2026"],
    ["across two months", "2026-03-30", "Marzo – Abril 2026"],
    ["across the new year, with the Sunday's year", "2025-12-29", "Diciembre – Enero 2026"],
    ["ending on the month's last day", "2026-08-24", "Agosto 2026"],
  ])("for %s reads %s", (_case, monday, title) => {
    expect(weekTitle(local(`${monday}T00:00:00`))).toBe(title);
  });
});

function cita(id: number, fechaHora: string) {
  return makeCita({ id, fecha_hora: fechaHora });
}

describe("placing appointments", () => {
  const citas = [
    cita(1, "2026-04-09T06:30:00"),
    cita(2, "2026-04-09T09:00:00"),
    cita(3, "2026-04-09T09:45:00"),
    cita(4, "2026-04-09T19:45:00"),
    cita(5, "2026-04-09T20:00:00"),
    cita(6, "2026-04-10T09:00:00"),
  ];

  it("gives a day every appointment of its date, in list order", () => {
    expect(citasDelDia(citas, "2026-04-09").map((item) => item.id)).toEqual([1, 2, 3, 4, 5]);
    expect(citasDelDia(citas, "2026-04-11")).toEqual([]);
  });

  it.each([
    ["06:30", "2026-04-09T06:30:00", 6, false],
    ["07:00", "2026-04-09T07:00:00", 7, true],
    ["09:45", "2026-04-09T09:45:00", 9, true],
    ["19:45", "2026-04-09T19:45:00", 19, true],
    ["20:00", "2026-04-09T20:00:00", 20, false],
  ])("puts %s in hour %i, a grid row: %s", (_case, fechaHora, hour, placed) => {
    expect(citaHour(cita(1, fechaHora))).toBe(hour);
    expect(HOURS.includes(hour)).toBe(placed);
  });
});
