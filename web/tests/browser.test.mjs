// The browser version in Debian's Chromium, headless, as a player and as a script use it: the
// page loads to the island and draws (on a desktop-sized window and on a phone), a finger
// drives the car and cuts while a second finger leaves the joystick alone, a tap opens a
// window, a sale's gold survives a reload and a killed browser, the URL runs the autopilot
// like the headless mode (also in a plain --dump-dom run, whose second load finds the save),
// and 120 s of autopilot end where the native headless run ends.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, launchWith, open, state, waitForState, waitFinished, freshProfile, distinctColours, dumpDomState, outDir, pick } from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server && server.stop());

const inMainScene = s => s.scene === 'MainScene' && s.frames > 30 && s.plants > 0;
const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
const sleep = ms => new Promise(r => setTimeout(r, ms));

test('the page loads to the island and draws, on a desktop window and on a phone', async () => {
  const looks = [
    { name: 'desktop-540x960', viewport: { width: 540, height: 960, deviceScaleFactor: 1 }, pixels: [540, 960] },
    // A phone at 3 device pixels a point with a notch of 47 points: the canvas holds at most
    // 2 (a weak phone's fill rate) and the HUD keeps clear of the notch.
    { name: 'phone-390x844-dpr3', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      pixels: [780, 1688], notch: 47 },
  ];
  for (const look of looks) {
    const browser = await launch(freshProfile(look.name), look.viewport);
    try {
      const problems = [];
      const page = await open(browser, server.url, problems, null, async p => {
        if (!look.notch) return;
        const cdp = await p.createCDPSession();
        await cdp.send('Emulation.setSafeAreaInsetsOverride',
                       { insets: { top: look.notch, topMax: look.notch, left: 0, right: 0, bottom: 0 } });
      });
      await waitForState(page, `the island (${look.name})`, inMainScene, 90);
      // CSS env(safe-area-inset-top) in the HUD's canvas units: 47 points of an 844-point-high
      // screen are 118 of the HUD's 1080 x 1920 units scaled between width and height.
      const args = await page.evaluate(() => Module.arguments);
      if (look.notch) assert.deepEqual(args.slice(-2), ['--safe-area', '118'], `${look.name}: the game's arguments`);
      else assert.equal(args.includes('--safe-area'), false);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { w: c.width, h: c.height, cover: getComputedStyle(document.getElementById('cover')).display };
      });
      assert.deepEqual([canvas.w, canvas.h], look.pixels, `${look.name}: the canvas's pixels`);
      assert.equal(canvas.cover, 'none', `${look.name}: the loading cover is gone`);
      const file = path.join(outDir, `${look.name}.png`);
      const png = await page.screenshot({ path: file });
      const colours = await distinctColours(page, png);
      assert.ok(colours > 40, `${look.name}: the screenshot ${file} has ${colours} colours: nothing drawn`);
      // Turned on its side, the canvas follows, and the game draws at the new size.
      const { width, height } = look.viewport;
      await page.setViewport({ ...look.viewport, width: height, height: width });
      await page.waitForFunction(([w, h]) => {
        const c = document.getElementById('canvas');
        return c.width === w && c.height === h;
      }, { timeout: 30000, polling: 100 }, [look.pixels[1], look.pixels[0]]);
      const turned = await state(page);
      await waitForState(page, `frames after turning (${look.name})`, s => s.frames > turned.frames + 5, 30);
      const sideways = path.join(outDir, `${look.name}-turned.png`);
      const turnedColours = await distinctColours(page, await page.screenshot({ path: sideways }));
      assert.ok(turnedColours > 40, `${look.name}: the turned screenshot ${sideways} has ${turnedColours} colours`);
      assert.deepEqual(problems, []);
    } finally {
      await browser.close();
    }
  }
});

test('a second tab says the game is open elsewhere and starts nothing; without WebGL2 the page says so', async () => {
  const browser = await launch(freshProfile('tabs'), { width: 540, height: 960 });
  try {
    const first = await open(browser, server.url, []);
    await waitForState(first, 'the island in the first tab', inMainScene, 90);
    const second = await browser.newPage();
    await second.goto(server.url, { waitUntil: 'load' });
    await second.waitForFunction(() => document.getElementById('state').textContent !== '', { timeout: 30000, polling: 100 });
    const shown = await second.evaluate(() => ({
      state: document.getElementById('state').textContent,
      message: document.getElementById('message').textContent,
      started: !!(window.Module && Module.calledRun),
    }));
    assert.deepEqual(JSON.parse(shown.state), { error: 'open elsewhere' });
    assert.match(shown.message, /already open in another tab/);
    assert.equal(shown.started, false, 'the second tab started the game');
  } finally {
    await browser.close();
  }
  const bare = await launchWith(freshProfile('nogl'), { width: 540, height: 960 }, ['--disable-webgl', '--disable-3d-apis']);
  try {
    const page = await bare.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('state').textContent !== '', { timeout: 30000, polling: 100 });
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    assert.match(message, /needs WebGL2/);
    await page.screenshot({ path: path.join(outDir, 'no-webgl2.png') });
  } finally {
    await bare.close();
  }
});

