// The tax summary of a purchase invoice and its other taxes as the "Impostos" tab reads them,
// the regenerations of the summary by the database, the check when the editor closes and the
// ICMS-ST total of the header.
//
// The summary rows are written only by TORKA_MAT.PKG_TRIBUTACAO_ENTRADA; the tab changes only a
// row's observation. Every regeneration runs inside the caller's transaction (the save of the
// item that changed), so the item and its summary are committed together or not at all.
#pragma once

#include "platform/values/Currency.h"

#include <QString>

namespace torka::purchasing::summary {

// Q_Grid_Tributacao: the summary rows (:SEQUENCIAL_NOTA_ENTRADA, :FRETE 0 or 1), with TIPO_IMPOSTO
// "IVA" for ICMS where the company's country code is 5860.
QString SqlGridTributacao();
// Its update statement: the observation only, keyed by the old key.
QString SqlGravaObservacao();
// Q_Outra_Tributacao: the other taxes (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_PAIS, :FRETE).
QString SqlOutraTributacao();
// Its insert, update and delete statements.
QString SqlInsereOutraTributacao();
QString SqlAlteraOutraTributacao();
QString SqlExcluiOutraTributacao();

// The caption of a summary tax type, and of a kind of taxation (kind 5 keeps its own text:
// empty here).
QString TextoTipoImposto(int codigoTipoImposto, int codigoPaisEmpresa);
QString TextoTributacao(int codigoTipoTributacao);

// The country code (TORKA_FIS.PAIS.CODIGO_PAIS) of the invoice's company.
int CodigoPaisNota(double codigoEmpresa);

// GERA_TRIBUTACAO_RESUMIDA: after a cattle-species or customer-return item is written.
void GeraTributacaoResumida(double sequencialNota);
// GERA_TRIB_GADO_AVULSA: after a free-description item is written.
void GeraTribGadoAvulsa(double sequencialNota, double codigoEmpresa);
// VALIDAR_NOTA_IMPOSTO: when the editor closes after a summary row was changed.
void ValidaNotaImposto(double sequencialNota);
// TORKA_VEN.PKG_DEVOLUCAO_CLIENTE.ATUALIZAR_NOTA: a customer return's items into its invoice.
void AtualizaNotaDevolucao(double idDevolucaoCliente, double sequencialNota);
// SOMAICMSST: the invoice's ICMS-ST over its product items.
torka::Currency SomaIcmsSt(double sequencialNota);

} // namespace torka::purchasing::summary
