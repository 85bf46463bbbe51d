// The NF-e block's checks, e-mail lines and CSRT hash.
#include "EdocFixture.h"
#include "LeiauteNFeTeste.h"

#include "core/U_Rotinas.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QSet>

namespace torka::edoc {
namespace {

using testing::EdocTest;

TEST(TX2NFe, PersonIssuerSeriesAndCsrtHash)
{
    const std::pair<const char*, bool> series[] = {{"919", false}, {"920", true}, {"969", true}, {"970", false}, {"1", false}};
    for (const auto& [serie, aceita] : series) {
        if (aceita)
            EXPECT_NO_THROW(validarSerieEmitentePF(QString::fromLatin1(serie), true)) << serie;
        else
            EXPECT_THROW(validarSerieEmitentePF(QString::fromLatin1(serie), true), Exception) << serie;
        EXPECT_NO_THROW(validarSerieEmitentePF(QString::fromLatin1(serie), false)) << "a company uses any series";
    }
    try {
        validarSerieEmitentePF(QStringLiteral("1"), true);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Série 1 não permitida para emitente Pessoa Física. Para este tipo de "
                                              "emitente utilize série entre 920 e 969"));
    }
    // The example of the published technical note on the technical responsible.
    EXPECT_EQ(hashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                       QStringLiteral("41180678393592000146558900000006041028190697")),
              QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
}

TEST(TX2NFe, OnlyOneAddressOnOneLineBecomesAnEmailLine)
{
    const std::pair<const char*, bool> casos[] = {
        {"cliente@exemplo.com.br", true}, {"a.b+c@d.io", true},       {"sem-arroba.com", false},
        {"a@b", false},                   {"a@b.com\nAnexaPDF=0", false}, {"a@b.com,c@d.com", false},
        {"a b@c.com", false},             {"", false},
    };
    for (const auto& [email, valido] : casos)
        EXPECT_EQ(EmailValidoTX2(QString::fromLatin1(email)), valido) << email;
}

class EmailNFeTest : public EdocTest {};

TEST_F(EmailNFeTest, RecipientAndCarrierAddressesAndTheCarrierRule)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 300 WHERE ID_NOTA_FISCAL = 7001"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 301, SEQUENCIAL_TRANSPORTADORA = 9 "
                                   "WHERE ID_NOTA_FISCAL = 7003"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (9, 400)"));
    const char* const linhas[][2] = {{"300", "fiscal@cliente.com.br"}, {"300", "x@y.com\nAnexaPDF=0"}, {"300", "compras@cliente.com.br"},
                                     {"400", "frota@transp.com.br"}};
    int id = 1;
    for (const auto& [entidade, email] : linhas)
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                                       "VALUES (%1, %2, '%3', 'FA')")
                            .arg(id++)
                            .arg(QString::fromLatin1(entidade), QString::fromLatin1(email)));
    QStringList a;
    adicionarEmailTX2(7001, a);
    EXPECT_EQ(a, (QStringList{QStringLiteral("EmailDestinatario=fiscal@cliente.com.br,compras@cliente.com.br"),
                              QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 1"),
                              QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "),
                              QStringLiteral("AnexaPDF=1")}));
    QStringList b;
    adicionarEmailTX2(7003, b);
    EXPECT_EQ(b.value(0), QStringLiteral("EmailDestinatario=frota@transp.com.br")) << "only the carrier has addresses";
    QStringList c;
    adicionarEmailTX2(7004, c);
    EXPECT_TRUE(c.isEmpty());

    EXPECT_NO_THROW(validarRegraTransportadora(7001));
    try {
        validarRegraTransportadora(1);
        ADD_FAILURE() << "a missing note passes the carrier rule";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas na Validação\r"))) << e.Message().toStdString();
    }
}

class TX2NFeVendaTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        CarregaVendaSimples();
    }
};

