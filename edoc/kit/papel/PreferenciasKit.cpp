#include "edoc/kit/papel/PreferenciasKit.h"

namespace torka::edoc {

void PreferenciasKit::carregarPreferenciasUsuario()
{
    entidade = EntidadeDoUsuario();
    preferencia = entidade.isNull() ? PreferenciaImpressao{} : edoc::carregarPreferenciasUsuario(entidade);
}

void PreferenciasKit::gravar(bool utilizaImpressaoEdoc, const QString& impressora)
{
    // Without an entity the row could never be found again: every save would add one.
    if (entidade.isNull())
        return;
    gravarPreferenciasUsuario(preferencia, entidade, utilizaImpressaoEdoc, impressora);
}

} // namespace torka::edoc
