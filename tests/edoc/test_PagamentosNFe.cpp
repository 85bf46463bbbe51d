// The payment steps around an NF-e send and resolve: their order against the server stand-in
// with Supplier Pay package stand-ins and card services that record calls; the card check of
// the notes being sent; refusals and runs repeated; two runs at once and a run killed after a
// step was taken; the boletos after the send.
#include "EdocFixture.h"
#include "EnvioNFeTeste.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/packages/DatabasePackages.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace torka::edoc {
namespace {

using db::oracle::PackageRegistry;
using testing::AbreSelecao;
using testing::Chave;
using testing::EdocTest;
using testing::ServidorManagerTeste;

// The routines that SupplierQueGrava replaces. Each name is appended to the package name and also
// appears in the recorded events.
const char* const kRotinasSupplier[] = {"REVALIDARPREAUTORIZACAO", "ENVIARFATURAMENTO", "SOLICITARBOLETOS",
                                        "CANCELARFATURAMENTO"};

// Notes 7003..7007 typed, with their keys, of value 500. Notes 7003 and 7005 are of a Supplier
// Pay client (credit analysis form 2; orders 3 and 5 with transactions); the orders 3 to 7
// are paid by card (collection kind 20), each with a pre-authorisation of 2000 valid until
// 2099 (7: of 10). Note 7003's exit record has an open boleto title (801, account 40).
const char* const kPagamentos[] = {
    "INSERT INTO TORKA_FIN.FORMA_ANALISE_CREDITO (ID_FORMA_ANALISE_CREDITO, DESCRICAO, SUPPLIER_ENVIO_NFE_FSDA) "
    "VALUES (2, 'Supplier Pay', 0)",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, FORMA_ANALISE_CREDITO) VALUES (900, 'CLIENTE SUPPLIER', 2)",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (901, 'CLIENTE CARTAO')",
    "UPDATE TORKA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = CASE WHEN SEQUENCIAL_NOTA_SAIDA IN (7003, 7005, 7010) THEN 900 "
    "ELSE 901 END, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA - 7000",
    "INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
    "VALUES (20, 'CARTAO', 'CT', 1)",
    "INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21, 'BOLETO', 'CO')",
    "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, "
    "DIGITO_CONTA) VALUES (40, 1, 341, '12345', '6')",
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
    "PARCELA, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, NUMERO_TITULO_BANCO) "
    "VALUES (801, 1, 900, 'NF3-1', 1, 500, 341, 40, 21, '77')",
    "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (801, 7003)",
};

