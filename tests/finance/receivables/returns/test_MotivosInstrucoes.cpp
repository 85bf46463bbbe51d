// The return reasons' register and the collection instructions in standard and return mode.
#include "DevolucaoFixture.h"

#include "finance/receivables/TituloReceberRegistro.h"
#include "finance/receivables/returns/InstrucoesCobranca.h"
#include "finance/receivables/returns/MotivosDevolucao.h"
#include "platform/db/Field.h"

#include <QDir>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

using db::oracle::PackageRegistry;

class MotivosTest : public DevolucaoTest {};

TEST_F(MotivosTest, NovoMotivoNasceAtivoConfirmadoSemQuebra)
{
    MotivosDevolucao m;
    m.Abre(1);
    EXPECT_EQ(m.Q_MotivoDevolucao.RecordCount(), 2);
    m.Novo();
    m.Q_MotivoDevolucao.FieldByName(QStringLiteral("DESCRICAO")).SetValue(QStringLiteral("PRODUTO VENCIDO"));
    const double codigo = m.Q_MotivoDevolucao.FieldValues(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).AsFloat();
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(m.Q_MotivoDevolucao.FieldValues(QStringLiteral("DESCRICAO_CONFIRMAR")).AsString(), QStringLiteral("Sim"));
    EXPECT_EQ(m.Q_MotivoDevolucao.FieldValues(QStringLiteral("DESCRICAO_QUEBRA_PESO")).AsString(), QStringLiteral("Não"));
    EXPECT_FALSE(m.QuebraPesoTravado());
    m.Grava();
    // Read back by a second connection: the reason is stored with its defaults.
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO FROM TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA "
                                    "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = %1").arg(codigo)),
              QStringList{QStringLiteral("PRODUTO VENCIDO|0|1|1")});
}

TEST_F(MotivosTest, QuebraDePesoGravadaFicaTravadaEInativoSaiDaLista)
{
    MotivosDevolucao m;
    m.Abre(1);
    ASSERT_TRUE(m.Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), Variant(102)));
    m.Q_MotivoDevolucao.Edit();
    EXPECT_TRUE(m.QuebraPesoTravado());
    m.Q_MotivoDevolucao.Cancel();
    ASSERT_TRUE(m.Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), Variant(101)));
    m.Q_MotivoDevolucao.Edit();
    EXPECT_FALSE(m.QuebraPesoTravado());
    m.Q_MotivoDevolucao.FieldByName(QStringLiteral("QUEBRA_PESO")).SetValue(1);
    m.Q_MotivoDevolucao.FieldByName(QStringLiteral("ATIVO")).SetValue(0);
    m.Grava();
    EXPECT_EQ(m.Q_MotivoDevolucao.RecordCount(), 1);
    m.Abre(0);
    ASSERT_TRUE(m.Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), Variant(101)));
    EXPECT_EQ(m.Q_MotivoDevolucao.FieldValues(QStringLiteral("DESCRICAO_QUEBRA_PESO")).AsString(), QStringLiteral("Sim"));
}

class InstrucoesTest : public DevolucaoTest {
public:
    TituloInstrucao titulo(double chave)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ABATIMENTO FROM TORKA_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
        q.ParamByName(QStringLiteral("T")).SetValue(chave);
        q.Open();
        TituloInstrucao t;
        t.titulo = chave;
        t.numero = q.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString();
        t.valor = q.FieldValues(QStringLiteral("VALOR")).AsFloat();
        t.abatimento = q.FieldValues(QStringLiteral("ABATIMENTO")).AsFloat();
        t.valorAberto = t.valor - t.abatimento;
        t.vencimento = q.FieldValues(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().toQDate();
        return t;
    }
};

TEST_F(InstrucoesTest, InstrucaoInexistenteOuSemPermissaoERecusada)
{
    try {
        ConfereInstrucaoCobranca(QStringLiteral("99"));
        ADD_FAILURE() << "code 99 accepted";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Instrução cobrança inválida !"));
        EXPECT_EQ(e.Tipo, ui::MsgDlgType::Error);
    }
    try {
        ConfereInstrucaoCobranca(QStringLiteral("14"));
        ADD_FAILURE() << "JOAO may not give 14";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Operação não permitida! Usuário: \"JOAO\", não tem permissão na instrução "
                                              "de cobrança: \"SO DA MARIA\".  Por favor, verifique"));
        EXPECT_EQ(e.Tipo, ui::MsgDlgType::Information);
    }
    EXPECT_EQ(ConfereInstrucaoCobranca(QStringLiteral(" 10 ")).descricao, QStringLiteral("ABATIMENTO PARCIAL"));
}

