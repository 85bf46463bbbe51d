// TSAT and TF_SAT: the set-up refusals, the coupon's TX2, and the send, consult, cancel and
// print against the SAT server's stand-in.
#include "SatFixture.h"

#include "core/U_CodificaURL.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/sat/SAT.h"

#include <QFileInfo>
#include <QUrlQuery>

#include <sys/stat.h>

namespace torka::edoc::sat {
namespace {

using testing::kChaveSat;
using testing::kCookieSat;
using testing::kRegrasSat;
using testing::ManagerEmProcesso;
using testing::SatTest;
using testing::ServidorManagerTeste;

class Impressora : public ShellArquivos {
public:
    bool abre(const QString&) override { return false; }
    bool imprime(const QString& arquivo) override
    {
        impressos << arquivo;
        return true;
    }
    QStringList impressos;
};

class TSATTest : public SatTest {
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        DefineShell(&shell);
    }
    void TearDown() override
    {
        DefineShell(nullptr);
        SatTest::TearDown();
    }
    // The coupon's point of sale as the manager hands it to the send.
    db::Query& ParametrosPDV(int idCupom)
    {
        pdv.Close();
        pdv.SQL().SetText(QStringLiteral("SELECT P.FORMA_IMPRESSAO, P.NFCE_IMPRESSORA FROM TORKA_PDV.PDV P, TORKA_PDV.CUPOM C "
                                         "WHERE C.SEQUENCIAL_PDV = P.SEQUENCIAL_PDV AND C.ID_CUPOM = %1")
                              .arg(idCupom));
        pdv.Open();
        return pdv;
    }
    QStringList TX2(int idCupom)
    {
        TSAT sat(idCupom, TTipoConexao::tcDBE);
        TNFCe cfe;
        cfe.id_NFCe = idCupom;
        sat.GerarTX2Sat(0, cfe, ParametrosPDV(idCupom), nullptr);
        pdv.Close();
        return cfe.NFCe;
    }
    QString Recusa(int idCupom, TTipoConexao tipo = TTipoConexao::tcDBE)
    {
        try {
            TSAT sat(idCupom, tipo);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(aceito)");
    }
    Impressora shell;
    db::Query pdv;
};

TEST(TF_SAT, ReplaceCaracteresTakesTheAccentsOffWithoutChangingTheLength)
{
    const struct {
        const char16_t* de;
        const char16_t* para;
    } casos[] = {
        {u"Conceição Ümbria nº 5", u"Conceicao Umbria n. 5"},
        {u"ë é è ê", u"e e e e"},
        {u"ÁÀÂÃ ÉÈÊË ÍÌÎ ÓÒÔÕ ÚÙÛÜ Ç", u"AAAA EEEE III OOOO UUUU C"},
        {u"1ª via ñ ß", u"1. via ñ ß"},
    };
    for (const auto& c : casos) {
        const QString de = QString::fromUtf16(c.de);
        EXPECT_EQ(TF_SAT::ReplaceCaracteres(de), QString::fromUtf16(c.para));
        EXPECT_EQ(TF_SAT::ReplaceCaracteres(de).size(), de.size());
    }
}

TEST_F(TSATTest, SetUpRefusesInOrderWithItsMessages)
{
    const QString parametros =
        QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
    const struct {
        int cupom;
        const char* muda;
        const char* desfaz;
        QString mensagem;
    } casos[] = {
        {1001, "UPDATE TORKA_PDV.PDV SET SAT_PORTA = NULL", "UPDATE TORKA_PDV.PDV SET SAT_PORTA = '1'", parametros},
        {1001, "UPDATE TORKA_PDV.PDV SET SAT_IP = ' '", "UPDATE TORKA_PDV.PDV SET SAT_IP = '127.0.0.1'", parametros},
        {1001, "UPDATE TORKA_PDV.PDV SET SAT_IP = '127.0.0.1/x?'", "UPDATE TORKA_PDV.PDV SET SAT_IP = '127.0.0.1'",
         QStringLiteral("O endereço do SAT informado na Tela Parametros de PDV, aba SAT, é inválido: 127.0.0.1/x?:1")},
        {1001, "UPDATE TORKA_PDV.PDV SET SAT_PORTA = '80/a'", "UPDATE TORKA_PDV.PDV SET SAT_PORTA = '1'",
         QStringLiteral("O endereço do SAT informado na Tela Parametros de PDV, aba SAT, é inválido: 127.0.0.1:80/a")},
        {1001, "UPDATE TORKA_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL, CNPJ_SOFTWARE_HOUSE = NULL",
         "UPDATE TORKA_PDV.PARAMETROS SET SAT_DELIMITADOR = '|', CNPJ_SOFTWARE_HOUSE = '16716114000172'",
         QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
                        "torka_pdv.parametros campo sat_delimitador.")},
        {1001, "UPDATE TORKA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL",
         "UPDATE TORKA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '16716114000172'",
         QStringLiteral("O CNPJ da Software House não está parametrizado.")},
        {1001, "UPDATE TORKA_PDV.PDV SET SAT_VERSAO = NULL", "UPDATE TORKA_PDV.PDV SET SAT_VERSAO = '0.08'",
         QStringLiteral("A versão do SAT utilizado não está parametrizada.")},
        {1001, "DELETE FROM TORKA_PDV.PARAMETRO_EMPRESA",
         "INSERT INTO TORKA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, SAT_ID_MODELO_DOCUMENTO) VALUES (1, 59)",
         QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado.")},
        {1001, "UPDATE TORKA_PDV.PDV SET SAT_SIGN_AC = NULL",
         "UPDATE TORKA_PDV.PDV SET SAT_SIGN_AC = 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT'",
         QStringLiteral("A assinatura do SAT não está parametrizada.")},
        {1003, "SELECT 1 FROM DUAL", "SELECT 1 FROM DUAL",
         QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.")},
        {1002, "UPDATE TORKA_PDV.CIDADE SET NOME = NULL", "UPDATE TORKA_PDV.CIDADE SET NOME = 'PRESIDENTE PRUDENTE'",
         QStringLiteral("O município do cliente não foi informado. Por favor verifique se o município está informado no "
                        "cadastro do cliente.")},
        {1002, "UPDATE TORKA_PDV.CLIENTE SET BAIRRO = NULL, ENDERECO = NULL",
         "UPDATE TORKA_PDV.CLIENTE SET BAIRRO = 'Centro', ENDERECO = 'Rua São João'",
         QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro "
                        "do cliente.")},
        {1002, "UPDATE TORKA_PDV.CLIENTE SET ENDERECO = NULL", "UPDATE TORKA_PDV.CLIENTE SET ENDERECO = 'Rua São João'",
         QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
                        "cadastro do cliente.")},
    };
    for (const auto& c : casos) {
        ExecutaComoDono(QString::fromUtf8(c.muda));
        EXPECT_EQ(Recusa(c.cupom), c.mensagem) << c.muda;
        ExecutaComoDono(QString::fromUtf8(c.desfaz));
    }
    // The anonymous coupon passes without any customer address; both connections read the same.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CIDADE SET NOME = NULL, UF = NULL"));
    EXPECT_EQ(Recusa(1001), QStringLiteral("(aceito)"));
    EXPECT_EQ(Recusa(1001, TTipoConexao::tcBDE), QStringLiteral("(aceito)"));
    EXPECT_EQ(Recusa(1002, TTipoConexao::tcBDE).left(23), QStringLiteral("A UF do cliente não foi"));
}

TEST_F(TSATTest, PointOfSaleConstructorChecksOnlyTheAddress)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL"));
    TSAT sat(10.0);
    EXPECT_EQ(sat.NomeImpressora(), QStringLiteral("Caixa 1"));
    EXPECT_EQ(sat.Serie(), QStringLiteral("900004019"));
    EXPECT_EQ(sat.FormaImpressao(), QStringLiteral("E"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET SAT_PORTA = NULL WHERE SEQUENCIAL_PDV = 11"));
    EXPECT_THROW(TSAT(11.0), Exception);
}

// The anonymous coupon in environment 2 (data/sat/cupom_anonimo.tx2, line by line): the fixed
// test identifiers, no customer tags, the item and payment rules, the server's printer.
TEST_F(TSATTest, AnonymousCouponTX2)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/sat/cupom_anonimo.tx2")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList linhas = TX2(1001);
    for (qsizetype i = 0; i < std::max(esperado.size(), linhas.size()); ++i)
        ASSERT_EQ(linhas.value(i), esperado.value(i)) << "line " << i + 1;
}

TEST_F(TSATTest, IdentifiedCustomerAndProductionIdentifiers)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '562.377.111.111' WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET FORMA_IMPRESSAO = 'P'"));
    const QStringList linhas = TX2(1002);
    const QStringList cabecalho = linhas.mid(3, linhas.indexOf(QStringLiteral("SALVAR")) - 3);
    EXPECT_EQ(cabecalho, (QStringList{"VERSAODADOSENT_A03=0.08", "CNPJ_B11=16716114000172",
                                      "SIGNAC_B12=SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT", "NUMEROCAIXA_B14=010",
                                      "CNPJ_C02=12345678000195", "IE_C12=562377111111", "IM_C13=", "CREGTRIBISSQN_C15=",
                                      "INDRATISSQN_C16=N", "CNPJ_E02=", "CPF_E03=12345678909",
                                      "XNOME_E04=Jose da Conceicao", "XLGR_G02=Rua Sao Joao", "NRO_G03=S/N",
                                      "XBAIRRO_G05=Centro", "XMUN_G06=Presidente Prudente", "UF_G07=SP",
                                      "VCFELEI12741_W22=0.80"}));
    // A customer of a foreign state carries neither document; a company's CNPJ goes in E02.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CIDADE SET UF = 'EX'"));
    EXPECT_FALSE(TX2(1002).join(u'\n').contains(QStringLiteral("CPF_E03")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CIDADE SET UF = 'SP'"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET CPF = '61585865000151' WHERE ID_CUPOM = 1002"));
    EXPECT_TRUE(TX2(1002).contains(QStringLiteral("CNPJ_E02=61585865000151")));
}

