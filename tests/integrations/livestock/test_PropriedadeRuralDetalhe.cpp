// The rural-property editor driven offscreen on its on-disk database: the monitoring button
// opening a request (priority dialog) and then consulting it against a loopback stand-in of the
// service, each outcome stored in the history with its log rows; a document known at the
// service only marked deleted; the save refused without a distance.
#include "NicePlanetFixture.h"

#include "integrations/livestock/ConsultaPropriedadeRural.h"
#include "integrations/livestock/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "integrations/livestock/U_PropriedadeRuralDetalhe.h"
#include "integrations/livestock/U_PropriedadeRuralDetalheDocumentos.h"
#include "ui_U_PropriedadeRuralDetalhe.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

namespace torka::integrations::testing {
namespace {

class EditorPropriedadeTest : public NicePlanetTest {
public:
    void SetUp() override
    {
        NicePlanetTest::SetUp();
        editor = new TF_PropriedadeRuralDetalhe();
    }
    void TearDown() override
    {
        delete editor;
        NicePlanetTest::TearDown();
    }
    // Opens the editor on property 70 and runs the script inside it.
    void NoEditor(const std::function<void(TF_PropriedadeRuralDetalhe&)>& script)
    {
        consulta.Abre(500);
        ASSERT_EQ(consulta.Q_Propriedade.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).AsFloat(), 70);
        dialogs.ExpectModal(QStringLiteral("F_PropriedadeRuralDetalhe"), [&](ui::Form& f) {
            script(static_cast<TF_PropriedadeRuralDetalhe&>(f));
            f.Close();
        });
        editor->AlteraRegistro(consulta.Q_Propriedade);
    }
    QString Historico()
    {
        return test::LinhasDono(arquivo, QStringLiteral("SELECT id_solicitacao || '|' || situacao_solicitacao || '|' || usuario_solicitacao\n"
                                                        " || '|' || id_monitoramento || '|' || bioma || '|' || link_pdf_resultado\n"
                                                        " FROM torka_pec.ordem_compra_monitoramento ORDER BY 1"));
    }

