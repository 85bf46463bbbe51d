#include "core/ConfiguracaoInstalacao.h"

#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace torka {

namespace {

QString& arquivoDefinido()
{
    static QString path;
    return path;
}

} // namespace

QString ArquivoConfiguracaoInstalacao()
{
    if (!arquivoDefinido().isEmpty())
        return arquivoDefinido();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("torka.ini"));
}

void DefineArquivoConfiguracaoInstalacao(const QString& path) { arquivoDefinido() = path; }

QString SenhaPapelTorkaUser()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    const QString password = settings.value(QStringLiteral("Banco/SenhaPapel")).toString();
    for (QChar c : password)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            throw Exception(QStringLiteral(
                "A senha do papel TORKA_USER da configuração da instalação só pode ter letras e "
                "dígitos."));
    return password;
}

LoginIntegracao LoginConexaoIntegracao()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return {settings.value(QStringLiteral("Banco/UsuarioIntegracao")).toString().trimmed(),
            settings.value(QStringLiteral("Banco/SenhaIntegracao")).toString()};
}

QByteArray ChaveHomologacaoBoleto()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    const QString chave = settings.value(QStringLiteral("Boleto/ChaveHomologacao")).toString();
    if (chave.isEmpty())
        throw Exception(QStringLiteral("A chave que sela a homologação dos boletos não está configurada: defina "
                                       "ChaveHomologacao na seção [Boleto] de %1.")
                            .arg(ArquivoConfiguracaoInstalacao()));
    return chave.toUtf8();
}

bool VisualizadorPdfDoSistema()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Boleto/VisualizadorDoSistema")).toString().trimmed() == QLatin1String("1");
}

} // namespace torka
