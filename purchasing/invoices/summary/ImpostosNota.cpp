/*
 * Drives the tax tab of the purchase invoice: opens the summary and the other taxes for the
 * current invoice and sends edits to two dialogs. The dialogs work on this object's own queries,
 * so Abre has to run before they are used. The aprovacao flag blocks every change.
 */
#include "purchasing/invoices/summary/ImpostosNota.h"

#include "platform/ui/Form.h"
#include "purchasing/invoices/summary/ResumoTributacao.h"
#include "purchasing/invoices/summary/U_NotasEntradaDetalheOutraTributacao.h"
#include "purchasing/invoices/summary/U_NotasEntradaDetalheTributacao.h"

namespace torka::purchasing::summary {

ImpostosNota::ImpostosNota(QWidget* owner)
{
    F_NotasEntradaDetalheTributacao = ui::NewForm<TF_NotasEntradaDetalheTributacao>(owner, *this);
    F_NotasEntradaDetalheOutraTributacao = ui::NewForm<TF_NotasEntradaDetalheOutraTributacao>(owner, *this);
}

// Closing first makes Open run the query again with the new parameters, which is how regenerated
// rows become visible.
void ImpostosNota::AbreResumo()
{
    const NotaImpostos n = nota();
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(n.sequencialNota);
    Q_Grid_Tributacao.ParamByName(QStringLiteral("FRETE")).SetAsInteger(n.frete ? 1 : 0);
    Q_Grid_Tributacao.Open();
}

void ImpostosNota::Abre()
{
    AbreResumo();
    const NotaImpostos n = nota();
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(n.sequencialNota);
    Q_Outra_Tributacao.ParamByName(QStringLiteral("CODIGO_PAIS")).SetAsInteger(CodigoPaisNota(n.codigoEmpresa));
    Q_Outra_Tributacao.ParamByName(QStringLiteral("FRETE")).SetAsInteger(n.frete ? 1 : 0);
    Q_Outra_Tributacao.Open();
}

bool ImpostosNota::PodeModificarResumo() const { return !aprovacao && nota().codigoPaisEmpresa != 5860; }

// Needs an open query with a row, since both edit and delete act on the current one.
bool ImpostosNota::PodeModificarOutra() const { return !aprovacao && Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty(); }

void ImpostosNota::ModificaResumo()
{
    if (!PodeModificarResumo())
        return;
    F_NotasEntradaDetalheTributacao->nota_devolucao = nota().devolucao ? 1 : 0;
    if (Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty())
        F_NotasEntradaDetalheTributacao->AlteraRegistro(Q_Grid_Tributacao);
    // Reopened even when there was no row to edit, so the grid shows what the database holds.
    AbreResumo();
}

// Does not use PodeModificarOutra, because the first tax is added while the query is still empty.
void ImpostosNota::AdicionaOutra()
{
    if (!aprovacao)
        F_NotasEntradaDetalheOutraTributacao->NovoRegistro(Q_Outra_Tributacao);
}

void ImpostosNota::ModificaOutra()
{
    if (PodeModificarOutra())
        F_NotasEntradaDetalheOutraTributacao->AlteraRegistro(Q_Outra_Tributacao);
}

void ImpostosNota::ExcluiOutra()
{
    if (PodeModificarOutra())
        F_NotasEntradaDetalheOutraTributacao->ExcluiRegistro(Q_Outra_Tributacao);
}

} // namespace torka::purchasing::summary
