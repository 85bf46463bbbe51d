// The receipts of receivable titles over the fixture's database: the default values
// of each write-off kind, the single-title, bank, cheque and conversion receipts with
// their rows and the titles' balances, a failure half-way leaving nothing, and the
// cancellations undoing exactly what a receipt wrote.
#include "RecebimentoFixture.h"

#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/LiquidacoesRecebidas.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"

namespace torka::receivables::testing {
namespace {

using namespace receipts;

Currency reais(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

// --- default values (no database) --------------------------------------------------

TEST(ValoresPadrao, SurchargesAndDiscountsFollowTheFlags)
{
    struct Caso {
        const char* nome;
        int diasAtraso;
        bool multa1, mora1, multa2, mora2;
        std::optional<QDate> dataDesconto;
        bool descontoAte1, abatimento2;
        const char *bruto, *acrescimo1, *acrescimo2, *desconto1, *desconto2, *liquido;
    };
    const QDate base(2026, 3, 10);
    // Open 200,00 with a 4,00 rebate: without a slot for the rebate the gross is what is to
    // be received, 196,00 (the rebate is the customer's all the same).
    const Caso casos[] = {
        {"overdue, slot 1 takes fine and interest", 3, true, true, false, false, {}, false, false, "196", "23", "0", "0", "0", "219"},
        {"fine flagged in both slots is charged once", 3, true, true, true, false, {}, false, false, "196", "23", "0", "0", "0", "219"},
        {"interest in slot 2 only", 3, true, false, false, true, {}, false, false, "196", "20", "3", "0", "0", "219"},
        {"not overdue: no surcharge whatever the flags", 0, true, true, true, true, {}, false, false, "196", "0", "0", "0", "0", "196"},
        {"discount up to its date", 0, false, false, false, false, base, true, false, "196", "0", "0", "9,8", "0", "186,2"},
        {"one day late: no discount, the rebate stays", 0, false, false, false, false, base.addDays(-1), true, true, "200", "0", "0", "0", "4", "196"},
        {"no discount date: never a discount", 0, false, false, false, false, {}, true, false, "196", "0", "0", "0", "0", "196"},
    };
    for (const Caso& c : casos) {
        TituloAberto t;
        t.titulo = 1;
        t.valorAberto = reais("200");
        t.valorMulta = reais("20");
        t.valorMora = reais("3");
        t.diasAtraso = c.diasAtraso;
        t.dataDesconto = c.dataDesconto;
        t.descontoPercentual = 5;
        t.abatimento = reais("4");
        ParametrosRecebimento p;
        p.acrescimoMulta[0] = c.multa1;
        p.acrescimoMora[0] = c.mora1;
        p.acrescimoMulta[1] = c.multa2;
        p.acrescimoMora[1] = c.mora2;
        p.descontoAte[0] = c.descontoAte1;
        p.descontoAbatimento[1] = c.abatimento2;
        const LinhaRecebimento l = LinhaPadrao(t, p, base, 1);
        EXPECT_EQ(l.bruto, reais(c.bruto)) << c.nome;
        EXPECT_EQ(l.valor(Slot::Acrescimo1), reais(c.acrescimo1)) << c.nome;
        EXPECT_EQ(l.valor(Slot::Acrescimo2), reais(c.acrescimo2)) << c.nome;
        EXPECT_EQ(l.valor(Slot::Desconto1), reais(c.desconto1)) << c.nome;
        EXPECT_EQ(l.valor(Slot::Desconto2), reais(c.desconto2)) << c.nome;
        EXPECT_EQ(l.liquido, reais(c.liquido)) << c.nome;
    }
}

TEST(ValoresPadrao, TheValueRuleWorksFromTheTypedSide)
{
    LinhaRecebimento l;
    l.bruto = reais("100");
    l.valor(Slot::Acrescimo1) = reais("2");
    l.valor(Slot::Desconto2) = reais("0,5");
    AtualizaValor(l, true);
    EXPECT_EQ(l.liquido, reais("101,5"));
    l.liquido = reais("90");
    AtualizaValor(l, false);
    EXPECT_EQ(l.bruto, reais("88,5"));
    EXPECT_EQ(FaltaConta(l), QStringLiteral("Falta Conta Acréscimo 1 !"));
    l.conta(Slot::Acrescimo1) = 4100;
    EXPECT_EQ(FaltaConta(l), QStringLiteral("Falta Conta Desconto 2 !"));
}

// --- settlement and single-title receipt ----------------------------------------------

TEST_F(RecebimentoTest, WriteOffTypesAreReadWithTheirKindAndPermission)
{
    TipoBaixaLido t;
    EXPECT_TRUE(LeTipoBaixa(2, t));
    ASSERT_NE(t.tipo, nullptr);
    EXPECT_EQ(t.tipo->caminho, CaminhoBaixa::Banco);
    EXPECT_TRUE(LeTipoBaixa(7, t));
    EXPECT_EQ(t.tipo, nullptr);  // a letter the receipts do not take
    EXPECT_FALSE(LeTipoBaixa(8, t));  // MARIA's type
    EXPECT_FALSE(LeTipoBaixa(99, t));
    EXPECT_THROW(PreparaLiquidacao(tipo(7), {500}, 1, base()), ERecebimentoRecusado);
}

TEST_F(RecebimentoTest, TheWorkRowsGetTheDatabasesFiguresAtTheBaseDate)
{
    const auto prontas = PreparaLiquidacao(tipo(2), {503, 504}, 1, base());
    ASSERT_EQ(prontas.size(), 2u);
    // 503: 3 days overdue, 2% fine of 1000 and 1.00 a day into slot 1.
    EXPECT_EQ(prontas[0].bruto, reais("1000"));
    EXPECT_EQ(prontas[0].valor(Slot::Acrescimo1), reais("23"));
    EXPECT_EQ(prontas[0].liquido, reais("1023"));
    EXPECT_EQ(prontas[0].conta(Slot::Acrescimo1), 4100);
    EXPECT_EQ(prontas[0].conta(Slot::Desconto1), std::nullopt);  // no amount, no account
    // 504: 5% up to the base date and the rebate.
    EXPECT_EQ(prontas[1].valor(Slot::Desconto1), reais("10"));
    EXPECT_EQ(prontas[1].valor(Slot::Desconto2), reais("4"));
    EXPECT_EQ(prontas[1].liquido, reais("186"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO WHERE CONTA_ACRESCIMO1 IS NULL")), 1);
}

TEST_F(RecebimentoTest, ASpeciesThatRefusesTheTypeStopsTheSettlement)
{
    try {
        PreparaLiquidacao(tipo(6), {504}, 1, base());
        FAIL();
    } catch (const ERecebimentoRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança "
                                              "do(s) título(s): NF-504!"));
    }
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
    EXPECT_THROW(PreparaLiquidacao(tipo(1), {502}, 2, base()), ERecebimentoRecusado);
}

TEST_F(RecebimentoTest, ACashReceiptSettlesTheTitleOnceOnly)
{
    const auto prontas = PreparaLiquidacao(tipo(1), {500}, 1, base());
    ASSERT_EQ(prontas.size(), 1u);
    const double chave = GravaRecebimentoUnico(prontas[0]);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                                    "CONTA_ACRESCIMO1, USUARIO FROM TORKA_FIN.RECEBIMENTO_FATURA")),
              QStringList{QStringLiteral("500|1|100|100||JOAO")});
    EXPECT_EQ(aberto(500), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') || ' ' || CODIGO_TIPO_BAIXA || ' ' || "
                                   "USUARIO_BAIXA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 500"))
                  .AsString(),
              QStringLiteral("10/03/2026 1 JOAO"));
    EXPECT_GT(chave, 0);
    // The same work row confirmed again (a second station, a double click): refused.
    EXPECT_THROW(GravaRecebimentoUnico(prontas[0]), ERecebimentoRecusado);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA")), 1);
}

