// The page in a real browser: Debian's chromium, headless, driven by
// puppeteer-core over the files of web/dist served from here.
//   node web/test/page_test.mjs LUMTAR_CLI
// Each check prints "ok" or "FAIL" with its reason; the exit status is 1
// when one failed. LUMTAR_CHROMIUM names another browser executable.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startPage } from "./page_server.mjs";

const cli = path.resolve(process.argv[2] || "build/src/cli/lumtar-cli");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "lumtar-web-test-"));

// Sites of the checks; longitudes east negative, as the program takes them.
const kSites = [
  { name: "A 47.25 N 9.59 E", latitude: "47.25", longitude: "-9.59", zone: "-15" },
  { name: "B 33.9 S 18.4 E", latitude: "-33.9", longitude: "-18.4", zone: "-30" },
  { name: "C 60.2 N 24.9 E", latitude: "60.2", longitude: "-24.9", zone: "-30" },
];
// Every kind of the list with a construction: kind-list entry and variant
// (the umbrella's plane; the altitude dials; the azimuthal dial's circles
// x 4 + spacing; the cylinder dials). `plane`: a face whose declination
// the checks turn to the equator.
const kKinds = [
  { name: "horizontal", entry: 0, variant: 0 },
  { name: "vertical", entry: 1, variant: 0, plane: true },
  { name: "inclining", entry: 2, variant: 0, plane: true },
  { name: "umbrella, horizontal", entry: 3, variant: 0 },
  { name: "umbrella, inclined", entry: 3, variant: 1, plane: true },
  { name: "umbrella, vertical", entry: 3, variant: 2, plane: true },
  { name: "quadrant", entry: 4, variant: 0 },
  // At 60.2 N its 200 mm disc would need a gnomon beyond the longest.
  { name: "Habermel I", entry: 4, variant: 1,
    says: { C: "The gnomon of a " } },
  { name: "Habermel II", entry: 4, variant: 2 },
  { name: "azimuthal, dates, equal spacing", entry: 5, variant: 0 },
  { name: "azimuthal, dates, horizontoscope", entry: 5, variant: 1 },
  { name: "azimuthal, altitudes, stereographic", entry: 5, variant: 6 },
  { name: "azimuthal, altitudes, orthographic", entry: 5, variant: 7 },
  { name: "shepherd's", entry: 6, variant: 0 },
  { name: "hat", entry: 6, variant: 1 },
  { name: "polar-style cylinder", entry: 6, variant: 2 },
  { name: "Hidokei", entry: 7, variant: 0 },
  { name: "ring", entry: 8, variant: 0 },
  { name: "compressed", entry: 9, variant: 0 },
  { name: "mean-time", entry: 10, variant: 0 },
  { name: "Sawyer", entry: 11, variant: 0 },
  { name: "Peaucellier", entry: 12, variant: 0 },
];

let failures = 0;
function check(condition, what, detail = "") {
  console.log(`${condition ? "ok  " : "FAIL"} ${what}${!condition && detail ? ": " + detail : ""}`);
  if (!condition) failures++;
  return condition;
}

const { url, browser, close } = await startPage(["--lang=en-US"]);
const page = await browser.newPage();
const pageErrors = [];
page.on("pageerror", (e) => pageErrors.push(e.message));
await page.setViewport({ width: 1400, height: 900 });

async function drawnCount() {
  return page.$eval("#sheet", (s) => Number(s.dataset.drawn || 0));
}
async function messages() {
  return page.$eval("#messages", (m) => m.textContent);
}
// Types `value` into the input `selector` and leaves it (the change event).
async function enter(selector, value) {
  await page.$eval(selector, (input, v) => {
    input.value = v;
    input.dispatchEvent(new Event("change"));
  }, value);
}
async function chooseKind(kind) {
  await page.$eval("#kind", (select, entry) => {
    select.value = String(entry);
    select.dispatchEvent(new Event("change"));
  }, kind.entry);
  const variants = await page.$eval("#variant", (select) => select.options.length);
  if (variants > 0) {
    await page.$eval("#variant", (select, variant) => {
      select.value = String(variant);
      select.dispatchEvent(new Event("change"));
    }, kind.variant);
  }
}
async function enterSite(site) {
  await enter("#latitude", site.latitude);
  await enter("#longitude", site.longitude);
  await enter("#zone_meridian", site.zone);
}
function pageFile(format) {
  return page.evaluate((f) => Array.from(window.lumtarPage.fileBytes(f)), format)
      .then((a) => Buffer.from(a));
}

