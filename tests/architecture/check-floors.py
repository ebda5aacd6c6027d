#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: Quillmark Software
"""Checks the include lines of src/ against the floors of the folders.

A file may include headers of its own folder and of folders on lower floors
only, and the sources of a core library (listed in add_library(movara_<folder>
...) of the folder's CMakeLists.txt) may not reach a Qt Widgets header, also
not through the project headers they include. Prints one line per fault and
exits 1 when there is any.

usage: check-floors.py SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR
"""
import os
import re
import sys

FLOORS = {
    "base": 1,
    "settings": 2, "database": 2,
    "formats": 3, "widgets": 3, "dialup": 3,
    "browser": 4, "people": 4, "images": 4, "reports": 4,
    "advert": 5, "profile": 5,
    "online": 6, "foreign": 6,
    "options": 7,
    "shell": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
CORE_LIBRARY = re.compile(r'add_library\(movara_(\w+)\s+STATIC(.*?)\)', re.S)


def includes(path):
    with open(path, encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def resolve(src, folder, header):
    """The project header a quoted include names, as folder/Name.h, or None."""
    for candidate in (os.path.join(folder, header), header):
        if os.path.isfile(os.path.join(src, candidate)):
            return os.path.normpath(candidate)
    return None


def main(root, widgets_dir):
    src = os.path.join(root, "src")
    widget_headers = set(os.listdir(widgets_dir)) if os.path.isdir(widgets_dir) else set()
    faults = []

    files = {}
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in FLOORS:
            faults.append(f"src/{folder} is on no floor")
            continue
        for name in sorted(os.listdir(os.path.join(src, folder))):
            if name.endswith((".h", ".cpp")):
                files[f"{folder}/{name}"] = includes(os.path.join(src, folder, name))

    for path, lines in files.items():
        folder = path.split("/")[0]
        for kind, header in lines:
            if kind != '"':
                continue
            target = resolve(src, folder, header)
            if target is None:
                continue
            other = target.split("/")[0]
            if other in FLOORS and FLOORS[other] > FLOORS[folder]:
                faults.append(f"src/{path} includes {target}, on a higher floor than {folder}")

    def widget_reach(path, seen):
        """The first Qt Widgets header path reaches, through project headers."""
        if path in seen:
            return None
        seen.add(path)
        folder = path.split("/")[0]
        for kind, header in files.get(path, []):
            if kind == "<" and (header.startswith("QtWidgets/") or header in widget_headers):
                return header
            if kind == '"':
                target = resolve(src, folder, header)
                found = target and widget_reach(target, seen)
                if found:
                    return f"{found} (through {target})"
        return None

    for folder in FLOORS:
        cmake = os.path.join(src, folder, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            for library, body in CORE_LIBRARY.findall(f.read()):
                if library != folder:
                    continue
                for source in body.split():
                    path = f"{folder}/{source}"
                    reached = path in files and widget_reach(path, set())
                    if reached:
                        faults.append(f"src/{path} is core code and includes the Qt Widgets header {reached}")

    for fault in faults:
        print(fault)
    print(f"{len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
