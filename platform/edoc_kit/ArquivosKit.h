// The authorised documents and events the kit leaves in its folders:
// "<key><suffix>" (suffix "-nfe.xml", "-caneve.xml", "-cce.xml", "-cte.xml",
// "-mdfe.xml"), the name made from the key's 44 digits only, inside the
// configured folder, readable by its owner alone, and appearing whole or not
// at all (written beside it and renamed).
#pragma once

#include <QByteArray>
#include <QString>

namespace torka::edoc_kit {

// Writes the file and returns its path; a key that is not 44 digits, a
// missing folder or a failed write raise ErroKit.
QString GravaXmlAutorizado(const QString& pasta, const QString& chave, const char* sufixo, const QByteArray& xml);

} // namespace torka::edoc_kit
