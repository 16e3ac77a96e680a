import type { Page } from "playwright-core";

/**
 * Waits until every finite animation on the page has run, the page's fade-in among them: a box
 * measured or pictured while it moves is off by where the animation has got to.
 */
export async function animationsFinished(page: Page): Promise<void> {
  await page.evaluate(async () => {
    const finite = document
      .getAnimations()
      .filter((animation) => animation.effect?.getComputedTiming().iterations !== Infinity);
    // A cancelled animation (its element gone) is over as well.
    await Promise.allSettled(finite.map((animation) => animation.finished));
  });
}
