import { mkdir } from "node:fs/promises";
import path from "node:path";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { createCita, createPaciente, localDate, plusDays } from "./support/seed";
import { focusLook, KIT_RING } from "./support/focus";
import { animationsFinished } from "./support/animations";
import { useSuite } from "./support/suite";
import { ARTIFACTS_DIR, SAMPLE_PERFIL } from "./support/test-host";

// One host whose appointments of today grow from case to case: none, completed only, mixed.
let quispe: number;
let mamani: number;
const today = localDate(new Date());

const suite = useSuite(async (host) => {
  await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
  quispe = await createPaciente(host, "Ana", "Quispe");
  mamani = await createPaciente(host, "Luis", "Mamani");
  // Another day's appointment never shows.
  await createCita(host, quispe, `${localDate(plusDays(new Date(), 1))}T09:00:00`);
});

async function openDashboard(): Promise<Page> {
  const page = await suite.open("/dashboard");
  await page.getByText("registrados activos").waitFor();
  return page;
}

/** Each row's texts, one a line. */
async function rows(page: Page): Promise<string[]> {
  const texts = await page.locator("section li").allInnerTexts();
  return texts.map((text) => text.replace(/\n+/g, "\n"));
}

function badge(page: Page) {
  return page.getByText(/ pendientes$/);
}

describe("dashboard", () => {
  it("shows the empty day, the patient count and no badge without appointments", async () => {
    const page = await openDashboard();
    await page.getByText("Sin citas programadas para hoy").waitFor();
    expect(await page.getByRole("heading", { name: "Buenos días, Dr. Quispe" }).count()).toBe(1);
    const count = page.getByText("registrados activos").locator("xpath=preceding-sibling::p[1]");
    await expect.poll(() => count.innerText()).toBe("2");
    expect(await badge(page).count()).toBe(0);
    await page.getByRole("button", { name: "Nueva cita" }).click();
    await page.waitForURL(/\/agenda$/);
  });

  it("lists completed appointments without a badge", async () => {
    await createCita(suite.host, mamani, `${today}T11:15:00`, { estado: "completada" });
    const page = await openDashboard();
    await expect.poll(() => rows(page)).toEqual(["11:15\nM\nMamani, Luis\nCompletada"]);
    expect(await badge(page).count()).toBe(0);
  });

  it("lists every state in time order and counts only the scheduled ones", async () => {
    await createCita(suite.host, quispe, `${today}T08:30:00`, { motivo: "Control de presión" });
    await createCita(suite.host, quispe, `${today}T16:00:00`, { estado: "cancelada" });
    const page = await openDashboard();
    await expect
      .poll(() => rows(page))
      .toEqual([
        "08:30\nQ\nQuispe, Ana\nControl de presión\nProgramada",
        "11:15\nM\nMamani, Luis\nCompletada",
        "16:00\nQ\nQuispe, Ana\nCancelada",
      ]);
    expect(await badge(page).innerText()).toBe("1 pendientes");
    await mkdir(ARTIFACTS_DIR, { recursive: true });
    await animationsFinished(page);
    await page.screenshot({ path: path.join(ARTIFACTS_DIR, "dashboard-mixed.png") });
    await page.getByText("Quispe, Ana").first().click();
    await page.waitForURL(/\/agenda$/);
  });

  it("reaches a row of today with Tab, rings it and opens the agenda with Enter", async () => {
    const page = await openDashboard();
    await page.locator("section li").first().waitFor();
    await page.getByRole("button", { name: "Ver agenda →" }).focus();
    await page.keyboard.press("Tab");
    const first = page.locator("section li a").first();
    expect(await focusLook(first)).toEqual(KIT_RING);
    expect(await first.innerText()).toContain("Quispe, Ana");
    await page.keyboard.press("Enter");
    await page.waitForURL(/\/agenda$/);
  });

  it.each([
    ["Ver agenda →", "/agenda"],
    ["Ver pacientes", "/pacientes"],
    ["Nueva consulta", "/pacientes"],
    ["Nueva receta", "/recetas"],
    ["Nuevo certificado", "/certificados"],
  ])("%s opens %s", async (label, target) => {
    const page = await openDashboard();
    await page.getByRole("button", { name: label }).click();
    await page.waitForURL((url) => url.pathname === target);
  });
});
