// The NF-e's payment group over the plain sale's note: the bank that collects a boleto (code 15,
// the branch of the account of the note's first title, under technical note 2023.004), the
// card receiver's number of a company abroad (country 5860: as registered, digits only), and
// the payment codes 16 to 19, refused before the intermediary's technical note; the
// intermediary's seller profile from the note's category; and the entry category's check before
// an entry note's block.
#include "EdocFixture.h"
#include "LeiauteNFeTeste.h"

#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {
namespace {

using testing::EdocTest;

// A sale by boleto: the order's collection kind "CO", one title on an account of branch 1234
// of bank 237.
const char* const kBoleto =
    "INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21, 'BOLETO', 'CO');\n"
    "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (3, 21);\n"
    "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA) "
    "VALUES (40, 1, 237, '1234');\n"
    "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA) "
    "VALUES (41, 1, 237, '9999');\n"
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CONTA_CORRENTE) VALUES (901, 40);\n"
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CONTA_CORRENTE) VALUES (902, 41);\n"
    "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (902, 7003);\n"
    "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (901, 7003);\n"
    "INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, CNPJ, UF) "
    "VALUES (237, '1234', 'CENTRO', '60.746.948/1234-05', 'PR');\n"
    "INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, CNPJ, UF) "
    "VALUES (237, '9999', 'OUTRA', '60746948999999', 'RS');\n";
// Kept apart from the boleto's rows so that a case can leave it out. It ends in ";\n" like them,
// so the two texts can be joined and still split into single statements.
const char* const kNota2023 =
    "INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
    "VALUES (1, '55', 2, '2023.004', '1.11', DATE '2024-04-01');\n";