// Sets up five notes with orders and card authorisations, and records the calls to outside
// services in one list, so that a test can compare their order across the different services.
class PagamentosNFeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        // Note 7000 + n, order n and history row n belong together: note 7003 goes with order 3.
        // Texts such as "consulta:3" name the order, while "ENVIARFATURAMENTO:7003" names the
        // note.
        for (int n = 3; n <= 7; ++n) {
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = '%1', "
                                           "ESPECIE = 'NFE', VALOR_TOTAL = 500 WHERE ID_NOTA_FISCAL = %2")
                                .arg(Chave(n))
                                .arg(7000 + n));
            // Only orders 3 and 5 get a Supplier Pay transaction code; the other three hold NULL.
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA, "
                                           "SUPPLIER_CODIGO_TRANSACAO) VALUES (%1, 20, %2)")
                                .arg(n)
                                .arg(n == 3 || n == 5 ? QStringLiteral("'SP-%1'").arg(n) : QStringLiteral("NULL")));
            // Both %1 marks are filled by the first arg call, so row and order share their number.
            // An authorisation of 2000 covers a note of 500, while the 10 of order 7 does not.
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                                           "SEQUENCIAL_PEDIDO, OPERACAO, DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES "
                                           "(%1, %1, 'F', DATE '2026-10-01', DATE '2099-12-31', %2, 7)")
                                .arg(n)
                                .arg(n == 7 ? 10 : 2000));
        }
        for (const char* sql : kPagamentos)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The registry is shared by the whole process, and the recording routines hold a pointer
        // to this fixture. Registering the package again keeps later tests from calling into an
        // object that no longer exists.
        db::oracle::registerPkgSupplierPay(PackageRegistry::instance());
        EdocTest::TearDown();
    }
    // The Supplier Pay package answered by a stand-in that records each call in eventos and
    // refuses the calls recusa names ("ROTINA:nota").
    void SupplierQueGrava()
    {
        for (const char* rotina : kRotinasSupplier) {
            // The name is copied into a string that the lambda can keep by value after the loop
            // has moved on.
            const std::string nome = rotina;
            PackageRegistry::instance().define(
                "TORKA_VEN.PKG_SUPPLIER_PAY." + nome,
                [this, nome](db::oracle::OracleSession&, std::vector<db::oracle::SqlValue>& a) {
                    // Builds texts such as "ENVIARFATURAMENTO:7003" from the first argument, the
                    // note's id, printed without decimals. A test names a refusal in the same
                    // form.
                    const QString chamada =
                        QString::fromStdString(nome) + QLatin1Char(':') + QString::number(a.at(0).number(), 'f', 0);
                    // The refusal is raised before the call is recorded, so eventos lists only the
                    // calls that were accepted.
                    if (recusa.contains(chamada))
                        throw db::oracle::OracleError(20001, "Supplier Pay recusou " + chamada.toStdString());
                    eventos << QStringLiteral("supplier:") + chamada;
                    return db::oracle::SqlValue::null();
                },
                "recording stand-in");
        }
    }
    // Every service writes its name and arguments to eventos before it answers. The tests read
    // from that list both what was called and in which order.
    ServicosPagamentoNFe Servicos()
    {
        ServicosPagamentoNFe s;
        s.consultarPagamentoCartao = [this](const QString& pedido) {
            eventos << QStringLiteral("consulta:") + pedido;
            // An order without an entry is answered with "OK". Another text counts as a failure,
            // and the card check logs it for the note.
            return respostasConsulta.value(pedido, QStringLiteral("OK"));
        };
        s.capturarTransacaoCartao = [this](const QString& pedido) {
            eventos << QStringLiteral("captura:") + pedido;
            return QStringLiteral("OK");
        };
        s.contaHomologada = [this](const QString& conta, double id, double especie) {
            // Yields for example "homologada:12345-6:40:21": the account with its digit, the
            // account's id and the collection kind.
            eventos << QStringLiteral("homologada:%1:%2:%3").arg(conta).arg(id).arg(especie);
            return true;
        };
        s.gerarBoletos = [this](double empresa, int devolucao, OperacaoBoletoNFe op) {
            // The operation is written as its number, so "boletos:1:0:0" reads as company 1, no
            // return and operation 0.
            eventos << QStringLiteral("boletos:%1:%2:%3").arg(empresa).arg(devolucao).arg(static_cast<int>(op));
            return true;
        };
        s.incluirBoletosPlugBoleto = [this](db::Dataset& titulos, db::Dataset&) {
            QStringList ids;
            // Walks all the titles to show exactly which ones were handed over. The walk leaves
            // the dataset at its end, so code that reads a title afterwards has to position it
            // again.
            for (titulos.First(); !titulos.Eof(); titulos.Next())
                ids << titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
            eventos << QStringLiteral("plugboleto:") + ids.join(',');
        };
        s.solicitarPdfPlugBoleto = [this](db::Dataset& titulos) {
            eventos << QStringLiteral("pdf:") + titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
        };
        s.mostrarBoleto = [this](double titulo) { eventos << QStringLiteral("mostra:%1").arg(titulo); };
        return s;
    }
    EnvioNFe::Log Log()
    {
        // Puts "[v] " in front of red lines. Tests can then look for an error by its exact text,
        // or count the errors by filtering on the mark.
        return [this](const QString& t, const QColor& c) {
            log << (c == QColor(Qt::red) ? QStringLiteral("[v] ") : QString()) + t;
        };
    }
    static void Seleciona(std::initializer_list<int> notas)
    {
        // The list keeps its entries between calls, so it is cleared first; otherwise notes of an
        // earlier selection would take part in the next one.
        LimpaClausulaIn(1);
        for (int n : notas)
            InsereClausulaIn(1, Variant(static_cast<double>(n)));
    }
    QString Situacao(int nota)
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota));
    }
    int Chamadas(const char* operacao, int nota)
    {
        // Counts the calls that the package's usual test version notes in its table. It is of use
        // only where SupplierQueGrava is not in force, since the recording routines write to
        // eventos instead.
        return ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.SUPPLIER_PAY_CHAMADA WHERE OPERACAO = '%1' "
                                                  "AND ID_NOTA_FISCAL = %2")
                                       .arg(QString::fromLatin1(operacao))
                                       .arg(nota))
            .toInt();
    }
    // This program's child case running the steps after a send over notes 7003 and 7005 on
    // the same file; each capture is appended to capturas; pausa names the step at which it stops.
    std::unique_ptr<QProcess> Filho(const QString& pausa = {})
    {
        // Runs on the parent's database file, so parent and child see the same notes and steps
        // already taken. Captures go to a file because the parent cannot see the memory of the
        // child.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Inherited shard settings could assign the child's only test to another shard, and it
        // would then exit with 0 without having done anything.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_PAGAMENTO_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_PAGAMENTO_CAPTURAS"), dir.filePath(QStringLiteral("capturas.txt")));
        env.insert(QStringLiteral("TORKA_TESTE_PAGAMENTO_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=PagamentosNFeFilho.PassosDepoisDoEnvio")});
        return p;
    }
    QStringList Capturas()
    {
        QFile f(dir.filePath(QStringLiteral("capturas.txt")));
        // No file means that no capture has been made yet, which counts as an empty list and not
        // as an error.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Calls made, log lines written, and the package calls that are to be refused.
    QStringList eventos, log, recusa;
    // Answers of the card service by order number, for the orders that should not get "OK".
    QHash<QString, QString> respostasConsulta;
};

