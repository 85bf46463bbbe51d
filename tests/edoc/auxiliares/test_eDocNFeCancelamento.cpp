// The kit-mode cancellation dialog, which shares its body with the server-mode one: its reports
// to the callback (OK, destruction, "&Sair"), the destination-order checks with their messages,
// a change of destination undoing the transfer made, the two searches and the notes' filter.
#include "../EdocFixture.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "edoc/frame/auxiliares/U_eDocNFeCancelamento.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace torka::edoc::testing {
namespace {

// Drives the kit-mode cancellation dialog through its handlers and fields and checks what it
// reports, which destination orders it takes and when it undoes a transfer. SetUp lays down orders
// that each meet a different check; AbreNotas opens the selection, and Dialogo builds the dialog
// on it with a recording transfer. Each report is copied from the dialog's fields into relatos,
// once on OK and once more on destruction, so a test has to mind when its dialog goes out of
// scope. The last test does for several notes in the grid what the others do with the single-note
// fields.
struct Relato {
    bool cancelar = false;
    int reimprime = -1;
    QString justificativa, motivo;
    int destino = -1;
};

// Notes each call in order, including undos that are refused. Transfers always succeed here; only
// the undo can be made to fail.
class TransferenciaAnotada : public TransferenciaExpedicao {
public:
    bool resultadoDesfazer = true;
    QStringList chamadas;
    bool transferir(double origem, double destino) override
    {
        chamadas << QStringLiteral("transferir %1 -> %2").arg(origem).arg(destino);
        return true;
    }
    bool desfazer(double origem, double destino) override
    {
        chamadas << QStringLiteral("desfazer %1 <- %2").arg(origem).arg(destino);
        return resultadoDesfazer;
    }
};

class NFeCancelamentoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // Destination orders of company 1: 30 and 34 free on load 600; 31 not approved; 32 on the
        // shipped load 601 with a shipped batch; 33 with a grouped product.
        for (const char* sql : {
                 "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (600, 1, 0)",
                 "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (601, 1, 1)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (30, 'A', 1, 600)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (34, 'A', 1, 600)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (31, 'F', 1, 600)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (32, 'A', 1, 601)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (33, 'A', 1, 600)",
                 "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (320, 32, 5)",
                 "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (320, 5)",
                 "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (330, 33, 6)",
                 "INSERT INTO TORKA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (1, 7, 6)",
             })
            ExecutaComoDono(QString::fromLatin1(sql));
        // Only the text is set; Dialogo opens the query later, which leaves a test free to put
        // another text in its place first.
        parametros.SQL().SetText(QStringLiteral("SELECT UTILIZA_NFE FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    }
    // The selected notes 7008.. with the given scanner-item counts, editable in the cache.
    void AbreNotas(const QList<int>& leitor)
    {
        QStringList partes;
        for (int i = 0; i < leitor.size(); ++i)
            partes << QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, %1 AS QTD_ITENS_LEITOR, "
                                     "NUMERO_DOCUMENTO AS SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL AS SEQUENCIAL_NOTA, "
                                     "44 AS ID_RECEPCAO_PRODUTO, 20 AS SEQUENCIAL_PEDIDO_DESTINO, 0 AS FINALIZADA_TRANFERENCIA_PEDIDO, "
                                     "0 AS BOTAO_TRANFERENCIA_PEDIDO FROM TORKA_NFE.NOTA_FISCAL "
                                     "WHERE ID_NOTA_FISCAL = %2")
                          .arg(leitor[i])
                          .arg(7008 + i);
        // The rows come from a UNION ALL of computed columns, so edits are kept in the query's
        // cache. This is set before opening, as the grid test posts changes to the rows.
        notas.SetCachedUpdates(true);
        notas.SQL().SetText(partes.join(QStringLiteral(" UNION ALL ")));
        notas.Open();
    }
    std::unique_ptr<TF_eDocNFeCancelamento> Dialogo(bool romaneio)
    {
        // A query that a test has already opened with its own text is left as it is.
        if (!parametros.Active())
            parametros.Open();
        auto d = std::make_unique<TF_eDocNFeCancelamento>(nullptr, &notas, &parametros, romaneio,
                                                          [this](TF_eDocNFeCancelamento& f) {
                                                              // Reads the dialog's own fields, also during its
                                                              // destruction, so the dialog must make that call
                                                              // while its memo still exists.
                                                              relatos << Relato{f.vCancelar, f.vReimprime,
                                                                                f.MemoJustificativaCancelamento->toPlainText(),
                                                                                f.vMotivoCancelamento, f.vPedidoDestino};
                                                          });
        auto t = std::make_unique<TransferenciaAnotada>();
        // Kept for the test to inspect after ownership moves to the dialog; it dangles once the
        // dialog is destroyed.
        transferencia = t.get();
        d->transferencia = std::move(t);
        d->OnShow(d.get());
        return d;
    }
    // The dialog on "Novo Faturamento" for the single note 7008 (order 8).
    std::unique_ptr<TF_eDocNFeCancelamento> NovoFaturamento()
    {
        AbreNotas({1});
        auto d = Dialogo(true);
        d->rdbNovoFaturamento->setChecked(true);
        // Setting the radio button from code does not emit clicked, so its handler is run by hand
        // to switch the fields over.
        d->rdbNovoFaturamentoClick();
        return d;
    }

    db::Query notas, parametros;
    // Outlives the dialogs, which are locals of the test body, so the report sent on destruction
    // still has a place to go.
    QList<Relato> relatos;
    TransferenciaAnotada* transferencia = nullptr;
};

TEST_F(NFeCancelamentoTest, ReportsOnOkAndAgainWhenDestroyedSairOnlyCloses)
{
    AbreNotas({0});
    {
        auto d = Dialogo(false);
        d->imprime = 1;
        d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido em duplicidade"));
        d->btnOKClick();
        // Checked with ASSERT because the lines below index the list.
        ASSERT_EQ(relatos.size(), 1);
        EXPECT_TRUE(relatos[0].cancelar);
        EXPECT_EQ(relatos[0].reimprime, 0) << "UTILIZA_NFE 1: no reprint";
        EXPECT_EQ(relatos[0].motivo, QStringLiteral("D"));
        EXPECT_EQ(relatos[0].destino, 0);
        EXPECT_EQ(d->ModalResult(), ui::mrOk);
    }
    ASSERT_EQ(relatos.size(), 2);
    // Destruction reports cancelar false even after a confirmed OK, so the confirmation is found
    // only in the report made by OK itself.
    EXPECT_FALSE(relatos[1].cancelar);
    EXPECT_EQ(relatos[1].reimprime, 0);
    EXPECT_EQ(relatos[1].justificativa, QStringLiteral("Pedido em duplicidade"));

    // Without NF-e the reprint asked for is reported; "&Sair" reports nothing until destruction.
    parametros.SQL().SetText(QStringLiteral("SELECT 0 AS UTILIZA_NFE FROM TORKA.CONFIG_TORKA"));
    // Opened here so that Dialogo finds it active and keeps the constant 0 in place of the
    // company's setting.
    parametros.Open();
    relatos.clear();
    {
        auto d = Dialogo(false);
        d->imprime = 1;
        d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido em duplicidade"));
        d->btnSairClick();
        EXPECT_TRUE(relatos.isEmpty());
        // The first dialog is still alive while this one is used; both are destroyed at the end of
        // the block.
        auto e = Dialogo(false);
        e->imprime = 1;
        e->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido em duplicidade"));
        e->btnOKClick();
        ASSERT_EQ(relatos.size(), 1);
        EXPECT_EQ(relatos[0].reimprime, 1);
    }
    // One report from e's OK and one from the destruction of each of the two dialogs: 1 + 2 = 3.
    EXPECT_EQ(relatos.size(), 3);
}

TEST_F(NFeCancelamentoTest, DestinationOrderChecksRefuseWithTheirMessages)
{
    auto d = NovoFaturamento();
    // Order 30 is approved on the unshipped load 600. 31 has situation 'F', 99 is not among the
    // inserted orders, 32 sits on the shipped load 601, and product 6 of order 33 appears as a
    // replaced product in a group.
    const struct {
        const char* pedido;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"30", nullptr},
        {"31", "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
               "situação de Aprovado! Por favor, verifique!"},
        {"99", "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
               "situação de Aprovado! Por favor, verifique!"},
        {"32", "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!"},
        {"33", "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência "
               "de produtos Expedidos manualmente! "},
    };
    for (const auto& c : casos) {
        d->edtPedidoDestino->setText(QString::fromLatin1(c.pedido));
        if (!c.mensagem) {
            // The one dialog serves all the cases, so each order is typed over the one before it.
            EXPECT_TRUE(d->ValidaPedidoDestino()) << c.pedido;
            continue;
        }
        dialogs.ExpectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(d->ValidaPedidoDestino(), EAbort) << c.pedido;
    }
    // A shipped order's refusal clears the typed destination.
    EXPECT_TRUE(d->edtPedidoDestino->text() == QLatin1String("33"));
    // 33 was the last case and its refusal left the text in the field; 32 is typed again to show
    // that its refusal empties it.
    d->edtPedidoDestino->setText(QStringLiteral("32"));
    // No text is given this time, as the wording of this refusal was already compared in the table
    // above.
    dialogs.ExpectMessage(std::nullopt);
    EXPECT_THROW(d->ValidaPedidoDestino(), EAbort);
    EXPECT_TRUE(d->edtPedidoDestino->text().isEmpty());

