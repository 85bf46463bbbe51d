#include "core/forms/PesquisaGlobalBase.h"

#include "core/forms/ToolBarFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>

namespace torka::forms {

PesquisaGlobalBase::PesquisaGlobalBase(QWidget* owner, const QStringList& modos, const QString& pesquisar,
                                       GradePesquisa grade)
    : ui::Form(owner) {
    resize(540, 438);
    const ToolBarFrame frame = CriaToolBarFrame(*this, 70, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;
    B_OK = ToolBar->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    QFont negrito = B_OK->font();
    negrito.setBold(true);
    B_OK->setFont(negrito);
    B_OK->setStyleSheet(QStringLiteral("color: navy"));
    B_OK->SetGlyphAbove(true);
    B_Cancela = ToolBar->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = ToolBar->AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };

    Panel1 = Add<ui::Panel>(QStringLiteral("Panel1"), this);
    Panel1->resize(width(), 54);
    ui::SetAlign(Panel1, ui::Align::Top);
    ComboBox1 = Add<QComboBox>(QStringLiteral("ComboBox1"), Panel1);
    ComboBox1->setGeometry(8, 4, 150, 22);
    ComboBox2 = Add<QComboBox>(QStringLiteral("ComboBox2"), Panel1);
    ComboBox2->setGeometry(162, 4, 90, 22);
    ComboBox2->addItems(modos);
    Word_Search = Add<ui::Edit>(QStringLiteral("Word_Search"), Panel1);
    Word_Search->setGeometry(256, 4, 180, 22);
    RadioMaiuscula = Add<QRadioButton>(QStringLiteral("RadioMaiuscula"), Panel1);
    RadioMaiuscula->setText(QStringLiteral("&Maiúsculas"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = Add<QRadioButton>(QStringLiteral("RadioMinuscula"), Panel1);
    RadioMinuscula->setText(QStringLiteral("Mi&núsculas"));
    RadioIdentico = Add<QRadioButton>(QStringLiteral("RadioIdentico"), Panel1);
    RadioIdentico->setText(QStringLiteral("&Idêntico"));

    DBGrid1 = nullptr;
    if (grade == GradePesquisa::DBGrid) {
        DBGrid1 = Add<ui::DBGrid>(QStringLiteral("DBGrid1"), this);
        ui::SetAlign(DBGrid1, ui::Align::Client);
        DBGrid1->SetReadOnly(true);
        QFont titulos = DBGrid1->font();
        titulos.setBold(true);
        DBGrid1->horizontalHeader()->setFont(titulos);
        DBGrid1->SetDataSource(&DataSource1);
        DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
        DBGrid1->OnTitleClick = [this](QObject*, int column) { DBGrid1TitleClick(column); };
        Grade = DBGrid1;
    }
    Query.Name = QStringLiteral("Query");

    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), this);
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"), pesquisar, QKeySequence(Qt::Key_F3));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->AttachTo(this);
    if (DBGrid1) PopupMenu1->AttachTo(DBGrid1);
    Pesquisar1->OnClick = [this](QObject*) { BotaoPesquisa->Click(); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };

    PopupMenu2 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu2"), this);
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    Localizar1->OnClick = [this](QObject*) { LocalizaEFocaGrade(); };
}

void PesquisaGlobalBase::B_OKClick(QObject*) { SetModalResult(ui::mrOk); }
void PesquisaGlobalBase::B_CancelaClick(QObject*) { SetModalResult(ui::mrCancel); }
void PesquisaGlobalBase::DBGrid1DblClick(QObject*) { B_OK->Click(); }
void PesquisaGlobalBase::DBGrid3D1DblClick(QObject*) { B_OK->Click(); }
void PesquisaGlobalBase::OK1Click(QObject*) { B_OK->Click(); }
void PesquisaGlobalBase::Cancela1Click(QObject*) { B_Cancela->Click(); }

CaixaPesquisa PesquisaGlobalBase::Caixa() const {
    if (RadioMaiuscula->isChecked()) return CaixaPesquisa::Maiusculas;
    if (RadioMinuscula->isChecked()) return CaixaPesquisa::Minusculas;
    return CaixaPesquisa::Identico;
}

Variant PesquisaGlobalBase::Executa(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                    pgStyle style, const QString& orderField, bool listaRowid) {
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Query};
    Query.Close();
    Query.SQL().Assign(EnvolvePesquisa(sql, orderField));
    {
        ui::WaitCursor espera(ui::Cursor::HourGlass);
        Reabre();
    }
    const bool busca = style == pgWordSearch;
    BotaoPesquisa->setVisible(busca);
    Panel1->setVisible(busca);
    Pesquisar1->SetEnabled(busca);
    ui::SetTag(this, busca ? 1 : 0);
    if (busca) {
        ComboBox1->clear();
        int rowid = -1;
        for (int i = 0; i < Query.FieldCount(); ++i) {
            const QString nome = Query.Fields(i).FieldName();
            ComboBox1->addItem(nome);
            if (nome.toUpper() == QLatin1String("ROWID")) rowid = i;
        }
        ComboBox1->setCurrentIndex(defaultField >= 1 && defaultField <= ComboBox1->count() ? defaultField - 1 : -1);
        if (rowid >= 0 && !listaRowid) ComboBox1->removeItem(rowid);
        ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1
                                                                                                : -1);
    }
    if (ShowModal() != ui::mrOk) return Variant();
    if (resultField < 1 || resultField > Query.FieldCount())
        throw torka::Exception(QStringLiteral("List index out of bounds (%1)").arg(resultField - 1));
    return Query.Fields(resultField - 1).Value();
}

void PesquisaGlobalBase::Pesquisa() {
    ui::WaitCursor espera(ui::Cursor::HourGlass);
    const CondicaoPesquisa condicao =
        MontaCondicaoPesquisa(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->Text(), Caixa());
    Query.SQL().Assign(TrocaCondicaoPesquisa(Query.SQL().lines(), condicao.linha + CondicaoAdicional()));
    Query.ParamByName(kParametroPesquisa).SetAsString(condicao.valor);
    Reabre();
}

void PesquisaGlobalBase::Reabre()
{
    for (const auto& [nome, valor] : ValoresPesquisa)
        if (db::Param* p = Query.Params().FindParam(nome))
            p->SetValue(valor);
    Query.Open();
}

void PesquisaGlobalBase::LocalizaEFocaGrade() {
    BotaoPesquisa->Click();
    if (IsModal() && ModalResult() == ui::mrNone && Grade) Grade->setFocus();
}

void PesquisaGlobalBase::DBGrid1TitleClick(int column) {
    db::Field* campo = DBGrid1 ? DBGrid1->Model()->FieldOf(column) : nullptr;
    if (!campo) return;
    ui::WaitCursor espera(ui::Cursor::HourGlass);
    Query.SQL().Assign(TrocaOrdemPesquisa(Query.SQL().lines(), campo->FieldName()));
    Reabre();
}

} // namespace torka::forms

#include "moc_PesquisaGlobalBase.cpp"