// The order of the steps around a romaneio page's send: pre-authorisations and the card
// check before the batch; invoicing, boleto request and capture of the authorised notes
// after it; then the product boletos of the invoiced titles.
TEST_F(PagamentosNFeTest, StepsRunInTheirOrderAroundTheSend)
{
    // Has to come before the first step runs, since it replaces the package routines that the
    // steps call.
    SupplierQueGrava();
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_envio.json"));
    DefinePorta(servidor.port());
    ClienteManager cliente;
    // An empty result means the client was configured; a value would carry the reason for a
    // failure.
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    PagamentosNFe pagamentos(Log(), Servicos());
    // The send itself is no payment call, so its log line is turned into the event "POST". This
    // gives the list a fixed point to tell the steps before the send from those after it.
    EnvioNFe envio(cliente, [this](const QString& t, const QColor& c) {
        Log()(t, c);
        if (t.startsWith(QLatin1String("Enviando Lote")))
            eventos << QStringLiteral("POST");
    }, [](const QString&) {});
    envio.gerarTX2NFe = testing::Tx2DeTeste;
    envio.paginaRomaneio = true;
    envio.pagamentos = &pagamentos;
    // The selection is given twice, as list 1 and as the open query. Steps such as the card check
    // take no query and have only the list to go by.
    Seleciona({7003, 7004, 7005, 7006, 7007});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004,7005,7006,7007"));
    envio.enviarNFeFacade(q);

    // The steps go phase by phase and not note by note: 7003 and 7005 are revalidated, then the
    // five orders are checked, then the batch goes out. After it only 7003 is invoiced, has its
    // boletos requested and its card captured, and its account leads to the boletos of company 1.
    EXPECT_EQ(eventos, (QStringList{"supplier:REVALIDARPREAUTORIZACAO:7003", "supplier:REVALIDARPREAUTORIZACAO:7005",
                                    "consulta:3", "consulta:4", "consulta:5", "consulta:6", "consulta:7", "POST",
                                    "supplier:ENVIARFATURAMENTO:7003", "supplier:SOLICITARBOLETOS:7003", "captura:3",
                                    "homologada:12345-6:40:21", "boletos:1:0:0"}))
        << log.join('\n').toStdString();
    // Note 7007 is worth 500 and its card was authorised for 10, so the check names both amounts.
    EXPECT_TRUE(log.contains(QStringLiteral("[v] O Valor da Nota Fiscal (500,00) ultrapassa o valor Pré Autorizado no Cartão "
                                            "de Crédito (10,00)")))
        << log.join('\n').toStdString();
    EXPECT_EQ(Situacao(7007), QStringLiteral("P")) << "a card short of the note's value keeps the note out of the batch";
    // The card check moved 7007 to processing before the batch was formed, and the send then
    // reports it as no longer in typing.
    EXPECT_TRUE(log.contains(QStringLiteral("[v] NFe 7 não entrou no lote: não está mais em digitação.")));
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
}

