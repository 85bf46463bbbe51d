// The NF-e through the kit: the reply read into a note's outcome, the note's TX2 as the kit
// converts and signs it, and the batch send against the authority stand-in.
#include "EnvioNFeKitTeste.h"
#include "../LeiauteNFeTeste.h"

#include "edoc/kit/ModosKit.h"
#include "edoc/kit/cte/EnvioCTeKit.h"
#include "edoc/kit/nfe/RetornoNFeKit.h"
#include "edoc/kit/nfe/TX2NFeKit.h"
#include "edoc/server/TX2.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QRegularExpression>

namespace torka::edoc {
namespace {

using testing::Chave;
using testing::EnvioNFeKitTest;
using testing::Protocolo;
using testing::Regra;
using testing::RetornoEnvio;
using testing::RetornoRecibo;

TEST_F(EnvioNFeKitTest, TheReplyGivesTheLetterCodeKeyPartsAndTheModesContingencyMarks)
{
    // key of emission digit 1 (normal) and 4 (EPEC)
    const QString normal = Chave(3);
    QString epec = Chave(3);
    epec[34] = u'4';
    struct Caso {
        const char* modo;
        QString chave;
        const char* cStat;
        const char* motivo;
        const char* letra, *codigo;
        bool marcaEpec;
        const char* descricaoComeca;
    };
    const Caso casos[] = {
        {"Normal", normal, "100", "Autorizado o uso da NF-e", "A", "100", false, "Autorizado o uso da NF-e"},
        {"Normal", normal, "225", "Rejeicao: Falha no Schema XML", "D", "225", false, "Rejeicao"},
        {"Normal", normal, "110", "Uso Denegado", "G", "110", false, "Uso Denegado"},
        {"Normal", normal, "204", "Rejeicao: Duplicidade de NF-e", "P", "204", false, "Rejeicao: Duplicidade"},
        {"Normal", normal, "656", "Rejeicao: Consumo Indevido", "X", "656", false, "Rejeicao"},
        {"EPEC", epec, "124", "EPEC recebido pelo Ambiente Nacional (124): 136 - Evento registrado", "P", "124", true,
         "NFe emitida em Contingência EPEC"},
        {"EPEC", epec, "468", "Rejeicao: NF-e com EPEC nao compartilhado", "D", "468", true,
         "Rejeicao: NF-e com EPEC nao compartilhado\rPor Favor Aguarde"},
        {"FS-DA", normal, "999", "Nota REGISTRADA em contingencia 999", "P", "999", false, "NFe emitida em Contingência FS-DA"},
        {"Normal", normal, "999", "Nota REGISTRADA em contingencia 999", "D", "999", false, "Nota REGISTRADA"},
    };
    for (const Caso& c : casos) {
        RetornoKit entrada;
        entrada.chaveAcesso = c.chave;
        entrada.situacao = QString::fromLatin1(c.cStat);
        entrada.descricaoSituacao = QString::fromUtf8(c.motivo);
        entrada.protocolo = QStringLiteral("135260000000001");
        const RetornoKit r = interpretarRetornoNFe(7003, entrada, QString::fromLatin1(c.modo));
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.letra)) << c.modo << " " << c.cStat;
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo)) << c.cStat;
        EXPECT_EQ(r.EPEC, c.marcaEpec) << c.cStat;
        EXPECT_TRUE(r.descricaoRetorno.startsWith(QString::fromUtf8(c.descricaoComeca))) << r.descricaoRetorno.toStdString();
        EXPECT_EQ(r.id_documento, 7003);
        EXPECT_EQ(r.numero_documento, QStringLiteral("000000003"));
        EXPECT_EQ(r.serie_documento, QStringLiteral("001"));
        EXPECT_EQ(r.protocolo, QStringLiteral("135260000000001"));
        EXPECT_FALSE(r.descricaoSituacao.isEmpty()) << c.cStat;
    }
    RetornoKit ruim;
    ruim.situacao = QStringLiteral("abc");
    try {
        interpretarRetornoNFe(7003, ruim, QStringLiteral("Normal"));
        ADD_FAILURE() << "a code that is not a number";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! "
                                                          "Verifique! \rAtenção! O Manager eDoc encontrou problemas com este "
                                                          "documento! Verifique! \r")))
            << e.Message().toStdString();
    }
}

