// The client editor's tabs' tests: the entity 500 (client 500) opened by the entity editor
// itself, and the client editor shown modally on it, its steps run and left with "Sair".
#pragma once

#include "FilhasFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/AbasFilhasCliente.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"

namespace torka::registry::testing {

class AbasClienteTest : public FilhasTest {
public:
    void SetUp() override
    {
        FilhasTest::SetUp();
        // The entity editor opens the entity itself.
        entidade->Descarta();
        cliente.reset();
        entidade.reset();
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        FilhasTest::TearDown();
    }
    // Opens the client editor, runs the steps on it and closes it with "Sair" (the client row
    // itself unchanged).
    void Edita(const std::function<void(TF_Entidade2_Cliente&)>& passos)
    {
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
            passos(tela);
            tela.B_Sair->Click();
        });
        EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrCancel);
    }
    static AbaFilhaCliente& Aba(TF_Entidade2_Cliente& tela, const char* nome)
    {
        AbaFilhaCliente* aba = tela.filhas->Aba(QLatin1String(nome));
        EXPECT_NE(aba, nullptr) << nome;
        EXPECT_GE(tela.PageControl1->indexOf(aba), 0) << nome;
        return *aba;
    }
};

} // namespace torka::registry::testing
