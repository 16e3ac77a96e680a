import { zodResolver } from "@hookform/resolvers/zod";
import { FileText, Printer } from "lucide-react";
import { useState } from "react";
import { RegistrosTab } from "@/components/registros-tab/registros-tab";
import { useRegistrosPaciente } from "@/components/registros-tab/use-registros-paciente";
import { FormProvider, useForm } from "react-hook-form";
import { Button } from "@/components/ui/button/button";
import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";
import { toast } from "@/components/ui/toast/toast-queue";
import {
  certificadoFormInicial,
  certificadoFormSchema,
  type CertificadoFormValues,
  type CertificadoImpreso,
} from "@/features/certificados/certificado-form-values";
import {
  LugarFechaFields,
  TextoCertificadoFields,
} from "@/features/certificados/components/certificado-fields";
import { CertificadoSheet } from "@/features/certificados/components/certificado-sheet";
import { PieDialogoImpresion } from "@/features/printing/components/guardar-e-imprimir";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { lugarDelPerfil, usePerfilImpreso } from "@/features/printing/perfil-impreso";
import { tituloImpresion } from "@/features/printing/titulo-impresion";
import { createCertificado } from "@/lib/commands/create-certificado";
import { getCertificados } from "@/lib/commands/get-certificados";
import { formatFecha, todayLocalIso } from "@/lib/dates";
import { nombrePaciente } from "@/lib/nombre-paciente";
import type { Paciente } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";

export interface CertificadosTabProps {
  paciente: Paciente;
}

/** The patient's certificates with a reprint each, and the dialog that issues a new one. */
export function CertificadosTab({ paciente }: CertificadosTabProps) {
  const perfil = usePerfilStore((state) => state.perfil);
  const medico = usePerfilImpreso();
  const {
    registros: certificados,
    cargando,
    recargar,
  } = useRegistrosPaciente(getCertificados, paciente.id);
  const [dialogoAbierto, setDialogoAbierto] = useState(false);
  const [impresion, setImpresion] = useState<CertificadoImpreso | null>(null);

  // The form lives as long as the tab: what was typed before a cancel is there at the next opening.
  const form = useForm<CertificadoFormValues>({
    resolver: zodResolver(certificadoFormSchema),
    // The doctor's own calendar day: in the evening the UTC date is already tomorrow.
    defaultValues: certificadoFormInicial(todayLocalIso(), lugarDelPerfil(perfil)),
  });
  const {
    handleSubmit,
    reset,
    setValue,
    formState: { isSubmitting, isSubmitted },
  } = form;

  const guardar = handleSubmit(async (values) => {
    try {
      await createCertificado({
        paciente_id: paciente.id,
        fecha: values.fecha,
        texto_certificado: values.texto_certificado,
      });
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
      return;
    }
    setImpresion({
      pacienteNombre: nombrePaciente(paciente),
      fecha: values.fecha,
      lugar: values.lugar,
      textoCertificado: values.texto_certificado,
    });
    void recargar();
  });

  const alCerrarImpresion = () => {
    setImpresion(null);
    reset(certificadoFormInicial(todayLocalIso(), lugarDelPerfil(perfil)));
    setDialogoAbierto(false);
  };

  return (
    <>
      <RegistrosTab
        cantidad={certificados.length}
        singular="certificado"
        plural="certificados"
        etiquetaNuevo="Nuevo certificado"
        onNuevo={() => setDialogoAbierto(true)}
        cargando={cargando}
        vacio="Sin certificados emitidos"
      >
        <ul className="space-y-2">
          {certificados.map((certificado) => (
            <li key={certificado.id} className="flex items-start gap-3 rounded-lg border p-3">
              <FileText
                className="mt-0.5 h-4 w-4 shrink-0 text-muted-foreground"
                aria-hidden="true"
              />
              <div className="min-w-0 flex-1">
                <p className="text-sm font-medium">{formatFecha(certificado.fecha)}</p>
                <p className="line-clamp-2 text-xs text-muted-foreground">
                  {certificado.texto_certificado}
                </p>
              </div>
              <Button
                variant="outline"
                size="sm"
                onClick={() =>
                  // A reprint takes the place from the profile as it stands now.
                  setImpresion({
                    pacienteNombre: nombrePaciente(paciente),
                    fecha: certificado.fecha,
                    lugar: lugarDelPerfil(perfil),
                    textoCertificado: certificado.texto_certificado,
                  })
                }
              >
                <Printer aria-hidden="true" />
                Imprimir
              </Button>
            </li>
          ))}
        </ul>
      </RegistrosTab>

      <Dialog open={dialogoAbierto && impresion === null} onOpenChange={setDialogoAbierto}>
        <DialogContent className="max-h-[90vh] max-w-2xl overflow-y-auto">
          <DialogHeader>
            <DialogTitle>Nuevo certificado médico</DialogTitle>
            <p className="text-sm text-muted-foreground">
              {nombrePaciente(paciente)}
              {paciente.ci && ` — CI: ${paciente.ci}`}
            </p>
          </DialogHeader>
          <FormProvider {...form}>
            <form onSubmit={guardar} className="space-y-4">
              <LugarFechaFields />
              <TextoCertificadoFields
                filas={8}
                onPlantilla={(plantilla) =>
                  setValue("texto_certificado", plantilla.texto(paciente), {
                    shouldValidate: isSubmitted,
                  })
                }
              />
              <PieDialogoImpresion
                guardando={isSubmitting}
                onCancelar={() => setDialogoAbierto(false)}
              />
            </form>
          </FormProvider>
        </DialogContent>
      </Dialog>

      {impresion && (
        <PrintPortal
          pageClass="print-page-cert"
          titulo={tituloImpresion("Certificado médico", nombrePaciente(paciente), impresion.fecha)}
          onClose={alCerrarImpresion}
        >
          <CertificadoSheet medico={medico} {...impresion} />
        </PrintPortal>
      )}
    </>
  );
}
