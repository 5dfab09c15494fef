#!/usr/bin/env python3
"""Serves the browser version's folder over HTTP: the .wasm with its own type, nothing cached
(a rebuilt game is what the next reload gets). Prints the address to open.
Usage: web_serve.py SITE_DIR [--host HOST] [--port PORT]
"""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if getattr(self, "quiet", False):
            return
        super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser version of Harvester Isles")
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    Handler.quiet = args.quiet
    handler = functools.partial(Handler, directory=args.site)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        print(f"play: cannot serve on {args.host}:{args.port} ({e.strerror}); try --port N", file=sys.stderr)
        return 1
    port = server.server_address[1]
    print(f"play: Harvester Isles is at http://{'127.0.0.1' if args.host in ('127.0.0.1', 'localhost') else args.host}:{port}/", flush=True)
    if args.host == "0.0.0.0":
        try:
            addresses = sorted({a for a in socket.gethostbyname_ex(socket.gethostname())[2]
                                if not a.startswith("127.")})
        except OSError:
            addresses = []
        for a in addresses:
            print(f"play: on a phone in the same network open http://{a}:{port}/", flush=True)
    print("play: Ctrl-C stops the server", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
