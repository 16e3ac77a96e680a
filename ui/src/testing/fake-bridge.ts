import type { CommandArgs } from "@/lib/call-command";
import { installRecordingBridge, type RecordedCall } from "@/testing/recording-bridge";

export type CommandAnswer = (args: CommandArgs) => unknown;

/**
 * A recording bridge that answers each command from a table: a thrown error or a rejected
 * promise rejects the call, and a command missing from the table is refused as the router would.
 */
export function installBridge(answers: Record<string, CommandAnswer>): RecordedCall[] {
  return installRecordingBridge(async (command, args) => {
    const answer = answers[command];
    if (answer === undefined) {
      throw `Command ${command} not found`;
    }
    return answer(args);
  });
}

/** A promise whose settling the test decides. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}
