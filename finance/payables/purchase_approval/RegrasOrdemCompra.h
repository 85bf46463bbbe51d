// The rules of the purchase-order approval that need no window: the order and item
// colours, the buttons of the focused order and item, an item's total after a quantity
// change, the signers' text after a signature, the request range of the history search
// and the consumption block of the history report.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace torka::payables::compras {

// --- colours ---------------------------------------------------------------------------
// What Q_Cores gives for an order: its own APROVADO (null while signatures are missing),
// its items approved or pending, its refused items, and the latest signature record's
// situation ("PE" without one).
struct FigurasCor {
    bool OrdemDecidida = false;
    int ItensAprovados = 0;
    int ItensNaoAprovados = 0;
    QString Situacao;
};

enum class CorOrdem { Preto, Azul, Roxo, Vermelho };

CorOrdem CorDaOrdem(const FigurasCor& f);
QColor Cor(CorOrdem c);
// The item's text colour: red when refused (APROVADO 0), black otherwise.
QColor CorDoItem(bool itemRecusado);

// --- buttons ---------------------------------------------------------------------------
// What the focused order and item give the buttons.
struct EstadoTela {
    bool Consulta = false;          // opened by the worklist: nothing is written
    bool ListaVazia = true;
    QString TipoOrdem;              // "PC" or "DI"
    bool OrdemSemItens = true;
    bool ItemFocadoRecusado = false; // the focused item's APROVADO is 0
    bool FornecedorExiste = false;
};

struct BotoesOrdem {
    bool Aprovar = false;         // B_AP_ORDEM
    bool NaoAprovar = false;      // B_NA_ORDEM
    bool Cotacao = false;         // b_cotacao
    bool ItemNaoAprovarVisivel = false;  // b1
    bool ItemNaoAprovar = false;
    bool ItemAprovarVisivel = false;     // b_NaoAprovarItens
    bool ItemAprovar = false;
    bool Modifica = false;        // b_AlteraQtde
    bool Detalhes = false;        // b_fornecedor
};

// The buttons for the focused order and item. Outside the consultation an order may be
// signed or refused and its focused item decided or changed; in the consultation every
// writing button is disabled, the views stay.
BotoesOrdem RegrasBotoes(const EstadoTela& e);

// --- order list after a signature --------------------------------------------------------
// The signers' text after the user signed: the old text, "; " and the user.
QString NomesAposAssinatura(const QString& nomes, const QString& usuario);

// --- request range of the history search -------------------------------------------------
// A bound of the range from the year and number edits; empty edits give the open bound.
struct LimiteSolicitacao {
    long long Ano = 0;
    long long Numero = 0;
};
LimiteSolicitacao LimiteInicial(const QString& ano, const QString& numero);
LimiteSolicitacao LimiteFinal(const QString& ano, const QString& numero);
// The number formed by the year's digits followed by the number's (SEQUENCIAL_SOLICITACAO).
long long SequencialSolicitacao(long long ano, long long numero);

// --- consumption block of the history report ---------------------------------------------
struct ConsumoMes {
    QString Mes;   // "MON/YYYY"
    double Quantidade = 0;
};
struct BlocoConsumo {
    QString Texto;   // "MON/YYYY: 1.234,00 - ..." (newest first)
    double Media = 0;
    int Meses = 0;
};
// The block from Q_Mes's rows (newest first): at most six months, each once; the average
// is the listed months' sum divided by six, the months without movement counting as zero.
BlocoConsumo MontaConsumo(const std::vector<ConsumoMes>& meses);

} // namespace torka::payables::compras
