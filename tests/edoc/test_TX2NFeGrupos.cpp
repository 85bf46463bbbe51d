// The NF-e block past the plain sale, as golden fixtures over the plain sale's note
// (data/nfe/<case>.sql on top of venda_simples.sql, the block in <case>.tx2): an import entry
// with its declaration and additions, a return with its references (notes by key or by their
// model-01 identification, fiscal-printer coupons, an NFC-e by key), ST, reduction and relief,
// an export with a fuel item, deferral and the customer's order (its key has check digit 0),
// a card sale through an intermediary with its XML readers, and a note of a company on the
// older layout (3.10). Every name of the current layout's blocks is one of the NF-e 4.00
// layout's, every key passes the access-key rule.
#include "EdocFixture.h"
#include "LeiauteNFeTeste.h"

#include "core/U_Rotinas.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"

namespace torka::edoc {
namespace {

using testing::EdocTest;

class TX2NFeGruposTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        CarregaVendaSimples();
    }
    void Aplica(const char* caso)
    {
        for (const QString& sql : DadoNFe(caso).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
};

TEST_F(TX2NFeGruposTest, EachCaseGivesItsGoldenBlock)
{
    const struct {
        const char* dados;
        const char* bloco;
        bool leiaute400 = true;  // the older layout (3.10) has names 4.00 dropped
    } casos[] = {
        {"importacao_di.sql", "importacao_di.tx2"},
        {"devolucao_st.sql", "devolucao_st.tx2"},
        {"exportacao_combustivel.sql", "exportacao_combustivel.tx2"},
        {"cartao_intermediador.sql", "cartao_intermediador.tx2"},
        {"leiaute_antigo.sql", "leiaute_antigo.tx2", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dados);
        TearDown();
        SetUp();
        Aplica(c.dados);
        QStringList lote;
        gerarTX2NFe(7003, lote);
        const QString obtido = lote.join(QLatin1Char('\n'));
        EXPECT_EQ(obtido, DadoNFe(c.bloco).trimmed()) << "----\n" << obtido.toStdString() << "\n----";
        if (c.leiaute400)
            EXPECT_EQ(testing::ForaDoLeiaute(lote).toStdString(), "") << "names outside the NF-e 4.00 layout";
        const QString chave = CampoTX2(lote, u"ID_A03").value_or(QString()).mid(3);
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(Modulo11(chave.left(43), 9, false), chave.right(1)) << "mod 11 check digit";
        EXPECT_EQ(CampoTX2(lote, u"cDV_B23"), chave.right(1));
    }
}

// The producer notes a cattle purchase refers to: by key when they have one, else as producer
// notes (CPF, the registration's digits or "ISENTO", model 6 as "04", no series as 0).
TEST_F(TX2NFeGruposTest, ProducerNotesAreReferencedByKeyOrByTheirIdentification)
{
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_PRODUTOR_REF (ID_NOTA_FISCAL_PRODUTOR_REF, ID_NOTA_FISCAL, CHAVE_ACESSO) "
        "VALUES (1, 7003, '50260912345678000195550010000004561000004563')"));
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_PRODUTOR_REF (ID_NOTA_FISCAL_PRODUTOR_REF, ID_NOTA_FISCAL, CUF, ANO_MES, CNPJ_CPF, "
        "INSCRICAO_ESTADUAL, MODELO, NUMERO) VALUES (2, 7003, 50, '2609', '123.456.789-09', '28.123.456-7', '6', 812)"));
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_PRODUTOR_REF (ID_NOTA_FISCAL_PRODUTOR_REF, ID_NOTA_FISCAL, CUF, ANO_MES, CNPJ_CPF, "
        "MODELO, SERIE, NUMERO) VALUES (3, 7003, 51, '2609', '11222333000181', '4', 'A-2', 90)"));
    QStringList lote;
    gerarTX2NFe(7003, lote);
    const QString texto = lote.join(QLatin1Char('|'));
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "INCLUIRPARTE=Nref|REFNFE_BA02=50260912345678000195550010000004561000004563|SALVARPARTE=Nref|"
        "INCLUIRPARTE=Nref|CUF_BA11=50|AAMM_BA12=2609|CPF_BA14=12345678909|IE_BA15=281234567|MOD_BA16=04|SERIE_BA17=0|"
        "NNF_BA18=812|SALVARPARTE=Nref|"
        "INCLUIRPARTE=Nref|CUF_BA11=51|AAMM_BA12=2609|CNPJ_BA13=11222333000181|IE_BA15=ISENTO|MOD_BA16=04|SERIE_BA17=2|"
        "NNF_BA18=90|SALVARPARTE=Nref")))
        << texto.toStdString();
    EXPECT_EQ(testing::ForaDoLeiaute(lote).toStdString(), "");
}

