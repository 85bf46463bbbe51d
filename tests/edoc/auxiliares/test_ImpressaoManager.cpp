// The server-mode manager's print runs against the server stand-in: the NF-e run as a table of
// states, print settings and server answers with their closing messages (a printer request the
// server refuses is not counted as printed), the taxable-unit print mode sent first, the CT-e
// print and preview (the preview's conference copies split by the manual flag), and "Imprime"
// clicked on the screen.
#include "../EdocFixture.h"
#include "../EnvioNFeTeste.h"
#include "../ManagerEmProcesso.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/auxiliares/ImpressaoManager.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QTextEdit>

#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace torka::edoc::testing {
namespace {

QString Chave(int modelo, int n)
{
    return QStringLiteral("35261212345678000195") + QString::number(modelo) + QStringLiteral("001") +
           QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("1");
}

class ImpressaoManagerTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC (CODIGO_EMPRESA, NFE_TARJA_CANCELADA, "
                                       "IMPRIME_DOCUMENTO_PDF) VALUES (1, 0, 0)"));
        cliente = std::make_unique<ClienteManager>(manager.Transporte());
        ASSERT_EQ(cliente->configurar(LeParametrosManager(1)), std::nullopt);
        base = cliente->ServerURL();
    }
    std::unique_ptr<ImpressaoServidor> Impressao()
    {
        auto i = std::make_unique<ImpressaoServidor>(
            *cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const MensagemFinal& m) { mensagens << m.texto; });
        i->imprimeArquivo = [this](const QString& a) {
            impressos << a;
            return true;
        };
        i->abreArquivo = [this](const QString& a) {
            abertos << a;
            return true;
        };
        i->conferenciaNFe = [this](const QStringList& titulo, bool naTela) {
            conferencias << titulo.join(QString()) + (naTela ? " na tela" : " na impressora");
        };
        i->conferenciaCTe = [this](bool manual) { conferencias << (manual ? "manual" : "automatico"); };
        return i;
    }
    // The printed form of a key: its address, then the PDF there.
    void RespondePdf(const QString& tipo, const QString& chave)
    {
        const QString endereco = base + QStringLiteral("/arquivos/") + chave + QStringLiteral(".pdf");
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/%1/imprime").arg(tipo),
                         QStringLiteral("ChaveNota=%1&url=1").arg(chave), endereco.toUtf8());
        manager.Responde(QStringLiteral("GET"), QUrl(endereco).path(), QString(), LeDadoManager(QStringLiteral("damdfe.pdf")));
    }
    void RespondeImpressora(const QString& chave, const QByteArray& resposta)
    {
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/imprime"),
                         QStringLiteral("ChaveNota=%1&Impressora=").arg(chave), resposta);
    }
    QStringList Pedidos(const QString& contem) const
    {
        QStringList v;
        for (const QString& c : manager.Caminhos())
            if (c.contains(contem))
                v << c;
        return v;
    }
    static int Paginas(const QString& arquivo)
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
    void Limpa() { log.clear(), mensagens.clear(), impressos.clear(), abertos.clear(), conferencias.clear(); }

    ManagerEmProcesso manager;
    std::unique_ptr<ClienteManager> cliente;
    QString base;
    QStringList log, mensagens, impressos, abertos, conferencias;
};

