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

// The calls sent and not yet answered, and who waits for there to be none.
let callsInFlight = 0;
let onAllAnswered: Array<() => void> = [];

/**
 * The page's only road to the native side. The promise is the bridge's own: it resolves with the
 * parsed result and rejects with the command's error value, with no retry, time limit or
 * translation.
 */
export function callCommand<T>(command: string, args: CommandArgs = {}): Promise<T> {
  const call = window.__VURNA__.invoke(command, args) as Promise<T>;
  callsInFlight += 1;
  const finished = () => {
    callsInFlight -= 1;
    if (callsInFlight > 0) return;
    const waiting = onAllAnswered;
    onAllAnswered = [];
    for (const resolve of waiting) resolve();
  };
  call.then(finished, finished);
  return call;
}

/**
 * Resolves once every call on its way has been answered; null when none is. The web view counts a
 * call as the document still loading, which is what printing has to wait out.
 */
export function callsArriving(): Promise<void> | null {
  if (callsInFlight === 0) return null;
  return new Promise((resolve) => onAllAnswered.push(resolve));
}
