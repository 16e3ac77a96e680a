import { Search } from "lucide-react";
import { useRef, useState } from "react";
import { Input } from "@/components/ui/input/input";
import { PacienteSeleccionado } from "@/components/buscador-paciente/paciente-seleccionado";
import { getPacientes } from "@/lib/commands/get-pacientes";
import { focusNextAfter } from "@/lib/focus-next";
import { nombrePaciente } from "@/lib/nombre-paciente";
import type { Paciente } from "@/lib/records";

export interface BuscadorPacienteProps {
  /** The text field's id, for the screen's label. */
  id: string;
  onSelect: (paciente: Paciente) => void;
}

const MAX_SUGERENCIAS = 8;

/**
 * Search-as-you-type patient picker. Every change searches at once, and whichever answer arrives
 * last decides the suggestions. A screen starts afresh by giving it a new key.
 */
export function BuscadorPaciente({ id, onSelect }: BuscadorPacienteProps) {
  const [texto, setTexto] = useState("");
  const [sugerencias, setSugerencias] = useState<Paciente[]>([]);
  const [seleccionado, setSeleccionado] = useState<Paciente | null>(null);
  const raiz = useRef<HTMLDivElement>(null);

  const buscar = async (search: string) => {
    try {
      setSugerencias(await getPacientes(search));
    } catch {
      // A failed search leaves the suggestions as they were.
    }
  };

  const cambiar = (nuevo: string) => {
    setTexto(nuevo);
    if (nuevo === "") {
      setSugerencias([]);
    } else {
      void buscar(nuevo);
    }
  };

  const elegir = (paciente: Paciente) => {
    setSeleccionado(paciente);
    setTexto(nombrePaciente(paciente));
    setSugerencias([]);
    onSelect(paciente);
    // The chosen suggestion is about to go; the person carries on with the next field.
    if (raiz.current !== null) focusNextAfter(raiz.current);
  };

  return (
    <div ref={raiz} className="space-y-2">
      <div className="relative">
        <Search
          className="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground"
          aria-hidden="true"
        />
        <Input
          id={id}
          className="pl-9"
          autoComplete="off"
          placeholder="Buscar paciente por nombre o C.I.…"
          value={texto}
          onChange={(event) => cambiar(event.target.value)}
        />
        {sugerencias.length > 0 && (
          <ul className="absolute left-0 right-0 top-full z-10 mt-1 overflow-hidden rounded-md border bg-popover text-popover-foreground shadow-md">
            {sugerencias.slice(0, MAX_SUGERENCIAS).map((paciente) => (
              <li key={paciente.id}>
                <button
                  type="button"
                  className="flex w-full items-center gap-3 px-3 py-2 text-left text-sm hover:bg-accent hover:text-accent-foreground focus-visible:bg-accent focus-visible:text-accent-foreground focus-visible:outline-none"
                  onClick={() => elegir(paciente)}
                >
                  <span className="font-medium">{nombrePaciente(paciente)}</span>
                  {paciente.ci && (
                    <span className="text-xs text-muted-foreground">CI: {paciente.ci}</span>
                  )}
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      {seleccionado && <PacienteSeleccionado paciente={seleccionado} />}
    </div>
  );
}