TEST_F(ImpressaoManagerTest, ImpressaoDaNFePorEstadoParametrosERespostaDoServidor)
{
    const QString recusa = QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    const QString outros = QStringLiteral("\rOS outros Documentos Selecionados foram impressos!");
    const struct Caso {
        const char* nome;
        const char* segunda;  // the state of 7009 (7008 is authorised)
        int tarja, pdf;
        QByteArray respostaImpressora;
        QString mensagem;
        int pedidosImpressora, mesclados;
        QStringList conferencias;
    } casos[] = {
        {"direct, one in typing", "D", 0, 0, "OK", QStringLiteral("Os Documentos 9") + recusa + outros, 1, 0, {}},
        {"direct, the server refuses", "A", 0, 0, "EXCEPTION|EspdManImpressora|Impressora offline",
         QStringLiteral("Os Documentos 8, 9") + recusa, 2, 0, {}},
        {"direct, cancelled with the stamp", "C", 1, 0, "OK", QStringLiteral("Documentos impressos na impressora padrão!"), 1, 0,
         {QStringLiteral("Documento Cancelado na impressora")}},
        {"direct, cancelled without the stamp", "C", 0, 0, "OK", QStringLiteral("Os Documentos 9") + recusa + outros, 1, 0, {}},
        {"PDF, one in typing", "D", 0, 1, "OK", QStringLiteral("Documentos impressos na impressora padrão!"), 0, 1, {}},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 1, CHAVE_ACESSO = '%1' "
                                       "WHERE ID_NOTA_FISCAL = 7008")
                            .arg(Chave(55, 8)));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = '%1', FORMA_EMISSAO = 1, CHAVE_ACESSO = '%2' "
                                       "WHERE ID_NOTA_FISCAL = 7009")
                            .arg(QLatin1String(c.segunda), Chave(55, 9)));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC SET NFE_TARJA_CANCELADA = %1, "
                                       "IMPRIME_DOCUMENTO_PDF = %2")
                            .arg(c.tarja)
                            .arg(c.pdf));
        Limpa();
        for (int n : {8, 9})
            RespondeImpressora(Chave(55, n), c.respostaImpressora);
        RespondePdf(QStringLiteral("nfe"), Chave(55, 8));
        const qsizetype antes = Pedidos(QStringLiteral("ModoImpressao=Impressora")).size();
        {
            db::Query q;
            AbreSelecao(q, QStringLiteral("7008, 7009"));
            Impressao()->imprimirNFe(q, false);
        }
        EXPECT_EQ(mensagens, QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(Pedidos(QStringLiteral("ModoImpressao=Impressora")).size() - antes, c.pedidosImpressora) << c.nome;
        EXPECT_EQ(impressos.size(), c.mesclados) << c.nome;
        for (const QString& a : impressos)
            EXPECT_EQ(Paginas(a), 1) << c.nome;
        EXPECT_EQ(conferencias, c.conferencias) << c.nome;
        EXPECT_EQ(log.filter(QStringLiteral("[v] NF-e 8: EXCEPTION")).size(), c.respostaImpressora.startsWith("EXCEPTION") ? 1 : 0)
            << c.nome << ": " << log.join('|').toStdString();
    }
    // PDF printing of conference notes only: nothing printed, the refusal with an empty list.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (7008, 7009)"));
    Limpa();
    {
        db::Query q;
        AbreSelecao(q, QStringLiteral("7008, 7009"));
        Impressao()->imprimirNFe(q, false);
    }
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Os Documentos ") + recusa});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5")).AsInteger(), 2);
    EXPECT_TRUE(impressos.isEmpty());
}

