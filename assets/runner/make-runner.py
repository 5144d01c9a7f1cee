"""make-runner.py OUT_DIR FONT COLOURS: draws the five gallop phases of the
runner as OUT_DIR/frame-1.svg ... frame-5.svg, with the glyph 馬 taken from
the Noto Serif CJK SC face of FONT as a plain path, and writes the colours
the drawing uses, one a line, to COLOURS. make-runner.sh beside this file
calls it and makes the GIF from the SVGs; the shapes and the phases of the
gallop are here.
"""
import math
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTCollection

out_dir, font_path, colours_path = sys.argv[1], sys.argv[2], sys.argv[3]

W, H = 122, 96
BODY = "#2b1708"       # near side: very dark brown
FAR = "#4a2a12"        # far-side legs: a shade lighter, still dark
HAIR = "#140a03"       # mane and tail
GLYPH = "#9b0d0d"      # dark red
EYE_COLOUR = "#d9b98c"


# --- the glyph 馬 as an SVG path, about 27 px tall, upper-left corner -------
def glyph_path(char="馬", top=2.0, left=2.0, height=27.0):
    coll = TTCollection(font_path, lazy=True)
    face = None
    for f in coll.fonts:
        if f["name"].getDebugName(1).startswith("Noto Serif CJK SC"):
            face = f
            break
    if face is None:
        sys.exit("make-runner.sh: no 'Noto Serif CJK SC' face in " + font_path)
    gname = face.getBestCmap()[ord(char)]
    gs = face.getGlyphSet()
    bp = BoundsPen(gs)
    gs[gname].draw(bp)
    xmin, ymin, xmax, ymax = bp.bounds
    s = height / (ymax - ymin)
    # font units are y-up; flip and place the ink box at (left, top)
    pen = SVGPathPen(gs, ntos=lambda v: ("%.2f" % v).rstrip("0").rstrip("."))
    tp = TransformPen(pen, (s, 0, 0, -s, left - xmin * s, top + ymax * s))
    gs[gname].draw(tp)
    return pen.getCommands()


GLYPH_D = glyph_path()


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pt(p):
    return fmt(p[0]) + "," + fmt(p[1])


def along(p, ang, length):
    """Point `length` away from p; ang in degrees from straight down,
    positive towards the front (+x)."""
    a = math.radians(ang)
    return (p[0] + math.sin(a) * length, p[1] + math.cos(a) * length)


