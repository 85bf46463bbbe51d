// The receipt history of a title's editor over receipts written by the receipt
// operations themselves: a bank movement, post-dated cheques, a cash receipt, a
// conversion's origin, the title's own write-off, and what a cancellation leaves.
// Each receipt is one line with its own value, and the totals add each once.
#include "RecebimentoFixture.h"

#include "finance/receivables/ConsultasTituloReceber.h"
#include "finance/receivables/HistoricoTituloReceber.h"
#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/LiquidacoesRecebidas.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"

namespace torka::receivables::testing {
namespace {

using namespace receipts;

Currency emReais(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

class HistoricoRecebimentos : public RecebimentoTest {
public:
    // The history's lines of a title as "ESPECIE|DOCUMENTO|BANCO|CONTA|TIPO|VALOR|ACRESCIMOS|
    // DESCONTOS|VALOR_LIQUIDO|CIFRA|SITUACAO".
    QStringList historico(double titulo)
    {
        HistoricoRecebimento h;
        h.Abre(titulo);
        QStringList out;
        for (h.Q_Baixa.First(); !h.Q_Baixa.Eof(); h.Q_Baixa.Next()) {
            QStringList campos;
            for (const char* c : {"ESPECIE", "DOCUMENTO", "BANCO", "CONTA", "TIPO_BAIXA", "VALOR", "ACRESCIMOS", "DESCONTOS",
                                  "VALOR_LIQUIDO", "CIFRA", "SITUACAO"})
                campos << h.Q_Baixa.FieldValues(QString::fromLatin1(c)).AsString();
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }

    static DadosRecebimentoBanco banco()
    {
        DadosRecebimentoBanco d;
        d.conta = QStringLiteral("12345");
        d.historico = QStringLiteral("10");
        d.especie = QStringLiteral("DEP");
        d.documento = QStringLiteral("DEP-77");
        d.data = QDate(2026, 3, 11);
        return d;
    }

    static ChequeRecebido cheque(const RecebimentoCheque& r, const char* numero, const char* valor)
    {
        ChequeRecebido c = r.NovoCheque();
        c.banco = Variant(341);
        c.agencia = QStringLiteral("0001");
        c.conta = QStringLiteral("123456");
        c.numero = QString::fromLatin1(numero);
        c.vencimentoOriginal = QDate(2026, 4, 10);
        c.valor = emReais(valor);
        return c;
    }
};

TEST_F(HistoricoRecebimentos, EachReceiptKindIsOneLineWithItsOwnValue)
{
    struct Caso {
        const char* nome;
        std::function<void(HistoricoRecebimentos&)> recebe;
        double titulo;
        QStringList linhas;
        qint64 recebidoCentavos;
    };
    const Caso casos[] = {
        {"bank movement of two titles: each its own line, the movement's document and account",
         [](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(2), {500, 501}, 1, base());
             ConfirmaRecebimentoBanco(banco(), 2, 1);
         },
         500,
         {QStringLiteral("DEP|DEP-77|341|12345|2|100|0|0|100|R$|Aprovação")},
         10000},
        {"three cheques for one title: one line, never three times its value",
         [](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(3), {505}, 1, base());
             RecebimentoCheque r(3, 1, base());
             r.Adiciona(cheque(r, "000101", "100"), base());
             r.Adiciona(cheque(r, "000102", "100"), base());
             r.Adiciona(cheque(r, "000103", "100"), base());
             r.Confirma(QStringLiteral("12345"));
         },
         505,
         {QStringLiteral("PRE|000101|341|123456|3|300|0|0|300|R$|Aprovação")},
         30000},
        {"cash receipt of an overdue title: fine and interest as surcharges",
         [](HistoricoRecebimentos& t) { GravaRecebimentoUnico(PreparaLiquidacao(t.tipo(1), {503}, 1, base()).at(0)); },
         503,
         {QStringLiteral("FAT|NF-503|0|0|1|1000|23|0|1023|R$|Aprovação")},
         102300},
        {"the origins of a conversion: a receipt of the conversion type each",
         [](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(4), {500, 501}, 1, base());
             ConversaoTitulos c;
             NovoTitulo n = c.Novo();
             n.vencimento = QDate(2026, 4, 10);
             c.Adiciona(n);
             c.Confirma();
         },
         501,
         {QStringLiteral("FAT|NF-501|0|0|4|50,5|0|0|50,5|R$|Aprovação")},
         5050},
        {"a title written off by hand, without any receipt row: its own write-off",
         [](HistoricoRecebimentos& t) {
             t.Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE, CODIGO_TIPO_BAIXA = 5, "
                                      "VALOR_RECEBIDO = 50.5 WHERE SEQUENCIAL_TITULO_RECEBER = 501"));
         },
         501,
         {QStringLiteral("BAI|NF-501|0|0|5|50,5|0|0|50,5|R$|Aprovação")},
         5050},
        {"an open title: nothing",
         [](HistoricoRecebimentos&) {},
         500,
         {},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
        c.recebe(*this);
        EXPECT_EQ(historico(c.titulo), c.linhas);
        // A receipt shows who entered it and when.
        HistoricoRecebimento h;
        h.Abre(c.titulo);
        for (h.Q_Baixa.First(); !h.Q_Baixa.Eof(); h.Q_Baixa.Next()) {
            if (h.Q_Baixa.FieldValues(QStringLiteral("ESPECIE")).AsString() == QLatin1String("BAI"))
                continue;
            EXPECT_EQ(h.Q_Baixa.FieldValues(QStringLiteral("USUARIO")).AsString(), QStringLiteral("JOAO"));
            EXPECT_FALSE(h.Q_Baixa.FieldValues(QStringLiteral("DATA_CRIACAO")).isNull());
        }
        EXPECT_EQ(SomaRecebido(c.titulo).nacional.cents(), c.recebidoCentavos);
        EXPECT_EQ(SomaRecebido(c.titulo).dolar.cents(), c.recebidoCentavos);
        // Undo what the case wrote so the next one starts from open titles.
        for (const char* t : {"LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE", "RECEBIMENTO_TITULO",
                              "MOVIMENTO_BANCARIO", "RECEBIMENTO_FATURA", "ITEM_CONVERSAO_RECEBER", "CONVERSAO_TITULO_RECEBER"})
            Executa(QStringLiteral("DELETE FROM TORKA_FIN.%1").arg(QString::fromLatin1(t)));
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 505"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_PAGO = 0, VALOR_RECEBIDO = NULL, "
                               "CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL"));
    }
}