// The documents listed with a note: an exit note refers to each by its stored key, else by the
// listed note's; an entry note to the NF-e of the exit notes among them, neither cancelled nor
// one it returns.
TEST_F(TX2NFeGruposTest, TheNotesListedDocumentsAreReferencedByKey)
{
    const char* const kK2 = "35261012345678000195550010000000021100000020";
    const char* const kK4 = "35261012345678000195550010000000041100000045";
    const char* const kK5 = "35261012345678000195550010000000051100000050";
    const char* const kGuardada = "35261099888777000166550010000099991000099990";
    const auto refs = [] {
        QStringList lote;
        gerarTX2NFe(7003, lote);
        QStringList r;
        for (const QString& l : lote)
            if (l.startsWith(QLatin1String("REFNFE_BA02=")))
                r << l.mid(12);
        return r.join(QLatin1Char('|')).toStdString();
    };
    const QString dados = QStringLiteral(
        "UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, CHAVE_ACESSO = '%1', SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7002;\n"
        "UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, CHAVE_ACESSO = '%2', SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 7004;\n"
        "UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, CHAVE_ACESSO = '%3', SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7005;\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DOCUMENTO_REF (ID_NOTA_FISCAL_DOCUMENTO_REF, ID_NOTA_FISCAL, CHAVE_ACESSO) "
        "VALUES (1, 7003, '%4');\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DOCUMENTO_REF (ID_NOTA_FISCAL_DOCUMENTO_REF, ID_NOTA_FISCAL, ID_NOTA_FISCAL_REFERENCIADA) "
        "VALUES (2, 7003, 7002);\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DOCUMENTO_REF (ID_NOTA_FISCAL_DOCUMENTO_REF, ID_NOTA_FISCAL, ID_NOTA_FISCAL_REFERENCIADA) "
        "VALUES (3, 7003, 7004);\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DOCUMENTO_REF (ID_NOTA_FISCAL_DOCUMENTO_REF, ID_NOTA_FISCAL, ID_NOTA_FISCAL_REFERENCIADA) "
        "VALUES (4, 7003, 7005);\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO, MODELO) "
        "VALUES (9, 7003, '%3', 'A', '55');\n")
                              .arg(QLatin1String(kK2), QLatin1String(kK4), QLatin1String(kK5), QLatin1String(kGuardada));
    for (const QString& sql : dados.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        ExecutaComoDono(sql);
    EXPECT_EQ(refs(), std::string(kGuardada) + "|" + kK2 + "|" + kK4 + "|" + kK5) << "an exit note: every document";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 7003"));
    EXPECT_EQ(refs(), std::string(kK2)) << "an entry note: the exit notes' NF-e, neither cancelled nor returned";
}

// An indirect export's entry notes, closed or with their NF-e authorised, reached through the
// containers of the note's order: referred to by the exit note of normal purpose, and by an
// entry note returning goods of that order (its return report's order); each key once.
TEST_F(TX2NFeGruposTest, IndirectExportEntryNotesAreReferencedThroughTheOrdersContainers)
{
    const char* const kFechada = "35260911222333000181550010000007011000007016";
    const char* const kAutorizada = "35260911222333000181550010000007021000007021";
    const auto refs = [] {
        QStringList lote;
        gerarTX2NFe(7003, lote);
        QStringList r;
        for (const QString& l : lote)
            if (l.startsWith(QLatin1String("REFNFE_BA02=")))
                r << l.mid(12);
        return r.join(QLatin1Char('|')).toStdString();
    };
    const QString dados = QStringLiteral(
        "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL) VALUES (501, 801, 7003);\n"
        // 601 closed with its own key; 602 open, its NF-e authorised; 603 open, its NF-e cancelled.
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SITUACAO, CHAVE_ACESSO_NFE) VALUES (601, 'F', '%1');\n"
        "UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%2', SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7002;\n"
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SITUACAO, ID_NOTA_FISCAL) VALUES (602, 'A', 7002);\n"
        "UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '35260911222333000181550010000007031000007031', SITUACAO = 'C' "
        "WHERE ID_NOTA_FISCAL = 7004;\n"
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SITUACAO, ID_NOTA_FISCAL) VALUES (603, 'A', 7004);\n"
        "INSERT INTO TORKA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 801, 'MSCU1234565', 602);\n"
        "INSERT INTO TORKA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 801, 'MSCU1234565', 601);\n"
        "INSERT INTO TORKA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (3, 801, 'TGHU7654320', 602);\n"
        "INSERT INTO TORKA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (4, 801, 'TGHU7654320', 603);\n"
        "INSERT INTO TORKA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 802, 'OTHR0000001', 601);\n")
                              .arg(QLatin1String(kFechada), QLatin1String(kAutorizada));
    for (const QString& sql : dados.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        ExecutaComoDono(sql);
    EXPECT_EQ(refs(), std::string(kAutorizada) + "|" + kFechada) << "the exit note of the order";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 7003"));
    EXPECT_EQ(refs(), "") << "a complementary note refers to none";

    // An entry note returning the order's goods, through its return report.
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 7003",
                     "DELETE FROM TORKA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 501",
                     "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SITUACAO, ID_NOTA_FISCAL) VALUES (604, 'A', 7003)"});
    EXPECT_EQ(refs(), "") << "no return report, no listed exit note";
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
                                   "SEQUENCIAL_PEDIDO) VALUES (3, 604, 801)"));
    EXPECT_EQ(refs(), std::string(kAutorizada) + "|" + kFechada);
}

