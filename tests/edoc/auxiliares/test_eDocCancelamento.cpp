// The reason dialog of the server-mode manager's cancellations, driven offscreen: the
// justification-only case, the single note with scanner items (receipt, destination order and
// the expedition transfer with its undo) and several notes; what "&OK" and "&Sair" hand over.
#include "../EdocFixture.h"

#include "../ManagerEmProcesso.h"
#include "edoc/frame/auxiliares/CancelamentoManager.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/frame/auxiliares/U_eDocCancelamento.h"
#include "edoc/server/U_eDoc.h"
#include "platform/ui/Controls.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace torka::edoc::testing {
namespace {

// Drives the cancellation dialog without showing it: a test opens a note selection with AbreNotas,
// builds the dialog with Dialogo, then sets its widgets and calls its handlers directly. What the
// dialog hands to its callback lands in the fixture's entregue, and the expedition transfer is
// replaced by a recorder whose answers the test chooses. AbreNotas has to run before Dialogo,
// since showing the dialog works on the open selection. An expected message is registered before
// the call that raises it. Later tests press the manager's own cancel button and cover the number
// confirmation dialog.
struct Entregue {
    QString justificativa, motivo;
    // The numbers start at -1 so that a 0 handed over by the dialog can be told from a callback
    // that never ran.
    int reimprime = -1, recepcao = -1, destino = -1;
    bool confirmado = false;
    int vezes = 0;
};

// Stands in for the expedition transfer. Each call is noted before the answer is returned, so
// refused calls count in chamadas too; a test flips the two results to make a transfer or an undo
// fail.
class TransferenciaDeTeste : public TransferenciaExpedicao {
public:
    bool resultadoTransferir = true, resultadoDesfazer = true;
    QStringList chamadas;
    bool transferir(double origem, double destino) override
    {
        chamadas << QStringLiteral("transferir %1 -> %2").arg(origem).arg(destino);
        return resultadoTransferir;
    }
    bool desfazer(double origem, double destino) override
    {
        chamadas << QStringLiteral("desfazer %1 <- %2").arg(origem).arg(destino);
        return resultadoDesfazer;
    }
};

// Expected when the transfer button's call returns false. Pressing OK with the transfer still to
// be done gives a different text, spelled out in the test that needs it.
const QString kRestaram = QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                         "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                         "\"Transferência Expedição\"");

class CancelamentoDialogoTest : public EdocTest {
protected:
    // The selected notes 7008.. with the given scanner-item counts.
    void AbreNotas(const QList<int>& leitor)
    {
        QStringList partes;
        // Note i is row 7008 + i, so {1, 1, 1} selects 7008, 7009 and 7010 with one scanner item
        // each. The document number doubles as the source order: note 7008 has number 8, hence the
        // "8" in the recorded transfers.
        for (int i = 0; i < leitor.size(); ++i)
            partes << QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, %1 AS QTD_ITENS_LEITOR, "
                                     "NUMERO_DOCUMENTO AS SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL AS SEQUENCIAL_NOTA, "
                                     "0 AS ID_RECEPCAO_PRODUTO, 0 AS SEQUENCIAL_PEDIDO_DESTINO, "
                                     "0 AS FINALIZADA_TRANFERENCIA_PEDIDO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2")
                          .arg(leitor[i])
                          .arg(7008 + i);
        notas.SQL().SetText(partes.join(QStringLiteral(" UNION ALL ")));
        notas.Open();
    }
    std::unique_ptr<TF_eDocCancelamento> Dialogo(bool romaneio, int utilizaNFe = 0)
    {
        // romaneio decides whether the reason page is offered, and utilizaNFe reaches the dialog
        // as a function, not as a value.
        auto d = std::make_unique<TF_eDocCancelamento>(
            nullptr, &notas, romaneio, [utilizaNFe] { return utilizaNFe; },
            [this](const QString& j, const QString& m, int r, int rec, int dest, bool c) {
                // The whole record is replaced at each call, except that the count is carried on
                // from the old one; the values must follow the order of Entregue's fields.
                entregue = {j, m, r, rec, dest, c, entregue.vezes + 1};
            });
        auto t = std::make_unique<TransferenciaDeTeste>();
        // The plain pointer is taken before the move, because t is empty afterwards. The dialog
        // owns the object, so transferencia is valid only while the latest dialog lives.
        transferencia = t.get();
        d->transferencia = std::move(t);
        d->OnShow(d.get());
        return d;
    }

    // Dialogs hold the address of this query. They are locals of the test body and so are
    // destroyed before the fixture's members.
    db::Query notas;
    Entregue entregue;
    TransferenciaDeTeste* transferencia = nullptr;
};

