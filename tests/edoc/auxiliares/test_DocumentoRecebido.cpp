// A received document on the server-mode manager opened by the entry-invoice editor: its stored
// XML saved where the user chooses (and said to be saved only then), its DANFE or DACTE from
// the server merged and opened, a file offered from another host refused, its print on the
// server's printer with the server's refusal logged, all through the screen's buttons.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/auxiliares/DocumentoRecebido.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>

#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace torka::edoc::testing {
namespace {

const QString kChaveNFe = QStringLiteral("35261099888777000166550010000000551000000550");
const QString kChaveCTe = QStringLiteral("35261099888777000166570010000000771000000770");
const QByteArray kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe>São Paulo</NFe></nfeProc>";

struct Shell : ShellArquivos {
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return true;
    }
    bool imprime(const QString& arquivo) override
    {
        impressos << arquivo;
        return true;
    }
    QStringList abertos, impressos;
};

int PaginasPdf(const QString& arquivo)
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

class DocumentoRecebidoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono({"INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, "
                         "IMPORTADA, ID_NOTA_FISCAL, SITUACAO, CHAVE_ACESSO_NFE) VALUES (900, 1, 55, 'nfe', 1, 9002, 'F', "
                         "'35261099888777000166550010000000551000000550')",
                         "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, "
                         "IMPORTADA, ID_NOTA_FISCAL, SITUACAO, CHAVE_ACESSO_NFE) VALUES (901, 1, 77, 'CTE', 1, 9001, 'F', "
                         "'35261099888777000166570010000000771000000770')"});
        // The NF-e was delivered (its file's name as the service gave it), the CT-e not yet.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML, ARQUIVO_ZIP_NOME) "
                                       "VALUES (1, '%1', '%2', '../../tmp/%1-procNFe')")
                            .arg(kChaveNFe, QString::fromUtf8(kXml)));
        DefineShell(&shell);
        pasta = dir.filePath(QStringLiteral("salvos"));
        QDir().mkpath(pasta);
    }
    void TearDown() override
    {
        DefineShell(nullptr);
        EdocTest::TearDown();
    }
    // The manager as the entry-invoice editor opens it on the received document of note id.
    void Recebido(TF_eDoc& t, int nota)
    {
        LigaTelasAuxiliares(t);
        t.fncSetIdentificador(kIdentificadorNotaEntrada);
        ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
        t.Q_NotasDestinadas.Close();
        t.Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(nota);
        t.Q_NotasDestinadas.Open();
        ASSERT_FALSE(t.Q_NotasDestinadas.IsEmpty());
    }
    void Clica(TF_eDoc& t, const char* botao) { t.findChild<ui::SpeedButton*>(QString::fromLatin1(botao))->Click(); }
    static QString Log(TF_eDoc& t) { return t.findChild<QTextEdit*>(QStringLiteral("RichProgresso"))->toPlainText(); }
    void RespondePdf(const QString& tipo, const QString& chave, const QString& endereco)
    {
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/%1/imprime").arg(tipo),
                         QStringLiteral("ChaveNota=%1&url=1").arg(chave), endereco.toUtf8());
        manager.Responde(QStringLiteral("GET"), QUrl(endereco).path(), QString(), LeDadoManager(QStringLiteral("damdfe.pdf")));
    }

    ManagerEmProcesso manager;
    Shell shell;
    QString pasta;
};

// "Exporta XML": not delivered yet, delivered but the dialog cancelled (nothing said to be
// saved), saved under the name the user chose, whole; the proposed name never holds a folder.
TEST_F(DocumentoRecebidoTest, ExportaOXmlGuardadoSoQuandoOUsuarioEscolheOArquivo)
{
    TF_eDoc c(nullptr, manager.Transporte());
    Recebido(c, 9001);
    Clica(c, "btnExporta");
    EXPECT_EQ(Log(c).trimmed(), QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz..."));

    TF_eDoc t(nullptr, manager.Transporte());
    Recebido(t, 9002);
    dialogs.ExpectSaveFile(QString());
    Clica(t, "btnExporta");
    EXPECT_TRUE(Log(t).trimmed().isEmpty()) << Log(t).toStdString();
    ASSERT_FALSE(dialogs.Calls().empty());
    EXPECT_EQ(dialogs.Calls().back().value, kChaveNFe + QStringLiteral("-procNFe.xml"));
    EXPECT_EQ(dialogs.Calls().back().filter, QStringLiteral("Xml Files (.xml)|.xml"));

    const QString arquivo = pasta + QStringLiteral("/recebida.xml");
    dialogs.ExpectSaveFile(arquivo);
    Clica(t, "btnExporta");
    EXPECT_EQ(Log(t).trimmed(), QStringLiteral("Documento eletrônico salvo na pasta selecionada..."));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kXml);
    EXPECT_TRUE(manager.Recebidas().isEmpty()) << "the export asks the server nothing";

    // "Copiar Chave Acesso" on the received document's page copies its key.
    QGuiApplication::clipboard()->clear();
    t.findChild<QAction*>(QStringLiteral("CopiarChaveAcesso1"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kChaveNFe);

    // A left click on either page's key opens the key's menu, whose item copies it.
    auto* menu = t.findChild<QMenu*>(QStringLiteral("ppChaveAcesso"));
    ASSERT_NE(menu, nullptr);
    for (const char* rotulo : {"DBTextNFe7", "DBTextDFe1"}) {
        auto* chave = t.findChild<QLabel*>(QString::fromLatin1(rotulo));
        ASSERT_NE(chave, nullptr) << rotulo;
        menu->hide();
        QTest::mouseClick(chave, Qt::LeftButton);
        EXPECT_TRUE(menu->isVisible()) << rotulo;
        ASSERT_EQ(menu->actions().size(), 1);
        QGuiApplication::clipboard()->clear();
        menu->actions().front()->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kChaveNFe) << rotulo;
    }
    menu->hide();
}

