import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Button } from "@/components/ui/button/button";
import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";

function Screen({ onOpenChange }: { onOpenChange: (open: boolean) => void }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <Button>Detrás</Button>
      <Dialog
        open={open}
        onOpenChange={(next) => {
          onOpenChange(next);
          setOpen(next);
        }}
      >
        <DialogContent>
          <DialogHeader>
            <DialogTitle>Nueva cita</DialogTitle>
          </DialogHeader>
          <Button>Guardar</Button>
        </DialogContent>
      </Dialog>
    </>
  );
}

describe("Dialog", () => {
  it("is named by its title, takes the focus and keeps it inside", async () => {
    const user = userEvent.setup();
    render(<Screen onOpenChange={() => {}} />);
    const dialog = screen.getByRole("dialog", { name: "Nueva cita" });
    expect(dialog).toContainElement(document.activeElement as HTMLElement);
    for (let step = 0; step < 4; step++) {
      await user.tab();
      expect(dialog).toContainElement(document.activeElement as HTMLElement);
    }
    expect(screen.queryByRole("button", { name: "Detrás" })).not.toBeInTheDocument();
  });

  it.each([
    ["Escape", (user: ReturnType<typeof userEvent.setup>) => user.keyboard("{Escape}")],
    [
      "its close control",
      (user: ReturnType<typeof userEvent.setup>) =>
        user.click(screen.getByRole("button", { name: "Close" })),
    ],
  ])("closes on %s and reports false", async (_case, close) => {
    const user = userEvent.setup();
    const onOpenChange = vi.fn();
    render(<Screen onOpenChange={onOpenChange} />);
    await close(user);
    expect(onOpenChange).toHaveBeenCalledExactlyOnceWith(false);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Detrás" })).toBeInTheDocument();
  });
});
