// The payable editor's read-only tabs after the attachments: the invoices of a title by its
// three roads, an advance's compensation totals, the cancelled electronic payments, the
// conversion, the advances that paid a title, the cancelled settlements and the approval
// history; then the editor itself opened on them, its tabs shown or hidden, pictures taken,
// and nothing written.
#include "VistasFixture.h"

#include "finance/payables/children/U_Titulo_Pagar_Notas_Entrada.h"
#include "finance/payables/views/AbaHistoricoPagamento.h"
#include "finance/payables/views/AberturasAprovacao.h"
#include "finance/payables/views/ConsultasTituloPagar.h"
#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QCoreApplication>

namespace torka::payables::views::testing {
namespace {

const char* const kLinhasAbas[] = {
    "INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, QTDE_APROVACAO_FINANCEIRA) VALUES (1, 2)",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'OUTRA EMPRESA')",
    // Invoice 7001 is title 501's own (no due dates); 7002 is paid by its due dates: 300,00 by
    // 502 and 200,00 by the advance 510.
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO) VALUES (3, 'Matéria-prima')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, VALOR_TOTAL, "
    "DATA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, DATA_EMISSAO) VALUES (7001, 1, 3, 10, 1000, DATE '2026-10-01', 87002, 'NFP', '3', "
    "DATE '2026-09-28')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR_TOTAL, DATA_ENTRADA) "
    "VALUES (7002, 1, 10, 500, DATE '2026-10-02')",
    "INSERT INTO TORKA_MAT.ORDEM_COMPRA_ENTREGUE (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA) VALUES (2026, 45, 7001)",
    "INSERT INTO TORKA_MAT.ORDEM_COMPRA_ENTREGUE (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA) VALUES (2026, 12, 7001)",
    "UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7001, ORIGEM = 'M', USUARIO_CRIACAO = 'ANA' "
    "WHERE SEQUENCIAL_TITULO_PAGAR = 501",
    "INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (7002, 502, 300)",
    "INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (7002, 510, 200)",
    // The advance 510 of 800,00: approved, with a cost line of an existing budget item; it paid
    // 150,00 of 503 and was reimbursed by receivable 9001 (100,00 of which 60,00 received).
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, "
    "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, SITUACAO_APROVACAO) "
    "VALUES (510, 1, 1, 10, 'AD-510', DATE '2026-09-01', DATE '2026-09-10', 800, 1, 1, 'A', 'A')",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (77, 'Adiantamentos')",
    "INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) "
    "VALUES (1, 510, 77, 800)",
    "INSERT INTO TORKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, "
    "SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (1, 503, 510, 150)",
    "INSERT INTO TORKA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
    "VALOR_ADIANTAMENTO) VALUES (1, 10, 510, 800)",
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, VALOR_PAGO, DATA_VENCIMENTO) "
    "VALUES (9001, 1, 100, 60, DATE '2026-12-01')",
    "INSERT INTO TORKA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 9001)",
    // Two electronic payments of 501 taken out of their batches (one with the 1899 "no date").
    "INSERT INTO TORKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NUMERO_PAGAMENTO, DATA_PAGAMENTO) VALUES (1, 33, DATE '2026-11-04')",
    "INSERT INTO TORKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, SEQUENCIAL_TITULO_PAGAR, "
    "SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, MODALIDADE_PAGAMENTO, SITUACAO_RETORNO, "
    "USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, DATA_BAIXA) VALUES (1, 501, 1, DATE '2026-11-04', 8, '41', 'R', 'ANA', "
    "TIMESTAMP '2026-11-04 16:00:00', DATE '1899-12-30')",
    "INSERT INTO TORKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, SEQUENCIAL_TITULO_PAGAR, "
    "SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, MODALIDADE_PAGAMENTO, SITUACAO_RETORNO, "
    "USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, DATA_BAIXA) VALUES (2, 501, 1, DATE '2026-11-04', 8, '41', 'O', 'BETO', "
    "TIMESTAMP '2026-11-06 09:00:00', DATE '2026-11-05')",
    // Conversion 900 of company 1: 502 and 503 became 505; 504 of company 2 is not listed.
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, "
    "NUMERO_TITULO, VALOR, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO) VALUES (504, 2, 2, 10, 'NF-504', 70, 1, 1)",
    "INSERT INTO TORKA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA_CONVERSAO, VALOR) "
    "VALUES (900, 1, DATE '2026-11-01', 550.5)",
    "INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (900, 502, 505)",
    "INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (900, 503, 505)",
    "INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (900, 504, 505)",
    // Cancelled settlements: two of the payable 501, one of a receivable with the same key.
    "INSERT INTO TORKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, ID_DOCUMENTO, DATA_CRIACAO, DATA, "
    "USUARIO, VALOR) VALUES (1, 'P', 501, TIMESTAMP '2026-11-07 10:00:00', DATE '2026-11-05', 'ANA', 400)",
    "INSERT INTO TORKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, ID_DOCUMENTO, DATA_CRIACAO, DATA, "
    "USUARIO, VALOR) VALUES (2, 'P', 501, TIMESTAMP '2026-11-08 10:00:00', DATE '2026-11-06', 'BETO', 1234.5)",
    "INSERT INTO TORKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, ID_DOCUMENTO, DATA_CRIACAO, DATA, "
    "USUARIO, VALOR) VALUES (3, 'R', 501, TIMESTAMP '2026-11-09 10:00:00', DATE '2026-11-06', 'EVA', 9)",
    // The approval rows of 501.
    "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
    "VALUES (11, 501, 'V', 'CARLA', TIMESTAMP '2026-10-02 09:00:00')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
    "VALUES (12, 501, 'R', 'DIRCEU', TIMESTAMP '2026-10-03 09:00:00')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
    "VALUES (13, 501, 'A', 'EVA', TIMESTAMP '2026-10-04 09:00:00')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
    "VALUES (14, 501, 'N', 'FABIO', TIMESTAMP '2026-10-05 09:00:00')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
    "VALUES (15, 501, 'X', 'GIL', TIMESTAMP '2026-10-06 09:00:00')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
    "VALUES (16, 502, 'A', 'EVA', TIMESTAMP '2026-10-04 09:00:00')",
};

