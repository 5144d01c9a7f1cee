// A static host for the tests, on 127.0.0.1 only: serves the built site as
// any static host would, records every request, and can misbehave on purpose
// (a wrong type for the wasm, a connection cut half-way through it).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/vnd.microsoft.icon",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// serveSite(dir, {wasmType, cutWasm, port, base}) -> {url, requests, close()};
// the site stands under the path `base` ("/" by default), as on a shared host.
export async function serveSite(dir, options = {}) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const whole = decodeURIComponent(new URL(request.url, "http://host").pathname);
    requests.push(whole);
    const base = options.base ?? "/";
    if (!whole.startsWith(base)) {
      response.writeHead(404).end();
      return;
    }
    const path = "/" + whole.slice(base.length);
    const file = normalize(join(dir, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(normalize(dir))) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const extension = extname(file);
    const type = extension === ".wasm" && options.wasmType ? options.wasmType : TYPES[extension];
    response.writeHead(200, { "Content-Type": type ?? "application/octet-stream", "Content-Length": body.length,
                              "Cache-Control": "no-cache" });
    if (extension === ".wasm" && options.cutWasm) {
      // Half of it, then the connection goes.
      response.write(body.subarray(0, body.length >> 1), () => response.destroy());
      return;
    }
    response.end(body);
  });
  await new Promise((resolve) => server.listen(options.port ?? 0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}${options.base ?? "/"}`,
    port,
    requests,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
