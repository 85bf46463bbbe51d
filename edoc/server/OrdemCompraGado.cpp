#include "edoc/server/OrdemCompraGado.h"

#include "platform/db/Query.h"

#include <QString>
#include <functional>

namespace torka::edoc {

namespace {

double primeiro(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    parametros(q);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

} // namespace

bool verificaGuiaRecolhimento(double IdOrdemCompraGado, double CodigoEmpresa)
{
    const double informa = primeiro(QStringLiteral("SELECT NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) FROM TORKA_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                                   "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                    [&](db::Query& q) { q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(CodigoEmpresa); });
    if (informa != 1)
        return false;
    return primeiro(QStringLiteral("SELECT COUNT(NUMERO_GUIA) FROM TORKA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS WHERE ID_ORDEM_COMPRA_GADO = :ID"),
                    [&](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsFloat(IdOrdemCompraGado); }) > 0;
}

bool possuiAbateApurado(int IdOrdemCompraGado)
{
    return primeiro(QStringLiteral(
                        "SELECT COUNT(*) FROM TORKA_PEC.ACERTO A, TORKA_PEC.ACERTO_LOTE AL, TORKA_PEC.LOTE_ABATE LA "
                        "WHERE AL.ID_ACERTO = A.ID_ACERTO AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND A.ID_ORDEM_COMPRA_GADO = :ID "
                        "AND EXISTS (SELECT 1 FROM TORKA_PCP.SIGSIF_APURACAO_ABATE S, TORKA_PCP.SIGSIF_APURACAO_ABATE_LOTE SL "
                        "WHERE SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE AND SL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE "
                        "AND TRUNC(S.DATA_ABATE) = TRUNC(LA.DATA) AND S.FECHAMENTO_DATA IS NOT NULL AND NVL(S.SITUACAO, ' ') <> 'A')"),
                    [&](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsFloat(IdOrdemCompraGado); }) > 0;
}

double ordemCompraDaNotaEntrada(double SequencialNotaEntrada)
{
    return primeiro(QStringLiteral("SELECT MAX(A.ID_ORDEM_COMPRA_GADO) FROM TORKA_PEC.ACERTO A JOIN TORKA_PEC.ACERTO_NOTA_FISCAL N "
                                   "ON N.ID_ACERTO = A.ID_ACERTO WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                    [&](db::Query& q) { q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(SequencialNotaEntrada); });
}

bool notaComGuiaRecolhimento(double IdNotaFiscal)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ORIGEM, SEQUENCIAL_NOTA, CODIGO_EMPRESA FROM TORKA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(IdNotaFiscal);
    q.Open();
    if (q.Eof() || q.Fields(0).AsString().trimmed() != QLatin1String("FE"))
        return false;
    const double ordem = ordemCompraDaNotaEntrada(q.Fields(1).AsFloat());
    return ordem > 0 && verificaGuiaRecolhimento(ordem, q.Fields(2).AsFloat());
}

} // namespace torka::edoc
