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

double empresaNotaFiscal(double IdNotaFiscal)
{
    return primeiro(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"),
                    [&](db::Query& q) { q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(IdNotaFiscal); });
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
