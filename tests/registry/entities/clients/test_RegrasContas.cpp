// The client's ledger accounts: per company only accounts released for clients, of the last
// level and active, both when the column is left and when the row is posted; rows added one at
// a time; per order category the account of the company or of its head company, a company the
// user may use, one row per category; the automatic analytic account made for a client that
// is saved first, so that a new client has its code.
#include "FilhasFixture.h"

#include "platform/db/dialect/OracleSession.h"
#include "registry/entities/clients/details/ContasCliente.h"

namespace torka::registry::testing {
namespace {

TEST_F(FilhasTest, ContaPorEmpresaSoLiberadaParaClientesUltimoNivelEAtiva)
{
    ContasEmpresaCliente contas(*entidade);
    contas.lista.Abre(500);
    const auto recusa = contas.Adiciona(QStringLiteral("1121"));
    ASSERT_TRUE(recusa.has_value());
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode "
                                               "conter informação."));
    EXPECT_THROW(contas.lista.Novo(), EAbort) << "rows are added only by the button";
    ASSERT_FALSE(contas.Adiciona(QString()).has_value());
    F(contas.lista, "CODIGO_EMPRESA").SetAsInteger(3);
    dialogs.ExpectMessage(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"));
    EXPECT_EQ(Grava([&] { contas.EmpresaSaida(); }), QStringLiteral("<abort>"));
    F(contas.lista, "CODIGO_EMPRESA").SetAsInteger(1);
    contas.EmpresaSaida();
    EXPECT_EQ(F(contas.lista, "RAZAO_SOCIAL_EMPRESA").AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
    const std::pair<int, const char*> recusadas[] = {
        {1124, "Conta inexistente ou não cadastrada para esta empresa!"},
        {112, "Conta inexistente ou não cadastrada para esta empresa!"},
        {1122, "Conta Contábil informada está desativada!"},
    };
    for (const auto& [conta, mensagem] : recusadas) {
        F(contas.lista, "CONTA").SetAsInteger(conta);
        // Refused when the column is left and, the same way, when the row is posted.
        dialogs.ExpectMessage(QString::fromUtf8(mensagem));
        EXPECT_EQ(Grava([&] { contas.ContaSaida(); }), QStringLiteral("<abort>")) << conta;
        dialogs.ExpectMessage(QString::fromUtf8(mensagem));
        EXPECT_EQ(Grava([&] { contas.Grava(); }), QStringLiteral("<abort>")) << conta;
    }
    F(contas.lista, "CONTA").SetAsInteger(1121);
    ASSERT_EQ(Grava([&] { contas.ContaSaida(); }), QString());
    EXPECT_EQ(F(contas.lista, "DESCRICAO_CONTA").AsString(), QStringLiteral("CLIENTES"));
    // A row without company is dropped.
    ASSERT_FALSE(contas.Adiciona(QString()).has_value());
    contas.Grava();
    EXPECT_EQ(contas.lista.q.RecordCount(), 1);
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_EMPRESA || ' ' || CODIGO_CONTA_CONTABIL FROM TORKA_FIS.PARAMETRO_CLIENTE")),
              QStringLiteral("1 70"));
}

TEST_F(FilhasTest, PesquisaDeContasSoAsLiberadasEAvisoQuandoNaoHaNenhuma)
{
    EXPECT_FALSE(VerificaContasCliente(Variant(1)).has_value());
    EXPECT_FALSE(VerificaContasCliente(Variant(0)).has_value());
    const auto aviso = VerificaContasCliente(Variant(3));
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(aviso->mensagem, QStringLiteral("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis "
                                              "Aba \"Contas de Entidades\"."));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(PesquisaContasCliente(Variant(1)));
    q.Open();
    QStringList contas;
    for (; !q.Eof(); q.Next())
        contas << q.Fields(1).AsString();
    contas.sort();
    EXPECT_EQ(contas.join(u','), QStringLiteral("1121,1123")) << "released, last level and active";
}

TEST_F(FilhasTest, ContaPorCategoriaDaEmpresaOuDaMatrizComPermissao)
{
    ContasCategoriaCliente contas(*entidade);
    contas.lista.Abre(500);
    struct Caso {
        Variant categoria, conta, empresa, historico;
        const char* mensagem;
    };
    const Caso casos[] = {
        {Variant(), Variant(1121), Variant(), Variant(), "É necessário informar a categoria do pedido!"},
        {Variant(99), Variant(1121), Variant(), Variant(), "Categoria do pedido não cadastrada!"},
        {Variant(51), Variant(), Variant(), Variant(), "A conta contábil deve ser informada!"},
        {Variant(51), Variant(2121), Variant(), Variant(), "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
        {Variant(51), Variant(1122), Variant(), Variant(), "Conta Contábil informada está desativada!!"},
        {Variant(51), Variant(1121), Variant(), Variant(6), "Histórico não cadastrado!!"},
        {Variant(51), Variant(1121), Variant(2), Variant(), "A Empresa informada não possui plano de contas cadastrado ou o "
                                                            "usuário não tem permissão para usá-la!!"},
        {Variant(51), Variant(1121), Variant(3), Variant(), "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
    };
    contas.lista.Novo();
    for (const Caso& c : casos) {
        F(contas.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(c.categoria);
        F(contas.lista, "NUMERO_CONTA").SetValue(c.conta);
        F(contas.lista, "CODIGO_EMPRESA").SetValue(c.empresa);
        F(contas.lista, "CODIGO_HISTORICO").SetValue(c.historico);
        dialogs.ExpectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(contas.Grava()) << c.mensagem;
        EXPECT_TRUE(contas.lista.EmEdicao());
    }
    // Without company the account is the current company's.
    F(contas.lista, "CODIGO_EMPRESA").SetValue(Variant());
    F(contas.lista, "CODIGO_HISTORICO").SetAsInteger(5);
    ASSERT_TRUE(contas.Grava());
    EXPECT_EQ(F(contas.lista, "ID_HISTORICO").AsInteger(), 91);
    // One row per category.
    contas.lista.Novo();
    F(contas.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(51);
    F(contas.lista, "NUMERO_CONTA").SetAsInteger(1123);
    dialogs.ExpectMessage(QStringLiteral("Esta Categoria de Entrada já está cadastrada."));
    EXPECT_FALSE(contas.Grava());
    contas.lista.q.Cancel();
    contas.lista.q.CancelUpdates();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(CODIGO_CONTA_CONTABIL) FROM TORKA_VEN.CONTA_CATEGORIA")),
              QStringLiteral("1 70"));
}

TEST_F(FilhasTest, ContaDaMatrizAceitaParaAFilialQueOUsuarioPodeUsar)
{
    entidade->Descarta();
    db::oracle::grantCompany(dono_.em(arquivo), "JOAO", 2);
    Abre(500);
    ContasCategoriaCliente contas(*entidade);
    contas.lista.Abre(500);
    contas.lista.Novo();
    F(contas.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(51);
    F(contas.lista, "CODIGO_EMPRESA").SetAsInteger(2);
    contas.EmpresaSaida();
    F(contas.lista, "NUMERO_CONTA").SetAsInteger(1121);
    contas.ContaSaida();
    EXPECT_EQ(F(contas.lista, "DESC_CONTA_CONTABIL").AsString(), QStringLiteral("CLIENTES"));
    ASSERT_TRUE(contas.Grava());
    EXPECT_EQ(F(contas.lista, "RAZAO_SOCIAL_EMPRESA").AsString(), QStringLiteral("FRIGORIFICO FILIAL"));
    contas.lista.q.Edit();
    F(contas.lista, "NUMERO_CONTA").SetAsInteger(1122);
    dialogs.ExpectMessage(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Valderon!"));
    EXPECT_EQ(Grava([&] { contas.ContaSaida(); }), QStringLiteral("<abort>"));
    contas.lista.q.Cancel();
}

TEST_F(FilhasTest, ContaAnaliticaDeUmNovoClienteCriadaDepoisDeGravado)
{
    Abre(600);
    Preenche();
    ContaAnaliticaCliente analitica(*cliente);
    EXPECT_TRUE(analitica.UsaContaAnaliticaAutomatica(Variant(1)));
    EXPECT_FALSE(analitica.UsaContaAnaliticaAutomatica(Variant(3)));
    const auto tipo = analitica.ContaSintetica(QStringLiteral("211"));
    ASSERT_TRUE(std::holds_alternative<Recusa>(tipo));
    EXPECT_EQ(std::get<Recusa>(tipo).mensagem,
              QStringLiteral("Atenção! O Tipo da Conta Sintética Informada \"Passivo\" não é o mesmo tipo de conta "
                             "parametrizado em Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica "
                             "Automática/Cliente \"Ativo\"."));
    const std::pair<const char*, const char*> recusadas[] = {
        {"999", "Atenção! Conta não cadastrada."}, {"1122", "Atenção! Conta cadastrada e não ativa."},
        {"1121", "Atenção! A conta não é Sintética."}};
    for (const auto& [conta, mensagem] : recusadas) {
        const auto r = analitica.ContaSintetica(QString::fromLatin1(conta));
        ASSERT_TRUE(std::holds_alternative<Recusa>(r)) << conta;
        EXPECT_EQ(std::get<Recusa>(r).mensagem, QString::fromUtf8(mensagem));
    }
    EXPECT_EQ(std::get<QString>(analitica.ContaSintetica(QStringLiteral("112"))), QStringLiteral("GRUPO"));
    dialogs.ExpectMessage(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Processo realizado com sucesso."));
    EXPECT_TRUE(analitica.PodeCriar(Variant(1)));
    ASSERT_TRUE(analitica.Confirma(QStringLiteral("112")));
    EXPECT_FALSE(analitica.PodeCriar(Variant(1))) << "the client has its account in the company now";
    EXPECT_EQ(Campo("DESCRICAO_CONTA").AsString(), QStringLiteral("MERCADO CENTRAL LTDA"));
    // A second account is made only when the user agrees to replace the first.
    dialogs.ExpectMessage(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?"), ui::mrNo);
    EXPECT_FALSE(analitica.Confirma(QStringLiteral("112")));
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral(
                  "SELECT A.CODIGO_CONTA_CONTABIL_PAI || ' ' || A.DESCRICAO || ' ' || (SELECT COUNT(*) FROM "
                  "TORKA_FIS.CONTA_CONTABIL_CLIENTE L WHERE L.CODIGO_CONTA_CONTABIL = A.CODIGO_CONTA_CONTABIL) FROM "
                  "TORKA_FIN.CLIENTE C JOIN TORKA_FIS.CONTA_CONTABIL A ON A.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL "
                  "WHERE C.CODIGO_CLIENTE = 6600")),
              QStringLiteral("72 MERCADO CENTRAL LTDA 1"));
}

TEST_F(FilhasTest, ContaAnaliticaSemContaSinteticaNaoCriaNada)
{
    cliente->qryCliente.Edit();
    Preenche();
    ContaAnaliticaCliente analitica(*cliente);
    dialogs.ExpectMessage(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."));
    EXPECT_FALSE(analitica.Confirma(QStringLiteral(" ")));
    EXPECT_EQ(Mensagens(), "");
    dialogs.ExpectMessage(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \rORA-20002: Conta sintética 998 "
                                      "não cadastrada."));
    EXPECT_FALSE(analitica.Confirma(QStringLiteral("998")));
}

} // namespace
} // namespace torka::registry::testing
