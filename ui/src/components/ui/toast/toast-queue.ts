import { useSyncExternalStore } from "react";

export type ToastVariant = "default" | "destructive";

export interface ToastItem {
  id: string;
  title?: string;
  description?: string;
  variant?: ToastVariant;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export interface ToastQueueState {
  toasts: ToastItem[];
}

export type ToastAction =
  | { type: "ADD_TOAST"; toast: ToastItem }
  | { type: "DISMISS_TOAST"; toastId?: string }
  | { type: "REMOVE_TOAST"; toastId?: string };

export interface ToastInput {
  title?: string;
  description?: string;
  variant?: ToastVariant;
}

export interface ToastHandle {
  id: string;
  dismiss: () => void;
}

const TOAST_LIMIT = 1;
// A dismissed notification stays in the list, closed, long after it has left the screen.
const TOAST_REMOVE_DELAY_MS = 1_000_000;

let idCounter = 0;
const removalTimers = new Map<string, ReturnType<typeof setTimeout>>();
const listeners = new Set<() => void>();
let queueState: ToastQueueState = { toasts: [] };

function nextId(): string {
  idCounter = (idCounter + 1) % Number.MAX_SAFE_INTEGER;
  return idCounter.toString();
}

export function toastReducer(state: ToastQueueState, action: ToastAction): ToastQueueState {
  switch (action.type) {
    case "ADD_TOAST":
      return { toasts: [action.toast, ...state.toasts].slice(0, TOAST_LIMIT) };
    case "DISMISS_TOAST":
      return {
        toasts: state.toasts.map((item) =>
          action.toastId === undefined || item.id === action.toastId
            ? { ...item, open: false }
            : item,
        ),
      };
    case "REMOVE_TOAST":
      return {
        toasts:
          action.toastId === undefined
            ? []
            : state.toasts.filter((item) => item.id !== action.toastId),
      };
  }
}

function scheduleRemoval(toastId: string): void {
  if (removalTimers.has(toastId)) {
    return;
  }
  const timer = setTimeout(() => {
    removalTimers.delete(toastId);
    dispatch({ type: "REMOVE_TOAST", toastId });
  }, TOAST_REMOVE_DELAY_MS);
  removalTimers.set(toastId, timer);
}

function dispatch(action: ToastAction): void {
  if (action.type === "DISMISS_TOAST") {
    const ids =
      action.toastId === undefined ? queueState.toasts.map((item) => item.id) : [action.toastId];
    ids.forEach(scheduleRemoval);
  }
  queueState = toastReducer(queueState, action);
  listeners.forEach((listener) => listener());
}

/** Closes the notification with that id, or every notification. */
export function dismiss(toastId?: string): void {
  dispatch({ type: "DISMISS_TOAST", toastId });
}

/** Shows a notification in place of the one showing, if any. */
export function toast({ title, description, variant }: ToastInput): ToastHandle {
  const id = nextId();
  dispatch({
    type: "ADD_TOAST",
    toast: {
      id,
      title,
      description,
      variant,
      open: true,
      onOpenChange: (open) => {
        if (!open) {
          dismiss(id);
        }
      },
    },
  });
  return { id, dismiss: () => dismiss(id) };
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

function snapshot(): ToastQueueState {
  return queueState;
}

/** Subscribes the calling component to the queue while it is shown. */
export function useToastQueue() {
  const state = useSyncExternalStore(subscribe, snapshot, snapshot);
  return { toasts: state.toasts, toast, dismiss };
}
