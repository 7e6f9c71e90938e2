// The page in a real browser: serves build/web on localhost, opens it in headless Chromium
// (software WebGL) and checks that the autopilot wins level 2, that the progress outlasts a
// reload, that touches on the wheel and the pedal drive the roller, and takes a screenshot.
// Usage: node browser_test.cjs PAGE_DIR OUT_DIR [--figures]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [pageDir, outDir] = process.argv.slice(2);
const figures = process.argv.includes('--figures');
const kChromium = process.env.GB_CHROMIUM || '/usr/bin/chromium';
const kAutopilotTimeoutMs = 20 * 60 * 1000;
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log((ok ? 'PASS ' : 'FAIL ') + name + (detail ? ': ' + detail : ''));
}

// Files of the page folder only, on the loopback address.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A browser of its own, on a new empty profile, that keeps its storage across reloads.
async function openBrowser(options) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'groundbreak-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox refuses to start as root.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium, headless: true, args, viewport: { width: 1280, height: 720 }, ...options,
  });
  return { context, close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

// Resolves with the first console line that matches one of the patterns.
function consoleLine(page, patterns, timeoutMs) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no console line like ' + patterns.join(' or '))), timeoutMs);
    page.on('console', msg => {
      const text = msg.text();
      if (patterns.some(p => p.test(text))) { clearTimeout(timer); resolve(text); }
    });
  });
}

async function storageSettled(page) {
  await page.waitForFunction(() => window.Module && Module.gbExitCode !== undefined && !Module.gbStorageBusy, null,
                             { timeout: 60000 });
}

// Level 2 by the autopilot, then the kept progress after a reload.
async function autopilotAndReload(base) {
  const browser = await openBrowser({});
  const page = await browser.context.newPage();
  const log = [];
  page.on('console', msg => log.push(msg.text()));
  page.on('pageerror', e => log.push('page error: ' + e.message));
  const result = consoleLine(page, [/autopilot: level 2 (complete|failed|time up)/], kAutopilotTimeoutMs);
  await page.goto(base + '/?level=2&autopilot');
  let line = '';
  try { line = await result; } catch (e) { line = e.message; }
  check('autopilot wins level 2 in the page', /autopilot: level 2 complete in [0-9]+\.[0-9] s/.test(line), line);
  await storageSettled(page).catch(() => {});

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.gbSceneShown && Module.gbSceneShown.MainMenu !== undefined, null,
                             { timeout: 120000 }).catch(() => {});
  const kept = await page.evaluate(() => {
    try { return JSON.parse(FS.readFile('/data/prefs.json', { encoding: 'utf8' })); } catch (e) { return null; }
  });
  const levels = kept && kept.levelno;
  check('progress kept after a reload', Number(levels) >= 3, 'levelno ' + JSON.stringify(levels));
  if (failed) fs.writeFileSync(path.join(outDir, 'autopilot-console.txt'), log.join('\n'));
  await browser.close();
}

// The share of pixels of the 3D view (below the top strip, between the side columns) that
// differ clearly between two screenshots, measured in the page.
function viewChange(page, before, after) {
  return page.evaluate(async ([a, b]) => {
    const load = src => new Promise(resolve => { const i = new Image(); i.onload = () => resolve(i); i.src = 'data:image/png;base64,' + src; });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const c = document.createElement('canvas');
    c.width = ia.width;
    c.height = ia.height;
    const g = c.getContext('2d');
    const area = [290, 90, 700, 350];
    g.drawImage(ia, 0, 0);
    const da = g.getImageData(...area).data;
    g.drawImage(ib, 0, 0);
    const db = g.getImageData(...area).data;
    let changed = 0;
    for (let i = 0; i < da.length; i += 4)
      if (Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]) > 48) changed++;
    return changed / (da.length / 4);
  }, [before.toString('base64'), after.toString('base64')]);
}

// A device with touch: the page plays by the touch rules; fingers on the gas pedal and the
// wheel (where the HUD puts them at 1280x720) drive the roller off its start.
async function touchDrive(base) {
  const browser = await openBrowser({ hasTouch: true, isMobile: true });
  const page = await browser.context.newPage();
  await page.goto(base + '/?level=2&controls=Steering');
  await page.waitForFunction(() => window.Module && Module.gbScene === 'GamePlay' && Module.gbFrames > 10, null,
                             { timeout: 120000 });
  const cdp = await browser.context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const tap = async point => { await touch('touchStart', [point]); await page.waitForTimeout(300); await touch('touchEnd', []); };
  await page.waitForTimeout(2000);
  await tap({ x: 200, y: 355, id: 0 });   // the objective panel's OK
  await page.waitForTimeout(2000);
  const still = await page.screenshot();
  await page.waitForTimeout(3000);
  const idle = await page.screenshot();
  const pedal = { x: 1205, y: 590, id: 1 };
  const wheel = { x: 170, y: 460, id: 2 };
  await touch('touchStart', [pedal]);
  await touch('touchStart', [pedal, wheel]);
  for (let i = 1; i <= 30; i++) {
    await touch('touchMove', [pedal, { ...wheel, x: wheel.x + Math.min(i, 10) * 6, y: wheel.y + Math.min(i, 10) * 2 }]);
    await page.waitForTimeout(100);
  }
  const driven = await page.screenshot();
  await touch('touchEnd', []);
  const idleChange = await viewChange(page, still, idle), drivenChange = await viewChange(page, idle, driven);
  check('touches on the wheel and the gas pedal drive the roller', drivenChange > 0.05 && drivenChange > 3 * idleChange,
        (100 * drivenChange).toFixed(1) + '% of the view changed while driving, ' + (100 * idleChange).toFixed(1) + '% standing');
  fs.writeFileSync(path.join(outDir, 'web-level2-touch.png'), driven);
  await browser.close();
}

// The figures: page open to the main menu (consent given once before), and frames per
// second of level 8 as it runs.
async function measure(base) {
  const browser = await openBrowser({});
  const page = await browser.context.newPage();
  await page.goto(base + '/');
  await page.waitForFunction(() => window.Module && Module.gbScene === 'ConsentSplash' && Module.gbFrames > 5, null, { timeout: 120000 });
  await page.mouse.click(770, 525);   // "Yes"
  await page.waitForFunction(() => Module.gbSceneShown && Module.gbSceneShown.MainMenu !== undefined, null, { timeout: 120000 });
  await page.waitForTimeout(2000);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.gbSceneShown && Module.gbSceneShown.MainMenu !== undefined, null, { timeout: 120000 });
  const menuMs = await page.evaluate(() => Module.gbSceneShown.MainMenu);
  await page.goto(base + '/?level=8');
  await page.waitForFunction(() => window.Module && Module.gbScene === 'GamePlay' && Module.gbFrames > 10, null, { timeout: 120000 });
  await page.waitForTimeout(3000);
  const start = await page.evaluate(() => [Module.gbFrames, performance.now()]);
  await page.waitForTimeout(20000);
  const end = await page.evaluate(() => [Module.gbFrames, performance.now()]);
  const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  console.log('figure: page open to main menu ' + (menuMs / 1000).toFixed(2) + ' s; level 8 at ' + fps.toFixed(1) + ' frames per second');
  await browser.close();
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(pageDir);
  const base = 'http://127.0.0.1:' + server.address().port;
  try {
    await autopilotAndReload(base);
    await touchDrive(base);
    if (figures) await measure(base);
  } catch (e) {
    check('browser run', false, e.stack || String(e));
  }
  server.close();
  console.log('web: ' + passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

main();
