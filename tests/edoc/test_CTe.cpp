// The CT-e road: the TX2 against the CT-e layout's names and the access-key rule, the
// pre-send checks, the batch send by one claim per CT-e, resolve and discard against the
// stand-in of the e-document server, the status and mode replies, and after authorisation the
// MDF-e that blocks a cancellation, the XML export and the e-mail to the payer.
#include "EdocFixture.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "edoc/frame/viagem/AverbacaoSeguroKit.h"
#include "edoc/server/cte/ArquivosCTe.h"
#include "edoc/server/cte/OperacoesCTe.h"
#include "edoc/server/cte/EnvioCTe.h"
#include "edoc/server/cte/StatusCTe.h"
#include "edoc/server/cte/TX2CTe.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "ui_U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace torka::edoc {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;

// Read from the left, the first key is state 35, year and month 2610, the 14 digits of the CNPJ,
// model 57, series 001, number 000000301, emission type 1, code 00000301 and check digit 4.
// Counting from zero, the emission type is at 34, the code at 35 to 42 and the check digit at 43,
// the offsets used with mid() below.
const QString kChave301 = QStringLiteral("35261012345678000195570010000003011000003014");
const QString kChave302 = QStringLiteral("35261012345678000195570010000003021000003020");
const QString kChave303 = QStringLiteral("35261012345678000195570010000003031000003035");

// A blank state is accepted and letter case does not matter. PM is refused, which the fixture
// relies on: it gives that state to one vehicle of CT-e 64 to make its validation fail.
TEST(UfCTe, StatePairsAtOddPositionsOnly)
{
    const std::pair<const char*, bool> casos[] = {{"", true},   {"SP", true},  {"sp", true},  {"FN", true}, {"RO", true},
                                                  {"PM", false}, {"XX", false}, {"MG", true},  {"GR", false}};
    for (const auto& [uf, ok] : casos)
        EXPECT_EQ(ufValida(QString::fromLatin1(uf)), ok) << uf;
}

TEST(StatusCTeResposta, ModeWordCaseBlindAndCurrentMode)
{
    // NORMAL stands here twice, as the value of MODOATUAL and as the label before "Em operação".
    // The parser has to tell them apart, and to drop the padding blanks and the separators around
    // each value.
    const StatusCTe s = validarStatusCTe(
        QStringLiteral("[Status]AMBIENTE=Homologação|;MODOATUAL=NORMAL    |SCAN=    Inativo|;NORMAL=    Em operação|;[Estatística]x"));
    EXPECT_EQ(s.ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(s.itemModo, 0) << "upper-case NORMAL selects Normal";
    EXPECT_EQ(s.scan, QStringLiteral("Inativo"));
    EXPECT_EQ(s.sefaz, QStringLiteral("Em operação"));
    // The numbers are positions in the screen's mode list, where 0 is Normal and 3 is SVC-SP. An
    // unknown word gives -1, which selects nothing. These replies have no separator between the
    // environment and the next label, so the label itself has to end the value.
    EXPECT_EQ(validarStatusCTe(QStringLiteral("AMBIENTE=1MODOATUAL=Normal")).itemModo, 0);
    EXPECT_EQ(validarStatusCTe(QStringLiteral("AMBIENTE=1MODOATUAL=SVCSP")).itemModo, 3);
    EXPECT_EQ(validarStatusCTe(QStringLiteral("AMBIENTE=1MODOATUAL=outro")).itemModo, -1);

    // This reply uses another label, ModoOperacao, and its words are turned into the screen's own:
    // any case of "normal" gives NORMAL, and FSDA gives CONTINGENCIA. Environment 2 is Homologação
    // and 1 is Produção.
    EXPECT_EQ(LeModoAtualCTe(QStringLiteral("ModoOperacao=normal")).modo, QStringLiteral("NORMAL"));
    const ModoAtualCTe m = LeModoAtualCTe(QStringLiteral("MODOOPERACAO=FSDA|AMBIENTE=2"));
    EXPECT_EQ(m.modo, QStringLiteral("CONTINGENCIA"));
    EXPECT_EQ(m.ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(LeModoAtualCTe(QStringLiteral("ModoOperacao=FSDA|AMBIENTE=1")).ambiente, QStringLiteral("Produção"));
}

// Three closed CT-e in state "D" stand ready for each test, differing in layout, vehicles and
// previous documents, so that a test picks the one whose data lead to the branch it wants. The log
// is kept with them and grows through the whole test.
class CTeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // CT-e 62 (3.00, two vehicles, one driver), 63 (3.00, no vehicle), 64 (oldest layout,
        // five vehicles, two previous documents).
        const std::tuple<int, int, const char*, const QString*> ctes[] = {
            {62, 301, "3.00", &kChave301}, {63, 302, "3.00", &kChave302}, {64, 303, "2.00", &kChave303}};
        for (const auto& [id, numero, versao, chave] : ctes) {
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                           "CHAVE_ACESSO, FECHADO, TIPO_CTE, VERSAO_MODAL, FORMA_EMISSAO, "
                                           "VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (%1, 1, %2, '1', 'D', '%3', 1, 0, '%4', 1, 1500.5)")
                                .arg(id)
                                .arg(numero)
                                .arg(*chave, QString::fromLatin1(versao)));
            // The code and check digit of the layout row are cut from the key itself, so the two
            // tables agree: CT-e 62 gets '00000301' and 4. The sender is the payer (TOMADOR_PAPEL
            // 0) and has the state registration ISENTO, and the environment is 2. The layout test
            // depends on these values.
            ExecutaComoDono(QStringLiteral(
                "INSERT INTO TORKA_FIS.CTE_LEIAUTE (ID_CTE, EMITENTE_UF_CODIGO_IBGE, CCT, CFOP, MODELO_DOCUMENTO_FISCAL, "
                "DATA_EMISSAO_FORMATADA, FUSO_HORARIO, TIPO_AMBIENTE, CHAVE_ACESSO_DV, TIPO_SERVICO, TOMADOR_PAPEL, "
                "REM_NAOCONTRIBUINTE_ICMS, REMETENTE_INSCRICAO_ESTADUAL, EMITENTE_CNPJ, EMITENTE_RAZAO_SOCIAL, "
                "REMETENTE_RAZAO_SOCIAL, DESTINATARIO_RAZAO_SOCIAL, ICMS_CST, ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, "
                "EMITENTE_UF, CIDADE_INI_UF) VALUES (%1, '35', '%2', '5353', '57', '2026-10-05T10:00:00', '-03:00', 2, %3, 0, 0, "
                "0, 'ISENTO', '12345678000195', 'FRIGORIFICO DEMO LTDA', 'REMETENTE SA', 'DESTINO SA', '00', '1500.50', "
                "'12.00', '180.06', 'SP', 'SP')")
                                .arg(id)
                                .arg(chave->mid(35, 8))
                                .arg(chave->right(1)));
        }
        // CT-e 64 has five vehicles, one more than its layout writes, and the state PM of AAA0002
        // fails the validation. Tests that need to send 64 first set its vehicles to SP. CT-e 63
        // has none, which draws a log line asking for a vehicle.
        const char* const veiculos[][3] = {{"62", "ABC1D23", "SP"}, {"62", "XYZ9K88", "MG"}, {"64", "AAA0001", "SP"},
                                           {"64", "AAA0002", "PM"}, {"64", "AAA0003", "RJ"}, {"64", "AAA0004", "PR"},
                                           {"64", "AAA0005", "SC"}};
        int n = 1;
        for (const auto& [cte, placa, uf] : veiculos)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, RENAVAM, PLACA, TARA, "
                                           "CAPACIDADE_KG, UF) VALUES (%1, %2, '1234', '%3', 9000, 30000, '%4')")
                                .arg(n++)
                                .arg(QString::fromLatin1(cte), QString::fromLatin1(placa), QString::fromLatin1(uf)));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES "
                                       "(1, 62, 'JOSE DA SILVA', '123.456.789-09')"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES "
                                       "(2, 64, 'JOAO', '98765432100')"));
        // Both previous documents come from the same issuer, so they must end up as two keys
        // inside one issuer group.
        for (int d = 1; d <= 2; ++d)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO, "
                                           "EMISSOR_CNPJ, EMISSOR_UF, EMISSOR_NOME) VALUES (%1, 64, '%2', '11222333000181', "
                                           "'PR', 'TRANSPORTADORA ANTERIOR')")
                                .arg(d)
                                .arg(d == 1 ? kChave301 : kChave302));
    }
    // Only the id is filled in; the generator reads the rest from the database and gives back the
    // TX2 lines and the access key in the same object. The first empty argument is the source of
    // the CSRT code, so no hash is asked for here.
    TCTe Gera(double id)
    {
        TCTe c;
        c.id_cte = id;
        gerarTX2CTe(c, {}, {});
        return c;
    }
    // The letters seen in these tests are "D" in typing, "P" claimed or in process, "A"
    // authorised, "C" cancelled and "G" denied.
    QString Situacao(int id) { return Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = %1").arg(id)).AsString(); }
    QStringList log;
    // Red lines get the prefix "[v] ", so a test can tell an error from plain progress by
    // comparing text. The returned function holds a pointer to the fixture and must not be called
    // after the test ends.
    LogCTe Log()
    {
        return [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; };
    }
};

