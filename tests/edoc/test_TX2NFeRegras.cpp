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

// The item's DUN-14 goes before its EAN, the customer's reference before the description, a CEST
// code marks the item of relevant scale; indFinal_B25a is 1 for a final-consumer client or a
// note with destination ICMS, as for a recipient without registration.
TEST_F(TX2NFeRegrasTest, TheItemsFinerPointsAndTheFinalConsumer)
{
    Aplica(QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET DUN14 = '17891234567895', REFERENCIA_CLIENTE = ' REF-77 ', "
                          "CEST = '0100100' WHERE ID_ITEM_NOTA = 2;\n"));
    const QStringList bloco = Bloco();
    const QStringList itens = bloco.join(QLatin1Char('\n')).split(QStringLiteral("INCLUIRITEM"), Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(itens.size(), 2);
    const auto campos = [](const QString& item) {
        return Campos(item.split(QLatin1Char('\n')), {"cEAN_I03", "xProd_I04", "CEST_I05c", "indEscala_I05d", "cEANTrib_I12"})
            .toStdString();
    };
    EXPECT_EQ(campos(itens[0]), "cEAN_I03=17891234567895|xProd_I04=REF-77 - PICANHA BOVINA RESFRIADA|CEST_I05c=0100100|"
                                "indEscala_I05d=S|cEANTrib_I12=7891234567895");
    EXPECT_EQ(campos(itens[1]), "cEAN_I03=SEM GTIN|xProd_I04=SEBO BOVINO|cEANTrib_I12=SEM GTIN");
    EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");

    const struct {
        const char* caso;
        const char* dados;
        const char* indFinal;
    } casos[] = {
        {"a taxpayer", "", "0"},
        {"a final-consumer client", "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES (9, 901, 1);\n",
         "1"},
        {"a client who is not", "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES (9, 901, 0);\n",
         "0"},
        {"destination ICMS", "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_ICMS_UF_DESTINO = 5 WHERE ID_NOTA_FISCAL = 7003;\n", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 901 WHERE ID_NOTA_FISCAL = 7003;\n") +
               QString::fromLatin1(c.dados));
        EXPECT_EQ(CampoTX2(Bloco(), u"indFinal_B25a"), QString::fromLatin1(c.indFinal));
    }
}

// Packing units, on the installation that has them: a product counted by its shipped quantity
// in packs of more than one goes out in boxes, with its GTIN-14 for the company when the check
// digit holds (GS1), else the item's EAN; the taxable unit stays as it was.
TEST_F(TX2NFeRegrasTest, PackedProductsGoOutInBoxesWithTheirGtin14)
{
    const char* const kProduto =
        "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, QUANTIDADE_EMBALAGEM, APURACAO_QUANTIDADE_EXPEDIDA) VALUES (55, %1, 1);\n"
        "INSERT INTO TORKA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, PADRAO, EAN) VALUES (55, 1, '14', '%2');\n"
        "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET SEQUENCIAL_PRODUTO = 55 WHERE ID_ITEM_NOTA = 2;\n";
    const char* const kSemCaixa = "cEAN_I03=7891234567895|uCom_I09=KG|qCom_I10=40.0000|vUnCom_I10a=25.0000000000|"
                                  "cEANTrib_I12=7891234567895|uTrib_I13=KG|qTrib_I14=40.0000";
    const struct {
        const char* caso;
        bool instalacao;
        const char* embalagem;
        const char* gtin;
        const char* campos;
    } casos[] = {
        {"packs of 8, GTIN-14 valid", true, "8", "17891234567892",
         "cEAN_I03=17891234567892|uCom_I09=CX|qCom_I10=5.0000|vUnCom_I10a=200.0000000000|cEANTrib_I12=7891234567895|"
         "uTrib_I13=KG|qTrib_I14=40.0000"},
        {"GTIN-14 with a wrong check digit", true, "8", "17891234567895",
         "cEAN_I03=7891234567895|uCom_I09=CX|qCom_I10=5.0000|vUnCom_I10a=200.0000000000|cEANTrib_I12=7891234567895|"
         "uTrib_I13=KG|qTrib_I14=40.0000"},
        {"packs of 1", true, "1", "17891234567892", kSemCaixa},
        {"another installation", false, "8", "17891234567892", kSemCaixa},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(QString::fromLatin1(kProduto).arg(QLatin1String(c.embalagem), QLatin1String(c.gtin)) +
               (c.instalacao ? QStringLiteral("INSERT INTO TORKA.PARAMETERS (NAME) VALUES ('KESTROVA');\n") : QString()));
        const QStringList itens = Bloco().join(QLatin1Char('\n')).split(QStringLiteral("INCLUIRITEM"), Qt::SkipEmptyParts);
        ASSERT_EQ(itens.size(), 3);
        EXPECT_EQ(Campos(itens[1].split(QLatin1Char('\n')),
                         {"cEAN_I03", "uCom_I09", "qCom_I10", "vUnCom_I10a", "cEANTrib_I12", "uTrib_I13", "qTrib_I14"})
                      .toStdString(),
                  c.campos);
    }
}

