// The merchandise-return assistant walked through its pages for each return kind, with the
// package calls it makes and the screens it opens in order; a failure of page 0 shown and
// leaving nothing, its retry recording the return once; a second return of the order
// refused; the cancellation saying what stays.
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"

#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

using db::oracle::PackageRegistry;

// The screens the assistant opens, recorded in order.
class TelasGravadas : public TelasDevolucao {
public:
    QStringList abertas;
    double tituloPagar = 0;
    int instrucoes = 1;
    std::function<void(PedidoRefaturamento&)> digitacao;
    bool falhaInstrucoes = false;

    int Instrucoes(const AberturaInstrucoes& a) override
    {
        abertas << QStringLiteral("instrucoes pedido=%1 instrucao=%2 %3 [%4]")
                       .arg(a.pedido)
                       .arg(a.instrucao)
                       .arg(a.descricaoInstrucao, a.desabilitados.join(QLatin1Char(',')));
        if (falhaInstrucoes)
            throw Exception(QStringLiteral("falhou a tela"));
        return instrucoes;
    }
    int Recebimento(bool integral, double cliente) override
    {
        abertas << QStringLiteral("recebimento integral=%1 cliente=%2").arg(integral).arg(cliente);
        return 1;
    }
    void DigitacaoPedido(PedidoRefaturamento& p) override
    {
        abertas << QStringLiteral("pedido");
        if (digitacao)
            digitacao(p);
    }
    void ExportacaoProdutosExpedidos(double origem, double destino, bool todas) override
    {
        abertas << QStringLiteral("exportacao %1->%2 todas=%3").arg(origem).arg(destino).arg(todas);
    }
    void ExportacaoManual() override { abertas << QStringLiteral("manual"); }
    void TituloReceber() override { abertas << QStringLiteral("titulo receber"); }
    double TituloPagar(double empresa, double cliente, double valor) override
    {
        abertas << QStringLiteral("titulo pagar empresa=%1 cliente=%2 valor=%3").arg(empresa).arg(cliente).arg(valor);
        return tituloPagar;
    }
    void Motivos() override { abertas << QStringLiteral("motivos"); }
};

class AssistenteTest : public DevolucaoTest {
public:
    // Pages 6 and 0: the reason, then the order updated with the user's Yes.
    void ateAPagina0(AssistenteDevolucao& a)
    {
        a.Mostra();
        EXPECT_EQ(a.Pagina(), 6);
        EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton14")).enabled);
        a.MotivoSaida(101);
        EXPECT_EQ(a.Motivo(), QStringLiteral("AVARIA NO TRANSPORTE"));
        a.AvancarMotivo();
        ASSERT_EQ(a.Pagina(), 0);
        atualiza(a);
    }
    void atualiza(AssistenteDevolucao& a)
    {
        dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
        a.AtualizaPedidoDevolvido();
        EXPECT_TRUE(a.atualiza_item);
        EXPECT_FALSE(a.Botao(QStringLiteral("B_GerarPedido")).enabled);
        EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton2")).enabled);
    }
    size_t inclusoes() { return PackageRegistry::instance().calls("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO").size(); }
    size_t atualizacoes() { return PackageRegistry::instance().calls("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO").size(); }

    ui::ScriptedDialogs& dialogos() { return dialogs; }
    TelasGravadas telas;
};

