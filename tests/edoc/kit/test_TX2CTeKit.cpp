// The kit-mode CT-e's TX2 against golden texts (normal and substitute in 4.00, complement in
// 3.00 and 4.00, annulment in 3.00, the oldest layout with five vehicles, another owner's vehicle and the
// policy, the previous documents of a trip order), the CSRT hash on and
// off, the missing key and the stored text; the 4.00 CT-e converted by the kit and its XML held
// to the CT-e 4.00 layout's element names and order, its key to the mod-11 rule.
#include "CTeKitTeste.h"

#include "edoc/kit/cte/TX2CTeKit.h"
#include "edoc/server/cte/TX2CTe.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/Leiaute.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"
#include "tests/platform/edoc_kit/KitTeste.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace torka::edoc {
namespace {

using testing::CTeKitTest;

// The golden text; with TORKA_GRAVA_DOURADOS set the actual text is written over it first.
QString Dourado(const char* nome, const QString& atual)
{
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_DOURADOS")) {
        QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/cte_kit/")) + QString::fromLatin1(nome));
        if (f.open(QIODevice::WriteOnly))
            f.write(atual.toUtf8());
    }
    return testing::DadoCTeKit(nome);
}

class TX2CTeKitTest : public CTeKitTest {
protected:
    QStringList Gera(int id, const kit::CsrtCTe& csrt = {})
    {
        TCTe c;
        c.id_cte = id;
        c.chave_acesso = Valor(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE = %1").arg(id)).AsString();
        kit::gerarTX2CTe(c, csrt);
        EXPECT_EQ(c.chave_acesso.size(), 44);
        return c.CTe;
    }
};

TEST_F(TX2CTeKitTest, EachKindAndLayoutAgainstItsGoldenText)
{
    const std::pair<int, const char*> casos[] = {{71, "cte_701_normal_400.tx2"},      {72, "cte_702_complemento_300.tx2"},
                                                 {73, "cte_703_complemento_400.tx2"}, {74, "cte_704_anulacao_300.tx2"},
                                                 {75, "cte_705_substituto_400.tx2"},  {76, "cte_706_cinco_veiculos.tx2"}};
    for (const auto& [id, arquivo] : casos) {
        const QString texto = Gera(id).join(QLatin1Char('\n')) + QLatin1Char('\n');
        EXPECT_EQ(texto, Dourado(arquivo, texto)) << arquivo;
        // The stored text is the text built.
        EXPECT_EQ(testing::LinhasTX2(Valor(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_FIS.CTE WHERE ID_CTE = %1").arg(id)).AsString())
                          .join(QLatin1Char('\n')) +
                      '\n',
                  texto);
    }
}

TEST_F(TX2CTeKitTest, FiveVehiclesKeepTheFourOfTheHeaviestKindFirst)
{
    const QStringList l = Gera(76);
    QStringList placas;
    for (const QString& linha : l)
        if (linha.startsWith(QLatin1String("PLACA_334="), Qt::CaseInsensitive))
            placas << linha.mid(10);
    // Wheel type "00" (tpVeic 1) before the others, each kind in registration order.
    EXPECT_EQ(placas, (QStringList{QStringLiteral("AAA0003"), QStringLiteral("AAA0005"), QStringLiteral("AAA0001"),
                                   QStringLiteral("AAA0002")}));
    EXPECT_EQ(l.count(QStringLiteral("incluirveic")), 4);
}

// In the oldest layout a vehicle of another owner carries its owner, and the insurer its policy,
// registration and cargo value.
TEST_F(TX2CTeKitTest, OldestLayoutWritesTheOtherOwnersVehicleAndThePolicy)
{
    ExecutaComoDono({"UPDATE TORKA_FIS.CTE_VEICULO SET TIPO_PROPRIEDADE_VEICULO = 'T', PROPRIETARIO_TIPO_PESSOA = 'F', "
                     "PROPRIETARIO_CPF_CNPJ = '123.456.789-09', PROPRIETARIO_RNTRC = '4567', PROPRIETARIO_NOME = 'PEDRO DONO', "
                     "PROPRIETARIO_IE = '12.345.678-9', PROPRIETARIO_UF = 'PR' WHERE ID_CTE_VEICULO = 5",
                     "UPDATE TORKA_FIS.CTE_VEICULO SET TIPO_PROPRIEDADE_VEICULO = 'T', PROPRIETARIO_TIPO_PESSOA = 'J', "
                     "PROPRIETARIO_CPF_CNPJ = '1.222.333/0001-81', PROPRIETARIO_RNTRC = '12345678', PROPRIETARIO_NOME = 'FROTA SA', "
                     "PROPRIETARIO_IE = ' isento ', PROPRIETARIO_UF = 'SC' WHERE ID_CTE_VEICULO = 7",
                     "UPDATE TORKA_FIS.CTE_SEGURO SET NUMERO_APOLICE = 'AP-77', NUMERO_AVERBACAO = 'AV-991', VALOR_CARGA = 10000.5 "
                     "WHERE ID_CTE = 76"});
    const QStringList l = Gera(76);
    const auto bloco = [&](const QString& abre, int n) {
        QStringList b;
        int visto = 0;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i] == abre && visto++ == n)
                for (qsizetype j = i + 1; j < l.size() && !l[j].startsWith(QLatin1String("salvar")); ++j)
                    b << l[j];
        return b;
    };
    // AAA0003 (individual owner) and AAA0005 (company) lead; AAA0001 stays the company's own.
    const QStringList pessoa = bloco(QStringLiteral("incluirveic"), 0), empresa = bloco(QStringLiteral("incluirveic"), 1),
                      propria = bloco(QStringLiteral("incluirveic"), 2);
    EXPECT_EQ(pessoa.mid(pessoa.indexOf(QStringLiteral("UF_342=SP")) + 1),
              (QStringList{"CPF_344=12345678909", "RNTRC_346=00004567", "XNOME_347=PEDRO DONO", "IE_348=123456789",
                           "UF_349=PR", "TPPROP_350=2"}));
    EXPECT_EQ(empresa.mid(empresa.indexOf(QStringLiteral("UF_342=SP")) + 1),
              (QStringList{"CNPJ_345=01222333000181", "RNTRC_346=12345678", "XNOME_347=FROTA SA", "IE_348=ISENTO",
                           "UF_349=SC", "TPPROP_350=2"}));
    EXPECT_EQ(propria.last(), QStringLiteral("UF_342=SP"));
    EXPECT_EQ(bloco(QStringLiteral("incluirseg"), 0),
              (QStringList{"RESPSEG_299=4", "XSEG_300=SEGURADORA CARGA SA", "NAPOL_301=AP-77", "NAVER_302=AV-991",
                           "VCARGA_675=10000.50"}));
}

// The owner's state is checked for a vehicle of another owner only (an empty state is not written).
TEST_F(TX2CTeKitTest, TheOtherOwnersStateIsChecked)
{
    const struct {
        const char* propriedade;
        const char* uf;
        bool aceito;
    } casos[] = {{"T", "PR", true}, {"T", "pr", true}, {"T", "XX", false}, {"T", "RP", false}, {"T", nullptr, true}, {"P", "XX", true}};
    for (const auto& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_VEICULO SET TIPO_PROPRIEDADE_VEICULO = '%1', PROPRIETARIO_UF = %2 "
                                       "WHERE ID_CTE_VEICULO = 5")
                            .arg(QLatin1String(c.propriedade),
                                 c.uf ? QStringLiteral("'%1'").arg(QLatin1String(c.uf)) : QStringLiteral("NULL")));
        QStringList linhas;
        const bool ok = validarTagsCTe(testing::kChave706, 76, [&](const QString& t, const QColor&) { linhas << t; });
        EXPECT_EQ(ok, c.aceito) << c.propriedade << (c.uf ? c.uf : "null");
        EXPECT_EQ(linhas.contains(QStringLiteral("ERRO TAG CTe ") + testing::kChave706 +
                                  QStringLiteral(".O campo UF do Proprietário do Veículo AAA0003 está incorreto.")),
                  !c.aceito)
            << linhas.join(QLatin1Char('|')).toStdString();
    }
}

