// The buttons of every tab of the kit-mode manager: the print run as a table of states, modes,
// print settings and the cancelled stamp with their closing messages (NFS-e through the server
// stand-in), merged PDFs checked by qpdf and named once per run, the NF-e preview through the
// kit's DANFE (its XML taken from the kit's folder when the note has none), the XML export of
// NF-e, the voiding facade per tab and the voiding through the NF-e component against the
// authority's stand-in, the CT-e cancellation's insurance step.
#include "../EdocFixture.h"
#include "../ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/facades/FacadesKit.h"
#include "edoc/kit/nfse/NFSeKit.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "edoc/server/ClienteManager.h"
#include "tests/platform/edoc_kit/KitTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace torka::edoc {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;

const QString kChave = QStringLiteral("35241212345678000195550010000012351123456797");

QString NotaAutorizada() { return QString::fromUtf8(test::DadoKit(QStringLiteral("danfe/nfe-autorizada.xml"))); }

class FacadesKitTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono({"INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, "
                         "FORMA_EMISSAO) VALUES (8801, 123, '1', 'A', 1, 1)",
                         "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, "
                         "FORMA_EMISSAO) VALUES (8802, 124, '1', 'D', 1, 1)",
                         "INSERT INTO TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC (CODIGO_EMPRESA, NFE_TARJA_CANCELADA, "
                         "IMPRIME_DOCUMENTO_PDF) VALUES (1, 0, 0)"});
    }
    void Selecao(db::Query& q, const QString& ids)
    {
        q.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL "
                                       "WHERE ID_NOTA_FISCAL IN (%1) ORDER BY ID_NOTA_FISCAL")
                            .arg(ids));
        q.Open();
    }
    ImpressaoKit Impressao()
    {
        ImpressaoKit k([this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
                       [this](const MensagemFinal& m) { mensagens << m.texto; });
        k.imprimeArquivo = [this](const QString& a) { impressos << a; return true; };
        k.abreArquivo = [this](const QString& a) { abertos << a; return true; };
        k.conferenciaNFSe = [this](bool naTela) { conferencias << (naTela ? "tela" : "impressora"); };
        k.conferenciaNFe = [this](const QStringList& titulo, bool) { conferencias << titulo.join(QString()); };
        return k;
    }
    // The pages of a PDF read by qpdf (0 when it cannot be read).
    static int PaginasPdf(const QString& arquivo)
    {
        try {
            QPDF pdf;
            pdf.processFile(QFile::encodeName(arquivo).constData());
            return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return 0;
        }
    }
    QStringList log, mensagens, impressos, abertos, conferencias;
};

TEST_F(FacadesKitTest, QuaisDocumentosImprimem)
{
    struct Caso {
        TipoAba tipo;
        const char* situacao;
        int forma;
        bool imprime;
    };
    for (const Caso& c : {Caso{TipoAba::NFe, "A", 1, true}, Caso{TipoAba::NFe, "C", 1, false}, Caso{TipoAba::NFe, "D", 5, true},
                          Caso{TipoAba::NFSe, "D", 1, false}, Caso{TipoAba::CTe, "C", 1, true}, Caso{TipoAba::CTe, "P", 1, false},
                          Caso{TipoAba::MDFe, "E", 1, true}, Caso{TipoAba::MDFe, "D", 1, false}, Caso{TipoAba::NFe, "", 1, false}})
        EXPECT_EQ(documentoImprimivel(c.tipo, QString::fromLatin1(c.situacao), c.forma), c.imprime) << c.situacao << c.forma;
    // Two runs within one second get files of their own.
    EXPECT_NE(nomeArquivoMesclado(QStringLiteral("Danfe")), nomeArquivoMesclado(QStringLiteral("Danfe")));
}

