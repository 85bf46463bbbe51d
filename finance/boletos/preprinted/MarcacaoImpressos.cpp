#include "finance/boletos/preprinted/MarcacaoImpressos.h"

#include "core/run_claims/RunOwner.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <functional>

namespace torka::boletos::preimpresso {

namespace {

const QString baseImpressos = QStringLiteral("Data_Base");

void emUmaUnidade(const std::function<void()>& trabalho)
{
    db::Database* d = db::Database::Find(baseImpressos);
    if (!d)
        throw Exception(QStringLiteral("A base de dados \"Data_Base\" não está aberta."));
    db::EmUmaTransacao(*d, trabalho);
}

} // namespace

void MarcaBoletosImpressos(const std::vector<BoletoNumerado>& boletos)
{
    if (boletos.empty())
        return;
    emUmaUnidade([&] {
        for (const BoletoNumerado& b : boletos) {
            db::Query q(baseImpressos);
            q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :NUMERO, "
                                           "SITUACAO = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
            q.ParamByName(QStringLiteral("NUMERO")).SetAsString(FormatFloat(QStringLiteral("0"), b.NumeroBanco));
            q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(b.Titulo);
            q.ExecSQL();
            layouts::testPoint("preimpresso-titulo-marcado");
        }
    });
}

void MarcaDuplicatasImpressas(const std::vector<double>& titulos)
{
    if (titulos.empty())
        return;
    emUmaUnidade([&] {
        for (const double t : titulos) {
            db::Query q(baseImpressos);
            q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I' "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND SITUACAO_DUPLICATA = 'G'"));
            q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(t);
            q.ExecSQL();
            layouts::testPoint("preimpresso-duplicata-marcada");
        }
    });
}

} // namespace torka::boletos::preimpresso
