// The re-billing order header's look-ups: the company (existing and permitted, kept once the
// order is written), the sales region by the user's rights, the agent by sales team, the
// client's commercial section, and the discounts the agent and the client allow; the names
// and discounts read back with a written order.
#include "DevolucaoFixture.h"

#include "finance/receivables/TituloReceberRegistro.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"

#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

class CabecalhoPedidoTest : public DevolucaoTest {
public:
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        if (HasFatalFailure())
            return;
        dev.idDevolucaoPedido = 1;
        pedido = std::make_unique<PedidoRefaturamento>(dev);
        pedido->CarregaParametros();
        pedido->NovoCabecalho();
    }
    // The message of a refused look-up, or "(aceito)".
    template <typename F>
    static QString recusa(F&& consulta)
    {
        try {
            consulta();
        } catch (const ETituloRecusado& e) {
            return e.Message();
        }
        return QStringLiteral("(aceito)");
    }
    std::unique_ptr<PedidoRefaturamento> pedido;
};

TEST_F(CabecalhoPedidoTest, EmpresaCadastradaEPermitidaAteOPedidoSerGravado)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'OUTRO GRUPO SA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) VALUES (2, 0)"));
    EXPECT_EQ(pedido->cabecalho.razaoSocial, QStringLiteral("FRIGORIFICO DEMO LTDA"));  // the return's company
    const QString recusada = QStringLiteral("Empresa não cadastrada ou não permitida para o usuário!");
    const struct {
        double empresa;
        QString mensagem;
        QString nome;
        int descentralizada;
    } casos[] = {
        {2, QStringLiteral("(aceito)"), QStringLiteral("FRIGORIFICO FILIAL SUL"), 0},
        {3, recusada, QStringLiteral("FRIGORIFICO FILIAL SUL"), 0},  // JOAO may not see company 3
        {9, recusada, QStringLiteral("FRIGORIFICO FILIAL SUL"), 0},  // no such company
        {1, QStringLiteral("(aceito)"), QStringLiteral("FRIGORIFICO DEMO LTDA"), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        EXPECT_EQ(recusa([&] { pedido->Empresa(c.empresa); }), c.mensagem);
        EXPECT_EQ(pedido->cabecalho.razaoSocial, c.nome);
        EXPECT_EQ(pedido->tabela_preco_descentralizada, c.descentralizada);
    }
    EXPECT_EQ(pedido->cabecalho.codigoEmpresa, 1);
    EXPECT_TRUE(pedido->EmpresaEditavel());
    pedido->cabecalho.codigoCliente = 100;
    pedido->cabecalho.codigoRepresentante = 7;
    pedido->cabecalho.sequencialCategoriaPedido = 5;
    pedido->cabecalho.numeroTabela = 10;
    pedido->cabecalho.codigoCondicaoPagamento = QStringLiteral("30D");
    pedido->cabecalho.idEspecieCobranca = 1;
    pedido->GravaCabecalho([](const QString&) { return true; });
    // The update does not write the company, so a written order keeps it.
    EXPECT_FALSE(pedido->EmpresaEditavel());
}

TEST_F(CabecalhoPedidoTest, RegiaoDoUsuarioSalvoQuemVeTodosOsPedidos)
{
    const struct {
        int visualizar;
        double regiao;
        bool aceita;
        const char* nome;
    } casos[] = {
        {0, 4, true, "OESTE PAULISTA"},  // JOAO's region
        {0, 8, false, ""},               // not his: no name, the focus stays
        {0, 0, true, ""},
        {1, 8, true, "LITORAL SUL"},     // he sees every order
        {1, 77, true, ""},               // no such region: no name
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regiao);
        pedido->VisualizarPedidos = c.visualizar;
        pedido->cabecalho.regiaoVenda = QStringLiteral("antiga");
        EXPECT_EQ(pedido->RegiaoVenda(c.regiao), c.aceita);
        EXPECT_EQ(pedido->cabecalho.regiaoVenda, QString::fromUtf8(c.nome));
        EXPECT_EQ(pedido->cabecalho.sequencialRegiaoVenda, c.regiao);
    }
}