TEST_F(FacadesKitTest, ImpressaoDaNFSePorEstadoModoETarja)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_nfse_kit.json"));
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    NFSeKit nfse(cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
    nfse.cidade = QStringLiteral("Presidente Prudente");
    const QString recusa = QStringLiteral("Os Documentos 124 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                          "Denegados!");
    struct Caso {
        const char* nome;
        const char* situacaoSegunda;
        int tarja, pdf;
        QString mensagem;
        int naConferencia, pedidosImpressao, mesclados;
        QStringList conferencia;
    };
    const Caso casos[] = {
        {"direta, uma em digitação", "D", 0, 0, recusa + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), 0,
         1, 0, {}},
        {"direta, cancelada sem tarja", "C", 0, 0, recusa + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
         0, 1, 0, {}},
        {"direta, cancelada com tarja", "C", 1, 0, QStringLiteral("Documentos impressos na impressora padrão!"), 1, 1, 0,
         {QStringLiteral("impressora")}},
        {"em PDF, uma em digitação", "D", 0, 1, QStringLiteral("Documentos impressos na impressora padrão!"), 1, 1, 1, {}},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 8801"});
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = '%1' WHERE ID_NOTA_FISCAL = 8802")
                            .arg(QLatin1String(c.situacaoSegunda)));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC SET NFE_TARJA_CANCELADA = %1, "
                                       "IMPRIME_DOCUMENTO_PDF = %2")
                            .arg(c.tarja)
                            .arg(c.pdf));
        mensagens.clear();
        impressos.clear();
        conferencias.clear();
        const int antes = static_cast<int>(servidor.requests().size());
        ImpressaoKit k = Impressao();
        k.nfse = &nfse;
        db::Query q;
        Selecao(q, QStringLiteral("8801,8802"));
        k.imprimirNFe(q, true);
        int pedidos = 0;
        const auto todos = servidor.requests();
        for (qsizetype i = antes; i < todos.size(); ++i)
            pedidos += todos[i].path.endsWith(QLatin1String("/nfse/imprime")) ? 1 : 0;
        EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5")).AsInteger(), c.naConferencia)
            << c.nome;
        EXPECT_EQ(pedidos, c.pedidosImpressao) << c.nome;
        EXPECT_EQ(impressos.size(), c.mesclados) << c.nome << log.join('\n').toStdString();
        EXPECT_EQ(conferencias, c.conferencia) << c.nome;
        for (const QString& a : impressos)
            EXPECT_EQ(PaginasPdf(a), 1) << a.toStdString();
    }
}

