// The NF-e block as the authority reads it: the block of each case converted by the kit's own
// road (TX2 to the NF-e 4.00 XML, validated against the published schema package PL_010b) with
// no failure, and the item fields that must add up to the note's totals. Cases over the plain
// sale (data/nfe/venda_simples.sql): freight, insurance, discount and other expenses shared by
// the items; a return with returned IPI; ST; an interstate sale to a final consumer; an export
// with a fuel item; the technical responsible with its CSRT hash; the freight's withheld ICMS
// and the recipient's SUFRAMA registration and e-mail.
#include "EdocFixture.h"

#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/system/SeloSegredo.h"

namespace torka::edoc {
namespace {

using testing::EdocTest;

const char* const kFreteSeguroDesconto[] = {
    "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_FRETE = 50, VALOR_SEGURO = 12.3, VALOR_DESCONTO = 30, "
    "VALOR_OUTRAS_DESPESAS = 7.5, VALOR_TOTAL = 1539.8, VALOR_TOTAL_TRIBUTOS = 321.45 WHERE ID_NOTA_FISCAL = 7003",
    "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET VALOR_FRETE = 40, VALOR_SEGURO = 12.3, VALOR_DESCONTO = 30, "
    "VALOR_OUTRAS_DESPESAS = 7.5, VALOR_TOTAL_TRIBUTOS = 300 WHERE ID_ITEM_NOTA = 2",
    "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET VALOR_FRETE = 10, VALOR_TOTAL_TRIBUTOS = 21.45 WHERE ID_ITEM_NOTA = 1",
};

class TX2NFeEsquemaTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        CarregaVendaSimples();
        // The issuer's and the recipient's addresses, which every note sent carries.
        ExecutaComoDono({
            "UPDATE TORKA_FIS.EMPRESA SET ENDERECO = 'RODOVIA RAPOSO TAVARES', NUMERO = 'KM 561', BAIRRO = 'DISTRITO INDUSTRIAL', "
            "CIDADE = 'Presidente Prudente', CEP = '19063-000', FONE = '(18) 3222-1000' WHERE CODIGO_EMPRESA = 1",
            "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP) "
            "VALUES (300, 'CLIENTE 3', 'J', '11222333000181', 'AV PAULISTA', '1000', 'BELA VISTA', 'Sao Paulo', '01310-100')",
            "UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 300 WHERE ID_NOTA_FISCAL = 7003",
        });
    }
    void Aplica(const char* caso)
    {
        for (const QString& sql : DadoNFe(caso).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
    // The note's block as the send batches it, converted and validated by the kit.
    QString ErrosDoEsquema(QStringList* bloco = nullptr)
    {
        QStringList lote{QStringLiteral("NumLote=1"), QStringLiteral("Formato=tx2")};
        gerarTX2NFe(7003, lote);
        if (bloco)
            *bloco = lote;
        try {
            const auto notas = edoc_kit::ConverteLoteNFe(lote.join(QStringLiteral("\r\n")), QStringLiteral("pl_010b"));
            if (notas.size() != 1)
                return QStringLiteral("%1 notas").arg(notas.size());
        } catch (const edoc_kit::ErroKit& e) {
            return e.Message();
        }
        return {};
    }
    // The sum of a field over the item blocks, in cents; -1 when no item carries it.
    static qint64 SomaDosItens(const QStringList& lote, const QString& campo)
    {
        qint64 soma = -1;
        for (const QString& linha : lote)
            if (linha.section(QLatin1Char('='), 0, 0).compare(campo, Qt::CaseInsensitive) == 0)
                soma = (soma < 0 ? 0 : soma) + qRound64(linha.section(QLatin1Char('='), 1).toDouble() * 100);
        return soma;
    }
};

TEST_F(TX2NFeEsquemaTest, EveryCaseConvertsToSchemaValidXml)
{
    const struct {
        const char* nome;
        const char* dados;  // a fixture file of data/nfe, or nullptr
        std::vector<const char*> ajustes;
    } casos[] = {
        {"venda simples", nullptr, {}},
        {"frete, seguro, desconto e outras despesas", nullptr,
         {std::begin(kFreteSeguroDesconto), std::end(kFreteSeguroDesconto)}},
        {"devolução com IPI devolvido", "devolucao_st.sql",
         {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET PERCENTUAL_DEVOLUCAO = 100, VALOR_IPI_DEVOLVIDO = 15 WHERE ID_ITEM_NOTA = 2",
          "UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_IPI_DEVOLVIDO = 15 WHERE ID_NOTA_FISCAL = 7003"}},
        {"ST", "devolucao_st.sql", {}},
        {"exportação com combustível", "exportacao_combustivel.sql", {}},
        {"exportação com drawback e registro por contêiner", "exportacao_combustivel.sql",
         {"INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_CONTAINER (ID_ITEM_NOTA_CONTAINER, ID_ITEM_NOTA, NUMERO_CONTAINER, "
          "NUMERO_DRAWBACK, NUMERO_RE, CHAVE_NFE, QUANTIDADE_EXPORTADA) VALUES (1, 2, 'MSKU7781234', '20260012345', "
          "'260123456789', '35261012345678000195550010000000011100000010', 2)"}},
        {"exportação com drawback do item e contêiner com o mesmo ato", "exportacao_combustivel.sql",
         {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET NUMERO_DRAWBACK = '20260012345' WHERE ID_ITEM_NOTA = 2",
          "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_CONTAINER (ID_ITEM_NOTA_CONTAINER, ID_ITEM_NOTA, NUMERO_CONTAINER, "
          "NUMERO_DRAWBACK) VALUES (1, 2, 'MSKU7781234', '20260012345')"}},
        {"diferimento com base reduzida e o código de benefício", "exportacao_combustivel.sql",
         {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET REDUCAO_BC = 10 WHERE ID_ITEM_NOTA = 1",
          "UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_AJUSTE_APURACAO_DF = 'SP841000' WHERE ID_NOTA_FISCAL = 7003",
          "INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
          "VALUES (1, '55', 2, '2019.001', '1.62', DATE '2020-01-01')"}},
        {"importação", "importacao_di.sql", {}},
        {"cartão com intermediador", "cartao_intermediador.sql", {}},
        {"venda interestadual a consumidor final (DIFAL)", nullptr,
         {"UPDATE TORKA_NFE.NOTA_FISCAL SET INDICADOR_IE_DESTINATARIO = 9, IE_DESTINATARIO = NULL, UF_DESTINATARIO = 'MS', "
          "MUNICIPIO_DESTINATARIO = 5002704, VALOR_ICMS_UF_DESTINO = 10, VALOR_ICMS_UF_REMETENTE = 0, "
          "VALOR_FCP_UF_DESTINO = 0 WHERE ID_NOTA_FISCAL = 7003",
          "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET BASE_UF_DESTINO = 1000, ALIQUOTA_INTERNA_UF_DESTINO = 17, "
          "ALIQUOTA_INTERESTADUAL = 12, PERCENTUAL_PARTILHA = 100, VALOR_ICMS_UF_DESTINO = 10, VALOR_ICMS_UF_REMETENTE = 0, "
          "VALOR_FCP_UF_DESTINO = 0 WHERE ID_ITEM_NOTA = 2"}},
        {"responsável técnico com o hash do CSRT", nullptr,
         {"UPDATE TORKA_NFE.PARAMETROS SET CNPJ_RESP_TECNICO = '11222333000181', NOME_RESP_TECNICO = 'SUPORTE TORKA', "
          "EMAIL_RESP_TECNICO = 'suporte@torka.com.br', FONE_RESP_TECNICO = '(18) 3222-1000', ENVIA_HASH_RESP_TECNICO = 1, "
          "ID_CSRT_RESP_TECNICO = 1 WHERE CODIGO_EMPRESA = 1",
          "INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
          "VALUES (1, '55', 2, '2020.005', '1.20', DATE '2021-01-01')"}},
        {"ICMS retido do frete, SUFRAMA e e-mail do destinatário", nullptr,
         {"UPDATE TORKA_NFE.NOTA_FISCAL SET TRANSP_VALOR_SERVICO = 200, TRANSP_BASE_ICMS_RETENCAO = 200, "
          "TRANSP_ALIQUOTA_ICMS_RETENCAO = 12, TRANSP_VALOR_ICMS_RETENCAO = 24, TRANSP_CFOP_RETENCAO = '5353' "
          "WHERE ID_NOTA_FISCAL = 7003",
          "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, SUFRAMA, E_MAIL) VALUES (300, 'CLIENTE 3', "
          "300, '200123456', '  compras@cliente3.com.br ')"}},
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                                 QStringLiteral("CSRT_RESP_TECNICO"))));
    int validados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.dados)
            Aplica(c.dados);
        for (const char* sql : c.ajustes)
            ExecutaComoDono(QString::fromUtf8(sql));
        QStringList bloco;
        const QString erros = ErrosDoEsquema(&bloco);
        EXPECT_EQ(erros.toStdString(), "") << bloco.join(u'\n').toStdString();
        validados += erros.isEmpty() ? 1 : 0;
        // Back to the plain sale for the next case.
        TearDown();
        SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                            .arg(system::SelaSegredo(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                                     QStringLiteral("CSRT_RESP_TECNICO"))));
    }
    EXPECT_EQ(validados, static_cast<int>(std::size(casos)));
}

