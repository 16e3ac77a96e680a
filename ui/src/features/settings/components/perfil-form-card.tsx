import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { FormField } from "@/components/form-field/form-field";
import { Button } from "@/components/ui/button/button";
import { Input } from "@/components/ui/input/input";
import { toast } from "@/components/ui/toast/toast-queue";
import { perfilSchema, perfilToValues, type PerfilValues } from "@/features/settings/perfil-form";
import { perfilRecord } from "@/lib/perfil-record";
import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";
import { upsertMedicoPerfil } from "@/lib/commands/upsert-medico-perfil";
import { usePerfilStore } from "@/stores/perfil-store";

/** The doctor's profile, filled from the profile store and saved back into it. */
export function PerfilFormCard() {
  const perfil = usePerfilStore((state) => state.perfil);
  const setPerfil = usePerfilStore((state) => state.setPerfil);
  const [saving, setSaving] = useState(false);
  const {
    register,
    handleSubmit,
    reset,
    formState: { errors },
  } = useForm<PerfilValues>({
    resolver: zodResolver(perfilSchema),
    defaultValues: perfilToValues(perfil),
  });

  useEffect(() => {
    reset(perfilToValues(perfil));
  }, [perfil, reset]);

  async function save(values: PerfilValues) {
    setSaving(true);
    try {
      await upsertMedicoPerfil(perfilRecord(values, perfil));
      setPerfil(await getMedicoPerfil());
      toast({ title: "Perfil actualizado" });
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
    } finally {
      setSaving(false);
    }
  }

  return (
    <form className="space-y-4 rounded-xl border bg-card p-6" onSubmit={handleSubmit(save)}>
      <div className="grid grid-cols-2 gap-4">
        <FormField id="perfil-apellido" label="Apellido *" error={errors.apellido?.message}>
          {(control) => <Input {...control} {...register("apellido")} />}
        </FormField>
        <FormField id="perfil-nombre" label="Nombre *" error={errors.nombre?.message}>
          {(control) => <Input {...control} {...register("nombre")} />}
        </FormField>
      </div>
      <FormField id="perfil-especialidad" label="Especialidad">
        <Input
          id="perfil-especialidad"
          placeholder="Médico General"
          {...register("especialidad")}
        />
      </FormField>
      <FormField
        id="perfil-matricula"
        label="Matrícula Ministerio de Salud *"
        error={errors.matricula_ministerio_salud?.message}
      >
        {(control) => <Input {...control} {...register("matricula_ministerio_salud")} />}
      </FormField>
      <div className="grid grid-cols-2 gap-4">
        <FormField id="perfil-telefono" label="Teléfono">
          <Input id="perfil-telefono" {...register("telefono")} />
        </FormField>
        <FormField id="perfil-email" label="Email" error={errors.email?.message}>
          {(control) => <Input {...control} type="email" {...register("email")} />}
        </FormField>
        <FormField id="perfil-ciudad" label="Ciudad">
          <Input id="perfil-ciudad" {...register("ciudad")} />
        </FormField>
        <FormField id="perfil-direccion" label="Dirección del consultorio">
          <Input id="perfil-direccion" {...register("direccion_consultorio")} />
        </FormField>
      </div>
      <div className="flex justify-end">
        <Button type="submit" disabled={saving}>
          {saving ? "Guardando…" : "Guardar cambios"}
        </Button>
      </div>
    </form>
  );
}
