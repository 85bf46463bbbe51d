// How a bank movement is classified for accounting: its bank history (with the
// defaults it gives and whether the user may change them), its commitment or, with a
// unified chart of accounts, its ledger account, and its cost object. The movement
// editor asks these routines on every field exit and before every save; they read
// the database (bound parameters only) and never touch a screen, so a refusal comes
// back as the system's message with its kind and the field that gets the focus.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <optional>

namespace torka::treasury {

// A bank history of TORKA_FIN.HISTORICO_BANCARIO with its defaults and switches.
struct HistoricoMovimento {
    bool Existe = false;
    QString Descricao;
    Variant Especie, Empenho, ObjetoCusto;
    bool AlteraEspecie = false, AlteraEmpenho = false, AlteraObjetoCusto = false;
    bool Transferencia = false;
    bool ObjetoCustoObrigatorio = false;
};
HistoricoMovimento LeHistoricoMovimento(const Variant& codigo);

// The company's ledger account whose CONTA is the commitment code (the company's own
// or its head company's, TORKA_FIS.FILIAL), as the editor's Q_ContaContabil reads it.
struct ContaContabilMovimento {
    bool Existe = false;
    int PossuiCentroCusto = 0;
    int ObjetosPermitidos = 0;   // possui_objeto_custo
    Variant ObjetoUnico;         // the allowed cost object when there is exactly one
    QString DescricaoObjetoUnico;
    Variant CodigoContaContabil, Conta;
};
ContaContabilMovimento LeContaContabilMovimento(const Variant& empenho, const Variant& empresa);

// What the ledger-account rules do to the cost object: take the single allowed one
// and lock it; open it; or clear it and lock it.
enum class RegraObjetoCusto { PreencheETrava, Abre, LimpaETrava };
RegraObjetoCusto RegraContaContabil(const ContaContabilMovimento& conta);

// A refusal: the message, shown as a warning or an error, and where the focus goes.
struct RecusaMovimento {
    enum class Tipo { Aviso, Erro };
    enum class Campo { Nenhum, Empenho, ObjetoCusto };
    QString Mensagem;
    Tipo Gravidade = Tipo::Aviso;
    Campo Foco = Campo::Nenhum;
};
using Conferencia = std::optional<RecusaMovimento>;

// Leaving the commitment: a commitment that exists must be active and open to finance.
Conferencia ConfereEmpenho(const Variant& empenho);

// The membership of the cost object. Without a unified chart it must be linked to the
// commitment (TORKA_GER.EMPENHO_CONTA, in any company) and active; with one, it must be active and allowed
// for the ledger account whose CONTA is the commitment, refused only where that account
// allows more than one. naGravacao picks the save's wording of the unified refusal.
Conferencia ConfereObjetoCusto(const Variant& empenho, const Variant& objetoCusto, const Variant& empresa,
                               bool planoUnificado, bool naGravacao);

// The movement as its save checks see it; ObjetoCusto may be changed by the checks
// (the single allowed cost object taken, or cleared where the account has no cost centres).
struct MovimentoClassificado {
    Variant Historico, Empenho, ObjetoCusto;
    QString Origem;
    bool Transferencia = false;
};
// The save checks, in order: a required cost object, the commitment open to bank
// movements (or a ledger account required with a unified chart for a movement of this
// screen that is not a transfer), the membership, and the unified chart's account rules.
Conferencia ConfereGravacaoMovimento(MovimentoClassificado& m, const Variant& empresa, bool planoUnificado);

} // namespace torka::treasury