TEST_F(CTeTest, LayoutThreeWritesPlatesAndDriverAsContributorRemarks)
{
    const TCTe c = Gera(62);
    const QStringList& l = c.CTe;
    EXPECT_EQ(l.first(), QStringLiteral("incluirCTe"));
    EXPECT_TRUE(l.contains(QStringLiteral("versao_2=3.00")));
    EXPECT_TRUE(l.contains(QStringLiteral("id_3=CTe") + kChave301));
    // Layout 3.00 joins the stored date and the time zone column into one value, while 2.00 writes
    // the date without the offset, as the test of CT-e 64 shows.
    EXPECT_TRUE(l.contains(QStringLiteral("dhEmi_13=2026-10-05T10:00:00-03:00")));
    EXPECT_TRUE(l.contains(QStringLiteral("indIEToma_1406=2"))) << "the sender pays and is ISENTO";
    EXPECT_TRUE(l.contains(QStringLiteral("toma_36=0")));
    // The row's environment is 2, so this name field carries the fixed text for test documents in
    // place of a company name.
    EXPECT_TRUE(l.contains(QStringLiteral("xNome_97=") + kHomologacaoCTe));
    EXPECT_TRUE(l.contains(QStringLiteral("cst_609=00")));
    // Tax status 00 fills its own group, whose fields start at 609. The check on cst_613 makes
    // sure that the same status is not written to a second group as well.
    EXPECT_TRUE(l.contains(QStringLiteral("vBC_610=1500.50")));
    EXPECT_FALSE(l.contains(QStringLiteral("cst_613=00")));
    // Two vehicles and one driver make three remarks. The groups incluirveic and incluirmoto,
    // which the 2.00 layout uses for the same data, must then be absent, or the document would
    // give them twice.
    EXPECT_EQ(l.count(QStringLiteral("incluirObsCont")), 3);
    EXPECT_EQ(l.count(QStringLiteral("XCAMPO_89=PLACA")), 2);
    EXPECT_TRUE(l.contains(QStringLiteral("XTEXTO_90=JOSE DA SILVA")));
    EXPECT_FALSE(l.contains(QStringLiteral("incluirveic")));
    EXPECT_FALSE(l.contains(QStringLiteral("incluirmoto")));
    EXPECT_FALSE(l.contains(QStringLiteral("incluiremiDocAnt")));
    EXPECT_EQ(l.last(), QStringLiteral("emaildestinatario="));
    // The access key of the layout: 44 digits, model 57, its check digit the layout's mod 11.
    ASSERT_EQ(c.chave_acesso.size(), 44);
    EXPECT_EQ(c.chave_acesso.mid(20, 2), QStringLiteral("57"));
    EXPECT_EQ(edoc_kit::DigitoChaveAcesso(c.chave_acesso.left(43)), c.chave_acesso.right(1).toInt());
    EXPECT_TRUE(l.contains(QStringLiteral("cDV_16=") + c.chave_acesso.right(1)));
    // Generating also stores the lines in the row, so the stored text has to split back into the
    // list that was returned.
    EXPECT_EQ(testing::LinhasTX2(Valor(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString()), l);
    EXPECT_TRUE(validarTagsCTe(QStringLiteral("301"), 62, Log())) << log.join('\n').toStdString();
}

// The mode writer of the server road: the stored key and the TX2's tpEmis take the emission type
// the authority gives each mode (EPEC, the screen's 2, is type 4), the check digit follows, and
// the row keeps the screen's own code; going back to Normal gives the key type 1 again.
TEST_F(CTeTest, ModeWriterGivesTheKeyAndTheLayoutTheAuthoritysEmissionType)
{
    struct Caso {
        int codigo;
        const char* descricao;
        int tpEmis;
    };
    // The rows build on each other, each one starting from the key the previous one left in the
    // database. Normal comes last so that the final state can be compared with the first key.
    const Caso casos[] = {{2, "EPEC", 4}, {5, "FS-DA", 5}, {7, "SVC-RS", 7}, {8, "SVC-SP", 8}, {1, "Normal", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        TCTe cte;
        cte.id_cte = 62;
        setarFormaEmissaoCTe(cte, TFormaEmissao{c.codigo, QString::fromLatin1(c.descricao), QStringLiteral("Sem rede")});
        const QString chave = Valor(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString();
        // The expected key is worked out from the original and not from the previous step, so a
        // change that touched more than the emission type and the check digit would show. For EPEC
        // the type goes from 1 to 4 at weight 2, which adds 6 to the sum; its remainder by 11 goes
        // from 7 to 2, and the check digit from 4 to 9.
        EXPECT_EQ(chave, edoc_kit::ChaveNaForma(kChave301, c.tpEmis));
        EXPECT_EQ(chave.mid(34, 1), QString::number(c.tpEmis));
        EXPECT_EQ(edoc_kit::DigitoChaveAcesso(chave.left(43)), chave.right(1).toInt());
        EXPECT_EQ(cte.chave_acesso, chave);
        EXPECT_EQ(Valor(QStringLiteral("SELECT FORMA_EMISSAO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsInteger(), c.codigo);
        const QStringList l = Gera(62).CTe;
        EXPECT_TRUE(l.contains(QStringLiteral("id_3=CTe") + chave));
        EXPECT_TRUE(l.contains(QStringLiteral("tpEmis_15=%1").arg(c.tpEmis))) << l.filter(QStringLiteral("tpEmis")).join(' ').toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("cDV_16=") + chave.right(1)));
        // The contingency date is written in each mode but Normal, whose code on the screen is 1.
        EXPECT_EQ(l.filter(QStringLiteral("dhCont_602=")).size(), c.codigo == 1 ? 0 : 1);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString(), kChave301);

    // Another workstation's write gets to the row between the read and the write: the key is not
    // written over it, and the user is told.
    dono_.em(path).exec("CREATE TRIGGER outra_estacao BEFORE UPDATE OF chave_acesso ON torka_fis__cte "
                        "BEGIN SELECT RAISE(IGNORE); END");
    // RAISE(IGNORE) makes SQLite skip the row without any error, so the update seems to succeed
    // while nothing changes. That is what a writer meets when its condition no longer matches the
    // row.
    TCTe cte;
    cte.id_cte = 62;
    cte.chave_acesso = kChave301;
    try {
        setarFormaEmissaoCTe(cte, TFormaEmissao{2, QStringLiteral("EPEC"), QStringLiteral("Sem rede")});
        ADD_FAILURE() << "the key was written over another workstation's change";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O CTe 62 foi alterado por outra estação enquanto a chave de acesso era refeita."));
    }
    // The object in memory must keep the old key too; otherwise later steps would work with a key
    // the database does not hold.
    EXPECT_EQ(cte.chave_acesso, kChave301);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString(), kChave301);
}

// The groups after the main block come from their queries, whose column names the database gives
// in upper case, as the TX2 reader takes them.
TEST_F(CTeTest, OldestLayoutWritesFourVehiclesAndThePreviousDocuments)
{
    const QStringList l = Gera(64).CTe;
    EXPECT_TRUE(l.contains(QStringLiteral("versao_2=2.00")));
    EXPECT_TRUE(l.contains(QStringLiteral("dhEmi_13=2026-10-05T10:00:00")));
    EXPECT_FALSE(l.contains(QStringLiteral("indIEToma_1406=2")));
    // Five vehicles are stored, and the fifth is left out without stopping the document. The
    // RENAVAM '1234' of each one is filled with zeros on the left to nine digits.
    EXPECT_EQ(l.count(QStringLiteral("incluirveic")), 4);
    EXPECT_TRUE(l.contains(QStringLiteral("RENAVAM_333=000001234")));
    EXPECT_TRUE(l.contains(QStringLiteral("TPVEIC_339=1")));
    EXPECT_TRUE(l.contains(QStringLiteral("CPF_355=98765432100")));
    // Documents of one issuer share one group, which holds a line group for each key. The group
    // has to be opened before it is saved, which the two positions compared below check.
    EXPECT_EQ(l.count(QStringLiteral("incluiremiDocAnt")), 1);
    EXPECT_EQ(l.count(QStringLiteral("incluiridDocAntEle")), 2);
    EXPECT_TRUE(l.contains(QStringLiteral("CHCTE_1410=") + kChave302));
    EXPECT_TRUE(l.contains(QStringLiteral("CNPJ_284=11222333000181")));
    const int ini = l.indexOf(QStringLiteral("incluiremiDocAnt")), fim = l.indexOf(QStringLiteral("salvaremiDocAnt"));
    EXPECT_LT(ini, fim);
    // The second vehicle's state PM is not a state: the check fails and says so.
    EXPECT_FALSE(validarTagsCTe(QStringLiteral("303"), 64, Log()));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] ERRO TAG CTe 303.O campo UF Placa do Veículo AAA0002 está incorreto."))) << log.join('\n').toStdString();
}

TEST_F(CTeTest, BlankKeyAndMissingIcmsFieldsStopTheCTe)
{
    // The generator raises on a missing key instead of writing a document without one. The key
    // stays blank for the rest of the test, yet the validation below reports only the vehicle and
    // the ICMS fields.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET CHAVE_ACESSO = NULL WHERE ID_CTE = 63"));
    try {
        Gera(63);
        FAIL() << "a CT-e without key was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_LEIAUTE SET ICMS_BASE_CALCULO = NULL, ICMS_VALOR = NULL WHERE ID_CTE = 63"));
    EXPECT_FALSE(validarTagsCTe(QStringLiteral("302"), 63, Log()));
    // The whole log is compared, so the order counts: the missing vehicle first, then an empty red
    // line, then one line for each blank field. The validation goes on after the first error, so
    // the user sees them all in one run.
    EXPECT_EQ(log, (QStringList{QStringLiteral("ERRO CTE: 302. É necessário informar um veículo."), QStringLiteral("[v] "),
                                QStringLiteral("[v] ERRO TAG CTe 302.O campo Base de Cálculo ICMS deverá ser preenchido."),
                                QStringLiteral("[v] ERRO TAG CTe 302.O campo Valor Imposto ICMS deverá ser preenchido.")}));
}

TEST_F(CTeTest, BatchHeaderOnlyOutsideTheSynchronousLayoutYetANumberIsDrawn)
{
    QStringList a, b;
    // The number comes back as a double and is formatted with no decimals, because the default
    // format could turn a large one into exponent notation.
    const double n1 = incluirLoteCTe(a, QStringLiteral("3.00"));
    EXPECT_EQ(a, (QStringList{QStringLiteral("incluirenviCTe"), QStringLiteral("idLote=") + QString::number(n1, 'f', 0),
                              QStringLiteral("versao=3.00"), QStringLiteral("salvarenviCTe")}));
    // The blanks around 4.00 must not matter. The list stays empty, but the counter still moves
    // on, so callers get a fresh number in both layouts.
    const double n2 = incluirLoteCTe(b, QStringLiteral(" 4.00 "));
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(n2, n1 + 1);
}

// To the three CT-e this adds a sealed password and the helpers that join a client to a local
// server playing the e-document server, whose replies come from a rules file and whose received
// requests can be counted and read.
class EnvioCTeTest : public CTeTest {
protected:
    void SetUp() override
    {
        CTeTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    // The port has to be stored before the parameters are read, since the client takes its address
    // from them. An empty optional means that the set-up met no error. A failed ASSERT here leaves
    // just this helper, so the test itself would carry on.
    void Configura(const ServidorManagerTeste& servidor, ClienteManager& cliente)
    {
        DefinePorta(servidor.port());
        ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    }
    // The query holds no state column, so the send has to look the state up in the table. Ordering
    // by id makes the order in the batch predictable. The same query can be given again with other
    // ids, because its text is replaced and it is opened anew.
    void Selecao(db::Query& q, const QString& ids)
    {
        q.SQL().SetText(QStringLiteral("SELECT ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE IN (%1) "
                                       "ORDER BY ID_CTE")
                            .arg(ids));
        q.Open();
    }
    // Requests are matched by the end of their path, so the server's prefix, such as
    // /ManagerAPIWeb, need not be repeated.
    int Pedidos(const ServidorManagerTeste& s, const char* fim)
    {
        int n = 0;
        for (const auto& r : s.requests())
            n += r.path.endsWith(QLatin1String(fim)) ? 1 : 0;
        return n;
    }
};

TEST_F(EnvioCTeTest, BatchAuthorisesOneLeavesTheRejectedForResolveAndClaimsOnce)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    EnvioCTe envio(cliente, Log());
    envio.versaoCteModal = QStringLiteral("3.00");
    envio.modo = TFormaEmissao{5, QStringLiteral("FS-DA"), QStringLiteral("Falha na internet")};
    // Another user took CT-e 64 a moment earlier: this send leaves it out.
    ASSERT_TRUE(reservarCTe(64));
    // The claim moves the row from "D" to "P" in one step and tells whether it did. The second
    // call finds "P" and gets false, and this is what keeps two users from sending the same CT-e.
    EXPECT_FALSE(reservarCTe(64));
    // With the bad state corrected, CT-e 64 would pass the validation, so the claim alone can keep
    // it out of the batch.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_VEICULO SET UF = 'SP' WHERE ID_CTE = 64"));
    db::Query sel;
    Selecao(sel, QStringLiteral("62, 63, 64"));
    envio.transmitirCTe(sel);
    // Layout 3.00 puts the whole selection into one request, so two CT-e still make a single post.
    EXPECT_EQ(Pedidos(servidor, "/cte/envia"), 1);
    EXPECT_EQ(Situacao(62), QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString(),
              QStringLiteral("135260000000301"));
    EXPECT_EQ(Situacao(63), QStringLiteral("P")) << "rejected in a send: left for resolve";
    EXPECT_TRUE(log.contains(QStringLiteral("[v] CTe 303 não entrou no lote: não está mais em digitação."))) << log.join('\n').toStdString();
    // FS-DA keeps its date and reason; the failed XML fetch of 62 leaves arquivo_cte as it was.
    EXPECT_FALSE(Valor(QStringLiteral("SELECT CONTINGENCIA_DATA FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONTINGENCIA_JUSTIFICATIVA FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString(),
              QStringLiteral("Falha na internet"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT ARQUIVO_CTE FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).isNull());
    EXPECT_NE(Valor(QStringLiteral("SELECT ARQUIVO_CTE FROM TORKA_FIS.CTE WHERE ID_CTE = 63")).AsString().trimmed(), QString());
    // The send is the second request of the client. Its body is form encoded, so an equals sign
    // appears as %3D and a colon as %3A in the texts looked for here.
    const QString corpo = QString::fromUtf8(servidor.requests().value(1).body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("nCT_12%3D301"))) << corpo.left(200).toStdString();
    EXPECT_FALSE(corpo.contains(QStringLiteral("nCT_12%3D303")));
    // FS-DA is in the key: emission type 5 at digit 35, the check digit recomputed, in the TX2 sent.
    const QString fsda301 = QStringLiteral("35261012345678000195570010000003015000003017");
    // The type changes from 1 to 5 at weight 2, adding 8 to the sum of the check digit. The
    // remainder by 11 goes from 7 to 4, so the last digit changes from 4 to 7. Row and sent text
    // must carry the same new key, or the reply could not be matched to the CT-e.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).AsString(), fsda301);
    EXPECT_TRUE(corpo.contains(QStringLiteral("id_3%3DCTe") + fsda301)) << corpo.left(400).toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("tpEmis_15%3D5")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("cDV_16%3D7")));
    EXPECT_TRUE(corpo.contains(QRegularExpression(QStringLiteral("dhCont_602%3D\\d{4}-\\d\\d-\\d\\dT\\d\\d%3A\\d\\d%3A\\d\\d"))))
        << corpo.left(400).toStdString();

    // Resolve of the rejected CT-e: no resolve request, discarded ("não foi encontrad" counts as
    // done) and back to typing in mode Normal.
    envio.modo = TFormaEmissao{};
    // The mode was reset to the default just before, which the stored emission code 1 reflects.
    // The row ends in "D", so the user can correct the CT-e and send it again.
    const TRetornoManager r = envio.resolverCTe(63, kChave302);
    EXPECT_EQ(Situacao(63), QStringLiteral("D")) << log.join('\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT FORMA_EMISSAO FROM TORKA_FIS.CTE WHERE ID_CTE = 63")).AsInteger(), 1);
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("CTe Resolvido, faça as correções e transmita novamente"));
    EXPECT_EQ(Pedidos(servidor, "/cte/resolve"), 0);
    EXPECT_EQ(Pedidos(servidor, "/cte/descarta"), 1);
}

