#include "core/forms/C_PesquisaGlobal5.h"

#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QRadioButton>

namespace torka::forms {

namespace {

const QStringList kModos5 = {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                             QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                             QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

} // namespace

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : PesquisaGlobalBase(owner, kModos5, QStringLiteral("&Localizar")) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    SetCaption(QStringLiteral("Pesquisa "));
    ToolButton2 = ToolBar->AddDivider(QStringLiteral("ToolButton2"));
    B_Localiza = ToolBar->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                    QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    BotaoPesquisa = B_Localiza;
    RadioMaiuscula->setGeometry(446, 1, 90, 17);
    RadioMinuscula->setGeometry(446, 18, 90, 17);
    RadioIdentico->setGeometry(446, 35, 90, 17);
    PopupMenu2->AttachTo(Word_Search);
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    ui::ConnectHandler(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    Word_Search->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) { Word_SearchKeyDown(s, key); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString& OrderField) {
    return Open({.SQL = SQL,
                 .ResultField = ResultField,
                 .DefaultField = DefaultField,
                 .DefaultOperator = DefaultOperator,
                 .Style = Style,
                 .OrderField = OrderField});
}

Variant TF_PesquisaGlobal5::Open(const PedidoPesquisa& pedido) {
    ValoresPesquisa = pedido.Valores;
    struct Limpa {
        QList<QPair<QString, Variant>>& v;
        ~Limpa() { v.clear(); }
    } limpa{ValoresPesquisa};
    if (!pedido.Caption.isEmpty())
        SetCaption(pedido.Caption);
    return Executa(pedido.SQL, pedido.ResultField, pedido.DefaultField, pedido.DefaultOperator, pedido.Style,
                   pedido.OrderField, false);
}

PredicadoPesquisa TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const {
    return MontaPredicado(operador, valor);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    Pesquisa();
    if (Query.IsEmpty()) return;
    Query.First();
    Query.Next();
    const bool umaSo = Query.Eof();
    Query.First();
    if (umaSo) B_OK->Click();
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5::Localizar1Click(QObject*) { LocalizaEFocaGrade(); }
void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject*, int& key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) B_Localiza->Click();
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int i = 0; i < Query.FieldCount(); ++i) {
        const QString nome = Query.Fields(i).FieldName();
        if (nome.toUpper() == QLatin1String("ROWID")) DBGrid1->SetColumnVisible(nome, false);
    }
}

void TF_PesquisaGlobal5::Reabre() {
    PesquisaGlobalBase::Reabre();
    QueryAfterOpen();
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (ui::TagOf(this) == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_SairClick(QObject*) { Close(); }
void TF_PesquisaGlobal5::B_SairClick2(QObject*) { Close(); }

} // namespace torka::forms

#include "moc_C_PesquisaGlobal5.cpp"