TEST_F(InstrucoesTest, ComplementoPorTipoETruncar)
{
    struct Caso { const char* tipo; const char* texto; const char* mensagem; };
    const Caso casos[] = {
        {"N", "-1", "Não são permitidos valores negativos!"}, {"N", "abc", "Não são permitidos valores negativos!"},
        {"N", "0", ""}, {"N", "12,5", ""}, {"D", "31/02/2026", "Data inválida. Por favor, verifique!"},
        {"D", "15/03/2026", ""}, {"C", "qualquer", ""}, {"V", ".", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConfereComplemento(QString::fromLatin1(c.tipo), QString::fromUtf8(c.texto)), QString::fromUtf8(c.mensagem))
            << c.tipo << " " << c.texto;
    struct Arred { double valor; double esperado; };
    for (const Arred a : {Arred{10.124, 10.12}, Arred{10.125, 10.13}, Arred{10.1251, 10.13}, Arred{0.005, 0.01}, Arred{7, 7},
                          Arred{45.499, 45.5}})
        EXPECT_DOUBLE_EQ(Truncar(a.valor), a.esperado) << a.valor;
}

// The complement on the screens: the return's value in the money look, whatever text keeps it;
// a complement that is not that value (a species code, a date, a word) as it is kept.
TEST(ComplementoNaTela, ValorDaDevolucaoComoDinheiroORestoComoGuardado)
{
    struct Caso { const char* guardado; double numero; bool temNumero; const char* mostrado; };
    const Caso casos[] = {
        {"45.50", 45.5, true, "45,50"},        {"1234.50", 1234.5, true, "1.234,50"}, {"1234,5", 1234.5, true, "1.234,50"},
        {"45.50", 45.499999999, true, "45,50"}, {"12", 45.5, true, "12"},             {"abc", 0, true, "abc"},
        {"15/03/2026", 0, true, "15/03/2026"},  {".", 0, false, "."},                 {"45.50", 0, false, "45.50"},
    };
    for (const Caso& c : casos) {
        LinhaInstrucao l;
        l.complemento = QString::fromUtf8(c.guardado);
        l.complementoNumerico = c.numero;
        l.temComplementoNumerico = c.temNumero;
        EXPECT_EQ(ComplementoNaTela(l), QString::fromUtf8(c.mostrado)) << c.guardado << " " << c.numero;
    }
}

TEST_F(InstrucoesTest, RemoverTiraSoALinhaEscolhidaESeuValor)
{
    ListaInstrucoes lista;
    const InstrucaoCobranca prorroga = ConfereInstrucaoCobranca(QStringLiteral("12"));
    const QDate hoje(2026, 3, 10);
    lista.Adiciona(lista.NovaLinha(titulo(600), prorroga, hoje, 0, 0));
    lista.Adiciona(lista.NovaLinha(titulo(601), prorroga, hoje, 0, 0));
    lista.Adiciona(lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("10")), hoje, 0, 0));
    EXPECT_EQ(lista.TextoTotal(), QStringLiteral("800,00"));
    lista.Remove(0);
    ASSERT_EQ(lista.Linhas().size(), 2u);
    EXPECT_EQ(lista.Linhas()[0].titulo, 601);
    EXPECT_EQ(lista.Linhas()[1].titulo, 600);
    EXPECT_EQ(lista.Linhas()[1].codigoInstrucao, 10);
    EXPECT_DOUBLE_EQ(lista.ValorTotal(), 500);
    lista.Remove(5);  // out of the list: nothing
    EXPECT_DOUBLE_EQ(lista.ValorTotal(), 500);
    // The total in the money look of the list's values, thousands grouped.
    lista.Adiciona(lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("10")), hoje, 0, 0));
    lista.Adiciona(lista.NovaLinha(titulo(600), prorroga, hoje, 0, 0));
    lista.Adiciona(lista.NovaLinha(titulo(601), prorroga, hoje, 0, 0));
    EXPECT_EQ(lista.TextoTotal(), QStringLiteral("1.300,00"));
}

