import type { ReactNode } from "react";

export interface DocumentoPageProps {
  titulo: string;
  subtitulo: string;
  /** The page's form, centred in the scrolling area. */
  children: ReactNode;
}

/** The frame of the pages that write a document: a header band over a scrolling form. */
export function DocumentoPage({ titulo, subtitulo, children }: DocumentoPageProps) {
  return (
    <div className="flex h-full flex-col">
      <header className="border-b px-6 py-4">
        <h1 className="text-xl font-semibold">{titulo}</h1>
        <p className="text-sm text-muted-foreground">{subtitulo}</p>
      </header>
      <div className="flex-1 overflow-y-auto px-6 py-6">
        <div className="mx-auto max-w-3xl">{children}</div>
      </div>
    </div>
  );
}
