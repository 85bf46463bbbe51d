// The delivery place's address: from the local postal-code tables (the city by its key, in the
// fill and in the check alike), from the service (the loopback one), the billing document's
// label and mask by legal form, and the editor on the road the client form takes, its row read
// by a second process once the entity editor commits.
#include "VendasFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/sales/AbaLocaisEntrega.h"
#include "registry/entities/clients/sales/EnderecoLocalEntrega.h"
#include "registry/entities/clients/sales/InstalacaoEditoresComerciais.h"
#include "registry/entities/clients/sales/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/postal/ServicoCep.h"
#include "registry/postal/U_CEP.h"

#include <QJsonObject>
#include <QTest>

namespace torka::registry::testing {
namespace {

using namespace sales;

QString Local(LocaisEntregaCliente& l, const char* nome) { return l.qryLocalEntrega.FieldByName(QLatin1String(nome)).AsString(); }
void Define(LocaisEntregaCliente& l, const char* nome, const QString& valor)
{
    l.qryLocalEntrega.FieldByName(QLatin1String(nome)).SetAsString(valor);
}

TEST_F(VendasTest, CepLocalPreencheRuaSoEmBrancoECidadePelaChaveDaCidade)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, "
                                   "CEP, ENDERECO, CIDADE, UF) VALUES (90, 500, '90', '99999-999', 'RUA VELHA', 'OUTRA', 'RJ')"));
    struct Caso {
        const char* nome;
        bool novo;
        const char* cep;
        const char* rua;
        bool aprovacaoLimite;
        const char* ruaDepois;
        const char* cidadeUf;
        const char* mensagem;
    };
    // The CEP 01310-100 names city 7 by its key; that city's own code is 3550308.
    const Caso casos[] = {
        {"novo, rua em branco", true, "01310-100", "", false, "AVENIDA PAULISTA", "SAO PAULO/SP", ""},
        {"rua digitada fica", false, "01310-100", "RUA DIGITADA", false, "RUA DIGITADA", "SAO PAULO/SP", ""},
        {"sem CEP na tabela, alterado: da entidade", false, "88888-888", "RUA VELHA", false, "RUA VELHA", "SAO PAULO/SP",
         "CEP Inválido!!"},
        {"sem CEP, com aprovação de limite: em branco", false, "88888-888", "RUA VELHA", true, "RUA VELHA", "/",
         "CEP Inválido!!"},
        {"sem CEP, novo: fica o que tem", true, "88888-888", "", false, "", "/", "CEP Inválido!!"},
    };
    for (const Caso& c : casos) {
        locais.reset();
        entidade.reset();
        Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 0, APROVACAO_LIMITE_CREDITO = %1").arg(c.aprovacaoLimite ? 1 : 0));
        AbreLocais();
        if (c.novo)
            locais->qryLocalEntrega.Append();
        else
            locais->qryLocalEntrega.Edit();
        Define(*locais, "CEP", QString::fromLatin1(c.cep));
        Define(*locais, "ENDERECO", QString::fromUtf8(c.rua));
        postal::ServicoCep servico;
        const SaidaCep s = SaiDoCep(locais->qryLocalEntrega, ConfiguracaoEndereco::Le(), false, servico, QStringLiteral("SAO PAULO"),
                                    QStringLiteral("SP"));
        EXPECT_FALSE(s.aborta) << c.nome;
        EXPECT_EQ(s.mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(Local(*locais, "ENDERECO"), QString::fromUtf8(c.ruaDepois)) << c.nome;
        EXPECT_EQ(Local(*locais, "CIDADE") + u'/' + Local(*locais, "UF"), QString::fromUtf8(c.cidadeUf)) << c.nome;
        EXPECT_EQ(s.ruaHabilitada, true) << c.nome;
        locais->qryLocalEntrega.Cancel();
    }
}

