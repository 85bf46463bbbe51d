// The entity record in its one transaction: a new entity with two roles, edited and confirmed,
// is seen whole by a second process; discarded, left without confirming, or killed half-way,
// none of it is. Saving an entity copies its identity into its role rows, a failing role
// statement undoes the entity's statement too, and the link rows and role removals follow
// their protocol.
#include "EntidadeFixture.h"
#include "ProcessFiles.h"

#include "registry/entities/CadastroEntidade.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/Segredos.h"

#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

const char* const kVariavelFilho = "TORKA_ENTIDADE_FILHO";

void Campo(CadastroEntidade& c, const char* nome, const Variant& valor)
{
    c.qryEntidade.FieldByName(QLatin1String(nome)).SetValue(valor);
}

// What a role editor writes for its role: its row (client or supplier) and the link row.
void GravaPapel(CadastroEntidade& c, Papel papel)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(papel == Papel::Cliente
                        ? QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (:ID, :ID)")
                        : QStringLiteral("INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (:ID, :ID)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(c.IdEntidade());
    q.ExecSQL();
    c.GravaRelacionamento(papel);
}

// A new company with a client and a supplier role, then renamed: every step the editor takes
// before it closes. parada runs where the test wants the process stopped.
int NovaEntidadeComDoisPapeis(CadastroEntidade& c, const std::function<void(const char*)>& parada = {})
{
    c.Prepara(0, true);
    Campo(c, "NOME", Variant(QStringLiteral("FRIGORIFICO NOVO LTDA")));
    Campo(c, "CPF_CNPJ", Variant(QStringLiteral("12.ABC.345/01DE-35")));
    Campo(c, "RG_INSCRICAO", Variant(QStringLiteral("ISENTO")));
    Campo(c, "CEP", Variant(QStringLiteral("01310-100")));
    Campo(c, "ENDERECO", Variant(QStringLiteral("AVENIDA PAULISTA")));
    Campo(c, "NUMERO", Variant(QStringLiteral("200")));
    Campo(c, "BAIRRO", Variant(QStringLiteral("BELA VISTA")));
    Campo(c, "CIDADE", Variant(QStringLiteral("SAO PAULO")));
    Campo(c, "UF", Variant(QStringLiteral("SP")));
    c.Aplica();
    const int id = c.IdEntidade();
    GravaPapel(c, Papel::Cliente);
    if (parada)
        parada("papel");
    GravaPapel(c, Papel::Fornecedor);
    c.Prepara(id, false);
    c.qryEntidade.Edit();
    Campo(c, "NOME", Variant(QStringLiteral("FRIGORIFICO NOVO S/A")));
    Campo(c, "FONE", Variant(QStringLiteral("1132105000")));
    c.Aplica();
    if (parada)
        parada("alterada");
    return id;
}

// What the second process finds of the entities made after the fixture's (ids from 1000).
const char* const kRetrato =
    "SELECT (SELECT COUNT(*) FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 1000) || ' ' || "
    "(SELECT COUNT(*) FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE >= 1000) || ' ' || "
    "(SELECT COUNT(*) FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE >= 1000) || ' ' || "
    "(SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE >= 1000) FROM DUAL";

TEST_F(EntidadeTest, ConfirmadaUmSegundoProcessoAVeInteira)
{
    {
        CadastroEntidade c;
        const int id = NovaEntidadeComDoisPapeis(c);
        EXPECT_TRUE(c.Possui(Papel::Cliente));
        EXPECT_TRUE(c.Possui(Papel::Fornecedor));
        // Until the editor confirms, another process sees nothing of it.
        EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0 0 0"));
        ASSERT_TRUE(c.Confirma());
        EXPECT_FALSE(c.EmTransacao());
        EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1 1 2"));
        EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_ENTIDADE - ID_ENTIDADE, NOME, TIPO_ENTIDADE, APROVACAO, USUARIO, ATIVA, "
                                       "DOCUMENTO_TEMPORARIO FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = %1")
                            .arg(id)),
                  QStringLiteral("0\tFRIGORIFICO NOVO S/A\tJ\tS\tJOAO\t1\t0"));
        // The edit after the roles were written reached both role rows, the client's city by
        // the postal code's city key.
        EXPECT_EQ(Probe(QStringLiteral("SELECT RAZAO_SOCIAL, CGC, FONE, CIDADE, CODIGO_CIDADE FROM TORKA_FIN.CLIENTE WHERE "
                                       "ID_ENTIDADE = %1")
                            .arg(id)),
                  QStringLiteral("FRIGORIFICO NOVO S/A\t12.ABC.345/01DE-35\t1132105000\tSAO PAULO\t7"));
        EXPECT_EQ(Probe(QStringLiteral("SELECT RAZAO_SOCIAL, FONE FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = %1").arg(id)),
                  QStringLiteral("FRIGORIFICO NOVO S/A\t1132105000"));
    }
    // The editor gone after its commit leaves it as it was.
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1 1 2"));
}