// An entry note complementing another purchase invoice refers to it by the key stored with it:
// the invoice of its own supplier with the complemented number and series, not another
// supplier's of the same number; without a complemented number, or on an exit note, nothing.
TEST_F(TX2NFeGruposTest, AComplementaryEntryNoteRefersToTheInvoiceItComplements)
{
    const char* const kComplementada = "35261012345678000195550010000000021100000020";
    const char* const kOutroFornecedor = "35261012345678000195550010000000051100000050";
    const auto refs = [] {
        QStringList lote;
        gerarTX2NFe(7003, lote);
        QStringList r;
        for (const QString& l : lote)
            if (l.startsWith(QLatin1String("REFNFE_BA02=")))
                r << l.mid(12);
        return r.join(QLatin1Char('|')).toStdString();
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 7003"));
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, "
        "ID_NOTA_FISCAL, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (501, 1, 5, 900, '1', 7003, 321, '2')"));
    for (const QString& sql : {
             QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
                            "SERIE, CHAVE_ACESSO_NFE) VALUES (502, 1, 5, 321, '2', '%1')")
                 .arg(QLatin1String(kComplementada)),
             QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
                            "SERIE, CHAVE_ACESSO_NFE) VALUES (503, 1, 6, 321, '2', '%1')")
                 .arg(QLatin1String(kOutroFornecedor)),
             QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, "
                            "SERIE, CHAVE_ACESSO_NFE) VALUES (504, 1, 5, 321, '3', '%1')")
                 .arg(QLatin1String(kOutroFornecedor)),
         })
        ExecutaComoDono(sql);
    EXPECT_EQ(refs(), std::string(kComplementada));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 7003"));
    EXPECT_EQ(refs(), "") << "an exit note";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 7003"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 501"));
    EXPECT_EQ(refs(), "") << "no complemented number";
}

