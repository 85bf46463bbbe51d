// The statements of the manager screen's list queries and of the selection query. Each list
// begins with the mark column SEL (1 = selected), which only the screen edits.
#pragma once

namespace torka::edoc::sql {

extern const char* const kNFe;             // :ID_NOTA_FISCAL
extern const char* const kRomaneio;        // the loads under TORKA.CLAUSULA_IN key 14
extern const char* const kOrdemCompra;     // :ID_ORDEM_COMPRA_GADO
extern const char* const kCte;             // key 15
extern const char* const kViagem;          // key 14
extern const char* const kViagemCteNfe;    // :SEQUENCIAL_ROMANEIO
extern const char* const kVerificaFatNFeCTe;  // :SEQUENCIAL_ROMANEIO
extern const char* const kMDFe;            // key 16
extern const char* const kNFSe;            // :ID_NOTA_FISCAL, the key
extern const char* const kNotasDestinadas; // :ID_NOTA_FISCAL
extern const char* const kNFeSelecionada;  // key 1
extern const char* const kCTeSelecionado;  // key 1
extern const char* const kParametrosVendas;  // :CODIGO_EMPRESA

} // namespace torka::edoc::sql