// The observation to the taxpayer is the first of the order's text ("Filial") and the note's
// early-slaughter incentive map ("Precoce_MS"), without group words; without either, none.
TEST_F(TX2NFeRegrasTest, TheObservationToTheTaxpayerIsTheFirstCandidate)
{
    const char* const kPedido = "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, OBS_CONT) VALUES (3, ' FILIAL CAMPO GRANDE ');\n";
    const char* const kMapa = "INSERT INTO TORKA_PEC.MAPA_INCENTIVO_PRECOCE (ID_NOTA_FISCAL, NUMERO_MAPA) VALUES (7003, 'MS-2026/0457');\n";
    const struct {
        const char* caso;
        QString dados;
        const char* campos;
    } casos[] = {
        {"the order's text", QString::fromLatin1(kPedido), "xCampo_Z05=Filial|xTexto_Z06=FILIAL CAMPO GRANDE"},
        {"the incentive map", QString::fromLatin1(kMapa), "xCampo_Z05=Precoce_MS|xTexto_Z06=MS-2026/0457"},
        {"both: the order's", QString::fromLatin1(kPedido) + QString::fromLatin1(kMapa),
         "xCampo_Z05=Filial|xTexto_Z06=FILIAL CAMPO GRANDE"},
        {"neither", QString(), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(c.dados);
        const QStringList bloco = Bloco();
        EXPECT_EQ(Campos(bloco, {"xCampo_Z05", "xTexto_Z06"}).toStdString(), c.campos);
        EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");
    }
}

// Monophasic fuel ICMS: an item flagged monophasic writes its CST's group (15 with its withheld
// part, 61 what was withheld earlier), the note its monophasic totals and a zero ICMS base and
// value; the same codes on an item not flagged write none of them.
TEST_F(TX2NFeRegrasTest, MonophasicItemsWriteTheirGroupsAndTheNoteItsTotals)
{
    const char* const k015 =
        "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '015', MONOFASICO = %1, QUANTIDADE_BASE_MONO = 100, ALIQUOTA_ADREM = 1.2, "
        "VALOR_ICMS_MONO = 120, QUANTIDADE_BASE_MONO_RETEN = 100, ALIQUOTA_ADREM_RETEN = 0.3, VALOR_ICMS_MONO_RETEN = 30, "
        "PERCENTUAL_REDUCAO_ADREM = 10, MOTIVO_REDUCAO_ADREM = 1 WHERE ID_ITEM_NOTA = 1;\n"
        "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET TAG_ICMS = '061', MONOFASICO = %1, QUANTIDADE_BASE_MONO_RET = 50, "
        "ALIQUOTA_ADREM_RET = 1.1, VALOR_ICMS_MONO_RET = 55 WHERE ID_ITEM_NOTA = 2;\n";
    const auto mono = [](const QStringList& linhas) {
        QStringList m;
        for (const QString& l : linhas)
            if (l.section(QLatin1Char('='), 0, 0).contains(QLatin1String("MONO"), Qt::CaseInsensitive) ||
                l.contains(QLatin1String("AdRem"), Qt::CaseInsensitive))
                m << l;
        return m.join(QLatin1Char('|')).toUpper().toStdString();
    };
    Aplica(QString::fromLatin1(k015).arg(1));
    const QStringList bloco = Bloco();
    const QStringList itens = bloco.join(QLatin1Char('\n')).split(QStringLiteral("INCLUIRITEM"), Qt::SkipEmptyParts);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(mono(itens[0].split(QLatin1Char('\n'))),
              "QBCMONO_W06B1=100.00|VICMSMONO_W06C=120.00|QBCMONORETEN_W06C1=100.00|VICMSMONORETEN_W06D=30.00|"
              "QBCMONORET_W06D1=50.00|VICMSMONORET_W06E=55.00");
    EXPECT_EQ(Campos(bloco, {"vBC_W03", "vICMS_W04"}).toStdString(), "vBC_W03=0|vICMS_W04=0");
    EXPECT_EQ(mono(itens[1].split(QLatin1Char('\n'))), "QBCMONORET_N43A=50.0000|ADREMICMSRET_N44=1.1000|VICMSMONORET_N45=55.00");
    EXPECT_EQ(mono(itens[2].split(QLatin1Char('\n'))),
              "QBCMONO_N37A=100.0000|ADREMICMS_N38=1.2000|VICMSMONO_N39=120.00|QBCMONORETEN_N39A=100.0000|"
              "ADREMICMSRETEN_N40=0.3000|VICMSMONORETEN_N41=30.00|PREDADREM_N47=10.00|MOTREDADREM_N48=1");
    EXPECT_EQ(Campos(itens[2].split(QLatin1Char('\n')), {"CST_N12", "modBC_N13"}).toStdString(), "CST_N12=15");
    EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");

    TearDown();
    SetUp();
    Aplica(QString::fromLatin1(k015).arg(0));
    const QStringList semFlag = Bloco();
    const QStringList itensSemFlag = semFlag.join(QLatin1Char('\n')).split(QStringLiteral("INCLUIRITEM"), Qt::SkipEmptyParts);
    ASSERT_EQ(itensSemFlag.size(), 3);
    EXPECT_EQ(mono(itensSemFlag[1].split(QLatin1Char('\n'))) + mono(itensSemFlag[2].split(QLatin1Char('\n'))), "");
}

// The vehicle and the trailer of the note's load, their states from the fleet: with
// NAO_ENVIAR_TRANSP_OP_INTERMUN 0 within the issuer's state, with 1 only within its municipality;
// a transshipment load gives its master load's plates; the highest plate over the loads.
TEST_F(TX2NFeRegrasTest, TheVehicleAndTrailerGoWithTheirPlatesStates)
{
    const char* const kCargas =
        "UPDATE TORKA_VEN.ROMANEIO SET PLACA_VEICULO = 'abc-1d23', PLACA_CARRETA = 'XYZ 9K87' WHERE SEQUENCIAL_ROMANEIO = 500;\n"
        "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (1, 'ABC1D23', 'SP');\n"
        "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (2, 'XYZ-9K87', 'PR');\n"
        "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (3, 'QQQ1A11', 'MS');\n";
    const char* const kTodos = "placa_X19=ABC1D23|UF_X20=SP|placa_X23=XYZ9K87|UF_X24=PR";
    const struct {
        const char* caso;
        const char* dados;
        const char* campos;
    } casos[] = {
        {"same state", "", kTodos},
        {"another state", "UPDATE TORKA_NFE.NOTA_FISCAL SET UF_DESTINATARIO = 'MG' WHERE ID_NOTA_FISCAL = 7003;\n", ""},
        {"abroad", "UPDATE TORKA_NFE.NOTA_FISCAL SET UF_DESTINATARIO = 'EX' WHERE ID_NOTA_FISCAL = 7003;\n", kTodos},
        {"intermunicipal switch, another municipality",
         "UPDATE TORKA_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = 1 WHERE CODIGO_EMPRESA = 1;\n", ""},
        {"intermunicipal switch, same municipality",
         "UPDATE TORKA_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = 1 WHERE CODIGO_EMPRESA = 1;\n"
         "UPDATE TORKA_NFE.NOTA_FISCAL SET MUNICIPIO_DESTINATARIO = 3541406 WHERE ID_NOTA_FISCAL = 7003;\n",
         kTodos},
        {"transshipment: the master load's plates",
         "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, PLACA_CARRETA, PLACA_CARRETA2) "
         "VALUES (600, 1, 'ABC1D23', 'XYZ9K87', 'qqq.1a11');\n"
         "UPDATE TORKA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 600 WHERE SEQUENCIAL_ROMANEIO = 500;\n",
         "placa_X19=ABC1D23|UF_X20=SP|placa_X23=QQQ1A11|UF_X24=MS"},
        {"a plate the fleet does not have", "UPDATE TORKA_VEN.ROMANEIO SET PLACA_CARRETA = 'KKK0000' WHERE SEQUENCIAL_ROMANEIO = 500;\n",
         "placa_X19=ABC1D23|UF_X20=SP|placa_X23=KKK0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        Aplica(QString::fromLatin1(kCargas) + QString::fromLatin1(c.dados));
        const QStringList bloco = Bloco();
        EXPECT_EQ(Campos(bloco, {"placa_X19", "UF_X20", "RNTC_X21", "placa_X23", "UF_X24"}).toStdString(), c.campos);
        EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");
    }
}

// An item of an indirect export writes one export group per entry note it came with, each
// under the item's drawback act; an item with the act alone writes the act's group.
TEST_F(TX2NFeRegrasTest, IndirectExportsAreTheItemsExportGroups)
{
    Aplica(QStringLiteral(
        "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET NUMERO_DRAWBACK = '20260000123' WHERE ID_ITEM_NOTA IN (1, 2);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_EXPORT_IND (ID_ITEM_NOTA_EXPORT_IND, ID_ITEM_NOTA, NUMERO_RE, CHAVE_NFE, "
        "QUANTIDADE_EXPORTADA) VALUES (1, 2, '261234567001', '35260911222333000181550010000012341000012340', 25);\n"
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_EXPORT_IND (ID_ITEM_NOTA_EXPORT_IND, ID_ITEM_NOTA, NUMERO_RE, CHAVE_NFE, "
        "QUANTIDADE_EXPORTADA) VALUES (2, 2, '261234567001', '35260911222333000181550010000012351000012355', 15);\n"));
    const QStringList bloco = Bloco();
    const QStringList itens = bloco.join(QLatin1Char('\n')).split(QStringLiteral("INCLUIRITEM"), Qt::SkipEmptyParts).mid(1);
    ASSERT_EQ(itens.size(), 2);
    const auto exportacao = [](const QString& item) {
        QStringList g;
        bool dentro = false;
        for (const QString& l : item.section(QStringLiteral("SALVARITEM"), 0, 0).split(QLatin1Char('\n'))) {
            dentro = dentro || l == u"INCLUIRPARTE=detExport";
            if (dentro)
                g << l;
            dentro = dentro && l != u"SALVARPARTE=detExport";
        }
        return g.join(QLatin1Char('|')).toUpper().toStdString();
    };
    EXPECT_EQ(exportacao(itens[0]),
              "INCLUIRPARTE=DETEXPORT|NDRAW_I51=20260000123|INCLUIRPARTE=EXPORTIND|NRE_I53=261234567001|"
              "CHNFE_I54=35260911222333000181550010000012341000012340|QEXPORT_I55=25.0000|SALVARPARTE=EXPORTIND|"
              "SALVARPARTE=DETEXPORT|"
              "INCLUIRPARTE=DETEXPORT|NDRAW_I51=20260000123|INCLUIRPARTE=EXPORTIND|NRE_I53=261234567001|"
              "CHNFE_I54=35260911222333000181550010000012351000012355|QEXPORT_I55=15.0000|SALVARPARTE=EXPORTIND|"
              "SALVARPARTE=DETEXPORT");
    EXPECT_EQ(exportacao(itens[1]), "INCLUIRPARTE=DETEXPORT|NDRAW_I51=20260000123|SALVARPARTE=DETEXPORT");
    EXPECT_EQ(testing::ForaDoLeiaute(bloco).toStdString(), "");
}

} // namespace
} // namespace torka::edoc
