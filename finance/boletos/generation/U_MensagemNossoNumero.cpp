#include "finance/boletos/generation/U_MensagemNossoNumero.h"

#include <QFont>

namespace torka::boletos::geracao {

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    SetCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    resize(475, 37 + 200);
    B_Sair->setText(QStringLiteral("&Ok"));
    lblMensagem = Add<ui::Label>(QStringLiteral("lblMensagem"), this);
    lblMensagem->setGeometry(10, 45, 455, 123);
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    QFont negrito = lblMensagem->font();
    negrito.setBold(true);
    lblMensagem->setFont(negrito);
    lblMensagem->setStyleSheet(QStringLiteral("color: red;"));
    Label1 = Add<ui::Label>(QStringLiteral("Label1"), this);
    Label1->setGeometry(10, 175, 455, 50);
    Label1->setWordWrap(true);
    Label1->SetCaption(QStringLiteral("Este aviso deixa de aparecer quando a faixa de nosso número da conta for "
                                      "renovada ou quando o aviso de fim de faixa for desligado no cadastro da "
                                      "conta corrente."));
}

} // namespace torka::boletos::geracao

#include "moc_U_MensagemNossoNumero.cpp"
