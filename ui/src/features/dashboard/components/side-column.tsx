import { CirclePlus, Users } from "lucide-react";
import { useNavigate } from "react-router-dom";
import { Button } from "@/components/ui/button/button";

// A consultation is started from a patient's record, so "Nueva consulta" leads to the list.
const QUICK_ACCESS = [
  { label: "Nueva consulta", to: "/pacientes" },
  { label: "Nueva receta", to: "/recetas" },
  { label: "Nuevo certificado", to: "/certificados" },
] as const;

export interface SideColumnProps {
  patientCount: number;
}

/** The patient count and the quick-access buttons beside today's appointments. */
export function SideColumn({ patientCount }: SideColumnProps) {
  const navigate = useNavigate();
  return (
    <div className="space-y-4">
      <section className="rounded-xl border bg-card p-5">
        <div className="mb-3 flex items-center gap-2">
          <Users className="h-4 w-4 text-primary" aria-hidden="true" />
          <h2 className="text-sm font-semibold">Pacientes</h2>
        </div>
        <p className="text-3xl font-bold text-foreground">{patientCount}</p>
        <p className="mt-0.5 text-xs text-muted-foreground">registrados activos</p>
        <Button size="sm" className="mt-4 w-full gap-1.5" onClick={() => navigate("/pacientes")}>
          <Users className="!size-3.5" aria-hidden="true" />
          Ver pacientes
        </Button>
      </section>
      <section className="rounded-xl border bg-card p-5">
        <h2 className="mb-3 text-sm font-semibold">Acceso rápido</h2>
        <div className="space-y-2">
          {QUICK_ACCESS.map(({ label, to }) => (
            <Button
              key={label}
              variant="outline"
              size="sm"
              className="w-full justify-start"
              onClick={() => navigate(to)}
            >
              <CirclePlus className="!size-3.5" aria-hidden="true" />
              {label}
            </Button>
          ))}
        </div>
      </section>
    </div>
  );
}
