import { Fragment, type ReactNode } from "react";
import { ThemeChoices } from "@/components/theme-choices/theme-choices";
import { Separator } from "@/components/ui/separator/separator";
import { BackupCard } from "@/features/settings/components/backup-card";
import { PerfilFormCard } from "@/features/settings/components/perfil-form-card";

const SECTIONS: ReadonlyArray<{ title: string; content: ReactNode }> = [
  { title: "Datos del médico", content: <PerfilFormCard /> },
  { title: "Apariencia", content: <ThemeChoices layout="column" /> },
  { title: "Copia de seguridad", content: <BackupCard /> },
];

/** The doctor's profile, the colour theme and the database backup. */
export function ConfiguracionPage() {
  return (
    <div className="flex h-full flex-col">
      <header className="flex h-16 shrink-0 items-center border-b bg-card px-6">
        <h1 className="text-lg font-semibold text-foreground">Configuración</h1>
      </header>
      <div className="mx-auto w-full max-w-2xl space-y-6 p-6">
        {SECTIONS.map(({ title, content }, index) => (
          <Fragment key={title}>
            {index > 0 && <Separator />}
            <section className="space-y-3">
              <h2 className="text-xs font-semibold uppercase tracking-wider text-muted-foreground">
                {title}
              </h2>
              {content}
            </section>
          </Fragment>
        ))}
      </div>
    </div>
  );
}
