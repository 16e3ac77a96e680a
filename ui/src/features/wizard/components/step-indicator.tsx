import { Fragment } from "react";
import { cn } from "@/lib/cn";

const STEPS = [1, 2, 3] as const;

export interface StepIndicatorProps {
  step: number;
}

/** Three numbered discs joined by lines, lit up to the current step. */
export function StepIndicator({ step }: StepIndicatorProps) {
  return (
    <div className="mb-6 flex items-center justify-center">
      {STEPS.map((number) => (
        <Fragment key={number}>
          {number > 1 && (
            <div
              className={cn(
                "mx-2 h-px w-8 transition-colors",
                step >= number ? "bg-primary" : "bg-border",
              )}
            />
          )}
          <div
            className={cn(
              "flex h-7 w-7 items-center justify-center rounded-full text-xs font-medium transition-colors",
              step >= number
                ? "bg-primary text-primary-foreground"
                : "bg-muted text-muted-foreground",
            )}
            aria-current={step === number ? "step" : undefined}
          >
            {number}
          </div>
        </Fragment>
      ))}
    </div>
  );
}