TEST_F(RecebimentoTest, EachSingleTitleKindWritesItsReceiptAndSettlesTheTitle)
{
    struct Caso {
        int tipo, titulo;
        const char* bruto;  // empty: the defaults
        const char* linha;
        const char* abertoDepois;
        bool liquidado;
    };
    const Caso casos[] = {
        {1, 503, "", "503|1|1000|1023|23|4100", "0", true},      // cash, overdue: fine and interest in slot 1
        {6, 500, "", "500|6|100|100|0|", "0", true},             // payroll deduction
        {1, 501, "20", "501|1|20|20|0|", "30,5", false},         // a part received: the title stays open
        {5, 502, "0", "502|5|0|0|0|", "0,25", true},             // cancellation settles whatever it received
    };
    for (const Caso& c : casos) {
        auto l = PreparaLiquidacao(tipo(c.tipo), {static_cast<double>(c.titulo)}, 1, base()).at(0);
        if (*c.bruto) {
            l.bruto = reais(c.bruto);
            AtualizaValor(l, true);
        }
        const double chave = GravaRecebimentoUnico(l);
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                                        "NVL(ACRESCIMO1, 0), CONTA_ACRESCIMO1 FROM TORKA_FIN.RECEBIMENTO_FATURA "
                                        "WHERE SEQUENCIAL_RECEBIMENTO_FATURA = %1").arg(chave)),
                  QStringList{QString::fromLatin1(c.linha)})
            << c.titulo;
        EXPECT_EQ(aberto(c.titulo), QString::fromUtf8(c.abertoDepois)) << c.titulo;
        EXPECT_EQ(Valor(QStringLiteral("SELECT DATA_BAIXA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(c.titulo))
                      .isNull(),
                  !c.liquidado)
            << c.titulo;
    }
}

