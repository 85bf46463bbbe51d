// The re-billing order: its header checks, the returned items copied and linked once, the
// composition, the price rules on fixture tables, the load list of a saved order, the
// clean-up of an abandoned one, and the shipped quantities of the return's orders.
#include "DevolucaoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"

#include "finance/receivables/TituloReceberRegistro.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"
#include "finance/receivables/returns/QuantidadesExpedidas.h"
#include "finance/receivables/returns/screens/U_DevolucaoExportacaoProdutosManual.h"
#include "platform/ui/Containers.h"
#include "platform/ui/NumEdit.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

class PedidoTest : public DevolucaoTest {
public:
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        if (HasFatalFailure())
            return;
        dev.idDevolucaoPedido = 1;
        Executa(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0"));
    }
    // A header that passes every check.
    void preenche(PedidoRefaturamento& p)
    {
        p.CarregaParametros();
        p.NovoCabecalho();
        p.cabecalho.codigoCliente = 100;
        p.cabecalho.codigoRepresentante = 7;
        p.cabecalho.sequencialCategoriaPedido = 5;
        p.cabecalho.numeroTabela = 10;
        p.cabecalho.codigoCondicaoPagamento = QStringLiteral("30D");
        p.cabecalho.idEspecieCobranca = 1;
    }
    static PedidoRefaturamento::Pergunta sim() { return [](const QString&) { return true; }; }
    static PedidoRefaturamento::Pergunta nao() { return [](const QString&) { return false; }; }
    QString recusa(PedidoRefaturamento& p)
    {
        try {
            p.GravaCabecalho(sim());
        } catch (const ETituloRecusado& e) {
            return e.Message();
        }
        return QStringLiteral("(aceito)");
    }
    int pedidos() { return Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO <> 900")); }
};

TEST_F(PedidoTest, CabecalhoValidoGravaComPadroesOcorrenciaEChave)
{
    PedidoRefaturamento p(dev);
    preenche(p);
    // Nothing is written when the header is only started.
    EXPECT_EQ(pedidos(), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.OCORRENCIA_PEDIDO")), 0);
    p.GravaCabecalho(sim());
    p.GravaCabecalho(sim());  // a second post updates
    const double chave = p.cabecalho.sequencialPedido;
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, MERCADO, FORMA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, "
                                    "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO_CLIENTE, USUARIO_DIGITACAO "
                                    "FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)),
              QStringList{QStringLiteral("%1|1|A|I|VP|4|1|3|S/N|JOAO").arg(chave)});
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = %1").arg(chave)), 1);
}

TEST_F(PedidoTest, CadaConferenciaDoCabecalhoRecusaComSuaMensagem)
{
    TornaAdministrador();  // one case writes another user's rights
    struct Caso {
        const char* nome;
        std::function<void(PedidoTest&, PedidoRefaturamento&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"blocked", [](PedidoTest& t, PedidoRefaturamento&) {
             t.Executa(QStringLiteral("INSERT INTO TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO) VALUES (100, TO_DATE('01/01/2026', 'DD/MM/YYYY'), 'L')"));
             t.Executa(QStringLiteral("INSERT INTO TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE, DATA, TIPO) VALUES (100, TO_DATE('02/01/2026', 'DD/MM/YYYY'), 'B')"));
         }, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"not the agent's client", [](PedidoTest&, PedidoRefaturamento& p) { p.cabecalho.codigoRepresentante = 8; },
         "Esse Cliente não é desse Representante!"},
        {"no region", [](PedidoTest& t, PedidoRefaturamento&) {
             t.Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 100"));
         }, " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma região \n na tela de seleção de pedidos."},
        {"no team", [](PedidoTest&, PedidoRefaturamento& p) { p.vFiltro_digitacao_pedido = QStringLiteral("E"); },
         "O usuário \"JOAO\" não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."},
        {"team of another user", [](PedidoTest& t, PedidoRefaturamento& p) {
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA VALUES (1, 11, 'NORTE')"));
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO VALUES (1, 'JOAOZINHO')"));
             p.vFiltro_digitacao_pedido = QStringLiteral("E");
             p.cabecalho.codigoEquipeVenda = 11;
         }, "O usuário \"JOAO\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!"},
        {"several teams", [](PedidoTest& t, PedidoRefaturamento& p) {
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA VALUES (1, 11, 'NORTE')"));
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA VALUES (2, 12, 'SUL')"));
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO VALUES (1, 'JOAO')"));
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO VALUES (2, 'JOAO')"));
             p.vFiltro_digitacao_pedido = QStringLiteral("E");
         }, "O usuário \"JOAO\" possui permissão de cadastro de pedidos \nem várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."},
        {"category of the agent", [](PedidoTest&, PedidoRefaturamento& p) { p.cabecalho.sequencialCategoriaPedido = 6; },
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        {"category of the client", [](PedidoTest&, PedidoRefaturamento& p) { p.vFiltroCategoriaVenda = 1; },
         "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"},
        {"category of either", [](PedidoTest&, PedidoRefaturamento& p) {
             p.vFiltroCategoriaVenda = 2;
             p.cabecalho.sequencialCategoriaPedido = 6;
         }, "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
        {"price table", [](PedidoTest&, PedidoRefaturamento& p) { p.cabecalho.numeroTabela = 30; },
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"payment condition", [](PedidoTest&, PedidoRefaturamento& p) { p.cabecalho.codigoCondicaoPagamento = QStringLiteral("90D"); },
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"species of the client", [](PedidoTest&, PedidoRefaturamento& p) { p.especie_pagamento_cliente = 1; },
         "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        {"species of the agent", [](PedidoTest&, PedidoRefaturamento& p) { p.cabecalho.idEspecieCobranca = 2; },
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"agent of the region", [](PedidoTest& t, PedidoRefaturamento& p) {
             // The rights of another user whose name starts alike are not JOAO's.
             t.Executa(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_PEDIDOS) VALUES ('JOAOZINHO', 1)"));
             t.Executa(QStringLiteral("DELETE FROM TORKA_FIN.REGIAO_USUARIO"));
             p.CarregaParametros();
         }, "Este não é um agente válido! "},
        {"section", [](PedidoTest& t, PedidoRefaturamento& p) {
             t.Executa(QStringLiteral("INSERT INTO TORKA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) VALUES (100, 1, 1)"));
             p.cabecalho.idSecaoComercial = 2;
         }, "Seção inválida para o cliente informado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case in a transaction of its own, rolled back for the next.
        database->StartTransaction();
        PedidoRefaturamento p(dev);
        preenche(p);
        c.prepara(*this, p);
        EXPECT_EQ(recusa(p), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(pedidos(), 0);
        database->Rollback();
    }
}

TEST_F(PedidoTest, MesmoDiaPerguntaENaoInterrompeSemGravar)
{
    Executa(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET DATA_EMISSAO = SYSDATE WHERE SEQUENCIAL_PEDIDO = 900"));
    PedidoRefaturamento p(dev);
    preenche(p);
    QStringList perguntas;
    EXPECT_THROW(p.GravaCabecalho([&](const QString& t) { perguntas << t; return false; }), EPedidoInterrompido);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")});
    EXPECT_EQ(pedidos(), 0);
    p.GravaCabecalho(sim());
    EXPECT_EQ(pedidos(), 1);
    // A client with a section and the order without one: kept empty without a message.
    EXPECT_EQ(p.cabecalho.idSecaoComercial, 0);
}

TEST_F(PedidoTest, SequenciaDoPedidoSoDeNomesDePedido)
{
    struct Caso { const char* parametro; const char* sequencia; };
    const Caso casos[] = {
        {nullptr, "TORKA_VEN.SQ_PEDIDO"},
        {"torka_ven.sq_pedido_emp1", "TORKA_VEN.SQ_PEDIDO_EMP1"},
        {"TORKA_FIN.SQ_TITULO_RECEBER", "TORKA_VEN.SQ_PEDIDO"},
        {"TORKA_VEN.SQ_PEDIDO FROM DUAL; --", "TORKA_VEN.SQ_PEDIDO"},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET SQ_PEDIDO = %1 WHERE CODIGO_EMPRESA = 1")
                    .arg(c.parametro ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.parametro)) : QStringLiteral("NULL")));
        EXPECT_EQ(SequenciaPedido(1), QString::fromLatin1(c.sequencia)) << (c.parametro ? c.parametro : "null");
    }
}

TEST_F(PedidoTest, ItensCopiadosUmaVezComLigacaoUnica)
{
    dev.tipo = kRefaturamento;
    dev.itens[0].valorUnitarioTabela = 14;
    PedidoRefaturamento p(dev);
    preenche(p);
    EXPECT_EQ(p.AdicionaItens(sim()), 2);
    const double chave = p.cabecalho.sequencialPedido;
    // Units take the boxes; kilos the quantity; a returned item without billing unit comes at 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
                                    "PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, VALOR_UNITARIO_TABELA FROM TORKA_VEN.ITEM_PEDIDO "
                                    "WHERE SEQUENCIAL_PEDIDO = %1 ORDER BY SEQUENCIAL_PRODUTO").arg(chave)),
              (QStringList{QStringLiteral("50|2|15|U|B|1|1|14"), QStringLiteral("51|10,5|0|P|B|0|1|0")}));
    const auto itens = p.Itens();
    ASSERT_EQ(itens.size(), 2u);
    p.ExcluiItem(itens[1].sequencialItemPedido);
    EXPECT_EQ(p.AdicionaItens(sim()), 1);  // only the product the order lacks
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = %1 "
                                   "AND ID_DEVOLUCAO_PEDIDO = 1").arg(chave)),
              1);
    // The grid and the weight query weigh alike: 2 boxes x 2.5 kg + 10.5 kg.
    EXPECT_DOUBLE_EQ(p.PesoTotalPedido(), 15.5);
    double soma = 0;
    for (const ItemPedido& i : p.Itens())
        soma += i.tipoUnidadeMedida == QLatin1String("U") ? i.quantidade * i.pesoLiquido : i.quantidade;
    EXPECT_DOUBLE_EQ(soma, p.PesoTotalPedido());
    EXPECT_DOUBLE_EQ(p.ValorTotalPedido(), 75);  // 2 x 2.5 x 15
}