TEST_F(TX2NFeVendaTest, PlainSaleGivesTheGoldenBlockWithLayoutNamesAndAValidKey)
{
    QStringList lote{QStringLiteral("NumLote=1")};
    gerarTX2NFe(7003, lote);
    const QStringList esperado = DadoNFe("venda_simples.tx2").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lote.mid(1), esperado) << lote.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lote.value(0), QStringLiteral("NumLote=1")) << "the block is appended to the batch";

    ASSERT_GT(testing::NomesLeiauteNFe().size(), 300) << "the kit's layout table";
    EXPECT_EQ(testing::ForaDoLeiaute(lote.mid(1)).toStdString(), "") << "names outside the NF-e 4.00 layout";

    const QString chave = CampoTX2(lote, u"ID_A03").value_or(QString()).mid(3);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(Modulo11(chave.left(43), 9, false), chave.right(1)) << "mod 11 check digit";
    EXPECT_EQ(CampoTX2(lote, u"cDV_B23"), chave.right(1));
    EXPECT_EQ(CampoTX2(lote, u"cNF_B03"), chave.mid(35, 8));

    EXPECT_EQ(testing::LinhasTX2(ValorEmOutraConexao(
                  QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003"))),
              esperado)
        << "the block is stored with the note, without the batch header";
}

// The decisions of the header and item rows that the plain sale does not show, as cases.
TEST_F(TX2NFeVendaTest, RecipientAndIcmsFieldsFollowTheirRules)
{
    struct Caso {
        const char* ajuste;  // statement applied to the plain sale before the build
        const char* campo;
        const char* valor;   // nullptr: no line
    };
    const Caso casos[] = {
        {"UPDATE TORKA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1", "xNome_E04", "CLIENTE 3"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET CNPJ_CPF_DESTINATARIO = NULL WHERE ID_NOTA_FISCAL = 7003", "CNPJ_E02", ""},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET CNPJ_CPF_DESTINATARIO = '12345678909' WHERE ID_NOTA_FISCAL = 7003", "CPF_E03",
         "12345678909"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET UF_DESTINATARIO = 'EX' WHERE ID_NOTA_FISCAL = 7003", "idEstrangeiro_E03a",
         "11222333000181"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET UF_DESTINATARIO = 'EX' WHERE ID_NOTA_FISCAL = 7003", "idDest_B11a", "3"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET INDICADOR_IE_DESTINATARIO = 9 WHERE ID_NOTA_FISCAL = 7003", "IE_E17", nullptr},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET INDICADOR_IE_DESTINATARIO = 9 WHERE ID_NOTA_FISCAL = 7003", "indFinal_B25a", "1"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 7003", "indPres_B25b", "0"},
        // Interstate sale to a final consumer without registration: no poverty-fund fields.
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET INDICADOR_IE_DESTINATARIO = 9, UF_DESTINATARIO = 'MS' WHERE ID_NOTA_FISCAL = 7003",
         "pFCP_N17b", nullptr},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET INDICADOR_IE_DESTINATARIO = 9, UF_DESTINATARIO = 'MS' WHERE ID_NOTA_FISCAL = 7003",
         "vFCP_W04H", "0"},
        // Simples Nacional: the code goes to CSOSN with origin 0, no CST.
        {"UPDATE TORKA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1 WHERE CODIGO_EMPRESA = 1", "vBC_W03", "0"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '102' WHERE ID_ITEM_NOTA = 2", "CSOSN_N12a", "102"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '102' WHERE ID_NOTA_FISCAL = 7003", "CST_N12", nullptr},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '251', BASE_ICMS = 0 WHERE ID_ITEM_NOTA = 2", "vBC_N15", nullptr},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '940' WHERE ID_ITEM_NOTA = 2", "orig_N11", "0"},
        // ST retained before (CST 60) and the Simples Nacional credit.
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '060', BASE_ST_RETIDO = 400, VALOR_ST_RETIDO = 72 WHERE ID_ITEM_NOTA = 2",
         "vICMSSTRet_N27", "72.00"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '060', ALIQUOTA_ST_CONSUMIDOR = 18 WHERE ID_ITEM_NOTA = 2",
         "vBCSTRet_N26", "0.00"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '060', ALIQUOTA_ST_CONSUMIDOR = 18 WHERE ID_ITEM_NOTA = 2",
         "pST_N26a", "18.0000"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '060' WHERE ID_ITEM_NOTA = 2", "vFCPSTRet_N27d", nullptr},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '101', ALIQUOTA_CREDITO_SN = 1.25, VALOR_CREDITO_SN = 12.5 "
         "WHERE ID_ITEM_NOTA = 2", "vCredICMSSN_N30", "12.50"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '102', ALIQUOTA_CREDITO_SN = 1.25 WHERE ID_ITEM_NOTA = 2",
         "pCredSN_N29", nullptr},
        // The intermediary indicator only while its technical note is in force, on a note of presence 9.
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET UTILIZA_INTERMEDIADOR = 1 WHERE ID_NOTA_FISCAL = 7003", "indIntermed_B25c", nullptr},
        {"INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
         "VALUES (1, '55', 2, '2020.006', '1.00', DATE '2021-04-05')", "indIntermed_B25c", "0"},
        {"INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
         "VALUES (1, '55', 2, '2020.006', '1.10', DATE '2999-01-01')", "indIntermed_B25c", nullptr},
        // Contingency date and reason only outside mode Normal.
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CONTINGENCIA = 'Falha na internet' WHERE ID_NOTA_FISCAL = 7003",
         "xJust_B29", nullptr},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 5, JUSTIFICATIVA_CONTINGENCIA = 'Falha na internet' WHERE "
         "ID_NOTA_FISCAL = 7003", "xJust_B29", "Falha na internet"},
        // The carrier: its number by length, its name with a number or when foreign.
        {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, UF, CIDADE) "
         "SELECT 71, 'TRANSPORTES RAPIDO LTDA', '98.765.432/0001-10', 'SP', 'Santos' FROM DUAL UNION ALL "
         "SELECT 72, 'SEM NUMERO', NULL, 'SP', 'Santos' FROM DUAL UNION ALL "
         "SELECT 73, 'CARRIER INC', '5551234', 'EX', 'Miami' FROM DUAL", "CNPJ_X04", nullptr},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 71 WHERE ID_NOTA_FISCAL = 7003", "CNPJ_X04",
         "98765432000110"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 71 WHERE ID_NOTA_FISCAL = 7003", "xMun_X09", "Santos"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 72 WHERE ID_NOTA_FISCAL = 7003", "xNome_X06", nullptr},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 73 WHERE ID_NOTA_FISCAL = 7003", "xNome_X06",
         "CARRIER INC"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 73 WHERE ID_NOTA_FISCAL = 7003", "CPF_X05", nullptr},
        // PIS by quantity (CST 03).
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET CST_PIS = '03', ALIQUOTA_PIS = 0.1234 WHERE ID_ITEM_NOTA = 2", "vAliqProd_Q11",
         "0.1234"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET CST_PIS = '03' WHERE ID_ITEM_NOTA = 2", "vBC_Q07", nullptr},
        // The older layout: no poverty fund, ICMS not reduced by it.
        {"UPDATE TORKA_NFE.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1", "vICMS_W04", "180.00"},
        {"UPDATE TORKA_NFE.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1", "vFCP_W04h", nullptr},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QString::fromLatin1(c.ajuste));
        QStringList lote;
        gerarTX2NFe(7003, lote);
        const auto valor = CampoTX2(lote, QString::fromLatin1(c.campo));
        if (c.valor)
            EXPECT_EQ(valor, QString::fromLatin1(c.valor)) << c.ajuste << " / " << c.campo;
        else
            EXPECT_EQ(valor, std::nullopt) << c.ajuste << " / " << c.campo;
        CarregaVendaSimples();
    }
}

