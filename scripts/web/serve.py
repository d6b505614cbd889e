#!/usr/bin/env python3
"""`make serve-web`: serves build-web/dist. The page needs no special headers (the build uses no
threads, so no cross-origin isolation). A file with a gzip copy beside it (FILE.gz, written by the
build) goes out as that copy with `Content-Encoding: gzip` to a browser that accepts it. The game's
files carry the build in their names and are cached for good; the page, the service worker and
the rest are checked again on every load, so a rebuild shows on reload.

usage: serve.py [--port N] [--bind ADDRESS] [FOLDER]"""
import argparse
import functools
import http.server
import os
import pathlib
import re

VERSIONED = re.compile(r"^/decant-[0-9a-f]{12}\.(js|wasm|data)$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path + ".gz"):
            return super().send_head()
        try:
            packed = open(path + ".gz", "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(packed.fileno()).st_size))
        self.end_headers()
        return packed

    def end_headers(self):
        self.send_header("Vary", "Accept-Encoding")
        if VERSIONED.match(self.path.split("?")[0]):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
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