TEST_F(TSATTest, SendPostsTheTX2QueriesWritesAndPrints)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    TSAT sat(1001, TTipoConexao::tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = 1001;
    const edoc_kit::TRetornoManager r = sat.enviarCFESat(0, cfe, ParametrosPDV(1001), nullptr);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("100"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Autorizado o uso da CFe pelo SAT."));
    EXPECT_EQ(r.chaveAcesso, kChaveSat);
    EXPECT_EQ(sat.protocolo(), QStringLiteral("000123"));
    const QString tx2 = cfe.NFCe.join(QStringLiteral("\r\n"));
    EXPECT_EQ(SatTest::Posts(servidor, QStringLiteral("/ManagerAPIWeb/nfce/envia")), QStringList{CodificaURL(tx2)});
    QStringList gets;
    for (const auto& req : servidor.requests()) {
        if (req.method == "GET")
            gets << req.path + QLatin1Char('?') + req.rawQuery;
        EXPECT_EQ(req.header("Content-Encoding"), QByteArray("UFT-8"));
    }
    EXPECT_EQ(gets, (QStringList{"/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=1001",
                                 "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + kChaveSat +
                                     "&Url=0&ModoImpressao=impressora&Impressora=Caixa+1&quantidade=1"}));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                  "SELECT SITUACAO || '|' || CHAVE_ACESSO || '|' || NUMERO_DOCUMENTO || '|' || SERIE_NFE || '|' || "
                  "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = 1001")),
              QStringLiteral("A|") + kChaveSat + QStringLiteral("|123|900004019|19/12/2026 14:32:05"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT TXT2 FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = 1001")), tx2);
    EXPECT_TRUE(shell.impressos.isEmpty());
}

