/*
 * Edits one statement-history row of a bank and keeps its credit and debit codes in step with
 * their descriptions. The constructor hooks the caller's query, so a new row gets its key, bank
 * and starting values, and a row without text is refused on posting. Codes may be typed or picked
 * through Pesquisa; both ways end in ConfereHistorico, which checks the code and writes the
 * description. Credit and debit share this code and differ in the edit, the description field and
 * the letter C or D.
 */
#include "finance/treasury/U_Banco_Detalhe_Extrato_Bancario.h"

#include "ui_U_Banco_Detalhe_Extrato_Bancario.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/treasury/BancoRegistro.h"
#include "platform/db/Query.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

namespace torka::treasury {

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(db::Query& extrato, db::DataSource& fonteExtrato,
                                                                     db::Query& bancos, QWidget* owner)
    : forms::TF_DetailGrid2(owner), extrato_(extrato)
{
    setObjectName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    SetCaption(QStringLiteral("Banco Extrato Bancário"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Banco_Detalhe_Extrato_Bancario tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Extrato"), &fonteExtrato).Apply();
    rdgFormaBuscaHist = tela.rdgFormaBuscaHist;
    rdgFormaBuscaHist->Values = {QStringLiteral("0"), QStringLiteral("1")};
    DBEdit1 = tela.DBEdit1; DBEdit2 = tela.DBEdit2; DBEdit3 = tela.DBEdit3;
    DBCheckBox1 = tela.DBCheckBox1;
    DBCheckBox1->ValueChecked = QStringLiteral("1");
    DBCheckBox1->ValueUnchecked = QStringLiteral("0");
    b_banco = tela.b_banco; b_bancoDeb = tela.b_bancoDeb;
    FirstTabField = DBEdit1;

    db::Query& q = extrato;
    // bancos is not stored as a member. Capturing the reference parameter binds the lambda to the
    // query itself, so it stays valid after the constructor for as long as that query lives. The
    // bank is read at insert time, so the list must then stand on the right row.
    q.AfterInsert = [&bancos](db::Dataset& d) {
        db::Query s(QStringLiteral("Data_Base"));
        s.SQL().SetText(QStringLiteral("SELECT TORKA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO.NEXTVAL FROM DUAL"));
        s.Open();
        d.FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO")).SetValue(s.Fields(0).Value());
        d.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(bancos.FieldValues(QStringLiteral("CODIGO_BANCO")));
        d.FieldByName(QStringLiteral("ATUALIZA_EXTRATO")).SetValue(1);
        d.FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).SetValue(0);
    };
    q.BeforePost = [this](db::Dataset& d) {
        // The text is trimmed first, so one made only of spaces is refused like an empty one.
        // Abort then stops the post.
        if (d.FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE")).AsString().trimmed().isEmpty()) {
            ui::MessageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), ui::MsgDlgType::Information, ui::mbOK);
            DBEdit1->setFocus();
            Abort();
        }
    };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    b_banco->OnClick = [this](QObject*) { Pesquisa(DBEdit2, QLatin1Char('C')); };
    b_bancoDeb->OnClick = [this](QObject*) { Pesquisa(DBEdit3, QLatin1Char('D')); };
    for (const auto& [edit, botao] : {std::pair{DBEdit2, b_banco}, std::pair{DBEdit3, b_bancoDeb}}) {
        // Copied so that the lambda can capture it; F3 in a code field then works like its search
        // button and respects the button's enabled state.
        ui::SpeedButton* b = botao;
        edit->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
    }
}

void TF_Banco_Detalhe_Extrato_Bancario::Novo()
{
    EditorDeRegistro::Novo();
    // The focus is set after the base class has started the new row, so that typing begins in the
    // statement text.
    DBEdit1->setFocus();
}

// Checks the code in the edit's own field against the given type. A refusal shows its message,
// returns the focus and aborts before the description is touched. Outside Edit and Insert nothing
// happens, so merely tabbing through a browsed row changes nothing.
void TF_Banco_Detalhe_Extrato_Bancario::ConfereHistorico(ui::DBEdit* edit, const char* campoDescricao, QChar tipo)
{
    db::Dataset& q = extrato_;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return;
    const HistoricoExtrato h = ConfereHistoricoExtrato(q.FieldValues(edit->DataField()), tipo);
    if (h.Recusa) {
        ui::MessageDlg(h.Recusa->Mensagem, ui::MsgDlgType::Information, ui::mbOK);
        edit->setFocus();
        Abort();
    }
    // An empty description is stored as null, which also removes the text left by an earlier code.
    q.FieldByName(QString::fromLatin1(campoDescricao)).SetValue(h.Descricao.isEmpty() ? Variant() : Variant(h.Descricao));
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit() { ConfereHistorico(DBEdit2, "DESC_HIST_CRE", QLatin1Char('C')); }
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit() { ConfereHistorico(DBEdit3, "DESC_HIST_DEB", QLatin1Char('D')); }

// Lets the user pick a history of one type and writes its code to the edit's field; a null answer
// leaves the row as it was.
void TF_Banco_Detalhe_Extrato_Bancario::Pesquisa(ui::DBEdit* edit, QChar tipo)
{
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\" FROM TORKA_FIN.HISTORICO_BANCARIO H "
        "JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO "
        "WHERE E.TIPO = :TIPO AND H.DESCRICAO LIKE :WORDSEARCH ORDER BY H.DESCRICAO"));
    dialogo.Query.ParamByName(QStringLiteral("TIPO")).SetAsString(QString(tipo));
    // Result columns count from 1: DESCRICAO is 1 and CODIGO_HISTORICO_BANCARIO is 2, so Open
    // returns the code. Changing the order of the SELECT list means changing this number.
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant codigo = dialogo.Open();
    if (codigo.isNull())
        return;
    db::Dataset& q = extrato_;
    // A field can be written only while the row is in editing, so a browsed row is switched to
    // Edit first.
    if (q.State() == db::DataSetState::Browse)
        q.Edit();
    q.FieldByName(edit->DataField()).SetValue(codigo);
    // Setting the field from code does not make the focus leave the edit, so its exit handler is
    // called by hand to check the code and fill the description.
    if (edit->OnExit)
        edit->OnExit(edit);
}

} // namespace torka::treasury

#include "moc_U_Banco_Detalhe_Extrato_Bancario.cpp"
