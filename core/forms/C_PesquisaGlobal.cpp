#include "core/forms/C_PesquisaGlobal.h"

#include "ui_C_PesquisaGlobal.h"

#include "core/forms/PesquisaSql.h"
#include "core/ClausulasSql.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QHeaderView>
#include <QRadioButton>

namespace torka::forms {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : ui::Form(owner) {
    Ui_TF_PesquisaGlobal tela;
    tela.setupUi(this);
    Panel_ToolBar = tela.Panel_ToolBar;
    Panel_TopToolBar = tela.Panel_TopToolBar;
    ToolBar1 = tela.ToolBar1;
    Bevel_Panel = tela.Bevel_Panel;
    B_OK = tela.B_OK;
    B_Cancela = tela.B_Cancela;
    ToolButton1 = tela.ToolButton1;
    B_Tabela = tela.B_Tabela;
    Panel1 = tela.Panel1;
    Label1 = tela.Label1;
    RadioButton1 = tela.RadioButton1;
    RadioButton2 = tela.RadioButton2;
    RadioButton3 = tela.RadioButton3;
    Word_Search = tela.Word_Search;
    B_Pesquisa = tela.B_Pesquisa;
    DBGrid1 = tela.DBGrid1;
    Query.Name = QStringLiteral("Query");

    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), this);
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu2"), this);
    Pesquisar2 = PopupMenu2->Add(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    ui::UiBinder(*this).DataSource(QStringLiteral("DataSource1"), &DataSource1).Apply();
    QFont titulos = DBGrid1->font();
    titulos.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulos);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
    Pesquisar2->OnClick = [this](QObject* s) { Pesquisar2Click(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](QObject* s, int column) { DBGrid1TitleClick(s, column); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_PesquisaGlobal::B_OKClick(QObject*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(QObject*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal::DBGrid1DblClick(QObject*) { B_OK->Click(); }
void TF_PesquisaGlobal::DBGrid3D1DblClick(QObject*) { B_OK->Click(); }
void TF_PesquisaGlobal::OK1Click(QObject*) { B_OK->Click(); }
void TF_PesquisaGlobal::Cancela1Click(QObject*) { B_Cancela->Click(); }
void TF_PesquisaGlobal::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) {
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(QObject*, int column) { OrdenaGridPorColuna(DBGrid1, column); }

void TF_PesquisaGlobal::AplicaParametro() {
    const PredicadoPesquisa p = MontaPredicado(
        RadioButton1->isChecked()   ? QStringLiteral("Contendo")
        : RadioButton2->isChecked() ? QStringLiteral("Iniciado")
                                      : QStringLiteral("Finalizado"),
        Word_Search->Text().toUpper());
    Query.ParamByName(QStringLiteral("WordSearch")).SetAsString(p.valor);
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText({});
    Panel1->setVisible(WordSearch);
    Query.Close();
    if (WordSearch) {
        Word_Search->setFocus();
        AplicaParametro();
    }
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    AplicaParametro();
    Query.Close();
    Query.Open();
}

Variant TF_PesquisaGlobal::Pesquisa(QWidget* owner, const QString& sql,
                                    std::initializer_list<std::pair<QString, Variant>> valores, bool wordSearch)
{
    TF_PesquisaGlobal dialogo(owner);
    dialogo.Query.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores)
        dialogo.Query.ParamByName(nome).SetValue(valor);
    dialogo.ResultField = 1;
    dialogo.WordSearch = wordSearch;
    return dialogo.Open();
}

Variant TF_PesquisaGlobal::Open() {
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Query};
    if (ShowModal() != ui::mrOk) return Variant();
    if (ResultField < 1 || ResultField > Query.FieldCount())
        throw torka::Exception(QStringLiteral("List index out of bounds (%1)").arg(ResultField - 1));
    Results.clear();
    for (int i = 0; i < Query.FieldCount(); ++i) Results.push_back(Query.Fields(i).Value());
    return Results[ResultField - 1];
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size())) return Variant();
    return Results[index - 1];
}

void OrdenaGridPorColuna(ui::DBGrid*& grid, int column) {
    ui::WaitCursor espera(ui::Cursor::HourGlass);
    db::Field* campo = grid ? grid->Model()->FieldOf(column) : nullptr;
    auto* query = campo ? dynamic_cast<db::Query*>(grid->Model()->DataSet()) : nullptr;
    if (!query) return;
    const QStringList anterior = query->SQL().lines();
    const QString nome = sql::Identificador(campo->FieldName());
    QStringList linhas = anterior;
    sql::TrocaOrderBy(linhas, nome + sql::DirecaoAlternada(anterior.join(u'\n'), nome));
    try {
        query->SQL().Assign(linhas);
        query->Open();
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::MsgDlgType::Error, ui::mbOK);
        query->SQL().Assign(anterior);
        query->Open();
    }
}

} // namespace torka::forms

#include "moc_C_PesquisaGlobal.cpp"
