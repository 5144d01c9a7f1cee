"""make-font-subset.py REPO OUT_DIR SOURCE_FONT COPYRIGHT_FILE: makes
OUT_DIR/ZandrelSerif.otf and ZandrelSerif.woff2 from the Noto Serif CJK SC
Regular face of SOURCE_FONT, holding the characters that make-font-subset.sh
beside this file describes (those of the sources under REPO among them), and
OUT_DIR/OFL.txt from the licence text in COPYRIGHT_FILE; then checks them.
make-font-subset.sh checks the tools and calls it.
"""
import os
import re
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

repo, out_dir, source_font, copyright_file = sys.argv[1:5]
out_font = os.path.join(out_dir, "ZandrelSerif.otf")
out_web_font = os.path.join(out_dir, "ZandrelSerif.woff2")
out_licence = os.path.join(out_dir, "OFL.txt")

FAMILY = "Zandrel Serif"
PS_NAME = "ZandrelSerif-Regular"
SOURCE_FAMILY = "Noto Serif CJK SC"

# What the program shows today (kept even if the sources change), the
# full-width ！：？ and the ideographic space.
FIXED = ("赌金：开始复位退出你赢了输请充值！真的想吗？确定是否运行时错误类型不匹配下标越界无法程序"
         "馬" "！：？" "\u3000")


# The line of a one-em Song face, in ems: ascent and descent add up to one em
# and there is no gap between lines. The CJK glyphs' ink stays inside it; the
# descenders of some Latin letters and brackets (g, y, Q, parentheses) reach
# below it.
LINE_ASCENT = 0.859
LINE_DESCENT = 0.141


def fail(msg):
    sys.exit("make-font-subset.sh: " + msg)


# --- which face of the collection is Simplified Chinese -----------------------
coll = TTCollection(source_font, lazy=True)
numbers = [i for i, f in enumerate(coll.fonts)
           if f["name"].getDebugName(1) == SOURCE_FAMILY
           and f["name"].getDebugName(2) == "Regular"]
if len(numbers) != 1:
    fail("no single '%s Regular' face in %s" % (SOURCE_FAMILY, source_font))
font_number = numbers[0]

# --- the characters wanted ----------------------------------------------------
wanted = {cp: "ASCII" for cp in range(0x20, 0x7F)}
for ch in FIXED:
    wanted.setdefault(ord(ch), "fixed list")

ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
found_in = {}
SOURCES = {"game": (".h", ".cpp"), "runtime": (".h", ".cpp"), "qt": (".h", ".cpp"),
           "web": (".h", ".cpp", ".html", ".js", ".in")}
for top, suffixes in SOURCES.items():
    root = os.path.join(repo, top)
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(suffixes):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, repo)
            try:
                with open(path, encoding="utf-8-sig") as fh:
                    text = fh.read()
            except UnicodeDecodeError as e:
                fail("%s is not UTF-8: %s" % (rel, e))
            chars = {ord(c) for c in text if ord(c) > 0x7E}
            for m in ESCAPE.finditer(text):
                chars.add(int(m.group(1) or m.group(2), 16))
            for cp in chars:
                if cp > 0x7E and unicodedata.category(chr(cp)) not in ("Cc", "Cf", "Cs"):
                    found_in.setdefault(cp, rel)
extra = 0
for cp, rel in found_in.items():
    if cp not in wanted:
        wanted[cp] = rel
        extra += 1

source = TTFont(source_font, fontNumber=font_number, lazy=True)
cmap = source.getBestCmap()
missing = sorted(cp for cp in wanted if cp not in cmap)
for cp in missing:
    print("warning: U+%04X %s (from %s) is not in %s; left out"
          % (cp, chr(cp), wanted[cp], SOURCE_FAMILY), file=sys.stderr)
    if wanted[cp] in ("ASCII", "fixed list"):
        fail("U+%04X is required but the source font lacks it" % cp)
unicodes = sorted(cp for cp in wanted if cp in cmap)
copyright_notice = source["name"].getDebugName(0)
version = source["name"].getDebugName(5).split(";")[0]
source.close()

# --- subset -------------------------------------------------------------------
options = subset.Options()
options.font_number = font_number
options.layout_features = ["kern"]        # pair kerning for the Latin letters
options.drop_tables += ["BASE", "VORG", "vhea", "vmtx"]  # horizontal text only
options.name_IDs = ["*"]
options.name_languages = ["*"]
options.notdef_outline = True
options.hinting = True                    # keep the CFF stem hints
options.recalc_timestamp = False          # same input, same file
font = subset.load_font(source_font, options, dontLoadGlyphNames=True)
sub = subset.Subsetter(options)
sub.populate(unicodes=unicodes)
sub.subset(font)

# --- rename: a modified version must not go by the original's name -----------
name = font["name"]
for rec in list(name.names):
    if rec.nameID in (1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 21, 22):
        name.names.remove(rec)
new_names = {
    1: FAMILY,
    2: "Regular",
    3: "%s;%s;subset for Zandrel" % (version.replace("Version ", ""), PS_NAME),
    4: FAMILY,
    5: "%s; subset of %s Regular for Zandrel" % (version, SOURCE_FAMILY),
    6: PS_NAME,
}
for nid, text in new_names.items():
    name.setName(text, nid, 3, 1, 0x409)
    name.setName(text, nid, 1, 0, 0)
