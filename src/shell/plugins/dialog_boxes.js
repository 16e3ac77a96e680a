// The page's alert and confirm boxes go to the dialog plug-in's message and confirm commands
// instead of the web view's own boxes. The grants give the page neither command, so each such
// call is refused ("Command plugin:dialog|message not allowed by ACL") and no box opens.
//
// A command cannot hold the page's script the way a built-in box does, so both answer with the
// command's promise. A caller that reads confirm() at once gets that promise, which is truthy:
// await it. The page itself uses neither box.
(() => {
  "use strict";
  const invoke = window.__VURNA__.invoke;
  const text = (message) => (message === undefined ? "" : String(message));
  window.alert = (message) => invoke("plugin:dialog|message", { message: text(message) });
  window.confirm = (message) => invoke("plugin:dialog|confirm", { message: text(message) });
})();