TEST_F(HistoricoRecebimentos, ATitleReceivedInPartsShowsEveryPartAndTheirSum)
{
    // Part of 503 in cash, the rest through the bank: two lines, and the write-off line
    // never comes back beside them.
    auto caixa = PreparaLiquidacao(tipo(1), {503}, 1, base()).at(0);
    caixa.bruto = emReais("400");
    AtualizaValor(caixa, true);
    GravaRecebimentoUnico(caixa);
    Executa(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
    PreparaLiquidacao(tipo(2), {503}, 1, base());
    ConfirmaRecebimentoBanco(banco(), 2, 1);
    const QStringList linhas = historico(503);
    ASSERT_EQ(linhas.size(), 2) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("FAT|NF-503|0|0|1|400|23|0|423|"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("DEP|DEP-77|341|12345|2|600|"))) << linhas[1].toStdString();
    const ResumoRecebido soma = SomaRecebido(503);
    const qint64 liquidoBanco = Valor(QStringLiteral("SELECT VALOR_LIQUIDO FROM TORKA_FIN.RECEBIMENTO_TITULO")).AsCurrency().cents();
    EXPECT_EQ(soma.nacional.cents(), 42300 + liquidoBanco);
}

// "Código Transação": the settlement transaction that wrote the title off with a type of
// the line's kind, or, for a cheque line, the one that wrote its cheque off; empty
// without one. A transaction of another kind or another title is not taken.
TEST_F(HistoricoRecebimentos, EachLineShowsTheTransactionThatSettledIt)
{
    auto caixa = PreparaLiquidacao(tipo(1), {503}, 1, base()).at(0);
    caixa.bruto = emReais("400");
    AtualizaValor(caixa, true);
    GravaRecebimentoUnico(caixa);
    Executa(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
    PreparaLiquidacao(tipo(2), {503}, 1, base());
    ConfirmaRecebimentoBanco(banco(), 2, 1);
    Executa(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
    PreparaLiquidacao(tipo(3), {505}, 1, base());
    RecebimentoCheque r(3, 1, base());
    r.Adiciona(cheque(r, "000101", "300"), base());
    r.Confirma(QStringLiteral("12345"));
    const int chequePre = Conta(QStringLiteral("SELECT SEQUENCIAL_CHEQUE_PRE FROM TORKA_FIN.CHEQUE_PRE"));
    const auto codigos = [](double titulo) {
        HistoricoRecebimento h;
        h.Abre(titulo);
        QStringList out;
        for (h.Q_Baixa.First(); !h.Q_Baixa.Eof(); h.Q_Baixa.Next())
            out << h.Q_Baixa.FieldValues(QStringLiteral("ESPECIE")).AsString() + QLatin1Char('=') +
                       h.Q_Baixa.FieldValues(QStringLiteral("ID_TRANSACAO_LIQUIDACAO")).AsString();
        return out;
    };
    EXPECT_EQ(codigos(503), (QStringList{QStringLiteral("FAT="), QStringLiteral("DEP=")}));
    EXPECT_EQ(codigos(505), QStringList{QStringLiteral("PRE=")});
    // Transactions: 70 wrote 503 off in cash (kind "D"), 71 and then 72 through the bank
    // ("B"), 73 wrote the cheque off, 74 wrote title 500 off in cash.
    struct Transacao {
        int id, tipoBaixa;
        const char* titulo;
        const char* cheque;
    };
    const QString ch = QString::number(chequePre);
    const Transacao transacoes[] = {{70, 1, "503", "NULL"}, {71, 2, "503", "NULL"}, {72, 2, "503", "NULL"},
                                    {73, 3, "NULL", nullptr}, {74, 1, "500", "NULL"}};
    for (const Transacao& t : transacoes) {
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, DATA) VALUES (%1, SYSDATE)").arg(t.id));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, "
                               "CODIGO_TIPO_BAIXA) VALUES (%1, %2, %3)").arg(t.id + 100).arg(t.id).arg(t.tipoBaixa));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_BAIXAS_EFETUADAS, ID_TRANSACAO_TIPO_BAIXA, "
                               "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) VALUES (%1, %2, %3, %4)")
                    .arg(t.id + 200).arg(t.id + 100).arg(QString::fromLatin1(t.titulo))
                    .arg(t.cheque ? QString::fromLatin1(t.cheque) : ch));
    }
    EXPECT_EQ(codigos(503), (QStringList{QStringLiteral("FAT=70"), QStringLiteral("DEP=72")}));
    EXPECT_EQ(codigos(505), QStringList{QStringLiteral("PRE=73")});
    EXPECT_EQ(Conta(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(500, 'D') FROM DUAL")), 74);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(500, 'B') FROM DUAL")).isNull());
}

