import { formatFechaLarga } from "@/features/printing/fecha-larga";

export interface CabeceraPaginasProps {
  pacienteNombre: string;
  fecha: string;
}

/**
 * The line with the patient, the document's date and the page number that every page of a sheet
 * of several pages carries; a sheet of one page does not show it.
 */
export function CabeceraPaginas({ pacienteNombre, fecha }: CabeceraPaginasProps) {
  return (
    <div className="print-cabecera" data-cada-pagina="cabecera">
      <span>{pacienteNombre}</span>
      <span>{formatFechaLarga(fecha)}</span>
      <span data-print-pagina="" />
    </div>
  );
}
