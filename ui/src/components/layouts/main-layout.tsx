import { Link, Outlet, useLocation } from "react-router-dom";
import { PulseMark } from "@/components/brand/pulse-mark";
import { isNavItemActive, NAV_ITEMS } from "@/components/layouts/nav-items";
import { APP_VERSION } from "@/config/app-info";
import { cn } from "@/lib/cn";
import { FOCUS_RING } from "@/lib/focus-ring";
import { usePerfilStore } from "@/stores/perfil-store";

function SidebarHeader() {
  return (
    <div className="flex h-16 items-center gap-2 border-b px-5">
      <div className="flex h-8 w-8 items-center justify-center rounded-full bg-primary text-primary-foreground">
        <PulseMark size={16} />
      </div>
      <div>
        <div className="font-wordmark text-sm font-bold tracking-widest text-foreground">VURNA</div>
        <div className="text-[10px] tracking-wider text-muted-foreground">SISTEMA MÉDICO</div>
      </div>
    </div>
  );
}

function SidebarNav() {
  const { pathname } = useLocation();
  return (
    <nav className="flex-1 space-y-0.5 overflow-y-auto p-3">
      {NAV_ITEMS.map(({ to, label, icon: Icon }) => {
        const active = isNavItemActive(pathname, to);
        return (
          <Link
            key={to}
            to={to}
            title={label}
            aria-current={active ? "page" : undefined}
            className={cn(
              "flex items-center gap-3 rounded-md px-3 py-2.5 text-sm transition-all duration-150",
              FOCUS_RING,
              active
                ? "bg-primary font-medium text-primary-foreground shadow-sm"
                : "text-muted-foreground hover:bg-accent hover:text-accent-foreground",
            )}
          >
            <Icon className="h-4 w-4 shrink-0" aria-hidden="true" />
            {label}
          </Link>
        );
      })}
    </nav>
  );
}

function SidebarFooter() {
  const perfil = usePerfilStore((state) => state.perfil);
  return (
    <div className="border-t">
      <div className="px-4 py-2">
        {perfil && (
          <p className="truncate text-[10px] font-medium text-foreground">Dr. {perfil.apellido}</p>
        )}
        <p className="text-[10px] text-muted-foreground">v{APP_VERSION}</p>
      </div>
    </div>
  );
}

/** The frame of every main screen: the sidebar and the routed page beside it. */
export function MainLayout() {
  return (
    <div className="flex h-screen w-screen overflow-hidden bg-background">
      <aside className="flex w-56 shrink-0 flex-col border-r bg-card">
        <SidebarHeader />
        <SidebarNav />
        <SidebarFooter />
      </aside>
      <main className="flex-1 overflow-auto">
        {/* Created once with the layout: the fade plays when the main screens appear, not on
            every change of route. */}
        <div className="page-fade h-full">
          <Outlet />
        </div>
      </main>
    </div>
  );
}
