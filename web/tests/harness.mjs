// What the browser tests share: the page served from a build folder, Debian's Chromium driven
// through puppeteer-core (never a downloaded browser), and bounded waits on the game's state.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');

export const site = process.env.HI_WEB_SITE || path.join(root, 'build', 'web', 'site');
export const outDir = process.env.HI_WEB_TEST_OUT || path.join(root, 'build', 'web-test');
fs.mkdirSync(outDir, { recursive: true });

export function chromiumPath() {
  if (process.env.HI_CHROMIUM) return process.env.HI_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs Debian\'s; or set HI_CHROMIUM)');
}

// The flags every run of the browser takes: WebGL2 in software, no calls home, and the
// sandbox off only for root, where Chromium will not start with it.
export function chromiumFlags() {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

export function freshProfile(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `hi-web-${name}-`));
}

// Serves `site` on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(root, 'scripts', 'web_serve.py'), site, '--port', '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => { server.kill(); reject(new Error('the page server did not start within 15 s')); }, 15000);
    let out = '';
    server.stdout.on('data', chunk => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
      }
    });
    server.on('exit', code => { clearTimeout(timer); reject(new Error(`the page server ended (${code}): ${out}`)); });
  });
}

export async function launch(profile, viewport) {
  return launchWith(profile, viewport, []);
}

export async function launchWith(profile, viewport, extraFlags) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args: [...chromiumFlags(), ...extraFlags],
    defaultViewport: viewport,
    protocolTimeout: 120000,
  });
}

// Opens the page and reports its errors into `problems` (each test checks it stays empty).
// `prepare` runs in the page before its own script; `setUp(page)` before the page loads.
export async function open(browser, url, problems, prepare = null, setUp = null) {
  const page = await browser.newPage();
  if (prepare) await page.evaluateOnNewDocument(prepare);
  if (setUp) await setUp(page);
  page.on('pageerror', e => problems.push('page error: ' + e.message));
  page.on('console', m => {
    const t = m.text();
    if (m.type() === 'error' && /^harvester: /.test(t)) problems.push(t);
  });
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  return page;
}

export async function state(page) {
  const text = await page.evaluate(() => window.harvesterState && window.harvesterState());
  return text ? JSON.parse(text) : null;
}

// Polls the game's state until `accept` holds; fails after `seconds` of real time, telling
// what the state was.
export async function waitForState(page, what, accept, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && !last.error && accept(last)) return last;
    if (last && last.error) break;
    await new Promise(r => setTimeout(r, 100));
  }
  const shown = last ? JSON.stringify(pick(last, ['error', 'scene', 'frames', 'seconds', 'cut', 'gold', 'car', 'windows'])) : 'none';
  throw new Error(`waited ${seconds} s for ${what}; the last state: ${shown}`);
}

// Waits until the run has ended (the page has written its final state); fails after `seconds`.
export async function waitFinished(page, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const done = await page.evaluate(() => document.documentElement.dataset.finished);
    if (done !== undefined) return Number(done);
    await new Promise(r => setTimeout(r, 250));
  }
  const last = await state(page);
  throw new Error(`the run did not end within ${seconds} s; the last state: ${JSON.stringify(last && pick(last, ['frames', 'seconds']))}`);
}

export function pick(o, keys) {
  const out = {};
  for (const k of keys) if (k in o) out[k] = o[k];
  return out;
}

// Distinct colours of a PNG (decoded by the page itself), a blank frame has one or two.
export async function distinctColours(page, png) {
  return page.evaluate(async b64 => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 16) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

// chromium --headless=new --dump-dom --virtual-time-budget of `url`: the final state the page
// wrote into <pre id="state">.
export function dumpDomState(url, profile, seconds = 240) {
  // The headless mode's screen: 540 x 960 (a page's layout, and so the autopilot's touches, follow it).
  const args = ['--headless=new', ...chromiumFlags(), `--user-data-dir=${profile}`, '--window-size=540,960',
                '--virtual-time-budget=100000000',
                '--dump-dom', url];
  const html = execFileSync(chromiumPath(), args, { timeout: seconds * 1000, maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'ignore'] })
    .toString();
  const m = html.match(/<pre id="state">([^<]*)<\/pre>/);
  if (!m || !m[1]) {
    const shown = (html.match(/<div id="(percent|message)"[^>]*>[^<]*<\/div>/g) || []).join(' ');
    throw new Error(`the dumped page holds no final state in <pre id="state"> (${shown || html.length + ' bytes'})`);
  }
  const text = m[1].replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  return JSON.parse(text);
}
