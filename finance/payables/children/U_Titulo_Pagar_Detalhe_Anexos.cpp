#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "finance/payables/children/AnexosTitulo.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_Titulo_Pagar_Detalhe_Anexos.h"

#include <QFileInfo>

namespace torka::payables {

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget* owner, AnexosTitulo& anexos)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe_Anexos>()), anexos_(anexos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_TituloPagarAnexos"), &anexos_.DS_TituloPagarAnexos).Apply();
    tela->edtArquivo->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    OpenDialogAnexo = new ui::OpenDialog(this, QStringLiteral("OpenDialogAnexo"));
    OpenDialogAnexo->Filter = QStringLiteral("*.*|*.*");
    tela->B_Anexo->OnClick = [this](QObject*) { B_AnexoClick(); };
    tela->edtArquivo->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            B_AnexoClick();
    };
    OnShow = [this](QObject* s) { FormShowAnexos(s); };
    // "&Novo" first moves to the file name, then saves the row and starts the next one.
    auto novoDaBase = B_Novo->OnClick;
    B_Novo->OnClick = [this, novoDaBase](QObject* s) {
        if (tela->edtArquivo->isEnabled() && tela->edtArquivo->isVisibleTo(this))
            tela->edtArquivo->setFocus();
        if (novoDaBase)
            novoDaBase(s);
    };
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() = default;

void TF_Titulo_Pagar_Detalhe_Anexos::FormShowAnexos(QObject* sender)
{
    anexos_.arquivoAnexado.clear();
    FirstTabField = tela->edtArquivo;
    forms::TF_DetailGrid5::FormShow(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick()
{
    if (!OpenDialogAnexo->Execute())
        return;
    anexos_.arquivoAnexado = OpenDialogAnexo->FileName;
    tela->edtDescricao->setFocus();
    db::Query& q = anexos_.Q_TituloPagarAnexos;
    if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit)
        q.Edit();
    q.FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(QFileInfo(OpenDialogAnexo->FileName).fileName());
}

} // namespace torka::payables

#include "moc_U_Titulo_Pagar_Detalhe_Anexos.cpp"