// The send road registers the insurance of its selection once it has posted; a refused
// selection reaches neither the server nor the insurer.
TEST_F(EnvioCTeTest, SendRegistersTheInsuranceAfterThePostAndNotForARefusedSelection)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    EnvioCTe envio(cliente, Log());
    envio.versaoCteModal = QStringLiteral("3.00");
    QStringList passos, avisos;
    envio.aviso = [&avisos](const QString& t) { avisos << t; };
    // The step records how many posts the server had already received when the insurance was
    // called. The text "seguro 2 após 1 envio(s)" therefore proves both the order and that the
    // callback gets the whole selection of two.
    envio.averbarSeguro = [&](db::Dataset& selecao) {
        passos << QStringLiteral("seguro %1 após %2 envio(s)").arg(selecao.RecordCount()).arg(Pedidos(servidor, "/cte/envia"));
    };
    db::Query sel;
    Selecao(sel, QStringLiteral("62, 63"));
    envio.enviarCTe(sel);
    EXPECT_EQ(passos, QStringList{QStringLiteral("seguro 2 após 1 envio(s)")});
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
    // Now 62 is authorised: a second send is refused with its warning.
    Selecao(sel, QStringLiteral("62"));
    // The refusal happens before anything goes out: neither the insurance steps nor the posts
    // grow, and the user gets one warning. The first send left this list empty, so its full
    // content can be compared.
    envio.enviarCTe(sel);
    EXPECT_EQ(passos.size(), 1);
    EXPECT_EQ(Pedidos(servidor, "/cte/envia"), 1);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o "
                                                 "botão resolver caso tenha CTe em Processamento.")});
    // FS-DA without its reason is refused too.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 62"));
    // The row was put back to "D" so that the state check passes and the reason check is the one
    // that refuses. A reason made of blanks counts as missing.
    envio.modo = TFormaEmissao{5, QStringLiteral("FS-DA"), QStringLiteral("  ")};
    envio.enviarCTe(sel);
    EXPECT_EQ(avisos.last(), QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    EXPECT_EQ(Pedidos(servidor, "/cte/envia"), 1);
}