    dialogs.ExpectMessage(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
    // The arguments are the destination kept so far, the new one and the source order; here the
    // new one equals source 8.
    EXPECT_FALSE(d->ValidaPedido(0, 8, 8));
    dialogs.ExpectMessage(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, "
                                         "verifique!"));
    // The same shipped order 32 gets another wording here than from ValidaPedidoDestino.
    EXPECT_FALSE(d->ValidaPedido(0, 32, 8));
    // 32 was refused just above, yet it passes when it equals the destination kept, because
    // nothing has changed.
    EXPECT_TRUE(d->ValidaPedido(32, 32, 8)) << "the destination kept is not looked up again";
}

TEST_F(NFeCancelamentoTest, ChangingTheDestinationUndoesTheTransferMadeToThePreviousOne)
{
    auto d = NovoFaturamento();
    d->edtPedidoDestino->setText(QStringLiteral("30"));
    // Leaving the field is what checks the order and keeps it in oldPedido, against which the next
    // change is compared.
    d->edtPedidoDestinoExit();
    EXPECT_EQ(d->oldPedido, 30);
    dialogs.ExpectMessage(QStringLiteral("Transferência Concluída"));
    d->btnTranferenciaExpedicaoClick();
    ASSERT_TRUE(d->ckbRealizaTransferencia->isChecked());

    // A failed undo puts the previous destination back.
    transferencia->resultadoDesfazer = false;
    d->ckbRealizaTransferencia->setChecked(true);
    // 34 is as free as 30 and on the same load, so only the failed undo can turn the change down.
    d->edtPedidoDestino->setText(QStringLiteral("34"));
    d->edtPedidoDestinoExit();
    EXPECT_EQ(d->edtPedidoDestino->text(), QStringLiteral("30"));
    EXPECT_EQ(d->oldPedido, 30);
    EXPECT_TRUE(d->ckbRealizaTransferencia->isChecked());

    transferencia->resultadoDesfazer = true;
    d->edtPedidoDestino->setText(QStringLiteral("34"));
    d->edtPedidoDestinoExit();
    // Once the undo succeeds the new destination is kept and the transfer mark cleared, so 34
    // needs a transfer of its own.
    EXPECT_EQ(d->oldPedido, 34);
    EXPECT_FALSE(d->ckbRealizaTransferencia->isChecked());
    // Both undos name 30, the order that received the expedition, not the newly typed 34, and no
    // transfer to 34 starts by itself.
    EXPECT_EQ(transferencia->chamadas, (QStringList{QStringLiteral("transferir 8 -> 30"), QStringLiteral("desfazer 8 <- 30"),
                                                    QStringLiteral("desfazer 8 <- 30")}));
}

