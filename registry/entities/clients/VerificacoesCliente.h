// The checks a client row passes each time it is posted, in their order: they refuse what
// must not be stored, turn the codes the user typed into the ids the table stores and clear
// the values the settings make meaningless. Every lookup binds its value as a parameter.
#pragma once

#include "platform/db/Dataset.h"
#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::registry {

// The settings the client's checks and defaults read.
struct ConfiguracaoCliente {
    QString calculoFaturamento;          // CALCULO_FATURAMENTO ("METODO_C": region required, split on)
    int totalItensNota = 0;              // TOTAL_ITENS_NOTA
    bool aprovacaoLimiteCredito = false; // APROVACAO_LIMITE_CREDITO
    bool utilizaWebserviceCep = false;   // UTILIZA_WEBSERVICE_CEP
    bool obrigInfAdicPreCadastro = false;     // obrig_inf_adic_pre_cadastro of the company
    bool obrigaInfHorarioRecebimento = false; // obriga_inf_horario_recebimento of the company
    int empresa = 0;
    QString usuario;

    // Reads them for the session's company and user.
    static ConfiguracaoCliente Le();
};

// A warning refusal focusing the column's edit.
Recusa RecusaAviso(const QString& mensagem, const char* campo = "");

// Runs the checks on the row being posted. aviso shows a notice that does not stop the post
// (a registration type the user may not give). The first refusal is returned and the post
// is to be cancelled.
std::optional<Recusa> VerificaCliente(db::Dataset& cliente, const ConfiguracaoCliente& cfg,
                                      const std::function<void(const Recusa&)>& aviso);

} // namespace torka::registry
