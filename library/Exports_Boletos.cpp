// The boleto slip export: one title, written down as JSON by its property paths, becomes the
// PDF of its slip at the host's path; the bar code and the digitable line go back to the host.
// A title the engine refuses raises its message to the host.
#include "library/BoletoGerado.h"
#include "library/Exports.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/engine/gbTituloJson.h"
#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "platform/values/Exceptions.h"

extern "C" {

void ex_gera_boleto_pdf(const QString* tituloJson, const QString* arquivoPdf, torka::library::BoletoGerado* gerado)
{
    using namespace torka;
    if (!tituloJson || !arquivoPdf || !gerado || arquivoPdf->isEmpty())
        throw Exception(QStringLiteral("Informe o título, o arquivo PDF e onde receber o código de barras."));
    std::unique_ptr<boletos::TgbTitulo> titulo = boletos::TituloDeJson(tituloJson->toUtf8());
    boletos::GravarPdfBoleto(*titulo, *arquivoPdf);
    gerado->Avisos.clear();
    // The box "Agência/Código Beneficiário" is built from the beneficiary code and its digit.
    switch (boletos::FaltaNoCodigoBeneficiario(*titulo)) {
    case boletos::FaltaBeneficiario::Codigo:
        gerado->Avisos << QStringLiteral("O título não tem o código do beneficiário (Cedente.CodigoCedente): a caixa "
                                         "\"Agência/Código Beneficiário\" sai sem ele.");
        break;
    case boletos::FaltaBeneficiario::Digito:
        gerado->Avisos << QStringLiteral("O título não tem o dígito do código do beneficiário "
                                         "(Cedente.DigitoCodigoCedente): a caixa \"Agência/Código Beneficiário\" sai sem ele.");
        break;
    case boletos::FaltaBeneficiario::Nada:
        break;
    }
    const boletos::TgbCobCodBar codigo = titulo->CodigoBarra();
    gerado->CodigoBarras = codigo.Codigo;
    gerado->LinhaDigitavel = codigo.LinhaDigitavel();
}

} // extern "C"
