/*
 * Collects the reason for cancelling the selected notes and hands it to the caller through a
 * callback. On show it counts the notes with scanner items; that count, the romaneio flag and two
 * company parameters decide whether the dialog asks through single fields, through a grid or for
 * the justification alone. A transfer to a destination order happens while the dialog is still
 * open, so changing that order, switching the reason or leaving without OK has to undo it. For a
 * single note, ckbRealizaTransferencia and oldPedido together record what there is to undo;
 * vConfirma, set by OK, turns the undo off.
 */
#include "edoc/frame/auxiliares/U_eDocCancelamento.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "edoc/frame/TeclaPesquisa.h"
#include "edoc/frame/auxiliares/CancelamentoPedidos.h"
#include "core/label_transfer/U_ExportacaoProdutosExpedidos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDocCancelamento.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace torka::edoc {

namespace {

void Aviso(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

// Reads the current row, so the result depends on where the cursor stands. A null or closed
// dataset and a missing column all give 0, which the callers take as "nothing chosen" or "no
// scanner items".
double Numero(db::Dataset* q, const char* nome)
{
    if (!q || !q->Active() || !q->FindField(QString::fromLatin1(nome)))
        return 0;
    return q->FieldByName(QString::fromLatin1(nome)).AsFloat();
}

// The typed number; 0 when empty or not a number.
int NumeroDigitado(const QLineEdit* campo)
{
    // toInt refuses fractions and values beyond the int range as well as letters: " 120 " gives
    // 120, while "12.5" gives 0.
    bool ok = false;
    const int n = campo->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Keeps no state between calls: each transfer or undo builds its own screen and destroys it on
// return. Only the owner widget is kept, and it is not owned here.
class TransferenciaTela : public TransferenciaExpedicao {
public:
    explicit TransferenciaTela(QWidget* owner) : owner_(owner) {}
    bool transferir(double origem, double destino) override
    {
        // Must live until the end of the function: its constructor publishes the screen in the
        // global variable and its destructor withdraws it.
        Tela tela(owner_);
        tela->SetarPedidoOrigemDestino(origem, destino);
        // The flag is copied into the return value before the local screen is destroyed.
        return tela->vFinalizadaTransferencia;
    }
    bool desfazer(double origem, double destino) override
    {
        Tela tela(owner_);
        return tela->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
    }

private:
    // The screen reaches itself through its global variable while it lives.
    struct Tela {
        std::unique_ptr<integrations::TF_ExportacaoProdutosExpedidos> tela;
        explicit Tela(QWidget* owner) : tela(std::make_unique<integrations::TF_ExportacaoProdutosExpedidos>(owner))
        {
            // Runs after the screen's constructor has finished and before any call is made on the
            // screen through operator->.
            integrations::F_ExportacaoProdutosExpedidos = tela.get();
        }
        // A destructor's body runs before its members are destroyed, so the global is already null
        // when the unique_ptr deletes the screen.
        ~Tela() { integrations::F_ExportacaoProdutosExpedidos = nullptr; }
        integrations::TF_ExportacaoProdutosExpedidos* operator->() const { return tela.get(); }
    };
    QWidget* owner_;
};

} // namespace

std::unique_ptr<TransferenciaExpedicao> TransferenciaPelaTela(QWidget* owner) { return std::make_unique<TransferenciaTela>(owner); }

// Builds the widgets and wires the handlers but does not touch the notes; reading and resetting
// them waits for OnShow. notas stays the caller's and must outlive the dialog. utilizaNFe is kept
// as a function and asked at OK, so it gives the value of that moment.
TF_eDocCancelamento::TF_eDocCancelamento(QWidget* owner, db::Dataset* notas, bool romaneioVisivel,
                                         std::function<int()> utilizaNFe, DadosCancelamento dadosCancelamento)
    : TF_Single_Form5(owner), notas_(notas), romaneioVisivel_(romaneioVisivel), utilizaNFe_(std::move(utilizaNFe)),
      dados_(std::move(dadosCancelamento)), tela(std::make_unique<Ui::TF_eDocCancelamento>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDocCancelamento"));
    SetCaption(QStringLiteral("Cancelamento"));
    btnOK = ToolBar1->AddButton(QStringLiteral("btnOK"), QStringLiteral("&OK"), QStringLiteral("Confirma os dados"), 65);
    B_Sair->setToolTip(QStringLiteral("Fecha a tela"));
    MemoJustificativaCancelamento = tela->MemoJustificativaCancelamento;
    pnlMotivoCancelamento = tela->pnlMotivoCancelamento;
    pnlRecepcaoFisica = tela->pnlRecepcaoFisica;
    pnlPedidoDestino = tela->pnlPedidoDestino;
    pnlRealizouTransferencia = tela->pnlRealizouTransferencia;
    rdbDesistenciaVenda = tela->rdbDesistenciaVenda;
    rdbNovoFaturamento = tela->rdbNovoFaturamento;
    edtRecepcaoFisica = tela->edtRecepcaoFisica;
    edtPedidoDestino = tela->edtPedidoDestino;
    btnTranferenciaExpedicao = tela->btnTranferenciaExpedicao;
    ckbRealizaTransferencia = tela->ckbRealizaTransferencia;
    spBtnPesquisaRecepFisica = tela->spBtnPesquisaRecepFisica;
    spBtnPesquisaPedidoDestino = tela->spBtnPesquisaPedidoDestino;
    pnlDocumentosItensLeitor = tela->pnlDocumentosItensLeitor;
    cxGrid2Level1NotasFat = tela->cxGrid2Level1NotasFat;
    configurarGrade();
    // Default for a public member: a caller may replace it after construction, and so may it
    // replace pesquisar below. The handlers go through these two members and do not create the
    // screens themselves.
    transferencia = TransferenciaPelaTela(this);
    pesquisar = [this](const forms::PedidoPesquisa& p) { return forms::TF_PesquisaGlobal5(this).Open(p); };

    btnOK->OnClick = [this](QObject*) { btnOKClick(); };
    B_Sair->OnClick = [this](QObject*) { btnSairClick(); };
    // The base form's show runs first, then the dialog's own reset, so each showing starts with
    // empty fields.
    OnShow = [this](QObject* sender) {
        TF_Single_Form5::FormShow(sender);
        FormShowCancelamento();
    };
    // Closing without OK undoes the transfer, and a failed undo keeps the dialog open. After OK,
    // vConfirma is true and the transfer stays, since the cancellation relies on it.
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        if (!vConfirma && !desfazerTransferencias())
            podeFechar = false;
    };
    // The signal is clicked, not toggled: Qt does not emit clicked for setChecked, so
    // rdbDesistenciaVendaClick can put the other reason back without starting these handlers
    // again.
    ui::ConnectHandler(rdbDesistenciaVenda, &QRadioButton::clicked, this, [this](bool) { rdbDesistenciaVendaClick(); });
    ui::ConnectHandler(rdbNovoFaturamento, &QRadioButton::clicked, this, [this](bool) { rdbNovoFaturamentoClick(); });
    ui::ConnectHandler(btnTranferenciaExpedicao, &QPushButton::clicked, this, [this](bool) { btnTranferenciaExpedicaoClick(); });
    // editingFinished comes on Enter and on loss of focus, not at each keystroke, so the database
    // is queried once the number is complete.
    ui::ConnectHandler(edtRecepcaoFisica, &QLineEdit::editingFinished, this, [this] { ValidarRecepcaoFisica(); });
    ui::ConnectHandler(edtPedidoDestino, &QLineEdit::editingFinished, this, [this] { edtPedidoDestinoExit(); });
    ui::ConnectHandler(spBtnPesquisaRecepFisica, &QToolButton::clicked, this, [this](bool) { spBtnPesquisaRecepFisicaClick(); });
    ui::ConnectHandler(spBtnPesquisaPedidoDestino, &QToolButton::clicked, this,
                       [this](bool) { spBtnPesquisaPedidoDestinoClick(); });
    // Each search only while its button is enabled (the handlers check).
    new TeclaPesquisa(edtRecepcaoFisica, [this] { spBtnPesquisaRecepFisicaClick(); });
    new TeclaPesquisa(edtPedidoDestino, [this] { spBtnPesquisaPedidoDestinoClick(); });
}

// Defined here and not in the header, because the unique_ptr needs the full
// Ui::TF_eDocCancelamento type to delete it and the header only declares that type.
TF_eDocCancelamento::~TF_eDocCancelamento() = default;

// Belongs to the current row. For a single scanner note, FormShowCancelamento leaves the cursor on
// it, and this origin order is right only while it stays there.
double TF_eDocCancelamento::pedidoDaNota() const { return Numero(notas_, "sequencial_pedido"); }

// Resets the dialog for a new use. The order matters: count the notes, empty their choices, place
// the cursor, then set up the panels, which read both the count and the current row, and filter
// last.
void TF_eDocCancelamento::FormShowCancelamento()
{
    oldPedido = newPedido = 0;
    vConfirma = false;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    ckbRealizaTransferencia->setChecked(false);
    vExistePedidoItensLeitor = false;
    vQtdNfeSelecComLeitor = 0;
    if (notas_ && notas_->Active()) {
        // Notes with quantities 0, 3 and 5 give a count of 2. A count of 1 leads to the single
        // fields, a higher one to the grid, and 0 to neither.
        for (notas_->First(); !notas_->Eof(); notas_->Next())
            if (Numero(notas_, "qtd_itens_leitor") > 0)
                ++vQtdNfeSelecComLeitor;
        vExistePedidoItensLeitor = vQtdNfeSelecComLeitor > 0;
        // The per-note choices start empty (in the dataset's cache only).
        if (notas_->CanModify() && notas_->FindField(QStringLiteral("id_recepcao_produto")) &&
            notas_->FindField(QStringLiteral("sequencial_pedido_destino")))
            for (notas_->First(); !notas_->Eof(); notas_->Next()) {
                // Both columns were looked up before the loop, so a dataset that lacks either one
                // is left untouched, as is one that cannot be modified.
                notas_->Edit();
                notas_->FieldByName(QStringLiteral("id_recepcao_produto")).Clear();
                notas_->FieldByName(QStringLiteral("sequencial_pedido_destino")).Clear();
                notas_->Post();
            }
        // The loops above end past the last row, so the search starts again from the first. With
        // quantities 0 and 3 it stops on the second row; with no scanner note the cursor stays on
        // the first.
        notas_->First();
        // The note with scanner items is the one the single fields speak of.
        while (vQtdNfeSelecComLeitor > 0 && !notas_->Eof() && Numero(notas_, "qtd_itens_leitor") <= 0)
            notas_->Next();
    }
    // Comes before configurarMotivo, which reads the flags set here and refines the visibility of
    // the panels according to the chosen reason.
    configurarPaineis();
    configurarMotivo();
    if (notas_ && notas_->Active() && notas_->FindField(QStringLiteral("qtd_itens_leitor"))) {
        // Set after the count and the clearing have walked the rows. From here on, the grid and
        // the loops of verificarNotas work on the notes that have scanner items.
        notas_->SetFilter(QStringLiteral("qtd_itens_leitor >= 1"));
        notas_->SetFiltered(true);
    }
}

// The filter sits on the caller's own dataset, so it has to come off before the caller goes on
// using its selection. Only the filtering is switched off; the filter text stays set.
void TF_eDocCancelamento::removerFiltro()
{
    if (notas_ && notas_->Filtered())
        notas_->SetFiltered(false);
}

// Sets the flags and the visibility that do not depend on the chosen reason. It reads the company
// from the current row, so the cursor must already be on a note.
void TF_eDocCancelamento::configurarPaineis()
{
    vNotaFaturamento = vExigeRecepcaoFisicaDesistencia = vRecepcaoAutomatica = vVariosDocumentosComLeitor = false;
    // Without an open dataset the flags stay false and the reason panels are hidden; OK then
    // checks the justification alone.
    if (!notas_ || !notas_->Active()) {
        for (QFrame* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->setVisible(false);
        return;
    }
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO FROM TORKA_VEN.PARAMETROS "
                                   "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(Numero(notas_, "codigo_empresa"));
    q.Open();
    vNotaFaturamento = romaneioVisivel_;
    // A company with no parameter row counts as having both parameters off.
    vExigeRecepcaoFisicaDesistencia = !q.IsEmpty() && q.Fields(0).AsFloat() == 1;
    vRecepcaoAutomatica = !q.IsEmpty() && q.Fields(1).AsFloat() == 1;
    // One scanner note shows the single fields. With two notes and the receipt required, um is
    // false, so the receipt and destination panels are hidden while the grid and the reason panel
    // show.
    const bool um = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica->setVisible(vExigeRecepcaoFisicaDesistencia && um);
    pnlPedidoDestino->setVisible(um);
    pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
    pnlDocumentosItensLeitor->setVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    // Overrides the choices above: outside load invoices neither a reason nor a receipt or
    // destination is asked for, whatever the scanner count.
    if (!vNotaFaturamento)
        for (QFrame* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->setVisible(false);
    // isVisibleTo answers whether the panel would show once the form does; isVisible would be
    // false while the form itself is still hidden.
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->isVisibleTo(this);
}

// Applies the chosen reason to the fields. It starts with all of them disabled and enables one
// side, so it can be called again after each change. With neither reason checked, novo is false
// and the withdrawal branch applies.
void TF_eDocCancelamento::configurarMotivo()
{
    edtRecepcaoFisica->setEnabled(false);
    edtPedidoDestino->setEnabled(false);
    spBtnPesquisaRecepFisica->setEnabled(false);
    spBtnPesquisaPedidoDestino->setEnabled(false);
    const bool novo = rdbNovoFaturamento->isChecked();
    if (vNotaFaturamento && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1) {
        if (!novo) {
            edtPedidoDestino->clear();
            // Erases the mark that a transfer exists. Any undo must therefore run before this
            // method, which is why rdbDesistenciaVendaClick calls desfazerTransferencias first.
            ckbRealizaTransferencia->setChecked(false);
            pnlRecepcaoFisica->setVisible(true);
            // The receipt can be typed only where the company requires it; otherwise the panel
            // shows with its field and search disabled.
            edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
            spBtnPesquisaRecepFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
        } else {
            // Each reason drops the entry of the other, so a receipt typed earlier does not linger
            // when new invoicing is chosen.
            edtRecepcaoFisica->clear();
            edtPedidoDestino->setEnabled(true);
            spBtnPesquisaPedidoDestino->setEnabled(true);
        }
    }
    if (vNotaFaturamento && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor > 1) {
        const bool varias = vQtdNfeSelecComLeitor > 1;
        // Taken with the two tests below, the grid is hidden in one case: withdrawal with both
        // parameters off. New invoicing shows it in every case, because each note needs a
        // destination order.
        bool visivel = novo ? varias : (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica) && varias;
        if (vRecepcaoAutomatica)
            visivel = true;
        else if (!vExigeRecepcaoFisicaDesistencia)
            visivel = novo;
        pnlDocumentosItensLeitor->setVisible(visivel);
    }
    // Read again because the block above may have changed the panel. verificarNotas uses this flag
    // to choose between checking the rows and checking the single fields.
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->isVisibleTo(this);
    configurarColunasGrade();
    // The transfer set-up: the single note's button and check, or the grid's columns.
    const bool unico = pnlPedidoDestino->isVisibleTo(this);
    // The single transfer button appears for new invoicing when the destination panel shows and
    // the grid does not; in the grid, transfers are made row by row.
    btnTranferenciaExpedicao->setVisible(unico && novo && !vVariosDocumentosComLeitor);
    pnlRealizouTransferencia->setVisible(vNotaFaturamento && vExistePedidoItensLeitor && !vVariosDocumentosComLeitor && novo);
}

// The radio button is already checked when this runs. If the undo fails, the reason goes back to
// new invoicing and configurarMotivo is skipped, so the destination and its transfer mark stay as
// they were.
void TF_eDocCancelamento::rdbDesistenciaVendaClick()
{
    if (!desfazerTransferencias()) {
        rdbNovoFaturamento->setChecked(true);
        return;
    }
    configurarMotivo();
}

void TF_eDocCancelamento::rdbNovoFaturamentoClick() { configurarMotivo(); }

// Measures the text as typed, without trimming: 14 characters are refused and 15 pass.
bool TF_eDocCancelamento::validaJustificativa(const QString& justificativa)
{
    if (justificativa.size() < 15) {
        ui::MessageDlg(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    return true;
}

// Takes the receipt from the current row when the grid is in use and from the field otherwise. It
// returns true or leaves by an exception, never false: text that is not a number raises a message,
// and a refused receipt warns and aborts.
bool TF_eDocCancelamento::ValidarRecepcaoFisica()
{
    const bool grade = gradeEmUso();
    const QString texto = edtRecepcaoFisica->text().trimmed();
    double recepcao = 0;
    if (!grade && !texto.isEmpty()) {
        bool ok = false;
        recepcao = texto.toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    } else if (grade) {
        recepcao = Numero(notas_, "id_recepcao_produto");
    }
    // No receipt is accepted here, so the user can leave the field empty for now; verificarNotas
    // demands it at OK where it is mandatory.
    if (recepcao == 0)
        return true;
    db::Query q;
    // The receipt must be of type 'N', have a closing date and at least one item, and belong to
    // the current note and company; the note's order also needs an item with MODO_EMBARQUE 'L'.
    // Failing any one of these gives a count of 0.
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM TORKA_VEN.RECEPCAO_PRODUTO RP WHERE RP.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO "
        "AND RP.TIPO_RECEPCAO = 'N' AND RP.DATA_ENCERRAMENTO IS NOT NULL AND RP.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND EXISTS (SELECT 1 FROM TORKA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO) "
        "AND EXISTS (SELECT 1 FROM TORKA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = RP.SEQUENCIAL_NOTA_SAIDA "
        "AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND EXISTS (SELECT 1 FROM TORKA_VEN.ITEM_PEDIDO IP "
        "WHERE IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'L'))"));
    q.ParamByName(QStringLiteral("ID_RECEPCAO")).SetAsFloat(recepcao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(Numero(notas_, "codigo_empresa"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA")).SetAsFloat(Numero(notas_, "sequencial_nota"));
    q.Open();
    // COUNT(*) returns a row even when nothing matches, so the field can be read without testing
    // for an empty result.
    if (q.Fields(0).AsFloat() == 0) {
        const QString texto = QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                             "Encerrado! Por favor, verifique!");
        Aviso(grade ? QStringLiteral("Documento Nº ") + notas_->FieldByName(QStringLiteral("numero_documento")).AsString() +
                          QStringLiteral(", não será possível cancelar a Nota porque a Recepção Física informada não foi "
                                         "Encerrado! Por favor, verifique!")
                    : texto);
        // The receipt field may be hidden, as when the grid is in use, and then takes no focus.
        if (edtRecepcaoFisica->isVisible())
            edtRecepcaoFisica->setFocus();
        Abort();
    }
    return true;
}

// Picks the number from the row or the field as ValidarRecepcaoFisica does, then runs the checks
// from the general to the particular. Like that method, it does not return false: a refusal ends
// in Abort, which also skips whatever the caller had left to do.
bool TF_eDocCancelamento::ValidaPedidoDestino()
{
    const bool grade = gradeEmUso();
    const QString texto = edtPedidoDestino->text().trimmed();
    double pedido = 0;
    if (!grade && !texto.isEmpty()) {
        bool ok = false;
        pedido = texto.toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    } else if (grade) {
        pedido = Numero(notas_, "sequencial_pedido_destino");
    }
    // Nothing to check, or the transfer to it is already done.
    const bool feita = grade ? Numero(notas_, "finalizada_tranferencia_pedido") > 0
                             : rdbNovoFaturamento->isChecked() && ckbRealizaTransferencia->isChecked();
    // An empty destination passes at this point, because verificarNotas asks for it at OK.
    if (pedido == 0 || feita)
        return true;
    const double empresa = Numero(notas_, "codigo_empresa");
    const PedidoDestino d = LePedidoDestino(pedido, empresa);
    // Leaves through Abort, so the first check that fails is the last one run and one warning
    // appears. limpa tells whether the refused order is also erased, from the field or from the
    // grid row.
    auto recusa = [this, grade](const QString& texto, bool limpa) {
        Aviso(texto);
        if (limpa && !grade && !edtPedidoDestino->text().isEmpty()) {
            edtPedidoDestino->clear();
            ckbRealizaTransferencia->setChecked(false);
        } else if (limpa && grade) {
            limparDestinoGrade();
        }
        Abort();
    };
    if (d.total == 0)
        recusa(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                              "está na situação de Aprovado! Por favor, verifique!"),
               false);
    // This refusal and the next erase the entry; the others leave the number in place for the user
    // to see and correct.
    if (d.expedido == 1 && d.expedidoPedido > 0)
        recusa(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, "
                              "verifique!"),
               true);
    if (d.expedido == 1 && d.expedidoPedidoAtual > 0)
        recusa(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!"),
               true);
    if (PedidoComSimilares(pedido))
        recusa(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                              "transferência de produtos Expedidos manualmente! "),
               false);
    if (PedidoComComposicao(pedido))
        recusa(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
                              "transferência de produtos Expedidos manualmente!"),
               false);
    return true;
}

// Compares the new destination with the origin and with the previous one. With 500 before and 500
// now no query is made; with 0 before and 500 now the order is looked up for expeditions.
bool TF_eDocCancelamento::ValidaPedido(double vOldDestino, double vDestino, double vOrigem)
{
    if (vDestino == vOrigem) {
        Aviso(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        return false;
    }
    if (vDestino != vOldDestino && LePedidoDestino(vDestino, Numero(notas_, "codigo_empresa")).expedidoPedidoAtual > 0) {
        Aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"));
        return false;
    }
    return true;
}

// Moves from the old destination to the new one. Say a transfer went to 500 and the user types
// 620: the one to 500 is undone, the check is cleared and oldPedido becomes 620. If the undo
// fails, the field shows 500 again. Emptying the field gives 0 and takes the same path.
void TF_eDocCancelamento::edtPedidoDestinoExit()
{
    ValidaPedidoDestino();
    newPedido = NumeroDigitado(edtPedidoDestino);
    // A refused order falls back to the previous one, so the block below sees no change and undoes
    // nothing.
    if (newPedido > 0 && !ValidaPedido(oldPedido, newPedido, pedidoDaNota()))
        newPedido = oldPedido;
    // Another destination: the transfer made to the previous one is undone first.
    if (oldPedido > 0 && oldPedido != newPedido) {
        const double novo = newPedido;
        // Without the check there is no finished transfer, so desfazer is not called and the
        // change is simply accepted.
        if (ckbRealizaTransferencia->isChecked() && !transferencia->desfazer(pedidoDaNota(), oldPedido)) {
            // Format 'f' with no decimals writes 1234567 in full; the default format for a double
            // would give 1.23457e+06.
            edtPedidoDestino->setText(QString::number(oldPedido, 'f', 0));
            newPedido = oldPedido;
        } else {
            ckbRealizaTransferencia->setChecked(false);
            newPedido = novo;
        }
    }
    oldPedido = newPedido;
}

void TF_eDocCancelamento::spBtnPesquisaRecepFisicaClick()
{
    // The search key on the field calls this method too, so the disabled state has to be tested
    // here as well as on the button.
    if (!spBtnPesquisaRecepFisica->isEnabled())
        return;
    const Variant escolhida = pesquisar({.SQL = SqlPesquisaRecepcaoFisica(Numero(notas_, "sequencial_nota"),
                                                                          Numero(notas_, "codigo_empresa")),
                                         .ResultField = 1,
                                         .DefaultField = 1,
                                         .DefaultOperator = 3});
    // A null choice keeps what was typed before.
    if (escolhida.isNull())
        return;
    edtRecepcaoFisica->setText(escolhida.AsString());
    // setText does not emit editingFinished, so the check must be called by hand.
    ValidarRecepcaoFisica();
}

void TF_eDocCancelamento::spBtnPesquisaPedidoDestinoClick()
{
    if (!spBtnPesquisaPedidoDestino->isEnabled())
        return;
    const Variant escolhido = pesquisar({.SQL = SqlPesquisaPedidoDestino(Numero(notas_, "codigo_empresa")),
                                         .ResultField = 1,
                                         .DefaultField = 2,
                                         .DefaultOperator = 3});
    if (escolhido.isNull())
        return;
    edtPedidoDestino->setText(escolhido.AsString());
    // Runs the full exit logic, not just the validation, so a transfer made to an earlier
    // destination is undone when the order comes from the search.
    edtPedidoDestinoExit();
}

// Turns the screen into the values handed to the callback. The number that belongs to the other
// reason is sent as 0. These are the single fields; in the grid, the choices stay in the rows of
// the notes.
void TF_eDocCancelamento::coletarResultados()
{
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? NumeroDigitado(edtRecepcaoFisica) : 0;
    vPedidoDestino = desistencia ? 0 : NumeroDigitado(edtPedidoDestino);
}

void TF_eDocCancelamento::btnTranferenciaExpedicaoClick()
{
    coletarResultados();
    // 0 stands for an empty or unreadable field, and also for the withdrawal reason, since
    // coletarResultados zeroes the destination then.
    if (vPedidoDestino <= 0)
        return;
    // The boxes leave the note's order for the destination order.
    ckbRealizaTransferencia->setChecked(transferencia->transferir(pedidoDaNota(), vPedidoDestino));
    // Remembers where the goods went: an undo uses this number, not the text in the field, which
    // may have changed by then.
    oldPedido = vPedidoDestino;
    if (ckbRealizaTransferencia->isChecked())
        ui::MessageDlg(QStringLiteral("Transferência Concluída"), ui::MsgDlgType::Information, ui::mbOK);
    else
        Aviso(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                             "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                             "Expedição\""));
}

// True means that nothing is left to undo, which covers both "undone now" and "nothing was
// transferred"; callers stop only on false. After OK it does nothing.
bool TF_eDocCancelamento::desfazerTransferencias()
{
    if (!vNotaFaturamento || !notas_ || !notas_->Active() || vConfirma)
        return true;
    if (gradeEmUso())
        return desfazerTransferenciasGrade();
    // The transfer made last: the destination it went to.
    const double destino = oldPedido;
    if (destino <= 0 || !ckbRealizaTransferencia->isChecked())
        return true;
    // On failure the check and oldPedido are kept, so the undo can be tried again for the same
    // destination.
    if (!transferencia->desfazer(pedidoDaNota(), destino))
        return false;
    ckbRealizaTransferencia->setChecked(false);
    oldPedido = 0;
    return true;
}

// Called for load invoices only, where configurarPaineis has already found the dataset open. It
// first requires the reason and the entries that go with it, then, for new invoicing, the finished
// transfers.
bool TF_eDocCancelamento::verificarNotas()
{
    if (!rdbDesistenciaVenda->isChecked() && !rdbNovoFaturamento->isChecked()) {
        Aviso(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"));
        return false;
    }
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    if (vVariosDocumentosComLeitor) {
        // A failed row returns at once, which leaves the cursor on the note that the warning
        // names.
        for (notas_->First(); !notas_->Eof(); notas_->Next()) {
            if (Numero(notas_, "qtd_itens_leitor") <= 0)
                continue;
            const QString numero = notas_->FieldByName(QStringLiteral("numero_documento")).AsString();
            // A missing receipt blocks a withdrawal only when the company parameter requires one;
            // a missing destination blocks new invoicing without any such condition.
            if (desistencia && vExigeRecepcaoFisicaDesistencia && Numero(notas_, "id_recepcao_produto") <= 0) {
                Aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                     "Física encerrada para Documento Nº ") +
                      numero + QStringLiteral(",") + QStringLiteral("\r") +
                      QStringLiteral(" e a mesma se encontra sem preenchimento! Por favor, verifique!"));
                return false;
            }
            if (!desistencia && Numero(notas_, "sequencial_pedido_destino") <= 0) {
                Aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de "
                                     "Destino para Documento Nº ") +
                      numero + QStringLiteral(",") + QStringLiteral("\r") +
                      QStringLiteral(" e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
                return false;
            }
        }
    } else if (vExistePedidoItensLeitor) {
        if (desistencia && vExigeRecepcaoFisicaDesistencia && edtRecepcaoFisica->text().trimmed().isEmpty()) {
            Aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                                 "encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
            edtRecepcaoFisica->setFocus();
            return false;
        }
        if (!desistencia && edtPedidoDestino->text().trimmed().isEmpty()) {
            Aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e "
                                 "o mesmo se encontra sem preenchimento! Por favor, verifique!"));
            edtPedidoDestino->setFocus();
            return false;
        }
    }
    if (!desistencia) {
        // Starts true, so a load invoice without scanner items passes with nothing to transfer. In
        // the grid a single scanner row whose flag is not 1 turns it false.
        bool feitas = true;
        if (vVariosDocumentosComLeitor) {
            for (notas_->First(); !notas_->Eof(); notas_->Next())
                if (Numero(notas_, "qtd_itens_leitor") > 0 && Numero(notas_, "finalizada_tranferencia_pedido") != 1)
                    feitas = false;
        } else if (vExistePedidoItensLeitor) {
            feitas = ckbRealizaTransferencia->isChecked();
        }
        if (!feitas) {
            Aviso(QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                                 "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                 "\"Transferência Expedição."));
            return false;
        }
    }
    return true;
}

