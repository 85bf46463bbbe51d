#include "edoc/kit/cte/EstadosCTeKit.h"

#include "edoc/server/cte/EnvioCTe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

void setarSituacaoCTeCancelado(double id_cte, const QString& chave_acesso, const QString& tipo,
                               const QString& pXmlCancelamento, const QString& pDataCancelamento)
{
    Q_UNUSED(chave_acesso);
    try {
        const Variant data = DataDoManager(pDataCancelamento);
        SobReplicacaoCTe(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:xml, XML_CANCELAMENTO), "
                                        "DATA_CANCELAMENTO = NVL(:data, DATA_CANCELAMENTO) WHERE ID_CTE = :id_cte"),
                         [&](db::Query& q) {
                             q.ParamByName(QStringLiteral("xml")).SetValue(pXmlCancelamento.isEmpty() ? Variant()
                                                                                                      : Variant(pXmlCancelamento));
                             q.ParamByName(QStringLiteral("data")).SetValue(data);
                             q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
                         });
        if (tipo == QLatin1String("R"))
            CancelaCTeNoBanco(id_cte, "C");
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + e.Message());
    }
}

} // namespace torka::edoc::kit
