#include "platform/edoc_kit/mail/EmailKit.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/net/Curl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <memory>

namespace torka::edoc_kit {

Q_LOGGING_CATEGORY(lcEmail, "torka.edoc_kit.mail", QtWarningMsg)

namespace {

bool temQuebra(const QString& texto)
{
    return texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n')) || texto.contains(QChar(0));
}

// The subject as a header: encoded word when it is not plain ASCII.
QByteArray cabecalhoAssunto(const QString& assunto)
{
    const QByteArray utf8 = assunto.toUtf8();
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return "Subject: " + utf8;
    return "Subject: =?UTF-8?B?" + utf8.toBase64() + "?=";
}

const net::CurlApi& curl()
{
    try {
        return net::CurlBiblioteca();
    } catch (const Exception& e) {
        throw ErroKit(QStringLiteral("O envio de email não pôde ser iniciado: %1").arg(e.Message()));
    }
}

// Failures worth another attempt: the connection, not a refusal by the server.
bool vale_tentar_de_novo(CURLcode codigo)
{
    switch (codigo) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return true;
    default:
        return false;
    }
}

} // namespace

QStringList EnderecosEmail(const QString& lista)
{
    static const QRegularExpression umEndereco(
        QStringLiteral(R"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)"
                       R"((?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$)"));
    if (temQuebra(lista))
        throw ErroKit(QStringLiteral("Endereço de email inválido: contém quebra de linha."));
    QStringList enderecos;
    for (const QString& parte : lista.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString endereco = parte.trimmed();
        if (endereco.isEmpty())
            continue;
        if (!umEndereco.match(endereco).hasMatch())
            throw ErroKit(QStringLiteral("Endereço de email inválido: %1").arg(endereco));
        enderecos << endereco;
    }
    return enderecos;
}

void EnviaEmailKit(const TEmailSettings& config, const QStringList& anexos)
{
    if (temQuebra(config.Assunto))
        throw ErroKit(QStringLiteral("Assunto do email inválido: contém quebra de linha."));
    const QStringList remetente = EnderecosEmail(config.EmailRemetente);
    if (remetente.size() != 1)
        throw ErroKit(QStringLiteral("Informe um único remetente do email."));
    const QStringList para = EnderecosEmail(config.EmailDestinatario);
    const QStringList cc = EnderecosEmail(config.CC);
    const QStringList cco = EnderecosEmail(config.CCo);
    if (para.isEmpty())
        throw ErroKit(QStringLiteral("Informe o destinatário do email."));
    if (config.ServidorSmtp.isEmpty() || temQuebra(config.ServidorSmtp) || config.ServidorSmtp.contains(QLatin1Char('/'))
        || config.ServidorSmtp.contains(QLatin1Char('@')) || config.Porta <= 0 || config.Porta > 65535)
        throw ErroKit(QStringLiteral("Servidor de email inválido: %1:%2").arg(config.ServidorSmtp).arg(config.Porta));
    QStringList arquivos;
    for (const QString& anexo : anexos) {
        if (anexo.isEmpty())
            continue;
        if (!QFileInfo(anexo).isFile() || !QFileInfo(anexo).isReadable())
            throw ErroKit(QStringLiteral("Anexo do email não encontrado: %1").arg(anexo));
        arquivos << anexo;
    }

    const net::CurlApi& api = curl();
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(config.UseTLS == TUseTLS::ImplicitTLS ? "smtps" : "smtp", config.ServidorSmtp)
                               .arg(config.Porta)
                               .toUtf8();
    const QByteArray de = remetente.first().toUtf8();

    std::unique_ptr<curl_slist, net::CurlListDeleter> destinos;
    for (const QStringList* lista : {&para, &cc, &cco})
        for (const QString& e : *lista)
            destinos.reset(api.slist_append(destinos.release(), ("<" + e.toUtf8() + ">").constData()));
    std::unique_ptr<curl_slist, net::CurlListDeleter> cabecalhos;
    const auto cabecalho = [&](const QByteArray& linha) {
        cabecalhos.reset(api.slist_append(cabecalhos.release(), linha.constData()));
    };
    cabecalho("From: <" + de + ">");
    cabecalho("To: " + para.join(QStringLiteral(", ")).toUtf8());
    if (!cc.isEmpty())
        cabecalho("Cc: " + cc.join(QStringLiteral(", ")).toUtf8());
    cabecalho(cabecalhoAssunto(config.Assunto));
    cabecalho("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());

    const QByteArray usuario = config.Usuario.toUtf8();
    const int tentativas = std::max(1, config.QtdeTentativas);
    QString ultimoErro;
    for (int tentativa = 1; tentativa <= tentativas; ++tentativa) {
        std::unique_ptr<CURL, net::CurlDeleter> handle(api.easy_init());
        if (!handle)
            throw ErroKit(QStringLiteral("O envio de email não pôde ser iniciado."));
        CURL* h = handle.get();
        // The message: the text, then each file in base64.
        std::unique_ptr<curl_mime, net::CurlMimeDeleter> mime(api.mime_init(h));
        const QByteArray texto = config.Mensagem.toUtf8();
        curl_mimepart* parte = api.mime_addpart(mime.get());
        api.mime_data(parte, texto.constData(), static_cast<size_t>(texto.size()));
        api.mime_type(parte, "text/plain; charset=UTF-8");
        api.mime_encoder(parte, "quoted-printable");
        for (const QString& arquivo : arquivos) {
            curl_mimepart* p = api.mime_addpart(mime.get());
            const QByteArray caminho = QFile::encodeName(arquivo);
            const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
            api.mime_filedata(p, caminho.constData());
            api.mime_filename(p, nome.constData());
            api.mime_type(p, arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                             : arquivo.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? "application/xml"
                                                                                              : "application/octet-stream");
            api.mime_encoder(p, "base64");
        }

        api.easy_setopt(h, CURLOPT_URL, url.constData());
        api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        api.easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        api.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        QByteArray raizes = QFile::encodeName(config.Raizes);
        if (!raizes.isEmpty())
            api.easy_setopt(h, CURLOPT_CAINFO, raizes.constData());
        api.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1000, config.TimeOut)));
        api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        api.easy_setopt(h, CURLOPT_MAIL_FROM, ("<" + de + ">").constData());
        api.easy_setopt(h, CURLOPT_MAIL_RCPT, destinos.get());
        api.easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.get());
        api.easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
        QByteArray senha;
        if (config.Autenticacao) {
            senha = config.Senha ? config.Senha().toUtf8() : QByteArray();
            api.easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
            api.easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
        }
        const CURLcode codigo = api.easy_perform(h);
        senha.fill('\0');
        if (codigo == CURLE_OK)
            return;
        ultimoErro = QString::fromUtf8(api.easy_strerror(codigo));
        if (codigo == CURLE_LOGIN_DENIED)
            throw ErroKit(QStringLiteral("O servidor de email recusou o usuário ou a senha (%1).").arg(ultimoErro));
        qCWarning(lcEmail).noquote() << "Envio de email a" << config.ServidorSmtp << "tentativa" << tentativa
                                     << "falhou:" << ultimoErro;
        if (!vale_tentar_de_novo(codigo))
            break;
    }
    throw ErroKit(QStringLiteral("O email não pôde ser enviado por %1: %2").arg(config.ServidorSmtp, ultimoErro));
}

} // namespace torka::edoc_kit