// A CT-e with a trip order takes the trip order's previous documents, in the order registered,
// and their issuer from the registry by the key's CNPJ; its own list is left aside.
TEST_F(TX2CTeKitTest, PreviousDocumentsOfTheTripOrderInTheirOrder)
{
    const QString antes = Gera(76).join(QLatin1Char('\n'));
    ExecutaComoDono({"INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, UF) "
                     "VALUES (97601, 'TRANSPORTES DE ORIGEM', '33444555000166', '9988776655', 'MS')",
                     "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE_VIAGEM_PEDIDO, ID_CTE) VALUES (976, 9761, 76)",
                     "INSERT INTO TORKA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_CTE_VIAGEM_PEDIDO, CHAVE_ACESSO) "
                     "VALUES (2, 9761, '50261233444555000166570010000000091000000095')",
                     "INSERT INTO TORKA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_CTE_VIAGEM_PEDIDO, CHAVE_ACESSO) "
                     "VALUES (1, 9761, '50261233444555000166570010000000081000000080')",
                     "INSERT INTO TORKA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_CTE_VIAGEM_PEDIDO, CHAVE_ACESSO) "
                     "VALUES (3, 9761, NULL)"});
    const QStringList l = Gera(76);
    const qsizetype i = l.indexOf(QStringLiteral("incluiremiDocAnt")), f = l.indexOf(QStringLiteral("salvaremiDocAnt"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(l.mid(i, f - i + 1),
              (QStringList{"incluiremiDocAnt", "CNPJ_284=33444555000166", "IE_286=9988776655", "UF_287=MS",
                           "XNOME_288=TRANSPORTES DE ORIGEM", "incluiridDocAntEle",
                           "CHCTE_1410=50261233444555000166570010000000081000000080", "salvaridDocAntEle", "incluiridDocAntEle",
                           "CHCTE_1410=50261233444555000166570010000000091000000095", "salvaridDocAntEle", "salvaremiDocAnt"}));
    // A multimodal CT-e names the same keys, in the same order, and no previous documents.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_LEIAUTE SET TIPO_SERVICO = 4 WHERE ID_CTE = 76"));
    QStringList multimodal;
    for (const QString& linha : Gera(76))
        if (linha.startsWith(QLatin1String("CHCTEMULTIMODAL_1415=")) || linha == QLatin1String("incluiremiDocAnt"))
            multimodal << linha;
    EXPECT_EQ(multimodal, (QStringList{"CHCTEMULTIMODAL_1415=50261233444555000166570010000000081000000080",
                                       "CHCTEMULTIMODAL_1415=50261233444555000166570010000000091000000095"}));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_LEIAUTE SET TIPO_SERVICO = 0 WHERE ID_CTE = 76"));
    // Without the trip order the CT-e's own list is written, as before.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE_VIAGEM_PEDIDO = 9761"));
    EXPECT_EQ(Gera(76).join(QLatin1Char('\n')), antes);
}

// The issuer of the previous documents is the CT-e's party that the role code names (0 sender
// to 4 taker), on the trip order or, without one, on the CT-e; without a code, the trip order's
// come from the key's CNPJ and the CT-e's own as registered with its documents.
TEST_F(TX2CTeKitTest, PreviousDocumentsIssuerIsThePartyOfTheRoleCode)
{
    const char* const papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    for (int i = 0; i < 5; ++i) {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, UF) VALUES "
                                       "(9770%1, 'PARTE %2', '4455566600010%1', '11122233%1', 'G%1')")
                            .arg(i)
                            .arg(QLatin1String(papeis[i])));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET %1_ID_ENTIDADE = 9770%2 WHERE ID_CTE = 76")
                            .arg(QLatin1String(papeis[i]))
                            .arg(i));
    }
    ExecutaComoDono({"INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, UF) "
                     "VALUES (97601, 'TRANSPORTES DE ORIGEM', '33444555000166', '9988776655', 'MS')"});
    const auto emissor = [this] {
        const QStringList l = Gera(76);
        const qsizetype i = l.indexOf(QStringLiteral("incluiremiDocAnt"));
        return i < 0 ? QStringList() : l.mid(i + 1, 4);
    };
    const auto parte = [&papeis](int i) {
        return QStringList{QStringLiteral("CNPJ_284=4455566600010%1").arg(i), QStringLiteral("IE_286=11122233%1").arg(i),
                           QStringLiteral("UF_287=G%1").arg(i), QStringLiteral("XNOME_288=PARTE ") + QLatin1String(papeis[i])};
    };
    const QStringList proprio{"CNPJ_284=11222333000181", "UF_287=PR", "XNOME_288=TRANSPORTADORA ANTERIOR", "incluiridDocAntEle"};
    const QStringList daChave{"CNPJ_284=33444555000166", "IE_286=9988776655", "UF_287=MS", "XNOME_288=TRANSPORTES DE ORIGEM"};
    // Without a trip order: the CT-e's code, or its documents' registered issuer.
    EXPECT_EQ(emissor(), proprio);
    for (int papel = 0; papel < 5; ++papel) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = %1 WHERE ID_CTE = 76").arg(papel));
        EXPECT_EQ(emissor(), parte(papel)) << "CT-e, role " << papel;
    }
    // With a trip order: the order's code; the CT-e's own is not the order's.
    ExecutaComoDono({"INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE_VIAGEM_PEDIDO, ID_CTE) VALUES (976, 9761, 76)",
                     "INSERT INTO TORKA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_CTE_VIAGEM_PEDIDO, CHAVE_ACESSO) "
                     "VALUES (1, 9761, '50261233444555000166570010000000081000000080')"});
    EXPECT_EQ(emissor(), daChave) << "an order without a role code";
    for (int papel = 0; papel < 5; ++papel) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_VIAGEM_PEDIDO SET EMISSOR_DOC_ANTERIOR_PAPEL = %1 "
                                       "WHERE ID_CTE_VIAGEM_PEDIDO = 9761").arg(papel));
        EXPECT_EQ(emissor(), parte(papel)) << "trip order, role " << papel;
    }
}

