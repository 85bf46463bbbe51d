// How the kit-mode manager reads the e-document server's replies about a coupon: the
// consult's thirteen fields (a field with no delimiter after it reads empty, up to the series,
// which takes the rest), the send's reply in the mode of the send, the cancellation and
// voiding replies and when a voiding reply is shown as an error. The state word and the
// texts that mean "still in process" are the coupons' shared ones (aplicarSituacaoConsultaCupom).
#pragma once

#include "edoc/server/RespostasManager.h"
#include "edoc/server/nfce/CuponsNFCe.h"

namespace torka::edoc::kit {

TRetornoManager lerRetornoConsulta(const QString& Retorno, const QString& delimitador, double IdDocumento);
// Modo is the emission mode's description; the key is not used (the reply's own key counts) and
// the protocol of a cancellation is not carried.
TRetornoManager interpretarRetornoContingencia(const QString& Chave, const QString& Retorno, const QString& delimitador,
                                               const QString& Modo, TTipoEnvio TipoEnvio, double IdCupom);
// A new outcome: the cancellation's protocol, the code and the rest as the description.
TRetornoManager lerRetornoCancelamento(const QString& Retorno, const QString& delimitador);
// Protocol, code and description into the outcome; its other fields stay.
void lerRetornoInutilizacao(const QString& Retorno, const QString& delimitador, TRetornoManager& Resultado);
// Raises the reply's text after its second field when it reports an exception or a
// rejection. 102 ("voiding of numbers approved") is the authority's acceptance: not raised.
void verificarRetornoInutilizacao(const QString& Retorno, const QString& delimitador);
// The NF-e service status is read as the coupons' manager reads it (ValidarStatusNFeParametros
// of RespostasManager.h: 13 characters after "SCAN=" and after "NORMAL=", modes Normal 0,
// FSDA/FS 1, DPEC 2, SCAN 3, SVCAN/EPEC 4, SVCRS 5).
using edoc::ValidarStatusNFeParametros;
// The XML without its CDATA wrapping.
inline QString limparCDataXml(const QString& Texto) { return removerCDATA(Texto); }

} // namespace torka::edoc::kit
