// The statements of the manager screen's list queries and of the selection query. Each list
// begins with the mark column SEL (1 = selected), which only the screen edits.
#pragma once

// The closed manifests of a load (its master load when it has one) and those whose documents
// name the trip row (ID_CTE_VIAGEM, 0 for none): the condition on TORKA_FIS.MDFE M of both
// managers' trip look-up.
#define EDOC_MDFE_DA_VIAGEM                                                                                               \
    "M.SITUACAO_ENCERRAMENTO = 'F' AND (M.SEQUENCIAL_ROMANEIO = (SELECT NVL(MAX(R.SEQUENCIAL_ROMANEIO_MESTRE), "          \
    ":SEQUENCIAL_ROMANEIO) FROM TORKA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) "               \
    "OR M.ID_MDFE IN (SELECT D.ID_MDFE FROM TORKA_FIS.MDFE_DOCUMENTO D WHERE :ID_CTE_VIAGEM <> 0 "                      \
    "AND D.ID_CTE = :ID_CTE_VIAGEM)) "

namespace torka::edoc::sql {

extern const char* const kNFe;             // :ID_NOTA_FISCAL
extern const char* const kRomaneio;        // the loads under TORKA.CLAUSULA_IN key 14
extern const char* const kOrdemCompra;     // :ID_ORDEM_COMPRA_GADO
extern const char* const kCte;             // key 15
extern const char* const kViagem;          // key 14
extern const char* const kViagemCteNfe;    // :SEQUENCIAL_ROMANEIO
extern const char* const kVerificaFatNFeCTe;  // :SEQUENCIAL_ROMANEIO
extern const char* const kMDFe;            // key 16
extern const char* const kMDFeRomaneioViagem;  // :SEQUENCIAL_ROMANEIO, :ID_CTE_VIAGEM, none marked
extern const char* const kNFSe;            // :ID_NOTA_FISCAL, the key
extern const char* const kNotasDestinadas; // :ID_NOTA_FISCAL
extern const char* const kNFeSelecionada;  // key 1
extern const char* const kCTeSelecionado;  // key 1
extern const char* const kParametrosVendas;  // :CODIGO_EMPRESA

} // namespace torka::edoc::sql