TEST_F(PedidoTest, LimiteRecusaSoOItemAlemDoLimite)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET LIMITE_ITENS_PEDIDO = 2"));
    PedidoRefaturamento p(dev);
    preenche(p);
    EXPECT_EQ(p.LimiteItensPedido, 2);
    EXPECT_EQ(p.AdicionaItens(sim()), 2);  // up to the limit
    // Editing an item of a full order is no new item.
    ItemPedido primeiro = p.Itens()[0];
    primeiro.valorUnitario = 20;
    EXPECT_NO_THROW(p.GravaItem(primeiro));
    // A composition of two components replacing one item would pass the limit with its second.
    Executa(QStringLiteral("UPDATE TORKA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 52 WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                .arg(primeiro.sequencialItemPedido));
    try {
        p.Composicao(primeiro.sequencialItemPedido);
        ADD_FAILURE() << "the third item was accepted";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    }
    EXPECT_EQ(p.Itens().size(), 2u);
}

TEST_F(PedidoTest, ComposicaoUsaAsQuantidadesDosComponentes)
{
    dev.itens = {dev.itens[0]};
    dev.itens[0].sequencialProduto = 52;
    dev.itens[0].quantidadeCaixas = 3;
    PedidoRefaturamento p(dev);
    preenche(p);
    p.AdicionaItens(sim());
    const double item = p.Itens()[0].sequencialItemPedido;
    p.Composicao(item);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA FROM TORKA_VEN.ITEM_PEDIDO "
                                    "WHERE SEQUENCIAL_PEDIDO = %1 ORDER BY SEQUENCIAL_PRODUTO").arg(p.cabecalho.sequencialPedido)),
              (QStringList{QStringLiteral("50|6|0|U"), QStringLiteral("51|3|0|U")}));
    Executa(QStringLiteral("DELETE FROM TORKA_VEN.COMPOSICAO"));
    try {
        p.Composicao(p.Itens()[0].sequencialItemPedido);
        ADD_FAILURE() << "composed without components";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Este produto não possui composição!"));
    }
}