// "Preview" and "Imprime" of a received NF-e and CT-e through the server: the merged PDF opened
// (read back by qpdf), the print on the printer chosen, the server's refusal logged in red.
TEST_F(DocumentoRecebidoTest, PreviewEImpressaoPeloServidor)
{
    TF_eDoc t(nullptr, manager.Transporte());
    Recebido(t, 9002);
    const QString base = t.cliente.ServerURL();
    RespondePdf(QStringLiteral("nfe"), kChaveNFe, base + QStringLiteral("/arquivos/danfe55.pdf"));
    Clica(t, "btnPreview");
    ASSERT_EQ(shell.abertos.size(), 1) << Log(t).toStdString();
    EXPECT_TRUE(QFileInfo(shell.abertos[0]).fileName().startsWith(QLatin1String("Danfe")));
    EXPECT_EQ(PaginasPdf(shell.abertos[0]), 1);
    EXPECT_EQ(Log(t).split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Buscando documento eletrônico..."), QStringLiteral("Realizando download da NF-e 55 ..."),
                           QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")}));

    // Printed on the server's printer: the request names no printer here (the server's default).
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"), QStringLiteral("ModoImpressao=Impressora"),
                     "OK");
    dialogs.ExpectMessage(QStringLiteral("Documento impresso na impressora padrão!"));
    Clica(t, "btnImprime");
    EXPECT_EQ(manager.Caminhos().last(), QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + kChaveNFe +
                                             QStringLiteral("&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"), QStringLiteral("ModoImpressao=Impressora"),
                     "EXCEPTION|EspdManImpressoraNaoEncontrada|Impressora offline");
    Clica(t, "btnImprime");
    EXPECT_TRUE(Log(t).endsWith(QStringLiteral("EXCEPTION|EspdManImpressoraNaoEncontrada|Impressora offline"))) << Log(t).toStdString();

    // A CT-e: its own print requests and the "Dactes" file.
    TF_eDoc c(nullptr, manager.Transporte());
    Recebido(c, 9001);
    RespondePdf(QStringLiteral("cte"), kChaveCTe, base + QStringLiteral("/arquivos/dacte77.pdf"));
    Clica(c, "btnPreview");
    ASSERT_EQ(shell.abertos.size(), 2) << Log(c).toStdString();
    EXPECT_TRUE(QFileInfo(shell.abertos[1]).fileName().startsWith(QLatin1String("Dactes")));
    EXPECT_TRUE(Log(c).contains(QStringLiteral("Realizando download da CT-e 77 ...")));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/imprime"), QStringLiteral("Url=2"), "OK");
    dialogs.ExpectMessage(QStringLiteral("Documento impresso na impressora padrão!"));
    Clica(c, "btnImprime");
    EXPECT_EQ(manager.Caminhos().last(), QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + kChaveCTe +
                                             QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"));
}

// The server's reply points elsewhere, or is an exception: nothing downloaded from another
// host, nothing opened, the reason in red.
TEST_F(DocumentoRecebidoTest, UmArquivoDeOutroHostOuUmaExcecaoNaoEAberto)
{
    TF_eDoc t(nullptr, manager.Transporte());
    Recebido(t, 9002);
    const QUrl servidor(t.cliente.ServerURL());
    const struct {
        const char* caso;
        QString resposta;
        QString log;
    } casos[] = {
        {"another host", QStringLiteral("http://outro.exemplo:%1/arquivos/danfe.pdf").arg(servidor.port(80)),
         QStringLiteral("não está nele e não foi baixado")},
        {"another port", QStringLiteral("http://%1:%2/arquivos/danfe.pdf").arg(servidor.host()).arg(servidor.port(80) + 1),
         QStringLiteral("não está nele e não foi baixado")},
        {"the server's exception", QStringLiteral("EXCEPTION|EspdManNFeNaoEncontrada|Nota não encontrada"),
         QStringLiteral("EXCEPTION|EspdManNFeNaoEncontrada|Nota não encontrada")},
    };
    for (const auto& c : casos) {
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"), QStringLiteral("url=1"),
                         c.resposta.toUtf8());
        Clica(t, "btnPreview");
        EXPECT_TRUE(shell.abertos.isEmpty()) << c.caso;
        EXPECT_TRUE(Log(t).contains(c.log)) << c.caso << ": " << Log(t).toStdString();
        EXPECT_FALSE(Log(t).contains(QStringLiteral("Donwload realizado"))) << c.caso;
        for (const net::HttpRequest& r : manager.Recebidas())
            EXPECT_FALSE(r.url.contains(QLatin1String("outro.exemplo")) || QUrl(r.url).port() == servidor.port(80) + 1)
                << r.url.toStdString();
    }
}

} // namespace
} // namespace torka::edoc::testing