// The CT-e and MDF-e roads read their replies by the same rule, each with its own texts: the
// MDF-e's contingency registration reads "MDFe emitido em Contingência", a CT-e in FS-DA the
// notes' text, and both keep the mode's name.
TEST_F(EnvioNFeKitTest, TheCTeAndMDFeRepliesGoThroughTheOneRule)
{
    const QString chaveMDFe = QStringLiteral("35261212345678000195580010000001011000001011");
    const QString chaveCTe = QStringLiteral("35261212345678000195570010000003001000003005");
    struct Caso {
        const char* documento;
        const char* modo;
        const char* cStat;
        const char* motivo;
        const char* letra;
        const char* codigo;
        const char* descricao;
    };
    const Caso casos[] = {
        {"mdfe", "Normal", "100", "Autorizado o uso do MDF-e", "A", "100", "Autorizado o uso do MDF-e"},
        {"mdfe", "CONTINGENCIA", "100", "MDF-e REGISTRADA em contingencia", "P", "999", "MDFe emitido em Contingência"},
        {"cte", "FS-DA", "100", "CT-e REGISTRADA em contingencia 999", "P", "999", "NFe emitida em Contingência FS-DA"},
        {"cte", "EPEC", "124", "EPEC recebido (124)", "P", "124", "NFe emitida em Contingência EPEC"},
        {"cte", "Normal", "204", "Rejeicao: Duplicidade de CT-e", "P", "204", "Rejeicao: Duplicidade de CT-e"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " " + c.modo + " " + c.cStat);
        RetornoKit entrada;
        const bool mdfe = QLatin1String(c.documento) == QLatin1String("mdfe");
        entrada.chaveAcesso = mdfe ? chaveMDFe : chaveCTe;
        entrada.situacao = QString::fromLatin1(c.cStat);
        entrada.descricaoSituacao = QString::fromUtf8(c.motivo);
        entrada.protocolo = QStringLiteral("935260000000001");
        const TRetornoManager r = mdfe ? interpretarRetornoDocumento(101, entrada, QString::fromLatin1(c.modo))
                                       : kit::interpretarRetornoCTe(61, entrada, QString::fromLatin1(c.modo));
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.letra));
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.descricaoRetorno, QString::fromUtf8(c.descricao));
        EXPECT_EQ(r.protocolo, QStringLiteral("935260000000001"));
        EXPECT_EQ(r.modeloDocumento, mdfe ? QStringLiteral("58") : QStringLiteral("57"));
        EXPECT_FALSE(r.EPEC) << "only an NF-e is marked EPEC";
        if (!mdfe)
            EXPECT_EQ(r.descricaoFormaEmissao, QString::fromLatin1(c.modo));
    }
    RetornoKit ruim;
    ruim.situacao = QStringLiteral("x1");
    try {
        kit::interpretarRetornoCTe(61, ruim, QStringLiteral("Normal"));
        ADD_FAILURE() << "a code that is not a number";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r")));
        EXPECT_FALSE(e.Message().contains(QStringLiteral("esta NFe")));
    }
}