TEST_F(EnvioCTeTest, KilledAfterTheClaimAndParalysedServiceLeaveTheCTeForResolve)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    EnvioCTe envio(cliente, Log());
    envio.versaoCteModal = QStringLiteral("2.00");
    // The send calls this hook with the name of each point it passes. Throwing at "cte-reservado"
    // stops it after the claim and before the post, as if the program had died there.
    envio.pontoDeTeste = [](const char* p) {
        if (QLatin1String(p) == QLatin1String("cte-reservado"))
            throw Exception(QStringLiteral("interrompido"));
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_VEICULO SET UF = 'SP' WHERE ID_CTE = 64"));
    db::Query sel;
    Selecao(sel, QStringLiteral("64"));
    EXPECT_THROW(envio.transmitirCTe(sel), Exception);
    // The claim outlives the exception. Going back to "D" by itself would allow a second send when
    // nobody can tell whether the first one arrived, so the CT-e stays for resolve.
    EXPECT_EQ(Situacao(64), QStringLiteral("P"));
    EXPECT_EQ(Pedidos(servidor, "/cte/envia"), 0);
    // A second send does not take it again.
    envio.pontoDeTeste = nullptr;
    Selecao(sel, QStringLiteral("64"));
    envio.transmitirCTe(sel);
    // The row is still "P", so the claim fails and the last request holds no CT-e number.
    EXPECT_FALSE(QString::fromUtf8(servidor.requests().last().body).contains(QStringLiteral("nCT_12")));
    // Resolve while the service is paralysed: no discard, still "P".
    envio.resolverCTe(64, kChave303);
    // With no answer about the document, discarding could drop one that the authority had
    // accepted. The resolve therefore asks once, logs the failure and leaves the state alone.
    EXPECT_EQ(Situacao(64), QStringLiteral("P"));
    EXPECT_EQ(Pedidos(servidor, "/cte/resolve"), 1);
    EXPECT_EQ(Pedidos(servidor, "/cte/descarta"), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("[v] SEFAZ: Serviço paralizado Momentaneamente")));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] Operation aborted")));
}