TEST_F(RecebimentoTest, ACancellationInsideTheCallersTransactionIsNotCommitted)
{
    const double chave = GravaRecebimentoUnico(PreparaLiquidacao(tipo(1), {500}, 1, base()).at(0));
    database->StartTransaction();
    EXPECT_TRUE(CancelaLiquidacao(TipoLiquidacao::Fatura, chave, [](const QString&) { return true; }));
    EXPECT_TRUE(database->InTransaction());
    EXPECT_EQ(aberto(500), QStringLiteral("100"));
    database->Rollback();
    EXPECT_EQ(aberto(500), QStringLiteral("0"));
}

TEST_F(RecebimentoTest, ASingleTitleReceiptFailingHalfWayLeavesNothing)
{
    const QStringList antes = retrato();
    const auto prontas = PreparaLiquidacao(tipo(1), {500}, 1, base());
    EXPECT_THROW(GravaRecebimentoUnico(prontas[0], [](const char* passo) {
        if (QByteArray(passo) == "recebimento")
            throw Exception(QStringLiteral("falha provocada"));
    }),
                 Exception);
    EXPECT_EQ(retrato(), antes);
}

// --- bank receipt ------------------------------------------------------------------------

DadosRecebimentoBanco dadosBanco()
{
    DadosRecebimentoBanco d;
    d.conta = QStringLiteral("12345");
    d.historico = QStringLiteral("10");
    d.especie = QStringLiteral("DEP");
    d.documento = QStringLiteral("DIVERSOS");
    d.data = QDate(2026, 3, 11);
    return d;
}

TEST_F(RecebimentoTest, ABankReceiptOfTwoCompaniesWritesOneMovementEach)
{
    PreparaLiquidacao(tipo(2), {500, 501, 502}, 1, base());
    const auto movimentos = ConfirmaRecebimentoBanco(dadosBanco(), 2, 1);
    ASSERT_EQ(movimentos.size(), 2u);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_EMPRESA, VALOR, ORIGEM, SEQUENCIAL_CONTA_CORRENTE, "
                                    "TO_CHAR(DATA, 'DD/MM/YYYY'), CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO "
                                    "FROM TORKA_FIN.MOVIMENTO_BANCARIO ORDER BY CODIGO_EMPRESA")),
              (QStringList{QStringLiteral("1|150,5|R|5|11/03/2026|10|DEP|DIVERSOS"),
                           QStringLiteral("2|0,25|R|5|11/03/2026|10|DEP|DIVERSOS")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT R.SEQUENCIAL_TITULO_RECEBER, M.CODIGO_EMPRESA, R.VALOR_BRUTO, R.VALOR_LIQUIDO, "
                                    "TO_CHAR(R.DATA, 'DD/MM/YYYY'), NVL(TO_CHAR(R.CONTA_ACRESCIMO1), 'nulo') "
                                    "FROM TORKA_FIN.RECEBIMENTO_TITULO R, TORKA_FIN.MOVIMENTO_BANCARIO M "
                                    "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO ORDER BY 1")),
              (QStringList{QStringLiteral("500|1|100|100|11/03/2026|nulo"), QStringLiteral("501|1|50,5|50,5|11/03/2026|nulo"),
                           QStringLiteral("502|2|0,25|0,25|11/03/2026|nulo")}));
    for (int t : {500, 501, 502})
        EXPECT_EQ(aberto(t), QStringLiteral("0")) << t;
    // The work rows carry their movement and the movement's date.
    EXPECT_EQ(linhas(QStringLiteral("SELECT W.SEQUENCIAL_TITULO_RECEBER, M.CODIGO_EMPRESA, TO_CHAR(W.DATA, 'DD/MM/YYYY') "
                                    "FROM WORK_RECEBIMENTO W, TORKA_FIN.MOVIMENTO_BANCARIO M WHERE "
                                    "M.SEQUENCIAL_MOVIMENTO_BANCARIO = W.SEQUENCIAL_MOVIMENTO_BANCARIO ORDER BY 1")),
              (QStringList{QStringLiteral("500|1|11/03/2026"), QStringLiteral("501|1|11/03/2026"),
                           QStringLiteral("502|2|11/03/2026")}));
}

