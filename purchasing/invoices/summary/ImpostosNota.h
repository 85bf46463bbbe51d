// The "Impostos" tab's actions for the purchase-invoice editor: its data (DadosImpostosNota)
// opened for the invoice the editor shows, and the dialogs of the summary and the other taxes.
// In approval mode nothing on the tab acts.
#pragma once

#include "purchasing/invoices/summary/DadosImpostosNota.h"

class QWidget;

namespace torka::purchasing::summary {

class TF_NotasEntradaDetalheOutraTributacao;
class TF_NotasEntradaDetalheTributacao;

class ImpostosNota : public DadosImpostosNota {
public:
    // owner: the editor, which owns both dialogs.
    explicit ImpostosNota(QWidget* owner);

    void Abre();
    void AbreResumo();
    // "M&odifica" of the summary; "A&diciona", "Modifica" and "Exclui" of the other taxes.
    void ModificaResumo();
    void AdicionaOutra();
    void ModificaOutra();
    void ExcluiOutra();
    // Whether the tab's actions are enabled (approval mode: none; IVA companies: no summary row).
    bool aprovacao = false;
    bool PodeModificarResumo() const;
    bool PodeModificarOutra() const;

    // Created with the editor as their owner, freed with it.
    TF_NotasEntradaDetalheTributacao* F_NotasEntradaDetalheTributacao = nullptr;
    TF_NotasEntradaDetalheOutraTributacao* F_NotasEntradaDetalheOutraTributacao = nullptr;
};

} // namespace torka::purchasing::summary
