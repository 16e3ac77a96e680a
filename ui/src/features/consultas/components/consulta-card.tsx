import { ChevronDown, ChevronRight, CirclePlus, FileText, Printer } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { Badge } from "@/components/ui/badge/badge";
import { Button } from "@/components/ui/button/button";
import { toast } from "@/components/ui/toast/toast-queue";
import { chipsSignosVitales } from "@/features/consultas/signos-vitales";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { usePerfilImpreso } from "@/features/printing/perfil-impreso";
import { tituloImpresion } from "@/features/printing/titulo-impresion";
import { RecetaDialog } from "@/features/recetas/components/receta-dialog";
import { RecetaSheet } from "@/features/recetas/components/receta-sheet";
import { leerMedicamentos, resumenMedicamentos } from "@/features/recetas/medicamentos";
import { nombrePaciente } from "@/lib/nombre-paciente";
import { getRecetasConsulta } from "@/lib/commands/get-recetas-consulta";
import { formatFecha } from "@/lib/dates";
import type { Consulta, Paciente, Receta } from "@/lib/records";

export interface ConsultaCardProps {
  consulta: Consulta;
  paciente: Paciente;
}

const TEXTOS_CLINICOS = [
  ["Motivo", "motivo_consulta"],
  ["Anamnesis", "anamnesis"],
  ["Exploración física", "exploracion_fisica"],
  ["Tratamiento", "tratamiento"],
  ["Observaciones", "observaciones"],
] as const;

interface ListaRecetasProps {
  recetas: Receta[];
  onNueva: () => void;
  onImprimir: (receta: Receta) => void;
}

function ListaRecetas({ recetas, onNueva, onImprimir }: ListaRecetasProps) {
  return (
    <div className="space-y-2">
      <div className="flex items-center justify-between">
        <span className="text-xs uppercase tracking-wide text-muted-foreground">
          Recetas ({recetas.length})
        </span>
        <Button variant="outline" size="sm" onClick={onNueva}>
          <CirclePlus aria-hidden="true" />
          Nueva receta
        </Button>
      </div>
      {recetas.length === 0 ? (
        <p className="text-sm text-muted-foreground">Sin recetas en esta consulta</p>
      ) : (
        <ul className="space-y-1.5">
          {recetas.map((receta) => (
            <li
              key={receta.id}
              className="flex items-center gap-3 rounded-md border bg-muted/30 px-3 py-2"
            >
              <FileText className="h-4 w-4 text-muted-foreground" aria-hidden="true" />
              <span className="text-sm">
                {resumenMedicamentos(leerMedicamentos(receta.medicamentos))}
              </span>
              <span className="text-xs text-muted-foreground">{formatFecha(receta.fecha)}</span>
              <Button
                variant="ghost"
                size="sm"
                className="ml-auto"
                onClick={() => onImprimir(receta)}
              >
                <Printer aria-hidden="true" />
                Imprimir
              </Button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

/** One consultation, closed at first; opening it shows everything recorded and its prescriptions. */
export function ConsultaCard({ consulta, paciente }: ConsultaCardProps) {
  const medico = usePerfilImpreso();
  const [abierta, setAbierta] = useState(false);
  // The list, the prescription form and the reprint belong to the card, so closing it keeps them.
  const [recetas, setRecetas] = useState<Receta[]>([]);
  const [dialogoAbierto, setDialogoAbierto] = useState(false);
  const [reimpresion, setReimpresion] = useState<Receta | null>(null);

  const cargarRecetas = useCallback(async () => {
    try {
      setRecetas(await getRecetasConsulta(consulta.id));
    } catch (error) {
      toast({
        title: "Error al cargar recetas",
        description: String(error),
        variant: "destructive",
      });
    }
  }, [consulta.id]);

  useEffect(() => {
    if (abierta) void cargarRecetas();
  }, [abierta, cargarRecetas]);

  const chips = chipsSignosVitales(consulta);
  const Chevron = abierta ? ChevronDown : ChevronRight;

  return (
    <div className="rounded-lg border bg-card">
      <button
        type="button"
        className="flex w-full items-center gap-3 px-4 py-3 text-left"
        aria-expanded={abierta}
        onClick={() => setAbierta(!abierta)}
      >
        <Chevron className="h-4 w-4 shrink-0 text-muted-foreground" aria-hidden="true" />
        <div className="min-w-0 flex-1">
          <p className="font-medium">{consulta.diagnostico}</p>
          <p className="text-xs text-muted-foreground">{formatFecha(consulta.fecha)}</p>
        </div>
        {consulta.cie10_codigo && (
          <Badge variant="outline" className="font-mono">
            {consulta.cie10_codigo}
          </Badge>
        )}
      </button>
      {abierta && (
        <div className="space-y-4 border-t px-4 py-3">
          {chips.length > 0 && (
            <div className="flex flex-wrap gap-2">
              {chips.map(({ etiqueta, valor }) => (
                <div key={etiqueta} className="rounded-md bg-muted px-2.5 py-1">
                  <p className="text-[10px] text-muted-foreground">{etiqueta}</p>
                  <p className="text-sm">{valor}</p>
                </div>
              ))}
            </div>
          )}
          {TEXTOS_CLINICOS.map(([etiqueta, campo]) => {
            const texto = consulta[campo];
            return texto ? (
              <div key={campo}>
                <p className="text-xs text-muted-foreground">{etiqueta}</p>
                <p className="whitespace-pre-line text-sm">{texto}</p>
              </div>
            ) : null;
          })}
          {consulta.proxima_cita && (
            <p className="text-sm">
              Próxima cita:{" "}
              <span className="font-medium">{formatFecha(consulta.proxima_cita)}</span>
            </p>
          )}
          <ListaRecetas
            recetas={recetas}
            onNueva={() => setDialogoAbierto(true)}
            onImprimir={setReimpresion}
          />
        </div>
      )}
      <RecetaDialog
        open={dialogoAbierto}
        onOpenChange={setDialogoAbierto}
        consulta={consulta}
        paciente={paciente}
        onSaved={() => void cargarRecetas()}
      />
      {reimpresion && (
        <PrintPortal
          pageClass="print-page-receta"
          titulo={tituloImpresion("Receta", nombrePaciente(paciente), reimpresion.fecha)}
          onClose={() => setReimpresion(null)}
        >
          <RecetaSheet
            medico={medico}
            pacienteNombre={nombrePaciente(paciente)}
            pacienteCi={paciente.ci}
            fecha={reimpresion.fecha}
            medicamentos={leerMedicamentos(reimpresion.medicamentos)}
            indicaciones_generales={reimpresion.indicaciones_generales}
          />
        </PrintPortal>
      )}
    </div>
  );
}
