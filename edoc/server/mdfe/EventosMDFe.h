// The events of an authorised MDF-e on the server: its closing when the trip ends (always at
// the issuer's state and municipality), a driver added on the road, its cancellation with the
// reason dialog's justification. Each event claims the manifest, posts with no transaction
// open and records the reply in a short transaction of its own.
#pragma once

#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/mdfe/EnvioMDFe.h"

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The driver of an employee code (TORKA_RH.FUNCIONARIO with its entity): whether found.
struct CondutorMDFe {
    Variant id_entidade;
    QString cpf, nome;
};
std::optional<CondutorMDFe> dadosCondutorMDFe(const Variant& codigo);
// Adds the driver to the manifest's drivers (sequence TORKA_FIS.SQ_MDFE_MOTORISTA), inside the
// caller's transaction.
void gravarCondutorMDFe(const CondutorMDFe& condutor, int id_mdfe);

class EventosMDFe {
public:
    using Log = EnvioMDFe::Log;
    using Aviso = EnvioMDFe::Aviso;

    // envio serves the consult, the state writers, the result line and the re-marking.
    EventosMDFe(ClienteManager& cliente, EnvioMDFe& envio, Log log, Aviso aviso);

    // The reason dialog's answer (justification and confirmation), shown by mostrarDialogo.
    EstadoCancelamento estado;
    std::function<void()> mostrarDialogo;
    QString mensagemCancelamento;  // the server's message of the last cancellation

    void gerenciarEncerramentoMDFe(db::Dataset& selecao);
    void encerrarMDFe(int id_mdfe);
    void inserirCondutorMDFe(const Variant& codigo, db::Dataset& selecao);
    bool verificarSelecaoCancelamentoMDFe(db::Dataset& selecao);
    void gerenciarCancelamentoMDFe(db::Dataset& selecao);
    void cancelarMDFe(int id_mdfe);
    // The cancellation reply: protocol, return code, message; a code other than "135" raises
    // the message. The return code.
    QString validaRetornoCancelamentoMDFe(const QString& retorno, int id_mdfe);

private:
    ClienteManager& cliente_;
    EnvioMDFe& envio_;
    Log log_;
    Aviso aviso_;
};

} // namespace torka::edoc
