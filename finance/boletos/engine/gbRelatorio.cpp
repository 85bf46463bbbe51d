// The plain-text report of a collection: a header with the file's data, then a block
// per title with its occurrence, its dates and amounts, the assignor and the payer.
#include "finance/boletos/engine/gbCobranca.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "platform/values/Format.h"

#include <QStringBuilder>
#include <QStringEncoder>

#include <cstring>
#include <memory>
#include <string_view>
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

// ---- the block in UTF-8 ----
//
// The job prints a remittance's report, about eighteen lines a title: building each line
// as a text and encoding it was most of the report's time. Here a title's block is
// written straight into the bytes the job prints, line for line what titulo() gives
// encoded in UTF-8. A text holding a surrogate (a character beyond the BMP, or half of
// one) makes the block go through titulo() and the encoder after all.

// The bytes go straight into room kept ahead in the output (no call into the byte
// array for every piece of a line); the output gets its true size back when the block
// is done.
class BlocoUtf8 {
public:
    explicit BlocoUtf8(QByteArray& saida) : fSaida(saida), fUsado(saida.size()) { garante(Folga); }
    ~BlocoUtf8() { fSaida.resize(fUsado); }
    BlocoUtf8(const BlocoUtf8&) = delete;
    BlocoUtf8& operator=(const BlocoUtf8&) = delete;
    bool Bom() const { return fBom; }

