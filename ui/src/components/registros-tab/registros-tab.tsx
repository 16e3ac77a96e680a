import { CirclePlus } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "@/components/ui/button/button";

export interface RegistrosTabProps {
  cantidad: number;
  /** The counted word, as in "1 consulta" and "0 consultas". */
  singular: string;
  plural: string;
  etiquetaNuevo: string;
  onNuevo: () => void;
  cargando: boolean;
  /** Shown in the dashed box while the list is empty. */
  vacio: string;
  children: ReactNode;
}

/** The frame of a patient's list tab: count and "new" button, then loading, empty box or list. */
export function RegistrosTab({
  cantidad,
  singular,
  plural,
  etiquetaNuevo,
  onNuevo,
  cargando,
  vacio,
  children,
}: RegistrosTabProps) {
  return (
    <div className="space-y-4">
      <div className="flex items-center justify-between">
        <span className="text-sm text-muted-foreground">
          {`${cantidad} ${cantidad === 1 ? singular : plural}`}
        </span>
        <Button size="sm" onClick={onNuevo}>
          <CirclePlus aria-hidden="true" />
          {etiquetaNuevo}
        </Button>
      </div>
      {cargando ? (
        <p className="text-sm text-muted-foreground">Cargando...</p>
      ) : cantidad === 0 ? (
        <div className="flex h-32 items-center justify-center rounded-lg border border-dashed text-sm text-muted-foreground">
          {vacio}
        </div>
      ) : (
        children
      )}
    </div>
  );
}
