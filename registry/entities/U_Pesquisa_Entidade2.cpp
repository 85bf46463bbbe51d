#include "registry/entities/U_Pesquisa_Entidade2.h"

#include "ui_U_Pesquisa_Entidade2.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"

namespace torka::registry {

namespace {

// The boxes, in the dialog's order.
constexpr std::pair<Papel, const char*> kCaixasDialogo[] = {
    {Papel::Assessor, "cbAssessor"},         {Papel::Cliente, "cbCliente"},     {Papel::Fornecedor, "cbFornecedor"},
    {Papel::Pecuarista, "cbPecuarista"},     {Papel::Representante, "cbRepresentante"},
    {Papel::Transportadora, "cbTransportadora"}, {Papel::Funcionario, "cbFuncionario"},
    {Papel::Cooperado, "cbCooperado"},       {Papel::Terceiro, "cbTerceiro"},
};

} // namespace

TF_Pesquisa_Entidade2::TF_Pesquisa_Entidade2(QWidget* owner, Filtro filtra) : forms::TFilter(owner), filtra_(std::move(filtra))
{
    auto* conteudo = new QWidget(this);
    Ui_TF_Pesquisa_Entidade2 tela;
    tela.setupUi(conteudo);
    setObjectName(QStringLiteral("F_Pesquisa_Entidade2"));
    SetCaption(QStringLiteral("Pesquisa Entidade"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    for (const auto& [papel, nome] : kCaixasDialogo)
        CaixaPapel(papel)->SetChecked(true);
    B_OK->OnClick = [this](QObject* s) { OkClick(s); };
}

ui::CheckBox* TF_Pesquisa_Entidade2::CaixaPapel(Papel papel) const
{
    for (const auto& [p, nome] : kCaixasDialogo)
        if (p == papel)
            return findChild<ui::CheckBox*>(QLatin1String(nome));
    return nullptr;
}

void TF_Pesquisa_Entidade2::OkClick(QObject* sender)
{
    std::vector<Papel> marcados;
    for (const auto& [papel, nome] : kCaixasDialogo)
        if (CaixaPapel(papel)->Checked())
            marcados.push_back(papel);
    if (filtra_)
        filtra_(marcados, LeIdsTipoPapel(QStringLiteral("Data_Base")));
    B_OKClick(sender);
}

} // namespace torka::registry

#include "moc_U_Pesquisa_Entidade2.cpp"