TEST_F(PedidoTest, RegrasDePrecoNasTabelas)
{
    struct Caso {
        const char* nome;
        double tabela;      // header's price table number
        double produto;
        const char* unidade;
        double unitario;
        const char* recusa;  // nullptr: accepted
        double tabelaGravada;
    };
    const Caso casos[] = {
        {"below the minimum", 10, 50, "UN", 11.99, "Valor unitário não pode ser menor que 12,00 !", 0},
        {"at the minimum", 10, 50, "UN", 12, nullptr, 12},
        {"kilos at the minimum", 10, 51, "KG", 8, nullptr, 8},
        {"base price without promotion", 20, 50, "UN", 14.99, "Valor unitário não pode ser menor que 15,00 !", 0},
        {"not in the base table", 20, 51, "KG", 20, "O Produto P51 não está informado na Tabela Base 30 .Verifique!", 0},
        {"above the base price", 20, 50, "UN", 15, nullptr, 9},
        {"not in the table", 10, 99, "UN", 15, "Este produto não pertence à esta tabela! ", 0},
    };
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO) VALUES (99, 'P99')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoRefaturamento p(dev);
        preenche(p);
        p.cabecalho.numeroTabela = c.tabela;
        p.GravaCabecalho(sim());
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                               "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (7000, %1, %2, 1, 0, 'U')")
                    .arg(p.cabecalho.sequencialPedido)
                    .arg(c.produto));
        ItemPedido item;
        item.sequencialItemPedido = 7000;
        item.sequencialProduto = c.produto;
        item.quantidade = 1;
        item.valorUnitario = c.unitario;
        item.tipoUnidadeMedida = QString::fromLatin1(c.unidade);
        QString mensagem;
        try {
            p.GravaItem(item);
        } catch (const ETituloRecusado& e) {
            mensagem = e.Message();
        }
        EXPECT_EQ(mensagem, c.recusa ? QString::fromUtf8(c.recusa) : QString());
        if (!c.recusa)
            EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA FROM TORKA_VEN.ITEM_PEDIDO "
                                            "WHERE SEQUENCIAL_ITEM_PEDIDO = 7000")),
                      QStringList{QStringLiteral("%1|%2|%3")
                                      .arg(QString::number(c.unitario).replace(QLatin1Char('.'), QLatin1Char(',')))
                                      .arg(QString::number(c.tabelaGravada).replace(QLatin1Char('.'), QLatin1Char(',')))
                                      .arg(QLatin1String(QString::fromLatin1(c.unidade) == QLatin1String("KG") ? "P" : "U"))});
        Executa(QStringLiteral("DELETE FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7000"));
    }
}

