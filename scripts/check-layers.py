#!/usr/bin/env python3
"""Checks that the layers hold at compile time: every source folder that is a library (or a
program) includes only headers of itself and of the libraries its CMake dependencies name,
directly or through them.

The dependencies come from the CMakeLists: robokit_library(NAME x DEPS ...), add_library,
add_executable and target_link_libraries. Each `#include "a/b.h"` is mapped to the library whose
folder holds that file. Tests and benchmarks sit above every layer and are not checked.

Usage: check-layers.py [source root]. Exit status 0 when every include is allowed; 1 with one
line per fault otherwise.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIP_DIRS = {"tests", "bench", "fuzz", "assets", "scripts", "cmake", ".git"}
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")

COMMAND = re.compile(r"\b(robokit_library|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT"}

# Header-only files a lower library may include from a higher one, each with its reason. Keep it short.
HEADER_ONLY = {
    # Tweens are keyed by objects through their handles; the handle table lives in these two
    # headers alone, so the routines do not link the scene (which links the routines).
    ("engine_routine", "engine/scene/Object.h"),
    ("engine_routine", "engine/scene/Ref.h"),
}

# The runtimes see the engine's core and the robot port alone: no scene, no screen, no editor,
# whatever the link's own dependencies would let through. Their DEPS name exactly these.
RUNTIMES = {
    "blocks_machine": {"engine_core", "link"},
    "statemachine_runtime": {"engine_core", "link"},
}


def words(args):
    text = re.sub(r"#[^\n]*", "", args)
    return text.split()


def read_targets():
    """targets: name -> {"dir": folder (relative), "exclude": [folders], "deps": set()}"""
    targets = {}
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        dirs[:] = [d for d in dirs if not (rel == "." and (d in SKIP_DIRS or d.startswith("build")))]
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = f.read()
        for command, args in COMMAND.findall(text):
            w = words(args)
            if not w:
                continue
            if command == "robokit_library":
                section, name, deps, exclude = None, None, set(), []
                for token in w:
                    if token in ("NAME", "DEPS", "EXCLUDE", "SOURCES"):
                        section = token
                    elif section == "NAME":
                        name = token
                    elif section == "DEPS":
                        deps.add(token)
                    elif section == "EXCLUDE":
                        exclude.append(os.path.normpath(os.path.join(rel, token)))
                targets.setdefault(name, {"deps": set()}).update(dir=os.path.normpath(rel), exclude=exclude)
                targets[name]["deps"] |= deps
            elif command in ("add_library", "add_executable"):
                targets.setdefault(w[0], {"deps": set()}).update(dir=os.path.normpath(rel), exclude=[])
            elif command == "target_link_libraries":
                targets.setdefault(w[0], {"deps": set()})["deps"] |= {t for t in w[1:] if t not in KEYWORDS}
    return {n: t for n, t in targets.items() if "dir" in t}


def closure(targets, name, seen=None):
    seen = set() if seen is None else seen
    for dep in targets.get(name, {}).get("deps", ()):
        if dep in targets and dep not in seen:
            seen.add(dep)
            closure(targets, dep, seen)
    return seen


def owner(targets, path):
    """The target whose folder holds `path` (relative to the root), the deepest folder first."""
    best, depth = None, -1
    for name, t in targets.items():
        d = t["dir"]
        inside = d == "." or path == d or path.startswith(d + os.sep)
        if not inside or any(path.startswith(e + os.sep) for e in t["exclude"]):
            continue
        if d.count(os.sep) + (d != ".") > depth:
            best, depth = name, d.count(os.sep) + (d != ".")
    return best


def main():
    targets = read_targets()
    faults = [f"{t['dir']}/CMakeLists.txt: {name} depends on itself through its DEPS (a cycle between layers)"
              for name, t in sorted(targets.items()) if name in closure(targets, name)]
    faults += [f"{targets[name]['dir']}/CMakeLists.txt: the runtime {name} must depend on {' and '.join(sorted(deps))} alone"
               for name, deps in sorted(RUNTIMES.items()) if name in targets and targets[name]["deps"] != deps]
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        dirs[:] = [d for d in dirs if not (rel == "." and (d in SKIP_DIRS or d.startswith("build")))]
        for file in files:
            if not file.endswith(SOURCE_EXT):
                continue
            path = os.path.normpath(os.path.join(rel, file))
            lib = owner(targets, path)
            if lib is None:
                continue
            allowed = (RUNTIMES[lib] | {lib}) if lib in RUNTIMES else closure(targets, lib) | {lib}
            with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for line_no, included in ((text.count("\n", 0, m.start()) + 1, m.group(1)) for m in INCLUDE.finditer(text)):
                if os.path.exists(os.path.join(folder, included)) and not os.path.exists(os.path.join(ROOT, included)):
                    continue  # beside the including file
                if not os.path.exists(os.path.join(ROOT, included)):
                    continue  # generated or outside the tree
                target = owner(targets, os.path.normpath(included))
                if target is None or target in allowed or (lib, os.path.normpath(included)) in HEADER_ONLY:
                    continue
                if lib in RUNTIMES:
                    faults.append(f"{path}:{line_no}: includes \"{included}\" of {target}, but the runtime {lib} knows "
                                  f"{' and '.join(sorted(RUNTIMES[lib]))} alone (capture the value when the program is built)")
                    continue
                faults.append(f"{path}:{line_no}: includes \"{included}\" of {target}, "
                              f"but {lib} does not depend on {target} (add it to {lib}'s DEPS or move the code)")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) cross a layer")
        return 1
    print(f"check-layers: {len(targets)} targets, every include within its layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
