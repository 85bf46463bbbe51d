// The supplier's ledger accounts: its own account resolved by the save from the typed number,
// and one account per company, each refused with its message; a number only another company has
// is refused for the row's company, and a refused row writes nothing.
#include "FornecedorFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/ContasContabeisFornecedor.h"

#include "platform/db/Field.h"

namespace torka::registry::testing {
namespace {

// Company 1: 2101 synthetic above 210101 (active) and 210102 (off); company 2: 310101 only;
// company 3 has no chart. All are supplier accounts.
const char* const kPlano[] = {
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL SUL LTDA')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'SEM PLANO LTDA')",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (10, 1, 2101, "
    "'FORNECEDORES')",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
    "CODIGO_CONTA_CONTABIL_PAI, ATIVA) VALUES (11, 1, 210101, 'FORNECEDORES NACIONAIS', 10, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
    "CODIGO_CONTA_CONTABIL_PAI, ATIVA) VALUES (12, 1, 210102, 'FORNECEDORES ANTIGOS', 10, 0)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (20, 2, 310101, "
    "'FORNECEDORES SUL')",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) SELECT CODIGO_CONTA_CONTABIL FROM "
    "TORKA_FIS.CONTA_CONTABIL",
};

class ContaContabilTest : public FornecedorTest {
public:
    void SetUp() override
    {
        FornecedorTest::SetUp();
        for (const char* sql : kPlano)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
};

TEST_F(ContaContabilTest, AContaPropriaDigitadaDaAChaveOuERecusada)
{
    const std::pair<const char*, const char*> casos[] = {
        {"2101", "Conta Contábil não cadastrada!"},  // synthetic
        {"999", "Conta Contábil não cadastrada!"},
        {"210102", "Conta Contábil informada está desativada!"},
        {"210101", ""},
    };
    for (const auto& [conta, mensagem] : casos) {
        CadastroEntidade c;
        CadastroFornecedor f(c);
        AbreFornecedor(c, f);
        f.qryFornecedor.FieldByName(QStringLiteral("CONTA")).SetAsString(QLatin1String(conta));
        const std::optional<RecusaFornecedor> r = f.GravaFornecedor();
        if (!*mensagem) {
            ASSERT_EQ(r, std::nullopt);
            ASSERT_TRUE(c.Confirma());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << conta;
        EXPECT_EQ(r->texto, QString::fromUtf8(mensagem)) << conta;
        EXPECT_EQ(r->aba, AbaFornecedor::Contabilidade);
        EXPECT_EQ(r->campo, QStringLiteral("CONTA"));
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("11"));
}

TEST_F(ContaContabilTest, ContaPorEmpresaSoComUmaContaDaPropriaEmpresa)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, "
                                   "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (50, 500, 2, 20)"));
    const QString retrato = QStringLiteral(
        "SELECT CODIGO_EMPRESA || ':' || CODIGO_CONTA_CONTABIL FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE "
        "CODIGO_FORNECEDOR = 500 ORDER BY CODIGO_EMPRESA");
    CadastroEntidade c;
    c.Prepara(500, false);
    ContasContabeisFornecedor contas(c);
    contas.Abre(500);
    ASSERT_EQ(contas.Q_ParametroConta.RecordCount(), 1);
    EXPECT_EQ(contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("310101"));

    // The company 2 row given company 1's number: refused, the row stays on account 20.
    contas.Q_ParametroConta.Edit();
    contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("210101"));
    std::optional<Recusa> r = contas.Grava();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
    EXPECT_EQ(contas.Q_ParametroConta.State(), db::DataSetState::Edit);
    contas.Q_ParametroConta.Cancel();

    contas.Novo();
    const std::optional<Recusa> semPlano = contas.DefineEmpresa(QStringLiteral("3"));
    ASSERT_TRUE(semPlano.has_value());
    EXPECT_EQ(semPlano->mensagem, QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"));
    ASSERT_EQ(contas.DefineEmpresa(QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(contas.Q_ParametroConta.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).AsString(),
              QStringLiteral("FRIGORIFICO DEMO LTDA"));
    const std::pair<const char*, const char*> casos[] = {
        {"777", "Conta não parametrizada, ou não existe no Valderon"},
        {"310101", "Conta inexistente ou não cadastrada para esta empresa!"},
        {"210102", "Conta não parametrizada, ou não existe no Valderon"},
    };
    for (const auto& [conta, mensagem] : casos) {
        contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).SetAsString(QLatin1String(conta));
        r = contas.Grava();
        ASSERT_TRUE(r.has_value()) << conta;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(mensagem)) << conta;
    }
    contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("210101"));
    ASSERT_EQ(contas.Grava(), std::nullopt);
    EXPECT_EQ(Probe(retrato), QStringLiteral("2:20"));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 500")),
              QStringLiteral("2"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_EMPRESA = 1")),
              QStringLiteral("11"));
    // An empty account drops a new row; a deletion (of a row of the user's company) is written at once.
    contas.Novo();
    ASSERT_EQ(contas.DefineEmpresa(QStringLiteral("2")), std::nullopt);
    EXPECT_EQ(contas.Grava(), std::nullopt);
    EXPECT_EQ(contas.Q_ParametroConta.RecordCount(), 2);
    contas.Q_ParametroConta.Locate(QStringLiteral("CODIGO_EMPRESA"), Variant(1));
    contas.Exclui();
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(retrato), QStringLiteral("2:20"));
}

} // namespace
} // namespace torka::registry::testing
