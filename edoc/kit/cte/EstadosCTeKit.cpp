#include "edoc/kit/cte/EstadosCTeKit.h"

#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

namespace {

// The statement between the replication mode's switches; the mode is switched off again when
// the statement fails, and the error goes on.
void SobReplicacao(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query liga;
    liga.SQL().SetText(QStringLiteral("BEGIN torka.pkg_rpl.enable_replication_mode; END;"));
    liga.ExecSQL();
    try {
        db::Query q;
        q.SQL().SetText(sql);
        parametros(q);
        q.ExecSQL();
    } catch (...) {
        db::Query desliga;
        desliga.SQL().SetText(QStringLiteral("BEGIN torka.pkg_rpl.disable_replication_mode; END;"));
        try {
            desliga.ExecSQL();
        } catch (const Exception&) {
        }
        throw;
    }
    db::Query desliga;
    desliga.SQL().SetText(QStringLiteral("BEGIN torka.pkg_rpl.disable_replication_mode; END;"));
    desliga.ExecSQL();
}

void CancelaNoBanco(double id_cte, const char* situacao)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("BEGIN torka_fis.pkg_cte.cancelar_cte(:id_cte, SYSDATE, :situacao); END;"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.ParamByName(QStringLiteral("situacao")).SetAsString(QString::fromLatin1(situacao));
    q.ExecSQL();
}

} // namespace

void setarSituacaoCTeDenegado(double id_cte)
{
    try {
        SobReplicacao(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :id_cte"),
                      [&](db::Query& q) { q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte); });
        CancelaNoBanco(id_cte, "G");
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

void setarSituacaoCTeCancelado(double id_cte, const QString& chave_acesso, const QString& tipo,
                               const QString& pXmlCancelamento, const QString& pDataCancelamento)
{
    Q_UNUSED(chave_acesso);
    try {
        const Variant data = DataDoManager(pDataCancelamento);
        SobReplicacao(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:xml, XML_CANCELAMENTO), "
                                     "DATA_CANCELAMENTO = NVL(:data, DATA_CANCELAMENTO) WHERE ID_CTE = :id_cte"),
                      [&](db::Query& q) {
                          q.ParamByName(QStringLiteral("xml")).SetValue(pXmlCancelamento.isEmpty() ? Variant()
                                                                                                   : Variant(pXmlCancelamento));
                          q.ParamByName(QStringLiteral("data")).SetValue(data);
                          q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
                      });
        if (tipo == QLatin1String("R"))
            CancelaNoBanco(id_cte, "C");
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + e.Message());
    }
}

} // namespace torka::edoc::kit
