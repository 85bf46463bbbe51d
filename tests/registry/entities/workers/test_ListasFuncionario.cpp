// What hangs off a worker row: dependants (their defaults, the child-only dates, a dependant
// with an unresolved code still listed), permitted companies and subordinates (refused twice,
// a subordinate kept while the worker is dismissed or the entity inactive), cost objects (the
// worker saved before its first link, select-all and invert), and the database routines the
// editor asks (PIS check digit, cost-object level).
#include "FuncionarioFixture.h"

#include <QProcess>

#include "registry/entities/workers/DependentesFuncionario.h"
#include "registry/entities/workers/VinculosFuncionario.h"

namespace torka::registry::testing {
namespace {

class ListasTest : public FuncionarioTest {
public:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        ExecutaComoDono(QStringLiteral(
            "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL DEMO LTDA')"));
        db::oracle::grantCompany(dono_.em(arquivo), "JOAO", 2);
        db::oracle::grantCompany(dono_.em(arquivo), "ANA", 2);
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.NACIONALIDADE (ID_NACIONALIDADE, CODIGO_NACIONALIDADE, DESCRICAO) "
                                       "VALUES (1, 10, 'BRASILEIRA')"));
        for (const char* sql :
             {"INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO, CLASSIFICACAO) VALUES (1, 'INDUSTRIA', 1, '1')",
              "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO, CLASSIFICACAO) VALUES (2, 'ABATE', 1, '1.01')",
              "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO, CLASSIFICACAO) VALUES (3, 'DESOSSA', 1, '1.02')",
              "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO, CLASSIFICACAO) VALUES (4, 'ANTIGO', 0, '2')"})
            ExecutaComoDono(QString::fromLatin1(sql));
        // Another entity's worker, who may become a subordinate.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, TIPO, CODIGO_EMPRESA) "
                                       "VALUES (77, 'AUXILIAR', 'PR', 1)"));
        cadastro = std::make_unique<CadastroEntidade>();
        cadastro->Prepara(500, false);
        cadastroFuncionario = std::make_unique<CadastroFuncionario>(*cadastro);
    }
    void TearDown() override
    {
        cadastroFuncionario.reset();
        cadastro.reset();
        FuncionarioTest::TearDown();
    }
    // The editor of entity 500 again, for another user.
    void ReabreComo(const QString& usuario, const QString& senha)
    {
        cadastroFuncionario.reset();
        cadastro.reset();
        ConectaComo(usuario, senha);
        cadastro = std::make_unique<CadastroEntidade>();
        cadastro->Prepara(500, false);
        cadastroFuncionario = std::make_unique<CadastroFuncionario>(*cadastro);
    }
    std::unique_ptr<CadastroEntidade> cadastro;
    std::unique_ptr<CadastroFuncionario> cadastroFuncionario;
};

QString Contagem(const char* tabela, const char* onde = "1 = 1")
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(tabela), QLatin1String(onde));
}

