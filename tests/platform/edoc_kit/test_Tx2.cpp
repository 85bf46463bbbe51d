// TX2 to the NF-e 4.00 XML: the reader's blocks, the converter's schema order,
// the schema and access-key checks, and bad input naming its line.
#include "platform/edoc_kit/KitTeste.h"

#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Esquemas.h"
#include "platform/edoc_kit/TspdCTe.h"

#include <gtest/gtest.h>

#include <random>

using namespace torka::edoc_kit;
using torka::test::ComCertificado;
using torka::test::DadoKit;
using torka::test::Pki;

namespace {

// Returns the sample batch decoded as UTF-8. The tests below edit it by replacing exact text and
// expect errors at fixed line numbers, so changing a line in nfe-lote.tx2, or adding one, means
// checking those replacements and numbers again.
QString Lote() { return QString::fromUtf8(DadoKit(QStringLiteral("nfe-lote.tx2"))); }

// Gives the text of the kit's error, or an empty string when the conversion succeeds. An input
// that is wrongly accepted therefore fails the caller's check for expected text. An exception of
// another type passes through and fails the test.
QString ErroDe(const QString& tx2, const QString& pacote = QStringLiteral("pl_009o"))
{
    try {
        ConverteLoteNFe(tx2, pacote);
    } catch (const ErroKit& e) {
        return e.Message();
    }
    return {};
}

} // namespace

// Feeds the reader alone, without a converter, so a failure here points to the block parsing and
// not to the layout or the schema.
TEST(Tx2, BlocksPartsAndBatchesNestAsWritten)
{
    // The text mixes a CRLF ending, blanks around the equals sign, a blank line and a note with no
    // fields, all of which the reader has to accept. ADI is opened inside DI and has to be closed
    // before it.
    const Tx2Lote lote = LeTx2(QStringLiteral("Formato=tx2\nNumLote=7\nINCLUIR\r\nnNF_B08 = 1 \nINCLUIRITEM\n"
                                              "INCLUIRPARTE=DI\nnDI_I19=9\nINCLUIRPARTE=ADI\nnAdicao_I26=1\n"
                                              "SALVARPARTE=ADI\nSALVARPARTE=DI\nSALVARITEM\nSALVAR\n\nINCLUIR\nSALVAR\n"
                                              "ignorarmodo=true\n"));
    EXPECT_TRUE(lote.formatoTx2);
    EXPECT_EQ(lote.numLote, QStringLiteral("7"));
    ASSERT_EQ(lote.documentos.size(), 2u);
    // There is one flag per document. The ignorarmodo line comes after the second SALVAR, so it
    // marks the second note and leaves the first one false.
    EXPECT_EQ(lote.ignorarModo, (std::vector<bool>{false, true}));
    const Tx2Bloco& nota = lote.documentos[0];
    ASSERT_EQ(nota.campos.size(), 1u);
    // The id is what follows the underscore in nNF_B08, and the value has lost the blanks written
    // around it.
    EXPECT_EQ(nota.campos[0].id, QStringLiteral("B08"));
    EXPECT_EQ(nota.campos[0].valor, QStringLiteral("1"));
    // Lines are counted from 1 over the whole text: Formato is 1, NumLote 2, INCLUIR 3 and this
    // field 4. Error messages depend on this count.
    EXPECT_EQ(nota.campos[0].linha, 4);
    // The note's child is the item and the item's child is the DI part. Using at() makes an absent
    // level throw and fail the test, where operator[] would read out of range.
    const Tx2Bloco& di = nota.filhos.at(0).filhos.at(0);
    EXPECT_EQ(di.parte, QStringLiteral("DI"));
    EXPECT_EQ(di.filhos.at(0).parte, QStringLiteral("ADI"));
    EXPECT_EQ(di.filhos.at(0).campos.at(0).valor, QStringLiteral("1"));
    // The CT-e's lower-case words read alike.
    EXPECT_EQ(LeTx2(QStringLiteral("Formato=tx2\nincluirCTe\nincluirInfNFe\nchave_B04=1\nsalvarInfNFe\nsalvarCTe\n"))
                  .documentos.at(0)
                  .filhos.at(0)
                  .tipo,
              QStringLiteral("INFNFE"));
}

