#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/InstrucoesTituloReceber.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::receivables {

namespace {
const QColor kCorLinhaAberta(Qt::white);
const QColor kCorLinhaTravada(0xF0, 0xF0, 0xF0);
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner,
                                                                                   InstrucoesTituloReceber& instrucoes)
    : TF_DetailGrid2(owner), instrucoes_(instrucoes)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    SetCaption(QStringLiteral("Detalhes Instrução"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Titulo_Receber_Novo_Detalhe_Instrucao tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DSQ_Instrucao_Titulo"), &instrucoes.DSQ_Instrucao_Titulo).Apply();
    AdrockDBDateTimeEdit1 = tela.AdrockDBDateTimeEdit1;
    DBEdit1 = tela.DBEdit1;
    DBEdit2 = tela.DBEdit2;
    b_instrucao = tela.b_instrucao;
    DBText3 = tela.DBText3;
    DBMemo1 = tela.DBMemo1;
    OnShow = [this](QObject* s) { FormShow(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    b_instrucao->OnClick = [this](QObject* s) { b_instrucaoClick(s); };
    // "&Novo" leaves through the instruction code, so its check runs on the line being saved.
    B_Novo->OnClick = [this](QObject* s) {
        if (DBEdit1->isEnabled() && DBEdit1->isVisible())
            DBEdit1->setFocus();
        EditorDeRegistro::B_NovoClick(s);
    };
    DBEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_instrucao->isEnabled())
            b_instrucao->Click();
    };
    FirstTabField = AdrockDBDateTimeEdit1;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(QObject* sender)
{
    FirstTabField = AdrockDBDateTimeEdit1;
    EditorDeRegistro::FormShow(sender);
    db::Query& q = instrucoes_.Q_Instrucao;
    const bool nova = q.State() == db::DataSetState::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{AdrockDBDateTimeEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
        w->setEnabled(nova);
    if (TituloInserindo && nova)
        q.FieldByName(QStringLiteral("DATA")).SetValue(DataServidor().datePart());
    if (TituloInserindo || TituloEditando)
        AdrockDBDateTimeEdit1->setEnabled(false);
    if (DBEdit1->isEnabled())
        DBEdit1->setFocus();
}

bool TF_Titulo_Receber_Novo_Detalhe_Instrucao::ComplementoExigido() const
{
    return DBEdit2->isEnabled() && !DBEdit2->isReadOnly();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::aplicaComplemento(bool temComplemento, const QString& tipo)
{
    db::Field& complemento = instrucoes_.Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"));
    complemento.SetEditMask(QString());
    // Each instruction sets the complement's state afresh: a value instruction's lock does not
    // carry over to the next line.
    DBEdit2->setReadOnly(false);
    if (!temComplemento) {
        complemento.SetValue(QStringLiteral("."));
        DBEdit2->setEnabled(false);
        DBEdit2->SetColor(kCorLinhaTravada);
        return;
    }
    DBEdit2->setEnabled(true);
    DBEdit2->SetColor(kCorLinhaAberta);
    if (tipo == QLatin1String("D")) {
        complemento.SetEditMask(QStringLiteral("99/99/0000"));
    } else if (tipo == QLatin1String("V")) {
        complemento.SetValue(QStringLiteral("."));
        DBEdit2->setReadOnly(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(QObject*)
{
    db::Query& linha = instrucoes_.Q_Instrucao;
    if (linha.State() != db::DataSetState::Insert)
        return;
    const Variant codigo = linha.FieldValues(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    if (codigo.isNull() || codigo.AsString().trimmed().isEmpty()) {
        linha.FieldByName(QStringLiteral("COMPLEMENTO")).SetValue(Variant());
        return;
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT tipo_complemento, descricao, complemento tem_complemento, "
                                   "TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO "
                                   "  FROM Torka_Fin.Instrucao_Cobranca "
                                   " WHERE id_instrucao_cobranca = :codigo"
                                   "   AND visivel_titulo_receber    = 1"));
    q.ParamByName(QStringLiteral("codigo")).SetValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("A instrução de cobrança informada não é válida."), ui::MsgDlgType::Error, ui::mbOK);
        DBEdit1->setFocus();
        return;
    }
    if (q.FieldValues(QStringLiteral("PERMISSAO_USUARIO")).AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + RetornaUsuario() +
                           QStringLiteral("\", não tem permissão na instrução de cobrança: \"") +
                           q.FieldValues(QStringLiteral("DESCRICAO")).AsString() + QStringLiteral("\".  Por favor, verifique"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    aplicaComplemento(q.FieldValues(QStringLiteral("TEM_COMPLEMENTO")).AsInteger() == 1,
                      q.FieldValues(QStringLiteral("TIPO_COMPLEMENTO")).AsString());
    linha.FieldByName(QStringLiteral("DESCRICAO")).SetValue(q.FieldValues(QStringLiteral("DESCRICAO")));
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(QObject*)
{
    DBEdit1->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT descricao \"Descrição\", id_instrucao_cobranca \"Código\" FROM TORKA_FIN.Instrucao_Cobranca "
        "WHERE upper(descricao) like :wordsearch AND visivel_titulo_receber = 1 "
        "AND torka_fin.pkg_instrucao_cobranca.permissao_usuario(id_instrucao_cobranca) = 1"));
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (escolhido.isNull())
        return;
    instrucoes_.Q_Instrucao.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(escolhido);
    DBEdit1Exit(DBEdit1);
}

} // namespace torka::receivables

#include "moc_U_Titulo_Receber_Novo_Detalhe_Instrucao.cpp"
