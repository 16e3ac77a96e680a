import * as ToastPrimitive from "@radix-ui/react-toast";
import { X } from "lucide-react";
import { cn } from "@/lib/cn";
import { useToastQueue, type ToastItem } from "@/components/ui/toast/toast-queue";

// Closes by itself after 5 s (paused on hover, focus and window blur), by a swipe to the right of
// 50 px, on Escape and on its close control; F8 moves the focus to the area.
const AUTO_CLOSE_MS = 5_000;
const SWIPE_THRESHOLD_PX = 50;

function Toast({ title, description, variant, open, onOpenChange }: ToastItem) {
  return (
    <ToastPrimitive.Root
      open={open}
      onOpenChange={onOpenChange}
      className={cn(
        "group pointer-events-auto relative flex w-full items-center justify-between space-x-4 overflow-hidden rounded-md border p-6 pr-8 shadow-lg transition-all data-[swipe=cancel]:translate-x-0 data-[swipe=end]:translate-x-[var(--radix-toast-swipe-end-x)] data-[swipe=move]:translate-x-[var(--radix-toast-swipe-move-x)] data-[swipe=move]:transition-none",
        variant === "destructive"
          ? "destructive border-destructive bg-destructive text-destructive-foreground"
          : "border bg-background text-foreground",
      )}
    >
      <div className="grid gap-1">
        {title && (
          <ToastPrimitive.Title className="text-sm font-semibold">{title}</ToastPrimitive.Title>
        )}
        {description && (
          <ToastPrimitive.Description className="text-sm opacity-90">
            {description}
          </ToastPrimitive.Description>
        )}
      </div>
      <ToastPrimitive.Close
        aria-label="Cerrar"
        className="absolute right-2 top-2 rounded-md p-1 text-foreground/50 opacity-0 transition-opacity hover:text-foreground focus:opacity-100 focus:outline-none focus:ring-2 group-hover:opacity-100 group-[.destructive]:text-red-300 group-[.destructive]:hover:text-red-50 group-[.destructive]:focus:ring-red-400 group-[.destructive]:focus:ring-offset-red-600"
      >
        <X className="h-4 w-4" aria-hidden="true" />
      </ToastPrimitive.Close>
    </ToastPrimitive.Root>
  );
}

/** The notification area, shown once beside the wizard or the routes. */
export function ToastHost() {
  const { toasts } = useToastQueue();
  return (
    <ToastPrimitive.Provider
      label="Notificación"
      duration={AUTO_CLOSE_MS}
      swipeDirection="right"
      swipeThreshold={SWIPE_THRESHOLD_PX}
    >
      {toasts.map((item) => (
        <Toast key={item.id} {...item} />
      ))}
      <ToastPrimitive.Viewport
        label="Notificaciones ({hotkey})"
        className="fixed bottom-0 right-0 z-[100] flex max-h-screen w-full max-w-[420px] flex-col p-4"
      />
    </ToastPrimitive.Provider>
  );
}