// Converts the untouched fixture and compares the whole text with the stored XML, so a change in
// element order, formatting or escaping shows up here even when the schema would still accept it.
TEST(ConversorNFe, TheFixtureBecomesTheGoldenSchemaValidXml)
{
    const auto notas = ConverteLoteNFe(Lote(), QStringLiteral("pl_009o"));
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].chave, QStringLiteral("35241212345678000195550010000012341123456781"));
    // The fixture ends with ignorarmodo=true after its last SALVAR, and that line has to reach the
    // converted note.
    EXPECT_TRUE(notas[0].ignorarModo);
    EXPECT_EQ(notas[0].documento.diretivas.value(QStringLiteral("EmailDestinatario")),
              QStringLiteral("cliente@example.com"));
    const QByteArray xml = TextoLote(notas);
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(torka::test::Dourado(QStringLiteral("nfe-lote.xml"), xml)));
}

// Every part of the layout (DI with its additions, presumed credit, fuel origin, export
// drawback and indirect export, authorised download, payment and intermediary) and the
// simple-regime and non-taxed variants land in their groups.
TEST(ConversorNFe, PartsNestInTheirGroupsAndChoicesTakeTheirVariant)
{
    const auto notas = ConverteLoteNFe(QString::fromUtf8(DadoKit(QStringLiteral("nfe-partes.tx2"))), QStringLiteral("pl_010b"));
    ASSERT_EQ(notas.size(), 1u);
    const QByteArray xml = TextoLote(notas);
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(torka::test::Dourado(QStringLiteral("nfe-partes.xml"), xml)));
    // These fragments are checked apart from the golden text, so replacing nfe-partes.xml with
    // output that lost a group would still fail. Each one spans a boundary between elements, which
    // pins the nesting: "</adi></DI>" requires the additions to close inside their DI.
    for (const char* trecho : {"<DI><nDI>2412345678</nDI>", "<adi><nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic>",
                               "</adi></DI>", "<gCred><cCredPresumido>SP000001</cCredPresumido>",
                               "<origComb><indImport>1</indImport>", "<detExport><nDraw>20240000001</nDraw><exportInd>",
                               "<autXML><CNPJ>11222333000181</CNPJ></autXML>", "<ICMSSN102><orig>1</orig><CSOSN>102</CSOSN>",
                               "<ICMSSN102><orig>0</orig><CSOSN>300</CSOSN>", "<PISNT><CST>07</CST></PISNT>",
                               "<COFINSOutr><CST>99</CST>", "<infIntermed><CNPJ>55666777000108</CNPJ>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho;
}

// The monophasic fuel groups (CST 15, 53 and 61 with their ad rem rates), their totals and a
// vehicle with its trailer (written among the note's own fields, as the NF-e block has them)
// land in their groups, in schema order, and the note passes the schema.
TEST(ConversorNFe, MonophasicFuelAndTrailerPlatesLandInTheirGroups)
{
    // This is the exact run of ICMS lines in the fixture that each case swaps for its own. The
    // orig_N11 line sits just above it and stays, which is why every expected group starts with
    // orig 0.
    const QString icms = QStringLiteral("CST_N12=00\nmodBC_N13=3\nvBC_N15=1000.00\npICMS_N16=18.0000\nvICMS_N17=180.00\n");
    // The amounts agree with their rates: in CST 53, 100.0000 at 1.2000 gives 120.00, half of it
    // is deferred, and 60.00 remains. That case also writes its fields out of order, with
    // vICMSMono first although it comes last in the XML, and spells one id with a lower-case n42,
    // so both the ordering and the id lookup are tested.
    const struct {
        const char* cst;
        const char* campos;
        const char* xml;
    } casos[] = {
        {"15",
         "CST_N12=15\nqBCMono_N37a=100.0000\nadRemICMS_N38=1.2000\nvICMSMono_N39=120.00\nqBCMonoReten_N39a=100.0000\n"
         "adRemICMSReten_N40=0.3000\nvICMSMonoReten_N41=30.00\npRedAdRem_N47=10.00\nmotRedAdRem_N48=1\n",
         "<ICMS15><orig>0</orig><CST>15</CST><qBCMono>100.0000</qBCMono><adRemICMS>1.2000</adRemICMS>"
         "<vICMSMono>120.00</vICMSMono><qBCMonoReten>100.0000</qBCMonoReten><adRemICMSReten>0.3000</adRemICMSReten>"
         "<vICMSMonoReten>30.00</vICMSMonoReten><pRedAdRem>10.00</pRedAdRem><motRedAdRem>1</motRedAdRem></ICMS15>"},
        {"53",
         "CST_N12=53\nvICMSMono_N39=60.00\npDif_n42=50.0000\nqBCMono_N37a=100.0000\nadRemICMS_N38=1.2000\n"
         "vICMSMonoOp_N41a=120.00\nvICMSMonoDif_N43=60.00\n",
         "<ICMS53><orig>0</orig><CST>53</CST><qBCMono>100.0000</qBCMono><adRemICMS>1.2000</adRemICMS>"
         "<vICMSMonoOp>120.00</vICMSMonoOp><pDif>50.0000</pDif><vICMSMonoDif>60.00</vICMSMonoDif>"
         "<vICMSMono>60.00</vICMSMono></ICMS53>"},
        {"61", "CST_N12=61\nqBCMonoRet_N43a=50.0000\nadRemICMSRet_N44=1.1000\nvICMSMonoRet_N45=55.00\n",
         "<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>50.0000</qBCMonoRet><adRemICMSRet>1.1000</adRemICMSRet>"
         "<vICMSMonoRet>55.00</vICMSMonoRet></ICMS61>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        QString tx2 = Lote();
        // QString::replace does nothing when the text is not found, so without this check a
        // changed fixture would only show up later as a puzzling XML mismatch.
        ASSERT_TRUE(tx2.contains(icms));
        tx2.replace(icms, QString::fromLatin1(c.campos));
        // The totals go in out of schema order, with W06d ahead of W06b1, and have to come out
        // sorted. All three cases share them although each item has one kind of CST, so the test
        // relies on the converter not reconciling totals with items.
        tx2.replace(QStringLiteral("vFCPSTRet_W06b=0.00\n"),
                    QStringLiteral("vFCPSTRet_W06b=0.00\nvICMSMonoReten_W06d=30.00\nqBCMono_W06b1=100.00\n"
                                   "vICMSMono_W06c=120.00\nqBCMonoReten_W06c1=100.00\nqBCMonoRet_W06d1=50.00\n"
                                   "vICMSMonoRet_W06e=55.00\n"));
        // The trailer's plate is written before the vehicle's. Both fields are called placa, so
        // the ids X23 and X19 have to decide which group each one enters, and the vehicle still
        // has to come first in the XML.
        tx2.replace(QStringLiteral("modFrete_X02=9\n"),
                    QStringLiteral("modFrete_X02=9\nplaca_X23=XYZ9K87\nUF_X24=PR\n"
                                   "placa_X19=ABC1D23\nUF_X20=SP\n"));
        const QByteArray xml = TextoLote(ConverteLoteNFe(tx2, QStringLiteral("pl_010b")));
        for (const char* trecho :
             {c.xml,
              "<vFCPSTRet>0.00</vFCPSTRet><qBCMono>100.00</qBCMono><vICMSMono>120.00</vICMSMono>"
              "<qBCMonoReten>100.00</qBCMonoReten><vICMSMonoReten>30.00</vICMSMonoReten><qBCMonoRet>50.00</qBCMonoRet>"
              "<vICMSMonoRet>55.00</vICMSMonoRet><vProd>",
              "<modFrete>9</modFrete><veicTransp><placa>ABC1D23</placa><UF>SP</UF></veicTransp>"
              "<reboque><placa>XYZ9K87</placa><UF>PR</UF></reboque>"})
            EXPECT_TRUE(xml.contains(trecho)) << trecho << "\n" << xml.toStdString();
    }
}

TEST(ConversorNFe, BadInputNamesItsLineAndNothingComesOut)
{
    const QString lote = Lote();
    // The check is an EXPECT because an ASSERT needs a function returning void and this lambda
    // returns a string. The deduced return type is a QString by value, so the reference replace()
    // gives to the local t does not escape. Every occurrence is replaced, so the searched text has
    // to be specific enough.
    const auto troca = [&](const QString& de, const QString& para) {
        QString t = lote;
        EXPECT_TRUE(t.contains(de)) << de.toStdString();
        return t.replace(de, para);
    };
    const struct {
        const char* caso;
        QString tx2;
        QString pacote;
        const char* esperado;
    } casos[] = {
        {"unknown field", troca("xNome_C03=", "xNomeX_C99="), "pl_009o", "TX2, linha 27: campo \"xNomeX_C99\" desconhecido"},
        {"unclosed note", troca("SALVAR\nignorarmodo=true\n", ""), "pl_009o",
         "TX2, linha 1: o bloco \"INCLUIR\" aberto aqui não foi fechado"},
        {"item closed by the note's word", troca("SALVARITEM\n", ""), "pl_009o", "TX2, linha 129: \"SALVAR\" não fecha"},
        {"mismatched part", troca("SALVARPARTE=Nref", "SALVARPARTE=DI"), "pl_009o", "TX2, linha 25:"},
        {"value over its size", troca("xBairro_C09=CENTRO", "xBairro_C09=" + QString(61, u'X')), "pl_009o",
         "TX2, linha 30, elemento xBairro:"},
        {"value of a wrong type", troca("vNF_W16=1000.00", "vNF_W16=mil"), "pl_009o", "TX2, linha 67, elemento vNF:"},
        {"wrong check digit", troca("123456781\n", "123456782\n"), "pl_009o",
         "TX2, linha 3: o dígito da chave de acesso deveria ser 1"},
        {"key against its fields", troca("nNF_B08=1234", "nNF_B08=1235"), "pl_009o",
         "TX2, linha 3: a chave de acesso não confere com número (1235)"},
        {"ICMS without its CST", troca("CST_N12=00\n", ""), "pl_009o", "TX2, linha 106: \"orig_N11\" pertence a um grupo"},
        {"CST the layout lacks", troca("CST_N12=00", "CST_N12=77"), "pl_009o", "TX2, linha 107: \"CST_N12\" não tem o valor 77"},
        {"repeated field", troca("nro_C07=100", "nro_C07=100\nnro_C07=101"), "pl_009o", "TX2, linha 30: campo \"nro_C07\" repetido"},
        {"another version", troca("versao_A02=4.00", "versao_A02=3.10"), "pl_009o",
         "TX2, linha 2: a versão 3.10 do leiaute não é suportada (NF-e 4.00)"},
        {"another schema package", lote, "pl_008i", "O pacote de esquemas \"pl_008i\" não é suportado"},
        {"field outside a note", "nNF_B08=1\n" + lote, "pl_009o", "TX2, linha 1: campo \"nNF_B08\" fora de um documento"},
        // A part's close that names no open part: the note's own block is no part.
        {"part closed with no name", QStringLiteral("Formato=tx2\nINCLUIR\nSALVARPARTE=\n"), "pl_009o",
         "TX2, linha 3: \"SALVARPARTE=\" não fecha a parte aberta"},
        {"part closed by the note's name", QStringLiteral("Formato=tx2\nINCLUIR\nnNF_B08=1\nSALVARPARTE=\nSALVAR\n"),
         "pl_009o", "TX2, linha 4:"},
        // Blocks nested far deeper than any layout: refused at the first too deep, never read on.
        {"blocks nested without end", QStringLiteral("Formato=tx2\n") + QStringLiteral("INCLUIR\n").repeated(400000),
         "pl_009o", "TX2, linha 34: blocos aninhados além de 32 níveis"},
        // A character XML 1.0 cannot carry is told with its line and field, not by the schema.
        {"control character", troca("xBairro_C09=CENTRO", QStringLiteral("xBairro_C09=CEN") + QChar(0x1B) + "TRO"), "pl_009o",
         "TX2, linha 30: o campo \"xBairro_C09\" tem um caractere que o XML não aceita (U+001B)."},
        {"parts nested without end",
         QStringLiteral("Formato=tx2\nINCLUIR\n") + QStringLiteral("INCLUIRPARTE=DI\n").repeated(400000), "pl_009o",
         "TX2, linha 34: blocos aninhados além de 32 níveis"},
    };
    // The conversion runs a second time for the message only when the check fails, since the
    // streamed operands are not evaluated otherwise. An empty text after the case name means the
    // input was accepted.
    for (const auto& c : casos)
        EXPECT_TRUE(ErroDe(c.tx2, c.pacote).contains(QString::fromUtf8(c.esperado)))
            << c.caso << ": " << ErroDe(c.tx2, c.pacote).toStdString();
}

// A foreign buyer: the TX2 names a blank CNPJ next to idEstrangeiro (as the tag queries of
// older releases did). A blank value is no element, so the note is the schema's (CNPJ, CPF and
// idEstrangeiro are a choice, and an empty CNPJ fails its pattern); blanks of other shapes too.
TEST(ConversorNFe, ABlankValueWritesNoElementSoAForeignBuyersNoteIsValid)
{
    const struct {
        const char* caso;
        const char* de;
        const char* para;
        // Text that must not appear in the XML. The open-ended "<xCpl" catches a filled, an empty
        // and a self-closed element alike, so it also requires the fixture to have no address
        // complement anywhere else.
        const char* ausente;
    } casos[] = {
        {"blank CNPJ before idEstrangeiro", "CNPJ_E02=98765432000198\n",
         "CNPJ_E02= \nidEstrangeiro_E03a=PASS12345\n", "<CNPJ></CNPJ>"},
        {"empty CNPJ before idEstrangeiro", "CNPJ_E02=98765432000198\n",
         "CNPJ_E02=\nidEstrangeiro_E03a=PASS12345\n", "<CNPJ/>"},
        {"blank street number", "nro_E07=200\n", "nro_E07=200\nxCpl_E08=   \n", "<xCpl"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QString tx2 = Lote();
        ASSERT_TRUE(tx2.contains(QString::fromLatin1(c.de)));
        tx2.replace(QString::fromLatin1(c.de), QString::fromLatin1(c.para));
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a scope of its
        // own, and the notes are needed afterwards.
        std::vector<NotaConvertida> notas;
        ASSERT_NO_THROW(notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"))) << ErroDe(tx2, QStringLiteral("pl_010b")).toStdString();
        const QByteArray xml = TextoLote(notas);
        EXPECT_FALSE(xml.contains(c.ausente)) << xml.constData();
        // Repeated for every case, since the case's own text covers just one way of writing an
        // empty element.
        EXPECT_FALSE(xml.contains("<CNPJ></CNPJ>"));
        // The fragment has idEstrangeiro directly after the opening dest and directly before
        // xNome, which leaves no room for a CNPJ or CPF in any form on either side.
        if (QByteArray(c.para).contains("idEstrangeiro"))
            EXPECT_TRUE(xml.contains("<dest><idEstrangeiro>PASS12345</idEstrangeiro><xNome>"));
    }
}

// Values outside ASCII come out as the same text in UTF-8, whether the accent opens the value,
// ends it or sits beside characters the XML escapes; the ASCII values around them as they were.
TEST(ConversorNFe, AccentedValuesComeOutAsTheirTextInUtf8)
{
    const struct {
        const char* de;
        const char* para;
        const char* elemento;
    } casos[] = {
        {"xProd_I04=CARNE BOVINA DIANTEIRO\n", "xProd_I04=AÇÚCAR CRISTAL MOÍDO É\n", "<xProd>AÇÚCAR CRISTAL MOÍDO É</xProd>"},
        {"xLgr_C06=RUA DAS CARNES\n", "xLgr_C06=ÁGUA & CIA ª\n", "<xLgr>ÁGUA &amp; CIA ª</xLgr>"},
        {"xBairro_E09=JARDIM\n", "xBairro_E09=JARDIM SÃO JOÃO\n", "<xBairro>JARDIM SÃO JOÃO</xBairro>"},
        {"infCpl_Z03=PEDIDO 778\n", "infCpl_Z03=PEDIDO Nº 778 <ÚLTIMO>\n", "<infCpl>PEDIDO Nº 778 &lt;ÚLTIMO&gt;</infCpl>"},
    };
    QString tx2 = Lote();
    // The replacements add up in one batch, so a single conversion has to get all four values
    // right together. Each search text has to survive the replacements made before it.
    for (const auto& c : casos) {
        ASSERT_TRUE(tx2.contains(QString::fromUtf8(c.de))) << c.de;
        tx2.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para));
    }
    std::vector<NotaConvertida> notas;
    ASSERT_NO_THROW(notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"))) << ErroDe(tx2, QStringLiteral("pl_010b")).toStdString();
    const QByteArray xml = TextoLote(notas);
    // The comparison is on bytes, so a value written in another encoding, or as numeric character
    // references, would not match.
    for (const auto& c : casos)
        EXPECT_TRUE(xml.contains(c.elemento)) << c.elemento;
    EXPECT_TRUE(xml.contains("<xNome>FRIGORIFICO TESTE LTDA</xNome>"));
    // The ampersand has to be escaped exactly once: a second pass would give "&amp;amp;" and the
    // text would not be found.
    EXPECT_TRUE(xml.contains("<xLgr>AV. DOS CLIENTES &amp; CIA</xLgr>"));
}

TEST(ChaveAcesso, TheCheckDigitFollowsThePublishedRule)
{
    // Weights 2..9 from the right; remainders 0 and 1 give 0.
    const struct {
        // The first 43 digits: weighted from the right with 2 to 9, starting again at 2 after each
        // eight digits, the first key sums to 648. 648 modulo 11 is 10, and 11 minus 10 gives the
        // digit 1.
        const char* chave43;
        // For a remainder above 1 the digit is 11 minus the remainder: a lone final 1 weighs 2, so
        // it gives 9. Remainders 0 and 1 would give 11 and 10, which do not fit in one digit,
        // hence the zero.
        int digito;
    } casos[] = {
        {"3524121234567800019555001000001234112345678", 1},
        {"3524121234567800019555001000001235112345679", 7},
        {"0000000000000000000000000000000000000000000", 0},
        {"0000000000000000000000000000000000000000001", 9},
        {"0000000000000000000000000000000000000000006", 0},  // 6*2 = 12, remainder 1
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoChaveAcesso(QString::fromLatin1(c.chave43)), c.digito) << c.chave43;
    // A key without its check digit has 43 digits, and the refusal has to state the expected
    // length. ConfereChaveAcesso returns the problem as text, and an empty text means the key
    // passes.
    EXPECT_TRUE(ConfereChaveAcesso(QStringLiteral("3524121234567800019555001000001234112345678"), {}).contains("44"));
    // Only the series and the document are filled in, so the parts left empty must not be held
    // against the key. The series "1" has to match the key's zero-padded "001".
    PartesChave partes;
    partes.serie = QStringLiteral("1");
    partes.documento = QStringLiteral("12345678000195");
    EXPECT_TRUE(ConfereChaveAcesso(QStringLiteral("35241212345678000195550010000012341123456781"), partes).isEmpty());
}

TEST(ConversorCTe, TheFixtureBecomesTheGoldenXmlItsKeyIsCheckedAndItsSignatureVerifies)
{
    const QString tx2 = QString::fromUtf8(DadoKit(QStringLiteral("cte.tx2")));
    const auto ctes = ConverteLoteCTe(tx2);
    ASSERT_EQ(ctes.size(), 1u);
    EXPECT_EQ(ctes[0].chave, QStringLiteral("35241212345678000195570010000000771000000770"));
    const QByteArray xml = TextoLote(ctes);
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(torka::test::Dourado(QStringLiteral("cte.xml"), xml)));
    // The groups written after the main block land in their places; the driver's name of older
    // layouts is dropped, the vehicle and driver travel as observations.
    for (const char* trecho : {"<vPrest><vTPrest>350.00</vTPrest><vRec>350.00</vRec><Comp><xNome>FRETE PESO</xNome>",
                               "<imp><ICMS><ICMS00><CST>00</CST>", "<infQ><cUnid>01</cUnid>",
                               "<infDoc><infNFe><chave>35241212345678000195550010000012341123456781</chave></infNFe></infDoc>",
                               "<infModal versaoModal=\"4.00\"><rodo><RNTRC>12345678</RNTRC></rodo></infModal>",
                               "<ObsCont xCampo=\"PLACA\"><xTexto>ABC1D23</xTexto></ObsCont>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho;
    // The closing tag is part of the search, so the driver's name may still appear in an
    // observation but not at the end of an xNome element.
    EXPECT_FALSE(xml.contains("JOAO MOTORISTA</xNome>"));

    // Works on a copy because replace() edits in place and the intact tx2 is signed further down.
    // Text that is not found leaves the batch valid, and the case then fails because no error is
    // raised.
    const auto troca = [&](const char* de, const char* para) { return QString(tx2).replace(QString::fromUtf8(de), QString::fromUtf8(para)); };
    const struct {
        QString tx2;
        const char* esperado;
    } erros[] = {
        {troca("versao_2=4.00", "versao_2=3.00"), "TX2, linha 3: a versão 3.00 do leiaute não é suportada (CT-e 4.00)"},
        {troca("nCT_12=77", "nCT_12=78"), "TX2, linha 4: a chave de acesso não confere com número (78)"},
        {troca("xObs_87=", "xObsX_9999="), "TX2, linha 34: campo \"xObsX_9999\" desconhecido no leiaute CT-e 4.00"},
        {troca("incluirCTe\n", "incluirInfNFe\nsalvarInfNFe\nincluirCTe\n"), "TX2, linha 2: o bloco \"INFNFE\" vem antes"},
        {troca("xObs_87=CARGA", "xObs_87=CAR\x01GA"),
         "TX2, linha 34: o campo \"xObs_87\" tem um caractere que o XML não aceita (U+0001)."},
    };
    for (const auto& e : erros) {
        // Declared outside the try so that it stays empty, and fails the check below, when the
        // converter accepts the input.
        QString mensagem;
        try {
            ConverteLoteCTe(e.tx2);
        } catch (const ErroKit& erro) {
            mensagem = erro.Message();
        }
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(e.esperado))) << mensagem.toStdString();
    }

    TspdCTe cte;
    ComCertificado(cte);
    QString assinado = cte.GerarXMLporTX2(tx2);
    // Signs in place: the string passed in is the one the checks below read. The certificate has
    // to be set on the component before this call.
    cte.AssinarCT(assinado);
    // The signature has to refer to the document by "CTe" followed by its access key, the same key
    // the converter reported above.
    EXPECT_TRUE(assinado.contains(QLatin1StringView("<Reference URI=\"#CTe35241212345678000195570010000000771000000770\">")));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), assinado.toUtf8(), "infCte"));
    EXPECT_EQ(cte.VencimentoCertificado().date(), QDate(2099, 12, 31));
}