TEST_F(InstrucoesTest, ConfirmarPadraoGravaTudoEAtualizaMultaEMoraNaTrocaDeEspecie)
{
    ListaInstrucoes lista;
    const QDate hoje(2026, 3, 10);
    LinhaInstrucao prorroga = lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("12")), hoje, 0, 0);
    prorroga.complemento = QStringLiteral("15/04/2026");
    prorroga.observacao = QStringLiteral("pedido do cliente");
    lista.Adiciona(prorroga);
    // Species 1 (Itaú, CO, 2% fine, 0.5% a day) on title 600 of bank 237: fine and interest change.
    LinhaInstrucao especie = lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("13")), hoje, 1, 5);
    EXPECT_EQ(especie.complemento, QStringLiteral("1"));
    lista.Adiciona(especie);
    // Title 601 is already of bank 341: nothing changes there.
    lista.Adiciona(lista.NovaLinha(titulo(601), ConfereInstrucaoCobranca(QStringLiteral("13")), hoje, 1, 5));
    const auto chaves = lista.Confirma();
    EXPECT_EQ(chaves.size(), 3u);
    EXPECT_TRUE(lista.Linhas().empty());
    EXPECT_EQ(lista.TextoTotal(), QStringLiteral("0,00"));
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO, OBSERVACAO, "
                                    "SEQ_CONTA_CORRENTE, TO_CHAR(DATA, 'DD/MM/YYYY') FROM TORKA_FIN.INSTRUCAO_TITULO "
                                    "ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER")),
              (QStringList{QStringLiteral("600|12|15/04/2026|pedido do cliente||10/03/2026"),
                           QStringLiteral("600|13|1|.|5|10/03/2026"), QStringLiteral("601|13|1|.|5|10/03/2026")}));
    // CALCULO_MORA and CALCULO_MULTA are METODO_A: interest 300 x 0.5 / 100, the fine as it stands.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, MULTA, MORA_DIARIA FROM TORKA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER IN (600, 601) ORDER BY 1")),
              (QStringList{QStringLiteral("600|2|1,5"), QStringLiteral("601|0|0")}));
}

TEST_F(InstrucoesTest, ConfirmarPadraoQueFalhaNaoDeixaNada)
{
    ListaInstrucoes lista;
    const QDate hoje(2026, 3, 10);
    lista.Adiciona(lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("12")), hoje, 0, 0));
    LinhaInstrucao longa = lista.NovaLinha(titulo(601), ConfereInstrucaoCobranca(QStringLiteral("12")), hoje, 0, 0);
    longa.complemento = QString(150, QLatin1Char('x'));  // wider than the column
    lista.Adiciona(longa);
    EXPECT_ANY_THROW(lista.Confirma());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO")), 0);
    EXPECT_EQ(lista.Linhas().size(), 2u);  // still listed, to be mended
}

TEST_F(InstrucoesTest, ValorDaDevolucaoPorCaso)
{
    struct Caso {
        const char* nome;
        int tipo;
        int extensao;
        const char* composicao;
        double agrupado;
        double aberto;
        double esperado;
    };
    // Totals: discount 45.50, general 45.50, discount 2 = 40.00 + ICMS ST 5.50, over-price 12.3456.
    const Caso casos[] = {
        {"commission O", kDevolucao, kParcial, "O", 0, 300, 12.35},
        {"grouped", kDevolucao, kParcial, "", 1, 300, 45.5},
        {"grouped over the open value", kDevolucao, kParcial, "", 1, 30, 30},
        {"integral", kDevolucao, kIntegral, "", 0, 300, 45.5},
        {"integral over the open value", kDevolucao, kIntegral, "", 0, 30, 30},
        {"bonus", kBonificacao, kParcial, "", 0, 300, 45.5},
        {"partial", kDevolucao, kParcial, "", 0, 300, 45.5},
    };
    dev.totais.descontoSobrepreco = 12.3456;
    dev.totais.totalGeral = 45.5;
    for (const Caso& c : casos) {
        dev.tipo = c.tipo;
        dev.extensao = c.extensao;
        dev.composicao = QString::fromLatin1(c.composicao);
        dev.pedidoAgrupado = c.agrupado;
        ListaInstrucoes lista(&dev);
        TituloInstrucao t = titulo(600);
        t.valorAberto = c.aberto;
        EXPECT_DOUBLE_EQ(lista.ValorDevolucao(t), c.esperado) << c.nome;
    }
    // Grouped with the rebate and the discount beyond the title's value: what the title has left.
    dev.pedidoAgrupado = 1;
    dev.composicao.clear();
    TituloInstrucao pequeno = titulo(600);
    pequeno.valor = 50;
    pequeno.abatimento = 10;
    EXPECT_DOUBLE_EQ(ListaInstrucoes(&dev).ValorDevolucao(pequeno), 40);
}