TEST_F(EnvioCTeTest, SynchronousLayoutWritesOnlyAnAuthorisation)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    EnvioCTe envio(cliente, Log());
    envio.versaoCteModal = QStringLiteral("4.00");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_VEICULO SET UF = 'SP' WHERE ID_CTE = 64"));
    db::Query sel;
    Selecao(sel, QStringLiteral("63, 64"));
    envio.transmitirCTe(sel);
    // Layout 4.00 has no batch, so each CT-e goes in a post of its own: two selected, two
    // requests.
    EXPECT_EQ(Pedidos(servidor, "/cte/envia"), 2);
    // 63 is reported rejected and 64 still sent: both stay "P", no result line.
    EXPECT_EQ(Situacao(63), QStringLiteral("P"));
    EXPECT_EQ(Situacao(64), QStringLiteral("P"));
    // The log must not claim a result for either CT-e, since neither reply was an authorisation.
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("Resultado"))) << l.toStdString();
    EXPECT_TRUE(QString::fromUtf8(servidor.requests().value(1).body).startsWith(QStringLiteral("arquivo=Formato%3Dtx2")));
}

TEST_F(EnvioCTeTest, StatusAndModeThroughTheServer)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    EXPECT_EQ(consultarStatusCTe(cliente).itemModo, 0);
    EXPECT_EQ(retornaModoCTe(cliente).modo, QStringLiteral("CONTINGENCIA"));
    alterarModoCTe(cliente, QStringLiteral("SVC-SP"));
    // The screen writes the mode with a hyphen and the server's parameter goes without it, so
    // "SVC-SP" is sent as "SVCSP".
    EXPECT_EQ(servidor.requests().last().query, QStringLiteral("Modo=SVCSP"));
}

