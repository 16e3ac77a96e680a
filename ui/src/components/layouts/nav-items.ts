import {
  Award,
  CalendarDays,
  FileText,
  LayoutDashboard,
  Settings,
  Users,
  type LucideIcon,
} from "lucide-react";

export interface NavItem {
  to: string;
  label: string;
  icon: LucideIcon;
}

export const NAV_ITEMS: readonly NavItem[] = [
  { to: "/dashboard", label: "Dashboard", icon: LayoutDashboard },
  { to: "/pacientes", label: "Pacientes", icon: Users },
  { to: "/agenda", label: "Agenda", icon: CalendarDays },
  { to: "/recetas", label: "Recetas", icon: FileText },
  { to: "/certificados", label: "Certificados", icon: Award },
  { to: "/configuracion", label: "Configuración", icon: Settings },
];

/** An entry stays active below its target too, so "Pacientes" is lit on a patient's record. */
export function isNavItemActive(pathname: string, target: string): boolean {
  const path = pathname.toLowerCase();
  const base = target.toLowerCase();
  return path === base || path.startsWith(base + "/");
}
