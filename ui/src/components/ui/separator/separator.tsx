import * as SeparatorPrimitive from "@radix-ui/react-separator";
import type { ComponentProps } from "react";
import { cn } from "@/lib/cn";

// Always a decorative horizontal rule: hidden from assistive technology.
export function Separator({ className, ...props }: ComponentProps<typeof SeparatorPrimitive.Root>) {
  return (
    <SeparatorPrimitive.Root
      decorative
      orientation="horizontal"
      className={cn("h-px w-full shrink-0 bg-border", className)}
      {...props}
    />
  );
}
