#!/usr/bin/env python3
"""Builds the web edition's one HTML file: the page with its style, the
module's script, the page's scripts and the WebAssembly (gzipped, as base64) inlined,
and a Content-Security-Policy that allows exactly the inlined style and
script (by their hashes) and compiling the WebAssembly, and no request of
any kind."""
import argparse
import base64
import gzip
import hashlib
from pathlib import Path

SCRIPTS = ["card_table.js", "editing.js", "table_import.js", "app.js"]


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--page", type=Path, required=True, help="the folder of index.html, style.css and the scripts")
    arguments.add_argument("--module", type=Path, required=True, help="the module's script from Emscripten")
    arguments.add_argument("--wasm", type=Path, required=True, help="the module's WebAssembly")
    arguments.add_argument("--library", type=Path, action="append", default=[],
                           help="a script the page's scripts use (fflate), inlined before them")
    arguments.add_argument("--output", type=Path, required=True)
    options = arguments.parse_args()

    style = "\n" + (options.page / "style.css").read_text() + "\n"
    script = "\n" + "\n".join(
        [options.module.read_text()] + [library.read_text() for library in options.library]
        + [(options.page / name).read_text() for name in SCRIPTS]) + "\n"
    # A script cannot close its own element early.
    assert "</script" not in script.lower()
    # Gzipped, for the browser's own DecompressionStream: SQLite makes the
    # WebAssembly too large to carry as it is.
    wasm = base64.b64encode(gzip.compress(options.wasm.read_bytes(), compresslevel=9, mtime=0)).decode()

    policy = "; ".join([
        "default-src 'none'",
        f"script-src {source_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {source_hash(style)}",
        "img-src data:",
        "connect-src 'none'",
        "form-action 'none'",
        "base-uri 'none'",
    ])
    page = (options.page / "index.html").read_text()
    for mark, text in [
        ("@CSP@", policy),
        ("@STYLE@", f"<style>{style}</style>"),
        ("@WASM@", f'<script type="application/octet-stream" id="kartei-wasm">{wasm}</script>'),
        ("@SCRIPT@", f"<script>{script}</script>"),
    ]:
        assert page.count(mark) == 1, mark
        page = page.replace(mark, text)
    options.output.write_text(page)


if __name__ == "__main__":
    main()
