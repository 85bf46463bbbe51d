#include "finance/payment_files/PaymentClaim.h"

#include "finance/file_layouts/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>
#include <vector>

namespace torka::payments {

namespace {

// Runs `work` in a transaction of its own: committed when it returns, rolled back
// (quietly: the first error is the one that counts) when it throws.
template <typename Work>
void inTransaction(db::Database& database, Work&& work)
{
    database.StartTransaction();
    try {
        work();
        database.Commit();
    } catch (...) {
        try {
            database.Rollback();
        } catch (...) {
        }
        throw;
    }
}

using Binds = std::vector<std::pair<QString, Variant>>;


long long execute(db::Database& database, const QString& sql, const Binds& binds)
{
    db::ParamList params;
    for (const auto& [name, value] : binds)
        params.CreateParam(db::FieldType::Unknown, name).SetValue(value);
    return database.Execute(sql, &params);
}

struct Batch {
    QString situacao;
    QString nomeArquivo;
    double conta = 0;
};

std::optional<Batch> readBatch(db::Database& database, const QString& tag, double sequencial)
{
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT %1 SITUACAO, NOME_ARQUIVO, SEQUENCIAL_CONTA_CORRENTE "
                                   "  FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL")
                        .arg(tag));
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencial);
    q.Open();
    std::optional<Batch> batch;
    if (!q.Eof())
        batch = Batch{q.Fields(0).AsString().trimmed(), q.Fields(1).AsString(), q.Fields(2).AsFloat()};
    q.Close();
    return batch;
}

struct ClaimRow {
    QString nomeArquivo;
    QString arquivo;
    QString temporario;
    layouts::RunOwner owner;
    QDateTime inicio;
    bool publicando = false;  // the run had begun giving the file its final name
};

std::optional<ClaimRow> readClaim(db::Database& database, const QString& tag, double sequencial)
{
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT %1 NOME_ARQUIVO, ARQUIVO, ARQUIVO_TEMPORARIO, ESTACAO, PROCESSO, "
                                   "       INICIO_PROCESSO, EXECUCAO, DATA_INICIO, DATA_PUBLICACAO "
                                   "  FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL")
                        .arg(tag));
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencial);
    q.Open();
    std::optional<ClaimRow> row;
    if (!q.Eof()) {
        row = ClaimRow{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                       layouts::RunOwner{q.Fields(3).AsString(), q.Fields(4).AsLargeInt(), q.Fields(5).AsLargeInt(),
                                         q.Fields(6).AsString()},
                       q.Fields(7).IsNull() ? QDateTime() : q.Fields(7).AsDateTime().toQDateTime(),
                       !q.Fields(8).IsNull()};
    }
    q.Close();
    return row;
}

// "estação X, processo N, desde dd/mm/aaaa hh:mm:ss", as the messages name a run.
QString describe(const ClaimRow& row)
{
    QString text = QStringLiteral("estação %1, processo %2").arg(row.owner.station).arg(row.owner.process);
    if (row.inicio.isValid())
        text += QStringLiteral(", desde %1").arg(row.inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return text;
}

QString lote(double sequencial) { return QString::number(sequencial, 'f', 0); }

} // namespace

void markBatchSent(db::Database& database, const QString& tag, double sequencialPagamento,
                   double sequencialContaCorrente, const QString& plainName)
{
    // The batch's table is the package's to write (the users' role reads it).
    execute(database,
            QStringLiteral("%1 BEGIN TORKA_FIN.PKG_PAGAMENTO_ELETRONICO.MARCA_ENVIADO(:sequencial_pagamento, :sequencial, "
                           ":nome_arquivo_puro); END;")
                .arg(tag),
            {{QStringLiteral("sequencial_pagamento"), sequencialPagamento},
             {QStringLiteral("SEQUENCIAL"), sequencialContaCorrente},
             {QStringLiteral("nome_arquivo_puro"), plainName}});
}

PaymentClaim::PaymentClaim(db::Database& database, QString tag, double sequencialPagamento)
    : database_(database), tag_(std::move(tag)), sequencial_(sequencialPagamento)
{
}

PaymentClaim::~PaymentClaim() { release(); }

bool PaymentClaim::nameTaken(const QString& plainName)
{
    auto count = [&](const QString& sql, bool otherBatches) {
        db::Query q(database_.DatabaseName());
        q.SQL().SetText(sql.arg(tag_));
        q.ParamByName(QStringLiteral("NOME")).SetAsString(plainName);
        if (otherBatches)
            q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencial_);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        return n;
    };
    return count(QStringLiteral("SELECT %1 COUNT(1) FROM TORKA_FIN.PAGAMENTO_ELETRONICO "
                                " WHERE UPPER(NOME_ARQUIVO) = UPPER(:NOME)"),
                 false) > 0 ||
           count(QStringLiteral("SELECT %1 COUNT(1) FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO "
                                " WHERE UPPER(NOME_ARQUIVO) = UPPER(:NOME) AND SEQUENCIAL_PAGAMENTO <> :SEQUENCIAL"),
                 true) > 0;
}

