// The modality selectors of the bank tabs with fixed lists: the items, the code each
// item writes to MODALIDADE_PAGAMENTO and the columns that go with it. Choosing an item
// gives the writes in order; the screen applies them (EscritasPermitidas keeps the
// insert-only ones to a row being inserted) and then arranges the tab.
#pragma once

#include "finance/treasury/modalities/ArranjoModalidade.h"

namespace torka::modalidades {

// What a choice does besides its writes; the screen carries these out.
enum AcaoSeletor : unsigned {
    SemAcao = 0,
    ChaveDoFornecedor = 1,     // empty CHAVE_PIX and TIPO_CHAVE from the supplier
    PaginaPix = 2,             // the bank's PIX sub-page made active
    ConfereBancoSantander = 4, // the supplier bank must be Santander (33)
    RestauraBancoSantander = 8,// the stored, supplier's or entity's bank comes back
    AvisoObservacao = 16,      // the code cannot carry the title's observation
};

struct ItemSeletor {
    const char* texto;
    const char* codigo;  // nullptr: the item writes no code (HSBC's blank)
    std::vector<EscritaArranjo> escritas;
    unsigned acoes = SemAcao;
};

struct SeletorModalidade {
    const char* nome;  // the selector control
    int banco;
    int cnab240;       // -1 any layout, 0 other than "CNAB 240", 1 "CNAB 240"
    std::vector<EscritaArranjo> antes;  // written before the item's own writes
    std::vector<ItemSeletor> itens;
    bool somenteLista = false;  // typing on the closed selector changes nothing
};

// The selectors of Banco do Brasil, Banco Real, Unibanco, Itaú, Santander, Bradesco
// CNAB 240, Citibank, Bradesco (Pagfor) and HSBC.
const std::vector<SeletorModalidade>& SeletoresModalidade();
const SeletorModalidade* SeletorDoBanco(int banco, const QString& leiaute);

// What choosing item (-1: none) writes, in order, and the actions to carry out.
struct EscolhaSeletor {
    std::vector<EscritaArranjo> escritas;
    unsigned acoes = SemAcao;
    QString codigo;  // the code written (empty: none)
};
// pagamentoFgts is the row's PAGAMENTO_FGTS (Banco Real "11" depends on it); bancoFornecedor
// its CODIGO_BANCO_FORNECEDOR (HSBC clears its own bank for "31").
EscolhaSeletor EscolheModalidade(const SeletorModalidade& seletor, int item, const QString& pagamentoFgts = QString(),
                                 double bancoFornecedor = 0);

} // namespace torka::modalidades
