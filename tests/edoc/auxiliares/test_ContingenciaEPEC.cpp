// The EPEC contingency screen: the notes listed (EPEC ones waiting, and those handled here
// through key 2), the selection buttons, transmit and resolve handing key 1 to the manager's
// resolve, and the regeneration by origin inside the replication mode, which is switched off
// after a success as after a failure (and a failure stops before the manager is called).
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "edoc/frame/auxiliares/ContingenciaEPEC.h"
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/server/U_eDoc.h"
#include "core/U_TORKA_Telas.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"
#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"
#include "platform/db/Field.h"
#include "platform/db/dialect/Packages.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

namespace torka::edoc::testing {
namespace {

using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

class ContingenciaEPECTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // 9300 EPEC waiting (origin FE, source 555, two livestock items of each kind), 9301 EPEC
        // refused "R", 9302 EPEC typed "D" (not listed), 9303 EPEC authorised (not listed).
        const struct {
            int id;
            char situacao;
        } notas[] = {{9300, 'P'}, {9301, 'R'}, {9302, 'D'}, {9303, 'A'}};
        for (const auto& n : notas)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                           "CODIGO_EMPRESA, FORMA_EMISSAO, ORIGEM, SEQUENCIAL_NOTA) VALUES (%1, %1, '1', '%2', 1, 4, "
                                           "'FE', 555)")
                                .arg(n.id)
                                .arg(QLatin1Char(n.situacao)));
        for (int i = 1; i <= 2; ++i) {
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) "
                                           "VALUES (%1, 555)").arg(10 + i));
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, "
                                           "SEQUENCIAL_NOTA_ENTRADA) VALUES (%1, 555)").arg(20 + i));
        }
        auto& r = PackageRegistry::instance();
        r.resetTestHooks();
        r.setAnswer("TORKA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", SqlValue::null());
        r.setAnswer("TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", SqlValue::null());
        r.setAnswer("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE", SqlValue::null());
    }
    void TearDown() override
    {
        PackageRegistry::instance().resetTestHooks();
        EdocTest::TearDown();
    }
    QStringList Listadas(TF_eDocContingenciaEPEC& t)
    {
        QStringList v;
        for (t.Q_Nota.First(); !t.Q_Nota.Eof(); t.Q_Nota.Next())
            v << t.Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsString() + QLatin1Char('=') +
                     t.Q_Nota.FieldByName(QStringLiteral("SEL")).AsString();
        return v;
    }
    QStringList ChaveUm()
    {
        QStringList v;
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            v << q.Fields(0).AsString();
        return v;
    }
};

TEST_F(ContingenciaEPECTest, TheListTheSelectionAndTheTransmission)
{
    TF_eDocContingenciaEPEC tela;
    QList<QStringList> resolvidas;
    tela.ResolverGerenciador = [&] {
        resolvidas << ChaveUm();
        // The manager authorises what it resolves.
        db::Query q;
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN "
                                       "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1)"));
        q.ExecSQL();
    };
    tela.LogGerenciador = [] { return QStringLiteral("<p style=\"color:#008000\"><b>NFe autorizada</b></p>"); };
    tela.AbreLista();
    EXPECT_EQ(Listadas(tela), (QStringList{"9300=1", "9301=1"}));

    tela.Selecao(2);
    EXPECT_EQ(Listadas(tela), (QStringList{"9300=0", "9301=0"}));
    // Nothing selected: the manager is still asked, with an empty key 1.
    tela.Transmite(false);
    ASSERT_EQ(resolvidas.size(), 1);
    EXPECT_TRUE(resolvidas[0].isEmpty());

    tela.Selecao(0);
    tela.Transmite(false);
    ASSERT_EQ(resolvidas.size(), 2);
    EXPECT_EQ(resolvidas[1], (QStringList{"9300", "9301"}));
    // Handled notes stay listed once authorised, unselected.
    EXPECT_EQ(Listadas(tela), (QStringList{"9300=0", "9301=0"}));
    EXPECT_EQ(tela.Q_Nota.FieldByName(QStringLiteral("QTD_AUTORIZADOS")).AsInteger(), 2);
    EXPECT_TRUE(tela.RichProgresso->toPlainText().contains(QLatin1String("NFe autorizada")));
    EXPECT_TRUE(tela.RichProgresso->toPlainText().endsWith(QStringLiteral("Processo Concluído")));
    EXPECT_TRUE(tela.B_Grava->isEnabled());
    EXPECT_FALSE(tela.vEnviandoSefaz);
    // Transmitting regenerates nothing.
    EXPECT_TRUE(PackageRegistry::instance().calls("TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE").empty());
}

