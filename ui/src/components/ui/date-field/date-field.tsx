import { GregorianCalendar, type CalendarDate } from "@internationalized/date";
import { CalendarDays } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import type { Control, FieldPath, FieldValues } from "react-hook-form";
import { I18nProvider, mergeProps, useDateField } from "react-aria";
import { useDateFieldState } from "react-stately";
import { Calendar } from "@/components/ui/calendar/calendar";
import {
  FIELD_LOCALE,
  SegmentedField,
  keepAsTyped,
  useFieldBinding,
  useTypedText,
} from "@/components/ui/segmented-field/segmented-field";
import { calendarDateToIso, isIsoDate, isoToCalendarDate } from "@/lib/typed-dates";

const gregorian = () => new GregorianCalendar();

export interface DateFieldProps<T extends FieldValues> {
  control: Control<T>;
  /** A form field holding "YYYY-MM-DD", "" or what was typed in part. */
  name: FieldPath<T>;
  label: string;
  className?: string;
}

interface CalendarPopoverProps {
  value: CalendarDate | null;
  onSelect: (date: CalendarDate) => void;
  onClose: (returnFocus: boolean) => void;
}

/**
 * The calendar under the field. It is not modal: it closes when the focus goes elsewhere, so the
 * click that moves it reaches what was clicked.
 */
function CalendarPopover({ value, onSelect, onClose }: CalendarPopoverProps) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // Escape closes the calendar alone, before an enclosing dialog hears it on the document.
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape" && ref.current?.contains(document.activeElement)) {
        event.stopPropagation();
        event.preventDefault();
        onClose(true);
      }
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, [onClose]);
  return (
    <div
      ref={ref}
      onBlur={(event) => {
        // Closed after the focus has landed: removing the focused day while the focus moves
        // would drop it on the page instead of on what was clicked.
        if (!event.currentTarget.contains(event.relatedTarget)) setTimeout(() => onClose(false));
      }}
      role="dialog"
      aria-label="Calendario"
      className="absolute left-0 top-full z-50 mt-1 rounded-md border bg-background p-3 text-foreground shadow-lg"
    >
      <Calendar value={value} onChange={onSelect} />
    </div>
  );
}

function DateFieldBody<T extends FieldValues>({
  control,
  name,
  label,
  className,
}: DateFieldProps<T>) {
  const binding = useFieldBinding(control, name, label, isoToCalendarDate);
  const { field, value, setShown, groupRef, error, focusFirstPart } = binding;
  const [open, setOpen] = useState(false);

  const aria = {
    ...binding.aria,
    onChange: (date: CalendarDate | null) => {
      setShown(date);
      const iso = date ? calendarDateToIso(date) : "";
      // A date the form refuses reaches it as the parts show it, through useTypedText.
      if (iso === "" || isIsoDate(iso)) field.onChange(iso);
    },
    granularity: "day" as const,
  };
  const state = keepAsTyped(
    useDateFieldState({ ...aria, locale: FIELD_LOCALE, createCalendar: gregorian }),
    "fecha",
  );
  const { labelProps, fieldProps, errorMessageProps } = useDateField(aria, state, groupRef);
  useTypedText(state, "fecha", value, field.onChange);

  const closeCalendar = (returnFocus: boolean) => {
    setOpen(false);
    if (returnFocus) focusFirstPart();
  };
  const openOnAltDown = (event: KeyboardEvent) => {
    if (event.altKey && event.key === "ArrowDown") {
      event.preventDefault();
      setOpen(true);
    }
  };

  return (
    <SegmentedField
      label={label}
      error={error}
      state={state}
      groupRef={groupRef}
      labelProps={labelProps}
      fieldProps={mergeProps(fieldProps, { onKeyDown: openOnAltDown })}
      errorMessageProps={errorMessageProps}
      className={className}
      trailing={
        <button
          type="button"
          tabIndex={-1}
          aria-label="Abrir calendario"
          aria-expanded={open}
          // The focus stays where it is, so an open calendar is not closed and reopened.
          onPointerDown={(event) => event.preventDefault()}
          onClick={() => setOpen((shown) => !shown)}
          className="flex h-full items-center px-3 text-muted-foreground hover:text-foreground"
        >
          <CalendarDays className="size-4" />
        </button>
      }
    >
      {open && (
        <CalendarPopover
          value={aria.value}
          onSelect={(date) => {
            field.onChange(calendarDateToIso(date));
            closeCalendar(true);
          }}
          onClose={closeCalendar}
        />
      )}
    </SegmentedField>
  );
}

/** A date typed as dd/mm/aaaa, part after part, or chosen from its calendar button. */
export function DateField<T extends FieldValues>(props: DateFieldProps<T>) {
  return (
    <I18nProvider locale={FIELD_LOCALE}>
      <DateFieldBody {...props} />
    </I18nProvider>
  );
}
