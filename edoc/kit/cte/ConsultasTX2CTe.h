// The kit-mode CT-e's main TX2 queries; the groups after it are the shared ones of
// edoc/server/cte/ConsultasGruposCTe.h. Each query's column aliases are the TX2 field names and
// its last column is a key that never becomes a line (the TX2 column writer of
// edoc/server/TX2.h). Both take "id_cte", the main one also "hashCSRT". The layout branches are chosen by the CT-e's versao_modal: "4.00",
// "3.00" or any other value (the oldest layout, announced as "2.00").
#pragma once

namespace torka::edoc::kit::sql {

// The main block (incluirCTe ... salvarCTe).
extern const char* const kTagsCTe;
extern const char* const kDatasCTe;

} // namespace torka::edoc::kit::sql