TEST_F(AssistenteTest, DevolucaoParcialRegistraEDaInstrucao)
{
    AssistenteDevolucao a(dev, telas);
    ateAPagina0(a);
    EXPECT_EQ(a.tipo_devolucao, QStringLiteral("D"));
    const auto inclui = PackageRegistry::instance().calls("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO");
    ASSERT_EQ(inclui.size(), 1u);
    EXPECT_EQ(inclui[0][0].number(), 900);
    EXPECT_EQ(inclui[0][1].number(), 7000);
    EXPECT_EQ(inclui[0][2].number(), 101);
    EXPECT_EQ(inclui[0][3].toText(), "D");
    EXPECT_TRUE(inclui[0][4].isNull());
    EXPECT_GT(dev.idDevolucaoPedido, 0);
    const auto atualiza = PackageRegistry::instance().calls("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO");
    ASSERT_EQ(atualiza.size(), 2u);
    EXPECT_EQ(atualiza[1][0].number(), dev.idDevolucaoPedido);
    EXPECT_EQ(atualiza[1][3].number(), 51);
    EXPECT_EQ(atualiza[1][5].number(), 15.5);
    EXPECT_EQ(atualiza[1][6].number(), 10.5);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE_DEVOLVIDA FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM ORDER BY 1")),
              (QStringList{QStringLiteral("50|30|2"), QStringLiteral("51|15,5|10,5")}));
    a.AvancarPagina0();
    EXPECT_EQ(a.Pagina(), 1);
    EXPECT_EQ(a.Botao(QStringLiteral("SpeedButton3")).caption, QStringLiteral("&Concluir"));
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton3")).enabled);
    a.Instrucao();
    EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton3")).enabled);
    a.UltimoPagina1();
    EXPECT_TRUE(a.Fechado());
    EXPECT_TRUE(dev.devolucaoConcluida);
    EXPECT_EQ(telas.abertas, QStringList{QStringLiteral("instrucoes pedido=900 instrucao=10 ABATIMENTO PARCIAL "
                                                        "[ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]")});
}

