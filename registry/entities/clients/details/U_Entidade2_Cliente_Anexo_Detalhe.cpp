#include "registry/entities/clients/details/U_Entidade2_Cliente_Anexo_Detalhe.h"

#include "ui_U_Entidade2_Cliente_Anexo_Detalhe.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/ContatosCliente.h"

namespace torka::registry {

TF_Entidade2_Cliente_Anexo_Detalhe::TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner, AnexosCliente& a)
    : TF_DetailGrid5(owner), anexos(a)
{
    Ui_TF_Entidade2_Cliente_Anexo_Detalhe tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Anexo_Detalhe"));
    SetCaption(QStringLiteral("Detalhe Anexo"));
    tela.dbeNomeAnexo->setReadOnly(true);
    tela.dbeObservacao->SetMaxLength(80);
    FirstTabField = tela.dbeObservacao;
    ui::UiBinder(*this).DataSource(QStringLiteral("dsAnexo"), &anexos.lista.ds).Apply();
    B_AnexarArquivo = ToolBar1->AddButton(QStringLiteral("B_AnexarArquivo"), QStringLiteral("&Anexar Arquivo"), {}, 100);
    B_AnexarArquivo->OnClick = [this](QObject* s) { B_AnexarArquivoClick(s); };
}

void TF_Entidade2_Cliente_Anexo_Detalhe::B_AnexarArquivoClick(QObject*)
{
    ExecutaOnExit();
    anexos.AnexaArquivo();
}

void TF_Entidade2_Cliente_Anexo_Detalhe::releLista()
{
    db::Query& q = anexos.lista.q;
    const Variant id = q.IsEmpty() ? Variant() : q.FieldByName(QStringLiteral("ID_ANEXO")).Value();
    anexos.lista.Abre(anexos.lista.Pai());
    if (!id.isNull())
        q.Locate(QStringLiteral("ID_ANEXO"), id);
}

void TF_Entidade2_Cliente_Anexo_Detalhe::Adiciona()
{
    NovoRegistro(anexos.lista.q);
    releLista();
}

void TF_Entidade2_Cliente_Anexo_Detalhe::Modifica()
{
    if (anexos.lista.q.IsEmpty())
        return;
    AlteraRegistro(anexos.lista.q);
    releLista();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Anexo_Detalhe.cpp"
