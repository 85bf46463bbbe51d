// The delivery receipt of the notes under TORKA.CLAUSULA_IN key 1 (ppComprovante): each note
// split into pages of a fixed number of item lines, every page a detail of its own with
// "page of pages", the continuation text on all but the last and the note's totals only on
// the last, "1a. Via" on the first page printed in a run and "2a. Via" after it. Each page's
// order goes under key 13; after the last receipt, on a page of its own, the slaughter
// traceability of those orders' boxes, when they have any. At the foot of the receipt pages
// the client's payment receipt (ppFooterBand4); on the last receipt page only when nothing
// of traceability follows and the company prints it.
#pragma once

#include "platform/db/Query.h"

#include <QString>

#include <memory>

namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::edoc {

// Q_ComprovanteQuebra (:linhas): one row per note and page, ordered by note and page, with
// QUEBRA (the page), QUEBRA_FINAL (the note's last page), INICIO_SELECAO and FIM_SELECAO
// (the item rows of the page, from 1).
QString SqlComprovanteQuebra();
// Q_Comprovante (:id_nota_fiscal, :inicio, :fim): the items of a note between those rows.
QString SqlComprovanteItens();
// Q_ComprovanteRastreabilidade: per order under key 13, the slaughter date and SIF of its
// shipped boxes with their count and weight.
QString SqlComprovanteRastreabilidade();

// The payment receipt's sentence: "Recebemos de " the client " (" its CNPJ or CPF ") a
// importância de R$ " and the value with "." for thousands and "," for decimals.
QString FraseReciboPagamento(const QString& cliente, const QString& documento, double valor);
// Whether the company's delivery receipts end with the payment receipt
// (TORKA_VEN.PARAMETROS.IMPRIME_RECIBO_PGTO_ENTREGA 1).
bool ImprimeReciboPagamento(double codigoEmpresa);

// What a page of the receipt shows.
struct PaginaComprovante {
    bool continuacao = false;  // "continua na próxima página"
    bool totais = false;
    QString via;               // "1a. Via" or "2a. Via"
};
PaginaComprovante RegraPaginaComprovante(int quebra, int quebraFinal, bool detalheJaImpresso);

// The receipt over the page rows (an open Q_ComprovanteQuebra); each detail reopens the
// page's items into its item lines. The report keeps the item query it owns.
struct RelatorioComprovante {
    std::unique_ptr<report::Report> relatorio;
    std::unique_ptr<report::DataPipeline> paginas, pipelineItens, pipelineTotal, pipelineRastreabilidade;
    std::unique_ptr<db::Query> itens, total, rastreabilidade;
    int impressos = 0;  // detail bands printed in this run
    RelatorioComprovante();
    ~RelatorioComprovante();
    RelatorioComprovante(RelatorioComprovante&&) noexcept;
};
RelatorioComprovante MontaRelatorioComprovante(db::Query& quebra);

} // namespace torka::edoc
