// Figures of the page in Debian's chromium, headless (a benchmark: it
// prints, it does not judge).
//   node web/test/page_bench.mjs
// - the transfer of page, loader and module, gzip-compressed;
// - navigation to the default dial drawn;
// - per planar kind, the median of seven draws of the sheet (the module's
//   SVG to the sheet on screen) and of a parameter change to its new SVG.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { dist, startPage } from "./page_server.mjs";

const files = ["index.html", "lumtar.css", "page.js", "lumtar.js", "lumtar.wasm"];
let gzip = 0;
for (const f of files) gzip += zlib.gzipSync(fs.readFileSync(path.join(dist, f)), { level: 9 }).length;
console.log(`transfer, gzip -9: ${(gzip / 1024 / 1024).toFixed(2)} MB (${files.join(", ")})`);

const { url, browser, close } = await startPage();
try {
  for (let run = 0; run < 3; run++) {
    const page = await browser.newPage();
    const start = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("body[data-ready=true]", { timeout: 60000 });
    const loaded = Date.now() - start;
    const figures = await page.evaluate(() => {
      const median = (t) => t.sort((a, b) => a - b)[Math.floor(t.length / 2)].toFixed(1);
      const choose = (id, v) => {
        const s = document.getElementById(id);
        s.value = String(v);
        s.dispatchEvent(new Event("change"));
      };
      const out = { first: window.lumtarPage.timings.first.toFixed(1) };
      for (const [name, entry, variant] of [["horizontal", 0, 0], ["vertical", 1, 0],
                                            ["inclining", 2, 0], ["umbrella", 3, 2]]) {
        choose("kind", entry);
        if (entry === 3) choose("variant", variant);
        const draws = [], changes = [];
        for (let k = 0; k < 7; k++) {
          const s = performance.now();
          window.lumtarPage.draw();
          draws.push(performance.now() - s);
          const gnomon = document.querySelector("input[name=GnomonHeight]");
          gnomon.value = String(30 + k);
          gnomon.dispatchEvent(new Event("change"));
          changes.push(window.lumtarPage.timings.change);
        }
        out[name] = `draw ${median(draws)} ms, change to new SVG ${median(changes)} ms`;
      }
      return out;
    });
    console.log(`run ${run + 1}: navigation to the default dial drawn ${loaded} ms ` +
                `(first draw in the page ${figures.first} ms)`);
    for (const [k, v] of Object.entries(figures)) if (k !== "first") console.log(`  ${k}: ${v}`);
    await page.close();
  }
} finally {
  await close();
}
