#!/usr/bin/python3
"""Serves the built site (./dev web-play) on 127.0.0.1, on a free port, and
opens it in the player's browser. Only this machine can reach it.

Usage: serve.py SITE-DIRECTORY
"""
import functools
import http.server
import sys
import webbrowser


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # What every static host should send with the game's files.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # The service worker and the page are checked for a new build at
        # every visit.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    handler = functools.partial(SiteHandler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        address = "http://127.0.0.1:%d/" % server.server_address[1]
        print("Zandrel is served at %s (Ctrl+C stops it)" % address, flush=True)
        webbrowser.open(address)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
