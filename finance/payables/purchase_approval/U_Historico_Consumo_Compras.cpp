/*
 * Searches purchase requests by period, request range, material and company, and reports on the
 * rows selected in the grid. SpeedButton2Click checks the dates, binds the filters and opens
 * Q_Solicitacao, which feeds the grid. Button1Click selects every row, and Imprime_Relatorio takes
 * the keys from Selecionadas, puts them into the report's SQL and previews or prints it. The name
 * labels beside the two code boxes are refreshed by Edit1Exit and Edit2Exit, which code that sets
 * a box must call itself.
 */
#include "finance/payables/purchase_approval/U_Historico_Consumo_Compras.h"

#include "ui_U_Historico_Consumo_Compras.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/payables/purchase_approval/OrdemCompraSql.h"
#include "finance/payables/purchase_approval/RegrasOrdemCompra.h"
#include "finance/payables/purchase_approval/U_Rel_Historico_Consumo_Compras.h"
#include "platform/db/Params.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QItemSelectionModel>
#include <QPushButton>

namespace torka::payables::compras {

namespace {

QString Texto(const Variant& v) { return v.isNull() ? QString() : v.AsString().trimmed(); }

double numeroDoEdit(const ui::Edit* e)
{
    bool ok = false;
    const double n = e->Text().trimmed().toDouble(&ok);
    return ok ? n : 0;
}

// The way back from numeroDoEdit: 0 becomes a blank box, which reads as 0 again, and 15 becomes
// "15". The 'f' format with no decimals keeps large codes out of exponent notation.
QString inteiro(double v) { return v == 0 ? QString() : QString::number(v, 'f', 0); }

} // namespace

TF_Historico_Consumo_Compras::TF_Historico_Consumo_Compras(QWidget* owner) : TF_Print_Form(owner)
{
    setObjectName(QStringLiteral("F_Historico_Consumo_Compras"));
    Ui_TF_Historico_Consumo_Compras tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Consulta e Impressão de Solicitações de Compra"));
    resize(820, 520);
    DateEdit1 = tela.DateEdit1;
    DateEdit2 = tela.DateEdit2;
    Edit1 = tela.Edit1;
    b_material = tela.b_material;
    lblMaterial = tela.lblMaterial;
    Edit_Ano_Sol_Inicial = tela.Edit_Ano_Sol_Inicial;
    Edit_Numero_Sol_Inicial = tela.Edit_Numero_Sol_Inicial;
    Edit_Ano_Sol_Final = tela.Edit_Ano_Sol_Final;
    Edit_Numero_Sol_Final = tela.Edit_Numero_Sol_Final;
    Edit2 = tela.Edit2;
    b_Empresa = tela.b_Empresa;
    lblEmpresa = tela.lblEmpresa;
    SpeedButton2 = tela.SpeedButton2;
    Button1 = tela.Button1;
    DBGrid1 = tela.DBGrid1;

    Q_Solicitacao.Name = QStringLiteral("Q_Solicitacao");
    Q_Solicitacao.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Solicitacao.SQL().SetText(TextoSolicitacoesHistorico());
    Q_Solicitacao.AddField(QStringLiteral("DATA"), db::FieldType::Date);
    DBGrid1->SetDataSource(&DS_Solicitacao);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    // Whole rows are selected, as Selecionadas works with row numbers and not with cells.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    std::vector<ui::GridColumn> colunas;
    // The first entry spells out std::tuple so that the list has a type; the bare braces after it
    // convert to that same type.
    for (auto [campo, titulo, largura] : {std::tuple{"CODIGO_EMPRESA", "Empresa", 60}, {"ANO_SOLICITACAO", "Ano Sol.", 60},
                                          {"NUMERO_SOLICITACAO", "Nº Sol.", 70}, {"CODIGO_MATERIAL", "Material", 70},
                                          {"NOME_MATERIAL", "Descrição", 300}, {"DATA", "Data", 80}})
        colunas.push_back(ui::GridColumn::Of(campo, titulo, largura));
    DBGrid1->SetColumns(std::move(colunas));

    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    ui::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    b_material->OnClick = [this](QObject* s) { b_materialClick(s); };
    b_Empresa->OnClick = [this](QObject* s) { b_EmpresaClick(s); };
    Edit1->OnExit = [this](QObject* s) { Edit1Exit(s); };
    Edit2->OnExit = [this](QObject* s) { Edit2Exit(s); };
    // F3 in the code box does the work of its search button; the same goes for Edit2 and b_Empresa
    // below.
    Edit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            b_material->Click();
    };
    Edit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            b_Empresa->Click();
    };
    // Both buttons come from the base form, as does PrintDialog1, and share one method that
    // differs by its flag.
    B_Visualiza->OnClick = [this](QObject*) { Imprime_Relatorio(false); };
    B_Imprime->OnClick = [this](QObject*) { Imprime_Relatorio(true); };
}

