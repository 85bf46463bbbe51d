#include "finance/boletos/generation/LoteBoletos.h"

#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "core/run_claims/RunOwner.h"
#include "platform/db/Database.h"
#include "platform/report/PdfFile.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QFile>

namespace torka::boletos::geracao {

namespace {

constexpr int TitulosPorLote = 256;
constexpr qint64 LoteAbertoMs = 500;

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

void MescladoDaExecucao::Acrescenta(const QString& arquivo, const std::shared_ptr<const report::PreparedReport>& paginas)
{
    arquivos_ << arquivo;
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

} // namespace torka::boletos::geracao
