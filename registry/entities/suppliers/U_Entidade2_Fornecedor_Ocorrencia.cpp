#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Ocorrencia.h"

#include "ui_U_Entidade2_Fornecedor_Ocorrencia.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/suppliers/AnotacoesFornecedor.h"

namespace torka::registry {

TF_Entidade2_Fornecedor_Ocorrencia::TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner, AnotacoesFornecedor& anotacoes)
    : forms::TF_DetailGrid2(owner), anotacoes_(anotacoes)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Ocorrencia"));
    SetCaption(QStringLiteral("Fornecedor Ocorrência"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Fornecedor_Ocorrencia tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsOcorrencia"), &anotacoes.dsOcorrencia).Apply();
    DBMemo1 = tela.DBMemo1;
    OnShow = [this](QObject* s) {
        FirstTabField = DBMemo1;
        DBMemo1->setEnabled(true);
        EditorDeRegistro::FormShow(s);
        // An occurrence someone has read is kept as it was read.
        DBMemo1->setEnabled(anotacoes_.OcorrenciaEditavel());
    };
}

TF_Entidade2_Fornecedor_Ocorrencia::~TF_Entidade2_Fornecedor_Ocorrencia()
{
    if (F_Entidade2_Fornecedor_Ocorrencia == this)
        F_Entidade2_Fornecedor_Ocorrencia = nullptr;
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor_Ocorrencia.cpp"
