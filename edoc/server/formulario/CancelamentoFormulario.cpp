#include "edoc/server/formulario/CancelamentoFormulario.h"

#include "core/U_TORKA.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QWidget>

namespace torka::edoc {

void habilitaControlesImpressao(const ControlesImpressao& c, bool habilitar, bool habilitarCasoException)
{
    const auto poe = [](QWidget* w, bool ligado) {
        if (w)
            w->setEnabled(ligado);
    };
    poe(c.BtnCancelaIntegral, habilitar);
    poe(c.btnDocumentosPy, habilitar || habilitarCasoException);
    poe(c.btnComprovantePy, habilitar || habilitarCasoException);
    poe(c.BtnCancelaFormulario, habilitar && c.paginaRomaneioAtiva && c.paginaRomaneioAtiva());
}

void cancelarNotaFormulario(CancelamentoNFe& cancelamento, double id, const std::function<void(const QString&)>& aviso,
                            const std::function<void(const QString&)>& erro)
{
    db::Query Q_cancelamento;
    Q_cancelamento.SQL().SetText(QStringLiteral("SELECT situacao, NVL(data_cancelamento, SYSDATE) AS data_cancelamento_nfe "
                                                "FROM torka_nfe.nota_fiscal WHERE id_nota_fiscal = :id_nota_fiscal"));
    Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id);
    Q_cancelamento.Open();
    if (Q_cancelamento.IsEmpty() || Q_cancelamento.FieldByName(QStringLiteral("situacao")).AsString() != QLatin1String("A")) {
        aviso(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"));
        return;
    }
    const Variant data = Q_cancelamento.FieldByName(QStringLiteral("data_cancelamento_nfe")).AsVariant();
    cancelamento.estado.mensagemNFe.clear();
    if (!cancelamento.estado.confirmado)
        return;
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool propria = !base.InTransaction();
    try {
        if (propria)
            base.StartTransaction();
        cancelamento.registrarCancelamentoNFe(id, data);
        if (propria)
            base.Commit();
    } catch (const Exception& e) {
        if (RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsFloat() != 5860)
            erro(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no "
                                "campo \"\"Progresso\"\" !"));
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
}

void cancelarImpressao(CancelamentoNFe& cancelamento, db::Dataset& selecao, int pImprime, const ControlesImpressao& controles,
                       const std::function<void(int pImprime)>& defineImprime, const std::function<void(const QString&)>& logVermelho)
{
    try {
        selecao.First();
        if (cancelamento.verificaSelecaoCancelamento(selecao) &&
            ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::MsgDlgType::Confirmation,
                           ui::mbYes | ui::mbNo) == ui::mrYes) {
            if (defineImprime)
                defineImprime(pImprime);
            cancelamento.estado.justificativa.clear();
            cancelamento.estado.confirmado = false;
            habilitaControlesImpressao(controles, false, false);
            cancelamento.gerenciaCancelamento(selecao);
        }
    } catch (const Exception& e) {
        if (cancelamento.reselecionarDocumentos)
            cancelamento.reselecionarDocumentos(selecao);
        logVermelho(QString());
        logVermelho(e.Message());
    }
    habilitaControlesImpressao(controles, true, false);
}

} // namespace torka::edoc
