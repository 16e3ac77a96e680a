import { zodResolver } from "@hookform/resolvers/zod";
import { useId, type ReactNode } from "react";
import { useForm, type FieldError } from "react-hook-form";
import { Button } from "@/components/ui/button/button";
import { DateField } from "@/components/ui/date-field/date-field";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { cn } from "@/lib/cn";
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

interface FieldProps {
  id: string;
  label: string;
  error?: FieldError;
  className?: string;
  children: ReactNode;
}

function Field({ id, label, error, className, children }: FieldProps) {
  return (
    <div className={cn("space-y-1.5", className)}>
      <Label htmlFor={id}>{label}</Label>
      {children}
      {error?.message && (
        <p id={`${id}-error`} className="text-xs text-destructive">
          {error.message}
        </p>
      )}
    </div>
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
  const control = (name: keyof PacienteFormValues) => ({
    id: fieldId(name),
    "aria-invalid": errors[name] ? true : undefined,
    "aria-describedby": errors[name] ? `${fieldId(name)}-error` : undefined,
    ...register(name),
  });

  const submit = handleSubmit((values) => onSubmit(pacienteRecord(values)));

  return (
    <form onSubmit={submit} className="space-y-6">
      <Section title="Datos personales">
        <Field id={fieldId("apellido")} label="Apellido *" error={errors.apellido}>
          <Input {...control("apellido")} />
        </Field>
        <Field id={fieldId("nombre")} label="Nombre *" error={errors.nombre}>
          <Input {...control("nombre")} />
        </Field>
        <DateField control={formControl} name="fecha_nacimiento" label="Fecha de nacimiento" />
        <Field id={fieldId("sexo")} label="Sexo">
          <select
            className="flex h-10 w-full rounded-md border border-input bg-background px-3 py-2 text-sm ring-offset-background focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2"
            {...control("sexo")}
          >
            <option value="">— Seleccionar —</option>
            {SEXO_OPCIONES.map((opcion) => (
              <option key={opcion.value} value={opcion.value}>
                {opcion.label}
              </option>
            ))}
          </select>
        </Field>
        <Field id={fieldId("ci")} label="C.I.">
          <Input placeholder="12345678" {...control("ci")} />
        </Field>
        <Field id={fieldId("ocupacion")} label="Ocupación">
          <Input {...control("ocupacion")} />
        </Field>
      </Section>

      <Section title="Contacto">
        <Field id={fieldId("telefono")} label="Teléfono">
          <Input placeholder="7XXXXXXX" {...control("telefono")} />
        </Field>
        <Field id={fieldId("email")} label="Email" error={errors.email}>
          <Input type="email" {...control("email")} />
        </Field>
        <Field id={fieldId("direccion")} label="Dirección" className="col-span-2">
          <Input {...control("direccion")} />
        </Field>
      </Section>

      <Section title="Contacto de emergencia">
        <Field id={fieldId("contacto_emergencia")} label="Nombre">
          <Input {...control("contacto_emergencia")} />
        </Field>
        <Field id={fieldId("telefono_emergencia")} label="Teléfono">
          <Input {...control("telefono_emergencia")} />
        </Field>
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
