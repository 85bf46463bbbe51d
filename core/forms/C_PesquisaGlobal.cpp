#include "core/forms/C_PesquisaGlobal.h"

#include "core/ClausulasSql.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QRadioButton>

namespace torka::forms {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : PesquisaGlobalBase(owner, {}, QStringLiteral("&Pesquisar")) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    SetCaption(QStringLiteral("Pesquisa "));
    resize(426, 336);
    RadioMaiuscula->setText(QStringLiteral("Conteúdo"));
    RadioMinuscula->setText(QStringLiteral("Iniciado por"));
    RadioIdentico->setText(QStringLiteral("Finalizado por"));
    RadioMaiuscula->setGeometry(8, 34, 90, 17);
    RadioMinuscula->setGeometry(100, 34, 100, 17);
    RadioIdentico->setGeometry(204, 34, 110, 17);
    B_Pesquisa = Add<ui::SpeedButton>(QStringLiteral("B_Pesquisa"), Panel1);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setGeometry(330, 4, 81, 21);
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    BotaoPesquisa = B_Pesquisa;
    PopupMenu2->AttachTo(Panel1);
    OnShow = [this](QObject* s) { FormShow(s); };
    DBGrid1->OnTitleClick = [this](QObject*, int column) { OrdenaGridPorColuna(DBGrid1, column); };
}

void TF_PesquisaGlobal::AplicaParametro() {
    const PredicadoPesquisa p = MontaPredicado(
        RadioMaiuscula->isChecked() ? QStringLiteral("Contendo")
        : RadioMinuscula->isChecked() ? QStringLiteral("Iniciado")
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
