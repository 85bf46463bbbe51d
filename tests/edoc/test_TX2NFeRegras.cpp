// Field rules of the NF-e block over the plain sale's note, as tables of cases: the destination
// state's share of an interstate sale to a final consumer (header totals and the item's
// fields; the older layout writes them whenever there is a share), and the item's barcode
// other than GTIN, written once its technical note (2020.005) is in force; the other totals of
// group W; the item's presumed credit and fuel origins. Every name written
// is one of the NF-e 4.00 layout's.
#include "EdocFixture.h"
#include "LeiauteNFeTeste.h"

#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"

namespace torka::edoc {
namespace {

using testing::EdocTest;

// The fields of a block whose name is one of nomes, as "NAME=value" joined by "|".
QString Campos(const QStringList& bloco, std::initializer_list<const char*> nomes)
{
    QStringList saida;
    for (const QString& linha : bloco)
        for (const char* nome : nomes)
            if (linha.section(QLatin1Char('='), 0, 0).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                saida << QLatin1String(nome) + QLatin1Char('=') + linha.section(QLatin1Char('='), 1);
    return saida.join(QLatin1Char('|'));
}

class TX2NFeRegrasTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        CarregaVendaSimples();
    }
    void Aplica(const QString& dados)
    {
        for (const QString& sql : dados.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
    QStringList Bloco()
    {
        QStringList lote;
        gerarTX2NFe(7003, lote);
        return lote;
    }
};

// Item 2 (ordem 1) of the plain sale carries the share.
const char* const kPartilha =
    "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_FCP_UF_DESTINO = 10, VALOR_ICMS_UF_DESTINO = 70, VALOR_ICMS_UF_REMETENTE = 0 "
    "WHERE ID_NOTA_FISCAL = 7003;\n"
    "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET BASE_UF_DESTINO = 1000, ALIQUOTA_FCP_UF_DESTINO = 1, "
    "ALIQUOTA_INTERNA_UF_DESTINO = 19, ALIQUOTA_INTERESTADUAL = 12, PERCENTUAL_PARTILHA = 100, VALOR_FCP_UF_DESTINO = 10, "
    "VALOR_ICMS_UF_DESTINO = 70, VALOR_ICMS_UF_REMETENTE = 0 WHERE ID_ITEM_NOTA = 2;\n";
// The recipient: a consumer of Minas Gerais without registration.
const char* const kConsumidorMG =
    "UPDATE TORKA_NFE.NOTA_FISCAL SET UF_DESTINATARIO = 'MG', IE_DESTINATARIO = NULL, INDICADOR_IE_DESTINATARIO = 9, "
    "CNPJ_CPF_DESTINATARIO = '12345678909' WHERE ID_NOTA_FISCAL = 7003;\n";

TEST_F(TX2NFeRegrasTest, TheDestinationStatesShareGoesWithAnInterstateSaleToAConsumer)
{
    const char* const kTotais = "VFCPUFDEST_W04C=10.00|VICMSUFDEST_W04E=70.00|VICMSUFREMET_W04G=0.00|VFCP_W04H=0";
    const char* const kItem = "VBCUFDEST_NA03=1000.00|VBCFCPUFDEST_NA04=1000.00|PFCPUFDEST_NA05=1.0000|"
                              "PICMSUFDEST_NA07=19.0000|PICMSINTER_NA09=12.00|PICMSINTERPART_NA11=100.0000|"
                              "VFCPUFDEST_NA13=10.00|VICMSUFDEST_NA15=70.00|VICMSUFREMET_NA17=0.00";
    const struct {
        const char* caso;
        QString dados;
        const char* totais;
        const char* item;
    } casos[] = {
        {"interstate, consumer without registration", QString::fromLatin1(kConsumidorMG) + QString::fromLatin1(kPartilha),
         kTotais, kItem},
        {"same state", QString::fromLatin1(kPartilha) +
                           QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET IE_DESTINATARIO = NULL, INDICADOR_IE_DESTINATARIO = 9 "
                                          "WHERE ID_NOTA_FISCAL = 7003;\n"),
         "VFCP_W04H=20.00", ""},
        {"interstate, taxpayer", QString::fromLatin1(kPartilha) +
                                     QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET UF_DESTINATARIO = 'MG' WHERE ID_NOTA_FISCAL = 7003;\n"),
         "VFCP_W04H=20.00", ""},
        {"no fund at destination: no fund base",
         QString::fromLatin1(kConsumidorMG) + QString::fromLatin1(kPartilha) +
             QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET VALOR_FCP_UF_DESTINO = 0 WHERE ID_ITEM_NOTA = 2;\n"),
         kTotais,
         "VBCUFDEST_NA03=1000.00|PFCPUFDEST_NA05=1.0000|PICMSUFDEST_NA07=19.0000|PICMSINTER_NA09=12.00|"
         "PICMSINTERPART_NA11=100.0000|VFCPUFDEST_NA13=0.00|VICMSUFDEST_NA15=70.00|VICMSUFREMET_NA17=0.00"},
        {"no destination ICMS", QString::fromLatin1(kConsumidorMG), "VFCP_W04H=0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(c.dados);
        const QStringList bloco = Bloco();
        EXPECT_EQ(Campos(bloco, {"vFCPUFDest_W04c", "vICMSUFDest_W04e", "vICMSUFRemet_W04g", "vFCP_W04H"}).toUpper().toStdString(),
                  c.totais);
        EXPECT_EQ(Campos(bloco, {"vBCUFDest_NA03", "vBCFCPUFDest_NA04", "pFCPUFDest_NA05", "pICMSUFDest_NA07", "pICMSInter_NA09",
                                 "pICMSInterPart_NA11", "vFCPUFDest_NA13", "vICMSUFDest_NA15", "vICMSUFRemet_NA17"})
                      .toUpper()
                      .toStdString(),
                  c.item);
        EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "") << "names outside the NF-e 4.00 layout";
    }
    // The older layout writes the share whenever there is one, in the same state too.
    TearDown();
    SetUp();
    Aplica(QString::fromLatin1(kPartilha) +
           QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1;\n"));
    const QStringList antigo = Bloco();
    EXPECT_EQ(CampoTX2(antigo, u"vICMSUFDest_W04e"), QStringLiteral("70.00"));
    EXPECT_EQ(CampoTX2(antigo, u"pICMSUFDest_NA07"), QStringLiteral("19.0000"));
}

TEST_F(TX2NFeRegrasTest, TheBarcodeWaitsForItsTechnicalNote)
{
    const struct {
        const char* caso;
        const char* vigencia;  // nullptr: not set
        const char* campos;
    } casos[] = {
        {"in force", "2021-06-01", "cBarra_I03a=CB-778899|cBarraTrib_I12a=CB-778899"},
        {"not yet in force", "2999-01-01", ""},
        {"not set", nullptr, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET CODIGO_BARRAS = ' CB-778899 ' WHERE ID_ITEM_NOTA = 2"));
        if (c.vigencia)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                           "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '55', 2, '2020.005', '1.00', DATE '%1')")
                                .arg(QLatin1String(c.vigencia)));
        const QStringList bloco = Bloco();
        EXPECT_EQ(Campos(bloco, {"cBarra_I03a", "cBarraTrib_I12a"}).toStdString(), c.campos);
        EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");
    }
}

// Group W's other totals carry the note's values with two decimals, "0" when it has none; the
// older layout has no returned IPI.
TEST_F(TX2NFeRegrasTest, TheNotesOtherTotalsAreWrittenAndZeroWhenEmpty)
{
    const auto totais = [](const QStringList& bloco) {
        return Campos(bloco, {"vICMSDeson_W04a", "vFrete_W08", "vSeg_W09", "vDesc_W10", "vII_W11", "vIPI_W12", "vIPIDevol_W12a",
                              "vPIS_W13", "vCOFINS_W14", "vOutro_W15", "vTotTrib_W16a"})
            .toUpper()
            .toStdString();
    };
    Aplica(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_FRETE = 35.5, VALOR_DESCONTO = 12, VALOR_IPI_DEVOLVIDO = 4.2, "
                          "VALOR_PIS = 9.75, VALOR_TOTAL_TRIBUTOS = 301.4 WHERE ID_NOTA_FISCAL = 7003;\n"));
    EXPECT_EQ(totais(Bloco()), "VICMSDESON_W04A=0|VFRETE_W08=35.50|VSEG_W09=0|VDESC_W10=12.00|VII_W11=0|VIPI_W12=0|"
                               "VIPIDEVOL_W12A=4.20|VPIS_W13=9.75|VCOFINS_W14=0|VOUTRO_W15=0|VTOTTRIB_W16A=301.40");
    Aplica(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1;\n"));
    EXPECT_EQ(totais(Bloco()), "VICMSDESON_W04A=0|VFRETE_W08=35.50|VSEG_W09=0|VDESC_W10=12.00|VII_W11=0|VIPI_W12=0|"
                               "VPIS_W13=9.75|VCOFINS_W14=0|VOUTRO_W15=0|VTOTTRIB_W16A=301.40");
}

// The older layout's payment form is the note's; the current layout has none.
TEST_F(TX2NFeRegrasTest, OnlyTheOlderLayoutWritesThePaymentForm)
{
    Aplica(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_PAGAMENTO = 1 WHERE ID_NOTA_FISCAL = 7003;\n"));
    EXPECT_EQ(CampoTX2(Bloco(), u"indPag_B05"), std::nullopt);
    Aplica(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1;\n"));
    EXPECT_EQ(CampoTX2(Bloco(), u"indPag_B05"), QStringLiteral("1"));
}

// An item's presumed credit is one group of its first row; a fuel item writes one group per
// origin; an item without them writes neither.
TEST_F(TX2NFeRegrasTest, PresumedCreditAndFuelOriginsAreTheItemsGroups)
{
    Aplica(QStringLiteral(
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_CRED_PRESUMIDO (ID_ITEM_NOTA_CRED_PRESUMIDO, ID_ITEM_NOTA, CODIGO_CREDITO, "
        "PERCENTUAL_CREDITO, VALOR_CREDITO) VALUES (1, 2, 'SP000207', 7, 70);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_CRED_PRESUMIDO (ID_ITEM_NOTA_CRED_PRESUMIDO, ID_ITEM_NOTA, CODIGO_CREDITO, "
        "PERCENTUAL_CREDITO, VALOR_CREDITO) VALUES (2, 2, 'SP000208', 1, 10);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_ORIGEM_COMB (ID_ITEM_NOTA_ORIGEM_COMB, ID_ITEM_NOTA, INDICADOR_IMPORTACAO, "
        "CODIGO_UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (1, 1, 0, 35, 60);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_ORIGEM_COMB (ID_ITEM_NOTA_ORIGEM_COMB, ID_ITEM_NOTA, INDICADOR_IMPORTACAO, "
        "CODIGO_UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (2, 1, 1, 33, 40);\n"));
    const QStringList bloco = Bloco();
    const QString texto = bloco.join(QLatin1Char('\n'));
    const QStringList itens = texto.split(QStringLiteral("INCLUIRITEM"), Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(itens.size(), 2);
    const auto grupos = [](const QString& item) {
        QStringList g;
        for (const QString& l : item.section(QStringLiteral("SALVARITEM"), 0, 0).split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("INCLUIRPARTE=")) || l.startsWith(QLatin1String("SALVARPARTE=")) ||
                l.contains(QLatin1String("Presumido"), Qt::CaseInsensitive) || l.contains(QLatin1String("_LA2")) ||
                l.contains(QLatin1String("_LA19"), Qt::CaseInsensitive))
                g << l;
        return g.join(QLatin1Char('|')).toUpper().toStdString();
    };
    EXPECT_EQ(grupos(itens[0]), "INCLUIRPARTE=I05G|CCREDPRESUMIDO_I05H=SP000207|PCREDPRESUMIDO_I05I=7.0000|"
                                "VCREDPRESUMIDO_I05J=70.00|SALVARPARTE=I05G");
    EXPECT_EQ(grupos(itens[1]), "INCLUIRPARTE=LA18|INDIMPORT_LA19=0|CUFORIG_LA20=35|PORIG_LA21=60.0000|SALVARPARTE=LA18|"
                                "INCLUIRPARTE=LA18|INDIMPORT_LA19=1|CUFORIG_LA20=33|PORIG_LA21=40.0000|SALVARPARTE=LA18");
    EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");
}

} // namespace
} // namespace torka::edoc
