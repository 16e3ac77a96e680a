import { en } from "zod/locales";
import { z } from "zod/mini";

// The functional build of zod keeps the bundle small but carries no message texts of its own;
// the English ones are the texts the full build gave the rules that name none.
z.config(en());

export { z };