description = ("A subset of %s Regular (SIL Open Font License 1.1), "
               "renamed, holding only the characters that Zandrel shows, "
               "with a line one em high." % SOURCE_FAMILY)
name.removeNames(nameID=10)
name.setName(description, 10, 3, 1, 0x409)
name.setName(description, 10, 1, 0, 0)

cff = font["CFF "].cff
old_ps = cff.fontNames[0]
cff.fontNames = [PS_NAME]
top = cff.topDictIndex[0]
top.FullName = FAMILY
top.FamilyName = FAMILY
if hasattr(top, "FDArray"):
    for fd in top.FDArray:
        if getattr(fd, "FontName", None):
            fd.FontName = fd.FontName.replace(old_ps, PS_NAME)
font["post"].formatType = 3.0  # no glyph names needed in an OpenType/CFF font

# --- vertical metrics: a line one em high --------------------------------------
# The window's layout is drawn for a Song face whose line is exactly one em:
# "赌金：" at 24 pt takes a 33 px box, the purse's 36 pt digits a 49 px one.
# The source face's line is 1.437 em (ascent 1.151, descent 0.286), which makes
# the labels taller and sets their text lower, the digits below their box.
# The outlines stay as they are; only the line around them changes, alike in
# every table a renderer may read (hhea; OS/2 typographic and Windows
# metrics), so no renderer's choice of table gives another line.
upm = font["head"].unitsPerEm
ascent, descent = round(upm * LINE_ASCENT), round(upm * LINE_DESCENT)
hhea, os2 = font["hhea"], font["OS/2"]
hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
os2.usWinAscent, os2.usWinDescent = ascent, descent

font.save(out_font)
font.flavor = "woff2"  # the same font, compressed for the web
font.save(out_web_font)
font.close()

# --- check: every wanted code point is in the new font's cmap ----------------
check = TTFont(out_font)
got = set(check.getBestCmap())
lost = [cp for cp in unicodes if cp not in got]
if lost:
    fail("subset lacks " + " ".join("U+%04X" % cp for cp in lost))
for nid in (1, 4, 6):
    for rec in check["name"].names:
        if rec.nameID == nid and ("Noto" in rec.toUnicode() or "Source" in rec.toUnicode()):
            fail("name ID %d still carries the original name" % nid)
line = {"hhea": (check["hhea"].ascent, -check["hhea"].descent, check["hhea"].lineGap),
        "OS/2 typo": (check["OS/2"].sTypoAscender, -check["OS/2"].sTypoDescender, check["OS/2"].sTypoLineGap),
        "OS/2 win": (check["OS/2"].usWinAscent, check["OS/2"].usWinDescent, 0)}
em = check["head"].unitsPerEm
for table, (asc, desc, gap) in line.items():
    if (asc, desc, gap) != (round(em * LINE_ASCENT), round(em * LINE_DESCENT), 0):
        fail("the %s line is %d + %d + %d units, not one em of %d" % (table, asc, desc, gap, em))
fam = check["name"].getDebugName(1)
check.close()

# --- OFL.txt: the licence text from Debian's copyright file, in full --------
licence = []
with open(copyright_file, encoding="utf-8") as fh:
    lines = fh.read().splitlines()
inside = False
for line in lines:
    if line == "License: SIL-1.1" and not inside:
        # the stanza that carries the text is the one followed by indented lines
        inside = True
        licence = []
        continue
    if inside:
        if line.startswith(" "):
            licence.append("" if line.strip() == "." else line[1:])
        elif licence:
            break
        else:
            inside = False
text = "\n".join(licence).strip("\n")
if "SIL OPEN FONT LICENSE Version 1.1" not in text or \
        not text.endswith("OTHER DEALINGS IN THE FONT SOFTWARE."):
    fail("could not find the full SIL OFL 1.1 text in " + copyright_file)
with open(out_licence, "w", encoding="utf-8") as fh:
    fh.write(
        "Zandrel Serif (ZandrelSerif.otf) is a modified version -- a renamed subset\n"
        "whose line is one em high -- of the font %s Regular, version %s.\n"
        "\n"
        "Copyright notice of the original: %s\n"
        "\n"
        "The licence file of the upstream Noto CJK and Source Han fonts reserves the\n"
        "font name 'Source'; Debian's copyright file names no Reserved Font Name.\n"
        "This modified version carries neither 'Source' nor 'Noto' in its name.\n"
        "\n"
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n"
        "This license is copied below, and is also available with a FAQ at:\n"
        "https://openfontlicense.org\n"
        "\n"
        "%s\n" % (SOURCE_FAMILY, version.replace("Version ", ""), copyright_notice, text))

size = os.path.getsize(out_font)
web_size = os.path.getsize(out_web_font)
print("ZandrelSerif.otf: family '%s', %d code points (%d more from the sources), "
      "%d bytes (%.1f KiB), made from face %d of %s; ZandrelSerif.woff2: %d bytes (%.1f KiB)"
      % (fam, len(unicodes), extra, size, size / 1024, font_number,
         os.path.basename(source_font), web_size, web_size / 1024))
if size >= 200 * 1024:
    fail("the subset is larger than 200 KiB")
