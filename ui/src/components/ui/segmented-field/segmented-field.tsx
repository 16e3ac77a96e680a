import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type FocusEvent,
  type KeyboardEvent,
  type ReactNode,
  type RefObject,
} from "react";
import { useController, type Control, type FieldPath, type FieldValues } from "react-hook-form";
import { useDateSegment } from "react-aria";
import type { DateFieldState, DateSegment } from "react-stately";
import { Label } from "@/components/ui/label/label";
import { cn } from "@/lib/cn";
import { submitEnclosingForm } from "@/lib/implicit-submit";
import { isFieldValue, typedText, type FieldKind } from "@/lib/typed-dates";

/** The language of the date and time fields, whatever the system's own. */
export const FIELD_LOCALE = "es-BO";

// The library's time placeholder is two dashes; these read as what to type.
const PLACEHOLDERS: Partial<Record<string, string>> = { hour: "hh", minute: "mm" };

// A separator typed after a part's first digit ends that part, so 1/4/2026 is the first of April;
// one typed after a part that moved on by itself is the one the doctor wrote, and is passed over.
const SEPARATORS = new Set(["/", "-", ".", ":"]);

function focusNextPart(from: HTMLElement) {
  const group = from.closest("[data-segmented-group]");
  const parts = Array.from(group?.querySelectorAll<HTMLElement>("[data-part]") ?? []);
  parts[parts.indexOf(from) + 1]?.focus();
}

function Segment({ segment, state }: { segment: DateSegment; state: DateFieldState }) {
  const ref = useRef<HTMLSpanElement>(null);
  const typedHere = useRef(false);
  const { segmentProps } = useDateSegment(segment, state, ref);
  if (!segment.isEditable) {
    return (
      <span aria-hidden="true" className="px-px text-muted-foreground">
        {segment.text}
      </span>
    );
  }
  const onKeyDown = (event: KeyboardEvent<HTMLSpanElement>) => {
    // A part is no text field to the web view, so Enter would not send the form by itself.
    if (event.key === "Enter") {
      event.preventDefault();
      submitEnclosingForm(event.currentTarget);
      return;
    }
    if (SEPARATORS.has(event.key)) {
      event.preventDefault();
      if (typedHere.current && !segment.isPlaceholder) focusNextPart(event.currentTarget);
      return;
    }
    typedHere.current = /^[0-9]$/.test(event.key);
    segmentProps.onKeyDown?.(event as unknown as KeyboardEvent<HTMLDivElement>);
  };
  return (
    <span
      {...segmentProps}
      ref={ref}
      data-part=""
      onKeyDown={onKeyDown}
      onFocus={(event) => {
        typedHere.current = false;
        segmentProps.onFocus?.(event as unknown as FocusEvent<HTMLDivElement>);
      }}
      className={cn(
        "rounded-sm px-0.5 tabular-nums caret-transparent outline-none focus:bg-primary focus:text-primary-foreground",
        segment.isPlaceholder && "text-muted-foreground",
      )}
    >
      {segment.isPlaceholder ? (PLACEHOLDERS[segment.type] ?? segment.text) : segment.text}
    </span>
  );
}

/**
 * Keeps a typed date that does not exist as typed: the library would otherwise move 31/02 to the
 * last day of February when the field loses the focus, and that date would be saved unseen.
 */
export function keepAsTyped<S extends DateFieldState>(state: S, kind: FieldKind): S {
  return {
    ...state,
    confirmPlaceholder() {
      if (isFieldValue(typedText(state.segments, kind), kind)) state.confirmPlaceholder();
    },
  };
}

/**
 * Hands the form what the parts say whenever it is not yet a value: an incomplete or impossible
 * text that the form's rule refuses, or "" once every part has been cleared.
 */
export function useTypedText(
  state: DateFieldState,
  kind: FieldKind,
  value: string,
  onChange: (text: string) => void,
) {
  const typed = typedText(state.segments, kind);
  useEffect(() => {
    if (typed !== value) onChange(typed);
  }, [typed, value, onChange]);
}

/**
 * The value the parts are drawn from. It follows the form when the form is given a date or time
 * (its start, a reset, a day picked in the calendar), and the parts when they make one that the
 * form refuses (a year of three digits), so the parts keep showing what was typed.
 */
export function useShownValue<V>(
  value: string,
  parse: (text: string) => V | null,
): [V | null, (shown: V | null) => void] {
  const [shown, setShown] = useState(() => parse(value));
  const [seen, setSeen] = useState(value);
  if (value !== seen) {
    setSeen(value);
    const parsed = parse(value);
    if (parsed !== null || value === "") setShown(parsed);
  }
  return [shown, setShown];
}

/**
 * Ties a date or time field to its form field: the form's text, the value the parts are drawn
 * from, the message under the field, the options every such field gives the library, and the
 * focus that the form moves to the first part when the field fails.
 */
export function useFieldBinding<T extends FieldValues, V>(
  control: Control<T>,
  name: FieldPath<T>,
  label: string,
  parse: (text: string) => V | null,
) {
  const { field, fieldState } = useController({ control, name });
  const value = field.value as string;
  const [shown, setShown] = useShownValue(value, parse);
  const groupRef = useRef<HTMLDivElement>(null);
  const error = fieldState.error?.message || undefined;
  const focusFirstPart = useCallback(
    () => groupRef.current?.querySelector<HTMLElement>("[data-part]")?.focus(),
    [],
  );
  const { ref: registerRef } = field;
  useEffect(() => registerRef({ focus: focusFirstPart }), [registerRef, focusFirstPart]);
  const aria = {
    label,
    value: shown,
    onBlur: field.onBlur,
    isInvalid: fieldState.invalid,
    errorMessage: error,
    shouldForceLeadingZeros: true,
  };
  return { field, value, setShown, groupRef, error, focusFirstPart, aria };
}

export interface SegmentedFieldProps {
  label: string;
  error?: string;
  state: DateFieldState;
  groupRef: RefObject<HTMLDivElement | null>;
  labelProps: object;
  fieldProps: object;
  errorMessageProps: object;
  /** Drawn inside the frame after the parts (the calendar button). */
  trailing?: ReactNode;
  /** Drawn under the frame (the calendar). */
  children?: ReactNode;
  className?: string;
}

/** A caption, the framed parts of a date or time, and the field's message under them. */
export function SegmentedField({
  label,
  error,
  state,
  groupRef,
  labelProps,
  fieldProps,
  errorMessageProps,
  trailing,
  children,
  className,
}: SegmentedFieldProps) {
  // A press on the frame outside the parts starts at the first part.
  const startAtFirstPart = (event: React.PointerEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget || event.target === groupRef.current) {
      event.preventDefault();
      groupRef.current?.querySelector<HTMLElement>("[data-part]")?.focus();
    }
  };
  return (
    <div className={cn("relative space-y-1.5", className)}>
      <Label {...labelProps}>{label}</Label>
      <div
        onPointerDown={startAtFirstPart}
        className="flex h-10 w-full items-center rounded-md border border-input bg-background pl-3 text-sm ring-offset-background focus-within:ring-2 focus-within:ring-ring focus-within:ring-offset-2"
      >
        <div
          {...fieldProps}
          ref={groupRef}
          data-segmented-group=""
          className="flex h-full flex-1 items-center"
        >
          {state.segments.map((segment, index) => (
            <Segment key={index} segment={segment} state={state} />
          ))}
        </div>
        {trailing}
      </div>
      {error && (
        <p {...errorMessageProps} className="text-xs text-destructive">
          {error}
        </p>
      )}
      {children}
    </div>
  );
}
