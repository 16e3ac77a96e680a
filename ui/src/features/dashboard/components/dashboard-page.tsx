import { useEffect, useState } from "react";
import { CitasHoyCard } from "@/features/dashboard/components/citas-hoy-card";
import { SideColumn } from "@/features/dashboard/components/side-column";
import { formatDateLine, greeting } from "@/features/dashboard/dashboard-texts";
import { getCitasHoy } from "@/lib/commands/get-citas-hoy";
import { getPatientCount } from "@/lib/commands/get-patient-count";
import type { Cita } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";

interface DashboardData {
  citas: Cita[];
  patientCount: number;
  loading: boolean;
}

const LOADING: DashboardData = { citas: [], patientCount: 0, loading: true };

/** The first screen: today's date and appointments, the patient count and quick links. */
export function DashboardPage() {
  const apellido = usePerfilStore((state) => state.perfil?.apellido);
  const [data, setData] = useState<DashboardData>(LOADING);

  useEffect(() => {
    let shown = true;
    // Both loads start together and land together; a failure leaves the placeholders.
    Promise.all([getCitasHoy(), getPatientCount()]).then(
      ([citas, patientCount]) => {
        if (shown) {
          setData({ citas, patientCount, loading: false });
        }
      },
      () => {},
    );
    return () => {
      shown = false;
    };
  }, []);

  return (
    <div className="flex h-full flex-col overflow-auto">
      <header className="border-b bg-card px-6 py-5">
        <p className="text-sm text-muted-foreground">{formatDateLine(new Date())}</p>
        <h1 className="mt-0.5 text-2xl font-semibold text-foreground">{greeting(apellido)}</h1>
      </header>
      <div className="p-6">
        <div className="grid grid-cols-1 gap-4 lg:grid-cols-3">
          <CitasHoyCard citas={data.citas} loading={data.loading} />
          <SideColumn patientCount={data.patientCount} />
        </div>
      </div>
    </div>
  );
}
