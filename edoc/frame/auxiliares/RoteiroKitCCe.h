// The correction letters' road through the kit's NF-e component of the note's company: the
// note consulted at the authority, the letter sent as the event 110110, the event XML the kit
// kept, the letter's print rendered by the kit and mailed by its mailer (the SMTP password is
// a sealed setting, opened only while the mail is sent).
#pragma once

#include "edoc/frame/auxiliares/CartaCorrecao.h"

namespace torka::edoc_kit {
class TspdNFe;
}

namespace torka::edoc {

using FabricaComponenteNFe = std::function<std::unique_ptr<edoc_kit::TspdNFe>(int empresa)>;
// fabrica: null for the company's configured component (CriaComponenteNFe).
std::unique_ptr<RoteiroCCe> CriaRoteiroKitCCe(FabricaComponenteNFe fabrica = {});

} // namespace torka::edoc
