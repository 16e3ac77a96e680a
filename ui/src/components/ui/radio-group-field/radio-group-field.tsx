import { useId } from "react";
import type { FieldValues, Path, UseFormRegister } from "react-hook-form";
import { Label } from "@/components/ui/label/label";
import { cn } from "@/lib/cn";

export interface RadioOption {
  value: string;
  label: string;
}

export interface RadioGroupFieldProps<T extends FieldValues> {
  name: Path<T>;
  label: string;
  options: readonly RadioOption[];
  register: UseFormRegister<T>;
  className?: string;
}

export function RadioGroupField<T extends FieldValues>({
  name,
  label,
  options,
  register,
  className,
}: RadioGroupFieldProps<T>) {
  const captionId = useId();
  return (
    <div role="radiogroup" aria-labelledby={captionId} className={cn("space-y-1.5", className)}>
      <Label id={captionId}>{label}</Label>
      <div className="flex gap-4">
        {options.map((option) => (
          <label key={option.value} className="flex cursor-pointer items-center gap-1.5 text-sm">
            <input
              type="radio"
              value={option.value}
              className="accent-primary"
              {...register(name)}
            />
            {option.label}
          </label>
        ))}
      </div>
    </div>
  );
}
