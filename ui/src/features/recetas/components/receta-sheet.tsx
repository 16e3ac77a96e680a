import { CabeceraPaginas } from "@/features/printing/components/cabecera-paginas";
import { MembreteTexto } from "@/features/printing/components/membrete-texto";
import { formatFechaLarga } from "@/features/printing/fecha-larga";
import type { PerfilImpreso } from "@/features/printing/perfil-impreso";
import { detalleMedicamento } from "@/features/recetas/medicamentos";
import type { RecetaImpresa } from "@/features/recetas/receta-form-values";
import "@/features/recetas/receta-sheet.css";

export interface RecetaSheetProps extends RecetaImpresa {
  medico: PerfilImpreso;
}

/** The printed prescription; always shown inside the print portal's prescription page box. */
export function RecetaSheet({
  medico,
  pacienteNombre,
  pacienteCi,
  fecha,
  medicamentos,
  indicaciones_generales,
}: RecetaSheetProps) {
  return (
    <>
      <CabeceraPaginas pacienteNombre={pacienteNombre} fecha={fecha} />
      <MembreteTexto perfil={medico} />
      <div className="print-titulo-receta">Receta Médica</div>
      <div className="print-paciente-grid">
        <div className="campo">
          <strong>Paciente:</strong>
          {pacienteNombre}
        </div>
        <div className="campo">
          <strong>C.I.:</strong>
          {pacienteCi || "—"}
        </div>
        <div className="campo">
          <strong>Fecha:</strong>
          {formatFechaLarga(fecha)}
        </div>
      </div>
      <div className="print-medicamentos" data-print-partes="">
        {medicamentos.map((item, index) => (
          <div key={index} className="print-medicamento" data-print-partes="caja">
            <div className="nombre" data-print-con-siguiente="">
              {index + 1}. {item.nombre}
            </div>
            <div
              className="detalle"
              data-print-con-siguiente={item.indicaciones !== "" ? "" : undefined}
            >
              {detalleMedicamento(item)}
            </div>
            {item.indicaciones !== "" && (
              <div className="detalle indicaciones" data-print-texto="">
                {item.indicaciones}
              </div>
            )}
          </div>
        ))}
      </div>
      {indicaciones_generales && (
        <div className="print-indicaciones" data-print-partes="">
          <strong data-print-con-siguiente="">Indicaciones generales:</strong>
          <div data-print-texto="">{indicaciones_generales}</div>
        </div>
      )}
      <div className="print-firma" data-print-con-anterior="">
        <div className="print-firma-box">
          <div className="linea" />
          <p>
            Dr. {medico.nombre} {medico.apellido}
          </p>
          <p>Mat. {medico.matricula_ministerio_salud}</p>
        </div>
      </div>
      <div className="print-pie" data-cada-pagina="pie">
        Documento emitido por Vurna — Sistema Médico · {medico.ciudad ?? "Bolivia"}
      </div>
    </>
  );
}