TEST(ConversorMDFe, TheFixtureBecomesTheGoldenXmlWithItsGroupsInPlace)
{
    const QString tx2 = QString::fromUtf8(DadoKit(QStringLiteral("mdfe.tx2")));
    const auto mdfes = ConverteLoteMDFe(tx2);
    ASSERT_EQ(mdfes.size(), 1u);
    EXPECT_EQ(mdfes[0].chave, QStringLiteral("35241212345678000195580010000000051000000058"));
    const QByteArray xml = TextoLote(mdfes);
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(torka::test::Dourado(QStringLiteral("mdfe.xml"), xml)));
    for (const char* trecho :
         {"<infMunCarrega><cMunCarrega>3550308</cMunCarrega>", "<infPercurso><UFPer>RJ</UFPer></infPercurso>",
          "<infMunDescarga><cMunDescarga>3106200</cMunDescarga><xMunDescarga>BELO HORIZONTE</xMunDescarga><infNFe>",
          "<veicTracao><cInt>7</cInt><placa>ABC1D23</placa>", "<condutor><xNome>JOAO MOTORISTA</xNome>",
          "<nApol>APOLICE123</nApol><nAver>AVERB0001</nAver><nAver>AVERB0002</nAver></seg>",
          "<Comp><tpComp>01</tpComp><vComp>1500.00</vComp></Comp><vContrato>1500.00</vContrato>",
          "<infBanc><codBanco>001</codBanco>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho;
    // Counts across the whole manifest, since finding the tag once would not show that one of the
    // two notes was lost.
    EXPECT_EQ(xml.count("<infNFe>"), 2);
    QString errada = tx2;
    errada.replace(QStringLiteral("versao_2=3.00"), QStringLiteral("versao_2=4.00"));
    EXPECT_THROW(ConverteLoteMDFe(errada), ErroKit);
    QString controle = tx2;
    // The bell character takes the place of the space. The \x escape takes in every hexadecimal
    // digit after it, so it ends here just because M is not one; a name starting with A to F would
    // need the literal to be split.
    controle.replace(QStringLiteral("JOAO MOTORISTA"), QStringLiteral("JOAO\x07MOTORISTA"));
    try {
        ConverteLoteMDFe(controle);
        // Reached only when the conversion did not throw. Without it, accepting the character
        // would let the test pass with nothing checked.
        ADD_FAILURE() << "a bell character went into the manifest";
    } catch (const ErroKit& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("tem um caractere que o XML não aceita (U+0007)"))) << e.Message().toStdString();
    }

    TspdMDFe mdfe;
    ComCertificado(mdfe);
    const QString assinado = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), assinado.toUtf8(), "infMDFe"));
    // A CT-e given to the manifest's signer has to be refused, not signed or returned unchanged.
    EXPECT_THROW(mdfe.AssinarMDFe(QString::fromUtf8(DadoKit(QStringLiteral("cte.xml")))), ErroKit);
}