TEST_F(RecebimentoTest, ABankReceiptChecksItsFieldsBeforeWritingAnything)
{
    const QStringList antes = retrato();
    struct Caso {
        const char* nome;
        std::function<void(DadosRecebimentoBanco&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no account", [](DadosRecebimentoBanco& d) { d.conta.clear(); }, "Número de Conta Corrente Inválido !"},
        {"no species", [](DadosRecebimentoBanco& d) { d.especie.clear(); }, "Falta Dados !"},
        {"history not a number", [](DadosRecebimentoBanco& d) { d.historico = QStringLiteral("1O"); }, "Histórico Inexistente !"},
        {"inactive account", [](DadosRecebimentoBanco& d) { d.conta = QStringLiteral("99999"); }, "Número de Conta Corrente Inválido !"},
        {"account the type does not permit", [](DadosRecebimentoBanco& d) { d.conta = QStringLiteral("77777"); }, "Número de Conta Corrente Inválido !"},
    };
    PreparaLiquidacao(tipo(2), {500}, 1, base());
    for (const Caso& c : casos) {
        DadosRecebimentoBanco d = dadosBanco();
        c.muda(d);
        try {
            ConfirmaRecebimentoBanco(d, 2, 1);
            ADD_FAILURE() << c.nome;
        } catch (const ERecebimentoRecusado& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
    // Another company's account: accepted unless the local company is enforced.
    DadosRecebimentoBanco outra = dadosBanco();
    outra.conta = QStringLiteral("55555");
    EXPECT_TRUE(ValidaConta(outra.conta, 2, 1).has_value());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_EMPRESA_LOCAL = 1"));
    EXPECT_FALSE(ValidaConta(outra.conta, 2, 1).has_value());
    EXPECT_EQ(retrato(), antes);
    work::Esvazia();
    EXPECT_THROW(ConfirmaRecebimentoBanco(dadosBanco(), 2, 1), ERecebimentoRecusado);  // no rows
}

TEST_F(RecebimentoTest, ADocumentAlreadyUsedIsRefusedWhenDocumentsAreSequential)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1"));
    PreparaLiquidacao(tipo(2), {500}, 1, base());
    DadosRecebimentoBanco d = dadosBanco();
    d.chaveAntecipada = ChaveAntecipada();
    ASSERT_TRUE(d.chaveAntecipada);
    d.documento = QString::number(*d.chaveAntecipada, 'f', 0);
    const auto movimentos = ConfirmaRecebimentoBanco(d, 2, 1);
    EXPECT_EQ(movimentos, std::vector<double>{*d.chaveAntecipada});
    PreparaLiquidacao(tipo(2), {501}, 1, base());
    try {
        ConfirmaRecebimentoBanco(d, 2, 1);
        FAIL();
    } catch (const ERecebimentoRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
    }
}

// With sequential documents the run itself keeps them unique: the second company's
// movement takes its own key as its document, and a receipt of the same document again
// is refused whichever movement holds it.
TEST_F(RecebimentoTest, SequentialDocumentsStayUniqueAcrossTheCompaniesMovements)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1"));
    PreparaLiquidacao(tipo(2), {500, 501, 502}, 1, base());
    DadosRecebimentoBanco d = dadosBanco();
    d.chaveAntecipada = ChaveAntecipada();
    ASSERT_TRUE(d.chaveAntecipada);
    d.documento = QString::number(*d.chaveAntecipada, 'f', 0);
    const auto movimentos = ConfirmaRecebimentoBanco(d, 2, 1);
    ASSERT_EQ(movimentos.size(), 2u);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_EMPRESA, DOCUMENTO FROM TORKA_FIN.MOVIMENTO_BANCARIO ORDER BY CODIGO_EMPRESA")),
              (QStringList{QStringLiteral("1|") + d.documento, QStringLiteral("2|") + QString::number(movimentos[1], 'f', 0)}));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(DISTINCT DOCUMENTO) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 2);
    // The second movement's document typed again.
    PreparaLiquidacao(tipo(2), {503}, 1, base());
    const QStringList antes = retrato();
    d.chaveAntecipada.reset();
    d.documento = QString::number(movimentos[1], 'f', 0);
    EXPECT_THROW(ConfirmaRecebimentoBanco(d, 2, 1), ERecebimentoRecusado);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(RecebimentoTest, ABankReceiptFailingAtAnyStepLeavesNothing)
{
    for (const char* ponto : {"movimento", "recebimento", "fim"}) {
        PreparaLiquidacao(tipo(2), {500, 501, 502}, 1, base());
        const QStringList antes = retrato();
        const QStringList work = linhas(QStringLiteral("SELECT * FROM WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
        int vezes = 0;
        EXPECT_THROW(ConfirmaRecebimentoBanco(dadosBanco(), 2, 1,
                                              [&](const char* passo) {
                                                  if (QByteArray(passo) == ponto && ++vezes == 2)
                                                      throw Exception(QStringLiteral("falha provocada"));
                                                  if (QByteArray(ponto) == "fim" && QByteArray(passo) == "fim")
                                                      throw Exception(QStringLiteral("falha provocada"));
                                              }),
                     Exception)
            << ponto;
        EXPECT_EQ(retrato(), antes) << ponto;
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER")), work) << ponto;
    }
}

TEST_F(RecebimentoTest, InsideTheCallersTransactionNothingIsCommitted)
{
    PreparaLiquidacao(tipo(2), {500}, 1, base());
    database->StartTransaction();
    ConfirmaRecebimentoBanco(dadosBanco(), 2, 1);
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 0);
    EXPECT_EQ(aberto(500), QStringLiteral("100"));
}

// --- cheques ------------------------------------------------------------------------------

ChequeRecebido cheque(const RecebimentoCheque& r, const char* valor)
{
    ChequeRecebido c = r.NovoCheque();
    c.banco = Variant(341);
    c.agencia = QStringLiteral("0001");
    c.conta = QStringLiteral("123456");
    c.numero = QStringLiteral("000101");
    c.vencimentoOriginal = QDate(2026, 4, 10);
    c.valor = reais(valor);
    return c;
}

TEST_F(RecebimentoTest, ChequesMustAddUpToTheTitles)
{
    PreparaLiquidacao(tipo(3), {505}, 1, base());
    RecebimentoCheque r(3, 1, base());
    EXPECT_EQ(r.NovoCheque().valor, reais("300"));  // the first cheque takes the total
    r.Adiciona(cheque(r, "100"), base());
    EXPECT_EQ(r.NovoCheque().valor, Currency());
    r.Adiciona(cheque(r, "100"), base());
    r.Adiciona(cheque(r, "99,99"), base());
    const QStringList antes = retrato();
    try {
        r.Confirma(QStringLiteral("12345"));
        FAIL();
    } catch (const ERecebimentoRecusado& e) {
        EXPECT_EQ(e.Message(), MensagemTotaisCheque());
    }
    EXPECT_EQ(retrato(), antes);
    r.Altera(2, cheque(r, "100"));
    const auto recebimentos = r.Confirma(QStringLiteral("12345"));
    EXPECT_EQ(recebimentos.size(), 1u);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CONTA_CORRENTE = 5")), 3);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LINK_RECEBIMENTO_CHEQUE")), 3);
    EXPECT_EQ(aberto(505), QStringLiteral("0"));
}