TEST_F(NFeCancelamentoTest, SearchesListWhatTheChecksAcceptAndTheirPicksAreChecked)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1"));
    // Receipt 44 has a closing date and 45 has none; both name invoice 7008, so only the closing
    // date decides between them in the header.
    for (const char* sql : {
             "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) "
             "VALUES (1, 8, 1, 'L')",
             "INSERT INTO TORKA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, CODIGO_EMPRESA, DATA_ENCERRAMENTO, "
             "SEQUENCIAL_NOTA_SAIDA) VALUES (44, 'N', 1, DATE '2026-10-06', 7008)",
             "INSERT INTO TORKA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA) "
             "VALUES (45, 'N', 1, 7008)",
             "INSERT INTO TORKA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO) "
             "VALUES (1, 44, 1)",
         })
        ExecutaComoDono(QString::fromLatin1(sql));
    AbreNotas({1});
    auto d = Dialogo(true);
    QList<forms::PedidoPesquisa> pedidos;
    Variant escolha;
    // Replaces the search window: the request is kept for inspection and the current escolha
    // returned. It is captured by reference, so assigning escolha later changes the next answer.
    d->pesquisar = [&](const forms::PedidoPesquisa& p) {
        pedidos << p;
        return escolha;
    };
    // Runs the SQL the dialog would have searched with, so the test compares real rows and not the
    // query's text.
    auto primeiraColuna = [](const QString& sql) {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        QStringList v;
        for (; !q.Eof(); q.Next())
            v << q.Fields(0).AsString();
        return v;
    };
    escolha = Variant(44.0);
    d->spBtnPesquisaRecepFisica->click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(primeiraColuna(pedidos[0].SQL), QStringList{QStringLiteral("44")}) << "only the closed receipt";
    EXPECT_EQ(pedidos[0].DefaultOperator, 3);
    EXPECT_EQ(d->edtRecepcaoFisica->text(), QStringLiteral("44"));

    d->rdbNovoFaturamento->setChecked(true);
    d->rdbNovoFaturamentoClick();
    EXPECT_FALSE(d->spBtnPesquisaRecepFisica->isEnabled());
    escolha = Variant(30.0);
    d->spBtnPesquisaPedidoDestino->click();
    ASSERT_EQ(pedidos.size(), 2);
    // 31 is missing because it is not approved and 32 because its load is shipped. The comparison
    // also fixes the order, highest number first.
    EXPECT_EQ(primeiraColuna(pedidos[1].SQL), (QStringList{QStringLiteral("34"), QStringLiteral("33"), QStringLiteral("30")}))
        << "approved, on a load, nothing shipped";
    EXPECT_EQ(pedidos[1].DefaultField, 2);
    EXPECT_EQ(d->edtPedidoDestino->text(), QStringLiteral("30"));
    // The field was filled by the search and not typed, yet the number is kept as if the user had
    // left the field.
    EXPECT_EQ(d->oldPedido, 30) << "the pick runs the field's exit";

    // F3 in a field runs its search while the search's button is enabled.
    QTest::keyClick(d->edtPedidoDestino, Qt::Key_F3);
    EXPECT_EQ(pedidos.size(), 3);
    QTest::keyClick(d->edtRecepcaoFisica, Qt::Key_F3);
    EXPECT_EQ(pedidos.size(), 3) << "the receipt search is off for a new billing";
    // Clicks and keys ran these handlers through Qt and not by a direct call, so their errors are
    // asked for separately.
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(NFeCancelamentoTest, TheShowListsOnlyNotesWithScannerItemsWithTheirChoicesCleared)
{
    // The middle note has no scanner items, so two of the three remain while the dialog is up.
    AbreNotas({1, 0, 1});
    auto d = Dialogo(true);
    EXPECT_EQ(notas.RecordCount(), 2);
    // AbreNotas gave every row receipt 44 and destination 20; null shows that the dialog cleared
    // them.
    EXPECT_TRUE(notas.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).IsNull());
    EXPECT_TRUE(notas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).IsNull());
    d->btnSairClick();
    EXPECT_EQ(notas.RecordCount(), 2) << "the kit's \"&Sair\" only closes";
    d.reset();
    // Destroying the dialog lifts the filter, so the caller gets the whole selection back, the
    // note without scanner items included.
    EXPECT_EQ(notas.RecordCount(), 3);
}