TEST_F(VendasTest, CepPeloServicoPreencheEBloqueiaOQueVeioEOEstrangeiroDigita)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")), 200)});
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 1"));
    AbreLocais();
    locais->qryLocalEntrega.Append();
    Define(*locais, "CEP", QStringLiteral("13010-000"));
    postal::ServicoCep servico;
    const ConfiguracaoEndereco config = ConfiguracaoEndereco::Le();
    SaidaCep s = SaiDoCep(locais->qryLocalEntrega, config, false, servico, {}, {});
    EXPECT_FALSE(s.aborta);
    EXPECT_EQ(Local(*locais, "ENDERECO"), QStringLiteral("RUA BARÃO DE JAGUARA"));
    EXPECT_EQ(Local(*locais, "BAIRRO"), QStringLiteral("CENTRO"));
    EXPECT_EQ(Local(*locais, "CIDADE") + u'/' + Local(*locais, "UF"), QStringLiteral("CAMPINAS/SP"));
    EXPECT_EQ(s.ruaHabilitada, false);
    EXPECT_EQ(s.bairroHabilitado, false);
    EXPECT_TRUE(s.vaiParaNumero);

    // A foreign entity asks nothing and types city and state.
    s = SaiDoCep(locais->qryLocalEntrega, config, true, servico, {}, {});
    EXPECT_TRUE(s.cidadeUfEditaveis);
    EXPECT_EQ(Pedidos().size(), 1);

    // Not found, or no answer: the message, and the cursor stays.
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_vazio.xml")))});
    s = SaiDoCep(locais->qryLocalEntrega, config, false, servico, {}, {});
    EXPECT_TRUE(s.aborta);
    EXPECT_EQ(s.mensagem, QStringLiteral("CEP não encontrado!"));
    Servidor({RespostaCep({}, 500)});
    s = SaiDoCep(locais->qryLocalEntrega, config, false, servico, {}, {});
    EXPECT_TRUE(s.aborta);
    EXPECT_EQ(s.mensagem, QStringLiteral("Falha na Comunicação!"));
    EXPECT_EQ(s.tipo, ui::MsgDlgType::Error);
}

TEST(RotuloDocumentoLocal, PelaFormaJuridicaEPais)
{
    ConfiguracaoEndereco brasil;
    brasil.mascaraCnpj = QStringLiteral(">aa.aaa.aaa/aaaa-99;1;_");
    brasil.mascaraCpf = QStringLiteral("999.999.999-99;1;_");
    ConfiguracaoEndereco fora;
    fora.codigoPaisEmpresa = 595;
    ConfiguracaoEndereco foraComNomes = fora;
    foraComNomes.nomenclaturaRegistroExterior = QStringLiteral("RUC");
    foraComNomes.exteriorMascaraPessoaJurid = QStringLiteral("99999999-9;1;_");
    foraComNomes.exteriorNomenclaturaFisica = QStringLiteral("CI");
    foraComNomes.exteriorMascaraPessoaFisica = QStringLiteral("9999999;1;_");
    struct Caso {
        const char* forma;
        const ConfiguracaoEndereco* config;
        const char* rotulo;
        std::optional<QString> mascara;
        const char* inscricao;
    };
    const Caso casos[] = {
        {"J", &brasil, "CNPJ", brasil.mascaraCnpj, "Inscrição Estadual"},
        {"F", &brasil, "CPF", brasil.mascaraCpf, "Inscrição Estadual"},
        {"E", &brasil, "CNPJ", QString(), "Insc. Estadual"},
        {"J", &fora, "CNPJ", std::nullopt, "Inscrição Estadual"},
        {"F", &fora, "CPF", std::nullopt, "Inscrição Estadual"},
        {"J", &foraComNomes, "RUC", QStringLiteral("99999999-9;1;_"), "Inscrição Estadual"},
        {"F", &foraComNomes, "CI", QStringLiteral("9999999;1;_"), "Inscrição Estadual"},
    };
    for (const Caso& c : casos) {
        const RotuloDocumento r = RotuloDocumentoLocal(QString::fromLatin1(c.forma), *c.config);
        EXPECT_EQ(r.rotulo, QString::fromUtf8(c.rotulo)) << c.forma;
        EXPECT_EQ(r.mascara, c.mascara) << c.forma << " " << c.rotulo;
        EXPECT_EQ(r.rotuloInscricao, QString::fromUtf8(c.inscricao)) << c.forma;
    }
}