// Sets the filters without running the search. One request fills both ends of the range, so year
// 2024 and number 15 search from 2024/15 to 2024/15, while zeros leave the boxes blank. The exit
// handlers are called by hand because setting the text does not move the focus, and the labels
// would keep the old names.
void TF_Historico_Consumo_Compras::PreencheFiltros(double material, double empresa, DateTime inicio, DateTime fim,
                                                   double anoSolicitacao, double numeroSolicitacao)
{
    Edit1->SetText(inteiro(material));
    Edit1Exit(Edit1);
    Edit2->SetText(inteiro(empresa));
    Edit2Exit(Edit2);
    DateEdit1->SetDate(Variant(inicio.datePart()));
    DateEdit2->SetDate(Variant(fim.datePart()));
    Edit_Ano_Sol_Inicial->SetText(inteiro(anoSolicitacao));
    Edit_Ano_Sol_Final->SetText(inteiro(anoSolicitacao));
    Edit_Numero_Sol_Inicial->SetText(inteiro(numeroSolicitacao));
    Edit_Numero_Sol_Final->SetText(inteiro(numeroSolicitacao));
}

void TF_Historico_Consumo_Compras::SpeedButton2Click(QObject*)
{
    const Variant inicio = DateEdit1->Date();
    const Variant fim = DateEdit2->Date();
    // Nulls are refused first, as the comparison below needs two real dates. Equal dates pass it
    // and give a period of one day.
    if (inicio.isNull() || fim.isNull()) {
        ui::MessageDlg(QStringLiteral("Data Inicial ou Data Final não pode ser nula !"), ui::MsgDlgType::Error, ui::mbOK);
        DateEdit1->setFocus();
        return;
    }
    if (fim.AsDateTime() < inicio.AsDateTime()) {
        ui::MessageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), ui::MsgDlgType::Error, ui::mbOK);
        DateEdit1->setFocus();
        return;
    }
    // Each end of the range is worked out as a year and number pair before the query is closed,
    // from the raw text of its two boxes.
    const LimiteSolicitacao de = LimiteInicial(Edit_Ano_Sol_Inicial->Text(), Edit_Numero_Sol_Inicial->Text());
    const LimiteSolicitacao ate = LimiteFinal(Edit_Ano_Sol_Final->Text(), Edit_Numero_Sol_Final->Text());
    Q_Solicitacao.Close();
    // The time of day is dropped from both ends, so the period is bound as whole days.
    Q_Solicitacao.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(inicio.AsDateTime().datePart());
    Q_Solicitacao.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(fim.AsDateTime().datePart());
    // A blank code is bound as 0, not as null, for the material here and for the company below.
    Q_Solicitacao.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(numeroDoEdit(Edit1));
    Q_Solicitacao.ParamByName(QStringLiteral("ANO_INICIAL")).SetAsFloat(static_cast<double>(de.Ano));
    Q_Solicitacao.ParamByName(QStringLiteral("NUMERO_INICIAL")).SetAsFloat(static_cast<double>(de.Numero));
    Q_Solicitacao.ParamByName(QStringLiteral("ANO_FINAL")).SetAsFloat(static_cast<double>(ate.Ano));
    Q_Solicitacao.ParamByName(QStringLiteral("NUMERO_FINAL")).SetAsFloat(static_cast<double>(ate.Numero));
    Q_Solicitacao.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(numeroDoEdit(Edit2));
    Q_Solicitacao.Open();
    Button1->setEnabled(true);
}

void TF_Historico_Consumo_Compras::Button1Click(QObject*)
{
    if (!Q_Solicitacao.Active())
        return;
    // Every row is read, so the grid's selection can take them all.
    for (Q_Solicitacao.First(); !Q_Solicitacao.Eof(); Q_Solicitacao.Next()) {
    }
    // The loop leaves the cursor past the last row, so it goes back to the first before the
    // selection is made.
    Q_Solicitacao.First();
    DBGrid1->selectAll();
}

