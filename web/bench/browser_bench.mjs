// The browser half of bench/web_bench.sh: one autopilot run of the page in headless Chromium,
// in fixed frames, printing one JSON line: the state 10 s in and at the end (for the per-frame
// figures between them) and the time from the page's start to its first main-scene frame.
// Usage: node browser_bench.mjs URL SECONDS SEED
import { launch, freshProfile, open, state, waitForState, waitFinished } from '../tests/harness.mjs';

const [url, seconds, seed] = process.argv.slice(2);
const browser = await launch(freshProfile('bench'), { width: 540, height: 960 });
try {
  const page = await open(browser, `${url}?fixed=1&bot=1&seconds=${seconds}&seed=${seed}`, []);
  const first = await waitForState(page, 'the main scene', s => s.scene === 'MainScene', 300);
  const firstFrameMs = await page.evaluate(() => performance.now());
  const at10 = await waitForState(page, '10 s of play', s => s.frames >= 600, 600);
  await waitFinished(page, 3600);
  const end = await state(page);
  console.log(JSON.stringify({ firstFrameMs, firstFrames: first.frames, at10, end }));
} finally {
  await browser.close();
}
