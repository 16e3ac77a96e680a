import type { Page } from "playwright-core";

export interface IpcCall {
  command: string;
  args: Record<string, unknown>;
}

/**
 * Watches the page's command calls as they leave for the host (the bridge POSTs each to
 * /ipc/<command>), in the order they are sent. Nothing is changed on their way.
 */
export function recordIpcCalls(page: Page): IpcCall[] {
  const calls: IpcCall[] = [];
  page.on("request", (request) => {
    const { pathname } = new URL(request.url());
    if (request.method() === "POST" && pathname.startsWith("/ipc/")) {
      calls.push({
        command: decodeURIComponent(pathname.slice("/ipc/".length)),
        args: JSON.parse(request.postData() ?? "{}") as Record<string, unknown>,
      });
    }
  });
  return calls;
}

/** The arguments of every call of one command so far. */
export function argsOf(calls: IpcCall[], command: string): Record<string, unknown>[] {
  return calls.filter((call) => call.command === command).map((call) => call.args);
}
