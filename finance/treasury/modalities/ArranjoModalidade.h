// The arrangement of a bank tab of the modality screen for the paying bank and the
// modality code of the row (MostraPaginaModalidade): which sub-page of the bank's page
// control shows, which panels and labels show, which fields and choice items are
// enabled, the captions, and the columns written. It reads only what it is given and
// touches no widget: the screen applies the result to its controls, a test reads it.
//
// Codes are compared as whole codes ("1" is not in "01, 10"); the paying bank as a
// number (33 and "033" are the same bank).
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace torka::modalidades {

enum class EstadoLinha { Consulta, Insercao, Edicao };

// What the arrangement reads.
struct ContextoArranjo {
    int banco = 0;                 // CODIGO_BANCO_MODALIDADE
    QString leiaute;               // leiaute_pagfor of the screen (237: "CNAB 240" or not)
    QString codigo;                // MODALIDADE_PAGAMENTO, trimmed
    EstadoLinha estado = EstadoLinha::Consulta;
    bool abrindo = false;          // run by the opening of the screen, not by a choice
    QString pagamentoFgts;         // PAGAMENTO_FGTS as text
    double bancoFornecedor = 0;    // CODIGO_BANCO_FORNECEDOR (0 when empty)
    double codigoFavorecido = 0;   // the title's CODIGO_FAVORECIDO (0 when none)
    QString textoSeletor;          // the Santander selector's text
    QString descricao;             // DESCRICAO_MODALIDADE
    QString tipoDocTed;            // CAMPO_LIVRE, trimmed (Bradesco's DOC page: "D" same holder)
    QString modalidadeAnterior;    // V_ModalidadePagamento of the look-up-list banks
    int tipoChaveBanrisul = -1;    // item of ckb_Banrisul_tipo_chave_pix (-1: none)
    int leiauteBoleto = 0;         // item of the tab's layout choice of its boleto page
    bool leiauteTributoBanrisulLinha = false;  // unused by the layout; kept for the screen
};

// One write into the row. A null value clears the column; seVazio writes only into an
// empty column.
struct EscritaArranjo {
    QString coluna;
    Variant valor;
    bool soInsercao = false;
    bool seVazio = false;
    bool operator==(const EscritaArranjo&) const = default;
};

struct Arranjo {
    bool arranjado = false;              // the bank has an arrangement
    QString controlePaginas;             // the bank's page control
    QStringList paginas;                 // every sub-page of that control
    QString pagina;                      // the sub-page shown and made active (empty: none)
    bool ativa = true;                   // whether the shown sub-page becomes active
    QStringList abasVisiveis;            // tabs made visible besides the shown one
    QStringList abasOcultas;             // tabs hidden besides the other sub-pages
    bool ocultaOutras = true;            // the tabs of the other sub-pages are hidden
    bool ocultaControle = false;         // look-up-list banks: no group, no page control
    QString legenda;                     // caption of the shown sub-page (empty: unchanged)
    std::map<QString, bool> visivel;     // panels, labels, fields
    std::map<QString, bool> habilitado;  // fields, choices and "choice[item]" items
    std::map<QString, QString> textos;   // label captions
    std::map<QString, int> itemEscolhido;// choices set to an item
    std::map<QString, int> tamanhoMaximo;// edits' maximum lengths
    std::vector<EscritaArranjo> escritas;
    bool grid = false;                   // the bar-code field grid is rebuilt
    QString modoEntrada;                 // "B" / "L": entry mode of the tax bar-code page
    QStringList saidas;                  // exit handlers run afterwards (by name)
    QStringList rotuloLimpo;             // labels emptied
    QStringList entradasLimpas;          // free entries emptied
    bool fechaGrid = false;              // Q_Grid closed
    std::optional<QString> novaModalidadeAnterior;  // V_ModalidadePagamento afterwards
    bool chaveDoFornecedor = false;      // Banrisul "45": empty key and type from the supplier

    // Helpers for the screen and the tests.
    bool Visivel(const QString& nome, bool senao = false) const;
    bool Habilitado(const QString& nome, bool senao = true) const;
    const EscritaArranjo* Escrita(const QString& coluna) const;
};

// The supplier-bank exits an arrangement names in saidas: an account page's bank (its
// name into BANCO_CREDITO) or a boleto page's bank (its default bar-code type).
enum class SaidaBanco { Nenhuma, Conta, Boleto };
SaidaBanco TipoSaidaBanco(const QString& saida);

// The arrangement of the bank's tab. A bank without one gives arranjado = false.
Arranjo ArranjaModalidade(const ContextoArranjo& contexto);

// HSBC's tab, arranged by its selector and by the opening (the page arrangement leaves it
// alone): the account or boleto page of the code with its caption, the agency and account
// that the form types, and the tax payment code only for "34".
Arranjo ArranjaHsbc(const ContextoArranjo& contexto);

// The tax page of Banrisul, Sofisa or SICOOB and the controls its arrangement names: the
// reference label and edit, the payment code label, edit, search button and description,
// the exercise label and edit. Empty for the other banks.
struct ControlesTributoLista {
    QString pagina;
    QString rotuloReferencia, referencia, rotuloCodigo, codigo, botaoCodigo, descricaoCodigo;
    QString rotuloExercicio, exercicio;
};
ControlesTributoLista TributoDaLista(int banco);

// Whether the arrangement may write into the row: not while browsing, and not when the
// screen opens a stored row.
bool ArranjoGravaNaLinha(const ContextoArranjo& contexto);
// The writes of an arrangement that may go into the row (ArranjoGravaNaLinha); the
// insert-only ones only while inserting.
std::vector<EscritaArranjo> EscritasPermitidas(const Arranjo& arranjo, const ContextoArranjo& contexto);

// The defaults a row takes from the current title, in order: the favoured name and
// document from the title's supplier where the paying bank's tab has a place for them;
// Itaú's drawer from the favoured party and its payer from the title's local company; the
// title's own favoured party with its account, over what the supplier gave; and last the
// name and document emptied where the tab does not show them. Only empty columns are
// filled, except by the favoured party. inserindo: the row is new; otherwise only Itaú's
// drawer and payer are filled in (the caller never asks for a stored row being opened).
// visivel answers a control's own visibility flag (a tab by its tab); valor reads the
// row's column as text; empresa the local company (nullopt: not found).
struct FornecedorDoTitulo {
    QString razaoSocial;  // RAZAO_SOCIAL_FORNECEDOR
    QString tipoPessoa;   // TIPO_PESSOA_FORNECEDOR
    QString cgc;          // CGC_FORNECEDOR
    double codigoFavorecido = 0;  // CODIGO_FAVORECIDO (0: none)
    QString razaoFavorecido;      // RAZAO_FAVORECIDO
    QString cgcFavorecido;        // CGC_FAVORECIDO
    QString bancoFavorecido;      // CODIGO_BANCO_FAVORECIDO_CCE
    QString agenciaFavorecido;    // AGENCIA_FAVORECIDO_CCE
    QString digitoAgenciaFavorecido;  // DIGITO_AGENCIA_CCE
    QString contaFavorecido;      // CONTA_FAVORECIDO_CCE
    QString digitoContaFavorecido;    // DIGITO_CONTA_FAVORECIDO_CCE
};
struct EmpresaDoTitulo {
    QString razaoSocial;
    QString tipoPessoa;
    QString cgc;
};
std::vector<EscritaArranjo> DefaultsDoTitulo(int banco, const QString& leiaute, bool inserindo, const FornecedorDoTitulo& fornecedor,
                                             const std::function<bool(const QString&)>& visivel,
                                             const std::function<QString(const QString&)>& valor,
                                             const std::function<std::optional<EmpresaDoTitulo>()>& empresa = {});

// Whether code is one of the whole codes of the list.
bool CodigoEm(const QString& codigo, std::initializer_list<const char*> codigos);

// The banks with an arrangement and the codes their tables list (every pair of the
// case tables; Bradesco 237 twice, by layout).
struct CodigosDoBanco {
    int banco;
    QString leiaute;
    QStringList codigos;
};
const std::vector<CodigosDoBanco>& CodigosArranjados();

} // namespace torka::modalidades
