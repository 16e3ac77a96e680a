import { useEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { paginarHoja } from "@/features/printing/paginacion";
import { callsArriving } from "@/lib/call-command";
import "@/features/printing/print.css";

export type PrintPageClass = "print-page-receta" | "print-page-cert";

export interface PrintPortalProps {
  children: ReactNode;
  pageClass?: PrintPageClass;
  /** The document's name for the print queue: the page's title while it prints. */
  titulo?: string;
  /** Called once the print call has returned, whether the user printed or cancelled. */
  onClose: () => void;
}

const PRINT_ROOT_ID = "print-root";
// Lets the sheet reach the document before the print dialog freezes the page.
const PRINT_DELAY_MS = 150;

/**
 * Resolves once every picture of the sheet has arrived (or failed to) and is decoded; null when
 * all of them already have.
 */
function picturesArriving(sheet: HTMLElement | null): Promise<void> | null {
  const pending = Array.from(sheet?.querySelectorAll("img") ?? []).filter((img) => !img.complete);
  if (pending.length === 0) return null;
  return Promise.all(
    pending.map(async (img) => {
      await new Promise((settled) => {
        img.addEventListener("load", settled, { once: true });
        img.addEventListener("error", settled, { once: true });
      });
      // A picture that cannot be shown prints as it shows on screen.
      await img.decode?.().catch(() => {});
    }),
  ).then(() => {});
}

// The one print root lives on after its first use; the document never holds two.
function printRoot(): HTMLElement {
  const existing = document.getElementById(PRINT_ROOT_ID);
  if (existing) return existing;
  const created = document.createElement("div");
  created.id = PRINT_ROOT_ID;
  document.body.appendChild(created);
  return created;
}

/**
 * Shows a sheet in the print root and prints it once. The owner removes the portal in `onClose`;
 * a portal removed before the print starts prints nothing and does not call back.
 */
export function PrintPortal({
  children,
  pageClass = "print-page-receta",
  titulo,
  onClose,
}: PrintPortalProps) {
  const [root] = useState(printRoot);
  const sheetRef = useRef<HTMLDivElement>(null);
  const onCloseRef = useRef(onClose);
  // The page's own title, which the document's name stands in for while the portal is shown.
  const [tituloPagina] = useState(() => document.title);

  useEffect(() => {
    onCloseRef.current = onClose;
  }, [onClose]);

  // The page bears the name of the sheet it shows from the moment it is shown, and the name of
  // another sheet shown in its place before the print starts, so that the program has heard of
  // it before the print starts.
  useEffect(() => {
    if (titulo) document.title = titulo;
  }, [titulo]);

  useEffect(() => {
    const restaurarTitulo = () => {
      document.title = tituloPagina;
    };
    let removed = false;
    const imprimir = () => {
      if (removed) return;
      // With nothing left to load, the engine draws the sheet before the print call returns;
      // then it is put back as the page rendered it.
      const sheet = sheetRef.current;
      const undo = sheet ? paginarHoja(sheet) : () => {};
      try {
        window.print();
      } finally {
        undo();
        restaurarTitulo();
      }
      onCloseRef.current();
    };
    // The web view holds back a print asked for while the document still loads (a picture or a
    // command call on its way) and runs it later, when the sheet is no longer cut into pages or
    // has left the page altogether. So the sheet is cut and printed once nothing is on its way.
    const imprimirSinLlamadas = () => {
      const arriving = callsArriving();
      if (arriving === null) imprimir();
      else void arriving.then(imprimirSinLlamadas);
    };
    const timer = window.setTimeout(() => {
      const arriving = picturesArriving(sheetRef.current);
      if (arriving === null) imprimirSinLlamadas();
      else void arriving.then(imprimirSinLlamadas);
    }, PRINT_DELAY_MS);
    return () => {
      removed = true;
      window.clearTimeout(timer);
      restaurarTitulo();
    };
  }, [tituloPagina]);

  return createPortal(
    <div ref={sheetRef} className={pageClass} style={{ position: "relative" }}>
      {children}
    </div>,
    root,
  );
}