// Finds a column by its field name, whatever the case, so the tests don't depend on the column
// order. Gives -1 when there is none, which must not be passed on to Column.
int ColunaDe(ui::DBGrid* g, const char* campo)
{
    for (int i = 0; i < g->ColumnCount(); ++i)
        if (g->Column(i).FieldName.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TEST_F(NFeCancelamentoTest, SeveralNotesAreChosenTransferredAndUndoneRowByRowInTheGrid)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1"));
    AbreNotas({1, 1, 1});
    auto d = Dialogo(true);
    ui::DBGrid* g = d->cxGrid2Level1NotasFat;
    ASSERT_TRUE(d->pnlDocumentosItensLeitor->isVisibleTo(d.get()));
    EXPECT_TRUE(d->gradeEmUso());
    EXPECT_FALSE(d->pnlRecepcaoFisica->isVisibleTo(d.get()));
    // The reason decides which column is offered: the receipt for "Desistência da Venda", the
    // destination order for "Novo Faturamento".
    EXPECT_TRUE(g->Column(ColunaDe(g, "id_recepcao_produto")).Visible);
    EXPECT_FALSE(g->Column(ColunaDe(g, "sequencial_pedido_destino")).Visible);

    d->rdbNovoFaturamento->setChecked(true);
    d->rdbNovoFaturamentoClick();
    const int destino = ColunaDe(g, "sequencial_pedido_destino");
    ASSERT_GE(destino, 0);
    EXPECT_TRUE(g->Column(destino).Visible);
    EXPECT_FALSE(d->btnTranferenciaExpedicao->isVisibleTo(d.get())) << "the grid's own transfer button instead";

    // The first note's destination picked by search and its expedition transferred.
    notas.First();
    d->pesquisar = [](const forms::PedidoPesquisa&) { return Variant(30.0); };
    // The column decides the action: the destination column opens its search, the button column
    // used below transfers the row's expedition.
    d->pesquisarNaGrade(destino);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).AsFloat(), 30);
    dialogs.ExpectMessage(QStringLiteral("Transferência Concluída"));
    d->pesquisarNaGrade(ColunaDe(g, "botao_tranferencia_pedido"));
    // In the grid the finished transfer is marked in the note's own row, as each note has its own.
    EXPECT_EQ(notas.FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO")).AsFloat(), 1);

    // Another destination typed and Enter: the transfer to 30 is undone, 34 checked, next row.
    notas.Edit();
    notas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).SetValue(Variant(34.0));
    // Editing and posting the row stands in for typing 34 into the cell; the undo and the check
    // follow only with the Enter below.
    notas.Post();
    // gradeKeyDown takes the column from the grid's selection, so this must point at the
    // destination before the key is sent.
    g->SetSelectedIndex(destino);
    int enter = Qt::Key_Return;
    d->gradeKeyDown(enter);
    // The key is passed by reference and set to 0 once it has been dealt with.
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(transferencia->chamadas, (QStringList{QStringLiteral("transferir 8 -> 30"), QStringLiteral("desfazer 8 <- 30")}));
    // The cursor has moved on from note 8 to the next row, note 9.
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(), QStringLiteral("9"));

    // OK names the first note still without a destination.
    d->MemoJustificativaCancelamento->setPlainText(QStringLiteral("Faturado novamente"));
    // Note 8 has destination 34 but its transfer was undone, and still note 9 is the one named:
    // the missing destination is reported first.
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de "
                                         "Destino para Documento Nº 9,\r e o mesmo se encontra sem preenchimento! Por favor, "
                                         "verifique!"));
    d->btnOKClick();
    EXPECT_TRUE(relatos.isEmpty());

    // A row transferred again is undone when the dialog closes unconfirmed.
    notas.First();
    dialogs.ExpectMessage(QStringLiteral("Transferência Concluída"));
    d->transferirLinha();
    EXPECT_TRUE(d->CloseQuery());
    // The undo uses the row's present destination 34; the transfer to 30 had already been undone.
    EXPECT_EQ(transferencia->chamadas.last(), QStringLiteral("desfazer 8 <- 34"));
}

} // namespace
} // namespace torka::edoc::testing