TEST_F(PedidoTest, ValorDeTabelaPorTipoDeDevolucaoEComissao)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'O')"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 7"));
    struct Caso { int tipo; int utilizaTabela; const char* valorTabela; double esperado; };
    const Caso casos[] = {
        {kRefaturamento, 1, "T", 14},  // kept as copied
        {kDevolucao, 1, "T", 13.5},    // the price function's table value
        {kDevolucao, 1, "M", 12},      // the minimum price
        {kDevolucao, 0, "M", 0},       // no price checks: nothing to take
    };
    double proximo = 7100;
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_TABELA_PRECO = %1, VALOR_UNITARIO_TABELA_PRECO = '%2'")
                    .arg(c.utilizaTabela)
                    .arg(QString::fromLatin1(c.valorTabela)));
        dev.tipo = c.tipo;
        PedidoRefaturamento p(dev);
        preenche(p);
        p.GravaCabecalho(sim());
        ItemPedido item;
        item.sequencialItemPedido = ++proximo;
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                               "VALOR_UNITARIO_TABELA) VALUES (%1, %2, 50, 14)").arg(item.sequencialItemPedido).arg(p.cabecalho.sequencialPedido));
        item.sequencialProduto = 50;
        item.quantidade = 1;
        item.valorUnitario = 20;
        item.valorUnitarioTabela = 14;
        item.tipoUnidadeMedida = QStringLiteral("UN");
        p.GravaItem(item);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR_UNITARIO_TABELA FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                                   .arg(item.sequencialItemPedido)).AsFloat(),
                         c.esperado)
            << c.tipo << " " << c.utilizaTabela << " " << c.valorTabela;
    }
}

