#!/usr/bin/python3
"""executable.py EXE VERSION ICON DESIGN: what Windows reads from zandrel.exe
itself.

It imports only DLLs that every Windows has, and none of the MinGW runtime's;
it is a windowed program (no console window); it carries no time stamp; its
version record says version VERSION (1.0.0.0 as numbers), product Zandrel,
Chinese (PRC); its icon is ICON, with a picture for every size Windows shows,
the design's 16 x 16 and 24 x 24 ones (DESIGN's) among them (icons.py); its
manifest declares per-monitor DPI awareness and asks for no administrator
rights. Skipped (77) without Debian's python3-pefile.
"""
import sys

from icons import icon_problems, resources

try:
    import pefile
except ImportError:
    print("python3-pefile missing")
    sys.exit(77)

path, version, icon, design = sys.argv[1:5]
pe = pefile.PE(path)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


# The DLLs of Windows itself (the C runtime that ships with it among them).
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll", "d2d1.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll",
    "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "authz.dll",
    "mpr.dll", "uiautomationcore.dll", "shcore.dll", "dcomp.dll", "cfgmgr32.dll",
}
imports = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
print("imports:", " ".join(imports))
for dll in imports:
    check(dll in SYSTEM_DLLS or dll.startswith("api-ms-win-"), f"imports {dll}, which Windows does not have")

check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
      "not a windowed program: Windows would open a console window for it")
check(pe.FILE_HEADER.TimeDateStamp == 0, f"the PE header carries a time stamp ({pe.FILE_HEADER.TimeDateStamp})")

fixed = pe.VS_FIXEDFILEINFO[0]
major, minor = (int(part) for part in version.split("."))
numbers = (major << 16 | minor, 0)
check((fixed.FileVersionMS, fixed.FileVersionLS) == numbers, "the file version is not %d.%d.0.0" % (major, minor))
check((fixed.ProductVersionMS, fixed.ProductVersionLS) == numbers,
      "the product version is not %d.%d.0.0" % (major, minor))
strings = {}
for info in pe.FileInfo[0]:
    if info.Key == b"StringFileInfo":
        for table in info.StringTable:
            check(table.LangID.lower() == b"080404b0", f"the strings are for {table.LangID}, not Chinese (PRC)")
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    if info.Key == b"VarFileInfo":
        for var in info.Var:
            check(var.entry.get(b"Translation") == "0x0804 0x04b0",
                  f"the language is {var.entry.get(b'Translation')}, not Chinese (PRC)")
print("version record:", strings)
for key, value in {"FileVersion": version, "ProductVersion": version, "ProductName": "Zandrel"}.items():
    check(strings.get(key) == value, f"{key} is {strings.get(key)!r}, not {value!r}")


failures += icon_problems(pe, icon, design)

RT_MANIFEST = 24
manifests = list(resources(pe, RT_MANIFEST).values())
check(len(manifests) == 1, f"{len(manifests)} manifests, not one")
if manifests:
    manifest = manifests[0].decode()
    check("PerMonitorV2" in manifest and "true/pm" in manifest, "the manifest declares no per-monitor DPI awareness")
    check('level="asInvoker"' in manifest, "the manifest may ask for administrator rights")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
