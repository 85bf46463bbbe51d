#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"

#include "ui_U_Acompanhamento_Titulo_Receber.h"

#include "finance/receivables/HistoricoTituloReceber.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiBinder.h"

#include <QCheckBox>

namespace torka::receivables {

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner, ComentariosTituloReceber& comentarios)
    : TF_DetailGrid2(owner), comentarios_(comentarios)
{
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    SetCaption(QStringLiteral("Acompanhamento de Cobrança"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Acompanhamento_Titulo_Receber tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("Ds_Comentario"), &comentarios.Ds_Comentario).Apply();
    comentario = tela.comentario;
    chkProximo = tela.chkProximo;
    DATA_PROX_OCORRENCIA = tela.DATA_PROX_OCORRENCIA;
    OnShow = [this](QObject* s) { FormShow(s); };
    ui::ConnectHandler(chkProximo, &QCheckBox::toggled, this, [this] { chkProximoClick(); });
    FirstTabField = comentario;
}

void TF_Acompanhamento_Titulo_Receber::FormShow(QObject* sender)
{
    FirstTabField = comentario;
    EditorDeRegistro::FormShow(sender);
    chkProximo->setChecked(!comentarios_.Q_Comentario.FieldValues(QStringLiteral("DATA_PROX_OCORRENCIA")).isNull());
    chkProximoClick();
}

void TF_Acompanhamento_Titulo_Receber::chkProximoClick()
{
    DATA_PROX_OCORRENCIA->setEnabled(chkProximo->isChecked());
    DATA_PROX_OCORRENCIA->SetColor(chkProximo->isChecked() ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
}

} // namespace torka::receivables

#include "moc_U_Acompanhamento_Titulo_Receber.cpp"
