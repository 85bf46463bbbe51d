#include "finance/boletos/registration/ConfiguracaoPlugBoleto.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <sys/stat.h>

namespace torka::plugboleto {

namespace {

const QString kProducao = QStringLiteral("https://plugboleto.com.br");
const QString kTeste = QStringLiteral("https://homologacao.plugboleto.com.br");

QString erroConfiguracao(const QString& chave, const QString& regra)
{
    return QStringLiteral("A configuração [PlugBoleto] %1 da instalação (%2) %3.")
        .arg(chave, ArquivoConfiguracaoInstalacao(), regra);
}

QString host(QSettings& s, const QString& chave, const QString& padrao)
{
    QString valor = s.value(QStringLiteral("PlugBoleto/") + chave, padrao).toString().trimmed();
    while (valor.endsWith(u'/'))
        valor.chop(1);
    const QUrl url(valor, QUrl::StrictMode);
    const bool local = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost") ||
                       url.host() == QLatin1String("::1");
    const bool valido = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() &&
                        !url.hasFragment() &&
                        (url.scheme() == QLatin1String("https") || (url.scheme() == QLatin1String("http") && local));
    if (!valido)
        throw Exception(erroConfiguracao(chave, QStringLiteral("deve ser um endereço https sem usuário nem consulta")));
    return valor;
}

QString cnpj(QSettings& s, const QString& chave)
{
    const QString valor = s.value(QStringLiteral("PlugBoleto/") + chave).toString().trimmed();
    static const QRegularExpression formato(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    if (!formato.match(valor).hasMatch())
        throw Exception(erroConfiguracao(chave, QStringLiteral("deve ter os 14 caracteres do CNPJ, sem máscara")));
    return valor;
}

} // namespace

// The token is kept in the file: the file must not be readable by every user of the
// machine nor changeable by anyone but its owner (who could point the token elsewhere).
void confereAcessoArquivo(const QString& arquivo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return;  // no file: the settings are missing, and say so
    if ((st.st_mode & (S_IROTH | S_IWOTH | S_IWGRP)) != 0)
        throw Exception(QStringLiteral("O arquivo de configuração da instalação (%1) guarda o token do PlugBoleto e "
                                       "pode ser lido ou alterado por outros usuários da máquina: deixe-o só para o "
                                       "seu dono (chmod 600) antes de registrar boletos.")
                            .arg(arquivo));
}

ConfiguracaoPlugBoleto LeConfiguracaoPlugBoleto()
{
    confereAcessoArquivo(ArquivoConfiguracaoInstalacao());
    QSettings s(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    ConfiguracaoPlugBoleto c;
    c.hostPrincipalProducao = host(s, QStringLiteral("HostPrincipalProducao"), kProducao);
    c.hostPrincipalTeste = host(s, QStringLiteral("HostPrincipalTeste"), kTeste);
    c.hostFaturamentoProducao = host(s, QStringLiteral("HostFaturamentoProducao"), kProducao);
    c.hostFaturamentoTeste = host(s, QStringLiteral("HostFaturamentoTeste"), kTeste);
    c.cnpjSoftwareHouse = cnpj(s, QStringLiteral("CnpjSoftwareHouse"));
    c.cnpjCedentePadrao = cnpj(s, QStringLiteral("CnpjCedentePadrao"));
    c.tokenSoftwareHouse = s.value(QStringLiteral("PlugBoleto/TokenSoftwareHouse")).toString().trimmed();
    static const QRegularExpression token(QStringLiteral("^[0-9a-f]{32}$"));
    if (!token.match(c.tokenSoftwareHouse).hasMatch())
        throw Exception(erroConfiguracao(QStringLiteral("TokenSoftwareHouse"),
                                         QStringLiteral("deve ter 32 dígitos hexadecimais minúsculos")));
    bool ok = false;
    const int segundos = s.value(QStringLiteral("PlugBoleto/TempoLimiteSegundos"), 60).toInt(&ok);
    if (!ok || segundos < 1 || segundos > 600)
        throw Exception(erroConfiguracao(QStringLiteral("TempoLimiteSegundos"), QStringLiteral("deve ir de 1 a 600")));
    c.tempoLimiteSegundos = segundos;
    return c;
}

} // namespace torka::plugboleto
