// The searches the treasury's screens share: a current account of a company, a company
// the user may work in, a transfer history. Each shows the system's search dialog with
// every value bound as a parameter and returns the chosen key, or Null when cancelled.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

class QWidget;

namespace torka::treasury {

// The active accounts of the company ("Número Conta", "Nome", "Agência", "ID"), only
// those with that number when numero is given; returns the account key.
Variant PesquisaContaCorrente(QWidget* owner, double empresa, const QString& numero = {});
// The companies the user may work in ("Código", "Razão Social"), by word on the name.
Variant PesquisaEmpresaPermitida(QWidget* owner);
// The banks ("Código", "Nome do Banco"), by word on the name; returns the code.
Variant PesquisaBanco(QWidget* owner);
// The agencies of a bank ("Código", "Nome"), by word on the name, by code; returns the code.
Variant PesquisaAgencia(QWidget* owner, int banco);
// The accounts of a bank's agency kept by the company ("Nro. da Conta", "Nome"), by word on
// the name, by number; returns the number.
Variant PesquisaContaDaAgencia(QWidget* owner, int banco, const QString& agencia, double empresa);
// The transfer histories ("Histórico", "Código"), by word on the description.
Variant PesquisaHistoricoTransferencia(QWidget* owner);

} // namespace torka::treasury
