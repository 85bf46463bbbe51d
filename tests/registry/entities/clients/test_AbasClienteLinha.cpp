// The client row's own tabs of the child-list module, offscreen on the client editor the entity
// editor opens: the point-of-sale export refused for a client a point of sale integrated and,
// for one it did not, its pending point-of-sale rows cancelled at once and the discount zeroed;
// the fixed weekdays stored one flag a day; the layouts' codes checked on leaving and searched.
#include "AbasClienteFixture.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/AbaEcfCliente.h"
#include "registry/entities/clients/details/AbaLayoutsCliente.h"
#include "registry/entities/clients/details/AbaLocalizacaoCliente.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"

#include <QTest>

namespace torka::registry::testing {
namespace {

const char* const kPendentes =
    "SELECT COUNT(*) FROM TORKA_PDV.TABELA_EXPORTAR_PONTO_VENDA WHERE DATA_CANCELAMENTO IS NULL";

class AbasLinhaClienteTest : public AbasClienteTest {
public:
    // Shows the client editor, runs the steps and saves the client row with "&Grava".
    void EditaEGrava(const std::function<void(TF_Entidade2_Cliente&)>& passos)
    {
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
            passos(tela);
            tela.B_Grava->Click();
        });
        EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrOk);
    }
    static db::Field& Campo(TF_Entidade2_Cliente& tela, const char* nome)
    {
        return tela.qryCliente.FieldByName(QLatin1String(nome));
    }
};

TEST_F(AbasLinhaClienteTest, ExportacaoPdvDesligadaCancelaOsPendentesEZeraODesconto)
{
    EditaEGrava([this](TF_Entidade2_Cliente& tela) {
        AbaEcfCliente& ecf = *tela.detalhes->ecf;
        tela.PageControl1->setCurrentWidget(&ecf);
        ASSERT_TRUE(ecf.cbExportarParaModuloPDV->isChecked());
        EXPECT_FALSE(ecf.edtDescontoVendaECF->isReadOnly());
        QTest::mouseClick(ecf.cbExportarParaModuloPDV, Qt::LeftButton);
        EXPECT_FALSE(ecf.cbExportarParaModuloPDV->isChecked());
        EXPECT_EQ(Campo(tela, "DESCONTO_VENDA_ECF").AsFloat(), 0.0);
        EXPECT_TRUE(ecf.edtDescontoVendaECF->isReadOnly());
        // Weekdays: Sunday and Saturday.
        QTest::mouseClick(ecf.chkDiasFixos, Qt::LeftButton);
        EXPECT_TRUE(ecf.rdgTipoMes->isEnabled());
        ecf.rdgTipoMes->ClickItem(1);
        EXPECT_FALSE(ecf.edtDiasPermitidos->isEnabled());
        ASSERT_TRUE(ecf.rdgDiasSemana[0]->isEnabled());
        ecf.rdgDiasSemana[0]->click();
        ecf.rdgDiasSemana[6]->click();
        EXPECT_EQ(Campo(tela, "DIAS_SEMANA_PERMITIDOS").AsString(), QStringLiteral("1000001"));
    });
    EXPECT_EQ(Probe(QString::fromLatin1(kPendentes)), QStringLiteral("0"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT EXPORTAR_MODULO_PDV || ' ' || DESCONTO_VENDA_ECF || ' ' || TIPO_DIAS_PERMITIDOS || "
                                   "' ' || DIAS_SEMANA_PERMITIDOS FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("0 0 S 1000001"));
}

TEST_F(AbasLinhaClienteTest, ClienteIntegradoNoPdvNaoDesligaAExportacao)
{
    F_Entidade2_Detalhe->cadastro.Descarta();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'I' WHERE "
                                   "ID_TABELA_EXPORTAR_PONTO_VENDA = 1"));
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaEcfCliente& ecf = *tela.detalhes->ecf;
        tela.PageControl1->setCurrentWidget(&ecf);
        dialogs.ExpectMessage(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"));
        QTest::mouseClick(ecf.cbExportarParaModuloPDV, Qt::LeftButton);
        EXPECT_TRUE(ecf.cbExportarParaModuloPDV->isChecked());
        EXPECT_EQ(tela.qryCliente.State(), db::DataSetState::Browse) << "nothing changed";
    });
    EXPECT_EQ(Probe(QString::fromLatin1(kPendentes)), QStringLiteral("2"));
}

