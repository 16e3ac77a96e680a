import type { KeyboardEvent } from "react";
import { useFormContext, useWatch } from "react-hook-form";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import {
  imcTecleado,
  MENSAJE_NO_NUMERO,
  type ConsultaFormValues,
} from "@/features/consultas/consulta-form-values";
import { claseImc } from "@/features/consultas/imc";
import { textoConPaso, type SignoVitalTecleado } from "@/features/consultas/signos-vitales";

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

interface CajaSignoVitalProps {
  campo: SignoVitalTecleado;
  step: string;
  id?: string;
  placeholder?: string;
  "aria-label"?: string;
  /** The id of the message under the box, while the box holds no number. */
  mensajeId: string;
}

/**
 * A text box rather than a number input: both engines then take a comma or a point as the
 * decimal mark and leave the checks to the form; the arrow keys still step the value.
 */
function CajaSignoVital({ campo, step, mensajeId, ...props }: CajaSignoVitalProps) {
  const {
    register,
    getValues,
    setValue,
    formState: { errors, isSubmitted },
  } = useFormContext<ConsultaFormValues>();
  const invalido = errors[campo] !== undefined;

  const pasar = (event: KeyboardEvent<HTMLInputElement>) => {
    const sentido = event.key === "ArrowUp" ? 1 : event.key === "ArrowDown" ? -1 : 0;
    if (sentido === 0) return;
    event.preventDefault();
    const texto = textoConPaso(getValues(campo), step, sentido);
    if (texto !== null) setValue(campo, texto, { shouldDirty: true, shouldValidate: isSubmitted });
  };

  return (
    <Input
      type="text"
      inputMode="decimal"
      autoComplete="off"
      className="h-9"
      aria-invalid={invalido || undefined}
      aria-describedby={invalido ? mensajeId : undefined}
      onKeyDown={pasar}
      {...props}
      {...register(campo)}
    />
  );
}

function MensajeNoNumero({ id, visible }: { id: string; visible: boolean }) {
  return visible ? (
    <p id={id} className="text-xs text-destructive">
      {MENSAJE_NO_NUMERO}
    </p>
  ) : null;
}

/** The vital signs of the consultation form; numbers out of range go as null. */
export function SignosVitalesSection() {
  const {
    formState: { errors },
  } = useFormContext<ConsultaFormValues>();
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
            <CajaSignoVital
              campo="pa_sistolica"
              id="consulta-pa_sistolica"
              step="1"
              placeholder="120"
              mensajeId="consulta-presion-error"
            />
            <span className="text-muted-foreground">/</span>
            <CajaSignoVital
              campo="pa_diastolica"
              step="1"
              placeholder="80"
              aria-label="Presión arterial diastólica"
              mensajeId="consulta-presion-error"
            />
          </div>
          <MensajeNoNumero
            id="consulta-presion-error"
            visible={errors.pa_sistolica !== undefined || errors.pa_diastolica !== undefined}
          />
        </div>
        {CAMPOS.map(({ campo, etiqueta, unidad, step }) => (
          <div key={campo} className="space-y-1.5">
            <EtiquetaConUnidad htmlFor={`consulta-${campo}`} etiqueta={etiqueta} unidad={unidad} />
            <CajaSignoVital
              campo={campo}
              id={`consulta-${campo}`}
              step={step}
              mensajeId={`consulta-${campo}-error`}
            />
            <MensajeNoNumero id={`consulta-${campo}-error`} visible={errors[campo] !== undefined} />
          </div>
        ))}
        <ImcCalculado />
      </div>
    </section>
  );
}
