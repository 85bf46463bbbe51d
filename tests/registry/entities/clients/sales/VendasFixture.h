// The client's commercial editors' tests: the client role's database file (client 500 of
// entity 500, a company in São Paulo), its entity loaded as the entity editor loads it, and
// the loopback postal-code service.
#pragma once

#include "ClienteFixture.h"
#include "postal/CepFixture.h"

#include "registry/entities/clients/LocaisEntregaCliente.h"

namespace torka::registry::testing {

class VendasTest : public ClienteTest, public CepLoopback {
public:
    void SetUp() override
    {
        ClienteTest::SetUp();
        postal::RegistraWSCep();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CGC = '12.345.678/0001-95' WHERE CODIGO_EMPRESA = 1"));
    }
    // The entity 500 in its editor's transaction and its client's places.
    void AbreLocais()
    {
        entidade = std::make_unique<CadastroEntidade>();
        entidade->Prepara(500, false);
        locais = std::make_unique<LocaisEntregaCliente>();
        locais->Abre(500);
    }
    void Configuracao(const QString& atribuicoes)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ") + atribuicoes);
    }

    std::unique_ptr<LocaisEntregaCliente> locais;
};

} // namespace torka::registry::testing
