#include "finance/boletos/generation/LinhaTitulo.h"

#include "platform/db/Dataset.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"

namespace torka::boletos::geracao {

QString LinhaTitulo::Chave(const QString& coluna)
{
    const QChar* c = coluna.constData();
    const QChar* const fim = c + coluna.size();
    for (; c != fim; ++c)
        if (c->unicode() >= 0x80 || static_cast<char16_t>(c->unicode() - u'a') <= u'z' - u'a')
            return coluna.toUpper();
    return coluna;
}

LinhaTitulo LinhaTitulo::DoRegistro(const db::Dataset& dados)
{
    LinhaTitulo linha;
    linha.valores_.reserve(dados.FieldCount());
    for (int i = 0; i < dados.FieldCount(); ++i) {
        const db::Field& campo = dados.Fields(i);
        linha.Define(campo.FieldName(), campo.Value());
    }
    return linha;
}

double LinhaTitulo::Numero(const QString& coluna) const
{
    const Variant v = Valor(coluna);
    return v.isNull() ? 0.0 : v.AsFloat();
}

int LinhaTitulo::Inteiro(const QString& coluna) const
{
    const Variant v = Valor(coluna);
    return v.isNull() ? 0 : v.AsInteger();
}

DateTime LinhaTitulo::Data(const QString& coluna) const
{
    const Variant v = Valor(coluna);
    if (v.isNull())
        return DateTime();
    // A computed column of the selection comes as the engine's date text.
    if (v.type() == VarType::String)
        if (const auto data = db::parseEngineDate(v.AsString()))
            return *data;
    return v.AsDateTime();
}

} // namespace torka::boletos::geracao
