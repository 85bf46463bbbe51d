/*
 * Fills the engine's title from a selection row in stages that depend on their order.
 * PreencherAntesDaObservacao looks up the bank's rule row through RegrasDe, writes bank, assignor,
 * account, agency, wallet and amounts, and empties the instructions so that the observation can
 * write them. AplicarEspecie then sets the species, and PreencherDepoisDasInstrucoes adds payer,
 * rebate, guarantor and delivery receipt. The stages share no state but the title and the context
 * they are handed. Fields skipped by a condition keep what the title already held, so a reused
 * title can carry old values over.
 */
#include "finance/boletos/generation/CamposBoleto.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA_Arquivos.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "platform/values/Format.h"

#include <array>

namespace torka::boletos::geracao {

namespace {

// The values are positional, in the field order of RegrasDoBanco, and a shorter row takes the
// defaults declared there. Inserting a field in the middle of the struct would shift the flags of
// these rows without a compile error, since most are bool. The row of code 0 must stay first,
// because RegrasDe returns it for a bank that no row names.
const std::array<RegrasDoBanco, 13> regras = {{
    {0},
    {707, nullptr, 9, false, true, true},
    {224, nullptr, 9, false, false, true},
    {33, nullptr, 9, true},
    {104, nullptr, 9, false, false, false, false, true},
    {246, nullptr, 9, false, false, false, true},
    {643, nullptr, 9, false, false, false, true},
    {453, nullptr, 9, false, false, false, false, false, true, RegraNomeCedente::Padrao, RegraCarteira::Rural},
    {604, nullptr, 9, false, false, false, false, false, false, RegraNomeCedente::Beneficiario},
    {594, nullptr, 9, false, false, false, false, false, false, RegraNomeCedente::BeneficiarioQuandoHouver},
    {741, u"237", 9, false, false, false, false, false, false, RegraNomeCedente::Padrao, RegraCarteira::Fixa19},
    {107, u"237"},
    {399, nullptr, 9, false, false, false, false, false, false, RegraNomeCedente::Padrao, RegraCarteira::HsbcRegistro},
}};

// The wallet rule here equals the default and is spelled out to reach the last field, the place of
// payment printed when LOCAL_PAGAMENTO is null.
const RegrasDoBanco regraItau = {341, nullptr, 9, false, false, false, false, false, false, RegraNomeCedente::Padrao,
                                 RegraCarteira::DaCarteira, u"APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"};
const RegrasDoBanco regraSafra = {422, nullptr, 9, false, false, false, false, false, false, RegraNomeCedente::Padrao,
                                  RegraCarteira::SafraMetodoH};

Currency moeda(double v) { return Currency::fromDouble(v); }

// Writes a code with at least the given number of digits: "1234" with 9 gives "000001234". The
// text passes through a number, so one that does not parse, the empty one included, becomes all
// zeros.
QString numeroZeros(const QString& texto, int digitos)
{
    return FormatFloat(QString(digitos, u'0'), StrToFloatDef(texto.trimmed(), 0));
}

// The bank's rule decides first, and the cases that break fall through to the shared ending: the
// printed wallet, else CARTEIRA. The test is for null, not for empty, so an empty but non-null
// CARTEIRA_IMPRESSAO counts as present and is returned as it is.
QString carteira(const RegrasDoBanco& r, const LinhaTitulo& l, const QString& metodo)
{
    const QString impressao = l.Texto(QStringLiteral("CARTEIRA_IMPRESSAO"));
    const int registrada = l.Inteiro(QStringLiteral("COBRANCA_REGISTRADA"));
    const int tipo = l.Inteiro(QStringLiteral("TIPO_COBRANCA_CARTEIRA"));
    const bool temImpressao = !l.Nulo(QStringLiteral("CARTEIRA_IMPRESSAO"));
    switch (r.Carteira) {
    case RegraCarteira::Fixa19:
        return QStringLiteral("19");
    case RegraCarteira::HsbcRegistro:
        // With a printed wallet only a wallet of type 0, registered (1) or not (0), prints CSB or CNR;
        // without one, anything but registered prints CNR.
        if (temImpressao && (tipo != 0 || (registrada != 0 && registrada != 1)))
            return impressao;
        // Reached with a printed wallet too: type 0 and registered 1 gives "CSB" even when
        // CARTEIRA_IMPRESSAO holds another text.
        return registrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    case RegraCarteira::Rural:
        return temImpressao ? impressao : QStringLiteral("CS-46");
    case RegraCarteira::SafraMetodoH:
        // With any other billing method a null printed wallet goes on to CARTEIRA below.
        if (!temImpressao && metodo == u"METODO_H")
            return QStringLiteral("02");
        break;
    case RegraCarteira::DaCarteira:
        break;
    }
    return temImpressao ? impressao : l.Texto(QStringLiteral("CARTEIRA"));
}

} // namespace

// The reference points to a constant of this unit, so it stays valid after the call. For an
// unlisted bank the returned row has Codigo 0, so callers must take the bank number from the title
// and not from the row.
const RegrasDoBanco& RegrasDe(int codigoBanco)
{
    if (codigoBanco == 341)
        return regraItau;
    if (codigoBanco == 422)
        return regraSafra;
    for (const RegrasDoBanco& r : regras)
        if (r.Codigo == codigoBanco && codigoBanco != 0)
            return r;
    return regras[0];
}

// Empty columns keep their place, so the text has five separators whatever the row holds: agency
// "1234" with digit "5" and no correspondent gives "1234|5||||". Changing the order or the number
// of parts changes the text for the same agency.
QString DadosAgencia(const LinhaTitulo& a)
{
    QStringList partes;
    for (const char* c : {"CODIGO_AGENCIA_DEFAULT", "DIGITO_AGENCIA_DEFAULT", "CODIGO_AGENCIA_CORRESPONDENTE",
                          "DIGITO_AGENCIA_CORRESPONDENTE", "NUMERO_CONTA_CORRESPONDENTE", "DIGITO_CONTA_CORRESPONDENTE"})
        partes << a.Texto(QString::fromLatin1(c));
    return partes.join(u'|');
}

void PreencherAntesDaObservacao(TgbTitulo& t, const LinhaTitulo& l, const ContextoCampos& c)
{
    const int banco = l.Inteiro(QStringLiteral("CODIGO_BANCO"));
    const RegrasDoBanco& r = RegrasDe(banco);
    // A reference into the title, so each write to conta below changes the title's own account.
    TgbContaBancaria& conta = t.Cedente.ContaBancaria;

    // Place of payment, dates, installment, identifiers, bank.
    if (!l.Nulo(QStringLiteral("LOCAL_PAGAMENTO")))
        t.LocalPagamento = l.Texto(QStringLiteral("LOCAL_PAGAMENTO"));
    else
        t.LocalPagamento = r.LocalPagamentoPadrao ? QString::fromUtf16(r.LocalPagamentoPadrao)
                                                  : l.Texto(QStringLiteral("CIDADE"));
    t.Cedente.LinhaDigitavelRecibPagador = l.Texto(QStringLiteral("LINHA_DIGITAVEL_RECIB_PAGADOR"));
    t.DataVencimento = l.Data(QStringLiteral("DATA_VENCIMENTO"));
    t.DataJuliana = l.Texto(QStringLiteral("VENCIMENTO_JULIANO"));
    t.Parcela = l.Texto(QStringLiteral("PARCELA"));
    t.TipoIdentificadorBoleto = l.Inteiro(QStringLiteral("TIPO_IDENTIFICADOR_BOLETO"));
    t.CobrancaRegistrada = l.Inteiro(QStringLiteral("COBRANCA_REGISTRADA"));
    // Banks 741 and 107 reach the engine as "237". Later tests on conta.Banco see this engine
    // code, while the rules in r were chosen by the title's own bank number.
    conta.Banco.setCodigo(r.CodigoMotor ? QString::fromUtf16(r.CodigoMotor) : QString::number(banco));

    // The assignor.
    const QString nomeCedente = l.Texto(QStringLiteral("NOME_CEDENTE"));
    // The name is settled in two steps: the row's, or the company's when that is empty, and then
    // the beneficiary for the banks whose rule asks for it. Bank 604 takes the beneficiary even
    // when it is empty; bank 594 keeps the first name in that case.
    t.Cedente.Nome = nomeCedente.isEmpty() ? c.DadosCedente.Texto(QStringLiteral("CEDENTE")) : nomeCedente;
    const QString beneficiario = l.Texto(QStringLiteral("NOME_BENEFICIARIO"));
    if (r.Nome == RegraNomeCedente::Beneficiario ||
        (r.Nome == RegraNomeCedente::BeneficiarioQuandoHouver && !beneficiario.isEmpty()))
        t.Cedente.Nome = beneficiario;
    if (l.Inteiro(QStringLiteral("IMPRIME_ENDERECO_CEDENTE")) == 1)
        t.Cedente.EnderecoCedente = l.Texto(QStringLiteral("ENDERECO_CEDENTE"));
    t.Cedente.IdentificacaoEmpresa = l.Texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
    t.Cedente.CodigoEmpresaBanco = l.Texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    const QString codigo = l.Texto(r.CedenteDaycoval ? QStringLiteral("CODIGO_CEDENTE_DAYCOVAL") : QStringLiteral("CODIGO_CEDENTE"));
    // For bank 33, "12345" becomes "0012345", while the 8-character "12345678" becomes
    // "012345678".
    const int digitos = r.CedenteCurto7 && codigo.size() <= 7 ? 7 : r.DigitosCedente;
    t.Cedente.CodigoCedente = numeroZeros(codigo, digitos);
    t.Cedente.DigitoCodigoCedente =
        l.Texto(r.CedenteDaycoval ? QStringLiteral("DIGITO_CEDENTE_DAYCOVAL") : QStringLiteral("DIGITO_CEDENTE"));
    t.Cedente.CodigoConvenio = l.Texto(r.ConvenioDaOperacao ? QStringLiteral("OPERACAO_DAYCOVAL")
                                                            : QStringLiteral("CODIGO_EMPRESA_BANCO"));
    // Measures the code as the row gives it; CodigoCedente is already zero-filled to 9 digits by
    // now and would not have 7.
    t.Cedente.Cedente7posicoes = r.Cedente7posicoes && codigo.size() == 7;

    // The account.
    conta.NumeroConta = l.Texto(QStringLiteral("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = l.Texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = l.Texto(QStringLiteral("TIPO_CONTA"));
    conta.BancoCorrespondente = l.Texto(QStringLiteral("BANCO_CORRESPONDENTE"));
    conta.UsoBanco = l.Texto(QStringLiteral("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = l.Inteiro(QStringLiteral("IMPRIME_DIGITO_VERIFICADOR"));
    conta.CIP = l.Texto(QStringLiteral("CIP"));
    conta.NossoNumeroRegraPadrao = l.Inteiro(QStringLiteral("NOSSO_NUMERO_REGRA_PADRAO"));
    const QString responsabilidade = l.Texto(QStringLiteral("BOLETO_RESPONSABILIDADE"));
    conta.BoletoResponsabilidade = responsabilidade.isEmpty() ? QStringLiteral("B") : responsabilidade;
    t.AceiteDocumento = l.Texto(QStringLiteral("ACEITE_COBRANCA")) == u"S" ? TAceiteDocumento::adSim
                                                                           : TAceiteDocumento::adNao;
    // Must follow the general assignment of CodigoConvenio above, which it replaces for banks 246
    // and 643.
    if (r.ConvenioDePagamento)
        t.Cedente.CodigoConvenio = l.Texto(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"));
    if (r.ContratoDaIdentificacao) {
        const QString id = l.Texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
        // Fixed positions counted from 0: "00001234567890" gives type "12", number "3456789" and
        // digit "0". An identification too short for a piece leaves that piece cut or empty.
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }

    // The assignor's address where the layout prints it.
    const LinhaTitulo& e = c.DadosCedente;
    // Reads the correspondent bank copied from the row above, so this block must stay after the
    // account fields.
    if (conta.BancoCorrespondente == u"320") {
        t.Cedente.RazaoSocial = e.Texto(QStringLiteral("CEDENTE"));
        t.Cedente.NumeroCPFCGC = FormataNumero15(e.Texto(QStringLiteral("CGC")));
        t.Cedente.Endereco.Rua = e.Texto(QStringLiteral("ENDERECO"));
        t.Cedente.Endereco.CEP = e.Texto(QStringLiteral("CEP")).left(8);
        t.Cedente.Endereco.Bairro = e.Texto(QStringLiteral("BAIRRO"));
        t.Cedente.Endereco.Cidade = e.Texto(QStringLiteral("CIDADE"));
        t.Cedente.Endereco.Estado = e.Texto(QStringLiteral("UF")).left(2);
    }
    // Runs after the correspondent's block and replaces the street set there when both conditions
    // hold.
    if (conta.Banco.Codigo() == u"399" && t.CobrancaRegistrada == 0) {
        t.Cedente.Endereco.Rua = l.Texto(QStringLiteral("ENDERECO_CEDENTE"));
        t.Cedente.Endereco.Complemento = l.Texto(QStringLiteral("COMPLEMENTO_CEDENTE"));
    }

    // Agency data.
    const LinhaTitulo& a = c.Agencia;
    conta.CodigoAgencia = a.Texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    conta.DigitoAgencia = a.Texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    conta.CodigoAgenciaCorrespondente = a.Texto(QStringLiteral("CODIGO_AGENCIA_CORRESPONDENTE"));
    conta.DigitoAgenciaCorrespondente = a.Texto(QStringLiteral("DIGITO_AGENCIA_CORRESPONDENTE"));
    conta.NumeroContaCorrespondente = a.Texto(QStringLiteral("NUMERO_CONTA_CORRESPONDENTE"));
    conta.DigitoContaCorrespondente = a.Texto(QStringLiteral("DIGITO_CONTA_CORRESPONDENTE"));
    conta.PostoAgencia = a.Texto(QStringLiteral("POSTO_AGENCIA"));

    // Document, wallet, value, discount or rebate, interest.
    t.DataDocumento = l.Data(QStringLiteral("DATA_EMISSAO"));
    t.NumeroDocumento = NomeArquivoValido(l.Texto(QStringLiteral("NUMERO_TITULO")));
    t.DataProcessamento = c.Processamento;
    t.NossoNumero = c.NossoNumero;
    t.Carteira = carteira(r, l, c.MetodoFaturamento);
    const double valor = l.Numero(QStringLiteral("VALOR"));
    t.ValorDocumento = moeda(valor);
    // With option 2 the discount, rebate and interest fields are not touched.
    if (c.OpcaoValor != 2) {
        const bool abatimento = c.MetodoFaturamento == u"METODO_C" || c.MetodoFaturamento == u"METODO_H" ||
                                c.MetodoFaturamento == u"METODO_E";
        // The same column VALOR_DESCONTO feeds either the rebate or the discount, not both.
        // METODO_C and METODO_H set the rebate without a date; METODO_E dates it too.
        if (abatimento) {
            t.ValorAbatimento = moeda(l.Numero(QStringLiteral("VALOR_DESCONTO")));
            if (c.MetodoFaturamento == u"METODO_E")
                t.DataAbatimento = l.Data(QStringLiteral("DATA_DESCONTO"));
        } else {
            t.DataDesconto = l.Data(QStringLiteral("DATA_DESCONTO"));
            t.ValorDesconto = moeda(l.Numero(QStringLiteral("VALOR_DESCONTO")));
        }
        const double mora = l.Numero(QStringLiteral("MORA_DIARIA"));
        // Under METODO_C of CalculoMora, a setting separate from the billing method tested above,
        // the column is a percentage of the title's value: 0.1 on 1500.00 gives 1.50 a day.
        // Otherwise it is already the daily amount.
        t.ValorMoraJuros = moeda(c.CalculoMora == u"METODO_C" ? mora / 100.0 * valor : mora);
    }

    // The observation fills these again.
    t.GeraObsevacaoPadraoVariaveis = 0;
    // Calling this routine after the observation would erase the lines it wrote.
    t.Instrucoes.clear();
}

// The match is exact after trimming, so "dm" or any other species leaves the title's
// EspecieDocumento as it was.
void AplicarEspecie(TgbTitulo& t, const LinhaTitulo& l)
{
    const QString especie = l.Texto(QStringLiteral("ESPECIE_BOLETO")).trimmed();
    if (especie == u"DM")
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    else if (especie == u"DMI")
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;
}

// DescontoAbatimento is assigned on every call, to zero when the option is off or the observation
// stated the rebate, so the amount is not given twice. The delivery receipt is different: without
// finance parameters the title keeps its setting.
void PreencherDepoisDasInstrucoes(TgbTitulo& t, const LinhaTitulo& l, const ContextoCampos& c,
                                  bool ObservacaoValorAbatimento)
{
    // The payer.
    t.Sacado.Nome = l.Texto(QStringLiteral("NOME_CLIENTE"));
    const QString documento = l.Texto(QStringLiteral("CNPJ_CLIENTE"));
    if (l.Texto(QStringLiteral("TIPO_INSCRICAO")) == u"F") {
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = documento;
    } else {
        // Every type but "F", an empty one included, is treated as a company, and its document
        // goes through FormataNumero15; a person's is copied as the row has it.
        t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = FormataNumero15(documento);
    }
    t.Sacado.Endereco.Rua = l.Texto(QStringLiteral("ENDERECO"));
    t.Sacado.Endereco.CEP = l.Texto(QStringLiteral("CEP")).left(8);
    t.Sacado.Endereco.Bairro = l.Texto(QStringLiteral("BAIRRO"));
    t.Sacado.Endereco.Cidade = l.Texto(QStringLiteral("CIDADE"));
    t.Sacado.Endereco.Estado = l.Texto(QStringLiteral("UF")).left(2);

    // The rebate of the collection instructions, unless the observation stated it.
    t.DescontoAbatimento = c.DescontoAbatimentoBoleto == 1 && !ObservacaoValorAbatimento
                               ? moeda(l.Numero(QStringLiteral("DESCONTO_ABATIMENTO")))
                               : Currency();

    // The guarantor.
    if (!l.Nulo(QStringLiteral("BANCO_CORRESPONDENTE")) || l.Inteiro(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1) {
        // A non-null correspondent bank brings the guarantor in even when the print flag is off.
        t.SacadoAvalista.Nome = l.Texto(QStringLiteral("SACADOR_AVALISTA"));
        QString digitos;
        for (const QChar ch : l.Texto(QStringLiteral("SACADOR_AVALISTA_CNPJ")))
            if (ch.isDigit())
                digitos += ch;
        // The conversion to double drops leading zeros, and the zeros of the pattern put them
        // back. Without any digit the field is filled with zeros instead of staying empty.
        t.SacadoAvalista.NumeroCPFCGC = digitos.isEmpty() ? QStringLiteral("000000000000000")
                                                          : FormatFloat(QStringLiteral("#00000000000000"), digitos.toDouble());
    }

    // The delivery receipt, when the company has finance parameters.
    if (c.ImprimeComprovanteEntrega)
        t.ImprimeComprovanteEntrega = *c.ImprimeComprovanteEntrega == 1 ? TImprimeComprovanteEntrega::aSim
                                                                        : TImprimeComprovanteEntrega::aNao;
}

} // namespace torka::boletos::geracao
