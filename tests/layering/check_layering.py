#!/usr/bin/env python3
"""Checks the include lines of the sources against the layers of the program.

    core   (src/core)    Qt Core/Gui only: no report/, no gui/, no QtWidgets or QtPrintSupport
    report (src/report)  no gui/, no QtWidgets or QtPrintSupport
    data   (src/core/data) does not include core/ledger/ (the ledger builds on the data module)
    window (src/gui outside src/gui/shell) does not include gui/shell/: the shell, the main
           window and the descriptor table form the roof that knows the windows; the windows
           stand on the floor (src/gui/app) and reach each other through the navigator
    gui    (src/gui)     does not include core/store/statement.h or core/store/database.h: the
                         windows run no SQL; they read and write through the core's use cases
                         and show tables through the table model

The Qt headers that belong to QtWidgets and QtPrintSupport are the files shipped in those
modules' include folders (given with --forbidden-qt-dir); a name that QtCore or QtGui ship too
(--allowed-qt-dir; Qt 6 keeps forwarding headers such as qaction.h in QtWidgets) is allowed.

Every violation is printed as "file:line: message" and the exit status is 1. With --expect the
printed violations are compared with the lines of a file instead, and the exit status tells
whether they are the same (used to test the check itself on a tree of wrong includes).
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# (folder below src/, what it may not include, its layer's name, whether Qt widget and
# printing headers are forbidden too)
RULES = [
    ("core/", ("report/", "gui/"), "core", True),
    ("report/", ("gui/",), "report", True),
    ("core/data/", ("core/ledger/",), "core/data", False),
    ("gui/", ("core/store/statement.h", "core/store/database.h"), "gui", False),
]


# The GUI's roof: every file under gui/ outside it is a window (or what windows are built of)
# and may not include it.
ROOF = "gui/shell/"


def roof_violations(relative, number, shown, included):
    if relative.startswith("gui/") and not relative.startswith(ROOF) and included.startswith(ROOF):
        return [f"src/{relative}:{number}: includes {shown}: a window may not include {ROOF}"]
    return []


def qt_module_headers(folders):
    names = set()
    for folder in folders:
        if not os.path.isdir(folder):
            sys.exit(f"check_layering: Qt include folder {folder} does not exist")
        names.update(entry.name for entry in os.scandir(folder) if entry.is_file())
    return names


def source_files(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def includes_of(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            match = INCLUDE_LINE.match(line)
            if match:
                yield number, match.group(1), match.group(2).strip()


def project_path(relative_file, delimiter, target):
    """The include as a path below src/: "./x.h" and "../x.h" are taken from the including
    file's folder, anything else as written ("core/...", "report/...", "gui/...")."""
    if delimiter == '"' and target.startswith("."):
        joined = os.path.join(os.path.dirname(relative_file), target)
        return os.path.normpath(joined).replace(os.sep, "/")
    return target


def violations(src, forbidden_modules, forbidden_headers):
    found = []
    for path in source_files(src):
        relative = os.path.relpath(path, src).replace(os.sep, "/")
        rules = [rule for rule in RULES if relative.startswith(rule[0])]
        for number, delimiter, target in includes_of(path):
            closing = ">" if delimiter == "<" else '"'
            shown = f"{delimiter}{target}{closing}"
            included = project_path(relative, delimiter, target)
            found += roof_violations(relative, number, shown, included)
            for _, forbidden, layer, widget_free in rules:
                for prefix in forbidden:
                    if included.startswith(prefix):
                        found.append(f"src/{relative}:{number}: includes {shown}: "
                                     f"{layer} may not include {prefix}")
                if not widget_free:
                    continue
                module = target.split("/", 1)[0]
                if module in forbidden_modules or ("/" not in target
                                                   and target in forbidden_headers):
                    found.append(f"src/{relative}:{number}: includes {shown}: "
                                 f"{layer} may not include QtWidgets or QtPrintSupport headers")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", required=True, help="the src/ folder to check")
    parser.add_argument("--forbidden-qt-dir", action="append", default=[],
                        help="include folder of a Qt module that core and report may not use")
    parser.add_argument("--allowed-qt-dir", action="append", default=[],
                        help="include folder of a Qt module that core and report may use")
    parser.add_argument("--expect", help="file with exactly the violations to expect")
    arguments = parser.parse_args()

    if not arguments.forbidden_qt_dir:
        sys.exit("check_layering: no --forbidden-qt-dir given")
    forbidden_modules = {os.path.basename(os.path.normpath(folder))
                         for folder in arguments.forbidden_qt_dir}
    forbidden_headers = (qt_module_headers(arguments.forbidden_qt_dir)
                         - qt_module_headers(arguments.allowed_qt_dir))
    if not forbidden_headers:
        sys.exit("check_layering: the QtWidgets and QtPrintSupport folders hold no headers")

    found = violations(arguments.src, forbidden_modules, forbidden_headers)
    for line in found:
        print(line)

    if arguments.expect:
        with open(arguments.expect, encoding="utf-8") as expected_file:
            expected = [line.rstrip("\n") for line in expected_file
                        if line.strip() and not line.startswith("#")]
        if found == expected:
            print(f"The check finds exactly the {len(expected)} expected violations.")
            return 0
        for line in sorted(set(expected) - set(found)):
            print(f"not found: {line}")
        for line in sorted(set(found) - set(expected)):
            print(f"not expected: {line}")
        return 1

    if found:
        print(f"{len(found)} include(s) break the layers (core < report < gui; "
              f"core/data < core/ledger; gui windows < gui/shell; no SQL in gui).")
        return 1
    print("Every include respects the layers.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
