#include "core/ConfiguracaoInstalacao.h"

#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>

#include <cerrno>
#include <grp.h>
#include <vector>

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

std::optional<unsigned> GrupoArquivosPagamento()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    const QString nome = settings.value(QStringLiteral("Pagamento/GrupoTransferencia")).toString().trimmed();
    if (nome.isEmpty())
        return std::nullopt;
    const QString ajuste = QStringLiteral("GrupoTransferencia da seção [Pagamento] de %1").arg(ArquivoConfiguracaoInstalacao());
    static const QRegularExpression formato(QStringLiteral("^[a-z_][a-z0-9_.-]{0,31}$"));
    if (!formato.match(nome).hasMatch())
        throw Exception(QStringLiteral("O grupo \"%1\" de %2 não é um nome de grupo do sistema.").arg(nome, ajuste));
    const QByteArray nomeGrupo = nome.toLatin1();
    std::vector<char> espaco(16384);
    group grupo{};
    group* achado = nullptr;
    int erro = 0;
    while ((erro = ::getgrnam_r(nomeGrupo.constData(), &grupo, espaco.data(), espaco.size(), &achado)) == ERANGE
           && espaco.size() < (1u << 22))
        espaco.resize(espaco.size() * 2);
    if (erro != 0 || !achado)
        throw Exception(QStringLiteral("O grupo \"%1\" de %2 não existe nesta máquina.").arg(nome, ajuste));
    return static_cast<unsigned>(achado->gr_gid);
}

bool VisualizadorPdfDoSistema()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Boleto/VisualizadorDoSistema")).toString().trimmed() == QLatin1String("1");
}

} // namespace torka
