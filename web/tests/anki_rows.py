#!/usr/bin/env python3
"""Prints the rows of every table of an Anki package's collection as JSON,
each table's rows in the order of their rowids, for the browser tests to
compare the page's package with kartei's.
  anki_rows.py PACKAGE"""
import json
import sqlite3
import sys
import tempfile
import zipfile
from pathlib import Path


def main():
    with zipfile.ZipFile(sys.argv[1]) as package, tempfile.TemporaryDirectory() as folder:
        collection = Path(folder) / "collection.anki2"
        collection.write_bytes(package.read("collection.anki2"))
        media = package.read("media").decode()
        database = sqlite3.connect(collection)
        tables = [name for (name,) in database.execute(
            "select name from sqlite_master where type = 'table' order by name")]
        rows = {table: [list(row) for row in database.execute(f"select * from {table} order by rowid")]
                for table in tables}
        database.close()
    json.dump({"names": sorted(zipfile.ZipFile(sys.argv[1]).namelist()), "media": media, "rows": rows},
              sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
