// The one local static host for the web build: `./dev web-play` (play.mjs),
// the browser tests (tests/web/) and the benchmark (bench/web/) all serve the
// site through it, on 127.0.0.1 only. It serves as a static host does: each
// file with its type and Cache-Control: no-cache, so the page and its service
// worker are checked at every visit; on request, text compressed (brotli
// where the browser takes it, else gzip; each file compressed once, ahead, at
// the highest level, as hosts that compress ahead do) and a validator (ETag)
// on every file. For the tests it can misbehave on purpose: a wrong type for
// the wasm, a connection cut half-way through it. It logs every response with
// the bytes that went out, so a visit's transfer is read off the wire.
//
// Node's own modules only: playing needs no npm package.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { brotliCompressSync, constants as zlib, gzipSync } from "node:zlib";

// The type of each file the site holds, as every static host should send it.
export const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/vnd.microsoft.icon",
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
// them, both encodings (made when first asked for).
async function load(file, compress) {
  const raw = await readFile(file);
  const extension = extname(file);
  const entry = { raw, extension, type: TYPES[extension] ?? "application/octet-stream",
                  etag: '"' + createHash("sha256").update(raw).digest("hex").slice(0, 16) + '"' };
  if (compress && COMPRESSED.has(extension)) {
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

// serveSite(site, options) -> {url, origin, port, requests, log, close()}.
//
// `site` is the built site's folder, served under the path options.base ("/"
// by default, or "/games/zandrel/" as on a shared host), or a map of URL
// prefixes to folders, each prefix searched in its folders' order
// ({"/game/": [site], "/floor/": [floor, site]}: the bench's one-line page
// borrows the game's face that way). `url` is the first prefix's address.
//
// options: base; compress (brotli and gzip, as above) and etags (an ETag on
// every file, 304 to a request that names it), both off by default; port (0,
// any free one, by default); wasmType (the type to send the wasm with);
// cutWasm (send half of the wasm, then drop the connection); flaky (drop
// every other connection unanswered). The last three are read at every
// request: a test may change them while the site is served.
//
// `requests` holds the path of every request as it came; `log` holds {at,
// path, status, encoding, body, raw, gzip, wire, destination, referrer} for
// every response, `body` the bytes of its body as sent, `gzip` what they
// would be with gzip alone, `wire` those with the status line and headers.
export async function serveSite(site, options = {}) {
  const tree = typeof site === "string" ? { [options.base ?? "/"]: [site] } : site;
  const compress = options.compress === true;
  const etags = options.etags === true;
  const cache = new Map(); // file -> {size, mtime, entry: Promise}
  const requests = [];
  const log = [];
  let flaky = 0;
  const started = process.hrtime.bigint();
  const since = () => Number(process.hrtime.bigint() - started) / 1e6;

  // A file is read again when it changed, so a site built anew while it is
  // served is served anew.
  async function entryOf(file) {
    let now;
    try {
      now = await stat(file);
    } catch {
      return null;
    }
    if (!now.isFile())
      return null;
    let kept = cache.get(file);
    if (!kept || kept.size !== now.size || kept.mtime !== now.mtimeMs) {
      kept = { size: now.size, mtime: now.mtimeMs, entry: load(file, compress).catch(() => null) };
      cache.set(file, kept);
    }
    return kept.entry;
  }

  async function find(path) {
    for (const [prefix, folders] of Object.entries(tree)) {
      if (!path.startsWith(prefix))
        continue;
      const rest = path.slice(prefix.length) || "index.html";
      for (const folder of folders) {
        const file = normalize(join(folder, rest.endsWith("/") ? rest + "index.html" : rest));
        if (!file.startsWith(normalize(folder + sep)))
          return null;
        const entry = await entryOf(file);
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
    requests.push(path);
    if (options.flaky === true && flaky++ % 2 === 0) {
      request.socket.destroy();
      return;
    }
    const entry = request.method === "GET" || request.method === "HEAD" ? await find(path) : null;
    let status = 200;
    let body = Buffer.alloc(0);
    let encoding = null;
    let cut = false;
    if (!entry) {
      status = 404;
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": 0 });
    } else if (etags && request.headers["if-none-match"] === entry.etag) {
      status = 304;
      response.writeHead(304, { ETag: entry.etag, "Cache-Control": "no-cache" });
    } else {
      encoding = encodingFor(request, entry);
      body = encoding ? entry[encoding] : entry.raw;
      const wasm = entry.extension === ".wasm";
      const headers = { "Content-Type": wasm && options.wasmType ? options.wasmType : entry.type,
                        "Content-Length": body.length, "Cache-Control": "no-cache" };
      if (etags)
        headers.ETag = entry.etag;
      if (entry.gzip)
        headers.Vary = "Accept-Encoding";
      if (encoding)
        headers["Content-Encoding"] = encoding;
      response.writeHead(200, headers);
      cut = wasm && options.cutWasm === true;
    }
    const head = Buffer.byteLength(response._header ?? "");
    if (request.method === "HEAD")
      body = Buffer.alloc(0);
    if (cut) {
      // Half of it, then the connection goes.
      body = body.subarray(0, body.length >> 1);
      response.write(body, () => response.destroy());
    } else {
      response.end(body);
    }
    log.push({ at, path, status, encoding, body: body.length, wire: head + body.length,
               raw: entry?.raw.length ?? 0, gzip: status === 200 ? (entry.gzip ?? entry.raw).length : 0,
               destination: request.headers["sec-fetch-dest"] ?? "", referrer: referrerOf(request) });
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port ?? 0, "127.0.0.1", resolve);
  });
  const { port } = server.address();
  const origin = `http://127.0.0.1:${port}`;
  return {
    url: origin + Object.keys(tree)[0],
    origin,
    port,
    requests,
    log,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