    void Abre() { fInicio = fUsado; }
    // Ends the line begun with Abre: a line feed, unless the line ends with its own (the
    // job cuts that one and writes its line feed).
    void Fecha()
    {
        if (fUsado == fInicio || fSaida.constData()[fUsado - 1] != '\n')
            Caractere('\n');
    }
    void Linha(std::string_view texto)
    {
        Abre();
        Ascii(texto);
        Fecha();
    }
    void Ascii(std::string_view texto)
    {
        const qsizetype n = static_cast<qsizetype>(texto.size());
        char* p = garante(n);
        if (n > 0)
            std::memcpy(p, texto.data(), texto.size());
        fUsado += n;
    }
    void Texto(QStringView texto)
    {
        const qsizetype n = texto.size();
        char* const inicio = garante(3 * n);
        char* p = inicio;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = texto[i].unicode();
            if (u < 0x80) {
                *p++ = static_cast<char>(u);
            } else if (u < 0x800) {
                *p++ = static_cast<char>(0xC0 | (u >> 6));
                *p++ = static_cast<char>(0x80 | (u & 0x3F));
            } else if (u >= 0xD800 && u < 0xE000) {
                fBom = false;
            } else {
                *p++ = static_cast<char>(0xE0 | (u >> 12));
                *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                *p++ = static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        fUsado += p - inicio;
    }
    void Caractere(char c)
    {
        *garante(1) = c;
        ++fUsado;
    }

private:
    static constexpr qsizetype Folga = 4096;
    // Room for N more bytes after those in use; where they go.
    char* garante(qsizetype n)
    {
        if (fSaida.size() - fUsado < n)
            fSaida.resize(fUsado + n + Folga);
        return fSaida.data() + fUsado;
    }

    QByteArray& fSaida;
    qsizetype fUsado;  // the bytes of the output in use; the rest is room
    qsizetype fInicio = 0;
    bool fBom = true;
};

// FormatCurr("#,##0.00") of an amount not below zero, digit by digit: halves of a cent
// away from zero, groups of three with the settings' separators. A negative amount goes
// through FormatCurr.
void valorUtf8(BlocoUtf8& b, Currency v)
{
    const long long raw = v.raw();
    if (raw < 0) {
        b.Texto(valor(v));
        return;
    }
    const long long centavos = (raw + 50) / 100;
    long long inteiros = centavos / 100;
    char digitos[24];
    int n = 0;
    do {
        digitos[n++] = static_cast<char>('0' + inteiros % 10);
        inteiros /= 10;
    } while (inteiros > 0);
    const FormatSettings& ajustes = formatSettings();
    const QChar milhar = ajustes.thousandSeparator;
    for (int i = n - 1; i >= 0; --i) {
        b.Caractere(digitos[i]);
        if (i > 0 && i % 3 == 0)
            b.Texto(QStringView(&milhar, 1));
    }
    const QChar decimal = ajustes.decimalSeparator;
    b.Texto(QStringView(&decimal, 1));
    b.Caractere(static_cast<char>('0' + centavos % 100 / 10));
    b.Caractere(static_cast<char>('0' + centavos % 10));
}

// FormatarMascara of the report's masks, read once: the positions ('#') and literals of
// the mask, whether it fills from the right ('!'); the blank of empty places is ' '.
struct MascaraLida {
    std::u16string_view elementos;  // '#' a position, any other character a literal
    bool daDireita;
    qsizetype posicoes;
};
constexpr MascaraLida MascaraLidaCPF{u"###.###.###-##", true, 11};
constexpr MascaraLida MascaraLidaCNPJ{u"##.###.###/####-##", true, 14};
constexpr MascaraLida MascaraLidaCEP{u"#####-##", false, 7};

void mascaraUtf8(BlocoUtf8& b, const MascaraLida& m, QStringView texto)
{
    char16_t r[64];
    const qsizetype n = texto.size();
    if (n + static_cast<qsizetype>(m.elementos.size()) > qsizetype(std::size(r))) {
        b.Texto(FormatarMascara(m.daDireita ? QString::fromUtf16(m.elementos.data(), m.elementos.size()).prepend(u'!')
                                            : QString::fromUtf16(m.elementos.data(), m.elementos.size()),
                                texto.toString()));
        return;
    }
    qsizetype k = 0, t = 0, vazias = 0;
    if (m.daDireita) {
        if (n > m.posicoes) {
            for (; k < n - m.posicoes; ++k)
                r[t++] = texto[k].unicode();
        } else {
            vazias = m.posicoes - n;
        }
    }
    for (char16_t e : m.elementos) {
        if (e != u'#')
            r[t++] = e;
        else if (vazias > 0) {
            r[t++] = u' ';
            --vazias;
        } else if (k < n)
            r[t++] = texto[k++].unicode();
        else
            r[t++] = u' ';
    }
    while (k < n)
        r[t++] = texto[k++].unicode();
    b.Texto(QStringView(r, t));
}

bool semTexto(QStringView t)
{
    for (QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

void pessoaUtf8(BlocoUtf8& b, const TgbPessoa& p)
{
    b.Abre();
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        b.Ascii(" Nome / CPF      : ");
        b.Texto(p.Nome);
        b.Ascii(" / ");
        mascaraUtf8(b, MascaraLidaCPF, documento(p.NumeroCPFCGC, 11));
        b.Fecha();
        break;
    case TTipoInscricao::tiPessoaJuridica:
        b.Ascii(" Nome / CNPJ     : ");
        b.Texto(p.Nome);
        b.Ascii(" / ");
        mascaraUtf8(b, MascaraLidaCNPJ, documento(p.NumeroCPFCGC, 14));
        b.Fecha();
        break;
    case TTipoInscricao::tiOutro:
        b.Ascii(" Nome / Inscrição: ");
        b.Texto(p.Nome);
        b.Ascii(" / ");
        b.Texto(p.NumeroCPFCGC);
        b.Fecha();
        break;
    }
    const TgbEndereco& e = p.Endereco;
    if (!(semTexto(e.Rua) && semTexto(e.Numero) && semTexto(e.Complemento) && semTexto(e.Bairro) && semTexto(e.Cidade)
          && semTexto(e.Estado) && semTexto(e.CEP))) {
        b.Abre();
        b.Ascii(" Endereço        : ");
        b.Texto(e.Rua);
        b.Caractere(' ');
        b.Texto(e.Numero);
        b.Caractere(' ');
        b.Texto(e.Complemento);
        b.Ascii(" - ");
        b.Texto(e.Bairro);
        b.Ascii(" - ");
        b.Texto(e.Cidade);
        b.Ascii(" - ");
        b.Texto(e.Estado);
        b.Ascii(" - ");
        mascaraUtf8(b, MascaraLidaCEP, e.CEP);
        b.Fecha();
    }
    const TgbContaBancaria& c = p.ContaBancaria;
    if (!semTexto(c.Banco.Codigo())) {
        // The bank's digit and name first: what raises, raises before the line.
        const QString digito = c.Banco.Digito();
        const QString nome = c.Banco.Nome();
        b.Abre();
        b.Ascii(" Banco/Ag./Conta : ");
        b.Texto(c.Banco.Codigo());
        b.Caractere('-');
        b.Texto(digito);
        b.Ascii(" - ");
        b.Texto(nome);
        b.Ascii(" / ");
        b.Texto(QStringView(c.CodigoAgencia).trimmed());
        b.Ascii(" / ");
        b.Texto(QStringView(c.NumeroConta).trimmed());
        b.Caractere('-');
        b.Texto(QStringView(c.DigitoConta).trimmed());
        b.Fecha();
    }
}

// The assignor's lines of a block, after its "CEDENTE".
void cedenteUtf8(BlocoUtf8& b, const TgbCedente& c)
{
    pessoaUtf8(b, c);
    if (!(semTexto(c.CodigoCedente) && semTexto(c.DigitoCodigoCedente))) {
        b.Abre();
        b.Ascii(" Código cedente  : ");
        b.Texto(QStringView(c.CodigoCedente).trimmed());
        b.Caractere('-');
        b.Texto(QStringView(c.DigitoCodigoCedente).trimmed());
        b.Fecha();
    }
}

} // namespace

// The members the assignor's lines show, and the lines they gave.
struct TgbCobranca::MemoriaBlocosUtf8::Cedente {
    TgbCedente cedente;
    QByteArray linhas;

