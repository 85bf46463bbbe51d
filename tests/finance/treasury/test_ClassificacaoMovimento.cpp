// How a movement is classified: the history's defaults and switches, the ledger
// account of a commitment in the company or its head company, what the account rules
// do to the cost object, the commitment's exit check and the save checks of both
// charts, each refusal with its message, kind and field.
#include "finance/treasury/ClassificacaoMovimento.h"

#include "ClassificacaoFixture.h"

namespace torka::treasury::testing {
namespace {

class Classificacao : public TreasuryFixture {
protected:
    void SetUp() override
    {
        TreasuryFixture::SetUp();
        SemeiaClassificacao(*db);
    }
};

using Tipo = RecusaMovimento::Tipo;
using Campo = RecusaMovimento::Campo;

TEST_F(Classificacao, TheHistoryGivesItsDefaultsAndSwitches)
{
    const HistoricoMovimento tarifa = LeHistoricoMovimento(20);
    ASSERT_TRUE(tarifa.Existe);
    EXPECT_EQ(tarifa.Descricao, QStringLiteral("Tarifa bancária"));
    EXPECT_EQ(tarifa.Especie.AsString(), QStringLiteral("DEB"));
    EXPECT_EQ(tarifa.Empenho.AsString(), QStringLiteral("4101"));
    EXPECT_EQ(tarifa.ObjetoCusto.AsInteger(), 1);
    EXPECT_FALSE(tarifa.AlteraEspecie || tarifa.AlteraEmpenho || tarifa.AlteraObjetoCusto);
    EXPECT_TRUE(tarifa.ObjetoCustoObrigatorio);
    const HistoricoMovimento manutencao = LeHistoricoMovimento(21);
    EXPECT_TRUE(manutencao.AlteraEspecie && manutencao.AlteraEmpenho && manutencao.AlteraObjetoCusto);
    EXPECT_TRUE(LeHistoricoMovimento(50).Transferencia);
    EXPECT_FALSE(LeHistoricoMovimento(77).Existe);
    EXPECT_FALSE(LeHistoricoMovimento(Variant()).Existe);
}

TEST_F(Classificacao, TheLedgerAccountIsTheCompanysOrItsHeadCompanys)
{
    const ContaContabilMovimento c = LeContaContabilMovimento(4101, 1);
    ASSERT_TRUE(c.Existe);
    EXPECT_EQ(c.CodigoContaContabil.AsInteger(), 900);
    EXPECT_EQ(c.ObjetosPermitidos, 1);
    EXPECT_EQ(c.ObjetoUnico.AsInteger(), 1);
    EXPECT_EQ(c.DescricaoObjetoUnico, QStringLiteral("Abate"));
    EXPECT_TRUE(LeContaContabilMovimento(4101, 2).Existe);   // branch of company 1
    EXPECT_FALSE(LeContaContabilMovimento(4101, 3).Existe);  // no chart
    const ContaContabilMovimento rateada = LeContaContabilMovimento(4105, 1);
    EXPECT_EQ(rateada.ObjetosPermitidos, 3);
    EXPECT_TRUE(rateada.ObjetoUnico.isNull());
}

TEST_F(Classificacao, TheAccountRulesFillOpenOrClearTheCostObject)
{
    EXPECT_EQ(RegraContaContabil(LeContaContabilMovimento(4101, 1)), RegraObjetoCusto::PreencheETrava);
    EXPECT_EQ(RegraContaContabil(LeContaContabilMovimento(4105, 1)), RegraObjetoCusto::Abre);
    EXPECT_EQ(RegraContaContabil(LeContaContabilMovimento(4106, 1)), RegraObjetoCusto::LimpaETrava);
    EXPECT_EQ(RegraContaContabil(LeContaContabilMovimento(4101, 3)), RegraObjetoCusto::LimpaETrava);
}

TEST_F(Classificacao, TheCommitmentMustBeActiveAndOpenToFinance)
{
    EXPECT_FALSE(ConfereEmpenho(4101));
    EXPECT_FALSE(ConfereEmpenho(Variant()));
    EXPECT_FALSE(ConfereEmpenho(9999));  // unknown: the save decides
    const Conferencia desativado = ConfereEmpenho(4103);
    ASSERT_TRUE(desativado);
    EXPECT_EQ(desativado->Mensagem, QStringLiteral("Empenho Desativado!!"));
    EXPECT_EQ(desativado->Gravidade, Tipo::Aviso);
    EXPECT_EQ(desativado->Foco, Campo::Empenho);
    ASSERT_TRUE(ConfereEmpenho(4104));
    EXPECT_EQ(ConfereEmpenho(4104)->Mensagem, QStringLiteral("Empenho não ativado para Financeiro!!"));
}

struct CasoGravacao {
    const char* nome;
    bool unificado;
    int empresa;
    Variant historico, empenho, objeto;
    const char* origem;
    bool transferencia;
    const char* mensagem;  // nullptr: accepted
    Tipo tipo;
    Campo foco;
    Variant objetoDepois;  // the cost object after an accepted save
};

TEST_F(Classificacao, SaveChecksOfBothCharts)
{
    const Variant nulo;
    const CasoGravacao casos[] = {
        {"required cost object missing", false, 1, 20, 4101, nulo, "B", false, "É obrigatório informar um Objeto de Custo!", Tipo::Aviso, Campo::ObjetoCusto, nulo},
        {"commitment closed to bank movements", false, 1, 10, 4102, nulo, "B", false,
         "Este empenho não está permitido para lançamentos no movimento bancário! Verifique no cadastro de Empenho.", Tipo::Erro, Campo::Empenho, nulo},
        {"linked but inactive cost object", false, 1, 10, 4101, 3, "B", false, "Objeto de Custo não esta Ativo !", Tipo::Aviso, Campo::ObjetoCusto, nulo},
        {"cost object not linked", false, 1, 10, 4101, 2, "B", false,
         "Objeto de Custo não cadastrado ou não pertence ao empenho informado !", Tipo::Aviso, Campo::ObjetoCusto, nulo},
        {"linked active cost object", false, 1, 20, 4101, 1, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, 1},
        // The commitment's link counts whatever company it was made in.
        {"linked in another company", false, 2, 10, 4101, 1, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, 1},
        {"no commitment without the unified chart", false, 1, 10, nulo, nulo, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, nulo},
        {"unified: ledger account required", true, 1, 10, nulo, nulo, "B", false,
         "ATENÇÃO: É necessário informar a conta contábil !", Tipo::Erro, Campo::Empenho, nulo},
        {"unified: a transfer needs none", true, 1, 50, nulo, nulo, "B", true, nullptr, Tipo::Aviso, Campo::Nenhum, nulo},
        {"unified: another origin needs none", true, 1, 10, nulo, nulo, "P", false, nullptr, Tipo::Aviso, Campo::Nenhum, nulo},
        {"unified: account closed to bank movements", true, 1, 10, 4102, nulo, "B", false,
         "Esta conta contábil não está permitida para lançamentos no movimento bancário! Verifique no cadastro de Plano de Contas, na aba \"Financeiro\".",
         Tipo::Erro, Campo::Empenho, nulo},
        {"unified: one of several allowed", true, 1, 10, 4105, 2, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, 2},
        {"unified: allowed but inactive", true, 1, 10, 4105, 3, "B", false, "Objeto de Custo não esta Ativo !", Tipo::Aviso, Campo::ObjetoCusto, nulo},
        {"unified: not allowed", true, 1, 10, 4105, 4, "B", false,
         "Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !", Tipo::Aviso, Campo::ObjetoCusto, nulo},
        {"unified: allowed list without a cost object", true, 1, 10, 4105, nulo, "B", false,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", Tipo::Erro, Campo::ObjetoCusto, nulo},
        {"unified: the single allowed one is taken", true, 1, 10, 4101, nulo, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, 1},
        {"unified: no cost centres clears it", true, 1, 10, 4106, 2, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, nulo},
        {"unified: branch uses the head's chart", true, 2, 10, 4101, 1, "B", false, nullptr, Tipo::Aviso, Campo::Nenhum, 1},
        {"unified: company without the account", true, 3, 10, 4101, nulo, "B", false,
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
         Tipo::Erro, Campo::Empenho, nulo},
        {"unified: an account with accounts below", true, 1, 10, 4108, nulo, "B", false,
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
         Tipo::Erro, Campo::Empenho, nulo},
    };
    for (const CasoGravacao& c : casos) {
        SCOPED_TRACE(c.nome);
        MovimentoClassificado m;
        m.Historico = c.historico;
        m.Empenho = c.empenho;
        m.ObjetoCusto = c.objeto;
        m.Origem = QString::fromLatin1(c.origem);
        m.Transferencia = c.transferencia;
        const Conferencia r = ConfereGravacaoMovimento(m, c.empresa, c.unificado);
        if (!c.mensagem) {
            EXPECT_FALSE(r) << r->Mensagem.toStdString();
            EXPECT_EQ(m.ObjetoCusto.AsString(), c.objetoDepois.AsString());
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->Gravidade, c.tipo);
        EXPECT_EQ(r->Foco, c.foco);
    }
}

TEST_F(Classificacao, TheExitWordsTheUnifiedRefusalAsTheCommitments)
{
    const Conferencia r = ConfereObjetoCusto(4105, 4, 1, true, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Mensagem, QStringLiteral("Objeto de Custo não cadastrado ou não pertence ao empenho informado !"));
    // Only an account with more than one allowed cost object refuses at the exit.
    EXPECT_FALSE(ConfereObjetoCusto(4101, 2, 1, true, false));
    EXPECT_FALSE(ConfereObjetoCusto(Variant(), 3, 1, false, false));
}

} // namespace
} // namespace torka::treasury::testing
