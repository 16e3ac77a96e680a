import type { ReactNode } from "react";
import { Label } from "@/components/ui/label/label";
import { cn } from "@/lib/cn";

/** What a field's control carries so that screen readers tie it to its caption and message. */
export interface FieldControlProps {
  id: string;
  "aria-invalid": true | undefined;
  "aria-describedby": string | undefined;
}

export interface FormFieldProps {
  /** The id of the control, so that the caption names it. */
  id: string;
  label: string;
  /** The field's message, shown under the control while the field fails its rule. */
  error?: string;
  className?: string;
  /**
   * The control. A field that has a rule renders it from the given props, which mark the control
   * invalid and point it at the message while the field fails.
   */
  children: ReactNode | ((control: FieldControlProps) => ReactNode);
}

/** The id of a field's caption, for controls that a `<label for>` cannot name. */
export function fieldLabelId(id: string): string {
  return `${id}-label`;
}

/** A caption above its control and, when the field fails, the message below it. */
export function FormField({ id, label, error, className, children }: FormFieldProps) {
  const errorId = `${id}-error`;
  const failing = error !== undefined;
  const control: FieldControlProps = {
    id,
    "aria-invalid": failing ? true : undefined,
    "aria-describedby": failing ? errorId : undefined,
  };
  return (
    <div className={cn("space-y-1.5", className)}>
      <Label id={fieldLabelId(id)} htmlFor={id}>
        {label}
      </Label>
      {typeof children === "function" ? children(control) : children}
      {failing && (
        <p id={errorId} className="text-xs text-destructive">
          {error}
        </p>
      )}
    </div>
  );
}
