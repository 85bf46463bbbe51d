// The customer duplicata print routines the configuration value imprime_duplicata names. A name
// is looked up, case-blind, in this fixed registry of the library's own routines, never among
// the program's symbols; any other name prints nothing and is reported.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torka::edoc {

// Prints the duplicatas of the notes under TORKA.CLAUSULA_IN key 8 for the manager screen that
// asks (the server manager or the kit screen).
using RotinaDuplicata = std::function<void(QWidget* gerenciador)>;

// The three names the manager accepts besides "PADRAO".
bool LayoutDuplicataHomologado(const QString& nome);
// The routine of the name; null for an empty name or one the library does not have.
const RotinaDuplicata* RotinaDeDuplicata(const QString& nome);
void RegistraRotinaDuplicata(const QString& nome, RotinaDuplicata rotina);
void RemoveRotinaDuplicata(const QString& nome);

// Step of the documents button for the duplicatas of key 8: "PADRAO" runs padrao; a homologated
// name runs its routine of the registry ("Não foi possível executar a impressão da(s)
// duplicata(s)!" when it has none); blank prints nothing; any other value warns and answers
// false (the button stops).
bool ImprimeDuplicatas(const QString& imprimeDuplicata, QWidget* gerenciador, const std::function<void()>& padrao,
                       const std::function<void(const QString& texto, bool erro)>& mensagem);

} // namespace torka::edoc
