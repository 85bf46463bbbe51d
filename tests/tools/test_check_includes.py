#!/usr/bin/env python3
"""tools/check-includes.py on small trees of its own: each case lays a tree (the script copied
into its tools/ folder, so that tree is the one checked), runs the check and compares what it
refuses. The host-symbol case builds a small library and host with the C++ compiler."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'check-includes.py')

# Always there: a module per floor, so that every include below resolves.
BASE = {
    'platform/CMakeLists.txt': '',
    'platform/values/Variant.h': '#pragma once\n',
    'core/CMakeLists.txt': 'torka_module(torka_core SOURCES U_Rotinas.cpp LIBS torka_platform)\n',
    'core/U_Rotinas.h': '#pragma once\n#include "platform/values/Variant.h"\n',
    'core/U_Rotinas.cpp': '#include "core/U_Rotinas.h"\n',
    'finance/boletos/CMakeLists.txt': 'torka_module(torka_boletos SOURCES Boleto.cpp LIBS torka_core)\n',
    'finance/boletos/Boleto.h': '#pragma once\n#include "core/U_Rotinas.h"\n',
    'finance/boletos/Boleto.cpp': '#include "Boleto.h"\n#include <QString>\n#include "ui_Boleto.h"\n',
    'registry/entities/CMakeLists.txt': 'torka_module(torka_registry_entities SOURCES Entidade.cpp LIBS torka_core)\n',
    'registry/entities/Entidade.h': '#pragma once\n',
    'registry/entities/Entidade.cpp': '#include "registry/entities/Entidade.h"\n',
    'edoc/frame/CMakeLists.txt': 'torka_module(torka_edoc_frame SOURCES Nota.cpp\n  LIBS torka_boletos torka_core)\n',
    'edoc/frame/Nota.h': '#pragma once\n',
    'edoc/frame/Nota.cpp': '#include "edoc/frame/Nota.h"\n#include "finance/boletos/Boleto.h"\n',
    'purchasing/invoices/CMakeLists.txt': '',
    'purchasing/invoices/Entrada.cpp': '#include "edoc/frame/Nota.h"\n#include "finance/boletos/Boleto.h"\n',
    'library/CMakeLists.txt': '',
    'library/Exports.h': '#pragma once\n',
    'host/CMakeLists.txt': '',
    'host/Job.cpp': '#include "library/Exports.h"\n#include "platform/values/Variant.h"\n',
    'tests/finance/test_Boleto.cpp': '#include "finance/boletos/Boleto.h"\n#include "host/Job.cpp"\n',
}

# Each case: the files it adds or replaces, and the texts the check must print (none: it passes).
CASES = [
    ('the tree as laid passes', {}, []),
    ('an include up a floor', {'core/Extenso.cpp': '#include "finance/boletos/Boleto.h"\n'},
     ['core/Extenso.cpp:1: includes finance/boletos/Boleto.h: runs up from core to finance']),
    ('an include up a floor that closes a circle', {'core/U_Rotinas.cpp': '#include "finance/boletos/Boleto.h"\n'},
     ['core/U_Rotinas.cpp:1: includes finance/boletos/Boleto.h: runs up from core to finance',
      'files tie each other in a circle: core/U_Rotinas finance/boletos/Boleto']),
    ('the platform including core', {'platform/values/Format.cpp': '\n#  include "core/U_Rotinas.h"\n'},
     ['platform/values/Format.cpp:2: includes core/U_Rotinas.h: runs up from platform to core']),
    ('an include sideways the map does not allow',
     {'finance/boletos/Remessa.cpp': '#include "finance/boletos/Boleto.h"\n#include "edoc/frame/Nota.h"\n'},
     ['finance/boletos/Remessa.cpp:2: includes edoc/frame/Nota.h: runs sideways from finance to edoc']),
    ('the registry reaching finance', {'registry/entities/Entidade.cpp': '#include "../../finance/boletos/Boleto.h"\n'},
     ['registry/entities/Entidade.cpp:1: includes finance/boletos/Boleto.h: runs sideways from registry to finance']),
    ('the host including a subsystem', {'host/Job.cpp': '#include "finance/boletos/Boleto.h"\n'},
     ['host/Job.cpp:1: includes finance/boletos/Boleto.h: the host reaches the library through its exports only']),
    ('a module linking what it may not include',
     {'finance/boletos/CMakeLists.txt': 'torka_module(torka_boletos SOURCES Boleto.cpp\n  # the notes\n'
                                        '  LIBS torka_edoc_frame torka_core)\n'},
     ['finance/boletos/CMakeLists.txt: torka_boletos links torka_edoc_frame: runs sideways from finance to edoc']),
    ('a link added after the module', {'registry/entities/CMakeLists.txt':
                                       'torka_module(torka_registry_entities SOURCES Entidade.cpp LIBS torka_core)\n'
                                       'target_link_libraries(torka_registry_entities PRIVATE torka_boletos)\n'},
     ['torka_registry_entities links torka_boletos: runs sideways from registry to finance']),
    ('two headers including each other',
     {'core/A.h': '#pragma once\n#include "core/B.h"\n', 'core/B.h': '#pragma once\n#include "A.h"\n'},
     ['files include each other: core/A.h -> core/B.h -> core/A.h', 'files tie each other in a circle: core/A core/B']),
    ('two files whose sources include each other\'s header',
     {'core/A.h': '#pragma once\n', 'core/A.cpp': '#include "core/A.h"\n#include "core/B.h"\n',
      'core/B.h': '#pragma once\n', 'core/B.cpp': '#include "core/B.h"\n#include "core/A.h"\n'},
     ['files tie each other in a circle: core/A core/B']),
    ('a known circle passes',
     {'core/A.h': '#pragma once\n', 'core/A.cpp': '#include "core/A.h"\n#include "core/B.h"\n',
      'core/B.h': '#pragma once\n', 'core/B.cpp': '#include "core/B.h"\n#include "core/A.h"\n',
      'tools/include-circles-known.txt': '# known\ncore/B core/A\n'},
     []),
    ('a known circle that no longer stands', {'tools/include-circles-known.txt': 'core/B core/A\n'},
     ['a circle of tools/include-circles-known.txt no longer stands (take it out): core/A core/B']),
    ('a known circle grown by a file',
     {'core/A.h': '#pragma once\n', 'core/A.cpp': '#include "core/A.h"\n#include "core/B.h"\n',
      'core/B.h': '#pragma once\n', 'core/B.cpp': '#include "core/B.h"\n#include "core/C.h"\n',
      'core/C.h': '#pragma once\n', 'core/C.cpp': '#include "core/A.h"\n',
      'tools/include-circles-known.txt': 'core/A core/B\n'},
     ['files tie each other in a circle: core/A core/B core/C', 'no longer stands (take it out): core/A core/B']),
]


def lay(folder, files):
    for path, text in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)
    os.makedirs(os.path.join(folder, 'tools'), exist_ok=True)
    shutil.copy(SCRIPT, os.path.join(folder, 'tools', 'check-includes.py'))


def run(folder, *args):
    r = subprocess.run([sys.executable, os.path.join(folder, 'tools', 'check-includes.py')] + list(args),
                       capture_output=True, text=True, cwd=folder)
    return r.returncode, r.stderr, r.stdout


class CheckIncludes(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='check-includes-')
        self.addCleanup(shutil.rmtree, self.folder)

    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                shutil.rmtree(self.folder)
                os.makedirs(self.folder)
                lay(self.folder, {**BASE, **files})
                code, err, _ = run(self.folder)
                problems = [l for l in err.splitlines() if not l.endswith(' problems')]
                for text in expected:
                    self.assertTrue(any(text in p for p in problems), '%r not in %s' % (text, problems))
                self.assertEqual(len(problems), len(expected), problems)
                self.assertEqual(code, 1 if expected else 0, err)

    def test_list_names_every_include_with_its_modules(self):
        lay(self.folder, BASE)
        code, _, out = run(self.folder, '--list')
        self.assertEqual(code, 0)
        rows = set(out.splitlines())
        self.assertIn('edoc/frame/Nota.cpp\tedoc/frame\tfinance/boletos/Boleto.h\tfinance/boletos', rows)
        self.assertIn('purchasing/invoices/Entrada.cpp\tpurchasing/invoices\tedoc/frame/Nota.h\tedoc/frame', rows)
        # The headers outside the tree (Qt's, the generated forms) are not listed.
        self.assertFalse(any('QString' in r or 'ui_Boleto' in r for r in rows))
        self.assertEqual(len(rows), sum(t.count('#include') for t in BASE.values()) - 2)

    def test_host_defining_the_librarys_code(self):
        compiler = shutil.which('c++') or shutil.which('g++')
        if not compiler or not shutil.which('nm'):
            self.skipTest('no C++ compiler or nm')
        form = ('#pragma once\nnamespace torka::boletos {\nclass FormDuplicata {\npublic:\n'
                '    virtual ~FormDuplicata() = default;\n    virtual int Envia(int x) { return x + 1; }\n};\n}\n')
        lay(self.folder, {**BASE, 'finance/boletos/FormDuplicata.h': form,
                          'platform/Form.h': form.replace('boletos', 'plataforma')})
        build = os.path.join(self.folder, 'build')
        os.makedirs(os.path.join(build, 'bin'))
        os.makedirs(os.path.join(build, 'lib'))

        def compile_pair(header, namespace):
            library = os.path.join(self.folder, 'lib.cpp')
            host = os.path.join(self.folder, 'host.cpp')
            with open(library, 'w') as f:
                f.write('#include "%s"\nextern "C" int usa(torka::%s::FormDuplicata* f)\n'
                        '{ torka::%s::FormDuplicata g; return f->Envia(1) + g.Envia(2); }\n' % (header, namespace, namespace))
            with open(host, 'w') as f:
                f.write('#include "%s"\nstruct Host : torka::%s::FormDuplicata {\n'
                        '    int Envia(int x) override { return FormDuplicata::Envia(x) * 2; }\n};\n'
                        'int main() { Host h; torka::%s::FormDuplicata* p = &h; return p->Envia(1); }\n'
                        % (header, namespace, namespace))
            subprocess.run([compiler, '-O0', '-g1', '-fPIC', '-shared', '-I', self.folder, library, '-o',
                            os.path.join(build, 'lib', 'libtorka.so')], check=True)
            subprocess.run([compiler, '-O0', '-g1', '-I', self.folder, host, '-o',
                            os.path.join(build, 'bin', 'torka-host')], check=True)

        compile_pair('finance/boletos/FormDuplicata.h', 'boletos')
        code, err, _ = run(self.folder, '--symbols', build)
        self.assertEqual(code, 1, err)
        for text in ('the host defines torka::boletos::FormDuplicata::Envia(int) (finance/boletos/FormDuplicata.h)',
                     'the host defines vtable for torka::boletos::FormDuplicata,'):
            self.assertIn(text, err)
        # The same class from the platform, which both link, is no library symbol.
        compile_pair('platform/Form.h', 'plataforma')
        code, err, _ = run(self.folder, '--symbols', build)
        self.assertEqual(code, 0, err)

    def test_symbols_of_a_missing_build(self):
        lay(self.folder, BASE)
        code, err, _ = run(self.folder, '--symbols', os.path.join(self.folder, 'nothing'))
        self.assertEqual(code, 1)
        self.assertIn('torka-host is not built', err)


if __name__ == '__main__':
    unittest.main()
