/*
 * Edits one payment row of an entity, held by the query Q_ContaCorrenteEntidade of the
 * ContasBancariasEntidade passed in. The constructor binds the controls to that row and routes
 * clicks and exits to the handlers, and showing the form brings locks, mask and enabled controls
 * in line with the row. Handlers that write fields first check that the query is in Edit or
 * Insert, so the row must be put in that state before the form is shown. Searches write the chosen
 * code and then run the same follow-up as typing it. A successful save sets gravou_, which the
 * close check consumes to let the form go without a question.
 */
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_ContasBancarias.h"

#include "ui_U_Entidade2_Fornecedor_ContasBancarias.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/ContasBancariasEntidade.h"
#include "registry/entities/suppliers/DadosPagamentoTela.h"

#include <QLabel>

namespace torka::registry {

// Only a reference to contas is kept, and the controls are bound to its data source, so it must
// outlive the form.
TF_Entidade2_Fornecedor_ContasBancarias::TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner,
                                                                                 ContasBancariasEntidade& contas)
    : ui::Form(owner), contas_(contas)
{
    Ui_TF_Entidade2_Fornecedor_ContasBancarias tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"));
    SetCaption(QStringLiteral("Dados Financeiros"));
    rdgTipoFavorecido = tela.rdgTipoFavorecido;
    // Values pairs each button with the stored text by position: index 0 stores "1" and index 2
    // stores "3". HabilitaDadosBancarios tests the index, so reordering this list or the buttons
    // changes that rule too.
    rdgTipoFavorecido->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    rdgAtiva = tela.rdgAtiva;
    rdgAtiva->Values = {QStringLiteral("1"), QStringLiteral("0")};
    rdgTipo = tela.rdgTipo;
    rdgTipo->Values = {QStringLiteral("J"), QStringLiteral("F")};
    rdgTipoChavePix = tela.rdgTipoChavePix;
    rdgTipoChavePix->Values = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                               QStringLiteral("05")};
    chkTerceiro = tela.chkTerceiro;
    chkTerceiro->ValueChecked = QStringLiteral("1");
    chkTerceiro->ValueUnchecked = QStringLiteral("0");
    B_Grava = tela.B_Grava;
    B_Sair = tela.B_Sair;
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_ContaCorrenteEntidade"), &contas.DS_ContaCorrenteEntidade).Apply();
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    rdgTipoFavorecido->OnClick = [this](QObject*) { HabilitaDadosBancarios(); };
    rdgTipoChavePix->OnClick = [this](QObject*) { HabilitaDadosBancarios(); };
    // The dialog pointer is looked up at each search; without a dialog the answer is null and the
    // row stays as it was.
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal5 ? forms::F_PesquisaGlobal5->Open(pedido) : Variant();
    };
    tela.b_pesquisaBanco->OnClick = [this](QObject* s) { b_pesquisaBancoClick(s); };
    tela.DBEdit1->OnExit = [this](QObject*) { contas_.AtualizaNomeBanco(); };
    // The button is captured by value because tela is a local that is gone once the constructor
    // ends, while the widget lives on.
    tela.DBEdit1->OnKeyDown = [b = tela.b_pesquisaBanco](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b->isEnabled())
            b->Click();
    };
    // The key type is asked for through a function and not passed as a value, so the typing rule
    // follows a later change of the radio group.
    new TeclasChavePix(
        tela.MemoChavePix, [this] { return modalidades::TipoChaveDoIndice(rdgTipoChavePix->ItemIndex()); }, false);
    tela.MemoChavePix->OnExit = [this](QObject*) {
        if (!MemoChavePixExit())
            Abort();
    };
    // editingFinished also fires on Enter, so the beneficiary can be filled in without leaving the
    // edit.
    ui::ConnectHandler(tela.edtFavorecido, &QLineEdit::editingFinished, this, [this] { edtFavorecidoExit(); });
    tela.btnFavorecido->OnClick = [this](QObject* s) { btnFavorecidoClick(s); };
    chkTerceiro->OnClick = [this](QObject*) { chkTerceiroClick(); };
    rdgTipo->OnClick = [this](QObject*) { setarMascara(); };
    // Sets once, from the loaded row, the state the click handlers keep up to date afterwards:
    // locks, then label and mask, then bank controls.
    OnShow = [this](QObject*) {
        chkTerceiroClick();
        setarMascara();
        HabilitaDadosBancarios();
    };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { podeFechar = confirmaAoFechar(); };
}

