// `torka-host pagamento` run as a process on a copy of the demo database: the
// library writes the batch's file through its export, and a second process
// reads back the batch the first one marked as sent.
#include "PaymentJobFixture.h"
#include "platform/db/dialect/OracleDialect.h"

#include <utility>
#include <vector>

using namespace torka;

namespace {

using payments::testing::HostRun;

class PaymentJob : public payments::testing::PaymentJobFixture {};

} // namespace

TEST_F(PaymentJob, WritesTheBatchFileAndMarksTheBatch)
{
    const QString folder = dir.filePath(QStringLiteral("saida"));
    const HostRun run = host({QStringLiteral("pagamento"), QStringLiteral("bradesco"), QStringLiteral("3"), folder});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Arquivo gerado: ") + QDir(folder).filePath(written.front())))
        << run.out.toStdString();
    QFile file(QDir(folder).filePath(written.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.size(), 4);  // three records and the end after the last CR LF
    EXPECT_EQ(lines[0].size(), 501);
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO || NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 3")),
              QStringLiteral("E") + QFileInfo(written.front()).completeBaseName());
}

TEST_F(PaymentJob, ACancelledRunPrintsItsLogAndExitsNonZero)
{
    // Settle the Banco do Brasil batch's first title through the Oracle side.
    {
        auto session = db::EngineSession::open(path);
        db::Database database(QStringLiteral("Fix_Base"));
        database.SetHandle(session);
        database.Execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('10/12/2026', 'DD/MM/YYYY') "
                                        "WHERE SEQUENCIAL_TITULO_PAGAR = 1001"));
    }
    const QString folder = dir.filePath(QStringLiteral("saida"));
    const HostRun run = host({QStringLiteral("pagamento"), QStringLiteral("brasil"), QStringLiteral("1"), folder});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Inconsistências Arquivo Remessa Pag-For"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Título já está liquidado!"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Envio do arquivo cancelado !"))) << run.out.toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")),
              QStringLiteral("A"));
}

TEST_F(PaymentJob, TheNewBanksWriteThroughTheirExports)
{
    // Each bank's batch through `ex_gera_pagamento_eletronico_<bank>` of the loaded library.
    const std::vector<std::pair<QString, int>> banks{{QStringLiteral("hsbc"), 4}, {QStringLiteral("itau"), 5},
                                                     {QStringLiteral("real"), 6}, {QStringLiteral("santander"), 7},
                                                     {QStringLiteral("safra"), 8},
                                                     // Unibanco, 320 positions
                                                     {QStringLiteral("unibanco"), 9}};
    for (const auto& [bank, lote] : banks) {
        const QString folder = dir.filePath(QStringLiteral("saida_") + bank);
        const HostRun run = host({QStringLiteral("pagamento"), bank, QString::number(lote), folder});
        ASSERT_EQ(run.exitCode, 0) << bank.toStdString() << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << bank.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(lote)),
                  QStringLiteral("E"));
    }
}

TEST_F(PaymentJob, TheCnab240WritersWriteThroughTheirExports)
{
    // The generic FEBRABAN file (batch 10) and Bradesco Multipag (batch 11) through the loaded library.
    const std::vector<std::pair<QString, int>> writers{{QStringLiteral("cnab240"), 10},
                                                       {QStringLiteral("bradescocnab240"), 11}};
    for (const auto& [writer, lote] : writers) {
        const QString folder = dir.filePath(QStringLiteral("saida_") + writer);
        const HostRun run = host({QStringLiteral("pagamento"), writer, QString::number(lote), folder});
        ASSERT_EQ(run.exitCode, 0) << writer.toStdString() << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << writer.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(lote)),
                  QStringLiteral("E"));
    }
}

