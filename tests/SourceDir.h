// Where the tests and benchmarks find their inputs (db/schema, golden files).
// The path is compiled into one small file only, so the objects of every test
// stay the same across checkouts and the compiler cache serves them all.
#pragma once

#include <QString>

namespace torka::test {

// The source tree: $TORKA_SOURCE_DIR when set, else the tree this build came from.
QString sourceDir();

// A path inside the source tree.
QString sourcePath(const QString& relative);

}  // namespace torka::test
