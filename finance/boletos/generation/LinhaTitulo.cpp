#include "finance/boletos/generation/LinhaTitulo.h"

#include "platform/db/Dataset.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"

#include <cstdint>
#include <cstring>

namespace torka::boletos::geracao {

QString LinhaTitulo::Chave(const QString& coluna)
{
    const char16_t* c = QStringView(coluna).utf16();
    const char16_t* const fim = c + coluna.size();
    // Four characters at a time: none outside ASCII, then none from 'a' (0x61) to 'z' (0x7a),
    // each 16-bit lane below 0x80 carrying into its own bit 7 from 0x61 and from 0x7b on.
    for (; fim - c >= 4; c += 4) {
        std::uint64_t quatro;
        std::memcpy(&quatro, c, sizeof quatro);
        if (quatro & 0xff80ff80ff80ff80ULL)
            return coluna.toUpper();
        if ((quatro + 0x001f001f001f001fULL) & ~(quatro + 0x0005000500050005ULL) & 0x0080008000800080ULL)
            return coluna.toUpper();
    }
    for (; c != fim; ++c)
        if (*c >= 0x80 || static_cast<char16_t>(*c - u'a') <= u'z' - u'a')
            return coluna.toUpper();
    return coluna;
}

void LinhaTitulo::Define(const QString& coluna, const Variant& valor)
{
    const QString chave = Chave(coluna);
    if (const qsizetype i = posicao(chave); i >= 0) {
        valores_[i] = valor;
        return;
    }
    if (!colunas_)
        colunas_ = std::make_shared<QHash<QString, qsizetype>>();
    else if (colunas_.use_count() > 1)
        colunas_ = std::make_shared<QHash<QString, qsizetype>>(*colunas_);
    colunas_->insert(chave, valores_.size());
    valores_.append(valor);
}

LinhaTitulo LinhaTitulo::DoRegistro(const db::Dataset& dados)
{
    Colunas colunas;
    return DoRegistro(dados, colunas);
}

LinhaTitulo LinhaTitulo::DoRegistro(const db::Dataset& dados, Colunas& colunas)
{
    const int n = dados.FieldCount();
    if (!colunas.indice_) {
        auto indice = std::make_shared<QHash<QString, qsizetype>>();
        indice->reserve(n);
        for (int i = 0; i < n; ++i)
            indice->insert(Chave(dados.Fields(i).FieldName()), i);
        colunas.indice_ = std::move(indice);
    }
    LinhaTitulo linha;
    linha.colunas_ = colunas.indice_;
    linha.valores_.reserve(n);
    for (int i = 0; i < n; ++i)
        linha.valores_.append(dados.Fields(i).Value());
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
