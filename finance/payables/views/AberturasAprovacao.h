// The screens the approval worklist's tool bar opens for its focused row, every one modal and
// read-only: the title's dates, the cancellation history of the item, the payable title (on its
// occurrences tab for an occurrence row), the origin titles of a converted title and the
// purchase orders behind the row's invoice, and the return details of an instruction's title. Opening one writes nothing: the payable editor is
// shown in consultation (its controls off, its save and new entries hidden, its close cancels).
#pragma once

#include "finance/payables/views/AberturaNotaEntrada.h"
#include "platform/values/Variant.h"

#include <QString>
#include <functional>

class QWidget;

namespace torka::payables::views {

// What the openings read of the worklist's focused row.
struct LinhaFocadaAprovacao {
    QString Tipo;             // "T", "M", "I", "O"
    double Chave = 0;
    int Empresa = 0;          // the row's company
    int EmpresaDaLista = 0;   // the worklist's company box (0: all)
    double TituloReceber = 0; // for an occurrence row: its payable title
    double NotaEntrada = 0;
    int TituloConvertido = 0;
};

void AbreDetalheAprovacao(QWidget* dono, double chave);
void AbreHistoricoCancelamento(QWidget* dono, const QString& tipo, double chave);
// The payable title read only; ocorrencias: on its occurrences tab with the other four hidden.
// False when the title is not found.
bool AbreTituloPagarConsulta(QWidget* dono, double chave, bool ocorrencias);
void AbreTitulosConvertidos(QWidget* dono, double chave);
// The purchase orders delivered against the invoice (signed ones of the company, all companies
// with 0) in the purchase-order approval's consultation mode; without one the warning
// "Ordem de Compra indisponível ou não encontrada!" and false.
bool AbreOrdensCompraConsulta(QWidget* dono, int empresa, double notaEntrada);
extern const char* const kSqlOrdensCompraDaNota;
// The receivable title read only (the receivables' own consultation); false when not found.
bool AbreTituloReceberConsulta(QWidget* dono, double tituloReceber);
// "Detalhes Instrução": the return details of the title's sales order ("Detalhes da Devolução")
// when the title has an order and the agent's current account holds entries of it; otherwise
// the instruction's receivable title read only. False when neither is found.
bool AbreDetalhesInstrucao(QWidget* dono, double tituloReceber);

} // namespace torka::payables::views
