import { useFormContext, useWatch } from "react-hook-form";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { imcTecleado, type ConsultaFormValues } from "@/features/consultas/consulta-form-values";
import { claseImc } from "@/features/consultas/imc";
import type { SignoVitalTecleado } from "@/features/consultas/signos-vitales";

interface CampoSignoVital {
  campo: SignoVitalTecleado;
  etiqueta: string;
  unidad: string;
  step: string;
}

// The pressure comes first as a pair; these follow it in the form's order.
const CAMPOS: CampoSignoVital[] = [
  { campo: "frecuencia_cardiaca", etiqueta: "Frec. cardíaca", unidad: "lpm", step: "1" },
  { campo: "temperatura", etiqueta: "Temperatura", unidad: "°C", step: "0.1" },
  { campo: "saturacion_oxigeno", etiqueta: "SpO₂", unidad: "%", step: "1" },
  { campo: "frecuencia_respiratoria", etiqueta: "Frec. respiratoria", unidad: "rpm", step: "1" },
  { campo: "peso", etiqueta: "Peso", unidad: "kg", step: "0.1" },
  { campo: "talla", etiqueta: "Talla", unidad: "cm", step: "0.5" },
];

function EtiquetaConUnidad({
  htmlFor,
  etiqueta,
  unidad,
}: {
  htmlFor: string;
  etiqueta: string;
  unidad: string;
}) {
  return (
    <Label htmlFor={htmlFor} className="text-xs">
      {etiqueta} <span className="font-normal text-muted-foreground">{unidad}</span>
    </Label>
  );
}

function ImcCalculado() {
  const { control } = useFormContext<ConsultaFormValues>();
  const [peso, talla] = useWatch({ control, name: ["peso", "talla"] });
  const imc = imcTecleado(peso, talla);
  const clase = imc === null ? null : claseImc(imc);
  return (
    <div className="space-y-1.5">
      <EtiquetaConUnidad htmlFor="consulta-imc" etiqueta="IMC" unidad="kg/m²" />
      <output
        id="consulta-imc"
        className="flex h-9 items-center rounded-md border border-input bg-muted px-3 text-sm"
      >
        {imc === null || clase === null ? (
          "—"
        ) : (
          <span>
            {imc}{" "}
            <span className="text-xs" style={{ color: clase.color }}>
              ({clase.clase})
            </span>
          </span>
        )}
      </output>
    </div>
  );
}

/** The vital signs of the consultation form; values the page does not accept go as null. */
export function SignosVitalesSection() {
  const { register } = useFormContext<ConsultaFormValues>();
  return (
    <section className="rounded-lg border p-4">
      <h3 className="mb-3 text-sm font-semibold">Signos vitales</h3>
      <div className="grid grid-cols-2 gap-3 sm:grid-cols-3 lg:grid-cols-4">
        <div className="space-y-1.5">
          <EtiquetaConUnidad
            htmlFor="consulta-pa_sistolica"
            etiqueta="Presión arterial"
            unidad="mmHg"
          />
          <div className="flex items-center gap-1">
            <Input
              id="consulta-pa_sistolica"
              type="number"
              step="1"
              placeholder="120"
              className="h-9"
              {...register("pa_sistolica")}
            />
            <span className="text-muted-foreground">/</span>
            <Input
              type="number"
              step="1"
              placeholder="80"
              aria-label="Presión arterial diastólica"
              className="h-9"
              {...register("pa_diastolica")}
            />
          </div>
        </div>
        {CAMPOS.map(({ campo, etiqueta, unidad, step }) => (
          <div key={campo} className="space-y-1.5">
            <EtiquetaConUnidad htmlFor={`consulta-${campo}`} etiqueta={etiqueta} unidad={unidad} />
            <Input
              id={`consulta-${campo}`}
              type="number"
              step={step}
              className="h-9"
              {...register(campo)}
            />
          </div>
        ))}
        <ImcCalculado />
      </div>
    </section>
  );
}
