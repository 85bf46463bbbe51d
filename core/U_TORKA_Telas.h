// U_TORKA's routines that work with the screens: the audit log of user actions, the permission
// check of the print dialogs, the check-box preferences of a user per screen, switching a
// screen's controls between editable and read-only in one call, focusing a control on a hidden
// page, ordering a tool bar's buttons and exporting a grid to a spreadsheet file.
#pragma once

#include "platform/values/Variant.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

class QTableView;

namespace torka::ui {
class ToolBar;
class CxGridDBTableView;
class DBGrid;
class DatasetModel;
}

namespace torka {

// Set by the create handlers of the list-form bases and never cleared: the audit log is
// written only after some list form was created.
extern bool LogAuditoriaAtivo;

// Writes one row of TORKA.LOG_TORKA (USER, sysdate, Form, Acao, Log) when the configuration
// "ativa_log_auditoria" is 0 (a Null value is not), the database user is not the schema owner
// "TORKA" and LogAuditoriaAtivo is set. An error of the insert is swallowed; the row is
// committed by itself when no transaction is open, and otherwise becomes part of the caller's
// transaction (it is never committed for the caller).
void GravaLogAuditoria(const QString& Log, const QString& Acao, const QString& Form);

// The current user's permission for an action of a screen, from the rights of the session:
// the user must be allowed in the current company, and an action that inserts, changes or
// deletes ("insert"/"inserir"/"incluir", "update"/"alterar"/"editar", "delete"/"excluir")
// must not be forbidden to the user in that company.
bool TemPermissao(const QString& Acao, const QString& NomeForm);

// The states of the check boxes inside Grupo (at any depth) as the text of an INI file, one
// section per check box with "Checked" = "True"/"False", kept in TORKA.PREFERENCIA_USUARIO
// under the database user and the form name (one row per user and form).
void GravaPreferenciasUsuario(const QString& Form, QWidget* Grupo);
// Restores them; the stored text is also written to PastaTemporaria() + Form + ".INI". A
// missing row restores nothing; a value that is no Boolean leaves its check box as it is.
void CarregaPreferenciasUsuario(const QString& Form, QWidget* Grupo);
// The INI text of the check boxes inside Grupo, and its reading back (for both routines).
QString PreferenciasComoIni(QWidget* Grupo);
void AplicaPreferenciasIni(const QString& Ini, QWidget* Grupo);

// Walks the children of Container: a plain or data-aware edit becomes read-only when Habilita
// is false; the other edits, buttons, check boxes, radio groups, date and lookup edits and
// grids are enabled or disabled.
void HabilitaControles(QWidget* Container, bool Habilita);
// The enabled and read-only states of every control under the containers, recorded before
// HabilitaControles locks a screen that is shown again for the next record, and given back
// by Restaura (a control destroyed meanwhile is skipped).
class EstadoControles {
public:
    void Grava(std::initializer_list<QWidget*> Containers);
    void Restaura();
    bool Vazio() const { return estados_.empty(); }

private:
    struct Estado {
        QPointer<QWidget> controle;
        bool habilitado;
        bool somenteLeitura;
    };
    std::vector<Estado> estados_;
};
// Modo 0 makes edits read-only (with the menu colour, out of the tab order, still enabled) and
// disables buttons, check boxes and radio groups; Modo 1 enables everything; other values make
// edits editable and disable the buttons. A container with exactly one child is not walked.
void HabilitaEdicaoControles(QWidget* Container, int Modo);
// Only for controls whose class is exactly one of the edit classes (a subclass does not count).
void HabilitaEdicaoControle(QWidget* Controle, bool Edita);
void HabilitaControle(QWidget* Controle, bool Edita);

// Makes a control visible and focused: each tab sheet above it becomes its page control's
// active page, from the outermost down.
void FocaControle(QWidget* Controle);

// Lays out the tool bar's controls by their tags 0 .. n-1; an invisible control keeps its place
// and takes no width; tags out of range or repeated are not moved.
void OrdenaToolBar(ui::ToolBar* ToolBar);

// The save dialog of a grid export ("Exportar dados do grid", *.xlsx / *.xls); a name typed
// without an extension gets ".xlsx". An existing file is replaced only after "Arquivo já
// existe. Deseja substituí-lo?" is answered Yes. Empty when cancelled.
QString SelecionaArquivoExcel();

// What a spreadsheet writer is handed: the visible columns' titles and every row's values.
struct TabelaExportada {
    QStringList Titulos;
    int Linhas = 0;
    std::function<Variant(int linha, int coluna)> Valor;
};
// Writes the table to a spreadsheet file in the format "xlsx" (or "xls", the old one); installed
// by the report engine.
using EscritorPlanilha =
    std::function<void(const TabelaExportada& tabela, const QString& arquivo, const QString& formato)>;
void DefineEscritorPlanilha(EscritorPlanilha escritor);

// Exports every row of a grid's model to the file chosen, the columns the view shows with the
// model's titles, ".XLSX" and ".XLS" through the installed writer; another extension raises
// "Extensão de arquivo não suportada!". Ends with "Exportação do grid concluída.". The grid
// pack's view and the plain data grid both go through it.
void ExportaGridExcel(QTableView* Vista, ui::DatasetModel* Modelo);
void ExportaGridExcel(ui::CxGridDBTableView* Grid);
void ExportaGridExcel(ui::DBGrid* Grid);

} // namespace torka
