// A stand-in of the outside collection component "CobreBemX.ContaCorrente": the bank-account
// object with its print and e-mail defaults and its collection documents, with the members the
// boleto run drives. Printing lays every document out as HTML (the bank's stored receipt
// template when the account has one, else a plain receipt over the carnet layout) with the
// document's values filled in and HTML-escaped, and hands each page to the print layer.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace torka::boletos::cobrebemx {

struct TSMTP {
    QString Servidor;
    int Porta = 25;
    QString Usuario;
    std::function<QString()> Senha;  // asked only when a mail is sent (none is sent in print use)
};

struct TEmailFrom {
    QString Endereco, Nome;
};

struct TPadroesEmail {
    QString Assunto;
    int FormaEnvio = 0;
    TEmailFrom EmailFrom;
};

struct TPadroesBoletoEmail {
    TSMTP SMTP;
    QString URLImagensCodigoBarras, URLLogotipo;
    TPadroesEmail PadroesEmail;
};

struct TPadroesBoletoImpresso {
    QString CaminhoImagensCodigoBarras, ArquivoLogotipo;
    int MargemSuperior = 0;
    QString LayoutBoleto;            // "PadraoReciboPersonalizado" or "CarnetReciboTopo"
    QString HTMLReciboPersonalizado;
};

struct TPadroesBoleto {
    TPadroesBoletoEmail PadroesBoletoEmail;
    TPadroesBoletoImpresso PadroesBoletoImpresso;
};

struct TControleProcessamentoDocumento {
    int Imprime = 0, EnviaEmail = 0, GravaRemessa = 0;
};

struct TDocumentoCobranca {
    QString NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado;
    QString EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
    QString DataDocumento, DataProcessamento, DataVencimento;
    double ValorDocumento = 0;
    double ValorJurosDiaAtraso = 0, PercentualJurosDiaAtraso = 0;
    double valorMultaAtraso = 0, PercentualMultaAtraso = 0;
    double ValorDesconto = 0, ValorOutrosAcrescimos = 0;
    int Demonstrativo = 0;
    QString InstrucoesCaixa;
    QStringList EnderecosEmailSacado;   // payer names (no address in the run's use)
    TControleProcessamentoDocumento ControleProcessamentoDocumento;
    QString NossoNumero;
    bool CalculaDacNossoNumero = false;
};

class TCobreBemXContaCorrente {
public:
    QString CodigoAgencia, NumeroContaCorrente, CodigoCedente;
    QString InicioNossoNumero, FimNossoNumero, ProximoNossoNumero;
    int MascaraNossoNumero = 10;
    TPadroesBoleto PadroesBoleto;
    std::vector<TDocumentoCobranca> DocumentosCobranca;

    // Where each laid-out page goes (its HTML); by default the machine's default printer.
    std::function<void(const QString& html)> Imprimir;

    // The page of one document.
    QString HtmlDoDocumento(const TDocumentoCobranca& documento) const;
    // Prints every document without a preview.
    void ImprimeBoletosSemPreview();
};

} // namespace torka::boletos::cobrebemx
