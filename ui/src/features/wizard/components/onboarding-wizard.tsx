import type { MedicoPerfil } from "@/lib/records";

export interface OnboardingWizardProps {
  /** Called once with the profile as read back after saving it. */
  onComplete: (perfil: MedicoPerfil) => void;
}

// FIXME: placeholder until the screen is built.
export function OnboardingWizard(_props: OnboardingWizardProps) {
  return null;
}