// An invoice receipt still waiting for approval is listed as such and adds nothing to what
// was received; one already approved or refused in the workflow is not listed from there.
TEST_F(HistoricoRecebimentos, AReceiptAwaitingApprovalIsShownButNotCounted)
{
    auto caixa = PreparaLiquidacao(tipo(1), {503}, 1, base()).at(0);
    caixa.bruto = emReais("400");
    AtualizaValor(caixa, true);
    GravaRecebimentoUnico(caixa);
    for (const char* linha : {"1, 503, 'P', 1, 250, 250", "2, 503, 'A', 1, 90, 90", "3, 503, 'R', 1, 70, 70"})
        Executa(QStringLiteral("INSERT INTO TORKA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, "
                               "SITUACAO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, USUARIO) "
                               "VALUES (%1, TO_DATE('12/03/2026', 'DD/MM/YYYY'), 'JOAO')").arg(QString::fromLatin1(linha)));
    const QStringList linhas = historico(503);
    ASSERT_EQ(linhas.size(), 2) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("FAT|NF-503|0|0|1|400|23|0|423|"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("|Aprovação"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("FAT|NF-503|0|0|1|250|0|0|250|"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("|Aguardando Aprovação"))) << linhas[1].toStdString();
    EXPECT_EQ(SomaRecebido(503).nacional.cents(), 42300);
    EXPECT_EQ(SomaRecebido(503).dolar.cents(), 42300);
}

TEST_F(HistoricoRecebimentos, ACancelledSettlementLeavesNoLineBehind)
{
    PreparaLiquidacao(tipo(3), {505}, 1, base());
    RecebimentoCheque r(3, 1, base());
    r.Adiciona(cheque(r, "000101", "300"), base());
    const auto recebimentos = r.Confirma(QStringLiteral("12345"));
    ASSERT_EQ(historico(505).size(), 1);
    const double chequePre = Valor(QStringLiteral("SELECT SEQUENCIAL_CHEQUE_PRE FROM TORKA_FIN.CHEQUE_PRE")).AsFloat();
    ASSERT_TRUE(CancelaLiquidacao(TipoLiquidacao::Cheque, chequePre, [](const QString&) { return true; }));
    EXPECT_EQ(historico(505), QStringList{});
    EXPECT_EQ(SomaRecebido(505).nacional.cents(), 0);
    (void)recebimentos;
}

TEST_F(HistoricoRecebimentos, AForeignCurrencyTitleCountsInItsCurrency)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET MOEDA_ESTRANGEIRA1 = 2"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 500"));
    GravaRecebimentoUnico(PreparaLiquidacao(tipo(1), {500}, 1, base()).at(0));
    ASSERT_EQ(historico(500).size(), 1);
    EXPECT_TRUE(historico(500)[0].endsWith(QStringLiteral("|US$|Aprovação")));
    const ResumoRecebido soma = SomaRecebido(500);
    EXPECT_EQ(soma.estrangeira1.cents(), 10000);
    EXPECT_EQ(soma.nacional.cents(), 0);
}