TEST_F(InstrucoesTest, ModoDevolucaoLigaInstrucoesEFechamentoDesfazSoAsDestaDevolucao)
{
    dev.extensao = kIntegral;
    dev.idDevolucaoPedido = 77;
    // An earlier return's integral instruction on the same title stays whatever this one does.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, ID_INSTRUCAO_COBRANCA, "
                           "SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, COMPLEMENTO_NUMERICO) VALUES (5000, 11, 600, '99.00', 99)"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO VALUES (76, 5000)"));
    ListaInstrucoes lista(&dev);
    const InstrucaoCobranca integral = ConfereInstrucaoCobranca(QStringLiteral("11"));
    LinhaInstrucao l = lista.NovaLinha(titulo(600), integral, QDate(2026, 3, 10), 0, 0);
    EXPECT_EQ(l.complemento, QStringLiteral("45.50"));
    // Only part of the return's value is granted: the close asks.
    l.complemento = QStringLiteral("1234.50");
    l.complementoNumerico = 1234.5;
    lista.Adiciona(l);
    const auto chaves = lista.Confirma();
    ASSERT_EQ(chaves.size(), 1u);
    const auto chamadas = PackageRegistry::instance().calls("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO");
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0][0].number(), 77);
    EXPECT_EQ(chamadas[0][1].number(), chaves[0]);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 600")), 1);
    EXPECT_EQ(lista.PerguntaFechamento(),
              QStringLiteral("Valor da Instrução (R$ 1.234,50) não confere com o Valor Total da Devolução (R$ 45,50). Deseja Continuar!"));
    lista.DesfazInstrucoesDaDevolucao();
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM TORKA_FIN.INSTRUCAO_TITULO")),
              QStringList{QStringLiteral("5000")});
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 77")), 0);
}

TEST_F(InstrucoesTest, ModoDevolucaoQueFalhaNaoRepeteOQueGravou)
{
    dev.idDevolucaoPedido = 79;
    ListaInstrucoes lista(&dev);
    const QDate hoje(2026, 3, 10);
    lista.Adiciona(lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("10")), hoje, 0, 0));
    LinhaInstrucao longa = lista.NovaLinha(titulo(601), ConfereInstrucaoCobranca(QStringLiteral("10")), hoje, 0, 0);
    longa.complemento = QString(150, QLatin1Char('x'));
    lista.Adiciona(longa);
    EXPECT_ANY_THROW(lista.Confirma());
    // The first stays written (each statement commits in return mode); only the second is left.
    ASSERT_EQ(lista.Linhas().size(), 1u);
    EXPECT_EQ(lista.Linhas()[0].titulo, 601);
    EXPECT_DOUBLE_EQ(lista.ValorTotal(), 200);
    lista.Remove(0);
    lista.Adiciona(lista.NovaLinha(titulo(601), ConfereInstrucaoCobranca(QStringLiteral("10")), hoje, 0, 0));
    lista.Confirma();
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO_NUMERICO FROM TORKA_FIN.INSTRUCAO_TITULO ORDER BY 1")),
              (QStringList{QStringLiteral("600|45,5"), QStringLiteral("601|45,5")}));
    EXPECT_EQ(lista.CriadasNaDevolucao().size(), 2u);
}

