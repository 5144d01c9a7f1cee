"""make-font-subset.py REPO OUT_DIR SOURCE_FONT COPYRIGHT_FILE: makes
OUT_DIR/ZandrelSerif.otf from the Noto Serif CJK SC Regular face of
SOURCE_FONT, holding the characters that make-font-subset.sh beside this file
describes (those of the sources under REPO among them), the web page's
smaller subset of it in two files (ZandrelSerif-form.woff2,
ZandrelSerif-rest.woff2) with the rules that declare them
(ZandrelSerif.css), and OUT_DIR/OFL.txt from the licence text in
COPYRIGHT_FILE; then checks them.
make-font-subset.sh checks the tools and calls it.
"""
import html.parser
import json
import os
import re
import sys
import unicodedata

from fontTools import subset
from fontTools.misc.psCharStrings import SimpleT2Decompiler
from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTCollection, TTFont

repo, out_dir, source_font, copyright_file = sys.argv[1:5]
out_font = os.path.join(out_dir, "ZandrelSerif.otf")
# The web page's face, in two files of their own characters, and the rules
# that declare them to the page's stylesheet.
out_web_fonts = {"form": os.path.join(out_dir, "ZandrelSerif-form.woff2"),
                 "rest": os.path.join(out_dir, "ZandrelSerif-rest.woff2")}
out_web_css = os.path.join(out_dir, "ZandrelSerif.css")
out_licence = os.path.join(out_dir, "OFL.txt")

FAMILY = "Zandrel Serif"
PS_NAME = "ZandrelSerif-Regular"
SOURCE_FAMILY = "Noto Serif CJK SC"

# What the program shows today (kept even if the sources change), the
# full-width ！：？ and the ideographic space.
FIXED = ("赌金：开始复位退出你赢了输请充值！真的想吗？确定是否运行时错误类型不匹配下标越界无法程序"
         "馬" "！：？" "\u3000")


# The characters the game writes numbers with besides the digits: the purse
# is runtime::numberText's ("-10", "2.5", "1e+20"), and which characters that
# writes is its code's, not a text's, so they are listed here.
NUMBER_CHARS = "0123456789+-.e"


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


def read_text(rel):
    try:
        with open(os.path.join(repo, rel), encoding="utf-8-sig") as fh:
            return fh.read()
    except (OSError, UnicodeDecodeError) as e:
        fail("cannot read %s: %s" % (rel, e))


ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
found_in = {}
source_texts = {}  # each source file's text, by its path under REPO
SOURCES = {"game": (".h", ".cpp"), "runtime": (".h", ".cpp"), "qt": (".h", ".cpp"),
           "web": (".h", ".cpp", ".html", ".js", ".in")}
for top, suffixes in SOURCES.items():
    root = os.path.join(repo, top)
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(suffixes):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), repo)
            text = source_texts[rel] = read_text(rel)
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

# --- the ASCII the web page shows ----------------------------------------------
# The web page shows almost no Latin text, and every first visit loads its
# face, so that face holds of ASCII only what the page draws: the characters
# of the texts below, read from the files that hold them rather than listed
# here, where a list would go stale when a text changes: a new Latin letter
# in a box's text is in the face at the next run, and ./dev assets-check
# fails until the face is remade. The Chromium tests check that the page's
# texts are drawn in the face alone.


class BodyText(html.parser.HTMLParser):
    """The texts of an HTML page's body: what it draws, not its title (the
    browser's) nor its scripts, styles or comments, nor what is inside an
    element for which skip(tag, attrs) is true."""

    VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}

    def __init__(self, skip=lambda tag, attrs: False):
        super().__init__()
        self.inside, self.skipping, self.text, self.skip = False, 0, [], skip
        self.open = []  # the open elements, each with whether it is skipped

    def handle_starttag(self, tag, attrs):
        self.inside |= tag == "body"
        if tag in self.VOID:
            return
        skipped = tag in ("script", "style") or self.skip(tag, attrs)
        self.open.append(skipped)
        self.skipping += skipped

    def handle_endtag(self, tag):
        if tag in self.VOID or not self.open:
            return
        self.skipping -= self.open.pop()

    def handle_data(self, data):
        if self.inside and not self.skipping:
            self.text.append(data)


