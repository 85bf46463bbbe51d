// The ten payment return readers, one per bank export, and the table that
// finds a reader by its name or bank code (for the host's bank field and its
// command-line job).
#pragma once

#include "finance/return_files/ReturnRun.h"

#include <span>

namespace torka::returns {

ReturnResult readRetornoCNAB240(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoBrasil(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoBradescoCNAB240(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoHSBC(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoItau(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoReal(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoSantander(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoBradesco(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoUnibanco(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);
ReturnResult readRetornoSafra(const ReturnFile& file, ItemLookup& lookup, int modoRetorno,
                                RowSink* sink = nullptr);

// The routines behind the exports: one run on the host's return screen.
void ProcessarRetornoCNAB240(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoBrasil(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoBradescoCNAB240(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoHSBC(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoItau(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoReal(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoSantander(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoBradesco(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoUnibanco(ReturnScreen& screen, ItemLookup& lookup);
void ProcessarRetornoSafra(ReturnScreen& screen, ItemLookup& lookup);

struct ReaderEntry {
    const char* name;        // "cnab240", "brasil", "bradescocnab240", "hsbc", ...
    const char* title;       // shown to the user
    int bank;                // FEBRABAN code of the bank (0 for the generic reader)
    ReaderFunction read;
    void (*process)(ReturnScreen& screen, ItemLookup& lookup);
};

std::span<const ReaderEntry> returnReaders();
// By name (case-insensitive) or by bank code; the first entry of a bank wins
// (Bradesco's 500-position reader before its CNAB 240 one). Null when none.
const ReaderEntry* findReader(const QString& nameOrBank);

} // namespace torka::returns
