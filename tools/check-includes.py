#!/usr/bin/env python3
"""The floors of the tree, checked.

    tools/check-includes.py [--list] [--symbols BUILD_FOLDER]

Every #include of every source file (.h, .cpp, ...) is resolved to the file it names (beside
the including file, from the checkout's root, or for tests and benchmarks from tests/); an
include of a file outside the checkout (Qt, the standard library, generated ui_ and moc_
files) is not looked at. Each file belongs to a module, the folder of the CMakeLists.txt that
builds it, and each module to a floor:

    platform < core < subsystems (finance, registry, services, integrations, edoc,
    purchasing) < library < host; tests, tools and bench stand above them all.

The check fails when
  - an include runs up a floor, or sideways between subsystems where SIDEWAYS does not allow
    it, or from the host to anything but the platform and the library's export headers;
  - a module's CMake target links a module of a floor it may not include (torka_module LIBS,
    target_link_libraries), so the build's dependencies follow the same map;
  - files include each other in a circle: the headers among themselves, or a file and the
    header of another whose source includes the first file's header back (a header and its
    source count as one file). CIRCLES_KNOWN lists the circles the tree still holds; each is
    to be broken, never grown, and one that no longer stands must leave the list;
  - with --symbols, the host (BUILD_FOLDER/bin/torka-host) defines a symbol that
    BUILD_FOLDER/lib/libtorka.so defines too and that comes from the library's own code
    (anything but the platform, Qt and the standard library, which both link): a function
    of a library source or header, or the virtual table of a class declared there. The host
    reaches the library through its exports only. The type information of the interfaces of
    library/ that the host implements (ReturnForm, DevolucaoForm ...) is emitted by every
    build that names them and holds no code of either side: it is not counted.

--list prints every include: file, its module, the file it names, that file's module.
"""

import argparse
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')

# The floors, bottom first. A folder not listed is above them all (tests, tools, bench).
FLOORS = {
    'platform': 0,
    'core': 1,
    'finance': 2, 'registry': 2, 'services': 2, 'integrations': 2, 'edoc': 2, 'purchasing': 2,
    'library': 3,
    'host': 4,
}
TOP = 5
SUBSYSTEM = 2

# Which subsystems a subsystem may include beside itself, the map's sideways arrows: finance,
# the entity registry and the transport service stand on core alone; the integrations read the
# registry's postal codes; the e-documents print boletos, fill the registry's entities and
# drive the integrations (trip monitoring, cargo insurance, checkout); the purchase invoices
# book payables and use the e-document frame. The table must stay free of circles.
SIDEWAYS = {
    'finance': set(),
    'registry': set(),
    'services': set(),
    'integrations': {'registry'},
    'edoc': {'finance', 'registry', 'integrations'},
    'purchasing': {'finance', 'edoc'},
}

# What the host may include besides itself: it links the platform only, and knows the library
# by the headers of its exports.
HOST_MAY_INCLUDE = {'platform', 'library'}

# The circles of files the tree still holds, each as its files (without .h/.cpp) joined by
# spaces in sorted order. Screens that open each other, mostly; none may be added.
CIRCLES_KNOWN_FILE = os.path.join(ROOT, 'tools', 'include-circles-known.txt')

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.M)


def git_files():
    try:
        out = subprocess.run(['git', '-C', ROOT, 'ls-files', '--cached', '--others', '--exclude-standard', '-z'],
                             check=True, capture_output=True).stdout.decode()
        files = [f for f in out.split('\0') if f]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for d, subdirs, names in os.walk(ROOT):
            subdirs[:] = [s for s in subdirs if not s.startswith(('.', 'build'))]
            files += [os.path.relpath(os.path.join(d, n), ROOT) for n in names]
    return sorted(f for f in files if os.path.isfile(os.path.join(ROOT, f)))


def floor_name(path):
    return path.split('/', 1)[0]


def floor_of(path):
    return FLOORS.get(floor_name(path), TOP)


class Tree:
    def __init__(self):
        self.files = git_files()
        self.present = set(self.files)
        self.sources = [f for f in self.files if f.endswith(SOURCE_SUFFIXES)]
        self._modules = {}
        self.includes = {}  # file -> [(line, named file)]
        for f in self.sources:
            self.includes[f] = list(self._resolve(f))

    def module(self, path):
        d = os.path.dirname(path)
        if d in self._modules:
            return self._modules[d]
        m = d
        while m and m + '/CMakeLists.txt' not in self.present:
            m = os.path.dirname(m)
        self._modules[d] = m or '.'
        return self._modules[d]

    def _resolve(self, f):
        try:
            text = open(os.path.join(ROOT, f), encoding='utf-8', errors='replace').read()
        except OSError:
            return
        here = os.path.dirname(f)
        for m in INCLUDE.finditer(text):
            name = m.group(2).strip()
            line = text.count('\n', 0, m.start()) + 1
            candidates = [os.path.normpath(os.path.join(here, name)), os.path.normpath(name)]
            if floor_of(f) == TOP:
                candidates.append(os.path.normpath(os.path.join('tests', name)))
            for c in candidates:
                if c in self.present:
                    yield line, c
                    break


