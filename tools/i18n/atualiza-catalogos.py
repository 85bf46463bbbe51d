#!/usr/bin/env python3
"""Makes the screens' catalogs library/i18n/torka_telas_{es,en}.ts again: lupdate reads every
screen's .ui file (tests aside), and each text gets its translation from glossario.tsv, or from
a module's own catalog (i18n/<module>_<language>.ts beside the module's code) where that one has
it: both catalogs are loaded, and a screen's text must read the same whichever answers. A text
the glossary lacks is left unfinished (the screen shows it in Portuguese); the script names
them. Run it from the repository's root after changing a .ui file:

    tools/i18n/atualiza-catalogos.py [path of lupdate]
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GLOSSARY = os.path.join(ROOT, 'tools', 'i18n', 'glossario.tsv')
OUT = os.path.join(ROOT, 'library', 'i18n')
LANGUAGES = (('es', 1), ('en', 2))


def key(text):
    """The glossary's key of a text: trimmed, without its accelerator mark."""
    return text.replace('&&', '\x01').replace('&', '').replace('\x01', '&').strip()


def translate(text, entry):
    """The entry's translation with the text's own blanks and, when the text has one, the
    accelerator mark before its first letter."""
    lead = text[:len(text) - len(text.lstrip())]
    trail = text[len(text.rstrip()):]
    marked = re.search(r'&(?!&)', text.replace('&&', '')) is not None
    if marked:
        m = re.search(r'\w', entry)
        entry = entry[:m.start()] + '&' + entry[m.start():] if m else '&' + entry
    return lead + entry + trail


def module_catalogs(language):
    """The translations of the modules' own catalogs, by source text."""
    found = {}
    for top in sorted(os.listdir(ROOT)):
        if top in ('tests', 'build', 'library') or top.startswith('build') or top.startswith('.'):
            continue
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for f in sorted(files):
                if os.path.basename(folder) == 'i18n' and f.endswith('_%s.ts' % language):
                    for message in ET.parse(os.path.join(folder, f)).getroot().iter('message'):
                        text = message.findtext('translation')
                        if text:
                            found.setdefault(message.findtext('source'), text)
    return found


def main():
    lupdate = sys.argv[1] if len(sys.argv) > 1 else '/usr/lib/qt6/bin/lupdate'
    glossary = {}
    with open(GLOSSARY, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            pt, es, en = line.rstrip('\n').split('\t')
            glossary[pt.strip()] = (es, en)
    forms = []
    for top in sorted(os.listdir(ROOT)):
        if top in ('tests', 'build') or top.startswith('build') or top.startswith('.'):
            continue
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            forms += [os.path.relpath(os.path.join(folder, f), ROOT) for f in files if f.endswith('.ui')]
    os.makedirs(OUT, exist_ok=True)
    missing = set()
    for language, column in LANGUAGES:
        ts = os.path.join(OUT, 'torka_telas_%s.ts' % language)
        if os.path.exists(ts):
            os.remove(ts)
        subprocess.run([lupdate, '-silent', '-no-obsolete', '-locations', 'none', '-source-language', 'pt_BR',
                        '-target-language', language] + sorted(forms) + ['-ts', os.path.relpath(ts, ROOT)],
                       cwd=ROOT, check=True)
        tree = ET.parse(ts)
        modules = module_catalogs(language)
        for message in tree.getroot().iter('message'):
            source = message.find('source').text or ''
            translation = message.find('translation')
            entry = glossary.get(key(source))
            if not re.search(r'[^\W\d_]{2,}', source):
                translation.text = source
            elif source in modules:
                translation.text = modules[source]
            elif entry:
                translation.text = translate(source, entry[column - 1])
            else:
                missing.add(key(source))
                continue
            translation.attrib.pop('type', None)
        tree.write(ts, encoding='utf-8', xml_declaration=True)
    for text in sorted(missing):
        print('sem tradução:', text)


if __name__ == '__main__':
    main()