// The item fields that must add up to the note's totals: freight, insurance, discount and
// other expenses shared by the items, the approximate taxes, the returned IPI.
TEST_F(TX2NFeEsquemaTest, TheItemsCarryTheSharesTheNotesTotalsAddUp)
{
    for (const char* sql : kFreteSeguroDesconto)
        ExecutaComoDono(QString::fromLatin1(sql));
    QStringList lote;
    gerarTX2NFe(7003, lote);
    const struct {
        const char* total;
        const char* item;
        qint64 centavos;
    } somas[] = {
        {"vFrete_W08", "vFrete_I15", 5000},  {"vSeg_W09", "vSeg_I16", 1230},       {"vDesc_W10", "vDesc_I17", 3000},
        {"vOutro_W15", "vOutro_I17a", 750},  {"vTotTrib_W16a", "vTotTrib_M02", 32145},
    };
    for (const auto& s : somas) {
        EXPECT_EQ(SomaDosItens(lote, QString::fromLatin1(s.total)), s.centavos) << s.total;
        EXPECT_EQ(SomaDosItens(lote, QString::fromLatin1(s.item)), s.centavos) << s.item;
    }
    // An item without a share writes no line: the second item has no insurance.
    EXPECT_EQ(lote.filter(QStringLiteral("VSEG_I16="), Qt::CaseInsensitive).size(), 1);

    // A return of 100 % with its IPI.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET PERCENTUAL_DEVOLUCAO = 100, VALOR_IPI_DEVOLVIDO = 15 "
                                   "WHERE ID_ITEM_NOTA = 2"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET VALOR_IPI_DEVOLVIDO = 15 WHERE ID_NOTA_FISCAL = 7003"));
    QStringList devolucao;
    gerarTX2NFe(7003, devolucao);
    EXPECT_EQ(CampoTX2(devolucao, u"pDevol_UA02"), QStringLiteral("100.00"));
    EXPECT_EQ(SomaDosItens(devolucao, QStringLiteral("vIPIDevol_UA04")), 1500);
    EXPECT_EQ(SomaDosItens(devolucao, QStringLiteral("vIPIDevol_W12a")), 1500);
}

