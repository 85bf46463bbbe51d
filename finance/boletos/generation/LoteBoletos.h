// How a boleto run stores and merges its titles at scale: the titles are committed in
// batches, and their slips go into the merged file as their batch is stored.
//
// LoteDeTitulos is the run's transaction. Each title's work is a savepoint of it (undone
// alone when the title fails), so a batch holds only whole titles: a run killed half-way
// loses the titles of the batch it was writing and nothing else, and none is numbered twice.
// The first batch is one title, each later one twice the last, up to 256 titles or half a
// second (the half second bounds how long another station waits for the write lock; the
// count, how much a killed run has to do again); a caller that holds its own transaction
// keeps the work in it and nothing is committed here.
//
// MescladoDaExecucao writes the run's merged file from the slips' prepared pages as they
// come (fonts and logos once, no slip read back), keeping none of them; a slip it cannot
// stream (a stored boleto written back, a text outside the standard fonts) makes the run
// merge the slips' files at its end instead, as a merge of stored boletos is made.
//
// ArquivosDaExecucao is a list of the run's slip files kept in a file of the run's private
// folder instead of in memory, so that what the run holds does not grow with its titles.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryFile>
#include <QStringList>
#include <functional>
#include <memory>

namespace torka::db {
class Database;
}

namespace torka::report {
class PreparedReport;
class StandardPdfWriter;
}

namespace torka::boletos::geracao {

class LoteDeTitulos {
public:
    explicit LoteDeTitulos(db::Database& database);
    // A batch of its own still open (an error left the run) is rolled back.
    ~LoteDeTitulos();
    LoteDeTitulos(const LoteDeTitulos&) = delete;
    LoteDeTitulos& operator=(const LoteDeTitulos&) = delete;

    // Before a title's work: a batch of its own begins when no transaction is open.
    void Inicia();
    // A title's work was kept (its savepoint released).
    void TituloFeito();
    // The batch is due to be committed.
    bool Cheio() const;
    // Whether the run's own batch holds titles not committed yet.
    bool Pendente() const { return proprio_ && titulos_ > 0; }
    // Commits the batch of its own; the next one may be larger. Nothing for the caller's
    // transaction.
    void Grava();
    // The engine undid the batch of its own (a failing statement can roll the transaction
    // back): its titles are not stored. The run goes on with a new batch.
    bool Desfeito();

private:
    db::Database& database_;
    bool proprio_ = false;  // the open transaction is this run's
    int titulos_ = 0;
    int limite_ = 1;
    QElapsedTimer aberto_;
};

class MescladoDaExecucao {
public:
    MescladoDaExecucao();
    ~MescladoDaExecucao();
    MescladoDaExecucao(const MescladoDaExecucao&) = delete;
    MescladoDaExecucao& operator=(const MescladoDaExecucao&) = delete;

    // The slip of a stored title, in the run's order: its file, and its prepared pages when
    // this run made it (null for a stored boleto written back).
    void Acrescenta(const QString& arquivo, const std::shared_ptr<const report::PreparedReport>& paginas);
    // The merged file of every slip added, written as they came: its name (the writer's
    // prefix in the private folder), or empty when the slips' files are to be merged instead.
    QString Termina();

private:
    void Abandona();
    std::unique_ptr<report::StandardPdfWriter> escritor_;
    QString destino_;
    bool abandonado_ = false;
};

// The names are gathered in a block and written to a file of the folder a block at a time,
// and read back in the same order; the file goes with the list. Should the file not be
// created or written, the block keeps growing in memory instead, so no name is lost.
class ArquivosDaExecucao {
public:
    // The folder is asked for when the first name comes.
    explicit ArquivosDaExecucao(std::function<QString()> pasta);
    ArquivosDaExecucao(const ArquivosDaExecucao&) = delete;
    ArquivosDaExecucao& operator=(const ArquivosDaExecucao&) = delete;

    void Acrescenta(const QString& arquivo);
    bool Vazia() const { return quantos_ == 0; }
    // Each name, in the order they came.
    void ParaCada(const std::function<void(const QString&)>& faz);
    QStringList Todos();

private:
    std::function<QString()> pasta_;
    std::unique_ptr<QTemporaryFile> arquivo_;
    QByteArray bloco_;     // the names not in the file yet, each ended by a NUL
    qint64 escritos_ = 0;  // the file's bytes written whole
    qsizetype quantos_ = 0;
    bool emMemoria_ = false;
};

} // namespace torka::boletos::geracao
