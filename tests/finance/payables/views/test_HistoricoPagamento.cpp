// The payment history of a title: the five sources in date order (a reversed payment twice,
// black and red), the documents and currencies, the liquidated totals per currency with the
// rows the panels show, and the printed history read back from its pages.
#include "VistasFixture.h"

#include "finance/payables/views/HistoricoPagamento.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

namespace torka::payables::views::testing {
namespace {

QStringList Linhas(db::Query& q)
{
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(q.FieldByName(QStringLiteral("DATA")).AsDateTime().toQDate().toString(QStringLiteral("dd/MM")))
                 .arg(q.FieldByName(QStringLiteral("ESTORNO")).AsInteger())
                 .arg(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed())
                 .arg(q.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat())
                 .arg(q.FieldByName(QStringLiteral("CIFRA")).AsString().trimmed())
                 .arg(q.FieldByName(QStringLiteral("CONCILIADO")).AsString().trimmed())
                 .arg(q.FieldByName(QStringLiteral("SITUACAO")).AsString());
    return r;
}

TEST_F(VistasTest, AReversedPaymentIsListedTwiceBlackThenRedBetweenThePayments)
{
    db::Query baixa;
    PreparaHistorico(baixa, 501);
    baixa.Open();
    EXPECT_EQ(Linhas(baixa), (QStringList{QStringLiteral("02/11|0|(DB) DOC-5|100|R$||Aprovado"),
                                          QStringLiteral("03/11|1|(CR) EST-5|100|R$||Aprovado"),
                                          QStringLiteral("05/11|0|(DB) DOC-1|400|R$||Aprovado"),
                                          QStringLiteral("20/11|0|(DB) DOC-2|600|R$|*|Aprovado")}));
    baixa.First();
    baixa.Next();
    EXPECT_EQ(CorDaLinha(baixa.FieldByName(QStringLiteral("ESTORNO")).AsInteger() == 1), QColor(Qt::red));
    EXPECT_EQ(CorDaLinha(false), QColor(Qt::black));
    // The third payment: its bank, its surcharges, the title's open value (settled: 0).
    baixa.Last();
    EXPECT_EQ(baixa.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(), 1);
    EXPECT_EQ(baixa.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), QStringLiteral("55555"));
    EXPECT_DOUBLE_EQ(baixa.FieldByName(QStringLiteral("ACRESCIMOS")).AsFloat(), 35);
    EXPECT_EQ(baixa.FieldByName(QStringLiteral("DESCRICAO_TIPO_BAIXA")).AsString(), QStringLiteral("Pagamento Bancário"));
    EXPECT_DOUBLE_EQ(baixa.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat(), 0);
    EXPECT_TRUE(QString::fromUtf8(kSqlBaixa).contains(QStringLiteral("/*FILTRO*/")));
}

TEST_F(VistasTest, InvoiceSettlementsAwaitingApprovalAndFromReceivablesAreNamedSo)
{
    Executa(QStringLiteral("INSERT INTO TORKA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, SITUACAO, DATA, "
                           "DATA_CRIACAO, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (1, 505, 'P', DATE '2026-11-27', "
                           "TIMESTAMP '2026-11-27 08:00:00', 1, 20)"));
    Executa(QStringLiteral("INSERT INTO TORKA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, SITUACAO, DATA, "
                           "CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (2, 505, 'A', DATE '2026-11-28', 1, 30)"));
    db::Query baixa;
    PreparaHistorico(baixa, 505);
    baixa.Open();
    // The US$ title: its payment in US$, the invoice settlement in the title's (first foreign)
    // currency from receivables, the pending one; the approved workflow row is not listed.
    EXPECT_EQ(Linhas(baixa), (QStringList{QStringLiteral("25/11|0|(DB) DOC-7|200|US$||Aprovado"),
                                          QStringLiteral("26/11|0|(DUP) NF-505|50|US$||Aprovado"),
                                          QStringLiteral("27/11|0|(DUP) NF-505|20|US$||Aguardando Aprovação")}));
    baixa.First();
    baixa.Next();
    EXPECT_EQ(baixa.FieldByName(QStringLiteral("DESCRICAO_ORIGEM_LANCAMENTO")).AsString(), QStringLiteral("Receber"));
    EXPECT_DOUBLE_EQ(baixa.FieldByName(QStringLiteral("VALOR_COTACAO")).AsFloat(), 0);
}

TEST_F(VistasTest, ASettlementThatAbatedAReturnInvoiceShowsItsNumber)
{
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, NUMERO_NOTA_SAIDA) VALUES (1, 4321)"));
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_PAGAMENTO_FATURA) VALUES (1, 1)"));
    db::Query baixa;
    PreparaHistorico(baixa, 505);
    baixa.Open();
    ASSERT_EQ(baixa.RecordCount(), 2);
    baixa.Last();
    EXPECT_EQ(baixa.FieldByName(QStringLiteral("DOCUMENTO")).AsString(), QStringLiteral("(DEV-NF: 4321)"));
}

