// Reading the manager's lists by column name: a column the list lacks reads as empty or 0.
#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QString>

namespace torka::edoc::faturamento {

inline const QString kBancoFaturamento = QStringLiteral("Data_Base");

inline QString textoCampo(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

inline double numeroCampo(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace torka::edoc::faturamento