// Each contingency the kit offers for the NF-e: the stored key takes the emission type as its
// 35th digit with the check digit that follows, the TX2 carries tpEmis, dhCont (the moment the
// contingency began, the manual's AAAA-MM-DDThh:mm:ssTZD) and xJust, and the kit converts and
// signs the note (the schema is checked first; the key must agree with tpEmis). Back to normal
// the key is digit 1 again and the contingency fields are gone.
TEST_F(EnvioNFeKitTest, AContingencyModeRebuildsTheKeyAndTheNoteCarriesDhContAndXJust)
{
    Autoridade({});
    const QString motivo = QStringLiteral("Falha de comunicacao com a SEFAZ autorizadora");
    static const QRegularExpression kDhCont(QStringLiteral("^20\\d\\d-[01]\\d-[0-3]\\dT[0-2]\\d:[0-5]\\d:[0-5]\\d[-+]\\d\\d:\\d\\d$"));
    for (const int codigo : {6, 7, 4, 5}) {
        SCOPED_TRACE(codigo);
        GravaFormaEmissao(7003, codigo, motivo);
        const QString chave = ValorEmOutraConexao(
            QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003"));
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.left(34), Chave(3).left(34));
        EXPECT_EQ(chave.mid(34, 1), QString::number(codigo));
        EXPECT_EQ(chave.mid(35, 8), Chave(3).mid(35, 8)) << "the numeric code stays";
        EXPECT_EQ(chave.right(1), QString::number(edoc_kit::DigitoChaveAcesso(chave.left(43))));
        TNFe nota;
        nota.id_nota = 7003;
        gerarTX2NFe(nota, envio->contextoTX2);
        EXPECT_EQ(nota.chave_acesso, chave);
        EXPECT_EQ(CampoTX2(nota.NFe, u"tpEmis_B22"), QString::number(codigo));
        EXPECT_EQ(CampoTX2(nota.NFe, u"cDV_B23"), chave.right(1));
        const QString dhCont = CampoTX2(nota.NFe, u"dhCont_B28").value_or(QString());
        EXPECT_TRUE(kDhCont.match(dhCont).hasMatch()) << dhCont.toStdString();
        EXPECT_EQ(CampoTX2(nota.NFe, u"xJust_B29"), motivo);
        const QString xml = nfe.ConverterLoteParaXml(nota.NFe.join(QLatin1Char('\n')), 0, QStringLiteral("pl_009o"), false);
        const QString assinado = nfe.AssinarNota(xml);
        EXPECT_TRUE(assinado.contains(QLatin1String("Id=\"NFe") + chave + QLatin1Char('"')));
        EXPECT_TRUE(assinado.contains(QLatin1String("<tpEmis>") + QString::number(codigo) + QLatin1String("</tpEmis>")));
        EXPECT_TRUE(assinado.contains(QLatin1String("<dhCont>") + dhCont + QLatin1String("</dhCont><xJust>") + motivo));
        EXPECT_TRUE(test::VerificaComXmlsec1(test::Pki(), assinado.toUtf8(), "infNFe"));
    }
    GravaFormaEmissao(7003, 1, QString());
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT CHAVE_ACESSO || '/' || NVL(TO_CHAR(DATA_CONTINGENCIA, 'YYYY'), '-') "
                                                 "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              Chave(3) + QStringLiteral("/-"));
    TNFe normal;
    normal.id_nota = 7003;
    gerarTX2NFe(normal, envio->contextoTX2);
    EXPECT_FALSE(CampoTX2(normal.NFe, u"dhCont_B28").has_value());
    nfe.AssinarNota(nfe.ConverterLoteParaXml(normal.NFe.join(QLatin1Char('\n')), 0, QStringLiteral("pl_009o"), false));
}

