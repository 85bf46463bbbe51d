// The register of units of measure as a user works it: a code typed in small letters stored in
// capitals, a CT-e unit looked up by its code (one the CT-e table does not know cleared with the
// warning), a CT-e unit linked to a second unit refused naming the first, the same unit saved
// again with its own CT-e unit accepted; a second process reads what was saved.
#include "EntidadeFixture.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/suppliers/U_Unidade_Medida.h"
#include "registry/entities/suppliers/U_Unidade_Medida_Detalhe.h"

namespace torka::registry::testing {
namespace {

TEST_F(EntidadeTest, UnidadeDeMedidaEmMaiusculasComUmaUnidadeCteSo)
{
    auto* lista = ui::NewForm<TF_Unidade_Medida>(nullptr);
    db::Query& q = lista->Cadastro.Query1;
    TF_Unidade_Medida_Detalhe& editor = *lista->Detalhe;
    const auto digita = [&](const char* codigo, const char* descricao, const char* cte) {
        q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).SetAsString(QLatin1String(codigo));
        q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QString::fromUtf8(descricao));
        q.FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE")).SetAsString(QLatin1String(cte));
        editor.DBUnidMedCte->OnExit(editor.DBUnidMedCte);
    };
    dialogs.ExpectModal(QStringLiteral("F_Unidade_Medida"), [&](ui::Form&) {
        dialogs.ExpectModal(QStringLiteral("F_Unidade_Medida_Detalhe"), [&](ui::Form&) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("FATOR")).AsString(), QStringLiteral("D"));
            digita("kg", "QUILOGRAMA", "01");
            EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_UNIDADE_CTE")).AsString(), QStringLiteral("KG"));
            editor.B_Grava->Click();
        });
        lista->B_Novo->Click();
        dialogs.ExpectModal(QStringLiteral("F_Unidade_Medida_Detalhe"), [&](ui::Form& f) {
            dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Unidade Medida não localizada, por favor verifique!"));
            digita("KILO", "QUILO", "99");
            EXPECT_TRUE(q.FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE")).IsNull());
            digita("KILO", "QUILO", "01");
            dialogs.ExpectMessage(QStringLiteral("Operação Não Permitida! A Unidade de Medida \"KG-QUILOGRAMA\" já está vinculada "
                                                 "a esta Unidade de Medida CTe.\rSomente é permitido vincular a Unidade de Medida "
                                                 "de CTe a apenas uma Unidade de Medida!"));
            // The refusal ends the click as any refused post does (the application's handler is silent).
            EXPECT_ANY_THROW(editor.B_Grava->Click());
            EXPECT_TRUE(f.isVisible()) << "refused: the editor stays with the row";
            digita("KILO", "QUILO", "");
            editor.B_Grava->Click();
        });
        lista->B_Novo->Click();
        ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), Variant(QStringLiteral("KG"))));
        dialogs.ExpectModal(QStringLiteral("F_Unidade_Medida_Detalhe"), [&](ui::Form&) {
            q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("QUILOGRAMAS"));
            editor.B_Grava->Click();
        });
        lista->B_Altera->Click();
        lista->B_Sair->Click();
    });
    lista->ShowModal();
    delete lista;
    EXPECT_EQ(Probe(QStringLiteral("SELECT WM_CONCAT(L) FROM (SELECT CODIGO_UNIDADE_MEDIDA || ':' || DESCRICAO || ':' || FATOR || "
                                   "':' || UNIDADE_MEDIDA_CTE L FROM TORKA_MAT.UNIDADE_MEDIDA ORDER BY CODIGO_UNIDADE_MEDIDA)")),
              QStringLiteral("KG:QUILOGRAMAS:D:01,KILO:QUILO:D:"));
}

} // namespace
} // namespace torka::registry::testing
