#include "finance/return_files/ReturnLayout.h"

#include <stdexcept>
#include <string>

namespace torka::returns {

const layouts::Field& fieldOf(const layouts::RecordLayout& layout, std::string_view name)
{
    if (const layouts::Field* f = layout.find(name))
        return *f;
    throw std::logic_error(std::string(layout.name) + " has no field " + std::string(name));
}

} // namespace torka::returns