TEST_F(ListasTest, DependenteNovoFilhoESoFilhoGuardaAsDatasDeCrianca)
{
    cadastroFuncionario->Novo();
    cadastroFuncionario->qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
    DependentesFuncionario d(*cadastroFuncionario);
    ASSERT_FALSE(d.Prepara(0));  // saves the worker first
    const auto campo = [&](const char* nome) -> db::Field& { return d.qryDependente.FieldByName(QLatin1String(nome)); };
    EXPECT_EQ(campo("GRAU_PARENTESCO").AsString(), QStringLiteral("1"));
    EXPECT_EQ(campo("SEXO").AsString(), QStringLiteral("F"));
    EXPECT_EQ(campo("DEPENDE_IMPOSTO_RENDA").AsInteger() + campo("DEPENDE_SALARIO_FAMILIA").AsInteger() +
                  campo("DEPENDE_PLANO_SAUDE").AsInteger(),
              0);
    campo("NOME").SetValue(Variant(QStringLiteral("ANA FILHA")));
    campo("CODIGO_NACIONALIDADE").SetValue(Variant(10));
    campo("DATA_ULTIMA_VACINACAO").SetValue(Variant(DateTime::fromQDate(QDate(2026, 1, 5))));
    d.Grava();
    // A spouse keeps no vaccination date; an unknown nationality is stored as none and the
    // dependant is still listed.
    ASSERT_FALSE(d.Prepara(0));
    campo("NOME").SetValue(Variant(QStringLiteral("JOSE CONJUGE")));
    campo("GRAU_PARENTESCO").SetValue(Variant(QStringLiteral("4")));
    campo("CODIGO_NACIONALIDADE").SetValue(Variant(99));
    campo("DATA_ULTIMA_VACINACAO").SetValue(Variant(DateTime::fromQDate(QDate(2026, 1, 5))));
    d.Grava();
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || ' ' || NVL(TO_CHAR(ID_NACIONALIDADE), '-') || ' ' || "
                                   "NVL(TO_CHAR(DATA_ULTIMA_VACINACAO, 'DD/MM'), '-') FROM TORKA_RH.DEPENDENTE ORDER BY ID_DEPENDENTE")),
              QStringLiteral("ANA FILHA 1 05/01\nJOSE CONJUGE - -"));
    EXPECT_EQ(d.qryLista.RecordCount(), 2);
    d.qryLista.Last();
    EXPECT_EQ(d.qryLista.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("JOSE CONJUGE"));
    // Deleting removes that dependant of that worker only.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.DEPENDENTE (ID_DEPENDENTE, CODIGO_FUNCIONARIO, NOME) VALUES (90, 77, 'DE OUTRO')"));
    d.Exclui(90);
    d.qryLista.Last();
    d.Exclui(d.qryLista.FieldByName(QStringLiteral("ID_DEPENDENTE")).AsInteger());
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME FROM TORKA_RH.DEPENDENTE ORDER BY NOME")), QStringLiteral("ANA FILHA\nDE OUTRO"));
}

TEST_F(ListasTest, EmpresasESubordinadosRecusadosDuasVezes)
{
    // Subordinates are the administrator's to define.
    ReabreComo(QStringLiteral("ANA"), QStringLiteral("Admin3"));
    VinculosFuncionario v(*cadastroFuncionario);
    // An employee row needs its own company before any permitted company.
    auto recusa = v.AdicionaEmpresa(2);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Preencha o campo código da empresa."));
    cadastroFuncionario->qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
    EXPECT_FALSE(v.AdicionaEmpresa(2));
    recusa = v.AdicionaEmpresa(2);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Esta empresa já está cadastrada."));

    EXPECT_FALSE(v.AdicionaSubordinado(77, true));
    recusa = v.AdicionaSubordinado(77, false);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Este subordinado já está cadastrado."));
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = 500")),
              QStringLiteral("2"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_SUBORDINADO || ' ' || APROVACAO_TITULO FROM TORKA_RH.FUNCIONARIO_SUBORDINADO "
                                   "WHERE CODIGO_FUNCIONARIO = 500")),
              QStringLiteral("77 1"));
    ASSERT_EQ(v.qryFuncSubordinado.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("AUXILIAR"));

    // A subordinate stays while the worker is dismissed or the entity inactive.
    const auto reabre = [&](const char* estado) {
        cadastro->Descarta();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET DATA_DEMISSAO = NULL WHERE CODIGO_FUNCIONARIO = 500"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 500"));
        if (estado)
            ExecutaComoDono(QString::fromLatin1(estado));
        cadastro->Prepara(500, false);
        cadastroFuncionario->AbreQuery();
        v.Abre();
    };
    for (const char* estado : {"UPDATE TORKA_RH.FUNCIONARIO SET DATA_DEMISSAO = DATE '2025-01-31' WHERE CODIGO_FUNCIONARIO = 500",
                               "UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500"}) {
        reabre(estado);
        EXPECT_FALSE(v.ExcluiSubordinado(77)) << estado;
    }
    reabre(nullptr);
    EXPECT_TRUE(v.ExcluiSubordinado(77));
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(Contagem("TORKA_RH.FUNCIONARIO_SUBORDINADO")), QStringLiteral("0"));
}