bool TF_Entidade2_Fornecedor_ContasBancarias::confirmaAoFechar()
{
    // The flag is read and reset in one step, so a save lets just one close pass unasked.
    if (std::exchange(gravou_, false))
        return true;
    db::Query& q = contas_.Q_ContaCorrenteEntidade;
    if (!RegistroAlterado(&q)) {
        // Nothing was typed, so the row leaves Edit or Insert without a question; an untouched new
        // row disappears with it.
        q.Cancel();
        return true;
    }
    // A typed row is never dropped unasked: Yes saves it (a refusal keeps the editor open), No
    // drops it, Cancel goes back to it.
    switch (ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::MsgDlgType::Confirmation,
                           ui::mbYesNoCancel)) {
    case ui::mrYes:
        // B_GravaClick reports through gravou_: it stays false after a refusal or a database
        // error, and that false keeps the form open.
        B_GravaClick(this);
        return std::exchange(gravou_, false);
    case ui::mrNo:
        q.Cancel();
        return true;
    default:
        return false;
    }
}

void TF_Entidade2_Fornecedor_ContasBancarias::chkTerceiroClick()
{
    db::Query& q = contas_.Q_ContaCorrenteEntidade;
    // The state is taken from the check box, and the fields are cleared only while the row can be
    // written, as this also runs when the form is shown.
    const bool terceiro = chkTerceiro->isChecked();
    const bool editando = q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
    // A third party's name and document come from its supplier row; without one they are typed.
    if (!terceiro && editando)
        for (const char* coluna : {"ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "CODIGO_FORNECEDOR"})
            q.FieldByName(QLatin1String(coluna)).Clear();
    for (const char* nome : {"DBEdit6", "edtCnpjCpf"})
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome)))
            e->SetReadOnly(terceiro);
    // The person type is locked along with the name and document, since all three belong to the
    // chosen supplier; the supplier's code edit and search work the other way round.
    rdgTipo->setEnabled(!terceiro);
    for (const char* nome : {"edtFavorecido", "btnFavorecido"})
        if (auto* favorecido = findChild<QWidget*>(QLatin1String(nome)))
            favorecido->setEnabled(terceiro);
}