TEST_F(RecebimentoTest, SeveralTitlesTakeOneChequeLinkedToEachReceipt)
{
    PreparaLiquidacao(tipo(3), {500, 501, 502}, 1, base());
    RecebimentoCheque r(3, 1, base());
    r.Adiciona(cheque(r, "150,75"), base());
    EXPECT_FALSE(r.PodeAdicionar());
    EXPECT_THROW(r.Adiciona(cheque(r, "1"), base()), ERecebimentoRecusado);
    r.Confirma(QStringLiteral("12345"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO, C.VALOR, C.CODIGO_CLIENTE "
                                    "FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE R, TORKA_FIN.LINK_RECEBIMENTO_CHEQUE L, "
                                    "TORKA_FIN.CHEQUE_PRE C WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE "
                                    "AND C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE ORDER BY 1")),
              (QStringList{QStringLiteral("500|100|150,75|100"), QStringLiteral("501|50,5|150,75|100"),
                           QStringLiteral("502|0,25|150,75|100")}));
}

TEST_F(RecebimentoTest, AChequeReceiptFailingHalfWayLeavesNothing)
{
    PreparaLiquidacao(tipo(3), {500, 501}, 1, base());
    const QStringList antes = retrato();
    RecebimentoCheque r(3, 1, base());
    r.Adiciona(cheque(r, "150,5"), base());
    int vezes = 0;
    EXPECT_THROW(r.Confirma(QStringLiteral("12345"), [&](const char* passo) {
        if (QByteArray(passo) == "recebimento" && ++vezes == 2)
            throw Exception(QStringLiteral("falha provocada"));
    }),
                 Exception);
    EXPECT_EQ(retrato(), antes);
}