TEST_F(CancelamentoDialogoTest, JustificationOnlyWithoutTheRomaneioPage)
{
    AbreNotas({1});
    auto d = Dialogo(false);
    // The note has a scanner item, yet with romaneio false neither the reason nor the destination
    // panel appears.
    EXPECT_FALSE(d->pnlMotivoCancelamento->isVisibleTo(d.get()));
    EXPECT_FALSE(d->pnlPedidoDestino->isVisibleTo(d.get()));
    d->imprime = 1;
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desisti"));  // 14 + 1
    // Replaces the 15 characters set just before, so OK sees 7 + 1 + 6 = 14 and refuses them.
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desist"));
    dialogs.ExpectMessage(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"));
    d->btnOKClick();
    EXPECT_EQ(entregue.vezes, 0);
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente\ndesisti"));  // 15, the line break counted
    d->btnOKClick();
    EXPECT_EQ(entregue.vezes, 1);
    EXPECT_EQ(entregue.justificativa, QStringLiteral("Cliente\ndesisti"));
    // With the reason page hidden the reason is still handed over, as the preset "D".
    EXPECT_EQ(entregue.motivo, QStringLiteral("D"));
    EXPECT_EQ(entregue.reimprime, 1);
    EXPECT_EQ(entregue.recepcao, 0);
    EXPECT_EQ(entregue.destino, 0);
    EXPECT_TRUE(entregue.confirmado);

    // A company that uses NF-e reports no reprint.
    auto e = Dialogo(false, 1);
    // Same request as above with imprime 1; only utilizaNFe differs, so the 0 comes from there.
    e->imprime = 1;
    e->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido digitado em duplicidade"));
    e->btnOKClick();
    EXPECT_EQ(entregue.reimprime, 0);
}

TEST_F(CancelamentoDialogoTest, SairHandsOverTheTypedValuesUnconfirmed)
{
    AbreNotas({0});
    auto d = Dialogo(true);
    d->imprime = 1;
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
    d->btnSairClick();
    EXPECT_EQ(entregue.vezes, 1);
    EXPECT_EQ(entregue.justificativa, QStringLiteral("Cliente desistiu da compra"));
    EXPECT_EQ(entregue.motivo, QStringLiteral("D"));
    // OK handed over 1 for imprime 1 and utilizaNFe 0 in the test above; leaving by "&Sair" hands
    // over 0.
    EXPECT_EQ(entregue.reimprime, 0);
    EXPECT_FALSE(entregue.confirmado);
}

TEST_F(CancelamentoDialogoTest, SingleNoteWithScannerItemsAsksForReceiptOrTransfer)
{
    // Both tests that expect a missing receipt to stop OK set this parameter first.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1"));
    AbreNotas({2});
    auto d = Dialogo(true);
    EXPECT_TRUE(d->pnlMotivoCancelamento->isVisibleTo(d.get()));
    EXPECT_TRUE(d->pnlRecepcaoFisica->isVisibleTo(d.get()));
    // "Desistência da Venda" is the reason on opening: its receipt field is open and the
    // destination field locked.
    EXPECT_TRUE(d->edtRecepcaoFisica->isEnabled());
    EXPECT_FALSE(d->edtPedidoDestino->isEnabled());
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                         "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
    d->btnOKClick();
    // A receipt that is not closed is refused.
    d->edtRecepcaoFisica->setText(QStringLiteral("44"));
    dialogs.ExpectMessage(QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                         "Encerrado! Por favor, verifique!"));
    // The refusal shows its message and then aborts. Receipt 44 is inserted only further down,
    // after which the same text in the field passes.
    EXPECT_THROW(d->ValidarRecepcaoFisica(), EAbort);
    // The three inserts tie receipt 44 to the note: order 8 has product 1, the receipt has a
    // closing date and names invoice 7008, and the receipt's own item is product 1 as well.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                   "SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (1, 8, 1, 'L')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, "
                                   "CODIGO_EMPRESA, DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (44, 'N', 1, "
                                   "DATE '2026-10-06', 7008)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                                   "ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (1, 44, 1)"));
    EXPECT_TRUE(d->ValidarRecepcaoFisica()) << "a closed receipt of the note's invoice";

    d->rdbNovoFaturamento->setChecked(true);
    // setChecked does not emit Qt's clicked signal, so the click handler has to be called
    // separately.
    d->rdbNovoFaturamentoClick();
    // Changing the reason empties the receipt, which is why 0 is handed over for it at the end.
    EXPECT_TRUE(d->edtRecepcaoFisica->text().isEmpty());
    EXPECT_TRUE(d->edtPedidoDestino->isEnabled());
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de "
                                         "Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
    // OK is refused twice here: first with no destination, then with order 20 typed but its
    // expedition not yet transferred.
    d->btnOKClick();
    d->edtPedidoDestino->setText(QStringLiteral("20"));
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da "
                                         "expedição pra serem transferidos para o Pedido de Destino! Por favor, clique "
                                         "novamente em \"Transferência Expedição."));
    d->btnOKClick();
    transferencia->resultadoTransferir = false;
    dialogs.ExpectMessage(kRestaram);
    d->btnTranferenciaExpedicaoClick();
    transferencia->resultadoTransferir = true;
    dialogs.ExpectMessage(QStringLiteral("Transferência Concluída"));
    d->btnTranferenciaExpedicaoClick();
    // The box records that the transfer is done; OK and closing both depend on that state.
    EXPECT_TRUE(d->ckbRealizaTransferencia->isChecked());
    // Two entries, because the refused attempt is noted like the successful one.
    EXPECT_EQ(transferencia->chamadas, (QStringList{QStringLiteral("transferir 8 -> 20"), QStringLiteral("transferir 8 -> 20")}));

    // Back to "Desistência da Venda": the transfer is undone; a failed undo keeps "Novo Faturamento".
    transferencia->resultadoDesfazer = false;
    // Choosing the other reason asks for an undo first. As that fails, both the radio button and
    // the transfer mark must return to where they were.
    d->rdbDesistenciaVenda->setChecked(true);
    d->rdbDesistenciaVendaClick();
    EXPECT_TRUE(d->rdbNovoFaturamento->isChecked());
    EXPECT_TRUE(d->ckbRealizaTransferencia->isChecked());
    transferencia->resultadoDesfazer = true;

    d->btnOKClick();
    EXPECT_EQ(entregue.motivo, QStringLiteral("N"));
    EXPECT_EQ(entregue.destino, 20);
    EXPECT_EQ(entregue.recepcao, 0);
    EXPECT_TRUE(entregue.confirmado);
    // After OK closing undoes nothing.
    d->Close();
    // Two transfers and the one refused undo make three; an undo on closing would have added a
    // fourth.
    EXPECT_EQ(transferencia->chamadas.size(), 3);
}

