// The NF-e's XML export and DANFE preview over the server stand-in: files named by the key's
// digits, written whole and readable by their owner only, and only what the server should
// answer is taken (an XML of that note, a PDF from the server itself).
#include "../EdocFixture.h"
#include "../EnvioNFeTeste.h"
#include "../ManagerEmProcesso.h"

#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>

namespace torka::edoc::testing {
namespace {

// Builds a 44-digit key that differs between notes only in n: a fixed 25-digit head, n padded to 9
// digits, a 1, n padded to 8 digits, and a closing 1. For n = 8 the tail is 000000008 1 00000008
// 1. The closing digit is the same constant for each n, not worked out from the others, and n must
// fit in 8 digits for the length to hold.
QString Chave(int n)
{
    return QStringLiteral("3526121234567800019555001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("1");
}

// The smallest reply the export accepts as a note's XML. Only the Id follows the key: nNF stays 8
// even in the XML made for note 9, so the tests tell one note's XML from another's by the Id
// alone.
QByteArray XmlDe(const QString& chave)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe") +
            chave + QStringLiteral("\" versao=\"4.00\"><ide><nNF>8</nNF></ide></infNFe></NFe><protNFe/></nfeProc>"))
        .toUtf8();
}

class ArquivosNFeTest : public EdocTest {
protected:
    // A fatal failure in here keeps the test body from running, so the tests use cliente and
    // arquivos without checking them for null.
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        // 7008 authorised, 7009 cancelled, 7010 in typing (normal mode), 7011 typing in FS-DA.
        const struct {
            const char* situacao;
            int forma;
        } estados[] = {{"A", 1}, {"C", 1}, {"D", 1}, {"D", 5}};
        // Row n takes estados[n - 8] and lands on note 7000 + n, so 11 gets the last entry, "D"
        // with form 5, on note 7011. A new state needs both an entry and a higher upper bound.
        for (int n = 8; n <= 11; ++n)
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = '%1', FORMA_EMISSAO = %2, "
                                           "CHAVE_ACESSO = '%3' WHERE ID_NOTA_FISCAL = %4")
                                .arg(QLatin1String(estados[n - 8].situacao))
                                .arg(estados[n - 8].forma)
                                .arg(Chave(n))
                                .arg(7000 + n));
        cliente = std::make_unique<ClienteManager>(manager.Transporte());
        ASSERT_EQ(cliente->configurar(LeParametrosManager(1)), std::nullopt);
        // Text logged in red gets the prefix "[v] ", which lets a test tell an error from plain
        // progress by comparing strings. The second callback gathers the notices given to the
        // user.
        arquivos = std::make_unique<ArquivosNFe>(
            *cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
        // Replaces the opening of a file with a recorder that reports success, so a preview run
        // through arquivos starts no viewer.
        arquivos->abrirArquivo = [this](const QString& a) {
            abertos << a;
            return true;
        };
        // A subfolder of its own, so that Exportados counts what the export wrote and nothing else
        // the fixture keeps in dir.
        pasta = dir.filePath(QStringLiteral("exportados"));
        QDir().mkpath(pasta);
    }
    // Sets the answer for one note's key. The test of refused replies calls it again for the same
    // note and relies on the newest body being the one served.
    void RespondeXml(int n, const QByteArray& corpo)
    {
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/xml"), QStringLiteral("ChaveNota=") + Chave(n),
                         corpo);
    }
    // A preview takes two requests, so two answers are set: the print path replies with an address
    // as text, and that address's path replies with the bytes. Only the path of the address is
    // registered; its host and port live on in the text alone, which is what the client has to
    // judge.
    void RespondePdf(int n, const QString& endereco, const QByteArray& pdf)
    {
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"), QStringLiteral("ChaveNota=") + Chave(n),
                         endereco.toUtf8());
        manager.Responde(QStringLiteral("GET"), QUrl(endereco).path(), QString(), pdf);
    }
    // Hidden files are listed too, so a temporary dot-file left behind by a write would show up in
    // the counts.
    QStringList Exportados() const { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
    // The manager wired as the host wires it, on the NF-e page with the one note shown.
    void NaPaginaNFe(TF_eDoc& t, int nota)
    {
        LigaTelasAuxiliares(t);
        ui::PageControl* paginas = t.tela->PageControl1;
        for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                           static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)})
            paginas->setTabVisible(paginas->indexOf(p), false);
        // The screen has its own client, apart from the fixture's cliente, and it needs
        // configuring as well.
        ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
        t.Q_NFe.Close();
        // The row carries the id alone, so whatever else a button reports about the note, such as
        // its number, cannot come from this list.
        t.Q_NFe.SQL().SetText(
            QStringLiteral("SELECT ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota));
        t.Q_NFe.Open();
    }

    // Declared before cliente and arquivos because each is built from the one before it;
    // destruction runs in reverse, so neither outlives what it was given.
    ManagerEmProcesso manager;
    std::unique_ptr<ClienteManager> cliente;
    std::unique_ptr<ArquivosNFe> arquivos;
    QStringList log, avisos, abertos;
    QString pasta;
};

