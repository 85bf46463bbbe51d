#include "finance/receivables/receipts/TiposBaixa.h"

#include "finance/receivables/receipts/Recebimento.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::receivables::receipts {

namespace {

const TipoDeBaixa kTipos[] = {
    {'C', "Cheque Pré-Datado", true, CaminhoBaixa::Cheque},
    {'B', "Banco", true, CaminhoBaixa::Banco},
    {'N', "Cancelamento", false, CaminhoBaixa::UmTitulo},
    {'F', "Desconto Folha", false, CaminhoBaixa::UmTitulo},
    {'D', "A Vista", false, CaminhoBaixa::UmTitulo},
    {'V', "Conversão", true, CaminhoBaixa::Conversao},
};

} // namespace

const TipoDeBaixa* TipoDeBaixaPorLetra(const QString& tipo)
{
    if (tipo.isEmpty())
        return nullptr;
    for (const TipoDeBaixa& t : kTipos)
        if (tipo.at(0) == QLatin1Char(t.tipo))
            return &t;
    return nullptr;
}

QString MensagemTipoInvalido()
{
    return QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', "
                          "'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.");
}

bool LeTipoBaixa(int codigo, TipoBaixaLido& lido)
{
    lido = TipoBaixaLido{};
    if (codigo == 0)
        return false;
    Comando c(QStringLiteral("SELECT DESCRICAO, TIPO FROM TORKA_FIN.TIPO_BAIXA "
                             " WHERE CODIGO_TIPO_BAIXA = :CODIGO AND RECEBER = 1 "
                             "   AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1"));
    db::Query& q = c.numero(QStringLiteral("CODIGO"), codigo).abre();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("TIPO")).AsString().isEmpty())
        return false;
    lido.codigo = codigo;
    lido.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    lido.tipo = TipoDeBaixaPorLetra(q.FieldByName(QStringLiteral("TIPO")).AsString());
    return true;
}

} // namespace torka::receivables::receipts
