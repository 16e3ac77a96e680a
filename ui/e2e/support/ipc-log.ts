import type { Page } from "playwright-core";
import { expect } from "vitest";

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

/** The command of the marks that `allCallsSeen` sends; the host knows no such command. */
export const MARK_COMMAND = "e2e_mark";

/**
 * Resolves once `calls` holds every call the page has sent so far: the page sends a mark call
 * now, and calls are recorded in the order they leave, so the earlier ones are in before it is.
 * A call the page has not sent by then is not on its way.
 */
export async function allCallsSeen(page: Page, calls: IpcCall[]): Promise<void> {
  const marks = () => calls.filter((call) => call.command === MARK_COMMAND).length;
  const before = marks();
  await page.evaluate(
    (command) =>
      window.__VURNA__.invoke(command, {}).then(
        () => {},
        () => {},
      ),
    MARK_COMMAND,
  );
  await expect.poll(marks).toBe(before + 1);
}

interface AnswersRead {
  __answersRead: Record<string, number>;
}

/**
 * Counts in the page the command answers that the bridge has read, by command; to be run before
 * the page loads. An answer is counted in a task after the one in which the bridge read it, so
 * by then the page has done what it does at once on an answer and queued the rest.
 */
export async function countAnswersRead(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const read: Record<string, number> = {};
    (window as unknown as AnswersRead).__answersRead = read;
    const fetchBefore = window.fetch;
    window.fetch = async (input, init) => {
      const response = await fetchBefore(input, init);
      const { pathname } = new URL(response.url);
      if (pathname.startsWith("/ipc/")) {
        const command = decodeURIComponent(pathname.slice("/ipc/".length));
        const textBefore = response.text.bind(response);
        response.text = async () => {
          const text = await textBefore();
          setTimeout(() => {
            read[command] = (read[command] ?? 0) + 1;
          });
          return text;
        };
      }
      return response;
    };
  });
}

/**
 * Resolves once the page (prepared with `countAnswersRead`) has read `count` answers to `command`
 * and drawn whatever it does on them: React renders an update in a task it posts as a message,
 * and messages run in the order they are posted, so a message posted after the answer was read
 * runs after that render; the frame after it shows the result.
 */
export async function answersHandled(page: Page, command: string, count = 1): Promise<void> {
  await page.waitForFunction(
    ([name, expected]) => ((window as unknown as AnswersRead).__answersRead[name] ?? 0) >= expected,
    [command, count] as const,
  );
  await page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => requestAnimationFrame(() => resolve());
        channel.port2.postMessage(null);
      }),
  );
}