TEST_F(PedidoTest, AbandonarRemoveTudoOQueOPedidoGravou)
{
    {
        // Without items: the order, its link, its occurrence and its key go.
        PedidoRefaturamento p(dev);
        preenche(p);
        p.AdicionaItens(sim());
        for (const ItemPedido& i : p.Itens())
            p.ExcluiItem(i.sequencialItemPedido);
        EXPECT_TRUE(p.Fecha(nao()));
    }
    {
        // An unpriced item: No keeps the editor open, Yes removes everything.
        PedidoRefaturamento p(dev);
        preenche(p);
        p.AdicionaItens(sim());
        QStringList perguntas;
        EXPECT_FALSE(p.Fecha([&](const QString& t) { perguntas << t; return false; }));
        EXPECT_EQ(pedidos(), 1);
        EXPECT_TRUE(p.Fecha([&](const QString& t) { perguntas << t; return true; }));
        EXPECT_EQ(perguntas.size(), 2);  // once per close, whatever the number of such items
        EXPECT_EQ(perguntas[0], QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"));
    }
    {
        // Started and never saved: nothing was written.
        PedidoRefaturamento p(dev);
        preenche(p);
        EXPECT_TRUE(p.Fecha(nao()));
    }
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    EXPECT_EQ(pedidos(), 0);
    for (const char* tabela : {"ITEM_PEDIDO", "DEVOLUCAO_PEDIDO_REFATURADO", "OCORRENCIA_PEDIDO", "ROMANEIO"})
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.%1").arg(QString::fromLatin1(tabela))), 0) << tabela;
}

TEST_F(PedidoTest, GravarCriaUmRomaneioParaTodosOsPedidosDaDevolucao)
{
    dev.placaVeiculo = QStringLiteral("ABC1D23");
    dev.numeroLacre = QStringLiteral("L-77");
    dev.sequencialTransportadora = 12;
    dev.itens[1].valorUnitario = 9;
    dev.itens[1].unidadeMedidaFaturamento = QStringLiteral("KG");
    PedidoRefaturamento primeiro(dev);
    preenche(primeiro);
    primeiro.AdicionaItens(sim());
    PedidoRefaturamento p(dev);
    preenche(p);
    p.AdicionaItens(sim());
    p.ObservacaoRomaneio = QStringLiteral("refaturamento da devolução 1");
    p.Grava(sim());
    EXPECT_TRUE(p.Fecha(nao()));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_EMPRESA, USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, "
                                    "SEQUENCIAL_TRANSPORTADORA, LIBERADO FROM TORKA_VEN.ROMANEIO")),
              QStringList{QStringLiteral("1|JOAO|refaturamento da devolução 1|ABC1D23|L-77|12|1")});
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = "
                                   "(SELECT SEQUENCIAL_ROMANEIO FROM TORKA_VEN.ROMANEIO) AND ORDEM_CARREGAMENTO = 0")),
              2);
}

