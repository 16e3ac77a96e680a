import { expect, vi } from "vitest";
import type { CommandArgs } from "@/lib/call-command";

export type RecordedCall = [command: string, args: CommandArgs];

/**
 * Puts a bridge in the page that records each call and answers it with `answer`; the native side
 * itself is exercised by the end-to-end suite.
 */
export function recordBridge(answer: (command: string, args: CommandArgs) => unknown) {
  const calls: RecordedCall[] = [];
  window.__VURNA__ = {
    invoke: async (command, args) => {
      calls.push([command, args]);
      return answer(command, args);
    },
  };
  return calls;
}

/** Stands in for the print dialog: keeps the text of the print root at each print call. */
export function recordPrints(): string[] {
  const printed: string[] = [];
  window.print = () => {
    printed.push(document.getElementById("print-root")?.textContent ?? "");
  };
  return printed;
}

/**
 * Waits until `printed` holds `count` prints. The page prints a sheet only once its pictures have
 * arrived, and jsdom loads none: each try tells the sheet's pictures that they have, as the engine
 * would once they are in.
 */
export async function printsOnceThePicturesArrive(printed: string[], count = 1) {
  await vi.waitFor(
    () => {
      for (const picture of document.querySelectorAll("#print-root img"))
        picture.dispatchEvent(new Event("load"));
      expect(printed).toHaveLength(count);
    },
    { timeout: 5000 },
  );
}