// Each test here walks a table of cases, and each case rebuilds the fixture by hand, because the
// framework runs SetUp only once per test.
class PagamentosTX2NFeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        CarregaVendaSimples();
    }
    // Runs a script one statement at a time. The cut is at a semicolon followed by a line break,
    // so a last statement may come without either, and an empty script runs nothing.
    void Aplica(const QString& dados)
    {
        for (const QString& sql : dados.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
    // The payment group's lines of the note's block.
    static QStringList GrupoYA(const QStringList& bloco)
    {
        const qsizetype inicio = bloco.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
        const qsizetype fim = bloco.indexOf(QStringLiteral("SALVARPARTE=YA"));
        // A marker that is not found gives -1. Either one absent, or an end before the start,
        // yields an empty list, which then fails a comparison with an expected group.
        return inicio < 0 || fim < inicio ? QStringList() : bloco.mid(inicio + 1, fim - inicio - 1);
    }
};

// The link of title 902 is inserted before that of 901, yet branch 1234 of title 901 is expected.
// The first title is thus the one with the lowest number, not the one linked first.
TEST_F(PagamentosTX2NFeTest, ABoletoNamesTheBranchOfItsFirstTitlesAccount)
{
    // In the third case the branch's number has 11 digits instead of a CNPJ's 14, and the state is
    // dropped along with it. In the last, the form '01' on the note prevails over the order's
    // collection kind "CO".
    const struct {
        const char* caso;
        QString dados;
        const char* grupo;
    } casos[] = {
        {"in force: the first title's branch", QString::fromLatin1(kBoleto) + QString::fromLatin1(kNota2023),
         "TPAG_YA02=15|VPAG_YA03=1500.00|CNPJPAG_YA03C=60746948123405|UFPAG_YA03D=PR"},
        {"before technical note 2023.004", QString::fromLatin1(kBoleto), "TPAG_YA02=15|VPAG_YA03=1500.00"},
        {"a branch without a CNPJ",
         QString::fromLatin1(kBoleto) + QString::fromLatin1(kNota2023) +
             QStringLiteral("UPDATE TORKA_FIN.AGENCIA SET CNPJ = '123.456.789-09' WHERE CODIGO_AGENCIA = '1234';\n"),
         "TPAG_YA02=15|VPAG_YA03=1500.00"},
        {"a form given on the note is not a boleto",
         QString::fromLatin1(kBoleto) + QString::fromLatin1(kNota2023) +
             QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '01' WHERE ID_NOTA_FISCAL = 7003;\n"),
         "TPAG_YA02=01|VPAG_YA03=1500.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // TearDown comes first because the framework, or the previous case, has already run SetUp.
        // The pairs stay balanced, with the last TearDown left to the framework.
        TearDown();
        SetUp();
        Aplica(c.dados);
        QStringList lote;
        gerarTX2NFe(7003, lote);
        // Joining the whole group also checks the order of the fields and that no other field is
        // there. The upper case makes the comparison blind to the case of the names, so the
        // expected texts are in capitals.
        EXPECT_EQ(GrupoYA(lote).join(QLatin1Char('|')).toUpper().toStdString(), c.grupo);
        EXPECT_EQ(testing::ForaDoLeiaute(lote).toStdString(), "") << "names outside the NF-e 4.00 layout";
    }
}

TEST_F(PagamentosTX2NFeTest, TheCardReceiverOfACompanyAbroadIsWrittenAsRegistered)
{
    // The registered '80012345-6' has nine digits, 800123456. At home it is filled with zeros on
    // the left to 14 places, 00000800123456; for country 5860 the nine digits stay as they are.
    const struct {
        const char* caso;
        const char* dados;
        const char* receptor;
    } casos[] = {
        {"company at home", "", "00000800123456"},
        {"company of country 5860", "UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860", "800123456"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(DadoNFe("cartao_intermediador.sql"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CGC = '80012345-6' WHERE CODIGO_EMPRESA = 1"));
        // The case at home has an empty text, and no statement is sent for it.
        if (*c.dados)
            ExecutaComoDono(QString::fromLatin1(c.dados));
        QStringList lote;
        gerarTX2NFe(7003, lote);
        // The "(none)" tells a field that was not written from one written empty.
        EXPECT_EQ(CampoTX2(GrupoYA(lote), u"CNPJReceb_YA07a").value_or(QStringLiteral("(none)")).toStdString(), c.receptor);
    }
}

// The intermediary's group names the seller's profile of the note's own sales category; without
// a category or a profile the field stays empty.
TEST_F(PagamentosTX2NFeTest, TheIntermediarysProfileIsTheNotesCategorys)
{
    // The second case holds two statements, hence Aplica rather than a single execution: category
    // 31 has to exist with its profile before the note is moved to it. The last case clears the
    // profile of category 30, the one the note has from the script.
    const struct {
        const char* caso;
        const char* dados;
        const char* perfil;
    } casos[] = {
        {"the category's profile", "", "LOJA-FRIGO-77"},
        {"another category", "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, IDENTIFICACAO_PERFIL) "
                             "VALUES (31, 'OUTRA-LOJA');\nUPDATE TORKA_NFE.NOTA_FISCAL SET CATEGORIA = 31 WHERE ID_NOTA_FISCAL = 7003",
         "OUTRA-LOJA"},
        {"a note without a category", "UPDATE TORKA_NFE.NOTA_FISCAL SET CATEGORIA = NULL WHERE ID_NOTA_FISCAL = 7003", ""},
        {"a category without a profile",
         "UPDATE TORKA_VEN.CATEGORIA_PEDIDO SET IDENTIFICACAO_PERFIL = NULL WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 30", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(DadoNFe("cartao_intermediador.sql"));
        Aplica(QString::fromLatin1(c.dados));
        // The profile is checked twice, as the function returns it and as the block carries it, so
        // a difference between the two shows which side changed.
        EXPECT_EQ(perfilCategoriaNota(7003).toStdString(), c.perfil);
        QStringList lote;
        gerarTX2NFe(7003, lote);
        const qsizetype yb = lote.indexOf(QStringLiteral("INCLUIRPARTE=YB"));
        // An assertion that ends the test, since with -1 the slice below would silently take the
        // first two lines of the batch.
        ASSERT_GE(yb, 0);
        const QStringList grupo = lote.mid(yb + 1, 2);
        EXPECT_EQ(grupo.value(0).toStdString(), "CNPJ_YB02=09339936000116");
        // An absent field and an empty one both pass here when no profile is expected.
        EXPECT_EQ(CampoTX2(grupo, u"idCadIntTran_YB03").value_or(QString()).toStdString(), c.perfil);
    }
    // A note number with no row gives an empty profile, not an exception.
    EXPECT_EQ(perfilCategoriaNota(999999).toStdString(), "");
}

TEST_F(PagamentosTX2NFeTest, PaymentCodes16To19WaitForTheIntermediarysTechnicalNote)
{
    // Registers the start date of technical note 2020.006. It has to be called after the case's
    // SetUp, so that the row belongs to the fixture just built.
    const auto vigencia = [&](const char* data) {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                       "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '55', 2, '2020.006', '1.10', DATE '%1')")
                            .arg(QLatin1String(data)));
    };
    for (const char* codigo : {"16", "17", "18", "19"}) {
        SCOPED_TRACE(codigo);
        TearDown();
        SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '%1' WHERE ID_NOTA_FISCAL = 7003")
                            .arg(QLatin1String(codigo)));
        // The date is far ahead so that the codes are still refused whenever the test runs; it
        // comes back in the message as 01/01/2999.
        vigencia("2999-01-01");
        QStringList lote;
        try {
            gerarTX2NFe(7003, lote);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "the block was built";
        } catch (const EPagamentoForaDeVigencia& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                                                  "válidos a partir do dia 01/01/2999 para o ambiente de H."));
        }
        // The batch is filled through a reference, so the refusal has to come before the first
        // line is added.
        EXPECT_TRUE(lote.isEmpty()) << "nothing of the note enters the batch";
    }
    // From the note's date on, and for any other code before it, the block is written.
    const struct {
        // Codes 15 and 20 are the neighbours on either side of the refused range and pass even
        // with the date in 2999. Code 17 passes because its date is already behind.
        const char* codigo;
        const char* data;
    } passam[] = {{"17", "2021-04-05"}, {"15", "2999-01-01"}, {"20", "2999-01-01"}};
    for (const auto& c : passam) {
        SCOPED_TRACE(c.codigo);
        TearDown();
        SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '%1' WHERE ID_NOTA_FISCAL = 7003")
                            .arg(QLatin1String(c.codigo)));
        vigencia(c.data);
        QStringList lote;
        gerarTX2NFe(7003, lote);
        EXPECT_EQ(CampoTX2(lote, u"tPag_YA02"), QString::fromLatin1(c.codigo));
    }
}

