// U_PlugBoleto: the client of the boleto-registration service (PlugBoleto). It
// registers receivable titles with the service, asks it for each boleto's PDF
// and stores that with the title, makes one PDF of several titles to print or
// open, discards a boleto the service reports as failed, checks the
// beneficiary's certificate, and keeps the history of every call through the
// database's torka_fin.pkg_historico_plugboleto.inserir_log.
//
// The history keeps the body sent and an excerpt of the answer (its first
// kTrechoHistorico characters), never a header: the software house's token
// travels only in the request headers. A registration's answer names each
// boleto it took by its document number ("TituloNumeroDocumento"); a title
// whose number it does not name is not registered. A failed exchange (no
// connection, a time-out, an answer cut short or unreadable) is an error of the
// title it concerns: it is recorded and shown (or raised at the end of the run),
// and a stored id is cleared only when a readable answer of the service says it
// does not know it.
#pragma once

#include "finance/boletos/registration/ConfiguracaoPlugBoleto.h"
#include "finance/boletos/registration/ServicosPlugBoleto.h"
#include "platform/net/HttpClient.h"
#include "platform/values/DateTime.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::plugboleto {

// The answer of a boleto query.
struct tplugBoleto {
    QString id_integracao;
    QString situacao;
};

// One history entry.
struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    QString json_envio;
    QString json_retorno;
    QString resultado;
    QString mensagem;
};

// One PDF to store with its title.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

// The rich-text log pane of a caller (EscreveLogPlugBoleto writes one bold line).
class PainelLogPlugBoleto {
public:
    virtual ~PainelLogPlugBoleto() = default;
    virtual void EscreveLinha(const QString& texto, const QColor& cor) = 0;
};

// What the client shows the user: the application's dialogs unless a caller
// (a test) gives its own.
class AvisosPlugBoleto {
public:
    virtual ~AvisosPlugBoleto() = default;
    virtual void Aviso(const QString& texto);
    virtual void Erro(const QString& texto);
    // Lets the screen process its pending events between titles.
    virtual void ProcessaEventos();
    // "Print": to the default printer; "Open": the desktop's viewer.
    virtual void EntregaArquivo(const QString& arquivo, const QString& acao);
};

// An answer of the service with an HTTP error status.
class ErroStatusPlugBoleto : public Exception {
public:
    ErroStatusPlugBoleto(int status, QString corpo);
    int Status() const { return status_; }
    const QString& Corpo() const { return corpo_; }

private:
    int status_;
    QString corpo_;
};

// CriaClienteHTTPPlugBoleto: the requests of one run, with basic authentication on and no
// user, and the service's headers (cnpj-sh, token-sh, cnpj-cedente from the dataset's "CNPJ"
// or the installation's fallback). Bodies go as JSON text in Windows-1252.
class ClientePlugBoleto {
public:
    ClientePlugBoleto(const ConfiguracaoPlugBoleto& cfg, const db::Dataset& dados);
    // Raise net::HttpError on a failed exchange and ErroStatusPlugBoleto on an
    // error status; answer the body otherwise.
    // `limite`: the largest answer taken (a PDF of many boletos takes more
    // than the service's JSON answers).
    QByteArray Get(const QString& url, int* status = nullptr, qint64 limite = net::kDefaultMaxAnswerBytes) const;
    QByteArray Post(const QString& url, const QByteArray& corpo, int* status = nullptr) const;
    // As Post, but an error status comes back as an answer.
    net::HttpResponse Envia(const QString& url, const QByteArray& corpo) const;

private:
    net::HttpRequest base() const;
    net::HttpHeaders headers_;
    int tempoLimiteMs_;
};

// What the history keeps of an answer or message at most, in characters.
inline constexpr qsizetype kTrechoHistorico = 8000;
// The largest PDF the service is asked for.
inline constexpr qint64 kLimitePdf = 64 * 1024 * 1024;

// The text with every secret of the requests (the token-sh header) and any echo of
// it, as written or JSON-escaped, replaced by "****": what the history keeps of
// the bodies, answers and messages.
QString SemSegredos(QString texto, const ConfiguracaoPlugBoleto& cfg);

// The JSON object of a reply; raises torka::Exception naming the service when the
// reply is not one.
QJsonObject LeRespostaObjeto(const QByteArray& resposta);
// A JSON text as the service is sent it: Windows-1252.
QByteArray CorpoDoTexto(const QString& json);
// "FALHA", "SALVO" and "REJEITADO" (any case) cannot be printed.
bool SituacaoPermiteImpressao(const QString& situacao);

class TPlugBoleto {
public:
    // Settings are read when a run starts (LeConfiguracaoPlugBoleto) unless given.
    explicit TPlugBoleto(AvisosPlugBoleto* avisos = nullptr,
                         std::optional<ConfiguracaoPlugBoleto> configuracao = std::nullopt);

    void IncluiBoletoPlugBoleto(db::Dataset& Titulos, db::Dataset* Dados, PainelLogPlugBoleto* Log);
    void SolicitaPDFBoletoPlugBoleto(db::Dataset& Dados, const QString& Origem, const QString& Tela,
                                     const QString& Justificativa, PainelLogPlugBoleto* Log);
    // The path of the PDF written.
    QString ImprimeBoletosPlugBoleto(db::Dataset& Titulos, const QString& Acao, PainelLogPlugBoleto* Log,
                                     const QString& Pasta);
    void DescartaBoletoPlugBoleto(db::Dataset& Dados, const QString& Id);
    tplugBoleto ConsultaBoletoPlugBoleto(db::Dataset& Dados);
    void VerificaCertificadoPlugBoleto(const db::Dataset& Dados);
    void GravaIntegracaoTitulo(const QString& Id, qint64 SequencialTitulo, const QString& TipoRemessa);
    // Clears the title's id (the service no longer knows it).
    void EsqueceIntegracaoTitulo(qint64 SequencialTitulo);
    void GravaBoletoTitulo(const TDadosBoleto& Dados, const QString& Origem, const QString& Justificativa);
    void GravaLogPlugBoleto(const tLogBoleto& entrada);
    static void EscreveLogPlugBoleto(PainelLogPlugBoleto* Log, const QString& Texto, const QColor& Cor);

    // The workstation's date of the certificate check (tests fix it).
    std::function<DateTime()> Hoje = [] { return DateTime::today(); };

private:
    ConfiguracaoPlugBoleto configuracao() const;
    TServicosPlugBoleto servicos(const ConfiguracaoPlugBoleto& cfg, const db::Dataset& dados) const;
    QString tipoRemessaDaConta(const db::Dataset& titulo) const;
    QByteArray pdfPorProtocolo(const ClientePlugBoleto& cliente, const TServicosPlugBoleto& servicos,
                               const QByteArray& respostaPedido) const;

    AvisosPlugBoleto* avisos_;
    AvisosPlugBoleto avisosPadrao_;
    std::optional<ConfiguracaoPlugBoleto> configuracao_;
};

} // namespace torka::plugboleto
