import { render, screen } from "@testing-library/react";
import { Pencil } from "lucide-react";
import { describe, expect, it } from "vitest";
import { Button } from "@/components/ui/button/button";

describe("Button", () => {
  it("names an icon-only button by its tooltip", () => {
    render(
      <Button variant="ghost" size="sm" title="Editar">
        <Pencil />
      </Button>,
    );
    expect(screen.getByRole("button", { name: "Editar" })).toBeInTheDocument();
  });

  it("lets the caller's classes win over the kit's", () => {
    render(<Button className="h-12 px-8">Guardar</Button>);
    const button = screen.getByRole("button", { name: "Guardar" });
    expect(button).toHaveClass("h-12", "px-8");
    expect(button).not.toHaveClass("h-10");
    expect(button).not.toHaveClass("px-4");
  });
});