TEST_F(EnvioCTeTest, AnMdfeStillCarryingTheCTeOrTheNoteBlocksItsCancellation)
{
    // Manifest 201 is cancelled and 202 closed. The links that follow tie CT-e 62 to the first,
    // and CT-e 63 and note 62 to the second, with the document kind told by MODELO_TIPO and by
    // which id column is filled.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (201, 1, 'C')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (202, 1, 'E')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (1, 201, 1, 62)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (2, 202, 1, 63)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL) VALUES (3, 202, 3, 62)"));
    // A cancelled manifest frees the CT-e; a closed one holds the CT-e 63 and the note 62, not
    // the CT-e 62 (a note and a CT-e of the same id are different documents).
    EXPECT_EQ(cteVinculadoMDFe(62, 0), std::nullopt);
    // The first argument is a CT-e and the second a note, with 0 for the one not asked about. The
    // answer is the word for the manifest's state, or no value when nothing blocks the
    // cancellation.
    EXPECT_EQ(cteVinculadoMDFe(63, 0), QStringLiteral("Encerrado"));
    EXPECT_EQ(cteVinculadoMDFe(0, 62), QStringLiteral("Encerrado"));
    EXPECT_EQ(cteVinculadoMDFe(0, 63), std::nullopt);

    // Both are authorised first, so that the cancellation gets as far as the manifest check. The
    // warning below must then come from the manifest and not from the state of the CT-e.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (62, 63)"));
    ClienteManager cliente;
    QStringList avisos;
    CancelamentoCTe cancelamento(cliente, Log(), [&avisos](const QString& t) { avisos << t; });
    cancelamento.cancelarCTe(63);
    cancelamento.cancelarCTe(62);  // passes the manifest check; the dialog was not confirmed
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está "
                                                 "com a situação \"Encerrado\"!")});
    EXPECT_EQ(Situacao(63), QStringLiteral("A"));
    EXPECT_EQ(Situacao(62), QStringLiteral("A"));
}

TEST_F(EnvioCTeTest, ExportSavesTheServersXmlUnderTheKeyAndReportsItsFailure)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    QStringList avisos;
    int habilitados = 0;
    ArquivosCTe arquivos(cliente, Log(), [&avisos](const QString& t) { avisos << t; });
    // The counter shows when the screen's buttons are given back. It is still 1 after one good and
    // one failed export, so the failure alone calls it.
    arquivos.habilitarBotoes = [&habilitados] { ++habilitados; };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString arquivo = arquivos.exportarXmlCTe(kChave302, dir.path());
    EXPECT_EQ(arquivo, dir.path() + QLatin1Char('/') + kChave302 + QStringLiteral(".xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<cteProc versao=\"3.00\"><CTe/><protCTe/></cteProc>"));
    // The group and the CNPJ come from the stored parameters and the key from the call. The key
    // also names the file, which is why it has to be checked first.
    EXPECT_EQ(servidor.requests().last().query,
              QStringLiteral("Grupo=grupo1&CNPJ=12345678000195&chavenota=") + kChave302);
    EXPECT_EQ(log.value(0), QStringLiteral("Recuperando XML"));

    // The server's exception: the box, the buttons back, the same text raised; no file.
    try {
        // The server reports a missing document as ordinary reply text, so the export has to
        // recognise the exception in it; otherwise that text would be saved as if it were the XML.
        arquivos.exportarXmlCTe(kChave301, dir.path());
        ADD_FAILURE() << "a server exception was taken for an XML";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().trimmed(), QStringLiteral("Problemas ao exportar XML!\rEspdManNFeHandleNotFoundException Nota não encontrada "
                                              "para a chave informada"));
    }
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(habilitados, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(kChave301 + QStringLiteral(".xml"))));
    // A key that is not 44 digits never names a file nor reaches the server.
    const auto pedidos = servidor.requests().size();
    EXPECT_THROW(arquivos.exportarXmlCTe(QStringLiteral("../../tmp/x"), dir.path()), Exception);
    EXPECT_EQ(servidor.requests().size(), pedidos);
}