void PaymentClaim::refuse(const QString& message)
{
    ui::MessageDlg(message, ui::MsgDlgType::Warning, ui::mbOK);
    Abort();
}

void PaymentClaim::take(const std::function<QString(const NameTaken&)>& chooseName)
{
    if (held_)
        throw Exception(QStringLiteral("O lote %1 já está reservado por esta gravação.").arg(lote(sequencial_)));
    // Messages wait until the transaction ends: a dialog never holds the lock.
    QString notice;
    QString refusal;
    database_.StartTransaction();
    try {
        const std::optional<Batch> batch = readBatch(database_, tag_, sequencial_);
        if (!batch)
            throw Exception(QStringLiteral("O lote %1 não existe.").arg(lote(sequencial_)));
        if (const std::optional<ClaimRow> row = readClaim(database_, tag_, sequencial_)) {
            switch (layouts::ownerState(row->owner)) {
            case layouts::OwnerState::Alive:
                refusal = QStringLiteral("O lote %1 já está sendo gravado por outra execução (%2). "
                                         "Aguarde o fim dessa gravação.")
                              .arg(lote(sequencial_), describe(*row));
                break;
            case layouts::OwnerState::OtherStation:
                refusal = QStringLiteral("O lote %1 já está sendo gravado por outra execução (%2). "
                                         "Aguarde o fim dessa gravação; se ela não está mais em andamento, "
                                         "envie o lote da estação %3 para desfazer a reserva.")
                              .arg(lote(sequencial_), describe(*row), row->owner.station);
                break;
            case layouts::OwnerState::Gone: {
                // A run that had begun giving the file its final name may have
                // published it, and a transfer tool may have taken it to the
                // bank already: the batch is marked sent, never written again.
                // (A file under its final name without the mark is a claim of
                // an earlier version, whose rename came first.)
                const bool temporaryLeft = !row->temporario.isEmpty() && QFileInfo::exists(row->temporario);
                const bool finalThere = !row->arquivo.isEmpty() && QFileInfo::exists(row->arquivo) &&
                                        (!temporaryLeft || layouts::sameFile(row->temporario, row->arquivo));
                execute(database_,
                        QStringLiteral("DELETE %1 FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO "
                                       " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL").arg(tag_),
                        {{QStringLiteral("SEQUENCIAL"), sequencial_}});
                if ((row->publicando || finalThere) && batch->situacao == QLatin1String("A")) {
                    markBatchSent(database_, tag_, sequencial_, batch->conta, row->nomeArquivo);
                    const QString interrupted =
                        QStringLiteral("A gravação anterior do lote %1 (%2) foi interrompida").arg(lote(sequencial_), describe(*row));
                    const QString fileName = QFileInfo(row->arquivo).fileName();
                    if (finalThere) {
                        if (temporaryLeft)
                            QFile::remove(row->temporario);  // the second name of the same file
                        refusal = QStringLiteral("%1 depois de dar ao arquivo %2 o seu nome final: o lote foi marcado "
                                                 "como enviado com esse arquivo, que não é gravado de novo.")
                                      .arg(interrupted, row->arquivo);
                    } else if (temporaryLeft) {
                        // Kept: it is the only copy if the file never reached the bank.
                        refusal = QStringLiteral("%1 ao dar ao arquivo %2 o seu nome final, e o arquivo pode já ter "
                                                 "sido levado ao banco: o lote foi marcado como enviado e não é gravado "
                                                 "de novo. Confira com o banco se o arquivo %3 foi recebido; o arquivo "
                                                 "gravado ficou em %4.")
                                      .arg(interrupted, row->arquivo, fileName, row->temporario);
                    } else {
                        refusal = QStringLiteral("%1 depois de dar ao arquivo %2 o seu nome final, e o arquivo não está "
                                                 "mais no diretório (pode já ter sido levado ao banco): o lote foi "
                                                 "marcado como enviado e não é gravado de novo. Confira com o banco se "
                                                 "o arquivo %3 foi recebido.")
                                      .arg(interrupted, row->arquivo, fileName);
                    }
                } else {
                    if (temporaryLeft)
                        QFile::remove(row->temporario);
                    notice = QStringLiteral("A gravação anterior do lote %1 (%2) foi interrompida antes de concluir "
                                            "o arquivo: a reserva foi desfeita%3.")
                                 .arg(lote(sequencial_), describe(*row),
                                      temporaryLeft ? QStringLiteral(" e o arquivo temporário %1 removido").arg(row->temporario)
                                                    : QString());
                }
                break;
            }
            }
        }
        if (refusal.isEmpty()) {
            if (batch->situacao == QLatin1String("E")) {
                refusal = batch->nomeArquivo.isEmpty()
                              ? QStringLiteral("O lote %1 já foi enviado ao banco e não é enviado de novo.").arg(lote(sequencial_))
                              : QStringLiteral("O lote %1 já foi enviado ao banco no arquivo %2 e não é enviado de novo.")
                                    .arg(lote(sequencial_), batch->nomeArquivo);
            } else if (batch->situacao != QLatin1String("A")) {
                refusal = QStringLiteral("O lote %1 não está aprovado para envio (situação \"%2\").")
                              .arg(lote(sequencial_), batch->situacao);
            } else {
                owner_ = layouts::startRun();
                held_ = true;
                plainName_ = chooseName([this](const QString& name) { return nameTaken(name); });
                execute(database_,
                        QStringLiteral("INSERT %1 INTO TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO "
                                       "(SEQUENCIAL_PAGAMENTO, NOME_ARQUIVO, ESTACAO, PROCESSO, INICIO_PROCESSO, "
                                       " EXECUCAO, DATA_INICIO) "
                                       "VALUES (:SEQUENCIAL, :NOME, :ESTACAO, :PROCESSO, :INICIO, :EXECUCAO, :DATA)")
                            .arg(tag_),
                        {{QStringLiteral("SEQUENCIAL"), sequencial_},
                         {QStringLiteral("NOME"), plainName_},
                         {QStringLiteral("ESTACAO"), owner_.station},
                         {QStringLiteral("PROCESSO"), static_cast<std::int64_t>(owner_.process)},
                         {QStringLiteral("INICIO"), static_cast<std::int64_t>(owner_.processStart)},
                         {QStringLiteral("EXECUCAO"), owner_.token},
                         {QStringLiteral("DATA"), DateTime::fromQDateTime(QDateTime::currentDateTime())}});
            }
        }
        // A released or resolved stale claim is kept even when the run is refused.
        database_.Commit();
    } catch (...) {
        try {
            database_.Rollback();
        } catch (...) {
        }
        if (held_) {
            held_ = false;
            layouts::endRun(owner_);
        }
        throw;
    }
    if (!notice.isEmpty())
        ui::MessageDlg(notice, ui::MsgDlgType::Information, ui::mbOK);
    if (!refusal.isEmpty())
        refuse(refusal);
}

