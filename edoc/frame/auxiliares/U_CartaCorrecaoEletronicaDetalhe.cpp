/*
 * Edits the text of one correction letter and shows the progress of its sending. The editor does
 * not send by itself: OK calls enviarCCE on the list that opened it, which reads TextoCorrecao,
 * writes back through exibirLog and locks the controls while it works. The editor then asks the
 * list for the status and closes only on success.
 */
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronicaDetalhe.h"

#include "edoc/frame/auxiliares/ListaCCe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "ui_U_CartaCorrecaoEletronicaDetalhe.h"

#include <QTextEdit>

namespace torka::edoc {

TF_CartaCorrecaoEletronicaDetalhe::TF_CartaCorrecaoEletronicaDetalhe(ListaCCe* lista, QWidget* owner)
    : TF_Single_Form5(owner), lista_(lista), tela(std::make_unique<Ui::TF_CartaCorrecaoEletronicaDetalhe>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"));
    SetCaption(QStringLiteral("Carta de Correcao Eletrônica Detalhe"));
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&OK"), QStringLiteral("Enviar CCe"), 65);
    cxMemoTextoCorrecao = tela->cxMemoTextoCorrecao;
    logProgresso = tela->logProgresso;
    B_Grava->OnClick = [this](QObject*) { B_GravaClick(); };
}

TF_CartaCorrecaoEletronicaDetalhe::~TF_CartaCorrecaoEletronicaDetalhe() = default;

void TF_CartaCorrecaoEletronicaDetalhe::habilitarControles(bool habilitar)
{
    B_Grava->setEnabled(habilitar);
    // The exit button is locked too, so the editor cannot be left through it during a sending.
    B_Sair->setEnabled(habilitar);
    cxMemoTextoCorrecao->setEnabled(habilitar);
}

void TF_CartaCorrecaoEletronicaDetalhe::limparFormulario()
{
    cxMemoTextoCorrecao->clear();
    logProgresso->clear();
}

QString TF_CartaCorrecaoEletronicaDetalhe::TextoCorrecao() const
{
    QString t = cxMemoTextoCorrecao->toPlainText();
    // Qt separates lines with a single \n; each becomes \r\n, so "a\nb" grows from three
    // characters to four.
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TF_CartaCorrecaoEletronicaDetalhe::exibirLog(const QString& texto, const QColor& cor)
{
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(cor == QColor(Qt::red) ? QFont::Bold : QFont::Normal);
    logProgresso->moveCursor(QTextCursor::End);
    QTextCursor c = logProgresso->textCursor();
    // A new block is opened only after existing text, so the first message leaves no blank line
    // above it.
    if (!logProgresso->document()->isEmpty())
        c.insertBlock();
    c.insertText(texto, f);
    if (isVisible())
        logProgresso->setFocus();
    // The sending runs inside a click handler, so pending events are processed here to let the new
    // line be painted before it ends.
    ui::Application::Instance().ProcessMessages();
}

void TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick()
{
    lista_->enviarCCE(this);
    // Any code but 135, including the empty one left by an early failure, keeps the editor open
    // with its text.
    if (lista_->getcStat() != QLatin1String("135"))
        return;
    if (lista_->getcStatusEmail())
        ui::MessageDlg(QStringLiteral("Carta de Correção enviada com sucesso! "), ui::MsgDlgType::Information, ui::mbOK);
    else
        ui::MessageDlg(QStringLiteral("Carta de Correção enviada com sucesso! \rATENÇÃO: Ocorreu um erro de envio de e-mail "
                                      "do xml ao destinatário. Por favor execute o reenvio de e-mail manualmente na tela "
                                      "anterior."),
                       ui::MsgDlgType::Warning, ui::mbOK);
    // A failed e-mail closes the editor as well, since the letter itself was accepted; Close
    // serves the case where the editor was not shown modally.
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::edoc

#include "moc_U_CartaCorrecaoEletronicaDetalhe.cpp"
