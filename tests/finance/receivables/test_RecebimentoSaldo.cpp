// A receipt never takes more than the title's balance: its value less its rebate and
// what was received, with the fine and interest the receipt charges on top. The single-
// title and the bank receipts in this process, and two receipts of one title by two
// processes at once, the first held inside its transaction while the second starts.
#include "RecebimentoFixture.h"

#include "finance/receivables/GeradorParcelasReceber.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"

#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

const char* const kVariavelSaldo = "TORKA_RECEBIMENTO_SALDO";

LinhaRecebimento comBruto(LinhaRecebimento l, Currency bruto)
{
    l.bruto = bruto;
    AtualizaValor(l, true);
    return l;
}

// The child: 60.00 of title 500 (100.00) in cash; with TORKA_RECEBIMENTO_ESPERA it
// stops inside its transaction, its receipt row written, until a line comes on its
// standard input. Prints ACEITO or RECUSADO and the message.
TEST(RecebimentoSaldoFilho, RecebeSessentaPorCento)
{
    const QByteArray arquivo = qgetenv(kVariavelSaldo);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de recebimentos ao mesmo tempo";
    const bool espera = !qgetenv("TORKA_RECEBIMENTO_ESPERA").isEmpty();
    db::Database database(QStringLiteral("Data_Base"));
    database.Params().Assign(QStringList{"PATH=" + QString::fromUtf8(arquivo), "SERVER NAME=" + QString::fromUtf8(arquivo),
                                         QStringLiteral("USER NAME=JOAO"), QStringLiteral("PASSWORD=Segredo1")});
    database.Open();
    TipoBaixaLido lido;
    ASSERT_TRUE(LeTipoBaixa(1, lido));
    const LinhaRecebimento l = comBruto(PreparaLiquidacao(lido, {500}, 1, QDate(2026, 3, 10)).at(0), Currency::fromInt(60));
    try {
        GravaRecebimentoUnico(l, [&](const char* passo) {
            if (espera && QByteArray(passo) == "recebimento") {
                std::fprintf(stderr, "RECEBIMENTO PARADO\n");
                std::fflush(stderr);
                std::string linha;
                std::getline(std::cin, linha);
            }
        });
        std::printf("ACEITO\n");
    } catch (const ERecebimentoRecusado& e) {
        std::printf("RECUSADO %s\n", e.Message().toUtf8().constData());
    }
    std::fflush(stdout);
}

class RecebimentoSaldo : public RecebimentoTest {
protected:
    // The titles as before any receipt.
    void semRecebimentos()
    {
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.RECEBIMENTO_FATURA"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = NULL, VALOR_RECEBIDO = NULL, "
                               "DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL"));
    }
    std::unique_ptr<QProcess> filho(bool espera)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariavelSaldo), arquivo);
        if (espera)
            env.insert(QStringLiteral("TORKA_RECEBIMENTO_ESPERA"), QStringLiteral("1"));
        env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("RecebimentoSaldoFilho.*"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        p->setProcessEnvironment(env);
        p->start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
        return p;
    }
    static QString resultado(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(120000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& linha : saida.split(u'\n'))
            if (linha.startsWith(QStringLiteral("ACEITO")) || linha.startsWith(QStringLiteral("RECUSADO")))
                return linha;
        return saida + QString::fromUtf8(p.readAllStandardError());
    }
};

