// The MDF-e road of the kit-mode manager on the test database, the MDF-e component signing with
// the test certificate and answered by the authority's stand-in in process (SefazMDFeTeste.h):
// the TX2 against its golden text and converted by the kit, the send in the grid's order under
// one batch number, the reply's states, contingency, the resolve, cancellation, closing, the
// driver through the e-document server, the checks; the send run twice at once and killed after
// its claim in processes of this program; the page opened on the screen offscreen.
#include "../MDFeTeste.h"
#include "SefazMDFeTeste.h"
#include "tests/platform/edoc_kit/ServidorSmtpTeste.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/mdfe/MDFeKit.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/TX2.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/ui/Containers.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

// The texts of the failures as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace torka::edoc {
namespace {

using testing::kChave101;
using testing::kChave102;
using testing::MDFeTest;
using testing::SefazMDFe;

// The access key's check digit (modulus 11, weights 2 to 9 from the right).
int DigitoChave(const QString& chave43)
{
    int soma = 0;
    for (int i = 0; i < chave43.size(); ++i)
        soma += chave43.at(chave43.size() - 1 - i).digitValue() * (2 + i % 8);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// The golden file's text; with TORKA_GRAVA_DOURADOS set the actual text is written over it first.
QString DadoKitMDFe(const char* nome, const QString& atual = {})
{
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_DOURADOS") && !atual.isEmpty()) {
        QFile g(test::sourcePath(QStringLiteral("tests/edoc/kit/dados/")) + QString::fromLatin1(nome));
        if (g.open(QIODevice::WriteOnly))
            g.write(atual.toUtf8());
    }
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/kit/dados/")) + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// Manifest 103: a complete CIOT (so no hiring party), two trailers, no toll voucher.
const char* const kManifesto103[] = {
    "INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, CHAVE_ACESSO, EMITENTE_CNPJ, TIPO_AMBIENTE, "
    "TIPO_EMITENTE, CHAVE_ACESSO_DIGITO, MODALIDADE_TRANSPORTE, MODELO_CODIGO_DOCUMENTO, DATA_EMISSAO, EMITENTE_UF_CODIGO_IBGE, "
    "EMITENTE_UF, EMITENTE_RAZAO_SOCIAL, EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_ENDERECO, EMITENTE_ENDERECO_NUMERO, "
    "EMITENTE_BAIRRO, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO_NOME, EMITENTE_CEP, TOTAL_QUANTIDADE_NFE, "
    "TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_UNIDADE_MEDIDA_CARGA, TOTAL_PESO_BRUTO_CARGA, RNTRC, SITUACAO_MDFE, FORMA_EMISSAO, "
    "SITUACAO_ENCERRAMENTO, UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO) "
    "VALUES (103, 1, 103, '1', '35261212345678000195580010000001031000001032', '12345678000195', 2, 1, 2, 1, '58', "
    "TO_DATE('2026-12-11 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 35, 'SP', 'FRIGORIFICO DEMO LTDA', '562000111119', "
    "'RODOVIA RAPOSO TAVARES', 'KM 561', 'DISTRITO INDUSTRIAL', 3541406, 'PRESIDENTE PRUDENTE', '19063000', 1, 1000, '01', "
    "1000, '1234567', 'D', 1, 'F', 'SP', 'SP', 0, 'TORKA 1.0')",
    "INSERT INTO TORKA_FIS.MDFE_VEICULO (ID_MDFE_VEICULO, ID_MDFE, ORDEM, CODIGO, PLACA, TARA, CAPACIDADEKG, OUTRO_PROPRIETARIO, "
    "TIPO_RODADO, TIPO_CARROCERIA, UF) VALUES (11, 103, 1, 'CV09', 'DEF2G34', 8000, 15000, 0, '03', '02', 'SP')",
    "INSERT INTO TORKA_FIS.MDFE_VEICULO (ID_MDFE_VEICULO, ID_MDFE, ORDEM, CODIGO, PLACA, TARA, CAPACIDADEKG, OUTRO_PROPRIETARIO, "
    "TIPO_CARROCERIA, UF) VALUES (12, 103, 2, 'RB10', 'GHI3J45', 6000, 25000, 0, '02', 'SP')",
    "INSERT INTO TORKA_FIS.MDFE_VEICULO (ID_MDFE_VEICULO, ID_MDFE, ORDEM, CODIGO, PLACA, TARA, CAPACIDADEKG, OUTRO_PROPRIETARIO, "
    "TIPO_CARROCERIA, UF) VALUES (13, 103, 4, 'RB11', 'JKL4M56', 6000, 25000, 0, '02', 'SP')",
    "INSERT INTO TORKA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, MUNICIPIO_CODIGO, MUNICIPIO_NOME) "
    "VALUES (11, 103, 3541406, 'PRESIDENTE PRUDENTE')",
    "INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) "
    "VALUES (11, 103, 3, 1, '35261099888777000166550010000012341000012343')",
    "INSERT INTO TORKA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) VALUES (11, 103, '98765', "
    "'11222333000181')",
    "INSERT INTO TORKA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ_CONTRATANTE, NOME_CONTRATANTE) VALUES (11, 103, "
    "'11222333000181', 'CONTRATANTE OCULTO PELO CIOT')",
    "INSERT INTO TORKA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (11, 103, 'PEDRO SOUZA', '98765432100')",
};

// Manifest 102 of the shared rows made whole for the kit, which holds every manifest to the
// MDF-e 3.00 schema: its issuer, process, vehicle, loading place, document and driver.
const char* const kManifesto102[] = {
    "UPDATE TORKA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = '58', EMITENTE_RAZAO_SOCIAL = 'FRIGORIFICO DEMO LTDA', "
    "EMITENTE_INSCRICAO_ESTADUAL = '562000111119', EMITENTE_ENDERECO = 'RODOVIA RAPOSO TAVARES', EMITENTE_ENDERECO_NUMERO = "
    "'KM 561', EMITENTE_BAIRRO = 'DISTRITO INDUSTRIAL', EMITENTE_MUNICIPIO_CODIGO = 3541406, EMITENTE_MUNICIPIO_NOME = "
    "'PRESIDENTE PRUDENTE', EMITENTE_CEP = '19063000', RNTRC = '1234567', UF_CARREGAMENTO_INICIAL = 'SP', "
    "UF_DESCARREGAMENTO_FINAL = 'SP', PROCESSO_EMISSAO = 0, PROCESSO_EMISSAO_VERSAO = 'TORKA 1.0' WHERE ID_MDFE = 102",
    "INSERT INTO TORKA_FIS.MDFE_VEICULO (ID_MDFE_VEICULO, ID_MDFE, ORDEM, CODIGO, PLACA, TARA, CAPACIDADEKG, OUTRO_PROPRIETARIO, "
    "TIPO_RODADO, TIPO_CARROCERIA, UF) VALUES (21, 102, 1, 'CV21', 'MNO5P67', 8000, 15000, 0, '03', '02', 'SP')",
    "INSERT INTO TORKA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, MUNICIPIO_CODIGO, MUNICIPIO_NOME) "
    "VALUES (21, 102, 3541406, 'PRESIDENTE PRUDENTE')",
    "INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) "
    "VALUES (21, 102, 3, 1, '35261099888777000166550010000012351000012359')",
    "INSERT INTO TORKA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (21, 102, 'ANA LIMA', '52998224725')",
};

class MDFeKitTest : public MDFeTest {
protected:
    void SetUp() override
    {
        MDFeTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        for (const char* sql : kManifesto103)
            ExecutaComoDono(QString::fromUtf8(sql));
        for (const char* sql : kManifesto102)
            ExecutaComoDono(QString::fromUtf8(sql));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("xml"))));
        sefaz.Configura(spd, dir.filePath(QStringLiteral("xml")));
        TelaMDFeKit t;
        t.log = [this](const QString& texto, const QColor& cor) {
            log << (cor == QColor(Qt::red) ? "[v] " : cor == QColor(Qt::darkGreen) ? "[g] " : "") + texto;
        };
        t.limparLog = [this] { log.clear(); };
        t.aviso = [this](const QString& texto) { avisos << texto; };
        t.erro = [this](const QString& texto) { erros << texto; };
        t.confirma = [](const QString&) { return true; };
        t.itemModo = [this] { return itemModo; };
        t.motivoContingencia = [this] { return motivo; };
        t.ordemGrade = [this] { return ordem; };
        t.selecionar = [this]() -> db::Query& {
            abrirSelecaoMDFeKit(selecao);
            selecao.Last();
            selecao.First();
            return selecao;
        };
        t.reabrir = [this](db::Dataset&) { ++reaberturas; };
        t.validaException = [](const QString& r) {
            if (validaExceptionSemRetornarExcecao(r))
                throw Exception(r);
        };
        t.dialogoCancelamento = [this](QString& j) {
            j = justificativa;
            return !justificativa.isEmpty();
        };
        kit = std::make_unique<MDFeKit>(spd, cliente, std::move(t));
        kit->contexto = [] { return Contexto(); };
    }
    db::Query& Seleciona(std::initializer_list<int> ids)
    {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, Variant(double(id)));
        abrirSelecaoMDFeKit(selecao);
        selecao.Last();
        selecao.First();
        return selecao;
    }
    QString Coluna(int id, const char* coluna)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT %1 FROM TORKA_FIS.MDFE WHERE ID_MDFE = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }
    QStringList TX2(int id, bool notas = true)
    {
        TMDFe m;
        m.id_mdfe = id;
        m.chave_acesso = Coluna(id, "CHAVE_ACESSO");
        gerarTX2MDFe(m, 7, Contexto(notas));
        return m.MDFe;
    }

    SefazMDFe sefaz;
    edoc_kit::TspdMDFe spd;
    ClienteManager cliente;
    std::unique_ptr<MDFeKit> kit;
    db::Query selecao;
    QStringList log, avisos, erros, ordem{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    int itemModo = 0, reaberturas = 0;
    QString motivo, justificativa;
};