// Whose titles a superior approves is a right: JOAO, who is no administrator, neither links
// a worker to entity 500's worker (his approval worklist would take that worker's titles)
// nor removes a link; the worker is never his own subordinate; nothing is written.
TEST_F(ListasTest, SoOAdministradorDefineOsSubordinados)
{
    const QString recusado = QStringLiteral("Somente o administrador pode definir os subordinados do funcionário!");
    {
        VinculosFuncionario v(*cadastroFuncionario);
        ASSERT_TRUE(v.AdicionaEmpresa(2));  // opens the new worker row
        cadastroFuncionario->qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
        ASSERT_FALSE(v.AdicionaEmpresa(2));
        const auto recusa = v.AdicionaSubordinado(77, true);
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, recusado);
        const auto si = v.AdicionaSubordinado(500, false);
        ASSERT_TRUE(si);
        EXPECT_EQ(si->mensagem, QStringLiteral("O funcionário não pode ser subordinado de si mesmo."));
        ASSERT_TRUE(cadastro->Confirma());
        EXPECT_EQ(v.qryFuncSubordinado.RecordCount(), 0);
    }
    EXPECT_EQ(Probe(Contagem("TORKA_RH.FUNCIONARIO_SUBORDINADO")), QStringLiteral("0"));
    EXPECT_EQ(Probe(Contagem("TORKA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO = 500")), QStringLiteral("1"));

    // A link the administrator made stays when JOAO removes it.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, "
                                   "APROVACAO_TITULO) VALUES (500, 77, 1)"));
    ReabreComo(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    {
        cadastroFuncionario->AbreQuery();
        VinculosFuncionario v(*cadastroFuncionario);
        v.Abre();
        ASSERT_TRUE(v.PodeExcluirSubordinado());
        try {
            v.ExcluiSubordinado(77);
            ADD_FAILURE() << "removed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), recusado);
        }
        EXPECT_EQ(v.qryFuncSubordinado.RecordCount(), 1);
        cadastro->Descarta();
    }
    EXPECT_EQ(Probe(Contagem("TORKA_RH.FUNCIONARIO_SUBORDINADO")), QStringLiteral("1"));

    // The administrator does both.
    ReabreComo(QStringLiteral("ANA"), QStringLiteral("Admin3"));
    cadastroFuncionario->AbreQuery();
    VinculosFuncionario v(*cadastroFuncionario);
    v.Abre();
    EXPECT_TRUE(v.ExcluiSubordinado(77));
    EXPECT_FALSE(v.AdicionaSubordinado(77, false));
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_SUBORDINADO || ' ' || APROVACAO_TITULO FROM TORKA_RH.FUNCIONARIO_SUBORDINADO")),
              QStringLiteral("77 0"));
}

TEST_F(ListasTest, ObjetosDeCustoMarcadosInvertidosEIndentadosPorNivel)
{
    VinculosFuncionario v(*cadastroFuncionario);
    cadastroFuncionario->Novo();
    cadastroFuncionario->qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
    // The first tick saves the new worker, then links.
    ASSERT_FALSE(v.MarcaObjetoCusto(2, true));
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(Contagem("TORKA_RH.FUNCIONARIO", "ID_ENTIDADE = 500")), QStringLiteral("1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 500")),
              QStringLiteral("2"));
    // The list: the active ones by classification, four blanks a level.
    QStringList linhas;
    for (v.qryFuncObjCusto.First(); !v.qryFuncObjCusto.Eof(); v.qryFuncObjCusto.Next())
        linhas << v.qryFuncObjCusto.FieldByName(QStringLiteral("PERMITIDO")).AsString() + QLatin1Char('|') +
                      v.qryFuncObjCusto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("0|    INDUSTRIA"), QStringLiteral("1|        ABATE"),
                                   QStringLiteral("0|        DESOSSA")}));
    const QString ligados = QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO WHERE "
                                           "CODIGO_FUNCIONARIO = 500 ORDER BY CODIGO_OBJETO_CUSTO");
    v.InverteSelecao();
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(ligados), QStringLiteral("1\n3"));
    v.SelecionaTodos();
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(ligados), QStringLiteral("1\n2\n3"));
    v.InverteSelecao();
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(ligados), QString());
    v.SelecionaTodos();
    v.DesmarcaTodos();
    ASSERT_TRUE(cadastro->Confirma());
    EXPECT_EQ(Probe(ligados), QString());
}

