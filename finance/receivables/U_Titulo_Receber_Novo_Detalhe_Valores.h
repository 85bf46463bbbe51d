#pragma once

#include "core/U_TORKA.h"

#include <QColor>

// The colours and value helpers the receivable title editor's files share.
namespace torka::receivables::detalhe_receber {

// The background of an edit open to typing and of a locked one (clBtnFace).
inline const QColor kAberto(Qt::white);
inline const QColor kTravado(0xF0, 0xF0, 0xF0);

inline bool vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }

inline int configuracao(const char* coluna)
{
    const Variant v = RetornaConfiguracao(QString::fromUtf8(coluna));
    return vazio(v) ? 0 : static_cast<int>(v.AsFloat());
}

} // namespace torka::receivables::detalhe_receber
