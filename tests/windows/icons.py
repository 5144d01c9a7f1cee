#!/usr/bin/python3
"""icons.py ICON DESIGN PROGRAM...: the icon each Windows PROGRAM carries (the
game, its installer, its uninstaller) is ICON (assets/icon/zandrel-windows.ico)
and has a picture for every size Windows shows: 16 and 24 pixels in 256
colours, the design's own (those of DESIGN, assets/icon/zandrel.ico, byte for
byte), and 20, 32, 40, 48, 64 and 256 pixels in 32 bits, each the picture of
ICON byte for byte. Skipped (77) without Debian's python3-pefile.

executable.py uses icon_problems() for the game's own record.
"""
import struct
import sys

# (width, height, bits per pixel) of every picture, as a group entry lists them
# (256 is written 0).
SIZES = [(16, 16, 8), (20, 20, 32), (24, 24, 8), (32, 32, 32), (40, 40, 32), (48, 48, 32), (64, 64, 32),
         (256, 256, 32)]
DESIGN_SIZES = [(16, 16, 8), (24, 24, 8)]
RT_ICON, RT_GROUP_ICON = 3, 14


def ico_pictures(path):
    """{(width, height, bits): the picture's bytes} of an .ico file."""
    data = open(path, "rb").read()
    count = struct.unpack_from("<H", data, 4)[0]
    pictures = {}
    for n in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * n)
        pictures[(width or 256, height or 256, bits)] = data[offset:offset + size]
    return pictures


def resources(pe, kind):
    """{id: bytes} of every resource of that type id (any language)."""
    found = {}
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id == kind:
            for name in entry.directory.entries:
                for language in name.directory.entries:
                    data = language.data.struct
                    found[name.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


def icon_problems(pe, icon, design):
    """What is wrong with the icon of the parsed program pe, against the files
    icon and design; prints the sizes it found."""
    problems = []
    groups = resources(pe, RT_GROUP_ICON)
    if len(groups) != 1:
        return [f"{len(groups)} icons, not one"]
    group = next(iter(groups.values()))
    images = resources(pe, RT_ICON)
    found = {}
    for n in range(struct.unpack_from("<H", group, 4)[0]):
        width, height, _, _, _, bits, size, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * n)
        found[(width or 256, height or 256, bits)] = images.get(ident, b"")[:size]
    print("icon:", ", ".join(f"{w}x{h} {bits}-bit" for w, h, bits in sorted(found)))
    if sorted(found) != SIZES:
        problems.append("the icon's pictures are not " + ", ".join(f"{w}x{h} {b}-bit" for w, h, b in SIZES))
    wanted = ico_pictures(icon)
    for key in sorted(set(found) & set(wanted)):
        if found[key] != wanted[key]:
            problems.append(f"the {key[0]}x{key[1]} picture is not that of {icon}")
    designed = ico_pictures(design)
    if sorted(designed) != DESIGN_SIZES:
        problems.append(f"{design} does not hold the design's 16 x 16 and 24 x 24 pictures in 256 colours")
    for key in sorted(set(found) & set(designed)):
        if found[key] != designed[key]:
            problems.append(f"the {key[0]}x{key[1]} picture is not the design's, in {design}")
    return problems


def main():
    try:
        import pefile
    except ImportError:
        print("python3-pefile missing")
        return 77
    icon, design, *programs = sys.argv[1:]
    failures = 0
    for program in programs:
        print(f"{program}:")
        problems = icon_problems(pefile.PE(program), icon, design)
        for problem in problems:
            print("FAIL:", problem)
        failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