test('a finger drives the car and cuts, a second finger leaves it steering, a tap opens a window', async () => {
  const viewport = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const browser = await launch(freshProfile('touch'), viewport);
  try {
    const problems = [];
    // The phone's vibrator, as the page sees it: every call is kept.
    const page = await open(browser, server.url, problems, () => {
      window.vibrations = [];
      navigator.vibrate = pattern => { window.vibrations.push(pattern); return true; };
    });
    const start = await waitForState(page, 'the island', inMainScene, 90);
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const steer = { x: 195, y: 620, id: 1 };
    await touch('touchStart', [steer]);
    for (let i = 1; i <= 10; i++) {  // up the screen: the car heads into the field
      steer.y = 620 - 8 * i;
      await touch('touchMove', [steer]);
      await sleep(30);
    }
    const cutting = await waitForState(page, 'the car to drive and cut', s => distance(s.car, start.car) > 2 && s.cut > start.cut, 60);
    // The cuts pulse the vibrator (on by default) through navigator.vibrate.
    assert.equal(cutting.vibration, true);
    await page.waitForFunction(() => window.vibrations.length > 0, { timeout: 30000, polling: 100 });

    // A second finger lands beside the first on the joystick's area, moves and lifts: the car
    // keeps the heading the first finger gives it.
    const heading = async what => {
      const from = await state(page);
      const to = await waitForState(page, what, s => s.frames >= from.frames + 20 && distance(s.car, from.car) > 0.3, 60);
      const d = distance(to.car, from.car);
      return [(to.car[0] - from.car[0]) / d, (to.car[2] - from.car[2]) / d];
    };
    const dot = (u, v) => u[0] * v[0] + u[1] * v[1];
    const steered = await heading('the car to drive where the first finger steers');
    const thumb = { x: 320, y: 700, id: 2 };
    await touch('touchStart', [steer, thumb]);
    thumb.x = 330; thumb.y = 720;
    await touch('touchMove', [steer, thumb]);
    const withThumb = await heading('the car to drive on with a second finger down');
    assert.ok(dot(withThumb, steered) > 0.9, `a second finger turned the car from ${steered} to ${withThumb}`);
    await touch('touchMove', [steer]);  // the thumb lifts: the points listed are the ones still down
    const afterThumb = await heading('the car to drive on after the second finger lifted');
    assert.ok(dot(afterThumb, steered) > 0.9, `the second finger's lift turned the car from ${steered} to ${afterThumb}`);

    // Lifted, the car stops: its place stays the same over ten frames.
    await touch('touchEnd', []);
    let before = await state(page);
    await waitForState(page, 'the car to stop once the finger lifted', s => {
      if (s.frames < before.frames + 10) return false;
      if (distance(s.car, before.car) < 0.01) return true;
      before = s;
      return false;
    }, 30);

    // A tap on the settings button (the top right corner, where the HUD puts it on this
    // screen) opens its window.
    const scale = Math.sqrt((viewport.width * 2 / 1080) * (viewport.height * 2 / 1920)) / 2;
    const gear = { x: viewport.width - 96 * scale, y: 92 * scale, id: 3 };
    await touch('touchStart', [gear]);
    await touch('touchEnd', []);
    await waitForState(page, 'the settings window after a tap', s => (s.windows || []).includes('SettingWindow'), 30);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('a sale raises the gold, a reload keeps it, and a hidden page stops and stores the game before the browser is killed', async () => {
  const profile = freshProfile('saves');
  let browser = await launch(profile, { width: 540, height: 960 });
  let paused;
  try {
    const problems = [];
    const page = await open(browser, server.url + '?fixed=1&bot=1&seconds=20&seed=2', problems);
    assert.equal(await waitFinished(page, 300), 0, 'the exit code');
    const end = await state(page);
    assert.equal(end.frames, 1200);
    assert.ok(end.gold_spent > 0 || end.gold > 100,
              `the autopilot sold nothing in 20 s: ${JSON.stringify(pick(end, ['gold', 'gold_spent', 'cut']))}`);

    await page.goto(server.url + '?fixed=1&bot=1', { waitUntil: 'load' });  // a reload, the autopilot going on
    const again = await waitForState(page, 'the island after the reload', inMainScene, 90);
    assert.equal(again.gold, end.gold, 'the gold after the reload');
    assert.equal(again.play_time >= end.play_time, true, 'the play time after the reload');
    const sold = await waitForState(page, 'another sale', s => s.gold !== again.gold, 120);

    // Another tab in front hides the game: it stops and writes its save. Then the browser is
    // killed, as a phone ends a tab, with no chance to write on leaving.
    const writes = await page.evaluate(() => Module.hi.completed);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 30000, polling: 100 });
    await page.waitForFunction(n => Module.hi.completed > n && !Module.hi.saving, { timeout: 30000, polling: 100 }, writes);
    paused = await state(page);
    await sleep(300);
    const later = await state(page);
    assert.equal(later.frames, paused.frames, 'the hidden game stands still');
    assert.ok(paused.frames > sold.frames);
    assert.deepEqual(problems, []);
  } finally {
    browser.process().kill('SIGKILL');
  }
  browser = await launch(profile, { width: 540, height: 960 });
  try {
    const page = await open(browser, server.url, []);
    const after = await waitForState(page, 'the island after the kill', inMainScene, 90);
    assert.equal(after.gold, paused.gold, 'the gold after the browser was killed');
    assert.deepEqual(after.upgrades, paused.upgrades, 'the upgrades after the browser was killed');
  } finally {
    await browser.close();
  }
});

test('a damaged save in the browser\'s storage is moved aside, reported, and the backup restored', async () => {
  const profile = freshProfile('damaged');
  let browser = await launch(profile, { width: 540, height: 960 });
  let first;
  try {
    const page = await open(browser, server.url + '?fixed=1&bot=1&seconds=20&seed=4', []);
    assert.equal(await waitFinished(page, 300), 0);
    first = await state(page);
    // A second, short start on that save takes the backup of it.
    await page.goto(server.url + '?fixed=1&seconds=1', { waitUntil: 'load' });
    assert.equal(await waitFinished(page, 300), 0);
    // Another page of the same origin (the server's 404 page) rewrites the stored file.
    await page.goto(server.url + 'no-such-page', { waitUntil: 'load' });
    const changed = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/harvester');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const files = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const get = files.get('/harvester/prefs.sqlite3');
        get.onsuccess = () => {
          const entry = get.result;
          if (!entry) return resolve(false);
          entry.contents = new TextEncoder().encode('not a database '.repeat(400));
          files.put(entry, '/harvester/prefs.sqlite3').onsuccess = () => resolve(true);
        };
      };
    }));
    assert.equal(changed, true, 'the stored save was not found in IndexedDB');
  } finally {
    await browser.close();
  }
  browser = await launch(profile, { width: 540, height: 960 });
  try {
    const errors = [];
    const page = await browser.newPage();
    page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(server.url, { waitUntil: 'load' });
    const s = await waitForState(page, 'the island on the restored backup', inMainScene, 90);
    const files = await page.evaluate(() => Module.FS.readdir('/harvester'));
    assert.ok(files.some(f => f.startsWith('prefs.sqlite3.damaged-')), `nothing moved aside: ${files}`);
    assert.ok(errors.some(e => /prefs\.sqlite3 is damaged .* moved to .*restored the backup/.test(e)),
              `no report of the damage: ${errors.join(' | ')}`);
    assert.equal(s.play_time, first.play_time, 'the play time of the backup, the first run\'s');
    assert.equal(s.gold, first.gold, 'the gold of the backup, the first run\'s');
  } finally {
    await browser.close();
  }
});

