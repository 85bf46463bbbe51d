#include "finance/boletos/generation/TarefaBoletos.h"

#include "core/U_TORKA.h"
#include "finance/boletos/generation/ConsultasBoleto.h"
#include "finance/boletos/engine/gbTituloJson.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "core/run_claims/RunOwner.h"
#include "finance/file_layouts/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>


#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace torka::boletos::geracao {

QList<double> ChavesDosTitulos(const QString& texto)
{
    QList<double> chaves;
    QSet<double> vistas;
    for (const QString& parte : texto.split(u',')) {
        const QString p = parte.trimmed();
        bool ok = !p.isEmpty();
        for (const QChar c : p)
            ok = ok && c.isDigit() && c.unicode() < 128;
        const double chave = ok ? p.toDouble(&ok) : 0;
        if (!ok || chave <= 0 || p.size() > 15)
            throw Exception(QStringLiteral("Título inválido: \"%1\" (as chaves dos títulos são números inteiros positivos, "
                                           "separados por vírgula).").arg(p));
        if (!vistas.contains(chave)) {
            vistas.insert(chave);
            chaves << chave;
        }
    }
    return chaves;
}

namespace {

// The merged file copied into the folder under a name of its own: written under a
// hidden temporary name, synced, and given its name without replacing a file. The
// temporary file goes on every road that does not give it its name; each failure
// names the system's cause.
QString publicarMesclado(const QString& mesclado, const QString& pasta)
{
    QFile origem(mesclado);
    if (!origem.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo mesclado %1: %2").arg(mesclado, FileErrorText(origem)));
    // Copied a block at a time: a run of thousands of slips makes a file of tens of megabytes.
    const auto copia = [&origem, &mesclado](QFile& saida, const QString& temporario) {
        if (!origem.seek(0))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo mesclado %1: %2").arg(mesclado, FileErrorText(origem)));
        QByteArray bloco(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 lidos = origem.read(bloco.data(), bloco.size());
            if (lidos < 0)
                throw Exception(QStringLiteral("Não foi possível ler o arquivo mesclado %1: %2").arg(mesclado, FileErrorText(origem)));
            if (lidos == 0)
                return;
            if (const int erro = WriteWhole(saida, bloco.constData(), lidos))
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(temporario, SystemErrorText(erro)));
        }
    };
    const QString base = QStringLiteral("Boletos_") + FormatDateTime(QStringLiteral("yyyymmdd_hhnnss"), DateTime::now());
    for (int n = 1; n < 1000; ++n) {
        const QString nome = base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".pdf");
        const QString final = QDir(pasta).filePath(nome);
        if (QFileInfo::exists(final))
            continue;
        const QString temporario = layouts::temporaryFileFor(pasta, nome);
        try {
            QFile saida(temporario);
            if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(temporario, FileErrorText(saida)));
            copia(saida, temporario);
            layouts::syncFile(saida);
            saida.close();
            if (layouts::publishWithoutReplacing(temporario, final))
                return final;
        } catch (...) {
            QFile::remove(temporario);
            throw;
        }
        QFile::remove(temporario);
    }
    throw Exception(QStringLiteral("Não há nome livre para o arquivo dos boletos em %1.").arg(pasta));
}

} // namespace

namespace {

// The titles of the keys as the run reads them (open titles collected by boleto), in its order
// (by key). The selection list is filled, read and cleared as one unit of work (a transaction
// of its own, or a savepoint of the run's), so that a run at the same time on another station
// does not see or clear this run's keys.
// le: what is read of the selection (its rows, or its keys alone).
template <typename Le>
auto daSelecao(std::span<const double> chaves, Le le) -> decltype(le())
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("A base de dados \"Data_Base\" não está aberta."));
    decltype(le()) selecao;
    db::EmUmaTransacao(*d, [&] {
        LimpaClausulaIn(consultas::ChaveTitulos);
        // The keys through one statement, as InsereClausulaIn writes a number: a part has
        // hundreds of them.
        db::Query insere(QStringLiteral("Data_Base"));
        insere.SQL().SetText(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"));
        for (const double chave : chaves) {
            insere.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(consultas::ChaveTitulos);
            insere.ParamByName(QStringLiteral("DADOS")).SetAsString(Variant(chave).AsString());
            insere.ExecSQL();
        }
        selecao = le();
        LimpaClausulaIn(consultas::ChaveTitulos);
    });
    return selecao;
}

std::vector<LinhaTitulo> lerTitulos(TF_eDocImpressaoBoleto& form, std::span<const double> chaves, DateTime hoje)
{
    return daSelecao(chaves, [&] { return form.LerSelecao(QStringLiteral("M"), 0, hoje); });
}

// The keys of the same rows: what the run's first look at its selection needs of them.
std::vector<double> lerChaves(TF_eDocImpressaoBoleto& form, std::span<const double> chaves, DateTime hoje)
{
    return daSelecao(chaves, [&] { return form.ChavesDaSelecao(QStringLiteral("M"), 0, hoje); });
}