TEST_F(TSATTest, SendRepliesThatAreNotASaleRaiseAndQueryNothing)
{
    const QString prefixo = QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r");
    const struct {
        QByteArray resposta;
        QString mensagem;
    } casos[] = {
        {testing::LeDadoManager(QStringLiteral("sat/envia_06010.txt")),
         QStringLiteral("Problema ao Enviar CFe ao SAT: 000124||06010|Erro de validação do conteúdo.|")},
        {testing::LeDadoManager(QStringLiteral("sat/excecao.txt")), QStringLiteral(" O SAT não respondeu à solicitação")},
        {QByteArray(), QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT")},
        {QByteArray("06000 sem delimitador"),
         QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do "
                        "Delimitador configurado no NeverStop, por favor verifique.")},
    };
    for (const auto& c : casos) {
        ManagerEmProcesso manager(kCookieSat, kRegrasSat);
        manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/envia"), QString(), c.resposta);
        TSAT sat(1001, TTipoConexao::tcDBE, manager.Transporte());
        TNFCe cfe;
        cfe.id_NFCe = 1001;
        try {
            sat.enviarCFESat(0, cfe, ParametrosPDV(1001), nullptr);
            ADD_FAILURE() << "no error for " << c.resposta.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), prefixo + c.mensagem);
        }
        EXPECT_EQ(manager.Caminhos(), QStringList{QStringLiteral("/ManagerAPIWeb/nfce/envia")});
        EXPECT_EQ(Situacao(1001), QStringLiteral("D"));
    }
}

