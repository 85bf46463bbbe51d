// The bulk addition of a family and group's materials to a supplier: refused with its message
// when there is nothing to add, written inside the entity editor's transaction (a second process
// sees it only after the commit, and none of it after a discard), and undone whole when one row
// fails.
#include "FornecedorFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/FornecimentoFornecedor.h"

#include "platform/db/DatabaseError.h"

namespace torka::registry::testing {
namespace {

const char* const kMateriais[] = {
    "INSERT INTO TORKA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO) VALUES (4, 'EMBALAGENS')",
    "INSERT INTO TORKA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (4, 1, 'CAIXAS')",
    "INSERT INTO TORKA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (4, 2, 'FILMES')",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, NOME_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES "
    "(41, 'UN', 'CAIXA 20KG', 4, 1)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, NOME_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES "
    "(42, 'UN', 'CAIXA 10KG', 4, 1)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, NOME_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES "
    "(43, 'PC', 'CAIXA TERMICA', 4, 1)",
    "INSERT INTO TORKA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL) VALUES "
    "(9000, 500, 41)",
};

const char* const kFornecidos =
    "SELECT COUNT(*) || '|' || NVL(MAX(CODIGO_UNIDADE_MEDIDA || CODIGO_MATERIAL_FORNECEDOR), '-') FROM "
    "TORKA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 500";

class FornecimentoTest : public FornecedorTest {
public:
    void SetUp() override
    {
        FornecedorTest::SetUp();
        for (const char* sql : kMateriais)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
};

TEST_F(FornecimentoTest, AdicionarTodosGravaNaTransacaoDaEntidadeERecusaQuandoNadaFalta)
{
    CadastroEntidade c;
    c.Prepara(500, false);
    FornecimentoFornecedor fornecimento(c);
    const AdicaoMateriais vazio = fornecimento.PreparaAdicaoTodos(500, 4, 2);
    EXPECT_EQ(vazio.erro, QStringLiteral("Não existe materiais cadastrados pertencentes a família EMBALAGENS e grupo FILMES"));
    const AdicaoMateriais caixas = fornecimento.PreparaAdicaoTodos(500, 4, 1);
    ASSERT_EQ(caixas.erro, std::nullopt);
    EXPECT_EQ(caixas.materiais, 2);
    EXPECT_EQ(caixas.pergunta, QStringLiteral("Deseja incluir todos os materiais pertencentes a família EMBALAGENS e grupo CAIXAS ?"));

    EXPECT_EQ(fornecimento.AdicionaTodos(500, 4, 1), 2);
    EXPECT_EQ(Probe(QString::fromLatin1(kFornecidos)), QStringLiteral("1|-"));
    c.Descarta();
    EXPECT_EQ(Probe(QString::fromLatin1(kFornecidos)), QStringLiteral("1|-"));

    EXPECT_EQ(fornecimento.AdicionaTodos(500, 4, 1), 2);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kFornecidos)), QStringLiteral("3|UN42"));
    EXPECT_EQ(fornecimento.PreparaAdicaoTodos(500, 4, 1).erro,
              QStringLiteral("Todos os materiais desta família/grupo já foram adicionados"));
}

TEST_F(FornecimentoTest, UmaLinhaQueFalhaDesfazAAdicaoInteiraEDeixaATransacao)
{
    dono_.em(arquivo).exec(
        "CREATE TRIGGER falha_material BEFORE INSERT ON torka_mat__material_fornecedor WHEN NEW.codigo_material = 43 "
        "BEGIN SELECT RAISE(ABORT, 'material bloqueado'); END");
    CadastroEntidade c;
    c.Prepara(500, false);
    FornecimentoFornecedor fornecimento(c);
    EXPECT_THROW(fornecimento.AdicionaTodos(500, 4, 1), db::DatabaseError);
    EXPECT_TRUE(c.EmTransacao());
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kFornecidos)), QStringLiteral("1|-"));
}

} // namespace
} // namespace torka::registry::testing
