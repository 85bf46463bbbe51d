// The statements of the sanitary certificate and transit guide dialog: the note's lines as the
// forms list them (and the variant with the product's SIF code), the company's print defaults,
// whether the company's data goes on the form, and whether the note carries edible products.
#pragma once

#include <QString>

namespace torka::edoc::certificados::consultas {

// The note's lines grouped by product (:NOTA_SAIDA is the note's key; only notes in "I").
QString Relatorio();
// The same without the issue date and with CODIGO_PRODUTO_SIF (product code "/" company SIF).
QString RelatorioQuintera();
// SERIE, GRAUS, VIAS and INFORMAR_NUMERO_SIF of the company (:CODIGO_EMPRESA).
QString ParametroImpressao();
// IMPRIME_DADOS_CERTIFICADO of the company (:CODIGO_EMPRESA).
QString VerificaImprimeDados();
// COMESTIVEL (1 edible) of the note's products (:NOTA_SAIDA is the note's number).
QString ProdutoComestivel();
// The SIF of the company (:CODIGO_EMPRESA).
QString SifEmpresa();

} // namespace torka::edoc::certificados::consultas
