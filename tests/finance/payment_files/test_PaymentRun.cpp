// The run every payment writer follows, on the demo's batches: validation into
// the batch's log, the cancelled run with its report, the file's name and
// folder, the check and the final updates.
#include "PaymentFixture.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentItem.h"
#include "platform/db/Query.h"

#include "core/ConfiguracaoInstalacao.h"

#include <QSettings>
#include <QSysInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class PaymentRunTest : public PaymentFixture {};

bool hasReportLine(const std::vector<QString>& reports, const QString& text)
{
    for (const QString& r : reports)
        if (r.contains(text))
            return true;
    return false;
}

} // namespace

TEST_F(PaymentRunTest, BatchIsWrittenCheckedAndMarkedAsSent)
{
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    // Today's day and month, the first sequence of the payment date; the
    // folder has no trailing separator and is used as given.
    ASSERT_EQ(files(), QStringList{QStringLiteral("PG161200.REM")});
    const QString path = folder + QStringLiteral("/PG161200.REM");
    EXPECT_TRUE(dialogs.saw(QStringLiteral("Arquivo %1 gerado !").arg(path)));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(value("SELECT SITUACAO || NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1"),
              QStringLiteral("EPG161200"));
    // Only the paying account's sequence advances.
    EXPECT_EQ(value("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 1"),
              QStringLiteral("1"));
    EXPECT_EQ(value("SELECT SUM(SEQUENCIAL_PAGA_ELETRONICO) FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"), QStringLiteral("1"));

    // The next batch of the same payment date gets the next name.
    ASSERT_TRUE(run(GeraPagamentoEletronicoCitiBank, 2));
    EXPECT_TRUE(files().contains(QStringLiteral("PG161201.REM")));
}

TEST_F(PaymentRunTest, TheItemsAreReadByTheHostsStatementWhateverTheQueryHeldBefore)
{
    // The first run's file; then the batch is sent again with the item query
    // left on another statement (one of its own, the host's with a line more,
    // the host's with other line breaks), and as the last run left it.
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    const QString path = folder + QStringLiteral("/PG161200.REM");
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray expected = first.readAll();
    first.close();
    ASSERT_FALSE(expected.isEmpty());
    const QString host = queries->SQLArquivo();
    const std::optional<QString> held[] = {
        QStringLiteral("SELECT 1 X FROM DUAL"),
        host + QStringLiteral(" WHERE 1 = 0\n"),
        QString(host).replace(QStringLiteral("\n"), QStringLiteral("\r\n")),
        std::nullopt,
    };
    for (const std::optional<QString>& text : held) {
        SCOPED_TRACE(text ? text->left(40).toStdString() : "as left");
        exec(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL "
                            "WHERE SEQUENCIAL_PAGAMENTO = 1"));
        ASSERT_TRUE(QFile::remove(path));
        if (text) {
            queries->Q_Arquivo().Close();
            queries->Q_Arquivo().SQL().SetText(*text);
        }
        ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), expected);
    }
}

TEST_F(PaymentRunTest, SettledTitleCancelsTheRunWithTheLogReport)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 1001");
    EXPECT_FALSE(run(GeraPagamentoEletronicoBrasil, 1));
    EXPECT_TRUE(files().isEmpty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("Inconsistências Arquivo Remessa Pag-For")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("Número Pagamento: 1")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("1001\t12-34/5\t501 Curtume São José Ltda\tTítulo já está liquidado!")))
        << reports[0].toStdString();
    EXPECT_TRUE(dialogs.saw(kMensagemCancelado));
    EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1"), QStringLiteral("A"));
    // The rows stay for the batch after the run.
    EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 1"), QStringLiteral("1"));
}

TEST_F(PaymentRunTest, RowsOfAnotherBatchOrOfAnEarlierRunNeverCancel)
{
    exec("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) VALUES (2, 1102, 501, 'outra estação')");
    exec("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) VALUES (1, 1001, 501, 'execução anterior')");
    EXPECT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 2"), QStringLiteral("1"));
    EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 1"), QStringLiteral("0"));
}

