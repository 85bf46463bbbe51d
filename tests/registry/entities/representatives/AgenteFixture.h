// The agents' tests: the entity registry's database file plus agents.sql (agents with regions,
// clients and block history, and what the agents' lists link), with an entity loaded into the
// entity record as its editor loads it and its agent role opened on it.
#pragma once

#include "EntidadeFixture.h"

#include "platform/db/Field.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/representatives/CadastroRepresentante.h"

namespace torka::registry::testing {

class AgenteTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        db::EngineSession* dono = &dono_.em(arquivo);
        db::runScriptFile(*dono, test::sourcePath(QStringLiteral("tests/registry/entities/representatives/agentes.sql")));
        // The commission criteria are kept per company: JOAO works in the second one too.
        db::oracle::grantCompany(*dono, "JOAO", 2);
    }
    // Opens the entity and its agent role as the agent form does; messages are recorded.
    void Abre(int idEntidade = 700)
    {
        mensagens.clear();
        agente.reset();
        entidade = std::make_unique<CadastroEntidade>();
        entidade->Prepara(idEntidade, false);
        agente = std::make_unique<CadastroRepresentante>(*entidade);
        agente->mostra = [this](const Recusa& r) { mensagens << r.mensagem; };
        agente->Abre();
    }
    std::string Mensagens() const { return mensagens.join(u'|').toStdString(); }
    db::Field& Campo(const char* nome) const { return agente->qryRepresentante.FieldByName(QLatin1String(nome)); }

    std::unique_ptr<CadastroEntidade> entidade;
    std::unique_ptr<CadastroRepresentante> agente;
    QStringList mensagens;
};

} // namespace torka::registry::testing