TEST_F(RecebimentoTest, CancellingAChequeSettlementUndoesAllOfIt)
{
    const QStringList antes = retrato();
    PreparaLiquidacao(tipo(3), {505}, 1, base());
    RecebimentoCheque r(3, 1, base());
    r.Adiciona(cheque(r, "200"), base());
    r.Adiciona(cheque(r, "100"), base());
    r.Confirma(QStringLiteral("12345"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LINK_RECEBIMENTO_CHEQUE")), 2);
    const double primeiro = Valor(QStringLiteral("SELECT MIN(SEQUENCIAL_CHEQUE_PRE) FROM TORKA_FIN.CHEQUE_PRE")).AsFloat();
    EXPECT_TRUE(CancelaLiquidacao(TipoLiquidacao::Cheque, primeiro, [](const QString&) { return true; }));
    EXPECT_EQ(retrato(), antes);
}

// --- conversion ---------------------------------------------------------------------------

TEST_F(RecebimentoTest, AConversionAndItsCancellationLeaveTheDatabaseAsBefore)
{
    const QStringList antes = retrato();
    PreparaLiquidacao(tipo(4), {500, 501}, 1, base());
    ASSERT_EQ(ClientesDaLiquidacao(), 1);
    ConversaoTitulos c;
    EXPECT_EQ(c.TotalOrigem(), reais("150,5"));
    NovoTitulo primeiro = c.Novo();
    EXPECT_EQ(primeiro.valor, reais("150,5"));
    EXPECT_EQ(primeiro.especie, QStringLiteral("NPR"));
    primeiro.valor = reais("100");
    primeiro.vencimento = QDate(2026, 4, 10);
    c.Adiciona(primeiro);
    NovoTitulo segundo = c.Novo();
    EXPECT_EQ(segundo.valor, reais("50,5"));
    segundo.vencimento = QDate(2026, 5, 10);
    c.Adiciona(segundo);
    EXPECT_EQ(c.Novo().valor, Currency());
    const double conversao = c.Confirma();
    ASSERT_EQ(c.NovasChaves().size(), 2u);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(SEQUENCIAL_TITULO_ORIGEM), COUNT(SEQUENCIAL_TITULO_DESTINO) "
                                    "FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER")),
              QStringList{QStringLiteral("2|2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT T.VALOR, S.CODIGO_ESPECIE, T.ORIGEM, T.CODIGO_CLIENTE, T.NUMERO_TITULO_BANCO "
                                    "FROM TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S WHERE "
                                    "S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND T.SEQUENCIAL_TITULO_RECEBER >= 100000 "
                                    "ORDER BY 1")),
              (QStringList{QStringLiteral("50,5|NPR|D|100|."), QStringLiteral("100|NPR|D|100|.")}));
    EXPECT_EQ(aberto(500), QStringLiteral("0"));
    EXPECT_EQ(aberto(501), QStringLiteral("0"));

    // A note received in the meantime blocks the cancellation.
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = 1 WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                .arg(c.NovasChaves()[0], 0, 'f', 0));
    const auto sim = [](const QString&) { return true; };
    EXPECT_THROW(CancelaLiquidacao(TipoLiquidacao::Conversao, conversao, sim), ERecebimentoRecusado);
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                .arg(c.NovasChaves()[0], 0, 'f', 0));
    EXPECT_TRUE(CancelaLiquidacao(TipoLiquidacao::Conversao, conversao, sim));
    EXPECT_EQ(retrato(), antes);
}

TEST_F(RecebimentoTest, AConversionIsRefusedUnlessItsTotalsMatch)
{
    ConversaoTitulos vazia;
    EXPECT_THROW(vazia.Confirma(), ERecebimentoRecusado);
    PreparaLiquidacao(tipo(4), {500}, 1, base());
    ConversaoTitulos c;
    try {
        c.Confirma();
        FAIL();
    } catch (const ERecebimentoRecusado& e) {
        EXPECT_EQ(e.Message(), MensagemTotaisConversao());
    }
    NovoTitulo n = c.Novo();
    n.empenho = Variant(301);  // an expense commitment
    c.Adiciona(n);
    EXPECT_THROW(c.Confirma(), ERecebimentoRecusado);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 6);
}

