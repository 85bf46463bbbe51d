// The statement of the receivable title list (Q_Titulo_Receber): every title of the
// companies the user may see with the names, amounts and boleto state the list and the
// editor show, and the optional blocks a search switches on: one field criterion out of
// 22, the state blocks (open, not yet due, overdue, settled), the user's own titles and
// one company. The criteria and the operators are a table; a search value is always
// bound to its criterion's parameter, never written into the statement.
//
// Besides the blocks the statement echoes its caller parameters (P_HOJE, P_CHAVE,
// P_EMPRESA, P_ABERTO, P_LIQUIDADO, P_VENCIDO, P_USUARIO), so that a screen that opens
// one title can set CHAVE, EMPRESA and the three state switches whatever blocks are on.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace torka::db {
class Query;
}

namespace torka::receivables {

// How a criterion's typed value is bound.
enum class ValorCriterio {
    Texto,          // trimmed, in the chosen letter case
    Numero,         // a number; an invalid one raises EConvertError
    NumeroOuZero,   // a number; 0 when the text is not one
    Data,           // dd/mm/yyyy; an invalid one raises EConvertError
    TextoSemCaixa,  // trimmed only ("Boleto Gerado")
    Periodo,        // the two period dates
};

// Which operators a field offers.
enum class OperadoresCriterio { Todos, Comparacao, Entre };

struct CriterioLista {
    int numero;
    const char* legenda;     // the item of the field box
    const char* condicao;    // the comparison, "==" standing for the operator
    const char* parametro;   // without the colon
    ValorCriterio valor;
    OperadoresCriterio operadores;
};

// The 22 field criteria, by number (index of the field box).
const std::vector<CriterioLista>& CriteriosLista();
// The operators a criterion offers, in the operator box's order.
QStringList OperadoresDoCriterio(int numero);

// The letter case applied to a text value.
enum class CaixaTexto { Maiusculas, Minusculas, Identico };

// What a search asks for.
struct FiltroLista {
    int criterio = 0;           // field box index
    QString operador = QStringLiteral("Contendo");
    QString texto;              // the search text (empty: no field criterion)
    CaixaTexto caixa = CaixaTexto::Maiusculas;
    DateTime dataInicial, dataFinal;  // criterion 21
};

// The statement as loaded (sql_anterior), all blocks in their switchable form.
QString SqlListaTitulos();

// "sim" → "Sim", "não"/"nao" → "Não" for the field "Boleto Gerado"; other texts as they are.
QString NormalizaBoletoGerado(const QString& texto);

// The state blocks the three switches choose ("S"/"N" each).
QStringList BlocosDeSituacao(const QString& aberto, const QString& liquidado, const QString& vencido);

// Builds the statement of one opening (the before-open event): every block off, HOJE and
// USUARIO set, then U (when restringeUsuario), E (EMPRESA not 0), either criterion 01 by
// key (CHAVE not 0; the state switches ignored) or the state blocks, the field criterion
// of filtro (when its text is not empty, or it is the period) with its value bound, and
// the ordering. The caller parameters EMPRESA, CHAVE, ABERTO, LIQUIDADO, VENCIDO are read
// from the query. Returns the operator in force ("=" when the key chose the title).
QString PreparaConsulta(db::Query& query, const FiltroLista& filtro, bool restringeUsuario,
                        const QString& ordenacao, DateTime hoje, const QString& usuario);

// The ORDER BY list of sorted grid columns: "FIELD ASC" or "FIELD DESC " joined by ",".
// Only the columns the list grid shows are taken; any other name is left out.
// PreparaConsulta refuses an ordering not built this way.
QString OrdenacaoDasColunas(const std::vector<std::pair<QString, bool>>& colunasDescendentes);

// The companies the user may see (TORKA.PERMISSAO_EMPRESA), each shown as "(" + the
// two-digit code + ") " + name, ordered by that text: the company look-ups of the
// receivable screens.
std::vector<std::pair<int, QString>> EmpresasPermitidas();

} // namespace torka::receivables