void TF_Entidade2_Fornecedor_ContasBancarias::setarMascara()
{
    // Any value but "J", an empty one included, is treated as a CPF.
    const bool juridica = contas_.Q_ContaCorrenteEntidade.FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO")).AsString() == u"J";
    if (auto* rotulo = findChild<QLabel*>(QStringLiteral("lbl_edtCnpjCpf")))
        rotulo->setText(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    const QString mascara = juridica ? MascaraCnpjAlfanumerica(RetornaConfiguracao(QStringLiteral("MASCARA_CNPJ")).AsString())
                                     : RetornaConfiguracao(QStringLiteral("MASCARA_CPF")).AsString();
    // The mask is set on the field and not on the edit, so it applies wherever the field is shown.
    contas_.Q_ContaCorrenteEntidade.FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO")).SetEditMask(mascara);
}

bool TF_Entidade2_Fornecedor_ContasBancarias::MemoChavePixExit()
{
    db::Query& q = contas_.Q_ContaCorrenteEntidade;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return true;
    // Moves the typed text into the field first; without it the check below could read the key as
    // it was before typing.
    findChild<ui::DBMemo*>(QStringLiteral("MemoChavePix"))->UpdateRecord();
    // An empty result means the key is accepted; otherwise it holds the message to show.
    const std::optional<QString> r =
        ConfereChaveAoSair(q.FieldByName(QStringLiteral("TIPO_CHAVE")).AsString(), q.FieldByName(QStringLiteral("CHAVE_PIX")).AsString());
    if (!r)
        return true;
    // Focus goes back to the key before the message, and the false result makes the memo's exit
    // handler call Abort.
    findChild<QWidget*>(QStringLiteral("MemoChavePix"))->setFocus();
    ui::MessageDlg(*r, ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

void TF_Entidade2_Fornecedor_ContasBancarias::b_pesquisaBancoClick(QObject*)
{
    findChild<QWidget*>(QStringLiteral("DBEdit1"))->setFocus();
    const Variant escolhido = pesquisa({.SQL = QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Descrição\" FROM TORKA_FIN.BANCO"),
                                        .ResultField = 1,
                                        .OrderField = QStringLiteral("CODIGO_BANCO")});
    db::Query& q = contas_.Q_ContaCorrenteEntidade;
    // The search can be opened on a row that is not being edited, but then its result is dropped.
    if (escolhido.isNull() || (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert))
        return;
    q.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(escolhido);
    // Setting the field by code does not run the edit's exit, so the bank name is refreshed here.
    contas_.AtualizaNomeBanco();
}

void TF_Entidade2_Fornecedor_ContasBancarias::btnFavorecidoClick(QObject*)
{
    findChild<QWidget*>(QStringLiteral("edtFavorecido"))->setFocus();
    const Variant escolhido = pesquisa({.SQL = QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                                                              "FROM TORKA_MAT.FORNECEDOR WHERE SITUACAO = 'A'"),
                                        .ResultField = 1,
                                        .OrderField = QStringLiteral("CODIGO_FORNECEDOR")});
    db::Query& q = contas_.Q_ContaCorrenteEntidade;
    if (escolhido.isNull() || (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert))
        return;
    q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(escolhido);
    // Takes the same path as a typed code, so the supplier's data fill the row in both cases.
    edtFavorecidoExit();
}

void TF_Entidade2_Fornecedor_ContasBancarias::HabilitaDadosBancarios()
{
    // Index 2 is the third beneficiary kind, stored as "3". The rule needs both the kind and the
    // key type, which is why either radio group runs it again.
    HabilitaBancoEChave(*this, {"DBEdit1", "b_pesquisaBanco", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5"}, rdgTipoChavePix,
                        findChild<QWidget*>(QStringLiteral("MemoChavePix")), rdgTipoFavorecido->ItemIndex() == 2,
                        rdgTipoChavePix->ItemIndex(), true);
}

void TF_Entidade2_Fornecedor_ContasBancarias::mostra(const Recusa& r)
{
    ui::MessageDlg(r.mensagem, r.tipo == TipoMensagem::Erro ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning, ui::mbOK);
    // Focus goes to the first enabled control bound to the refused column. A refusal that names no
    // column, or whose control is disabled, leaves the focus where it is.
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* d = dynamic_cast<const ui::DataAware*>(w);
        if (d && !r.campo.isEmpty() && d->DataField() == r.campo && w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

void TF_Entidade2_Fornecedor_ContasBancarias::edtFavorecidoExit()
{
    db::Query& q = contas_.Q_ContaCorrenteEntidade;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return;
    // A refusal is shown but does not end the method: the controls are still recomputed below, as
    // the row may have changed.
    if (const std::optional<Recusa> r = contas_.DefineFavorecido(q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString()))
        mostra(*r);
    HabilitaDadosBancarios();
}

void TF_Entidade2_Fornecedor_ContasBancarias::B_GravaClick(QObject*)
{
    try {
        // Both failures, a refusal and a database error, return before gravou_ is set, so the form
        // stays open with the typed values.
        if (const std::optional<Recusa> r = contas_.Grava()) {
            mostra(*r);
            return;
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    // Set before the form is told to close, because confirmaAoFechar reads it to skip its
    // question.
    gravou_ = true;
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor_ContasBancarias.cpp"
