// Text codecs for files: bank files are Windows-1252, one byte per character,
// lines ending in CR LF; XML and JSON are UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

namespace torka {

// Characters that Windows-1252 cannot hold become '?' (one per character). The five
// bytes the code page leaves undefined read as the control characters of the same
// value and write back to the same byte. FromUtf8 drops a leading byte-order mark and
// reads invalid sequences as U+FFFD.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);
QByteArray ToUtf8(const QString& text);
QString FromUtf8(const QByteArray& bytes);

} // namespace torka
