#include "core/forms/C_DetailGrid2.h"

namespace torka::forms {

namespace {
const EditorDeRegistro::Regras kRegras2{76, false, false, false};
}

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner) : EditorDeRegistro(owner, kRegras2)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    SetCaption(QStringLiteral("F_DetailGrid2"));
    B_Novo->SetHint(QStringLiteral("Grava e insere um novo registro"));
    B_Grava->SetHint(QStringLiteral("Grava e fecha a tela"));
    B_Sair->SetHint(QStringLiteral("Fechar a tela"));
    Modifica1->SetShortCut(QKeySequence(Qt::ALT | Qt::Key_Return));
}

QString TF_DetailGrid2::PerguntaGravar() const { return QStringLiteral("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    EditorDeRegistro::Grava();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable)
{
    ConfereExclusao(MTable);
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    ExcluiSemPerguntar(MTable);
}

} // namespace torka::forms

#include "moc_C_DetailGrid2.cpp"
