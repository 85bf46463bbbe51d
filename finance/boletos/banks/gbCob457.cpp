// Rules of bank 457 (UY3).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco457 final : public TgbBancoContaBradesco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("UY3"); }
};

} // namespace

void Registrar457() { registrar<TgbBanco457>(u"TgbBanco457"); }

} // namespace torka::boletos::bancos