// Under a unified chart a new note's account must be an active financial account at the
// last level of the company's chart: a summary account is refused and nothing is written.
TEST_F(RecebimentoTest, AConversionUnderAUnifiedChartTakesOnlyLastLevelAccounts)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1"));
    PreparaLiquidacao(tipo(4), {500}, 1, base());
    ConversaoTitulos c;
    NovoTitulo n = c.Novo();
    n.vencimento = QDate(2026, 4, 10);
    n.empenho = Variant(303);  // a revenue account with a child account
    c.Adiciona(n);
    try {
        c.Confirma();
        FAIL();
    } catch (const ERecebimentoRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                              "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
    }
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 6);
    ConversaoTitulos folha;
    NovoTitulo m = folha.Novo();
    m.vencimento = QDate(2026, 4, 10);
    m.empenho = Variant(300);
    folha.Adiciona(m);
    folha.Confirma();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 7);
}

// --- settled receipts ---------------------------------------------------------------------

TEST_F(RecebimentoTest, TheSettledListShowsOneRowPerSettlement)
{
    GravaRecebimentoUnico(PreparaLiquidacao(tipo(1), {503}, 1, base())[0]);
    PreparaLiquidacao(tipo(2), {500, 501}, 1, base());
    ConfirmaRecebimentoBanco(dadosBanco(), 2, 1);
    Comando c(QString::fromUtf8(kSqlLiquidacoes));
    db::Query& q = c.dia(QStringLiteral("DATA_INICIAL"), DateTime::fromDate(2026, 3, 1))
                       .dia(QStringLiteral("DATA_FINAL"), DateTime::fromDate(2026, 3, 31))
                       .numero(QStringLiteral("EMPRESA"), 0.0)
                       .numero(QStringLiteral("LOCAL"), 1.0)
                       .numero(QStringLiteral("TIPO_BAIXA"), 0.0)
                       .abre();
    QStringList vistos;
    for (; !q.Eof(); q.Next())
        vistos << q.FieldByName(QStringLiteral("ESPECIE")).AsString() + QLatin1Char('|') +
                      q.FieldByName(QStringLiteral("VALOR")).AsString();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("T I T|1023"), QStringLiteral("DEP|150,5")}));
}

