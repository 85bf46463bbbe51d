// The sub-pages of the bank tabs of the modality screen and the application of an
// arrangement (ArranjoModalidade) to them. Each bank tab gets its page control with the
// sub-pages its arrangement names, the favoured name and document panels around the
// tab's favoured fields, the tax page's field panels bound to the modality row, and
// the service and chamber choices that the arrangement enables item by item.
#pragma once

#include "finance/treasury/modalities/ArranjoModalidade.h"

#include <QString>

class QWidget;

namespace torka::db {
class DataSource;
}
namespace torka::ui {
class DBLookupComboBox;
class TabSheet;
}

namespace torka::modalidades {

// Builds the sub-pages and panels of a bank tab; controls that already exist (the
// .ui file's) are kept. The tab's own fields are named after it (dbeFavorecido_TabBrasil).
void MontaPaginasBanco(ui::TabSheet* tab, int banco, const QString& leiaute, db::DataSource* fonte);

class ListasBanco;

// The look-up-list banks (41, 422, 637, 756): the modality list in place of the tab's
// description, bound to MODALIDADE_PAGAMENTO and showing the bank's descriptions, and on
// the account page of Banrisul, Sofisa and SICOOB the service, service complement and TED
// purpose lists. Returns the modality list (nullptr for any other bank).
ui::DBLookupComboBox* MontaListasBanco(ui::TabSheet* tab, int banco, ListasBanco& listas, db::DataSource* fonte);
// The name of a bank's modality list control (empty for a bank without one).
QString NomeListaModalidade(int banco);

// The control of a tab that the arrangement names: the control itself, or the tab's
// own field that plays its part (dbAgFornBB is the agency edit of TabBrasil).
QWidget* ControleDoArranjo(ui::TabSheet* tab, int banco, const QString& nome);

// The suffix of a bank's tax bar-code page fields (EdtCodBarra<suffix>CtaTriComCodigoBarra);
// empty for a bank without that page.
QString SufixoCodBarTributo(int banco);

// The block edit i (1-4) of a bank's tax bar-code page.
QString NomeBlocoCodBarTributo(int banco, int i);

// Entry mode of the tax bar-code page (AlternaEntradaCodBarra): "B" the bar code is
// typed and the four blocks are read-only, any other mode the reverse; the value is
// read-only and the due date too when the code carries one.
void AlternaEntradaCodBarra(ui::TabSheet* tab, int banco, const QString& modo, bool codigoTemVencimento);

// Shows, hides, enables and captions the tab's controls as the arrangement says.
void AplicaArranjo(ui::TabSheet* tab, int banco, const Arranjo& arranjo);
// The arrangement's choices (itemEscolhido): a bound choice writes its item's value into
// its column, which the choice then shows; an unbound one is set to the item. Run after
// the arrangement's writes (a cleared column is chosen again) and only where the
// arrangement may write into the row.
void AplicaEscolhas(ui::TabSheet* tab, int banco, const Arranjo& arranjo);

} // namespace torka::modalidades