// After a resolve: invoicing, boleto request and capture of the notes now authorised, then the
// Supplier Pay cancellation of each resolved note that was cancelled.
TEST_F(PagamentosNFeTest, StepsRunInTheirOrderAfterAResolve)
{
    SupplierQueGrava();
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_envio.json"));
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    // The setup creates orders 3 to 7 only, so the order of note 7010 is added here with its
    // transaction code.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA, SUPPLIER_CODIGO_TRANSACAO) "
                                   "VALUES (10, 20, 'SP-10')"));
    // 7010: authorised at the server (data/manager/consulta_chave.txt); 7003: cancelled, no key.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', ESPECIE = 'NFE', CHAVE_ACESSO = "
                                   "'35261012345678000195550010000012341123456780' WHERE ID_NOTA_FISCAL = 7010"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = NULL, DATA_CANCELAMENTO = "
                                   "DATE '2026-10-06' WHERE ID_NOTA_FISCAL = 7003"));
    PagamentosNFe pagamentos(Log(), Servicos());
    EnvioNFe envio(cliente, Log(), [](const QString&) {});
    envio.pagamentos = &pagamentos;
    // Note 7003 comes first in the selection, yet its cancellation is expected last, after the
    // three steps of 7010.
    Seleciona({7003, 7010});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7010"));
    envio.resolverNFeFacade(q);
    // Note 7010 is found authorised and gets the same three steps as after a send. Note 7003 has a
    // cancellation date, so it gets the Supplier Pay cancellation and none of the others.
    EXPECT_EQ(eventos.join(' '), QStringLiteral("supplier:ENVIARFATURAMENTO:7010 supplier:SOLICITARBOLETOS:7010 captura:10 "
                                                "supplier:CANCELARFATURAMENTO:7003"))
        << log.join('\n').toStdString();
    EXPECT_EQ(Situacao(7010), QStringLiteral("A"));
}

// The card check of the notes being sent: each failure puts its note in processing with its text.
TEST_F(PagamentosNFeTest, TheCardCheckCoversTheNotesBeingSent)
{
    // Each of the notes 7004 to 7007 fails for a different reason: an expired authorisation, a
    // denied status, an error text of the service and too small an amount. Note 7003 is left in
    // order for comparison.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = DATE '2020-01-01' "
                                   "WHERE SEQUENCIAL_PEDIDO = 4"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.HISTORICO_TRANSACAO_CARTAO SET STATUS = 3 WHERE SEQUENCIAL_PEDIDO = 5"));
    respostasConsulta.insert(QStringLiteral("6"), QStringLiteral("Falha de comunicação com a Cielo"));
    PagamentosNFe pagamentos(Log(), Servicos());
    Seleciona({7003, 7004, 7005, 7006, 7007});
    // Works on list 1 alone, without a query and without a send, so the statuses below come from
    // the card check only.
    pagamentos.consultarPagamentosCartao();

    // A null mensagem marks the note that must pass; for it only the status is compared.
    const struct {
        int nota;
        const char* situacao;
        const char* mensagem;
    } casos[] = {
        {7003, "D", nullptr},
        {7004, "P", "[v] A Pré Autorização do Cartão de Crédito do Pedido 4 expirou!"},
        {7005, "P", "[v] A Pré Autorização do Cartão de Crédito do Pedido 5 está com status (Negado)"},
        {7006, "P", "[v] Falha de comunicação com a Cielo"},
        {7007, "P", "[v] O Valor da Nota Fiscal (500,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (10,00)"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Situacao(c.nota), QString::fromLatin1(c.situacao)) << c.nota;
        if (c.mensagem)
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.mensagem))) << c.mensagem << "\n" << log.join('\n').toStdString();
    }
    // Four red lines for four failing notes: each is reported once, and 7003 adds none.
    EXPECT_EQ(log.filter(QStringLiteral("[v]")).size(), 4);
}

