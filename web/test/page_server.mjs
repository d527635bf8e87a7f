// What the browser test and the benchmark share: the files of web/dist
// served on a free local port, and Debian's chromium, headless, driven by
// puppeteer-core (LUMTAR_CHROMIUM names another browser executable).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const dist = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../dist");

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                 ".wasm": "application/wasm" };

// Starts the server and the browser; `extraArgs` go to chromium. Returns
// the page's address and a close() that ends both.
export async function startPage(extraArgs = []) {
  const server = http.createServer((request, response) => {
    // Only files inside web/dist: a request is normalised before it is
    // looked up, so "../" cannot leave the folder.
    const name = path.join(dist, path.normalize(decodeURIComponent(
        new URL(request.url, "http://x").pathname)).replace(/^[/\\]+/, "") || "index.html");
    if (!name.startsWith(dist) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[path.extname(name)] || "application/octet-stream" });
    response.end(fs.readFileSync(name));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const browser = await puppeteer.launch({
    executablePath: process.env.LUMTAR_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", ...extraArgs],
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}
