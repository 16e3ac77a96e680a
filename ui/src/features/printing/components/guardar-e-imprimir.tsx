import { Printer } from "lucide-react";
import { Button } from "@/components/ui/button/button";

export interface GuardarEImprimirButtonProps {
  guardando: boolean;
  /** The dialogs write "Guardando…", the pages "Guardando...". */
  textoGuardando: "Guardando…" | "Guardando...";
}

/** The submit button of the forms that save a document and then print it. */
export function GuardarEImprimirButton({ guardando, textoGuardando }: GuardarEImprimirButtonProps) {
  return (
    <Button type="submit" disabled={guardando}>
      <Printer aria-hidden="true" />
      {guardando ? textoGuardando : "Guardar e imprimir"}
    </Button>
  );
}

export interface PieDialogoImpresionProps {
  guardando: boolean;
  onCancelar: () => void;
}

/** "Cancelar" and "Guardar e imprimir" at the foot of a document dialog. */
export function PieDialogoImpresion({ guardando, onCancelar }: PieDialogoImpresionProps) {
  return (
    <div className="flex justify-end gap-2">
      <Button type="button" variant="outline" onClick={onCancelar}>
        Cancelar
      </Button>
      <GuardarEImprimirButton guardando={guardando} textoGuardando="Guardando…" />
    </div>
  );
}
