// The commercial profile: the client type copies its data and price-table switch (its price
// tables given once per change of type); the service type fills floor area, staff size, level
// and "Bandejado" from its first item and recomputes the sales channel (the channel the type
// gives the service type, else the type's own); classifications refuse unknown ids.
#include "ClienteFixture.h"

#include "registry/entities/clients/PerfilComercialCliente.h"

namespace torka::registry::testing {
namespace {

// Client type 51 has channel 1 of its own but gives channel 2 to service type 3, so the two
// sources of the channel can be told apart. Service type 4 has no items, and floor area 21 exists
// but belongs to no item; both serve the refusals.
const char* const kPerfil[] = {
    "INSERT INTO TORKA_VEN.CANAL_VENDAS (ID_CANAL_VENDAS, DESCRICAO) VALUES (1, 'VAREJO')",
    "INSERT INTO TORKA_VEN.CANAL_VENDAS (ID_CANAL_VENDAS, DESCRICAO) VALUES (2, 'FOOD SERVICE')",
    "INSERT INTO TORKA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO, DETALHES, "
    "UTILIZA_TABELA_PRECO_PADRAO, SEQUENCIAL_TABELA_PRECO, ID_CANAL_VENDAS) VALUES (51, 7, 'SUPERMERCADO', 'REDE', 1, 81, 1)",
    "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO (ID_TIPO_ATENDIMENTO, DESCRICAO) VALUES (3, 'BALCAO')",
    "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO (ID_TIPO_ATENDIMENTO, DESCRICAO) VALUES (4, 'SEM ITENS')",
    "INSERT INTO TORKA_FIN.TIPO_CLIENTE_CANAL (SEQUENCIAL_TIPO_CLIENTE, ID_TIPO_ATENDIMENTO, ID_CANAL_VENDAS) VALUES (51, 3, 2)",
    "INSERT INTO TORKA_FIN.CLIENTE_METRAGEM (ID_CLIENTE_METRAGEM, DESCRICAO) VALUES (20, 'ATE 100 M2')",
    "INSERT INTO TORKA_FIN.CLIENTE_METRAGEM (ID_CLIENTE_METRAGEM, DESCRICAO) VALUES (21, 'ACIMA DE 100 M2')",
    "INSERT INTO TORKA_FIN.CLIENTE_FUNCIONARIOS (ID_CLIENTE_FUNCIONARIOS, DESCRICAO) VALUES (30, 'ATE 10')",
    "INSERT INTO TORKA_FIN.CLIENTE_NIVEIS (ID_CLIENTE_NIVEIS, DESCRICAO) VALUES (40, 'OURO')",
    "INSERT INTO TORKA_VEN.TIPO_ATENDIMENTO_ITEM (ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO, BANDEJADO, "
    "ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS) VALUES (1, 3, 1, 20, 30, 40)",
};

class PerfilTest : public ClienteTest {
public:
    // The base fixture comes first, since the rows go into the database it sets up. The client is
    // opened before the profile is built, because the profile works on the client's own query.
    void SetUp() override
    {
        ClienteTest::SetUp();
        for (const char* sql : kPerfil)
            ExecutaComoDono(QString::fromUtf8(sql));
        Abre();
        perfil = std::make_unique<PerfilComercial>(cliente->qryCliente);
        // Stands in for the real price-table update and only notes each call as "code/type", so a
        // test can count how often the profile asks for it.
        perfil->atualizaTabelaPreco = [this](double codigo, double tipo) { tabelas << QStringLiteral("%1/%2").arg(codigo).arg(tipo); };
    }
    QString Texto(const char* campo) const { return Campo(campo).AsString(); }
    // Turns an accepted value, which has no refusal, into an empty text, so one comparison covers
    // both outcomes. A refusal with an empty message would look the same, which is why one check
    // compares with nullopt directly.
    std::string Recusou(const std::optional<Recusa>& r) const { return r ? r->mensagem.toStdString() : std::string(); }

