// The kinds of write-off type a receipt of receivable titles accepts (TIPO of
// TORKA_FIN.TIPO_BAIXA): the name the search shows, whether several titles are
// settled together, and the road the settlement takes.
#pragma once

#include <QString>

namespace torka::receivables::receipts {

enum class CaminhoBaixa {
    Cheque,      // post-dated cheques
    Banco,       // one bank movement for the titles
    UmTitulo,    // the screen writes one single-title receipt
    Conversao,   // new titles of the same client
};

struct TipoDeBaixa {
    char tipo;
    const char* nome;
    bool variosTitulos;
    CaminhoBaixa caminho;
};

// The kind of a TIPO letter; nullptr for a letter the receipts do not take.
const TipoDeBaixa* TipoDeBaixaPorLetra(const QString& tipo);

// The message of a type of any other kind.
QString MensagemTipoInvalido();

// A receivable write-off type the user may use, read from the database.
struct TipoBaixaLido {
    int codigo = 0;
    QString descricao;
    const TipoDeBaixa* tipo = nullptr;  // nullptr: a letter the receipts do not take
};
// Empty when the code is no receivable type or the user may not use it.
bool LeTipoBaixa(int codigo, TipoBaixaLido& lido);

} // namespace torka::receivables::receipts
