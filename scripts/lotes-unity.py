#!/usr/bin/env python3
"""Writes cmake/LotesUnity.cmake: the batches of the unity build (QVOR_UNITY=ON).

Every target's units are put into batches whose units can share one compiler run: no unit of a batch names
anywhere a file-local name of another unit of it (a name in an anonymous namespace, a static function or variable, a const
variable at namespace scope, a type, alias, namespace alias or using-declaration at namespace scope, a macro),
and every unit of a batch has at least the using-directives at file scope of the units before it in the batch (a directive leaks
into the units after it; those of literal suffixes are left out). A unit that
shares a batch with nobody is compiled on its own, as is a unit no batch names (a new file, until this script
runs again), and a unit listed in cmake/UnidadesAvulsas.txt.

    python3 scripts/lotes-unity.py            (configures a plain build in a temporary folder for the targets)
    python3 scripts/lotes-unity.py <build>    (a build folder configured with QVOR_UNITY=OFF)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BATCH = 16

KEYWORDS = {
    'if', 'for', 'while', 'switch', 'return', 'sizeof', 'alignof', 'decltype', 'static_assert', 'noexcept',
    'operator', 'template', 'typename', 'const', 'constexpr', 'static', 'inline', 'auto', 'void', 'int', 'bool',
    'char', 'double', 'float', 'long', 'short', 'unsigned', 'signed', 'extern', 'struct', 'class', 'enum',
    'union', 'namespace', 'using', 'typedef', 'explicit', 'virtual', 'override', 'final', 'default', 'delete',
    'requires', 'concept', 'thread_local', 'mutable', 'volatile', 'std', 'consteval', 'constinit',
}


def strip(text):
    """The text without comments, string and character literals; preprocessor lines kept apart."""
    out = []
    macros = set()
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            j = i
            while j < n and (text[j] != '\n' or text[j - 1] == '\\'):
                j += 1
            m = re.match(r'#\s*define\s+(\w+)', text[i:j])
            if m:
                macros.add(m.group(1))
            out.append('\n')
            i = j + 1
            continue
        line_start = False
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = ')' + m.group(1) + '"'
            j = text.find(end, i + m.end())
            i = n if j < 0 else j + len(end)
            out.append('""')
            continue
        if c == '"' or (c == "'" and not re.search(r'(?<![\w.])\d[\w.\']*$', text[max(0, i - 40):i])):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            out.append('""')
            continue
        if c == '\n':
            line_start = True
        out.append(c)
        i += 1
    return ''.join(out), macros


def name_of(head):
    head = re.sub(r'\btemplate\s*<[^{;]*?>\s*', ' ', head).strip()
    m = re.match(r'(?:\w+\s+)*?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)', head)
    if m and not re.search(r'\(', head[:m.end()]):
        return m.group(1)
    m = re.match(r'using\s+(\w+)\s*=', head)
    if m:
        return m.group(1)
    m = re.match(r'using\s+(?:typename\s+)?[\w:]*::(\w+)\s*$', head)
    if m:
        return m.group(1)
    if head.startswith('typedef'):
        ids = re.findall(r'\w+', head)
        return ids[-1] if ids else None
    if 'operator' in head:
        return None
    eq = head.find('=')
    par = head.find('(')
    if par >= 0 and (eq < 0 or par < eq):
        m = re.search(r'(\w+)\s*$', head[:par])
        return m.group(1) if m else None
    part = head[:eq] if eq >= 0 else head
    part = re.sub(r'\[[^\]]*\]', '', part)
    m = re.search(r'(\w+)\s*$', part)
    return m.group(1) if m else None


def local_names(path):
    """The file-local names of a unit and its file-scope using-directives."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text, macros = strip(f.read())
    names = set(macros)
    directives = set()
    stack = []  # per open brace: 'anon', 'ns', 'other'
    head = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if stack and stack[-1] == 'other':
            # inside a body: only the nesting matters
            if c == '{':
                stack.append('other')
            elif c == '}':
                stack.pop()
            i += 1
            continue
        if c in '{;}':
            h = ' '.join(''.join(head).split())
            head = []
            in_anon = 'anon' in stack
            if c == '}':
                if stack:
                    stack.pop()
                i += 1
                continue
            if c == '{':
                m = re.fullmatch(r'(?:typedef\s+)?enum(?:\s+\w+)?(?:\s*:\s*[\w:\s]+)?', h)
                if m:
                    # the enumerators of an unscoped enum are names of the scope around it
                    end = text.find('}', i)
                    for item in text[i + 1:end].split(','):
                        e = re.match(r'\s*(\w+)', item)
                        if e:
                            names.add(e.group(1))
                if re.fullmatch(r'(?:inline\s+)?namespace', h):
                    stack.append('anon')
                    i += 1
                    continue
                if re.fullmatch(r'(?:inline\s+)?namespace\s+[\w:]+', h) or re.fullmatch(r'extern\s*""', h):
                    stack.append('ns')
                    i += 1
                    continue
                stack.append('other')
            if not h:
                i += 1
                continue
            m = re.match(r'namespace\s+(\w+)\s*=', h)
            if m:
                names.add(m.group(1))  # a namespace alias at namespace scope
                i += 1
                continue
            m = re.match(r'using\s+namespace\s+([\w:]+)', h)
            if m:
                if 'ns' not in stack and not m.group(1).endswith('_literals'):
                    directives.add(m.group(1))
                i += 1
                continue
            if re.match(r'[A-Z][A-Z0-9_]*\s*\(', h) or h.startswith('extern ') or h.startswith('friend '):
                i += 1
                continue
            is_type = re.match(r'(?:template\s*<.*>\s*)?(?:struct|class|union|enum)\b', h) is not None
            is_alias = h.startswith('using ') or h.startswith('typedef')
            local = (in_anon or re.match(r'(?:\w+\s+)*static\b', h) is not None
                     or (re.match(r'(?:\w+\s+)*(?:const|constexpr)\b', h) is not None and '(' not in h.split('=')[0])
                     or is_type or is_alias)
            if local:
                nm = name_of(h)
                if nm and nm not in KEYWORDS:
                    names.add(nm)
            i += 1
            continue
        head.append(c)
        i += 1
    return names, directives, set(re.findall(r'[A-Za-z_]\w*', text))


