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

#include "platform/ui/Controls.h"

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

} // namespace
} // namespace torka::integrations::testing
