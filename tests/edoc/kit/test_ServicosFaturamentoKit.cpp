// The kit-mode manager's services around invoicing on the test database: the card checks of
// the notes being sent, the boleto registration of the tab's titles with and without their
// bank number, the product boletos after a send, Supplier Pay against the package stand-in,
// the database side of a cancellation, the retained ICMS-ST given back inside the undo's
// transaction, the lookups, the log table, and the shipment notification (also killed
// half-way by another process).
#include "KitServicosFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/facades/AcoesNativo.h"
#include "edoc/server/nfce/CuponsNFCe.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/packages/DatabasePackages.h"
#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torka::edoc {
namespace {

using db::oracle::PackageRegistry;
using testing::KitServicosTest;

// Notes 7003..7007 typed, of value 500, of orders 3..7 paid by card (collection kind 20) with a
// pre-authorisation of 500 valid until 2099 in state 7; 7003 and 7005 of a Supplier Pay client.
// Note 7003 has two open boleto titles of account 40 (801 numbered, 802 not).
const char* const kFaturamento[] = {
    "INSERT INTO TORKA_FIN.FORMA_ANALISE_CREDITO (ID_FORMA_ANALISE_CREDITO, DESCRICAO, SUPPLIER_ENVIO_NFE_FSDA) "
    "VALUES (2, 'Supplier Pay', 0)",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, FORMA_ANALISE_CREDITO) VALUES (900, 'CLIENTE SUPPLIER', 2)",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (901, 'CLIENTE CARTAO')",
    "UPDATE TORKA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = CASE WHEN SEQUENCIAL_NOTA_SAIDA IN (7003, 7005) THEN 900 "
    "ELSE 901 END, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA - 7000",
    "INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
    "VALUES (20, 'CARTAO', 'CT', 1)",
    "INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21, 'BOLETO', 'CO')",
    "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, "
    "DIGITO_CONTA) VALUES (40, 1, 341, '12345', '6')",
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
    "PARCELA, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, NUMERO_TITULO_BANCO) "
    "VALUES (801, 1, 900, 'NF3-1', 1, 250, 341, 40, 21, '77')",
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
    "PARCELA, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
    "VALUES (802, 1, 900, 'NF3-2', 2, 250, 341, 40, 21)",
    "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (801, 7003)",
    "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (802, 7003)",
    "INSERT INTO TORKA_FIN.PARAMETROS_COBRANCA (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO_COBRANCA_CONTA) "
    "VALUES (40, 21, 'P')",
};

