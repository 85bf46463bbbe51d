// The entity's address and legal form: the postal code's exit from the own tables and from a
// loopback postal-code service, the country, the layout and values of each legal form, and the
// same-address dialog that stands before the client editor.
#include "registry/postal/CepFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/EnderecoEntidade.h"
#include "registry/entities/FormaJuridicaEntidade.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/postal/ServicoCep.h"

#include "platform/ui/Controls.h"

#include <QLabel>
#include <QRadioButton>

namespace torka::registry::testing {
namespace {

class EnderecoTest : public CepTest {
public:
    void Configuracao(const QString& atribuicoes) { ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ") + atribuicoes); }
    // The entity 500 loaded and put into editing (or a new row), with the CEP typed.
    CadastroEntidade& Carrega(bool nova, const QString& cep)
    {
        cadastro = std::make_unique<CadastroEntidade>();
        cadastro->Prepara(nova ? 0 : 500, nova);
        if (!nova)
            cadastro->qryEntidade.Edit();
        cadastro->qryEntidade.FieldByName(QStringLiteral("CEP")).SetAsString(cep);
        return *cadastro;
    }
    QString Endereco() const
    {
        const auto t = [this](const char* c) { return cadastro->qryEntidade.FieldByName(QLatin1String(c)).AsString(); };
        return t("ENDERECO") + u'|' + t("BAIRRO") + u'|' + t("CIDADE") + u'|' + t("UF");
    }
    static QStringList Mensagens(const ResultadoEndereco& r)
    {
        QStringList m;
        for (const Recusa& x : r.mensagens)
            m << x.mensagem;
        return m;
    }
    std::unique_ptr<CadastroEntidade> cadastro;
    postal::ServicoCep servico;
};

TEST_F(EnderecoTest, CepDasTabelasPropriasPreencheCidadePelaChaveEDevolveADaListaAoAlterado)
{
    Configuracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP = 0"));
    const CidadeDaLista lista{QStringLiteral("CAMPINAS"), QStringLiteral("SP")};
    struct Caso {
        const char* nome;
        bool nova;
        const char* cep;
        bool aprovacao;
        const char* endereco;  // typed before the exit
        const char* esperado;
        QStringList mensagens;
    } casos[] = {
        {"cadastrado, rua vazia: a rua do CEP", false, "01310-100", false, "", "AVENIDA PAULISTA|BELA VISTA|SAO PAULO|SP", {}},
        {"cadastrado, rua digitada: fica", false, "01310-100", false, "RUA A", "RUA A|BELA VISTA|SAO PAULO|SP", {}},
        {"sem cadastro, alterada: cidade da lista", false, "88888-888", false, "RUA A", "RUA A|BELA VISTA|CAMPINAS|SP",
         {"O CEP 88888-888 não está cadastrado.", "CEP Inválido!!"}},
        {"sem cadastro, nova: fica o que tem", true, "88888-888", false, "RUA A", "RUA A|||",
         {"O CEP 88888-888 não está cadastrado.", "CEP Inválido!!"}},
        {"sem cadastro, aprovação de limite: em branco", false, "88888-888", true, "RUA A", "RUA A|BELA VISTA||",
         {"O CEP 88888-888 não está cadastrado.", "CEP Inválido!!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfiguracaoEntidade cfg;
        cfg.aprovacaoLimiteCredito = c.aprovacao;
        Carrega(c.nova, QString::fromLatin1(c.cep));
        cadastro->qryEntidade.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QString::fromLatin1(c.endereco));
        const ResultadoEndereco r = SaiDoCep(cadastro->qryEntidade, cfg, c.nova, servico, lista, {});
        EXPECT_FALSE(r.recusado);
        EXPECT_EQ(Endereco(), QString::fromUtf8(c.esperado));
        EXPECT_EQ(Mensagens(r), c.mensagens);
        EXPECT_EQ(r.foco, c.nova && !c.mensagens.isEmpty() ? QStringLiteral("CEP") : QString());
        EXPECT_EQ(CepValidoParaGravar(cadastro->qryEntidade, cfg, servico), c.mensagens.isEmpty())
            << "the same city join fills and checks";
    }
    EXPECT_TRUE(Pedidos().isEmpty());
}

TEST_F(EnderecoTest, CepDoServicoPerguntaAntesDeTrocarOEnderecoERecusaOQueNaoAcha)
{
    ConfiguracaoEntidade cfg;
    cfg.utilizaWebserviceCep = true;
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    QStringList perguntas;
    bool resposta = false;
    const PerguntaEndereco pergunta = [&](const QString& texto) {
        perguntas << texto;
        return resposta;
    };
    Carrega(false, QStringLiteral("13010-000"));
    ResultadoEndereco r = SaiDoCep(cadastro->qryEntidade, cfg, false, servico, {}, pergunta);
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], QStringLiteral("Atualizar o campos?\rEndereço: RUA BARÃO DE JAGUARA\rBairro: CENTRO\rCidade: "
                                           "CAMPINAS-SP"));
    EXPECT_EQ(Endereco(), QStringLiteral("AVENIDA PAULISTA|BELA VISTA|SAO PAULO|SP")) << "No keeps the typed address";
    resposta = true;
    r = SaiDoCep(cadastro->qryEntidade, cfg, false, servico, {}, pergunta);
    EXPECT_EQ(Endereco(), QStringLiteral("RUA BARÃO DE JAGUARA|CENTRO|CAMPINAS|SP"));
    EXPECT_EQ(r.foco, QStringLiteral("NUMERO"));
    for (const auto& [resposta, esperado] : {std::pair{RespostaCep(GravadoCep(QStringLiteral("cep_vazio.xml"))), "CEP não encontrado!"},
                                             {RespostaCep({}, 500), "Falha na Comunicação!"}}) {
        Servidor({resposta});
        r = SaiDoCep(cadastro->qryEntidade, cfg, false, servico, {}, pergunta);
        EXPECT_TRUE(r.recusado);
        EXPECT_EQ(Mensagens(r), QStringList{QString::fromUtf8(esperado)});
        EXPECT_EQ(r.foco, QStringLiteral("CEP"));
    }
    EXPECT_EQ(Endereco(), QStringLiteral("RUA BARÃO DE JAGUARA|CENTRO|CAMPINAS|SP"));

