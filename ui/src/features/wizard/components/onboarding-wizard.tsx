import { zodResolver } from "@hookform/resolvers/zod";
import { useState, type ReactNode } from "react";
import { useForm } from "react-hook-form";
import { PulseMark } from "@/components/brand/pulse-mark";
import { toast } from "@/components/ui/toast/toast-queue";
import { AparienciaStep } from "@/features/wizard/components/apariencia-step";
import { DatosStep } from "@/features/wizard/components/datos-step";
import { MembreteStep } from "@/features/wizard/components/membrete-step";
import { StepIndicator } from "@/features/wizard/components/step-indicator";
import {
  toUpsertMedicoPerfil,
  WIZARD_DEFAULTS,
  wizardSchema,
  type WizardValues,
} from "@/features/wizard/wizard-form";
import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";
import { upsertMedicoPerfil } from "@/lib/commands/upsert-medico-perfil";
import type { MedicoPerfil } from "@/lib/records";

export interface OnboardingWizardProps {
  /** Called once with the profile as read back after saving it. */
  onComplete: (perfil: MedicoPerfil) => void;
}

const STEP_TITLES = ["Datos del médico", "Membrete del consultorio", "Apariencia"];

function StepCard({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="space-y-4 rounded-xl border bg-card p-6 shadow-sm">
      <h2 className="text-base font-semibold">{title}</h2>
      {children}
    </section>
  );
}

/** Shown while no doctor profile exists: collects it in three steps and stores it. */
export function OnboardingWizard({ onComplete }: OnboardingWizardProps) {
  const [step, setStep] = useState(1);
  const [saving, setSaving] = useState(false);
  // The values outlive the steps: a field keeps its value while its step is not shown.
  const form = useForm<WizardValues>({
    resolver: zodResolver(wizardSchema),
    defaultValues: WIZARD_DEFAULTS,
  });

  async function save() {
    setSaving(true);
    try {
      await upsertMedicoPerfil(toUpsertMedicoPerfil(form.getValues()));
      const perfil = await getMedicoPerfil();
      if (perfil !== null) {
        onComplete(perfil);
      }
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
    } finally {
      setSaving(false);
    }
  }

  return (
    <div className="flex min-h-screen items-center justify-center bg-background p-6">
      <div className="w-full max-w-lg">
        <header className="mb-8 text-center">
          <div className="mx-auto flex h-14 w-14 items-center justify-center rounded-full bg-primary text-primary-foreground">
            <PulseMark size={28} />
          </div>
          <h1 className="mt-3 font-wordmark text-2xl font-bold tracking-widest text-foreground">
            VURNA
          </h1>
          <p className="text-sm text-muted-foreground">Sistema Médico — Configuración inicial</p>
        </header>
        <StepIndicator step={step} />
        <StepCard title={STEP_TITLES[step - 1]}>
          {step === 1 && <DatosStep form={form} onValid={() => setStep(2)} />}
          {step === 2 && (
            <MembreteStep
              values={form.getValues()}
              onBack={() => setStep(1)}
              onNext={() => setStep(3)}
            />
          )}
          {step === 3 && (
            <AparienciaStep saving={saving} onBack={() => setStep(2)} onSave={() => void save()} />
          )}
        </StepCard>
      </div>
    </div>
  );
}