bool PaymentClaim::setFiles(const QString& plainName, const QString& path, const QString& temporary)
{
    if (!held_)
        throw Exception(QStringLiteral("O lote %1 não está reservado por esta gravação.").arg(lote(sequencial_)));
    database_.StartTransaction();
    try {
        if (plainName.compare(plainName_, Qt::CaseInsensitive) != 0 && nameTaken(plainName)) {
            database_.Rollback();
            return false;
        }
        const long long changed =
            execute(database_,
                    QStringLiteral("UPDATE %1 TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO "
                                   "   SET NOME_ARQUIVO = :NOME, ARQUIVO = :ARQUIVO, ARQUIVO_TEMPORARIO = :TEMPORARIO "
                                   " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL AND EXECUCAO = :EXECUCAO")
                        .arg(tag_),
                    {{QStringLiteral("NOME"), plainName},
                     {QStringLiteral("ARQUIVO"), path},
                     {QStringLiteral("TEMPORARIO"), temporary},
                     {QStringLiteral("SEQUENCIAL"), sequencial_},
                     {QStringLiteral("EXECUCAO"), owner_.token}});
        if (changed != 1)
            throw Exception(QStringLiteral("A reserva do lote %1 por esta gravação não existe mais.").arg(lote(sequencial_)));
        database_.Commit();
    } catch (...) {
        try {
            database_.Rollback();
        } catch (...) {
        }
        throw;
    }
    plainName_ = plainName;
    path_ = path;
    temporary_ = temporary;
    return true;
}

