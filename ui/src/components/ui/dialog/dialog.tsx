import * as DialogPrimitive from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import type { ComponentProps } from "react";
import { useWholePixelCentre } from "@/components/ui/dialog/use-whole-pixel-centre";
import { cn } from "@/lib/cn";

// The screens drive each dialog with `open` and `onOpenChange`; closing reports false.
export const Dialog = DialogPrimitive.Root;

export function DialogOverlay({
  className,
  ...props
}: ComponentProps<typeof DialogPrimitive.Overlay>) {
  return (
    <DialogPrimitive.Overlay
      className={cn("fixed inset-0 z-50 bg-black/80", className)}
      {...props}
    />
  );
}

export function DialogContent({
  className,
  children,
  ...props
}: Omit<ComponentProps<typeof DialogPrimitive.Content>, "ref">) {
  const centre = useWholePixelCentre();
  return (
    <DialogPrimitive.Portal>
      <DialogOverlay />
      <DialogPrimitive.Content
        ref={centre}
        // The dialogs have a title but no description; say so instead of leaving a dangling id.
        aria-describedby={undefined}
        // A dialog taller than the window scrolls inside it, so its buttons stay within reach; its
        // one column keeps the dialog's width whatever a child holds (a long name cut by "…").
        className={cn(
          "fixed z-50 grid max-h-[calc(100vh-2rem)] w-full max-w-lg grid-cols-1 gap-4 overflow-y-auto border bg-background p-6 shadow-lg rounded-lg",
          className,
        )}
        {...props}
      >
        {children}
        <DialogPrimitive.Close className="absolute right-4 top-4 rounded-sm opacity-70 ring-offset-background transition-opacity hover:opacity-100 focus:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 disabled:pointer-events-none">
          <X className="h-4 w-4" aria-hidden="true" />
          <span className="sr-only">Close</span>
        </DialogPrimitive.Close>
      </DialogPrimitive.Content>
    </DialogPrimitive.Portal>
  );
}

export function DialogHeader({ className, ...props }: ComponentProps<"div">) {
  return <div className={cn("flex flex-col space-y-1.5 text-left", className)} {...props} />;
}

export function DialogTitle({ className, ...props }: ComponentProps<typeof DialogPrimitive.Title>) {
  return (
    <DialogPrimitive.Title
      className={cn("text-lg font-semibold leading-none tracking-tight", className)}
      {...props}
    />
  );
}
