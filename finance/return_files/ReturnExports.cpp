#include "finance/return_files/ReturnExports.h"

#include "finance/return_files/ReturnLookups.h"
#include "platform/db/Database.h"

namespace torka::returns {

std::unique_ptr<ItemLookup> MainConnectionLookup()
{
    db::Database& database = db::Database::ByName(QStringLiteral("Data_Base"));
    database.session();  // connects when the host has not attached its session yet
    return std::make_unique<DbItemLookup>(database.Handle());
}

void RunReturnExport(void (*process)(ReturnScreen&, ItemLookup&), ReturnScreen** formRef)
{
    if (!formRef || !*formRef)
        throw Exception(QStringLiteral("Tela de retorno não informada."));
    const std::unique_ptr<ItemLookup> lookup = MainConnectionLookup();
    process(**formRef, *lookup);
}

} // namespace torka::returns
