import { useLayoutEffect, useState, type RefCallback } from "react";

/**
 * Centres a fixed box in the window on whole pixels. Centring by CSS (a -50 % translate, or flex
 * and grid alignment) puts the box on half a pixel whenever the free space is odd, and the web
 * view then draws its text soft. The box is placed again whenever its size or the window's
 * changes, before it is painted.
 */
export function useWholePixelCentre(): RefCallback<HTMLElement> {
  const [box, setBox] = useState<HTMLElement | null>(null);

  useLayoutEffect(() => {
    if (box === null) return;
    const place = () => {
      const viewport = document.documentElement;
      const { width, height } = box.getBoundingClientRect();
      box.style.left = `${Math.max(0, Math.floor((viewport.clientWidth - width) / 2))}px`;
      box.style.top = `${Math.max(0, Math.floor((viewport.clientHeight - height) / 2))}px`;
    };
    place();
    const sizes = new ResizeObserver(place);
    sizes.observe(box);
    window.addEventListener("resize", place);
    return () => {
      sizes.disconnect();
      window.removeEventListener("resize", place);
    };
  }, [box]);

  return setBox;
}
