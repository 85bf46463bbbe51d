// The posting rules of the PIX modalities ("45" transfer to a key, "47" QR code) on the
// Bradesco and Itaú forms, and the save rules of the Banrisul tab. The key's own rules are
// core's (core/pix/ChavePix.h).
#pragma once

#include "core/pix/ChavePix.h"
#include "finance/treasury/modalities/LinhaModalidade.h"
#include "finance/treasury/modalities/Recusa.h"

namespace torka::modalidades {

enum class FormaPix { Bradesco, Itau };

// The posting rules of modality "45" and "47" on the row; they change TIPO_CONTA
// ("1" becomes "01", "2" becomes "02") and store the key normalised.
Resultado RegrasPix45(LinhaModalidade& linha, FormaPix forma);
Resultado RegrasPix47(LinhaModalidade& linha, FormaPix forma);

// The Banrisul save: camaraPix is the transfer-type choice on its third item ("009").
Resultado RegrasPixBanrisul(const LinhaModalidade& linha, bool camaraPix);

} // namespace torka::modalidades