TEST_F(FuncionarioTest, RotinasDoBancoPisENivel)
{
    const struct {
        const char* pis;
        const char* esperado;
    } casos[] = {{"120.5467.892-0", "1"}, {"12054678920", "1"}, {"12054678921", "0"}, {"1205467892", "0"},
                 {"11111111111", "0"},    {"1205467892A", "0"}, {"10000000016", "1"}, {"10000000010", "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(Probe(QStringLiteral("SELECT TORKA.VALIDA_PIS('%1') FROM DUAL").arg(QLatin1String(c.pis))),
                  QLatin1String(c.esperado))
            << c.pis;
    EXPECT_EQ(Probe(QStringLiteral("SELECT TORKA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL('1.02.003') || "
                                   "TORKA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL('7') FROM DUAL")),
              QStringLiteral("31"));
}

// The same right at the database's own door: through torka-sql an ordinary user can neither
// link a subordinate with "Aprovação Financeiro", nor widen or remove a link, and nothing is
// written; the administrator can.
TEST_F(ListasTest, SubordinadoPeloTorkaSqlSoParaOAdministrador)
{
    cadastro->Descarta();  // the fixture's open entity holds the file's write lock
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, TIPO, CODIGO_EMPRESA) "
                                   "VALUES (600, 'CHEFE', 'PR', 1)"));
    const auto torkaSql = [this](const char* usuario, const char* senha, const QString& sql) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TORKA_SQL_PASSWORD"), QLatin1String(senha));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TORKA_SQL_PATH), {QStringLiteral("--user"), QLatin1String(usuario), arquivo, sql});
        if (!p.waitForFinished(60000))
            return std::pair{-1, QStringLiteral("<timeout>")};
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    const QString liga = QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, "
                                        "APROVACAO_TITULO) VALUES (600, 77, %1)");
    const QString retrato = QStringLiteral("SELECT COUNT(*) || ' ' || NVL(MAX(APROVACAO_TITULO), -1) FROM "
                                           "TORKA_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = 600");
    const struct {
        const char* usuario;
        const char* senha;
        QString sql;
        bool aceito;
        const char* depois;
    } casos[] = {
        {"JOAO", "Segredo1", liga.arg(1), false, "0 -1"},
        {"JOAO", "Segredo1", liga.arg(0), false, "0 -1"},
        {"ANA", "Admin3", liga.arg(0), true, "1 0"},
        {"JOAO", "Segredo1",
         QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO_SUBORDINADO SET APROVACAO_TITULO = 1 WHERE CODIGO_FUNCIONARIO = 600"), false,
         "1 0"},
        {"JOAO", "Segredo1", QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = 600"),
         false, "1 0"},
        {"ANA", "Admin3",
         QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO_SUBORDINADO SET APROVACAO_TITULO = 1 WHERE CODIGO_FUNCIONARIO = 600"), true,
         "1 1"},
    };
    for (const auto& c : casos) {
        const auto [codigo, erro] = torkaSql(c.usuario, c.senha, c.sql);
        const std::string caso = std::string(c.usuario) + ": " + c.sql.toStdString();
        if (c.aceito) {
            EXPECT_EQ(codigo, 0) << caso << " " << erro.toStdString();
        } else {
            EXPECT_NE(codigo, 0) << caso;
            EXPECT_TRUE(erro.contains(QStringLiteral("ORA-01031"))) << caso << " " << erro.toStdString();
        }
        EXPECT_EQ(Probe(retrato), QLatin1String(c.depois)) << caso;
    }
}

} // namespace
} // namespace torka::registry::testing