TEST_F(EnvioCTeTest, EmailGoesToThePayersInvoiceAddressesAndStopsAtTheFirstFailure)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    int habilitados = 0;
    ArquivosCTe arquivos(cliente, Log(), [](const QString&) {});
    arquivos.habilitarBotoes = [&habilitados] { ++habilitados; };
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) VALUES "
                                   "(951, 'TOMADOR LTDA', 'J', '55666777000199')"));
    // Only the addresses of type "FA" are meant to be used. Entity 901 has two of them around one
    // of type "CO", so a filter that stopped at the first row or ignored the type would give
    // another list.
    const char* const emails[][3] = {{"901", "fiscal@rapido.com.br", "FA"},   {"901", "cobranca@rapido.com.br", "CO"},
                                     {"901", "xml@rapido.com.br", "FA"},      {"951", "a@tomador.com.br", "FA"},
                                     {"951", "b@tomador.com.br", "FA"},       {"0", "ninguem@torka.com.br", "CO"}};
    int n = 1;
    for (const auto& [entidade, email, tipo] : emails)
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                                       "VALUES (%1, %2, '%3', '%4')")
                            .arg(n++)
                            .arg(QString::fromLatin1(entidade), QString::fromLatin1(email), QString::fromLatin1(tipo)));
    // 301: the sender pays; 302: the payer proper; 303: a role outside 0-4.
    db::Query sel;
    // DECODE gives each CT-e its payer role: 62 gets 0, the sender; 63 gets 4, the payer's own
    // entity 951; and 64 gets 7, which matches no role and so has no address.
    sel.SQL().SetText(QStringLiteral(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO, DECODE(C.ID_CTE, 62, 0, 63, 4, 7) AS TOMADOR_PAPEL, "
        "901 AS REMETENTE_ID_ENTIDADE, 'TRANSPORTES RAPIDO LTDA' AS REMETENTE_RAZAO_SOCIAL, 951 AS TOMADOR_ID_ENTIDADE, "
        "'TOMADOR LTDA' AS TOMADOR_RAZAO_SOCIAL, 901 AS DESTINATARIO_ID_ENTIDADE, 'DESTINO SA' AS DESTINATARIO_RAZAO_SOCIAL "
        "FROM TORKA_FIS.CTE C WHERE C.ID_CTE IN (62, 63, 64) ORDER BY C.ID_CTE"));
    sel.Open();
    // The cursor is left on the last row on purpose. The routine has to go back to the start
    // itself, or it would handle CT-e 64 alone.
    sel.Last();
    arquivos.gerenciaReenvioEmailsCte(sel);

    QStringList corpos;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/cte/email")))
            corpos << QUrl::fromPercentEncoding(QByteArray(r.body).replace('+', ' '));
    // Two "FA" addresses of the sender, the first of the payer (refused); its second is not tried.
    ASSERT_EQ(corpos.size(), 3) << corpos.join('\n').toStdString();
    EXPECT_EQ(corpos.at(0), QStringLiteral("EmailDestinatario=fiscal@rapido.com.br\nChaveNota=") + kChave301 +
                                QStringLiteral("\nEmailCCo=\nEmailCC=\nAssunto=Envio de Conhecimento Transporte Eletrônico CT-e: "
                                               "301\nTexto=Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico\n"
                                               "AnexaPDF=1"));
    EXPECT_TRUE(corpos.at(1).startsWith(QStringLiteral("EmailDestinatario=xml@rapido.com.br\n")));
    EXPECT_TRUE(corpos.at(2).startsWith(QStringLiteral("EmailDestinatario=a@tomador.com.br\n")));
    const QString texto = log.join(QLatin1Char('\n'));
    // The text names the CT-e and the payer but not the address, so two good sends for 301 leave
    // two equal lines.
    EXPECT_EQ(log.count(QStringLiteral("Email enviado com sucesso! CTe: 301 ! Destinatário :TRANSPORTES RAPIDO LTDA")), 2) << texto.toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("[v] EspdManNFeHandleNotFoundException Nota não encontrada")).size(), 1) << texto.toStdString();
    EXPECT_EQ(habilitados, 1);
    // The role outside the list gives no name, hence the blank between the colon and the comma.
    // The buttons come back once for the whole run and not once for each CT-e.
    EXPECT_EQ(log.last(), QStringLiteral("[v] Não existe email cadastrado para destinatário: , cte :303"));
}

TEST_F(EnvioCTeTest, ResolveOfACTeCancelledAtTheServerWritesItsCancellationOnce)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    ClienteManager cliente;
    Configura(servidor, cliente);
    const QString chave = QStringLiteral("35261099888777000166570010000003021000003021");
    // The row starts as authorised, so the change to "C" can come from nowhere but the server's
    // reply for this key.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', CHAVE_ACESSO = '%1' WHERE ID_CTE = 64").arg(chave));
    EnvioCTe envio(cliente, Log());
    envio.resolverCTe(64, chave);
    EXPECT_EQ(Situacao(64), QStringLiteral("C")) << log.join('\n').toStdString();
    // The event's XML without the reply's first nine characters, cut after its closing tag.
    EXPECT_EQ(Valor(QStringLiteral("SELECT XML_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 64")).AsString(),
              QStringLiteral("<procEventoCTe versao=\"4.00\"><retEventoCTe><chCTe>") + chave +
                  QStringLiteral("</chCTe><nProt>135260000005555</nProt></retEventoCTe></procEventoCTe>"));
    // Registered once, with the authority's date rather than the time of the resolve.
    const auto data = [this] {
        return Valor(QStringLiteral("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM TORKA_FIS.CTE WHERE ID_CTE = 64"))
            .AsString();
    };
    EXPECT_EQ(data(), QStringLiteral("07/10/2026 14:30:00"));
    // The registration time is kept here to be compared after the second resolve. A resolve that
    // wrote the cancellation again could change it while the state and the authority's date stayed
    // the same.
    const Variant registro = Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 64"));
    EXPECT_FALSE(registro.isNull());
    envio.resolverCTe(64, chave);
    EXPECT_EQ(Situacao(64), QStringLiteral("C"));
    EXPECT_EQ(data(), QStringLiteral("07/10/2026 14:30:00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 64")).AsString(),
              registro.AsString());
}