TEST_F(PaymentJob, ABankCodePicksTheWriterByTheLayoutOfTheBatchAccount)
{
    // Both batches are Bradesco's: batch 3's account is on the 500-position file, batch 11's on
    // Multipag (CNAB 240, file layout version 089 at 164-166).
    struct Caso {
        int lote;
        qsizetype linha;
        QByteArray versao;
    };
    for (const Caso& caso : {Caso{3, 500, {}}, Caso{11, 240, "089"}}) {
        const QString folder = dir.filePath(QStringLiteral("saida_%1").arg(caso.lote));
        const HostRun run = host({QStringLiteral("pagamento"), QStringLiteral("237"), QString::number(caso.lote), folder});
        ASSERT_EQ(run.exitCode, 0) << caso.lote << run.out.toStdString() << run.err.toStdString();
        const QStringList written = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(written.size(), 1) << caso.lote;
        QFile file(QDir(folder).filePath(written.front()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.readLine().chopped(2);
        EXPECT_EQ(header.size(), caso.linha) << caso.lote;
        if (!caso.versao.isEmpty())
            EXPECT_EQ(header.mid(163, 3), caso.versao);
    }
}

TEST_F(PaymentJob, TheAlphanumericCnpjIsCheckedByItsDigitsAndRefusedWhereTheFileTakesDigitsOnly)
{
    // Citibank's batch 2 with the supplier's CNPJ checked (validar_cnpj_cpf = 1 in the demo):
    // the Receita Federal's example passes the check, a wrong check digit does not, and
    // Citibank's payee field (49-62) is numeric, so the alphanumeric payee is refused there.
    struct Caso {
        const char* cgc;
        const char* favorecido;
        QStringList expected;
        QStringList absent;
    } casos[] = {
        {"12.ABC.345/01DE-36", "11.444.777/0001-61", {QStringLiteral("CNPJ 12.ABC.345/01DE-36 está inválido!")}, {}},
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35",
         {QStringLiteral("cnpj_favorecido"), QStringLiteral("o CNPJ \"12.ABC.345/01DE-35\" é alfanumérico")},
         {QStringLiteral("está inválido")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        {
            auto session = db::EngineSession::open(path);
            db::Database database(QStringLiteral("Fix_Base"));
            database.SetHandle(session);
            database.Execute(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET CGC = '%1' WHERE CODIGO_FORNECEDOR = 501")
                                 .arg(QString::fromLatin1(c.cgc)));
            database.Execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CNPJ_FAVORECIDO = '%1' "
                                            " WHERE ID_TITULO_PAGAR_MODALIDADE = 9102").arg(QString::fromLatin1(c.favorecido)));
        }
        const QString folder = dir.filePath(QStringLiteral("saida_%1").arg(QString::fromLatin1(c.cgc).right(2)));
        const HostRun run = host({QStringLiteral("pagamento"), QStringLiteral("citibank"), QStringLiteral("2"), folder});
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        for (const QString& t : c.expected)
            EXPECT_TRUE(run.out.contains(t)) << t.toStdString() << "\n" << run.out.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(run.out.contains(t)) << t.toStdString() << "\n" << run.out.toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 2")),
                  QStringLiteral("A"));
    }
}

TEST_F(PaymentJob, ABatchOfAnotherBankIsRefusedBeforeAnyFile)
{
    // Itaú's writer on the Banco do Brasil batch, by bank code and by name.
    for (const QString& writer : {QStringLiteral("341"), QStringLiteral("itau")}) {
        const QString folder = dir.filePath(QStringLiteral("saida_") + writer);
        const HostRun run = host({QStringLiteral("pagamento"), writer, QStringLiteral("1"), folder});
        EXPECT_EQ(run.exitCode, 1) << writer.toStdString() << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("O lote 1 é do banco 1 - Banco do Brasil (leiaute CNAB 240) e não pode ser "
                                                    "enviado pelo arquivo de pagamento Itaú.")))
            << run.err.toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")),
              QStringLiteral("A"));
}

// An ordinary user (the application role, company 1 only) sends his company's batch:
// the package marks it sent although his role only reads the batches. A company not
// granted is refused at the start, and no session sends a batch of another company.
TEST_F(PaymentJob, ABatchIsSentOnlyInItsOwnCompanyAndByAUserGrantedIt)
{
    {
        auto owner = db::EngineSession::open(path);
        db::oracle::createUser(*owner, QStringLiteral("MARCOS"), QStringLiteral("Senha-1"));
        db::oracle::grantRole(*owner, QStringLiteral("MARCOS"), QStringLiteral("TORKA_USER"));
        db::oracle::grantCompany(*owner, QStringLiteral("MARCOS"), 1);
        db::Database database(QStringLiteral("Fix_Base"));
        database.SetHandle(owner);
        database.Execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')"));
    }
    qputenv("TORKA_PASSWORD", "Senha-1");
    const QString folder = dir.filePath(QStringLiteral("saida"));
    const HostRun notGranted = host({QStringLiteral("--user"), QStringLiteral("MARCOS"), QStringLiteral("--company"),
                                     QStringLiteral("2"), QStringLiteral("pagamento"), QStringLiteral("bradesco"),
                                     QStringLiteral("3"), folder});
    EXPECT_EQ(notGranted.exitCode, 1) << notGranted.text();
    EXPECT_TRUE(notGranted.err.contains(QString::fromUtf8("A empresa 2 não está liberada para o usuário MARCOS")))
        << notGranted.text();

    qunsetenv("TORKA_PASSWORD");
    const HostRun otherCompany = host({QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("pagamento"),
                                       QStringLiteral("bradesco"), QStringLiteral("3"), folder});
    EXPECT_EQ(otherCompany.exitCode, 1) << otherCompany.text();
    EXPECT_TRUE(otherCompany.err.contains(QString::fromUtf8("Lote de outra empresa que a da sessão (2): 3 (empresa 1)")))
        << otherCompany.text();
    EXPECT_FALSE(QFileInfo::exists(folder));

    qputenv("TORKA_PASSWORD", "Senha-1");
    const HostRun sent = host({QStringLiteral("--user"), QStringLiteral("MARCOS"), QStringLiteral("pagamento"),
                               QStringLiteral("bradesco"), QStringLiteral("3"), folder});
    qunsetenv("TORKA_PASSWORD");
    ASSERT_EQ(sent.exitCode, 0) << sent.text();
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO || NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 3")),
              QStringLiteral("E") + QFileInfo(written.front()).completeBaseName());
    // The file and its folder are the user's alone.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(written.front())).permissions() & others, QFile::Permissions());
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());
}
