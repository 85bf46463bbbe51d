// TF_Rel_Nota_Avulsa_Certificado_Inspecao ("Parâmetros de Impressão do Certificado / Guia"): the
// print parameters of one outgoing note's transit guide or sanitary certificate. It sets the
// text printer's page up for the routine the configuration names, opens the job, hands the
// printing to that routine (RotinasCertificado.h) and closes the job. The routines read its
// queries and fields and print the totals block through its service routines.
#pragma once

#include "core/reports/C_Print_Form.h"
#include "edoc/frame/certificados/PaginaCertificado.h"
#include "edoc/frame/certificados/TotaisCertificado.h"
#include "platform/text_printer/TRDprint.h"
#include "platform/db/Query.h"
#include "platform/text_printer/TextPrinter.h"

#include <functional>
#include <memory>

class QTimeEdit;

namespace torka::ui {
class RadioGroup;
class Edit;
class Memo;
class Label;
} // namespace torka::ui

namespace torka::edoc::certificados {

// The outgoing note the dialog prints for, and the manager's selected invoice row.
struct NotaDoCertificado {
    double SequencialNotaSaida = 0;
    double NotaSaida = 0;
    int CodigoEmpresa = 0;
    QString Cidade;       // CIDADE of the manager's selected invoice
    QString NomeEmpresa;  // NOME_EMPRESA of the manager's selected invoice
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public reports::TF_Print_Form {
    Q_OBJECT
public:
    // The text printer of a job: the preview window's, or the raw queue named by the
    // installation (Certificado/Impressora of torka.ini, the system's default queue when unset).
    using FabricaImpressora = std::function<std::unique_ptr<text_printer::TextPrinter>(bool visualizar)>;
    static FabricaImpressora& Impressoras();

    TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner, NotaDoCertificado nota);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    ui::RadioGroup* rgTipoDocumento;
    ui::Edit* edSerie;
    ui::Edit* edGrau1;
    ui::Edit* edGrau2;
    ui::Edit* edVias;
    QTimeEdit* AdrockDateTimeEdit3;
    ui::Edit* edNumeroLacre;
    ui::Edit* edMeioTransporte;
    ui::Edit* edPlaca;
    ui::Memo* Memo1;
    ui::Edit* EdtSif;
    ui::Label* LblSIF;
    ui::Edit* edtEstabelecimentoOrigem;

    db::Query Q_Relatorio;
    db::Query Q_Parametro_Impressao;
    db::Query Q_Verifica_Imprime_Dados;

    // The text printer of the open job (null outside B_VisualizaClick's job).
    boletos::preimpresso::TRDprint* RDprint1 = nullptr;

    // The print routines' fields.
    int LinIni = 0, Lin = 0, Col = 0;
    double Total_Quantidade = 0, Total_Peso = 0, Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false, ChecouDiversos = false;
    int layout_comestivel = 0;

    void FormShow();
    void B_VisualizaClick(QObject* Sender);

    // The page the text printer has (kept from one print of the dialog to the next).
    const PaginaTexto& Pagina() const { return pagina_; }
    const NotaDoCertificado& Nota() const { return nota_; }

    // Service routines of the print routines.
    void VerificaDiversos();
    static QString RemoveChar(const QString& Line);
    int VerificaProdutoComestivelNaoComestivel();
    // The totals block's values as the dialog holds them now.
    DadosTotais Totais() const;
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioPradomar();
    void ImprimeTotaisGuiaTransitoQuintera();
    void ImprimeTotaisGuiaTransitoQuinteraMorvenda();
    void ImprimeTotaisGuiaTransitoPradomar();
    void ImprimeTotaisGuiaTransitoTavirel();

    void Retranslate() override;

private:
    void imprime(bool visualizar, TipoDocumento tipo);
    NotaDoCertificado nota_;
    PaginaTexto pagina_;
    bool imprimeDados_ = false;
};

} // namespace torka::edoc::certificados