TEST_F(TX2CTeKitTest, CsrtHashOnlyWhenTheCompanySendsIt)
{
    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(csrt, QStringLiteral("CSRT_RESP_TECNICO"))));
    const auto campo = [](const QStringList& l, const char* nome) {
        for (const QString& linha : l)
            if (linha.startsWith(QLatin1String(nome) + QLatin1Char('='), Qt::CaseInsensitive))
                return linha.mid(static_cast<qsizetype>(qstrlen(nome)) + 1);
        return QStringLiteral("<ausente>");
    };
    // Off (null reads as 0): neither the id nor the hash, even with a CSRT sealed.
    QStringList l = Gera(71, kit::csrtDoCTe);
    EXPECT_EQ(campo(l, "idCSRT_475"), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(l, "hashCSRT_476"), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(l, "CNPJ_471"), QStringLiteral("12345678000195"));

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1 WHERE CODIGO_EMPRESA = 1"));
    l = Gera(71, kit::csrtDoCTe);
    EXPECT_EQ(campo(l, "idCSRT_475"), QStringLiteral("001"));
    // Base64(SHA-1(CSRT + key)), the key of the CT-e being built.
    const QString esperado = QString::fromLatin1(
        QCryptographicHash::hash((csrt + testing::kChave701).toUtf8(), QCryptographicHash::Sha1).toBase64());
    EXPECT_EQ(campo(l, "hashCSRT_476"), esperado);
    EXPECT_EQ(esperado.size(), 28);
    // The CSRT is never written in clear.
    EXPECT_FALSE(l.join('\n').contains(csrt));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT CSRT_RESP_TECNICO FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"))
                     .AsString()
                     .contains(csrt));
}

