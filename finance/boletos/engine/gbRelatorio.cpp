// The plain-text report of a collection: a header with the file's data, then a block
// per title with its occurrence, its dates and amounts, the assignor and the payer.
#include "finance/boletos/engine/gbCobranca.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "platform/values/Format.h"

#include <QStringBuilder>

#include <utility>

namespace torka::boletos {

namespace {

using O = TTipoOcorrencia;

// The occurrences the report names; any other reads "Outra ocorrência não identificada".
constexpr std::pair<O, const char16_t*> textosOcorrencia[] = {
    {O::toRemessaRegistrar, u"Registrar o título no banco"},
    {O::toRemessaBaixar, u"Baixar o título no banco"},
    {O::toRemessaDebitarEmConta, u"Debitar em conta"},
    {O::toRemessaConcederAbatimento, u"Conceder abatimento"},
    {O::toRemessaCancelarAbatimento, u"Cancelar abatimento"},
    {O::toRemessaConcederDesconto, u"Conceder desconto"},
    {O::toRemessaCancelarDesconto, u"Cancelar desconto"},
    {O::toRemessaAlterarVencimento, u"Alterar vencimento"},
    {O::toRemessaProtestar, u"Protestar o título"},
    {O::toRemessaCancelarInstrucaoProtesto, u"Cancelar instrução de protesto"},
    {O::toRemessaDispensarJuros, u"Dispensar juros"},
    {O::toRemessaAlterarNomeEnderecoSacado, u"Alterar nome e endereço do sacado"},
    {O::toRemessaOutrasOcorrencias, u"Outras ocorrências de remessa"},
    {O::toRetornoRegistroConfirmado, u"Registro do título foi confirmado"},
    {O::toRetornoRegistroRecusado, u"Registro do título foi recusado"},
    {O::toRetornoComandoRecusado, u"Comando recusado"},
    {O::toRetornoLiquidado, u"O título foi liquidado"},
    {O::toRetornoBaixado, u"O título foi baixado"},
    {O::toRetornoRecebimentoInstrucaoBaixar, u"Recebimento de instrução para baixar título"},
    {O::toRetornoBaixaOuLiquidacaoEstornada, u"Baixa / liquidação estornada"},
    {O::toRetornoTituloEmSer, u"Título em ser"},
    {O::toRetornoRecebimentoInstrucaoConcederAbatimento, u"Recebimento de instrução para conceder abatimento"},
    {O::toRetornoAbatimentoConcedido, u"Abatimento concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarAbatimento, u"Recebimento de instrução para cancelar abatimento"},
    {O::toRetornoAbatimentoCancelado, u"Abatimento cancelado"},
    {O::toRetornoRecebimentoInstrucaoConcederDesconto, u"Recebimento de instrução para conceder desconto"},
    {O::toRetornoDescontoConcedido, u"Desconto concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarDesconto, u"Recebimento de instrução para cancelar desconto"},
    {O::toRetornoDescontoCancelado, u"Desconto cancelado"},
    {O::toRetornoRecebimentoInstrucaoAlterarDados, u"Recebimento de instrução para alterar dados"},
    {O::toRetornoDadosAlterados, u"Dados alterados"},
    {O::toRetornoRecebimentoInstrucaoAlterarVencimento, u"Recebimento de instrução para alterar vencimento"},
    {O::toRetornoVencimentoAlterado, u"Vencimento alterado"},
    {O::toRetornoRecebimentoInstrucaoProtestar, u"Recebimento de instrução para protestar título"},
    {O::toRetornoProtestado, u"Título protestado"},
    {O::toRetornoRecebimentoInstrucaoSustarProtesto, u"Recebimento de instrução para sustar protesto"},
    {O::toRetornoProtestoSustado, u"Protesto sustado"},
    {O::toRetornoDebitoEmConta, u"Debitado em conta"},
    {O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, u"Recebimento de instrução para alterar nome do sacado"},
    {O::toRetornoNomeSacadoAlterado, u"Nome do sacado alterado"},
    {O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, u"Recebimento instrução para alterar endereço do sacado"},
    {O::toRetornoEnderecoSacadoAlterado, u"Endereço do sacado alterado"},
    {O::toRetornoEncaminhadoACartorio, u"Título encaminhado para cartório"},
    {O::toRetornoRetiradoDeCartorio, u"Título retirado do cartório"},
    {O::toRetornoRecebimentoInstrucaoDispensarJuros, u"Recebimento de instrucão para dispensar juros"},
    {O::toRetornoJurosDispensados, u"Juros dispensados"},
    {O::toRetornoManutencaoTituloVencido, u"Manutenção de título vencido"},
    {O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, u"Recebimento de instrução para alterar tipo de cobrança"},
    {O::toRetornoTipoCobrancaAlterado, u"Tipo de cobrança alterado"},
    {O::toRetornoDespesasProtesto, u"Despesas com protesto"},
    {O::toRetornoDespesasSustacaoProtesto, u"Despesas com sustação de protesto"},
    {O::toRetornoProtestoOuSustacaoEstornado, u"Protesto ou sustação estornado"},
    {O::toRetornoDebitoTarifas, u"Débito de tarifas"},
    {O::toRetornoOutrasOcorrencias, u"Outra ocorrência de retorno"},
};

QString linhaOcorrencia(O tipo)
{
    for (const auto& [membro, texto] : textosOcorrencia)
        if (membro == tipo)
            return QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf16(texto);
    return QStringLiteral("Tipo ocorrência  : Outra ocorrência não identificada");
}

bool presente(const QString& t) { return !t.trimmed().isEmpty(); }
bool presente(DateTime d) { return d.days() != 0; }
bool presente(Currency v) { return v > Currency(); }

QString dataImpressa(DateTime d) { return DateToStr(d); }
QString valor(Currency v) { return FormatCurr(QStringLiteral("#,##0.00"), v); }

// Eleven digits of a CPF, fourteen of a CNPJ.
constexpr auto MascaraCPF = u"!###\\.###\\.###\\-##;0; ";
constexpr auto MascaraCNPJ = u"!##\\.###\\.###\\/####\\-##;0; ";

// The document in the digits of its kind: a file's wider field (15 positions of a
// CNAB 240 return) gives extra zeros on the left, which are not part of it.
QString documento(const QString& numero, int tamanho)
{
    QString t = numero.trimmed();
    while (t.size() > tamanho && t.startsWith(u'0'))
        t.remove(0, 1);
    return t;
}

// The lines are joined with QStringBuilder's % (one allocation a line): the report of a
// large remittance has about eighteen lines a title.
void pessoa(QStringList& r, const TgbPessoa& p)
{
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        r << QString(QStringLiteral(" Nome / CPF      : ") % p.Nome % QStringLiteral(" / ")
                     % FormatarMascara(QString::fromUtf16(MascaraCPF), documento(p.NumeroCPFCGC, 11)));
        break;
    case TTipoInscricao::tiPessoaJuridica:
        r << QString(QStringLiteral(" Nome / CNPJ     : ") % p.Nome % QStringLiteral(" / ")
                     % FormatarMascara(QString::fromUtf16(MascaraCNPJ), documento(p.NumeroCPFCGC, 14)));
        break;
    case TTipoInscricao::tiOutro:
        r << QString(QStringLiteral(" Nome / Inscrição: ") % p.Nome % QStringLiteral(" / ") % p.NumeroCPFCGC);
        break;
    }
    const TgbEndereco& e = p.Endereco;
    if (presente(QString(e.Rua % e.Numero % e.Complemento % e.Bairro % e.Cidade % e.Estado % e.CEP)))
        r << QString(QStringLiteral(" Endereço        : ") % e.Rua % u' ' % e.Numero % u' ' % e.Complemento
                     % QStringLiteral(" - ") % e.Bairro % QStringLiteral(" - ") % e.Cidade
                     % QStringLiteral(" - ") % e.Estado % QStringLiteral(" - ")
                     % FormatarMascara(QStringLiteral("#####\\-##;0; "), e.CEP));
    const TgbContaBancaria& c = p.ContaBancaria;
    if (presente(c.Banco.Codigo()))
        r << QString(QStringLiteral(" Banco/Ag./Conta : ") % c.Banco.Codigo() % u'-' % c.Banco.Digito()
                     % QStringLiteral(" - ") % c.Banco.Nome() % QStringLiteral(" / ")
                     % c.CodigoAgencia.trimmed() % QStringLiteral(" / ") % c.NumeroConta.trimmed() % u'-'
                     % c.DigitoConta.trimmed());
}

void titulo(QStringList& r, const TgbTitulo& t)
{
    r << QString() << linhaOcorrencia(t.TipoOcorrencia);
    auto texto = [&](const char16_t* rotulo, const QString& v) {
        if (presente(v))
            r << QString(QStringView(rotulo) % v);
    };
    auto dataSe = [&](const char16_t* rotulo, DateTime d) {
        if (presente(d))
            r << QString(QStringView(rotulo) % dataImpressa(d));
    };
    auto valorSe = [&](const char16_t* rotulo, Currency v) {
        if (presente(v))
            r << QString(QStringView(rotulo) % valor(v));
    };
    texto(u"Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto(u"Seu número       : ", t.SeuNumero);
    if (presente(t.NossoNumero))
        r << QString(QStringLiteral("Nosso número     : ") % t.NossoNumero
                     % (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? QStringLiteral("-") + t.DigitoNossoNumero()
                                                                          : QString()));
    texto(u"Carteira         : ", t.Carteira);
    texto(u"Número documento : ", t.NumeroDocumento);
    dataSe(u"Data documento   : ", t.DataDocumento);
    dataSe(u"Data vencimento  : ", t.DataVencimento);
    dataSe(u"Data ocorrência  : ", t.DataOcorrencia);
    dataSe(u"Data crédito     : ", t.DataCredito);
    r << QString(QStringLiteral("Valor documento  : ") % valor(t.ValorDocumento));
    valorSe(u"Despesa cobrança : ", t.ValorDespesaCobranca);
    dataSe(u"Abatimento até   : ", t.DataAbatimento);
    valorSe(u"Valor abatimento : ", t.ValorAbatimento);
    if (presente(t.ValorDesconto) && presente(t.DataDesconto)) {
        r << QStringLiteral("Desconto até     : ") + dataImpressa(t.DataDesconto);
        r << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
    } else {
        valorSe(u"Valor desconto   : ", t.ValorDesconto);
    }
    if (presente(t.ValorMoraJuros) && presente(t.DataMoraJuros)) {
        r << QStringLiteral("Juros a partir de: ") + dataImpressa(t.DataMoraJuros);
        r << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
    } else {
        valorSe(u"Valor mora/juros : ", t.ValorMoraJuros);
    }
    valorSe(u"Outros acréscimos: ", t.ValorOutrosCreditos);
    valorSe(u"Valor IOF        : ", t.ValorIOF);
    // IOF is not part of the credit.
    if (presente(t.DataCredito))
        r << QStringLiteral("Valor do crédito : ")
                 + valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                         + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    dataSe(u"Protestar em     : ", t.DataProtesto);
    dataSe(u"Baixar em        : ", t.DataBaixa);

    r << QStringLiteral("CEDENTE");
    pessoa(r, t.Cedente);
    if (presente(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
        r << QStringLiteral(" Código cedente  : ") + t.Cedente.CodigoCedente.trimmed() + u'-'
                 + t.Cedente.DigitoCodigoCedente.trimmed();
    r << QStringLiteral("SACADO");
    pessoa(r, t.Sacado);

    QString instrucoes;
    for (const QString& linha : t.Instrucoes)
        instrucoes += linha + u'\n';
    if (presente(instrucoes))
        r << QStringLiteral("<INSTRUÇÕES>     :") << instrucoes;
    r << QString() << QString(80, u'-');
}

} // namespace

QStringList TgbCobranca::GerarRelatorio() const
{
    QStringList r;
    GerarRelatorio([&r](const QString& linha) { r << linha; });
    return r;
}

void TgbCobranca::GerarRelatorio(const std::function<void(const QString&)>& linha) const
{
    CabecalhoRelatorio(linha);
    // A title's block at a time: the report of a large file is never held whole.
    for (int i = 0; i < QuantidadeRemessa(); ++i)
        BlocoRelatorio(TituloRemessa(i), linha);
}

void TgbCobranca::BlocoRelatorio(const TgbTitulo& t, const std::function<void(const QString&)>& linha)
{
    QStringList r;
    titulo(r, t);
    for (const QString& l : std::as_const(r))
        linha(l);
}

void TgbCobranca::CabecalhoRelatorio(const std::function<void(const QString&)>& linha) const
{
    QStringList r;
    r << QString(80, u'=') << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    r << QStringLiteral("Data do arquivo  : ") + DateTimeToStr(DataArquivo);
    switch (LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case TLayoutArquivo::laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    default: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    switch (TipoMovimento) {
    case TTipoMovimento::tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case TTipoMovimento::tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case TTipoMovimento::tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case TTipoMovimento::tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    default: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString() << QString(80, u'=');
    for (const QString& l : std::as_const(r))
        linha(l);
}

} // namespace torka::boletos