TEST_F(HistoricoRecebimentos, ABankReceiptInAnotherCurrencyIsCountedAndCaptionedInIt)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'EURO', 'EUR')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = 0"));
    PreparaLiquidacao(tipo(2), {500, 501}, 1, base());
    ConfirmaRecebimentoBanco(banco(), 2, 1);
    Executa(QStringLiteral("UPDATE TORKA_FIN.RECEBIMENTO_TITULO SET MOEDA_RECEBIMENTO = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 500"));
    ASSERT_EQ(historico(500).size(), 1);
    EXPECT_TRUE(historico(500)[0].endsWith(QStringLiteral("|100|EUR|Aprovação")));

    // Nothing in the configured foreign currency: its total is the received one's.
    ResumoRecebido r = SomaRecebido(500);
    EXPECT_EQ(r.moedaInternacional1, 3);
    EXPECT_EQ(r.nacional.cents(), 0);
    EXPECT_EQ(r.estrangeira1.cents(), 10000);
    EXPECT_EQ(r.cifraEstrangeira1, QStringLiteral("EUR"));
    EXPECT_EQ(r.cifraEstrangeira2, QString());
    EXPECT_EQ(r.cifraNacional, QStringLiteral("R$"));

    // A title without foreign receipts keeps the configured currency's row at zero.
    r = SomaRecebido(501);
    EXPECT_EQ(r.moedaInternacional1, 0);
    EXPECT_EQ(r.nacional.cents(), 5050);
    EXPECT_EQ(r.estrangeira1.cents(), 0);
    EXPECT_EQ(r.cifraEstrangeira1, QStringLiteral("US$"));

    // Counting by international currency: only the received currencies, however configured.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CONTA_MOEDA_INTERNACIONAL = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.RECEBIMENTO_TITULO SET MOEDA_RECEBIMENTO = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 500"));
    r = SomaRecebido(500);
    EXPECT_EQ(r.estrangeira1.cents(), 10000);
    EXPECT_EQ(r.cifraEstrangeira1, QStringLiteral("US$"));
    r = SomaRecebido(501);
    EXPECT_EQ(r.estrangeira1.cents(), 0);
    EXPECT_EQ(r.cifraEstrangeira1, QString());
}

