#!/usr/bin/env python3
"""`make serve-web`: serves build-web/dist. The page needs no special headers (the build uses no
threads, so no cross-origin isolation); it is served uncached, so a rebuild shows on reload.

usage: serve.py [--port N] [--bind ADDRESS] [FOLDER]"""
import argparse
import functools
import http.server
import pathlib


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1",
                        help="0.0.0.0 to let a phone on the same network open the page")
    parser.add_argument("folder", nargs="?",
                        default=str(pathlib.Path(__file__).resolve().parents[2] / "build-web/dist"))
    options = parser.parse_args()
    folder = pathlib.Path(options.folder)
    if not (folder / "index.html").is_file():
        raise SystemExit(f"serve.py: {folder} holds no index.html: run make web first")
    handler = functools.partial(Handler, directory=str(folder))
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        print(f"serving {folder} on http://{options.bind}:{options.port}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