def arrow_refusal(src, dst):
    """Why src may not include dst, or None."""
    a, b = floor_name(src), floor_name(dst)
    fa, fb = floor_of(src), floor_of(dst)
    if a == b or fa == TOP:
        return None
    if fa == FLOORS['host']:
        return None if b in HOST_MAY_INCLUDE else 'the host reaches the library through its exports only'
    if fb > fa:
        return 'runs up from %s to %s' % (a, b)
    if fa == fb == SUBSYSTEM and b not in SIDEWAYS.get(a, set()):
        return 'runs sideways from %s to %s, which the map does not allow' % (a, b)
    return None


def check_sideways_table():
    seen, state = [], {}

    def visit(n):
        state[n] = 1
        for m in SIDEWAYS.get(n, ()):
            if state.get(m) == 1:
                return [n, m]
            if m not in state:
                c = visit(m)
                if c:
                    return [n] + c
        state[n] = 2
        return None

    for n in SIDEWAYS:
        if n not in state:
            c = visit(n)
            if c:
                return ['the sideways table itself runs in a circle: ' + ' -> '.join(c)]
    return seen


def circles(tree):
    """Strongly connected groups of files (a header and its sources one node)."""
    unit = lambda f: os.path.splitext(f)[0]
    edges = collections.defaultdict(set)
    for f, incs in tree.includes.items():
        for _, g in incs:
            if unit(f) != unit(g):
                edges[unit(f)].add(unit(g))
    nodes = sorted(set(map(unit, tree.sources)))
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]
    # Tarjan's algorithm, iterative: the include graph is deep.
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on.add(root)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    group.append(w)
                    if w == v:
                        break
                if len(group) > 1:
                    found.append(' '.join(sorted(group)))
    return sorted(found)


def raw_file_circles(tree):
    """Circles of single files (header including header, ... back to the first)."""
    edges = {f: sorted(set(g for _, g in incs)) for f, incs in tree.includes.items()}
    state, found = {}, []
    for root in sorted(edges):
        if root in state:
            continue
        state[root] = 1
        path, work = [root], [iter(edges.get(root, ()))]
        while work:
            for g in work[-1]:
                if state.get(g) == 1:
                    found.append(' -> '.join(path[path.index(g):] + [g]))
                elif g not in state:
                    state[g] = 1
                    path.append(g)
                    work.append(iter(edges.get(g, ())))
                    break
            else:
                state[path.pop()] = 2
                work.pop()
    return found


CMAKE_CALL = re.compile(r'\b(torka_module|target_link_libraries)\s*\(', re.I)


def cmake_links(tree):
    """(CMakeLists file, target, linked torka target) of every module's link, and the folder
    of every torka target."""
    defined, links = {}, []
    for f in tree.files:
        if not f.endswith('CMakeLists.txt') or floor_of(f) == TOP:
            continue
        text = open(os.path.join(ROOT, f), encoding='utf-8').read()
        text = re.sub(r'#[^\n]*', '', text)
        for m in CMAKE_CALL.finditer(text):
            depth, i = 1, m.end()
            while depth and i < len(text):
                depth += {'(': 1, ')': -1}.get(text[i], 0)
                i += 1
            words = text[m.end():i - 1].split()
            if not words:
                continue
            target = words[0]
            if m.group(1).lower() == 'torka_module':
                defined[target] = os.path.dirname(f)
                libs = words[words.index('LIBS') + 1:] if 'LIBS' in words else []
                libs = [w for w in libs if w not in ('SOURCES', 'SCREENS')]
            else:
                libs = [w for w in words[1:] if w not in ('PUBLIC', 'PRIVATE', 'INTERFACE')]
            for lib in libs:
                if lib.startswith('torka_'):
                    links.append((f, target, lib))
    for f in tree.files:
        if f.endswith('CMakeLists.txt') and floor_of(f) != TOP:
            for t in re.findall(r'add_library\s*\(\s*(torka\w*)', open(os.path.join(ROOT, f), encoding='utf-8').read()):
                defined.setdefault(t, os.path.dirname(f))
    return defined, links


