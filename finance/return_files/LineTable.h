// Where the lines of a loaded return file lie, shared by the file (ReturnFile.h) and the scan
// that finds them (LineScan.h).
#pragma once

#include "finance/return_files/LargeBlockAllocator.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace torka::returns {

// The place (offset, length) of each line of a file whose lines differ.
using LineTable = std::vector<std::pair<std::uint32_t, std::uint32_t>,
                              LargeBlockAllocator<std::pair<std::uint32_t, std::uint32_t>>>;

} // namespace torka::returns