// The children of an element, by name, in order.
QStringList Filhos(const xmlNode* no)
{
    QStringList v;
    for (const xmlNode* c = no ? no->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            v << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
    return v;
}

int Quantos(const xmlNode* no, const char* nome)
{
    int n = 0;
    for (const xmlNode* c = no ? no->children : nullptr; c; c = c->next)
        n += edoc_kit::Nome(c, nome) ? 1 : 0;
    return n;
}

TEST_F(MDFeKitTest, TheTX2MatchesItsGoldenTextsAndTheKitConvertsItInTheLayoutsOrder)
{
    // 101: two unloading municipalities, a seal, a trailer, a toll voucher, insurance, three
    // instalments, the technical notes in force; 103: a complete CIOT and two trailers, notes off.
    const QStringList t101 = TX2(101), t103 = TX2(103, false);
    EXPECT_EQ(t101.join(QLatin1Char('\n')) + QLatin1Char('\n'), DadoMDFe("manifesto_101.tx2"));
    EXPECT_EQ(t103.join(QLatin1Char('\n')) + QLatin1Char('\n'),
              DadoKitMDFe("manifesto_103.tx2", t103.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    EXPECT_EQ(t103.count(QStringLiteral("INCLUIRINFCIOT")), 1);
    EXPECT_EQ(t103.count(QStringLiteral("INCLUIRINFCONTRATANTE")), 0);
    EXPECT_EQ(t103.count(QStringLiteral("incluirveicReboque")), 2);

    struct Caso {
        int id;
        QStringList tx2;
        int municipios, reboques, ciot, contratantes, prazos;
        bool pix;
    };
    for (const Caso& c : {Caso{101, t101, 2, 1, 0, 0, 3, true}, Caso{103, t103, 1, 2, 1, 0, 0, false}}) {
        SCOPED_TRACE(c.id);
        const QString xml = spd.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\n") + c.tx2.join(QLatin1Char('\n')));
        const edoc_kit::XmlDoc doc = edoc_kit::LeXml(xml.toUtf8(), QStringLiteral("MDF-e"));
        const xmlNode* raiz = xmlDocGetRootElement(doc.get());
        ASSERT_TRUE(edoc_kit::Nome(raiz, "MDFe"));
        const xmlNode* inf = edoc_kit::Filho(raiz, "infMDFe");
        ASSERT_TRUE(inf);
        xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
        const QString chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(4);
        xmlFree(id);
        EXPECT_EQ(chave, Coluna(c.id, "CHAVE_ACESSO"));
        EXPECT_EQ(DigitoChave(chave.left(43)), chave.right(1).toInt());
        // The groups of infMDFe in the layout's order, whatever the order of the lines.
        QStringList grupos = Filhos(inf);
        grupos.removeDuplicates();
        const QStringList ordemLeiaute{QStringLiteral("ide"),     QStringLiteral("emit"),   QStringLiteral("infModal"),
                                       QStringLiteral("infDoc"),  QStringLiteral("seg"),    QStringLiteral("prodPred"),
                                       QStringLiteral("tot"),     QStringLiteral("lacres"), QStringLiteral("infAdic"),
                                       QStringLiteral("infRespTec")};
        qsizetype ultimo = -1;
        for (const QString& g : grupos) {
            const qsizetype p = ordemLeiaute.indexOf(g);
            ASSERT_GE(p, 0) << g.toStdString();
            EXPECT_GT(p, ultimo) << g.toStdString();
            ultimo = p;
        }
        EXPECT_EQ(Quantos(edoc_kit::Filho(inf, "infDoc"), "infMunDescarga"), c.municipios);
        const xmlNode* rodo = edoc_kit::Descendente(inf, "rodo");
        ASSERT_TRUE(rodo);
        EXPECT_EQ(Quantos(rodo, "veicReboque"), c.reboques);
        EXPECT_EQ(Quantos(edoc_kit::Filho(rodo, "infANTT"), "infCIOT"), c.ciot);
        EXPECT_EQ(Quantos(edoc_kit::Filho(rodo, "infANTT"), "infContratante"), c.contratantes);
        const xmlNode* pag = edoc_kit::Descendente(inf, "infPag");
        EXPECT_EQ(pag ? Quantos(edoc_kit::Descendente(pag, "infBanc"), "PIX") : 0, c.pix ? 1 : 0);
        EXPECT_EQ(pag ? Quantos(pag, "infPrazo") : 0, c.prazos);
        // Sizes as the layout gives them: the key, the CIOT's 12 digits, a 4-decimal weight.
        if (c.id == 103)
            EXPECT_EQ(edoc_kit::Texto(edoc_kit::Descendente(inf, "CIOT")), QStringLiteral("000000098765"));
        EXPECT_EQ(edoc_kit::Texto(edoc_kit::Descendente(inf, "qCarga")).section(u'.', 1).size(), 4);
    }
}

TEST_F(MDFeKitTest, TheSendGoesInTheGridsOrderUnderOneBatchAndWritesEachReply)
{
    struct Caso {
        const char* cStat;
        const char* situacao;
        const char* cor;
    };
    // 101 authorised, 102 denied, 103 in processing (204): each its own request, in the grid's order.
    sefaz.statusEnvio.insert(kChave102, QStringLiteral("110"));
    sefaz.statusEnvio.insert(QStringLiteral("35261212345678000195580010000001031000001032"), QStringLiteral("204"));
    ordem = {QStringLiteral("103"), QStringLiteral("101"), QStringLiteral("102")};
    kit->enviarMDFe(Seleciona({101, 102, 103}));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    const auto envios = sefaz.de("MDFeRecepcaoSinc");
    ASSERT_EQ(envios.size(), 3) << log.join(u'\n').toStdString();
    EXPECT_EQ(envios[0].chave, QStringLiteral("35261212345678000195580010000001031000001032"));
    EXPECT_EQ(envios[1].chave, kChave101);
    EXPECT_EQ(envios[2].chave, kChave102);
    // Each request a signed MDFe; one batch number for all three stored texts.
    QStringList lotes;
    for (int id : {101, 102, 103})
        lotes << Coluna(id, "ARQUIVO_TX2").section(u'\n', 1, 1);
    EXPECT_EQ(lotes.count(lotes[0]), 3) << lotes.join(u'|').toStdString();
    EXPECT_TRUE(envios[1].documento.contains("<Signature"));

    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || '/' || NUMERO_PROTOCOLO || '/' || TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"),
              QStringLiteral("A/") + SefazMDFe::NProt(kChave101) + QStringLiteral("/19/12/2026 10:31:00"));
    EXPECT_TRUE(Coluna(101, "ARQUIVO_MDFE").contains(QLatin1String("<mdfeProc")));
    EXPECT_EQ(Coluna(101, "USUARIO_TRANSMISSAO || FORMA_EMISSAO"), QStringLiteral("ANA1"));
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE"), QStringLiteral("G"));
    EXPECT_EQ(Coluna(103, "SITUACAO_MDFE"), QStringLiteral("P"));
    EXPECT_TRUE(Coluna(103, "ARQUIVO_MDFE").isEmpty()) << "no file, no XML";
    EXPECT_TRUE(log.contains(QStringLiteral("[g] MDFe: 000000101 : Resultado: 100  Autorizado o uso do MDF-e")))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[v] MDFe: 000000102 : Resultado: 110  Uso Denegado")));
    EXPECT_EQ(reaberturas, 1);

    // A send of manifests no longer typing stops at the check and sends nothing.
    kit->enviarMDFe(Seleciona({101}));
    EXPECT_EQ(sefaz.de("MDFeRecepcaoSinc").size(), 3);
    EXPECT_EQ(avisos.size(), 1);
}

TEST_F(MDFeKitTest, ContingencyNeedsItsReasonAndIsWrittenOnTheRow)
{
    itemModo = 1;
    kit->enviarMDFe(Seleciona({101}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ")});
    EXPECT_TRUE(sefaz.pedidos.isEmpty());
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("D"));

    motivo = QStringLiteral("Falha na internet");
    kit->enviarMDFe(Seleciona({101}));
    EXPECT_EQ(Coluna(101, "FORMA_EMISSAO || '/' || CONTINGENCIA_JUSTIFICATIVA || '/' || NVL2(CONTINGENCIA_DATA, 'd', '-')"),
              QStringLiteral("2/Falha na internet/d"));
    // The key takes emission type 2 and its check digit; the manifest sent carries them.
    QString contingencia = kChave101.left(43);
    contingencia[34] = u'2';
    contingencia += QString::number(edoc_kit::DigitoChaveAcesso(contingencia));
    EXPECT_EQ(Coluna(101, "CHAVE_ACESSO || '/' || CHAVE_ACESSO_DIGITO"), contingencia + u'/' + contingencia.right(1));
    ASSERT_EQ(sefaz.de("MDFeRecepcaoSinc").size(), 1);
    const QByteArray enviado = sefaz.de("MDFeRecepcaoSinc").front().documento;
    EXPECT_TRUE(enviado.contains("<tpEmis>2</tpEmis>")) << enviado.left(600).constData();
    EXPECT_TRUE(enviado.contains(("Id=\"MDFe" + contingencia + '"').toUtf8())) << enviado.left(600).constData();
    // The resolve works in normal mode only.
    kit->resolverLoteMDFe(Seleciona({101}));
    EXPECT_EQ(avisos.last(), QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
    EXPECT_TRUE(sefaz.de("MDFeConsulta").isEmpty());
    // A normal send clears them again.
    itemModo = 0;
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 101"));
    kit->enviarMDFe(Seleciona({101}));
    EXPECT_EQ(Coluna(101, "FORMA_EMISSAO || '/' || CONTINGENCIA_JUSTIFICATIVA || '/' || NVL2(CONTINGENCIA_DATA, 'd', '-')"),
              QStringLiteral("1//-"));
    EXPECT_EQ(Coluna(101, "CHAVE_ACESSO"), kChave101) << "back to normal the key is emission type 1 again";
}

TEST_F(MDFeKitTest, EveryManifestsLoadIsCheckedBeforeTheSend)
{
    // 102's load has a note still in processing; 101's load is settled. 102 is not the first row.
    ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 500 WHERE ID_MDFE = 102",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL <> 7001"});
    kit->enviarMDFe(Seleciona({101, 102}));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 102\rPossui nota(s) em que a "
                                        "situação não está Autorizada, Cancelada ou Contingência."));
    EXPECT_TRUE(sefaz.pedidos.isEmpty());
}