test('URL flags run the autopilot as the headless mode does, also in a plain --dump-dom run, whose second load finds the save', () => {
  const profile = freshProfile('dump');
  const url = server.url + '?fixed=1&bot=1&seconds=12&seed=3';
  const first = dumpDomState(url, profile);
  assert.equal(first.scene, 'MainScene');
  assert.equal(first.frames, 720);
  assert.equal(first.seconds, 12);
  assert.ok(first.cut > 0, 'the autopilot cut nothing');
  const second = dumpDomState(url, profile);
  assert.equal(second.frames, 720);
  // The saved play time goes on from the first run's.
  assert.ok(second.play_time > first.play_time, `play time ${first.play_time} then ${second.play_time}`);
});

test('120 s of autopilot end in the browser where they end in the native headless run', async (t) => {
  const native = process.env.HI_NATIVE_HARVESTER;
  if (!native) { t.skip('HI_NATIVE_HARVESTER names no native build'); return; }
  const dataDir = freshProfile('native');
  const line = execFileSync(native, ['--headless', '--bot', '--seconds', '120', '--seed', '1', '--state-json', '--data-dir', dataDir],
                            { timeout: 300000, stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim().split('\n').pop();
  const expected = JSON.parse(line);
  let got;
  const browser = await launch(freshProfile('long'), { width: 540, height: 960 });  // the headless mode's screen
  try {
    const page = await open(browser, server.url + '?fixed=1&bot=1&seconds=120&seed=1', []);
    assert.equal(await waitFinished(page, 900), 0, 'the exit code');
    got = await state(page);
  } finally {
    await browser.close();
  }
  const fields = ['frames', 'island', 'stars', 'cut', 'gold', 'gold_spent', 'load', 'upgrades', 'play_time'];
  fs.writeFileSync(path.join(outDir, 'autopilot-120s.json'), JSON.stringify({ native: pick(expected, fields), browser: pick(got, fields) }, null, 1));
  assert.deepEqual(pick(got, fields), pick(expected, fields));
});