TEST_F(ArquivosNFeTest, ExportWritesEachNotesXmlUnderItsKeyOwnerOnly)
{
    RespondeXml(8, XmlDe(Chave(8)));
    RespondeXml(9, XmlDe(Chave(9)));
    db::Query q;
    AbreSelecao(q, QStringLiteral("7008, 7009"));
    const QStringList escritos = arquivos->gerenciaExportacao(q, pasta);
    ASSERT_EQ(escritos, QStringList({pasta + QLatin1Char('/') + Chave(8) + QStringLiteral(".xml"),
                                     pasta + QLatin1Char('/') + Chave(9) + QStringLiteral(".xml")}));
    EXPECT_EQ(Exportados().size(), 2) << Exportados().join(QLatin1Char(' ')).toStdString();
    for (int i = 0; i < 2; ++i) {
        QFile f(escritos[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compares bytes, so the export may not reformat or re-encode the reply.
        EXPECT_EQ(f.readAll(), XmlDe(Chave(8 + i)));
        // Masks out the group's and others' read and write bits and expects none left: 0600
        // passes, while 0644 leaves ReadGroup and ReadOther and fails. The owner's bits are not
        // looked at.
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                     QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }
    EXPECT_EQ(manager.Caminhos(), QStringList({QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + Chave(8),
                                               QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + Chave(9)}));
    EXPECT_EQ(log, QStringList({QStringLiteral("Recuperando XML"), QStringLiteral("Recuperando XML")}));
    EXPECT_TRUE(avisos.isEmpty());

    // Exported again, the file is replaced whole.
    AbreSelecao(q, QStringLiteral("7008"));
    // No new answer is set, so the one from the first export serves again. The count staying at 2
    // shows that the same name is reused.
    arquivos->gerenciaExportacao(q, pasta);
    EXPECT_EQ(Exportados().size(), 2);
}

TEST_F(ArquivosNFeTest, AReplyThatIsNotThatNotesXmlWritesNothingAndKeepsTheFileBefore)
{
    // The last three cases each come close. One is whole but carries note 9's Id; one loses its
    // last 20 characters, exactly "<protNFe/></nfeProc>", so the root is never closed; one holds
    // the right Id text under a different root, so finding the key in the reply is not enough.
    const struct {
        const char* caso;
        QByteArray resposta;
    } casos[] = {
        {"the server's exception", "EXCEPTION|EspdManNFeNaoEncontrada|Nota não encontrada"},
        {"plain text", "OK"},
        {"another note's XML", XmlDe(Chave(9))},
        {"cut off", XmlDe(Chave(8)).chopped(20)},
        {"another document", "<procEventoNFe><infEvento Id=\"NFe" + Chave(8).toUtf8() + "\"/></procEventoNFe>"},
    };
    // The note was exported before: a refused reply leaves that file as it was.
    RespondeXml(8, XmlDe(Chave(8)));
    const QString anterior = arquivos->exportarXmlNFe(Chave(8), pasta, 7008);
    const auto intacto = [&anterior] {
        QFile f(anterior);
        return f.open(QIODevice::ReadOnly) && f.readAll() == XmlDe(Chave(8));
    };
    for (const auto& c : casos) {
        // The fixture's list grows through the whole test; cleared here, the count of 1 below
        // belongs to this case.
        avisos.clear();
        RespondeXml(8, c.resposta);
        try {
            arquivos->exportarXmlNFe(Chave(8), pasta, 7008);
            // Reached only if the export did not throw. It does not stop the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.caso << ": accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas ao exportar XML!\r"))) << c.caso;
        }
        // The failure must reach the user once as a notice, besides being thrown. Fatal, as the
        // next line reads avisos[0].
        ASSERT_EQ(avisos.size(), 1) << c.caso;
        EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Problemas ao exportar XML!\r"))) << c.caso;
        EXPECT_EQ(Exportados(), QStringList{QFileInfo(anterior).fileName()}) << c.caso;
        EXPECT_TRUE(intacto()) << c.caso;
    }
    // A key that is not 44 digits names no file and asks the server nothing.
    const qsizetype pedidos = manager.Recebidas().size();
    // A path with separators, 4 digits and 45 digits: each must throw before a request goes out,
    // which the count taken above confirms.
    for (const QString& chave : {QStringLiteral("../../etc/passwd"), QStringLiteral("3526"), Chave(8) + QStringLiteral("1")})
        EXPECT_THROW(arquivos->exportarXmlNFe(chave, pasta, 7008), Exception) << chave.toStdString();
    EXPECT_EQ(manager.Recebidas().size(), pedidos);
    EXPECT_EQ(Exportados().size(), 1);
}

TEST_F(ArquivosNFeTest, PreviewMergesTheServersPdfsAndLeavesConferenceNotesOut)
{
    const QString base = cliente->ServerURL();
    const QByteArray danfe = LeDadoManager(QStringLiteral("damdfe.pdf"));
    RespondePdf(8, base + QStringLiteral("/arquivos/danfe8.pdf"), danfe);
    RespondePdf(11, base + QStringLiteral("/arquivos/danfe11.pdf"), danfe);
    db::Query q;
    // Notes 7010 and 7011 are both in typing and differ in the form of emission: 7010 (form 1) is
    // left out and listed by its number, 10, while 7011 (form 5) is fetched like the authorised
    // 7008.
    AbreSelecao(q, QStringLiteral("7008, 7010, 7011"));
    const QString pdf = arquivos->previewNFe(q);
    ASSERT_FALSE(pdf.isEmpty());
    // Two PDFs are fetched but a single file is opened, the merged one that the call returns.
    EXPECT_EQ(abertos, QStringList{pdf});
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QLatin1String("Danfe")));
    EXPECT_EQ(arquivos->notasConferencia, QStringList{QStringLiteral("10")});
    QFile merged(pdf);
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(merged.read(5).startsWith("%PDF"));
    EXPECT_EQ(log.first(), QStringLiteral("Buscando documentos eletrônicos..."));
    EXPECT_TRUE(log.contains(QStringLiteral("Realizando download da NF-e 11 ...")));
    EXPECT_EQ(log.last(), QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
    EXPECT_TRUE(manager.Caminhos().contains(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + Chave(8) +
                                            QStringLiteral("&url=1&ModoImpressao=PDF")));
}

TEST_F(ArquivosNFeTest, PreviewTakesNothingFromElsewhereNorWhatIsNotAPdf)
{
    const QString base = cliente->ServerURL();
    const QUrl servidor(base);
    // Each address differs from the server's in one respect: here the host, with the port kept;
    // next the port, raised by one on the same host. The 80 stands in when the server's URL names
    // no port.
    const QString outroHost = QStringLiteral("http://outro.exemplo:%1/arquivos/danfe8.pdf").arg(servidor.port(80));
    const QString outraPorta = QStringLiteral("http://%1:%2/arquivos/danfe8.pdf").arg(servidor.host()).arg(servidor.port(80) + 1);
    for (const QString& endereco : {outroHost, outraPorta, QStringLiteral("file:///etc/passwd")}) {
        abertos.clear();
        RespondePdf(8, endereco, LeDadoManager(QStringLiteral("damdfe.pdf")));
        db::Query q;
        AbreSelecao(q, QStringLiteral("7008"));
        EXPECT_TRUE(arquivos->previewNFe(q).isEmpty()) << endereco.toStdString();
        EXPECT_TRUE(abertos.isEmpty()) << endereco.toStdString();
        EXPECT_TRUE(log.last().startsWith(QStringLiteral("[v] NF-e 8: "))) << "said, not swallowed: " << log.last().toStdString();
        // An empty result could also follow a download thrown away afterwards, so the requests
        // themselves are checked for the foreign host and the file scheme.
        for (const net::HttpRequest& r : manager.Recebidas())
            EXPECT_FALSE(r.url.contains(QLatin1String("outro.exemplo")) || r.url.startsWith(QLatin1String("file:")))
                << r.url.toStdString();
    }
    // From the server itself, but an error page instead of the PDF: removed, not opened.
    RespondePdf(8, base + QStringLiteral("/arquivos/danfe8.pdf"), "<html>Erro interno</html>");
    db::Query q;
    AbreSelecao(q, QStringLiteral("7008"));
    EXPECT_TRUE(arquivos->previewNFe(q).isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    // The download's temporary name is the note's key plus ".pdf"; a rejected body must not stay
    // there.
    EXPECT_FALSE(QFile::exists(ClienteManager::GetNomeDiretorioTemp() + Chave(8) + QStringLiteral(".pdf")));
}

// The manager's "Exporta XML" on the NF-e page: the check, the confirmation and the folder
// dialog come first; a folder chosen gets the note's XML and the log says where.
TEST_F(ArquivosNFeTest, TheManagersExportButtonAsksThenWritesIntoTheChosenFolder)
{
    // The screen is given the in-process manager's transport, so its requests are recorded in the
    // same list as the fixture's.
    TF_eDoc t(nullptr, manager.Transporte());
    NaPaginaNFe(t, 7008);
    RespondeXml(8, XmlDe(Chave(8)));
    auto* exporta = t.findChild<ui::SpeedButton*>(QStringLiteral("btnExporta"));

    // Declined, then no folder chosen: nothing asked of the server, nothing written.
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrNo);
    exporta->Click();
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes).ExpectFolder(QString());
    exporta->Click();
    // Nothing has cleared this list since SetUp, so it also shows that configuring the two clients
    // sends no request.
    EXPECT_TRUE(manager.Recebidas().isEmpty());
    EXPECT_TRUE(Exportados().isEmpty());

    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes).ExpectFolder(pasta);
    exporta->Click();
    EXPECT_EQ(Exportados(), QStringList{Chave(8) + QStringLiteral(".xml")});
    const QString texto = t.findChild<QTextEdit*>(QStringLiteral("RichProgresso"))->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta)) << texto.toStdString();
    EXPECT_TRUE(exporta->isEnabled());

    // A note in typing is refused by the check.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7008"));
    // The list was not reopened after the update, so the check has to read the state from the
    // database. No question is expected either: the refusal comes before the confirmation.
    dialogs.ExpectMessage(QStringLiteral("A(s) nota(s) 8 selecionada(s) não podem ser exportadas! Somente é permitido exportar "
                                         "XML de notas fiscais Autorizadas ou Canceladas! "));
    exporta->Click();
}

