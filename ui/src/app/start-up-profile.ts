import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";

/**
 * The doctor profile, asked for as soon as the page's script runs. This module is the first
 * that main imports, so the call leaves before the rest of the page is evaluated and the native
 * side reads the profile meanwhile. AppRoot takes over its outcome; the empty handler only marks
 * a refusal as handled until then.
 */
export const startUpProfile = getMedicoPerfil();
startUpProfile.catch(() => {});
