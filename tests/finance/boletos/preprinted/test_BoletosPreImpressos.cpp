// The pre-printed boleto forms: page 1 of each form against its golden page (placed from
// the forms' line and column tables), the bank numbers, the conditional lines, and the
// marks written only after a confirmed and sent print, all or nothing.
#include "finance/boletos/preprinted/BoletosPreImpressos.h"
#include "../generation/GeracaoFixture.h"
#include "ImpressoraTeste.h"

#include "platform/db/MemoryDataset.h"
#include "platform/text_printer/TextPrinters.h"

namespace torka::boletos::preimpresso {
namespace {

using geracao::teste::GeracaoFixture;
using text_printer::MemoryTextPrinter;
using text_printer::TextGrid;

TextGrid golden(const QString& nome, int colunas = 82)
{
    QFile f(test::sourcePath(QStringLiteral("tests/finance/boletos/preprinted/golden/") + nome + QStringLiteral(".txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return TextGrid(linhas, colunas);
}

class BoletosPreImpressos : public GeracaoFixture {
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        using db::FieldType;
        for (const char* c : {"NUMERO_TITULO", "CNPJ", "NOME_CGC_CLIENTE", "ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF",
                              "CODIGO_CLIENTE_REPRESENTANTE", "OBSERVACAO_ESPECIE", "RAZAO_SOCIAL", "CNPJ_CLIENTE",
                              "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"})
            titulos.AddField(QString::fromLatin1(c), FieldType::String, 80);
        for (const char* c : {"numero_primeiro_boleto", "sequencial_titulo_receber", "VALOR", "MORA_DIARIA",
                              "VALOR_DESCONTO", "VALOR_MINIMO_BOLETO", "TAXA_ADICIONAL", "MORA"})
            titulos.AddField(QString::fromLatin1(c), FieldType::Float);
        for (const char* c : {"DATA_VENCIMENTO", "DATA_EMISSAO", "DATA_DESCONTO"})
            titulos.AddField(QString::fromLatin1(c), FieldType::Date);
        titulos.Open();
        linha(1001, 1234.5, 0);
        linha(1002, 5, 10);
        linha(1003, 99.9, 0);
        // Two invoices of the first title, for the cooperative's forms.
        exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                            "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (9001, 1001, '4711')"));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                            "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (9002, 1001, '4712')"));
        exec(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_COOPERATIVA = 3"));
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, SITUACAO = NULL "
                            "WHERE SEQUENCIAL_TITULO_RECEBER IN (1001, 1002, 1003)"));
    }
    void linha(double titulo, double valor, double minimo)
    {
        titulos.Append();
        auto s = [&](const char* c, const Variant& v) { titulos.FieldByName(QString::fromLatin1(c)).SetValue(v); };
        s("numero_primeiro_boleto", 1000.0);
        s("sequencial_titulo_receber", titulo);
        s("NUMERO_TITULO", QStringLiteral("000123-1"));
        s("VALOR", valor);
        s("MORA_DIARIA", 0.41);
        s("CNPJ", QStringLiteral("11.222.333/0001-81"));
        s("NOME_CGC_CLIENTE", QStringLiteral("Mercearia Boa Vista - 12.345.678/0001-95"));
        s("ENDERECO", QStringLiteral("Rua das Flores, 100"));
        s("BAIRRO", QStringLiteral("Centro"));
        s("CEP", QStringLiteral("13400-000"));
        s("CIDADE", QStringLiteral("Piracicaba"));
        s("UF", QStringLiteral("SP"));
        s("CODIGO_CLIENTE_REPRESENTANTE", QStringLiteral("20/7"));
        s("VALOR_DESCONTO", 12.34);
        s("DATA_DESCONTO", DateTime::fromDate(2027, 1, 10));
        s("VALOR_MINIMO_BOLETO", minimo);
        s("TAXA_ADICIONAL", 2.5);
        s("OBSERVACAO_ESPECIE", QStringLiteral("Duplicata mercantil"));
        s("RAZAO_SOCIAL", QStringLiteral("Mercearia Boa Vista"));
        s("CNPJ_CLIENTE", QStringLiteral("12.345.678/0001-95"));
        s("CODIGO_CLIENTE", QStringLiteral("20"));
        s("CODIGO_REPRESENTANTE", QStringLiteral("7"));
        s("MORA", 0.001);
        s("DATA_VENCIMENTO", DateTime::fromDate(2027, 1, 20));
        s("DATA_EMISSAO", DateTime::fromDate(2026, 12, 16));
        titulos.Post();
    }
    QString marca(double titulo)
    {
        return valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO || ':' || SITUACAO FROM TORKA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo));
    }
    db::MemoryDataset titulos;
    MemoryTextPrinter papel;
};

TEST_F(BoletosPreImpressos, EachFormsFirstPageIsItsGoldenPage)
{
    const struct {
        FormularioBoleto formulario;
        const char* golden;
        int linhas;
    } casos[] = {{FormularioBoleto::BancoDoBrasil, "banco_do_brasil", 24},
                 {FormularioBoleto::Bradesco, "bradesco", 24},
                 {FormularioBoleto::Credinosp, "credinosp", 32},
                 {FormularioBoleto::Real, "real", 24},
                 {FormularioBoleto::Lerimbo, "lerimbo", 30}};
    for (const auto& c : casos) {
        MemoryTextPrinter saida;
        ImpressoraTeste impressora(saida);
        // Lerimbo keeps the host's page settings.
        impressora.TamanhoQteLinhas = 30;
        impressora.TamanhoQteColunas = 82;
        ASSERT_TRUE(ImprimeBoletosPreImpressos(c.formulario, titulos, impressora));
        ASSERT_EQ(saida.PageCount(), 3) << c.golden;
        EXPECT_EQ(saida.Page(0).Lines(), c.linhas) << c.golden;
        const QStringList d = saida.Page(0).Differences(golden(QString::fromLatin1(c.golden)));
        EXPECT_TRUE(d.isEmpty()) << c.golden << ": " << d.join(u'\n').toStdString();
    }
}

