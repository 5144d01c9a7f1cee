#!/usr/bin/python3
"""paths.py FOLDER... -- FILE...: no FILE (zandrel.exe, its installer) holds a
path of the machine that built it: of a FOLDER (the checkout, the build
folder, the folder the Windows Qt is built and kept in) or of the home folder
or the temporary one (/tmp, $TMPDIR), among its strings as `strings -a` finds
them (4 or more printable ASCII characters in a row) and as Windows keeps them
(the same in UTF-16). Each string that does is printed.
"""
import os
import re
import sys
import tempfile

separator = sys.argv.index("--")
folders = set(sys.argv[1:separator] + [os.path.expanduser("~"), "/tmp", tempfile.gettempdir()])
files = sys.argv[separator + 1:]
folders |= {os.path.realpath(folder) for folder in folders}
folders = sorted(folder.rstrip("/") for folder in folders if folder.rstrip("/"))
print("folders:", " ".join(folders))
# A folder's own path, or a path below it: not a longer name that begins the
# same (/tmpfs), nor the end of another path (/srv/work/main), nor one of the
# player's Windows (C:/tmp, where Qt looks when Windows names no temporary
# folder).
path = re.compile("|".join(rf"(?<![\w.-])(?<![A-Za-z]:){re.escape(folder)}(?![\w.-])" for folder in folders))


def strings(data):
    """The printable runs of data: 8-bit, then UTF-16 (little-endian)."""
    for match in re.finditer(rb"[\x20-\x7e\t]{4,}", data):
        yield match.group().decode("ascii")
    for match in re.finditer(rb"(?:[\x20-\x7e\t]\x00){4,}", data):
        yield match.group().decode("utf-16-le")


failures = 0
for name in files:
    found = sorted({text for text in strings(open(name, "rb").read()) if path.search(text)})
    print(f"{'FAIL' if found else 'ok  '} {name}: {len(found)} strings with a path of the building machine")
    for text in found:
        print("    ", text)
    failures += bool(found)
sys.exit(1 if failures else 0)
