// FIXME: placeholder until the screen is built.
export function DashboardPage() {
  return null;
}