TEST_F(TSATTest, ConsultMapsTheStatusAndKnowsAnUnknownCouponInAnyCase)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    {
        TSAT sat(1004, TTipoConexao::tcDBE);
        const edoc_kit::TRetornoManager r = sat.ConsultarCFeSAT();
        EXPECT_EQ(r.situacao + r.codigoRetorno + r.descricaoRetorno,
                  QStringLiteral("C101Cancelamento Homologado pelo SAT."));
        EXPECT_EQ(sat.DataEmissao() + QLatin1Char(' ') + sat.HoraEmissao(), QStringLiteral("19/12/2026 14:40:10"));
        EXPECT_EQ(sat.numeroCupom(), QStringLiteral("123"));
        EXPECT_EQ(Situacao(1004), QStringLiteral("C"));
    }
    for (const char* texto : {"nenhum registro foi encontrado", "NENHUM REGISTRO FOI ENCONTRADO",
                              "Erro|Nenhum Registro Foi Encontrado para o filtro|"}) {
        ManagerEmProcesso manager(kCookieSat, kRegrasSat);
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline"), QString(), texto);
        TSAT sat(1002, TTipoConexao::tcDBE, manager.Transporte());
        try {
            sat.ConsultarCFeSAT();
            ADD_FAILURE() << texto;
        } catch (const TRegistroNaoEncontrado& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
        }
    }
    // Another status leaves the outcome without a state, and the row as it was.
    ManagerEmProcesso manager(kCookieSat, kRegrasSat);
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline"), QString(),
                     "CFe1|x|06098|0|2026-12-19|10:00:00|9|s|c|SAT em processamento.|");
    TSAT sat(1002, TTipoConexao::tcDBE, manager.Transporte());
    EXPECT_EQ(sat.ConsultarCFeSAT().situacao, QString());
    EXPECT_EQ(Situacao(1002), QStringLiteral("D"));
}

