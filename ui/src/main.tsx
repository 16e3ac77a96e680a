import { startUpProfile } from "@/app/start-up-profile";
import "@/app/index.css";
import { createRoot } from "react-dom/client";
import { AppRoot } from "@/app/app-root";
import { applyStoredTheme, blockContextMenu } from "@/app/start-up";

// The theme store has filled itself from local storage while the imports above were evaluated.
blockContextMenu(document);
applyStoredTheme(localStorage, document.documentElement);

const root = document.getElementById("root");
if (root === null) {
  throw new Error("index.html has no #root element");
}
createRoot(root).render(<AppRoot profile={startUpProfile} />);
