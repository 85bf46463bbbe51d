#include "purchasing/invoices/items/ConsultasItemEntrada.h"

#include "platform/db/Query.h"

namespace torka::purchasing::items {

std::optional<QString> ValidaNcm(const QString& ncm)
{
    if (ncm.startsWith(QLatin1String("99")))
        return std::nullopt;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #1498*/ 1 FROM TORKA_FIS.CLASSIFICACAO_FISCAL "
                                   "WHERE TORKA.SO_NUMERO(CODIGO_NCM) = :NCM"));
    q.ParamByName(QStringLiteral("NCM")).SetAsString(ncm);
    q.Open();
    if (!q.Eof())
        return std::nullopt;
    return QStringLiteral("NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!");
}

std::optional<SituacaoIcmsItem> LeSituacaoIcmsItem(const QString& codigo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6774*/ NVL(SUBSTITUICAO_TRIBUTARIA, 0) SUBSTITUICAO_TRIBUTARIA, "
                                   "NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO FROM TORKA_FIS.SITUACAO_TRIBUTARIA "
                                   "WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return SituacaoIcmsItem{q.FieldByName(QStringLiteral("SUBSTITUICAO_TRIBUTARIA")).AsInteger(),
                            q.FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO")).AsFloat()};
}

} // namespace torka::purchasing::items
