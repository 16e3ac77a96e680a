import type { CommandArgs } from "@/lib/call-command";

export type CommandAnswer = (args: CommandArgs) => unknown;

/**
 * Puts a bridge in the page that answers each command from a table (a thrown error or a rejected
 * promise rejects the call) and records every call in order. Remove it with removeBridge().
 */
export function installBridge(answers: Record<string, CommandAnswer>) {
  const calls: Array<[string, CommandArgs]> = [];
  window.__VURNA__ = {
    invoke: async (command, args) => {
      calls.push([command, args]);
      const answer = answers[command];
      if (answer === undefined) {
        throw `Command ${command} not found`;
      }
      return answer(args);
    },
  };
  return calls;
}

export function removeBridge(): void {
  Reflect.deleteProperty(window, "__VURNA__");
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

/** A bridge whose calls never settle: screens stay in their loading state. */
export function installSilentBridge(): void {
  window.__VURNA__ = { invoke: () => new Promise(() => {}) };
}
