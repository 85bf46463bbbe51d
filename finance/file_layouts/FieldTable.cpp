#include "finance/file_layouts/FieldTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace torka::layouts {

const Field* RecordLayout::find(std::string_view fieldName) const
{
    for (const Field& f : fields)
        if (f.name == fieldName && f.source == Source::Value)
            return &f;
    for (const Field& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

std::string describeLayoutFaults(const RecordLayout& layout)
{
    std::string faults;
    auto fault = [&](const Field& f, const std::string& what) {
        faults += std::string(layout.name) + ", " + std::string(f.name) + " (" +
                  std::to_string(f.pos) + "-" + std::to_string(f.last()) + "): " + what + "\n";
    };
    std::vector<const Field*> ordered;
    for (const Field& f : layout.fields)
        ordered.push_back(&f);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Field* a, const Field* b) { return a->pos < b->pos; });
    int next = 1;
    for (const Field* f : ordered) {
        if (f->width <= 0)
            fault(*f, "sem largura");
        if (f->pos < next)
            fault(*f, "sobrepõe o campo anterior");
        else if (f->pos > next)
            fault(*f, "deixa as posições " + std::to_string(next) + "-" + std::to_string(f->pos - 1) +
                          " sem campo");
        if (f->last() > layout.length)
            fault(*f, "passa do tamanho do registro (" + std::to_string(layout.length) + ")");
        if (f->source == Source::Constant && static_cast<int>(f->constant.size()) != f->width)
            fault(*f, "constante de tamanho diferente da largura");
        if (f->source == Source::Constant && f->numeric() &&
            !std::all_of(f->constant.begin(), f->constant.end(), [](char c) { return c >= '0' && c <= '9'; }))
            fault(*f, "constante numérica com caracteres que não são dígitos");
        next = std::max(next, f->last() + 1);
    }
    if (next != layout.length + 1 && next <= layout.length)
        faults += std::string(layout.name) + ": posições " + std::to_string(next) + "-" +
                  std::to_string(layout.length) + " sem campo\n";
    return faults;
}

std::string describeReadingFaults(const RecordLayout& layout)
{
    std::string faults;
    auto fault = [&](const Field& f, const std::string& what) {
        faults += std::string(layout.name) + ", " + std::string(f.name) + " (" +
                  std::to_string(f.pos) + "-" + std::to_string(f.last()) + "): " + what + "\n";
    };
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const Field& f = layout.fields[i];
        if (f.width <= 0)
            fault(f, "sem largura");
        if (f.pos < 1 || f.last() > layout.length)
            fault(f, "fora do registro (" + std::to_string(layout.length) + ")");
        if (f.source == Source::Constant && static_cast<int>(f.constant.size()) != f.width)
            fault(f, "constante de tamanho diferente da largura");
        for (std::size_t j = 0; j < i; ++j)
            if (f.source == Source::Value && layout.fields[j].source == Source::Value && layout.fields[j].name == f.name)
                fault(f, "nome repetido");
    }
    return faults;
}

} // namespace torka::layouts