TEST_F(FacadesKitTest, PreviewDaNFePeloKitComXmlDaPastaDoKit)
{
    QDir().mkpath(dir.filePath(QStringLiteral("xml")));
    edoc_kit::TspdNFe nfe;
    nfe.DiretorioXmlDestinatario = dir.filePath(QStringLiteral("xml"));
    QFile f(dir.filePath(QStringLiteral("xml/")) + kChave + QStringLiteral("-nfe.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(NotaAutorizada().toUtf8());
    f.close();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = 8801").arg(kChave));
    ImpressaoKit k = Impressao();
    k.nfe = &nfe;
    db::Query q;
    Selecao(q, QStringLiteral("8801,8802"));
    const QString mesclado = k.previewNFe(q);
    ASSERT_EQ(abertos, QStringList{mesclado}) << log.join('\n').toStdString();
    EXPECT_GE(PaginasPdf(mesclado), 1);
    EXPECT_TRUE(QFileInfo(mesclado).fileName().startsWith(QLatin1String("Danfe")));
    // The XML the note lacked is stored on it; the note in typing is a conference copy.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8801"))
                    .AsString()
                    .contains(kChave));
    EXPECT_EQ(conferencias, QStringList{QStringLiteral("DocumentoparaConferência")});
}

struct Facades {
    TelaFacades tela;
    TipoAba aba = TipoAba::NFe;
    QStringList log, mensagens;
    QString pasta;
    bool servico = false, aberta = false;
    InutilizacaoKit kit;
    db::Query* selecao = nullptr;
    ImpressaoKit impressao{[](const QString&, const QColor&) {}, [](const MensagemFinal&) {}};
    GerenciadoresKit gerenciadores{[this](const QString& t, const QColor&) { log << t; }};
    ClienteManager cliente;
    NFSeKit nfse{cliente, [](const QString&, const QColor&) {}, [](const QString&) {}};

    std::unique_ptr<FacadesKit> criar(edoc_kit::TspdNFe& nfe)
    {
        tela.tipoAba = [this] { return aba; };
        tela.selecionarNFe = tela.selecionarNFSe = tela.selecionarCTe = [this]() -> db::Dataset* { return selecao; };
        tela.log = [this](const QString& t, const QColor&) { log << t; };
        tela.limparLog = [] {};
        tela.confirma = [](const QString&) { return true; };
        tela.aviso = [this](const QString& t, TipoAviso) { mensagens << t; };
        tela.mensagem = [this](const QString& t, ui::MsgDlgType) { mensagens << t; };
        tela.escolherPasta = [this] { return pasta; };
        tela.verificaCancelamentoCTe = [](db::Dataset&, QString& tipo) { tipo = QStringLiteral("0"); return true; };
        tela.abrirInutilizacao = [this](bool notaServico, InutilizacaoKit k) {
            aberta = true;
            servico = notaServico;
            kit = std::move(k);
        };
        return std::make_unique<FacadesKit>(tela, impressao, gerenciadores, nfse, nfe);
    }
};

TEST_F(FacadesKitTest, InutilizacaoPorAbaEPeloComponenteNFe)
{
    test::ServidorHttpTeste autoridade(
        QJsonArray{test::Resposta("POST", "/inutilizacao", 200,
                                  QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                                             "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4\">") +
                                      test::DadoKit(QStringLiteral("retornos/102-inutilizacao.xml")).trimmed() +
                                      "</nfeResultMsg></soap:Body></soap:Envelope>")},
        test::TlsDe("servidor"));
    QFile ini(dir.filePath(QStringLiteral("nfeConfig.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                             "NFeInutilizacao=%3/inutilizacao\n")
                  .arg(dir.filePath(QStringLiteral("xml")), test::Pki().path("ca.pem"), autoridade.base())
                  .toUtf8());
    ini.close();
    edoc_kit::TspdNFe nfe;
    nfe.LoadConfig(ini.fileName());
    nfe.CNPJ = QStringLiteral("12345678000195");
    nfe.UF = QStringLiteral("SP");
    test::ComCertificado(nfe);

    Facades f;
    auto facades = f.criar(nfe);
    f.aba = TipoAba::CTe;
    facades->inutilizarFacade();
    EXPECT_FALSE(f.aberta);
    ASSERT_EQ(f.mensagens.size(), 1);
    EXPECT_TRUE(f.mensagens[0].contains(QStringLiteral("Norma Técnica 2023.001")));
    f.aba = TipoAba::MDFe;
    facades->inutilizarFacade();
    EXPECT_EQ(f.mensagens.value(1), QStringLiteral("Falta Desenvolver!"));
    EXPECT_FALSE(f.aberta);

    f.aba = TipoAba::NFSe;
    facades->inutilizarFacade();
    EXPECT_TRUE(f.aberta && f.servico);
    f.aba = TipoAba::NFe;
    facades->inutilizarFacade();
    ASSERT_TRUE(f.aberta && !f.servico && f.kit);

    // What the voiding screen asks of the screen: the authority's reply through the component.
    const QString xml = f.kit(QStringLiteral("24"), QStringLiteral("12345678000195"), QStringLiteral("55"), QStringLiteral("1"),
                              QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("Numeracao pulada por falha"));
    const edoc_kit::TRetornoManager r = facades->InutilizarNFe(
        QStringLiteral("24"), QStringLiteral("12345678000195"), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("12"), QStringLiteral("Numeracao pulada por falha"));
    EXPECT_TRUE(xml.contains(QLatin1String("<cStat>102</cStat>")));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135240000000020"));
    EXPECT_TRUE(r.retorno_completo.contains(QLatin1String("<retInutNFe")));
    ASSERT_EQ(autoridade.requests().size(), 2);
    EXPECT_TRUE(autoridade.requests()[0].body.contains("<xJust>Numeracao pulada por falha</xJust>"));
}

// A voiding screen opened without the kit's road (not from the kit screen) reaches the kit-mode
// manager the factory creates for the company, and its component asks the authority.
TEST_F(FacadesKitTest, AVoidingWithoutTheKitsRoadGoesThroughTheKitModeManager)
{
    test::ServidorHttpTeste autoridade(
        QJsonArray{test::Resposta("POST", "/inutilizacao", 200,
                                  QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                                             "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4\">") +
                                      test::DadoKit(QStringLiteral("retornos/102-inutilizacao.xml")).trimmed() +
                                      "</nfeResultMsg></soap:Body></soap:Envelope>")},
        test::TlsDe("servidor"));
    QFile ini(dir.filePath(QStringLiteral("nfeConfig.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                             "NFeInutilizacao=%3/inutilizacao\n")
                  .arg(dir.filePath(QStringLiteral("xml")), test::Pki().path("ca.pem"), autoridade.base())
                  .toUtf8());
    ini.close();
    InstalaGerenciadorEdocNativo();
    struct Desinstala {
        ~Desinstala()
        {
            LiberaGerenciadoresEdoc();
            InstalaGerenciadorNativo(nullptr);
            InstalaInutilizacaoGerenciadorKit(nullptr);
        }
    } desinstala;
    IImplementsEdoc* gerenciador = nullptr;
    CriaGerenciadorEdoc(0, gerenciador, 2);  // MENSAGEIRO "N"
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    ASSERT_NE(nativo, nullptr);
    nativo->spdNFe.LoadConfig(ini.fileName());
    nativo->spdNFe.CNPJ = QStringLiteral("12345678000195");
    nativo->spdNFe.UF = QStringLiteral("SP");
    test::ComCertificado(nativo->spdNFe);

    FaixaInutilizacao f;
    f.serie = QStringLiteral("1");
    f.inicial = QStringLiteral("10");
    f.final = QStringLiteral("12");
    f.motivo = QStringLiteral("Numeracao pulada por falha do sistema");
    f.operacao = 1;
    f.empresa = 2;
    const ResultadoInutilizacao r = Inutiliza(f, TipoInutilizacao::NFe, RoteiroInutilizacao{});
    EXPECT_TRUE(r.gravada);
    EXPECT_EQ(r.mensagem, QStringLiteral("102 - Inutilizacao de numero homologado"));
    ASSERT_EQ(autoridade.requests().size(), 1);
    EXPECT_TRUE(autoridade.requests()[0].body.contains("<xJust>Numeracao pulada por falha do sistema</xJust>"));
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT XML FROM TORKA_MAT.INUTILIZACAO_NFE WHERE CODIGO_EMPRESA = 2"))
                    .contains(QLatin1String("<retInutNFe")));
    EXPECT_EQ(F_eDoc_Nativo, gerenciador) << "the manager the factory made is the one reused";

    // Without the kit installed the voiding fails with its reason and writes nothing.
    InstalaInutilizacaoGerenciadorKit(nullptr);
    EXPECT_THROW(Inutiliza(f, TipoInutilizacao::NFe, RoteiroInutilizacao{}), Exception);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.INUTILIZACAO_NFE")), QStringLiteral("1"));
}

TEST_F(FacadesKitTest, ExportacaoDoXmlDaNFeECancelamentoDoCTeComSeguro)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1', ARQUIVO_NFE = '<nfeProc>%1</nfeProc>' "
                                   "WHERE ID_NOTA_FISCAL = 8801")
                        .arg(kChave));
    edoc_kit::TspdNFe nfe;
    Facades f;
    auto facades = f.criar(nfe);
    QTemporaryDir pasta;
    f.pasta = pasta.path();
    db::Query q;
    Selecao(q, QStringLiteral("8801"));
    f.selecao = &q;
    facades->exportarXmlFacade();
    QFile xml(QDir(pasta.path()).filePath(kChave + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << f.log.join('\n').toStdString();
    EXPECT_EQ(xml.readAll(), ("<nfeProc>" + kChave + "</nfeProc>").toUtf8());
    EXPECT_EQ(f.log.last(), QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.path());

    // The insurer hears of the run also when a cancellation fails.
    db::Query ctes;
    ctes.SQL().SetText(QStringLiteral("SELECT ID_CTE, NUMERO_DOCUMENTO, SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = 61"));
    ctes.Open();
    f.selecao = &ctes;
    f.aba = TipoAba::CTe;
    f.gerenciadores.dialogoCancelamento = [](const QString&) { return true; };
    f.gerenciadores.cancelarCTe = [](double) { throw Exception(QStringLiteral("SEFAZ fora do ar")); };
    int seguros = 0;
    facades->seguroCancelamentoCTe = [&seguros](db::Dataset&) { ++seguros; };
    facades->cancelarFacade();
    EXPECT_EQ(seguros, 1);
    EXPECT_EQ(f.log.last(), QStringLiteral("SEFAZ fora do ar"));
}

} // namespace
} // namespace torka::edoc

