import { formatEdad, formatFecha } from "@/lib/dates";
import type { Paciente } from "@/lib/records";
import { sexoLabel } from "@/features/pacientes/sexo";

export interface PacientesTableProps {
  pacientes: Paciente[];
  onOpen: (id: number) => void;
}

const HEADERS = ["Paciente", "C.I.", "Edad", "Teléfono", "Registrado"];

function PacienteCell({ paciente }: { paciente: Paciente }) {
  const sexo = sexoLabel(paciente.sexo);
  return (
    <div className="flex items-center gap-3">
      <div
        className="flex h-9 w-9 shrink-0 items-center justify-center rounded-full bg-primary/10 text-sm font-semibold text-primary"
        aria-hidden="true"
      >
        {paciente.apellido.charAt(0).toUpperCase()}
      </div>
      <div>
        <p className="font-medium">
          {paciente.apellido}, {paciente.nombre}
        </p>
        {sexo && <p className="text-xs text-muted-foreground">{sexo}</p>}
      </div>
    </div>
  );
}

/**
 * Rows in the order of the search's answer; a click anywhere on a row, or Enter on a row that has
 * the keyboard focus, opens that record.
 */
export function PacientesTable({ pacientes, onOpen }: PacientesTableProps) {
  return (
    <table className="w-full text-sm">
      <thead className="sticky top-0 z-10 bg-background">
        <tr className="border-b text-left text-muted-foreground">
          {HEADERS.map((header) => (
            <th key={header} className="px-3 py-2 font-medium">
              {header}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {pacientes.map((paciente) => (
          <tr
            key={paciente.id}
            tabIndex={0}
            // WebKit paints no box shadow on a table row, so the row's ring is an inset outline.
            className="cursor-pointer border-b outline-none transition-colors hover:bg-muted/50 focus-visible:bg-muted/50 focus-visible:outline focus-visible:outline-2 focus-visible:-outline-offset-2 focus-visible:outline-ring"
            onClick={() => onOpen(paciente.id)}
            onKeyDown={(event) => {
              if (event.key === "Enter") onOpen(paciente.id);
            }}
          >
            <td className="px-3 py-2">
              <PacienteCell paciente={paciente} />
            </td>
            <td className="px-3 py-2">{paciente.ci || "—"}</td>
            <td className="px-3 py-2">{formatEdad(paciente.fecha_nacimiento)}</td>
            <td className="px-3 py-2">{paciente.telefono || "—"}</td>
            <td className="px-3 py-2 text-muted-foreground">
              {formatFecha(paciente.created_at.slice(0, 10))}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