TEST_F(RecebimentoSaldo, AReceiptPastTheBalanceIsRefusedAndWritesNothing)
{
    // Title 500: 100.00; 503: 1000.00, overdue (fine 20.00, interest 3.00); 504: 200.00
    // with a 4.00 rebate and a 10.00 discount up to the base date.
    struct Passo {
        int titulo;
        const char* bruto;  // empty: the defaults
        bool aceito;
    };
    const std::vector<std::vector<Passo>> casos = {
        {{500, "150", false}},                                   // one receipt of 150 %
        {{500, "60", true}, {500, "60", false}, {500, "40", true}},  // 60 % twice: the second refused; the rest fits
        {{500, "100,01", false}, {500, "100", true}},            // a cent past the value
        {{503, "", true}},                                       // overdue: the value with its fine and interest
        {{503, "1000,01", false}},                               // the fine and interest do not widen the value
        {{504, "", true}},                                       // the rebate and the discount taken
    };
    for (const std::vector<Passo>& caso : casos) {
        semRecebimentos();
        for (const Passo& p : caso) {
            SCOPED_TRACE(::testing::Message() << p.titulo << " " << p.bruto);
            LinhaRecebimento l = PreparaLiquidacao(tipo(1), {static_cast<double>(p.titulo)}, 1, base()).at(0);
            if (*p.bruto)
                l = comBruto(l, Currency::fromString(QString::fromLatin1(p.bruto)));
            const QStringList antes = retrato();
            if (p.aceito) {
                EXPECT_NO_THROW(GravaRecebimentoUnico(l));
                continue;
            }
            try {
                GravaRecebimentoUnico(l);
                ADD_FAILURE() << "aceito";
            } catch (const ERecebimentoRecusado& e) {
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O recebimento do título NF-%1 passa o seu saldo: recebe ")
                                                       .arg(p.titulo)))
                    << e.Message().toStdString();
            }
            EXPECT_EQ(retrato(), antes);
        }
    }
    // The message names the amounts.
    semRecebimentos();
    GravaRecebimentoUnico(comBruto(PreparaLiquidacao(tipo(1), {500}, 1, base()).at(0), Currency::fromInt(60)));
    try {
        GravaRecebimentoUnico(comBruto(PreparaLiquidacao(tipo(1), {500}, 1, base()).at(0), Currency::fromInt(60)));
        ADD_FAILURE() << "aceito";
    } catch (const ERecebimentoRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O recebimento do título NF-500 passa o seu saldo: recebe 60,00 além de "
                                              "multa e juros, e o saldo é 40,00 (valor 100,00, abatimento 0,00, já "
                                              "recebido 60,00)!"));
    }
}

TEST_F(RecebimentoSaldo, ABankReceiptPastTheBalanceIsRefused)
{
    const QStringList antes = retrato();
    std::vector<LinhaRecebimento> linhas = PreparaLiquidacao(tipo(2), {500, 501}, 1, base());
    work::Altera(comBruto(linhas.at(1), Currency::fromInt(51)));  // 501 is 50.50
    DadosRecebimentoBanco d;
    d.conta = QStringLiteral("12345");
    d.historico = QStringLiteral("10");
    d.especie = QStringLiteral("DEP");
    d.data = QDate(2026, 3, 11);
    EXPECT_THROW(ConfirmaRecebimentoBanco(d, 2, 1), ERecebimentoRecusado);
    EXPECT_EQ(retrato(), antes);
}

// Two receipts of 60 % of one title at once: the first stops inside its transaction,
// the second starts meanwhile; one is taken and the other refused, whichever order
// the lock gives them.
TEST_F(RecebimentoSaldo, TwoReceiptsAtOnceNeverPassTheBalance)
{
    database.reset();  // the children write; this process reads once they ended
    auto primeiro = filho(true);
    primeiro->setReadChannel(QProcess::StandardError);
    QByteArray erro;
    while (!erro.contains("RECEBIMENTO PARADO")) {
        if (!primeiro->waitForReadyRead(60000)) {
            primeiro->kill();
            primeiro->waitForFinished();
            FAIL() << "o primeiro recebimento não parou: " << (erro + primeiro->readAllStandardOutput()).toStdString();
        }
        erro += primeiro->readAllStandardError();
    }
    auto segundo = filho(false);
    ASSERT_TRUE(segundo->waitForStarted());
    primeiro->write("\n");
    primeiro->closeWriteChannel();
    const QString a = resultado(*primeiro), b = resultado(*segundo);
    EXPECT_EQ(a, QStringLiteral("ACEITO"));
    EXPECT_TRUE(b.startsWith(QStringLiteral("RECUSADO O recebimento do título NF-500 passa o seu saldo"))) << b.toStdString();

    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), SUM(VALOR_BRUTO) FROM TORKA_FIN.RECEBIMENTO_FATURA")),
              QStringList{QStringLiteral("1|60")});
    EXPECT_EQ(aberto(500), QStringLiteral("40"));
}

