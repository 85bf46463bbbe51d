// The manager's three operations on a point-of-sale coupon issued as a CF-e SAT: send, resend
// and cancel, each around a TSAT of its own (created and freed by the operation), logging its
// progress in the coupon pane the caller passes in.
//
// A coupon enters a send by one claim: its state goes from "D" (typing) to "P" (in process)
// only while it is still "D", so two sends of one coupon at once issue it once, and a send
// that stopped after its claim leaves the coupon "P" for the resend, which asks the SAT server
// first. A cancellation likewise takes the coupon from "A" only while it is still "A", in the
// transaction that is rolled back when the SAT refuses.
#pragma once

#include "edoc/frame/sat/SAT.h"
#include "edoc/server/nfe/EnvioNFe.h"

#include <QColor>

#include <functional>

class QTextEdit;

namespace torka::edoc::sat {

class OperacoesCFe {
public:
    explicit OperacoesCFe(TTipoConexao tipoConexao = TTipoConexao::tcDBE, net::Transport transporte = {});

    // Send errors never escape: they are logged and are the outcome's descricaoRetorno.
    edoc_kit::TRetornoManager EnviarCFeSAT(double id_Cupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                           TTipoEnvio TipoEnvio);
    // Reconciles the coupon with the SAT server (authorised or cancelled there: True) or sends it
    // again (True when it is authorised).
    bool ReenviarCFe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                     const QString& UserName, TTipoEnvio TipoEnvio);
    // Cancels an authorised coupon before its cash closing; an error is shown, rolled back,
    // logged and ends in a silent abort (EAbort).
    void CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                     const QString& UserName, TTipoEnvio TipoEnvio);

    // Called with a step's name where a run may be stopped in tests ("cfe-envio-reivindicado":
    // the coupon claimed, nothing sent yet).
    std::function<void(const char* ponto)> pontoDeTeste;

    // The coupon's state as the database holds it now; empty without the coupon.
    QString situacaoCupom(double idCupom) const;

private:
    void log(const QString& ocorrencia, QTextEdit* mmFita, const QColor& cor = Qt::black, bool negrito = false);
    // "D" to "P" only while "D"; raises when the coupon is not in typing.
    void reivindicaCupom(double idCupom);
    void setarCupomDigitacao(double idCupom);
    void verificarFechamentoCaixa(double idCupom);
    void setarCupomCancelado(double idCupom, const QString& data, const QString& motivo, const QString& usuario);
    int existeCST900(double idCupom);
    db::Query& parametrosPDV(double idCupom);
    void ponto(const char* nome) const
    {
        if (pontoDeTeste)
            pontoDeTeste(nome);
    }

    TTipoConexao tipoConexao_;
    net::Transport transporte_;
    db::Query Q_ParametroPDV;
};

} // namespace torka::edoc::sat
