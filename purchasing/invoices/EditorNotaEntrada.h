// What the purchase-invoice editor's tabs ("Financeiro", the special items and "Impostos")
// read and change of the editor: its switches, its form and screen, the invoice's payable
// titles and product items, and the two operations of the editor they call. The editor
// (TF_NotasEntradaDetalhe) implements it and hands itself to the tabs, so that a tab knows
// the editor by this alone and never by the editor's own header.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include <functional>

namespace Ui {
class TF_NotasEntradaDetalhe;
}

namespace torka::db {
class Query;
}

namespace torka::purchasing {

namespace item_editor {
class ItensProduto;
}

class EditorNotaEntrada {
public:
    // --- the switches the item and tab forms read (the first three they also set)
    bool v_AlterouQuery = false;
    bool v_ConfirmaAlteracao = false;
    bool alterou_tributacao = false;
    double dif_mercadoria = 0;
    double vnotaTransferenciaICMS = 0, V_PossuiRegimeEspecial = 0;
    int plano_contas_unificado = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    // Set by the list: opened for viewing only, from an approval screen.
    bool visualizacao = false;
    int CodigoPaisEmpresa = 0;
    // The spread of a changed discount over the items, installed by the "Financeiro" tab.
    std::function<void()> rateioValor;

    // The editor's form (the parent of the tabs' forms and dialogs; its Grava is the editor's
    // save with its checks, TF_DetailGrid2::Grava the plain save of the row).
    virtual forms::TF_DetailGrid2& Formulario() = 0;
    // The editor's screen, which holds the tabs' controls.
    virtual Ui::TF_NotasEntradaDetalhe& Tela() = 0;
    // The invoice's payable titles (read at each show).
    virtual db::Query& TitulosPagar() = 0;
    // The invoice's product items.
    virtual item_editor::ItensProduto& Produtos() = 0;
    virtual bool usuario_autorizado_alterar_notas() const = 0;
    // SUBSTITUICAO_ICMS := the ICMS-ST of the invoice's product items (after a product item is posted).
    virtual void SOMAICMSST() = 0;

protected:
    EditorNotaEntrada() = default;
    EditorNotaEntrada(const EditorNotaEntrada&) = delete;
    EditorNotaEntrada& operator=(const EditorNotaEntrada&) = delete;
    ~EditorNotaEntrada() = default;
};

} // namespace torka::purchasing