double chaveDe(const LinhaTitulo& l) { return l.Numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")); }

// Each key the selection left out is told, in the keys' order.
void avisaForaDaSelecao(const QList<double>& chaves, const QSet<double>& selecionadas, const SaidaTarefa& saida)
{
    for (const double chave : chaves)
        if (!selecionadas.contains(chave))
            saida.Aviso(QStringLiteral("Título %1: não é um título em aberto de cobrança por boleto.").arg(FloatToStr(chave)));
}

std::vector<LinhaTitulo> selecaoDosTitulos(TF_eDocImpressaoBoleto& form, const QList<double>& chaves, DateTime hoje,
                                           const SaidaTarefa& saida)
{
    std::vector<LinhaTitulo> selecao = lerTitulos(form, std::span<const double>(chaves.constData(), chaves.size()), hoje);
    QSet<double> selecionadas;
    for (const LinhaTitulo& l : selecao)
        selecionadas.insert(chaveDe(l));
    avisaForaDaSelecao(chaves, selecionadas, saida);
    return selecao;
}

// The run writes each title's PDF into the database and reads none of them back: while it
// runs, the connection keeps few of the file's pages (its cache and its map of the file, which
// the lists want large), so that the run's memory is what a part of its titles takes however
// many it runs. The connection's own settings come back after it.
class PaginasDaExecucao {
public:
    explicit PaginasDaExecucao(db::Database& d) : sessao_(d.Handle())
    {
        if (!sessao_)
            return;
        cache_ = valor("PRAGMA cache_size");
        mapa_ = valor("PRAGMA mmap_size");
        if (cache_ && mapa_) {
            sessao_->exec("PRAGMA cache_size = -" + std::to_string(CacheKB));
            sessao_->exec("PRAGMA mmap_size = 0");
        }
    }
    ~PaginasDaExecucao()
    {
        if (!sessao_ || !cache_ || !mapa_)
            return;
        try {
            sessao_->exec("PRAGMA cache_size = " + std::to_string(*cache_));
            sessao_->exec("PRAGMA mmap_size = " + std::to_string(*mapa_));
        } catch (...) {
        }
    }
    PaginasDaExecucao(const PaginasDaExecucao&) = delete;
    PaginasDaExecucao& operator=(const PaginasDaExecucao&) = delete;

private:
    static constexpr long long CacheKB = 8 * 1024;
    std::optional<long long> valor(const char* pragma) const { return sessao_->pragmaValue(pragma); }
    std::shared_ptr<db::EngineSession> sessao_;
    std::optional<long long> cache_, mapa_;
};

// The job's titles a part at a time: the selection, ordered by key, read for the keys in
// ascending order a few hundred at a time, so that the run holds a part of its rows and not
// all of them. First the keys the selection takes (read without the rest of their rows), each
// key left out told before the run.
class SelecaoEmPartes {
public:
    static constexpr std::size_t Parte = 500;

    SelecaoEmPartes(TF_eDocImpressaoBoleto& form, const QList<double>& chaves, DateTime hoje, const SaidaTarefa& saida)
        : form_(form), hoje_(hoje)
    {
        std::vector<double> ordem(chaves.begin(), chaves.end());
        std::sort(ordem.begin(), ordem.end());
        QSet<double> selecionadas;
        for (std::size_t de = 0; de < ordem.size(); de += Parte) {
            const std::size_t ate = std::min(de + Parte, ordem.size());
            for (const double chave : lerChaves(form_, std::span<const double>(ordem.data() + de, ate - de), hoje_))
                if (!selecionadas.contains(chave)) {
                    selecionadas.insert(chave);
                    chaves_.push_back(chave);
                }
        }
        avisaForaDaSelecao(chaves, selecionadas, saida);
    }

    // The run's next row; null at the end.
    const LinhaTitulo* Proxima()
    {
        while (atual_ >= linhas_.size()) {
            if (lidas_ >= chaves_.size())
                return nullptr;
            linhas_ = ler(chaves_, lidas_);
            lidas_ = std::min(lidas_ + Parte, chaves_.size());
            atual_ = 0;
        }
        const LinhaTitulo* l = &linhas_[atual_++];
        dadas_.push_back(chaveDe(*l));
        return l;
    }

    // The keys of the rows given to the run, in order.
    const std::vector<double>& Dadas() const { return dadas_; }

private:
    std::vector<LinhaTitulo> ler(const std::vector<double>& chaves, std::size_t de)
    {
        const std::size_t ate = std::min(de + Parte, chaves.size());
        return lerTitulos(form_, std::span<const double>(chaves.data() + de, ate - de), hoje_);
    }

    TF_eDocImpressaoBoleto& form_;
    DateTime hoje_;
    std::vector<double> chaves_;  // the selected keys, ascending
    std::size_t lidas_ = 0;
    std::vector<LinhaTitulo> linhas_;
    std::size_t atual_ = 0;
    std::vector<double> dadas_;
};

} // namespace

