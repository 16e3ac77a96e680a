// The page's one road to the native side: window.__VURNA__.invoke(cmd, args) returns a
// promise that resolves with the command's result, parsed from JSON, and rejects with the
// error value (for the program's own commands, the error text).
//
// The host puts this script into its own pages before any of the page's scripts runs and
// fills in the per-run key. Both hosts carry a call the same way: a POST of the JSON
// arguments to /ipc/<command> on the page's own origin, with the key in a header.
(() => {
  "use strict";
  const invokeKey = "@VURNA_INVOKE_KEY@";
  // A call whose key the host refused is never answered: it stays pending.
  const never = () => new Promise(() => {});

  async function invoke(cmd, args) {
    const response = await fetch("/ipc/" + encodeURIComponent(cmd), {
      method: "POST",
      headers: { "Content-Type": "application/json", "Vurna-Invoke-Key": invokeKey },
      body: JSON.stringify(args === undefined ? {} : args),
    });
    if (response.status === 403) {
      return never();
    }
    const text = await response.text();
    if (response.status === 200) {
      return JSON.parse(text);
    }
    if (response.status === 400) {
      throw JSON.parse(text);
    }
    throw text;
  }

  Object.defineProperty(window, "__VURNA__", {
    value: Object.freeze({ invoke }),
    writable: false,
    configurable: false,
  });
})();
