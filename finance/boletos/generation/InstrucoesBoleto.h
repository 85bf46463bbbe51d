// The instruction text of a boleto: the bank's or account's observation with its
// placeholders replaced by the title's data, the fixed lines some billing methods and
// banks require, and the eight lines of at most 70 characters stored with the boleto.
#pragma once

#include "finance/boletos/generation/LinhaTitulo.h"

#include <QString>
#include <QStringList>
#include <array>

namespace torka::boletos {
class TgbTitulo;
}

namespace torka::boletos::geracao {

// What the placeholders are replaced by, besides the selection row.
struct DadosObservacao {
    QString NumeroNota, NumeroPedido, CodigoCliente, CodigoAgente;
    int OpcaoValor = 0;
    int GerarObsPadraoVariaveis = 0;  // 1: some placeholders become whole sentences
};

struct ObservacaoSubstituida {
    QString Texto;
    bool ValorAbatimento = false;  // the text carried "<valor abatimento>"
    bool DiasProtesto = false;     // the text carried "<dias protesto>"
};

// Takes out of the text every sentence that holds the placeholder (up to and with its full
// stop or its line end); true when there was one. A title that is not protested prints no
// "protest after 0 days".
bool RemoveFraseDoMarcador(QString& texto, const QString& marcador);

// Replaces the placeholders in their order, each everywhere it occurs (exact,
// case-sensitive). Numbers take the library's separators. Without the whole-sentence option a
// title with no protest days loses the sentence of "<dias protesto>" instead of reading "0".
ObservacaoSubstituida SubstituirMarcadores(const QString& observacao, const LinhaTitulo& linha,
                                           const DadosObservacao& dados);

using LinhasInstrucao = std::array<QString, 8>;

// The eight stored lines. With an observation: its line breaks removed, one sentence
// (up to and including a ".") a line, trimmed and cut to 70 characters; what follows
// the last "." (or all of a text without any) is printed but not stored.
// Without one: the items of the instruction list, cut to 70 characters.
LinhasInstrucao LinhasArmazenadas(const QString& observacaoSubstituida, const QStringList& instrucoes);

// The fixed lines and species of the billing method (after the species of the
// wallet), and the two lines of a boleto at its updated value.
struct ContextoInstrucoesFixas {
    QString MetodoFaturamento;
    int CodigoBanco = 0;
    QString BancoCorrespondente;  // the account's, as text
    int OpcaoValor = 0;
    bool ObservacaoUsada = false;
    bool ObservacaoDiasProtesto = false;
    QString CnpjCedente;          // the company's document
};
void AdicionarInstrucoesFixas(TgbTitulo& titulo, const LinhaTitulo& linha, const ContextoInstrucoesFixas& contexto);

// "####0.00" and ",0.00" of the library's number format.
QString Valor2(double valor);
QString ValorMilhar2(double valor);

} // namespace torka::boletos::geracao