void PaymentClaim::complete(double sequencialContaCorrente, std::optional<unsigned> group)
{
    if (!held_ || path_.isEmpty())
        throw Exception(QStringLiteral("O lote %1 não está reservado por esta gravação.").arg(lote(sequencial_)));
    layouts::testPoint("gravado");
    // First the mark that the file may be published, committed before the
    // rename: a run that dies after the rename leaves it, and the next run marks
    // the batch sent even when a transfer tool has taken the file away.
    inTransaction(database_, [&] {
        const std::optional<ClaimRow> row = readClaim(database_, tag_, sequencial_);
        if (!row || row->owner.token != owner_.token)
            throw Exception(QStringLiteral("A reserva do lote %1 por esta gravação foi desfeita: o arquivo não foi enviado.")
                                .arg(lote(sequencial_)));
        const std::optional<Batch> batch = readBatch(database_, tag_, sequencial_);
        if (!batch || batch->situacao != QLatin1String("A"))
            throw Exception(QStringLiteral("O lote %1 deixou de estar aprovado durante a gravação: o arquivo não foi enviado.")
                                .arg(lote(sequencial_)));
        setPublishing(true);
    });
    layouts::testPoint("publicando");
    bool published = false;
    try {
        published = layouts::publishWithoutReplacing(temporary_, path_, group);
    } catch (...) {
        // Raised after the rename (the folder's sync) the file is published all the same.
        if (!QFileInfo::exists(path_) || (QFileInfo::exists(temporary_) && !layouts::sameFile(temporary_, path_))) {
            withdrawMark();
            throw;
        }
        published = true;
    }
    if (!published) {
        withdrawMark();
        throw Exception(QStringLiteral("O arquivo %1 já existe no diretório: o lote não foi marcado como enviado.")
                            .arg(path_));
    }
    try {
        layouts::testPoint("renomeado");
        inTransaction(database_, [&] {
            markBatchSent(database_, tag_, sequencial_, sequencialContaCorrente, plainName_);
            execute(database_,
                    QStringLiteral("DELETE %1 FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO "
                                   " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL AND EXECUCAO = :EXECUCAO").arg(tag_),
                    {{QStringLiteral("SEQUENCIAL"), sequencial_}, {QStringLiteral("EXECUCAO"), owner_.token}});
        });
    } catch (...) {
        // The file goes back to its temporary name when it is still there, so
        // that no file under a final name says "sent" while the batch does not;
        // one already taken away keeps the mark for the next run.
        bool takenBack = false;
        try {
            takenBack = layouts::publishWithoutReplacing(path_, temporary_);
        } catch (...) {
        }
        if (!takenBack) {
            keepClaim();
            QString cause;
            try {
                throw;
            } catch (const Exception& e) {
                cause = e.Message();
            } catch (const std::exception& e) {
                cause = QString::fromUtf8(e.what());
            }
            throw Exception(QStringLiteral("O arquivo %1 recebeu o seu nome final, mas o lote %2 não pôde ser marcado "
                                           "como enviado: %3. A próxima gravação do lote o marca como enviado com esse "
                                           "arquivo, sem gravá-lo de novo.")
                                .arg(path_, lote(sequencial_), cause));
        }
        withdrawMark();
        throw;
    }
    held_ = false;
    layouts::endRun(owner_);
}

void PaymentClaim::setPublishing(bool publishing)
{
    const long long changed =
        execute(database_,
                QStringLiteral("UPDATE %1 TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO SET DATA_PUBLICACAO = %2 "
                               " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL AND EXECUCAO = :EXECUCAO")
                    .arg(tag_, publishing ? QStringLiteral(":DATA") : QStringLiteral("NULL")),
                publishing ? Binds{{QStringLiteral("DATA"), DateTime::fromQDateTime(QDateTime::currentDateTime())},
                                   {QStringLiteral("SEQUENCIAL"), sequencial_},
                                   {QStringLiteral("EXECUCAO"), owner_.token}}
                           : Binds{{QStringLiteral("SEQUENCIAL"), sequencial_}, {QStringLiteral("EXECUCAO"), owner_.token}});
    if (changed != 1)
        throw Exception(QStringLiteral("A reserva do lote %1 por esta gravação não existe mais.").arg(lote(sequencial_)));
}

void PaymentClaim::withdrawMark()
{
    // The file never had (or no longer has) its final name: the mark goes,
    // and release() ends the claim with its temporary file. A mark that cannot
    // be withdrawn stays with the temporary file, and the next run marks the
    // batch sent and names that file.
    try {
        inTransaction(database_, [&] { setPublishing(false); });
    } catch (...) {
        keepClaim();
    }
}

void PaymentClaim::keepClaim() noexcept
{
    if (!held_)
        return;
    held_ = false;
    layouts::endRun(owner_);
}

void PaymentClaim::release() noexcept
{
    if (!held_)
        return;
    held_ = false;
    try {
        if (!temporary_.isEmpty())
            QFile::remove(temporary_);
        execute(database_,
                QStringLiteral("DELETE %1 FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO "
                               " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL AND EXECUCAO = :EXECUCAO").arg(tag_),
                {{QStringLiteral("SEQUENCIAL"), sequencial_}, {QStringLiteral("EXECUCAO"), owner_.token}});
    } catch (...) {
        // Left for the next run, which finds it stale.
    }
    layouts::endRun(owner_);
}

} // namespace torka::payments
