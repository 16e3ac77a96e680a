import { useLayoutEffect, useRef, type KeyboardEvent, type Ref } from "react";
import type { FieldControlProps } from "@/components/form-field/form-field";
import { cn } from "@/lib/cn";
import { FOCUS_RING } from "@/lib/focus-ring";
import type { Paciente } from "@/lib/records";

export interface PacienteListboxProps {
  /** The field's id and the aria ties to its message. */
  control: FieldControlProps;
  /** The caption's id: a caption's `for` cannot name a list box. */
  labelledBy: string;
  pacientes: readonly Paciente[];
  /** The chosen patient's id as text, "" for none; it need not be among `pacientes`. */
  value: string;
  onChoose: (paciente: Paciente) => void;
  onBlur: () => void;
  ref?: Ref<HTMLDivElement>;
}

function pacienteOption(paciente: Paciente): string {
  const name = `${paciente.apellido}, ${paciente.nombre}`;
  return paciente.ci ? `${name} — CI: ${paciente.ci}` : name;
}

/** The index an arrow key (or Home, End) leads to from the chosen one, or null for other keys. */
function nextIndex(key: string, current: number, count: number): number | null {
  switch (key) {
    case "ArrowDown":
      return current < 0 ? 0 : Math.min(current + 1, count - 1);
    case "ArrowUp":
      return current < 0 ? 0 : Math.max(current - 1, 0);
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return null;
  }
}

/**
 * A single-choice list box of patients, four rows high. Only the patient the form holds is drawn
 * as chosen, so a list that does not hold it has no chosen row (a native select would draw its
 * first row as chosen and ignore a click on it). A click chooses; the arrow keys move the choice,
 * as a list box does.
 */
export function PacienteListbox({
  control,
  labelledBy,
  pacientes,
  value,
  onChoose,
  onBlur,
  ref,
}: PacienteListboxProps) {
  const list = useRef<HTMLDivElement | null>(null);
  const chosenIndex = pacientes.findIndex((paciente) => String(paciente.id) === value);
  const optionId = (paciente: Paciente) => `${control.id}-option-${paciente.id}`;

  // Keeps the chosen row in view inside the list, without scrolling the page.
  useLayoutEffect(() => {
    const box = list.current;
    const row = box?.querySelector<HTMLElement>('[aria-selected="true"]');
    if (!box || !row) return;
    if (row.offsetTop < box.scrollTop) {
      box.scrollTop = row.offsetTop;
    } else if (row.offsetTop + row.offsetHeight > box.scrollTop + box.clientHeight) {
      box.scrollTop = row.offsetTop + row.offsetHeight - box.clientHeight;
    }
  }, [chosenIndex, pacientes]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (pacientes.length === 0) return;
    const next = nextIndex(event.key, chosenIndex, pacientes.length);
    if (next === null) return;
    event.preventDefault();
    if (next !== chosenIndex) onChoose(pacientes[next]);
  };

  return (
    <div
      {...control}
      ref={(element) => {
        list.current = element;
        if (typeof ref === "function") ref(element);
        else if (ref) ref.current = element;
      }}
      role="listbox"
      tabIndex={0}
      aria-labelledby={labelledBy}
      aria-activedescendant={chosenIndex >= 0 ? optionId(pacientes[chosenIndex]) : undefined}
      onKeyDown={onKeyDown}
      onBlur={onBlur}
      className={cn(
        "relative h-[6.625rem] w-full overflow-y-auto rounded-md border border-input bg-background p-1 text-sm",
        FOCUS_RING,
      )}
    >
      {pacientes.map((paciente, index) => (
        <div
          key={paciente.id}
          id={optionId(paciente)}
          role="option"
          aria-selected={index === chosenIndex}
          title={pacienteOption(paciente)}
          onClick={() => onChoose(paciente)}
          className={cn(
            "cursor-default truncate rounded-sm px-2 py-0.5",
            index === chosenIndex
              ? "bg-primary text-primary-foreground"
              : "hover:bg-accent hover:text-accent-foreground",
          )}
        >
          {pacienteOption(paciente)}
        </div>
      ))}
    </div>
  );
}