// By sales team the agent must be a member of one of the user's teams, and of the header's
// team when one is typed; by region his name is only looked up.
TEST_F(CabecalhoPedidoTest, AgentePorEquipeDeVenda)
{
    // JOAO's teams 20 and 30, MARIA's 40; agent 7 is of team 20, agent 8 of team 40.
    db::runScript(dono_.em(arquivo), QStringLiteral(
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 20, 'EQUIPE SUL');\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 30, 'EQUIPE NORTE');\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (3, 40, 'EQUIPE DA MARIA');\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'JOAO');\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'JOAO');\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (3, 'MARIA');\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 7);\n"
        "INSERT INTO TORKA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (3, 8)"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET VENDA_PADRAO = 'VI' WHERE CODIGO_REPRESENTANTE = 8"));
    const QString fora = QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");
    const struct {
        const char* filtro;
        double equipe;
        double agente;
        QString mensagem;
        const char* nome;
        const char* forma;
    } casos[] = {
        {"E", 0, 7, QStringLiteral("(aceito)"), "AGENTE NORTE", "VP"},   // a member of JOAO's team 20
        {"E", 20, 7, QStringLiteral("(aceito)"), "AGENTE NORTE", "VP"},
        {"E", 30, 7, fora, "", ""},                                      // not of the team typed
        {"E", 0, 8, fora, "", ""},                                       // only of MARIA's team
        {"E", 0, 99, fora, "", ""},                                      // no such agent
        {"R", 0, 8, QStringLiteral("(aceito)"), "AGENTE INATIVO", "VI"},  // by region: looked up only
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agente);
        pedido->vFiltro_digitacao_pedido = QString::fromLatin1(c.filtro);
        pedido->cabecalho.codigoEquipeVenda = c.equipe;
        pedido->cabecalho.nomeFantasiaRepresentante.clear();
        pedido->cabecalho.formaPedido.clear();
        EXPECT_EQ(recusa([&] { pedido->Agente(c.agente); }), c.mensagem);
        EXPECT_EQ(pedido->cabecalho.nomeFantasiaRepresentante, QString::fromUtf8(c.nome));
        EXPECT_EQ(pedido->cabecalho.formaPedido, QString::fromLatin1(c.forma));
    }
}

// The connected agent: the user's employee entity is agent 7's. By sales team a new order is
// his, and only kinds "S" and "G" may type another agent; by region the order starts without
// agent and the agent is typed; a user who is no agent starts without agent and types one.
TEST_F(CabecalhoPedidoTest, AgenteConectadoPorEquipeEPorRegiao)
{
    const struct {
        const char* filtro;
        bool agente;      // JOAO's employee entity is agent 7's
        const char* tipo;
        double representante;
        bool editavel;
    } casos[] = {
        {"E", true, "A", 7, false},
        {"E", true, "S", 7, true},
        {"E", true, "G", 7, true},
        {"E", true, nullptr, 7, false},
        {"R", true, "A", 0, true},
        {"E", false, "A", 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + (c.agente ? " agente " : " usuario ") + (c.tipo ? c.tipo : "null"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1' WHERE CODIGO_EMPRESA = 1")
                    .arg(QLatin1String(c.filtro)));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ID_ENTIDADE = %1 WHERE USERNAME = 'JOAO'")
                    .arg(c.agente ? QStringLiteral("10") : QStringLiteral("NULL")));
        Executa(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET TIPO_AGENTE = %1 WHERE CODIGO_REPRESENTANTE = 7")
                    .arg(c.tipo ? QStringLiteral("'%1'").arg(QLatin1String(c.tipo)) : QStringLiteral("NULL")));
        PedidoRefaturamento novo(dev);
        novo.CarregaParametros();
        novo.NovoCabecalho();
        novo.ConectaAgente();
        EXPECT_EQ(novo.vRepresentanteDigitando, c.agente);
        EXPECT_EQ(novo.cabecalho.codigoRepresentante, c.representante);
        EXPECT_EQ(novo.cabecalho.nomeFantasiaRepresentante, c.representante ? QStringLiteral("AGENTE NORTE") : QString());
        EXPECT_EQ(novo.AgenteEditavel(), c.editavel);
    }
}

// The names shown beside the category, price table, condition and species codes; a code that
// names nothing shows nothing.
TEST_F(CabecalhoPedidoTest, DescricoesAoLadoDosCodigos)
{
    const struct {
        double categoria, tabela;
        const char* condicao;
        double especie;
        const char *nomeCategoria, *nomeTabela, *nomeCondicao, *nomeEspecie;
    } casos[] = {
        {5, 10, "30D", 1, "VENDA", "TABELA VAREJO", "30 DIAS", "COBRANCA ITAU"},
        {6, 20, "90D", 2, "BONIFICACAO", "TABELA DERIVADA", "90 DIAS", "CARTEIRA"},
        {99, 99, "1' OR '1'='1", 99, "", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.categoria);
        CabecalhoPedido& h = pedido->cabecalho;
        h.sequencialCategoriaPedido = c.categoria;
        h.numeroTabela = c.tabela;
        h.codigoCondicaoPagamento = QString::fromUtf8(c.condicao);
        h.idEspecieCobranca = c.especie;
        pedido->Descricoes();
        EXPECT_EQ(h.descricaoCategoria, QString::fromUtf8(c.nomeCategoria));
        EXPECT_EQ(h.descricaoTabelaPreco, QString::fromUtf8(c.nomeTabela));
        EXPECT_EQ(h.descricaoCondicaoPagamento, QString::fromUtf8(c.nomeCondicao));
        EXPECT_EQ(h.descricaoEspecieCobranca, QString::fromUtf8(c.nomeEspecie));
    }
}

