import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs/tabs";

function PatientTabs() {
  return (
    <Tabs defaultValue="notas">
      <TabsList>
        <TabsTrigger value="notas">Notas</TabsTrigger>
        <TabsTrigger value="datos">Datos</TabsTrigger>
      </TabsList>
      <TabsContent value="notas">
        <Label htmlFor="nota">Nota</Label>
        <Input id="nota" />
      </TabsContent>
      <TabsContent value="datos">Datos personales</TabsContent>
    </Tabs>
  );
}

describe("Tabs", () => {
  it("creates a panel anew each time its tab becomes active", async () => {
    const user = userEvent.setup();
    render(<PatientTabs />);
    await user.type(screen.getByLabelText("Nota"), "fiebre");
    await user.click(screen.getByRole("tab", { name: "Datos" }));
    expect(screen.queryByLabelText("Nota")).not.toBeInTheDocument();
    expect(screen.getByRole("tabpanel")).toHaveTextContent("Datos personales");
    await user.click(screen.getByRole("tab", { name: "Notas" }));
    expect(screen.getByLabelText("Nota")).toHaveValue("");
  });

  it("moves with the arrow keys, wrapping at the ends", async () => {
    const user = userEvent.setup();
    render(<PatientTabs />);
    await user.click(screen.getByRole("tab", { name: "Notas" }));
    await user.keyboard("{ArrowLeft}");
    expect(screen.getByRole("tab", { name: "Datos" })).toHaveAttribute("aria-selected", "true");
    await user.keyboard("{ArrowRight}");
    expect(screen.getByRole("tab", { name: "Notas" })).toHaveAttribute("aria-selected", "true");
  });
});
