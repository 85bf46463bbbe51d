#include "finance/boletos/cobrebemx/CobreBemX.h"

#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QPrinter>
#include <QTextDocument>

namespace torka::boletos::cobrebemx {

namespace {

QString valorHtml(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// The receipt of the carnet layout, with the same marks a stored template uses.
const char* const kReciboCarnet =
    "<html><body><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
    "<tr><td colspan=\"2\"><b>Recibo do Pagador</b></td></tr>"
    "<tr><td>Beneficiário</td><td>{{Cedente}} - Agência/Código {{Agencia}} / {{Conta}}</td></tr>"
    "<tr><td>Pagador</td><td>{{NomeSacado}} {{DocumentoSacado}}</td></tr>"
    "<tr><td>Endereço</td><td>{{EnderecoSacado}} - {{BairroSacado}} - {{CidadeSacado}}/{{EstadoSacado}} {{CepSacado}}</td></tr>"
    "<tr><td>Documento</td><td>{{NumeroDocumento}}</td></tr>"
    "<tr><td>Nosso Número</td><td>{{NossoNumero}}</td></tr>"
    "<tr><td>Vencimento</td><td>{{DataVencimento}}</td></tr>"
    "<tr><td>Valor</td><td>{{ValorDocumento}}</td></tr>"
    "<tr><td>Desconto</td><td>{{ValorDesconto}}</td></tr>"
    "<tr><td>Instruções</td><td>{{InstrucoesCaixa}}</td></tr>"
    "</table></body></html>";

} // namespace

QString TCobreBemXContaCorrente::HtmlDoDocumento(const TDocumentoCobranca& d) const
{
    const TPadroesBoletoImpresso& p = PadroesBoleto.PadroesBoletoImpresso;
    QString html = p.LayoutBoleto == u"PadraoReciboPersonalizado" && !p.HTMLReciboPersonalizado.isEmpty()
                       ? p.HTMLReciboPersonalizado
                       : QString::fromUtf8(kReciboCarnet);
    // Every value is text of the title or the account: escaped, so none of it is markup.
    const std::pair<const char*, QString> campos[] = {
        {"Cedente", CodigoCedente},
        {"Agencia", CodigoAgencia},
        {"Conta", NumeroContaCorrente},
        {"NomeSacado", d.NomeSacado},
        {"DocumentoSacado", d.CPFSacado.isEmpty() ? d.CNPJSacado : d.CPFSacado},
        {"EnderecoSacado", d.EnderecoSacado},
        {"BairroSacado", d.BairroSacado},
        {"CidadeSacado", d.CidadeSacado},
        {"EstadoSacado", d.EstadoSacado},
        {"CepSacado", d.CepSacado},
        {"NumeroDocumento", d.NumeroDocumento},
        {"NossoNumero", d.NossoNumero},
        {"DataDocumento", d.DataDocumento},
        {"DataVencimento", d.DataVencimento},
        {"ValorDocumento", valorHtml(d.ValorDocumento)},
        {"ValorDesconto", valorHtml(d.ValorDesconto)},
        {"InstrucoesCaixa", d.InstrucoesCaixa},
    };
    for (const auto& [marca, valor] : campos)
        html.replace(QStringLiteral("{{") + QLatin1String(marca) + QStringLiteral("}}"),
                     valor.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    return html;
}

void TCobreBemXContaCorrente::ImprimeBoletosSemPreview()
{
    for (const TDocumentoCobranca& d : DocumentosCobranca) {
        const QString html = HtmlDoDocumento(d);
        if (Imprimir) {
            Imprimir(html);
            continue;
        }
        QTextDocument documento;
        documento.setHtml(html);
        QPrinter impressora(QPrinter::HighResolution);
        if (!impressora.isValid())
            throw Exception(QStringLiteral("Não há impressora padrão para o boleto."));
        documento.print(&impressora);
    }
}

} // namespace torka::boletos::cobrebemx