TEST_F(MDFeKitTest, ResolveReadsTheAuthoritysStateBackAndAnUnknownManifestGoesBackToTyping)
{
    ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 2 WHERE ID_MDFE IN (101, 102)"});
    sefaz.statusConsulta.insert(kChave102, QStringLiteral("217"));
    kit->resolverLoteMDFe(Seleciona({101, 102}));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || NUMERO_PROTOCOLO"), QStringLiteral("A") + SefazMDFe::NProt(kChave101));
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE || FORMA_EMISSAO"), QStringLiteral("D1"));
    EXPECT_EQ(sefaz.de("MDFeConsulta").size(), 2);
    // A resolve of manifests not in processing only warns.
    kit->resolverLoteMDFe(Seleciona({101}));
    EXPECT_EQ(avisos.last().left(60), QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!").left(60));
    EXPECT_EQ(sefaz.de("MDFeConsulta").size(), 2);
}

TEST_F(MDFeKitTest, CancellationAnswered135IsWrittenAndARefusalLeavesTheManifestInProcessing)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '935260000001011', "
                                   "DATA_AUTORIZACAO = SYSDATE WHERE ID_MDFE IN (101, 102)"));
    justificativa = QStringLiteral("Viagem cancelada pelo cliente");
    kit->gerenciaCancelamentoMDFe(Seleciona({101}));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || '/' || NUMERO_PROTOCOLO_CANCELAMENTO || '/' || JUSTIFICATIVA_CANCELAMENTO || '/' || "
                          "USUARIO_CANCELAMENTO || '/' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"),
              QStringLiteral("C/935260000055555/Viagem cancelada pelo cliente/ANA/19/12/2026 11:00:00"));
    const auto eventos = sefaz.de("MDFeRecepcaoEvento");
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(eventos[0].documento.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_TRUE(eventos[0].documento.contains("<xJust>Viagem cancelada pelo cliente</xJust>"));
    EXPECT_TRUE(log.contains(QStringLiteral("[g] Evento registrado e vinculado a MDF-e")));

    sefaz.statusEvento = QStringLiteral("218");
    try {
        kit->gerenciaCancelamentoMDFe(Seleciona({102}));
        FAIL() << "a refusal raises";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), SefazMDFe::Motivo(QStringLiteral("218")));
    }
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE || NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-')"), QStringLiteral("P-"));
    // Not confirmed: nothing is asked, nothing written; a closed manifest passes the check and
    // is then skipped with its warning.
    justificativa.clear();
    kit->gerenciaCancelamentoMDFe(Seleciona({102}));
    EXPECT_EQ(sefaz.de("MDFeRecepcaoEvento").size(), 2);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 102"));
    EXPECT_TRUE(kit->verificaSelecaoCancelamentoMDFe(Seleciona({102})));
    kit->cancelarMDFe(102, QStringLiteral("x"));
    EXPECT_EQ(avisos.last(), QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"));
    EXPECT_EQ(sefaz.de("MDFeRecepcaoEvento").size(), 2);
}

