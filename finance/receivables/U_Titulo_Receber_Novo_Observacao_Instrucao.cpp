#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "ui_U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"

namespace torka::receivables {

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner, const QString& observacao)
    : TFilter(owner), tela(std::make_unique<Ui::TF_Titulo_Receber_Novo_Observacao_Instrucao>())
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    SetCaption(QStringLiteral("Observação Instrução"));
    auto* conteudo = new QWidget(this);
    tela->setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    DBMemo1 = tela->DBMemo1;
    // Nothing to confirm: the OK button is the way out.
    B_OK->setText(QStringLiteral("&Sair"));
    B_Cancela->setVisible(false);
    DBMemo1->SetText(observacao);
    DBMemo1->setReadOnly(true);
    DBMemo1->setVerticalScrollBarPolicy(observacao.size() > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

TF_Titulo_Receber_Novo_Observacao_Instrucao::~TF_Titulo_Receber_Novo_Observacao_Instrucao() = default;

} // namespace torka::receivables

#include "moc_U_Titulo_Receber_Novo_Observacao_Instrucao.cpp"