// An exported item's drawback act and export registration go out once, in one export group:
// by the item's first container when nothing else carries them, else by the item's own act and
// indirect export rows alone.
TEST_F(TX2NFeEsquemaTest, AnExportedItemsDrawbackIsWrittenOnce)
{
    Aplica("exportacao_combustivel.sql");
    ExecutaComoDono({
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_CONTAINER (ID_ITEM_NOTA_CONTAINER, ID_ITEM_NOTA, NUMERO_CONTAINER, "
        "NUMERO_DRAWBACK, NUMERO_RE, CHAVE_NFE, QUANTIDADE_EXPORTADA) VALUES (2, 2, 'MSKU7781234', ' 20260012345 ', "
        "'260123456789', '35261012345678000195550010000000011100000010', 2)",
        "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_CONTAINER (ID_ITEM_NOTA_CONTAINER, ID_ITEM_NOTA, NUMERO_CONTAINER, "
        "NUMERO_DRAWBACK) VALUES (3, 2, 'MSKU7785555', '20269999999')",
    });
    const auto grupos = [this](const char* caso) {
        QStringList lote{QStringLiteral("NumLote=1"), QStringLiteral("Formato=tx2")};
        gerarTX2NFe(7003, lote);
        const auto notas = edoc_kit::ConverteLoteNFe(lote.join(QStringLiteral("\r\n")), QStringLiteral("pl_010b"));
        EXPECT_EQ(notas.size(), 1u) << caso;
        const QString xml = notas.empty() ? QString() : QString::fromUtf8(edoc_kit::TextoXml(notas.front().documento.doc.get()));
        return QStringList{QString::number(lote.filter(QStringLiteral("NDRAW_I51="), Qt::CaseInsensitive).size()),
                           QString::number(xml.count(QStringLiteral("<detExport>"))),
                           QString::number(xml.count(QStringLiteral("<nDraw>20260012345</nDraw>"))),
                           QString::number(xml.count(QStringLiteral("<nRE>260123456789</nRE>")))};
    };
    // The first container alone.
    EXPECT_EQ(grupos("contêiner"), (QStringList{"1", "1", "1", "1"}));
    // The item's own act with the same number: one group, the act once.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET NUMERO_DRAWBACK = '20260012345' WHERE ID_ITEM_NOTA = 2"));
    EXPECT_EQ(grupos("ato do item"), (QStringList{"1", "1", "1", "0"}));
    // An indirect export row with its registration under the act: still one group.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_EXPORT_IND (ID_ITEM_NOTA_EXPORT_IND, ID_ITEM_NOTA, "
                                   "NUMERO_RE, CHAVE_NFE, QUANTIDADE_EXPORTADA) VALUES (1, 2, '260123456789', "
                                   "'35261012345678000195550010000000011100000010', 2)"));
    EXPECT_EQ(grupos("exportação indireta"), (QStringList{"1", "1", "1", "1"}));
}

