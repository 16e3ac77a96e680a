import "@/app/index.css";
import { createRoot } from "react-dom/client";
import { AppRoot } from "@/app/app-root";
import { applyStoredTheme, blockContextMenu } from "@/app/start-up";
import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";

// The theme store has filled itself from local storage while the imports above were evaluated.
blockContextMenu(document);
applyStoredTheme(localStorage, document.documentElement);

const root = document.getElementById("root");
if (root === null) {
  throw new Error("index.html has no #root element");
}
// Asked for before the first render, so that the native side reads it while React starts.
// AppRoot takes over its outcome; the empty handler only marks a refusal as handled until then.
const profile = getMedicoPerfil();
profile.catch(() => {});
createRoot(root).render(<AppRoot profile={profile} />);
