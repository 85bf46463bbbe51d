// The cooperative-member and livestock-advisor rows of an entity: created with their defaults,
// saved with one link row inside the entity's transaction and read back by a second process
// after the commit; the member's payment form and ledger-account check; a failing link row
// undoing the role's row.
#include "CampoTeste.h"
#include "EntidadeFixture.h"

#include "registry/entities/livestock/CadastroAssessor.h"
#include "registry/entities/livestock/CadastroCooperado.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"

namespace torka::registry::testing {
namespace {

TEST_F(EntidadeTest, CooperadoCriadoComSeusPadroesEGravadoComUmaLigacao)
{
    db::runScript(dono_.em(arquivo),
                  QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (10, 1, 21, 'COOPERADOS', NULL);\n"
                                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (11, 1, 2101, 'COOPERADOS A PAGAR', 10);\n"
                                 "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroCooperado coop(c);
    QStringList avisos;
    coop.Aviso = [&](const Recusa& r) { avisos << r.mensagem; };
    coop.Abre();
    EXPECT_TRUE(coop.QryCooperado.IsEmpty());
    // The header is the entity being edited.
    const CabecalhoCooperado cab = coop.Cabecalho();
    EXPECT_EQ(QStringList({cab.codigo, cab.nome, cab.cpf, cab.inscricao}),
              QStringList({QStringLiteral("500"), QStringLiteral("ACOUGUE BOM CORTE LTDA"), QStringLiteral("11.222.333/0001-81"),
                           QStringLiteral("ISENTO")}));
    coop.Edita();
    db::Query& q = coop.QryCooperado;
    ASSERT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() + q.FieldByName(QStringLiteral("FORMA_PAGAMENTO")).AsString() +
                  q.FieldByName(QStringLiteral("TIPO_CARRETO")).AsString() +
                  q.FieldByName(QStringLiteral("FORNECEDOR_NAO_COOPERADO")).AsString() +
                  q.FieldByName(QStringLiteral("CODIGO_COOPERADO")).AsString(),
              QStringLiteral("JCC0500"));

    // Bank data only for a deposit or NPR: switching to cheque clears them.
    Campo(q, "FORMA_PAGAMENTO", Variant(QStringLiteral("B")));
    Campo(q, "CODIGO_BANCO", Variant(1));
    Campo(q, "AGENCIA", Variant(QStringLiteral("1234")));
    Campo(q, "CODIGO_AGENCIA", Variant(QStringLiteral("5")));
    Campo(q, "CONTA_CORRENTE", Variant(QStringLiteral("99887")));
    EXPECT_TRUE(coop.AplicaFormaPagamento());
    EXPECT_EQ(q.FieldByName(QStringLiteral("AGENCIA")).AsString(), QStringLiteral("1234"));
    Campo(q, "FORMA_PAGAMENTO", Variant(QStringLiteral("C")));
    EXPECT_FALSE(coop.AplicaFormaPagamento());
    for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CODIGO_AGENCIA", "CONTA_CORRENTE"})
        EXPECT_TRUE(q.FieldByName(QLatin1String(c)).IsNull()) << c;
    Campo(q, "FORMA_PAGAMENTO", Variant(QStringLiteral("N")));
    EXPECT_TRUE(coop.AplicaFormaPagamento());
    Campo(q, "CODIGO_BANCO", Variant(1));

    // An account that is not of the last level is refused; none, or an unknown number, saves
    // without an account; a last-level one is taken by its key.
    Campo(q, "NUMERO_CONTA", Variant(21));
    EXPECT_FALSE(coop.GravaDados());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("A conta contábil não é do último nível !")});
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    Campo(q, "NUMERO_CONTA", Variant(999));
    ASSERT_TRUE(coop.GravaDados());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).IsNull());
    coop.Edita();
    Campo(q, "NUMERO_CONTA", Variant(2101));
    ASSERT_TRUE(coop.GravaDados());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_COOP.COOPERADO")), QStringLiteral("0"));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_COOPERADO || ' ' || FORMA_PAGAMENTO || ' ' || CODIGO_BANCO || ' ' || "
                                   "CODIGO_CONTA_CONTABIL || ' ' || TIPO_PESSOA FROM TORKA_COOP.COOPERADO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("500 N 1 11 J"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND "
                                   "ID_TIPO_ENTIDADE = 19")),
              QStringLiteral("1"));
    // Read back, the account number and the bank's name come with the row.
    coop.Abre();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsInteger(), 2101);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_BANCO")).AsString(), QStringLiteral("BANCO DO BRASIL"));
}

TEST_F(EntidadeTest, AssessorAbertoGravadoUmaVezComALigacao)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (3, 'POR CABECA')"));
    for (int vez = 0; vez < 2; ++vez) {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroAssessor a(c);
        a.Abre();
        db::Query& q = a.Q_AssessorPecuario;
        EXPECT_EQ(q.State(), vez == 0 ? db::DataSetState::Insert : db::DataSetState::Edit);
        if (vez == 1) {
            Campo(q, "ID_TIPO_COMISSAO", Variant(3));
            a.SaiTipoComissao();
            EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO")).AsString(), QStringLiteral("POR CABECA"));
            // A code without a row: an empty description, saved all the same.
            Campo(q, "ID_TIPO_FECHAMENTO_COMISSAO", Variant(8));
            a.SaiTipoFechamento();
            EXPECT_TRUE(q.FieldByName(QStringLiteral("DESCRICAO_TIPO_FECHAMENTO")).IsNull());
        }
        ASSERT_TRUE(a.GravaDados());
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_PEC.ASSESSOR_PECUARIO) || ' ' || ID_TIPO_COMISSAO || ' ' "
                                   "|| ID_TIPO_FECHAMENTO_COMISSAO || ' ' || (SELECT COUNT(*) FROM "
                                   "TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND ID_TIPO_ENTIDADE = 16) FROM "
                                   "TORKA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("1 3 8 1"));
}

TEST_F(EntidadeTest, LigacaoQueFalhaDesfazALinhaDoPapel)
{
    dono_.em(arquivo).exec(
        "CREATE TRIGGER falha_ligacao BEFORE INSERT ON torka_ven__relacionamento_entidade BEGIN SELECT RAISE(ABORT, "
        "'ligacao presa'); END");
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroAssessor a(c);
    a.Abre();
    EXPECT_THROW(a.GravaDados(), db::DatabaseError);
    EXPECT_EQ(a.Q_AssessorPecuario.State(), db::DataSetState::Edit);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_PEC.ASSESSOR_PECUARIO")), QStringLiteral("0"));
}

} // namespace
} // namespace torka::registry::testing