TEST_F(AssistenteTest, CadaTipoPercorreSuasPaginas)
{
    struct Caso {
        const char* nome;
        int tipo;
        int extensao;
        bool quebra;
        std::function<void(AssistenteTest&, AssistenteDevolucao&)> percorre;
        const char* letra;
        QStringList telas;
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_FATURAMENTO = 'METODO_E'"));
    const Caso casos[] = {
        {"bonus", kBonificacao, kParcial, false, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.ateAPagina0(a);
             a.AvancarPagina0();
             EXPECT_EQ(a.Pagina(), 1);
             a.Instrucao();
             a.UltimoPagina1();
         }, "B", {QStringLiteral("instrucoes pedido=900 instrucao=15 BONIFICACAO [ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]")}},
        {"bonus return of a bonus order", kRetornoBonificacao, kParcial, false, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.Executa(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 6 WHERE SEQUENCIAL_PEDIDO = 900"));
             t.ateAPagina0(a);
             a.AvancarPagina0();  // concludes at once
         }, "B", {}},
        {"bonus return of a sale", kRetornoBonificacao, kParcial, false, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.ateAPagina0(a);
             a.AvancarPagina0();
             EXPECT_EQ(a.Botao(QStringLiteral("SpeedButton3")).caption, QStringLiteral("&Avançar >"));
             a.Instrucao();
             a.UltimoPagina1();
             EXPECT_EQ(a.Pagina(), 7);
             EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton18")).enabled);
             a.TituloReceber();
             EXPECT_TRUE(a.titulo_devolucao);
             a.Concluir();
         }, "B", {QStringLiteral("instrucoes pedido=900 instrucao=15 BONIFICACAO [ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]"),
                  QStringLiteral("titulo receber")}},
        {"classification with payable", kClassificacao, kParcial, false, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.telas.tituloPagar = 4321;
             t.ateAPagina0(a);
             a.AvancarPagina0();
             EXPECT_EQ(a.Pagina(), 9);
             a.TituloPagarPagina9();
             EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton33")).enabled);
             EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton25")).enabled);
             a.Concluir();
         }, "D", {QStringLiteral("titulo pagar empresa=1 cliente=100 valor=45.5")}},
        {"return with payable", kDevolucaoTituloPagar, kParcial, true, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.telas.tituloPagar = 4322;
             t.ateAPagina0(a);
             a.AvancarPagina0();
             EXPECT_EQ(a.Botao(QStringLiteral("SpeedButton2")).caption, QStringLiteral("&Concluir"));
             EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton25")).enabled);
             a.AvancarPagina0();
         }, "Q", {QStringLiteral("titulo pagar empresa=1 cliente=100 valor=45.5")}},
        {"re-billing", kRefaturamento, kIntegral, false, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.ateAPagina0(a);
             a.AvancarPagina0();
             EXPECT_EQ(a.Pagina(), 4);
             EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton15")).enabled);
             a.GerarPedido();
             EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton15")).enabled);
             a.AvancarPagina4();
             EXPECT_EQ(a.Pagina(), 8);
             EXPECT_TRUE(a.Botao(QStringLiteral("b_ExpManual")).visible);
             t.dialogos().ExpectMessage(QStringLiteral("Deseja exportar todas as caixas do pedido origem (900) para o pedido destino (%1) gerado?")
                                         .arg(a.pedido), ui::mrYes);
             a.ExportacaoProdutos();
             a.ExportacaoManual();
             a.AvancarPagina8();
             EXPECT_EQ(a.Pagina(), 11);
             a.AvancarPagina11(1);  // "Título a Pagar", the editor closed without saving
             EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton43")).enabled);
             a.AvancarPagina11(0);
             EXPECT_EQ(a.Pagina(), 1);
             a.Instrucao();
             a.UltimoPagina1();
         }, "R", {QStringLiteral("pedido"), QStringLiteral("exportacao 900->1 todas=1"), QStringLiteral("manual"),
                  QStringLiteral("titulo pagar empresa=1 cliente=100 valor=45.5"),
                  QStringLiteral("instrucoes pedido=900 instrucao=11 ABATIMENTO INTEGRAL [ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]")}},
        {"integral return settled", kDevolucao, kIntegral, false, [](AssistenteTest& t, AssistenteDevolucao& a) {
             t.ateAPagina0(a);
             a.AvancarPagina0();
             a.VoltarInstrucao();
             EXPECT_EQ(a.Pagina(), 0);
             a.AvancarPagina0();
             a.Instrucao();
             a.UltimoPagina1();
         }, "D", {QStringLiteral("instrucoes pedido=900 instrucao=11 ABATIMENTO INTEGRAL [ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        database->StartTransaction();
        PackageRegistry::instance().resetTestHooks();
        dev.tipo = c.tipo;
        dev.extensao = c.extensao;
        dev.quebraPeso = c.quebra;
        dev.idDevolucaoPedido = 0;
        dev.devolucaoConcluida = false;
        telas = TelasGravadas();
        AssistenteDevolucao a(dev, telas);
        c.percorre(*this, a);
        EXPECT_TRUE(a.Fechado());
        EXPECT_TRUE(dev.devolucaoConcluida);
        EXPECT_EQ(a.tipo_devolucao, QString::fromLatin1(c.letra));
        EXPECT_EQ(inclusoes(), 1u);
        EXPECT_EQ(atualizacoes(), 2u);
        EXPECT_EQ(telas.abertas, c.telas);
        if (telas.tituloPagar != 0)
            EXPECT_EQ(linhas(QStringLiteral("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR FROM TORKA_VEN.DEVOLUCAO_PEDIDO_PAGAR")),
                      QStringList{QStringLiteral("%1|%2").arg(dev.idDevolucaoPedido).arg(telas.tituloPagar)});
        else
            EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_PAGAR")), 0);
        database->Rollback();
    }
}

TEST_F(AssistenteTest, InstrucoesNaoRegistraDevolucao)
{
    dev.tipo = kInstrucoes;
    AssistenteDevolucao a(dev, telas);
    a.Mostra();
    EXPECT_EQ(a.Pagina(), 5);
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton11")).enabled);
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton8")).enabled);
    a.Instrucao();
    a.ConcluirPagina5();
    EXPECT_TRUE(dev.devolucaoConcluida);
    EXPECT_EQ(inclusoes(), 0u);
    EXPECT_EQ(telas.abertas, QStringList{QStringLiteral("instrucoes pedido=900 instrucao=0  "
                                                        "[ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]")});
}

TEST_F(AssistenteTest, RejeitadaNaoPassaDoMotivoEMotivoZeroBloqueia)
{
    dev.tipo = kDevolucaoRejeitada;
    AssistenteDevolucao a(dev, telas);
    a.Mostra();
    dialogs.ExpectMessage(QStringLiteral("É necessário informar o motivo da Devolução! "));
    a.MotivoSaida(0);
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton14")).enabled);
    a.MotivoSaida(999);  // unknown: no description, but the user may go on
    EXPECT_EQ(a.Motivo(), QString());
    EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton14")).enabled);
    a.AvancarMotivo();
    EXPECT_EQ(a.Pagina(), 6);
    a.Cancelar();  // page 6, nothing recorded: no question
    EXPECT_TRUE(a.Fechado());
    EXPECT_FALSE(dev.devolucaoConcluida);
    EXPECT_TRUE(dev.itens.empty());
}

TEST_F(AssistenteTest, AbatimentoOutraVendaValidaOPedido)
{
    // Order 901 of the same client and agent with an open title; 902 of another agent.
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_CLIENTE) VALUES (901, 7, 100)"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_CLIENTE) VALUES (902, 8, 100)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (601, 901)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (600, 902)"));
    dev.tipo = kDevolucaoAbatimentoOutraVenda;
    dev.parametros.devolucaoOutraVendaSemEnvio = 10;
    AssistenteDevolucao a(dev, telas);
    a.Mostra();
    a.MotivoSaida(101);
    a.AvancarMotivo();
    EXPECT_EQ(a.Pagina(), 10);
    a.PedidoAbatimentoSaida(902);
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton39")).enabled);
    a.PedidoAbatimentoSaida(901);
    EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton39")).enabled);
    a.AvancarAbatimento();
    EXPECT_EQ(a.Pagina(), 0);
    atualiza(a);
    EXPECT_EQ(a.tipo_devolucao, QStringLiteral("O"));
    const auto inclui = PackageRegistry::instance().calls("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO");
    ASSERT_EQ(inclui.size(), 1u);
    EXPECT_EQ(inclui[0][4].number(), 901);
    a.AvancarPagina0();
    EXPECT_EQ(a.Pagina(), 5);
    a.Instrucao();
    a.ConcluirPagina5();
    EXPECT_TRUE(dev.devolucaoConcluida);
    EXPECT_EQ(telas.abertas, QStringList{QStringLiteral("instrucoes pedido=901 instrucao=10 ABATIMENTO PARCIAL "
                                                        "[ComboBox1,ComboBox2,CheckBox1,DBLookupComboBox1,B_Pesquisa,b_seleciona]")});
}