TEST_F(AbasLinhaClienteTest, LayoutsConferidosAoSairEPesquisados)
{
    EditaEGrava([this](TF_Entidade2_Cliente& tela) {
        AbaLayoutsCliente& l = *tela.detalhes->layouts;
        tela.PageControl1->setCurrentWidget(&l);
        tela.qryCliente.Edit();
        Campo(tela, "LAYOUT_ETQ_CLIENTE_EXPEDICAO").SetAsInteger(2);
        dialogs.ExpectMessage(QStringLiteral("O Layout (2) encontra-se inativo! Por favor, verifique! "));
        EXPECT_THROW(l.DBE_LayoutEtiqueta->OnExit(l.DBE_LayoutEtiqueta), EAbort);
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [](ui::Form& f) {
            auto& p = static_cast<forms::PesquisaGlobalBase&>(f);
            EXPECT_EQ(p.Query.RecordCount(), 2) << "the active layouts of any destination";
            EXPECT_TRUE(p.Query.Locate(QStringLiteral("Código"), Variant(3)));
            p.B_OK->Click();
        });
        QTest::keyClick(l.DBE_LayoutEtiqueta, Qt::Key_F3);
        EXPECT_EQ(Campo(tela, "LAYOUT_ETQ_CLIENTE_DESCRICAO").AsString(), QStringLiteral("NOTA"));
        // The expedition file's layout only with the mail ticked; a reception layout refused.
        EXPECT_FALSE(l.DBEdit_LayoutExpedicao->isEnabled());
        QTest::mouseClick(l.DBCHK_enviaemail, Qt::LeftButton);
        EXPECT_TRUE(l.DBEdit_LayoutExpedicao->isEnabled());
        Campo(tela, "ID_LAYOUT_ARQUIVO_EXP_REC").SetAsInteger(2);
        dialogs.ExpectMessage(QStringLiteral("O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o "
                                             "Cadastro de Layout Arquivo Expedição/Recepção!"));
        EXPECT_THROW(l.DBEdit_LayoutExpedicao->OnExit(l.DBEdit_LayoutExpedicao), EAbort);
        EXPECT_TRUE(Campo(tela, "ID_LAYOUT_ARQUIVO_EXP_REC").IsNull());
        Campo(tela, "ID_LAYOUT_ARQUIVO_EXP_REC").SetAsInteger(1);
        l.DBEdit_LayoutExpedicao->OnExit(l.DBEdit_LayoutExpedicao);
        EXPECT_EQ(Campo(tela, "DESCRICAO_LAYOUT").AsString(), QStringLiteral("EXPEDICAO"));
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT LAYOUT_ETQ_CLIENTE_EXPEDICAO || ' ' || ENVIAR_ARQUIVO_EXPEDICAO_EMAIL || ' ' || "
                                   "ID_LAYOUT_ARQUIVO_EXP_REC FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("3 1 1"));
}

TEST_F(AbasLinhaClienteTest, MapaDasCoordenadasPeloShellEAvisoSemUmaDelas)
{
    ShellAnotado shell;
    DefineShell(&shell);
    Edita([&](TF_Entidade2_Cliente& tela) {
        AbaLocalizacaoCliente& l = *tela.detalhes->localizacao;
        tela.PageControl1->setCurrentWidget(&l);
        l.dbeLatitude->setFocus();
        QTest::keyClicks(l.dbeLatitude, QStringLiteral("-23.5-6a.1"));
        EXPECT_EQ(l.dbeLatitude->text(), QStringLiteral("-23.561")) << "a minus only first, one point, no letters";
        tela.qryCliente.FieldByName(QStringLiteral("LATITUDE")).SetAsString(QStringLiteral("-23.561"));
        tela.qryCliente.FieldByName(QStringLiteral("LONGITUDE")).SetAsString(QStringLiteral("-46.65"));
        l.btnMapsPrincipal->Click();
        dialogs.ExpectMessage(QStringLiteral("Atenção! Os campos Latitude e Longitude precisam estar informados para que seja "
                                             "possível Visualizar a Localização no Mapa."));
        l.btnMapsCobranca->Click();
        tela.qryCliente.Cancel();
    });
    DefineShell(nullptr);
    ASSERT_EQ(shell.abertos.size(), 1);
    EXPECT_EQ(shell.abertos.front(), QStringLiteral("https://www.google.com/maps/search/?api=1&query=-23.561,-46.65"));
}

} // namespace
} // namespace torka::registry::testing