def taper(p0, p1, w0, w1):
    """A limb segment: a quadrilateral from width w0 at p0 to w1 at p1, with
    a round joint at each end. Returned as SVG elements (kept apart so that
    overlapping pieces never cancel each other out)."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    n = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / n, dx / n
    quad = [(p0[0] + nx * w0 / 2, p0[1] + ny * w0 / 2),
            (p1[0] + nx * w1 / 2, p1[1] + ny * w1 / 2),
            (p1[0] - nx * w1 / 2, p1[1] - ny * w1 / 2),
            (p0[0] - nx * w0 / 2, p0[1] - ny * w0 / 2)]
    return ['<path d="M%s Z"/>' % " L".join(pt(q) for q in quad),
            '<circle cx="%s" cy="%s" r="%s"/>' % (fmt(p0[0]), fmt(p0[1]), fmt(w0 / 2)),
            '<circle cx="%s" cy="%s" r="%s"/>' % (fmt(p1[0]), fmt(p1[1]), fmt(w1 / 2))]


def limb(top, upper, lower, lengths, widths):
    """Upper bone -> lower bone -> hoof. Angles as in along(); the hoof
    points a little further forward than the lower bone."""
    l1, l2, l3 = lengths
    w0, w1, w2, w3, w4 = widths
    j1 = along(top, upper, l1)
    j2 = along(j1, lower, l2)
    toe = along(j2, lower + 25, l3)
    return taper(top, j1, w0, w1) + taper(j1, j2, w2, w3) + taper(j2, toe, w3 + 0.2, w4)


def foreleg(top, upper, lower):
    """Elbow -> knee -> fetlock -> hoof."""
    return limb(top, upper, lower, (17, 14, 5), (8.0, 4.8, 4.0, 3.2, 4.6))


def hindleg(top, upper, lower):
    """Stifle -> hock -> fetlock -> hoof."""
    return limb(top, upper, lower, (19, 15, 5), (11.0, 4.8, 4.0, 3.2, 4.6))


# Phases of the gallop. Leg angles: (upper, lower) in degrees from straight
# down, positive = towards the head. dy: how low the body rides; nod: turn of
# neck and head (negative lifts the nose); tail and mane: how far the hair
# streams out behind.
FRAMES = [
    # 1: stretched out in flight -- the picture the game shows standing still
    dict(dy=-1, nod=-3, tail=18, mane=1.0,
         fore_near=(56, 66), fore_far=(38, 16),
         hind_near=(-60, -80), hind_far=(-44, -62)),
    # 2: the hind feet land under the body, the forelegs fold
    dict(dy=1, nod=2, tail=12, mane=0.6,
         fore_near=(40, -30), fore_far=(18, -62),
         hind_near=(-8, 4), hind_far=(-28, -14)),
    # 3: the hind legs push off, the forelegs reach out
    dict(dy=0, nod=4, tail=6, mane=0.2,
         fore_near=(48, 38), fore_far=(24, -24),
         hind_near=(-42, -54), hind_far=(2, 8)),
    # 4: the leading foreleg lands, the hind legs leave the ground
    dict(dy=1, nod=1, tail=9, mane=0.4,
         fore_near=(8, 14), fore_far=(36, 44),
         hind_near=(-46, -22), hind_far=(-32, -44)),
    # 5: gathered: all four legs drawn in under the body
    dict(dy=-2, nod=-2, tail=15, mane=0.9,
         fore_near=(-18, -112), fore_far=(2, -92),
         hind_near=(26, 48), hind_far=(10, 30)),
]

# Body outline: croup on the left, chest on the right.
TORSO = ("M38,45 C37,37 44,32 53,33 C63,35 74,36 84,31 L95,38 "
         "C100,45 99,53 93,57 C83,61 64,60 53,58 C44,57 39,52 38,45 Z")
NECK = "M81,35 C86,27 93,19 100,13 L109,21 C104,27 100,37 99,50 L90,50 Z"
HEAD = ("M98,15 L100,5 L103,10 L105,4.5 L108,12 C112,16 117,21 120.5,26 "
        "C122,29.5 120.5,33.5 117,33.5 C114,33.5 111,31.5 108,30 "
        "C104,28 99.5,24 98,15 Z")
EYE = (109.5, 19.5)
NECK_PIVOT = (90, 42)
FORE_TOP = {"near": (89, 54), "far": (85, 53)}
HIND_TOP = {"near": (48, 50), "far": (52, 49)}


def mane_path(lift):
    """One ragged mass along the crest of the neck, streaming back."""
    crest = [(101, 12.5), (97, 16.5), (93, 21), (89, 26), (84.5, 31.5)]
    tips = []
    for i in range(len(crest) - 1):
        (x0, y0), (x1, y1) = crest[i], crest[i + 1]
        reach = 6.5 + (i % 2) * 2.5
        tips.append(((x0 + x1) / 2 - reach, (y0 + y1) / 2 - 1.5 - lift * 2.5))
        tips.append(((x1 + 0.5), y1 + 0.5))
    pts = [crest[0]] + tips
    inner = [(x + 3, y + 2.5) for x, y in reversed(crest)]
    return "M" + " L".join(pt(p) for p in pts + inner) + " Z"


def tail_path(lift):
    """A plume from the croup, sweeping back and down, ending in three
    locks; `lift` raises the end."""
    def p(x, y, k):
        return pt((x, y - lift * k))
    return "M40,36.5 C%s %s %s L%s L%s L%s L%s C%s %s 41,47.5 Z" % (
        p(33, 32.5, 0.1), p(24, 36, 0.4), p(11, 52, 0.95),
        p(19, 53.5, 0.8), p(12.5, 59, 0.85), p(21, 57.5, 0.7),
        p(17, 64, 0.6), p(24, 59, 0.4), p(33, 52, 0.2))


def frame_svg(n, f):
    g = []
    g.append('<?xml version="1.0" encoding="UTF-8"?>')
    g.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
             'viewBox="0 0 %d %d">' % (W, H, W, H))
    g.append("<title>Zandrel runner, gallop phase %d of %d</title>"
             % (n, len(FRAMES)))
    g.append('<g transform="translate(0,%s)">' % fmt(f["dy"]))
    # far-side legs first, behind the body, a shade lighter
    g.append('<g fill="%s">' % FAR)
    g += foreleg(FORE_TOP["far"], *f["fore_far"])
    g += hindleg(HIND_TOP["far"], *f["hind_far"])
    g.append("</g>")
    g.append('<path fill="%s" d="%s"/>' % (HAIR, tail_path(f["tail"])))
    g.append('<path fill="%s" d="%s"/>' % (BODY, TORSO))
    g.append('<g transform="rotate(%s %s)">' % (fmt(f["nod"]), pt(NECK_PIVOT)))
    g.append('<path fill="%s" d="%s"/>' % (BODY, NECK))
    g.append('<path fill="%s" d="%s"/>' % (HAIR, mane_path(f["mane"])))
    g.append('<path fill="%s" d="%s"/>' % (BODY, HEAD))
    g.append('<circle cx="%s" cy="%s" r="1.4" fill="%s"/>' % (fmt(EYE[0]), fmt(EYE[1]), EYE_COLOUR))
    g.append("</g>")
    g.append('<g fill="%s">' % BODY)
    g += foreleg(FORE_TOP["near"], *f["fore_near"])
    g += hindleg(HIND_TOP["near"], *f["hind_near"])
    g.append("</g>")
    g.append("</g>")
    g.append('<path fill="%s" d="%s"/>' % (GLYPH, GLYPH_D))
    g.append("</svg>")
    return "\n".join(g) + "\n"


for i, f in enumerate(FRAMES, 1):
    with open("%s/frame-%d.svg" % (out_dir, i), "w", encoding="utf-8") as fh:
        fh.write(frame_svg(i, f))

# the colours the GIF may use (transparency comes on top)
with open(colours_path, "w") as fh:
    fh.write("\n".join([BODY, FAR, HAIR, GLYPH, EYE_COLOUR]) + "\n")