// A refused call puts its note in processing and may run again; a step done is never repeated;
// the Supplier Pay cancellation of a cancelled note runs once.
TEST_F(PagamentosNFeTest, RefusalsRunAgainAndDoneStepsDoNot)
{
    SupplierQueGrava();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (7003, 7005)"));
    // Only the invoicing of 7005 is refused, so the steps of 7003 show that one refusal does not
    // hold up the other note.
    recusa << QStringLiteral("ENVIARFATURAMENTO:7005");
    PagamentosNFe pagamentos(Log(), Servicos());
    Seleciona({7003, 7005});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7005"));
    pagamentos.depoisDoEnvio(q);
    EXPECT_EQ(eventos.join(' '), QStringLiteral("supplier:ENVIARFATURAMENTO:7003 supplier:SOLICITARBOLETOS:7003 captura:3"))
        << "a note refused its invoicing waits in processing for the rest";
    // The refused note leaves the authorised state, which keeps its boleto request and its capture
    // from running before the invoicing is done.
    EXPECT_EQ(Situacao(7005), QStringLiteral("P"));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] Supplier Pay recusou ENVIARFATURAMENTO:7005"))) << log.join('\n').toStdString();

    // Resolve authorises 7005 again: its steps run, 7003's are not repeated.
    eventos.clear();
    recusa.clear();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7005"));
    // The query still covers both notes and both are authorised, so only what was stored about the
    // steps already done keeps 7003 out of this run.
    pagamentos.depoisDoEnvio(q);
    EXPECT_EQ(eventos.join(' '), QStringLiteral("supplier:ENVIARFATURAMENTO:7005 supplier:SOLICITARBOLETOS:7005 captura:5"));

    // The cancellation: a cancelled Supplier Pay note, told once.
    db::oracle::registerPkgSupplierPay(PackageRegistry::instance());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = DATE '2026-10-06' "
                                   "WHERE ID_NOTA_FISCAL = 7003"));
    // Called twice for the same note: the second call must find the cancellation already told and
    // send nothing.
    pagamentos.cancelarFaturamentoSupplier(7003);
    pagamentos.cancelarFaturamentoSupplier(7003);
    // Note 7004 belongs to client 901, which has no Supplier Pay credit analysis, so no call may
    // be made for it.
    pagamentos.cancelarFaturamentoSupplier(7004);
    EXPECT_EQ(Chamadas("CANCELARFATURAMENTO", 7003), 1);
    EXPECT_EQ(Chamadas("CANCELARFATURAMENTO", 7004), 0) << "not a Supplier Pay client";
    // The date of the cancellation must be filled in and committed, since it is read over another
    // connection.
    EXPECT_FALSE(ValorEmOutraConexao(QStringLiteral("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM TORKA_NFE.NOTA_FISCAL "
                                                    "WHERE ID_NOTA_FISCAL = 7003"))
                     .isEmpty());
    // The success line appears once for three calls, so the two that had nothing to do do not
    // claim success either.
    EXPECT_EQ(log.filter(QStringLiteral("Supplier Pay - Cancelamento Ok")).size(), 1);
}

TEST_F(PagamentosNFeTest, TwoRunsAtOnceMoveEachPaymentOnce)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (7003, 7005)"));
    // Started together so that both work through 7003 and 7005 at the same time and compete for
    // each step.
    auto a = Filho(), b = Filho();
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // The stand-in database may refuse one of two writers at the same moment: that call counts
    // as refused and is left for the next run, which finishes what is left and repeats nothing.
    ServicosPagamentoNFe s = Servicos();
    // Writes to the same file as the children, so Capturas covers the two children and this run
    // together.
    s.capturarTransacaoCartao = [this](const QString& pedido) {
        QFile f(dir.filePath(QStringLiteral("capturas.txt")));
        // Any answer other than "OK" counts as a refusal, so a capture that could not be written
        // down is not taken as done.
        if (!f.open(QIODevice::Append))
            return QStringLiteral("sem arquivo");
        f.write((pedido + QLatin1Char('\n')).toUtf8());
        return QStringLiteral("OK");
    };
    // A refused call moves its note to processing. Both are set to authorised again, so that the
    // last run can reach whatever was left.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (7003, 7005)"));
    PagamentosNFe seguinte(Log(), s);
    Seleciona({7003, 7005});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7005"));
    seguinte.depoisDoEnvio(q);
    for (int nota : {7003, 7005}) {
        // Exactly 1 over three runs: 0 would mean a step was lost, 2 that a payment was moved
        // twice.
        EXPECT_EQ(Chamadas("ENVIARFATURAMENTO", nota), 1) << nota;
        EXPECT_EQ(Chamadas("SOLICITARBOLETOS", nota), 1) << nota;
    }
    QStringList capturas = Capturas();
    // Which process captured first is a matter of chance, so the orders are sorted before they are
    // compared.
    capturas.sort();
    EXPECT_EQ(capturas, (QStringList{"3", "5"}));
}

