#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, lowest first, are listed below; docs/layers.md says why they run in this order. A file
in folder X may include headers of X itself and of every folder listed before X; app/ and tools/ sit
above all of them. Includes are read as text: `#include "engine/..."` or `#include "src/..."`.

Usage: check_layers.py [ROOT] [--known FILE]
  ROOT      the tree to check (default: the repository this script lives in)
  --known   a list of "file -> header" lines still waiting for their fix; each is reported but does
            not fail the check, and a listed line that no longer occurs fails it (so the list only
            shrinks)
"""
import argparse
import os
import re
import sys

ENGINE_LAYERS = ["text", "platform", "storage", "nrbf", "games", "resources", "routine", "core",
                 "templates", "render", "input", "audio"]
GAME_LAYERS = ["state", "audio", "input", "render", "ui", "dialogue", "menus", "puzzles",
               "minigames", "flow"]
TOP_FOLDERS = ["app", "tools"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def rank_of(path):
    """The rank of the layer a repository path belongs to, or None when it is in no layer."""
    parts = path.replace("\\", "/").split("/")
    if len(parts) >= 2 and parts[0] == "engine" and parts[1] in ENGINE_LAYERS:
        return ENGINE_LAYERS.index(parts[1])
    if len(parts) >= 2 and parts[0] == "src" and parts[1] in GAME_LAYERS:
        return len(ENGINE_LAYERS) + GAME_LAYERS.index(parts[1])
    if parts[0] in TOP_FOLDERS:
        return len(ENGINE_LAYERS) + len(GAME_LAYERS)
    return None


def layer_name(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] in ("engine", "src") else parts[0]


def backward_includes(root):
    """Every (file, header) pair in which the file's layer lies below the header's."""
    found = []
    for top in ["engine", "src"] + TOP_FOLDERS:
        base = os.path.join(root, top)
        for folder, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                own = rank_of(rel)
                if own is None:
                    continue
                with open(full, encoding="utf-8", errors="replace") as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        theirs = rank_of(header)
                        if theirs is not None and theirs > own:
                            found.append((rel, header))
    return sorted(set(found))


def unknown_folders(root):
    """Folders of engine/ and src/ that the layer table does not place."""
    missing = []
    for top, layers in (("engine", ENGINE_LAYERS), ("src", GAME_LAYERS)):
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for entry in sorted(os.listdir(base)):
            if os.path.isdir(os.path.join(base, entry)) and entry not in layers:
                missing.append(f"{top}/{entry}")
    return missing


def read_known(path):
    known = set()
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.split("#", 1)[0].strip()
            if line:
                source, _, header = line.partition("->")
                known.add((source.strip(), header.strip()))
    return known


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("root", nargs="?", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--known")
    args = parser.parse_args(argv)

    failed = False
    for folder in unknown_folders(args.root):
        print(f"{folder}: folder has no place in the layer table of tools/layers/check_layers.py")
        failed = True

    known = read_known(args.known) if args.known else set()
    found = backward_includes(args.root)
    for source, header in found:
        if (source, header) in known:
            print(f"{source}: includes {header} from a higher layer ({layer_name(header)}); listed as known")
        else:
            print(f"{source}: includes {header} from a higher layer ({layer_name(header)})")
            failed = True
    for source, header in sorted(known - set(found)):
        print(f"{source} -> {header}: listed as known but no longer there; take it off the list")
        failed = True

    if failed:
        print("layer check failed: a file may include only its own layer and the layers below it")
        return 1
    print(f"layer check passed ({len(found)} known backward includes left)" if found else "layer check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
