// The checks of a client row at save: each refusal shows its message, keeps the row in
// editing and writes nothing; the passing neighbours of each refusal are saved; the codes
// typed become the stored ids; the database's refusals by rule name become their messages.
#include "ClienteFixture.h"

#include <functional>

namespace torka::registry::testing {
namespace {

struct Caso {
    const char* nome;
    std::vector<const char*> dono; // statements run as owner before the editor opens
    std::function<void(ClienteTest&)> preenche;
    const char* mensagem; // null: the save passes
};

void Define(ClienteTest& t, const char* campo, const char* valor) { t.Campo(campo).SetAsString(QString::fromUtf8(valor)); }

const std::vector<Caso>& Casos()
{
    static const std::vector<Caso> casos = {
        {"regiao zero com metodo C", {"UPDATE TORKA.CONFIG_TORKA SET CALCULO_FATURAMENTO = 'METODO_C'"},
         [](ClienteTest& t) { Define(t, "SEQUENCIAL_REGIAO_VENDA", "0"); }, "É necessário incluir a região de venda"},
        {"quebra acima do total da nota", {"UPDATE TORKA.CONFIG_TORKA SET TOTAL_ITENS_NOTA = 10"},
         [](ClienteTest& t) {
             Define(t, "QUEBRA_NOTA_ITENS", "1");
             Define(t, "TOTAL_ITENS_QUEBRA", "11");
         },
         "O total de itens para quebra da Nota Fiscal não pode ultrapassar 10!"},
        {"quebra igual ao total da nota", {"UPDATE TORKA.CONFIG_TORKA SET TOTAL_ITENS_NOTA = 10"},
         [](ClienteTest& t) {
             Define(t, "QUEBRA_NOTA_ITENS", "1");
             Define(t, "TOTAL_ITENS_QUEBRA", "10");
         },
         nullptr},
        {"sem situacao", {}, [](ClienteTest& t) { t.Campo("CODIGO_SITUACAO").Clear(); },
         "Atenção! Informe o campo Situação na aba Dados Pessoais."},
        {"situacao desconhecida", {}, [](ClienteTest& t) { Define(t, "CODIGO_SITUACAO", "9"); },
         "A situação 9 não está cadastrada."},
        {"tipo de cadastro desconhecido", {}, [](ClienteTest& t) { Define(t, "CODIGO_TIPO_CADASTRO", "99"); },
         "Tipo Cadastro não encontrado!"},
        {"tipo de cadastro exigido", {"UPDATE TORKA.CONFIG_TORKA SET APROVACAO_LIMITE_CREDITO = 1"}, [](ClienteTest&) {},
         "Preencher o campo Tipo Cadastro !"},
        {"janela inexistente", {}, [](ClienteTest& t) { Define(t, "ID_JANELA_ENTREGA", "77"); },
         "Atenção! A Janela de Entrega informada não existe no cadastro."},
        {"janela inativa", {}, [](ClienteTest& t) { Define(t, "ID_JANELA_ENTREGA", "6"); },
         "Atenção! A Janela de Entrega 6 - NOITE não está ativa."},
        {"conta inexistente", {}, [](ClienteTest& t) { Define(t, "CONTA", "9999"); }, "Conta Contábil não cadastrada!"},
        {"conta desativada", {}, [](ClienteTest& t) { Define(t, "CONTA", "1122"); },
         "Conta Contábil informada está desativada!"},
        {"conta sintetica", {}, [](ClienteTest& t) { Define(t, "CONTA", "112"); }, "A conta contábil não é do último nível !"},
        {"informacao comercial sem item",
         {"INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIG_INF_ADIC_PRE_CADASTRO) VALUES (1, 1)"},
         [](ClienteTest& t) { Define(t, "ID_TIPO_ATENDIMENTO", "3"); },
         "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento."},
        {"informacao comercial sem canal",
         {"INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIG_INF_ADIC_PRE_CADASTRO) VALUES (1, 1)",
          "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO_ITEM (ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO, BANDEJADO) VALUES (1, 3, 0)"},
         [](ClienteTest& t) { Define(t, "ID_TIPO_ATENDIMENTO", "3"); },
         "Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo Cliente!"},
        {"informacao comercial completa",
         {"INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIG_INF_ADIC_PRE_CADASTRO) VALUES (1, 1)",
          "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO_ITEM (ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO, BANDEJADO) VALUES (1, 3, 0)"},
         [](ClienteTest& t) {
             Define(t, "ID_TIPO_ATENDIMENTO", "3");
             Define(t, "ID_CANAL_VENDAS", "4");
         },
         nullptr},
        {"frete cobrado na modalidade 2", {}, [](ClienteTest& t) {
             Define(t, "COBRAR_FRETE_VENDA", "1");
             Define(t, "CODIGO_MODALIDADE_FRETE", "2");
         },
         "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."},
        {"frete cobrado na modalidade 3", {}, [](ClienteTest& t) {
             Define(t, "COBRAR_FRETE_VENDA", "1");
             Define(t, "CODIGO_MODALIDADE_FRETE", "3");
         },
         nullptr},
        {"frete nao cobrado em qualquer modalidade", {}, [](ClienteTest& t) { Define(t, "CODIGO_MODALIDADE_FRETE", "9"); },
         nullptr},
        {"horario de recebimento exigido",
         {"INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIGA_INF_HORARIO_RECEBIMENTO) VALUES (1, 1)"},
         [](ClienteTest&) {}, "Atenção! Informe o campo Horário Recebimento na aba Preferências."},
        {"arquivo da expedicao sem layout", {}, [](ClienteTest& t) { Define(t, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", "1"); },
         "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o Layout! "
         "Por favor, verifique os campos na aba Preferências!"},
        {"dias do mes vazios", {}, [](ClienteTest& t) {
             Define(t, "UTILIZA_DIAS_FIXOS_VENCIMENTO", "1");
             Define(t, "TIPO_DIAS_PERMITIDOS", "M");
         },
         "É Necessário informar os dias de vencimento!"},
        {"dias da semana vazios", {}, [](ClienteTest& t) {
             Define(t, "UTILIZA_DIAS_FIXOS_VENCIMENTO", "1");
             Define(t, "TIPO_DIAS_PERMITIDOS", "S");
             Define(t, "DIAS_VENCIMENTO_PERMITIDOS", "10");
         },
         "É Necessário informar os dias da semana para o vencimento!"},
    };
    return casos;
}

TEST_F(ClienteTest, CadaRecusaMostraSuaMensagemENadaGrava)
{
    for (const Caso& caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        // The editors of the case before, with their connection, go before its file is laid anew.
        cliente.reset();
        entidade.reset();
        TearDown();
        SetUp();
        for (const char* sql : caso.dono)
            ExecutaComoDono(QString::fromUtf8(sql));
        Abre();
        Preenche();
        caso.preenche(*this);
        const bool gravou = cliente->GravaCliente();
        ASSERT_TRUE(entidade->Confirma());
        const QString linhas = Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600"));
        if (!caso.mensagem) {
            EXPECT_TRUE(gravou);
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
            EXPECT_EQ(linhas, QStringLiteral("1"));
            continue;
        }
        EXPECT_FALSE(gravou);
        EXPECT_EQ(Mensagens(), QString(QString::fromUtf8(caso.mensagem)).toStdString());
        EXPECT_TRUE(cliente->EmEdicao()) << "the row stays in editing with the user's values";
        EXPECT_EQ(linhas, QStringLiteral("0"));
    }
}

TEST_F(ClienteTest, QuebraRecusadaZeraOMaximoEAQuebraDesligadaTambem)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET TOTAL_ITENS_NOTA = 10"));
    Abre();
    Preenche();
    Define(*this, "QUEBRA_NOTA_ITENS", "1");
    Define(*this, "TOTAL_ITENS_QUEBRA", "11");
    EXPECT_FALSE(cliente->GravaCliente());
    EXPECT_EQ(Campo("TOTAL_ITENS_QUEBRA").AsInteger(), 0);
    Define(*this, "QUEBRA_NOTA_ITENS", "0");
    Define(*this, "TOTAL_ITENS_QUEBRA", "5");
    ASSERT_TRUE(cliente->GravaCliente());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT TOTAL_ITENS_QUEBRA FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600")),
              QStringLiteral("0"));
}

TEST_F(ClienteTest, TipoDeCadastroSoComPermissaoDoUsuario)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CADASTRO_USUARIO (ID_TIPO_CADASTRO, USUARIO) VALUES (41, 'JOAO')"));
    Abre();
    Preenche();
    Define(*this, "CODIGO_TIPO_CADASTRO", "1");
    ASSERT_TRUE(cliente->GravaCliente());
    EXPECT_TRUE(mensagens.isEmpty());
    // Type 2 is not JOAO's: a notice, the previous type kept, the save goes on.
    cliente->qryCliente.Edit();
    Define(*this, "CODIGO_TIPO_CADASTRO", "2");
    ASSERT_TRUE(cliente->GravaCliente());
    EXPECT_EQ(Mensagens(), QString(QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!")).toStdString());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_TIPO_CADASTRO FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600")),
              QStringLiteral("41"));
}

