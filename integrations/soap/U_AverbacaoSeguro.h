// The registration (averbação) of an authorised CT-e's cargo with the insurer
// of its transport, and of its cancellation, through the insurer's ATM service.
// AverbaCTe loads the CT-e's insurance data, sends the CT-e XML or the
// cancellation XML with averbaCTe20 when the insurer uses the service, and
// returns the parsed reply; the e-document managers store the outcome.
#pragma once

#include <QString>

namespace torka::integrations::soap {

// The kind of outcome.
enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

// The outcome handed to the e-document managers; fields the reply does not fill stay empty.
struct TXMLAverbacao {
    QString XML;                 // the service's reply as received
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trAverbado;
};

// The data of one sending, read from the CT-e and its insurer.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario, senha, codAtm, xmlCte, xmlCteCancel;
    int retorno = -1;  // 1 the insurer uses the service, 0 it does not, -1 no insurer data
};

// The CT-e's insurance data: a CT-e of type 0 with an insurance row the
// transporter answers for (responsavel_seguro 4) whose registration is not
// cancelled. Without such a row everything is empty and `retorno` is -1.
TEnvioAverbacao CarregaDadosAverbacao(double idCte);

// The reply parsed. The kind comes from the reply text with its letters in
// capitals: "<AVERBADO>" registered, else "<TESTE>" test, else an error; its
// element is taken among the root's children (or the root itself when it is
// that element), its fields by name in any letter case. An error of code "001"
// (already registered) counts as registered, with the protocol of its detail.
// A reply that cannot be read raises torka::Exception.
TXMLAverbacao LeRetornoAverbacao(const QString& resposta);

// Registers the CT-e (operacao 0) or its cancellation (operacao 1). Another
// operation sends nothing and leaves an empty outcome. A failure of the
// database read or of the call reaches the caller.
void AverbaCTe(int operacao, TXMLAverbacao& retorno, double idCte);

} // namespace torka::integrations::soap