TEST_F(TSATTest, CancellationMapsTheStatusAndWritesNothing)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    {
        TSAT sat(1004, TTipoConexao::tcDBE);
        const edoc_kit::TRetornoManager r = sat.CancelarCFESAT(kChaveSat, QStringLiteral("Cliente desistiu"));
        EXPECT_EQ(r.situacao, QStringLiteral("C"));
        EXPECT_EQ(r.descricaoRetorno, QStringLiteral("|Cupom cancelado com sucesso + conteúdo CF-eSAT cancelado.|"));
        EXPECT_EQ(SatTest::Posts(servidor, QStringLiteral("/ManagerAPIWeb/nfce/cancela")),
                  QStringList{QStringLiteral("chavenota%3D") + kChaveSat});
        EXPECT_EQ(Situacao(1004), QStringLiteral("A"));
    }
    ManagerEmProcesso manager(kCookieSat, kRegrasSat);
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/cancela"), QString(),
                     testing::LeDadoManager(QStringLiteral("sat/cancela_07002.txt")));
    TSAT sat(1004, TTipoConexao::tcDBE, manager.Transporte());
    const edoc_kit::TRetornoManager r = sat.CancelarCFESAT(kChaveSat, QString());
    EXPECT_EQ(r.situacao, QString());
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r07002: |Cupom inválido.|"));
}

TEST_F(TSATTest, PdfComesOnlyFromTheSatServerIntoAPrivateFileAndIsPrinted)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    TSAT sat(1005, TTipoConexao::tcDBE);
    const QString url = sat.ImprimirCFE(kChaveSat);
    EXPECT_EQ(url, servidor.base() + QStringLiteral("/ManagerAPIWeb/pdf/") + kChaveSat + QStringLiteral(".pdf"));
    ASSERT_EQ(shell.impressos.size(), 1);
    const QString arquivo = shell.impressos[0];
    EXPECT_EQ(QFileInfo(arquivo).fileName(), kChaveSat.mid(3) + QStringLiteral(".pdf"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    for (const QString& outra : {QStringLiteral("http://127.0.0.2:%1/x.pdf").arg(servidor.port()),
                                 QStringLiteral("file:///etc/passwd"), QStringLiteral("https://127.0.0.1:%1/x.pdf").arg(servidor.port())}) {
        ManagerEmProcesso manager(kCookieSat, kRegrasSat);
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QString(), outra.toUtf8());
        TSAT outro(1005, TTipoConexao::tcDBE, manager.Transporte());
        EXPECT_THROW(outro.ImprimirCFE(kChaveSat), Exception) << outra.toStdString();
        EXPECT_EQ(manager.Caminhos().size(), 1) << "nothing fetched from " << outra.toStdString();
    }
    EXPECT_EQ(shell.impressos.size(), 1);
}

TEST_F(TSATTest, CookieValuesAreSealedAndCheckedBeforeAnythingIsSent)
{
    for (const char* coluna : {"CNPJ", "GRUPO", "USUARIO", "SENHA"})
        EXPECT_TRUE(system::EstaSelado(
            Valor(QStringLiteral("SELECT %1 FROM TORKA_PDV.SAT_SERVIDOR").arg(QString::fromLatin1(coluna))).AsString()))
            << coluna;
    ManagerEmProcesso manager(kCookieSat, kRegrasSat);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.SAT_SERVIDOR SET GRUPO = '%1'")
                        .arg(system::SelaSegredo(QStringLiteral("g1&usuario=outro"), QStringLiteral("SAT_GRUPO"))));
    TSAT quebra(1004, TTipoConexao::tcDBE, manager.Transporte());
    EXPECT_THROW(quebra.ConsultarCFeSAT(), Exception);
    // A value sealed for another column does not open.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.SAT_SERVIDOR SET GRUPO = SENHA"));
    TSAT trocado(1004, TTipoConexao::tcDBE, manager.Transporte());
    EXPECT_THROW(trocado.ConsultarCFeSAT(), Exception);
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_PDV.SAT_SERVIDOR"));
    TSAT sem(1004, TTipoConexao::tcDBE, manager.Transporte());
    EXPECT_THROW(sem.ConsultarCFeSAT(), Exception);
    EXPECT_TRUE(manager.Caminhos().isEmpty());
}

} // namespace
} // namespace torka::edoc::sat