// A run killed after it took the first note's invoicing, before the call's answer: the next
// run leaves that step alone and says so; the other steps run.
TEST_F(PagamentosNFeTest, AStepCutOffBeforeItsAnswerIsNotRepeated)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (7003, 7005)"));
    // The child stops once a step is marked as taken but before its call goes out. It handles 7003
    // first, so the invoicing of 7003 is the step cut off.
    auto p = Filho(QStringLiteral("passo-reservado"));
    QByteArray saida;
    // Reads are joined until the marker is complete. If the child ends early or is silent for 60
    // seconds, the test fails and shows what was read.
    while (!saida.contains("PAUSA passo-reservado")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    p->kill();
    p->waitForFinished();

    PagamentosNFe pagamentos(Log(), Servicos());
    Seleciona({7003, 7005});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7005"));
    pagamentos.depoisDoEnvio(q);
    // The step was marked as taken but its call was not made. The next run cannot know that, so it
    // must not repeat it: the count stays 0 for 7003, while 7005 is invoiced as usual.
    EXPECT_EQ(Chamadas("ENVIARFATURAMENTO", 7003), 0);
    EXPECT_EQ(Chamadas("ENVIARFATURAMENTO", 7005), 1);
    EXPECT_EQ(Chamadas("SOLICITARBOLETOS", 7003), 1);
    // Both cards are captured, so the open question about one step of 7003 does not block its
    // later steps.
    EXPECT_EQ(eventos, (QStringList{"captura:3", "captura:5"}));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] NFE 3: etapa iniciada por ANA sem retorno registrado (em andamento ou "
                                            "interrompida). Verifique antes de repetir.")))
        << log.join('\n').toStdString();
    // An interrupted step is only reported. The note stays authorised, unlike after a refusal,
    // which moves it to processing.
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
}

// Titles of an account registered at the boleto service: the one whose nosso número could
// not be drawn (the account's range ends after one) is not registered and is named; an
// account of another remittance kind gets no boleto step.
TEST_F(PagamentosNFeTest, BoletoServiceRegistersOnlyTitlesWithTheirBankNumber)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7003"));
    // The range from 1 to 1 holds a single bank number for two titles, so the second title must
    // come away without one.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'PB-40', NOSSO_NUMERO_INI = 1, "
                                   "NOSSO_NUMERO_FIM = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 40"));
    // Takes the number of title 801 away, so that it has to draw a new one from the account's
    // range.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                   "CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                                   "ID_ESPECIE_COBRANCA) VALUES (802, 1, 900, 'NF3-2', 2, 250, 341, 40, 21)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                   "SEQUENCIAL_NOTA_SAIDA) VALUES (802, 7003)"));
    // The collection settings for account 40 and kind 21, the same pair that title 802 and title
    // 801 carry.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS_COBRANCA (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
                                   "TIPO_COBRANCA_CONTA) VALUES (40, 21, 'P')"));
    PagamentosNFe pagamentos(Log(), Servicos());
    Seleciona({7003});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003"));
    // Checked before the boletos are made, to make sure that the account set up above takes the
    // path through the boleto service.
    EXPECT_EQ(pagamentos.tipoRemessaBoleto(), QStringLiteral("PG"));
    pagamentos.boletosAposFaturamento(q);
    // Title 801 draws number 1 and goes through registration, PDF and display. Title 802 finds the
    // range used up, and its absence from the first event shows that it was not passed on.
    EXPECT_EQ(eventos, (QStringList{"plugboleto:801", "pdf:801", "mostra:801"})) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[v] Título NF3-2: não foi possível gerar o nosso número; boleto não incluído no "
                                            "PlugBoleto.")))
        << log.join('\n').toStdString();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                                 "WHERE SEQUENCIAL_TITULO_RECEBER = 801")),
              QStringLiteral("1"));

    eventos.clear();
    // Without the service's account id and with another remittance kind, the same query over the
    // same titles must lead to no service call.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = NULL, TIPO_REMESSA = 'XX'"));
    pagamentos.boletosAposFaturamento(q);
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join('\n').toStdString();
}