TEST_F(PaymentRunTest, DailyNumberCountsPast99WithoutRepeatingAName)
{
    for (int n = 0; n <= 100; ++n)
        exec(QStringLiteral("INSERT INTO TORKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE, SITUACAO, TIPO, NOME_ARQUIVO) "
                            "VALUES (%1, TO_DATE('18/12/2026', 'DD/MM/YYYY'), 1, 'E', 'E', 'PG1612%2')")
                 .arg(5000 + n)
                 .arg(n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n)));
    ASSERT_TRUE(run(GeraPagamentoEletronicoCitiBank, 2));
    EXPECT_EQ(files(), QStringList{QStringLiteral("PG1612101.REM")});
}

TEST_F(PaymentRunTest, AnExistingFileIsNeverOverwritten)
{
    const QString existing = folder + QStringLiteral("/PG161200.REM");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // Cancelling the dialog cancels the run.
    password.answers = {std::nullopt};
    EXPECT_FALSE(run(GeraPagamentoEletronicoBradesco, 3));
    EXPECT_TRUE(dialogs.saw(QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(existing)));
    // Choosing the same file again asks again; another name is written.
    password.answers = {existing, folder + QStringLiteral("/outro.rem")};
    EXPECT_TRUE(run(GeraPagamentoEletronicoBradesco, 3));
    EXPECT_EQ(password.proposals.size(), 3u);
    EXPECT_EQ(linesOf(existing), std::vector<std::string>{"anterior"});
    EXPECT_EQ(linesOf(folder + QStringLiteral("/outro.rem")).size(), 3u);  // path as given, not upper-cased
    EXPECT_EQ(value("SELECT NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 3"), QStringLiteral("outro"));
}

TEST_F(PaymentRunTest, AFileRefusedByItsCheckIsRemovedAndNothingIsUpdated)
{
    // The bank's layout says 240 positions; the Bradesco file has 500.
    exec("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237");
    EXPECT_TRUE(run(GeraPagamentoEletronicoBradesco, 3));
    EXPECT_TRUE(dialogs.saw(QStringLiteral("Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!")));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(value("SELECT SITUACAO || NVL(NOME_ARQUIVO, '-') FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 3"),
              QStringLiteral("A-"));
    EXPECT_EQ(value("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 3"),
              QStringLiteral("0"));
}

TEST_F(PaymentRunTest, ItemsTheFileCannotCarryAreRefusedAtValidation)
{
    struct Case {
        const char* change;
        Generator generator;
        double lote;
        const char* logged;
    };
    const Case cases[] = {
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '99' WHERE ID_TITULO_PAGAR_MODALIDADE = 9001",
         GeraPagamentoEletronicoBrasil, 1, "Modalidade de pagamento 99 não é aceita no arquivo do Banco do Brasil!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '10' WHERE ID_TITULO_PAGAR_MODALIDADE = 9103",
         GeraPagamentoEletronicoBradesco, 3, "Modalidade de pagamento 10 não é aceita no arquivo do Bradesco!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = -5 WHERE ID_TITULO_PAGAR_MODALIDADE = 9102",
         GeraPagamentoEletronicoCitiBank, 2, "O valor do pagamento não pode ser negativo!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE = '12345678901234' WHERE ID_TITULO_PAGAR_MODALIDADE = 9001",
         GeraPagamentoEletronicoBrasil, 1, "Segmento A, campo conta_favorecido (posições 30-41): o valor \"12345678901234\" não cabe em 12 posições"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 123456789012 WHERE ID_TITULO_PAGAR_MODALIDADE = 9103",
         GeraPagamentoEletronicoBradesco, 3, "Detalhe, campo valor_documento (posições 195-204): o valor \"12345678901200\" não cabe em 10 posições"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9001",
         GeraPagamentoEletronicoBrasil, 1, "Finalidade (serviço) do pagamento não preenchida: o pagamento ficaria fora do arquivo do Banco do Brasil!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = ' ' WHERE ID_TITULO_PAGAR_MODALIDADE = 9102",
         GeraPagamentoEletronicoCitiBank, 2, "Modalidade de pagamento inválida ou não preenchida!"},
    };
    for (const Case& c : cases) {
        if (&c != cases) {  // a fresh database for every case
            TearDown();
            SetUp();
        }
        exec(QString::fromUtf8(c.change));
        EXPECT_FALSE(run(c.generator, c.lote)) << c.logged;
        EXPECT_TRUE(hasReportLine(reports, QString::fromUtf8(c.logged)))
            << c.logged << "\n" << (reports.empty() ? std::string("sem relatório") : reports.back().toStdString());
        EXPECT_TRUE(files().isEmpty());
    }
}

