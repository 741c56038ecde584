#!/usr/bin/env python3
"""Fails when one class, struct or union name is defined twice in one namespace.

Two definitions of kelvora::StartWindow link into one test or benchmark without a word
from the linker and break the one-definition rule, so every name is checked across the
whole tree, not per program. Reads the headers and sources as text (no build needed):
comments, strings and preprocessor lines are dropped, braces are followed to know the
enclosing namespaces and classes. Classes local to a function, and everything inside an
unnamed namespace of a source file, are left out: they cannot clash across files.

Usage: check-unique-names.py [--skip DIR]... ROOT...
"""
import argparse
import os
import re
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
TOKEN = re.compile(r"[A-Za-z_]\w*|::|[{}();:<>=,\[\]]|\S")
CLASS_KEYS = {"class", "struct", "union"}


def strip_code(text):
    """Blanks comments, string and character literals and preprocessor lines, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive runs to the end of the line, with backslash continuations.
            while i < n and text[i] != "\n":
                i += 2 if text[i] == "\\" and i + 1 < n else 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i)
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append('""')
            i = j + 1
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def branch_paths(text):
    """For each line, the preprocessor branches it stands in: (conditional, branch) pairs.
    A class defined once for each platform, in the two branches of one #if, is one class."""
    paths, stack, count = [], [], 0
    for line in text.split("\n"):
        words = line.strip()[1:].split() if line.strip().startswith("#") else []
        word = words[0] if words else ""
        if word in ("if", "ifdef", "ifndef"):
            count += 1
            stack.append([count, 0])
        elif word in ("elif", "else", "elifdef", "elifndef") and stack:
            stack[-1][1] += 1
        elif word == "endif" and stack:
            stack.pop()
        paths.append(tuple((c, b) for c, b in stack))
    return paths


def exclusive(a, b):
    """Whether two definitions of one file stand in different branches of one conditional."""
    (file_a, path_a), (file_b, path_b) = a, b
    branches = dict(path_a)
    return file_a == file_b and any(c in branches and branches[c] != branch for c, branch in path_b)


def tokens_with_lines(code):
    line = 1
    pos = 0
    for m in TOKEN.finditer(code):
        line += code.count("\n", pos, m.start())
        pos = m.start()
        yield m.group(0), line


def skip_angles(toks, k):
    """Index after the <...> group that starts at toks[k]."""
    depth = 0
    while k < len(toks):
        if toks[k] == "<":
            depth += 1
        elif toks[k] == ">":
            depth -= 1
            if depth == 0:
                return k + 1
        k += 1
    return k


def class_name(head):
    """The name a statement head ending in '{' defines as a class, or None."""
    k = 0
    if head and head[0] == "template":
        k = skip_angles(head, 1)
    while k < len(head) and head[k] in ("typedef", "export"):
        k += 1
    if k >= len(head) or head[k] not in CLASS_KEYS:
        return None
    k += 1
    name = []
    while k < len(head):
        t = head[k]
        if t == "[":  # [[attribute]]
            while k < len(head) and head[k] != "]":
                k += 1
            k += 2
            continue
        if t == "alignas" and k + 1 < len(head) and head[k + 1] == "(":
            while k < len(head) and head[k] != ")":
                k += 1
            k += 1
            continue
        if t == "<":
            return None  # a specialisation names no new class
        if t in (":", "final", "{"):
            break
        if t == "::" or re.match(r"[A-Za-z_]\w*$", t):
            name.append(t)
            k += 1
            continue
        return None
    # A macro before the name (an export mark) leaves two identifiers: the last one counts.
    parts = "".join(n if n == "::" else " " + n for n in name).split()
    return parts[-1] if parts else None


def definitions(path, rel):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    code = strip_code(text)
    branches = branch_paths(text)
    scopes = []  # (kind, name): kind is "ns", "class" or "block"
    head = []
    head_line = None
    for tok, line in tokens_with_lines(code):
        if tok == "{":
            scope = ("block", None)
            if head and head[0] in ("namespace", "inline") and "namespace" in head[:2]:
                names = [t for t in head[head.index("namespace") + 1:] if t != "::"]
                scope = ("ns", "::".join(names)) if names else ("anon", rel)
            elif head and head[0] == "extern" and len(head) <= 2:
                scope = ("transparent", None)
            elif not any(s[0] == "block" for s in scopes) and "enum" not in head[:1]:
                name = class_name(head)
                if name:
                    scope = ("class", name)
                    if not any(s[0] == "anon" for s in scopes):
                        outer = [s[1] for s in scopes if s[0] in ("ns", "class")]
                        yield "::".join(outer + [name]), f"{rel}:{head_line}", branches[head_line - 1]
            scopes.append(scope)
            head = []
        elif tok == "}":
            if scopes:
                scopes.pop()
            head = []
        elif tok == ";":
            head = []
        elif tok == ":" and head and head[-1] in ("public", "protected", "private", "signals", "slots"):
            head = []
        else:
            if not head:
                head_line = line
            head.append(tok)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--skip", action="append", default=[], help="a folder left out")
    parser.add_argument("roots", nargs="+")
    args = parser.parse_args()
    skipped = {os.path.realpath(s) for s in args.skip}
    found = defaultdict(list)
    files = 0
    for root in args.roots:
        for dirpath, dirnames, filenames in os.walk(root):
            # Build folders (whatever their name) hold generated sources, not the tree's.
            dirnames[:] = sorted(
                d for d in dirnames
                if not d.startswith(".") and os.path.realpath(os.path.join(dirpath, d)) not in skipped
                and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(dirpath, name)
                    files += 1
                    rel = os.path.relpath(path, root)
                    for qualified, where, branch in definitions(path, rel):
                        found[qualified].append((where, (rel, branch)))
    clashes = {}
    for name, places in found.items():
        if any(not exclusive(a[1], b[1]) for k, a in enumerate(places) for b in places[k + 1:]):
            clashes[name] = [where for where, _ in places]
    for name in sorted(clashes):
        print(f"{name} is defined {len(clashes[name])} times: {', '.join(clashes[name])}")
    if clashes:
        print(f"{len(clashes)} class names defined more than once in one namespace")
        return 1
    print(f"{len(found)} class names in {files} files, each defined once in its namespace")
    return 0


if __name__ == "__main__":
    sys.exit(main())
