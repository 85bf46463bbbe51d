// The cheque printing's rules on the on-disk fixture: the session's work list, the next
// number read as a number, the print run that numbers exactly the cheques it sends to the
// printer (golden front pages of a form of three cheques), its refusals and failures, the
// back side with its own line spacing, and the copy vouchers.
#include "ChequesFixture.h"

#include "finance/treasury/ChequeTexto.h"
#include "platform/values/Extenso.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <filesystem>

namespace torka::treasury::testing {
namespace {

using text_printer::TextGrid;

// A page of lines x columns blanks with texts placed at (line, column), from 1.
struct Pagina {
    Pagina(int linhas, int colunas) : grade(linhas, QString(colunas, QLatin1Char(' '))), largura(colunas) {}
    Pagina& em(int linha, int coluna, const QString& texto)
    {
        grade[linha - 1].replace(coluna - 1, texto.size(), texto);
        return *this;
    }
    TextGrid grid() const { return TextGrid(grade, largura); }
    QStringList grade;
    int largura;
};

QString estrelas(int n)
{
    return QString(n, QLatin1Char('*'));
}

using Cheques = ChequesFixture;

TEST_F(Cheques, TheWorkListHoldsTheUnnumberedChequesAndTakesThemBack)
{
    TrabalhoCheque::Prepara();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO || ':' || IMPRIME FROM WORK_CHEQUE ORDER BY 1")),
              (QStringList{"1:1", "2:1", "3:1", "4:1", "5:1", "8:1"}));
    QStringList nomes;
    for (const ChequeTrabalho& c : TrabalhoCheque::Lista(100))
        nomes << c.nominal;
    EXPECT_EQ(nomes, (QStringList{"Agropecuária Boa Vista Ltda", "Bezerra Transportes", "Casa do Criador", "Duarte Leilões",
                                  "Estância Santa Rita"}));
    EXPECT_EQ(TrabalhoCheque::Total(100), Currency::fromString(QStringLiteral("1469.56")));

    // A listed cheque is refused, a numbered one of the period comes in, the rest are out of the list.
    try {
        TrabalhoCheque::Adiciona(1);
        ADD_FAILURE() << "o cheque já listado foi aceito";
    } catch (const EChequeRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Este registro já existe !"));
    }
    EXPECT_TRUE(TrabalhoCheque::NaoImpressos(100).isEmpty());
    const QList<ChequeTrabalho> impressos =
        TrabalhoCheque::Impressos(100, DateTime::fromDate(2024, 3, 1), DateTime::fromDate(2024, 3, 31));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].movimento, 6);
    TrabalhoCheque::Adiciona(6);
    EXPECT_EQ(TrabalhoCheque::Lista(100).size(), 6);
    TrabalhoCheque::Remove(6);
    TrabalhoCheque::AlteraNominal(3, QStringLiteral("Casa do Criador Ltda"));
    EXPECT_EQ(TrabalhoCheque::Lista(100)[2].nominal, QStringLiteral("Casa do Criador Ltda"));
    for (auto [de, ate, mensagem] : {std::tuple{DateTime(), DateTime::fromDate(2024, 3, 1), "Período inicial e/ou final não pode ficar em branco !"},
                                     std::tuple{DateTime::fromDate(2024, 3, 2), DateTime::fromDate(2024, 3, 1), "Período inicial não pode ser maior que o final !"}}) {
        try {
            TrabalhoCheque::Impressos(100, de, ate);
            ADD_FAILURE() << mensagem;
        } catch (const EChequeRecusado& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(mensagem));
        }
    }
}

TEST_F(Cheques, TheNextNumberIsTheGreatestNumberAsANumber)
{
    EXPECT_EQ(ProximoNumeroCheque(100), 10) << "só o cheque 9 da conta; o débito 900 não conta";
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '10' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 4"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = 'X99' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 5"));
    EXPECT_EQ(ProximoNumeroCheque(100), 11) << "'9' > '10' como texto, mas não como número";
    EXPECT_EQ(ProximoNumeroCheque(300), 1);
}

