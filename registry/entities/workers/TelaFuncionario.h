// What both worker editors (the employee's and the outside worker's) do the same way on their
// screens: the look-up fields searched with their button or F3 and described on exit, a refusal
// shown with the focus put back, and the dependants' tab with its editor.
#pragma once

#include "registry/entities/EntidadeRegras.h"

class QWidget;

namespace torka::registry {

class CadastroFuncionario;
class DependentesFuncionario;

// Wires every data edit of tela bound to a look-up column of ConsultasFuncionario: its exit, and
// the search button beside it (named after the field, or "sb_" and the column) with F3.
void LigaConsultasFuncionario(QWidget& tela, CadastroFuncionario& funcionario);

// The refusal's message in its kind of dialog, then the focus on foco.
void MostraRecusa(const Recusa& recusa, QWidget* foco = nullptr);

// The dependants' tab: "&Adiciona" (SpeedButton21), "&Modifica" (SpeedButton23 and a double
// click on DBGrid1) and "&Exclui" (SpeedButton22), with the dependant editor.
void LigaDependentesFuncionario(QWidget& tela, DependentesFuncionario& dependentes);

} // namespace torka::registry
