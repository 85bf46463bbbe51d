// The manager screen on the demo database, as its user TORKA: every entry of the manager on
// the demo company's documents (db/demo/vendas_edoc.sql), its server on the in-process
// stand-in with the password the installation sealed. With TORKA_CAPTURAS set, each page is
// saved there as <pagina>_demo.png.
#include "EdocFixture.h"
#include "ManagerEmProcesso.h"

#include "core/U_TORKA.h"
#include "edoc/frame/layout/DadosNotaFormulario.h"
#include "edoc/server/TX2.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "tools/DemoUsers.h"
#include "ui_U_eDoc.h"

#include <QComboBox>

namespace torka::edoc {
namespace {

// The demo company's cookie: its CNPJ, the group and user of the demo's settings, the sealed
// password.
const QString kCookieDemo =
    QStringLiteral("ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGORIFICO&usuario=faturamento&senha=demo-s3nha;");

class EdocDemoTest : public testing::EdocTest {
protected:
    void AbreBase() override
    {
        session = test::demoSeedModel().openCopy(path);
        demo::createDemoUsers(*session);
        session->execute(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_SENHA = '%1' WHERE CODIGO_EMPRESA = 1")
                             .arg(system::SelaSegredo(QStringLiteral("demo-s3nha"), QStringLiteral("EDOC_SENHA"))));
        db::oracle::OracleDialect::stateOf(*session)->user = "TORKA";
    }
    static QString PaginaVisivel(const TF_eDoc& t)
    {
        QStringList nomes;
        for (int i = 0; i < t.tela->PageControl1->count(); ++i)
            if (t.tela->PageControl1->isTabVisible(i))
                nomes << t.tela->PageControl1->widget(i)->objectName();
        return nomes.join(QLatin1Char(' '));
    }
    static void Captura(QWidget& tela, const QString& nome)
    {
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURAS");
        if (!pasta.isEmpty())
            tela.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral("_demo.png"));
    }
    // The entry's page as shown: its name, the list's rows and the mode list; a picture of it.
    struct Vista {
        QString pagina;
        int linhas = 0;
        QString modos;
        bool falha = true;
    };
    Vista Abre(TF_eDoc& t, const QString& nome, db::Query& lista, const std::function<void()>& entrada)
    {
        Vista v;
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            v.pagina = PaginaVisivel(t);
            v.linhas = lista.Active() ? lista.RecordCount() : 0;
            for (int i = 0; i < t.tela->comboModo->count(); ++i)
                v.modos += (i ? QStringLiteral(", ") : QString()) + t.tela->comboModo->itemText(i);
            v.falha = t.FSemControle || t.tela->pnlStatusComunicacaoManager->isVisibleTo(&t);
            t.exibirLog(QStringLiteral("Documentos carregados"), Qt::black);
            Captura(form, nome);
            form.Close();
        });
        entrada();
        return v;
    }

    testing::ManagerEmProcesso manager{kCookieDemo};
};

