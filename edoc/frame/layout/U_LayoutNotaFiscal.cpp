#include "edoc/frame/layout/U_LayoutNotaFiscal.h"

#include "ui_U_LayoutNotaFiscal.h"

#include "core/U_TORKA.h"
#include "edoc/frame/layout/U_LayoutNotaFiscalDetalhe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"

namespace torka::edoc {

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    auto* conteudo = new QWidget(this);
    Ui_TF_LayoutNotaFiscal tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 60);
    ui::SetAlign(conteudo, ui::Align::Client);
    G_Layout = tela.G_Layout;
    Grid = G_Layout;
    MainTable.SQL().SetText(QStringLiteral(
        "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO FROM TORKA_FIS.LAYOUT_NOTA_FISCAL ORDER BY ID_LAYOUT_NOTA_FISCAL"));
    UPD_MainTable.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)"));
    UPD_MainTable.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL"));
    UPD_MainTable.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL"));
    MainTable.AfterInsert = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))
            .SetValue(ProximoSequencial(QStringLiteral("TORKA_FIS.SQ_LAYOUT_NOTA_FISCAL")));
    };
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &DS_MainTable).Apply();
    // The list is short and has nothing to search or print.
    for (QWidget* oculto : {static_cast<QWidget*>(B_Localiza), static_cast<QWidget*>(B_Pesquisa_Principal),
                            static_cast<QWidget*>(B_Print)})
        oculto->setVisible(false);
    Imprime1->SetVisible(false);
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    G_Layout->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    F_LayoutNotaFiscalDetalhe = new TF_LayoutNotaFiscalDetalhe(this, DS_MainTable);
    // Each showing reads the list again.
    const auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        MainTable.Close();
        mostra(s);
    };
    Retranslate();
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() = default;

void TF_LayoutNotaFiscal::Retranslate()
{
    TF_EntryGrid5::Retranslate();
    SetCaption(QStringLiteral("Layout Nota Fiscal"));
}

void TF_LayoutNotaFiscal::AbreLista()
{
    MainTable.Close();
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::B_NovoClick(QObject*)
{
    if (!MainTable.Active())
        AbreLista();
    F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable);
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::B_AlteraClick(QObject*)
{
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::B_ExcluiClick(QObject*)
{
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    F_LayoutNotaFiscalDetalhe->ExcluiRegistro(MainTable, true, 0);
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString& FormName, int ax, int ay)
{
    DefineFormularioPersonalizado(FormName, ax, ay, registroFormularios);
}

void TF_LayoutNotaFiscal::SetFormToPrinter(const QString& FormName)
{
    DefineFormularioDaImpressora(FormName, registroFormularios);
}

} // namespace torka::edoc

#include "moc_U_LayoutNotaFiscal.cpp"
