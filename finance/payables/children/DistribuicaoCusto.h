// The cost distribution of the payable title the editor shows: the lines' dataset
// Q_Custo_Titulo_Pagar (cached updates, Upd_Custo_Titulo_Pagar), the totals of the stored lines
// Q_Total_Custo, and what the editor and the installment run call: the rights, the checks of a
// line before it is stored or deleted, the complete-distribution rule, the regeneration from
// the purchase invoice and the lines of a rate table. Works on the payables list's title row.
#pragma once

#include "finance/payables/children/RegrasCusto.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>

namespace torka::payables {

class TituloPagarDataset;

class DistribuicaoCusto {
public:
    explicit DistribuicaoCusto(TituloPagarDataset& titulos);
    DistribuicaoCusto(const DistribuicaoCusto&) = delete;
    DistribuicaoCusto& operator=(const DistribuicaoCusto&) = delete;
    ~DistribuicaoCusto();

    db::Query Q_Custo_Titulo_Pagar;
    db::UpdateSQL Upd_Custo_Titulo_Pagar;
    db::DataSource DS_Custo_Titulo_Pagar;
    db::Query Q_Total_Custo;
    db::DataSource DS_Total_Custo;

    // The lines and the totals of the list's current title, read again.
    void Reabre();
    void ReabreTotais();
    // What is left to distribute: A_DISTRIBUIR, or the title's value while it has no lines.
    double ADistribuir();

    // The editor's state the rules follow.
    bool AtivaOuDesativa = true;
    bool aprovacao = false;
    bool altera_distribuicao = false;

    // The rights for an operation: false after showing the refusal.
    bool PermiteAlterarDistribuicao(OperacaoCusto operacao);
    // Refuses (message and abort) while a species' mandatory distribution is incomplete; the
    // title is left in edit state so that the lines can be fixed.
    void Verifica_Rateio();
    // Regenerates the lines of an invoice-driven title whose value changed (or that has none):
    // the title's pending changes and the invoice's distribution in place of its lines are
    // written in one transaction; a failure shows "Erro ao atualizar a Distribuição
    // Financeira. (...)", writes neither and aborts.
    void GeraCustoTituloPagar();
    // The same inside a save that has just written the title's row: valorGuardado is the value
    // the title had stored before it (Null for a new title); runs in the save's transaction and
    // aborts it on a failure, with the same message.
    void GeraCustoGravado(const Variant& valorGuardado);
    // Adds the lines of a rate table to the stored title, after asking.
    void IncluiTabelaRateio(int tabela, const QString& descricao);
    // After a deletion: the warning of what is still to be distributed.
    void AvisaFaltaDistribuir();

private:
    db::Query& Titulo() const;
    // Whether an invoice-driven title needs its lines regenerated, its stored value being
    // guardado.
    bool PrecisaRegenerar(const TituloCusto& titulo, const Variant& guardado);
    void RotinaDaNota(const TituloCusto& titulo);
    void DepoisDeInserir();
    void AntesDeGravar();
    void AntesDeExcluir();

    TituloPagarDataset& titulos_;
};

} // namespace torka::payables