// The run 10 to 13 prints and numbers the first four listed cheques: three on the first
// form row, 80 columns apart, the fourth alone on the next page.
TEST_F(Cheques, ThePrintRunNumbersExactlyTheChequesSentToThePrinter)
{
    TrabalhoCheque::Prepara();
    SaidaMemoria saida;
    const QList<double> numerados = ImprimeCheques(1, 100, 10, 13, saida);
    EXPECT_EQ(numerados, (QList<double>{1, 2, 3, 4}));
    EXPECT_EQ(saida.preparos, QStringList{QStringLiteral("22x240 1/8")}) << "a impressora é pedida uma vez";
    ASSERT_EQ(saida.memoria.PageCount(), 2);
    EXPECT_EQ(saida.memoria.Document().LinesPerInch(), 8);
    EXPECT_TRUE(saida.memoria.Document().EscPBytes().contains(QByteArray("\x1b" "0"))) << "ESC 0: 1/8 de polegada";

    Pagina primeira(22, 240);
    primeira.em(2, 60, QStringLiteral("(100,00)"))
        .em(4, 10, QStringLiteral("(CEM REAIS") + estrelas(44) + QStringLiteral(")"))
        .em(5, 2, QStringLiteral("(") + estrelas(54) + QStringLiteral(")"))
        .em(7, 6, QStringLiteral("Agropecuária Boa Vista Ltda") + estrelas(28))
        .em(9, 35, QStringLiteral("Promissão, 05    Março"))
        .em(9, 66, QStringLiteral("2024"));
    const ExtensoCheque e2 = PreencheExtensoCheque(ValorPorExtenso(Currency::fromString(QStringLiteral("1234.56"))).toUpper(),
                                                   QStringLiteral("1.234,56"), false);
    primeira.em(2, 140, QStringLiteral("(1.234,56)"))
        .em(4, 90, e2.linha1)
        .em(5, 82, e2.linha2)
        .em(7, 86, QStringLiteral("Bezerra Transportes") + estrelas(36))
        .em(9, 115, QStringLiteral("Promissão, 05    Março"))
        .em(9, 146, QStringLiteral("2024"));
    primeira.em(2, 220, QStringLiteral("(50,00)"))
        .em(4, 170, QStringLiteral("(CINQUENTA REAIS") + estrelas(38) + QStringLiteral(")"))
        .em(5, 162, QStringLiteral("(") + estrelas(54) + QStringLiteral(")"))
        .em(7, 166, QStringLiteral("Casa do Criador") + estrelas(40))
        .em(9, 195, QStringLiteral("Promissão, 06    Março"))
        .em(9, 226, QStringLiteral("2024"));
    EXPECT_EQ(saida.memoria.Page(0).Differences(primeira.grid()), QStringList{});
    const TextGrid segunda = saida.memoria.Page(1);
    EXPECT_EQ(segunda.Text(2, 60, 7), QStringLiteral("(75,00)"));
    EXPECT_EQ(segunda.Text(7, 6, 55), QStringLiteral("Duarte Leilões") + estrelas(41));
    EXPECT_EQ(segunda.Text(2, 140, 10), QString(10, QLatin1Char(' ')));

    EXPECT_EQ(Numeros(), (QStringList{"1:10", "2:11", "3:12", "4:13", "5:-", "6:9"}));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NOMINAL FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 3")),
              QStringList{QStringLiteral("Casa do Criador")});
    ASSERT_EQ(TrabalhoCheque::Lista(100).size(), 1) << "os numerados saem da lista";
    EXPECT_EQ(TrabalhoCheque::Lista(100)[0].movimento, 5);
    EXPECT_EQ(ProximoNumeroCheque(100), 14);
}

// The company's flag repeats the value in figures before the words.
TEST_F(Cheques, TheCompanyFlagPutsTheValueBeforeTheWords)
{
    // A payee longer than the list's 40 characters is printed cut but kept whole in the movement.
    const QString longo = QStringLiteral("Cooperativa dos Produtores Rurais do Oeste Paulista");
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET NOMINAL = '%1' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 8").arg(longo));
    TrabalhoCheque::Prepara();
    SaidaMemoria saida;
    EXPECT_EQ(ImprimeCheques(1, 300, 1, 1, saida), QList<double>{8});
    const QString linha = saida.memoria.Page(0).Text(4, 10, 60).trimmed();
    EXPECT_TRUE(linha.startsWith(QStringLiteral("(300,00)(TREZENTOS REAIS*"))) << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(QStringLiteral("*)"))) << linha.toStdString();
    EXPECT_EQ(saida.memoria.Page(0).Text(7, 6, 55), longo.left(40) + estrelas(15));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NOMINAL FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 8")),
              QStringList{longo});
}