class FaturamentoKitTest : public KitServicosTest {
protected:
    void SetUp() override
    {
        KitServicosTest::SetUp();
        for (int n = 3; n <= 7; ++n) {
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', ESPECIE = 'NFE', VALOR_TOTAL = 500, "
                                           "TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = %1")
                                .arg(7000 + n));
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA, "
                                           "SUPPLIER_CODIGO_TRANSACAO) VALUES (%1, 20, %2)")
                                .arg(n)
                                .arg(n == 3 || n == 5 ? QStringLiteral("'SP-%1'").arg(n) : QStringLiteral("NULL")));
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                                           "SEQUENCIAL_PEDIDO, OPERACAO, DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES "
                                           "(%1, %1, 'F', DATE '2026-10-01', DATE '2099-12-31', 500, 7)")
                                .arg(n));
        }
        for (const char* sql : kFaturamento)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        db::oracle::registerPkgSupplierPay(PackageRegistry::instance());
        KitServicosTest::TearDown();
    }
    FaturamentoKit& Kit()
    {
        FaturamentoKit& f = *Tela().faturamentoKit;
        f.servicos.consultarPagamentoCartao = [this](const QString& pedido) {
            eventos << QStringLiteral("consulta:") + pedido;
            return QStringLiteral("OK");
        };
        f.servicos.capturarTransacaoCartao = [this](const QString& pedido) {
            eventos << QStringLiteral("captura:") + pedido;
            return QStringLiteral("OK");
        };
        f.servicos.contaHomologada = [this](const QString& conta, double, double) {
            eventos << QStringLiteral("homologada:") + conta;
            return true;
        };
        f.servicos.gerarBoletos = [this](double empresa, int, OperacaoBoletoNFe op) {
            eventos << QStringLiteral("boletos:%1:%2").arg(empresa).arg(static_cast<int>(op));
            return true;
        };
        f.servicos.incluirBoletosPlugBoleto = [this](db::Dataset& titulos, db::Dataset&) {
            QStringList ids;
            for (titulos.First(); !titulos.Eof(); titulos.Next())
                ids << titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
            eventos << QStringLiteral("plugboleto:") + ids.join(',');
        };
        f.servicos.solicitarPdfPlugBoleto = [this](db::Dataset& titulos) {
            QStringList ids;
            for (titulos.First(); !titulos.Eof(); titulos.Next())
                ids << titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
            eventos << QStringLiteral("pdf:") + ids.join(',');
        };
        f.imprimirBoletos = [this](double empresa, const QList<double>& titulos) {
            QStringList ids;
            for (double t : titulos)
                ids << QString::number(t);
            eventos << QStringLiteral("imprime:%1:").arg(empresa) + ids.join(',');
            return true;
        };
        f.aguardar = [this](int ms, const std::function<bool()>&) { eventos << QStringLiteral("espera:%1").arg(ms); };
        return f;
    }
    static void Seleciona(std::initializer_list<int> notas)
    {
        LimpaClausulaIn(1);
        for (int n : notas)
            InsereClausulaIn(1, Variant(static_cast<double>(n)));
    }
    QString Situacao(int nota)
    {
        return Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota));
    }
    QStringList eventos;
};

// The pre-send check of the notes being sent (typed here): expired, refused and one cent over
// keep their notes out; status 2 and 7 with the value pass.
TEST_F(FaturamentoKitTest, TheCardCheckKeepsOutTheNotesItRefuses)
{
    ExecutaComoDono({"UPDATE TORKA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = DATE '2020-01-01' "
                     "WHERE SEQUENCIAL_PEDIDO = 4",
                     "UPDATE TORKA_VEN.HISTORICO_TRANSACAO_CARTAO SET STATUS = 2 WHERE SEQUENCIAL_PEDIDO = 5",
                     "UPDATE TORKA_VEN.HISTORICO_TRANSACAO_CARTAO SET STATUS = 3 WHERE SEQUENCIAL_PEDIDO = 6",
                     "UPDATE TORKA_VEN.HISTORICO_TRANSACAO_CARTAO SET VALOR = 499.99 WHERE SEQUENCIAL_PEDIDO = 7"});
    FaturamentoKit& f = Kit();
    Seleciona({7003, 7004, 7005, 7006, 7007});
    f.verificarVendasCartao();
    const struct {
        int nota;
        const char *situacao, *mensagem;
    } casos[] = {
        {7003, "D", nullptr},
        {7004, "P", "[red] A Pré Autorização do Cartão de Crédito do Pedido 4 expirou!"},
        {7005, "D", nullptr},
        {7006, "P", "[red] A Pré Autorização do Cartão de Crédito do Pedido 6 está com status (Negado)"},
        {7007, "P", "[red] O Valor da Nota Fiscal (500,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (499,99)"},
    };
    const QStringList log = Log();
    for (const auto& c : casos) {
        EXPECT_EQ(Situacao(c.nota), QString::fromLatin1(c.situacao)) << c.nota;
        if (c.mensagem)
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.mensagem))) << c.mensagem << "\n" << log.join('\n').toStdString();
    }
    EXPECT_EQ(log.filter(QStringLiteral("[red]")).size(), 3);
    EXPECT_EQ(eventos.filter(QStringLiteral("consulta:")).size(), 5);
}