TEST_F(TX2CTeKitTest, BlankKeyStopsTheAssembly)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET CHAVE_ACESSO = NULL WHERE ID_CTE = 74"));
    TCTe c;
    c.id_cte = 74;
    try {
        kit::gerarTX2CTe(c, {});
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
}

// The element paths of a document, each with the schema positions of its children in order.
void ConfereComLeiaute(const QString& xml, const edoc_kit::Leiaute& leiaute)
{
    QXmlStreamReader r(xml);
    QStringList caminho;
    std::vector<int> ultimo{-1};
    int elementos = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            caminho << r.name().toString();
            const QString p = caminho.join(QLatin1Char('/'));
            if (p.startsWith(QLatin1String("CTe/infCte/")) && !p.startsWith(QLatin1String("CTe/infCte/infCTeSupl"))) {
                ++elementos;
                EXPECT_TRUE(leiaute.ordem.contains(p)) << p.toStdString();
                const int pos = leiaute.ordem.value(p, -1);
                EXPECT_GE(pos, ultimo.back()) << "out of schema order: " << p.toStdString();
                ultimo.back() = pos;
            }
            ultimo.push_back(-1);
        } else if (r.isEndElement()) {
            caminho.removeLast();
            ultimo.pop_back();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_GT(elementos, 60);
}

