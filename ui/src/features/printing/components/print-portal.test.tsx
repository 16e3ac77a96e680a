import { act, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { callCommand } from "@/lib/call-command";

function Owner({ onClose, contenido }: { onClose: () => void; contenido: string }) {
  const [printing, setPrinting] = useState(true);
  return printing ? (
    <PrintPortal
      pageClass="print-page-cert"
      onClose={() => {
        onClose();
        setPrinting(false);
      }}
    >
      <p>{contenido}</p>
    </PrintPortal>
  ) : null;
}

describe("PrintPortal", () => {
  let print: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    vi.useFakeTimers();
    print = vi.fn();
    window.print = print as unknown as () => void;
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  it("shows the sheet in the print root, prints after 150 ms and then calls onClose", () => {
    const onClose = vi.fn(() => {
      // The print call has already returned when the owner hears of it.
      expect(print).toHaveBeenCalledTimes(1);
    });
    render(<Owner onClose={onClose} contenido="Receta de prueba" />);

    const root = document.getElementById("print-root") as HTMLElement;
    expect(root.parentElement).toBe(document.body);
    const wrapper = root.firstElementChild as HTMLElement;
    expect(wrapper).toHaveClass("print-page-cert");
    expect(wrapper.style.position).toBe("relative");
    expect(wrapper).toHaveTextContent("Receta de prueba");

    act(() => vi.advanceTimersByTime(149));
    expect(print).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(root).toBeEmptyDOMElement();
  });

  it("prints nothing and does not call back when removed before the timer fires", () => {
    const onClose = vi.fn();
    const { unmount } = render(<Owner onClose={onClose} contenido="x" />);
    act(() => vi.advanceTimersByTime(100));
    unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(print).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });

  it("does not print twice when its inputs change while shown", () => {
    const onClose = vi.fn();
    const { rerender } = render(<Owner onClose={onClose} contenido="uno" />);
    act(() => vi.advanceTimersByTime(100));
    rerender(<Owner onClose={onClose} contenido="dos" />);
    act(() => vi.advanceTimersByTime(1000));
    expect(print).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("prints under the name of the sheet it prints, also one shown in place of another", () => {
    document.title = "Vurna";
    const impresos: string[] = [];
    print.mockImplementation(() => {
      impresos.push(`${document.title}: ${document.getElementById("print-root")?.textContent}`);
    });
    const hoja = (titulo: string) => (
      <PrintPortal titulo={titulo} onClose={() => {}}>
        <p>{titulo}</p>
      </PrintPortal>
    );
    const { rerender, unmount } = render(hoja("Certificado médico · Mamani, Luis"));
    expect(document.title).toBe("Certificado médico · Mamani, Luis");
    act(() => vi.advanceTimersByTime(100));
    rerender(hoja("Certificado médico · Apaza, Eva"));
    act(() => vi.advanceTimersByTime(1000));
    expect(impresos).toEqual(["Certificado médico · Apaza, Eva: Certificado médico · Apaza, Eva"]);
    expect(document.title).toBe("Vurna");
    unmount();
    expect(document.title).toBe("Vurna");
  });

  it("reuses the one print root for later prints", () => {
    for (const contenido of ["primera", "segunda", "tercera"]) {
      const { unmount } = render(<Owner onClose={() => {}} contenido={contenido} />);
      expect(document.getElementById("print-root")).toHaveTextContent(contenido);
      act(() => vi.advanceTimersByTime(150));
      unmount();
      expect(document.querySelectorAll("#print-root")).toHaveLength(1);
      expect(document.getElementById("print-root")).toBeEmptyDOMElement();
    }
    expect(print).toHaveBeenCalledTimes(3);
  });

  it("prints a sheet only once its pictures have arrived, and not at all when removed first", async () => {
    const hoja = (
      <PrintPortal pageClass="print-page-cert" onClose={() => {}}>
        <img src="/escudo.jpg" alt="Escudo" />
      </PrintPortal>
    );
    const llega = render(hoja);
    act(() => vi.advanceTimersByTime(1000));
    expect(print).not.toHaveBeenCalled();
    // The page has no engine that loads pictures: the arrival is told as the engine tells it.
    await act(async () => {
      document.querySelector("#print-root img")?.dispatchEvent(new Event("load"));
    });
    expect(print).toHaveBeenCalledTimes(1);
    llega.unmount();

    const retirada = render(hoja);
    const escudo = document.querySelector("#print-root img") as HTMLImageElement;
    act(() => vi.advanceTimersByTime(1000));
    retirada.unmount();
    await act(async () => {
      escudo.dispatchEvent(new Event("error"));
    });
    expect(print).toHaveBeenCalledTimes(1);
  });

  it("prints only once every command call on its way has been answered", async () => {
    const answers: Array<() => void> = [];
    window.__VURNA__ = {
      invoke: () => new Promise((resolve) => answers.push(() => resolve(null))),
    };
    void callCommand("get_certificados");
    void callCommand("get_patient_count");
    const onClose = vi.fn();
    render(<Owner onClose={onClose} contenido="x" />);
    act(() => vi.advanceTimersByTime(1000));
    await act(async () => answers[0]());
    expect(print).not.toHaveBeenCalled();
    // A call made while the print waits is waited for as well.
    void callCommand("get_medico_perfil");
    await act(async () => answers[1]());
    expect(print).not.toHaveBeenCalled();
    await act(async () => answers[2]());
    expect(print).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("names the page after the document while it is shown to print, and only then", () => {
    document.title = "Vurna — Sistema Médico";
    const tituloAlImprimir: string[] = [];
    print.mockImplementation(() => tituloAlImprimir.push(document.title));
    render(
      <PrintPortal titulo="Receta · Mamani, Luis · 02/03/2026" onClose={() => {}}>
        <p>x</p>
      </PrintPortal>,
    );
    act(() => vi.advanceTimersByTime(150));
    expect(tituloAlImprimir).toEqual(["Receta · Mamani, Luis · 02/03/2026"]);
    expect(document.title).toBe("Vurna — Sistema Médico");
  });
});