TEST_F(PedidoTest, QuantidadesExpedidasSoDosPedidosDaDevolucao)
{
    QuantidadesExpedidas vazia;
    vazia.Mostra();
    EXPECT_EQ(vazia.Pedido(), 0);
    EXPECT_EQ(vazia.Cliente(), QStringLiteral("-"));
    EXPECT_TRUE(vazia.Itens().empty());

    PedidoRefaturamento p(dev);
    preenche(p);
    p.AdicionaItens(sim());
    QuantidadesExpedidas q;
    q.Mostra();
    EXPECT_EQ(q.Pedido(), p.cabecalho.sequencialPedido);
    EXPECT_EQ(q.Cliente(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    // The returned order itself, an unknown one, zero: nothing changes.
    for (double outro : {900.0, 123456.0, 0.0}) {
        EXPECT_FALSE(q.CarregaPedido(outro)) << outro;
        EXPECT_EQ(q.Pedido(), p.cabecalho.sequencialPedido);
    }
    const auto itens = q.Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].codigoProduto, QStringLiteral("P50"));
    q.Grava(itens[0].sequencialItemPedido, 2, 5.1);
    // Another order's item is not written through this order.
    q.Grava(12345, 9, 9);
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM TORKA_VEN.ITEM_PEDIDO "
                                    "WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(itens[0].sequencialItemPedido)),
              QStringList{QStringLiteral("2|5,1|2")});
}

// The shipped-quantity grid offscreen: the return's order shown with its client, another
// order typed leaves it on screen, a quantity posted in the grid is written with the quantity
// to invoice, and a screenshot (TORKA_SCREENSHOTS names the folder to keep it).
TEST_F(PedidoTest, TelaQuantidadesExpedidasGravaALinhaPostada)
{
    PedidoRefaturamento p(dev);
    preenche(p);
    p.AdicionaItens(sim());
    auto* tela = ui::NewForm<TF_DevolucaoExportacaoProdutosManual>();
    std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> dona(tela);
    tela->Show();
    EXPECT_EQ(tela->Caption(), QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    EXPECT_EQ(tela->EditPedido->Value(), p.cabecalho.sequencialPedido);
    EXPECT_EQ(tela->Label4->text(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    ASSERT_EQ(tela->Q_Item_Pedido.RecordCount(), 2);
    tela->EditPedido->clear();
    QTest::keyClicks(tela->EditPedido, QStringLiteral("900"));
    tela->EditPedido->OnExit(tela->EditPedido);
    EXPECT_EQ(tela->EditPedido->Value(), p.cabecalho.sequencialPedido);
    EXPECT_EQ(tela->Label4->text(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    EXPECT_EQ(tela->Q_Item_Pedido.RecordCount(), 2);
    // The search lists the orders of the return only, and the one chosen loads.
    tela->EditPedido->SetValue(0);
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        ASSERT_EQ(pesquisa.Query.RecordCount(), 1);
        EXPECT_EQ(pesquisa.Query.FieldByName(QStringLiteral("Pedido")).AsFloat(), p.cabecalho.sequencialPedido);
        EXPECT_EQ(pesquisa.Query.FieldByName(QStringLiteral("Cliente")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
        pesquisa.B_OK->Click();
    });
    QTest::keyClick(tela->EditPedido, Qt::Key_F3);
    EXPECT_EQ(tela->EditPedido->Value(), p.cabecalho.sequencialPedido);
    EXPECT_EQ(tela->Q_Item_Pedido.RecordCount(), 2);

    db::Query& q = tela->Q_Item_Pedido;
    q.First();
    const double item = q.FieldValues(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
    q.Edit();
    q.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetValue(3);
    q.FieldByName(QStringLiteral("QUANTIDADE_PESO")).SetValue(7.25);
    q.Next();  // leaving the row posts it
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM TORKA_VEN.ITEM_PEDIDO "
                                    "WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)),
              QStringList{QStringLiteral("3|7,25|3")});
    // A row still being edited is written when the screen closes.
    q.Edit();
    q.FieldByName(QStringLiteral("QUANTIDADE_PESO")).SetValue(1.5);
    const QImage imagem = tela->grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(QStringLiteral("TF_DevolucaoExportacaoProdutosManual.png")));
    tela->Close();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO WHERE QUANTIDADE_PESO = 1.5")).AsInteger(), 1);
}

} // namespace
} // namespace torka::receivables::returns::testing
