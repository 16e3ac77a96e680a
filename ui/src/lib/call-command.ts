export type CommandArgs = Record<string, unknown>;

/** What the shell's bridge places in the page before any script runs. */
export interface VurnaBridge {
  invoke: (command: string, args: CommandArgs) => Promise<unknown>;
}

declare global {
  interface Window {
    __VURNA__: VurnaBridge;
  }
}

/**
 * The page's only road to the native side. The promise is the bridge's own: it resolves with the
 * parsed result and rejects with the command's error value, with no retry, time limit or
 * translation.
 */
export function callCommand<T>(command: string, args: CommandArgs = {}): Promise<T> {
  return window.__VURNA__.invoke(command, args) as Promise<T>;
}