    // A foreign entity never asks; the service's search fills without asking.
    cadastro->qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(QStringLiteral("E"));
    Servidor({});
    EXPECT_FALSE(SaiDoCep(cadastro->qryEntidade, cfg, false, servico, {}, pergunta).recusado);
    EXPECT_TRUE(CepValidoParaGravar(cadastro->qryEntidade, cfg, servico));
    EXPECT_TRUE(Pedidos().isEmpty());
    postal::TDadosCEP dados;
    dados.CEP = QStringLiteral("01310-100");
    dados.Endereco = QStringLiteral("AVENIDA PAULISTA");
    dados.Bairro = QStringLiteral("BELA VISTA");
    dados.Municipio = QStringLiteral("SAO PAULO");
    dados.UF = QStringLiteral("SP");
    cadastro->qryEntidade.Post();
    EXPECT_TRUE(PreencheDaPesquisaServico(cadastro->qryEntidade, postal::CepPesquisaCancelada, dados).mensagens.empty());
    EXPECT_EQ(cadastro->qryEntidade.State(), db::DataSetState::Browse) << "a cancelled search changes nothing";
    r = PreencheDaPesquisaServico(cadastro->qryEntidade, postal::CepEncontrado, dados);
    EXPECT_EQ(Endereco(), QStringLiteral("AVENIDA PAULISTA|BELA VISTA|SAO PAULO|SP"));
    EXPECT_EQ(cadastro->qryEntidade.FieldByName(QStringLiteral("CEP")).AsString(), QStringLiteral("01310-100"));
    EXPECT_EQ(perguntas.size(), 2);
}

TEST_F(EnderecoTest, FormaJuridicaDaOLayoutEOsValoresDeCadaForma)
{
    ConfiguracaoEntidade brasil;
    brasil.mascaraCnpj = QStringLiteral("AA.AAA.AAA/AAAA-00;1;_");
    brasil.mascaraCpf = QStringLiteral("000.000.000-00;1;_");
    ConfiguracaoEntidade fora;
    fora.codigoPaisEmpresa = 5860;
    fora.nomenclaturaRegistroExterior = QStringLiteral("RUC");
    fora.exteriorMascaraPessoaJurid = QStringLiteral("99999999-9;1;_");
    struct Caso {
        const char* forma;
        const ConfiguracaoEntidade* cfg;
        const char* documento;
        const char* nome;
        const char* municipal;
        const char* mascara;
        bool pesquisa, pais, cep, empresa, pessoa;
    } casos[] = {
        {"J", &brasil, "CNPJ", "Razão Social", "Inscr. Municipal", "AA.AAA.AAA/AAAA-00;1;_", false, false, true, true, false},
        {"F", &brasil, "CPF", "Nome", "Inscr. Municipal", "000.000.000-00;1;_", true, false, true, false, true},
        {"E", &brasil, "NºDocumento", "Nome", "NIF", "", true, true, false, false, true},
        {"J", &fora, "RUC", "Nome", "NIF", "99999999-9;1;_", true, true, true, true, false},
        {"F", &fora, "CPF", "Nome", "NIF", "", true, true, true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + (c.cfg == &brasil ? " no Brasil" : " fora"));
        const LayoutFormaJuridica l = LayoutDe(QLatin1String(c.forma), *c.cfg, true, true);
        EXPECT_EQ(l.rotuloDocumento, QString::fromUtf8(c.documento));
        EXPECT_EQ(l.rotuloNome, QString::fromUtf8(c.nome));
        EXPECT_EQ(l.rotuloMunicipal, QString::fromUtf8(c.municipal));
        EXPECT_EQ(l.mascaraDocumento, QLatin1String(c.mascara));
        EXPECT_EQ(l.pesquisaDocumento, c.pesquisa);
        EXPECT_EQ(l.paisEditavel, c.pais);
        EXPECT_EQ(l.cepHabilitado, c.cep);
        EXPECT_EQ(l.mascaraCep.isEmpty(), !c.cep);
        EXPECT_EQ(l.painelEmpresa, c.empresa);
        EXPECT_EQ(l.painelPessoa, c.pessoa);
    }
    EXPECT_TRUE(LayoutDe(QStringLiteral("F"), brasil, false, true).paisEditavel) << "an existing entity without country";
    EXPECT_FALSE(LayoutDe(QStringLiteral("F"), brasil, false, false).paisEditavel);

    // A new foreign entity: its code as document, exempt, the empty CEP, no country; a new
    // person at home: exempt, Brazil; posted, the country's key follows.
    Carrega(true, QStringLiteral("01310-100"));
    auto& q = cadastro->qryEntidade;
    const auto t = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    q.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(QStringLiteral("11.222.333/0001-81"));
    AplicaFormaJuridica(q, QStringLiteral("E"), brasil);
    EXPECT_EQ(t("CPF_CNPJ"), t("CODIGO_ENTIDADE"));
    EXPECT_EQ(t("RG_INSCRICAO") + u'|' + t("CEP") + u'|' + t("CODIGO_PAIS"), QStringLiteral("ISENTO|00000-000|"));
    AplicaFormaJuridica(q, QStringLiteral("F"), brasil);
    EXPECT_EQ(t("TIPO_ENTIDADE") + u'|' + t("CPF_CNPJ") + u'|' + t("RG_INSCRICAO") + u'|' + t("CODIGO_PAIS") + u'|' +
                  t("DESCRICAO_PAIS"),
              QStringLiteral("F||ISENTO|55|BRASIL"));
    AplicaFormaJuridica(q, QStringLiteral("J"), brasil);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("RG_INSCRICAO")).IsNull()) << "a company at home states its registration";
    DerivaPais(q, brasil);
    EXPECT_EQ(t("ID_PAIS"), QStringLiteral("1"));
    q.FieldByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(QStringLiteral("E"));
    q.FieldByName(QStringLiteral("CODIGO_PAIS")).SetAsString(QStringLiteral("999"));
    SaiDoPais(q);
    DerivaPais(q, brasil);
    EXPECT_EQ(t("DESCRICAO_PAIS") + u'|' + t("ID_PAIS"), QStringLiteral("|")) << "an unknown country";
}

