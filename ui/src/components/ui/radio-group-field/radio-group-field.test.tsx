import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useForm } from "react-hook-form";
import { describe, expect, it, vi } from "vitest";
import { Button } from "@/components/ui/button/button";
import { RadioGroupField } from "@/components/ui/radio-group-field/radio-group-field";

interface Form {
  sexo: string;
}

function SexoForm({ onSubmit }: { onSubmit: (values: Form) => void }) {
  const { register, handleSubmit } = useForm<Form>({ defaultValues: { sexo: "M" } });
  return (
    <form onSubmit={handleSubmit(onSubmit)}>
      <RadioGroupField
        name="sexo"
        label="Sexo"
        register={register}
        options={[
          { value: "M", label: "Masculino" },
          { value: "F", label: "Femenino" },
        ]}
      />
      <Button type="submit">Guardar</Button>
    </form>
  );
}

describe("RadioGroupField", () => {
  it("is a group named by its caption whose options write the form field", async () => {
    const user = userEvent.setup();
    const onSubmit = vi.fn();
    render(<SexoForm onSubmit={onSubmit} />);
    const group = screen.getByRole("radiogroup", { name: "Sexo" });
    expect(group).toContainElement(screen.getByRole("radio", { name: "Masculino" }));
    expect(screen.getByRole("radio", { name: "Masculino" })).toBeChecked();
    await user.click(screen.getByText("Femenino"));
    await user.click(screen.getByRole("button", { name: "Guardar" }));
    expect(onSubmit).toHaveBeenCalledWith({ sexo: "F" }, expect.anything());
  });
});
