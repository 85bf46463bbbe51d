// What the arrangement of a bank tab of the modality screen reads (ContextoArranjo) and what
// it gives (Arranjo): shared by its routines (ArranjoModalidade.h) and their common pieces
// (ArranjoComum.h).
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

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

} // namespace torka::modalidades