QByteArray TitulosDaRemessaJson(const QString& chaves, const SaidaTarefa& saida)
{
    const QList<double> lista = ChavesDosTitulos(chaves);
    TF_eDocImpressaoBoleto form;
    form.ImpressaoBoletoPelaTelaTituloReceber = true;  // failures raise, no dialog
    form.AvisoExecucao = [&saida](const QString& texto, const QString&) { saida.Aviso(texto); };
    const DateTime hoje = DateTime::now().datePart();
    const std::vector<LinhaTitulo> selecao = selecaoDosTitulos(form, lista, hoje, saida);
    if (selecao.size() != static_cast<size_t>(lista.size()))
        throw Exception(QStringLiteral("Nem todos os títulos podem ir para a remessa."));
    QJsonArray titulos;
    for (const auto& t : form.TitulosDaRemessa(selecao, hoje))
        titulos.append(TituloParaJson(*t));
    return QJsonDocument(titulos).toJson(QJsonDocument::Compact);
}

void GerarBoletosDeTitulos(const QStringList& argumentos, const SaidaTarefa& saida)
{
    if (argumentos.size() != 2)
        throw Exception(QStringLiteral("Uso: boletos TITULOS PASTA"));
    const QList<double> chaves = ChavesDosTitulos(argumentos[0]);
    const QString pasta = QDir(argumentos[1]).absolutePath();

    TF_eDocImpressaoBoleto form;
    form.ImpressaoBoletoPelaTelaTituloReceber = true;  // failures raise, no dialog
    form.SetEnviaBoletoApenasSeNaoExistir(0);
    form.AoRegistrar = [&saida](const QString& linha) { saida.Aviso(linha); };
    form.GuardarLog = false;  // each line is told as it comes
    // No display: the range warning is told on the job's output, on one line.
    form.AvisoFaixa.mensagem = [&saida](const QString& mensagem, double) {
        saida.Aviso(mensagem.simplified());
    };
    form.AvisoFaixa.erro = [&saida](const QString& erro) { saida.Aviso(erro.simplified()); };
    form.AvisoExecucao = [&saida, ditos = QStringList()](const QString& texto, const QString&) mutable {
        if (!ditos.contains(texto)) {
            ditos << texto;
            saida.Aviso(texto);
        }
    };
    QString publicado;
    form.EntregarMesclado = [&](const QString& mesclado, bool) {
        // The merged file of the private folder is the run's own: it goes on every road.
        struct Apaga {
            const QString& arquivo;
            ~Apaga() { QFile::remove(arquivo); }
        } apaga{mesclado};
        layouts::testPoint("boletos-mesclado");
        std::error_code erro;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(pasta).toStdString()), erro);
        if (erro)
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(pasta, SystemErrorText(erro.value())));
        publicado = publicarMesclado(mesclado, pasta);
        return true;
    };

    const DateTime hoje = DateTime::now().datePart();
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    if (!base)
        throw Exception(QStringLiteral("A base de dados \"Data_Base\" não está aberta."));
    const PaginasDaExecucao paginas(*base);
    SelecaoEmPartes selecao(form, chaves, hoje, saida);

    const bool ok = form.GerarBoleto([&selecao] { return selecao.Proxima(); }, QStringLiteral("M"), QStringLiteral("I"), 0,
                                     hoje, QString(), false, true, false);
    // Each stored title's number and line, through one statement prepared for the run.
    db::Query numeroELinha(QStringLiteral("Data_Base"));
    numeroELinha.SQL().SetText(QStringLiteral("SELECT NUMERO_TITULO_BANCO || ';' || LINHA_DIGITAVEL_BOLETO "
                                              "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1"));
    const QSet<double> falhas(form.TitulosComFalha().begin(), form.TitulosComFalha().end());
    for (const double chave : selecao.Dadas()) {
        if (falhas.contains(chave))
            continue;
        numeroELinha.Close();
        numeroELinha.ParamByName(QStringLiteral("1")).SetAsString(FloatToStr(chave));
        numeroELinha.Open();
        const Variant numero = numeroELinha.IsEmpty() ? Variant() : numeroELinha.Fields(0).Value();
        numeroELinha.Close();
        saida.Linha(FloatToStr(chave) + u';' + (numero.isNull() ? QString() : numero.AsString()));
    }
    if (!publicado.isEmpty())
        saida.Linha(publicado);
    if (!ok || selecao.Dadas().size() != static_cast<size_t>(chaves.size()))
        throw Exception(form.TitulosComFalha().isEmpty() && !selecao.Dadas().empty() && publicado.isEmpty()
                            ? QStringLiteral("Os boletos foram gerados, mas o arquivo mesclado não foi gravado em %1%2.")
                                  .arg(pasta, form.ErroMesclado().isEmpty() ? QString() : QStringLiteral(": ") + form.ErroMesclado())
                            : QStringLiteral("Nem todos os títulos tiveram boleto."));
}

} // namespace torka::boletos::geracao
