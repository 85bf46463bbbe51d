#include "edoc/server/ClienteManager.h"

#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace torka::edoc {

namespace {

const char* const kSqlParametros =
    "SELECT P.EDOC_PROTOCOLO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, "
    "P.EDOC_HOST_HTTP_PERMITIDO, P.EDOC_DELIMITADOR, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, "
    "TORKA.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, P.VERSAO_CTE_MODAL, "
    "CASE WHEN E.UF IN ('AC','AL','AP','DF','ES','MG','PB','RJ','RN','RO','RR','RS','SC','SE','SP','TO') "
    "THEN 'SVC-AN' ELSE 'SVC-RS' END SVC, NVL(P.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO, E.CIDADE, "
    "NVL(PF.ENVIAR_EMAIL_BOLETO, 0) ENVIAR_EMAIL_BOLETO, P.CODIGO_EMPRESA, "
    "NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE, P.ID_CSRT_RESP_TECNICO, "
    "NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH_RESP_TECNICO, NVL(P.ATIVA_CONTROLE_EPEC, 0) ATIVA_CONTROLE_EPEC, "
    "NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO "
    "FROM TORKA_NFE.PARAMETROS P, TORKA_FIS.EMPRESA E, TORKA_FIN.PARAMETROS PF "
    "WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = PF.CODIGO_EMPRESA (+) "
    "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

const QString kContextoSenha = QStringLiteral("EDOC_SENHA");
constexpr qint64 kMaximoArquivo = 64 * 1024 * 1024;

// A setting is missing when null or empty (Oracle keeps no empty texts).
bool Falta(const Variant& v) { return v.isNull() || v.AsString().isEmpty(); }

bool QuebraCookie(const QString& texto)
{
    for (QChar c : texto)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char(';') || c == QLatin1Char('&'))
            return true;
    return false;
}

bool HostValido(const QString& host)
{
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return false;
    return !host.isEmpty();
}

QString TextoDaResposta(const net::HttpResponse& r)
{
    const QByteArray tipo = r.Header("Content-Type").toLower();
    if (tipo.contains("iso-8859-1") || tipo.contains("latin1") || tipo.contains("windows-1252"))
        return QString::fromLatin1(r.body);
    return QString::fromUtf8(r.body);
}

int PortaPadrao(const QUrl& u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); }

} // namespace

ParametrosManager LeParametrosManager(double codigoEmpresa)
{
    db::Query q;
    q.SQL().SetText(QString::fromLatin1(kSqlParametros));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    q.Open();
    ParametrosManager p;
    if (q.Eof())
        return p;
    auto v = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).Value(); };
    auto t = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    auto n = [&q](const char* c) { return static_cast<int>(q.FieldByName(QString::fromLatin1(c)).AsInteger()); };
    p.encontrado = true;
    p.protocolo = v("EDOC_PROTOCOLO");
    p.usuario = v("EDOC_USUARIO");
    p.host = v("EDOC_HOST");
    p.porta = v("EDOC_PORTA");
    p.grupo = v("EDOC_GRUPO");
    // Kept sealed, opened for each request; the users' SQL reads it as NULL.
    if (const QString selada = db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("EDOC_SENHA"),
                                                     codigoEmpresa);
        !selada.isEmpty())
        p.senha = selada;
    p.hostHttpPermitido = v("EDOC_HOST_HTTP_PERMITIDO");
    p.delimitador = v("EDOC_DELIMITADOR");
    p.serieScan = t("EDOC_SERIE_SCAN");
    p.motivosContingencia = t("EDOC_MOTIVOS_CONTINGENCIA");
    p.cnpj = t("CNPJ");
    p.impressoras = t("IMPRESSORAS_EDOC");
    p.versaoCteModal = t("VERSAO_CTE_MODAL");
    p.svc = t("SVC");
    p.qtdDiasNotificacao = n("QTD_DIAS_NOTIFICACAO");
    p.cidade = t("CIDADE");
    p.enviarEmailBoleto = n("ENVIAR_EMAIL_BOLETO");
    p.codigoEmpresa = n("CODIGO_EMPRESA");
    p.ambiente = n("IDENTIFICACAO_AMBIENTE_NFE");
    p.idCsrtRespTecnico = n("ID_CSRT_RESP_TECNICO");
    p.enviaHashRespTecnico = n("ENVIA_HASH_RESP_TECNICO");
    p.ativaControleEpec = n("ATIVA_CONTROLE_EPEC");
    p.controleEpecIntervalo = n("CONTROLE_EPEC_INTERVALO");
    return p;
}

