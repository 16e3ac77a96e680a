export interface PulseMarkProps {
  /** Width and height in pixels. */
  size: number;
}

/** The pulse line of the brand mark, drawn in the current text colour. */
export function PulseMark({ size }: PulseMarkProps) {
  return (
    <svg
      viewBox="0 0 24 24"
      width={size}
      height={size}
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <path d="M2 12h3l2-5 4 10 3-7 2 2h6" />
    </svg>
  );
}
