// The rules of the collection-instruction screen without widgets: the catalogue row and the
// user's permission of an instruction, the complement checks of the detail dialog, the
// rounding to cents, the bank account chosen for a species change, and the instruction list
// with its total, its confirmation into TORKA_FIN.INSTRUCAO_TITULO and, in return mode, the
// value of each instruction computed from the return, the link of every instruction to the
// return, and the closing check of an integral return.
//
// In return mode the complement is stored both as text and in COMPLEMENTO_NUMERICO, and the
// closing check sums that number over the instructions this return gave; answering No to it
// removes exactly those instructions (and their links), never another return's.
#pragma once

#include "finance/receivables/returns/DevolucaoMercadoria.h"
#include "platform/values/Variant.h"

#include <QDate>
#include <QString>
#include <vector>

namespace torka::receivables::returns {

// A catalogue row of TORKA_FIN.INSTRUCAO_COBRANCA with the user's permission on it.
struct InstrucaoCobranca {
    bool existe = false;
    double codigo = 0;
    QString descricao;
    QString campoModificacao;
    QString tipoComplemento;
    int geraRemessa = 0;
    int complemento = 0;
    int permissao = 0;
    bool alteraEspecie() const { return codigo > 0 && campoModificacao == QLatin1String("I"); }
};

InstrucaoCobranca LeInstrucaoCobranca(const QString& codigo);
// The instruction of the typed code, or ETituloRecusado: "Instrução cobrança inválida !"
// (error) without a row, the permission message (information) without the permission.
InstrucaoCobranca ConfereInstrucaoCobranca(const QString& codigo);

// The detail dialog's check of a complement by kind ("D" date dd/mm/yyyy, "N" number not below
// zero); the message, or empty when it passes.
QString ConfereComplemento(const QString& tipoComplemento, const QString& complemento);

// Half-up rounding to cents on the third decimal, for positive values.
double Truncar(double valor);

// The bank account of a species change (TContaCorrente).
class ContaCorrente {
public:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
    void carregaDados(double sequencial);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// An open title of the title list.
struct TituloInstrucao {
    double titulo = 0;
    QString numero;
    QString numeroBanco;
    QDate vencimento;
    double valor = 0;
    QString favorecido;
    double abatimento = 0;
    double valorAberto = 0;
};

// One row of the instruction list.
struct LinhaInstrucao {
    double titulo = 0;
    QString numeroTitulo;
    QString numeroTituloBanco;
    QDate vencimento;
    double valor = 0;
    QString favorecido;
    double codigoInstrucao = 0;
    QDate data;
    QString complemento;
    double complementoNumerico = 0;  // return mode: the value written as the complement
    bool temComplementoNumerico = false;
    QString descricaoInstrucao;
    double especie = 0;              // 0: none
    QString observacao;
    double contaCorrente = 0;        // 0: none
};

// The complement as the screens show it: the return's value (computed, or typed as a number)
// in the money look ("1.234,50"); any other text (a species code, a date, a word) as it is kept.
QString ComplementoNaTela(const LinhaInstrucao& l);

class ListaInstrucoes {
public:
    // devolucao: the return being processed (return mode), or nullptr (standard mode).
    explicit ListaInstrucoes(const DevolucaoMercadoria* devolucao = nullptr) : devolucao_(devolucao) {}

    bool ModoDevolucao() const { return devolucao_ != nullptr; }
    const std::vector<LinhaInstrucao>& Linhas() const { return linhas_; }
    double ValorTotal() const { return valorTotal_; }
    // The total in the money look ("1.234,50"), as Label6 shows it.
    QString TextoTotal() const;

    // A row for the title with the chosen instruction (code, description, species, account);
    // in return mode its complement is the computed value of the return.
    LinhaInstrucao NovaLinha(const TituloInstrucao& titulo, const InstrucaoCobranca& instrucao, const QDate& hoje,
                             double especie, double contaCorrente) const;
    void Adiciona(const LinhaInstrucao& linha);
    // Removes the row at index and reduces the total by its value; nothing else is touched.
    void Remove(size_t index);
    void Limpa();

    // The return-mode value of an instruction on the title.
    double ValorDevolucao(const TituloInstrucao& titulo) const;

    // Writes every row into TORKA_FIN.INSTRUCAO_TITULO in list order: standard mode in one
    // transaction (rolled back and raised again on a failed insert) with the fine and daily
    // interest of a species change; return mode statement by statement, each instruction
    // linked to the return and its title put under CLAUSULA_IN key 5. Empties the list.
    // Returns the keys written.
    std::vector<double> Confirma();

    // The keys of the instructions this screen wrote in return mode.
    const std::vector<double>& CriadasNaDevolucao() const { return criadas_; }

    // The closing question of return mode, or empty when the screen may close at once.
    QString PerguntaFechamento() const;
    // Answering No: removes the instructions this screen wrote for the return and their links.
    void DesfazInstrucoesDaDevolucao();

private:
    void atualizaMultaMora(const LinhaInstrucao& linha);

    const DevolucaoMercadoria* devolucao_;
    std::vector<LinhaInstrucao> linhas_;
    double valorTotal_ = 0;
    std::vector<double> criadas_;
};

// The instruction the assistant presets on the instruction screen for the return (0: none).
double InstrucaoPresetAssistente(const DevolucaoMercadoria& devolucao);
// The instruction return mode presets when a species is chosen, by the species'
// electronic collection (0: none).
double InstrucaoPorEspecie(const DevolucaoMercadoria& devolucao, bool cobrancaEletronica);

// The filter predicate of the title search: the SQL after the column with the value bound as
// :WORD_SEARCH; the value itself (with the LIKE wildcards) goes into valor.
QString Predicado(const QString& operador, const QString& texto, QString& valor);

} // namespace torka::receivables::returns