def json_texts(value, key=None, skip=("id",)):
    """Every string in a JSON value but those under the keys `skip`: the
    controls' ids, which are never shown, unless told otherwise."""
    if isinstance(value, dict):
        for k, v in value.items():
            yield from json_texts(v, k, skip)
    elif isinstance(value, list):
        for v in value:
            yield from json_texts(v, key, skip)
    elif isinstance(value, str) and key not in skip:
        yield value


# C++ string literals, past comments and character literals, their escapes
# decoded; escapes of control characters (\n) give nothing to draw.
CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:\\.|[^"\\\n])*)"|\'(?:\\.|[^\'\\\n])*\'', re.S)
CPP_ESCAPE = re.compile(r"\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|x[0-9A-Fa-f]+|[0-7]{1,3}|(.))", re.S)


def cpp_literals(text):
    for m in CPP_TOKEN.finditer(text):
        if m.group(1) is not None:
            yield CPP_ESCAPE.sub(
                lambda e: chr(int(e.group(1) or e.group(2), 16)) if e.group(1) or e.group(2)
                else e.group(3) if e.group(3) and e.group(3) in "\"'?\\" else "", m.group(1))


def one_match(pattern, rel, what):
    m = re.search(pattern, source_texts.get(rel, ""))
    if not m:
        fail("%s: %s not found; the web face needs its characters" % (rel, what))
    return m.group(1)


index_html = source_texts.get("web/site/index.html") or fail("web/site/index.html is not among the sources")
body = BodyText()
body.feed(index_html)
try:
    start_form = json.loads(read_text("tests/web/form.json"))
except ValueError as e:
    fail("tests/web/form.json: %s" % e)
web_texts = {
    "runtime::numberText": NUMBER_CHARS,
    # The notice shown without scripts or WebAssembly, and the page's other own texts.
    "web/site/index.html": "".join(body.text),
    # The start-up form as the page receives it: the form's caption, the
    # controls' captions, the purse, the runners' progress ("已跑完全程的 0%").
    "tests/web/form.json": "".join(json_texts(start_form)),
    # The title of every box the game gives none ("Zandrel").
    "runtime/MessageBox.h": one_match(r'kApplicationTitle\s*=\s*"([^"\\]*)"', "runtime/MessageBox.h",
                                      "kApplicationTitle"),
    # The signs the page draws in a box's icon.
    "web/site/page.js": "".join(re.findall(r'"([^"\\]*)"', one_match(r"const SIGNS = \{([^}]*)\}",
                                                                    "web/site/page.js", "SIGNS"))),
}
# The game's texts in its C++ sources: its strings that hold a Chinese (a
# non-ASCII) character are what the player reads ("你赢了 !"), with the ASCII
# among them; its other strings are names and messages for developers.
for rel, text in source_texts.items():
    if rel.startswith(("game" + os.sep, "runtime" + os.sep)) and rel.endswith((".h", ".cpp")):
        shown = [t for t in cpp_literals(text) if any(ord(c) > 0x7E for c in t)]
        if shown:
            web_texts[rel] = "".join(shown)
web_ascii = {ord(c) for text in web_texts.values() for c in text if 0x20 <= ord(c) <= 0x7E}

# What the page shows before the game runs, which its first frame waits for:
# the start-up form (its texts, the hidden descriptions among them, and the
# purse's number characters) and the word that the game is coming. The face's
# other characters, in a file of their own, come once the game is idle.
# Of the form, the texts its elements hold: not the names a reader is told
# of a control (an attribute's, drawn by no glyph), nor the window's caption,
# which only a box's title shows.
form_held = {**start_form, "design": {k: v for k, v in start_form["design"].items() if k != "caption"}}
# Of the page's own texts, those it shows from the start: its heading (for a
# reader, but laid out all the same) and the word that the game is coming;
# not those it hides until needed (hidden) nor the box (a closed dialog).
shown_at_start = BodyText(skip=lambda tag, attrs: tag == "dialog" or "hidden" in dict(attrs))
shown_at_start.feed(index_html)
form_chars = {ord(c) for c in "".join(json_texts(form_held, skip=("id", "name", "betGroup"))) + NUMBER_CHARS
              + "".join(shown_at_start.text) if not c.isspace() or c == " "}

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