ClienteManager::ClienteManager(net::Transport transporte) : transporte_(std::move(transporte)) {}

std::optional<QString> ClienteManager::configurar(const ParametrosManager& p, const Variant& cnpj)
{
    url_.clear();
    delimitador_.clear();
    cnpj_.clear();
    grupo_.clear();
    usuario_.clear();
    senhaSelada_.clear();
    auto falha = [this](const QString& m) {
        falha_ = m;
        return std::optional<QString>(m);
    };
    static const std::pair<const Variant ParametrosManager::*, const char*> kObrigatorios[] = {
        {&ParametrosManager::host, "Atenção! Host não configurado!"},
        {&ParametrosManager::porta, "Atenção! Porta não configurada!"},
        {&ParametrosManager::grupo, "Atenção! Grupo não configurado!"},
        {&ParametrosManager::usuario, "Atenção! Usuario não configurado!"},
        {&ParametrosManager::senha, "Atenção! Senha não configurada!"},
        {&ParametrosManager::delimitador, "Atenção! Delimitador não configurado!"},
    };
    for (const auto& [campo, mensagem] : kObrigatorios)
        if (Falta(p.*campo))
            return falha(QString::fromUtf8(mensagem));

    const QString host = p.host.AsString().trimmed();
    const QString protocolo = Falta(p.protocolo) ? QStringLiteral("http") : p.protocolo.AsString().trimmed().toLower();
    if (protocolo != QLatin1String("http") && protocolo != QLatin1String("https"))
        return falha(QStringLiteral("Atenção! Protocolo do servidor e-Doc não suportado: ") + protocolo);
    if (!HostValido(host))
        return falha(QStringLiteral("Atenção! Host do servidor e-Doc inválido: ") + host);
    bool portaOk = false;
    const int porta = p.porta.AsString().trimmed().toInt(&portaOk);
    if (!portaOk || porta <= 0 || porta > 65535)
        return falha(QStringLiteral("Atenção! Porta do servidor e-Doc inválida!"));
    if (protocolo == QLatin1String("http") &&
        host.compare(p.hostHttpPermitido.AsString().trimmed(), Qt::CaseInsensitive) != 0)
        return falha(QStringLiteral("Atenção! O servidor e-Doc %1 está configurado sem TLS (http): a senha não pode "
                                    "seguir aberta para ele. Configure o protocolo https ou permita http para este host.")
                         .arg(host));

    const QString cnpjCookie = cnpj.isNull() ? p.cnpj : cnpj.AsString();
    QString senha;
    try {
        senha = system::AbreSegredo(p.senha.AsString(), kContextoSenha);
    } catch (const Exception& e) {
        return falha(QStringLiteral("Atenção! ") + e.Message());
    }
    const std::pair<const char*, QString> kNoCookie[] = {
        {"CNPJ", cnpjCookie}, {"Grupo", p.grupo.AsString()}, {"Usuario", p.usuario.AsString()}, {"Senha", senha}};
    for (const auto& [nome, valor] : kNoCookie)
        if (QuebraCookie(valor))
            return falha(QStringLiteral("Atenção! %1 do eDoc contém caractere não permitido (quebra de linha, \";\" ou \"&\")!")
                             .arg(QString::fromLatin1(nome)));
    senha.fill(QLatin1Char(' '));

    url_ = protocolo + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(porta);
    delimitador_ = p.delimitador.AsString();
    cnpj_ = cnpjCookie;
    grupo_ = p.grupo.AsString();
    usuario_ = p.usuario.AsString();
    senhaSelada_ = p.senha.AsString();
    falha_.clear();
    return std::nullopt;
}

void ClienteManager::exigeConfiguracao() const
{
    if (!configurado())
        throw Exception(falha_.isEmpty() ? QStringLiteral("Atenção! Servidor e-Doc não configurado!") : falha_);
}