// A return entry note gets its boletos only when its company's DEVOLUCAO_ENTRADA_BOLETO is 1,
// and then only as a view.
TEST_F(PagamentosNFeTest, AReturnEntryGetsItsBoletosOnlyAsAViewWhenTheCompanySaysSo)
{
    // Makes 7005 an authorised return entry. Its title 805 is added below with a bank number
    // already in place, so a missing number cannot be the reason for an empty result.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ORIGEM = 'DE', TIPO_DOCUMENTO = 0 "
                                   "WHERE ID_NOTA_FISCAL = 7005"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                   "CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
                                   "ID_ESPECIE_COBRANCA, NUMERO_TITULO_BANCO) VALUES (805, 1, 900, 'NF5-1', 1, 500, 341, 40, 21, '78')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                   "SEQUENCIAL_NOTA_SAIDA) VALUES (805, 7005)"));
    PagamentosNFe pagamentos(Log(), Servicos());
    Seleciona({7005});
    db::Query q;
    AbreSelecao(q, QStringLiteral("7005"));
    pagamentos.boletosAposFaturamento(q);
    // The company has no parameter row yet, which must count as a No.
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(' ').toStdString();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DEVOLUCAO_ENTRADA_BOLETO) VALUES (1, 1)"));
    pagamentos.boletosAposFaturamento(q);
    // The same call now reaches the boletos of company 1 with the return flag 1 and operation 2,
    // where the ordinary send in the first test passed 0 for both.
    EXPECT_EQ(eventos.join(' '), QStringLiteral("homologada:12345-6:40:21 boletos:1:1:2"));
}

// The child of the two tests above: the steps after a send of notes 7003 and 7005 on the file
// of TORKA_TESTE_PAGAMENTO_BASE with the package's own stand-in, stopping at
// TORKA_TESTE_PAGAMENTO_PAUSA; nothing without them.
TEST(PagamentosNFeFilho, PassosDepoisDoEnvio)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_PAGAMENTO_BASE");
    // Without the database path this is an ordinary run of the whole program, and the case skips
    // itself.
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the payment tests";
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    const QString capturas = qEnvironmentVariable("TORKA_TESTE_PAGAMENTO_CAPTURAS");
    // Only the capture is given. The other services stay unset, so this case suits the steps after
    // a send, which call no other service for these notes.
    ServicosPagamentoNFe s;
    s.capturarTransacaoCartao = [&capturas](const QString& pedido) {
        // Opened for appending on each capture and closed when the lambda ends, so two children
        // add to the file without emptying it, and a line already written survives a later kill.
        QFile f(capturas);
        if (!f.open(QIODevice::Append))
            return QStringLiteral("sem arquivo");
        f.write((pedido + QLatin1Char('\n')).toUtf8());
        return QStringLiteral("OK");
    };
    PagamentosNFe pagamentos([](const QString&, const QColor&) {}, s);
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_PAGAMENTO_PAUSA");
    // Waits only at the point the parent named. The marker is flushed first, and 600 waits of 100
    // ms give the parent about a minute to kill the process.
    pagamentos.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    LimpaClausulaIn(1);
    // Uses the same two notes as the parent, with 7003 first, which is why the pause falls on a
    // step of 7003.
    InsereClausulaIn(1, Variant(7003.0));
    InsereClausulaIn(1, Variant(7005.0));
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7005"));
    pagamentos.depoisDoEnvio(q);
}

} // namespace
} // namespace torka::edoc