namespace torka::edoc {
namespace {

TEST_F(FacadesKitTest, EmailDoCTeAoTomadorSilenciosoAposAutorizacao)
{
    const QString cte = QString::fromUtf8(test::DadoKit(QStringLiteral("cte.xml")));
    db::Query u;
    u.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.CTE SET ARQUIVO_CTE = :XML, SITUACAO = 'A', "
                                   "CHAVE_ACESSO = '35241212345678000195570010000000771000000770' WHERE ID_CTE = 61"));
    u.ParamByName(QStringLiteral("XML")).SetAsMemo(cte);
    u.ExecSQL();
    // The addressee (role 3) is the taker; entity 77 has no 'FA' address.
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ID_CTE, SITUACAO, CHAVE_ACESSO, ARQUIVO_CTE, NUMERO_DOCUMENTO, CODIGO_EMPRESA, "
                                   "3 TOMADOR_PAPEL, 77 DESTINATARIO_ID_ENTIDADE, 'ANA' DESTINATARIO_RAZAO_SOCIAL "
                                   "FROM TORKA_FIS.CTE WHERE ID_CTE = 61"));
    q.Open();
    edoc_kit::TspdCTe componente;
    QStringList linhas;
    GerenciadoresKit g([&linhas](const QString& t, const QColor& c) { linhas << (c == QColor(Qt::red) ? "[v] " : "") + t; });
    g.cte = &componente;
    g.gerenciaReenvioEmailsCte(q, true);
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(ClienteManager::GetNomeDiretorioTemp() + QStringLiteral("35241212345678000195570010000000771000000770.pdf")));

    // By hand the same run tells what it does and that there is no address.
    g.gerenciaReenvioEmailsCte(q, false);
    EXPECT_EQ(linhas, QStringList({"Configurando envio de email...", "Carregando parâmetros...",
                                   "[v] Não existe email cadastrado para destinatário: ANA, cte :300"}));

    // A CT-e not authorised is not mailed after an authorisation run.
    linhas.clear();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 61"));
    q.Close();
    q.Open();
    g.gerenciaReenvioEmailsCte(q, true);
    EXPECT_TRUE(linhas.isEmpty());
}

} // namespace
} // namespace torka::edoc
