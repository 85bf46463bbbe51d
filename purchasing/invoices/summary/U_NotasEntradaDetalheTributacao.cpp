#include "purchasing/invoices/summary/U_NotasEntradaDetalheTributacao.h"

#include "platform/ui/UiBinder.h"
#include "purchasing/invoices/summary/DadosImpostosNota.h"
#include "ui_U_NotasEntradaDetalheTributacao.h"

namespace torka::purchasing::summary {

TF_NotasEntradaDetalheTributacao::TF_NotasEntradaDetalheTributacao(QWidget* owner, DadosImpostosNota& impostos)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheTributacao>()), impostos_(impostos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheTributacao"));
    SetCaption(QStringLiteral("Nota Entrada Tributacão  Detalhes"));
    ui::UiBinder(*this).DataSource(QStringLiteral("ds_grid_tributacao"), &impostos_.ds_grid_tributacao).Apply();
    tela->rgTipoImposto->SetItems({QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("PIS"), QStringLiteral("COFINS"),
                                   QStringLiteral("ISS")});
    tela->rgTipoImposto->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("11")};
    tela->rgTipo->SetItems({QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"), QStringLiteral("Difirença"),
                            QStringLiteral("Substituição Tributária")});
    tela->rgTipo->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    // The summary is generated: its rows are read only but for the observation, and none is added here.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(tela->rgTipoImposto), static_cast<QWidget*>(tela->rgTipo),
                       static_cast<QWidget*>(tela->DBEditBase), static_cast<QWidget*>(tela->DBEditAliquota),
                       static_cast<QWidget*>(tela->DBEditValor), static_cast<QWidget*>(tela->DBEditAliquotaCorresp)})
        w->setEnabled(false);
    FirstTabField = tela->DBMemoObservacoes;
    OnShow = [this](QObject* s) {
        FormShow(s);
        tela->DBMemoObservacoes->setFocus();
    };
}

TF_NotasEntradaDetalheTributacao::~TF_NotasEntradaDetalheTributacao() = default;

} // namespace torka::purchasing::summary

#include "moc_U_NotasEntradaDetalheTributacao.cpp"
