// The client's child-row editors offscreen, as the client editor drives them: a certificate
// added through its editor proposes a validity thirty days after the database date, refuses a
// row without number with its message and stays open, and writes inside the entity editor's
// transaction; deleting asks first.
#include "FilhasFixture.h"

#include "platform/ui/DataControls.h"
#include "registry/entities/clients/details/ContatosCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_CND.h"

namespace torka::registry::testing {
namespace {

void Digita(ui::Form& f, const char* edit, const QString& texto)
{
    auto* e = f.findChild<ui::DBEdit*>(QLatin1String(edit));
    ASSERT_NE(e, nullptr) << edit;
    ASSERT_TRUE(e->isEnabled()) << edit;
    auto& tela = static_cast<TF_Entidade2_Cliente_CND&>(f);
    tela.cnds.lista.q.FieldByName(e->property("dataField").toString()).SetValue(Variant(texto));
}

TEST_F(FilhasTest, CertidaoPelaTelaComValidadeProposta)
{
    CndsCliente cnds(*entidade);
    cnds.lista.Abre(500);
    TF_Entidade2_Cliente_CND tela(nullptr, cnds);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_CND"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_Entidade2_Cliente_CND&>(f);
        EXPECT_EQ(F(cnds.lista, "DATA_VALIDADE").AsDateTime(), DataServidor().datePart() + 30);
        Digita(f, "DBEdit2", QStringLiteral("PROT-9"));
        EXPECT_ANY_THROW(editor.B_Grava->Click()) << "refused: no number";
        EXPECT_TRUE(f.isVisible());
        Digita(f, "DBEdit1", QStringLiteral("CND-9"));
        editor.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
    tela.Adiciona();
    TakeHandlerErrors();
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_CND")), QStringLiteral("0"))
        << "inside the entity editor's transaction";
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NUMERO || ' ' || PROTOCOLO FROM TORKA_FIN.CLIENTE_CND")), QStringLiteral("CND-9 PROT-9"));
    entidade->GaranteTransacao();
    dialogs.ExpectMessage(QString::fromUtf8(kExcluirRegistro), ui::mrYes);
    tela.Exclui();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_CND")), QStringLiteral("0"));
}

} // namespace
} // namespace torka::registry::testing