// The road the client form takes: the editor's NovoRegistro on the client's places, the CEP
// typed and left, an alphanumeric CNPJ typed through the installation's digit mask, the save
// inside the entity editor's transaction; a second process sees the place only after the
// entity editor commits.
TEST_F(VendasTest, OEditorGravaOLocalNaTransacaoDaEntidade)
{
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 0, MASCARA_CNPJ = '99.999.999/9999-99;1;_'"));
    AbreLocais();
    TF_Entidade2_Cliente_Local_Entrega editor(nullptr, *locais, *entidade);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](ui::Form&) {
        EXPECT_EQ(editor.lblCNPJ->text(), QStringLiteral("CNPJ"));
        EXPECT_EQ(locais->qryLocalEntrega.FieldByName(QStringLiteral("CNPJ_COBRANCA")).EditMask(),
                  QStringLiteral(">aa.aaa.aaa/aaaa-99;1;_"));
        editor.dbeCNPJ->setFocus();
        editor.dbeCNPJ->DoEnter();
        QTest::keyClicks(editor.dbeCNPJ, QStringLiteral("12.abc.345/01de-35"));
        editor.dbeCNPJ->DoExit();
        EXPECT_TRUE(editor.dbeEndereco->isEnabled());
        EXPECT_FALSE(editor.dbeCidade->isEnabled());
        Define(*locais, "CEP", QStringLiteral("01310-100"));
        editor.dbeCEPExit(editor.dbeCEP);
        Define(*locais, "NUMERO", QStringLiteral("1500 fundos"));
        editor.B_Grava->Click();
    });
    editor.NovoRegistro(locais->qryLocalEntrega);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOCAL_ENTREGA")), QStringLiteral("0"));
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE || '|' || CEP || '|' || ENDERECO || '|' || NUMERO || '|' || CIDADE || "
                                   "'|' || UF || '|' || CNPJ_COBRANCA FROM TORKA_FIN.LOCAL_ENTREGA"))
                  .toStdString(),
              "500|01310-100|AVENIDA PAULISTA|1500 fundos|SAO PAULO|SP|12.ABC.345/01DE-35");
}

// The client form's tab as the library installs it: a place added there is committed by the
// entity editor when the client form returns; the shared postal-code screen serves it.
TEST_F(VendasTest, AAbaDoClienteAdicionaOLocalEOEditorDaEntidadeConfirma)
{
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 0"));
    // The client being edited is saved before its place: its billing postal code must be known
    // and its situation given (below).
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET CEP_COBRANCA = '01310-100' WHERE CODIGO_CLIENTE = 500"));
    InstalaEditoresComerciaisCliente();
    ui::CreateForm(F_Entidade2_Detalhe);
    EXPECT_NE(postal::F_CEP, nullptr);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto* aba = f.findChild<AbaLocaisEntrega*>(QStringLiteral("tsLocaisEntrega"));
        ASSERT_NE(aba, nullptr);
        static_cast<TF_Entidade2_Cliente&>(f).qryCliente.FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetAsString(QStringLiteral("1"));
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](ui::Form& g) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(g);
            EXPECT_FALSE(static_cast<TF_Entidade2_Cliente&>(f).cliente.EmEdicao()) << "the client was saved first";
            Define(aba->Locais, "CEP", QStringLiteral("01310-100"));
            editor.dbeCEPExit(editor.dbeCEP);
            editor.B_Grava->Click();
        });
        aba->B_Adiciona->Click();
        EXPECT_EQ(aba->Locais.qryLocalEntrega.RecordCount(), 1);
        static_cast<TF_Entidade2_Cliente&>(f).B_Sair->Click();
    });
    EditaCliente(*F_Entidade2_Detalhe);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(postal::F_CEP, nullptr);
    RemoveEditoresComerciaisCliente();
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE || '|' || ENDERECO || '|' || CIDADE FROM TORKA_FIN.LOCAL_ENTREGA"))
                  .toStdString(),
              "500|AVENIDA PAULISTA|SAO PAULO");
}

// The tab on a brand-new client: the first place saves the client first and takes its code;
// deleting with no place warns and opens no editor; a place without coordinates is not mapped.
TEST_F(VendasTest, AAbaNumClienteNovoGravaOClienteAntesDoPrimeiroLocal)
{
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 0"));
    InstalaEditoresComerciaisCliente();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(600, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        auto* aba = f.findChild<AbaLocaisEntrega*>(QStringLiteral("tsLocaisEntrega"));
        ASSERT_NE(aba, nullptr);
        dialogs.ExpectMessage(QStringLiteral("Não existe nenhum registro para ser excluído!"));
        aba->B_ExcluiLocal->Click();
        tela.qryCliente.FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetAsString(QStringLiteral("1"));
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"), [&](ui::Form& g) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Local_Entrega&>(g);
            EXPECT_EQ(aba->Locais.qryLocalEntrega.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger(), 6600);
            Define(aba->Locais, "CEP", QStringLiteral("01310-100"));
            editor.dbeCEPExit(editor.dbeCEP);
            editor.B_Grava->Click();
        });
        aba->B_Adiciona->Click();
        EXPECT_EQ(tela.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger(), 6600);
        dialogs.ExpectMessage(MensagemSemCoordenadas());
        aba->B_VisualizarLocalizacao->Click();
        tela.B_Sair->Click();
    });
    EditaCliente(*F_Entidade2_Detalhe);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RemoveEditoresComerciaisCliente();
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE FROM TORKA_FIN.LOCAL_ENTREGA")), QStringLiteral("6600"));
}

