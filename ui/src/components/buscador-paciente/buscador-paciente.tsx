import { Search } from "lucide-react";
import { useId, useRef, useState, type KeyboardEvent } from "react";
import { Input } from "@/components/ui/input/input";
import { PacienteSeleccionado } from "@/components/buscador-paciente/paciente-seleccionado";
import { getPacientes } from "@/lib/commands/get-pacientes";
import { focusNextAfter } from "@/lib/focus-next";
import { nombrePaciente } from "@/lib/nombre-paciente";
import type { Paciente } from "@/lib/records";
import { cn } from "@/lib/cn";

export interface BuscadorPacienteProps {
  /** The text field's id, for the screen's label. */
  id: string;
  onSelect: (paciente: Paciente) => void;
}

const MAX_SUGERENCIAS = 8;

/** The suggestion an arrow key leads to, wrapping at the ends; -1 is none highlighted. */
function siguiente(key: string, actual: number, cuantas: number): number | null {
  if (key === "ArrowDown") return actual < cuantas - 1 ? actual + 1 : 0;
  if (key === "ArrowUp") return actual > 0 ? actual - 1 : cuantas - 1;
  return null;
}

/**
 * Search-as-you-type patient picker: a combo box whose suggestions the arrow keys walk through
 * while the focus stays in the text field. Every change searches at once, and whichever answer
 * arrives last decides the suggestions. A screen starts afresh by giving it a new key.
 */
export function BuscadorPaciente({ id, onSelect }: BuscadorPacienteProps) {
  const [texto, setTexto] = useState("");
  const [sugerencias, setSugerencias] = useState<Paciente[]>([]);
  // The highlighted patient, by id: a later answer that still holds it keeps it highlighted.
  const [resaltadoId, setResaltadoId] = useState<number | null>(null);
  const [seleccionado, setSeleccionado] = useState<Paciente | null>(null);
  const raiz = useRef<HTMLDivElement>(null);
  const listaId = useId();
  const mostradas = sugerencias.slice(0, MAX_SUGERENCIAS);
  const resaltada = mostradas.findIndex((paciente) => paciente.id === resaltadoId);
  const opcionId = (index: number) => `${listaId}-${index}`;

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
    setResaltadoId(null);
    onSelect(paciente);
    // The chosen suggestion is about to go; the person carries on with the next field.
    if (raiz.current !== null) focusNextAfter(raiz.current);
  };

  // With no suggestions shown every key does what it does in any text field, Enter included.
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (mostradas.length === 0) return;
    const paso = siguiente(event.key, resaltada, mostradas.length);
    if (paso !== null) {
      event.preventDefault();
      setResaltadoId(mostradas[paso].id);
    } else if (event.key === "Enter") {
      // Enter belongs to the open list, never to the form around it.
      event.preventDefault();
      if (resaltada >= 0) elegir(mostradas[resaltada]);
    } else if (event.key === "Escape") {
      event.preventDefault();
      setSugerencias([]);
      setResaltadoId(null);
    }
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
          role="combobox"
          aria-autocomplete="list"
          aria-expanded={mostradas.length > 0}
          aria-controls={mostradas.length > 0 ? listaId : undefined}
          aria-activedescendant={resaltada >= 0 ? opcionId(resaltada) : undefined}
          placeholder="Buscar paciente por nombre o C.I.…"
          value={texto}
          onChange={(event) => cambiar(event.target.value)}
          onKeyDown={onKeyDown}
        />
        {mostradas.length > 0 && (
          <ul
            id={listaId}
            role="listbox"
            aria-label="Pacientes encontrados"
            className="absolute left-0 right-0 top-full z-10 mt-1 overflow-hidden rounded-md border bg-popover p-1 text-popover-foreground shadow-md"
          >
            {mostradas.map((paciente, index) => (
              <li
                key={paciente.id}
                id={opcionId(index)}
                role="option"
                aria-selected={index === resaltada}
                title={nombrePaciente(paciente)}
                // The focus stays in the text field while the pointer chooses.
                onPointerDown={(event) => event.preventDefault()}
                onPointerMove={() => setResaltadoId(paciente.id)}
                onClick={() => elegir(paciente)}
                className={cn(
                  "flex cursor-default items-baseline gap-3 rounded-sm px-2 py-2 text-sm",
                  index === resaltada && "bg-accent text-accent-foreground",
                )}
              >
                <span className="min-w-0 truncate font-medium">{nombrePaciente(paciente)}</span>
                {paciente.ci && (
                  <span className="shrink-0 text-xs text-muted-foreground">CI: {paciente.ci}</span>
                )}
              </li>
            ))}
          </ul>
        )}
      </div>
      {seleccionado && <PacienteSeleccionado paciente={seleccionado} />}
    </div>
  );
}
