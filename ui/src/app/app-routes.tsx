import { Navigate, Route, Routes, useParams } from "react-router-dom";
import { MainLayout } from "@/components/layouts/main-layout";
import { AgendaPage } from "@/features/agenda/components/agenda-page";
import { CertificadosPage } from "@/features/certificados/components/certificados-page";
import { DashboardPage } from "@/features/dashboard/components/dashboard-page";
import { PacienteDetailPage } from "@/features/pacientes/components/paciente-detail-page";
import { PacientesPage } from "@/features/pacientes/components/pacientes-page";
import { RecetasPage } from "@/features/recetas/components/recetas-page";
import { ConfiguracionPage } from "@/features/settings/components/configuracion-page";

function PacienteRecordRoute() {
  const { id } = useParams();
  return <PacienteDetailPage id={Number(id)} />;
}

// The patient section resolves its own rest: nothing further is the list, one segment the
// record, anything longer an empty content area.
function PacientesSection() {
  return (
    <Routes>
      <Route index element={<PacientesPage />} />
      <Route path=":id" element={<PacienteRecordRoute />} />
      <Route path="*" element={null} />
    </Routes>
  );
}

/** Route matching ignores letter case; an unknown path shows nothing, not even the sidebar. */
export function AppRoutes() {
  return (
    <Routes>
      <Route element={<MainLayout />}>
        <Route index element={<Navigate to="/dashboard" replace />} />
        <Route path="dashboard" element={<DashboardPage />} />
        <Route path="pacientes/*" element={<PacientesSection />} />
        <Route path="agenda" element={<AgendaPage />} />
        <Route path="recetas" element={<RecetasPage />} />
        <Route path="certificados" element={<CertificadosPage />} />
        <Route path="configuracion" element={<ConfiguracionPage />} />
      </Route>
      <Route path="*" element={null} />
    </Routes>
  );
}
