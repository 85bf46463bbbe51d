// TF_eDocImpressaoDocumentos ("Impressão de Documentos"): the transport documents of the CT-e
// a manager selected (TORKA.CLAUSULA_IN key 16). The service contract and the carrier's
// declaration are users' templates filled per CT-e (key 17 holds the CT-e while its template
// runs) and viewed or printed without a print dialog; the freight letter and the trip's
// fuelling are printed by the manager that opened the dialog. Nothing prints while a CT-e of
// normal emission is not authorised.
#pragma once

#include "core/reports/C_Print_Form5.h"
#include "edoc/frame/documentos/DocumentosCTe.h"
#include "edoc/frame/modelos/U_ImprimeDocumento.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;

namespace Ui {
class TF_eDocImpressaoDocumentos;
}

namespace torka::edoc {

// What the manager that opens the dialog prints itself; imprimir is true for "Imprimir" and
// false for "Visualizar".
class IImpressoesViagemCTe {
public:
    virtual ~IImpressoesViagemCTe() = default;
    virtual void imprimeCartaFrete(bool imprimir) = 0;
    virtual void previewAbastecimentoViagem(bool imprimir) = 0;
};

class TF_eDocImpressaoDocumentos : public reports::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoDocumentos(QWidget* owner = nullptr, IImpressoesViagemCTe* gerenciador = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    void FormShow();
    void B_VisualizaClick(QObject* Sender);

    QCheckBox *chkContrato = nullptr, *chkDeclaracao = nullptr, *chkCartaFrete = nullptr, *chkAbastecimento = nullptr;
    // The rows of the list as the dialog showed.
    const std::vector<DocumentoCTe>& documentos() const { return documentos_; }
    // Template documents handled in the last click.
    int cont = 0;

    // Where the documents go: the printer of the office files, a filled file opened for a
    // view, a report viewed (false) or printed (true).
    ImpressoraDocumentos impressora = ImpressoraDoSistema();
    std::function<void(const QString& arquivo)> abreDocumento;
    std::function<void(report::Report& relatorio, bool imprimir)> saidaRelatorio;

private:
    void documentoDoModelo(const DocumentoCTe& linha, bool imprimir);

    std::unique_ptr<Ui::TF_eDocImpressaoDocumentos> tela;
    IImpressoesViagemCTe* gerenciador_ = nullptr;
    std::vector<DocumentoCTe> documentos_;
    QString DiretorioTemp;
    bool documentosAbertos_ = false;
};

} // namespace torka::edoc
