import type { PerfilImpreso } from "@/features/printing/perfil-impreso";

export interface MembreteTextoProps {
  perfil: PerfilImpreso;
}

/** The text letterhead at the top of a prescription; the honorific does not depend on sex. */
export function MembreteTexto({ perfil }: MembreteTextoProps) {
  return (
    <div className="print-membrete">
      <div className="print-membrete-nombre">
        Dr. {perfil.nombre} {perfil.apellido}
      </div>
      {perfil.especialidad !== null && <p>{perfil.especialidad}</p>}
      <p>Matrícula M.S.: {perfil.matricula_ministerio_salud}</p>
      {perfil.telefono !== null && <p>Tel.: {perfil.telefono}</p>}
      {perfil.direccion_consultorio !== null && <p>{perfil.direccion_consultorio}</p>}
      {perfil.ciudad !== null && <p>{perfil.ciudad}, Bolivia</p>}
    </div>
  );
}