class AbasTest : public VistasTest {
protected:
    void SetUp() override
    {
        VistasTest::SetUp();
        session->startTransaction();
        for (const char* linha : kLinhasAbas)
            session->execute(QString::fromUtf8(linha));
        session->commit();
    }
    // Column values of every row, "|"-joined per row.
    static QStringList Linhas(db::Query& q, std::initializer_list<const char*> campos)
    {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            for (const char* campo : campos)
                c << q.FieldByName(QLatin1String(campo)).DisplayText().trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(AbasTest, TheInvoicesOfATitleComeFromItsOwnInvoiceOrItsDueDates)
{
    ConsultasTituloPagar c;
    c.Abre(501);
    EXPECT_EQ(Linhas(c.Q_NotaEntrada, {"SEQUENCIAL_NOTA_ENTRADA", "CATEGORIA", "VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO", "ORDEM_COMPRA"}),
              (QStringList{QStringLiteral("7001|3 - Matéria-prima|1.000,00|1.000,00|0,00|12/2026, 45/2026")}));
    // The invoice is told by its own number, species, series and issue date, not by its key.
    EXPECT_EQ(Linhas(c.Q_NotaEntrada, {"NOTA_ENTRADA", "ESPECIE", "SERIE", "DATA_EMISSAO"}),
              (QStringList{QStringLiteral("87002|NFP|3|28/09/2026")}));
    c.Abre(502);
    // Paid by a due date of 7002, whose other due date an advance paid.
    EXPECT_EQ(Linhas(c.Q_NotaEntrada, {"SEQUENCIAL_NOTA_ENTRADA", "CATEGORIA", "VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}),
              (QStringList{QStringLiteral("7002||500,00|300,00|200,00")}));
    EXPECT_DOUBLE_EQ(c.TotalPagoNotas(), 300);
    // A title paid through a cattle settlement lists the settlement's invoices instead.
    Executa(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO) VALUES (1)"));
    Executa(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 501)"));
    Executa(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 7002)"));
    c.Abre(501);
    EXPECT_EQ(Linhas(c.Q_NotaEntrada, {"SEQUENCIAL_NOTA_ENTRADA", "VALOR_PAGO"}), (QStringList{QStringLiteral("7002|500,00")}));
}

TEST_F(AbasTest, AnAdvanceCountsWhatItCompensatedAndWhatWasReimbursed)
{
    ConsultasTituloPagar c;
    c.Abre(510);
    // 200,00 by a due date and 150,00 paid of 503; 60,00 of the reimbursing receivable received.
    EXPECT_EQ(Linhas(c.Q_Total, {"VALOR_TITULO", "COMPENSADO", "RESSARCIDO", "SALDO"}),
              (QStringList{QStringLiteral("800,00|350,00|60,00|390,00")}));
    EXPECT_EQ(Linhas(c.Q_TipoBaixa, {"NUMERO_TITULO", "RAZAO_SOCIAL", "VALOR_PAGO"}),
              (QStringList{QStringLiteral("NF-503|JOAO DA SILVA|150,00")}));
    // A refused advance keeps only the settlements it paid.
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'R' WHERE SEQUENCIAL_TITULO_PAGAR = 510"));
    c.Abre(510);
    EXPECT_EQ(Linhas(c.Q_Total, {"COMPENSADO", "RESSARCIDO", "SALDO"}), (QStringList{QStringLiteral("150,00|0,00|650,00")}));
    // Any other title has no advance totals.
    c.Abre(501);
    EXPECT_TRUE(c.Q_Total.IsEmpty());
    // The advances that paid 503.
    c.Abre(503);
    EXPECT_EQ(Linhas(c.Q_TitulosAdiantamento, {"CHAVE", "NUMERO_TITULO", "VALOR", "VALOR_PAGO"}),
              (QStringList{QStringLiteral("510|AD-510|800,00|150,00")}));
    EXPECT_DOUBLE_EQ(c.TotalPagoAdiantamentos(), 150);
}

TEST_F(AbasTest, TheCancellationsAndTheApprovalHistoryOfATitle)
{
    ConsultasTituloPagar c;
    c.Abre(501);
    // Newest cancellation first; the 1899 settlement date is no date.
    EXPECT_EQ(Linhas(c.Q_HistoricoCancelamentoPagFor, {"NUMERO_PAGAMENTO", "MODALIDADE_PAGAMENTO", "SITUACAO_RETORNO",
                                                       "USUARIO_CANCELAMENTO"}),
              (QStringList{QStringLiteral("33|41|OK|BETO"), QStringLiteral("33|41|Rejeitado|ANA")}));
    c.Q_HistoricoCancelamentoPagFor.First();
    EXPECT_EQ(c.Q_HistoricoCancelamentoPagFor.FieldByName(QStringLiteral("DATA_BAIXA")).DisplayText(), QStringLiteral("05/11/2026"));
    c.Q_HistoricoCancelamentoPagFor.Last();
    EXPECT_TRUE(c.Q_HistoricoCancelamentoPagFor.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull());
    EXPECT_EQ(Linhas(c.Q_HistoricoCancelamento, {"USUARIO", "VALOR"}),
              (QStringList{QStringLiteral("BETO|1.234,50"), QStringLiteral("ANA|400,00")}));
    EXPECT_EQ(Linhas(c.Q_HistoricoAprovacao, {"TIPO", "USUARIO"}),
              (QStringList{QStringLiteral("Criação|ANA"), QStringLiteral("Visto|CARLA"), QStringLiteral("Redirecionada|DIRCEU"),
                           QStringLiteral("Aprovação|EVA"), QStringLiteral("Não Aprovado|FABIO"), QStringLiteral("Pendente|GIL")}));
    EXPECT_EQ(ConsultasTituloPagar::QtdeAprovacao(1), 2);
    EXPECT_EQ(ConsultasTituloPagar::QtdeAprovacao(2), 0);
}

TEST_F(AbasTest, AConversionListsItsOriginsAndTheTitlesItCreatedInItsCompany)
{
    ConsultasTituloPagar c;
    c.Abre(505);
    EXPECT_DOUBLE_EQ(c.Conversao(), 900);
    EXPECT_EQ(Linhas(c.Q_ConversaoOrigem, {"CHAVE", "NUMERO_TITULO", "VALOR", "ESP", "CONVERSAO"}),
              (QStringList{QStringLiteral("502|NF-502|300,00|DUP|900"), QStringLiteral("503|NF-503|250,50|DUP|900")}));
    EXPECT_EQ(Linhas(c.Q_ConversaoDestino, {"CHAVE", "VALOR"}), (QStringList{QStringLiteral("505|500,00")}));
    // An origin sees its conversion's origins but no new titles: its tab stays hidden.
    c.Abre(502);
    EXPECT_EQ(c.Q_ConversaoOrigem.RecordCount(), 2);
    EXPECT_TRUE(c.Q_ConversaoDestino.IsEmpty());
    c.Abre(501);
    EXPECT_DOUBLE_EQ(c.Conversao(), 0);
    EXPECT_TRUE(c.Q_ConversaoOrigem.IsEmpty());
}

// The editor opened read-only from the worklist: each tab shows or hides by its rows, the
// grids are filled and readable, pictures of the tabs are taken (TORKA_CAPTURA_TELAS names a
// folder), and closing writes nothing.
struct CasoEditor {
    double titulo;
    bool pagFor, conversao, adiantamentos;
    const char* rotuloNotas;
};

TEST_F(AbasTest, TheEditorShowsEachTabByWhatItHoldsAndWritesNothing)
{
    InstalaAbaHistoricoPagamento();
    struct Remove {
        ~Remove() { InstalaAbaHistorico(nullptr); }
    } remove;
    const CasoEditor casos[] = {
        {501, true, false, false, "Nota Entrada"},
        {505, false, true, false, "Nota Entrada"},
        {503, false, false, true, "Nota Entrada"},
        {510, false, false, false, "Compensação"},
    };
    const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
    for (const CasoEditor& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        const auto antes = session->totalChanges();
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&caso, &pasta](ui::Form& form) {
            auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            auto* aba = dynamic_cast<AbaHistoricoPagamento*>(editor.historico.get());
            ASSERT_NE(aba, nullptr);
            ASSERT_NE(aba->relacionadas, nullptr);
            auto* t = editor.tela.get();
            EXPECT_EQ(t->TabSheet7->TabVisible(), caso.pagFor);
            EXPECT_EQ(t->tbs_Conversao->TabVisible(), caso.conversao);
            EXPECT_EQ(t->tabTitulosAdiantamento->TabVisible(), caso.adiantamentos);
            EXPECT_TRUE(t->tbsHistoricoAprovacao->TabVisible());  // the company needs two approvals
            EXPECT_EQ(t->PageControl1->tabText(t->PageControl1->indexOf(t->TabSheet6)), QString::fromUtf8(caso.rotuloNotas));
            EXPECT_TRUE(t->DBGrid7->isEnabled());
            editor.resize(1100, 640);
            const auto foto = [&](ui::TabSheet* pagina, const QString& nome) {
                t->PageControl1->SetActivePage(pagina);
                QCoreApplication::processEvents();
                if (!pasta.isEmpty())
                    editor.grab().save(pasta + QStringLiteral("/abas_%1_%2.png").arg(caso.titulo).arg(nome));
            };
            if (caso.titulo == 501) {
                // The tabs' grids take their columns from the editor's file.
                EXPECT_EQ(t->DBGrid5->ColumnCount(), 10);
                EXPECT_EQ(t->grdConversaoDestino->ColumnCount(), 11);
                EXPECT_EQ(t->grdHistoricoAprovacao->Column(2).Width, 150);
                EXPECT_EQ(t->DBGrid2->Column(1).Caption, QStringLiteral("Objeto Custo"));
                EXPECT_EQ(t->DBGrid4->ColumnCount(), 7);
                EXPECT_EQ(t->cxGridAnexos->Column(0).Width, 420);
                ASSERT_EQ(aba->DBGrid1->ColumnCount(), 17);
                EXPECT_EQ(aba->DBGrid1->Column(7).Caption, QStringLiteral("Líquido"));
                EXPECT_EQ(editor.FindComponent("pMoedaNacional"), aba->pMoedaNacional);
                EXPECT_EQ(t->lblTotalValorPago->text(), QStringLiteral("Valor Pago: 1.000,00"));
                // The grid's "Nota Entrada" is the invoice's number (87002), not its key (7001).
                const QAbstractItemModel* notas = t->DBGrid5->model();
                ASSERT_NE(notas, nullptr);
                EXPECT_EQ(notas->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nota Entrada"));
                EXPECT_EQ(notas->index(0, 0).data().toString().trimmed(), QStringLiteral("87002"));
                EXPECT_EQ(aba->lbOriginal->text(), QStringLiteral("Original: 1.000,00"));
                EXPECT_EQ(aba->lbMoedaNacional->text(), QStringLiteral("Moeda Nacional (R$) "));
                EXPECT_EQ(aba->lbEmAberto->text(), QStringLiteral("Em Aberto: 0,00"));  // settled
                EXPECT_FALSE(aba->ExibePaineisMoeda);
                EXPECT_FALSE(aba->pCotacao->isVisibleTo(t->TabSheet3));
                foto(t->TabSheet6, QStringLiteral("notas"));
                foto(t->TabSheet7, QStringLiteral("pagfor"));
                foto(t->tbHistoricoCancelamentoBaixa, QStringLiteral("cancelamento"));
                foto(t->tbsHistoricoAprovacao, QStringLiteral("aprovacao"));
                EXPECT_EQ(aba->relacionadas->consultas.Q_HistoricoAprovacao.RecordCount(), 6);
            } else if (caso.titulo == 505) {
                // The header is the focused destination title's: 505 itself, of 500,00 (the
                // conversion's 550,50 is not shown).
                EXPECT_EQ(t->lblConversao->text(), QStringLiteral("Conversão: 900    Data: 01/11/2026    Valor: 500,00"));
                EXPECT_TRUE(aba->pCotacao->isVisibleTo(t->TabSheet3));
                EXPECT_TRUE(aba->pMoedaEstrangeira->isVisibleTo(t->TabSheet3));
                foto(t->tbs_Conversao, QStringLiteral("conversao"));
                foto(t->TabSheet3, QStringLiteral("historico"));
            } else if (caso.titulo == 503) {
                EXPECT_EQ(t->lblTotalPagoAdiantamento->text(), QStringLiteral("Total Pago: 150,00"));
                foto(t->tabTitulosAdiantamento, QStringLiteral("adiantamentos"));
            } else {
                EXPECT_TRUE(t->pnlTotal->isVisibleTo(t->TabSheet6));
                EXPECT_EQ(t->lblAdiantamentoSaldo->text(), QStringLiteral("Saldo: 390,00"));
                // No payment yet: the open value is the title's updated value.
                EXPECT_EQ(aba->Q_Baixa.RecordCount(), 0);
                EXPECT_EQ(aba->lbEmAberto->text(),
                          QStringLiteral("Em Aberto: ") +
                              FormatFloat(QStringLiteral("##,###,##0.00"),
                                          editor.MainTable->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat()));
                foto(t->TabSheet6, QStringLiteral("compensacao"));
            }
            editor.B_Sair->Click();
        });
        EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, caso.titulo, false));
        EXPECT_EQ(session->totalChanges(), antes);
    }
}

TEST_F(AbasTest, TheDueDatesButtonOpensTheSelectedInvoice)
{
    InstalaAbaHistoricoPagamento();
    struct Remove {
        ~Remove() { InstalaAbaHistorico(nullptr); }
    } remove;
    int aberta = 0;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&aberta](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        auto* aba = dynamic_cast<AbaHistoricoPagamento*>(editor.historico.get());
        ASSERT_NE(aba, nullptr);
        aba->relacionadas->MostraVencimentos = [&aberta](int nota) { aberta = nota; };
        editor.tela->SpeedButton6->Click();
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 502, false));
    EXPECT_EQ(aberta, 7002);
}