TEST_F(CabecalhoPedidoTest, SecaoDoClienteTrazDescricaoETabela)
{
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) "
                           "VALUES (100, 3, 2)"));
    CabecalhoPedido& c = pedido->cabecalho;
    c.codigoCliente = 100;
    c.numeroTabela = 10;
    pedido->SecaoComercial(3);
    EXPECT_EQ(c.descricaoSecaoComercial, QStringLiteral("ACOUGUE"));
    EXPECT_EQ(c.numeroTabela, 20);
    EXPECT_EQ(c.descricaoTabelaPreco, QStringLiteral("TABELA DERIVADA"));
    // A section the client lacks changes nothing (the header check refuses it).
    pedido->SecaoComercial(9);
    EXPECT_EQ(c.descricaoSecaoComercial, QStringLiteral("ACOUGUE"));
    EXPECT_EQ(c.numeroTabela, 20);
    pedido->SecaoComercial(0);
    EXPECT_TRUE(c.descricaoSecaoComercial.isEmpty());
}

// The tab shows when the agent allows a promotional or a granted discount, or when both he
// and the client allow the special one; each field shows by its own flag, and a discount not
// allowed becomes 0, also when the whole tab is hidden.
TEST_F(CabecalhoPedidoTest, DescontosPermitidosPeloAgenteEPeloCliente)
{
    const struct {
        const char* promocional;
        const char* concedido;
        const char* especial;
        const char* cliente;
        bool aba, comPromocional, comFinanceiro, comEspecial;
    } casos[] = {
        {"NULL", "NULL", "NULL", "NULL", false, false, false, false},
        {"1", "0", "0", "0", true, true, false, false},
        {"0", "1", "0", "0", true, false, true, false},
        {"0", "0", "1", "0", false, false, false, false},  // the client does not allow the special one
        {"0", "0", "0", "1", false, false, false, false},  // nor the agent
        {"0", "0", "1", "1", true, false, false, true},
        {"1", "1", "1", "1", true, true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.promocional) + c.concedido + c.especial + c.cliente);
        Executa(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = %1, DESCONTO_CONCEDIDO = %2, "
                               "DESCONTO_ESPECIAL = %3 WHERE CODIGO_REPRESENTANTE = 7")
                    .arg(QString::fromLatin1(c.promocional), QString::fromLatin1(c.concedido), QString::fromLatin1(c.especial)));
        Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = %1 WHERE CODIGO_CLIENTE = 100")
                    .arg(QString::fromLatin1(c.cliente)));
        CabecalhoPedido& h = pedido->cabecalho;
        h.codigoRepresentante = 7;
        h.codigoCliente = 100;
        h.descontoPromocional = 5;
        h.descontoDuplicata = 2;
        h.descontoEspecial = 1.5;
        const DescontosPermitidos d = pedido->Descontos();
        EXPECT_EQ(d.aba(), c.aba);
        EXPECT_EQ(d.promocional, c.comPromocional);
        EXPECT_EQ(d.financeiro, c.comFinanceiro);
        EXPECT_EQ(d.especial, c.comEspecial);
        EXPECT_EQ(h.descontoPromocional, c.comPromocional ? 5 : 0);
        EXPECT_EQ(h.descontoDuplicata, c.comFinanceiro ? 2 : 0);
        EXPECT_EQ(h.descontoEspecial, c.comEspecial ? 1.5 : 0);
    }
}

// A written order read back (the approval details' view) brings its discounts, its delivery
// date and the names beside its codes.
TEST_F(CabecalhoPedidoTest, PedidoGravadoLidoComNomesEDescontos)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1 WHERE CODIGO_REPRESENTANTE = 7"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) "
                           "VALUES (100, 3, 1)"));
    CabecalhoPedido& c = pedido->cabecalho;
    c.codigoCliente = 100;
    c.codigoRepresentante = 7;
    c.sequencialCategoriaPedido = 5;
    c.numeroTabela = 10;
    c.codigoCondicaoPagamento = QStringLiteral("30D");
    c.idEspecieCobranca = 1;
    c.sequencialRegiaoVenda = 4;
    c.idSecaoComercial = 3;
    c.dataEntrega = QDate(2026, 12, 20);
    c.descontoPromocional = 3.5;
    c.descontoDuplicata = 1.25;
    pedido->Descontos();
    pedido->GravaCabecalho([](const QString&) { return true; });
    const double chave = c.sequencialPedido;

    PedidoRefaturamento lido(dev);
    ASSERT_TRUE(lido.AbreCabecalho(chave));
    const CabecalhoPedido& l = lido.cabecalho;
    EXPECT_EQ(l.razaoSocial, QStringLiteral("FRIGORIFICO DEMO LTDA"));
    EXPECT_EQ(l.regiaoVenda, QStringLiteral("OESTE PAULISTA"));
    EXPECT_EQ(l.nomeFantasiaRepresentante, QStringLiteral("AGENTE NORTE"));
    EXPECT_EQ(l.descricaoSecaoComercial, QStringLiteral("ACOUGUE"));
    EXPECT_EQ(l.descricaoTabelaPreco, QStringLiteral("TABELA VAREJO"));
    EXPECT_EQ(l.descontoPromocional, 3.5);
    EXPECT_EQ(l.descontoDuplicata, 1.25);
    EXPECT_EQ(l.descontoEspecial, 0);
    EXPECT_EQ(l.dataEntrega, QDate(2026, 12, 20));
}

} // namespace
} // namespace torka::receivables::returns::testing
