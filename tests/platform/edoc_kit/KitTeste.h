// What the kit's tests share: their data files, and the xmlsec1 and xmllint commands.
#pragma once

#include "SourceDir.h"
#include "platform/net/PkiTeste.h"
#include "platform/net/ServidorHttpTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

namespace torka::test {

// The access key of the NF-e fixture (dados/nfe-lote.tx2).
inline constexpr char kChaveFixture[] = "35241212345678000195550010000012341123456781";

inline QByteArray DadoKit(const QString& nome)
{
    QFile file(sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/") + nome));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test data " + nome.toStdString());
    return file.readAll();
}

// The golden file's text; with TORKA_GRAVA_DOURADOS set the actual text is
// written over it first (to renew the golden files after a layout change).
inline QByteArray Dourado(const QString& nome, const QByteArray& atual)
{
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_DOURADOS")) {
        QFile file(sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/") + nome));
        if (file.open(QIODevice::WriteOnly))
            file.write(atual);
    }
    return DadoKit(nome);
}

// Runs a command and gives its exit code and its merged output.
inline std::pair<int, QByteArray> Executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return {-1, "time-out"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

// The test certificates, made once per test process.
inline const PkiTeste& Pki()
{
    static const PkiTeste pki;
    return pki;
}

// A component signing with the test's A1 certificate and, unless the test names other roots,
// trusting the test CA (the shipped ICP-Brasil file is empty until an installation fills it).
template <typename Componente>
void ComCertificado(Componente& c)
{
    c.CaminhoCertificado = Pki().path("cliente.p12");
    c.SenhaCertificado = [] { return QString::fromLatin1(PkiTeste::kSenhaPkcs12); };
    if (c.Raizes.isEmpty())
        c.Raizes = Pki().path("ca.pem");
}

// xmlsec1 --verify of the text, trusting the test CA; true when it verifies.
inline bool VerificaComXmlsec1(const PkiTeste& pki, const QByteArray& xml, const char* elemento)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("assinado.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(xml);
    file.close();
    const auto [codigo, saida] = Executa(
        QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QString::fromLatin1(elemento),
                                    QStringLiteral("--trusted-pem"), pki.path("ca.pem"), file.fileName()});
    return codigo == 0;
}

// xmllint's verdict on the text against a schema of the tree (a path under the source tree);
// on failure, xmllint's own output.
inline ::testing::AssertionResult ValidoNoEsquema(const QByteArray& xml, const char* esquema)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("documento.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "the document could not be written";
    file.write(xml);
    file.close();
    const auto [codigo, saida] = Executa(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                                     sourcePath(QLatin1String(esquema)), file.fileName()});
    if (codigo == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << saida.toStdString();
}

// The stand-in's TLS set-up by the server certificate's name ("servidor", "servidor-vencido" ...).
inline ServidorHttpTeste::Tls TlsDe(const char* servidor)
{
    return {Pki().path((std::string(servidor) + ".pem").c_str()), Pki().path((std::string(servidor) + ".key").c_str()),
            Pki().path("ca.pem")};
}

// The stand-in's answer to a POST on `caminho`: the recorded reply in the SOAP 1.2
// envelope, inside the service's result element ("cteRecepcaoResult" ...) of its WSDL
// namespace (`projeto` "cte", `servico` "CTeRecepcaoSincV4").
inline QJsonObject RespostaSoap(const char* caminho, const char* projeto, const char* servico, const char* resultado,
                                const QString& retorno)
{
    return Resposta("POST", caminho, 200,
                    QByteArray("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><")
                        + resultado + " xmlns=\"http://www.portalfiscal.inf.br/" + projeto + "/wsdl/" + servico + "\">"
                        + DadoKit(QStringLiteral("retornos/") + retorno).trimmed() + "</" + resultado
                        + "></soap:Body></soap:Envelope>");
}

// The document a compressed message carries: the Base64 between the message element's
// tags, unzipped by the gzip command.
inline QByteArray DocumentoCompactado(const QByteArray& corpo, const QByteArray& abre, const QByteArray& fecha)
{
    const qsizetype inicio = corpo.indexOf(abre);
    const qsizetype fim = corpo.indexOf(fecha, inicio);
    if (inicio < 0 || fim < 0)
        return {};
    QProcess gunzip;
    gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    if (!gunzip.waitForStarted())
        return {};
    gunzip.write(QByteArray::fromBase64(corpo.mid(inicio + abre.size(), fim - inicio - abre.size())));
    gunzip.closeWriteChannel();
    gunzip.waitForFinished();
    return gunzip.readAllStandardOutput();
}

// Writes the kit's ini file into the folder and returns its path.
inline QString IniDoKit(const QString& pasta, const char* nome, const QString& texto)
{
    QFile ini(pasta + u'/' + QString::fromLatin1(nome));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the kit's ini file");
    ini.write(texto.toUtf8());
    return ini.fileName();
}

} // namespace torka::test
