// TF_Movimento_Bancario_Detalhe_Novo ("Detalhes Movimento de Contas"): edits one movement
// of the movements list's query. The history gives the kind, commitment and cost object
// and says which of them the user may change; the commitment (a ledger account with a
// unified chart) decides what the cost object may be (ClassificacaoMovimento.h holds
// those rules). A movement made elsewhere (origin other than "B") is shown locked; one
// of the payment run ("P") without a due day may only receive it.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "finance/treasury/ClassificacaoMovimento.h"
#include "platform/values/Variant.h"

#include <functional>

namespace torka::db {
class DataSource;
class Query;
}

namespace torka::ui {
class DBEdit;
class DBDateEdit;
class DBText;
class Label;
}

namespace torka::treasury {

// What the editor uses of the movements list that owns it (TF_Movimento_Bancario_Novo): the
// movement query it edits, the sources of the movement and of the balance it shows, the
// movement's company, and the balance read again.
struct ListaDoMovimento {
    db::Query& movimentos;
    db::DataSource& dsMovimentos;
    db::DataSource& dsSaldo;
    std::function<Variant()> empresa;
    std::function<void()> abreSaldo;
};

class TF_Movimento_Bancario_Detalhe_Novo : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Movimento_Bancario_Detalhe_Novo(ListaDoMovimento lista, QWidget* owner = nullptr);

    ui::DBEdit* DBEdit4 = nullptr;   // history
    ui::DBEdit* DBEdit1 = nullptr;   // kind
    ui::DBEdit* DBEdit2 = nullptr;   // document
    ui::DBEdit* DBEdit3 = nullptr;   // commitment / ledger account
    ui::DBEdit* DBEdit6 = nullptr;   // cost object
    ui::DBEdit* DBEdit5 = nullptr;   // complement
    ui::DBEdit* DBEdit7 = nullptr;   // payee
    ui::DBEdit* DBEdit8 = nullptr;   // value
    ui::DBEdit* DBEdit9 = nullptr;   // exchange rate
    ui::DBDateEdit* DBDateEdit1 = nullptr;  // due day
    ui::SpeedButton* b_Historico = nullptr;
    ui::SpeedButton* b_Especie = nullptr;
    ui::SpeedButton* b_Empenho = nullptr;
    ui::SpeedButton* b_Objeto_Custo = nullptr;
    ui::Label* L_Empenho = nullptr;
    ui::Label* L_ContaContabil = nullptr;
    ui::Label* L_Cambio = nullptr;
    ui::Label* L_Vencimento = nullptr;

    void FormShow(QObject* sender);
    void DBEdit4Exit();  // history
    void DBEdit1Exit();  // kind
    void DBEdit3Exit();  // commitment
    void DBEdit6Exit();  // cost object
    // The ledger-account rules for a commitment code: the cost object they allow.
    void verifica_conta_contabil(const Variant& empenho);
    // The save checks, run before the list's movement query posts.
    void ConfereGravacao();
    void Novo() override;

    bool PlanoContasUnificado() const { return plano_contas_unificado_; }

private:
    void LigaEventos();
    bool EditandoOuNovo() const;
    Variant Campo(const char* nome) const;
    void Poe(const char* nome, const Variant& valor);
    void Trava(QWidget* edit, QWidget* botao, bool aberto, bool corBotao = false);
    void AbreLinhaContaContabil();
    void MostraCambio();
    [[noreturn]] void Recusa(const RecusaMovimento& recusa);
    void PesquisaHistorico();
    void PesquisaEspecie();
    void PesquisaEmpenho();
    void PesquisaObjetoCusto();

    ListaDoMovimento lista_;
    Variant historicoLembrado_;
    bool plano_contas_unificado_ = false;
};

} // namespace torka::treasury