TEST_F(MDFeKitTest, ClosingIsReadBackByConsultAndWritesTheClosedState)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '935260000001011' "
                                   "WHERE ID_MDFE = 101"));
    sefaz.statusConsulta.insert(kChave101, QStringLiteral("132"));
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(101.0));
    InsereClausulaIn(1, Variant(102.0));
    kit->encerrarFacade();
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || '/' || NUMERO_PROTOCOLO_ENCERRAMENTO || '/' || USUARIO_ENCERRAMENTO || '/' || "
                          "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS')"),
              QStringLiteral("E/935260000099999/ANA/19/12/2026 18:05:00"));
    const auto eventos = sefaz.de("MDFeRecepcaoEvento");
    ASSERT_EQ(eventos.size(), 1) << "102 is typing: warned and not closed";
    EXPECT_TRUE(eventos[0].documento.contains("<tpEvento>110112</tpEvento>"));
    EXPECT_TRUE(eventos[0].documento.contains("<cUF>35</cUF><cMun>3541406</cMun>")) << eventos[0].documento.constData();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!")});
    EXPECT_TRUE(log.contains(QStringLiteral("[g] MDFe: 000000101 : Resultado: 132  Encerramento de MDF-e homologado")))
        << log.join(u'\n').toStdString();
}