// Before the DANFEs are asked for, the server is told whether they print the taxable unit: an
// item of a selected note sold in another unit, or the KESTROVA installation. A refusal of
// that request prints and downloads nothing and is logged in red.
TEST_F(ImpressaoManagerTest, ModoDaUnidadeTributavelAntesDaImpressaoEDoPreview)
{
    for (int n : {8, 9})
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 1, CHAVE_ACESSO = '%1' "
                                       "WHERE ID_NOTA_FISCAL = 700%2")
                            .arg(Chave(55, n))
                            .arg(n));
    for (int n : {8, 9})
        RespondeImpressora(Chave(55, n), "OK");
    RespondePdf(QStringLiteral("nfe"), Chave(55, 8));
    RespondePdf(QStringLiteral("nfe"), Chave(55, 9));
    const struct Caso {
        const char* nome;
        const char* unidadeTributavel9;  // of 7009's second item (its first and 7008's are sold as taxed)
        const char* instalacao;
        const char* modo;
    } casos[] = {
        {"every item in its taxable unit", "KG", "torka", "0"},
        {"an item of the second note in another unit", "CX", "torka", "1"},
        {"an item without a taxable unit", nullptr, "torka", "0"},
        {"the KESTROVA installation", "KG", "kestrova", "1"},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA BETWEEN 99001 AND 99003"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, "
                                       "UNIDADE_TRIBUTAVEL) VALUES (99001, 7008, 'KG', 'KG')"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, "
                                       "UNIDADE_TRIBUTAVEL) VALUES (99002, 7009, 'KG', 'KG')"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, "
                                       "UNIDADE_TRIBUTAVEL) VALUES (99003, 7009, 'KG', %1)")
                            .arg(c.unidadeTributavel9 ? QStringLiteral("'%1'").arg(QLatin1String(c.unidadeTributavel9))
                                                      : QStringLiteral("NULL")));
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA.PARAMETERS"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA.PARAMETERS (NAME) VALUES ('%1')").arg(QLatin1String(c.instalacao)));
        const QString esperado = QStringLiteral("ImprimirUnidadeTributada=") + QLatin1String(c.modo);
        Limpa();
        const qsizetype antes = Pedidos(QStringLiteral("ImprimirUnidadeTributada=")).size();
        {
            db::Query q;
            AbreSelecao(q, QStringLiteral("7008, 7009"));
            Impressao()->imprimirNFe(q, false);
            ArquivosNFe arquivos(*cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
            arquivos.abrirArquivo = [this](const QString& a) {
                abertos << a;
                return true;
            };
            arquivos.previewNFe(q);
        }
        const QStringList modos = Pedidos(QStringLiteral("ImprimirUnidadeTributada=")).mid(antes);
        ASSERT_EQ(modos.size(), 2) << c.nome;
        for (const QString& m : modos)
            EXPECT_EQ(m.toStdString(), ("/ManagerAPIWeb/nfe/modo?" + esperado).toStdString()) << c.nome;
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Documentos impressos na impressora padrão!")}) << c.nome;
        EXPECT_EQ(abertos.size(), 1) << c.nome;
    }
    // The server refuses the mode: nothing is printed or downloaded.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("ImprimirUnidadeTributada="),
                     "EXCEPTION|EspdManModo|Modo indisponível");
    Limpa();
    const qsizetype impressoras = Pedidos(QStringLiteral("ModoImpressao=")).size();
    {
        db::Query q;
        AbreSelecao(q, QStringLiteral("7008, 7009"));
        Impressao()->imprimirNFe(q, false);
        ArquivosNFe arquivos(*cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
                             [](const QString&) {});
        arquivos.abrirArquivo = [this](const QString& a) {
            abertos << a;
            return true;
        };
        EXPECT_TRUE(arquivos.previewNFe(q).isEmpty());
    }
    EXPECT_EQ(Pedidos(QStringLiteral("ModoImpressao=")).size(), impressoras);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(log.filter(QStringLiteral("[v] Modo de impressão da unidade tributável: ")).size(), 2) << log.join('|').toStdString();
}

