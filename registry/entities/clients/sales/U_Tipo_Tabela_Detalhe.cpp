/*
 * Builds the editor of one price-table type over the data source of the list that opened it. The
 * constructor sets up the controls and binds them, and the base editor does the rest. It keeps no
 * reference to the list's object, but the bound controls go on using its data source, so that
 * object must outlive the form.
 */
#include "registry/entities/clients/sales/U_Tipo_Tabela_Detalhe.h"

#include "ui_U_Tipo_Tabela_Detalhe.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/sales/TiposTabela.h"

namespace torka::registry::sales {

TF_Tipo_Tabela_Detalhe::TF_Tipo_Tabela_Detalhe(TiposTabela& tipos, QWidget* owner) : forms::TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Tipo_Tabela_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Tipo Tabela"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Tipo_Tabela_Detalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    // The flags are numbers; the boxes know it before they first show their fields.
    for (ui::DBCheckBox* c : findChildren<ui::DBCheckBox*>()) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &tipos.DS_MainTable).Apply();
    dbeDescricao = tela.dbeDescricao;
    dbeDescricao->SetCharCase(ui::CharCase::Upper);
    ckbPermitirAlterarPreco = tela.ckbPermitirAlterarPreco;
    FirstTabField = dbeDescricao;
    // Replaces the show handler with one that puts the focus field back to the description before
    // the base FormShow runs.
    OnShow = [this](QObject* s) {
        FirstTabField = dbeDescricao;
        EditorDeRegistro::FormShow(s);
    };
}

} // namespace torka::registry::sales

#include "moc_U_Tipo_Tabela_Detalhe.cpp"
