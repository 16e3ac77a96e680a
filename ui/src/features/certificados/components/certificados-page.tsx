import { zodResolver } from "@hookform/resolvers/zod";
import { useState } from "react";
import { FormProvider, useForm } from "react-hook-form";
import { SeleccionPaciente } from "@/components/buscador-paciente/seleccion-paciente";
import { usePacienteElegido } from "@/components/buscador-paciente/use-paciente-elegido";
import { Separator } from "@/components/ui/separator/separator";
import { toast } from "@/components/ui/toast/toast-queue";
import {
  certificadosPageInicial,
  certificadosPageSchema,
  type CertificadoImpreso,
  type CertificadosPageValues,
} from "@/features/certificados/certificado-form-values";
import {
  LugarFechaFields,
  TextoCertificadoFields,
} from "@/features/certificados/components/certificado-fields";
import { CertificadoSheet } from "@/features/certificados/components/certificado-sheet";
import { DocumentoPage } from "@/features/printing/components/documento-page";
import { GuardarEImprimirButton } from "@/features/printing/components/guardar-e-imprimir";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { lugarDelPerfil, usePerfilImpreso } from "@/features/printing/perfil-impreso";
import { tituloImpresion } from "@/features/printing/titulo-impresion";
import { createCertificado } from "@/lib/commands/create-certificado";
import { todayLocalIso } from "@/lib/dates";
import { nombrePaciente } from "@/lib/nombre-paciente";
import type { Paciente } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";

/** A certificate for any patient found by search; printed once saved. */
export function CertificadosPage() {
  const perfil = usePerfilStore((state) => state.perfil);
  const medico = usePerfilImpreso();
  const { paciente, claveBuscador, elegir, olvidar } = usePacienteElegido();
  const [impresion, setImpresion] = useState<CertificadoImpreso | null>(null);
  const form = useForm<CertificadosPageValues>({
    resolver: zodResolver(certificadosPageSchema),
    // The doctor's own calendar day: in the evening the UTC date is already tomorrow.
    defaultValues: certificadosPageInicial(todayLocalIso(), lugarDelPerfil(perfil)),
  });
  const {
    handleSubmit,
    reset,
    setValue,
    formState: { errors, isSubmitting, isSubmitted },
  } = form;

  const elegirPaciente = (elegido: Paciente) => {
    elegir(elegido);
    setValue("paciente_id", elegido.id, { shouldValidate: isSubmitted });
  };

  const guardar = handleSubmit(async (values) => {
    try {
      await createCertificado({
        paciente_id: values.paciente_id,
        fecha: values.fecha,
        texto_certificado: values.texto_certificado,
      });
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
      return;
    }
    toast({ title: "Certificado guardado" });
    setImpresion({
      pacienteNombre: paciente ? nombrePaciente(paciente) : "",
      fecha: values.fecha,
      lugar: values.lugar,
      textoCertificado: values.texto_certificado,
    });
  });

  const alCerrarImpresion = () => {
    setImpresion(null);
    reset(certificadosPageInicial(todayLocalIso(), lugarDelPerfil(perfil)));
    olvidar();
  };

  return (
    <>
      <DocumentoPage
        titulo="Nuevo certificado médico"
        subtitulo="Plantilla oficial — Estado Plurinacional de Bolivia"
      >
        <FormProvider {...form}>
          <form onSubmit={guardar} className="space-y-5">
            <SeleccionPaciente
              key={claveBuscador}
              id="certificado-paciente"
              onSelect={elegirPaciente}
              error={errors.paciente_id?.message}
            />
            <LugarFechaFields />
            <Separator />
            <TextoCertificadoFields
              filas={10}
              onPlantilla={(plantilla) => {
                if (paciente === null) {
                  toast({ title: "Selecciona un paciente primero", variant: "destructive" });
                  return;
                }
                setValue("texto_certificado", plantilla.texto(paciente), {
                  shouldValidate: isSubmitted,
                });
              }}
            />
            <div className="flex justify-end">
              <GuardarEImprimirButton guardando={isSubmitting} textoGuardando="Guardando..." />
            </div>
          </form>
        </FormProvider>
      </DocumentoPage>
      {impresion && (
        <PrintPortal
          pageClass="print-page-cert"
          titulo={tituloImpresion(
            "Certificado médico",
            paciente ? nombrePaciente(paciente) : "",
            impresion.fecha,
          )}
          onClose={alCerrarImpresion}
        >
          <CertificadoSheet medico={medico} {...impresion} />
        </PrintPortal>
      )}
    </>
  );
}
