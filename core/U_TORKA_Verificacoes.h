// Checks of the global routine unit that need no database: the general check
// digit of a boleto bar code as the payment files compute it, the NF-e access
// key against the typed invoice data, and the state registration (inscrição
// estadual) through the outside validation module.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>

namespace torka {

// General check digit of a boleto bar code, lenient form: the trimmed text cut
// to 44 characters and filled on the right with "0" up to 44; a character that
// is not a digit counts 0. Same weights as DigitoGeralCodigoBarras (U_Rotinas.h).
int CalculaDigitoCodigoBarras(const QString& codigoBarras);

// The problems found between a 44-digit NF-e access key and the typed invoice
// data, each ending with a line break; empty when the key agrees. Raises
// EConvertError when a compared part of the key is not numeric.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpjCpf,
                          DateTime dataEmissao, int modelo, int serie, int numero,
                          const QString& cnpjCpfAlternativo);

// 0 for "ISENTO"; otherwise the result of the state-registration module for the
// registration without dots: 1 means not valid (callers show "A Inscrição
// Estadual não é válida !"). The module is loaded by full path from the
// library's own folder (see ModuloInscricaoEstadual). Raises torka::Exception
// "ValidacaoIE.Dll Checagem Inscrição Estadual não carregada" when it cannot be
// loaded; a module without the entry point gives 0.
int ChecaInscricaoEstadual(const QString& inscricao, const QString& uf);

// Full path of the state-registration module: the library's own folder +
// "libValidacaoIE.so". A test or an installation may point elsewhere (the path
// must be absolute; an empty text restores the default).
QString ModuloInscricaoEstadual();
void DefineModuloInscricaoEstadual(const QString& caminhoAbsoluto);

} // namespace torka
