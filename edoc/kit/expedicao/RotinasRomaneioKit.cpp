#include "edoc/kit/expedicao/RotinasRomaneioKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/viagem/ComumExpedicao.h"
#include "edoc/server/faturamento/DesfazerFaturamento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <exception>

namespace torka::edoc::expedicao {

namespace {

double primeiro(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q(kBanco);
    q.SQL().SetText(sql);
    parametros(q);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

} // namespace

bool romaneioPossuiItensPedido(double SequencialRomaneio) { return faturamento::romaneioPossuiReclassificacao(SequencialRomaneio); }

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

double empresaNotaFiscal(double IdNotaFiscal)
{
    return primeiro(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"),
                    [&](db::Query& q) { q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(IdNotaFiscal); });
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

bool romaneioPendenteChaveAdquirente(int SequencialRomaneio, const std::function<void(const QString& texto, const QColor& cor)>& exibirLog)
{
    try {
        return primeiro(QStringLiteral(
                            "SELECT COUNT(*) FROM TORKA_VEN.PEDIDO P JOIN TORKA_VEN.CATEGORIA_PEDIDO C "
                            "ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO JOIN TORKA_VEN.ROMANEIO R "
                            "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
                            "AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'R') AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1 "
                            "AND (R.DATA_FECHAMENTO_REMESSA IS NULL OR NOT EXISTS (SELECT 1 FROM TORKA_VEN.NOTA_VENDA_ADQUIRENTE N "
                            "WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND TRIM(N.CHAVE_ACESSO) IS NOT NULL))"),
                        [&](db::Query& q) { q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(SequencialRomaneio); }) > 0;
    } catch (const std::exception& e) {
        if (exibirLog)
            exibirLog(TraduzMensagemErro(QString::fromUtf8(e.what())), QColor(Qt::red));
        return false;
    }
}

void verificarDataFaturamentoRomaneio(db::Dataset& Q_Romaneio, int vParametroDataFaturamento, const QString& vDataFaturamento,
                                      int vCodigoEmpresa,
                                      const std::function<void(const QString& data, const QString& dataSaida, int empresa)>& validarDataFaturamento)
{
    if (vParametroDataFaturamento != 1 || !validarDataFaturamento)
        return;
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next()) {
        const db::Field* forma = Q_Romaneio.FindField(QStringLiteral("forma_emissao"));
        if (!forma || forma->IsNull() || forma->AsInteger() != 1)
            continue;
        const db::Field* saida = Q_Romaneio.FindField(QStringLiteral("DATA_SAIDA_ENTRADA"));
        validarDataFaturamento(vDataFaturamento, saida ? saida->AsString() : QString(), vCodigoEmpresa);
    }
}

} // namespace torka::edoc::expedicao