// The liquidated rows per currency: which show, with which caption, and their amounts.
TEST(TotaisHistoricoTest, TheRowsFollowTheCurrenciesPaid)
{
    ConfiguracaoMoedas semEstrangeira;
    semEstrangeira.MoedaNacional = 1;
    ConfiguracaoMoedas comDolar = semEstrangeira;
    comDolar.MoedaEstrangeira1 = 2;
    comDolar.CifraEstrangeira1 = QStringLiteral("US$");
    const auto reais = [](double v) { return Currency::fromDouble(v); };
    struct Caso {
        const char* nome;
        ConfiguracaoMoedas config;
        long long moedaTitulo;
        std::vector<PagamentoMoeda> pagamentos;
        QString cifra1, cifra2;
        bool e1, e2;
        const char* legenda1;
        double nacional, liquidado1, liquidado2;
    };
    const std::vector<Caso> casos = {
        {"national only, no foreign currency set", semEstrangeira, 1, {{1, reais(100)}, {0, reais(50)}}, {}, {}, false, false, "", 150, 0, 0},
        {"national payments, a first foreign currency set", comDolar, 1, {{1, reais(100)}}, {}, {}, true, false, "Liquidado (US$) ", 100, 0, 0},
        {"paid once in US$", comDolar, 2, {{2, reais(200)}, {1, reais(50)}}, QStringLiteral("US$"), {}, true, false, "Liquidado (US$) ", 50, 200, 0},
        {"two foreign currencies", semEstrangeira, 1, {{3, reais(10)}, {4, reais(20)}, {3, reais(5)}}, QStringLiteral("€"), QStringLiteral("£"),
         true, true, "Liquidado (€) ", 0, 15, 20},
        {"an invoice settlement of a US$ title counts as US$", comDolar, 2, {{0, reais(50), true}}, {}, {}, true, false,
         "Liquidado (US$) ", 0, 50, 0},
    };
    for (const Caso& c : casos) {
        const TotaisHistorico t = CalculaTotais(c.pagamentos, c.moedaTitulo, c.config, c.cifra1, c.cifra2);
        EXPECT_TRUE(t.NacionalVisivel) << c.nome;
        EXPECT_EQ(t.Estrangeira1Visivel, c.e1) << c.nome;
        EXPECT_EQ(t.Estrangeira2Visivel, c.e2) << c.nome;
        EXPECT_EQ(t.LegendaEstrangeira1, QString::fromUtf8(c.legenda1)) << c.nome;
        EXPECT_EQ(t.LiquidadoNacional, reais(c.nacional)) << c.nome;
        EXPECT_EQ(t.Liquidado1, reais(c.liquidado1)) << c.nome;
        EXPECT_EQ(t.Liquidado2, reais(c.liquidado2)) << c.nome;
    }
}

TEST_F(VistasTest, TheTotalsOfATitleReadTheDatabase)
{
    const TotaisHistorico nacional = LeTotais(*database, 501);
    EXPECT_EQ(nacional.LiquidadoNacional, Currency::fromDouble(1000));
    EXPECT_FALSE(nacional.Estrangeira2Visivel);
    const TotaisHistorico dolar = LeTotais(*database, 505);
    EXPECT_EQ(dolar.Liquidado1, Currency::fromDouble(250));  // the US$ payment and the US$ title's settlement
    EXPECT_EQ(dolar.LegendaEstrangeira1, QStringLiteral("Liquidado (US$) "));
    EXPECT_EQ(dolar.SufixoMoedaEstrangeira, QStringLiteral(" (US$) "));
}

TEST_F(VistasTest, ThePrintedHistoryListsEveryRowWithTheTitleAndTheTotals)
{
    HistoricoImpresso historico(*database, 501);
    const report::PreparedReport pronto = historico.relatorio.Prepare();
    ASSERT_EQ(pronto.PageCount(), 1);
    const QString textos = pronto.PageTexts(0).join(QLatin1Char('\n'));
    for (const char* esperado : {"Histórico Pagamento", "Empresa: 1 - FRIGORIFICO DEMO LTDA", "Título: NF-501",
                                 "Fornecedor: 10 - FORNECEDOR ALFA LTDA", "Vencimento: 10/11/2026", "Valor: 1.000,00",
                                 "Conc.", "Acréscimos", "Usuário", "(DB) DOC-5", "(CR) EST-5", "02/11/2026", "600,00", "35,00",
                                 "Liquidado", "1.000,00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.toStdString();
    // The reversal's cells are red, the others black.
    int vermelhas = 0;
    for (const report::PreparedItem* item : pronto.ItemsNamed(0, QStringLiteral("txtDOCUMENTO")))
        if (pronto.Styles.at(static_cast<size_t>(item->Style)).Color == QColor(Qt::red))
            ++vermelhas;
    EXPECT_EQ(vermelhas, 1);
    // A national title paid in reais, with a first foreign currency configured: its line at 0.
    EXPECT_EQ(textos.count(QStringLiteral("Liquidado (US$) ")), 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("0,00")));
}

TEST_F(VistasTest, PrintingAnEmptyHistorySaysThereIsNothing)
{
    db::Query baixa;
    PreparaHistorico(baixa, 503);
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 503"));
    baixa.Open();
    dialogs.ExpectMessage(QStringLiteral("Não há Dados para Imprimir! "));
    ImprimeHistorico(baixa, 503);
}

} // namespace
} // namespace torka::payables::views::testing