TEST_F(Cheques, ARefusedCancelledOrFailedRunNumbersNothing)
{
    TrabalhoCheque::Prepara();
    const QStringList antes = Numeros();
    auto recusa = [&](qint64 inicial, qint64 final, const QString& mensagem) {
        SaidaMemoria saida;
        try {
            ImprimeCheques(1, 100, inicial, final, saida);
            ADD_FAILURE() << mensagem.toStdString();
        } catch (const EChequeRecusado& e) {
            EXPECT_EQ(e.Message(), mensagem);
        }
    };
    recusa(0, 5, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"));
    recusa(5, 0, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"));
    recusa(6, 5, QStringLiteral("Número inicial não pode ser maior que o final !"));
    recusa(7, 11, QStringLiteral("O cheque nº 9 já foi emitido nesta conta !"));

    SaidaMemoria cancelada;
    cancelada.confirma = false;
    EXPECT_TRUE(ImprimeCheques(1, 100, 10, 14, cancelada).isEmpty()) << "o usuário não confirmou a impressora";
    EXPECT_EQ(cancelada.memoria.PageCount(), 0);

    SaidaMemoria desligada;
    desligada.falha = true;
    EXPECT_THROW(ImprimeCheques(1, 100, 10, 14, desligada), Exception);

    EXPECT_EQ(Numeros(), antes);
    EXPECT_EQ(TrabalhoCheque::Lista(100).size(), 5) << "nada saiu da lista";
    SaidaMemoria boa;
    EXPECT_EQ(ImprimeCheques(1, 100, 10, 14, boa).size(), 5);
}

// The pages reached the printer and then the numbering's commit failed: the cheques are on
// paper, so their numbers are written again and they leave the list instead of staying
// there unnumbered to be printed a second time.
TEST_F(Cheques, PrintedChequesWhoseNumberingFailedAreNumberedAgain)
{
    TrabalhoCheque::Prepara();
    SaidaMemoria saida;
    bool falhou = false;
    const QList<double> numerados = ImprimeCheques(1, 100, 10, 14, saida, [&](const char* passo) {
        if (!falhou && QByteArray(passo) == "impresso") {
            falhou = true;
            throw Exception(QStringLiteral("disk I/O error"));
        }
    });
    EXPECT_TRUE(falhou);
    EXPECT_EQ(numerados.size(), 5);
    EXPECT_GT(saida.memoria.PageCount(), 0);
    EXPECT_EQ(Numeros(), (QStringList{"1:10", "2:11", "3:12", "4:13", "5:14", "6:9"}));
    for (const ChequeTrabalho& c : TrabalhoCheque::Lista(100))
        EXPECT_FALSE(numerados.contains(c.movimento)) << c.movimento << " ficou na lista";
}

// Another workstation numbered a listed cheque after this list was read.
TEST_F(Cheques, AChequeNumberedElsewhereRefusesTheRun)
{
    TrabalhoCheque::Prepara();
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '50' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2"));
    SaidaMemoria saida;
    EXPECT_THROW(ImprimeCheques(1, 100, 10, 14, saida), EChequeRecusado);
    EXPECT_EQ(Numeros(), (QStringList{"1:-", "2:50", "3:-", "4:-", "5:-", "6:9"}));
}

// The back side: the titles a cheque pays beside the bank's first words line, with the
// bank's own line spacing; a cheque without titles takes no place.
TEST_F(Cheques, TheBackSideListsThePaidTitles)
{
    EXPECT_EQ(TextoVersoMovimento(1), QStringLiteral("DUP-1001, NF-88812"));
    SaidaMemoria saida;
    ImprimeVersos(1, {2, 1}, saida);
    EXPECT_EQ(saida.preparos, QStringList{QStringLiteral("22x240 1/8")});
    ASSERT_EQ(saida.memoria.PageCount(), 1);
    Pagina esperada(22, 240);
    esperada.em(4, 5, QStringLiteral("Este cheque destina-se ao pagamento de: ")).em(4, 46, QStringLiteral("DUP-1001, NF-88812"));
    EXPECT_EQ(saida.memoria.Page(0).Differences(esperada.grid()), QStringList{});

    Executa(QStringLiteral("UPDATE TORKA_FIN.BANCO SET IMPRESSAO_OITAVOS = 0"));
    SaidaMemoria seis;
    ImprimeVersos(1, {1}, seis);
    EXPECT_EQ(seis.preparos, QStringList{QStringLiteral("22x240 1/6")});
    EXPECT_EQ(seis.memoria.Document().LinesPerInch(), 6);
    EXPECT_EQ(saida.memoria.Document().LinesPerInch(), 8);
}

DadosCopia copiaDeVinteTitulos()
{
    DadosCopia d;
    d.nomeBanco = QStringLiteral("Banco do Brasil");
    d.agencia = QStringLiteral("1234");
    d.data = DateTime::fromDate(2024, 3, 5);
    d.documento = QStringLiteral("10");
    d.valor = Currency::fromInt(100);
    d.nominal = QStringLiteral("Agropecuária Boa Vista Ltda");
    for (int i = 1; i <= 20; ++i)
        d.titulos << TituloCopia{QStringLiteral("DUP"), QString::number(1000 + i), QStringLiteral("Agropecuária Boa Vista Ltda"),
                                 Currency::fromInt(5)};
    return d;
}

// A copy voucher of a cheque paying 20 titles: two pages, /1 and /2, the continuation
// block after the fourteenth title and 15 empty lines after the twentieth.
TEST_F(Cheques, ACopyVoucherOfTwentyTitlesGoesOnTwoPages)
{
    const QStringList l = LinhasCopiaCheque(copiaDeVinteTitulos(), 7);
    const QStringList cabecalho{
        QString(46, QLatin1Char(' ')) + QStringLiteral("Copia: 7/1"),
        QStringLiteral("            Banco do Brasil"),
        QStringLiteral("            1234") + QString(44, QLatin1Char(' ')) + QStringLiteral("05/03/2024"),
        QString(),
        QString(),
        QString(16, QLatin1Char(' ')) + QStringLiteral("10") + QString(30, QLatin1Char(' ')) + QStringLiteral("100,00"),
        QString(),
        QStringLiteral("       CEM REAIS"),
        QStringLiteral("       "),
        QString(),
        QString(29, QLatin1Char(' ')) + QStringLiteral("Agropecuária Boa Vista Ltda"),
        QStringLiteral("     ") + QString(69, QLatin1Char('=')),
    };
    EXPECT_EQ(l.mid(0, 12), cabecalho);
    EXPECT_EQ(l[12], QStringLiteral("     DUP     1001 ") + QStringLiteral("Agropecuária Boa Vista Ltda").leftJustified(40) +
                         QStringLiteral("         5,00"));
    // After the 14th title (line 12 + 13): the continuation block.
    EXPECT_EQ(l.mid(26, 4), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(l[30], QStringLiteral("       CONTINUA NA PROXIMA COPIA"));
    EXPECT_EQ(l[34], QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: 7/2"));
    EXPECT_EQ(l[35], cabecalho[1]);
    EXPECT_EQ(l[36], cabecalho[2]);
    EXPECT_EQ(l.mid(37, 8), QStringList(8, QString()));
    EXPECT_EQ(l[45], cabecalho[10]);
    EXPECT_EQ(l[46], cabecalho[11]);
    EXPECT_TRUE(l[47].contains(QStringLiteral("1015"))) << l[47].toStdString();
    EXPECT_TRUE(l[52].contains(QStringLiteral("1020"))) << l[52].toStdString();
    EXPECT_EQ(l.size(), 53 + 15);
    EXPECT_EQ(l.mid(53), QStringList(15, QString()));

    // Up to fourteen titles: 22 - n empty lines end the voucher.
    DadosCopia curta = copiaDeVinteTitulos();
    curta.titulos = curta.titulos.mid(0, 3);
    const QStringList c = LinhasCopiaCheque(curta, 1);
    EXPECT_EQ(c.size(), 12 + 3 + 19);
}

// The vouchers of a cheque with titles and of a commitment's cheque without, numbered on
// from the copy given, on the printer's pages.
TEST_F(Cheques, CopyVouchersReadTheirTitlesOrTheCommitment)
{
    SaidaMemoria saida;
    ImprimeCopias({1, 5, 3}, QStringLiteral("Banco do Brasil"), QStringLiteral("1234"), 7, saida);
    ASSERT_GE(saida.memoria.PageCount(), 1);
    QStringList texto;
    for (int p = 0; p < saida.memoria.PageCount(); ++p)
        texto << saida.memoria.Page(p).Rows();
    for (QString& linha : texto)
        linha = linha.trimmed();
    EXPECT_EQ(texto.count(QStringLiteral("Copia: 7/1")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("Copia: 8/1")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("Copia: 9/1")), 0) << "o cheque 3 não paga títulos nem empenho";
    const QString fornecedor = QStringLiteral("Agropecuária Boa Vista Ltda").leftJustified(40) + QLatin1Char(' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("DUP     1001 ") + fornecedor + QStringLiteral("       60,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NF     1002 ") + fornecedor + QStringLiteral("       40,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("-") + QString(10, QLatin1Char(' ')) + QStringLiteral("Manutenção de cercas").leftJustified(40) +
                               QStringLiteral("        10,00")));
}

// ---- Two workstations at once, and one killed half-way ----------------------------

const char* const kArquivoFilho = "TORKA_CHEQUE_FILHO";

// The child's print run of account 100 from 10 to 14 on its own work list: "para" stops
// inside the transaction once every cheque is numbered and printed, until killed; "corre"
// pauses at each cheque, so a second workstation runs into its lock, and says how it ended.
TEST(ChequeFilho, NumeraOsCheques)
{
    const QByteArray arquivo = qgetenv(kArquivoFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de concorrência";
    const QByteArray modo = qgetenv("TORKA_CHEQUE_MODO");
    auto database = ChequesFixture::ConectaEm(QString::fromUtf8(arquivo));
    TrabalhoCheque::Prepara();
    SaidaMemoria saida;
    std::fprintf(stderr, "PRONTO\n");
    std::fflush(stderr);
    // Both workstations have read their lists before either prints.
    const QString largada = qEnvironmentVariable("TORKA_CHEQUE_LARGADA");
    while (!largada.isEmpty() && !QFile::exists(largada))
        QThread::msleep(20);
    try {
        const QList<double> numerados = ImprimeCheques(1, 100, 10, 14, saida, [&](const char* passo) {
            if (modo == "para" && QByteArray(passo) == "impressora") {
                std::fprintf(stderr, "CHEQUE PARADO\n");
                std::fflush(stderr);
                for (;;)
                    QThread::msleep(50);
            }
            if (modo == "corre")
                QThread::msleep(150);
        });
        std::fprintf(stderr, "FIM numerados %d\n", static_cast<int>(numerados.size()));
    } catch (const EChequeRecusado& e) {
        std::fprintf(stderr, "FIM recusado %s\n", e.Message().toUtf8().constData());
    }
    std::fflush(stderr);
}

QProcess* iniciaFilho(const QString& arquivo, const char* modo, QObject* dono, const QString& largada = {})
{
    auto* filho = new QProcess(dono);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kArquivoFilho), arquivo);
    env.insert(QStringLiteral("TORKA_CHEQUE_MODO"), QString::fromLatin1(modo));
    env.insert(QStringLiteral("TORKA_CHEQUE_LARGADA"), largada);
    env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("ChequeFilho.*"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    filho->setProcessEnvironment(env);
    filho->setReadChannel(QProcess::StandardError);
    filho->start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
    return filho;
}

bool esperaTexto(QProcess& filho, const QByteArray& texto, QByteArray& saida)
{
    while (!saida.contains(texto)) {
        if (!filho.waitForReadyRead(60000))
            return false;
        saida += filho.readAllStandardError();
    }
    return true;
}

TEST_F(Cheques, ARunKilledHalfWayNumbersNothingAndTwoRunsAtOnceNeverShareANumber)
{
    database.reset();
    QObject dono;
    {
        QProcess* filho = iniciaFilho(arquivo, "para", &dono);
        QByteArray saida;
        const bool parou = esperaTexto(*filho, "CHEQUE PARADO", saida);
        filho->kill();  // SIGKILL inside the transaction: neither committed nor rolled back by the child
        filho->waitForFinished();
        ASSERT_TRUE(parou) << saida.toStdString();
    }
    Conecta();
    EXPECT_EQ(Numeros(), (QStringList{"1:-", "2:-", "3:-", "4:-", "5:-", "6:9"})) << "nada do filho morto ficou";
    database.reset();

    const QString largada = pasta.filePath(QStringLiteral("largada"));
    QProcess* a = iniciaFilho(arquivo, "corre", &dono, largada);
    QProcess* b = iniciaFilho(arquivo, "corre", &dono, largada);
    QByteArray saidaA, saidaB;
    ASSERT_TRUE(esperaTexto(*a, "PRONTO", saidaA)) << saidaA.toStdString();
    ASSERT_TRUE(esperaTexto(*b, "PRONTO", saidaB)) << saidaB.toStdString();
    QFile(largada).open(QIODevice::WriteOnly);
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    saidaA += a->readAllStandardError();
    saidaB += b->readAllStandardError();
    const bool aNumerou = saidaA.contains("FIM numerados 5");
    const bool bNumerou = saidaB.contains("FIM numerados 5");
    EXPECT_NE(aNumerou, bNumerou) << saidaA.toStdString() << "\n" << saidaB.toStdString();
    EXPECT_TRUE((aNumerou ? saidaB : saidaA).contains("FIM recusado")) << saidaA.toStdString() << "\n" << saidaB.toStdString();
    Conecta();
    EXPECT_EQ(Numeros(), (QStringList{"1:10", "2:11", "3:12", "4:13", "5:14", "6:9"}));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT DOCUMENTO FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE' "
                                    "AND SEQUENCIAL_CONTA_CORRENTE = 100 GROUP BY DOCUMENTO HAVING COUNT(*) > 1")),
              QStringList{});
}

} // namespace
} // namespace torka::treasury::testing
