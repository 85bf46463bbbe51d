#include "finance/boletos/slips/gbPreencherBoleto.h"

#include "core/U_Rotinas.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbRotinas.h"
#include "finance/boletos/slips/gbCaixasBoleto.h"
#include "finance/boletos/slips/gbLogosBanco.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>

namespace torka::boletos {

namespace {

using report::Item;
using report::Label;

using caixas::Banda;
using caixas::Bandas;
using caixas::BandasPrincipais;
using caixas::Caixas;
using caixas::n;
using caixas::NomeCaixa;
using caixas::nomeBanda;
using report::Memo;

// The marks of the banks that show a logo, and the logo box of each band (empty: none).
struct LogoBanco_ {
    const char* codigo;
    const char* marca;
    bool acima;        // the logo is drawn over the name box
    bool acimaEntrega; // ... in the delivery receipt only
    bool mantemNome;
    std::array<const char*, 4> caixas;
};

constexpr LogoBanco_ Logos[] = {
    {"033", "Santander", false, false, false, {"", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"246", "ABC Brasil", false, false, false, {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"212", "Original", false, true, false, {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"399", "HSBC", false, false, true, {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", "Real", false, false, true, {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"748", "Sicredi", true, true, false, {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"341", "Itaú", false, false, false, {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}},
    {"653", "Voiter", false, false, false, {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"756", "Sicoob", true, true, false, {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"707", "Daycoval", true, true, false, {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", "Fibra", true, true, false, {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
    {"643", "Pine", true, true, false, {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"329", "QI Tech", true, true, false, {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"604", "Industrial", true, true, false, {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"457", "UY3", true, true, false, {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
    {"094", "Finaxis", true, true, false, {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}},
    {"274", "BMP", true, true, false, {"imgNomeBancoEntregaBMP", "imgNomeBancoBMP", "imgNomeBancoBMP2", "imgNomeBancoBMP3"}},
};

const LogoBanco_* logoDo(const QString& codigo)
{
    for (const LogoBanco_& l : Logos)
        if (codigo == QLatin1String(l.codigo))
            return &l;
    return nullptr;
}

enum class Variante { Padrao, Asbace, Caixa, SemRegistro };

// The text in capitals. Names and addresses are mostly plain ASCII, turned here letter by
// letter: Qt's road looks every character up in the Unicode tables, several times the cost,
// and is left for a text with any other character.
QString maiusculas(const QString& texto)
{
    const QChar* c = texto.constData();
    const qsizetype n = texto.size();
    qsizetype primeira = -1;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = c[k].unicode();
        if (u >= 0x80)
            return texto.toUpper();
        if (primeira < 0 && u >= u'a' && u <= u'z')
            primeira = k;
    }
    if (primeira < 0)
        return texto;
    QString r = texto;
    QChar* d = r.data();
    for (qsizetype k = primeira; k < n; ++k)
        if (d[k].unicode() >= u'a' && d[k].unicode() <= u'z')
            d[k] = QChar(d[k].unicode() - (u'a' - u'A'));
    return r;
}

// A date box of an unset date (0) stays blank instead of showing the zero day.
QString data(DateTime d)
{
    return d == DateTime() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

// The processing day of a slip filled now. Reading the wall clock costs a look at the time zone
// file each time, and a run fills a thousand slips a second: the moment read is kept for a
// second of the steady clock, and read again after it. Both are plain values: a kept text
// would give the thread a destructor of the library's, and the library could not be unloaded.
QString hojeDoProcessamento()
{
    using Relogio = std::chrono::steady_clock;
    thread_local DateTime agoraLido;
    thread_local Relogio::time_point lido;
    thread_local bool temLido = false;
    const Relogio::time_point agora = Relogio::now();
    if (!temLido || agora - lido >= std::chrono::seconds(1)) {
        agoraLido = DateTime::now();
        lido = agora;
        temLido = true;
    }
    return data(agoraLido);
}

QString valor(Currency v)
{
    return FormatCurr(QStringLiteral("#,##0.00"), v);
}

QString valorRS(Currency v)
{
    return FormatCurr(QStringLiteral("R$ #,##0.00"), v);
}

QString valorSePositivo(Currency v)
{
    return v > Currency() ? valor(v) : QString();
}

// The masks take the digits alone, so a number stored with its punctuation prints the same.
QString cpf(const QString& numero)
{
    return QStringLiteral("CPF: ") + FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), SomenteNumeros(numero));
}

// The pieces in one string, its room made once: a chain of + makes a string for every piece.
QString junta(std::initializer_list<QStringView> partes)
{
    qsizetype tamanho = 0;
    for (const QStringView p : partes)
        tamanho += p.size();
    QString r;
    r.reserve(tamanho);
    for (const QStringView p : partes)
        r.append(p);
    return r;
}

// A company's number as the run hands it over, in the 15 positions of the bank's registration
// (one zero before the CNPJ's 14 digits), is the CNPJ: a fifteenth digit would print a CNPJ
// of three digits in its first group.
QString semZeroDaInscricao(const QString& numero)
{
    if (DocumentoAlfanumerico(numero))
        return numero;
    const QString digitos = SomenteNumeros(numero);
    return digitos.size() == 15 && digitos.front() == u'0' ? digitos.mid(1) : numero;
}

// A CNPJ of fourteen characters, letters included (the alphanumeric CNPJ), under
// "AA.AAA.AAA/AAAA-DD"; any other number through the digits' mask as before.
QString cnpj(const QString& inscricao)
{
    const QString numero = semZeroDaInscricao(inscricao);
    if (DocumentoSemMascara(numero).size() == 14)
        return junta({u"CNPJ: ", FormataCnpj(numero)});
    return QStringLiteral("CNPJ: ") + FormatarMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), SomenteNumeros(numero));
}

// A number of eleven digits is a CPF and one of fourteen characters a CNPJ, whatever kind of
// registration the person carries: a kind never set reads as tiPessoaFisica, and a company's
// number under the CPF mask prints nonsense.
bool ehCpf(const QString& inscricao, TTipoInscricao tipo)
{
    const QString numero = semZeroDaInscricao(inscricao);
    const qsizetype digitos = DocumentoAlfanumerico(numero) ? DocumentoSemMascara(numero).size() : SomenteNumeros(numero).size();
    if (digitos == 11 || digitos == 14)
        return digitos == 11;
    return tipo == TTipoInscricao::tiPessoaFisica;
}

// The caption of the beneficiary's document, printed as stored after it.
QString rotuloDocumentoCedente(const QString& numero)
{
    return ehCpf(numero, TTipoInscricao::tiPessoaJuridica) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ");
}


struct Valores {
    QString agenciaCodigo, nossoNumero, carteira, especieDocumento, usoBanco, cip;
    QStringList instrucoes;
    QString linhasInstrucoes;  // the lines one under the other, as every band shows them
};

class Preenchedor {
public:
    Preenchedor(TgbTitulo& t, report::Report& r, Variante v)
        : t_(t), r_(r), c_(r), v_(v), banco_(t.Cedente.ContaBancaria.Banco.Codigo()),
          correspondente_(t.Cedente.ContaBancaria.BancoCorrespondente)
    {
    }

    void preencher();

private:
    void valores();
    void instrucoes();
    void bancoBox();
    void codigoBanco();
    void localPagamento();
    void cedente();
    // The title's texts that every band shows the same (the payer, dates and values): made
    // once per slip instead of once per band.
    struct Textos {
        QString nome, documento, rua, cep;
        QString cedente;  // the beneficiary's name in capitals, shown by every band
        QString vencimento, emissao;
        QString valorDocumento, desconto, cobrado, outrosCreditos;
    };
    Textos textosDoTitulo() const;
    void sacado(Banda b);
    void avalista(Banda b);
    void documento(Banda b);
    void valoresBoxes(Banda b);
    void reciboPagador();
    void compensacao();
    void asbace();
    QString nomeCedente(Banda b) const;

    TgbTitulo& t_;
    report::Report& r_;
    Caixas c_;
    Variante v_;
    QString banco_;
    QString correspondente_;
    Valores s_;
    QString linha_;
    TgbCobCodBar codigo_;
    QString hoje_;  // the processing date, one for every band
    Textos textos_;
};

void Preenchedor::valores()
{
    const TgbContaBancaria& conta = t_.Cedente.ContaBancaria;
    const bool soCedente = v_ == Variante::SemRegistro || (v_ == Variante::Padrao && banco_ == QLatin1String("399"));
    s_.agenciaCodigo = soCedente ? t_.Cedente.CodigoCedente : conta.CodigoAgencia + u'/' + t_.Cedente.CodigoCedente;
    if (t_.NossoNumero.trimmed().isEmpty() || StrToFloat(t_.NossoNumero) == 0)
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(t_.NossoNumero));
    s_.nossoNumero = v_ != Variante::SemRegistro && conta.ImprimirDigitoBoleto == 1
                         ? t_.NossoNumero + u'-' + t_.CalcularDigitoNossoNumero()
                         : t_.NossoNumero;
    s_.carteira = t_.Carteira;
    s_.cip = conta.CIP;
    t_.FormatarBoleto(s_.agenciaCodigo, s_.nossoNumero, s_.carteira, s_.especieDocumento, s_.usoBanco);
}

void Preenchedor::instrucoes()
{
    QStringList& l = s_.instrucoes;
    const bool padrao = v_ == Variante::Padrao;
    if (padrao && banco_ == QLatin1String("329"))
        l << t_.Instrucoes;
    if (t_.GeraObsevacaoPadraoVariaveis == 1) {
        if (t_.DataProtesto != DateTime())
            l << QStringLiteral("Protestar em ") + data(t_.DataProtesto);
        if (t_.ValorAbatimento != Currency())
            l << QStringLiteral("Conceder abatimento de ") + valorRS(t_.ValorAbatimento) + QStringLiteral(" para pagamento até ") +
                     data(t_.DataAbatimento != DateTime() ? t_.DataAbatimento : t_.DataVencimento);
        if (t_.ValorDesconto != Currency()) {
            QString linha = QStringLiteral("Conceder desconto de ") + valorRS(t_.ValorDesconto);
            if (t_.DataDesconto != DateTime())
                linha += QStringLiteral(" para pagamento até ") + data(t_.DataDesconto);
            l << linha;
        }
        if (t_.ValorMoraJuros != Currency()) {
            QString linha = QStringLiteral("Cobrar juros de ") + valorRS(t_.ValorMoraJuros);
            if (t_.DataMoraJuros != DateTime())
                linha += QStringLiteral(" por dia de atraso para pagamento a partir de ") + data(t_.DataMoraJuros);
            else
                linha += QStringLiteral(" por dia de atraso");
            l << linha;
        }
    }
    if (!padrao || banco_ != QLatin1String("329"))
        l << t_.Instrucoes;
    if (correspondente_ == QLatin1String("320") && v_ != Variante::Asbace) {
        const TgbEndereco& e = t_.Cedente.Endereco;
        if (v_ != Variante::SemRegistro)
            l << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + t_.Cedente.RazaoSocial;
        l << t_.Cedente.RazaoSocial + u' ' + rotuloDocumentoCedente(t_.Cedente.NumeroCPFCGC) + t_.Cedente.NumeroCPFCGC;
        l << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + u' ' + e.Bairro + u' ' + e.Cidade + u' ' + e.Estado;
    }
}

void Preenchedor::bancoBox()
{
    const QString nome = t_.Cedente.ContaBancaria.Banco.Nome();
    c_.limpaLogos();
    if (v_ == Variante::Asbace) {
        const char* caixas[] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"};
        for (const char* caixa : caixas)
            c_.logo(QString::fromLatin1(caixa), QStringLiteral("Banestes"));
        return;
    }
    if (v_ == Variante::Caixa || v_ == Variante::SemRegistro) {
        const bool caixa = v_ == Variante::Caixa;
        const char* logos104[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
        const char* logos399[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
        for (Banda b : Bandas) {
            const QString logo = QString::fromLatin1((caixa ? logos104 : logos399)[static_cast<int>(b)]);
            c_.logo(logo, caixa ? QStringLiteral("CAIXA") : QStringLiteral("HSBC"));
            c_.frente(logo);
            c_.texto(n<"txtNomeBanco">(b), caixa ? QString() : nome);
        }
        return;
    }
    const LogoBanco_* logo = logoDo(banco_);
    for (Banda b : Bandas) {
        const NomeCaixa& caixaNome = n<"txtNomeBanco">(b);
        c_.texto(caixaNome, nome);
        if (banco_ == QLatin1String("594")) {
            static const int topos[] = {5, 4, 1, 5};
            c_.texto(caixaNome, QStringLiteral("ASA"));
            c_.fonte(caixaNome, 19);
            c_.topo(caixaNome, topos[static_cast<int>(b)]);
            c_.frente(caixaNome);
            continue;
        }
        if (!logo) {
            c_.fonte(caixaNome, banco_ == QLatin1String("004") ? 8 : 10);
            continue;
        }
        const QString caixaLogo = QString::fromLatin1(logo->caixas[static_cast<size_t>(b)]);
        if (caixaLogo.isEmpty()) {
            // No logo box in this band: the name stays (Santander's delivery receipt at 15 point).
            c_.fonte(caixaNome, banco_ == QLatin1String("033") ? 15 : 10);
            continue;
        }
        c_.logo(caixaLogo, QString::fromUtf8(logo->marca));
        if (!logo->mantemNome)
            c_.texto(caixaNome, QString());
        if (logo->acima || (logo->acimaEntrega && b == Banda::Entrega))
            c_.frente(caixaLogo);
    }
}

void Preenchedor::codigoBanco()
{
    // The same code in every band.
    const TgbBanco& banco = t_.Cedente.ContaBancaria.Banco;
    QString texto = banco.Codigo() + u'-' + banco.Digito();
    if (v_ == Variante::Padrao) {
        if (banco_ == QLatin1String("237") && correspondente_ == QLatin1String("229"))
            texto = QStringLiteral("237-2");
        else if (banco_ == QLatin1String("094"))
            texto = QStringLiteral("094-1");
        else if (banco_ == QLatin1String("237") && correspondente_ == QLatin1String("707"))
            texto = QStringLiteral("237-4");
        else if (banco_ == QLatin1String("748"))
            texto = QStringLiteral("748-X");
        else if (banco_ == QLatin1String("329"))
            texto = QStringLiteral("329-8");
    }
    for (Banda b : Bandas)
        c_.texto(n<"txtCodigoBanco">(b), texto);
}

void Preenchedor::localPagamento()
{
    const QString local = v_ == Variante::Padrao && banco_ == QLatin1String("409") ? t_.LocalPagamento : maiusculas(t_.LocalPagamento);
    for (Banda b : Bandas) {
        const NomeCaixa& caption = n<"lblLocalPagamento">(b);
        switch (v_) {
        case Variante::Asbace: break;  // the layout's own captions
        case Variante::Caixa: c_.texto(caption, QStringLiteral("Local de Pagamento")); break;
        case Variante::SemRegistro:
            c_.texto(caption, QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
            break;
        case Variante::Padrao:
            if (banco_ == QLatin1String("341"))
                c_.texto(caption, QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
            else if (banco_ == QLatin1String("399"))
                c_.texto(caption, QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
            else if (banco_ == QLatin1String("409"))
                c_.texto(caption, QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco."));
            else if (banco_ == QLatin1String("001") || banco_ == QLatin1String("329") ||
                     (banco_ == QLatin1String("237") && (correspondente_ == QLatin1String("229") || correspondente_ == QLatin1String("707"))))
                c_.texto(caption, QStringLiteral("Local de Pagamento"));
            else
                c_.texto(caption, QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                                      c_.textoDe(n<"txtNomeBanco">(b)) + u')');
            break;
        }
        const NomeCaixa& texto = n<"txtLocalPagamento">(b);
        c_.texto(texto, local);
        if (b != Banda::Entrega && (v_ == Variante::Padrao || v_ == Variante::Asbace))
            c_.fonte(texto, v_ == Variante::Padrao && banco_ == QLatin1String("001") ? 7 : 8);
    }
}

QString Preenchedor::nomeCedente(Banda b) const
{
    const QString& nome = textos_.cedente;
    const bool regra7 = v_ == Variante::Padrao || v_ == Variante::Caixa || (v_ == Variante::Asbace && b == Banda::Ficha) ||
                        (v_ == Variante::SemRegistro && b == Banda::Entrega);
    if (v_ == Variante::SemRegistro && b != Banda::Entrega) {
        if (correspondente_ == QLatin1String("707"))
            return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
        if (!t_.Cedente.NumeroCPFCGC.isEmpty())
            return nome + QStringLiteral("      ") + rotuloDocumentoCedente(t_.Cedente.NumeroCPFCGC) + t_.Cedente.NumeroCPFCGC;
        return nome;
    }
    if (!regra7)
        return nome;
    if (correspondente_ == QLatin1String("707"))
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    if (correspondente_ == QLatin1String("637") && b != Banda::Entrega && !t_.Cedente.NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      ") + rotuloDocumentoCedente(t_.Cedente.NumeroCPFCGC) + t_.Cedente.NumeroCPFCGC;
    return nome;
}

void Preenchedor::cedente()
{
    for (Banda b : Bandas)
        c_.texto(n<"txtNomeCedente">(b), nomeCedente(b));
    if (v_ == Variante::SemRegistro) {
        c_.texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), t_.Cedente.Endereco.Rua);
        c_.texto(QStringLiteral("txtCedenteCEPEstado"), t_.Cedente.Endereco.Complemento);
        return;
    }
    // Tops of name, address and caption with an address, and of name and caption without.
    struct Topos { int nome, endereco, rotulo, nomeSem, rotuloSem; };
    const Topos topos[] = {{61, 74, 63, 71, 61}, {59, 72, 61, 68, 59}, {63, 76, 65, 72, 61}};
    int i = 0;
    for (Banda b : BandasPrincipais) {
        const Topos& tp = topos[i++];
        const NomeCaixa& endereco = n<"txtEnderecoCedente">(b);
        const NomeCaixa& nome = n<"txtNomeCedente">(b);
        const NomeCaixa& rotulo = n<"lblNomeCedente">(b);
        const bool comEndereco = !t_.Cedente.EnderecoCedente.isEmpty() && !(v_ == Variante::Asbace && b == Banda::Compensacao);
        c_.texto(endereco, comEndereco ? t_.Cedente.EnderecoCedente : QString());
        c_.visivel(endereco, comEndereco);
        c_.esquerda(nome, comEndereco ? 48 : 8);
        c_.topo(nome, comEndereco ? tp.nome : tp.nomeSem);
        c_.topo(rotulo, comEndereco ? tp.rotulo : tp.rotuloSem);
        if (comEndereco)
            c_.topo(endereco, tp.endereco);
    }
}

Preenchedor::Textos Preenchedor::textosDoTitulo() const
{
    const TgbPessoa& s = t_.Sacado;
    Textos textos;
    textos.nome = maiusculas(s.Nome);
    textos.cedente = maiusculas(t_.Cedente.Nome);
    textos.documento = s.NumeroCPFCGC;
    if (s.TipoInscricao != TTipoInscricao::tiOutro)
        textos.documento = ehCpf(s.NumeroCPFCGC, s.TipoInscricao) ? cpf(s.NumeroCPFCGC) : cnpj(s.NumeroCPFCGC);
    const TgbEndereco& e = s.Endereco;
    textos.rua = maiusculas(junta({e.Rua, u", ", e.Numero, u"   ", e.Complemento}));
    const QString cep = FormatarMascara(QStringLiteral("00000-000;0; "), e.CEP);
    textos.cep = maiusculas(junta({cep, u"    ", e.Bairro, u"    ", e.Cidade, u"    ", e.Estado}));
    textos.vencimento = data(t_.DataVencimento);
    textos.emissao = data(t_.DataDocumento);
    textos.valorDocumento = valor(t_.ValorDocumento);
    textos.desconto = valorSePositivo(t_.DescontoAbatimento);
    textos.cobrado = valorSePositivo(t_.ValorCobrado);
    textos.outrosCreditos = valorSePositivo(t_.ValorOutrosCreditos);
    return textos;
}

void Preenchedor::sacado(Banda b)
{
    c_.texto(n<"txtSacadoNome">(b), textos_.nome);
    if (b == Banda::Entrega)
        return;
    c_.texto(n<"txtSacadoCPFCGC">(b), textos_.documento);
    c_.texto(n<"txtSacadoRuaNumeroComplemento">(b), textos_.rua);
    c_.texto(n<"txtSacadoCEPBairroCidadeEstado">(b), textos_.cep);
}

void Preenchedor::avalista(Banda b)
{
    const TgbPessoa& a = t_.SacadoAvalista;
    if (a.Nome.isEmpty()) {
        c_.texto(n<"lblSacadoAvalista">(b), QString());
        c_.texto(n<"txtSacadoAvalistaNome">(b), QString());
        c_.texto(n<"txtSacadoAvalistaCPFCGC">(b), QString());
        return;
    }
    c_.texto(n<"txtSacadoAvalistaNome">(b), maiusculas(a.Nome));
    // CPF or CNPJ by the number's length; a guarantor's kind of registration is not looked at.
    c_.texto(n<"txtSacadoAvalistaCPFCGC">(b),
             ehCpf(a.NumeroCPFCGC, TTipoInscricao::tiPessoaJuridica) ? cpf(a.NumeroCPFCGC) : cnpj(a.NumeroCPFCGC));
}

void Preenchedor::documento(Banda b)
{
    c_.texto(n<"txtDataVencimento">(b), textos_.vencimento);
    c_.texto(n<"txtNumeroDocumento">(b), t_.NumeroDocumento);
    c_.texto(n<"txtNossoNumero">(b), s_.nossoNumero);
    c_.texto(n<"txtAgenciaCodigoCedente">(b), s_.agenciaCodigo);
    const bool semRegistro = v_ == Variante::SemRegistro;
    const QString& hoje = hoje_;
    if (b == Banda::Entrega) {
        c_.texto(n<"txtDataProcessamento">(b), hoje);
        return;
    }
    c_.texto(n<"txtDataProcessamento">(b), semRegistro ? QString() : hoje);
    c_.texto(n<"txtDataDocumento">(b), textos_.emissao);
    QString especie = s_.especieDocumento;
    if (semRegistro)
        especie.clear();
    else if (v_ == Variante::Padrao && banco_ == QLatin1String("399"))
        especie = QStringLiteral("PD");
    c_.texto(n<"txtEspecieDocumento">(b), especie);
    c_.texto(n<"txtAceite">(b), semRegistro ? QString() : t_.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N"));
    c_.texto(n<"txtUsoBanco">(b), s_.usoBanco);
    if (v_ == Variante::Padrao || v_ == Variante::Asbace) {
        static const char* const cips[] = {"", "txtCIP", "txtCip2", "txtCIP3"};
        c_.texto(QString::fromLatin1(cips[static_cast<int>(b)]), s_.cip);
    }
    if (semRegistro)
        c_.texto(n<"txtParcela">(b), t_.Parcela);
}

void Preenchedor::valoresBoxes(Banda b)
{
    const bool real = v_ == Variante::SemRegistro || (v_ == Variante::Padrao && banco_ == QLatin1String("399"));
    c_.texto(n<"txtEspecieMoeda">(b), real ? QStringLiteral("REAL") : QStringLiteral("R$"));
    c_.texto(n<"txtValorDocumento">(b), textos_.valorDocumento);
    if (b == Banda::Entrega)
        return;
    c_.texto(n<"txtQuantidadeMoeda">(b), QString());
    c_.texto(n<"txtValorMoeda">(b), QString());
    const bool itauSemRegistro = v_ == Variante::Padrao && banco_ == QLatin1String("341") && t_.CobrancaRegistrada == 0;
    if (itauSemRegistro) {
        c_.texto(n<"txtCarteira">(b), QString());
        c_.texto(n<"txtValorDescontoAbatimento">(b), QString());
        c_.texto(n<"txtValorCobrado">(b), QString());
        c_.texto(n<"txtValorMoraMultaB">(b), QString());
        c_.texto(n<"lblOutrasDeducoes">(b), QString());
        c_.texto(n<"lblOutrosAcrescimos">(b), QString());
    } else {
        const bool rcr = v_ == Variante::Padrao && banco_ == QLatin1String("033") && s_.carteira == QLatin1String("101");
        c_.texto(n<"txtCarteira">(b), rcr ? QStringLiteral("RCR") : s_.carteira);
        c_.texto(n<"txtValorDescontoAbatimento">(b), textos_.desconto);
        c_.texto(n<"txtValorCobrado">(b), textos_.cobrado);
        c_.texto(n<"txtValorMoraMultaB">(b), textos_.outrosCreditos);
    }
    c_.texto(n<"txtValorDescontoAbatimentoB">(b), QString());
    c_.texto(n<"txtValorMoraMulta">(b), QString());
    // Write-off code.
    QString baixa = s_.nossoNumero;
    if (v_ == Variante::SemRegistro || (v_ == Variante::Padrao && banco_ == QLatin1String("399") && t_.CobrancaRegistrada == 0))
        baixa.clear();
    c_.texto(n<"txtCodigoBaixa">(b), baixa);
    // Instruction caption and lines.
    const bool avalista = t_.Cedente.ContaBancaria.BoletoResponsabilidade == QLatin1String("S");
    QString caption;
    if (v_ == Variante::Caixa)
        caption = avalista ? (b == Banda::Ficha ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                                : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"))
                           : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
    else
        caption = avalista ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                           : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    c_.texto(n<"lblInstrucoes">(b), caption);
    c_.texto(n<"txtInstrucoes">(b), s_.linhasInstrucoes);
}

void Preenchedor::reciboPagador()
{
    if (v_ == Variante::SemRegistro)
        return;  // fixed heading "Recibo do Sacado", no digitable line
    if (v_ == Variante::Caixa) {
        c_.texto(QStringLiteral("txtLinhaDigitavel4"), linha_);
        return;
    }
    const QString linha = QStringLiteral("txtLinhaDigitavel");
    const QString titulo = QStringLiteral("lblReciboSacado");
    const QString pequeno = QStringLiteral("lblReciboPagador");
    if (t_.Cedente.LinhaDigitavelRecibPagador == QLatin1String("1")) {
        c_.texto(linha, linha_);
        c_.visivel(linha, true);
        c_.frente(linha);
        c_.visivel(titulo, false);
        c_.visivel(pequeno, true);
        c_.texto(pequeno, QStringLiteral("Recibo Pagador"));
    } else {
        c_.texto(linha, QString());
        c_.visivel(linha, false);
        c_.visivel(titulo, true);
        c_.frente(titulo);
        c_.visivel(pequeno, false);
        c_.texto(pequeno, QString());
    }
}

void Preenchedor::compensacao()
{
    c_.texto(QStringLiteral("txtLinhaDigitavel3"), linha_);
    Item& caixaBarras = c_.item(QStringLiteral("imgCodigoBarras3"));
    auto* barras = caixaBarras.ItemType() == Item::Type::BarCode ? static_cast<report::BarCode*>(&caixaBarras) : nullptr;
    if (!barras)
        throw Exception(QStringLiteral("A caixa imgCodigoBarras3 do boleto não é de código de barras."));
    barras->Code = codigo_.Codigo;
    barras->Picture = [](const QString& codigo) {
        TgbCobCodBar cb;
        cb.Codigo = codigo;
        // Bars are black or white: one bit a pixel keeps the page small.
        return BarrasUmBit(cb);
    };
}

void Preenchedor::asbace()
{
    const QString texto = QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE;
    c_.texto(QStringLiteral("txtChaveASBACE1"), texto);
    c_.texto(QStringLiteral("txtChaveASBACE2"), texto);
    c_.texto(QStringLiteral("txtChaveASBACE3"), texto);
}

void Preenchedor::preencher()
{
    valores();
    instrucoes();
    s_.linhasInstrucoes = s_.instrucoes.join(u'\n');
    const QString nomeBanco = t_.Cedente.ContaBancaria.Banco.Nome();
    if (v_ == Variante::SemRegistro)
        r_.Title = QStringLiteral("Cobrança - ") + t_.NumeroDocumento + QStringLiteral(" - ") + nomeBanco + QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
    else
        r_.Title = QStringLiteral(" Cobrança - ") + t_.NumeroDocumento + QStringLiteral("  ") + nomeBanco + QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
    // The bar code (and with it the ASBACE key) of this title, before any box is written.
    codigo_ = t_.CodigoBarra();
    linha_ = codigo_.LinhaDigitavel();
    hoje_ = hojeDoProcessamento();
    textos_ = textosDoTitulo();

    r_.FindBand(nomeBanda(Banda::Entrega))->Enabled = t_.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    report::Band* ficha = r_.FindBand(nomeBanda(Banda::Ficha));
    ficha->Enabled = t_.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    // With both optional bands on, the four bands do not fit one page: the registration copy
    // then prints after the compensation slip, on the next page, so the compensation slip
    // stays on the first page with the receipts.
    if (ficha->Enabled && r_.FindBand(nomeBanda(Banda::Entrega))->Enabled) {
        ficha->Kind = report::BandKind::Summary;
        r_.MoveBandToEnd(ficha);
    }
    bancoBox();
    codigoBanco();
    localPagamento();
    cedente();
    for (Banda b : Bandas) {
        sacado(b);
        documento(b);
        valoresBoxes(b);
    }
    avalista(Banda::Recibo);
    avalista(Banda::Compensacao);
    reciboPagador();
    compensacao();
    if (v_ == Variante::Asbace)
        asbace();
    c_.acabamento();
}

} // namespace

void PreencherBoleto(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::Padrao).preencher();
}

void PreencherBoleto021(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::Asbace).preencher();
}

void PreencherBoleto104(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::Caixa).preencher();
}

void PreencherBoletoSemRegistro(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::SemRegistro).preencher();
}

void PreencherLayout(TLayoutBoleto Layout, TgbTitulo& Titulo, report::Report& Boleto)
{
    switch (Layout) {
    case TLayoutBoleto::TBoleto: PreencherBoleto(Titulo, Boleto); break;
    case TLayoutBoleto::TBoleto021: PreencherBoleto021(Titulo, Boleto); break;
    case TLayoutBoleto::TBoleto104: PreencherBoleto104(Titulo, Boleto); break;
    case TLayoutBoleto::TBoletoSemRegistro: PreencherBoletoSemRegistro(Titulo, Boleto); break;
    }
}

} // namespace torka::boletos