// The reader and the three converters over batches cut and mangled at random (a fixed seed, so
// a failure repeats): lines dropped, repeated, moved, blocks opened and closed where they do
// not belong, values with control and odd characters. Each either converts or is refused with
// the kit's error; nothing else (a crash, the sanitizers' report, another exception) comes out.
TEST(Tx2, MangledBatchesAreConvertedOrRefusedNeverAnythingElse)
{
    const struct {
        const char* arquivo;
        int tipo;  // 0 NF-e, 1 CT-e, 2 MDF-e
    } fixtures[] = {{"nfe-lote.tx2", 0}, {"nfe-partes.tx2", 0}, {"cte.tx2", 1}, {"mdfe.tx2", 2}};
    // Lines inserted whole at random places: block words without their partner, part words without
    // a name, a bare equals sign, and values holding a control character, a noncharacter or a lone
    // surrogate, none of which XML 1.0 can carry.
    const QStringList estranhas = {QStringLiteral("INCLUIR"),        QStringLiteral("SALVAR"),
                                   QStringLiteral("INCLUIRPARTE="),  QStringLiteral("SALVARPARTE="),
                                   QStringLiteral("INCLUIRITEM"),    QStringLiteral("SALVARITEM"),
                                   QStringLiteral("SALVARPARTE=DI"), QStringLiteral("="),
                                   QStringLiteral("Formato=tx2"),    QStringLiteral("ignorarmodo=true"),
                                   QStringLiteral("x_=") + QChar(0xFFFF), QStringLiteral("nNF_B08=\x01"),
                                   QStringLiteral("xNome_C03=") + QChar(0xD800)};
    // The C++ standard fixes the sequence this generator gives for a seed, and the draws are
    // reduced with a plain modulo because the library distributions may differ between
    // implementations. Adding, removing or reordering a draw changes all the batches after it.
    std::mt19937 sorteio(20241205);
    int convertidos = 0, recusados = 0;
    for (const auto& f : fixtures) {
        const QStringList linhas = QString::fromUtf8(DadoKit(QString::fromLatin1(f.arquivo))).split(u'\n');
        for (int rodada = 0; rodada < 150; ++rodada) {
            QStringList l = linhas;
            const int mudancas = 1 + static_cast<int>(sorteio() % 4);
            // Lines can be removed along the way, so the list is checked for being empty before
            // each change; otherwise the modulo by its size would divide by zero.
            for (int m = 0; m < mudancas && !l.isEmpty(); ++m) {
                const auto i = static_cast<qsizetype>(sorteio() % static_cast<unsigned>(l.size()));
                switch (sorteio() % 5) {
                case 0: l.removeAt(i); break;
                case 1: l.insert(i, l[i]); break;
                case 2: l.move(i, static_cast<qsizetype>(sorteio() % static_cast<unsigned>(l.size()))); break;
                case 3: l.insert(i, estranhas[static_cast<qsizetype>(sorteio() % estranhas.size())]); break;
                // Appends a character from U+0000 to U+001F. When the draw is a line feed, joining
                // the lines turns it into an extra blank line, which shifts the line numbers after
                // it.
                default: l[i] += QChar(static_cast<char16_t>(sorteio() % 0x20)); break;
                }
            }
            const QString tx2 = l.join(u'\n');
            try {
                if (f.tipo == 0)
                    ConverteLoteNFe(tx2, QStringLiteral("pl_009o"));
                else if (f.tipo == 1)
                    ConverteLoteCTe(tx2);
                else
                    ConverteLoteMDFe(tx2);
                ++convertidos;
            } catch (const ErroKit& e) {
                EXPECT_FALSE(e.Message().isEmpty()) << f.arquivo << " " << rodada;
                ++recusados;
            } catch (const std::exception& e) {
                // Prints the whole mangled batch so that it can be replayed on its own. This
                // outcome is counted neither as converted nor as refused, so the final total falls
                // short as well.
                ADD_FAILURE() << f.arquivo << " " << rodada << ": " << e.what() << "\n" << tx2.toStdString();
            }
        }
    }
    // Guards the test itself: if no batch were refused, the changes would not be reaching the
    // error paths.
    EXPECT_GT(recusados, 0);
    // Four fixtures with 150 rounds each make 600. Change this number along with the list of
    // fixtures or the count of rounds.
    EXPECT_EQ(convertidos + recusados, 600);
}
