#include "finance/boletos/cobrebemx/ConfiguracaoCobreBemX.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QSettings>
#include <QUrl>

namespace torka::boletos::cobrebemx {

namespace {

QString erroConfiguracao(const QString& chave, const QString& regra)
{
    return QStringLiteral("A configuração [CobreBemX] %1 da instalação (%2) %3.")
        .arg(chave, ArquivoConfiguracaoInstalacao(), regra);
}

QString texto(const QSettings& s, const QString& chave)
{
    return s.value(QStringLiteral("CobreBemX/") + chave).toString().trimmed();
}

QString endereco(const QSettings& s, const QString& chave)
{
    const QString valor = texto(s, chave);
    if (valor.isEmpty())
        return valor;
    const QUrl url(valor, QUrl::StrictMode);
    const bool valido = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    if (!valido)
        throw Exception(erroConfiguracao(chave, QStringLiteral("deve ser um endereço http ou https sem usuário nem senha")));
    return valor;
}

} // namespace

ConfiguracaoCobreBemX LeConfiguracaoCobreBemX()
{
    const QSettings s(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    ConfiguracaoCobreBemX c;
    c.UsuarioSmtp = texto(s, QStringLiteral("UsuarioSmtp"));
    c.SenhaSmtpSelada = texto(s, QStringLiteral("SenhaSmtp"));
    // The message never repeats the value: it may be the password itself.
    if (!c.SenhaSmtpSelada.isEmpty() && !system::EstaSelado(c.SenhaSmtpSelada))
        throw Exception(erroConfiguracao(QStringLiteral("SenhaSmtp"),
                                         QStringLiteral("deve estar selada; uma senha em texto claro não é aceita")));
    c.URLImagensCodigoBarras = endereco(s, QStringLiteral("URLImagensCodigoBarras"));
    c.URLLogotipo = endereco(s, QStringLiteral("URLLogotipo"));
    return c;
}

} // namespace torka::boletos::cobrebemx
