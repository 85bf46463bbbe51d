// Small helpers shared by the boleto tests.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>
#include <functional>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torka::boletos::teste {

inline void defineBanco(TgbTitulo& t, const char* codigo)
{
    t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(codigo));
}

// The message of the engine exception the call raises (empty when none).
inline QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace torka::boletos::teste
