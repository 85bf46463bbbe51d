// TF_PropriedadeRuralDetalheDocumentos ("Documentos Propriedade Rural"): the editor of one
// document of a rural property, bound to the property editor's documents dataset (its main
// table): type and subtype codes of the traceability service and the attached PDF, stored in
// the row's ARQUIVO once checked as a PDF. A document known at the service (ID_INTEGRACAO not
// 0) opens locked, to be looked at only.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_PropriedadeRuralDetalheDocumentos;
}

namespace torka::integrations {

class TF_PropriedadeRuralDetalheDocumentos : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralDetalheDocumentos(QWidget* owner, db::DataSource& documentos);
    ~TF_PropriedadeRuralDetalheDocumentos() override;

    db::Query Q_Tipo{QStringLiteral("Data_Base")};
    db::Query Q_SubTipo{QStringLiteral("Data_Base")};
    db::DataSource DS_Tipo{&Q_Tipo};
    db::DataSource DS_SubTipo{&Q_SubTipo};
    double oldTipo = 0;
    std::unique_ptr<Ui::TF_PropriedadeRuralDetalheDocumentos> tela;

    void FormShowDocumento(QObject* sender);
    void cmbTipoEnter();
    void cmbTipoExit();
    void cmbTipoPropertiesCloseUp();
    void btnArquivoClick();

private:
    void abreSubTipos(double tipo);
    void trocaTipo(bool guarda);
    db::Query& documento() const;
    db::DataSource& documentos_;
};

extern TF_PropriedadeRuralDetalheDocumentos* F_PropriedadeRuralDetalheDocumentos;

// Whether the bytes are a PDF document ("%PDF-" at the start).
bool ConteudoPdf(const QByteArray& bytes);

} // namespace torka::integrations
