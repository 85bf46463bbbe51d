// What both worker editors (the employee's and the outside worker's) do the same way on their
// screens: the look-up fields searched with their button or F3 and described on exit, a refusal
// shown with the focus put back, the dependants' tab with its editor, the caption, the photo
// and signature loaded from a file, and the close question.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <functional>

class QWidget;

namespace torka::ui {
class DBImage;
class Form;
}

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

// The editor's caption: titulo ("Funcionário", "Terceiro"), ": " and, for a new row, the
// entity's code and name, else the worker's code and name.
QString LegendaFuncionario(const QString& titulo, const CadastroFuncionario& funcionario);

// The photo (foto) or the signature chosen in a file dialog and written to the worker row (a
// pending row saved first), then shown in imagem; a refusal is shown.
void EscolheImagemFuncionario(QWidget& tela, CadastroFuncionario& funcionario, ui::DBImage* imagem, bool foto);
// The stored photo into imagem (nothing without one).
void MostraFotoFuncionario(const CadastroFuncionario& funcionario, ui::DBImage* imagem);

// The close question of a worker editor: while its row is pending (not dismissed, not a past
// contract), "Deseja gravar os dados?" with Yes (grava decides whether it may close), No
// (the typing dropped) and Cancel (it stays).
void PerguntaAoFecharFuncionario(ui::Form& tela, CadastroFuncionario& funcionario, bool historico,
                                 const std::function<bool()>& grava, bool& podeFechar);

// A grid's pop-up menu whose items click the tab's buttons while these are enabled: "&Adiciona"
// (Insert), "&Modifica" (Alt+Enter; disabled when modifica is null) and "&Exclui" (Ctrl+Del).
void MenuDaGradeFuncionario(QWidget& tela, const char* grade, const char* adiciona, const char* modifica, const char* exclui);

} // namespace torka::registry
