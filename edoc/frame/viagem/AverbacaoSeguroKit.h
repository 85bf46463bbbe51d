// The cargo insurance registration (averbação) of the CT-e from either manager: which CT-e go
// to the insurer and in which direction (a cancelled CT-e has its registration cancelled), the
// insurer's reply written on the CT-e's insurance rows, on its trip orders' rows and on the
// MDF-e that carry it, and each outcome in the progress log. Runs from "Averbar Seguro" and
// after the CT-e sending and cancellation.
#pragma once

#include "integrations/soap/U_AverbacaoSeguro.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc::expedicao {

using integrations::soap::TTipoRetorno;
using integrations::soap::TXMLAverbacao;

class AverbacaoSeguroKit {
public:
    // The progress log (exibirLog); an empty text is an empty line.
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    // Clears the progress log (the button starts a fresh one).
    std::function<void()> limparLog;
    // The screen's CT-e selection (selecionarCTe): ID_CTE, SITUACAO, NUMERO_DOCUMENTO.
    std::function<db::Dataset*()> selecionarCTe;
    // The insurer's call; the integrations' AverbaCTe unless a test gives another.
    std::function<void(int cancela, TXMLAverbacao& retorno, double idCte)> averbaCTe = integrations::soap::AverbaCTe;

    AverbacaoSeguroKit();
    ~AverbacaoSeguroKit();

    void btnAverbarSeguroClick();
    void averbarSeguroCTe(db::Dataset& Selecao);
    // The cancelled CT-e whose cancellation stayed pending at an insurer that takes pending
    // sends, within its days (ID_CTE, SITUACAO, NUMERO_DOCUMENTO).
    db::Dataset& selecionarCTeAverbacaoPendente();
    void processarAverbacaoCTe(db::Dataset& Selecao);
    void gravarRetornoAverbacao(const TXMLAverbacao& Retorno, bool Cancelamento, double IdCTe);

private:
    void log(const QString& texto, const QColor& cor) const;
    std::unique_ptr<db::Query> pendentes_;
};

} // namespace torka::edoc::expedicao
