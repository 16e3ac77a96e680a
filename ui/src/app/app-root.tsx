import { useEffect, useState } from "react";
import { BrowserRouter } from "react-router-dom";
import { AppRoutes } from "@/app/app-routes";
import { ToastHost } from "@/components/ui/toast/toast-host";
import { OnboardingWizard } from "@/features/wizard/components/onboarding-wizard";
import type { MedicoPerfil } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";
import { useThemeStore } from "@/stores/theme-store";

function Splash() {
  return (
    <div className="flex h-screen w-screen flex-col items-center justify-center bg-background">
      <div
        className="text-lg font-semibold text-primary"
        style={{ fontFamily: "Georgia, serif", letterSpacing: "0.15em" }}
      >
        VURNA
      </div>
      <div className="mt-1 text-sm text-muted-foreground">Cargando…</div>
    </div>
  );
}

/**
 * Waits for the doctor profile that the page asked for as it started, then shows the first-run
 * wizard or the main screens.
 */
export function AppRoot({ profile }: { profile: Promise<MedicoPerfil | null> }) {
  const theme = useThemeStore((state) => state.theme);
  const perfil = usePerfilStore((state) => state.perfil);
  const setPerfil = usePerfilStore((state) => state.setPerfil);
  const [loading, setLoading] = useState(true);

  useEffect(() => {
    document.documentElement.dataset.theme = theme;
  }, [theme]);

  useEffect(() => {
    profile.then(
      (loaded) => {
        setPerfil(loaded);
        setLoading(false);
      },
      () => {
        // Deliberately nothing: the splash stays and the call is not repeated.
      },
    );
  }, [profile, setPerfil]);

  if (loading) {
    return <Splash />;
  }
  if (perfil === null) {
    return (
      <>
        <OnboardingWizard onComplete={setPerfil} />
        <ToastHost />
      </>
    );
  }
  return (
    <>
      <BrowserRouter>
        <AppRoutes />
      </BrowserRouter>
      <ToastHost />
    </>
  );
}