TEST_F(HistoricoRecebimentos, AnInvoiceReceiptShowsWhatItsSettlementCarried)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, NUMERO_COMPROVANTE_RETENCAO, DATA_PAGAMENTO, "
                           "NUMERO_FATURA, ORIGEM_LANCAMENTO) VALUES (41, 500, 1, 60, 60, DATE '2026-03-11', 'RET-9', "
                           "DATE '2026-03-10', 'FAT-12', 'CPG')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, ORIGEM_LANCAMENTO) "
                           "VALUES (42, 500, 1, 40, 40, DATE '2026-03-12', 'LTR')"));
    HistoricoRecebimento h;
    h.Abre(500);
    QStringList linhas;
    for (h.Q_Baixa.First(); !h.Q_Baixa.Eof(); h.Q_Baixa.Next()) {
        const auto& q = h.Q_Baixa;
        linhas << QStringList{q.FieldValues(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO")).AsString().trimmed(),
                              q.FieldValues(QStringLiteral("DATA_PAGAMENTO")).isNull()
                                  ? QString()
                                  : q.FieldValues(QStringLiteral("DATA_PAGAMENTO")).AsDateTime().toQDate().toString(Qt::ISODate),
                              q.FieldValues(QStringLiteral("NUMERO_FATURA")).AsString().trimmed(),
                              q.FieldValues(QStringLiteral("DESCRICAO_ORIGEM_LANCAMENTO")).AsString()}
                      .join(QLatin1Char('|'));
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("RET-9|2026-03-10|FAT-12|Pagar"), QStringLiteral("|||Receber")}));
}

// An invoice receipt of 90,00 on title 500, with or without an exchange-contract movement,
// for a title in the national currency, in the first foreign one, and in a foreign currency
// the configuration does not name.
struct CasoCambio {
    const char* nome;
    int indice;
    const char* movimento;  // "valor taxa", or nullptr without movement
    long long nacional, estrangeira1, dolar;  // cents
};

class ResumoComCambio : public HistoricoRecebimentos, public ::testing::WithParamInterface<CasoCambio> {};

TEST_P(ResumoComCambio, TheTotalsFollowTheExchangeContract)
{
    const CasoCambio& c = GetParam();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET MOEDA_ESTRANGEIRA1 = 2"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_INDICE = %1 WHERE SEQUENCIAL_TITULO_RECEBER = 500").arg(c.indice));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (41, 500, 1, 90, 90, DATE '2026-03-11')"));
    if (c.movimento) {
        const QStringList m = QString::fromLatin1(c.movimento).split(QLatin1Char(' '));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, SEQUENCIAL_RECEBIMENTO_FATURA, "
                               "VALOR, TAXA_CONVERSAO) VALUES (1, 41, %1, %2)").arg(m[0], m[1]));
    }
    const ResumoRecebido r = SomaRecebido(500);
    EXPECT_EQ(r.nacional.cents(), c.nacional);
    EXPECT_EQ(r.estrangeira1.cents(), c.estrangeira1);
    EXPECT_EQ(r.estrangeira2.cents(), 0);
    EXPECT_EQ(r.dolar.cents(), c.dolar);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ResumoComCambio,
    ::testing::Values(CasoCambio{"NacionalSemMovimento", 1, nullptr, 9000, 0, 9000},
                      CasoCambio{"NacionalComMovimento", 1, "90 5.25", 9000, 0, 9000},
                      CasoCambio{"Estrangeira1SemMovimento", 2, nullptr, 0, 9000, 0},
                      // 90 x 5,1234 = 461,106: rounded to 461,11.
                      CasoCambio{"Estrangeira1ComMovimento", 2, "90 5.1234", 46111, 9000, 0},
                      CasoCambio{"OutraMoedaSemMovimento", 3, nullptr, 9000, 0, 9000},
                      CasoCambio{"OutraMoedaComMovimento", 3, "18 5.5", 9900, 0, 1800}),
    [](const ::testing::TestParamInfo<CasoCambio>& i) { return std::string(i.param.nome); });

// --- cancelled write-offs, conversions and transferred commission ------------------------

QStringList cancelamentos(double titulo)
{
    CancelamentosBaixaTitulo c;
    c.Abre(titulo);
    QStringList out;
    for (c.Q_HistCancelamentoBaixa.First(); !c.Q_HistCancelamentoBaixa.Eof(); c.Q_HistCancelamentoBaixa.Next()) {
        const auto& q = c.Q_HistCancelamentoBaixa;
        out << QStringList{q.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString(),
                           q.FieldValues(QStringLiteral("USUARIO")).AsString(),
                           q.FieldValues(QStringLiteral("DATA_BAIXA")).AsDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy")),
                           q.FieldValues(QStringLiteral("VALOR")).AsString(),
                           q.FieldValues(QStringLiteral("DATA_CANCELAMENTO")).isNull() ? QStringLiteral("sem data") : QString()}
                   .join(QLatin1Char('|'));
    }
    return out;
}

