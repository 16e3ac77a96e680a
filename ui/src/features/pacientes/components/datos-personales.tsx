import { Separator } from "@/components/ui/separator/separator";
import { formatFecha } from "@/lib/dates";
import type { Paciente } from "@/lib/records";

function Dato({ label, value }: { label: string; value: string | null }) {
  return (
    <div className="space-y-1">
      <p className="text-xs text-muted-foreground">{label}</p>
      <p className="text-sm">{value || "—"}</p>
    </div>
  );
}

/** The personal data as stored; the sex is shown only in the header. */
export function DatosPersonales({ paciente }: { paciente: Paciente }) {
  return (
    <div className="space-y-4 rounded-lg border p-6">
      <div className="grid grid-cols-2 gap-4 lg:grid-cols-3">
        <Dato label="Apellido" value={paciente.apellido} />
        <Dato label="Nombre" value={paciente.nombre} />
        <Dato label="Fecha de nacimiento" value={formatFecha(paciente.fecha_nacimiento)} />
        <Dato label="C.I." value={paciente.ci} />
        <Dato label="Ocupación" value={paciente.ocupacion} />
        <Dato label="Teléfono" value={paciente.telefono} />
        <Dato label="Email" value={paciente.email} />
        <Dato label="Dirección" value={paciente.direccion} />
      </div>
      <Separator />
      <h3 className="text-xs font-semibold uppercase tracking-wider text-muted-foreground">
        Contacto de emergencia
      </h3>
      <div className="grid grid-cols-2 gap-4 lg:grid-cols-3">
        <Dato label="Nombre" value={paciente.contacto_emergencia} />
        <Dato label="Teléfono" value={paciente.telefono_emergencia} />
      </div>
    </div>
  );
}
