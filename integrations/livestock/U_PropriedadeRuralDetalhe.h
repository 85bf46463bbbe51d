// TF_PropriedadeRuralDetalhe ("Detalhes das Propriedades Rurais"): the record editor of a
// rancher's rural property (a row of TORKA_PEC.PROPRIEDADE_RURAL, the opener's main table,
// see ConsultaPropriedadeRural.h). Besides the property's own pages it keeps, each stored as
// soon as a row is posted, the distances from the company's plants, the documents (the PDF
// in the document row; a document known at the traceability service is only marked
// deleted), and the history of the NicePlanet monitoring requests, which the monitoring
// button opens or consults (U_NicePlanetAPI.h). Links from the service open only when they
// are http or https.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <memory>

namespace Ui {
class TF_PropriedadeRuralDetalhe;
}

namespace torka::ui {
class DBGrid;
}

namespace torka::registry::postal {
class TF_CEP;
}

namespace torka::integrations {

class TF_PropriedadeRuralDetalheDocumentos;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;

class TF_PropriedadeRuralDetalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_PropriedadeRuralDetalhe(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralDetalhe() override;

    db::Query Q_Propriedade_Rural_Distancia{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_PropriedadeRuralDistancia;
    db::Query Q_Documentos{QStringLiteral("Data_Base")};
    db::UpdateSQL updDocumentos;
    db::Query Q_Monitoramento{QStringLiteral("Data_Base")};
    db::UpdateSQL UPD_Monitoramento;
    db::Query Q_Parametro_Compra{QStringLiteral("Data_Base")};
    db::Query Q_Cidade{QStringLiteral("Data_Base")};
    db::Query Q_HistoricoBloqueioPropriedade{QStringLiteral("Data_Base")};
    db::DataSource DS_MainTable;
    db::DataSource DS_Distancia{&Q_Propriedade_Rural_Distancia};
    db::DataSource DS_Documentos{&Q_Documentos};
    db::DataSource DS_Monitoramento{&Q_Monitoramento};
    db::DataSource DS_HistoricoBloqueio{&Q_HistoricoBloqueioPropriedade};
    std::unique_ptr<Ui::TF_PropriedadeRuralDetalhe> tela;

    void FormShow(QObject* sender);
    bool FormCloseQuery();
    void PageControl1Change();
    void DBEdit6Exit();
    void SpeedButton8Click();
    void sbCadastroCepClick();
    void DBRadioGroup20Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void DBGrid2ColExit(const QString& campo);
    // Posts the distance row being typed; one without distances is dropped, as its post would
    // drop it, so that the save or close that asked goes on.
    void PostaDistancia();
    // Entering the distance grid edits its row (a first row when it has none) on the company.
    void DBGrid2Enter();
    // F3 on the company column: the company search; the chosen code goes into the row.
    void DBGrid2KeyDown(int& tecla);
    void btnInserirDocumentoClick();
    void btnAlterarDocumentosClick();
    void btnExcluirDocumentoClick();
    void btnIntegracaoNicePlanetClick();
    void GravaPropriedade(bool novo);
    // The monitoring button's hint: "Consultar Monitoramento" while the newest request has no
    // monitoring id, "Solicitar Monitoramento" otherwise.
    void AtualizaHintMonitoramento();
    // Opens a link of the service in the desktop's browser, only when it is http or https.
    static bool AbreLinkServico(const QString& link);

private:
    void configuraDistancias();
    void configuraDocumentos();
    void configuraMonitoramento();
    void AjustaCampoADEPARA();
    bool CarregaCepLocal();
    void abreListas();
    void aplicaECommita(db::Query& q);
    static void abreLinkNoClique(ui::DBGrid& grade, const QString& campo);
    void preencheMonitoramento(const struct TMonitoramento& m, bool comResultado);

    registry::postal::TF_CEP* cep_ = nullptr;
    TF_PropriedadeRuralDetalheDocumentos* documentos_ = nullptr;
    TF_OrdemCompraDetalhePrioridadeMonitoramento* prioridade_ = nullptr;
};

extern TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe;

} // namespace torka::integrations