TEST_F(EnvioNFeKitTest, TheNotesTx2IsTheTagQueriesBlockAndTheKitConvertsAndSignsItWithTheTechnicalResponsible)
{
    Autoridade({});
    TNFe nota;
    nota.id_nota = 7003;
    gerarTX2NFe(nota, envio->contextoTX2);
    const QStringList golden = DadoNFe("venda_simples.tx2").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The server mode's golden block with the two addresses the fixture gives.
    static const QRegularExpression kEndereco(QStringLiteral("^[A-Z]+_(C0[6-9]|C1[0-6]|E0[6-9]|E1[0-5])="));
    QStringList semEndereco;
    for (const QString& l : nota.NFe)
        if (!kEndereco.match(l).hasMatch())
            semEndereco << l;
    EXPECT_EQ(semEndereco.join(QLatin1Char('\n')).toStdString(), golden.join(QLatin1Char('\n')).toStdString())
        << "without a technical responsible the block is the server mode's";
    const std::pair<const char16_t*, const char*> enderecos[] = {
        {u"xLgr_C06", "RODOVIA RAPOSO TAVARES KM 561"}, {u"nro_C07", "S/N"}, {u"cMun_C10", "3541406"},
        {u"UF_C12", "SP"}, {u"CEP_C13", "19026000"}, {u"fone_C16", "1832220000"}, {u"xLgr_E06", "AV PAULISTA"},
        {u"nro_E07", "1000"}, {u"xMun_E11", "SAO PAULO"}, {u"cMun_E10", "3550308"}, {u"CEP_E13", "01310100"}};
    for (const auto& [campo, valor] : enderecos)
        EXPECT_EQ(CampoTX2(nota.NFe, QStringView(campo)), QString::fromLatin1(valor)) << QString::fromUtf16(campo).toStdString();
    EXPECT_EQ(nota.chave_acesso, Chave(3));
    const QString xml = nfe.ConverterLoteParaXml(nota.NFe.join(QLatin1Char('\n')), 0, QStringLiteral("pl_009o"), false);
    const QString assinado = nfe.AssinarNota(xml);  // validated against the NF-e 4.00 schema first
    EXPECT_TRUE(assinado.contains(QLatin1String("<Signature"))) << assinado.left(400).toStdString();
    EXPECT_TRUE(assinado.contains(QLatin1String("Id=\"NFe") + Chave(3) + QLatin1Char('"')));

    // The technical responsible with its CSRT, sealed, and technical note 2020.005 in force.
    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CNPJ_RESP_TECNICO = '99888777000166', NOME_RESP_TECNICO = "
                                   "'SUPORTE TORKA', EMAIL_RESP_TECNICO = 'suporte@torka.com.br', FONE_RESP_TECNICO = "
                                   "'1832220000', ID_CSRT_RESP_TECNICO = 1, ENVIA_HASH_RESP_TECNICO = 1, CSRT_RESP_TECNICO = "
                                   "'%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(csrt, QStringLiteral("CSRT_RESP_TECNICO"))));
    const auto vigencia = [&](const char* data) {
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_PDV.NOTA_TECNICA_VIGENCIA"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                       "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '55', 2, '2020.005', '1.00', "
                                       "TO_DATE('%1', 'YYYY-MM-DD'))")
                            .arg(QString::fromLatin1(data)));
    };
    vigencia("2021-06-01");
    TNFe comHash;
    comHash.id_nota = 7003;
    gerarTX2NFe(comHash, envio->contextoTX2);
    const QString hash = hashCSRT(csrt, Chave(3));
    EXPECT_EQ(CampoTX2(comHash.NFe, u"CNPJ_ZD02"), QStringLiteral("99888777000166"));
    EXPECT_EQ(CampoTX2(comHash.NFe, u"xContato_ZD04"), QStringLiteral("SUPORTE TORKA"));
    EXPECT_EQ(CampoTX2(comHash.NFe, u"idCSRT_ZD08"), QStringLiteral("01")) << "two digits, as the layout has it";
    EXPECT_EQ(CampoTX2(comHash.NFe, u"hashCSRT_ZD09"), hash);
    EXPECT_EQ(comHash.NFe.size(), nota.NFe.size() + 6);
    EXPECT_EQ(testing::ForaDoLeiaute(comHash.NFe).toStdString(), "") << "names outside the NF-e 4.00 layout";
    EXPECT_FALSE(comHash.NFe.join(QLatin1Char('\n')).contains(csrt)) << "the code itself never goes in the text";
    EXPECT_EQ(testing::LinhasTX2(
                  ValorEmOutraConexao(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003"))),
              comHash.NFe);
    const QString comGrupo =
        nfe.AssinarNota(nfe.ConverterLoteParaXml(comHash.NFe.join(QLatin1Char('\n')), 0, QStringLiteral("pl_009o"), false));
    EXPECT_TRUE(comGrupo.contains(QStringLiteral("<infRespTec><CNPJ>99888777000166</CNPJ><xContato>SUPORTE TORKA</xContato>"
                                                 "<email>suporte@torka.com.br</email><fone>1832220000</fone><idCSRT>01</idCSRT>"
                                                 "<hashCSRT>%1</hashCSRT></infRespTec>")
                                      .arg(hash)))
        << comGrupo.toStdString();

    // Before the note is in force, and without a sealed code: the responsible without the hash.
    vigencia("2099-01-01");
    TNFe antes;
    antes.id_nota = 7003;
    gerarTX2NFe(antes, envio->contextoTX2);
    EXPECT_EQ(CampoTX2(antes.NFe, u"CNPJ_ZD02"), QStringLiteral("99888777000166"));
    EXPECT_FALSE(CampoTX2(antes.NFe, u"hashCSRT_ZD09").has_value());
    vigencia("2021-06-01");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1").arg(csrt));
    TNFe aberto;
    aberto.id_nota = 7003;
    gerarTX2NFe(aberto, envio->contextoTX2);
    EXPECT_EQ(CampoTX2(aberto.NFe, u"hashCSRT_ZD09"), hash)
        << "a code written in the clear is sealed by the database as it is written, and used";
}

TEST_F(EnvioNFeKitTest, ABatchOfThreeGetsItsProtocolsOutOfOrderAndEachNoteItsState)
{
    Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio()),
                Regra("/retorno", "NFeRetAutorizacao4",
                      RetornoRecibo("104", "Lote processado",
                                    Protocolo(Chave(5), "110", "Uso Denegado", "135260000000005") +
                                        Protocolo(Chave(7), "100", "Autorizado o uso da NF-e", "135260000000007") +
                                        Protocolo(Chave(3), "100", "Autorizado o uso da NF-e", "135260000000003") +
                                        Protocolo(Chave(4), "225", "Rejeicao: Falha no Schema XML")))});
    Seleciona(QStringLiteral("7003, 7004, 7005"));
    RetornoKit ultimo;
    envio->enviarLoteNFe(selecao, ultimo);

    EXPECT_EQ(esperas, QList<int>{5000}) << "104 at the first consult";
    EXPECT_EQ(Pedidos("/autorizacao"), 1);
    EXPECT_EQ(Pedidos("/retorno"), 1);
    const auto pedidos = servidor->requests();
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_EQ(pedidos[0].body.count("<NFe xmlns"), 3) << "the three notes in one batch";

    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
    EXPECT_EQ(Coluna(7003, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000003"));
    EXPECT_EQ(Coluna(7003, "DATA_AUTORIZACAO"), QStringLiteral("05/10/2026 09:10:04"));
    const QString xml = Coluna(7003, "ARQUIVO_NFE");
    EXPECT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << "the kit's authorised file stored with the note";
    EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>135260000000003</nProt>")));
    EXPECT_EQ(Situacao(7004), QStringLiteral("D"));
    EXPECT_EQ(Coluna(7004, "FORMA_EMISSAO"), QStringLiteral("1")) << "a rejected note goes back to the normal mode";
    EXPECT_TRUE(Coluna(7004, "ARQUIVO_NFE").isEmpty());
    EXPECT_EQ(Situacao(7005), QStringLiteral("G"));
    for (int id : {7003, 7004, 7005})
        EXPECT_EQ(Coluna(id, "NUMERO_RECIBO"), QString::fromLatin1(testing::kRecibo)) << id;
    EXPECT_EQ(ultimo.chaveAcesso, Chave(4)) << "the last protocol's outcome";

    const auto rejeitada = LinhaCom(QStringLiteral("NFe: 000000004 : Código 225  Rejeicao: Falha no Schema XML"));
    ASSERT_TRUE(rejeitada) << Log().toStdString();
    EXPECT_EQ(rejeitada->cor, QColor(Qt::red));
    const auto autorizada = LinhaCom(QStringLiteral("NFe: 000000003 : Autorizado o uso da NF-e"));
    ASSERT_TRUE(autorizada);
    EXPECT_EQ(autorizada->cor, QColor(Qt::darkGreen));
    EXPECT_TRUE(LinhaCom(QStringLiteral("NFe 3 adicionado ao lote.")));
    EXPECT_FALSE(LinhaCom(Chave(7))) << "a protocol of no selected note is skipped";
}

// In a contingency the mode rebuilds each note's key as the note enters the batch: the selection
// and the list on the screen show the number, series and key as stored (the list keeps the row
// the user is on), and the protocols are matched by the rebuilt keys; one for a key as it was
// before is no note's.
TEST_F(EnvioNFeKitTest, ANoteEnteringTheBatchShowsItsStoredNumberSeriesAndKeyInTheSelectionAndTheList)
{
    const QString svc3 = edoc_kit::ChaveNaForma(Chave(3), 6), svc4 = edoc_kit::ChaveNaForma(Chave(4), 6);
    Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio()),
                Regra("/retorno", "NFeRetAutorizacao4",
                      RetornoRecibo("104", "Lote processado",
                                    Protocolo(Chave(3), "100", "Autorizado o uso da NF-e", "135260000000903") +
                                        Protocolo(svc4, "100", "Autorizado o uso da NF-e", "135260000000004") +
                                        Protocolo(svc3, "100", "Autorizado o uso da NF-e", "135260000000003")))});
    envio->modo = TFormaEmissao{6, QStringLiteral("SVC-AN"), QStringLiteral("Falha de comunicacao com a SEFAZ autorizadora")};
    db::Query grade;
    grade.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, SITUACAO FROM "
                                       "TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (7003, 7004, 7005) ORDER BY ID_NOTA_FISCAL"));
    grade.SetLocalEdits(true);
    grade.Open();
    ASSERT_TRUE(grade.Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(7005)));
    envio->gradeDocumentos = [&grade]() -> db::Dataset* { return &grade; };
    selecao.SetLocalEdits(true);
    Seleciona(QStringLiteral("7003, 7004"));
    RetornoKit ultimo;
    envio->enviarLoteNFe(selecao, ultimo);

    EXPECT_EQ(grade.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger(), 7005) << "the user's row stays current";
    EXPECT_EQ(grade.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString(), Chave(5));
    const std::pair<int, const QString*> notas[] = {{7003, &svc3}, {7004, &svc4}};
    for (const auto& [id, chave] : notas) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Coluna(id, "CHAVE_ACESSO"), *chave);
        ASSERT_TRUE(grade.Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(id)));
        EXPECT_EQ(grade.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString(), *chave);
        EXPECT_EQ(grade.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(), Coluna(id, "NUMERO_DOCUMENTO"));
        EXPECT_EQ(grade.FieldByName(QStringLiteral("SERIE")).AsString(), Coluna(id, "SERIE"));
        ASSERT_TRUE(selecao.Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(id)));
        EXPECT_EQ(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString(), *chave);
        EXPECT_EQ(Situacao(id), QStringLiteral("A")) << Log().toStdString();
    }
    EXPECT_EQ(Coluna(7003, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000003")) << "not the protocol of the key as it was";
    EXPECT_EQ(ultimo.chaveAcesso, svc3);
}

TEST_F(EnvioNFeKitTest, ABatchStillProcessingIsConsultedAfterEachWaitAndLeftInProcessingWithItsReceipt)
{
    struct Caso {
        int tentativas;
        QList<int> esperas;
    };
    for (const Caso& c : {Caso{2, {5000, 5000, 5000}}, Caso{0, {5000}}, Caso{1, {5000, 2500}}}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_RECIBO = NULL "
                                       "WHERE ID_NOTA_FISCAL IN (7003, 7004)"));
        log.clear();
        esperas.clear();
        Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio()),
                    Regra("/retorno", "NFeRetAutorizacao4", RetornoRecibo("105", "Lote em processamento"))});
        envio->FNumeroTentativas = c.tentativas;
        envio->FIntervaloConsultaSefaz = c.tentativas == 1 ? 2500 : 5000;
        Seleciona(QStringLiteral("7003, 7004"));
        RetornoKit ultimo;
        envio->enviarLoteNFe(selecao, ultimo);
        EXPECT_EQ(esperas, c.esperas) << c.tentativas;
        EXPECT_EQ(Pedidos("/retorno"), c.esperas.size()) << c.tentativas;
        for (int id : {7003, 7004}) {
            EXPECT_EQ(Situacao(id), QStringLiteral("P")) << id;
            EXPECT_EQ(Coluna(id, "NUMERO_RECIBO"), QString::fromLatin1(testing::kRecibo));
        }
        const auto motivo = LinhaCom(QStringLiteral("Lote em processamento"));
        ASSERT_TRUE(motivo) << Log().toStdString();
        EXPECT_EQ(motivo->cor, QColor(Qt::black));
    }
}

TEST_F(EnvioNFeKitTest, ABatchTheSchemaRefusesGivesItsNotesBackUnsentAndTheSendLogsWhy)
{
    Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio())});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET NCM = '123' WHERE ID_NOTA_FISCAL = 7004"));
    Seleciona(QStringLiteral("7003, 7004"));
    envio->enviarNFe(selecao);
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Situacao(7003), QStringLiteral("D"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("D"));
    const auto erro = LinhaCom(QStringLiteral("NCM"));
    ASSERT_TRUE(erro) << Log().toStdString();
    EXPECT_EQ(erro->cor, QColor(Qt::red));
}

} // namespace
} // namespace torka::edoc
