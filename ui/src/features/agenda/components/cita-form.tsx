import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect, useState } from "react";
import { Controller, useForm, type FieldErrors } from "react-hook-form";
import { PacienteSeleccionado } from "@/components/buscador-paciente/paciente-seleccionado";
import { fieldLabelId, FormField } from "@/components/form-field/form-field";
import { Button } from "@/components/ui/button/button";
import { DateField } from "@/components/ui/date-field/date-field";
import { Input } from "@/components/ui/input/input";
import { Textarea } from "@/components/ui/textarea/textarea";
import { TimeField } from "@/components/ui/time-field/time-field";
import {
  citaFormDefaults,
  citaSchema,
  toNuevaCita,
  type CitaValues,
} from "@/features/agenda/cita-form-values";
import { PacienteListbox } from "@/features/agenda/components/paciente-listbox";
import { getPacientes } from "@/lib/commands/get-pacientes";
import type { Cita, NuevaCita, Paciente } from "@/lib/records";

export interface CitaFormProps {
  cita: Cita | null;
  defaultDate: string | null;
  onSubmit: (data: NuevaCita) => Promise<void>;
  onCancel: () => void;
  saving: boolean;
}

const FIELD_ORDER = Object.keys(citaSchema.shape) as Array<keyof CitaValues>;

type Elegido = Pick<Paciente, "nombre" | "apellido" | "ci">;

/** Who an edited appointment was booked for, as far as the appointment tells. */
function pacienteDeCita(cita: Cita | null): Elegido | null {
  if (cita === null) return null;
  return { nombre: cita.paciente_nombre ?? "", apellido: cita.paciente_apellido ?? "", ci: null };
}

/** Creates or edits one appointment; the patient is picked from a search-as-you-type list. */
export function CitaForm({ cita, defaultDate, onSubmit, onCancel, saving }: CitaFormProps) {
  const [search, setSearch] = useState("");
  const [pacientes, setPacientes] = useState<Paciente[]>([]);
  // The chosen patient's name, kept for the line under the list when a search hides the row.
  const [elegido, setElegido] = useState<Elegido | null>(() => pacienteDeCita(cita));
  const {
    control,
    register,
    handleSubmit,
    setFocus,
    formState: { errors },
  } = useForm<CitaValues>({
    resolver: zodResolver(citaSchema),
    defaultValues: citaFormDefaults(cita, defaultDate),
    // The patient list box registers after the plain fields, so the form's own choice of the
    // first failing field would skip it.
    shouldFocusError: false,
  });

  function focusFirstError(failed: FieldErrors<CitaValues>) {
    const first = FIELD_ORDER.find((name) => failed[name] !== undefined);
    if (first !== undefined) {
      setFocus(first);
    }
  }

  useEffect(() => {
    let current = true;
    // Each answer replaces the list; a failed search leaves it as it was.
    getPacientes(search === "" ? null : search).then(
      (found) => {
        if (current) {
          setPacientes(found);
        }
      },
      () => {},
    );
    return () => {
      current = false;
    };
  }, [search]);

  return (
    <form
      className="space-y-4"
      onSubmit={handleSubmit((values) => onSubmit(toNuevaCita(values)), focusFirstError)}
    >
      <FormField id="cita-paciente" label="Paciente *" error={errors.paciente_id?.message}>
        {(fieldControl) => (
          <>
            <Input
              placeholder="Buscar paciente…"
              aria-label="Buscar paciente…"
              value={search}
              onChange={(event) => setSearch(event.target.value)}
            />
            {/* Controlled, so the chosen patient stays the value while a search changes the list. */}
            <Controller
              control={control}
              name="paciente_id"
              render={({ field }) => {
                const visto = pacientes.find((paciente) => String(paciente.id) === field.value);
                const mostrado = field.value === "" ? null : (visto ?? elegido);
                return (
                  <>
                    <PacienteListbox
                      ref={field.ref}
                      control={fieldControl}
                      labelledBy={fieldLabelId("cita-paciente")}
                      pacientes={pacientes}
                      value={field.value}
                      onBlur={field.onBlur}
                      onChoose={(paciente) => {
                        setElegido(paciente);
                        field.onChange(String(paciente.id));
                      }}
                    />
                    {mostrado && <PacienteSeleccionado paciente={mostrado} />}
                  </>
                );
              }}
            />
          </>
        )}
      </FormField>
      <div className="grid grid-cols-2 gap-3">
        <DateField control={control} name="fecha" label="Fecha *" />
        <TimeField control={control} name="hora" label="Hora *" />
      </div>
      <FormField id="cita-motivo" label="Motivo">
        <Input id="cita-motivo" placeholder="Control, seguimiento…" {...register("motivo")} />
      </FormField>
      <FormField id="cita-notas" label="Notas">
        <Textarea id="cita-notas" rows={2} className="min-h-0" {...register("notas")} />
      </FormField>
      <div className="flex justify-end gap-2">
        <Button type="button" variant="outline" disabled={saving} onClick={onCancel}>
          Cancelar
        </Button>
        <Button type="submit" disabled={saving}>
          {saving ? "Guardando..." : cita !== null ? "Guardar cambios" : "Crear cita"}
        </Button>
      </div>
    </form>
  );
}