// Credinosp's form is printed at 8 lines per inch: its raw bytes select 1/8-inch lines
// (ESC 0) right after the printer reset; the other forms keep the printer's 1/6 inch.
TEST_F(BoletosPreImpressos, CredinospSelectsEightLinesPerInchOnThePrinter)
{
    for (FormularioBoleto f : {FormularioBoleto::Credinosp, FormularioBoleto::BancoDoBrasil}) {
        QByteArray bytes;
        text_printer::SpoolerTextPrinter fila(QString(), [&bytes](const QString&, const QStringList&, const QByteArray& b) {
            bytes = b;
            return true;
        });
        ImpressoraTeste impressora(fila);
        ASSERT_TRUE(ImprimeBoletosPreImpressos(f, titulos, impressora));
        const bool oito = f == FormularioBoleto::Credinosp;
        EXPECT_EQ(bytes.startsWith("\x1b@\x1b" "0"), oito);
        EXPECT_EQ(bytes.count("\x1b" "0"), oito ? 1 : 0);
    }
}

TEST_F(BoletosPreImpressos, TitlesAreNumberedInOrderAndMarkedAfterThePrintWasSent)
{
    ImpressoraTeste impressora(papel);
    ImprimeBoletosNotaSaidaBancoDoBrasil(titulos, impressora);
    ASSERT_EQ(papel.PageCount(), 3);
    EXPECT_EQ(papel.Page(0).Text(8, 2, 5), u"1.000");
    EXPECT_EQ(papel.Page(1).Text(8, 2, 5), u"1.001");
    EXPECT_EQ(papel.Page(2).Text(8, 2, 5), u"1.002");
    EXPECT_EQ(marca(1001), u"1000:I");
    EXPECT_EQ(marca(1002), u"1001:I");
    EXPECT_EQ(marca(1003), u"1002:I");
}

TEST_F(BoletosPreImpressos, ACancelledSetUpSendsNothingAndMarksNothing)
{
    ImpressoraTeste impressora(papel);
    impressora.AoConfigurar = [] { return false; };
    EXPECT_FALSE(ImprimeBoletosPreImpressos(FormularioBoleto::Bradesco, titulos, impressora));
    EXPECT_TRUE(impressora.Aberto());   // the job was never handed over
    for (double t : {1001, 1002, 1003})
        EXPECT_EQ(marca(t), u":") << t;
}

TEST_F(BoletosPreImpressos, TheMarksAreAllOrNothingAndCommitNothingElseOfTheHost)
{
    // The database refuses the third title's mark: the first two are not kept either.
    session->exec("CREATE TRIGGER recusa_marca BEFORE UPDATE OF situacao ON torka_fin__titulo_receber "
                  "WHEN NEW.sequencial_titulo_receber = 1003 BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    ImpressoraTeste impressora(papel);
    EXPECT_ANY_THROW(ImprimeBoletosPreImpressos(FormularioBoleto::Real, titulos, impressora));
    session->exec("DROP TRIGGER recusa_marca");
    for (double t : {1001, 1002, 1003})
        EXPECT_EQ(marca(t), u":") << t;

    // Inside the host's transaction the marks are a savepoint of it: the host's own
    // pending change and the marks are committed or rolled back by the host only.
    database->StartTransaction();
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET OBSERVACAO = 'do host' WHERE SEQUENCIAL_TITULO_RECEBER = 1004"));
    ASSERT_TRUE(ImprimeBoletosPreImpressos(FormularioBoleto::Real, titulos, impressora));
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();
    EXPECT_EQ(marca(1001), u":");
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1004")),
              QString());
}

TEST_F(BoletosPreImpressos, ConditionalLines)
{
    // Bradesco: the additional fee only under the minimum boleto value (the second title).
    {
        MemoryTextPrinter saida;
        ImpressoraTeste impressora(saida);
        ImprimeBoletosNotaSaidaBradesco(titulos, impressora);
        EXPECT_EQ(saida.Page(0).Text(13, 1, 20).trimmed(), QString());
        EXPECT_EQ(saida.Page(1).Text(13, 1, 20).trimmed(), u"Taxa Adicional: 2,50");
    }
    // Without a cooperative the invoice lines stay blank.
    exec(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_COOPERATIVA = 0"));
    for (FormularioBoleto f : {FormularioBoleto::Credinosp, FormularioBoleto::Real}) {
        MemoryTextPrinter saida;
        ImpressoraTeste impressora(saida);
        ImprimeBoletosPreImpressos(f, titulos, impressora);
        const int l = f == FormularioBoleto::Credinosp ? 15 : 12;
        EXPECT_EQ(saida.Page(0).Text(l, 1, 82).trimmed(), QString());
    }
}

TEST_F(BoletosPreImpressos, AnEmptyDataSetOpensAndClosesTheJobAndChangesNothing)
{
    titulos.EmptyDataSet();
    ImpressoraTeste impressora(papel);
    int configuracoes = 0;
    impressora.AoConfigurar = [&] { return ++configuracoes > 0; };
    EXPECT_TRUE(ImprimeBoletosPreImpressos(FormularioBoleto::BancoDoBrasil, titulos, impressora));
    EXPECT_EQ(configuracoes, 1);
    EXPECT_LE(papel.PageCount(), 1);
    EXPECT_EQ(papel.Page(0).Text(8, 2, 5).trimmed(), QString());
}

} // namespace
} // namespace torka::boletos::preimpresso