// The client form's billing postal code through the service: the address it gives overwrites
// the billing one and closes what it filled; a code it does not find keeps a Brazilian client
// in the edit.
TEST_F(VendasTest, CepDeCobrancaPeloServicoNaTelaDoCliente)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")), 200)});
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 1"));
    InstalaEditoresComerciaisCliente();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(600, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        const auto campo = [&tela](const char* nome) -> db::Field& { return tela.qryCliente.FieldByName(QLatin1String(nome)); };
        campo("CEP_COBRANCA").SetAsString(QStringLiteral("13010-000"));
        tela.dbeCEPExit(tela.dbeCEP);
        EXPECT_EQ(campo("ENDERECO_COBRANCA").AsString(), QStringLiteral("RUA BARÃO DE JAGUARA"));
        EXPECT_EQ(campo("CIDADE_COBRANCA").AsString() + u'/' + campo("UF_COBRANCA").AsString(), QStringLiteral("CAMPINAS/SP"));
        EXPECT_FALSE(tela.findChild<ui::DBEdit*>(QStringLiteral("dbeEnderecoCobranca"))->isEnabled());
        Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_vazio.xml")))});
        campo("CEP_COBRANCA").SetAsString(QStringLiteral("99999-999"));
        dialogs.ExpectMessage(QStringLiteral("CEP não encontrado!"));
        EXPECT_THROW(tela.dbeCEPExit(tela.dbeCEP), EAbort);
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        tela.B_Sair->Click();
    });
    EditaCliente(*F_Entidade2_Detalhe);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RemoveEditoresComerciaisCliente();
    EXPECT_EQ(Pedidos().size(), 1) << "the second server saw the second code";
}

// The billing postal code searched through the service's screen (F3 in the code): the chosen
// address is the billing one; leaving the screen without a choice changes nothing.
TEST_F(VendasTest, PesquisaDoCepDeCobrancaPeloServico)
{
    QJsonObject enderecos = RespostaCep(GravadoCep(QStringLiteral("tests/platform/net/soap/consulta_endereco_resposta.xml")));
    enderecos.insert(QStringLiteral("times"), 1);
    Servidor({enderecos, RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 1"));
    InstalaEditoresComerciaisCliente();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(600, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        const auto campo = [&tela](const char* nome) { return tela.qryCliente.FieldByName(QLatin1String(nome)).AsString(); };
        tela.PageControl1->setCurrentWidget(tela.findChild<QWidget*>(QStringLiteral("tsEnderecos")));
        dialogs.ExpectModal(QStringLiteral("F_CEP"), [](ui::Form& g) {
            auto& cep = static_cast<postal::TF_CEP&>(g);
            cep.B_Cancela->Click();
        });
        QTest::keyClick(tela.dbeCEP, Qt::Key_F3);
        const QString antes = campo("CEP_COBRANCA");
        dialogs.ExpectModal(QStringLiteral("F_CEP"), [](ui::Form& g) {
            auto& cep = static_cast<postal::TF_CEP&>(g);
            cep.edtEndereco->SetText(QStringLiteral("rua das flores"));
            cep.B_Localizar->Click();
            cep.cdsCep.Last();
            cep.B_OK->Click();
        });
        QTest::keyClick(tela.dbeCEP, Qt::Key_F3);
        EXPECT_NE(campo("CEP_COBRANCA"), antes);
        EXPECT_EQ(campo("ENDERECO_COBRANCA"), QStringLiteral("RUA BARÃO DE JAGUARA"));
        EXPECT_EQ(campo("CIDADE_COBRANCA") + u'/' + campo("UF_COBRANCA"), QStringLiteral("CAMPINAS/SP"));
        EXPECT_FALSE(tela.findChild<ui::DBEdit*>(QStringLiteral("dbeEnderecoCobranca"))->isEnabled());
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        tela.B_Sair->Click();
    });
    EditaCliente(*F_Entidade2_Detalhe);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RemoveEditoresComerciaisCliente();
}

} // namespace
} // namespace torka::registry::testing