// The invoice block, then one block per installment above 0, numbered by due date; an invoice
// whose installments are all 0 writes its own block only.
TEST_F(TX2NFeVendaTest, InvoiceAndInstallmentsBetweenTheBillingWords)
{
    const char* const parcelas[] = {
        "(1, 7003, '3-A', DATE '2026-11-05', 750, 0)",
        "(2, 7003, '3-A', DATE '2026-12-05', 0, 0)",
        "(3, 7003, '3-A', DATE '2026-10-20', 750, 10)",
    };
    for (const char* p : parcelas)
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL_PARCELA, ID_NOTA_FISCAL, "
                                       "NUMERO_FATURA, DATA_VENCIMENTO, VALOR, VALOR_DESCONTO) VALUES ") +
                        QString::fromLatin1(p));
    QStringList lote;
    gerarTX2NFe(7003, lote);
    const qsizetype inicio = lote.indexOf(QStringLiteral("INCLUIRCOBRANCA"));
    ASSERT_GT(inicio, lote.indexOf(QStringLiteral("MODFRETE_X02=0"))) << "after the header, before the items";
    EXPECT_EQ(lote.mid(inicio, 16),
              (QStringList{"INCLUIRCOBRANCA", "NFAT_Y03=3-A", "VORIG_Y04=1510.00", "VDESC_Y05=10.00", "VLIQ_Y06=1500.00",
                           "SALVARCOBRANCA", "INCLUIRCOBRANCA", "NDUP_Y08=001", "DVENC_Y09=2026-10-20", "VDUP_Y10=750.00",
                           "SALVARCOBRANCA", "INCLUIRCOBRANCA", "NDUP_Y08=002", "DVENC_Y09=2026-11-05", "VDUP_Y10=750.00",
                           "SALVARCOBRANCA"}));
    EXPECT_EQ(lote.value(inicio + 16), QStringLiteral("INCLUIRITEM"));

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL_PARCELA SET VALOR = 0 WHERE ID_NOTA_FISCAL = 7003"));
    QStringList semParcelas;
    gerarTX2NFe(7003, semParcelas);
    EXPECT_EQ(semParcelas.count(QStringLiteral("INCLUIRCOBRANCA")), 1);
}

TEST_F(TX2NFeVendaTest, ABlankKeyOrAPersonIssuersSeriesStopsTheBuild)
{
    const std::pair<const char*, const char*> casos[] = {
        {"UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 7003",
         "Atenção! A Chave de acesso não foi gerada corretamente!"},
        {"UPDATE TORKA_FIS.EMPRESA SET TIPO_PESSOA = 'F' WHERE CODIGO_EMPRESA = 1", "Atenção! Série 1 não permitida"},
    };
    for (const auto& [ajuste, mensagem] : casos) {
        ExecutaComoDono(QString::fromLatin1(ajuste));
        QStringList lote;
        try {
            gerarTX2NFe(7003, lote);
            ADD_FAILURE() << ajuste;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(mensagem))) << e.Message().toStdString();
        }
        EXPECT_TRUE(lote.isEmpty()) << "nothing reaches the batch";
        CarregaVendaSimples();
    }
}

} // namespace
} // namespace torka::edoc