// Returns an empty list while the query is closed or lacks the key column, which Imprime_Relatorio
// treats as nothing selected. Values are read by row number, so the cursor of the grid stays where
// it is.
std::vector<long long> TF_Historico_Consumo_Compras::Selecionadas() const
{
    std::vector<long long> sequenciais;
    const db::Field* campo = Q_Solicitacao.FindField(QStringLiteral("SEQUENCIAL_SOLICITACAO"));
    if (!campo || !Q_Solicitacao.Active())
        return sequenciais;
    // SelectedRows counts from 1 and RowValue from 0, hence the subtraction: selected row 1 is
    // read as row 0.
    for (int recNo : DBGrid1->SelectedRows())
        sequenciais.push_back(static_cast<long long>(Q_Solicitacao.RowValue(recNo - 1, campo->Index()).AsFloat()));
    return sequenciais;
}

void TF_Historico_Consumo_Compras::Imprime_Relatorio(bool imprimir)
{
    // For printing, the dialog comes before the check of the selection, and cancelling it ends the
    // method with no message. A preview skips the dialog.
    if (imprimir && !PrintDialog1->Execute())
        return;
    const std::vector<long long> sequenciais = Selecionadas();
    if (sequenciais.empty()) {
        ui::MessageDlg(QStringLiteral("É necessário selecionar as solicitações !"), ui::MsgDlgType::Error, ui::mbOK);
        DBGrid1->setFocus();
        return;
    }
    // The report is local and is destroyed on return, so printing or preview has to be finished
    // with it by then.
    TF_Rel_Historico_Consumo_Compras relatorio;
    // The base text is taken from the first report and reused. Each run adds its own selection to
    // that untouched text, so keys from an earlier run do not pile up.
    if (sql_test.isEmpty())
        sql_test = relatorio.Q_Relatorio.SQL().Text();
    relatorio.Q_Relatorio.SQL().SetText(TextoRelatorioHistorico(sql_test, sequenciais));
    relatorio.Q_Relatorio.Open();
    if (imprimir) {
        relatorio.QuickRep.Print(report::PrintRequestOf(*PrintDialog1));
    } else {
        report::ShowPreview(relatorio.QuickRep);
    }
}

void TF_Historico_Consumo_Compras::b_materialClick(QObject*)
{
    Edit1->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT SUBSTR(NOME_MATERIAL, 1, 60) \"Material\", CODIGO_MATERIAL \"Código\" "
                                               "FROM TORKA_MAT.MATERIAL WHERE UPPER(NOME_MATERIAL) LIKE :WordSearch "
                                               "ORDER BY NOME_MATERIAL"));
    // The result column is counted from 1: the code is second in this query, but first in the
    // company query of b_EmpresaClick, which asks for 1.
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant v = dialogo.Open();
    // A null result means nothing was chosen, and the box and its label keep what they had.
    if (v.isNull())
        return;
    Edit1->SetText(Texto(v));
    Edit1Exit(Edit1);
}

void TF_Historico_Consumo_Compras::b_EmpresaClick(QObject*)
{
    Edit2->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    // The list offers just the companies for which PERMISSAO_EMPRESA returns 1 in the database.
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA \"Codigo Empresa\", RAZAO_SOCIAL \"Razão Social\" "
                                               "FROM TORKA_FIS.EMPRESA WHERE TORKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 "
                                               "AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL"));
    dialogo.ResultField = 1;
    dialogo.WordSearch = true;
    const Variant v = dialogo.Open();
    if (v.isNull())
        return;
    Edit2->SetText(Texto(v));
    Edit2Exit(Edit2);
}

void TF_Historico_Consumo_Compras::Edit1Exit(QObject*)
{
    const QString codigo = Edit1->Text().trimmed();
    lblMaterial->setText(codigo.isEmpty() ? QStringLiteral("< Todos >")
                                          : Texto(RetornaCampo(QStringLiteral("TORKA_MAT.MATERIAL"),
                                                               QStringLiteral("SUBSTR(NOME_MATERIAL, 1, 60)"),
                                                               QStringLiteral("CODIGO_MATERIAL"), QString(),
                                                               Variant(numeroDoEdit(Edit1)))));
}

void TF_Historico_Consumo_Compras::Edit2Exit(QObject*)
{
    const QString codigo = Edit2->Text().trimmed();
    lblEmpresa->setText(codigo.isEmpty() ? QStringLiteral("< Todas >")
                                         : Texto(RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                              QStringLiteral("CODIGO_EMPRESA"), QString(),
                                                              Variant(numeroDoEdit(Edit2)))));
}

} // namespace torka::payables::compras

#include "moc_U_Historico_Consumo_Compras.cpp"
