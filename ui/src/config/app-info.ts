/** The version shown in the sidebar footer. */
export const APP_VERSION = "0.1.0";
