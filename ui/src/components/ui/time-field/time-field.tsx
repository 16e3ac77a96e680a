import type { Time } from "@internationalized/date";
import type { Control, FieldPath, FieldValues } from "react-hook-form";
import { I18nProvider, useTimeField } from "react-aria";
import { useTimeFieldState } from "react-stately";
import {
  FIELD_LOCALE,
  SegmentedField,
  useFieldBinding,
  useTypedText,
} from "@/components/ui/segmented-field/segmented-field";
import { horaToTime, timeToHora } from "@/lib/typed-dates";

export interface TimeFieldProps<T extends FieldValues> {
  control: Control<T>;
  /** A form field holding "HH:MM", "" or what was typed in part. */
  name: FieldPath<T>;
  label: string;
  className?: string;
}

function TimeFieldBody<T extends FieldValues>({
  control,
  name,
  label,
  className,
}: TimeFieldProps<T>) {
  const binding = useFieldBinding(control, name, label, horaToTime);
  const { field, value, setShown, groupRef, error } = binding;

  const aria = {
    ...binding.aria,
    onChange: (time: Time | null) => {
      setShown(time);
      field.onChange(time ? timeToHora(time) : "");
    },
    granularity: "minute" as const,
    hourCycle: 24 as const,
  };
  const state = useTimeFieldState<Time>({ ...aria, locale: FIELD_LOCALE });
  const { labelProps, fieldProps, errorMessageProps } = useTimeField(aria, state, groupRef);
  useTypedText(state, "hora", value, field.onChange);

  return (
    <SegmentedField
      label={label}
      error={error}
      state={state}
      groupRef={groupRef}
      labelProps={labelProps}
      fieldProps={fieldProps}
      errorMessageProps={errorMessageProps}
      className={className}
    />
  );
}

/** A time of day on the 24-hour clock, typed as HH:MM, the minutes following the hour. */
export function TimeField<T extends FieldValues>(props: TimeFieldProps<T>) {
  return (
    <I18nProvider locale={FIELD_LOCALE}>
      <TimeFieldBody {...props} />
    </I18nProvider>
  );
}