    std::unique_ptr<PerfilComercial> perfil;
    QStringList tabelas;
};

TEST_F(PerfilTest, TipoDeClienteETipoDeAtendimentoDefinemOCanal)
{
    Campo("CODIGO_TIPO_CLIENTE").SetAsString(QStringLiteral("99"));
    EXPECT_EQ(Recusou(perfil->SaidaTipoCliente()), "Tipo Cliente não Cadastrado!");
    // The same code is left a second time without a change: a refused code must not be remembered
    // as already handled, or the second exit would let it through.
    EXPECT_EQ(Recusou(perfil->SaidaTipoCliente()), "Tipo Cliente não Cadastrado!") << "refused every time";

    Campo("CODIGO_TIPO_CLIENTE").SetAsString(QStringLiteral("7"));
    EXPECT_EQ(Recusou(perfil->SaidaTipoCliente()), "");
    EXPECT_EQ(Texto("DESCRICAO_TIPO_CLIENTE"), QStringLiteral("SUPERMERCADO"));
    // The user types the code, 7, while the record is tied to the type by its key, 51.
    EXPECT_EQ(Texto("SEQUENCIAL_TIPO_CLIENTE"), QStringLiteral("51"));
    EXPECT_EQ(Texto("TIPO_CLIENTE_SEQ_TABELA_PRECO"), QStringLiteral("81"));
    EXPECT_TRUE(perfil->V_UtilizaTabelaPrecoPadrao);
    // Nothing has changed since the last exit, so the value is accepted again but the price tables
    // are not asked for a second time.
    EXPECT_EQ(perfil->SaidaTipoCliente(), std::nullopt);
    EXPECT_EQ(tabelas.size(), 1) << "the type's price tables once per change of type";

    Campo("ID_TIPO_ATENDIMENTO").SetAsString(QStringLiteral("4"));
    // The service type itself exists; it is refused because it has no item to take the
    // classifications from.
    EXPECT_EQ(Recusou(perfil->SaidaTipoAtendimento()), "Itens do Tipo de Atendimento não Cadastrado!");
    Campo("ID_TIPO_ATENDIMENTO").SetAsString(QStringLiteral("3"));
    EXPECT_EQ(Recusou(perfil->SaidaTipoAtendimento()), "");
    EXPECT_EQ(Texto("DESCRICAO_TIPO_ATENDIMENTO"), QStringLiteral("BALCAO"));
    // Areas 20, staff 30 and level 40 come from the only item of service type 3, with their
    // descriptions looked up. The channel is 2, from the row that pairs client type 51 with
    // service type 3, and not the type's own 1.
    for (const auto& [campo, valor] : {std::pair{"ID_CLIENTE_METRAGEM", "20"}, {"DESCRICAO_CLIENTE_METRAGEM", "ATE 100 M2"},
                                       {"ID_CLIENTE_FUNCIONARIOS", "30"}, {"NIVEL", "OURO"}, {"BANDEJADO", "1"},
                                       {"ID_CANAL_VENDAS", "2"}, {"DESCRICAO_CANAL_VENDAS", "FOOD SERVICE"}})
        EXPECT_EQ(Texto(campo), QString::fromUtf8(valor)) << campo;

    // An area outside the service type's items is refused; cleared, the service type clears them all
    // and the channel falls back to the type's own.
    Campo("ID_CLIENTE_METRAGEM").SetAsString(QStringLiteral("21"));
    // Area 21 is a registered one, so the refusal can come only from the items of service type 3,
    // which name just area 20.
    EXPECT_EQ(Recusou(perfil->SaidaClassificacao("ID_CLIENTE_METRAGEM")),
              "Metragem Cliente não Cadastrada para este Tipo de Atendimento!");
    Campo("ID_TIPO_ATENDIMENTO").Clear();
    EXPECT_EQ(Recusou(perfil->SaidaTipoAtendimento()), "");
    for (const char* campo : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "NIVEL"})
        EXPECT_TRUE(Campo(campo).IsNull()) << campo;
    // With no service type the pairing row no longer applies, and the channel returns from 2 to
    // the 1 of client type 51.
    EXPECT_EQ(Texto("DESCRICAO_CANAL_VENDAS"), QStringLiteral("VAREJO"));

    // The derived channel satisfies the save's commercial check.
    Preenche();
    ASSERT_TRUE(cliente->GravaCliente()) << Mensagens();
    ASSERT_TRUE(entidade->Confirma());
    // Read after the commit, this shows that the key and the fallback channel reached the client's
    // row, not just the fields on screen.
    EXPECT_EQ(Probe(QStringLiteral("SELECT SEQUENCIAL_TIPO_CLIENTE || ' ' || ID_CANAL_VENDAS FROM TORKA_FIN.CLIENTE WHERE "
                                   "ID_ENTIDADE = 600")),
              QStringLiteral("51 1"));
}

TEST_F(PerfilTest, ClassificacoesSemTipoDeAtendimentoOuDesconhecidas)
{
    Campo("ID_CLIENTE_NIVEIS").SetAsString(QStringLiteral("40"));
    // Level 40 is registered, so what is refused here is choosing a level while the service type
    // is still empty.
    EXPECT_EQ(Recusou(perfil->SaidaClassificacao("ID_CLIENTE_NIVEIS")), "É Necessário Informar o Tipo de Atendimento!");
    Campo("ID_CLIENTE_TAMANHO").SetAsString(QStringLiteral("9"));
    // Size does not depend on the service type: with none chosen, the unknown 9 is refused as
    // unregistered and not for the missing service type.
    EXPECT_EQ(Recusou(perfil->SaidaClassificacao("ID_CLIENTE_TAMANHO")), "Tamanho Cliente não Cadastrado!");
    Campo("ID_CLIENTE_TAMANHO").SetAsString(QStringLiteral("0"));
    EXPECT_EQ(Recusou(perfil->SaidaClassificacao("ID_CLIENTE_TAMANHO")), "");
    EXPECT_TRUE(Campo("ID_CLIENTE_TAMANHO").IsNull()) << "0 clears the size";
    Campo("ID_PUBLICO_VENDAS").SetAsString(QStringLiteral("0"));
    EXPECT_EQ(Recusou(perfil->SaidaClassificacao("ID_PUBLICO_VENDAS")), "");
    // Unlike the size, the sales public keeps a typed 0 in its field, so the two must not be made
    // to share one rule for zero.
    EXPECT_EQ(Texto("ID_PUBLICO_VENDAS"), QStringLiteral("0")) << "0 clears only the public's description";
}

} // namespace
} // namespace torka::registry::testing