def targets(build):
    with open(os.path.join(build, 'compile_commands.json')) as f:
        commands = json.load(f)
    result = {}
    for c in commands:
        src = os.path.realpath(c['file'])
        if not src.startswith(ROOT + os.sep) or not src.endswith('.cpp') or '_autogen' in src:
            continue
        m = re.search(r'(?:^|\s)-o\s+\S*CMakeFiles/([^/ ]+)\.dir/', c['command'])
        if not m or m.group(1) == 'qvor_test_salto':
            continue
        result.setdefault(m.group(1), []).append(os.path.relpath(src, ROOT))
    return result


def main():
    if len(sys.argv) > 1:
        build = sys.argv[1]
        tmp = None
    else:
        tmp = tempfile.TemporaryDirectory()
        build = tmp.name
        subprocess.run(['cmake', '-S', ROOT, '-B', build, '-DQVOR_UNITY=OFF', '-DCMAKE_EXPORT_COMPILE_COMMANDS=ON'],
                       check=True, stdout=subprocess.DEVNULL)
    apart = set()
    apart_file = os.path.join(ROOT, 'cmake', 'UnidadesAvulsas.txt')
    if os.path.exists(apart_file):
        with open(apart_file) as f:
            apart = {l.split('#')[0].strip() for l in f} - {''}
    lines = ['# Written by scripts/lotes-unity.py: the batches of the unity build (QVOR_UNITY=ON).',
             '# qvor_lote(<target> <batch> <units...>)']
    for target, files in sorted(targets(build).items()):
        batches = []  # (directives, local names, every identifier, files)
        for rel in sorted(files):
            if rel in apart:
                continue
            names, directives, words = local_names(os.path.join(ROOT, rel))
            for b in batches:
                if b[0] <= directives and len(b[3]) < BATCH and not (b[1] & words) and not (b[2] & names):
                    b[0].update(directives)
                    b[1].update(names)
                    b[2].update(words)
                    b[3].append(rel)
                    break
            else:
                batches.append((set(directives), set(names), set(words), [rel]))
        k = 0
        for _, _, _, fs in batches:
            if len(fs) < 2:
                continue
            lines.append('qvor_lote(%s %d' % (target, k))
            lines.extend('  ' + f for f in fs)
            lines.append(')')
            k += 1
    with open(os.path.join(ROOT, 'cmake', 'LotesUnity.cmake'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
