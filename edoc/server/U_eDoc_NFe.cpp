// TF_eDoc: the NF-e mode of the screen and the NF-e service status ("Atualiza").
#include "edoc/server/U_eDoc.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTextEdit>

namespace torka::edoc {

TFormaEmissao TF_eDoc::formaEmissaoNFe() const
{
    return edoc::formaEmissaoNFe(tela->comboModo->currentIndex(), tela->comboModo->currentText(),
                                 tela->ComboBoxMotivoContingencia->currentText());
}

void TF_eDoc::atualizarStatusNFe()
{
    const TFormaEmissao modo = formaEmissaoNFe();
    if (pais5860() || !tela->btnAtualizaStatus->isEnabled() || modo.codigo == 5 || modo.codigo == 4)
        return;
    tela->btnAtualizaStatus->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
    try {
        const QString retorno = cliente.Get(MontaCaminho("status", kTipoNFe));
        if (verificarCertificadoVencido(retorno))
            return;
        // The failure panel's reset enables every button again; this one waits for the timer.
        tela->btnAtualizaStatus->setEnabled(false);
        const StatusTela status = validarStatus(retorno);
        {
            const QSignalBlocker bloqueio(tela->comboModo);
            const int item = tela->comboModo->currentIndex();
            tela->comboModo->clear();
            tela->comboModo->addItems(listarModosNFe(parametros.svc));
            tela->comboModo->setCurrentIndex(status.itemModo >= 0 ? status.itemModo : item);
        }
        tela->lblAmbiente->setText(status.ambiente);
        tela->lblScan->setText(status.scan);
        tela->lblSefaz->setText(status.sefaz);
        const bool epec = status.itemModo == 3;
        if (!epec)
            validaException(retorno, cliente.delimitador());
        TimerAtualizaStatus.SetEnabled(!epec);
        tela->RichProgresso->clear();
    } catch (const Exception& e) {
        // The timer gives the button back only after a query that worked: after a failure
        // the user may ask again at once.
        tela->btnAtualizaStatus->setEnabled(true);
        throw Exception(e.Message());
    }
}

void TF_eDoc::btnAtualizaStatusClick()
{
    try {
        if (!abaCTeAtiva() && !abaMDFeAtiva() && !abaNFSeAtiva())
            atualizarStatusNFe();
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
    }
}

} // namespace torka::edoc