// The coordinate list of lumtar-cli for the settings file `settings`.
function cliCoordinates(settings) {
  const lum = path.join(scratch, "model.lum");
  const out = path.join(scratch, "cli.txt");
  fs.writeFileSync(lum, settings);
  execFileSync(cli, ["draw", "--format", "coords", "-o", out, "--settings", lum, "--lang", "en"],
               { stdio: ["ignore", "ignore", "pipe"] });
  return fs.readFileSync(out);
}

// Two coordinate lists agree: the same lines and words, every number
// within `tolerance` (the lists print hundredths of a millimetre).
function compareLists(ours, theirs, tolerance) {
  const a = ours.toString("latin1").split(/\r?\n/);
  const b = theirs.toString("latin1").split(/\r?\n/);
  if (a.length !== b.length) return `${a.length} lines against ${b.length}`;
  let largest = 0;
  for (let i = 0; i < a.length; i++) {
    const x = a[i].trim().split(/\s+/), y = b[i].trim().split(/\s+/);
    if (x.length !== y.length) return `line ${i + 1}: "${a[i]}" against "${b[i]}"`;
    for (let k = 0; k < x.length; k++) {
      const p = Number(x[k]), q = Number(y[k]);
      if (x[k] === y[k]) continue;
      if (Number.isNaN(p) || Number.isNaN(q)) return `line ${i + 1}: "${a[i]}" against "${b[i]}"`;
      largest = Math.max(largest, Math.abs(p - q));
      if (Math.abs(p - q) > tolerance + 1e-9) return `line ${i + 1}: "${a[i]}" against "${b[i]}"`;
    }
  }
  return largest;
}