TEST_F(MDFeKitTest, ASecondDriverGoesToTheAuthorisedManifestAndStopsAtTheOtherWithItsNameEncoded)
{
    QList<net::HttpRequest> servidor;
    ClienteManager comServidor([&servidor](const net::HttpRequest& r) {
        servidor << r;
        net::HttpResponse resposta;
        resposta.status = 200;
        resposta.body = "OK";
        return resposta;
    });
    ASSERT_EQ(comServidor.configurar(LeParametrosManager(1)), std::nullopt);
    TelaMDFeKit t;
    t.log = [this](const QString& texto, const QColor&) { log << texto; };
    t.limparLog = [this] { log.clear(); };
    t.aviso = [this](const QString& texto) { avisos << texto; };
    t.erro = [this](const QString& texto) { erros << texto; };
    t.selecionar = [this]() -> db::Query& { return Seleciona({101, 102}); };
    MDFeKit k(spd, comServidor, std::move(t));
    ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '935260000001011' WHERE ID_MDFE = 101",
                     "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) VALUES (950, "
                     "'JOSE & FILHOS=SA', 'F', '11144477735')",
                     "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (42, 'JOSE', 950)"});
    k.inserirCondutorMDFe(Variant(42));
    ASSERT_EQ(servidor.size(), 1);
    EXPECT_EQ(QUrl(servidor[0].url).path(), QStringLiteral("/ManagerAPIWeb/mdfe/inccond"));
    EXPECT_TRUE(servidor[0].body.contains("NomeCondutor=JOSE%20%26%20FILHOS%3DSA") ||
                servidor[0].body.contains("NomeCondutor=JOSE+%26+FILHOS%3DSA"))
        << servidor[0].body.constData();
    EXPECT_TRUE(servidor[0].body.contains("ChaveNota=" + kChave101.toLatin1()));
    EXPECT_EQ(Coluna(101, "(SELECT COUNT(*) FROM TORKA_FIS.MDFE_MOTORISTA M WHERE M.ID_MDFE = 101 AND M.CPF = '11144477735')"),
              QStringLiteral("1"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                                                 "situação \"Autorizada\"!")});
    EXPECT_EQ(Coluna(102, "(SELECT COUNT(*) FROM TORKA_FIS.MDFE_MOTORISTA M WHERE M.ID_MDFE = 102 AND M.CPF = '11144477735')"), QStringLiteral("0"));
    // An unknown employee reaches no server.
    k.inserirCondutorMDFe(Variant(4242));
    EXPECT_EQ(servidor.size(), 1);
    EXPECT_EQ(log.last(), QStringLiteral("Condutor 4242não localizado..."));
}

