// The NF-e issued in EPEC contingency that the authority has not authorised yet: their list,
// and the regeneration of a note's fiscal data from its source document before it is sent
// again (TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE and PKG_ITEM_NOTA.GERAR_ITEM_NFE for each item of
// the source, by origin), in one transaction inside the replication mode, which is switched
// off again whether the regeneration succeeded or failed.
#pragma once

#include <QString>

#include <span>

namespace torka::edoc {

// The list (Q_Nota): notes in EPEC (mode 4) in state "P" or "R", and the notes handled in this
// screen (TORKA.CLAUSULA_IN key 2).
extern const char* const kSqlNotasEPEC;

inline constexpr int kChaveSelecaoEPEC = 1;
inline constexpr int kChaveTratadasEPEC = 2;

// The items of a note's source document for an origin, by the note's source key (:NOTA).
struct ItensOrigem {
    const char* origem;
    const char* sql;
};
std::span<const ItensOrigem> TabelaItensOrigem();

// Regenerates the note's fiscal data; database errors are raised after the rollback.
void RegeneraNFe(double id_nota_fiscal);

} // namespace torka::edoc
