import type { ComponentProps } from "react";
import { cn } from "@/lib/cn";

export function Skeleton({ className, ...props }: ComponentProps<"div">) {
  return <div className={cn("skeleton h-4 w-full rounded-lg", className)} {...props} />;
}
