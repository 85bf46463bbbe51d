// The duplicata exports: the raw Grandvelle file byte by byte and its road to the print
// queue, the Ostrevina page, the amount in words, the document formats and the marks.
#include "finance/boletos/preprinted/DuplicatasPreImpressas.h"
#include "../generation/GeracaoFixture.h"
#include "ImpressoraTeste.h"

#include "platform/db/MemoryDataset.h"
#include "platform/text_printer/TextPrinters.h"
#include "platform/values/Extenso.h"

#include <QFileInfo>

namespace torka::boletos::preimpresso {
namespace {

using geracao::teste::GeracaoFixture;
using text_printer::MemoryTextPrinter;

TEST(ExtensoDuplicata, AwkwardAmounts)
{
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {1, "UM REAL"},
        {2, "DOIS REAIS"},
        {100, "CEM REAIS"},
        {101, "CENTO E UM REAIS"},
        {1000, "MIL REAIS"},
        {1000000, "UM MILH\u00e3O DE REAIS"},   // only a to z are upper-cased
        {0.5, "CINQUENTA CENTAVOS"},
        {0.01, "UM CENTAVO"},
        {1234.5, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtensoMaiusculo(c.valor), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(DocumentoDuplicata, FormatsAndRefusesADocumentWithoutDigits)
{
    EXPECT_EQ(FormataCNPJ(QStringLiteral("12.345.678/0001-95")), u"12.345.678/0001-95");
    EXPECT_EQ(FormataCNPJ(QStringLiteral("2345678000195")), u"02.345.678/0001-95");
    EXPECT_EQ(FormataCPF(QStringLiteral("987.654.321-00")), u"987.654.321-00");
    EXPECT_EQ(FormataCPF(QStringLiteral("1234567890")), u"012.345.678-90");
    for (const char* sem : {"", "ISENTO", "--/--"}) {
        try {
            FormataCPF(QString::fromLatin1(sem));
            ADD_FAILURE() << sem;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("não tem dígitos"))) << e.Message().toStdString();
        }
    }
}

class Duplicatas : public GeracaoFixture {
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        form.Q_Duplicata = &duplicata;
        form.Q_QuantidadeRomaneio = &quantidade;
        form.Q_Observacao = &observacao;
        form.SqlBase = SqlDuplicataNotas();
        form.SqlAlternativo = SqlDuplicataPedidos();
        quantidade.SQL().SetText(QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TORKA_MAT.NOTA_SAIDA "
                                                "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        romaneio.AddField(QStringLiteral("SEQUENCIAL_ROMANEIO"), db::FieldType::Float);
        romaneio.Open();
        romaneio.Append();
        romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetValue(9102.0);
        romaneio.Post();
        form.Romaneio = &romaneio;
        form.AoEnviar = [this](const QString& programa, const QStringList& argumentos) {
            chamadas << (QStringList{programa} + argumentos);
            QFile f(argumentos.value(2));
            enviados << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>"));
            return filaAceita;
        };
    }
    void notas(const QList<double>& n)
    {
        LimpaClausulaIn(0);
        for (double x : n)
            InsereClausulaIn(0, x);
    }
    QString situacao(double titulo)
    {
        return valor(QStringLiteral("SELECT SITUACAO_DUPLICATA FROM TORKA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo));
    }
    QByteArray linha(const QByteArray& arquivo, int n) { return arquivo.split('\n').value(n - 1).chopped(1); }

    db::Query duplicata{QStringLiteral("Data_Base")}, quantidade{QStringLiteral("Data_Base")},
        observacao{QStringLiteral("Data_Base")};
    db::MemoryDataset romaneio;
    FormDuplicataTeste form;
    QList<QStringList> chamadas;
    QList<QByteArray> enviados;
    bool filaAceita = true;
};

TEST_F(Duplicatas, GrandvelleWritesTheRawFileAndSendsItAsOneRawJob)
{
    notas({6101});
    ImpressaoDuplicataGrandvelle(form);
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].mid(0, 3), (QStringList{QStringLiteral("lp"), QStringLiteral("-o"), QStringLiteral("raw")}));
    EXPECT_EQ(QFileInfo(chamadas[0].value(3)).fileName(), u"Dup.txt");
    EXPECT_FALSE(QFileInfo::exists(chamadas[0].value(3)));   // removed after the print
    const QByteArray& a = enviados[0];
    EXPECT_EQ(a, form.UltimoArquivo);
    // Two duplicatas of 36 lines, then the closing code.
    EXPECT_EQ(a.count('\n'), 2 * 36 + 1);
    EXPECT_EQ(linha(a, 1), QByteArray("\x1b\x0f", 2));
    EXPECT_EQ(linha(a, 6), QByteArray(90, ' ') + "16/12/2026");
    EXPECT_EQ(linha(a, 10), QByteArray(38, ' ') + "046001" + QByteArray(17, ' ') + "600,00" + QByteArray(17, ' ') +
                                "46001/1" + QByteArray(9, ' ') + "15/01/2027");
    EXPECT_EQ(linha(a, 17), QByteArray(47, ' ') + QStringLiteral("Grandvelle Comércio de Tecidos Ltda").toLatin1());
    EXPECT_EQ(linha(a, 18), QByteArray(47, ' ') + "Avenida Brasil, 1500");
    EXPECT_EQ(linha(a, 19), QByteArray(47, ' ') + "Piracicaba" + QByteArray(54, ' ') + "SP");
    EXPECT_EQ(linha(a, 20), QByteArray(47, ' ') + "Piracicaba - SP" + QByteArray(43, ' ') + "13400-100");
    EXPECT_EQ(linha(a, 22), QByteArray(47, ' ') + "12.345.678/0001-95" + QByteArray(43, ' ') + "535.123.456.110");
    EXPECT_EQ(linha(a, 25), QByteArray(47, ' ') + "SEISCENTOS REAIS");
    EXPECT_EQ(linha(a, 26), QByteArray(47, ' '));
    EXPECT_EQ(linha(a, 36 + 10).mid(38 + 6 + 17, 6), "634,50");
    EXPECT_EQ(a.right(4), QByteArray("\x1b\x12\r\n", 4));
    EXPECT_EQ(situacao(7101), u"I");
    EXPECT_EQ(situacao(7102), u"I");
    EXPECT_EQ(situacao(7105), u"G");
}

TEST_F(Duplicatas, AQueueThatRefusesTheFileLeavesEveryDuplicataGenerated)
{
    notas({6101});
    filaAceita = false;
    EXPECT_THROW(ImpressaoDuplicataGrandvelle(form), Exception);
    EXPECT_EQ(situacao(7101), u"G");
    EXPECT_EQ(situacao(7102), u"G");
    EXPECT_FALSE(QFileInfo::exists(chamadas.value(0).value(3)));
}

TEST_F(Duplicatas, ALoadsTitlesByOrderPrintTheirOwnInstallments)
{
    // Invoice 46002's titles hang on its order: the base query finds nothing, the load has
    // quantity, the alternative finds them, each with its installment (250 and 750 of 1.000).
    notas({6102});
    ImpressaoDuplicataGrandvelle(form);
    const QByteArray& a = enviados.value(0);
    EXPECT_EQ(a.count('\n'), 2 * 36 + 1);
    EXPECT_EQ(linha(a, 10).mid(38 + 6 + 17, 6), "250,00");
    EXPECT_EQ(linha(a, 36 + 10).mid(38 + 6 + 17, 6), "750,00");
    EXPECT_EQ(situacao(7103), u"I");

    // With no invoice found and a load without quantity only the closing code goes out.
    notas({});
    romaneio.Edit();
    romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetValue(1.0);
    romaneio.Post();
    ImpressaoDuplicataGrandvelle(form);
    EXPECT_EQ(enviados.value(1), QByteArray("\x1b\x12\r\n", 4));
}

TEST_F(Duplicatas, OstrevinaPrintsEachTitleAsItsOwnJobAndMarksOnlyConfirmedOnes)
{
    MemoryTextPrinter papel;
    ImpressoraTeste impressora(papel);
    impressora.TamanhoQteLinhas = 36;
    form.Impressora = &impressora;
    int perguntas = 0;
    dialogos.mensagens.clear();
    LimpaClausulaIn(2);
    InsereClausulaIn(2, 7105);
    bool confirma = false;
    impressora.AoConfigurar = [&] { return confirma; };
    ImpressaoDuplicataOstrevina(form);
    perguntas = int(dialogos.mensagens.size());
    EXPECT_EQ(situacao(7105), u"G");   // cancelled

    confirma = true;
    ImpressaoDuplicataOstrevina(form);
    EXPECT_EQ(int(dialogos.mensagens.size()), perguntas);   // the special conditions are asked once
    EXPECT_EQ(situacao(7105), u"I");
    const auto p = papel.Page(0);
    EXPECT_EQ(p.Text(7, 56, 25).trimmed(), u"16 DE DEZEMBRO DE 2026");
    EXPECT_EQ(p.Text(11, 62, 10), u"C/Apresen.");
    EXPECT_EQ(p.Text(11, 38, 13), u"R$     101,00");
    EXPECT_EQ(p.Text(13, 38, 4), u"3,50");
    EXPECT_EQ(p.Text(13, 60, 10), u"20/12/2026");
    EXPECT_EQ(p.Text(13, 2, 25), u"NF 46003   P1      101,00");
    EXPECT_EQ(p.Text(20, 39, 14), u"987.654.321-00");
    EXPECT_EQ(p.Text(22, 38, 43), QStringLiteral("CENTO E UM REAIS ") + QString(26, u'*'));
    EXPECT_EQ(p.Text(23, 38, 43), QString(43, u'*'));
    EXPECT_EQ(p.Text(31, 29, 2), u"19");
    EXPECT_EQ(p.Text(33, 29, 20).trimmed(), u"REPRESENTANTE.:");   // no such representative

    // A title already printed prints again and keeps its state.
    ImpressaoDuplicataOstrevina(form);
    EXPECT_EQ(situacao(7105), u"I");
}

// A title of a point-of-sale sale to a rural property prints what the property gives (its
// city, postal code, state and producer's registration; its empty address leaves the
// client's), and a rebate of a commercial agreement says "REF. ACORDO COMERCIAL".
TEST_F(Duplicatas, OstrevinaPrintsTheRuralPropertyAndTheAgreement)
{
    exec(QStringLiteral("INSERT INTO TORKA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, INSCRICAO_PRODUTOR, ENDERECO, CIDADE, CEP, UF) "
                        "VALUES (31, '0123456789', ' ', 'Chapecó', '89801-000', 'SC')"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.VENDA_PDV (ID_VENDA_PDV, ID_PROPRIEDADE_RURAL) VALUES (4101, 31)"));
    exec(QStringLiteral("UPDATE TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER SET ID_VENDA_PDV = 4101, SEQUENCIAL_PEDIDO = 7101 "
                        "WHERE SEQUENCIAL_TITULO_RECEBER = 7105"));
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ABATIMENTO = 5 WHERE SEQUENCIAL_TITULO_RECEBER = 7105"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO_NUMERICO) "
                        "VALUES (7105, 1, 5)"));
    exec(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                        "DESCONTO_CONTRATUAL) VALUES (1, 7101, 1, 0)"));
    const QString endereco = valor(QStringLiteral("SELECT ENDERECO || ', ' || NUMERO FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 8"));
    MemoryTextPrinter papel;
    ImpressoraTeste impressora(papel);
    impressora.TamanhoQteLinhas = 36;
    form.Impressora = &impressora;
    LimpaClausulaIn(2);
    InsereClausulaIn(2, 7105);
    for (const bool acordo : {false, true}) {
        SCOPED_TRACE(acordo);
        exec(QStringLiteral("UPDATE TORKA_VEN.ITEM_PEDIDO SET DESCONTO_CONTRATUAL = %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
                 .arg(acordo ? 2 : 0));
        ImpressaoDuplicataOstrevina(form);
        const auto p = papel.Page(0);
        EXPECT_EQ(p.Text(13, 36, 30).trimmed(), acordo ? u"R$ 5,00 REF. ACORDO COMERCIAL" : u"R$ 5,00");
        EXPECT_EQ(p.Text(16, 39, 40).trimmed(), endereco);
        EXPECT_EQ(p.Text(17, 39, 20).trimmed(), u"Chapecó");
        EXPECT_EQ(p.Text(17, 66, 9), u"89801-000");
        EXPECT_EQ(p.Text(17, 77, 3), u"SC ");
        EXPECT_EQ(p.Text(20, 66, 10), u"0123456789");
    }
}

TEST_F(Duplicatas, OstrevinaRefusesAClientDocumentWithoutDigits)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET CGC = 'ISENTO' WHERE CODIGO_CLIENTE = 8"));
    MemoryTextPrinter papel;
    ImpressoraTeste impressora(papel);
    impressora.TamanhoQteLinhas = 36;
    form.Impressora = &impressora;
    LimpaClausulaIn(2);
    InsereClausulaIn(2, 7105);
    EXPECT_THROW(ImpressaoDuplicataOstrevina(form), Exception);
    EXPECT_EQ(situacao(7105), u"G");
}

} // namespace
} // namespace torka::boletos::preimpresso