TEST_F(PaymentRunTest, CnpjAndCpfAreCheckedOnlyUnderTheSwitch)
{
    exec("UPDATE TORKA_MAT.FORNECEDOR SET CGC = '11.444.777/0001-62' WHERE CODIGO_FORNECEDOR = 501");
    EXPECT_FALSE(run(GeraPagamentoEletronicoCitiBank, 2));
    EXPECT_TRUE(hasReportLine(reports, QStringLiteral("CNPJ 11.444.777/0001-62 está inválido!")));
    reports.clear();
    exec("UPDATE TORKA.CONFIG_TORKA SET VALIDAR_CNPJ_CPF = 0");
    EXPECT_TRUE(run(GeraPagamentoEletronicoCitiBank, 2));
    EXPECT_TRUE(reports.empty());
}

TEST_F(PaymentRunTest, BradescoZeroFieldsAreRefusedLikeBlankOnes)
{
    // A boleto of Bradesco itself: carteira, nosso número and due-date factor.
    exec("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '31', CODIGO_BANCO_FORNECEDOR = '237', "
         "CARTEIRA = '000', NOSSO_NUMERO = '00000000000', FATOR_VENCIMENTO = '0000', DIGITO_CODIGO_BARRA = '1', "
         "CODIGO_INDICE = 9, VALOR_DOCUMENTO = 1031.50 WHERE ID_TITULO_PAGAR_MODALIDADE = 9103");
    EXPECT_FALSE(run(GeraPagamentoEletronicoBradesco, 3));
    for (const char* message : {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!",
                                "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!",
                                "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"})
        EXPECT_TRUE(hasReportLine(reports, QString::fromUtf8(message))) << message;
    // The first version ends with its own plain message.
    EXPECT_TRUE(dialogs.saw(QStringLiteral("Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado")));
}

// A claim of batch 1 as another run left it.
struct ClaimLeft {
    const char* why;
    QString station;
    qint64 process;
    QString file;       // its final path ("" none)
    QString temporary;  // its temporary path ("" none)
};

