// The export of the stored NF-e XML or DANFE of the notes chosen in the purchase-invoice list:
// the list puts the NF-e ids under key 25 of TORKA.CLAUSULA_IN, and the export screen hands the
// folder and the file type to the e-document frame's ExportaDocumentos. ExportaXmlNotas writes
// the XML alone, keeping files already in the folder, each appearing only once it is whole.
#pragma once

#include "core/forms/C_Form5.h"

#include <QString>
#include <memory>
#include <vector>

namespace Ui {
class TF_ExportarDocumentos;
}

namespace torka::purchasing {

constexpr int kChaveClausulaExportacao = 25;

// Clears key 25 and lists the notes there; false (and key 25 cleared again) when one of them
// has no stored XML.
bool ListaNotasParaExportar(const std::vector<double>& idsNotaFiscal);

struct ResultadoExportacao {
    int gravados = 0;
    QStringList mantidos;  // files already there, kept
};
// Writes the XML of every note under key 25 into the folder.
ResultadoExportacao ExportaXmlNotas(const QString& pasta);

class TF_ExportarDocumentos : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExportarDocumentos(QWidget* owner = nullptr);
    ~TF_ExportarDocumentos() override;

    // Keeps the three values and shows the screen modally.
    void pCarregarParametros(int pQtdRegistros, int pCodigoEmpresa, const QString& pCaminhoRTM);
    void ExportarClick();

    int vQtdRegistros = 0;
    int vCodigoEmpresa = 0;
    QString vCaminhoRTM;
    ui::SpeedButton* B_Exportar = nullptr;
    std::unique_ptr<Ui::TF_ExportarDocumentos> tela;
};

} // namespace torka::purchasing
