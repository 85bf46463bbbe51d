// The kit's mail: the XML and the printed PDF of a document sent to its recipient over
// SMTP (libcurl), with the settings the screens set before each mail.
//
// The connection is always encrypted and the server's certificate always verified:
// implicit TLS ("smtps") or STARTTLS demanded on the plain port. The password is a
// callback asked only for the call and never logged. Addresses and subject holding a
// line break are refused, and every address is checked as one address.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torka::edoc_kit {

enum class TUseTLS {
    ImplicitTLS,  // TLS from the first byte (usually port 465)
    RequireTLS,   // STARTTLS on the plain port, refused when the server does not offer it
};

struct TEmailSettings {
    QString ServidorSmtp;
    int Porta = 587;
    QString EmailRemetente;
    QString Usuario;
    std::function<QString()> Senha;  // asked at each send
    QString EmailDestinatario;       // one or more addresses, separated by ";" or ","
    QString CC;
    QString CCo;
    QString Assunto;
    QString Mensagem;
    bool Autenticacao = true;
    int TimeOut = 60000;     // milliseconds
    int QtdeTentativas = 1;  // attempts when the connection fails
    TUseTLS UseTLS = TUseTLS::RequireTLS;
    QString Raizes;  // the trusted roots (PEM file); empty: the system's
};

// Sends the settings' message with the given files attached (empty paths skipped); a
// refused address or subject, an unreadable attachment or a failed send raises ErroKit.
void EnviaEmailKit(const TEmailSettings& config, const QStringList& anexos);

// The addresses of a list ("a@x.com; b@y.com"), each checked; a malformed one raises ErroKit.
QStringList EnderecosEmail(const QString& lista);

} // namespace torka::edoc_kit