TEST_F(PaymentRunTest, AClaimOfAnotherRunIsRefusedWhileItRunsAndResolvedWhenItIsGone)
{
    const QString here = QSysInfo::machineHostName();
    constexpr qint64 kNoSuchProcess = 0x3FFFFFFF;  // above every pid_max
    auto claim = [&](const ClaimLeft& c) {
        exec(QStringLiteral("INSERT INTO TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NOME_ARQUIVO, ARQUIVO, "
                            "ARQUIVO_TEMPORARIO, ESTACAO, PROCESSO, INICIO_PROCESSO, EXECUCAO, DATA_INICIO) VALUES "
                            "(1, 'PG161200', '%1', '%2', '%3', %4, 0, 'x', TO_DATE('16/12/2026 10:00:00', 'DD/MM/YYYY HH24:MI:SS'))")
                 .arg(c.file, c.temporary, c.station)
                 .arg(c.process));
    };
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QString finalPath = folder + QStringLiteral("/PG161200.REM");
    const QString temporary = folder + QStringLiteral("/.PG161200.REM.outra-1.tmp");

    // Still running (process 1 lives) or on another machine: refused, nothing touched.
    for (const ClaimLeft& c : {ClaimLeft{"viva", here, 1, finalPath, temporary},
                               ClaimLeft{"outra estação", QStringLiteral("caixa-02"), kNoSuchProcess, finalPath, temporary}}) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        claim(c);
        EXPECT_FALSE(run(GeraPagamentoEletronicoBrasil, 1));
        EXPECT_TRUE(std::any_of(dialogs.messages.begin(), dialogs.messages.end(), [&](const QString& m) {
            return m.startsWith(QStringLiteral("O lote 1 já está sendo gravado por outra execução (estação %1, processo %2, "
                                               "desde 16/12/2026 10:00:00).").arg(c.station).arg(c.process));
        })) << (dialogs.messages.empty() ? std::string() : dialogs.messages.back().toStdString());
        EXPECT_TRUE(files().isEmpty());
        EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO WHERE EXECUCAO = 'x'"), QStringLiteral("1"));
        EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR"), QStringLiteral("0"));  // not even validated
    }

    // Gone before its file had its name: released, its temporary file removed, the batch written.
    TearDown();
    SetUp();
    write(temporary, "meio arquivo");
    claim({"interrompida", here, kNoSuchProcess, finalPath, temporary});
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    EXPECT_TRUE(dialogs.saw(QStringLiteral("A gravação anterior do lote 1 (estação %1, processo %2, desde 16/12/2026 10:00:00) "
                                           "foi interrompida antes de concluir o arquivo: a reserva foi desfeita e o arquivo "
                                           "temporário %3 removido.").arg(here).arg(kNoSuchProcess).arg(temporary)));
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_EQ(files(), QStringList{QStringLiteral("PG161200.REM")});
    EXPECT_EQ(value("SELECT SITUACAO || NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1"),
              QStringLiteral("EPG161200"));
    EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO"), QStringLiteral("0"));

    // Gone after its file had its final name: the batch is marked sent with that file.
    TearDown();
    SetUp();
    write(finalPath, "arquivo inteiro");
    claim({"nome final", here, kNoSuchProcess, finalPath, temporary});
    EXPECT_FALSE(run(GeraPagamentoEletronicoBrasil, 1));
    EXPECT_TRUE(dialogs.saw(QStringLiteral("A gravação anterior do lote 1 (estação %1, processo %2, desde 16/12/2026 10:00:00) "
                                           "foi interrompida depois de dar ao arquivo %3 o seu nome final: o lote foi marcado "
                                           "como enviado com esse arquivo, que não é gravado de novo.")
                                .arg(here).arg(kNoSuchProcess).arg(finalPath)));
    EXPECT_EQ(linesOf(finalPath), std::vector<std::string>{"arquivo inteiro"});
    EXPECT_EQ(files(), QStringList{QStringLiteral("PG161200.REM")});
    EXPECT_EQ(value("SELECT SITUACAO || NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1"),
              QStringLiteral("EPG161200"));
    EXPECT_EQ(value("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 1"),
              QStringLiteral("1"));
}

TEST_F(PaymentRunTest, ASentOrUnapprovedBatchIsNeverWritten)
{
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    dialogs.messages.clear();
    // The sending screen's list of sent batches, and Enviar on one of them.
    ASSERT_TRUE(queries->SelectBatch(QStringLiteral("E"), 1));
    SendingScreen* sending = queries.get();
    EXPECT_THROW(GeraPagamentoEletronicoBrasil(&sending, &password), EAbort);
    EXPECT_TRUE(dialogs.saw(QStringLiteral("O lote 1 já foi enviado ao banco no arquivo PG161200 e não é enviado de novo.")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("PG161200.REM")});
    EXPECT_EQ(value("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 1"),
              QStringLiteral("1"));

    // A batch that left the approved state after the screen listed it.
    ASSERT_TRUE(queries->SelectBatch(QStringLiteral("A"), 2));
    queries->OpenParametro(folder);
    exec("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'C' WHERE SEQUENCIAL_PAGAMENTO = 2");
    EXPECT_THROW(GeraPagamentoEletronicoCitiBank(&sending, &password), EAbort);
    EXPECT_TRUE(dialogs.saw(QStringLiteral("O lote 2 não está aprovado para envio (situação \"C\").")));
    EXPECT_EQ(files().size(), 1);
}

