import type { CommandArgs } from "@/lib/call-command";

export type RecordedCall = [command: string, args: CommandArgs];

/**
 * Puts a stand-in for the shell's bridge on `window` that records every call and answers it
 * with `answer`. For unit tests of what the page sends; the native side itself is exercised by
 * the end-to-end suite. Remove it again with `removeBridge`.
 */
export function installRecordingBridge(
  answer: (command: string, args: CommandArgs) => Promise<unknown>,
): RecordedCall[] {
  const calls: RecordedCall[] = [];
  window.__VURNA__ = {
    invoke: (command, args) => {
      calls.push([command, args]);
      return answer(command, args);
    },
  };
  return calls;
}

export function removeBridge(): void {
  Reflect.deleteProperty(window, "__VURNA__");
}
