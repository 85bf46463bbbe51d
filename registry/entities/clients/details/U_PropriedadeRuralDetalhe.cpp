#include "registry/entities/clients/details/U_PropriedadeRuralDetalhe.h"

#include "ui_U_PropriedadeRuralDetalhe.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/ContatosCliente.h"

namespace torka::registry {

TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(QWidget* owner, PropriedadesCliente& p)
    : TF_DetailGrid5(owner), propriedades(p)
{
    Ui_TF_PropriedadeRuralDetalheCliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalhe"));
    SetCaption(QStringLiteral("Detalhes das Propriedades Rurais"));
    // The descriptions of the units, states and collection point are read, never typed.
    for (ui::DBEdit* descricao : {tela.dbeNomePosto, tela.dbeDescEstado, tela.dbeDescEstadoCartorio, tela.dbeDescUnidadeArea,
                                  tela.dbeDescUnidadeProdutividade})
        descricao->SetReadOnly(true);
    tela.dbeUF->SetCharCase(ui::CharCase::Upper);
    FirstTabField = tela.dbeNome;
    ui::UiBinder(*this).DataSource(QStringLiteral("dsPropriedade"), &propriedades.lista.ds).Apply();
}

void TF_PropriedadeRuralDetalhe::Adiciona() { NovoRegistro(propriedades.lista.q); }

void TF_PropriedadeRuralDetalhe::Modifica()
{
    if (!propriedades.lista.q.IsEmpty())
        AlteraRegistro(propriedades.lista.q);
}

void TF_PropriedadeRuralDetalhe::Exclui()
{
    if (!propriedades.lista.q.IsEmpty())
        ExcluiRegistro(propriedades.lista.q, true, 0);
}

} // namespace torka::registry

#include "moc_U_PropriedadeRuralDetalhe.cpp"
