// The causes the operating system, Qt's file classes, the dynamic loader and the
// embedded database give in English ("Read-only file system", "file is not a
// database"), in Portuguese, from one table. A message that names a path keeps
// it: only the cause is rewritten.
#pragma once

#include <QString>

class QFileDevice;

namespace torka {

// The cause of an errno value ("Sistema de arquivos somente leitura"); a value the
// table does not know gives the system's own text with its number.
QString SystemErrorText(int errorNumber);

// The cause of the last error of a Qt file: the errno text it holds, in Portuguese.
QString FileErrorText(const QFileDevice& file);

// The message with every English cause of the table replaced by its Portuguese
// text ("Não foi possível criar o arquivo /x/y: Read-only file system" becomes
// "... /x/y: sistema de arquivos somente leitura"). Texts the table does not know
// stay as they are.
QString InPortuguese(QString message);

// Writes the bytes whole at the file's position through its descriptor (an
// unbuffered file, or one whose buffer is empty), a short write continued: 0, or
// the errno value of the write that failed. A disk that fills half-way gives a
// short write and then its cause; Qt's buffered file gives none for it ("Unknown
// error").
//
// A test's fault: with TORKA_TEST_FALHA_ESCRITA=CAUSE:FOLDER (CAUSE one of
// ENOSPC, EROFS, EACCES, EDQUOT, EFBIG, EIO) every whole write of a file of that
// folder, or of a folder inside it, writes half its bytes and then fails with
// that cause, as a disk that fills would.
int WriteWhole(QFileDevice& file, const char* data, qint64 size);

} // namespace torka
