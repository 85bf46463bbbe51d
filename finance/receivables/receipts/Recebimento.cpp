#include "finance/receivables/receipts/Recebimento.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"

namespace torka::receivables::receipts {

void AtualizaValor(LinhaRecebimento& linha, bool brutoDigitado)
{
    if (brutoDigitado)
        linha.liquido = linha.bruto + linha.acrescimos() - linha.descontos();
    else
        linha.bruto = linha.liquido - linha.acrescimos() + linha.descontos();
}

Comando::Comando(const QString& sql) : query_(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
{
    query_->SQL().SetText(sql);
}

Comando::~Comando() = default;

Comando& Comando::numero(const QString& nome, double valor)
{
    query_->ParamByName(nome).SetAsFloat(valor);
    return *this;
}

Comando& Comando::numero(const QString& nome, const std::optional<double>& valor)
{
    db::Param& p = query_->ParamByName(nome);
    if (valor) {
        p.SetAsFloat(*valor);
    } else {
        p.SetDataType(db::FieldType::Float);
        p.SetValue(Variant());
    }
    return *this;
}

Comando& Comando::dinheiro(const QString& nome, Currency valor)
{
    query_->ParamByName(nome).SetAsFloat(valor.roundTo(2).toDouble());
    return *this;
}

Comando& Comando::texto(const QString& nome, const QString& valor)
{
    query_->ParamByName(nome).SetAsString(valor);
    return *this;
}

Comando& Comando::valor(const QString& nome, const Variant& valor)
{
    query_->ParamByName(nome).SetValue(valor);
    return *this;
}

Comando& Comando::dia(const QString& nome, DateTime valor)
{
    query_->ParamByName(nome).SetAsDate(valor);
    return *this;
}

bool Comando::temParametro(const QString& nome) const { return query_->Params().FindParam(nome) != nullptr; }

const char* const kColunasValor[4] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
const char* const kColunasConta[4] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};

void PreencheValores(Comando& c, const LinhaRecebimento& l)
{
    c.numero(QStringLiteral("TITULO"), l.titulo)
        .numero(QStringLiteral("TIPO"), l.tipoBaixa)
        .dinheiro(QStringLiteral("BRUTO"), l.bruto)
        .dinheiro(QStringLiteral("LIQUIDO"), l.liquido)
        .dia(QStringLiteral("DATA"), l.data);
    if (c.temParametro(QStringLiteral("OBSERVACAO")))
        c.texto(QStringLiteral("OBSERVACAO"), l.observacao);
    for (Slot s : kSlots) {
        const int i = static_cast<int>(s);
        c.dinheiro(QString::fromLatin1(kColunasValor[i]), l.valor(s));
        c.numero(QString::fromLatin1(kColunasConta[i]), ContaGravada(l, s));
    }
}

void Comando::executa() { query_->ExecSQL(); }

db::Query& Comando::abre()
{
    query_->Open();
    return *query_;
}

void AtualizaBaixaTitulo(double titulo)
{
    Comando(QStringLiteral("BEGIN TORKA_FIN.PKG_RECEBIMENTO_TITULO.ATUALIZA_BAIXA(:TITULO); END;"))
        .numero(QStringLiteral("TITULO"), titulo)
        .executa();
}

double Proximo(const QString& sequencia) { return ProximoSequencial(sequencia); }

std::optional<double> ContaGravada(const LinhaRecebimento& linha, Slot slot)
{
    if (linha.valor(slot) == Currency())
        return std::nullopt;
    const auto& conta = linha.conta(slot);
    if (conta && *conta == 0)
        return std::nullopt;
    return conta;
}

} // namespace torka::receivables::receipts