// The manager's "Preview": the shown note's DANFE from the server, handed to the desktop.
TEST_F(ArquivosNFeTest, TheManagersPreviewButtonOpensTheDanfeThroughTheDesktop)
{
    // Takes the place of the desktop for the screen's own preview, which does not go through the
    // fixture's arquivos; the opened paths therefore land in shell.abertos, not in the fixture's
    // list.
    struct Shell : ShellArquivos {
        bool abre(const QString& arquivo) override
        {
            abertos << arquivo;
            return true;
        }
        bool imprime(const QString&) override { return true; }
        QStringList abertos;
    } shell;
    DefineShell(&shell);
    TF_eDoc t(nullptr, manager.Transporte());
    NaPaginaNFe(t, 7008);
    RespondePdf(8, t.cliente.ServerURL() + QStringLiteral("/arquivos/danfe8.pdf"), LeDadoManager(QStringLiteral("damdfe.pdf")));
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnPreview"))->Click();
    // The installed pointer is to a local, so it is withdrawn before shell goes out of scope, and
    // ahead of the ASSERT below, which could leave the test early.
    DefineShell(nullptr);
    ASSERT_EQ(shell.abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(shell.abertos[0]).fileName().startsWith(QLatin1String("Danfe")));
    EXPECT_TRUE(t.findChild<ui::SpeedButton*>(QStringLiteral("btnPreview"))->isEnabled());
}

} // namespace
} // namespace torka::edoc::testing
