// What the library's ten return exports do: take the host's reference to its
// return screen and run the bank's reader with the look-ups on the library's
// main connection ("Data_Base"). Errors reach the host as exceptions.
#pragma once

#include "finance/return_files/ReturnRun.h"

#include <memory>

namespace torka::returns {

// The item look-ups on the main connection "Data_Base" (connecting it when needed).
std::unique_ptr<ItemLookup> MainConnectionLookup();

// formRef: the address of the host's variable that refers to its return screen.
void RunReturnExport(void (*process)(ReturnScreen&, ItemLookup&), ReturnScreen** formRef);

} // namespace torka::returns