// A deferral's state benefit code goes with a reduced base only, once its technical note is in
// force; the note's code, trimmed.
TEST_F(TX2NFeEsquemaTest, ADeferralWithAReducedBaseCarriesTheNotesBenefitCode)
{
    Aplica("exportacao_combustivel.sql");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_AJUSTE_APURACAO_DF = ' SP841000 ' "
                                   "WHERE ID_NOTA_FISCAL = 7003"));
    const struct {
        const char* caso;
        const char* reducao;
        const char* vigencia;  // the technical note's date, or nullptr for none
        std::optional<QString> codigo;
    } casos[] = {
        {"sem redução", "0", "2020-01-01", std::nullopt},
        {"nota técnica futura", "10", "2999-01-01", std::nullopt},
        {"sem vigência cadastrada", "10", nullptr, std::nullopt},
        {"redução e nota em vigor", "10", "2020-01-01", QStringLiteral("SP841000")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET REDUCAO_BC = %1 WHERE ID_ITEM_NOTA = 1")
                            .arg(QLatin1String(c.reducao)));
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_PDV.NOTA_TECNICA_VIGENCIA WHERE NOTA_TECNICA = '2019.001'"));
        if (c.vigencia)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                           "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '55', 2, '2019.001', '1.62', "
                                           "DATE '%1')")
                                .arg(QLatin1String(c.vigencia)));
        QStringList lote;
        gerarTX2NFe(7003, lote);
        EXPECT_EQ(CampoTX2(lote, u"cBenefRBC_N14a"), c.codigo);
    }
}

