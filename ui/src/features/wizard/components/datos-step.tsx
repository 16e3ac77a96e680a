import type { UseFormReturn } from "react-hook-form";
import { FormField } from "@/components/form-field/form-field";
import { Button } from "@/components/ui/button/button";
import { Input } from "@/components/ui/input/input";
import type { WizardValues } from "@/features/wizard/wizard-form";

export interface DatosStepProps {
  form: UseFormReturn<WizardValues>;
  onValid: () => void;
}

/** Step 1: the doctor's data. Only a valid submit moves on. */
export function DatosStep({ form, onValid }: DatosStepProps) {
  const {
    register,
    handleSubmit,
    formState: { errors },
  } = form;
  return (
    <form className="space-y-4" onSubmit={handleSubmit(onValid)}>
      <div className="grid grid-cols-2 gap-3">
        <FormField id="wizard-apellido" label="Apellido *" error={errors.apellido?.message}>
          {(control) => <Input {...control} {...register("apellido")} />}
        </FormField>
        <FormField id="wizard-nombre" label="Nombre *" error={errors.nombre?.message}>
          {(control) => <Input {...control} {...register("nombre")} />}
        </FormField>
      </div>
      <FormField id="wizard-especialidad" label="Especialidad">
        <Input
          id="wizard-especialidad"
          placeholder="Médico General"
          {...register("especialidad")}
        />
      </FormField>
      <FormField
        id="wizard-matricula"
        label="Matrícula Ministerio de Salud *"
        error={errors.matricula_ministerio_salud?.message}
      >
        {(control) => (
          <Input {...control} placeholder="12345-MS" {...register("matricula_ministerio_salud")} />
        )}
      </FormField>
      <div className="grid grid-cols-2 gap-3">
        <FormField id="wizard-telefono" label="Teléfono">
          <Input id="wizard-telefono" placeholder="7XXXXXXX" {...register("telefono")} />
        </FormField>
        <FormField id="wizard-ciudad" label="Ciudad">
          <Input id="wizard-ciudad" placeholder="La Paz" {...register("ciudad")} />
        </FormField>
      </div>
      <FormField id="wizard-direccion" label="Dirección del consultorio">
        <Input id="wizard-direccion" {...register("direccion_consultorio")} />
      </FormField>
      <Button type="submit" className="w-full">
        Continuar →
      </Button>
    </form>
  );
}