TEST_F(CancelamentoDialogoTest, ClosingAfterATransferUndoesIt)
{
    AbreNotas({1});
    auto d = Dialogo(true);
    d->rdbNovoFaturamento->setChecked(true);
    d->rdbNovoFaturamentoClick();
    d->edtPedidoDestino->setText(QStringLiteral("21"));
    dialogs.ExpectMessage(QStringLiteral("Transferência Concluída"));
    d->btnTranferenciaExpedicaoClick();
    transferencia->resultadoDesfazer = false;
    // CloseQuery is called directly so that its answer can be read: false means the dialog may not
    // close yet.
    EXPECT_FALSE(d->CloseQuery()) << "a failed undo keeps the dialog open";
    transferencia->resultadoDesfazer = true;
    EXPECT_TRUE(d->CloseQuery());
    // The undo gets the orders in the same positions as the transfer, source 8 first and
    // destination 21 second.
    EXPECT_EQ(transferencia->chamadas.last(), QStringLiteral("desfazer 8 <- 21"));
    EXPECT_FALSE(d->ckbRealizaTransferencia->isChecked());
}

TEST_F(CancelamentoDialogoTest, SeveralNotesNameTheFirstWithoutReceipt)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1"));
    AbreNotas({1, 1, 1});
    auto d = Dialogo(true);
    EXPECT_TRUE(d->vVariosDocumentosComLeitor);
    // With several notes a single receipt field cannot serve them all, so its panel stays hidden.
    EXPECT_FALSE(d->pnlRecepcaoFisica->isVisibleTo(d.get()));
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
    // All three notes lack a receipt, but only the first, number 8, is named, and nothing is
    // handed over.
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                         "Recepção Física encerrada para Documento Nº 8,\r e a mesma se encontra sem "
                                         "preenchimento! Por favor, verifique!"));
    d->btnOKClick();
    EXPECT_EQ(entregue.vezes, 0);
}

