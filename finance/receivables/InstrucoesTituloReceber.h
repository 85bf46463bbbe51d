// The collection instructions of a receivable title (the editor's tab "Instruções"): the
// rows of TORKA_FIN.INSTRUCAO_TITULO with their instruction, remittance, return, visa and
// approval, in a cached-update query, and the rules around them without a screen: the
// defaults of a new line, the checks before a line is saved (code, the user's permission
// on the instruction, kind "I" entered elsewhere, lines of a financial return, the
// complement), the checks before one is deleted (the user's right to delete instructions,
// his permission on it, the newest-first order of the instructions that write title data,
// lines of a financial return), which buttons a row allows, and the "L" and "T" locks.
// A refused check raises ETituloRecusado with the system's message and box.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

namespace torka::receivables {

// Whether the title has an instruction whose CAMPO_MODIFICACAO is campo (upper-cased).
bool PossuiInstrucaoCampo(double titulo, const QString& campo);

struct BotoesInstrucao {
    bool exclui = false;
    bool modifica = false;
};

class InstrucoesTituloReceber {
public:
    InstrucoesTituloReceber();

    db::Query Q_Instrucao{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Instrucao;
    db::DataSource DSQ_Instrucao_Titulo{&Q_Instrucao};

    // Opens the title's lines (by DATA_CRIACAO, key).
    void Abre(double titulo);
    // A new line with its key, title, user and the server's date.
    void Novo();
    // Posts, applies and commits the pending line (its checks run before the post).
    void Grava();
    // Deletes the current line after its checks, in one transaction.
    void Exclui();

    // The buttons of the current row (consulta: the list is in consultation mode).
    BotoesInstrucao Botoes(bool consulta) const;
    // The save checks of the current line; complementoExigido: the line editor's complement
    // takes input (the instruction takes a complement).
    void ConfereAntesDeGravar(bool complementoExigido);
    // The delete checks of the current line, the user's rights first.
    void ConfereAntesDeExcluir();

    // Whether the instruction takes a complement (COMPLEMENTO 1).
    static bool TemComplemento(double codigo);

private:
    double titulo_ = 0;
};

} // namespace torka::receivables