// The checks come first and change nothing, so a refusal leaves the dialog as it was. After them
// the filter is removed, so the callback finds the whole selection in the dataset.
void TF_eDocCancelamento::btnOKClick()
{
    if (!validaJustificativa(MemoJustificativaCancelamento->toPlainText()))
        return;
    if (vNotaFaturamento && !verificarNotas())
        return;
    removerFiltro();
    if (utilizaNFe_ && utilizaNFe_() == 1)
        imprime = 0;
    coletarResultados();
    // The callback runs before the dialog closes, with true as the last argument to tell a
    // confirmed cancellation from an exit.
    if (dados_)
        dados_(MemoJustificativaCancelamento->toPlainText(), vMotivoCancelamento, imprime, vRecepcaoFisica, vPedidoDestino,
               true);
    // Must be set before the dialog closes; otherwise OnCloseQuery would undo the transfer just
    // confirmed.
    vConfirma = true;
    SetModalResult(ui::mrOk);
    // A modal dialog ends through its modal result; one shown without a modal loop has to be
    // closed explicitly.
    if (!IsModal())
        Close();
}

// Reports to the callback as well, with 0 for reprinting and false for the cancellation. The undo
// is not done here but in OnCloseQuery, so it also covers closing the window by other means.
void TF_eDocCancelamento::btnSairClick()
{
    coletarResultados();
    if (dados_)
        dados_(MemoJustificativaCancelamento->toPlainText(), vMotivoCancelamento, 0, vRecepcaoFisica, vPedidoDestino, false);
    removerFiltro();
    Close();
}

} // namespace torka::edoc

#include "moc_U_eDocCancelamento.cpp"