// Each event reaches the authority (the driver: the e-document server) with no transaction
// open on this connection, under a claim another workstation already reads, while that
// workstation writes; a manifest another workstation holds is left alone and told.
TEST_F(MDFeKitTest, EachEventIsSentOutsideAnyTransactionUnderTheManifestsClaim)
{
    ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '935260000001011' WHERE ID_MDFE = 101",
                     "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) VALUES (950, 'JOSE', 'F', "
                     "'11144477735')",
                     "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (42, 'JOSE', 950)"});
    QStringList durante;
    const net::Transport responde = spd.Transporte;
    spd.Transporte = [&](const net::HttpRequest& r) {
        durante << DuranteAChamada("MDFE", 101);
        return responde(r);
    };
    ClienteManager comServidor([&](const net::HttpRequest&) {
        durante << DuranteAChamada("MDFE", 101);
        net::HttpResponse resposta;
        resposta.status = 200;
        resposta.body = "OK";
        return resposta;
    });
    ASSERT_EQ(comServidor.configurar(LeParametrosManager(1)), std::nullopt);
    TelaMDFeKit t;
    t.log = [this](const QString& texto, const QColor&) { log << texto; };
    t.aviso = [this](const QString& texto) { avisos << texto; };
    t.erro = [this](const QString& texto) { erros << texto; };
    t.selecionar = [this]() -> db::Query& { return Seleciona({101}); };
    t.reabrir = [](db::Dataset&) {};
    t.dialogoCancelamento = [](QString& j) {
        j = QStringLiteral("Viagem cancelada pelo cliente");
        return true;
    };
    MDFeKit k(spd, comServidor, std::move(t));
    const QString fora = QStringLiteral("transacao=0 escrita=ok reservas=1");

    ReservaDeOutraEstacao("MDFE", 101);
    k.inserirCondutorMDFe(Variant(42));
    k.processarEncerramentoMDFe(101);
    k.cancelarMDFe(101, QStringLiteral("Viagem cancelada pelo cliente"));
    const QString recusa = QStringLiteral("A MDF-e 101 já está sendo processada por outra estação (estação caixa-02, "
                                          "processo 4321, usuário BETO, desde 19/12/2026 10:00:00). Aguarde o fim dessa "
                                          "operação e selecione a nota de novo.");
    EXPECT_EQ(avisos, QStringList(3, recusa));
    EXPECT_TRUE(durante.isEmpty());
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_NFE.RESERVA_DOCUMENTO"));

    k.inserirCondutorMDFe(Variant(42));
    EXPECT_EQ(durante, QStringList{fora});
    sefaz.statusConsulta.insert(kChave101, QStringLiteral("132"));
    durante.clear();
    k.processarEncerramentoMDFe(101);
    EXPECT_EQ(durante, QStringList(2, fora)) << "the event and the consult";
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("E"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 101"));
    durante.clear();
    k.cancelarMDFe(101, QStringLiteral("Viagem cancelada pelo cliente"));
    EXPECT_EQ(durante, QStringList{fora});
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("C"));
    EXPECT_EQ(Reservas(), QStringLiteral("0"));
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(MDFeKitTest, TheChecksOfTheActionsNameTheOffendingManifests)
{
    ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 101",
                     "UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 102",
                     "UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = NULL WHERE ID_MDFE = 103"});
    struct Caso {
        const char* nome;
        std::function<bool(db::Dataset&)> verifica;
        std::initializer_list<int> ids;
        bool passa;
        const char* aviso;
    };
    const Caso casos[] = {
        {"export", [&](db::Dataset& s) { return kit->verificaSelecaoExportaXMLMDFe(s); }, {101, 102}, true, ""},
        {"export vazio", [&](db::Dataset& s) { return kit->verificaSelecaoExportaXMLMDFe(s); }, {101, 103}, false,
         "O(s) MDFe(s) 103 selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou "
         "Cancelados! "},
        {"email", [&](db::Dataset& s) { return kit->verificaSelecaoReenviarEmailMDFe(s, false); }, {101, 102, 103}, false,
         "Para a(s) mdfe(s) 102,103 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes "
         "Autorizadas! "},
        {"email apos", [&](db::Dataset& s) { return kit->verificaSelecaoReenviarEmailMDFe(s, true); }, {102}, true, ""},
        {"cancelamento", [&](db::Dataset& s) { return kit->verificaSelecaoCancelamentoMDFe(s); }, {101, 102}, false,
         "Não é permitido o cancelamento da(s) MDFe(s) 102 pois somente é permitido o cancelamento de MDFe Autorizadas! "},
        {"nenhuma", [&](db::Dataset& s) { return kit->verificaSelecaoCancelamentoMDFe(s); }, {}, false,
         "Atenção! Selecione uma MDFe para prosseguir! "},
        {"observacoes", [&](db::Dataset& s) { return kit->verificaSelecaoObservacoesMDFe(s); }, {101}, false,
         "Somente é permitido alterar observações de MDFe em digitaçao!"},
        {"observacoes vazio", [&](db::Dataset& s) { return kit->verificaSelecaoObservacoesMDFe(s); }, {}, false,
         "Selecione um mdfe para prosseguir!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        avisos.clear();
        EXPECT_EQ(c.verifica(Seleciona(c.ids)), c.passa);
        EXPECT_EQ(avisos.value(0), QString::fromUtf8(c.aviso));
    }
}

TEST_F(MDFeKitTest, ANoteOrCTeIsHeldByAManifestNeitherTypingNorCancelled)
{
    // 101 lists note 7003 and CT-e 62.
    EXPECT_FALSE(documentoVinculadoMDFe(0, 7003)) << "typing";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 101"));
    EXPECT_TRUE(documentoVinculadoMDFe(0, 7003));
    EXPECT_TRUE(documentoVinculadoMDFe(62, 0));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 101"));
    EXPECT_FALSE(documentoVinculadoMDFe(0, 7003)) << "cancelled";
    EXPECT_FALSE(documentoVinculadoMDFe(0, 7001)) << "in no manifest";
}

