// The totals and footer block that the print routines of the transit guides and sanitary
// certificates print at the form's foot: notes, series, weight, quantity, degrees, shipper,
// consignee, destination, transport, seal, copies and the date line. Each member of the family
// is a table of positions (TotaisCertificado.cpp); the values come from the dialog.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <QTime>

namespace torka::boletos::preimpresso {
class TRDprint;
}

namespace torka::edoc::certificados {

// The installation's texts that the forms print (Certificado/Firma, Certificado/FirmaTavirel,
// Certificado/TextoSifPlanta of torka.ini); the defaults are the firms' own names, and the
// plant's S.I.F. text is "S.I.F. " and the company's SIF.
struct TextosFirma {
    QString Firma = QStringLiteral("QUINTERA");
    QString FirmaTavirel = QStringLiteral("TAVIREL");
    QString SifPlanta;
};
TextosFirma TextosFirmaDaInstalacao(const QString& sifEmpresa);

struct DadosTotais {
    int Col = 0;
    bool MetodoC = false;         // calculo_faturamento "METODO_C"
    bool ComDados = false;        // IMPRIME_DADOS_CERTIFICADO = 1
    bool ImprimeDiversos = false;
    QString Notas, Serie, Grau1, Grau2, Vias;
    double TotalPeso = 0, TotalQuantidade = 0;
    QString PontoEmbarque, Remetente, Embarcador, Cidade, Destino, EstabelecimentoOrigem;
    QString ConsignatarioIni;
    // The manager's selected invoice.
    QString CidadeSelecionada, NomeEmpresaSelecionada;
    QString MeioTransporte, NumeroLacre, Sif, EstabelecimentoOrigemDigitado;
    QTime HoraLacre;
    DateTime Hoje, DataEmissao;
    TextosFirma Textos;
};

void ImprimeTotaisCertificadoSanitario(boletos::preimpresso::TRDprint& rd, const DadosTotais& d);
void ImprimeTotaisCertificadoSanitarioPradomar(boletos::preimpresso::TRDprint& rd, const DadosTotais& d);
void ImprimeTotaisGuiaTransitoQuintera(boletos::preimpresso::TRDprint& rd, const DadosTotais& d);
void ImprimeTotaisGuiaTransitoQuinteraMorvenda(boletos::preimpresso::TRDprint& rd, const DadosTotais& d);
void ImprimeTotaisGuiaTransitoPradomar(boletos::preimpresso::TRDprint& rd, const DadosTotais& d);
void ImprimeTotaisGuiaTransitoTavirel(boletos::preimpresso::TRDprint& rd, const DadosTotais& d);

} // namespace torka::edoc::certificados