TEST_F(ClienteTest, DiasFixosGuardamSoAListaDoSeuTipo)
{
    Abre();
    Preenche();
    Define(*this, "UTILIZA_DIAS_FIXOS_VENCIMENTO", "1");
    Define(*this, "TIPO_DIAS_PERMITIDOS", "M");
    Define(*this, "DIAS_VENCIMENTO_PERMITIDOS", "5;20");
    Define(*this, "DIAS_SEMANA_PERMITIDOS", "2;4");
    ASSERT_TRUE(cliente->GravaCliente());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT DIAS_VENCIMENTO_PERMITIDOS || '/' || NVL(DIAS_SEMANA_PERMITIDOS, '-') FROM "
                                   "TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600")),
              QStringLiteral("5;20/-"));
}

TEST(RecusaGravacaoCliente, RegrasConhecidasPorNomeEAsOutrasComAMensagemDoBanco)
{
    const std::pair<const char*, const char*> casos[] = {
        {"ORA-02290: check constraint (TORKA_FIN.FIN0010_0051) violated", "A situação do cliente não pode ser nula."},
        {"ORA-02290: check constraint (TORKA_FIN.FIN0010_0060) violated", "O tipo de troca não pode estar indefinido."},
        {"ORA-02290: check constraint (TORKA_FIN.FIN0010_0057) violated", "A espécie de pagamento não pode estar indefinida."},
        {"ORA-00001: unique constraint violated", "Erro durante a gravação dos dados.\rORA-00001: unique constraint violated"},
    };
    for (const auto& [banco, mostrada] : casos)
        EXPECT_EQ(RecusaGravacaoCliente(QString::fromUtf8(banco)).mensagem, QString::fromUtf8(mostrada)) << banco;
}

} // namespace
} // namespace torka::registry::testing
