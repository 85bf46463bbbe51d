// The price-table types: a new type's key and defaults shown in the grid as "Sim"/"Não", a flag
// switched and its text recomputed before the post, and the row written (read by a second
// process) through the list and its editor as a user opens them.
#include "VendasFixture.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "registry/entities/clients/sales/U_Tipo_Tabela.h"
#include "registry/entities/clients/sales/U_Tipo_Tabela_Detalhe.h"

namespace torka::registry::testing {
namespace {

using namespace sales;

QString Textos(const db::Dataset& d)
{
    QStringList t;
    for (const char* c : {"CONFIRMAR", "PERMISSAO", "ALTERACAO", "CUSTO", "VENDA"})
        t << d.FieldByName(QLatin1String(c)).AsString();
    return t.join(u'/');
}

TEST_F(VendasTest, UmTipoNovoEUmaAlteracaoPelaListaEPeloEditor)
{
    auto* lista = ui::NewForm<TF_Tipo_Tabela>(nullptr);
    dialogs.ExpectModal(QStringLiteral("F_Tipo_Tabela"), [&](ui::Form&) {
        dialogs.ExpectModal(QStringLiteral("F_Tipo_Tabela_Detalhe"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Tipo_Tabela_Detalhe&>(f);
            const db::Query& q = lista->Tipos.MainTable;
            EXPECT_EQ(q.FieldByName(QStringLiteral("ID_TIPO_TABELA")).AsInteger(), 1000);
            EXPECT_EQ(Textos(q).toStdString(), "Não/Não/Sim/Não/Sim");
            EXPECT_TRUE(editor.ckbPermitirAlterarPreco->isChecked());
            lista->Tipos.MainTable.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("PROMOCIONAL"));
            editor.B_Grava->Click();
        });
        lista->B_Novo->Click();
        dialogs.ExpectModal(QStringLiteral("F_Tipo_Tabela_Detalhe"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Tipo_Tabela_Detalhe&>(f);
            editor.ckbPermitirAlterarPreco->click();
            editor.findChild<ui::DBCheckBox*>(QStringLiteral("ckbTabelaCusto"))->click();
            editor.B_Grava->Click();
        });
        lista->Tipos.MainTable.Last();
        lista->B_Altera->Click();
        // The texts follow the flags before the list is read again.
        EXPECT_EQ(Textos(lista->Tipos.MainTable).toStdString(), "Não/Não/Não/Sim/Sim");
        lista->B_Sair->Click();
    });
    lista->ShowModal();
    delete lista;
    EXPECT_EQ(Probe(QStringLiteral("SELECT DESCRICAO || '|' || NECESSITA_APROVACAO || NECESSITA_PERMISSAO || "
                                   "PERMITIR_ALTERAR_PRECO || TABELA_CUSTO || TABELA_VENDA || CAMPANHA_VENDA FROM "
                                   "TORKA_VEN.TIPO_TABELA WHERE ID_TIPO_TABELA = 1000"))
                  .toStdString(),
              "PROMOCIONAL|000110");
}

} // namespace
} // namespace torka::registry::testing
