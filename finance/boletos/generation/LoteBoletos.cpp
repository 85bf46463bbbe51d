#include "finance/boletos/generation/LoteBoletos.h"

#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "core/run_claims/RunOwner.h"
#include "platform/db/Database.h"
#include "platform/report/PdfFile.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/SystemErrors.h"

#include <QFile>

#include <algorithm>

namespace torka::boletos::geracao {

namespace {

constexpr int TitulosPorLote = 256;
constexpr qint64 LoteAbertoMs = 500;
constexpr qsizetype BlocoDeNomes = 64 * 1024;

} // namespace

LoteDeTitulos::LoteDeTitulos(db::Database& database) : database_(database) {}

LoteDeTitulos::~LoteDeTitulos()
{
    if (proprio_ && database_.InTransaction()) {
        try {
            database_.Rollback();
        } catch (...) {
            // A destructor does not throw; the engine rolls an abandoned transaction back.
        }
    }
}

void LoteDeTitulos::Inicia()
{
    if (database_.InTransaction())
        return;
    database_.StartTransaction();
    proprio_ = true;
    titulos_ = 0;
    aberto_.start();
}

void LoteDeTitulos::TituloFeito()
{
    ++titulos_;
    // A batch of its own with two titles done and room for more: where a kill cuts one off
    // half-way.
    if (proprio_ && titulos_ == 2 && titulos_ < limite_)
        layouts::testPoint("boletos-lote-pela-metade");
}

bool LoteDeTitulos::Cheio() const
{
    return !proprio_ || titulos_ >= limite_ || aberto_.elapsed() >= LoteAbertoMs;
}

void LoteDeTitulos::Grava()
{
    if (!proprio_)
        return;
    database_.Commit();
    proprio_ = false;
    if (titulos_ > 0) {
        limite_ = std::min(limite_ * 2, TitulosPorLote);
        titulos_ = 0;
        layouts::testPoint("boletos-titulo-gravado");
    }
}

bool LoteDeTitulos::Desfeito()
{
    if (!proprio_ || database_.InTransaction())
        return false;
    proprio_ = false;
    titulos_ = 0;
    return true;
}

MescladoDaExecucao::MescladoDaExecucao() = default;

MescladoDaExecucao::~MescladoDaExecucao()
{
    Abandona();
}

void MescladoDaExecucao::Abandona()
{
    if (escritor_)
        escritor_->GiveUp();
    escritor_.reset();
    if (!destino_.isEmpty())
        QFile::remove(destino_);
    destino_.clear();
    abandonado_ = true;
}

void MescladoDaExecucao::Acrescenta(const QString&, const std::shared_ptr<const report::PreparedReport>& paginas)
{
    if (abandonado_)
        return;
    if (!paginas) {
        Abandona();
        return;
    }
    try {
        if (!escritor_) {
            // A merge of its own per run, in the user's private folder, readable by the user
            // alone (it holds every payer's slip).
            destino_ = CriaPdfPrivado(QStringLiteral("Boletos-") +
                                      FormatDateTime(QStringLiteral("yyyymmddhhnnss"), DateTime::now()) + u'-');
            escritor_ = std::make_unique<report::StandardPdfWriter>(destino_);
        }
        if (!escritor_->Add(*paginas))
            Abandona();
    } catch (const Exception&) {
        // The title is stored: a merge that cannot be written here is tried again from the
        // files at the end, which tells its cause.
        Abandona();
    }
}

QString MescladoDaExecucao::Termina()
{
    if (abandonado_ || !escritor_)
        return {};
    try {
        escritor_->Finish();
    } catch (const Exception&) {
        Abandona();
        return {};
    }
    escritor_.reset();
    QString feito;
    feito.swap(destino_);
    return feito;
}

ArquivosDaExecucao::ArquivosDaExecucao(std::function<QString()> pasta) : pasta_(std::move(pasta)) {}

void ArquivosDaExecucao::Acrescenta(const QString& arquivo)
{
    bloco_ += QFile::encodeName(arquivo);
    bloco_ += '\0';
    ++quantos_;
    if (emMemoria_ || bloco_.size() < BlocoDeNomes)
        return;
    if (!arquivo_) {
        try {
            arquivo_ = std::make_unique<QTemporaryFile>(pasta_() + QStringLiteral("/arquivos-XXXXXX"));
        } catch (const Exception&) {
            emMemoria_ = true;
            return;
        }
        if (!arquivo_->open()) {
            emMemoria_ = true;
            return;
        }
    }
    if (WriteWhole(*arquivo_, bloco_.constData(), bloco_.size()) != 0) {
        emMemoria_ = true;
        return;
    }
    escritos_ += bloco_.size();
    bloco_.clear();
}

void ArquivosDaExecucao::ParaCada(const std::function<void(const QString&)>& faz)
{
    QByteArray resto;
    const auto nomes = [&](const QByteArray& parte) {
        qsizetype de = 0;
        for (qsizetype fim; (fim = parte.indexOf('\0', de)) >= 0; de = fim + 1) {
            if (resto.isEmpty()) {
                faz(QFile::decodeName(parte.mid(de, fim - de)));
            } else {
                resto += parte.mid(de, fim - de);
                faz(QFile::decodeName(resto));
                resto.clear();
            }
        }
        resto += parte.mid(de);
    };
    if (escritos_ > 0) {
        if (!arquivo_->seek(0))
            throw Exception(QStringLiteral("Não foi possível ler a lista dos boletos %1: %2")
                                .arg(arquivo_->fileName(), FileErrorText(*arquivo_)));
        QByteArray parte(BlocoDeNomes, Qt::Uninitialized);
        for (qint64 lidos = 0; lidos < escritos_;) {
            const qint64 n = arquivo_->read(parte.data(), std::min<qint64>(parte.size(), escritos_ - lidos));
            if (n <= 0)
                throw Exception(QStringLiteral("Não foi possível ler a lista dos boletos %1: %2")
                                    .arg(arquivo_->fileName(), FileErrorText(*arquivo_)));
            lidos += n;
            nomes(QByteArray::fromRawData(parte.constData(), n));
        }
        if (!arquivo_->seek(escritos_))
            throw Exception(QStringLiteral("Não foi possível ler a lista dos boletos %1: %2")
                                .arg(arquivo_->fileName(), FileErrorText(*arquivo_)));
    }
    nomes(bloco_);
}

QStringList ArquivosDaExecucao::Todos()
{
    QStringList todos;
    todos.reserve(quantos_);
    ParaCada([&todos](const QString& nome) { todos << nome; });
    return todos;
}

} // namespace torka::boletos::geracao
