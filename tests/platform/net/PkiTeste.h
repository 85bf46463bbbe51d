// A small public-key set-up made by the test with the openssl command: a root
// CA, a server certificate for 127.0.0.1 (and an expired one), a client
// certificate with its PKCS#12 file, and a second CA nobody trusts. Its six keys
// are made once per run of the suite (RunFolder.h); the files are only read.
#pragma once

#include "RunFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace torka::test {

class PkiTeste {
public:
    static constexpr char kSenhaPkcs12[] = "senha-teste";

    PkiTeste()
    {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder for the test certificates");
        root_ = dir_.path();
        root_ = runFolder(QStringLiteral("pki-1"), dir_, [this](const QString&) { make(); });
    }

    // A file of the set-up by its name ("ca.pem", "servidor.key", "cliente.p12" ...).
    QString path(const char* name) const { return QDir(root_).filePath(QString::fromLatin1(name)); }
    QByteArray bytes(const char* name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing test certificate file");
        return file.readAll();
    }

private:
    void make()
    {
        write(QStringLiteral("ca.cnf"),
              "[ca]\ndefault_ca=d\n[d]\ndatabase=index.txt\nnew_certs_dir=.\nserial=serial\n"
              "default_md=sha256\npolicy=p\ncopy_extensions=copy\nunique_subject=no\n[p]\ncommonName=supplied\n");
        write(QStringLiteral("index.txt"), "");
        write(QStringLiteral("serial"), "1000\n");
        makeRoot(QStringLiteral("ca"), QStringLiteral("/CN=AC Raiz de Teste"));
        makeRoot(QStringLiteral("outra-ca"), QStringLiteral("/CN=AC Desconhecida"));
        makeLeaf(QStringLiteral("servidor"), QStringLiteral("ca"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1"), {});
        makeLeaf(QStringLiteral("servidor-vencido"), QStringLiteral("ca"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1"),
                 {QStringLiteral("-startdate"), QStringLiteral("20200101000000Z"), QStringLiteral("-enddate"),
                  QStringLiteral("20200102000000Z")});
        makeLeaf(QStringLiteral("servidor-estranho"), QStringLiteral("outra-ca"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1"), {});
        makeLeaf(QStringLiteral("cliente"), QStringLiteral("ca"), QStringLiteral("/CN=EMPRESA TESTE LTDA:12345678000195"),
                 QStringLiteral("extendedKeyUsage=clientAuth"),
                 {QStringLiteral("-startdate"), QStringLiteral("20250101000000Z"), QStringLiteral("-enddate"),
                  QStringLiteral("20991231235959Z")});
        openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"), path("cliente.pem"),
                 QStringLiteral("-inkey"), path("cliente.key"), QStringLiteral("-out"), path("cliente.p12"),
                 QStringLiteral("-passout"), QStringLiteral("pass:") + QString::fromLatin1(kSenhaPkcs12)});
    }
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the test CA files");
        file.write(text);
    }
    void openssl(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("openssl"), arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + process.readAll().toStdString());
    }
    void makeRoot(const QString& name, const QString& subject)
    {
        openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + ".key", QStringLiteral("-out"), name + ".pem",
                 QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"), subject});
    }
    void makeLeaf(const QString& name, const QString& ca, const QString& subject, const QString& extension,
                  const QStringList& dates)
    {
        openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + ".key", QStringLiteral("-out"), name + ".csr",
                 QStringLiteral("-subj"), subject, QStringLiteral("-addext"), extension});
        QStringList arguments{QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"),
                              QStringLiteral("ca.cnf"), QStringLiteral("-cert"), ca + ".pem", QStringLiteral("-keyfile"),
                              ca + ".key", QStringLiteral("-in"), name + ".csr", QStringLiteral("-out"), name + ".pem",
                              QStringLiteral("-notext")};
        if (dates.isEmpty())
            arguments << QStringLiteral("-days") << QStringLiteral("30");
        arguments << dates;
        openssl(arguments);
    }

    QTemporaryDir dir_;
    QString root_;
};

} // namespace torka::test
