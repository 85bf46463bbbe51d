#include "edoc/server/ReservaDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>
#include <utility>

namespace torka::edoc {

namespace {

db::Database& base(const QString& conexao)
{
    db::Database* b = db::Database::Find(conexao);
    if (!b)
        throw Exception(QStringLiteral("Conexão %1 não encontrada.").arg(conexao));
    return *b;
}

struct Dono {
    layouts::RunOwner dono;
    QString usuario;
    QDateTime inicio;
};

std::optional<Dono> leReserva(const QString& conexao, const QString& tipo, double id)
{
    db::Query q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT ESTACAO, PROCESSO, INICIO_PROCESSO, EXECUCAO, USUARIO, DATA_INICIO "
                                   "FROM TORKA_NFE.RESERVA_DOCUMENTO WHERE TIPO_DOCUMENTO = :TIPO AND ID_DOCUMENTO = :ID"));
    q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    q.Open();
    std::optional<Dono> d;
    if (!q.Eof())
        d = Dono{layouts::RunOwner{q.Fields(0).AsString(), q.Fields(1).AsLargeInt(), q.Fields(2).AsLargeInt(),
                                   q.Fields(3).AsString()},
                 q.Fields(4).AsString().trimmed(),
                 q.Fields(5).IsNull() ? QDateTime() : q.Fields(5).AsDateTime().toQDateTime()};
    q.Close();
    return d;
}

void apaga(const QString& conexao, const QString& tipo, double id, const QString& execucao)
{
    db::Query q(conexao);
    q.SQL().SetText(QStringLiteral("DELETE FROM TORKA_NFE.RESERVA_DOCUMENTO WHERE TIPO_DOCUMENTO = :TIPO "
                                   "AND ID_DOCUMENTO = :ID AND EXECUCAO = :EXECUCAO"));
    q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    q.ParamByName(QStringLiteral("EXECUCAO")).SetAsString(execucao);
    q.ExecSQL();
}

} // namespace

ReservaDocumento::ReservaDocumento(QString tipo, double id, QString descricao, QString conexao)
    : tipo_(std::move(tipo)), id_(id), descricao_(std::move(descricao)), conexao_(std::move(conexao))
{
}

ReservaDocumento::~ReservaDocumento() { libera(); }

std::optional<QString> ReservaDocumento::toma()
{
    if (tomada_)
        return std::nullopt;
    db::Database& b = base(conexao_);
    if (b.InTransaction())
        throw Exception(QStringLiteral("A %1 não pode ser reservada dentro de uma transação aberta.").arg(descricao_));
    // A cursor of this process still reading would hold the write back.
    db::EngineSession::finishEveryCursor();
    std::optional<QString> recusa;
    layouts::RunOwner dono = layouts::startRun();
    try {
        db::EmUmaTransacao(b, [&] {
            if (const std::optional<Dono> atual = leReserva(conexao_, tipo_, id_)) {
                if (layouts::ownerState(atual->dono) != layouts::OwnerState::Gone) {
                    QString quem = QStringLiteral("estação %1, processo %2").arg(atual->dono.station).arg(atual->dono.process);
                    if (!atual->usuario.isEmpty())
                        quem += QStringLiteral(", usuário %1").arg(atual->usuario);
                    if (atual->inicio.isValid())
                        quem += QStringLiteral(", desde %1").arg(atual->inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
                    recusa = QStringLiteral("A %1 já está sendo processada por outra estação (%2). Aguarde o fim dessa "
                                            "operação e selecione a nota de novo.")
                                 .arg(descricao_, quem);
                    return;
                }
                // Its run is gone: the claim is stale and taken over.
                apaga(conexao_, tipo_, id_, atual->dono.token);
            }
            db::Query q(conexao_);
            q.SQL().SetText(QStringLiteral(
                "INSERT INTO TORKA_NFE.RESERVA_DOCUMENTO (TIPO_DOCUMENTO, ID_DOCUMENTO, ESTACAO, PROCESSO, INICIO_PROCESSO, "
                "EXECUCAO, USUARIO, DATA_INICIO) VALUES (:TIPO, :ID, :ESTACAO, :PROCESSO, :INICIO, :EXECUCAO, TRIM(USER), "
                ":DATA)"));
            q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo_);
            q.ParamByName(QStringLiteral("ID")).SetAsFloat(id_);
            q.ParamByName(QStringLiteral("ESTACAO")).SetAsString(dono.station);
            q.ParamByName(QStringLiteral("PROCESSO")).SetAsFloat(static_cast<double>(dono.process));
            q.ParamByName(QStringLiteral("INICIO")).SetAsFloat(static_cast<double>(dono.processStart));
            q.ParamByName(QStringLiteral("EXECUCAO")).SetAsString(dono.token);
            q.ParamByName(QStringLiteral("DATA")).SetValue(Variant(DateTime::fromQDateTime(QDateTime::currentDateTime())));
            q.ExecSQL();
        });
    } catch (...) {
        layouts::endRun(dono);
        throw;
    }
    if (recusa) {
        layouts::endRun(dono);
        return recusa;
    }
    dono_ = dono;
    tomada_ = true;
    return std::nullopt;
}

void ReservaDocumento::confirmaPosse()
{
    const std::optional<Dono> atual = tomada_ ? leReserva(conexao_, tipo_, id_) : std::nullopt;
    if (!atual || atual->dono.token != dono_.token)
        throw Exception(QStringLiteral("A reserva da %1 por esta estação foi desfeita: o retorno não foi gravado.")
                            .arg(descricao_));
}

void ReservaDocumento::libera() noexcept
{
    if (!tomada_)
        return;
    tomada_ = false;
    try {
        db::Database& b = base(conexao_);
        if (b.InTransaction())
            apaga(conexao_, tipo_, id_, dono_.token);  // goes with the caller's commit
        else
            db::EmUmaTransacao(b, [&] { apaga(conexao_, tipo_, id_, dono_.token); });
    } catch (...) {
        // Left to go stale: the next run takes it over once this process is gone.
    }
    layouts::endRun(dono_);
}

QString DescricaoReservaNFe(double idNotaFiscal)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(idNotaFiscal);
    q.Open();
    return QStringLiteral("NF-e ") + (q.Eof() ? QString::number(idNotaFiscal, 'f', 0) : q.Fields(0).AsString());
}

} // namespace torka::edoc
