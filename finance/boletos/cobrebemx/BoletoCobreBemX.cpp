#include "finance/boletos/cobrebemx/BoletoCobreBemX.h"

#include "core/U_TORKA_Arquivos.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::boletos::cobrebemx {

void PreparaBoletoCobreBemX(TCobreBemXContaCorrente& c, const geracao::LinhaTitulo& t, const ContextoCobreBemX& x)
{
    // 2: the account.
    if (x.CaminhoImagens.isEmpty())
        throw Exception(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro!"));
    c.CodigoAgencia = x.Agencia.Texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    const QString digitoAgencia = x.Agencia.Texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    if (!digitoAgencia.trimmed().isEmpty())
        c.CodigoAgencia += u'-' + digitoAgencia;
    c.NumeroContaCorrente = t.Texto(QStringLiteral("CONTA_CORRENTE_DEFAULT")) + u'-' +
                            t.Texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    c.CodigoCedente = t.Texto(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).trimmed();
    c.InicioNossoNumero = QStringLiteral("1");
    c.FimNossoNumero = QStringLiteral("4");
    c.ProximoNossoNumero = QStringLiteral("2");
    TPadroesBoletoEmail& email = c.PadroesBoleto.PadroesBoletoEmail;
    email.SMTP.Servidor = QStringLiteral("localhost");
    email.SMTP.Porta = 25;
    email.SMTP.Usuario = x.Email.UsuarioSmtp;
    // The sealed password is opened only when the component asks for it.
    email.SMTP.Senha = nullptr;
    if (!x.Email.SenhaSmtpSelada.isEmpty())
        email.SMTP.Senha = [selada = x.Email.SenhaSmtpSelada] { return system::AbreSegredo(selada, kContextoSenhaSmtp); };
    email.URLImagensCodigoBarras = x.Email.URLImagensCodigoBarras;
    email.URLLogotipo = x.Email.URLLogotipo;
    email.PadroesEmail.Assunto = QStringLiteral("Boleto de Cobrança");
    email.PadroesEmail.FormaEnvio = 0;
    email.PadroesEmail.EmailFrom.Endereco = x.EmailFinanceiro;
    email.PadroesEmail.EmailFrom.Nome = x.NomeEmpresa;
    QString pasta = x.CaminhoImagens;
    if (!pasta.endsWith(u'\\'))
        pasta += u'\\';
    TPadroesBoletoImpresso& impresso = c.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = pasta;
    impresso.ArquivoLogotipo = pasta + QStringLiteral("BannerCBX.gif");
    impresso.MargemSuperior = 3;

    // 3: the document.
    c.DocumentosCobranca.clear();
    if (!x.HtmlBanco.isEmpty()) {
        impresso.LayoutBoleto = QStringLiteral("PadraoReciboPersonalizado");
        impresso.HTMLReciboPersonalizado = x.HtmlBanco;
    } else {
        impresso.LayoutBoleto = QStringLiteral("CarnetReciboTopo");
    }
    TDocumentoCobranca d;
    d.NumeroDocumento = NomeArquivoValido(t.Texto(QStringLiteral("NUMERO_DOCUMENTO")));
    d.NomeSacado = t.Texto(QStringLiteral("NOME_CLIENTE"));
    if (t.Texto(QStringLiteral("TIPO_INSCRICAO")) != u"F")
        d.CNPJSacado = t.Texto(QStringLiteral("CNPJ_CLIENTE"));
    else
        d.CPFSacado = t.Texto(QStringLiteral("CNPJ_CLIENTE"));
    d.EnderecoSacado = t.Texto(QStringLiteral("ENDERECO"));
    d.BairroSacado = t.Texto(QStringLiteral("BAIRRO"));
    d.CidadeSacado = t.Texto(QStringLiteral("CIDADE"));
    d.EstadoSacado = t.Texto(QStringLiteral("UF"));
    d.CepSacado = t.Texto(QStringLiteral("CEP"));
    d.DataDocumento = d.DataProcessamento = DateToStr(x.Hoje);
    if (!t.Nulo(QStringLiteral("DATA_VENCIMENTO")))
        d.DataVencimento = DateToStr(t.Data(QStringLiteral("DATA_VENCIMENTO")));
    d.ValorDocumento = t.Numero(QStringLiteral("VALOR"));
    if (x.CalculoMora != u"METODO_C")
        d.ValorJurosDiaAtraso = t.Numero(QStringLiteral("MORA_DIARIA"));
    else
        d.PercentualJurosDiaAtraso = t.Numero(QStringLiteral("MORA_DIARIA"));
    if (x.CalculoMulta != u"METODO_A")
        d.valorMultaAtraso = t.Numero(QStringLiteral("MULTA"));
    else
        d.PercentualMultaAtraso = t.Numero(QStringLiteral("MULTA"));
    d.ValorDesconto = x.DescontoAbatimentoBoleto == 1 && x.ObservacaoValorAbatimento == 0
                          ? t.Numero(QStringLiteral("DESCONTO_ABATIMENTO"))
                          : 0;
    d.InstrucoesCaixa = x.Instrucoes;
    d.EnderecosEmailSacado << d.NomeSacado;
    d.NossoNumero = x.NossoNumero;
    if (!d.NossoNumero.isEmpty() && d.NossoNumero.size() < c.MascaraNossoNumero + 1)
        d.CalculaDacNossoNumero = true;
    if (d.NossoNumero.trimmed().isEmpty() || StrToFloat(d.NossoNumero) == 0)
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (") + d.NossoNumero + u')');
    c.DocumentosCobranca.push_back(d);
}

} // namespace torka::boletos::cobrebemx
