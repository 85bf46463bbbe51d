// The workers' tests: the entity fixture's database and entity 500, with ANA, who holds the
// administration role, PEDRO, a user of the application without a worker row, and VISITA, a
// database user without the application role; a SEFIP occurrence code "05".
#pragma once

#include "EntidadeFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/workers/CadastroFuncionario.h"
#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/PkgDireitosFuncionario.h"

#include "platform/db/Params.h"

namespace torka::registry::testing {

class FuncionarioTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        DefinePkgDireitosFuncionario();
    }
    // The entity fixture's model with the workers' users and the SEFIP occurrence.
    static test::DatabaseModel& ModeloFuncionarios()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            PreencheModelo(dono);
            db::oracle::createUser(dono, "ANA", "Admin3");
            db::oracle::grantRole(dono, "ANA", "TORKA_USER");
            db::oracle::grantRole(dono, "ANA", "TORKA_ADMIN");
            db::oracle::grantCompany(dono, "ANA", 1);
            db::oracle::createUser(dono, "PEDRO", "Pedro4");
            db::oracle::grantRole(dono, "PEDRO", "TORKA_USER");
            db::oracle::grantCompany(dono, "PEDRO", 1);
            db::oracle::createUser(dono, "VISITA", "Visita5");
            dono.execute(QStringLiteral(
                "INSERT INTO TORKA_RH.OCORRENCIA_SEFIP (ID_OCORRENCIA_SEFIP, CODIGO, DESCRICAO) VALUES (3, '05', 'EXPOSICAO')"));
        });
        return modelo;
    }
    test::DatabaseModel& ModeloDoTeste() override { return ModeloFuncionarios(); }
    void TearDown() override
    {
        RemovePkgDireitosFuncionario();
        EntidadeTest::TearDown();
    }
    void ConectaComo(const QString& usuario, const QString& senha)
    {
        database.reset();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                                              "PASSWORD=" + senha});
        database->Open();
    }
    void ConectaAdministrador() { ConectaComo(QStringLiteral("ANA"), QStringLiteral("Admin3")); }

    static void Campo(CadastroFuncionario& f, const char* nome, const Variant& valor)
    {
        f.qryFuncionario.FieldByName(QLatin1String(nome)).SetValue(valor);
    }
    // A new worker of entity 500 in company 1, saved and confirmed as the entity editor does;
    // extra sets what the test wants before the save. Returns the refusal's message.
    QString NovoFuncionario(const std::function<void(CadastroFuncionario&)>& extra = {}, const QString& tipo = QStringLiteral("PR"))
    {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroFuncionario f(c, tipo);
        f.Novo();
        Campo(f, "CODIGO_EMPRESA", Variant(1));
        if (extra)
            extra(f);
        const auto recusa = f.Grava();
        if (recusa)
            return recusa->mensagem;
        return c.Confirma() ? QString() : QStringLiteral("<commit>");
    }
    // What a second process reads of every rights column of entity 500's worker row, in the
    // rights table's order ("<nulo>" for none), a few columns a statement (the engine limits a
    // concatenation).
    QStringList LeDireitos() const
    {
        std::vector<const char*> colunas;
        for (const Direito& d : Direitos())
            colunas.push_back(d.coluna);
        QStringList lidos;
        for (size_t inicio = 0; inicio < colunas.size(); inicio += 20) {
            QStringList lista;
            for (size_t i = inicio; i < std::min(colunas.size(), inicio + 20); ++i)
                lista << QStringLiteral("NVL(TO_CHAR(%1), '<nulo>')").arg(QLatin1String(colunas[i]));
            lidos << Probe(QStringLiteral("SELECT %1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")
                               .arg(lista.join(QStringLiteral(" || '|' || "))))
                         .split(QLatin1Char('|'));
        }
        return lidos;
    }
};

} // namespace torka::registry::testing
