#include "core/forms/C_DetailGrid5.h"

#include "core/ClausulasSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"

#include <QCoreApplication>

namespace torka::forms {

namespace {
const EditorDeRegistro::Regras kRegras5{70, true, true, true};
QString Texto(const char* texto) { return QCoreApplication::translate("TF_DetailGrid5", texto); }
}

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : EditorDeRegistro(owner, kRegras5)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    B_Novo->SetGlyphAbove(true);
    QFont negrito = B_Novo->font();
    negrito.setBold(true);
    B_Novo->setFont(negrito);
    B_Novo->SetHint(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->SetHint(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
}

void TF_DetailGrid5::Retranslate()
{
    EditorDeRegistro::Retranslate();
    SetCaption(Texto("F_DetailGrid5"));
    B_Novo->SetCaption(Texto("&Novo"));
    B_Sair->SetCaption(Texto("&Sair"));
    Novo1->SetCaption(Texto("&Novo"));
    Sair1->SetCaption(Texto("&Sair"));
    Adiciona1->SetCaption(Texto("&Adiciona"));
    Exclui1->SetCaption(Texto("&Exclui"));
}

QString TF_DetailGrid5::PerguntaGravar() const { return Texto("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno)
{
    ConfereExclusao(MTable);
    if (Pergunta)
        Retorno = ui::MessageDlg(Texto("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo);
    if (Retorno != ui::mrYes)
        return;
    ExcluiSemPerguntar(MTable);
}

void TF_DetailGrid5::CliqueTitulo(QObject* sender, int Column)
{
    auto* grade = qobject_cast<ui::DBGrid*>(sender);
    if (!grade || !grade->DataSource())
        return;
    auto* query = dynamic_cast<db::Query*>(grade->DataSource()->DataSet());
    if (!query || Column < 0 || Column >= grade->ColumnCount())
        return;
    const QString campo = grade->Column(Column).FieldName;
    ui::WaitCursor cursor(ui::Cursor::SQLWait);
    QStringList linhas = query->SQL().lines();
    sql::TrocaOrderBy(linhas, sql::Identificador(campo));
    query->SQL().Assign(linhas);
    query->Open();
}

} // namespace torka::forms

#include "moc_C_DetailGrid5.cpp"