TEST_F(ImpressaoManagerTest, CTeImpressoPeloServidorEPreviewComConferenciaPorTipo)
{
    // 71 authorised, 72 in typing (normal), 73 in typing manual, 74 FS-DA, 75 SVC-RS in typing.
    const struct {
        int n;
        const char* situacao;
        int forma, manual;
    } ctes[] = {{71, "A", 1, 0}, {72, "D", 1, 0}, {73, "D", 1, 1}, {74, "D", 5, 0}, {75, "D", 7, 0}};
    for (const auto& c : ctes)
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
                                       "CHAVE_ACESSO) VALUES (%1, 1, %1, '%2', %3, '%4')")
                            .arg(c.n)
                            .arg(QLatin1String(c.situacao))
                            .arg(c.forma)
                            .arg(Chave(57, c.n)));
    for (int n : {71, 74, 75}) {
        RespondePdf(QStringLiteral("cte"), Chave(57, n));
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/imprime"),
                         QStringLiteral("ChaveNota=%1&Url=2").arg(Chave(57, n)), "OK");
    }
    const QString selecao = QStringLiteral("SELECT ID_CTE, CASE WHEN ID_CTE = 73 THEN 1 ELSE 0 END DOCUMENTO_MANUAL "
                                           "FROM TORKA_FIS.CTE WHERE ID_CTE BETWEEN 71 AND 75 ORDER BY ID_CTE");
    {
        db::Query q;
        q.SQL().SetText(selecao);
        q.Open();
        Impressao()->imprimirCTe(q);
    }
    // The SVC-RS CT-e prints through the server; the two in typing in normal mode do not.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Os Documentos 72, 73 não serão impressos pois não se encontram Autorizados, "
                                                    "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!")});
    EXPECT_EQ(Pedidos(QStringLiteral("Url=2")).size(), 3);
    EXPECT_TRUE(Pedidos(QStringLiteral("Url=2")).first().endsWith(QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));

    Limpa();
    QString mesclado;
    {
        db::Query q;
        q.SQL().SetText(selecao);
        q.Open();
        mesclado = Impressao()->previewCTe(q);
    }
    // The preview downloads only authorised, cancelled and FS-DA: SVC-RS goes to the conference DACTE.
    ASSERT_EQ(abertos, QStringList{mesclado}) << log.join('|').toStdString();
    EXPECT_TRUE(QFileInfo(mesclado).fileName().startsWith(QLatin1String("Dactes")));
    EXPECT_EQ(Paginas(mesclado), 2);
    EXPECT_EQ(conferencias, (QStringList{QStringLiteral("automatico"), QStringLiteral("manual")}));
    db::Query k;
    k.SQL().SetText(QStringLiteral("SELECT CHAVE, NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (5, 25) ORDER BY CHAVE, NUMERO"));
    k.Open();
    QStringList chaves;
    for (; !k.Eof(); k.Next())
        chaves << k.Fields(0).AsString() + QLatin1Char(':') + k.Fields(1).AsString();
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("5:72"), QStringLiteral("5:75"), QStringLiteral("25:73")}));
    EXPECT_EQ(Pedidos(QStringLiteral("url=1")).size(), 2);
}

// "Imprime" clicked on the manager's NF-e page: the note printed on the printer ticked on the
// screen, the closing message.
TEST_F(ImpressaoManagerTest, ImprimeNaTelaDoGerenciador)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 1, CHAVE_ACESSO = '%1' "
                                   "WHERE ID_NOTA_FISCAL = 7008")
                        .arg(Chave(55, 8)));
    RespondeImpressora(Chave(55, 8), "OK");
    TF_eDoc t(nullptr, manager.Transporte());
    LigaTelasAuxiliares(t);
    ui::PageControl* paginas = t.tela->PageControl1;
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                       static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)})
        paginas->setTabVisible(paginas->indexOf(p), false);
    ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
    t.tela->CheckUtilizaImpressaoEdoc->setChecked(true);
    t.tela->ComboBoxImpressoras->clear();
    t.tela->ComboBoxImpressoras->addItems({QStringLiteral("Impressora Padrão eDoc"), QStringLiteral("Expedição 2")});
    t.tela->ComboBoxImpressoras->setCurrentIndex(1);
    t.Q_NFe.Close();
    t.Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7008"));
    t.Q_NFe.Open();
    dialogs.ExpectMessage(QStringLiteral("Documentos impressos na impressora padrão!"));
    t.tela->btnImprime->Click();
    ASSERT_EQ(Pedidos(QStringLiteral("ModoImpressao=Impressora")).size(), 1);
    EXPECT_EQ(Pedidos(QStringLiteral("ModoImpressao=Impressora"))[0].toStdString(),
              (QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + Chave(55, 8) +
               QStringLiteral("&Impressora=Expedi%C3%A7%C3%A3o+2&ModoImpressao=Impressora&quantidade=1&Url=0"))
                  .toStdString());
    EXPECT_TRUE(t.tela->btnImprime->isEnabled());
}

