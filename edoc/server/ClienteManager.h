// The client of the outside e-document server ("/ManagerAPIWeb/" over HTTP): the company's
// settings, the base URL, the authentication cookie and the reply delimiter, GET and POST as
// the server takes them, and fetching a file the server offers.
//
// The server authenticates by a cookie that carries the company's CNPJ, group, user and
// password. The password is kept sealed (platform/system/SeloSegredo.h) and is opened only
// while a request is built; it travels over plain http only to the host the setting
// edoc_host_http_permitido names. A setting that would split the cookie or the header (a
// line break, ";" or "&") is refused. A configuration that fails clears the URL, the cookie
// and the delimiter, so no request reaches the previous company's server; until the next
// configuration every request raises the failure's message.
#pragma once

#include "platform/net/HttpClient.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace torka::edoc {

// One company's row of the server settings (TORKA_NFE.PARAMETROS with its company).
struct ParametrosManager {
    Variant protocolo, host, porta, grupo, usuario, senha, hostHttpPermitido, delimitador;
    QString serieScan, motivosContingencia, cnpj, impressoras, versaoCteModal, svc, cidade;
    int qtdDiasNotificacao = 50, enviarEmailBoleto = 0, codigoEmpresa = 0, ambiente = 2;
    int idCsrtRespTecnico = 0, enviaHashRespTecnico = 0, ativaControleEpec = 0, controleEpecIntervalo = 0;
    bool encontrado = false;
};
// The settings of the company (Q_Parametros); encontrado false without a row.
ParametrosManager LeParametrosManager(double codigoEmpresa);

class ClienteManager {
public:
    explicit ClienteManager(net::Transport transporte = {});

    // Prepares base URL, cookie and delimiter; the CNPJ given (a CT-e issued for another
    // company's CNPJ) or, when Null, the company's own. The failure's message, or nullopt.
    std::optional<QString> configurar(const ParametrosManager& p, const Variant& cnpj = Variant());
    bool configurado() const { return !url_.isEmpty(); }
    const QString& ServerURL() const { return url_; }
    const QString& delimitador() const { return delimitador_; }
    // The CNPJ and group the cookie carries (the cancel posts send them as fields too).
    const QString& cnpj() const { return cnpj_; }
    const QString& grupo() const { return grupo_; }

    // GET of base URL + path (its query already encoded, MontaCaminho); the reply's text.
    QString Get(const QString& caminho) const;
    // POST of the fields as a form, each value encoded with CodificaURL; the reply's text.
    QString Post(const QString& caminho, const QList<QPair<QString, QString>>& campos) const;
    // POST of a form body the caller encoded itself (the e-mail's one encoded line).
    QString PostCorpo(const QString& caminho, const QString& corpo) const;
    // Downloads a file the server offers (its own scheme, host and port only) into the
    // private temporary folder as the access key's digits + extensao; the path written (0600).
    QString BaixaArquivo(const QString& url, const QString& chaveAcesso, const QString& extensao) const;
    // The server's automatic-numbering setting of a kind ("NFE", "NFCE", "CTE", "MDFE"):
    // "1" when the server numbers the documents itself; empty for another kind.
    QString numeracaoAutomatica(const QString& tipo) const;

    // The private temporary folder of the fetched files (0700, with its trailing "/").
    static QString GetNomeDiretorioTemp();

private:
    net::HttpRequest requisicao(const QString& url) const;
    QString envia(const net::HttpRequest& r) const;
    void exigeConfiguracao() const;

    net::Transport transporte_;
    QString url_, delimitador_, cnpj_, grupo_, usuario_, senhaSelada_;
    QString falha_;  // the last configuration's failure
};

} // namespace torka::edoc
