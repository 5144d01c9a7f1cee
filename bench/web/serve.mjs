// A static host for the web benchmark, on 127.0.0.1 only, serving as a host
// serves a static site: each file with its type, text compressed (brotli
// where the browser takes it, else gzip; each file compressed once, ahead, at
// the highest level, as hosts that compress ahead do), a validator and
// Cache-Control: no-cache, so the page and its service worker are checked at
// every visit. It logs every response with the bytes that went out, so a
// visit's transfer is read off the wire.
//
// The site tree is a map of URL prefixes to folders, each prefix searched in
// its folders' order: the one-line page borrows the game's face that way.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { brotliCompressSync, constants as zlib, gzipSync } from "node:zlib";

export const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// What hosts compress: text, and the formats that are not compressed already
// (the wasm, the icon's bitmaps); never the face or the PNGs.
const COMPRESSED = new Set([".html", ".css", ".js", ".wasm", ".svg", ".ico", ".webmanifest", ".txt"]);

export const gzip = (body) => gzipSync(body, { level: 9 });
export const brotli = (body) =>
  brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length } });

// One file as the host keeps it: the raw bytes, and, where it compresses
// them, both encodings.
async function load(file) {
  const raw = await readFile(file);
  const extension = extname(file);
  const entry = { raw, type: TYPES[extension] ?? "application/octet-stream",
                  etag: '"' + createHash("sha256").update(raw).digest("hex").slice(0, 16) + '"' };
  if (COMPRESSED.has(extension)) {
    entry.gzip = gzip(raw);
    entry.br = brotli(raw);
  }
  return entry;
}

// The encoding this request gets: brotli, gzip or none, by Accept-Encoding.
function encodingFor(request, entry) {
  if (!entry.gzip)
    return null;
  const accepted = (request.headers["accept-encoding"] ?? "").split(",").map((part) => part.trim().split(";")[0]);
  if (accepted.includes("br"))
    return "br";
  if (accepted.includes("gzip"))
    return "gzip";
  return null;
}

// The path of the page or worker that asked: a service worker's own fetches
// name its script.
function referrerOf(request) {
  try {
    return new URL(request.headers.referer).pathname;
  } catch {
    return "";
  }
}

// serveSite({"/game/": [site], "/floor/": [floor, site]}) ->
//   {origin, log, close()}: log holds {at, path, status, encoding, body, raw,
//   gzip, wire, destination, referrer} for every response, `body` the bytes
//   of its body as sent, `gzip` what they would be with gzip alone, `wire`
//   those with the status line and headers.
export async function serveSite(tree) {
  const cache = new Map();
  const log = [];
  const started = process.hrtime.bigint();
  const since = () => Number(process.hrtime.bigint() - started) / 1e6;

  async function find(path) {
    for (const [prefix, folders] of Object.entries(tree)) {
      if (!path.startsWith(prefix))
        continue;
      const rest = path.slice(prefix.length) || "index.html";
      for (const folder of folders) {
        const file = normalize(join(folder, rest.endsWith("/") ? rest + "index.html" : rest));
        if (!file.startsWith(normalize(folder + sep)))
          return null;
        if (!cache.has(file))
          cache.set(file, load(file).catch(() => null));
        const entry = await cache.get(file);
        if (entry)
          return entry;
      }
    }
    return null;
  }

  const server = createServer(async (request, response) => {
    const at = since();
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://host").pathname);
    } catch {
      path = request.url;
    }
    const entry = request.method === "GET" || request.method === "HEAD" ? await find(path) : null;
    let status = 200;
    let body = Buffer.alloc(0);
    let encoding = null;
    if (!entry) {
      status = 404;
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": 0 });
    } else if (request.headers["if-none-match"] === entry.etag) {
      status = 304;
      response.writeHead(304, { ETag: entry.etag, "Cache-Control": "no-cache" });
    } else {
      encoding = encodingFor(request, entry);
      body = encoding ? entry[encoding] : entry.raw;
      const headers = { "Content-Type": entry.type, "Content-Length": body.length, ETag: entry.etag,
                        "Cache-Control": "no-cache" };
      if (entry.gzip)
        headers.Vary = "Accept-Encoding";
      if (encoding)
        headers["Content-Encoding"] = encoding;
      response.writeHead(200, headers);
    }
    const head = Buffer.byteLength(response._header ?? "");
    if (request.method === "HEAD")
      body = Buffer.alloc(0);
    response.end(body);
    log.push({ at, path, status, encoding, body: body.length, wire: head + body.length,
               raw: entry?.raw.length ?? 0, gzip: status === 200 ? (entry.gzip ?? entry.raw).length : 0,
               destination: request.headers["sec-fetch-dest"] ?? "", referrer: referrerOf(request) });
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    log,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
