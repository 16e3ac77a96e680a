import { afterAll, afterEach, beforeAll, expect } from "vitest";
import type { Page } from "playwright-core";
import { Browser, TestHost, type OpenedPage, type OpenOptions } from "./test-host";

export interface SessionSetup {
  /** Passed to the test host: the path its save dialog answers. */
  savePath?: string;
  /** Fills the new host's database through its commands before the first case. */
  seed?: (host: TestHost) => Promise<void>;
}

/**
 * One test host and one browser for a spec file, started before its first case and stopped
 * after its last. Each case's pages are closed after it, and must have raised no page error.
 */
export class Session {
  private hostInstance: TestHost | undefined;
  private browserInstance: Browser | undefined;
  private opened: OpenedPage[] = [];

  constructor(setup: SessionSetup = {}) {
    beforeAll(async () => {
      this.hostInstance = await TestHost.start({ savePath: setup.savePath });
      await setup.seed?.(this.hostInstance);
      this.browserInstance = await Browser.launch();
    });
    afterAll(async () => {
      await this.browserInstance?.close();
      await this.hostInstance?.stop();
    });
    afterEach(async () => {
      const pages = this.opened;
      this.opened = [];
      await Promise.all(pages.map(({ page }) => page.close()));
      expect(pages.flatMap(({ errors }) => errors)).toEqual([]);
    });
  }

  get host(): TestHost {
    if (this.hostInstance === undefined) throw new Error("the session has not started");
    return this.hostInstance;
  }

  /** Opens a path of the host (or of another one) and waits until no "Cargando…" is left. */
  async open(pathname: string, on: TestHost = this.host, options?: OpenOptions): Promise<Page> {
    if (this.browserInstance === undefined) throw new Error("the session has not started");
    const opened = await this.browserInstance.open(on, pathname, options);
    this.opened.push(opened);
    await opened.page.getByText("Cargando…").first().waitFor({ state: "detached" });
    return opened.page;
  }
}
