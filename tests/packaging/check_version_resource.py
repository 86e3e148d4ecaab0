#!/usr/bin/env python3
"""Checks that a shipped Windows file carries its version resource: Fenmarrow, the version of VERSION.

Usage: check_version_resource.py build/windows/Fenmarrow.asi [VERSION]
(VERSION defaults to the project's VERSION file.)

Reads the PE file's section table to find .rsrc, then the VS_VERSIONINFO in it:
the fixed file and product versions and the ProductName, ProductVersion,
FileVersion and FileDescription strings. Exit 77 when the file is not built.
"""
import os
import struct
import sys


def sections(data):
    """The PE section headers as {name: (file offset, size)}."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    out = {}
    for i in range(count):
        header = data[table + 40 * i: table + 40 * (i + 1)]
        name = header[:8].rstrip(b"\0").decode("ascii", "replace")
        raw_size, raw_offset = struct.unpack_from("<II", header, 16)
        out[name] = (raw_offset, raw_size)
    return out


def string_value(rsrc, key):
    """The text of a StringFileInfo entry (UTF-16 key, then its value), or None."""
    needle = key.encode("utf-16-le") + b"\0\0"
    at = rsrc.find(needle)
    if at < 0:
        return None
    at += len(needle)
    at += (-at) % 4  # values are aligned to 32 bits
    end = at
    while end + 1 < len(rsrc) and rsrc[end:end + 2] != b"\0\0":
        end += 2
    return rsrc[at:end].decode("utf-16-le")


def main():
    path = sys.argv[1]
    if len(sys.argv) > 2:
        version = sys.argv[2]
    else:
        root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        with open(os.path.join(root, "VERSION"), encoding="ascii") as f:
            version = f.read().strip()
    if not os.path.isfile(path):
        if os.environ.get("FENMARROW_REQUIRE_WINDOWS"):
            print(f"check_version_resource: {path} is missing", file=sys.stderr)
            return 1
        print(f"check_version_resource: {path} is not built; skipped")
        return 77
    data = open(path, "rb").read()
    table = sections(data)
    if ".rsrc" not in table:
        print(f"check_version_resource: {path} has no .rsrc section", file=sys.stderr)
        return 1
    offset, size = table[".rsrc"]
    rsrc = data[offset:offset + size]
    failed = False

    signature = rsrc.find(struct.pack("<I", 0xFEEF04BD))
    if signature < 0 or "VS_VERSION_INFO".encode("utf-16-le") not in rsrc:
        print("check_version_resource: no VS_VERSIONINFO in .rsrc", file=sys.stderr)
        return 1
    major, minor = (int(p) for p in version.split("."))
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", rsrc, signature + 8)
    wanted_ms = (major << 16) | minor
    if (file_ms, file_ls, product_ms, product_ls) != (wanted_ms, 0, wanted_ms, 0):
        print("check_version_resource: fixed versions are "
              f"{file_ms >> 16}.{file_ms & 0xFFFF}.{file_ls >> 16}.{file_ls & 0xFFFF} (file) and "
              f"{product_ms >> 16}.{product_ms & 0xFFFF}.{product_ls >> 16}.{product_ls & 0xFFFF}"
              f" (product), not {version}.0.0", file=sys.stderr)
        failed = True

    wanted = {"ProductName": "Fenmarrow", "ProductVersion": version, "FileVersion": version}
    for key, value in wanted.items():
        seen = string_value(rsrc, key)
        if seen != value:
            print(f"check_version_resource: {key} is {seen!r}, not {value!r}", file=sys.stderr)
            failed = True
    description = string_value(rsrc, "FileDescription")
    if not description:
        print("check_version_resource: no FileDescription", file=sys.stderr)
        failed = True
    if not failed:
        print(f"version resource: {string_value(rsrc, 'ProductName')} "
              f"{string_value(rsrc, 'ProductVersion')} - {description}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
