/*
 * Shows the quotations of one material as a column of panels. Each show runs FormShow, which asks
 * Origem for the process and material, reopens Q_Proposta with them and lets MontaPaineis rebuild
 * the panels from its rows. The same pass fills textos_, so TextosDoPainel returns what the panels
 * display without touching the query or the widgets.
 */
#include "finance/payables/purchase_approval/U_Cotacao_Novo.h"

#include "ui_U_Cotacao_Novo.h"

#include "finance/payables/purchase_approval/OrdemCompraSql.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"

#include <QFormLayout>

namespace torka::payables::compras {

namespace {

// The boxes of a quotation's panel: caption and field.
struct Caixa {
    const char* legenda;
    const char* campo;
};
// The order here is the order of the rows in a panel and of its lines in textos_. Each field must
// exist in Q_Proposta, since MontaPaineis takes it through FieldByName without a test.
constexpr Caixa kCaixas[] = {
    {"Vencedor", "VENCEDOR"},           {"Fornecedor", "FORNECEDOR"},          {"Marca", "MARCA"},
    {"Quantidade", "QUANTIDADE"},       {"Prazo de Entrega", "PRAZO_ENTREGA"}, {"Valor Unitário", "VALOR_UNITARIO"},
    {"Valor do Frete", "VALOR_FRETE"},  {"Percentual IPI", "PERCENTUAL_IPI"},  {"Justificativa", "JUSTIFICATIVA"},
    {"Forma de Pagamento", "FORMA_PAGAMENTO"}, {"Nome Fantasia", "NOME_FANTASIA"}, {"Nome Vendedor", "NOME_VENDEDOR"},
    {"Cidade", "CIDADE"},               {"UF", "UF"},                          {"Fone", "FONE"},
};

} // namespace

TF_Cotacao_Novo::TF_Cotacao_Novo(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Cotacao_Novo"));
    Ui_TF_Cotacao_Novo tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Cotação"));
    resize(760, 560);
    lblMaterial = tela.lblMaterial;
    paineis_ = tela.Layout_Cotacoes;
    Q_Proposta.Name = QStringLiteral("Q_Proposta");
    Q_Proposta.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Proposta.SQL().SetText(TextoPropostas());
    Q_Proposta.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"QUANTIDADE", "QUANTIDADE_COMPRA", "VALOR_UNITARIO", "VALOR_FRETE", "PERCENTUAL_IPI"})
            if (db::Field* f = d.FindField(QLatin1String(campo)))
                f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_Cotacao_Novo::FormShow(QObject* sender)
{
    TF_Single_Form::FormShow(sender);
    Q_Proposta.Close();
    const OrigemCotacao origem = Origem ? Origem() : OrigemCotacao{};
    Q_Proposta.ParamByName(QStringLiteral("ANO")).SetAsFloat(origem.ano);
    Q_Proposta.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(origem.numero);
    Q_Proposta.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(origem.material);
    Q_Proposta.Open();
    // The name comes from the first quotation, so the label is blank when there are none.
    lblMaterial->setText(Q_Proposta.IsEmpty() ? QString() : Q_Proposta.FieldByName(QStringLiteral("MATERIAL")).AsString());
    MontaPaineis();
}

void TF_Cotacao_Novo::MontaPaineis()
{
    // takeAt just detaches the item, leaving both it and its widget to be deleted here. The
    // closing stretch has no widget, and deleting the null pointer does nothing.
    while (QLayoutItem* item = paineis_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    textos_.clear();
    int n = 0;
    for (Q_Proposta.First(); !Q_Proposta.Eof(); Q_Proposta.Next()) {
        auto* painel = new ui::GroupBox(paineis_->parentWidget());
        painel->setObjectName(QStringLiteral("Painel%1").arg(++n));
        auto* grade = new QFormLayout(painel);
        QStringList textos;
        for (const Caixa& c : kCaixas) {
            const db::Field& f = Q_Proposta.FieldByName(QLatin1String(c.campo));
            QString valor = f.DisplayText();
            // The flag is shown as a word: 1 gives "Sim", another value "Não".
            if (QLatin1String(c.campo) == QLatin1String("VENCEDOR"))
                valor = f.AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não");
            auto* rotulo = new ui::Label(painel);
            rotulo->setText(valor);
            grade->addRow(QString::fromUtf8(c.legenda), rotulo);
            textos << QString::fromUtf8(c.legenda) + QStringLiteral(": ") + valor;
        }
        paineis_->addWidget(painel);
        textos_.push_back(textos);
    }
    // Added after the last panel, the stretch takes the spare height and keeps the panels together
    // at the top.
    paineis_->addStretch();
    Q_Proposta.First();
}

// The index starts at 0 while the panel names start at 1, so index 0 gives the texts of Painel1.
// An index out of range gives an empty list.
QStringList TF_Cotacao_Novo::TextosDoPainel(int indice) const
{
    return indice >= 0 && indice < static_cast<int>(textos_.size()) ? textos_[indice] : QStringList();
}

} // namespace torka::payables::compras

#include "moc_U_Cotacao_Novo.cpp"
