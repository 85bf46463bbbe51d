#include "edoc/frame/auxiliares/U_eDocNFeCancelamento.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DataControls.h"

namespace torka::edoc {

namespace {

int UtilizaNFe(db::Dataset* parametros)
{
    if (!parametros || !parametros->Active() || parametros->IsEmpty() || !parametros->FindField(QStringLiteral("UTILIZA_NFE")))
        return 0;
    return static_cast<int>(parametros->FieldByName(QStringLiteral("UTILIZA_NFE")).AsFloat());
}

} // namespace

TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(QWidget* AOwner, db::Dataset* Q_NFeSelecionada, db::Dataset* Q_ParametrosVendas,
                                               bool pTabRomaneioVisible, Procedimento pProcedure)
    : TF_eDocCancelamento(AOwner, Q_NFeSelecionada, pTabRomaneioVisible, [Q_ParametrosVendas] { return UtilizaNFe(Q_ParametrosVendas); },
                          {}),
      procedimento_(std::move(pProcedure))
{
    setObjectName(QStringLiteral("F_eDocNFeCancelamento"));
    // OK's report: the body has collected the results and cleared imprime when UTILIZA_NFE is 1.
    dados_ = [this](const QString&, const QString&, int reimprime, int, int, bool confirmado) {
        if (!confirmado)
            return;
        vReimprime = reimprime;
        vCancelar = true;
        if (procedimento_)
            procedimento_(*this);
    };
}

TF_eDocNFeCancelamento::~TF_eDocNFeCancelamento()
{
    removerFiltro();
    coletarResultados();
    vReimprime = 0;
    vCancelar = false;
    if (procedimento_)
        procedimento_(*this);
}

void TF_eDocNFeCancelamento::btnSairClick() { Close(); }

} // namespace torka::edoc

#include "moc_U_eDocNFeCancelamento.cpp"