TEST_F(InstrucoesTest, FechamentoSemPerguntaQuandoOValorConfere)
{
    dev.extensao = kIntegral;
    dev.idDevolucaoPedido = 78;
    ListaInstrucoes lista(&dev);
    lista.Adiciona(lista.NovaLinha(titulo(600), ConfereInstrucaoCobranca(QStringLiteral("11")), QDate(2026, 3, 10), 0, 0));
    lista.Confirma();
    EXPECT_EQ(lista.PerguntaFechamento(), QString());
    dev.extensao = kParcial;  // a partial return is never checked
    EXPECT_EQ(ListaInstrucoes(&dev).PerguntaFechamento(), QString());
}

TEST_F(InstrucoesTest, InstrucaoPresetadaPorTipoEEspecie)
{
    struct Caso { int tipo; int extensao; bool quebra; double assistente; double eletronica; double deposito; };
    dev.parametros = ParametrosDevolucao{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Caso casos[] = {
        {kDevolucao, kParcial, false, 1, 1, 3},  {kDevolucao, kIntegral, false, 2, 2, 4},
        {kDevolucao, kParcial, true, 5, 6, 5},   {kClassificacao, kParcial, false, 5, 6, 5},
        {kRefaturamento, kIntegral, true, 2, 2, 4}, {kBonificacao, kParcial, false, 9, 0, 0},
        {kRetornoBonificacao, kParcial, false, 9, 0, 0}, {kDevolucaoAbatimentoOutraVenda, kParcial, false, 8, 7, 8},
        {kInstrucoes, kParcial, false, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        dev.tipo = c.tipo;
        dev.extensao = c.extensao;
        dev.quebraPeso = c.quebra;
        EXPECT_EQ(InstrucaoPresetAssistente(dev), c.assistente) << c.tipo << "/" << c.extensao << "/" << c.quebra;
        EXPECT_EQ(InstrucaoPorEspecie(dev, true), c.eletronica) << c.tipo;
        EXPECT_EQ(InstrucaoPorEspecie(dev, false), c.deposito) << c.tipo;
    }
}

TEST_F(InstrucoesTest, PredicadoLigaOValor)
{
    QString valor;
    EXPECT_EQ(Predicado(QStringLiteral("Contendo"), QStringLiteral(" O'BRIEN "), valor), QStringLiteral(" LIKE :WORD_SEARCH"));
    EXPECT_EQ(valor, QStringLiteral("%O'BRIEN%"));
    EXPECT_EQ(Predicado(QStringLiteral("Iniciado"), QStringLiteral("AC"), valor), QStringLiteral(" LIKE :WORD_SEARCH"));
    EXPECT_EQ(valor, QStringLiteral("AC%"));
    EXPECT_EQ(Predicado(QStringLiteral(">="), QStringLiteral("10"), valor), QStringLiteral(" >= :WORD_SEARCH"));
    EXPECT_EQ(valor, QStringLiteral("10"));
}


TEST_F(DemoDevolucoes, MotivosAtivosEInstrucaoParcialDaDemo)
{
    MotivosDevolucao m;
    m.Abre(1);
    QStringList descricoes;
    for (m.Q_MotivoDevolucao.First(); !m.Q_MotivoDevolucao.Eof(); m.Q_MotivoDevolucao.Next())
        descricoes << m.Q_MotivoDevolucao.FieldValues(QStringLiteral("DESCRICAO")).AsString() + QLatin1Char('/') +
                          m.Q_MotivoDevolucao.FieldValues(QStringLiteral("DESCRICAO_QUEBRA_PESO")).AsString();
    EXPECT_EQ(descricoes, (QStringList{QStringLiteral("Avaria no transporte/Não"), QStringLiteral("Quebra de peso na recepção/Sim"),
                                       QStringLiteral("Pedido em duplicidade/Não")}));
    m.Abre(0);
    EXPECT_EQ(m.Q_MotivoDevolucao.RecordCount(), 1);
    DevolucaoMercadoria d;
    d.parametros.codigoInstrucaoParcial = 1;
    EXPECT_EQ(InstrucaoPresetAssistente(d), 1);
    EXPECT_EQ(LeInstrucaoCobranca(QStringLiteral("1")).descricao, QStringLiteral("Conceder abatimento"));
}

} // namespace
} // namespace torka::receivables::returns::testing
