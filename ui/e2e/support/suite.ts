import type { Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, expect } from "vitest";
import { Browser, TestHost, type OpenOptions } from "./test-host";

export interface Suite {
  /** The file's test host; valid inside tests and hooks. */
  readonly host: TestHost;
  /** Opens a tab at a path of the host; closed after the test, which fails on page errors. */
  open(pathname: string, options?: OpenOptions): Promise<Page>;
}

/**
 * Starts one test host (seeded by `seed`, straight over HTTP) and one Chromium for the calling
 * spec file, and stops both after it.
 */
export function useSuite(seed?: (host: TestHost) => Promise<void>): Suite {
  let host: TestHost | undefined;
  let browser: Browser | undefined;
  const pages: Array<{ page: Page; errors: string[] }> = [];

  beforeAll(async () => {
    host = await TestHost.start();
    await seed?.(host);
    browser = await Browser.launch();
  });

  afterAll(async () => {
    await browser?.close();
    await host?.stop();
  });

  afterEach(async () => {
    const opened = pages.splice(0);
    for (const { page } of opened) {
      await page.close();
    }
    expect(opened.flatMap(({ errors }) => errors)).toEqual([]);
  });

  return {
    get host() {
      if (host === undefined) {
        throw new Error("the test host is not running");
      }
      return host;
    },
    async open(pathname, options) {
      if (browser === undefined || host === undefined) {
        throw new Error("the suite has not started");
      }
      const opened = await browser.open(host, pathname, options);
      pages.push(opened);
      return opened.page;
    },
  };
}