net::HttpRequest ClienteManager::requisicao(const QString& url) const
{
    net::HttpRequest r;
    r.url = url;
    r.headers = {{"Accept", "*/*"}, {"Content-Language", "pt-br"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    QString senha = system::AbreSegredo(senhaSelada_, kContextoSenha);
    r.rawHeaderLines.append((QStringLiteral("Cookie: ManagerAPIWeb=cnpj=") + cnpj_ + QStringLiteral("&grupo=") + grupo_ +
                             QStringLiteral("&usuario=") + usuario_ + QStringLiteral("&senha=") + senha + QLatin1Char(';'))
                                .toUtf8());
    senha.fill(QLatin1Char(' '));
    return r;
}

QString ClienteManager::envia(const net::HttpRequest& r) const
{
    const net::HttpResponse resposta = transporte_ ? transporte_(r) : net::Send(r);
    if (!resposta.IsSuccess())
        throw Exception(QStringLiteral("HTTP %1 do servidor e-Doc (%2).").arg(resposta.status).arg(net::AddressForLog(r.url)));
    return r.downloadTo.isEmpty() ? TextoDaResposta(resposta) : r.downloadTo;
}

QString ClienteManager::Get(const QString& caminho) const
{
    exigeConfiguracao();
    net::HttpRequest r = requisicao(url_ + caminho);
    r.contentType = "text/html";
    return envia(r);
}

QString ClienteManager::Post(const QString& caminho, const QList<QPair<QString, QString>>& campos) const
{
    exigeConfiguracao();
    net::HttpRequest r = requisicao(url_ + caminho);
    r.method = "POST";
    r.contentType = "application/x-www-form-urlencoded";
    QStringList pares;
    for (const auto& [nome, valor] : campos)
        pares.append(nome + QLatin1Char('=') + CodificaURL(valor));
    r.body = pares.join(QLatin1Char('&')).toUtf8();
    return envia(r);
}

QString ClienteManager::PostCorpo(const QString& caminho, const QString& corpo) const
{
    exigeConfiguracao();
    net::HttpRequest r = requisicao(url_ + caminho);
    r.method = "POST";
    r.contentType = "application/x-www-form-urlencoded";
    r.body = corpo.toUtf8();
    return envia(r);
}

QString ClienteManager::BaixaArquivo(const QString& url, const QString& chaveAcesso, const QString& extensao) const
{
    exigeConfiguracao();
    const QUrl endereco(url.trimmed(), QUrl::StrictMode), servidor(url_);
    if (!endereco.isValid() || endereco.scheme().toLower() != servidor.scheme().toLower() ||
        endereco.host().compare(servidor.host(), Qt::CaseInsensitive) != 0 || PortaPadrao(endereco) != PortaPadrao(servidor))
        throw Exception(QStringLiteral("Atenção! O arquivo oferecido pelo servidor e-Doc não está nele e não foi baixado: ") +
                        net::AddressForLog(url.trimmed()));
    const QString digitos = SomenteNumeros(chaveAcesso);
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("Atenção! Documento sem chave de acesso: o arquivo não foi baixado."));
    net::HttpRequest r = requisicao(endereco.toString(QUrl::FullyEncoded));
    r.downloadTo = GetNomeDiretorioTemp() + digitos + extensao;
    r.maxAnswerBytes = kMaximoArquivo;
    return envia(r);
}

QString ClienteManager::numeracaoAutomatica(const QString& tipo) const
{
    static const std::pair<const char*, const char*> kTipos[] = {
        {"NFCE", "nfce"}, {"NFE", "nfe"}, {"MDFE", "mdfe"}, {"CTE", "cte"}};
    for (const auto& [nome, palavra] : kTipos)
        if (tipo == QLatin1String(nome))
            return ValorDaConfiguracao(Get(MontaCaminho("configuracao", QString::fromLatin1(palavra))),
                                       QStringLiteral("NumeroAutomatico"));
    return QString();
}

QString ClienteManager::GetNomeDiretorioTemp()
{
    // QTemporaryDir makes the folder with mode 0700; it goes with the process.
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/torka-edoc-XXXXXX"));
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do e-Doc."));
    return pasta.path() + QLatin1Char('/');
}

} // namespace torka::edoc