TEST_F(TX2CTeKitTest, TheNormalCTeConvertedByTheKitFollowsTheLayout)
{
    edoc_kit::TspdCTe cte;
    const QString tx2 = QStringLiteral("Formato=tx2\n") + Gera(71).join(QLatin1Char('\n'));
    const QString xml = cte.GerarXMLporTX2(tx2);
    ConfereComLeiaute(xml, edoc_kit::LeiauteCTe400());
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"CTe") + testing::kChave701 + QLatin1Char('"')));
    EXPECT_EQ(edoc_kit::DigitoChaveAcesso(testing::kChave701.left(43)), testing::kChave701.right(1).toInt());
    // Outside production every party carries the homologation name.
    EXPECT_EQ(xml.count(QStringLiteral("<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>")), 3);
    for (const char* trecho : {"<infNFe><chave>35261298765432000198550010000012341000012345</chave></infNFe>",
                               "<Comp><xNome>FRETE PESO REFR</xNome><vComp>330.00</vComp></Comp>",
                               "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1200.5000</qCarga></infQ>",
                               "<ObsCont xCampo=\"PLACA\"><xTexto>XYZ9K88</xTexto></ObsCont>",
                               "<ObsCont xCampo=\"MOTORISTA\"><xTexto>JOAO MOTORISTA</xTexto></ObsCont>"})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(trecho))) << trecho;
}

// The server road's TX2 of the same CT-e: its main block from its own field table, the groups
// shared with the kit. The 4.00 normal and substitute CT-e convert by the kit within the 4.00
// layout's names and order; each kind writes its own fields.
TEST_F(TX2CTeKitTest, ServerRoadWritesEachKindsFieldsWithinTheLayout)
{
    const auto servidor = [this](int id) {
        TCTe c;
        c.id_cte = id;
        gerarTX2CTe(c, {}, {});
        return c.CTe;
    };
    for (int id : {71, 75}) {
        QStringList l = servidor(id);
        l.removeLast();  // the server's e-mail line, which the kit's converter does not know
        edoc_kit::TspdCTe cte;
        const QString xml = cte.GerarXMLporTX2(QStringLiteral("Formato=tx2\n") + l.join(QLatin1Char('\n')));
        ConfereComLeiaute(xml, edoc_kit::LeiauteCTe400());
    }
    const QStringList normal = servidor(71);
    for (const char* linha : {"incluirInfNFe", "CHAVE_156=35261298765432000198550010000012341000012345", "incluirComp",
                              "incluirinfQ", "XCAMPO_89=PLACA", "cPais_127=1058", "xNome_354=JOAO MOTORISTA",
                              "xObs_87=CARGA REFRIGERADA"})
        EXPECT_TRUE(normal.contains(QString::fromLatin1(linha))) << linha;
    EXPECT_FALSE(normal.contains(QStringLiteral("toma_38=4")));
    EXPECT_EQ(normal.last(), QStringLiteral("emaildestinatario="));

    const QStringList substituto = servidor(75);
    for (const char* linha : {"toma_38=4", "cnpj_39=55666777000188", "xNome_42=OUTRO TOMADOR SA", "uf_53=SP",
                              "chcte_452=35261212345678000195570010000007011000007019", "indAlteraToma_1412=1",
                              "refNFe_454=35261298765432000198550010000012341000012345"})
        EXPECT_TRUE(substituto.contains(QString::fromLatin1(linha))) << linha;
    EXPECT_FALSE(substituto.contains(QStringLiteral("toma_36=4")));
    EXPECT_LT(substituto.indexOf(QStringLiteral("toma_38=4")), substituto.indexOf(QStringLiteral("cnpj_39=55666777000188")));

    const QStringList anulacao = servidor(74);
    EXPECT_TRUE(anulacao.contains(QStringLiteral("chCTe_509=35261212345678000195570010000007011000007019")));
    EXPECT_TRUE(anulacao.contains(QStringLiteral("dEmi_510=2026-12-06")));
    const QStringList complemento = servidor(72);
    EXPECT_TRUE(complemento.contains(QStringLiteral("chCTE_1414=35261212345678000195570010000007011000007019")));
    EXPECT_TRUE(complemento.contains(QStringLiteral("incluirinfCTeComp")));

    // The oldest layout: payment form, the pick-up place, CIOT and the interstate difference.
    const QStringList antigo = servidor(76);
    for (const char* linha : {"forpag_9=0", "cnpj_217=11222333000181", "xNome_219=DEPOSITO NORTE", "CIOT_1001=123456789012",
                              "vBCUFFim_676=350.00", "pICMSUFFim_677=18.00", "vICMSUFIni_681=0.00", "dPrev_306=2026-12-08"})
        EXPECT_TRUE(antigo.contains(QString::fromLatin1(linha))) << linha;
    EXPECT_FALSE(normal.contains(QStringLiteral("vBCUFFim_676=350.00")));
    EXPECT_FALSE(normal.contains(QStringLiteral("cnpj_217=11222333000181")));
}