// The recipient comes from the entity registry (the note's own name where it has none), and
// the list carries the category, the note's name, its file and the weight column.
TEST_F(ContingenciaEPECTest, TheRecipientIsTheEntitysAndTheListHasEveryColumn)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (500, 77, "
                                   "'Frigorífico Boa Vista')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 500, RAZAO_SOCIAL = 'FRIGORIFICO BV', "
                                   "CATEGORIA = 3, ARQUIVO_NFE = '<NFe/>' WHERE ID_NOTA_FISCAL = 9300"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 999, RAZAO_SOCIAL = 'SEM CADASTRO' "
                                   "WHERE ID_NOTA_FISCAL = 9301"));
    TF_eDocContingenciaEPEC tela;
    tela.AbreLista();
    const QStringList campos{QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ID_ENTIDADE_DEST"), QStringLiteral("CODIGO_ENTIDADE_DEST"),
                             QStringLiteral("NOME_DEST"), QStringLiteral("RAZAO"), QStringLiteral("CATEGORIA"),
                             QStringLiteral("ARQUIVO_NFE"), QStringLiteral("PESO_BRUTO")};
    QStringList linhas;
    for (tela.Q_Nota.First(); !tela.Q_Nota.Eof(); tela.Q_Nota.Next()) {
        QStringList valores;
        for (const QString& c : campos)
            valores << tela.Q_Nota.FieldByName(c).AsString();
        linhas << valores.join(u'|');
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("9300|500|77|Frigorífico Boa Vista|FRIGORIFICO BV|3|<NFe/>|"),
                                   QStringLiteral("9301||999|SEM CADASTRO|SEM CADASTRO|||")}));
    QStringList titulos;
    for (int i = 0; i < tela.cxGridNFeTB->ColumnCount(); ++i)
        titulos << tela.cxGridNFeTB->Column(i).Caption;
    EXPECT_EQ(titulos.mid(1), (QStringList{"Mod.", "Esp.", "Serie ", "Documento", "Chave", "Modo ", "Situação", "Destinatário",
                                           "Razão Social", "Emissão", "Saída/Entrada", "Valor Total", "Categoria ",
                                           "Usuário Criação", "Chave de Acesso"}));
    // The hidden export hands the grid's rows to the spreadsheet writer.
    ASSERT_NE(tela.b_ExportarExcel, nullptr);
    EXPECT_FALSE(tela.b_ExportarExcel->isVisibleTo(&tela));
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("epec.xlsx"));
    QStringList escrito;
    DefineEscritorPlanilha([&escrito](const TabelaExportada& t, const QString& arquivo, const QString& formato) {
        escrito << QFileInfo(arquivo).fileName() << formato << QString::number(t.Linhas) << t.Titulos.value(13);
    });
    dialogs.ExpectSaveFile(planilha).ExpectMessage(QStringLiteral("Exportação do grid concluída."));
    tela.b_ExportarExcel->click();
    DefineEscritorPlanilha({});
    EXPECT_EQ(escrito, (QStringList{"epec.xlsx", "xlsx", "2", "Categoria "}));
}

TEST_F(ContingenciaEPECTest, ResolveRegeneratesByOriginAndLeavesTheReplicationModeOff)
{
    TF_eDocContingenciaEPEC tela;
    int chamadas = 0;
    tela.ResolverGerenciador = [&] { ++chamadas; };
    tela.AbreLista();
    tela.Selecao(1);
    tela.Q_Nota.First();
    tela.Q_Nota.Edit();
    tela.Q_Nota.FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
    tela.Q_Nota.Post();
    tela.Transmite(true);
    EXPECT_EQ(chamadas, 1);
    auto& r = PackageRegistry::instance();
    const auto nfe = r.calls("TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE");
    ASSERT_EQ(nfe.size(), 1u);
    EXPECT_EQ(nfe[0][0].number(), 555);
    EXPECT_EQ(nfe[0][1].toText(), "FE");
    EXPECT_EQ(nfe[0][2].number(), 1);
    // An origin "FE" regenerates both kinds of livestock items.
    QStringList itens;
    for (const auto& c : r.calls("TORKA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE"))
        itens << QString::number(c[0].number());
    EXPECT_EQ(itens, (QStringList{"11", "12", "21", "22"}));
    EXPECT_EQ(r.calls("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE").size(), 1u);

    // A failure stops before the manager, and the mode is switched off again.
    r.setError("TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", "ORA-20001: Nota sem itens");
    dialogs.ExpectMessage(std::nullopt);
    tela.Transmite(true);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(r.calls("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE").size(), 2u);
    EXPECT_TRUE(tela.b_Resolver->isEnabled());
}

} // namespace
} // namespace torka::edoc::testing

