// The correction letters' road through the kit's NF-e component of the note's company: the
// note consulted at the authority, the letter sent as the event 110110, the event XML the kit
// kept, the letter's print rendered by the kit and mailed by its mailer (the SMTP password is
// a sealed setting, opened only while the mail is sent).
#pragma once

#include "edoc/frame/auxiliares/CartaCorrecao.h"

#include "platform/edoc_kit/RetornosSefaz.h"

namespace torka::edoc_kit {
class TspdNFe;
}

namespace torka::edoc {

using FabricaComponenteNFe = std::function<std::unique_ptr<edoc_kit::TspdNFe>(int empresa)>;
// fabrica: null for the company's configured component (CriaComponenteNFe).
std::unique_ptr<RoteiroCCe> CriaRoteiroKitCCe(FabricaComponenteNFe fabrica = {});

namespace cce {
// The consultation's record from the reader's: the authority's reason in descricaoRetorno and
// the state letter of its code in situacao; a code that is no number raises.
edoc_kit::TRetornoManager formatarRetornoConsulta(const edoc_kit::TRetornoManager& lido);
// 'C' the note's situation read; 'T' the event reply (code 135 "Autorizada": the message and
// the protocol; any other: the code as the situation and the reason in red).
void validaRetornoTratado(const edoc_kit::TRetornoManager& retSefaz, char tipo, EstadoCCe& estado, const LogCCe& log);
} // namespace cce

} // namespace torka::edoc
