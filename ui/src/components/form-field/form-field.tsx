import type { ReactNode } from "react";
import { Label } from "@/components/ui/label/label";
import { cn } from "@/lib/cn";

export interface FormFieldProps {
  /** The id of the control, so that the caption names it. */
  id: string;
  label: string;
  /** The field's message, shown under the control while the field fails its rule. */
  error?: string;
  className?: string;
  children: ReactNode;
}

/** A caption above its control and, when the field fails, the message below it. */
export function FormField({ id, label, error, className, children }: FormFieldProps) {
  return (
    <div className={cn("space-y-1.5", className)}>
      <Label htmlFor={id}>{label}</Label>
      {children}
      {error !== undefined && <p className="text-xs text-destructive">{error}</p>}
    </div>
  );
}