// The CT-e page of the manager: Envia sends the marked CT-e after the service status, Resolve
// refuses a selection holding an authorised CT-e and then resolves the rejected one.
TEST_F(EnvioCTeTest, CTePageButtonsSendAndResolveTheMarkedCTe)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cte.json"));
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00' WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET CNPJ = '12345678000195'"));
    // The page takes its CT-e from selection list 15. It is cleared first, so that ids left there
    // earlier do not join the two added here.
    LimpaClausulaIn(15);
    InsereClausulaIn(15, Variant(62.0));
    InsereClausulaIn(15, Variant(63.0));
    TF_eDoc t;
    // Nothing inside this function runs yet. It is registered for the moment the form opens, which
    // happens in gerenciarCTe() further down, and it plays the user while the form is shown.
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        EXPECT_EQ(t.tela->comboModo->itemText(3), QStringLiteral("SVC-SP"));
        // The server's CT-e mode at show: contingency FS-DA, with its reason asked.
        EXPECT_EQ(t.tela->comboModo->currentIndex(), 1);
        EXPECT_FALSE(t.tela->GroupBoxMotivoContingencia->isHidden());
        EXPECT_FALSE(t.FSemControle);
        // Going back to Normal takes the contingency away, so the send does not stop to ask for a
        // reason.
        t.tela->comboModo->setCurrentIndex(0);
        t.btnEnviaClick();
        const QString envio = t.tela->RichProgresso->toPlainText();
        EXPECT_TRUE(envio.contains(QLatin1String("CTe: 301 : Resultado:"))) << envio.toStdString();
        // The screen turns its buttons off for the run, the status button too, so the status
        // query of the send waits for the button as the status timer gives it back.
        EXPECT_FALSE(envio.contains(QLatin1String("Consultando Status")));
        t.tela->btnAtualizaStatus->setEnabled(true);
        t.btnAtualizaStatusClick();
        EXPECT_FALSE(t.tela->btnAtualizaStatus->isEnabled()) << "until the status timer";
        EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("Em operação"));
        EXPECT_EQ(t.tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        // Both still marked: 62 is authorised now, so Resolve refuses the selection.
        dialogs.ExpectMessage(QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão "
                                             "enviar caso tenha CTe em Digitação."));
        t.btnResolveClick();
        // Clearing the mark of the authorised 62 leaves only 63, rejected and in "P", so the same
        // button now accepts the selection.
        ASSERT_TRUE(t.Q_Cte.Locate(QStringLiteral("ID_CTE"), Variant(62.0)));
        t.Q_Cte.Edit();
        t.Q_Cte.FieldByName(QStringLiteral("SEL")).SetValue(Variant(0));
        t.Q_Cte.Post();
        t.btnResolveClick();
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QStringLiteral("CTe Resolvido, faça as correções")))
            << t.tela->RichProgresso->toPlainText().toStdString();
        // The cargo insurance of the authorised CT-e, as the send runs it, with an insurer that
        // registers it.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, "
                                       "RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO) VALUES (1, 62, 1, 4, 'P')"));
        QList<double> averbados;
        expedicao::AverbacaoSeguroKit averbacao;
        // This function takes the insurer's place: it notes the id it was given and fills in a
        // successful reply. A first argument of 0 means registering and not cancelling. The number
        // and protocol set here return in the progress text and in the insurance row.
        averbacao.averbaCTe = [&averbados](int cancela, expedicao::TXMLAverbacao& r, double id) {
            EXPECT_EQ(cancela, 0);
            averbados << id;
            r.tipoRetorno = expedicao::TTipoRetorno::trAverbado;
            r.NumDoc = QStringLiteral("301");
            r.ProtocoloAverbacao = QStringLiteral("AV-301");
            r.XML = QStringLiteral("<averbado/>");
        };
        db::Query autorizado;
        Selecao(autorizado, QStringLiteral("62"));
        averbarSeguroCTe(t, averbacao, autorizado, true);
        EXPECT_EQ(averbados, QList<double>{62});
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(
            QStringLiteral("Averbação Seguro. CTe 301 Averbado com Sucesso! Protocolo Averbação: AV-301")))
            << t.tela->RichProgresso->toPlainText().toStdString();
        // The mode change on the CT-e page asks the CT-e's server mode.
        t.tela->comboModo->setCurrentIndex(3);
        // The message has to be announced before the action that shows it, as the dialog is
        // answered while alterarModo() is still running.
        dialogs.ExpectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para SVC-SP"));
        t.alterarModo();
        EXPECT_EQ(servidor.requests().last().path + QLatin1Char('?') + servidor.requests().last().query,
                  QStringLiteral("/ManagerAPIWeb/cte/modo?Modo=SVCSP"));
        EXPECT_TRUE(t.tela->GroupBoxMotivoContingencia->isHidden());
        // Closing the form ends the modal run and lets gerenciarCTe() return. The checks after it
        // read what the page left in the database and on the server.
        form.Close();
    });
    t.gerenciarCTe();
    EXPECT_EQ(Situacao(62), QStringLiteral("A"));
    EXPECT_EQ(Situacao(63), QStringLiteral("D"));
    EXPECT_EQ(Pedidos(servidor, "/cte/envia"), 1);
    // The status button, then the insurance run before its registration.
    EXPECT_EQ(Pedidos(servidor, "/cte/status"), 2);
    EXPECT_EQ(Pedidos(servidor, "/cte/descarta"), 1);
    // Reading through a second connection shows committed data only, so this proves that the
    // insurance result was saved. The text joins the state "A" with the number "AV-301".
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO_AVERBACAO || NUMERO_AVERBACAO FROM TORKA_FIS.CTE_SEGURO "
                                                 "WHERE ID_CTE = 62")),
              QStringLiteral("AAV-301"));
}

// A CT-e the authority denied: "G", and the database registers its cancellation in that state
// with the replication mode off again afterwards; the CSRT hash comes only from a sealed code.
TEST_F(EnvioCTeTest, DeniedCTeIsRegisteredAndTheCsrtComesOnlySealed)
{
    setarSituacaoCTeDenegado(62);
    EXPECT_EQ(Situacao(62), QStringLiteral("G"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 62")).isNull());
    // An id without a row raises, so a denial that changed nothing cannot pass for a registered
    // one.
    EXPECT_THROW(setarSituacaoCTeDenegado(9999), Exception);

    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = 1, "
                                   "CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(csrt));
    EXPECT_EQ(csrtDoCTe(63), csrt) << "a code written in the clear is sealed by the database as it is written";
    // This time the code is sealed before it is written. It must come back the same, which shows
    // that a sealed value is not sealed a second time on its way into the table.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(csrt, QStringLiteral("CSRT_RESP_TECNICO"))));
    EXPECT_EQ(csrtDoCTe(63), csrt);
    TCTe c;
    c.id_cte = 63;
    // The function itself is passed, so the generator fetches the code when it needs it. The hash
    // is made from the code and this CT-e's key, and the last check makes sure that the code never
    // appears in the TX2 text.
    gerarTX2CTe(c, csrtDoCTe, {});
    EXPECT_TRUE(c.CTe.contains(QStringLiteral("hashCSRT_476=") + hashCSRT(csrt, kChave302)));
    EXPECT_FALSE(c.CTe.join(QLatin1Char('\n')).contains(csrt));
}

} // namespace
} // namespace torka::edoc
