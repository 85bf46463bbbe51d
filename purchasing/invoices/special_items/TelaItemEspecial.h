// What the three special-item forms share: the invoice they work on (from the list's current
// row and the editor), the look of the tax edits from the engines' EstadoTela, and the copy of
// the engines' values into the current row, and the code fields' searches.
#pragma once

#include "purchasing/invoices/taxes/EstadoTela.h"

#include "platform/values/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace torka::ui {
class Edit;
class SpeedButton;
}
namespace torka::db {
class Query;
}

namespace torka::purchasing::special_items {

// The refusal of an empty or unknown situation code.
inline constexpr const char* kInformeSituacao = "Informe uma situação tributária válida";

struct ContextoNota {
    std::function<double()> sequencialNota;
    std::function<double()> codigoEmpresa;
    // usuario_autorizado_alterar_notas of the editor: quantities and prices may change.
    std::function<bool()> alteraValores;
    // After an item was written, inside its save: the editor's summary grid opened again.
    std::function<void()> reabreResumo;
    // The states of company and partner, whether the invoice is a freight invoice, its client
    // and the customer return (the list's current row).
    std::function<QString()> ufEmpresa, ufParceiro;
    std::function<bool()> frete;
    std::function<double()> codigoCliente, idDevolucao;
    // The category's ICMS-transfer and special-regime flags the editor read (1 = yes).
    std::function<int()> notaTransferenciaIcms, possuiRegimeEspecial;
};

// Each edit the engine touched takes its state: enabled or not, read-only, colour.
void AplicaEstado(const taxes::EstadoTela& tela, std::initializer_list<std::pair<taxes::Controle, ui::Edit*>> edits);
// Quantity and price edits: editable and white, or read-only in the menu colour.
void LiberaValores(bool libera, std::initializer_list<ui::Edit*> edits);
// The edit of q's column `campo`: entering keeps the column's value in `entrada`; leaving runs
// `saida` when the row is being edited and the value changed.
void Vigia(ui::Edit* edit, db::Query& q, const QString& campo, QHash<QString, Variant>& entrada, std::function<void()> saida);

// A code field's search: its button (F3 in the edit clicks it) opens TF_PesquisaGlobal5 in
// word-search style on the statement; the chosen row's "Código" (column `codigo`, 1-based) goes
// into the columns, then the edit's exit runs. A cancelled search changes nothing.
struct BuscaCodigo {
    ui::SpeedButton* botao = nullptr;
    ui::Edit* edit = nullptr;
    std::function<QString()> sql;
    QStringList campos;
    int codigo = 1;
    int padrao = 2;  // the column the dialog searches first (the description)
};
void LigaBuscas(QWidget* dono, db::Query& q, const std::vector<BuscaCodigo>& buscas);

// The columns of the tax codes the three forms search alike.
struct CamposTributos {
    const char* cstIcms;
    const char* baseCredito;
    const char* tipoCredito;
};

// The searches of the ICMS, IPI and PIS/COFINS situations and of the credit base and type, on
// the form's screen `t` (its buttons and edits share their names across the three forms),
// with the form's own searches.
template <class Tela>
void LigaBuscasTributos(QWidget* dono, db::Query& q, Tela& t, const CamposTributos& c, std::vector<BuscaCodigo> proprias = {});

// The searches' statements.
QString SqlBuscaUnidade();
QString SqlBuscaCstIcms();
QString SqlBuscaCstIpi();
QString SqlBuscaClassificacao();
QString SqlBuscaBaseCredito();
QString SqlBuscaTipoCredito();
QString SqlBuscaCstPisCofins();  // the chosen code goes into both PIS and COFINS
QString SqlBuscaEspecie();
// The CFOPs of the kind the states of company and supplier ask for ("Descrição" first).
QString SqlBuscaCfop(const QString& ufEmpresa, const QString& ufFornecedor);

template <class Tela>
void LigaBuscasTributos(QWidget* dono, db::Query& q, Tela& t, const CamposTributos& c, std::vector<BuscaCodigo> proprias)
{
    proprias.insert(proprias.end(),
                    {{t.b_cst_icms, t.DBEditCstIcms, SqlBuscaCstIcms, {QLatin1String(c.cstIcms)}},
                     {t.b_cst_ipi, t.DBEditCstIpi, SqlBuscaCstIpi, {QStringLiteral("SITUACAO_TRIBUTARIA_IPI")}},
                     {t.b_base_credito, t.DBEditBaseCredito, SqlBuscaBaseCredito, {QLatin1String(c.baseCredito)}},
                     {t.b_tipo_credito, t.DBEditTipoCredito, SqlBuscaTipoCredito, {QLatin1String(c.tipoCredito)}},
                     {t.b_cst_pis, t.DBEditCstPis, SqlBuscaCstPisCofins,
                      {QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")}}});
    LigaBuscas(dono, q, proprias);
}

} // namespace torka::purchasing::special_items