TEST_F(EntidadeTest, DescartadaOuDeixadaSemConfirmarNadaFica)
{
    {
        CadastroEntidade c;
        NovaEntidadeComDoisPapeis(c);
        c.Descarta();
        EXPECT_FALSE(c.EmTransacao());
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0 0 0"));
    {
        CadastroEntidade c;
        NovaEntidadeComDoisPapeis(c);
    }
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0 0 0"));
}

// The child process: the same entity, stopped after its first role row or after its last
// edit, until it is killed.
TEST(EntidadeFilho, GravaAteSerInterrompida)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    const QByteArray ponto = qgetenv("TORKA_ENTIDADE_PONTO");
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade c;
    NovaEntidadeComDoisPapeis(c, [&](const char* onde) {
        if (ponto != onde)
            return;
        std::fprintf(stderr, "ENTIDADE PARADA\n");
        std::fflush(stderr);
        for (;;)
            QThread::msleep(50);
    });
    FAIL() << "a execução deveria ter sido interrompida";
}

TEST_F(EntidadeTest, MortaNoMeioUmSegundoProcessoNadaVe)
{
    for (const char* ponto : {"papel", "alterada"}) {
        QProcess filho;
        test::startTestChild(filho, QStringLiteral("EntidadeFilho.*"),
                             {{QString::fromLatin1(kVariavelFilho), arquivo},
                              {QStringLiteral("TORKA_ENTIDADE_PONTO"), QString::fromLatin1(ponto)}});
        QByteArray saida;
        ASSERT_TRUE(test::waitForMarker(filho, "ENTIDADE PARADA", saida))
            << ponto << ": o filho não parou:\n" << saida.toStdString();
        filho.kill();  // SIGKILL inside the transaction: neither committed nor rolled back by the child
        filho.waitForFinished();
        EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0 0 0")) << ponto;
    }
    // The file is whole: this process makes the same entity to its end.
    CadastroEntidade c;
    NovaEntidadeComDoisPapeis(c);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1 1 2"));
}

TEST_F(EntidadeTest, UmaInstrucaoDePapelQueFalhaDesfazAEntidadeEESeAvisa)
{
    dono_.em(arquivo).exec(
        "CREATE TRIGGER falha_cliente BEFORE UPDATE ON torka_fin__cliente BEGIN SELECT RAISE(ABORT, 'cliente "
        "bloqueado'); END");
    CadastroEntidade c;
    c.Prepara(500, false);
    ASSERT_TRUE(c.Possui(Papel::Cliente));
    c.qryEntidade.Edit();
    Campo(c, "NOME", Variant(QStringLiteral("NOME QUE NAO FICA")));
    EXPECT_THROW(c.Aplica(), db::DatabaseError);
    // The row stays in editing with the typed name; the entity's statement was undone with the
    // client's, inside the transaction that is still open.
    EXPECT_EQ(c.qryEntidade.State(), db::DataSetState::Edit);
    EXPECT_EQ(c.qryEntidade.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("NOME QUE NAO FICA"));
    EXPECT_TRUE(c.EmTransacao());
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NOME FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("ACOUGUE BOM CORTE LTDA"));
}

TEST_F(EntidadeTest, ASenhaDoRemetenteNaoEntraNoEditorNemVolta)
{
    CadastroEntidade c;
    c.Prepara(500, false);
    EXPECT_EQ(c.qryEntidade.FindField(QStringLiteral("SENHA_EMAIL_REMETENTE")), nullptr);
    for (const db::UpdateKind kind : {db::UpdateKind::Insert, db::UpdateKind::Modify})
        EXPECT_FALSE(c.updEntidade.SQL(kind).Text().contains(QStringLiteral("SENHA"), Qt::CaseInsensitive));
    c.qryEntidade.Edit();
    Campo(c, "FANTASIA", Variant(QStringLiteral("BOM CORTE CENTRO")));
    c.Aplica();
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT FANTASIA FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")), QStringLiteral("BOM CORTE CENTRO"));
    EXPECT_EQ(db::LeSegredo(QStringLiteral("TORKA_VEN.ENTIDADE"), QStringLiteral("SENHA_EMAIL_REMETENTE"), 500),
              QStringLiteral("segredo-do-remetente"));
}

TEST_F(EntidadeTest, LigacaoUmaVezPorPapelERemocaoDoPapel)
{
    CadastroEntidade c;
    c.Prepara(500, false);
    EXPECT_TRUE(c.Possui(Papel::Fornecedor));
    EXPECT_FALSE(c.Possui(Papel::Representante));
    // A second save of the supplier writes no second link row.
    c.GravaRelacionamento(Papel::Fornecedor);
    c.GravaRelacionamento(Papel::Pecuarista);
    c.Prepara(500, false);
    EXPECT_TRUE(c.Possui(Papel::Pecuarista));
    c.ExcluiPapel(Papel::Fornecedor);
    EXPECT_FALSE(c.Possui(Papel::Fornecedor));
    EXPECT_TRUE(c.Possui(Papel::Cliente));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_TIPO_ENTIDADE FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 "
                                   "ORDER BY 1")),
              QStringLiteral("11\n15"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 500")), QStringLiteral("0"));
}

TEST_F(EntidadeTest, RemocaoQueFalhaDesfazOPapelEALigacao)
{
    dono_.em(arquivo).exec(
        "CREATE TRIGGER falha_ligacao BEFORE DELETE ON torka_ven__relacionamento_entidade BEGIN SELECT RAISE(ABORT, "
        "'ligacao presa'); END");
    CadastroEntidade c;
    c.Prepara(500, false);
    EXPECT_THROW(c.ExcluiPapel(Papel::Fornecedor), db::DatabaseError);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 500")), QStringLiteral("1"));
}

} // namespace
} // namespace torka::registry::testing
