// The queries of the RPS of a service invoice: its layout rows (standard and itemised), the
// print data's titles, the instalments and the services. Each takes :ID_NOTA_FISCAL; the
// layout rows also :DADOS_IMPRESSAO and the company's :INSCRICAO_MUNICIPAL. The last column of
// each layout or service row is its key and is never written.
#pragma once

namespace torka::edoc::sql {

extern const char* const kTagsNFSe;
extern const char* const kTagsNFSeMunicipal;
extern const char* const kDadosImpressaoNFSe;
extern const char* const kFaturaNFSe;
extern const char* const kItensNFSeMunicipal;

} // namespace torka::edoc::sql