TEST_F(RecebimentoTest, TakingATitleOutOfAMovementKeepsTheRest)
{
    PreparaLiquidacao(tipo(2), {500, 501, 503}, 1, base());
    const double movimento = ConfirmaRecebimentoBanco(dadosBanco(), 2, 1).at(0);
    // 503 also had a partial cash receipt of its own before: it must survive.
    const auto sim = [](const QString&) { return true; };
    EXPECT_FALSE(RetiraTituloDoMovimento(movimento, 500, [](const QString&) { return false; }));
    EXPECT_TRUE(RetiraTituloDoMovimento(movimento, 500, sim));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.MOVIMENTO_BANCARIO")).AsString(), QStringLiteral("1073,5"));
    EXPECT_EQ(aberto(500), QStringLiteral("100"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DATA_BAIXA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 500")).isNull());
    EXPECT_TRUE(RetiraTituloDoMovimento(movimento, 501, sim));
    EXPECT_TRUE(RetiraTituloDoMovimento(movimento, 503, sim));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 0);
}

TEST_F(RecebimentoTest, ATitleTakenOutKeepsItsOtherReceipts)
{
    // 503 received in part in cash (400.00), then the rest through the bank.
    auto parcial = PreparaLiquidacao(tipo(1), {503}, 1, base())[0];
    parcial.bruto = reais("400");
    parcial.valor(Slot::Acrescimo1) = Currency();
    AtualizaValor(parcial, true);
    GravaRecebimentoUnico(parcial);
    EXPECT_EQ(aberto(503), QStringLiteral("600"));
    PreparaLiquidacao(tipo(2), {503}, 1, base());
    const double movimento = ConfirmaRecebimentoBanco(dadosBanco(), 2, 1).at(0);
    EXPECT_EQ(aberto(503), QStringLiteral("0"));
    EXPECT_TRUE(RetiraTituloDoMovimento(movimento, 503, [](const QString&) { return true; }));
    EXPECT_EQ(aberto(503), QStringLiteral("600"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR_PAGO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 503")).AsString(),
              QStringLiteral("400"));
}

TEST_F(RecebimentoTest, CancellingAMovementUndoesItAndNeedsTheRight)
{
    const QStringList antes = retrato();
    PreparaLiquidacao(tipo(2), {500, 501, 502}, 1, base());
    const auto movimentos = ConfirmaRecebimentoBanco(dadosBanco(), 2, 1);
    const auto sim = [](const QString& texto) {
        EXPECT_EQ(texto, QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
        return true;
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 0 WHERE USERNAME = 'JOAO'"));
    EXPECT_THROW(CancelaLiquidacao(TipoLiquidacao::Movimento, movimentos[0], sim), ERecebimentoRecusado);
    EXPECT_THROW(RetiraTituloDoMovimento(movimentos[0], 500, sim), ERecebimentoRecusado);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'JOAO'"));
    // A failure half-way through the cancellation leaves the receipt whole.
    const QStringList recebido = retrato();
    EXPECT_THROW(CancelaLiquidacao(TipoLiquidacao::Movimento, movimentos[0], sim,
                                   [](const char* passo) {
                                       if (QByteArray(passo) == "recebimentos")
                                           throw Exception(QStringLiteral("falha provocada"));
                                   }),
                 Exception);
    EXPECT_EQ(retrato(), recebido);
    for (double m : movimentos)
        EXPECT_TRUE(CancelaLiquidacao(TipoLiquidacao::Movimento, m, sim));
    EXPECT_EQ(retrato(), antes);
}

TEST_F(RecebimentoTest, ChangingTheAccountsWritesOnlyTheAccounts)
{
    auto linha = PreparaLiquidacao(tipo(1), {503}, 1, base())[0];
    const double chave = GravaRecebimentoUnico(linha);
    const std::optional<double> contas[4] = {4200, 4100, 5100, std::nullopt};
    AlteraContasRecebimento(TipoLiquidacao::Fatura, chave, contas);
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, CONTA_ACRESCIMO1, "
                                    "NVL(TO_CHAR(CONTA_ACRESCIMO2), 'nulo'), NVL(TO_CHAR(CONTA_DESCONTO1), 'nulo') "
                                    "FROM TORKA_FIN.RECEBIMENTO_FATURA")),
              QStringList{QStringLiteral("1000|1023|23|4200|nulo|nulo")});
}

// Each kind of settlement is cancelled only by a user with the right, checked by the
// cancellation itself (whatever a screen enabled): without it nothing is asked and nothing
// changes; with it the database is as before the settlement.
TEST_F(RecebimentoTest, EveryCancellationChecksTheRightItself)
{
    struct Caso {
        const char* nome;
        TipoLiquidacao tipo;
        std::function<double(RecebimentoTest&)> liquida;
    };
    const Caso casos[] = {
        {"cash", TipoLiquidacao::Fatura,
         [](RecebimentoTest& t) { return GravaRecebimentoUnico(PreparaLiquidacao(t.tipo(1), {503}, 1, base())[0]); }},
        {"bank movement", TipoLiquidacao::Movimento,
         [](RecebimentoTest& t) {
             PreparaLiquidacao(t.tipo(2), {500, 501}, 1, base());
             return ConfirmaRecebimentoBanco(dadosBanco(), 2, 1).at(0);
         }},
        {"cheques", TipoLiquidacao::Cheque,
         [](RecebimentoTest& t) {
             PreparaLiquidacao(t.tipo(3), {505}, 1, base());
             RecebimentoCheque r(3, 1, base());
             r.Adiciona(cheque(r, "300"), base());
             r.Confirma(QStringLiteral("12345"));
             return t.Valor(QStringLiteral("SELECT MIN(SEQUENCIAL_CHEQUE_PRE) FROM TORKA_FIN.CHEQUE_PRE")).AsFloat();
         }},
        {"conversion", TipoLiquidacao::Conversao,
         [](RecebimentoTest& t) {
             PreparaLiquidacao(t.tipo(4), {500, 501}, 1, base());
             ConversaoTitulos c;
             NovoTitulo n = c.Novo();
             n.vencimento = QDate(2026, 4, 10);
             c.Adiciona(n);
             return c.Confirma();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList antes = retrato();
        Executa(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
        const double chave = c.liquida(*this);
        const QStringList liquidado = retrato();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 0 WHERE USERNAME = 'JOAO'"));
        bool perguntou = false;
        EXPECT_THROW(CancelaLiquidacao(c.tipo, chave, [&](const QString&) { return perguntou = true; }), ERecebimentoRecusado);
        EXPECT_FALSE(perguntou);
        EXPECT_EQ(retrato(), liquidado);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'JOAO'"));
        EXPECT_TRUE(CancelaLiquidacao(c.tipo, chave, [](const QString&) { return true; }));
        EXPECT_EQ(retrato(), antes);
    }
}

} // namespace
} // namespace torka::receivables::testing
