// The emission modes as the manager screen lists, reads and sends them: the lists of the
// pages, the screen mode of an NF-e item, the server's mode words, the EPEC control's
// interval and count, and the certificate-expiry notice.
#pragma once

#include "edoc/server/nfe/EnvioNFe.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torka::edoc {

// The NF-e mode list: "Normal", "FS-DA", the company's SVC ("SVC-AN" or "SVC-RS"), "EPEC".
QStringList listarModosNFe(const QString& svc);
// The CT-e and trip pages' list: "Normal", "FS-DA", "SVC-RS", "SVC-SP"; the NFS-e page's: "Normal".
QStringList listarModosCTe();
QStringList listarModoNormal();
// The screen's mode of the list item (index and text) with the contingency reason.
TFormaEmissao formaEmissaoNFe(int item, const QString& texto, const QString& motivo);
// The CT-e and trip pages' mode of the list item: 1 FS-DA (5), 2 SVC-RS (7), 3 SVC-SP (8), else
// Normal (1); with the contingency reason.
TFormaEmissao formaEmissaoCTe(int item, const QString& motivo);
// The list item of a server mode word (upper-cased first); -1 leaves the selection.
int itemDoModoServidor(const QString& palavra);
// The server's word for a mode of the list ("FS-DA" → "FSDA", "SVC-AN" → "SVCAN" ...).
QString palavraDoModo(const QString& modo);
// The server's current mode of the kind ("nfe", "mdfe") as a list item (the configuration's
// "ModoOperacao"); -1 for a word of no item.
int carregarModoAtual(const ClienteManager& cliente, const QString& tipo = kTipoNFe);
// Changes the server's NF-e mode to the list's mode ("Normal", "FS-DA", "SVC-AN", "SVC-RS",
// "EPEC"); the reply's text after its first delimiter. Raises the server's refusal.
QString alterarModoNFeServidor(const ClienteManager& cliente, const QString& modo);
// The information shown after a change to the mode.
QString AvisoModoAlterado(const QString& modo);
// FS-DA is offered for the company (TORKA_VEN.PARAMETROS.PERMITE_CONTIGENCIA_FSDA, 1 when null).
bool permiteContingenciaFSDA(int empresa);

// The EPEC control timer's interval in ms; nullopt when the control is off. A control that is
// on without an interval raises the warning to show (the timer stays off).
std::optional<int> IntervaloControleEpec(int ativaControleEpec, int intervaloMinutos);
// NF-e of the company sent in EPEC that still wait for authorisation (model 55, a key, "P",
// mode 4).
int ContagemEpecPendentes(int empresa);

// The certificate notice for the days left before expiry; empty at or above the notice days.
QString AvisoVencimentoCertificado(int dias, int diasNotificacao);
// The database's whole days from today to the expiry the server gave ("DD/MM/YYYY
// HH24:MI:SS"), both days without their time; 0 when the database gives nothing.
int DiasParaVencimento(const QString& vencimento);

} // namespace torka::edoc