    ConsultaPropriedadeRural consulta;
    TF_PropriedadeRuralDetalhe* editor = nullptr;
};

TEST_F(EditorPropriedadeTest, OBotaoDeMonitoramentoSolicitaEDepoisConsultaGuardandoOHistorico)
{
    Servico({Autenticado(),
             test::Resposta(QStringLiteral("POST"), QStringLiteral("/solicitacao"), 200,
                            R"({"error":false,"insert_id":345,"status_solicitacao":"0","status":"ok"})"),
             test::Resposta(QStringLiteral("GET"), QStringLiteral("/solicitacao/345"), 200,
                            R"([{"status":"ok","status_solicitacao":"2","parecer":"Sem restrições"}])"),
             test::Resposta(QStringLiteral("GET"), QStringLiteral("/monitoramento/345"), 200,
                            R"([{"id":"m-1","situacao":"1","biomas":"Cerrado","PDF":"https:\\/\\/r.np\\/x.pdf"}])")});
    NoEditor([&](TF_PropriedadeRuralDetalhe& e) {
        EXPECT_EQ(e.tela->btnIntegracaoNicePlanet->toolTip(), QStringLiteral("Solicitar Monitoramento"));
        dialogs.ExpectModal(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"), [](ui::Form& f) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(f);
            p.rdgPrioridade->SetItemIndex(1);
            p.edtObservacao->setPlainText(QStringLiteral("lote de amanhã"));
            p.btnSolicitar->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Operação realizada com sucesso!"));
        e.tela->btnIntegracaoNicePlanet->Click();
        EXPECT_EQ(e.tela->btnIntegracaoNicePlanet->toolTip(), QStringLiteral("Consultar Monitoramento"));
        dialogs.ExpectMessage(QStringLiteral("Operação realizada com sucesso!"));
        e.tela->btnIntegracaoNicePlanet->Click();
        EXPECT_EQ(e.tela->btnIntegracaoNicePlanet->toolTip(), QStringLiteral("Solicitar Monitoramento"));
    });
    EXPECT_EQ(Historico(), QStringLiteral("345|2|JOAO|m-1|Cerrado|https://r.np/x.pdf"));
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 5);
    EXPECT_TRUE(pedidos[1].body.contains(R"("prioridade":"1","observacoes":"lote de amanhã")")) << pedidos[1].body.toStdString();
    EXPECT_EQ(Log().count(u';'), 4);  // two rows for the request, three for the consultation
}

TEST_F(EditorPropriedadeTest, UmDocumentoConhecidoNoServicoSoEMarcadoEOSemDistanciaNaoGrava)
{
    db::runScript(*db::EngineSession::open(arquivo), QStringLiteral(
        "INSERT INTO TORKA_PEC.TIPO_DOC_PROPRIEDADE (CODIGO, DESCRICAO) VALUES (1, 'CAR');\n"
        "INSERT INTO TORKA_PEC.SUBTIPO_DOC_PROPRIEDADE (CODIGO, CODIGO_TIPO, DESCRICAO) VALUES (1, 1, 'RECIBO');\n"
        "INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL_DOCUMENTOS (ID_PROPRIEDADE_RURAL_DOCTOS, ID_PROPRIEDADE_RURAL, DESCRICAO, TIPO, SUB_TIPO, ID_INTEGRACAO, EXCLUIDO) VALUES (1, 70, 'NO SERVICO', 1, 1, 44, 0);\n"
        "INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL_DOCUMENTOS (ID_PROPRIEDADE_RURAL_DOCTOS, ID_PROPRIEDADE_RURAL, DESCRICAO, TIPO, SUB_TIPO, ID_INTEGRACAO, EXCLUIDO) VALUES (2, 70, 'LOCAL', 1, 1, 0, 0)"));
    NoEditor([&](TF_PropriedadeRuralDetalhe& e) {
        ASSERT_EQ(e.Q_Documentos.RecordCount(), 2);
        for (int i = 0; i < 2; ++i) {
            e.Q_Documentos.First();
            dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            e.tela->btnExcluirDocumento->Click();
        }
        EXPECT_EQ(e.Q_Documentos.RecordCount(), 0);
        dialogs.ExpectMessage(QStringLiteral("É necessário informar a distância da propriedade rural"));
        EXPECT_THROW(e.GravaPropriedade(false), EAbort);
    });
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT id_propriedade_rural_doctos || ':' || excluido FROM "
                                                       "torka_pec.propriedade_rural_documentos ORDER BY 1")),
              QStringLiteral("1:1"));
    EXPECT_TRUE(ConteudoPdf("%PDF-1.7\n"));
    EXPECT_FALSE(ConteudoPdf("MZ\x90"));
    EXPECT_FALSE(TF_PropriedadeRuralDetalhe::AbreLinkServico(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(TF_PropriedadeRuralDetalhe::AbreLinkServico(QStringLiteral("javascript:alert(1)")));
}

// The distance grid: entering it starts the first row on the company column; F3 there lists
// the companies and writes the chosen code, whose name fills in; the row with both distances
// is stored (with the property saved first), and entering again edits it.
TEST_F(EditorPropriedadeTest, AGradeDeDistanciasEntraNaLinhaEPesquisaAEmpresaComF3)
{
    db::runScript(*db::EngineSession::open(arquivo), QStringLiteral(
        "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM');\n"
        "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FRIGORIFICO DOIS')"));
    NoEditor([&](TF_PropriedadeRuralDetalhe& e) {
        ui::DBGrid& grade = *e.tela->DBGrid2;
        db::Query& d = e.Q_Propriedade_Rural_Distancia;
        e.tela->PageControl1->setCurrentWidget(e.tela->tsDistancia);
        const auto entra = [&grade] {
            QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(&grade, &foco);
        };
        ASSERT_TRUE(d.IsEmpty());
        entra();
        EXPECT_EQ(d.State(), db::DataSetState::Insert);
        EXPECT_EQ(grade.SelectedIndex(), 0);

        QStringList listadas;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(f);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                listadas << pesquisa.Query.FieldByName(QStringLiteral("Razão Social")).AsString();
            pesquisa.Query.First();
            while (pesquisa.Query.FieldByName(QStringLiteral("Código")).AsInteger() != 1)
                pesquisa.Query.Next();
            pesquisa.B_OK->Click();
        });
        QTest::keyClick(&grade, Qt::Key_F3);
        listadas.sort();
        EXPECT_EQ(listadas, (QStringList{QStringLiteral("FRIGORIFICO DOIS"), QStringLiteral("FRIGORIFICO UM")}));
        EXPECT_EQ(d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), 1);
        EXPECT_EQ(d.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("FRIGORIFICO UM"));
        // F3 on another column is the grid's own key.
        grade.SetSelectedIndex(2);
        QTest::keyClick(&grade, Qt::Key_F3);

        d.FieldByName(QStringLiteral("DISTANCIA_ASFALTO")).SetAsFloat(12);
        d.FieldByName(QStringLiteral("DISTANCIA_TERRA")).SetAsFloat(3.5);
        EXPECT_DOUBLE_EQ(d.FieldByName(QStringLiteral("DISTANCIA_TOTAL")).AsFloat(), 15.5);
        d.Post();
        entra();
        EXPECT_EQ(d.State(), db::DataSetState::Edit);
        EXPECT_EQ(d.RecordCount(), 1);
        d.Cancel();
        // The grid's menu: "&Adiciona" starts a row, "&Exclui" asks and deletes the current one.
        ui::PopupMenu* menu = ui::PopupMenu::Of(&grade);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->Items().size(), 2);
        EXPECT_EQ(menu->Items()[0]->shortcut(), QKeySequence(Qt::Key_Insert));
        EXPECT_EQ(menu->Items()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        menu->Items()[0]->Click();
        EXPECT_EQ(d.State(), db::DataSetState::Insert);
        d.Cancel();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        menu->Items()[1]->Click();
        EXPECT_EQ(d.RecordCount(), 1);
    });
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT id_propriedade_rural || ':' || codigo_empresa || ':' || distancia_asfalto\n"
                                                       " || ':' || distancia_terra * 10 FROM torka_pec.propriedade_rural_distancia")),
              QStringLiteral("70:1:12:35"));
}

// Entering the grid of a property without distances starts an empty row; saving then still
// asks for a distance and stores nothing (the empty row is dropped, not posted with the
// property saved ahead of it).
TEST_F(EditorPropriedadeTest, UmaLinhaVaziaDaGradeNaoLevaAPropriedadeSemDistancia)
{
    NoEditor([&](TF_PropriedadeRuralDetalhe& e) {
        e.MainTable->Edit();
        e.MainTable->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("FAZENDA NOVA"));
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e.tela->DBGrid2, &foco);
        ASSERT_EQ(e.Q_Propriedade_Rural_Distancia.State(), db::DataSetState::Insert);
        dialogs.ExpectMessage(QStringLiteral("É necessário informar a distância da propriedade rural"));
        EXPECT_THROW(e.GravaPropriedade(false), EAbort);
        EXPECT_EQ(e.Q_Propriedade_Rural_Distancia.State(), db::DataSetState::Browse);
        e.MainTable->Cancel();
    });
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT descricao FROM torka_pec.propriedade_rural WHERE id_propriedade_rural = 70")),
              QStringLiteral("FAZENDA BOA VISTA"));
}

} // namespace
} // namespace torka::integrations::testing
