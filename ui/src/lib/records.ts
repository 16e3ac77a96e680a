// The records as the native commands take and return them: keys are the snake_case field names,
// an absent optional value is null.

export interface NuevoPaciente {
  nombre: string;
  apellido: string;
  fecha_nacimiento: string | null;
  sexo: string | null;
  ci: string | null;
  telefono: string | null;
  email: string | null;
  direccion: string | null;
  ocupacion: string | null;
  contacto_emergencia: string | null;
  telefono_emergencia: string | null;
}

export type UpdatePaciente = NuevoPaciente;

export interface Paciente extends NuevoPaciente {
  id: number;
  activo: number;
  created_at: string;
  updated_at: string;
}

export interface Antecedentes {
  id: number | null;
  paciente_id: number;
  alergias: string | null;
  enfermedades_cronicas: string | null;
  medicamentos_actuales: string | null;
  cirugias_previas: string | null;
  hospitalizaciones: string | null;
  tabaco: string | null;
  alcohol: string | null;
  actividad_fisica: string | null;
  antecedentes_familiares: string | null;
  updated_at: string | null;
}

export interface NuevaConsulta {
  paciente_id: number;
  fecha: string;
  pa_sistolica: number | null;
  pa_diastolica: number | null;
  frecuencia_cardiaca: number | null;
  temperatura: number | null;
  saturacion_oxigeno: number | null;
  frecuencia_respiratoria: number | null;
  peso: number | null;
  talla: number | null;
  imc: number | null;
  motivo_consulta: string | null;
  anamnesis: string | null;
  exploracion_fisica: string | null;
  diagnostico: string;
  cie10_codigo: string | null;
  tratamiento: string | null;
  observaciones: string | null;
  proxima_cita: string | null;
}

export interface Consulta extends NuevaConsulta {
  id: number;
  created_at: string;
}

/** One entry of a prescription's `medicamentos` text, which holds a JSON array of them. */
export interface MedicamentoItem {
  nombre: string;
  dosis: string;
  frecuencia: string;
  duracion: string;
  indicaciones: string;
}

export interface NuevaReceta {
  consulta_id: number | null;
  paciente_id: number;
  fecha: string;
  medicamentos: string;
  indicaciones_generales: string | null;
}

export interface Receta extends NuevaReceta {
  id: number;
  created_at: string;
}

export interface NuevoCertificado {
  paciente_id: number;
  fecha: string;
  texto_certificado: string;
}

export interface Certificado extends NuevoCertificado {
  id: number;
  created_at: string;
}

export type EstadoCita = "programada" | "completada" | "cancelada";

export interface NuevaCita {
  paciente_id: number;
  fecha_hora: string;
  motivo: string | null;
  notas: string | null;
}

export interface Cita {
  id: number;
  paciente_id: number;
  fecha_hora: string;
  motivo: string | null;
  estado: string;
  notas: string | null;
  created_at: string;
  paciente_nombre: string | null;
  paciente_apellido: string | null;
}

export interface UpsertMedicoPerfil {
  nombre: string;
  apellido: string;
  especialidad: string | null;
  matricula_ministerio_salud: string;
  telefono: string | null;
  email: string | null;
  direccion_consultorio: string | null;
  ciudad: string | null;
  membrete_tipo: string | null;
  membrete_imagen_path: string | null;
}

export interface MedicoPerfil extends UpsertMedicoPerfil {
  id: number;
  created_at: string;
  updated_at: string;
}