// The editor's road: "Cliente" chosen for an entity at the address of another entity's client.
TEST_F(EnderecoTest, MesmoEnderecoMostraOsClientesECancelarNaoAbreOCliente)
{
    Configuracao(QStringLiteral("VALIDAR_ENDERECO_CLIENTE = 1, UTILIZA_WEBSERVICE_CEP = 0"));
    for (const char* sql :
         {"UPDATE TORKA_FIN.CLIENTE SET CEP = '01310-100', ENDERECO = 'AVENIDA PAULISTA', NUMERO = '1000', BAIRRO = 'BELA VISTA'",
          "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, CEP, "
          "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, ATIVA) VALUES (502, 502, 'VIZINHO LTDA', 'J', '12.ABC.345/01DE-35', 'ISENTO', "
          "'01310-100', 'AVENIDA PAULISTA', '1000', 'BELA VISTA', 'SAO PAULO', 'SP', 1)",
          "INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO')",
          "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) VALUES (1, 11, 1)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    int aberturas = 0;
    AbreEditorPapel anterior = RegistraEditorPapel(Papel::Cliente, [&](TF_Entidade2_Detalhe&) { ++aberturas; });
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(502, false);
    auto* cliente = F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbCliente"));
    for (const auto& [botao, abre] : {std::pair{"B_Cancelar", false}, {"B_Confirmar", true}, {"B_Sair", true}}) {
        SCOPED_TRACE(botao);
        cliente->setChecked(true);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_EnderecoR"), [&, b = botao](ui::Form& f) {
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblAtencao"))->text(),
                      QStringLiteral("Atenção, clientes cadastrados com o mesmo endereço!"));
            EXPECT_EQ(F_Entidade2_Detalhe->qryLocalizaEnderecoClientes.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger(),
                      500);
            f.findChild<ui::SpeedButton*>(QLatin1String(b))->Click();
        });
        const int antes = aberturas;
        F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
        EXPECT_EQ(aberturas - antes, abre ? 1 : 0);
        EXPECT_EQ(cliente->isChecked(), abre);
    }
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RegistraEditorPapel(Papel::Cliente, std::move(anterior));
}

} // namespace
} // namespace torka::registry::testing