# --- the web page's face: the desktop font with only the ASCII the page shows --
# A subset of the desktop font, so its glyphs, hints, names and line are that
# font's; besides, it has
#   - no kerning: the pairs it would keep are in the notice shown without
#     scripts ("We" of "WebAssembly", 0.08 em) and all of 0.03 em across
#     "Zandrel", for some 470 bytes of every first visit;
#   - its CFF without subroutines, which make the font's own bytes fewer but
#     its WOFF2 (brotli) some 3.4 kB more; the outlines are the same.
web_unicodes = sorted({cp for cp in unicodes if cp > 0x7E} | web_ascii)
web_parts = {"form": [cp for cp in web_unicodes if cp in form_chars],
             "rest": [cp for cp in web_unicodes if cp not in form_chars]}


def save_web_face(part, part_unicodes):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GPOS", "GSUB"]  # no features left to hold
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.recalc_timestamp = False
    face = subset.load_font(out_font, options, dontLoadGlyphNames=True)
    part_sub = subset.Subsetter(options)
    part_sub.populate(unicodes=part_unicodes)
    part_sub.subset(face)
    face.flavor = "woff2"
    face.save(out_web_fonts[part])
    face.close()


def unicode_range(cps):
    """A CSS unicode-range of the code points: runs of neighbours as one."""
    runs = []
    for cp in cps:
        if runs and runs[-1][1] == cp - 1:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp])
    return ",".join("U+%X" % a if a == b else "U+%X-%X" % (a, b) for a, b in runs)


for part, part_unicodes in web_parts.items():
    save_web_face(part, part_unicodes)
# The ranges are disjoint, so that the form's text needs its own file only
# (document.fonts.check and .load ask for every face whose range it meets).
with open(out_web_css, "w", encoding="utf-8") as fh:
    fh.write("/* Made by assets/fonts/make-font-subset.py: the web page's face, one family\n"
             "   in two files, each drawing the characters of its range: what the page\n"
             "   shows before the game runs, and the rest. No text is drawn in another\n"
             "   face meanwhile (block). */\n")
    for part, part_unicodes in web_parts.items():
        fh.write('@font-face {\n  font-family: "%s";\n  src: url("%s") format("woff2");\n'
                 '  font-display: block;\n  unicode-range: %s;\n}\n'
                 % (FAMILY, os.path.basename(out_web_fonts[part]), unicode_range(part_unicodes)))


# --- check: the web face holds those characters, as the desktop font draws them
def drawing(font, glyph_set, name):
    """A glyph's advance, outline and number of stem hints."""
    pen = RecordingPen()
    glyph_set[name].draw(pen)
    charstring = font["CFF "].cff.topDictIndex[0].CharStrings[name]
    hints = SimpleT2Decompiler(getattr(charstring.private, "Subrs", []), charstring.globalSubrs,
                               charstring.private)
    hints.execute(charstring)
    return font["hmtx"][name][0], pen.value, hints.hintCount


desktop = TTFont(out_font)
desktop_cmap, desktop_glyphs = desktop.getBestCmap(), desktop.getGlyphSet()
for part, part_unicodes in web_parts.items():
    web = TTFont(out_web_fonts[part])
    web_cmap = web.getBestCmap()
    if set(web_cmap) != set(part_unicodes):
        fail("the web face's %s file holds %s, not the %d characters wanted"
             % (part, len(web_cmap), len(part_unicodes)))
    web_glyphs = web.getGlyphSet()
    for cp in part_unicodes:
        if drawing(desktop, desktop_glyphs, desktop_cmap[cp]) != drawing(web, web_glyphs, web_cmap[cp]):
            fail("the web face draws U+%04X otherwise than the desktop font" % cp)
    for table, fields in (("hhea", ("ascent", "descent", "lineGap")),
                          ("OS/2", ("sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent",
                                    "usWinDescent"))):
        if any(getattr(desktop[table], f) != getattr(web[table], f) for f in fields):
            fail("the web face's %s line is not the desktop font's" % table)
    web.close()
desktop.close()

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
print("ZandrelSerif.otf: family '%s', %d code points (%d more from the sources), "
      "%d bytes (%.1f KiB), made from face %d of %s; the web face: %d code points, of ASCII %r: %s"
      % (fam, len(unicodes), extra, size, size / 1024, font_number,
         os.path.basename(source_font), len(web_unicodes), "".join(chr(cp) for cp in sorted(web_ascii)),
         ", ".join("%s %d code points, %d bytes" % (os.path.basename(out_web_fonts[part]), len(cps),
                                                    os.path.getsize(out_web_fonts[part]))
                   for part, cps in web_parts.items())))
if size >= 200 * 1024:
    fail("the subset is larger than 200 KiB")