// A title of 900,00 with a 2% fine, 4,50 of interest a day and a 30,00 rebate, split in
// three: each installment received in cash ten days after its own due date charges its
// share, and the three receipts together take what the title received ten days late would:
// the same fine and interest, the rebate granted once, the same net.
TEST_F(RecebimentoSaldo, ThreeInstallmentsReceivedLateChargeWhatTheirTitleWould)
{
    Titulo(700, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
                "DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, ABATIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM",
           "1, 1, 100, '700-1', TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('10/03/2026', 'DD/MM/YYYY'), "
           "TO_DATE('10/03/2026', 'DD/MM/YYYY'), 900, 2, 4.5, 30, 1, 'D'");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1"));
    const TipoBaixaLido vista = tipo(1);
    struct Soma {
        Currency liquido, acrescimos, descontos;
    };
    const auto soma = [](Soma& s, const LinhaRecebimento& l) {
        s.liquido += l.liquido;
        s.acrescimos += l.acrescimos();
        s.descontos += l.descontos();
    };
    // The title alone, ten days late: 900 + 18 of fine + 45 of interest − 30 of rebate.
    Soma sozinho;
    soma(sozinho, PreparaLiquidacao(vista, {700}, 1, QDate(2026, 3, 20)).at(0));
    EXPECT_EQ(sozinho.acrescimos, Currency::fromInt(63));
    EXPECT_EQ(sozinho.descontos, Currency::fromInt(30));
    EXPECT_EQ(sozinho.liquido, Currency::fromInt(933));

    PedidoParcelas pedido;
    pedido.titulo = 700;
    pedido.quantidade = 3;
    pedido.dias = 30;
    pedido.vencimentoBase = DateTime::fromDate(2026, 3, 10);
    const std::vector<ParcelaGerada> novas = GeraParcelas(pedido);
    ASSERT_EQ(novas.size(), 2u);
    const QString tres = QStringLiteral("SEQUENCIAL_TITULO_RECEBER IN (700, %1, %2)").arg(novas[0].chave).arg(novas[1].chave);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.TITULO_RECEBER WHERE ") + tres).AsFloat(), 900.0);
    struct Parcela {
        double chave;
        QDate vencimento;
    };
    const Parcela parcelas[] = {{700, QDate(2026, 3, 10)},
                                {novas[0].chave, novas[0].vencimento.toQDate()},
                                {novas[1].chave, novas[1].vencimento.toQDate()}};
    Soma parcelado;
    for (const Parcela& p : parcelas) {
        SCOPED_TRACE(p.chave);
        const LinhaRecebimento l = PreparaLiquidacao(vista, {p.chave}, 1, p.vencimento.addDays(10)).at(0);
        // A third of each: 6 of fine, 15 of interest, 10 of rebate on 300.
        EXPECT_EQ(l.acrescimos(), Currency::fromInt(21));
        EXPECT_EQ(l.descontos(), Currency::fromInt(10));
        GravaRecebimentoUnico(l);
        soma(parcelado, l);
    }
    EXPECT_EQ(parcelado.acrescimos, sozinho.acrescimos);
    EXPECT_EQ(parcelado.descontos, sozinho.descontos);
    EXPECT_EQ(parcelado.liquido, sozinho.liquido);
    // Every installment settled by its own receipt.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA")), 3);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(VALOR_LIQUIDO) FROM TORKA_FIN.RECEBIMENTO_FATURA")).AsFloat(), 933.0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL AND ") + tres), 3);
}

} // namespace
} // namespace torka::receivables::testing