// The manager's "Cancela": refused while the server could not be reached, and on an empty
// selection the check's message.
TEST_F(CancelamentoDialogoTest, TheManagersCancelButtonChecksBeforeAnything)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    LigaTelasAuxiliares(t);
    ui::PageControl* paginas = t.tela->PageControl1;
    // With the CT-e, trip and MDF-e pages hidden the button works on the notes, as the "uma nota"
    // text shows. The casts give the braced list one element type.
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                       static_cast<QWidget*>(t.tela->TabSheetMDFe)})
        paginas->setTabVisible(paginas->indexOf(p), false);
    // The selection is empty in both clicks, so the first message proves that this flag is looked
    // at before the selection.
    t.FSemControle = true;
    dialogs.ExpectMessage(QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo "
                                         "sem Controle."));
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnCancela"))->Click();
    t.FSemControle = false;
    dialogs.ExpectMessage(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnCancela"))->Click();
}

// On the CT-e page (the trip page as well) "Cancela" works on the CT-e selection.
TEST_F(CancelamentoDialogoTest, TheCancelButtonOnTheCtePageChecksTheCteSelection)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    LigaTelasAuxiliares(t);
    ui::PageControl* paginas = t.tela->PageControl1;
    paginas->setTabVisible(paginas->indexOf(t.tela->TabSheetMDFe), false);
    paginas->setTabVisible(paginas->indexOf(t.tela->TabSheetCTe), true);
    // Stops the test if the CT-e page is not the active one, since the message below would then
    // come from another selection.
    ASSERT_TRUE(t.abaCTeAtiva());
    dialogs.ExpectMessage(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnCancela"))->Click();
}

// The CT-e service status a CT-e cancellation asks first: shown on the screen, the status button
// waiting for its timer; asked again while it waits, nothing is sent.
TEST_F(CancelamentoDialogoTest, TheCteCancellationAsksTheServiceStatusFirst)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager(kCookieManager, QStringLiteral("regras_cte.json"));
    TF_eDoc t(nullptr, manager.Transporte());
    // The client is configured before the first request; std::nullopt is the answer when there is
    // nothing to report.
    ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
    // Enabled by hand, so that finding it disabled afterwards can only come from the status
    // request.
    t.tela->btnAtualizaStatus->setEnabled(true);
    consultarStatusCTeTela(t);
    EXPECT_EQ(manager.Caminhos(), QStringList{QStringLiteral("/ManagerAPIWeb/cte/status")});
    EXPECT_EQ(t.tela->lblAmbiente->text(), QStringLiteral("Homologação"));
    EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("Em operação"));
    EXPECT_FALSE(t.tela->btnAtualizaStatus->isEnabled());
    consultarStatusCTeTela(t);
    // Still the one path from the first call: the disabled button marks the wait, and the second
    // call sends no request.
    EXPECT_EQ(manager.Caminhos().size(), 1);
}

} // namespace
} // namespace torka::edoc::testing

#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"

#include <QLineEdit>

namespace torka::edoc::testing {
namespace {

TEST_F(CancelamentoDialogoTest, NumberConfirmationAcceptsOnlyTheExpectedNumber)
{
    // The steps are registered first because ShowModal returns only when the form closes; they run
    // while it is open.
    dialogs.ExpectModal(QStringLiteral("F_eDocValidaNumeroNota"), [this](ui::Form& f) {
        auto& d = static_cast<TF_eDocValidaNumeroNota&>(f);
        dialogs.ExpectMessage(QStringLiteral("É necessário informar o número da Nota!"));
        d.btnOKClick();
        d.Edit1->setText(QStringLiteral("1233"));
        dialogs.ExpectMessage(QStringLiteral("O Número de Documento informado (1233) não corresponde com a Sequencia correta "
                                             "de Numeração das Notas (1234). Por favor, verifique!"));
        d.btnOKClick();
        d.Edit1->setText(QStringLiteral("12a"));
        // Text that is not a number ends in an exception from the handler, not in one of the two
        // messages.
        EXPECT_THROW(d.btnOKClick(), Exception);
        d.Edit1->setText(QStringLiteral("1234"));
        // The number equals v_numero_nota, so this click closes the form and ShowModal returns
        // mrOk.
        d.btnOKClick();
    });
    TF_eDocValidaNumeroNota d;
    d.v_numero_nota = 1234;
    EXPECT_EQ(d.ShowModal(), ui::mrOk);
}

} // namespace
} // namespace torka::edoc::testing