TEST_F(HistoricoRecebimentos, EachCancellationKeepsTheReceiptsItRemoved)
{
    const auto sim = [](const QString&) { return true; };
    struct Caso {
        const char* nome;
        std::function<void(HistoricoRecebimentos&)> recebeECancela;
        std::map<double, QStringList> esperado;
    };
    const Caso casos[] = {
        {"a cash receipt",
         [sim](HistoricoRecebimentos& t) {
             const double chave = GravaRecebimentoUnico(PreparaLiquidacao(t.tipo(1), {500}, 1, base()).at(0));
             CancelaLiquidacao(TipoLiquidacao::Fatura, chave, sim);
         },
         {{500, {QStringLiteral("NF-500|JOAO|10/03/2026|100|")}}, {501, {}}}},
        {"a bank movement, one title taken out first",
         [sim](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(2), {500, 501}, 1, base());
             const double movimento = ConfirmaRecebimentoBanco(banco(), 2, 1).at(0);
             RetiraTituloDoMovimento(movimento, 501, sim);
             EXPECT_EQ(t.historico(500).size(), 1);
             EXPECT_EQ(t.historico(501).size(), 0);
             CancelaLiquidacao(TipoLiquidacao::Movimento, movimento, sim);
         },
         {{500, {QStringLiteral("NF-500|JOAO|11/03/2026|100|")}}, {501, {QStringLiteral("NF-501|JOAO|11/03/2026|50,5|")}}}},
        {"a cheque settlement of two titles",
         [sim](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(3), {500, 501}, 1, base());
             RecebimentoCheque r(3, 1, base());
             r.Adiciona(cheque(r, "000101", "150,5"), base());
             r.Confirma(QStringLiteral("12345"));
             CancelaLiquidacao(TipoLiquidacao::Cheque, t.Valor(QStringLiteral("SELECT SEQUENCIAL_CHEQUE_PRE FROM TORKA_FIN.CHEQUE_PRE")).AsFloat(), sim);
         },
         {{500, {QStringLiteral("NF-500|JOAO|10/03/2026|100|")}}, {501, {QStringLiteral("NF-501|JOAO|10/03/2026|50,5|")}}}},
        {"a conversion: its origins",
         [sim](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(4), {500, 501}, 1, base());
             ConversaoTitulos c;
             NovoTitulo n = c.Novo();
             n.vencimento = QDate(2026, 4, 10);
             c.Adiciona(n);
             CancelaLiquidacao(TipoLiquidacao::Conversao, c.Confirma(), sim);
         },
         {{500, {QStringLiteral("NF-500|JOAO|10/03/2026|100|")}}, {501, {QStringLiteral("NF-501|JOAO|10/03/2026|50,5|")}}}},
        {"a cancellation refused (a new title already received): nothing kept",
         [sim](HistoricoRecebimentos& t) {
             PreparaLiquidacao(t.tipo(4), {500}, 1, base());
             ConversaoTitulos c;
             NovoTitulo n = c.Novo();
             n.vencimento = QDate(2026, 4, 10);
             c.Adiciona(n);
             const double conversao = c.Confirma();
             t.Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = 1 WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                           .arg(c.NovasChaves().at(0), 0, 'f', 0));
             EXPECT_THROW(CancelaLiquidacao(TipoLiquidacao::Conversao, conversao, sim), ERecebimentoRecusado);
         },
         {{500, {}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.CANCELAMENTO_BAIXA_RECEBER"));
        c.recebeECancela(*this);
        for (const auto& [titulo, linhas] : c.esperado)
            EXPECT_EQ(cancelamentos(titulo), linhas) << titulo;
        for (const char* t : {"LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE", "RECEBIMENTO_TITULO",
                              "MOVIMENTO_BANCARIO", "RECEBIMENTO_FATURA", "ITEM_CONVERSAO_RECEBER", "CONVERSAO_TITULO_RECEBER"})
            Executa(QStringLiteral("DELETE FROM TORKA_FIN.%1").arg(QString::fromLatin1(t)));
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 505"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_PAGO = 0, VALOR_RECEBIDO = NULL, "
                               "CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL"));
    }
}