TEST_F(MDFeKitTest, TheXmlIsExportedUnderItsKeyAndABadKeyWritesNothing)
{
    const QString pasta = dir.filePath(QStringLiteral("xml"));
    kit->exportarXmlMDFe(kChave101, pasta, QStringLiteral("<mdfeProc/>"));
    QFile f(QDir(pasta).filePath(kChave101 + QStringLiteral(".xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<mdfeProc/>"));
    EXPECT_THROW(kit->exportarXmlMDFe(QStringLiteral("../../etc/x"), pasta, QStringLiteral("<a/>")), Exception);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Problemas ao exportar XML!\r")));
}

TEST_F(MDFeKitTest, AnAuthorisedManifestIsMailedToEachFaAddressWithItsXmlAndDamdfe)
{
    test::ServidorSmtpTeste smtp(test::Pki().path("servidor.pem"), test::Pki().path("servidor.key"),
                                 QStringLiteral("starttls"));
    spd.EmailSettings.Raizes = test::Pki().path("ca.pem");
    ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', EMITENTE_ID_ENTIDADE = 901 WHERE ID_MDFE = 101",
                     "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                     "(1, 901, 'fiscal@rapido.com.br', 'FA')",
                     "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                     "(2, 901, 'frota@rapido.com.br', 'FA')",
                     "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                     "(3, 901, 'diretoria@rapido.com.br', 'FA')",
                     "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                     "(4, 901, 'vendas@rapido.com.br', 'VE')"});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %1, "
                                   "EMAIL_REMETENTE = 'mdfe@frigodemo.com.br', USUARIO_AUT_SMTP = 'mdfe', SENHA_EMAIL = '%2' "
                                   "WHERE CODIGO_EMPRESA = 1")
                        .arg(smtp.porta())
                        .arg(system::SelaSegredo(QStringLiteral("smtp-segredo"), QStringLiteral("SENHA_EMAIL"))));
    // The manifest's authorised XML, as a send leaves it.
    kit->enviarMDFe(Seleciona({102}));
    ASSERT_EQ(Coluna(102, "SITUACAO_MDFE"), QStringLiteral("A"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET ARQUIVO_MDFE = (SELECT ARQUIVO_MDFE FROM TORKA_FIS.MDFE "
                                   "WHERE ID_MDFE = 102) WHERE ID_MDFE = 101"));
    log.clear();
    ASSERT_TRUE(kit->verificaSelecaoReenviarEmailMDFe(Seleciona({101}), false));
    kit->gerenciaReenvioEmailsMDFe(Seleciona({101}), false);
    const auto mensagens = smtp.mensagens();
    ASSERT_EQ(mensagens.size(), 3) << log.join(u'\n').toStdString();
    QStringList para;
    for (const auto& m : mensagens) {
        para += m.para;
        EXPECT_TRUE(m.tls);
        EXPECT_EQ(m.autenticacao, (QStringList{QStringLiteral("mdfe"), QStringLiteral("smtp-segredo")}));
        EXPECT_TRUE(m.dados.contains(kChave101.toLatin1() + ".xml"));
        EXPECT_TRUE(m.dados.contains(kChave101.toLatin1() + ".pdf"));
    }
    para.sort();
    EXPECT_EQ(para, (QStringList{QStringLiteral("<diretoria@rapido.com.br>"), QStringLiteral("<fiscal@rapido.com.br>"),
                                 QStringLiteral("<frota@rapido.com.br>")}));
    EXPECT_TRUE(log.contains(QStringLiteral("[g] ! MDFe: 101 ! Destinatário :frota@rapido.com.br")))
        << log.join(u'\n').toStdString();
}

// The send of TORKA_TESTE_MDFEKIT_IDS in a process of this program, stopping at the claim when
// TORKA_TESTE_MDFEKIT_PAUSA says so; each key the stand-in received goes to TORKA_TESTE_MDFEKIT_ENVIOS.
std::unique_ptr<QProcess> Filho(const QString& base, const QString& chaves, const QString& envios, const QString& pausa = {})
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QStringLiteral("TORKA_TESTE_MDFEKIT_BASE"), base);
    env.insert(QStringLiteral("TORKA_TESTE_MDFEKIT_CHAVES"), chaves);
    env.insert(QStringLiteral("TORKA_TESTE_MDFEKIT_ENVIOS"), envios);
    env.insert(QStringLiteral("TORKA_TESTE_MDFEKIT_IDS"), QStringLiteral("101,102"));
    env.insert(QStringLiteral("TORKA_TESTE_MDFEKIT_PAUSA"), pausa);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
             {QStringLiteral("--gtest_filter=MDFeKitFilho.EnviaOsManifestosDoAmbiente")});
    return p;
}

TEST_F(MDFeKitTest, TwoSendsAtOnceSendEachManifestOnceAndOneKilledAfterItsClaimLeavesItForTheResolve)
{
    const QString chaves = dir.filePath(QStringLiteral("chaves/segredos.chave"));
    const QString envios = dir.filePath(QStringLiteral("envios.txt"));
    auto a = Filho(path, chaves, envios), b = Filho(path, chaves, envios);
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    QFile f(envios);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList enviadas = QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    enviadas.sort();
    EXPECT_EQ(enviadas, (QStringList{kChave101, kChave102}));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE") + Coluna(102, "SITUACAO_MDFE"), QStringLiteral("AA"));

    // Killed after its first claim: nothing reached the authority, the manifest waits in "P".
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE IN (101, 102)"));
    f.close();
    QFile::remove(envios);
    auto p = Filho(path, chaves, envios, QStringLiteral("mdfe-reservada"));
    QByteArray saida;
    while (!saida.contains("PAUSA mdfe-reservada")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    p->kill();
    p->waitForFinished();
    EXPECT_FALSE(QFile::exists(envios));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || USUARIO_TRANSMISSAO"), QStringLiteral("PANA"));
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE"), QStringLiteral("D"));
    // This workstation's send leaves the claimed one out; the resolve settles it.
    kit->enviarMDFe(Seleciona({102}));
    EXPECT_EQ(sefaz.de("MDFeRecepcaoSinc").size(), 1);
    kit->resolverLoteMDFe(Seleciona({101}));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));
    EXPECT_EQ(sefaz.de("MDFeRecepcaoSinc").size(), 1) << "the resolve consults, it does not send again";
}