// The category check of an entry note, before its block: a stock entry (origin "ES") whose
// category does not move stock needs the category's reversing movement kind.
TEST_F(PagamentosTX2NFeTest, AnEntryWhoseCategoryCannotBeReversedIsNotBuilt)
{
    // Refusal takes all three conditions together: origin "ES", "N" for moving stock, and no
    // reversing kind. Each of the other cases changes just one of them. The reversing kind is put
    // into the SQL without quotes, so "NULL" becomes a real null and "31" a number.
    const struct {
        const char* caso;
        const char* origem;
        const char* atualiza;
        const char* estorno;
        bool recusa;
    } casos[] = {
        {"stock entry without reversing kind", "ES", "N", "NULL", true},
        {"stock entry with reversing kind", "ES", "N", "31", false},
        {"category that moves stock", "ES", "S", "NULL", false},
        {"another origin", "DE", "N", "NULL", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        // Document type 0 is what makes the plain sale's note an entry; the block later shows it
        // as tpNF_B11 = 0. Category 12 and its description are the ones quoted in the refusal
        // message.
        Aplica(QStringLiteral(
                   "UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = '%1' WHERE ID_NOTA_FISCAL = 7003;\n"
                   "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ATUALIZA_ESTOQUE_ENTRADA, "
                   "TIPO_MOVIMENTACAO_CANCELAMENTO) VALUES (12, 'COMPRA GADO', '%2', %3);\n"
                   "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_CATEGORIA, ID_NOTA_FISCAL) VALUES (88, 12, 7003);\n")
                   .arg(QLatin1String(c.origem), QLatin1String(c.atualiza), QLatin1String(c.estorno)));
        QStringList lote, log;
        const auto registra = [&](const QString& t) { log << t; };
        if (c.recusa) {
            try {
                gerarTX2NFe(7003, lote, {}, registra);
                ADD_FAILURE() << "the block was built";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de "
                                                      "Movimentação de Estorno(Saída) na Categoria da Nota!\rCategoria de "
                                                      "Entrada: 12-COMPRA GADO"));
            }
            // Only the opening message is logged: the refusal comes before the one that confirms
            // the category.
            EXPECT_EQ(log, QStringList{QStringLiteral("Validando Categoria da Nota de Entrada")});
            EXPECT_TRUE(lote.isEmpty());
        } else {
            gerarTX2NFe(7003, lote, {}, registra);
            EXPECT_EQ(log, (QStringList{QStringLiteral("Validando Categoria da Nota de Entrada"),
                                        QStringLiteral("Categoria da Nota de Entrada Validada!!")}));
            EXPECT_EQ(CampoTX2(lote, u"tpNF_B11"), QStringLiteral("0"));
        }
    }
    // An exit note is not asked.
    TearDown();
    // The fixture is rebuilt because the last case left the note as an entry. As loaded, it is an
    // exit note, and the empty log shows that the category check did not start.
    SetUp();
    QStringList lote, log;
    gerarTX2NFe(7003, lote, {}, [&](const QString& t) { log << t; });
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
} // namespace torka::edoc