// On the NF-e tab the current note's titles: the one without a bank number gets it and both
// are registered; when the account's range cannot number it, it is left out in red.
TEST_F(FaturamentoKitTest, TheBoletoRegistrationNumbersTheTitlesOfTheTabAndLeavesOutWhatFailed)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'PB-40', NOSSO_NUMERO_INI = 1, "
                                   "NOSSO_NUMERO_FIM = 5 WHERE SEQUENCIAL_CONTA_CORRENTE = 40"));
    FaturamentoKit& f = Kit();
    Tela().Q_NFe.Close();
    tela->Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA FROM TORKA_NFE.NOTA_FISCAL "
                                             "WHERE ID_NOTA_FISCAL = 7003"));
    tela->Q_NFe.Open();
    tela->tela->PageControl1->setCurrentWidget(tela->tela->TabSheetNFe);
    f.registrarBoletosPlugBoleto();
    EXPECT_EQ(eventos, (QStringList{"plugboleto:801,802", "espera:150", "pdf:801,802", "imprime:1:801,802"}))
        << Log().join('\n').toStdString();
    EXPECT_FALSE(Valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                      "WHERE SEQUENCIAL_TITULO_RECEBER = 802"))
                     .isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)")), QStringLiteral("0"));

    // A new title the account cannot number any more.
    eventos.clear();
    ExecutaComoDono({"UPDATE TORKA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = NOSSO_NUMERO_INI",
                     "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                     "NUMERO_TITULO, PARCELA, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
                     "VALUES (803, 1, 900, 'NF3-3', 3, 250, 341, 40, 21)",
                     "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                     "VALUES (803, 7003)"});
    f.registrarBoletosPlugBoleto();
    EXPECT_EQ(eventos.first(), QStringLiteral("plugboleto:801,802"));
    EXPECT_TRUE(Log().contains(QStringLiteral("[red] Título NF3-3: não foi possível gerar o nosso número; boleto não incluído no "
                                              "PlugBoleto.")))
        << Log().join('\n').toStdString();

    // Another tab lists no title and prints nothing.
    eventos.clear();
    tela->tela->PageControl1->setCurrentWidget(tela->tela->TabSheetCTe);
    f.registrarBoletosPlugBoleto();
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(' ').toStdString();
}

// After a send: an authorised note with a typed one, product boletos ("SM") of the authorised
// note only; a collection kind of type 'CA' gets none and the boleto screen is not made.
TEST_F(FaturamentoKitTest, AfterTheSendOnlyTheAuthorisedNotesGetProductBoletos)
{
    ExecutaComoDono({"UPDATE TORKA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'SM'",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7003",
                     "UPDATE TORKA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 21 WHERE SEQUENCIAL_PEDIDO IN (3, 4)"});
    FaturamentoKit& f = Kit();
    Seleciona({7003, 7004});
    db::Query notas;
    notas.SQL().SetText(QStringLiteral("SELECT V.ID_NOTA_FISCAL, V.SITUACAO, V.CODIGO_EMPRESA, V.LINHA_DIGITAVEL FROM "
                                       "TORKA.CLAUSULA_IN K JOIN TORKA_NFE.VW_NFE2 V ON V.ID_NOTA_FISCAL = K.NUMERO "
                                       "WHERE K.CHAVE = 1 ORDER BY V.ID_NOTA_FISCAL"));
    notas.Open();
    f.processarDocumentosFaturamento(notas);
    EXPECT_EQ(eventos, (QStringList{"homologada:12345-6", "boletos:1:0"})) << Log().join('\n').toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("[green] Geração dos Boletos Concluída...")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (7, 9)")), QStringLiteral("0"));

    eventos.clear();
    ExecutaComoDono({"INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (22, 'CARTEIRA', 'CA')",
                     "UPDATE TORKA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 22 WHERE SEQUENCIAL_PEDIDO = 3"});
    f.gerarBoletosFaturamento(notas, 0);
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(' ').toStdString();
}

// "Reenvia Email" answered Yes to the boletos' question: the product boletos of the authorised
// note are run again as a resend (operation 1), the screen's own services, not "não conectado".
TEST_F(FaturamentoKitTest, TheEmailResendOfTheNFeTabResendsTheBoletosOfTheAuthorisedNotes)
{
    ExecutaComoDono({"UPDATE TORKA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'SM'",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7003",
                     "UPDATE TORKA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 21 WHERE SEQUENCIAL_PEDIDO IN (3, 4)"});
    Kit();
    Seleciona({7003, 7004});
    db::Query notas;
    notas.SQL().SetText(QStringLiteral("SELECT V.ID_NOTA_FISCAL, V.SITUACAO, V.CODIGO_EMPRESA, V.LINHA_DIGITAVEL FROM "
                                       "TORKA.CLAUSULA_IN K JOIN TORKA_NFE.VW_NFE2 V ON V.ID_NOTA_FISCAL = K.NUMERO "
                                       "WHERE K.CHAVE = 1 ORDER BY V.ID_NOTA_FISCAL"));
    notas.Open();
    const auto& reenvia = Tela().acoes->facades->reenviarEmailBoletos;
    ASSERT_TRUE(reenvia);
    reenvia(notas);
    EXPECT_EQ(eventos, (QStringList{"homologada:12345-6", "boletos:1:1"})) << Log().join('\n').toStdString();
    EXPECT_FALSE(Log().join('\n').contains(QStringLiteral("não conectado")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (7, 9)")), QStringLiteral("0"));
}

TEST_F(FaturamentoKitTest, TheBoletoCheckPassesWithoutTitles)
{
    FaturamentoKit& f = Kit();
    LimpaClausulaIn(7);
    InsereClausulaIn(7, Variant(7006.0));
    EXPECT_TRUE(f.verificaHomologacaoBoletos());
    EXPECT_TRUE(eventos.isEmpty());
    Tela().faturamentoKit->servicos.contaHomologada = [](const QString&, double, double) { return false; };
    LimpaClausulaIn(7);
    InsereClausulaIn(7, Variant(7003.0));
    EXPECT_FALSE(tela->faturamentoKit->verificaHomologacaoBoletos());
}

// The Supplier Pay package refusing one invoice's billing: it goes back to "P", the other is
// billed; a card client is never sent.
TEST_F(FaturamentoKitTest, ARefusedSupplierBillingLeavesItsNoteInProcessingAndTheOthersBilled)
{
    for (const char* rotina : {"ENVIARFATURAMENTO", "SOLICITARBOLETOS"}) {
        const std::string nome = rotina;
        PackageRegistry::instance().define(
            "TORKA_VEN.PKG_SUPPLIER_PAY." + nome,
            [this, nome](db::oracle::OracleSession&, std::vector<db::oracle::SqlValue>& a) {
                const QString chamada = QString::fromStdString(nome) + QLatin1Char(':') + QString::number(a.at(0).number(), 'f', 0);
                if (chamada == QLatin1String("ENVIARFATURAMENTO:7005"))
                    throw db::oracle::OracleError(20001, "Supplier Pay recusou a nota");
                eventos << chamada;
                return db::oracle::SqlValue::null();
            },
            "recording stand-in");
    }
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL BETWEEN 7003 AND 7006"));
    FaturamentoKit& f = Kit();
    Seleciona({7003, 7004, 7005, 7006});
    f.supplierPayEnviarFaturamento();
    EXPECT_EQ(eventos, QStringList{"ENVIARFATURAMENTO:7003"});
    EXPECT_EQ(Situacao(7005), QStringLiteral("P"));
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
    EXPECT_TRUE(Log().contains(QStringLiteral("[green] Supplier Pay - Faturamento OK")));
}

// A blank justification takes the note's stored one, else the fixed text; the physical
// receipt is the dialog's unless several notes were read with the scanner.
TEST_F(FaturamentoKitTest, TheCancellationInTheDatabaseFallsBackOnTheStoredJustification)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', JUSTIFICATIVA_CANCELAMENTO = "
                                   "'Cliente desistiu da compra' WHERE ID_NOTA_FISCAL = 7004"));
    DadosCancelamentoBanco dados;
    cancelarNFeBanco(dados, 7003, DateTime::fromQDateTime(QDateTime(QDate(2026, 10, 6), QTime(9, 0))));
    EXPECT_EQ(dados.justificativa, QStringLiteral("Erro na Digitação da Nota Fiscal"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || NVL(ID_RECEPCAO_FISICA, -1) FROM "
                                   "TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("Erro na Digitação da Nota Fiscal|-1"));

    DadosCancelamentoBanco outra;
    outra.id_recepcao_produto = 5;
    db::Query linha;
    linha.SQL().SetText(QStringLiteral("SELECT 9 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO FROM DUAL"));
    linha.Open();
    cancelarNFeBanco(outra, 7004, DateTime::fromQDateTime(QDateTime(QDate(2026, 10, 6), QTime(9, 0))), &linha);
    EXPECT_EQ(Valor(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || ID_RECEPCAO_FISICA FROM TORKA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = 7004")),
              QStringLiteral("Cliente desistiu da compra|5"));
    DadosCancelamentoBanco leitor;
    leitor.id_recepcao_produto = 5;
    leitor.vVariosDocumentosComLeitor = true;
    cancelarNFeBanco(leitor, 7005, DateTime::fromQDateTime(QDateTime(QDate(2026, 10, 6), QTime(9, 0))), &linha);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ID_RECEPCAO_FISICA FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7005")),
              QStringLiteral("9"));

    // Through the screen: its dialog's values, the justification taken kept there.
    Tela().cancelamento.justificativa.clear();
    tela->cancelamento.motivo = QStringLiteral("D");
    cancelarCTeBanco(*tela, 61, QStringLiteral("06/10/2026 09:00:00"));
    EXPECT_EQ(tela->cancelamento.justificativa, QStringLiteral("Erro na Digitação da Nota Fiscal"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = 61")), QStringLiteral("C"));
    DadosCancelamentoBanco inexistente;
    EXPECT_THROW(cancelarCTeBanco(inexistente, 99999, QStringLiteral("06/10/2026")), Exception);
    tela->cancelamento.justificativa = QStringLiteral("Nota emitida em duplicidade");
    cancelarNFeBanco(*tela, 7006, DateTime::fromQDateTime(QDateTime(QDate(2026, 10, 6), QTime(9, 0))));
    EXPECT_EQ(Valor(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO FROM TORKA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = 7006")),
              QStringLiteral("Nota emitida em duplicidade|D"));
}

// Entry 100 of 10 units of material 5 used by outgoing invoices 7003 (4) and 7004 (3): undoing
// 7003 gives 7004's control the 7 units the others do not use; inside a rolled-back undo
// nothing changes.
TEST_F(FaturamentoKitTest, TheRetainedIcmsStComesBackOnlyWithTheUndo)
{
    ExecutaComoDono({"INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                     "QUANTIDADE) VALUES (1, 100, 5, 10)",
                     "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
                     "CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
                     "(1, 100, 5, 7003, 4, 0)",
                     "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
                     "CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
                     "(2, 100, 5, 7004, 3, 3)"});
    const QString controles = QStringLiteral(
        "SELECT NVL((SELECT '1:' || UNIDADES_DISPONIVEIS FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 1), "
        "'-') || ' ' || (SELECT '2:' || UNIDADES_DISPONIVEIS FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO "
        "WHERE ID_CONTROLE_ICMSST_RETIDO = 2) FROM DUAL");
    database->StartTransaction();
    restaurarIcmsStRetido(QStringLiteral("7003"));
    excluirIcmsStRetido(7003);
    database->Rollback();
    EXPECT_EQ(Valor(controles), QStringLiteral("1:0 2:3"));

    database->StartTransaction();
    restaurarIcmsStRetido(QStringLiteral("7003"));
    excluirIcmsStRetido(7003);
    database->Commit();
    EXPECT_EQ(Valor(controles), QStringLiteral("- 2:7"));

    // The only outgoing invoice of its entry: no other control to give the units to.
    restaurarIcmsStRetido(QStringLiteral("7004"));
    excluirIcmsStRetido(7004);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO")), QStringLiteral("0"));
}

TEST_F(FaturamentoKitTest, TheLookupsAnswerWithTheirDefaults)
{
    EXPECT_EQ(modeloDocumentoNota(9001), QStringLiteral("65"));
    EXPECT_EQ(modeloDocumentoNota(9002), QStringLiteral("55"));
    EXPECT_EQ(modeloDocumentoNota(123456), QStringLiteral("55"));
    EXPECT_EQ(tipoDocumentoNota(7003), 1);
    EXPECT_EQ(tipoDocumentoNota(123456), 0);
    EXPECT_EQ(enviaGrupoCredPresumido(1), 0);
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, ENVIA_GRUPO_CRED_PRESUMIDO_XML) "
                                   "VALUES (1, 1)"));
    EXPECT_EQ(enviaGrupoCredPresumido(1), 1);
    EXPECT_FALSE(ctePossuiTitulosRecebidos(61));
    ExecutaComoDono({"INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
                     "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (70, 'Conferência', 1)",
                     "UPDATE TORKA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 70 WHERE SEQUENCIAL_PEDIDO = 3"});
    EXPECT_EQ(categoriaSemValidadeFiscal(7003), 1);
    EXPECT_EQ(categoriaSemValidadeFiscal(7004), 0);
    LimpaClausulaIn(9);
    InsereClausulaIn(9, Variant(7003.0));
    EXPECT_FALSE(semTitulosEmAberto());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE '2026-10-07'"));
    EXPECT_TRUE(semTitulosEmAberto());
    double empresa = 0;
    QString modelo;
    EXPECT_FALSE(empresaModeloMDFe(empresa, modelo, 4242));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (4242, 1)"));
    EXPECT_TRUE(empresaModeloMDFe(empresa, modelo, 4242));
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(modelo, QStringLiteral("58"));
    // A coupon without a model, on the point-of-sale connection.
    DefineConexaoCupom(QStringLiteral("Data_Base"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (55, 1)"));
    EXPECT_EQ(modeloDocumentoCupom(55), QString());
    DefineConexaoCupom(QString());
}

TEST_F(FaturamentoKitTest, TheLogTableGetsItsRowAndAFailureIsQuiet)
{
    Registra_Log_Retorno(QStringLiteral("F_eDoc_Nativo"), QStringLiteral("Envia"), QStringLiteral("lote 12"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO || '|' || FORM || '|' || ACTION || '|' || OBSERVACAO FROM TORKA.LOG_TORKA")),
              QStringLiteral("ANA|F_eDoc_Nativo|Envia|lote 12"));
    EXPECT_NO_THROW(Registra_Log_Retorno(QString(1000, QLatin1Char('f')), QString(1000, QLatin1Char('a')), QString()));
}

// The shipment notification's texts and its all-or-nothing write.
class NotificacaoKitTest : public KitServicosTest {
protected:
    void SetUp() override
    {
        KitServicosTest::SetUp();
        ExecutaComoDono({"INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (9, "
                         "'Expedição do pedido <numero_pedido>', 'Segue o arquivo do pedido <NUMERO_PEDIDO>.', 7)",
                         "INSERT INTO TORKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (7, "
                         "'expedicao@frigorifico.com.br')",
                         "UPDATE TORKA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 9 WHERE CODIGO_EMPRESA = 1"});
    }
    QString Linhas()
    {
        return Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA.NOTIFICACAO) || '/' || "
                                    "(SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO)"));
    }
};

TEST_F(NotificacaoKitTest, TheFileIsQueuedWithItsBaseNameAndTheOrderFilledIn)
{
    QFile arquivo(dir.filePath(QStringLiteral("EXPEDICAO_NF12.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("linha 1\n");
    arquivo.close();
    FaturamentoKit& f = *Tela().faturamentoKit;
    tela->Q_Romaneio.SQL().SetText(QStringLiteral("SELECT 500 SEQUENCIAL_ROMANEIO, '4711' NUMERO_PEDIDO FROM DUAL"));
    tela->Q_Romaneio.Open();
    f.gerarNotificacaoArquivoExpedicao(arquivo.fileName(), QStringLiteral("cliente@cliente.com.br"), 1, QStringLiteral("7012"));
    EXPECT_TRUE(f.vExisteAutoTexto);
    EXPECT_EQ(Valor(QStringLiteral("SELECT N.ASSUNTO || '|' || N.MENSAGEM || '|' || N.DESTINATARIO || '|' || N.CHAVE || '|' || "
                                   "A.NOME_ARQUIVO FROM TORKA.NOTIFICACAO N JOIN TORKA.NOTIFICACAO_ANEXO A "
                                   "ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO")),
              QStringLiteral("Expedição do pedido 4711|Segue o arquivo do pedido 4711.|cliente@cliente.com.br|7012|"
                             "EXPEDICAO_NF12.txt"));

    // A file that cannot be read leaves neither row.
    f.gerarNotificacaoArquivoExpedicao(dir.filePath(QStringLiteral("sumiu.txt")), QStringLiteral("c@c.com.br"), 1,
                                       QStringLiteral("7013"));
    EXPECT_EQ(Linhas(), QStringLiteral("1/1"));
    EXPECT_TRUE(Log().last().startsWith(QStringLiteral("[red] ocorreu um erro e não foi possível gerar na Notificação")));

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL"));
    f.gerarNotificacaoArquivoExpedicao(arquivo.fileName(), QStringLiteral("c@c.com.br"), 1, QStringLiteral("7014"));
    EXPECT_FALSE(f.vExisteAutoTexto);
    EXPECT_EQ(Linhas(), QStringLiteral("1/1"));
    EXPECT_TRUE(Log().last().startsWith(QStringLiteral("[red] Não foi possível enviar o arquivo da Expedição por E-mail")));
}

// Another process writing the notification is killed while it reads the file (a pipe this
// test holds open): neither the notification nor its attachment is left.
TEST_F(NotificacaoKitTest, ANotificationKilledHalfWayLeavesNeitherRow)
{
    const QString fifo = dir.filePath(QStringLiteral("expedicao.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QStringLiteral("TORKA_TESTE_NOTIFICACAO_BASE"), path);
    env.insert(QStringLiteral("TORKA_TESTE_NOTIFICACAO_ARQUIVO"), fifo);
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_filter=NotificacaoKitFilho.GravaNotificacao")});
    ASSERT_TRUE(filho.waitForStarted());
    // The write end opens once the child, its notification row written, opens the file.
    int escrita = -1;
    while ((escrita = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK)) < 0 &&
           filho.state() == QProcess::Running)
        filho.waitForFinished(20);
    ASSERT_GE(escrita, 0) << filho.readAll().toStdString();
    filho.kill();
    filho.waitForFinished();
    ::close(escrita);
    EXPECT_EQ(Linhas(), QStringLiteral("0/0"));
}

// The child of the test above: the notification of the file of TORKA_TESTE_NOTIFICACAO_ARQUIVO
// on the database of TORKA_TESTE_NOTIFICACAO_BASE; nothing without them.
class NotificacaoKitFilho : public KitServicosTest {
protected:
    void AbreBase() override
    {
        session = db::EngineSession::open(qEnvironmentVariable("TORKA_TESTE_NOTIFICACAO_BASE"));
        db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    }
};

TEST_F(NotificacaoKitFilho, GravaNotificacao)
{
    if (qEnvironmentVariable("TORKA_TESTE_NOTIFICACAO_BASE").isEmpty())
        GTEST_SKIP() << "only as a child of the notification test";
    Tela().faturamentoKit->gerarNotificacaoArquivoExpedicao(qEnvironmentVariable("TORKA_TESTE_NOTIFICACAO_ARQUIVO"),
                                                            QStringLiteral("c@c.com.br"), 1, QStringLiteral("7015"));
}

} // namespace
} // namespace torka::edoc