// The fixture's TX2 context, for the child process.
struct ContextoDoTeste : MDFeTest {
    using MDFeTest::Contexto;
};

TEST(MDFeKitFilho, EnviaOsManifestosDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_MDFEKIT_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the send test";
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_MDFEKIT_CHAVES"));
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    QTemporaryDir pasta;
    SefazMDFe sefaz;
    edoc_kit::TspdMDFe spd;
    sefaz.Configura(spd, pasta.path());
    const QString envios = qEnvironmentVariable("TORKA_TESTE_MDFEKIT_ENVIOS");
    const auto responde = spd.Transporte;
    spd.Transporte = [&](const net::HttpRequest& r) {
        net::HttpResponse resposta = responde(r);
        if (sefaz.pedidos.last().servico == u"MDFeRecepcaoSinc") {
            QFile f(envios);
            f.open(QIODevice::Append);
            f.write(sefaz.pedidos.last().chave.toLatin1() + '\n');
        }
        return resposta;
    };
    ClienteManager cliente;
    TelaMDFeKit t;
    t.aviso = [](const QString&) {};
    t.ordemGrade = [] { return QStringList{QStringLiteral("101"), QStringLiteral("102")}; };
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_MDFEKIT_PAUSA");
    MDFeKit kit(spd, cliente, std::move(t));
    kit.contexto = [] { return ContextoDoTeste::Contexto(); };
    kit.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    LimpaClausulaIn(1);
    for (const QString& id : qEnvironmentVariable("TORKA_TESTE_MDFEKIT_IDS").split(QLatin1Char(',')))
        InsereClausulaIn(1, Variant(id.toDouble()));
    db::Query q;
    abrirSelecaoMDFeKit(q);
    q.Last();
    q.First();
    kit.enviarLoteMDFe(q);
}

TEST_F(MDFeKitTest, ThePageOpensOnTheClosedManifestsWithItsModesAndShowsItsButtons)
{
    TF_eDoc_Nativo tela(nullptr, net::Transport{});
    sefaz.Configura(tela.spdMDFe, dir.filePath(QStringLiteral("xml")));
    tela.statusKit.mdfe = [&tela] { return tela.spdMDFe.StatusDoServicoMDFe(); };
    LimpaClausulaIn(16);
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    tela.gerenciarMDFe();

    InsereClausulaIn(16, Variant(101.0));
    InsereClausulaIn(16, Variant(103.0));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(tela.Q_MDFe.RecordCount(), 2);
        EXPECT_EQ(tela.tela->comboModo->count(), 2);
        EXPECT_EQ(tela.tela->comboModo->itemText(1), QStringLiteral("Contingência"));
        EXPECT_EQ(tela.tela->LblDanfeDacte->text(), QStringLiteral("DAMDFE"));
        EXPECT_TRUE(tela.tela->btnEncerra->isVisibleTo(&tela));
        EXPECT_FALSE(tela.tela->btnInutiliza->isVisibleTo(&tela));
        EXPECT_EQ(tela.tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        EXPECT_TRUE(tela.abaMDFeAtiva());
        // The screen's "Envia" on this page: the marked rows under key 1, in the list's order.
        tela.tela->btnEnvia->Click();
        EXPECT_EQ(sefaz.de("MDFeRecepcaoSinc").size(), 2);
        EXPECT_EQ(tela.Q_MDFe.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString(), QStringLiteral("A"));
        // Marking the list again leaves a transaction it did not open alone.
        db::Database& base = *db::Database::Find(QStringLiteral("Data_Base"));
        base.StartTransaction();
        tela.reabrirSelecaoMDFe(*tela.selecionarMDFe());
        EXPECT_TRUE(base.InTransaction());
        base.Rollback();
        tela.marcarTodosMDFe(0);
        EXPECT_EQ(tela.selecionarMDFe()->RecordCount(), 0);
        tela.inverterSelecaoMDFe();
        EXPECT_EQ(tela.selecionarMDFe()->RecordCount(), 2);
        form.Close();
    });
    tela.gerenciarMDFe();
    EXPECT_EQ(Coluna(103, "SITUACAO_MDFE"), QStringLiteral("A"));
}

TEST_F(MDFeKitTest, ALoadOrTripShowsItsClosedManifestsUnmarked)
{
    TF_eDoc_Nativo tela(nullptr, net::Transport{});
    ui::PageControl* paginas = tela.tela->PageControl1;
    paginas->setTabVisible(paginas->indexOf(tela.tela->TabSheetMDFe), false);
    tela.verificarMDFeViagem(500, 0);
    EXPECT_FALSE(paginas->isTabVisible(paginas->indexOf(tela.tela->TabSheetMDFe))) << "no manifest of load 500 yet";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 500 WHERE ID_MDFE = 102"));
    tela.verificarMDFeViagem(500, 0);
    EXPECT_TRUE(paginas->isTabVisible(paginas->indexOf(tela.tela->TabSheetMDFe)));
    ASSERT_EQ(tela.Q_MDFe.RecordCount(), 1);
    EXPECT_EQ(tela.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), 102);
    EXPECT_EQ(tela.Q_MDFe.FieldByName(QStringLiteral("SEL")).AsInteger(), 0);
    // The trip's CT-e 62 is carried by 101.
    tela.habilitaEdocViagem(0, 62);
    ASSERT_EQ(tela.Q_MDFe.RecordCount(), 1);
    EXPECT_EQ(tela.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), 101);
}

} // namespace
} // namespace torka::edoc
