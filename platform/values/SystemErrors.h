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

} // namespace torka