TEST_F(PaymentRunTest, ANameAnotherRunReservedIsNotTaken)
{
    // Batch 9 is being written with the day's first name.
    exec("INSERT INTO TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NOME_ARQUIVO, ESTACAO, PROCESSO, EXECUCAO) "
         "VALUES (9, 'PG161200', 'caixa-02', 1, 'y')");
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    EXPECT_EQ(files(), QStringList{QStringLiteral("PG161201.REM")});
    // Nor may the user pick it when the proposed file exists.
    exec("UPDATE TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'RESERVADO' WHERE SEQUENCIAL_PAGAMENTO = 9");
    {
        QFile outside(folder + QStringLiteral("/PG161202.REM"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    }
    password.answers = {folder + QStringLiteral("/reservado.rem"), folder + QStringLiteral("/livre.rem")};
    ASSERT_TRUE(run(GeraPagamentoEletronicoCitiBank, 2));
    EXPECT_TRUE(dialogs.saw(QStringLiteral("O nome reservado já pertence a outro lote! Por favor, digite outro nome!")));
    EXPECT_EQ(value("SELECT NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 2"), QStringLiteral("livre"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/reservado.rem")));
}

TEST(ItemAmounts, DailyDiscountRunsToThePaymentDate)
{
    auto columns = std::make_shared<PaymentItem::Columns>();
    const char* names[] = {"TIPO", "VALOR_BRUTO", "DESCONTO_DIARIO", "DATA_VENCIMENTO_ORIGINAL", "DIAS_ATRASO", "MULTA",
                           "VALOR_MORA", "DESPESAS"};
    for (int i = 0; i < 8; ++i)
        columns->insert(QString::fromLatin1(names[i]), i);
    const QDate payment(2026, 12, 18);
    const PaymentItem early(columns, {Variant(QStringLiteral("D")), Variant(Currency::fromInt(100)),
                                      Variant(Currency::fromInt(2)), Variant(DateTime::fromQDate(payment.addDays(5))),
                                      Variant(0), Variant(Currency()), Variant(Currency()), Variant(Currency())});
    const ItemAmounts a = itemAmounts(early, payment);
    EXPECT_EQ(a.deductions, Currency::fromInt(10));  // five days before the due date, whatever today is
    EXPECT_EQ(a.nominal, Currency::fromInt(110));

    // Paid late with a fine and no expenses: the fine and the interest are the charges.
    const PaymentItem late(columns, {Variant(QStringLiteral("D")), Variant(Currency::fromInt(100)), Variant(Currency()),
                                     Variant(DateTime::fromQDate(payment.addDays(-3))), Variant(3),
                                     Variant(Currency::fromInt(2)), Variant(Currency::fromCents(150)), Variant(Currency())});
    const ItemAmounts b = itemAmounts(late, payment);
    EXPECT_EQ(b.charges, Currency::fromCents(350));
    EXPECT_EQ(b.nominal, Currency::fromCents(9650));
}

// Items read through a column list: what the list names is there, another
// column of the statement raises (a fault of the list, never a Null), and a
// column the statement does not have is Null as before.
TEST_F(PaymentRunTest, ItemsOfAColumnListRefuseTheColumnsLeftUnread)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(queries->SQLArquivo());
    q.SetColumnsRead({QStringLiteral("VALOR_BRUTO"), QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("TIPO")});
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(1);
    q.Open();
    const std::vector<PaymentItem> items = allRows(q);
    ASSERT_FALSE(items.empty());
    const PaymentItem& item = items.front();
    EXPECT_GT(item.amount(QStringLiteral("VALOR_BRUTO")), Currency());
    EXPECT_FALSE(item.blank(QStringLiteral("MODALIDADE_PAGAMENTO")));
    EXPECT_TRUE(item.isTitle());
    EXPECT_TRUE(item.has(QStringLiteral("CNPJ_FAVORECIDO")));
    EXPECT_THROW(item.text(QStringLiteral("CNPJ_FAVORECIDO")), Exception);
    EXPECT_THROW(item.amount(QLatin1StringView("valor_documento")), Exception);
    EXPECT_FALSE(item.has(QStringLiteral("COLUNA_QUE_NAO_HA")));
    EXPECT_EQ(item.text(QStringLiteral("COLUNA_QUE_NAO_HA")), QString());
}

// A column named at one place of a writer is found by where it was last
// found only in the very rows it was found in: blocks of rows whose columns
// stand in other orders (the narrow and the whole item statement, a row of
// its own) asked in turn at the same place each give their own column, and a
// block without the column gives Null, never another block's place.
TEST(PaymentItemColumns, APlaceAskingRowsOfOtherOrdersInTurnGetsEachItsOwnColumn)
{
    auto rowsOf = [](std::initializer_list<const char*> names, std::vector<Variant> values) {
        auto columns = std::make_shared<PaymentItem::Columns>();
        int index = 0;
        for (const char* name : names)
            columns->insert(QString::fromLatin1(name), index++);
        return PaymentItem(columns, std::move(values));
    };
    const PaymentItem first = rowsOf({"TIPO", "VALOR_BRUTO", "NOSSO_NUMERO"},
                                     {Variant(QStringLiteral("D")), Variant(Currency::fromInt(10)), Variant(QStringLiteral("123"))});
    const PaymentItem reordered = rowsOf({"NOSSO_NUMERO", "TIPO", "VALOR_BRUTO"},
                                         {Variant(QStringLiteral("456")), Variant(QStringLiteral("T")), Variant(Currency::fromInt(20))});
    const PaymentItem without = rowsOf({"VALOR_BRUTO"}, {Variant(Currency::fromInt(30))});
    // One place of the code (one key) for each column, asked of the three blocks in turn, twice.
    auto valor = [](const PaymentItem& item) { return item.amount(TORKA_COLUMN("VALOR_BRUTO")); };
    auto nosso = [](const PaymentItem& item) { return item.text(TORKA_COLUMN("NOSSO_NUMERO")); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(valor(first), Currency::fromInt(10));
        EXPECT_EQ(nosso(first), QStringLiteral("123"));
        EXPECT_TRUE(first.isTitle());
        EXPECT_EQ(valor(reordered), Currency::fromInt(20));
        EXPECT_EQ(nosso(reordered), QStringLiteral("456"));
        EXPECT_FALSE(reordered.isTitle());
        EXPECT_EQ(valor(without), Currency::fromInt(30));
        EXPECT_EQ(nosso(without), QString());
        EXPECT_TRUE(without.isTitle());
    }
}

// A column's whole number as the text's conversion reads it: codes of digits
// with leading zeros, blanks, a sign, a decimal, a number column and Null.
TEST(PaymentItemColumns, AWholeNumberIsTheOneItsTextGives)
{
    auto columns = std::make_shared<PaymentItem::Columns>();
    columns->insert(QStringLiteral("CODIGO"), 0);
    for (const Variant& v : {Variant(QStringLiteral("001")), Variant(QStringLiteral("0")), Variant(QStringLiteral("341")),
                             Variant(QStringLiteral(" 237 ")), Variant(QStringLiteral("-5")), Variant(QStringLiteral("+8")),
                             Variant(QStringLiteral("2.6")), Variant(QStringLiteral("000000000000000009")),
                             Variant(QStringLiteral("999999999999999999")), Variant(12.0), Variant()}) {
        const PaymentItem item(columns, {v});
        EXPECT_EQ(item.integer(TORKA_COLUMN("CODIGO")), v.isNull() ? 0 : v.AsInt64()) << v.AsString().toStdString();
    }
}

namespace {

// A group this process may give its files to, other than its own where it may
// give them to any (the superuser): the one a transfer program would run as.
std::pair<QString, gid_t> transferGroup()
{
    gid_t chosen = ::getegid();
    if (::geteuid() == 0)
        for (gid_t g = 1; g < 100; ++g)
            if (::getgrgid(g)) {
                chosen = g;
                break;
            }
    const group* found = ::getgrgid(chosen);
    return {found ? QString::fromLocal8Bit(found->gr_name) : QString(), chosen};
}

struct Access {
    mode_t mode;
    gid_t group;
};
Access accessOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_gid};
}

} // namespace

// With the installation's group for the bank's transfer program, the payment
// file is that group's to read (0640) and a folder of the user's alone is
// opened to it (0750); a folder set otherwise stays as it is. A group that is
// not there stops the run before the batch is touched.
TEST_F(PaymentRunTest, TheGroupOfTheTransferProgramReadsTheFile)
{
    const auto [name, gid] = transferGroup();
    ASSERT_FALSE(name.isEmpty());
    const QString ini = dir.filePath(QStringLiteral("torka.ini"));
    const auto setGroup = [&](const QString& value) {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Pagamento/GrupoTransferencia"), value);
        settings.sync();
    };
    DefineArquivoConfiguracaoInstalacao(ini);
    struct Reset {
        ~Reset() { DefineArquivoConfiguracaoInstalacao(QString()); }
    } reset;

    // Without the setting: the owner's alone.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 1));
    EXPECT_EQ(accessOf(folder + QStringLiteral("/PG161200.REM")).mode, 0600u);
    EXPECT_EQ(accessOf(folder).mode, 0700u);

    setGroup(name);
    ASSERT_TRUE(run(GeraPagamentoEletronicoCitiBank, 2));
    const Access file = accessOf(folder + QStringLiteral("/PG161201.REM"));
    EXPECT_EQ(file.mode, 0640u);
    EXPECT_EQ(file.group, gid);
    const Access shared = accessOf(folder);
    EXPECT_EQ(shared.mode, 0750u);
    EXPECT_EQ(shared.group, gid);

    // A folder its administrator set otherwise keeps its mode.
    const QString other = dir.filePath(QStringLiteral("outra"));
    QDir().mkpath(other);
    ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0711), 0);
    exec("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SEQUENCIAL_PAGAMENTO = 1");
    ASSERT_TRUE(queries->SelectBatch(QStringLiteral("A"), 1));
    queries->OpenParametro(other);
    SendingScreen* sending = queries.get();
    ASSERT_NO_THROW(GeraPagamentoEletronicoBrasil(&sending, &password));
    EXPECT_EQ(accessOf(other).mode, 0711u);
    ASSERT_EQ(QDir(other).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(accessOf(QDir(other).filePath(QDir(other).entryList(QDir::Files).front())).mode, 0640u);

    // A name that is no group's, or a group this machine does not have.
    for (const char* wrong : {"grupo inexistente; rm -rf", "grupo_que_nao_existe_aqui"}) {
        SCOPED_TRACE(wrong);
        setGroup(QString::fromLatin1(wrong));
        exec("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SEQUENCIAL_PAGAMENTO = 2");
        const QStringList before = files();
        try {
            run(GeraPagamentoEletronicoCitiBank, 2);
            ADD_FAILURE() << "a run with a wrong group";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("GrupoTransferencia"))) << e.Message().toStdString();
        }
        EXPECT_EQ(files(), before);
        EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 2"),
                  QStringLiteral("A"));
    }
}