// Each kind the kit writes, from the database through the kit's TX2 and converter, against
// the authority's CT-e 4.00 package: the signed document passes xmllint with the package's own
// schema (signature included) and its signature verifies with xmlsec1. A 4.00 substitute has no
// tomaICMS group (the schema has chCte and indAlteraToma only). An annulment CT-e exists only in
// the older layouts (4.00 replaced it by an event): the kit refuses such a layout by name.
TEST_F(TX2CTeKitTest, EveryKindTheKitWritesPassesTheCTe400SchemaAndItsSignatureVerifies)
{
    const struct {
        int id;
        const char* tipo;
        bool aceito;
    } casos[] = {{71, "normal", true}, {73, "complemento", true}, {75, "substituto", true},
                 {72, "complemento 3.00", false}, {76, "cinco veiculos 2.00", false}, {74, "anulacao 3.00", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString tx2 = QStringLiteral("Formato=tx2\n") + Gera(c.id).join(QLatin1Char('\n'));
        edoc_kit::TspdCTe cte;
        test::ComCertificado(cte);
        if (!c.aceito) {
            try {
                cte.GerarXMLporTX2(tx2);
                ADD_FAILURE() << "an older layout was converted";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("não é suportada (CT-e 4.00)"))) << e.what();
            }
            continue;
        }
        QString xml = cte.GerarXMLporTX2(tx2);
        cte.AssinarCT(xml);
        EXPECT_FALSE(xml.contains(QStringLiteral("tomaICMS")));
        EXPECT_TRUE(test::ValidoNoEsquema(xml.toUtf8(), testing::kEsquemaCTe400));
        EXPECT_TRUE(test::VerificaComXmlsec1(test::Pki(), xml.toUtf8(), "infCte"));
    }
    // The substitute's tomaICMS fields of an older layout's text are dropped, not written.
    QStringList comToma = Gera(75);
    comToma.insert(comToma.indexOf(QStringLiteral("INDALTERATOMA_1412=1")) + 1,
                   QStringLiteral("REFNFE_454=35261298765432000198550010000012341000012345"));
    edoc_kit::TspdCTe cte;
    const QString xml = cte.GerarXMLporTX2(QStringLiteral("Formato=tx2\n") + comToma.join(QLatin1Char('\n')));
    EXPECT_FALSE(xml.contains(QStringLiteral("tomaICMS")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<indAlteraToma>1</indAlteraToma>")));
}

} // namespace
} // namespace torka::edoc