TEST_F(EdocDemoTest, EveryEntryOpensItsPageOnTheDemoCompanysDocuments)
{
    // The CT-e's cookie carries the issuer's CNPJ, the company's own here: the same cookie.
    for (const char* tipo : {"cte", "mdfe", "nfse"})
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/%1/modo").arg(QLatin1String(tipo)),
                         QStringLiteral("GETVENCIMENTOCERTIFICADO"), "31/12/2099 23:59:59");
    TF_eDoc t(nullptr, manager.Transporte());

    Vista nfe = Abre(t, QStringLiteral("nfe"), t.Q_NFe, [&] { EXPECT_EQ(t.gerenciarNFe(74001).situacao, QLatin1String("D")); });
    EXPECT_EQ(nfe.pagina, QLatin1String("TabSheetNFe"));
    EXPECT_EQ(nfe.linhas, 1);
    EXPECT_EQ(nfe.modos, QLatin1String("Normal, FS-DA, SVC-AN, EPEC"));
    EXPECT_FALSE(nfe.falha);
    EXPECT_EQ(t.tela->lblInfoDataCertificado->text(), QLatin1String("31/12/2099 23:59:59"));

    InsereClausulaIn(14, Variant(7401));
    Vista romaneio = Abre(t, QStringLiteral("romaneio"), t.Q_Romaneio, [&] { t.gerenciarRomaneio(); });
    EXPECT_EQ(romaneio.pagina, QLatin1String("TabSheetRomaneio"));
    EXPECT_EQ(romaneio.linhas, 3);
    EXPECT_FALSE(romaneio.falha);

    InsereClausulaIn(15, Variant(7421));
    Vista cte = Abre(t, QStringLiteral("cte"), t.Q_Cte, [&] { t.gerenciarCTe(); });
    EXPECT_EQ(cte.pagina, QLatin1String("TabSheetCTe"));
    EXPECT_EQ(cte.linhas, 1);
    EXPECT_EQ(cte.modos, QLatin1String("Normal, FS-DA, SVC-RS, SVC-SP"));

    LimpaClausulaIn(14);
    InsereClausulaIn(14, Variant(7431));
    Vista viagem = Abre(t, QStringLiteral("viagem"), t.Q_Viagem, [&] { t.gerenciarViagem(); });
    EXPECT_EQ(viagem.pagina, QLatin1String("TabSheetViagem"));
    EXPECT_EQ(viagem.linhas, 1);

    InsereClausulaIn(16, Variant(7441));
    Vista mdfe = Abre(t, QStringLiteral("mdfe"), t.Q_MDFe, [&] { t.gerenciarMDFe(); });
    EXPECT_EQ(mdfe.pagina, QLatin1String("TabSheetMDFe"));
    EXPECT_EQ(mdfe.linhas, 1);

    InsereClausulaIn(30, Variant(74021));
    Vista nfse = Abre(t, QStringLiteral("nfse"), t.Q_NFSe, [&] { t.gerenciarNFSe(30); });
    EXPECT_EQ(nfse.pagina, QLatin1String("TabSheetNFSe"));
    EXPECT_EQ(nfse.linhas, 1);
    EXPECT_EQ(nfse.modos, QLatin1String("Normal"));

    // The demo has no livestock purchase order with notes.
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    t.gerenciarOrdemCompra(1);

    // From the purchase-invoice list: the supplier's NF-e of invoice 73003, imported.
    TF_eDoc daNota(nullptr, manager.Transporte());
    daNota.fncSetIdentificador(kIdentificadorNotaEntrada);
    Vista dfe = Abre(daNota, QStringLiteral("dfe"), daNota.Q_NotasDestinadas, [&] { daNota.gerenciarNFe(73003); });
    EXPECT_EQ(dfe.pagina, QLatin1String("TabSheetDFe"));
    EXPECT_EQ(dfe.linhas, 1);
}

// The demo's notes of the other origins open on the NF-e page; the return entry's block
// refers to the authorised note it returns.
TEST_F(EdocDemoTest, NotesOfEachOriginOpenAndTheReturnRefersToItsNote)
{
    TF_eDoc t(nullptr, manager.Transporte());
    for (const double nota : {74031.0, 74032.0, 74033.0}) {
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            EXPECT_EQ(t.Q_NFe.RecordCount(), 1) << nota;
            form.Close();
        });
        EXPECT_EQ(t.gerenciarNFe(nota).situacao, QLatin1String("D")) << nota;
    }
    QStringList origens;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ORIGEM FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (74031, 74032, 74033) "
                                   "ORDER BY ID_NOTA_FISCAL"));
    for (q.Open(); !q.Eof(); q.Next())
        origens << q.Fields(0).AsString();
    EXPECT_EQ(origens.join(','), QStringLiteral("F,DE,FE"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '35261211222333000181550010000012061100120600' "
                                   "WHERE ID_NOTA_FISCAL = 74032"));
    QStringList lote;
    gerarTX2NFe(74032, lote);
    EXPECT_EQ(CampoTX2(lote, u"finNFe_B25"), QStringLiteral("4"));
    EXPECT_EQ(CampoTX2(lote, u"refNFe_BA02"), QStringLiteral("35261211222333000181550010000012031100120350"));
}