// "Exporta XML" on the manager's CT-e page: the CT-e check refuses one in typing; an authorised
// one is saved under its key in the folder chosen.
TEST_F(ImpressaoManagerTest, ExportaXmlNaPaginaDoCTe)
{
    ManagerEmProcesso cte(kCookieManager, QStringLiteral("regras_cte.json"));
    for (const auto& [n, situacao] : {std::pair{81, "D"}, std::pair{82, "A"}})
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
                                       "CHAVE_ACESSO) VALUES (%1, 1, %1, '%2', 1, '%3')")
                            .arg(n)
                            .arg(QLatin1String(situacao))
                            .arg(Chave(57, n)));
    const QString pasta = dir.filePath(QStringLiteral("xml_cte"));
    QDir().mkpath(pasta);
    TF_eDoc t(nullptr, cte.Transporte());
    LigaTelasAuxiliares(t);
    const auto lista = [&t](int n) {
        t.Q_Cte.Close();
        t.Q_Cte.SQL().SetText(
            QStringLiteral("SELECT 1 SEL, ID_CTE, CODIGO_EMPRESA FROM TORKA_FIS.CTE WHERE ID_CTE = %1").arg(n));
        t.Q_Cte.Open();
    };
    lista(81);
    ui::PageControl* paginas = t.tela->PageControl1;
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetNFe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                       static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)})
        paginas->setTabVisible(paginas->indexOf(p), false);
    paginas->setTabVisible(paginas->indexOf(t.tela->TabSheetCTe), true);
    paginas->setCurrentWidget(t.tela->TabSheetCTe);
    ASSERT_TRUE(t.abaCTeAtiva());
    ASSERT_EQ(t.cliente.configurar(LeParametrosManager(1)), std::nullopt);
    dialogs.ExpectMessage(QStringLiteral("A(s) CTe(s) 81 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML "
                                         "de CTes Autorizadas ou Canceladas! "));
    t.tela->btnExporta->Click();
    EXPECT_TRUE(cte.Recebidas().isEmpty());

    lista(82);
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes).ExpectFolder(pasta);
    t.tela->btnExporta->Click();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{Chave(57, 82) + QStringLiteral(".xml")});
    EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta));
    EXPECT_TRUE(t.tela->btnExporta->isEnabled());
}

// "Reenvia Email" on the MDF-e and NFS-e pages goes to those kinds' own resend, the one their
// pages install, also once the auxiliary screens' buttons are connected.
TEST_F(ImpressaoManagerTest, ReenviaNasPaginasMDFeENFSeEhODeCadaTipo)
{
    TF_eDoc t(nullptr, manager.Transporte());
    LigaTelasAuxiliares(t);
    QStringList reenvios;
    t.Operacoes.reenviaEmail = [&reenvios](GerenciadorEdoc& g) {
        reenvios << (g.abaMDFeAtiva() ? QStringLiteral("MDF-e") : g.abaNFSeAtiva() ? QStringLiteral("NFS-e") : QStringLiteral("?"));
    };
    ui::PageControl* paginas = t.tela->PageControl1;
    // The NF-e mode's pages: no CT-e or trip page.
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem)})
        paginas->setTabVisible(paginas->indexOf(p), false);
    for (QWidget* pagina : {static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)}) {
        paginas->setTabVisible(paginas->indexOf(pagina), true);
        paginas->setCurrentWidget(pagina);
        t.tela->btnReenvia->setEnabled(true);
        t.tela->btnReenvia->Click();
    }
    EXPECT_EQ(reenvios, (QStringList{QStringLiteral("MDF-e"), QStringLiteral("NFS-e")}));
}

} // namespace
} // namespace torka::edoc::testing