// The header's fields the authority requires where they apply: the recipient's SUFRAMA
// registration and e-mail (trimmed, at most 60 characters), the freight's withheld ICMS, the
// technical responsible with its CSRT (its hash by the published rule, only once the technical
// note is in force and the company sends it).
TEST_F(TX2NFeEsquemaTest, RecipientRetentionAndTechnicalResponsibleFields)
{
    const QString email60 = QString(56, QLatin1Char('a')) + QStringLiteral("@b.com.br");
    ExecutaComoDono({
        "UPDATE TORKA_NFE.PARAMETROS SET CNPJ_RESP_TECNICO = '11222333000181', NOME_RESP_TECNICO = 'SUPORTE TORKA', "
        "EMAIL_RESP_TECNICO = 'suporte@torka.com.br', FONE_RESP_TECNICO = '(18) 3222-1000', ID_CSRT_RESP_TECNICO = 1 "
        "WHERE CODIGO_EMPRESA = 1",
    });
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, SUFRAMA, E_MAIL) "
                                   "VALUES (300, 'CLIENTE 3', 300, ' 200123456 ', ' %1 ')")
                        .arg(email60));
    QStringList lote;
    gerarTX2NFe(7003, lote);
    EXPECT_EQ(CampoTX2(lote, u"ISUF_E18"), QStringLiteral("200123456"));
    EXPECT_EQ(CampoTX2(lote, u"email_E19"), email60.left(60));
    EXPECT_EQ(CampoTX2(lote, u"vServ_X12"), std::nullopt) << "no withheld ICMS, no retention group";
    EXPECT_EQ(CampoTX2(lote, u"CNPJ_ZD02"), QStringLiteral("11222333000181"));
    EXPECT_EQ(CampoTX2(lote, u"xContato_ZD04"), QStringLiteral("SUPORTE TORKA"));
    EXPECT_EQ(CampoTX2(lote, u"email_ZD05"), QStringLiteral("suporte@torka.com.br"));
    EXPECT_EQ(CampoTX2(lote, u"fone_ZD06"), QStringLiteral("1832221000"));
    EXPECT_EQ(CampoTX2(lote, u"hashCSRT_ZD09"), std::nullopt) << "the company does not send the hash";

    ExecutaComoDono({
        "UPDATE TORKA_NFE.NOTA_FISCAL SET TRANSP_VALOR_SERVICO = 200, TRANSP_BASE_ICMS_RETENCAO = 200, "
        "TRANSP_ALIQUOTA_ICMS_RETENCAO = 12, TRANSP_VALOR_ICMS_RETENCAO = 24, TRANSP_CFOP_RETENCAO = '5353' "
        "WHERE ID_NOTA_FISCAL = 7003",
        "UPDATE TORKA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1 WHERE CODIGO_EMPRESA = 1",
    });
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                                 QStringLiteral("CSRT_RESP_TECNICO"))));
    QStringList semNota;
    gerarTX2NFe(7003, semNota);
    EXPECT_EQ(CampoTX2(semNota, u"hashCSRT_ZD09"), std::nullopt) << "technical note 2020.005 1.20 not in force";
    EXPECT_EQ(CampoTX2(semNota, u"vServ_X12"), QStringLiteral("200.00"));
    EXPECT_EQ(CampoTX2(semNota, u"pICMSRet_X14"), QStringLiteral("12.0000"));
    EXPECT_EQ(CampoTX2(semNota, u"vICMSRet_X15"), QStringLiteral("24.00"));
    EXPECT_EQ(CampoTX2(semNota, u"CFOP_X16"), QStringLiteral("5353"));
    EXPECT_EQ(CampoTX2(semNota, u"cMunFG_X17"), QStringLiteral("3541406"));

    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, "
                                   "VERSAO, DATA_VIGENCIA) VALUES (1, '55', 2, '2020.005', '1.20', DATE '2021-01-01')"));
    QStringList comHash;
    gerarTX2NFe(7003, comHash);
    const QString chave = CampoTX2(comHash, u"ID_A03").value_or(QString()).mid(3);
    EXPECT_EQ(CampoTX2(comHash, u"idCSRT_ZD08"), QStringLiteral("01"));
    EXPECT_EQ(CampoTX2(comHash, u"hashCSRT_ZD09"), hashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), chave));
}

} // namespace
} // namespace torka::edoc