def check_cmake(tree):
    defined, links = cmake_links(tree)
    problems = []
    for f, target, lib in links:
        if target not in defined or lib not in defined:
            continue
        why = arrow_refusal(defined[target] + '/x', defined[lib] + '/x')
        if why:
            problems.append('%s: %s links %s: %s' % (f, target, lib, why))
    return problems


LIBRARY_SIDE = ('core/', 'finance/', 'registry/', 'services/', 'integrations/', 'edoc/', 'purchasing/',
                'library/')


def defined_symbols(path, with_lines=False):
    args = ['nm', '-C', '--defined-only']
    if with_lines:
        args.append('-l')
    out = subprocess.run(args + [path], check=True, capture_output=True, text=True, errors='replace').stdout
    symbols = {}
    for line in out.splitlines():
        parts = line.split(' ', 2)
        if len(parts) < 3 or parts[1] in ('U', 'w', 'v'):
            continue
        name, where = parts[2], ''
        if with_lines and '\t' in name:
            name, where = name.rsplit('\t', 1)
        symbols[name] = where
    return symbols


def class_of(symbol):
    for prefix in ('vtable for ', 'VTT for ', 'construction vtable for '):
        if symbol.startswith(prefix):
            return symbol[len(prefix):]
    return None


def type_information(symbol):
    return symbol.startswith(('typeinfo for ', 'typeinfo name for '))


def check_symbols(tree, build):
    host = os.path.join(build, 'bin', 'torka-host')
    library = os.path.join(build, 'lib', 'libtorka.so')
    for p in (host, library):
        if not os.path.isfile(p):
            return ['%s is not built' % p]
    ours = defined_symbols(host, with_lines=True)
    theirs = defined_symbols(library)
    # The classes declared in the library's own headers, for the symbols (vtables, type
    # information) that carry no source line.
    declared = set()
    for f in tree.sources:
        if f.startswith(LIBRARY_SIDE) and f.endswith(('.h', '.hpp')):
            text = open(os.path.join(ROOT, f), encoding='utf-8', errors='replace').read()
            declared.update(re.findall(r'^\s*(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{]', text, re.M))
    def source(where):
        return os.path.relpath(where.rsplit(':', 1)[0], ROOT) if where else ''

    # A class's virtual table goes with its functions: where the host has some of them with
    # their source, they tell; otherwise (an interface without code) its declaration does.
    sources_of = collections.defaultdict(set)
    for name, where in ours.items():
        owner = name.split('(', 1)[0].rsplit('::', 1)[0]
        if where and owner != name:
            sources_of[owner].add(source(where))
    problems = []
    for name, where in sorted(ours.items()):
        if name not in theirs or type_information(name):
            continue
        where = source(where)
        cls = class_of(name)
        if cls and cls in sources_of:
            library_side = any(s.startswith(LIBRARY_SIDE) for s in sources_of[cls])
        elif cls:
            library_side = cls.startswith('torka::') and re.sub(r'<.*', '', cls).split('::')[-1] in declared
        else:
            library_side = where.startswith(LIBRARY_SIDE)
        if library_side:
            problems.append('the host defines %s%s, which libtorka.so defines too' %
                            (name, ' (%s)' % where if where else ''))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--list', action='store_true', help='print every include with its modules')
    parser.add_argument('--symbols', metavar='BUILD_FOLDER', help='check the host against libtorka.so too')
    args = parser.parse_args()

    tree = Tree()
    problems = check_sideways_table()
    arrows = 0
    for f in tree.sources:
        for line, g in tree.includes[f]:
            arrows += 1
            if args.list:
                print('%s\t%s\t%s\t%s' % (f, tree.module(f), g, tree.module(g)))
            why = arrow_refusal(f, g)
            if why:
                problems.append('%s:%d: includes %s: %s' % (f, line, g, why))
    problems += check_cmake(tree)
    for c in raw_file_circles(tree):
        problems.append('files include each other: ' + c)
    known = set()
    if os.path.isfile(CIRCLES_KNOWN_FILE):
        for line in open(CIRCLES_KNOWN_FILE, encoding='utf-8'):
            line = line.split('#', 1)[0].strip()
            if line:
                known.add(' '.join(sorted(line.split())))
    standing = circles(tree)
    for c in standing:
        if c not in known:
            problems.append('files tie each other in a circle: ' + c)
    for c in sorted(known - set(standing)):
        problems.append('a circle of tools/include-circles-known.txt no longer stands (take it out): ' + c)
    if args.symbols:
        problems += check_symbols(tree, os.path.abspath(args.symbols))
    for p in problems:
        print(p, file=sys.stderr)
    print('%d includes of %d source files checked, %d circles of files known, %d problems' %
          (arrows, len(tree.sources), len(standing), len(problems)), file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