// An indirect export refers to the entry notes its items' export registrations name, before the
// listed documents; a key named by two items and again by a listed document is one Nref group.
TEST_F(TX2NFeGruposTest, AnIndirectExportRefersToItsEntryNotesAndEachKeyOnce)
{
    const char* const kEntrada1 = "35261012345678000195550010000000021100000020";
    const char* const kEntrada2 = "35261012345678000195550010000000041100000045";
    const char* const kListada = "35261099888777000166550010000099991000099990";
    const auto lote = [] {
        QStringList linhas;
        gerarTX2NFe(7003, linhas);
        return linhas;
    };
    const auto refs = [](const QStringList& linhas) {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String("REFNFE_BA02=")))
                r << l.mid(12);
        return r.join(QLatin1Char('|')).toStdString();
    };
    const QString dados = QStringLiteral(
        "UPDATE TORKA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, FINALIDADE_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 7003;\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_EXPORT_IND (ID_ITEM_NOTA_EXPORT_IND, ID_ITEM_NOTA, NUMERO_RE, CHAVE_NFE, "
        "QUANTIDADE_EXPORTADA) VALUES (1, 2, '261234567001', '%1', 10);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_EXPORT_IND (ID_ITEM_NOTA_EXPORT_IND, ID_ITEM_NOTA, NUMERO_RE, CHAVE_NFE, "
        "QUANTIDADE_EXPORTADA) VALUES (2, 1, '261234567002', '%2', 20);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_EXPORT_IND (ID_ITEM_NOTA_EXPORT_IND, ID_ITEM_NOTA, NUMERO_RE, CHAVE_NFE, "
        "QUANTIDADE_EXPORTADA) VALUES (3, 1, '261234567003', '%1', 5);\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DOCUMENTO_REF (ID_NOTA_FISCAL_DOCUMENTO_REF, ID_NOTA_FISCAL, CHAVE_ACESSO) "
        "VALUES (1, 7003, '%2');\n"
        "INSERT INTO TORKA_NFE.NOTA_FISCAL_DOCUMENTO_REF (ID_NOTA_FISCAL_DOCUMENTO_REF, ID_NOTA_FISCAL, CHAVE_ACESSO) "
        "VALUES (2, 7003, '%3');\n")
                              .arg(QLatin1String(kEntrada1), QLatin1String(kEntrada2), QLatin1String(kListada));
    for (const QString& sql : dados.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        ExecutaComoDono(sql);
    const QStringList linhas = lote();
    EXPECT_EQ(refs(linhas), std::string(kEntrada1) + "|" + kEntrada2 + "|" + kListada);
    EXPECT_EQ(linhas.count(QStringLiteral("INCLUIRPARTE=Nref")), 3) << linhas.join('|').toStdString();
    EXPECT_EQ(linhas.count(QStringLiteral("INCLUIRPARTE=Nref")), linhas.count(QStringLiteral("SALVARPARTE=Nref")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 7003"));
    EXPECT_EQ(refs(lote()), std::string(kEntrada2) + "|" + kListada) << "a complementary note: the listed documents only";
}

// A company on layout version 2 writes the returned notes under the older names (B13 to B20).
TEST_F(TX2NFeGruposTest, LayoutVersionTwoNamesTheReturnedNotesTheOlderWay)
{
    Aplica("devolucao_st.sql");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET VERSAO_XML = '2.00' WHERE CODIGO_EMPRESA = 1"));
    QStringList lote;
    gerarTX2NFe(7003, lote);
    const QString texto = lote.join(QLatin1Char('|'));
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "INCLUIRPARTE=Nref|REFNFE_B13=35260911222333000181550010000012341000012340|SALVARPARTE=Nref|"
        "INCLUIRPARTE=Nref|CUF_B15=35|AAMM_B16=2608|CNPJ_B17=11222333000181|MOD_B18=01|SERIE_B19=1|NNF_B20=4567|"
        "SALVARPARTE=Nref|INCLUIRPARTE=Nref|MOD_BA21=2D")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("REFNFE_BA02=35260911222333000181550")) || texto.contains(QStringLiteral("CUF_BA04")));
}

} // namespace
} // namespace torka::edoc