TEST_F(AssistenteTest, FalhaDaPagina0NadaGravaEANovaTentativaGravaUmaVez)
{
    AssistenteDevolucao a(dev, telas);
    a.Mostra();
    a.MotivoSaida(101);
    a.AvancarMotivo();
    // The second product's update fails after the return and the first product were written.
    a.passoDeTeste = [n = 0](const char* passo) mutable {
        if (QByteArray(passo) == "item" && ++n == 2)
            throw Exception(QStringLiteral("falhou o segundo item"));
    };
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("O pedido devolvido não foi atualizado e nada da devolução foi gravado:\n"
                                         "falhou o segundo item"),
                          ui::mrOk);
    a.AtualizaPedidoDevolvido();
    EXPECT_EQ(dialogs.Calls().back().type, ui::MsgDlgType::Error);
    EXPECT_FALSE(a.atualiza_item);
    EXPECT_TRUE(a.Botao(QStringLiteral("B_GerarPedido")).enabled);
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton2")).enabled);
    EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton1")).enabled);
    EXPECT_EQ(dev.idDevolucaoPedido, 0);
    EXPECT_TRUE(a.Gravado().isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM")), 0);
    // The retry records the return whole, once; a recorded return is not recorded again.
    a.passoDeTeste = nullptr;
    atualiza(a);
    EXPECT_GT(dev.idDevolucaoPedido, 0);
    const size_t depoisDaGravacao = inclusoes();
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    a.AtualizaPedidoDevolvido();
    EXPECT_EQ(inclusoes(), depoisDaGravacao);
    EXPECT_EQ(linhas(QStringLiteral("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO FROM TORKA_VEN.DEVOLUCAO_PEDIDO")),
              QStringList{QStringLiteral("%1|900").arg(dev.idDevolucaoPedido)});
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE_DEVOLVIDA FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM ORDER BY 1")),
              (QStringList{QStringLiteral("50|2"), QStringLiteral("51|10,5")}));
}

