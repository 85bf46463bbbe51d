// The collection component's e-mail settings of the installation ([CobreBemX] of torka.ini):
//
//   [CobreBemX]
//   UsuarioSmtp=...             the user of the component's SMTP server
//   SenhaSmtp=selo1:...         its password, sealed (platform/system/SeloSegredo, context
//                               COBREBEMX_SENHA_SMTP); a password in the clear is refused
//   URLImagensCodigoBarras=...  address of the bar-code images of e-mailed boletos
//   URLLogotipo=...             address of their banner
//
// A missing setting is empty. The password stays sealed: it is opened only when the component
// asks for it to send, and is never logged or put into a message.
#pragma once

#include <QString>

namespace torka::boletos::cobrebemx {

inline const QString kContextoSenhaSmtp = QStringLiteral("COBREBEMX_SENHA_SMTP");

struct ConfiguracaoCobreBemX {
    QString UsuarioSmtp;
    QString SenhaSmtpSelada;  // empty: no password
    QString URLImagensCodigoBarras, URLLogotipo;
};

// Raises torka::Exception naming the setting and the file when the password is not sealed,
// or an address is not an http(s) address without user or password in it.
ConfiguracaoCobreBemX LeConfiguracaoCobreBemX();

} // namespace torka::boletos::cobrebemx