TEST_F(AbasTest, TheInvoiceAttachmentsButtonListsTheSelectedInvoicesFiles)
{
    session->execute(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, "
                        "NOME_ARQUIVO) VALUES (1, 7002, 'DANFE', 'danfe.pdf')"));
    InstalaAbaHistoricoPagamento();
    struct Remove {
        ~Remove() { InstalaAbaHistorico(nullptr); }
    } remove;
    QString arquivos;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        ASSERT_TRUE(editor.tela->B_AnexosNotaEntrada->isEnabled());
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](ui::Form& lista) {
            auto& q = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(lista).Q_NotaEntradaAnexos;
            for (q.First(); !q.Eof(); q.Next())
                arquivos += q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
            lista.Close();
        });
        editor.tela->B_AnexosNotaEntrada->Click();
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 502, false));
    EXPECT_EQ(arquivos, QStringLiteral("danfe.pdf"));
    // A title without invoices has nothing to list.
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        EXPECT_FALSE(editor.tela->B_AnexosNotaEntrada->isEnabled());
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 503, false));
}

// "Alterar" of the list: once the editor has closed, its totals are read again for the title,
// so they show what was saved meanwhile (the advance 510's value), not what the editor read
// when it opened.
TEST_F(AbasTest, TheEditorsTotalsAreReadAgainOnceItCloses)
{
    InstalaAbaHistoricoPagamento();
    struct Remove {
        ~Remove() { InstalaAbaHistorico(nullptr); }
    } remove;
    TF_Titulo_Pagar lista;
    lista.dados.AbreTitulo(510);
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        session->execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET VALOR = 900 WHERE SEQUENCIAL_TITULO_PAGAR = 510"));
        editor.MainTable->Cancel();
        editor.B_Sair->Click();
    });
    lista.B_Altera->Click();
    auto* aba = dynamic_cast<AbaHistoricoPagamento*>(lista.F_Titulo_Pagar_Detalhe->historico.get());
    ASSERT_NE(aba, nullptr);
    ASSERT_TRUE(aba->relacionadas);
    const db::Query& total = aba->relacionadas->consultas.Q_Total;
    ASSERT_TRUE(total.Active());
    ASSERT_FALSE(total.IsEmpty());
    EXPECT_EQ(total.FieldByName(QStringLiteral("VALOR_TITULO")).AsFloat(), 900);
}

} // namespace
} // namespace torka::payables::views::testing