try {
  // 1. The page loads and draws the default dial.
  const start = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready=true]", { timeout: 60000 });
  check(await page.$("#sheet svg") !== null, `the page loads and draws the default dial (${Date.now() - start} ms)`);
  // The labels of the site step in each language, from its text table
  // (resources/texts/, entry 1144 without its accelerator and colon).
  let form;
  for (const [code, latitude] of [["de", "Breite"], ["it", "Latitudine"], ["es", "Latitud"],
                                  ["en", "Latitude"]]) {
    await page.$eval("#language", (s, c) => {
      s.value = c;
      s.dispatchEvent(new Event("change"));
    }, code);
    form = await page.evaluate(() => window.lumtarPage.form());
    const shown = await page.$eval("#site label span", (s) => s.textContent);
    check(form.language === code && shown === latitude,
          `language ${code}: the latitude is labelled "${latitude}"`, shown);
  }

  // 2. Every kind draws at A, B and C, and its coordinate list is
  // lumtar-cli's for the same model.
  for (const site of kSites) {
    await enterSite(site);
    check((await messages()) === "", `site ${site.name} accepted`, await messages());
    for (const kind of kKinds) {
      const before = await drawnCount();
      await chooseKind(kind);
      // A vertical or inclined face turns to the equator in the south.
      const south = site.latitude.startsWith("-");
      const declination = await page.$("input[name=WallDeclination]");
      if (declination && kind.plane)
        await enter("input[name=WallDeclination]", south ? "170" : "-11.7");
      const drawn = (await drawnCount()) > before && (await page.$("#sheet svg")) !== null;
      const said = await messages();
      const expected = kind.says?.[site.name[0]];
      const told = expected ? said.startsWith(expected) : said === "";
      if (!check(drawn && told, `${kind.name} dial draws at ${site.name}` +
                 (expected ? ` and says "${expected}…"` : ""), said))
        continue;
      const ours = await pageFile("coords");
      const theirs = cliCoordinates(await pageFile("settings"));
      const result = compareLists(ours, theirs, 0.01);
      check(typeof result === "number",
            `${kind.name} at ${site.name}: the page's coordinate list is lumtar-cli's` +
            (typeof result === "number" ? ` (largest difference ${result.toFixed(3)} mm)` : ""),
            String(result));
    }
  }

  // 3. A bad value gets the field's message and leaves the last good drawing.
  await enterSite(kSites[0]);
  await chooseKind(kKinds[1]);
  const sheet = await page.$eval("#sheet", (s) => s.innerHTML);
  const count = await drawnCount();
  // The reader's own message for a text that is no number (the English
  // message table), the range message naming the field otherwise.
  const label = form.rows.find((r) => r.name === "GnomonHeight").label;
  for (const [bad, expected] of [["abc", "This is not a real number !"],
                                 ["1e9", "This is not a real number !"],
                                 ["-5", label], ["5000", label]]) {
    await enter("input[name=GnomonHeight]", bad);
    const said = await messages();
    check(said.includes(expected),
          `gnomon height "${bad}" is refused with the field's message`, said);
    check(await page.$eval("input[name=GnomonHeight]", (i) => i.getAttribute("aria-invalid")) === "true",
          `gnomon height "${bad}": the field is marked`);
    check((await page.$eval("#sheet", (s) => s.innerHTML)) === sheet && (await drawnCount()) === count,
          `gnomon height "${bad}": the last good drawing stays`);
  }
  await enter("input[name=GnomonHeight]", "40");
  check((await messages()) === "" && (await drawnCount()) === count + 1,
        "a good value afterwards draws again");

  // 4. A settings file round-trips: saved, changed, loaded from disk.
  const saved = await pageFile("settings");
  await enter("input[name=GnomonHeight]", "55");
  await chooseKind(kKinds[0]);
  const file = path.join(scratch, "round.lum");
  fs.writeFileSync(file, saved);
  const input = await page.$("#load");
  await input.uploadFile(file);
  await page.waitForFunction(() => document.querySelector("#kind").value === "1", { timeout: 10000 })
      .catch(() => {});
  check((await page.$eval("input[name=GnomonHeight]", (i) => i.value)).startsWith("40"),
        "the loaded settings file gives its values back to the form");
  check(Buffer.compare(await pageFile("settings"), saved) === 0,
        "the settings file written after loading is the file loaded");

  // 5. verify runs in the page.
  const table = await page.evaluate(() => window.lumtarPage.verify());
  check(/result: every distance within/.test(table), "verify in the page: every distance within tolerance",
        table);

  // 6. The downloads: SVG, DXF and HPGL are lumtar-cli's files for the
  // model, byte for byte.
  for (const [format, option] of [["svg", "svg"], ["dxf", "dxf"], ["hpgl", "hpgl"]]) {
    const lum = path.join(scratch, "model.lum");
    const out = path.join(scratch, "cli." + format);
    fs.writeFileSync(lum, await pageFile("settings"));
    execFileSync(cli, ["draw", "--format", option, "-o", out, "--settings", lum, "--lang", "en"],
                 { stdio: ["ignore", "ignore", "pipe"] });
    const ours = await pageFile(format);
    check(ours.length > 0 && Buffer.compare(ours, fs.readFileSync(out)) === 0,
          `the page's ${format.toUpperCase()} file is lumtar-cli's`,
          `${ours.length} bytes against ${fs.statSync(out).size}`);
  }

  check(pageErrors.length === 0, "no error in the page", pageErrors.join("; "));
  if (process.env.LUMTAR_SCREENSHOT) {
    await enterSite(kSites[0]);
    await chooseKind(kKinds[1]);
    await page.screenshot({ path: process.env.LUMTAR_SCREENSHOT });
  }
} catch (e) {
  check(false, "the browser test ran to its end", e.stack || String(e));
} finally {
  await close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
console.log(failures === 0 ? "web-test: every check passed" : `web-test: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
