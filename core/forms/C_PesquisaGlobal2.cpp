#include "core/forms/C_PesquisaGlobal2.h"

#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace torka::forms {

namespace {

const QStringList kModos2 = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                             QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                             QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};

} // namespace

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : PesquisaGlobalBase(owner, kModos2, QStringLiteral("&Pesquisar")) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    SetCaption(QStringLiteral("Pesquisa "));
    resize(705, 440);
    KeyPreview = true;
    B_Cancela->setFixedWidth(76);
    ToolButton1 = ToolBar->AddDivider(QStringLiteral("ToolButton1"));
    Panel1->resize(width(), 51);
    B_Pesquisa = Add<ui::SpeedButton>(QStringLiteral("B_Pesquisa"), Panel1);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setGeometry(440, 4, 81, 21);
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    BotaoPesquisa = B_Pesquisa;
    RadioMaiuscula->setGeometry(8, 30, 100, 17);
    RadioMinuscula->setGeometry(112, 30, 100, 17);
    RadioIdentico->setGeometry(216, 30, 100, 17);
    PopupMenu2->AttachTo(Panel1);
    Localizar1->SetCaption(QStringLiteral("&Localizar"));
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    DBGrid1->installEventFilter(this);
}

bool TF_PesquisaGlobal2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        ui::Guard(DBGrid1, [&] { DBGrid1KeyDown(DBGrid1, key); });
        if (key == 0) return true;
    }
    return PesquisaGlobalBase::eventFilter(watched, event);
}

Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    return Open({.SQL = SQL,
                 .ResultField = ResultField,
                 .DefaultField = DefaultField,
                 .DefaultOperator = DefaultOperator,
                 .Style = Style});
}

Variant TF_PesquisaGlobal2::Open(const PedidoPesquisa& pedido) {
    if (!pedido.OrderField.isEmpty())
        throw torka::Exception(QStringLiteral("TF_PesquisaGlobal2 não ordena por um campo inicial (%1).")
                                   .arg(pedido.OrderField));
    if (!pedido.Caption.isEmpty())
        SetCaption(pedido.Caption);
    return Executa(pedido.SQL, pedido.ResultField, pedido.DefaultField, pedido.DefaultOperator, pedido.Style, {},
                   true);
}

PredicadoPesquisa TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    return MontaPredicado(operador, valor);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) { Pesquisa(); }
void TF_PesquisaGlobal2::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal2::Localizar1Click(QObject*) { LocalizaEFocaGrade(); }
void TF_PesquisaGlobal2::Word_SearchChange(QObject*) {}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    B_OK->Click();
    key = 0;
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

} // namespace torka::forms

#include "moc_C_PesquisaGlobal2.cpp"
