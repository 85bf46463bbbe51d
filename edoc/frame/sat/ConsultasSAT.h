// The statements of the SAT coupons: the coupon's and the point of sale's settings, the three
// tag queries of the coupon's TX2 (header, items, payments) and the coupon row's updates.
//
// The tag queries' aliases are the CF-e layout's tag names with their field ids; each query
// ends with the column FIM, where the tags of a row end.
#pragma once

namespace torka::edoc::sat {

// The coupon with its point of sale, the company's SAT parameters and the customer's address
// (:id_cupom).
extern const char* const kSqlCupomPDV;
// The SAT settings of one point of sale (:sequencial_pdv).
extern const char* const kSqlParametroPDV;
// The coupon's header tags (:P_ID_CUPOM).
extern const char* const kSqlTagsSAT;
// One row of tags per item, in the order the items were rung up (:P_ID_CUPOM).
extern const char* const kSqlTagsSatItem;
// One row of tags per payment: the card payments of the terminal that were not cancelled, the
// typed-in ones and the cash with the change (:P_ID_CUPOM).
extern const char* const kSqlTagsRecebCupom;
// The coupon's TX2 (:P_TXT2, :P_ID_CUPOM).
extern const char* const kSqlGravaTX2;
// The coupon's outcome, only when its state changes (:P_SITUACAO, :P_CHAVE, :P_NUMERO,
// :P_SERIE, :P_DATA_EMISSAO as "dd/mm/yyyy hh:mm:ss", :P_ID_CUPOM).
extern const char* const kSqlAtualizaSituacao;
// The SAT server's log-in of the point of sale's company, sealed (:sequencial_pdv).
extern const char* const kSqlServidorSAT;

} // namespace torka::edoc::sat
