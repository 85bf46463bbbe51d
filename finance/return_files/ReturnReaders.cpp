#include "finance/return_files/ReturnReaders.h"

#include <array>

namespace torka::returns {

void ProcessarRetornoCNAB240(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoCNAB240, s, l); }
void ProcessarRetornoBrasil(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoBrasil, s, l); }
void ProcessarRetornoBradescoCNAB240(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoBradescoCNAB240, s, l); }
void ProcessarRetornoHSBC(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoHSBC, s, l); }
void ProcessarRetornoItau(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoItau, s, l); }
void ProcessarRetornoReal(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoReal, s, l); }
void ProcessarRetornoSantander(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoSantander, s, l); }
void ProcessarRetornoBradesco(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoBradesco, s, l); }
void ProcessarRetornoUnibanco(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoUnibanco, s, l); }
void ProcessarRetornoSafra(ReturnScreen& s, ItemLookup& l) { runReader(readRetornoSafra, s, l); }

namespace {
const std::array<ReaderEntry, 10> kReaders = {{
    {"cnab240", "CNAB 240 (FEBRABAN)", 0, readRetornoCNAB240, ProcessarRetornoCNAB240},
    {"brasil", "Banco do Brasil CNAB 240", 1, readRetornoBrasil, ProcessarRetornoBrasil},
    {"bradesco", "Bradesco 500 posições", 237, readRetornoBradesco, ProcessarRetornoBradesco},
    {"bradescocnab240", "Bradesco Multipag CNAB 240", 237, readRetornoBradescoCNAB240,
     ProcessarRetornoBradescoCNAB240},
    {"hsbc", "HSBC CNAB 240", 399, readRetornoHSBC, ProcessarRetornoHSBC},
    {"itau", "Itaú SISPAG", 341, readRetornoItau, ProcessarRetornoItau},
    {"real", "Real CNAB 240", 356, readRetornoReal, ProcessarRetornoReal},
    {"santander", "Santander CNAB 240", 33, readRetornoSantander, ProcessarRetornoSantander},
    {"unibanco", "Unibanco", 409, readRetornoUnibanco, ProcessarRetornoUnibanco},
    {"safra", "Safra", 422, readRetornoSafra, ProcessarRetornoSafra},
}};
} // namespace

std::span<const ReaderEntry> returnReaders()
{
    return kReaders;
}

const ReaderEntry* findReader(const QString& nameOrBank)
{
    const QString key = nameOrBank.trimmed();
    bool isNumber = false;
    const int bank = key.toInt(&isNumber);
    for (const ReaderEntry& entry : kReaders) {
        if (isNumber ? entry.bank == bank && bank != 0
                     : key.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace torka::returns
