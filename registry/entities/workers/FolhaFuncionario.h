// The payroll data of a worker row: its columns with the defaults of a new worker, and the
// experience contract computed from the admission date.
#pragma once

#include "platform/db/Dataset.h"

#include <QDate>

#include <optional>
#include <span>

namespace torka::registry {

// The payroll columns of TORKA_RH.FUNCIONARIO that the worker editor writes.
std::span<const char* const> ColunasFolha();
// Writes the payroll defaults into the current row of a worker dataset.
void AplicaPadroesFolha(db::Dataset& funcionario);

// The experience contract: a first period from the admission and an extension right after it,
// the two together at most 90 days. No extension (0 days) has no extension dates.
struct ContratoExperiencia {
    QDate inicio;
    QDate final;
    int diasProrrogacao = 0;
    QDate inicioProrrogacao;
    QDate finalProrrogacao;
};
inline constexpr int kDiasMaximosExperiencia = 90;

// From the admission: the first period, and the extension days as given (none given: what is
// left of the 90 days).
ContratoExperiencia CalculaContrato(const QDate& admissao, int diasPrimeiroPeriodo, std::optional<int> diasProrrogacao);
// The extension alone, after the first period ends (its days cut to what is left of the 90).
void CalculaProrrogacao(ContratoExperiencia& contrato, int diasPrimeiroPeriodo, int diasProrrogacao);

// Computes the contract of the current row into its columns (nothing without an admission date).
void AplicaContrato(db::Dataset& funcionario);

} // namespace torka::registry
