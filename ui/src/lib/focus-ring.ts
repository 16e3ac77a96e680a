/** The kit's keyboard focus: a 2 px ring in the theme's ring colour, 2 px off, no outline. */
export const FOCUS_RING =
  "ring-offset-background focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2";
