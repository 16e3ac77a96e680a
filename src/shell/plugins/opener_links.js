// Links that leave the page open in the system's default application instead: a link with
// target _blank, or one clicked with Ctrl or Shift, whose scheme is http, https, mailto or tel.
(() => {
  "use strict";
  const external = /^(https?|mailto|tel):/i;
  document.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0) {
      return;
    }
    const link = event.target instanceof Element ? event.target.closest("a[href]") : null;
    if (!link || !external.test(link.href)) {
      return;
    }
    if (link.target !== "_blank" && !event.ctrlKey && !event.shiftKey) {
      return;
    }
    event.preventDefault();
    window.__VURNA__.invoke("plugin:opener|open_url", { url: link.href }).catch(() => {});
  });
})();