#include "finance/payables/views/AbaHistoricoPagamento.h"
#include "finance/payables/views/AberturasAprovacao.h"
#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QCoreApplication>
#include <functional>

namespace torka::payables::views::testing {
namespace {

// The editor's "Histórico Pagamento" tab on a title with a reversal, and a picture of it
// (TORKA_CAPTURA_TELAS names a folder to write it into).
TEST_F(VistasTest, TheEditorsHistoryTabListsThePaymentsAndTheirTotals)
{
    InstalaAbaHistoricoPagamento();
    struct Remove {
        ~Remove() { InstalaAbaHistorico(nullptr); }
    } remove;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        auto* aba = dynamic_cast<AbaHistoricoPagamento*>(editor.historico.get());
        ASSERT_NE(aba, nullptr);
        EXPECT_EQ(aba->Q_Baixa.RecordCount(), 4);
        EXPECT_TRUE(aba->sql_baixa.contains(QStringLiteral("/*FILTRO*/")));
        EXPECT_EQ(aba->lbLiquidadoNacional->text(), QStringLiteral("Liquidado: 1.000,00"));
        EXPECT_EQ(aba->lbLiquidado1->text(), QStringLiteral("Liquidado (US$) 0,00"));
        EXPECT_FALSE(aba->lbLiquidado2->isVisibleTo(aba->pMoedaEstrangeira));
        editor.tela->PageControl1->SetActivePage(editor.tela->TabSheet3);
        editor.resize(1100, 640);
        QCoreApplication::processEvents();
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!pasta.isEmpty())
            editor.grab().save(pasta + QStringLiteral("/historico_pagamento.png"));
        editor.B_Sair->Click();
    });
    EXPECT_TRUE(AbreTituloPagarConsulta(nullptr, 501, false));
}

// A title with payments keeps its currency; its payments outside modalities are what the
// modality grid reads (a reversal taken back, a modality's payment left out).
TEST_F(VistasTest, APaidTitleKeepsItsCurrencyAndSumsItsPaymentsOutsideModalities)
{
    InstalaAbaHistoricoPagamento();
    struct Remove {
        ~Remove() { InstalaAbaHistorico(nullptr); }
    } remove;
    auto abre = [this](double chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& script) {
        TF_Titulo_Pagar lista;
        lista.dados.AbreTitulo(chave);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
            auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            script(editor);
            editor.MainTable->Cancel();
            editor.B_Sair->Click();
        });
        lista.B_Altera->Click();
    };
    abre(503, [this](TF_Titulo_Pagar_Detalhe& editor) {
        EXPECT_FALSE(editor.tela->DBEdit4->isEnabled());
        EXPECT_FALSE(editor.tela->b_indice->isEnabled());
        EXPECT_DOUBLE_EQ(editor.ValorPagoSemModalidade(), 100);
        session->execute(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_TITULO SET ID_TITULO_PAGAR_MODALIDADE = 1 "
                                        "WHERE SEQUENCIAL_PAGAMENTO_TITULO = 4"));
        EXPECT_DOUBLE_EQ(editor.ValorPagoSemModalidade(), 0);
        auto* aba = dynamic_cast<AbaHistoricoPagamento*>(editor.historico.get());
        ASSERT_NE(aba, nullptr);
        EXPECT_EQ(aba->Q_Baixa.RecordCount(), 1);  // the tab still lists every payment
    });
    abre(501, [](TF_Titulo_Pagar_Detalhe& editor) { EXPECT_DOUBLE_EQ(editor.ValorPagoSemModalidade(), 1000); });
    session->execute(QStringLiteral("DELETE FROM TORKA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 503"));
    abre(503, [](TF_Titulo_Pagar_Detalhe& editor) { EXPECT_TRUE(editor.tela->DBEdit4->isEnabled()); });
}

} // namespace
} // namespace torka::payables::views::testing
