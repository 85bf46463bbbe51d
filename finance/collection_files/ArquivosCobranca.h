// The collection files of banks 341 and 653 (CNAB 400) and 104 (CNAB 240 and 400):
// their writers and readers, handed to the banks' rule classes by
// RegistrarArquivosCobrancaBancos, which the library's start-up calls.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"

#include <QStringList>

namespace torka::cobranca {

using boletos::TgbCobranca;

// Hands the writers and readers over to the rule classes of 341, 653 and 104; once.
void RegistrarArquivosCobrancaBancos();

// Raises what writing the remittance of the collection's titles would raise for the
// numbers of its records (the sequence of each record, the counts of the trailers) that do
// not fit the bank's layout, before any title is read. A bank or layout without such
// numbers passes.
void ConfereNumeracaoRemessa(const QString& codigoBanco, const TgbCobranca& ACobranca);

// The rules of the banks, each reached through the engine's dispatch. Exposed for the
// tests of the layouts.
bool GerarRemessaItau400(const QString& codigoBanco, TgbCobranca& ACobranca, boletos::TgbLinhasRemessa& Remessa);
void ConfereNumeracaoItau400(const TgbCobranca& ACobranca);
bool LerRetornoItau400(const QString& codigoBanco, TgbCobranca& ACobranca, const QStringList& Retorno);
bool GerarRemessaCaixa(TgbCobranca& ACobranca, boletos::TgbLinhasRemessa& Remessa);
void ConfereNumeracaoCaixa(const TgbCobranca& ACobranca);
bool LerRetornoCaixa(TgbCobranca& ACobranca, const QStringList& Retorno);

} // namespace torka::cobranca