// Every NF-e of the demo company that the manager would send (typing, of model 55) goes out as
// the authority reads it: its block converted by the kit's own road into the NF-e 4.00 XML and
// validated against the published schema package, with no failure.
TEST_F(EdocDemoTest, EveryDemoNoteToSendConvertsToSchemaValidXml)
{
    db::Query notas;
    notas.SQL().SetText(QStringLiteral("SELECT n.ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL n "
                                       "LEFT JOIN TORKA_FIS.MODELO_DOCUMENTO_EFD m ON m.ID_MODELO_DOCUMENTO_EFD = n.ID_MODELO_DOCUMENTO_EFD "
                                       "WHERE n.CODIGO_EMPRESA = 1 AND n.SITUACAO = 'D' AND NVL(m.CODIGO, '55') = '55' "
                                       "AND NVL(n.ESPECIE, 'NFE') = 'NFE' "
                                       "ORDER BY n.ID_NOTA_FISCAL"));
    QStringList falhas;
    int convertidas = 0;
    for (notas.Open(); !notas.Eof(); notas.Next()) {
        const double id = notas.Fields(0).AsFloat();
        QStringList lote{QStringLiteral("NumLote=1"), QStringLiteral("Formato=tx2")};
        try {
            gerarTX2NFe(id, lote);
            const auto xml = edoc_kit::ConverteLoteNFe(lote.join(QStringLiteral("\r\n")), QStringLiteral("pl_010b"));
            if (xml.size() == 1)
                ++convertidas;
            else
                falhas << QStringLiteral("%1: %2 notas").arg(id).arg(xml.size());
        } catch (const Exception& e) {
            falhas << QStringLiteral("%1: %2").arg(id).arg(e.Message());
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(convertidas, 4) << "the demo's typing notes of each origin";
}

// The demo's authorised note on the pre-printed invoice: its total in Spanish and English words
// in the national currency of its order's company; the demo's other currencies in words (the
// dollar, the Paraguayan branch's guaraní without cents) as the demo's user reads them.
TEST_F(EdocDemoTest, TheDemoNotesTotalInWordsAndTheDemosCurrencies)
{
    DadosNotaFormulario dados;
    report::NamedPipelines p = dados.criarPipelines(74012);
    report::DataPipeline& d = *p.value(QStringLiteral("RBpp_NotaFiscal"));
    d.First();
    ASSERT_FALSE(d.Eof());
    EXPECT_EQ(d.Value(d.FieldIndex(QStringLiteral("valor_total_extenso"))).AsString(),
              QStringLiteral("doce mil ochocientos setenta reales con 50/100"));
    EXPECT_EQ(d.Value(d.FieldIndex(QStringLiteral("valor_total_extenso_ingles"))).AsString(),
              QStringLiteral("twelve thousand eight hundred seventy Brazilian reais and 50/100"));
    dados.removerPipelines();
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT TORKA_PRO.EXTENSO_ESPANHOL(1000000, 2), TORKA_PRO.EXTENSO_INGLES(1000000, 2), "
                                   "TORKA_PRO.EXTENSO_ESPANHOL(150000.5, 4), TORKA_PRO.EXTENSO_INGLES(1, 4) FROM DUAL"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("un millón de dólares estadounidenses con 00/100"));
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("one million US dollars and 00/100"));
    EXPECT_EQ(q.Fields(2).AsString(), QStringLiteral("ciento cincuenta mil un guaraníes"));
    EXPECT_EQ(q.Fields(3).AsString(), QStringLiteral("one guarani"));
}

} // namespace
} // namespace torka::edoc
