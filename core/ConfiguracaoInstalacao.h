// Installation settings of the library: values that belong to one installation
// and are never built into the code. They are read from "torka.ini" next to the
// host executable (section [Banco]), or from the file a test or the host names.
//
//   [Banco]
//   SenhaPapel=...      password of the database role TORKA_USER (letters and digits)
//   UsuarioIntegracao=... SenhaIntegracao=...  the login of the library's second
//                        connections (the integrations' own connections)
//   [Pagamento]
//   GrupoTransferencia=... group the bank's transfer program runs as: the payment
//                        files are given to it to read (0640, new folders 0750)
//   [Boleto]
//   ChaveHomologacao=... key of the MAC that seals the homologated boleto settings
//   VisualizadorDoSistema=1  boletos are shown in the desktop's PDF viewer, not the
//                            library's own preview
//
// The role password, the integrations' password and the seal key are secrets: they are never logged, shown
// or put into an error message.
#pragma once

#include <QString>
#include <optional>

namespace torka {

// The settings file in use: the one set with DefineArquivoConfiguracao, else
// "torka.ini" in the host executable's folder.
QString ArquivoConfiguracaoInstalacao();
// Names the settings file (empty: back to the default).
void DefineArquivoConfiguracaoInstalacao(const QString& path);

// The password of the role TORKA_USER; empty when the installation sets none.
// Raises torka::Exception when the setting holds anything but letters and
// digits (the password is written into a SET ROLE statement, which takes no
// bound values, so nothing else may reach it); the message does not repeat it.
QString SenhaPapelTorkaUser();

// The login of the connections the integrations open beside the main one (the card
// checkout, the webhooks, the SafeTrace send, the senders' claims): Banco/UsuarioIntegracao
// and Banco/SenhaIntegracao. An empty user: the installation sets none, and those
// connections log in with the main connection's own connection data.
struct LoginIntegracao {
    QString usuario;
    QString senha;
};
LoginIntegracao LoginConexaoIntegracao();

// The key of the MAC that seals the stored homologation keys of the boleto settings
// (Boleto/ChaveHomologacao): keys sealed under one key are only accepted under the
// same one. No key is built in: without the setting it raises torka::Exception
// naming the setting and the file. (The build folder's torka.ini holds one drawn
// when the build was configured.)
QByteArray ChaveHomologacaoBoleto();

// Whether the boletos shown go to the desktop's PDF viewer (Boleto/VisualizadorDoSistema=1)
// instead of the library's own preview; false when the setting is missing.
bool VisualizadorPdfDoSistema();

// The group of the payment files (Pagamento/GrupoTransferencia): none when the
// setting is missing or blank, and the files stay their owner's alone. Raises
// torka::Exception naming the setting when the name is not a group's name or no
// such group exists on this machine.
std::optional<unsigned> GrupoArquivosPagamento();

} // namespace torka
