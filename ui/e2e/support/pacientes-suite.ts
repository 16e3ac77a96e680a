import type { Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, expect } from "vitest";
import { recordIpcCalls, type IpcCall } from "./ipc-log";
import { Browser, SAMPLE_PERFIL, TestHost, waitForStart, type OpenedPage } from "./test-host";

export interface PacientesSuite {
  /** This test's host; valid inside tests. */
  readonly host: TestHost;
  /**
   * Opens a tab at a path, recording its command calls; it fails the test on page errors.
   * `beforeLoad` may prepare the tab before the page's first script runs (install its clock).
   */
  open(
    pathname: string,
    options?: { beforeLoad?: (page: Page) => Promise<void> },
  ): Promise<{ page: Page; calls: IpcCall[] }>;
  /** Stores a patient through the real command; fields not given are null. Resolves with its id. */
  seed(fields: Record<string, unknown>): Promise<number>;
}

const NO_DATA = {
  fecha_nacimiento: null,
  sexo: null,
  ci: null,
  telefono: null,
  email: null,
  direccion: null,
  ocupacion: null,
  contacto_emergencia: null,
  telefono_emergencia: null,
};

/**
 * One Chromium for the test file and a fresh host for every test, holding only the doctor
 * profile, so that counts and histories start from nothing in each case.
 */
export function usePacientesSuite(): PacientesSuite {
  let browser: Browser | undefined;
  let host: TestHost | undefined;
  let opened: OpenedPage | undefined;
  // A host waits for the browser's idle connection before it ends; the next test need not.
  const stopping: Promise<void>[] = [];

  beforeAll(async () => {
    browser = await Browser.launch();
  });

  afterAll(async () => {
    await browser?.close();
    await Promise.all(stopping);
  });

  beforeEach(async () => {
    host = await TestHost.start();
    await host.command("upsert_medico_perfil", { data: SAMPLE_PERFIL });
  });

  afterEach(async () => {
    const errors = opened?.errors ?? [];
    await opened?.page.close();
    opened = undefined;
    if (host !== undefined) stopping.push(host.stop());
    host = undefined;
    expect(errors).toEqual([]);
  });

  const running = (): TestHost => {
    if (host === undefined) throw new Error("the test host is not running");
    return host;
  };

  return {
    get host() {
      return running();
    },
    async open(pathname, options = {}) {
      if (browser === undefined) throw new Error("the suite has not started");
      let calls: IpcCall[] = [];
      opened = await browser.open(running(), pathname, {
        beforeLoad: async (page) => {
          calls = recordIpcCalls(page);
          await options.beforeLoad?.(page);
        },
      });
      await waitForStart(opened.page);
      return { page: opened.page, calls };
    },
    seed(fields) {
      return running().command<number>("create_paciente", { data: { ...NO_DATA, ...fields } });
    },
  };
}