    bool MostraOMesmo(const TgbCedente& c) const
    {
        const TgbEndereco &e = c.Endereco, &f = cedente.Endereco;
        const TgbContaBancaria &k = c.ContaBancaria, &l = cedente.ContaBancaria;
        return c.TipoInscricao == cedente.TipoInscricao && c.Nome == cedente.Nome && c.NumeroCPFCGC == cedente.NumeroCPFCGC
               && e.Rua == f.Rua && e.Numero == f.Numero && e.Complemento == f.Complemento && e.Bairro == f.Bairro
               && e.Cidade == f.Cidade && e.Estado == f.Estado && e.CEP == f.CEP && k.Banco.Codigo() == l.Banco.Codigo()
               && k.CodigoAgencia == l.CodigoAgencia && k.NumeroConta == l.NumeroConta && k.DigitoConta == l.DigitoConta
               && c.CodigoCedente == cedente.CodigoCedente && c.DigitoCodigoCedente == cedente.DigitoCodigoCedente;
    }
};

TgbCobranca::MemoriaBlocosUtf8::MemoriaBlocosUtf8() = default;
TgbCobranca::MemoriaBlocosUtf8::~MemoriaBlocosUtf8() = default;

namespace {

using CedenteGuardado = std::unique_ptr<TgbCobranca::MemoriaBlocosUtf8::Cedente>;

// The assignor's lines through the memory: its bytes when the assignor shows the same as
// the last one, else made, and kept when they need no other road (no surrogate).
void cedenteUtf8(BlocoUtf8& b, const TgbCedente& c, CedenteGuardado& guardado)
{
    if (guardado && guardado->MostraOMesmo(c)) {
        b.Ascii(std::string_view(guardado->linhas.constData(), static_cast<std::size_t>(guardado->linhas.size())));
        return;
    }
    guardado.reset();
    auto novo = std::make_unique<TgbCobranca::MemoriaBlocosUtf8::Cedente>();
    bool bom = false;
    {
        BlocoUtf8 proprio(novo->linhas);
        cedenteUtf8(proprio, c);
        bom = proprio.Bom();
    }
    if (!bom) {
        cedenteUtf8(b, c);
        return;
    }
    novo->cedente = c;
    b.Ascii(std::string_view(novo->linhas.constData(), static_cast<std::size_t>(novo->linhas.size())));
    guardado = std::move(novo);
}

void tituloUtf8(BlocoUtf8& b, const TgbTitulo& t, CedenteGuardado* cedente)
{
    b.Linha("");
    b.Abre();
    b.Ascii("Tipo ocorrência  : ");
    {
        const char16_t* texto = u"Outra ocorrência não identificada";
        for (const auto& [membro, t16] : textosOcorrencia)
            if (membro == t.TipoOcorrencia) {
                texto = t16;
                break;
            }
        b.Texto(QStringView(texto));
    }
    b.Fecha();
    auto texto = [&](std::string_view rotulo, const QString& v) {
        if (!semTexto(v)) {
            b.Abre();
            b.Ascii(rotulo);
            b.Texto(v);
            b.Fecha();
        }
    };
    auto dataSe = [&](std::string_view rotulo, DateTime d) {
        if (presente(d)) {
            b.Abre();
            b.Ascii(rotulo);
            b.Texto(dataImpressa(d));
            b.Fecha();
        }
    };
    auto valorSe = [&](std::string_view rotulo, Currency v) {
        if (presente(v)) {
            b.Abre();
            b.Ascii(rotulo);
            valorUtf8(b, v);
            b.Fecha();
        }
    };
    texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto("Seu número       : ", t.SeuNumero);
    if (!semTexto(t.NossoNumero)) {
        const QString digito = t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? t.DigitoNossoNumero() : QString();
        b.Abre();
        b.Ascii("Nosso número     : ");
        b.Texto(t.NossoNumero);
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1) {
            b.Caractere('-');
            b.Texto(digito);
        }
        b.Fecha();
    }
    texto("Carteira         : ", t.Carteira);
    texto("Número documento : ", t.NumeroDocumento);
    dataSe("Data documento   : ", t.DataDocumento);
    dataSe("Data vencimento  : ", t.DataVencimento);
    dataSe("Data ocorrência  : ", t.DataOcorrencia);
    dataSe("Data crédito     : ", t.DataCredito);
    b.Abre();
    b.Ascii("Valor documento  : ");
    valorUtf8(b, t.ValorDocumento);
    b.Fecha();
    valorSe("Despesa cobrança : ", t.ValorDespesaCobranca);
    dataSe("Abatimento até   : ", t.DataAbatimento);
    valorSe("Valor abatimento : ", t.ValorAbatimento);
    if (presente(t.ValorDesconto) && presente(t.DataDesconto)) {
        dataSe("Desconto até     : ", t.DataDesconto);
        valorSe("Vr. desconto/dia : ", t.ValorDesconto);
    } else {
        valorSe("Valor desconto   : ", t.ValorDesconto);
    }
    if (presente(t.ValorMoraJuros) && presente(t.DataMoraJuros)) {
        dataSe("Juros a partir de: ", t.DataMoraJuros);
        valorSe("Valor juros/dia  : ", t.ValorMoraJuros);
    } else {
        valorSe("Valor mora/juros : ", t.ValorMoraJuros);
    }
    valorSe("Outros acréscimos: ", t.ValorOutrosCreditos);
    valorSe("Valor IOF        : ", t.ValorIOF);
    if (presente(t.DataCredito)) {
        b.Abre();
        b.Ascii("Valor do crédito : ");
        valorUtf8(b, t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                         + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
        b.Fecha();
    }
    dataSe("Protestar em     : ", t.DataProtesto);
    dataSe("Baixar em        : ", t.DataBaixa);

    b.Linha("CEDENTE");
    if (cedente)
        cedenteUtf8(b, t.Cedente, *cedente);
    else
        cedenteUtf8(b, t.Cedente);
    b.Linha("SACADO");
    pessoaUtf8(b, t.Sacado);

    bool instrucoes = false;
    for (const QString& linha : t.Instrucoes)
        instrucoes = instrucoes || !semTexto(linha);
    if (instrucoes) {
        b.Linha("<INSTRUÇÕES>     :");
        // The lines joined, each ending with its line feed: the last one ends the line.
        b.Abre();
        for (const QString& linha : t.Instrucoes) {
            b.Texto(linha);
            b.Caractere('\n');
        }
        b.Fecha();
    }
    b.Linha("");
    b.Linha("--------------------------------------------------------------------------------");
}

} // namespace

void TgbCobranca::BlocoRelatorioUtf8(const TgbTitulo& t, QByteArray& saida, MemoriaBlocosUtf8* memoria)
{
    const qsizetype antes = saida.size();
    bool bom = false;
    {
        BlocoUtf8 b(saida);
        tituloUtf8(b, t, memoria ? &memoria->fCedente : nullptr);
        bom = b.Bom();
    }
    if (bom)
        return;
    saida.truncate(antes);
    QStringList r;
    titulo(r, t);
    QStringEncoder utf8(QStringConverter::Utf8);
    for (const QString& l : std::as_const(r)) {
        const QStringView linha = l.endsWith(u'\n') ? QStringView(l).chopped(1) : QStringView(l);
        saida += utf8.encode(linha);
        saida += utf8.encode(u"\n");
    }
}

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