TEST_F(HistoricoRecebimentos, ACancellationFailingHalfWayKeepsNoCancelledWriteOff)
{
    PreparaLiquidacao(tipo(2), {500, 501}, 1, base());
    const double movimento = ConfirmaRecebimentoBanco(banco(), 2, 1).at(0);
    const auto sim = [](const QString&) { return true; };
    for (const char* onde : {"recebimentos", "fim"}) {
        SCOPED_TRACE(onde);
        EXPECT_THROW(CancelaLiquidacao(TipoLiquidacao::Movimento, movimento, sim,
                                       [onde](const char* passo) {
                                           if (QByteArray(passo) == onde)
                                               throw Exception(QStringLiteral("falha provocada"));
                                       }),
                     Exception);
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CANCELAMENTO_BAIXA_RECEBER")), 0);
        EXPECT_EQ(historico(500).size(), 1);
    }
    EXPECT_TRUE(CancelaLiquidacao(TipoLiquidacao::Movimento, movimento, sim));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CANCELAMENTO_BAIXA_RECEBER")), 2);
    // Cancelled once: a second cancellation of the same movement finds nothing to keep.
    CancelaLiquidacao(TipoLiquidacao::Movimento, movimento, sim);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CANCELAMENTO_BAIXA_RECEBER")), 2);
}

TEST_F(HistoricoRecebimentos, TheConversionTabShowsBothSidesFromEitherSide)
{
    PreparaLiquidacao(tipo(4), {500, 501}, 1, base());
    ConversaoTitulos c;
    NovoTitulo primeiro = c.Novo();
    primeiro.valor = emReais("100");
    primeiro.vencimento = QDate(2026, 4, 10);
    c.Adiciona(primeiro);
    NovoTitulo segundo = c.Novo();
    segundo.vencimento = QDate(2026, 5, 10);
    c.Adiciona(segundo);
    c.Confirma();
    const auto novas = c.NovasChaves();
    ASSERT_EQ(novas.size(), 2u);

    const auto lados = [](double titulo) {
        ConversoesTitulo t;
        t.Abre(titulo);
        QStringList origem, destino;
        for (t.Q_Origem.First(); !t.Q_Origem.Eof(); t.Q_Origem.Next())
            origem << t.Q_Origem.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString() + QLatin1Char('=') +
                          t.Q_Origem.FieldValues(QStringLiteral("VALOR")).AsString();
        for (t.Q_Destino.First(); !t.Q_Destino.Eof(); t.Q_Destino.Next())
            destino << t.Q_Destino.FieldValues(QStringLiteral("VALOR")).AsString();
        return origem.join(QLatin1Char(' ')) + QStringLiteral(" -> ") + destino.join(QLatin1Char(' '));
    };
    const QString esperado = QStringLiteral("NF-500=100 NF-501=50,5 -> 100 50,5");
    EXPECT_EQ(lados(500), esperado);
    EXPECT_EQ(lados(501), esperado);
    EXPECT_EQ(lados(novas[1]), esperado);
    EXPECT_EQ(lados(503), QStringLiteral(" -> "));

    // The commission goes with the conversion only under a type that hands it on.
    EXPECT_EQ(ComissaoTransferida(500), QStringList{});
    Executa(QStringLiteral("UPDATE TORKA_FIN.TIPO_BAIXA SET GERAR_ESTORNO_COMISSAO = 2 WHERE CODIGO_TIPO_BAIXA = 4"));
    const QStringList transferida = ComissaoTransferida(500);
    ASSERT_EQ(transferida.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(transferida[i].endsWith(QStringLiteral(", chave %1").arg(novas[static_cast<size_t>(i)], 0, 'f', 0)))
            << transferida[i].toStdString();
    EXPECT_EQ(ComissaoTransferida(novas[0]), QStringList{});  // a new title is no origin
}

} // namespace
} // namespace torka::receivables::testing
