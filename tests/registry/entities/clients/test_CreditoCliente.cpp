// The credit tab: a request starts pending with the user and the requested situation, only a
// pending one may be deleted, "Adiciona" waits while the newest is pending; a document is due
// after its type's term, its delivery is stamped once and a delivered one is never deleted;
// the initial-limit request of the save. All inside the entity's transaction.
#include "ClienteFixture.h"

#include "registry/entities/clients/CreditoCliente.h"

#include "core/U_TORKA.h"

#include <QDate>

namespace torka::registry::testing {
namespace {

// Runs the credit object inside an entity's transaction and then reads the tables back with SQL.
// SetUp seeds one document type as the owner, prepares entity 500 and opens credito on the same
// client, so a test starts with both ready. Changes go through credito, entidade confirms them,
// and the final query then compares what was really stored with what the object showed before.
class CreditoTest : public ClienteTest {
public:
    void SetUp() override
    {
        ClienteTest::SetUp();
        // The term of 10 in PRAZO_ENTREGA is the number the due-date test adds to the server's
        // date, so the two must change together.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CADASTRO_DOCUMENTO (ID_TIPO_CADASTRO_DOCUMENTO, "
                                       "ID_TIPO_CADASTRO, DESCRICAO, PRAZO_ENTREGA) VALUES (1, 41, 'CONTRATO SOCIAL', 10)"));
        entidade = std::make_unique<CadastroEntidade>();
        entidade->Prepara(500, false);
        credito.Abre(500);
    }
    CreditoCliente credito;
};

TEST_F(CreditoTest, SolicitacaoPendenteEhAUnicaQueSeExclui)
{
    EXPECT_TRUE(credito.PodeAdicionarSolicitacao());
    credito.NovaSolicitacao(5000, QStringLiteral("1"));
    EXPECT_FALSE(credito.PodeAdicionarSolicitacao());
    EXPECT_EQ(credito.Q_Limite.FieldByName(QStringLiteral("DESC_SITUACAO")).AsString(), QStringLiteral("Pendente"));
    ASSERT_TRUE(entidade->Confirma());
    // The situation was asked for by code 1 but the row holds 31, so what is stored is the key
    // found for the code, not the code itself.
    EXPECT_EQ(Probe(QStringLiteral("SELECT SITUACAO || ' ' || USUARIO || ' ' || VALOR_SOLICITADO || ' ' || "
                                   "SEQUENCIAL_SITUACAO_CLIENTE FROM TORKA_FIN.LIMITE_SOLICITACAO")),
              QStringLiteral("P JOAO 5000 31"));

    // The status is changed by SQL behind credito, so Abre has to run again before the object sees
    // 'A'.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.LIMITE_SOLICITACAO SET SITUACAO = 'A'"));
    credito.Abre(500);
    EXPECT_TRUE(credito.PodeAdicionarSolicitacao());
    EXPECT_EQ(credito.ExcluiSolicitacao(), QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
    credito.NovaSolicitacao(8000, QString());
    EXPECT_EQ(credito.ExcluiSolicitacao(), QString());
    entidade->GaranteTransacao();
    ASSERT_TRUE(entidade->Confirma());
    // The second request was added and deleted before any confirmation, so the count stays at 1
    // and the remaining row is the one marked 'A'.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(SITUACAO) FROM TORKA_FIN.LIMITE_SOLICITACAO")),
              QStringLiteral("1 A"));
}

TEST_F(CreditoTest, DocumentoEntregueUmaVezENuncaExcluido)
{
    credito.NovoDocumento(1);
    EXPECT_EQ(credito.Q_Documentacao.FieldByName(QStringLiteral("DATA_VENCIMENTO")).Value().AsDateTime().toQDate(),
              DataServidor().toQDate().addDays(10));
    EXPECT_FALSE(credito.Entregue());
    credito.RegistraEntrega();
    EXPECT_TRUE(credito.Entregue());
    EXPECT_EQ(credito.ExcluiDocumento(), QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
    ASSERT_TRUE(entidade->Confirma());
    // COUNT over a column skips nulls, so the last 1 shows that the delivery date reached the
    // table.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(USUARIO) || ' ' || COUNT(DATA_ENTREGA) FROM "
                                   "TORKA_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("1 JOAO 1"));
}

TEST_F(CreditoTest, LimiteInicialDoCadastro)
{
    // This is a static call that does not go through credito; the row still depends on entidade's
    // confirmation below.
    CreditoCliente::InsereLimiteCredito(500, 12000);
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT SITUACAO || '|' || MOTIVO || '|' || ORIGEM || '|' || VALOR_SOLICITADO FROM "
                                   "TORKA_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("P|LIMITE DE CRÉDITO INICIAL|EN|12000"));
}

} // namespace
} // namespace torka::registry::testing
