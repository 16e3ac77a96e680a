import type { CertificadoImpreso } from "@/features/certificados/certificado-form-values";
import { CabeceraPaginas } from "@/features/printing/components/cabecera-paginas";
import { formatFechaLarga } from "@/features/printing/fecha-larga";
import type { PerfilImpreso } from "@/features/printing/perfil-impreso";
import "@/features/certificados/certificado-sheet.css";

export interface CertificadoSheetProps extends CertificadoImpreso {
  medico: PerfilImpreso;
}

/** The medical certificate in the official layout; shown inside the certificate page box. */
export function CertificadoSheet({
  medico,
  pacienteNombre,
  fecha,
  lugar,
  textoCertificado,
}: CertificadoSheetProps) {
  return (
    <>
      <div className="cert-gratuito" aria-hidden="true" data-cada-pagina="fondo">
        GRATUITO
      </div>
      <CabeceraPaginas pacienteNombre={pacienteNombre} fecha={fecha} />
      <div className="cert-header">
        {/* Its size holds the room for the picture before it has loaded, so that the sheet is cut
            into pages as it prints. */}
        <img
          src="/escudo.jpg"
          width={254}
          height={194}
          alt="Escudo del Estado Plurinacional de Bolivia"
          className="cert-escudo-svg"
        />
        <h1 className="cert-titulo">Certificado Médico</h1>
      </div>
      <div className="cert-campos">
        <div className="cert-campo-fila">
          <span className="cert-campo-label">Lugar y Fecha:</span>
          <span className="cert-campo-valor">
            {lugar}, {formatFechaLarga(fecha)}
          </span>
        </div>
        <div className="cert-campo-fila">
          <span className="cert-campo-label">Nombres y Apellidos (del Médico):</span>
          <span className="cert-campo-valor">
            Dr. {medico.nombre} {medico.apellido}
          </span>
        </div>
        <div className="cert-campo-fila">
          <span className="cert-campo-label">Matricula Profesional Ministerio de Salud:</span>
          <span className="cert-campo-valor matricula">{medico.matricula_ministerio_salud}</span>
        </div>
      </div>
      <div className="cert-doble-linea" data-print-con-siguiente="" />
      <p className="cert-certifica-label" data-print-con-siguiente="">
        El médico que suscribe Certifica:
      </p>
      <div className="cert-cuerpo" data-print-texto="">
        {textoCertificado}
      </div>
      <div className="cert-firma" data-print-con-anterior="">
        <div className="cert-firma-box">
          <div className="cert-firma-linea" />
          <p className="cert-firma-texto">Firma y sello del médico</p>
        </div>
      </div>
      <div className="cert-doble-linea-pie" data-cada-pagina="pie" />
      <p className="cert-nota print-pie" data-cada-pagina="pie">
        * El presente certificado médico se constituye como único documento válido a nivel nacional,
        para acreditar el estado de salud de la persona, el cual debe estar impreso y contener la
        firma y sello del médico que lo suscribe.
      </p>
    </>
  );
}
