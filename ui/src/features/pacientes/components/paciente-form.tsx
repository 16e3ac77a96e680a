import { zodResolver } from "@hookform/resolvers/zod";
import { useId, type ReactNode } from "react";
import { useForm } from "react-hook-form";
import { FormField } from "@/components/form-field/form-field";
import { Button } from "@/components/ui/button/button";
import { DateField } from "@/components/ui/date-field/date-field";
import { Input } from "@/components/ui/input/input";
import { Select } from "@/components/ui/select/select";
import type { NuevoPaciente, Paciente } from "@/lib/records";
import {
  pacienteFormSchema,
  pacienteFormValues,
  pacienteRecord,
  type PacienteFormValues,
} from "@/features/pacientes/paciente-record";
import { SEXO_OPCIONES } from "@/features/pacientes/sexo";

export interface PacienteFormProps {
  /** The patient to edit; none for a new one. */
  paciente?: Paciente;
  /** Receives the finished record once the checks pass; the form waits for it. */
  onSubmit: (record: NuevoPaciente) => Promise<void>;
  onCancel: () => void;
  /** True while the caller saves: both buttons off, the submit button reads "Guardando...". */
  loading: boolean;
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="space-y-3">
      <h3 className="text-xs font-semibold uppercase tracking-wider text-muted-foreground">
        {title}
      </h3>
      <div className="grid grid-cols-2 gap-4">{children}</div>
    </section>
  );
}

/** The one form for a patient's personal data, to register a patient or to edit one. */
export function PacienteForm({ paciente, onSubmit, onCancel, loading }: PacienteFormProps) {
  const idPrefix = useId();
  const {
    register,
    control: formControl,
    handleSubmit,
    formState: { errors },
  } = useForm<PacienteFormValues>({
    resolver: zodResolver(pacienteFormSchema),
    defaultValues: pacienteFormValues(paciente),
  });

  const fieldId = (name: keyof PacienteFormValues) => `${idPrefix}-${name}`;

  const submit = handleSubmit((values) => onSubmit(pacienteRecord(values)));

  return (
    <form onSubmit={submit} className="space-y-6">
      <Section title="Datos personales">
        <FormField id={fieldId("apellido")} label="Apellido *" error={errors.apellido?.message}>
          {(control) => <Input {...control} {...register("apellido")} />}
        </FormField>
        <FormField id={fieldId("nombre")} label="Nombre *" error={errors.nombre?.message}>
          {(control) => <Input {...control} {...register("nombre")} />}
        </FormField>
        <DateField control={formControl} name="fecha_nacimiento" label="Fecha de nacimiento" />
        <FormField id={fieldId("sexo")} label="Sexo">
          <Select id={fieldId("sexo")} {...register("sexo")}>
            <option value="">— Seleccionar —</option>
            {SEXO_OPCIONES.map((opcion) => (
              <option key={opcion.value} value={opcion.value}>
                {opcion.label}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField id={fieldId("ci")} label="C.I.">
          <Input placeholder="12345678" id={fieldId("ci")} {...register("ci")} />
        </FormField>
        <FormField id={fieldId("ocupacion")} label="Ocupación">
          <Input id={fieldId("ocupacion")} {...register("ocupacion")} />
        </FormField>
      </Section>

      <Section title="Contacto">
        <FormField id={fieldId("telefono")} label="Teléfono">
          <Input placeholder="7XXXXXXX" id={fieldId("telefono")} {...register("telefono")} />
        </FormField>
        <FormField id={fieldId("email")} label="Email" error={errors.email?.message}>
          {(control) => <Input type="email" {...control} {...register("email")} />}
        </FormField>
        <FormField id={fieldId("direccion")} label="Dirección" className="col-span-2">
          <Input id={fieldId("direccion")} {...register("direccion")} />
        </FormField>
      </Section>

      <Section title="Contacto de emergencia">
        <FormField id={fieldId("contacto_emergencia")} label="Nombre">
          <Input id={fieldId("contacto_emergencia")} {...register("contacto_emergencia")} />
        </FormField>
        <FormField id={fieldId("telefono_emergencia")} label="Teléfono">
          <Input id={fieldId("telefono_emergencia")} {...register("telefono_emergencia")} />
        </FormField>
      </Section>

      <div className="flex justify-end gap-2">
        <Button type="button" variant="outline" onClick={onCancel} disabled={loading}>
          Cancelar
        </Button>
        <Button type="submit" disabled={loading}>
          {loading ? "Guardando..." : paciente ? "Guardar cambios" : "Crear paciente"}
        </Button>
      </div>
    </form>
  );
}