TEST_F(AssistenteTest, SegundaDevolucaoDoMesmoPedidoERecusada)
{
    AssistenteDevolucao primeira(dev, telas);
    ateAPagina0(primeira);
    const double id = dev.idDevolucaoPedido;
    // Another return screen with the same order.
    DevolucaoMercadoria outra = DevolucaoDoPedido900();
    AssistenteDevolucao segunda(outra, telas);
    segunda.Mostra();
    segunda.MotivoSaida(101);
    segunda.AvancarMotivo();
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(std::nullopt);
    segunda.AtualizaPedidoDevolvido();
    EXPECT_TRUE(dialogs.Calls().back().text.contains(
        QStringLiteral("ORA-20001: O pedido 900 já tem a devolução %1 registrada.").arg(id)))
        << dialogs.Calls().back().text.toStdString();
    EXPECT_FALSE(segunda.atualiza_item);
    EXPECT_EQ(outra.idDevolucaoPedido, 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO")), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM")), 2);
}

TEST_F(AssistenteTest, CancelamentoDizOQueFicaGravado)
{
    dev.tipo = kRefaturamento;
    AssistenteDevolucao a(dev, telas);
    ateAPagina0(a);
    a.AvancarPagina0();
    telas.digitacao = [this](PedidoRefaturamento& p) {
        p.CarregaParametros();
        p.cabecalho.codigoCliente = 100;
        p.cabecalho.codigoRepresentante = 7;
        p.cabecalho.sequencialCategoriaPedido = 5;
        p.cabecalho.numeroTabela = 10;
        p.cabecalho.codigoCondicaoPagamento = QStringLiteral("30D");
        p.cabecalho.idEspecieCobranca = 1;
        p.AdicionaItens([](const QString&) { return true; });
        (void)this;
    };
    a.GerarPedido();
    const QString pergunta = QStringLiteral(
                                 "O cancelamento não desfaz o que já foi gravado:\n- a devolução %1 do pedido 900\n"
                                 "- o pedido de refaturamento %2\nOs itens serão retirados da devolução. Deseja Continuar o Cancelamento? ")
                                 .arg(dev.idDevolucaoPedido)
                                 .arg(a.pedido);
    EXPECT_EQ(a.PerguntaCancelamento(), pergunta);
    dialogs.ExpectMessage(pergunta, ui::mrNo);
    a.Cancelar();
    EXPECT_FALSE(a.Fechado());
    EXPECT_EQ(dev.itens.size(), 2u);
    // Back on the reason page, the question is still asked.
    a.VoltarPagina4();
    a.VoltarPagina0();
    EXPECT_EQ(a.Pagina(), 6);
    dialogs.ExpectMessage(pergunta, ui::mrYes);
    a.Cancelar();
    EXPECT_TRUE(a.Fechado());
    EXPECT_FALSE(dev.devolucaoConcluida);
    EXPECT_TRUE(dev.itens.empty());
}

TEST_F(AssistenteTest, ErroDaTelaAbertaPropagaDepoisDeAjustarBotoes)
{
    AssistenteDevolucao a(dev, telas);
    ateAPagina0(a);
    a.AvancarPagina0();
    telas.falhaInstrucoes = true;
    EXPECT_THROW(a.Instrucao(), Exception);
    EXPECT_TRUE(a.Botao(QStringLiteral("SpeedButton3")).enabled);
    EXPECT_FALSE(a.Botao(QStringLiteral("SpeedButton5")).enabled);
}

} // namespace
} // namespace torka::receivables::returns::testing
