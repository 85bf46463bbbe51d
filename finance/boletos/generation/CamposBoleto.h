// The boleto fields from the title: the rules that copy a selection row, its agency
// data and the company's data into the engine's title. What differs by bank is one
// table (RegrasDoBanco): the engine's bank code, how the assignor code is written and
// which column gives the agreement, the wallet, the assignor's name and contract.
#pragma once

#include "finance/boletos/generation/LinhaTitulo.h"

#include <QString>
#include <optional>

namespace torka::boletos {
class TgbTitulo;
}

namespace torka::boletos::geracao {

// Which printed wallet a bank takes (the selection's CARTEIRA_IMPRESSAO or CARTEIRA
// otherwise).
enum class RegraCarteira {
    DaCarteira,     // CARTEIRA_IMPRESSAO, else CARTEIRA
    Fixa19,         // always "19"
    HsbcRegistro,   // "CSB" registered, "CNR" not (printed wallet only with collection type 0)
    Rural,          // CARTEIRA_IMPRESSAO, else "CS-46"
    SafraMetodoH,   // CARTEIRA_IMPRESSAO, else "02" with billing method METODO_H
};

enum class RegraNomeCedente { Padrao, Beneficiario, BeneficiarioQuandoHouver };

struct RegrasDoBanco {
    int Codigo = 0;                          // the title's bank; 0: any other
    const char16_t* CodigoMotor = nullptr;   // the engine's bank code when it differs
    int DigitosCedente = 9;                  // the assignor code, zero-filled
    bool CedenteCurto7 = false;              // a code of at most 7 characters takes 7 digits
    bool CedenteDaycoval = false;            // the Daycoval columns give code and digit
    bool ConvenioDaOperacao = false;         // the agreement is OPERACAO_DAYCOVAL
    bool ConvenioDePagamento = false;        // the agreement is CODIGO_CONVENIO_PAGAMENTO
    bool Cedente7posicoes = false;           // a 7-character code sets Cedente7posicoes
    bool ContratoDaIdentificacao = false;    // contract pieces from IDENTIFICACAO_EMPRESA_COBRANCA
    RegraNomeCedente Nome = RegraNomeCedente::Padrao;
    RegraCarteira Carteira = RegraCarteira::DaCarteira;
    const char16_t* LocalPagamentoPadrao = nullptr;  // printed when the selection has none
};

// The row of the bank (the default row for a bank the table does not name).
const RegrasDoBanco& RegrasDe(int codigoBanco);

struct ContextoCampos {
    QString MetodoFaturamento, CalculoMora;
    int OpcaoValor = 0;
    QString NossoNumero;
    LinhaTitulo DadosCedente;                         // CEDENTE, CGC, ENDERECO, CEP, ...
    int DescontoAbatimentoBoleto = 0;                 // of the sales parameters
    std::optional<int> ImprimeComprovanteEntrega;     // of the finance parameters, when they exist
    LinhaTitulo Agencia;                              // the agency query's row
    DateTime Processamento;                           // the processing date printed
};

// The agency data kept for the homologation check, six parts joined by "|".
QString DadosAgencia(const LinhaTitulo& agencia);

// Steps before the observation: place of payment, dates, bank, assignor and its
// account, wallet, value, discount or rebate and interest; clears the instructions.
void PreencherAntesDaObservacao(TgbTitulo& titulo, const LinhaTitulo& linha, const ContextoCampos& contexto);
// The wallet's species (DM, DMI), right after the observation.
void AplicarEspecie(TgbTitulo& titulo, const LinhaTitulo& linha);
// Steps after the fixed instructions: payer, rebate of the instructions, guarantor
// and the delivery receipt. ObservacaoValorAbatimento: the observation already
// stated the rebate.
void PreencherDepoisDasInstrucoes(TgbTitulo& titulo, const LinhaTitulo& linha, const ContextoCampos& contexto,
                                  bool ObservacaoValorAbatimento);

} // namespace torka::boletos::geracao
