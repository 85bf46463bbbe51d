#include "integrations/console/ReservaLinha.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "core/run_claims/RunOwner.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <atomic>

namespace torka::integrations {

namespace {

std::atomic<int> proximaConexao{1};

} // namespace

std::unique_ptr<db::Database> ConexaoPropria(const QString& alias, std::function<void(db::Database&)> preparo)
{
    const db::Database* principal = db::Database::Find(QStringLiteral("Data_Base"));
    const QStringList linhas = principal ? principal->ConnectionParams() : QStringList();
    if (linhas.isEmpty())
        throw Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    auto base = std::make_unique<db::Database>(alias);
    base->Params().Assign(linhas);
    // The installation's own login of these connections, when it sets one: the main
    // connection's user and password are then never used.
    const LoginIntegracao login = LoginConexaoIntegracao();
    if (!login.usuario.isEmpty()) {
        base->Params().SetValue(QStringLiteral("USER NAME"), login.usuario);
        base->Params().SetValue(QStringLiteral("PASSWORD"), login.senha);
    }
    base->AfterConnect = std::move(preparo);
    return base;
}

ReservaLinha::ReservaLinha(ColunasReserva colunas, double chave, double minutos,
                           std::function<std::unique_ptr<db::Database>()> conexao)
    : colunas_(colunas), chave_(chave), minutos_(minutos), abre_(std::move(conexao))
{
    const layouts::RunOwner dono = layouts::startRun();
    dono_ = QStringLiteral("%1 %2 %3").arg(dono.station).arg(dono.process).arg(dono.token);
    layouts::endRun(dono);
}

ReservaLinha::~ReservaLinha()
{
    if (!tomada_)
        return;
    try {
        Executa(QStringLiteral("UPDATE %1 SET %3 = NULL, %4 = NULL WHERE %2 = :chave AND %3 = :dono")
                    .arg(QLatin1String(colunas_.tabela), QLatin1String(colunas_.chave), QLatin1String(colunas_.dono),
                         QLatin1String(colunas_.momento)));
    } catch (const Exception&) {
        // Left to go stale: the next run takes it over after the minutes.
    }
}

db::Database& ReservaLinha::Conexao()
{
    if (!base_) {
        if (abre_) {
            base_ = abre_();
        } else {
            base_ = ConexaoPropria(QStringLiteral("Reserva_%1").arg(proximaConexao.fetch_add(1)), PreparaSegundaConexao);
            base_->Open();
        }
    }
    return *base_;
}

int ReservaLinha::Executa(const QString& sql, std::initializer_list<std::pair<const char*, double>> valores)
{
    // A cursor of this process still reading (the caller's datasets) would hold the write back.
    db::EngineSession::finishEveryCursor();
    db::Query q(Conexao().DatabaseName());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("chave")).SetAsFloat(chave_);
    if (sql.contains(QLatin1String(":dono")))
        q.ParamByName(QStringLiteral("dono")).SetAsString(dono_);
    for (const auto& [nome, valor] : valores)
        q.ParamByName(QLatin1String(nome)).SetAsFloat(valor);
    q.ExecSQL();
    return q.RowsAffected();
}

bool ReservaLinha::Toma()
{
    tomada_ = Executa(QStringLiteral("UPDATE %1 SET %3 = :dono, %4 = SYSDATE WHERE %2 = :chave\n"
                                     "   AND (%3 IS NULL OR %4 < SYSDATE - :minutos / 1440)")
                          .arg(QLatin1String(colunas_.tabela), QLatin1String(colunas_.chave), QLatin1String(colunas_.dono),
                               QLatin1String(colunas_.momento)),
                      {{"minutos", minutos_}}) == 1;
    return tomada_;
}

bool ReservaLinha::Renova()
{
    if (Executa(QStringLiteral("UPDATE %1 SET %3 = SYSDATE WHERE %2 = :chave AND %4 = :dono")
                    .arg(QLatin1String(colunas_.tabela), QLatin1String(colunas_.chave), QLatin1String(colunas_.momento),
                         QLatin1String(colunas_.dono))) == 0)
        tomada_ = false;
    return tomada_;
}

} // namespace torka::integrations