namespace torka::edoc::testing {
namespace {

// The manager's buttons open the screens: "Inutiliza" the voiding of its page, the EPEC
// alert's "Transmitir" the EPEC list.
TEST_F(ContingenciaEPECTest, TheManagersButtonsOpenTheScreens)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    LigaTelasAuxiliares(t);
    // With the CT-e page shown, the CT-e voiding; on the NF-e page, the NF-e one.
    dialogs.ExpectModal(QStringLiteral("F_Inutilizacao_CTe"), [](ui::Form& f) { f.AbortModal(); });
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnInutiliza"))->Click();
    ui::PageControl* paginas = t.tela->PageControl1;
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem)})
        paginas->setTabVisible(paginas->indexOf(p), false);
    dialogs.ExpectModal(QStringLiteral("F_Inutilizacao_eDoc"), [](ui::Form& f) { f.AbortModal(); });
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnInutiliza"))->Click();
    dialogs.ExpectModal(QStringLiteral("F_eDocContingenciaEPEC"), [](ui::Form& f) {
        auto& epec = static_cast<TF_eDocContingenciaEPEC&>(f);
        EXPECT_EQ(epec.Q_Nota.RecordCount(), 2);
        EXPECT_TRUE(static_cast<bool>(epec.ResolverGerenciador));
        f.AbortModal();
    });
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnContingencia"))->Click();
}

// Resolved through the manager: "Documentos Enviados:" counts each note as the manager comes
// to it, not all at once afterwards.
TEST_F(ContingenciaEPECTest, TheSentCounterGrowsNoteByNoteWhileTheManagerResolves)
{
    // Both listed notes waiting in processing, without a key: the resolve puts them back in typing.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 9301"));
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    LigaTelasAuxiliares(t);
    ui::PageControl* paginas = t.tela->PageControl1;
    for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem)})
        paginas->setTabVisible(paginas->indexOf(p), false);
    QStringList contagens;
    dialogs.ExpectModal(QStringLiteral("F_eDocContingenciaEPEC"), [&](ui::Form& f) {
        auto& epec = static_cast<TF_eDocContingenciaEPEC&>(f);
        auto* enviados = epec.findChild<QLabel*>(QStringLiteral("lblEnviados"));
        auto* log = t.findChild<QTextEdit*>(QStringLiteral("RichProgresso"));
        ASSERT_NE(enviados, nullptr);
        ASSERT_NE(log, nullptr);
        // What the counter reads each time the manager logs a note's resolve.
        QObject::connect(log, &QTextEdit::textChanged, &epec, [&contagens, enviados, log] {
            if (log->toPlainText().endsWith(QLatin1String("NFe Resolvida!!")))
                contagens << enviados->text();
        });
        epec.Selecao(0);
        epec.Transmite(false);
        contagens << enviados->text();
        f.AbortModal();
    });
    t.findChild<ui::SpeedButton*>(QStringLiteral("btnContingencia"))->Click();
    EXPECT_EQ(contagens, (QStringList{QStringLiteral("Documentos Enviados: 1 / 2"), QStringLiteral("Documentos Enviados: 2 / 2"),
                                      QStringLiteral("Documentos Enviados: 2 / 2")}))
        << contagens.join(QStringLiteral("; ")).toStdString();
    QStringList situacoes;
    for (int id : {9300, 9301})
        situacoes << ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id));
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("D"), QStringLiteral("D")})) << "both resolved back to typing";
}

} // namespace
} // namespace torka::edoc::testing
