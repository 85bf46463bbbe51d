// The host's routing-integration screen (TF_IntegracaoPedidosRoteirizacao) as the Ravex roads
// of the trip-monitoring form read it: the company and load the form acts on, the hidden
// button pressed, and the three values the screen supplies (the client type's description
// of its current order row, the vehicle of its current vehicle row, the company's default
// freight modality); the form's pane comes back when the run ends. Before "Envia Pedidos"
// the screen lists the orders to send under key 1 of TORKA.CLAUSULA_IN on the shared
// session.
//
// Like DevolucaoForm.h it holds pure virtual members only, as host and library are two
// builds that both include it; what crosses is Qt's text.
#pragma once

#include <QString>

namespace torka::library {

class RoteirizacaoForm {
public:
    virtual int Empresa() const = 0;
    virtual double Romaneio() const = 0;
    // "Envia Carga", "Envia Pedidos", "Processa Retorno" or "Cancelar Rotas".
    virtual QString Botao() const = 0;
    virtual QString DescricaoTipoCliente() const = 0;
    // CODIGO (a CODIGO_EQUIPAMENTO) of the current vehicle row; 0 when none is chosen.
    virtual int CodigoVeiculo() const = 0;
    virtual QString FretePadrao() const = 0;
    // The trip-monitoring form's pane after the run.
    virtual void Retorno(const QString& texto) = 0;

protected:
    ~RoteirizacaoForm() = default;
};

} // namespace torka::library
