#include "finance/boletos/engine/gbConfereTitulo.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <climits>
#include <array>
#include <span>

namespace torka::boletos {

namespace {

// Views of known length: the check compares each title's state with them.
constexpr std::array<QStringView, 27> UFs = {
    u"AC", u"AL", u"AM", u"AP", u"BA", u"CE", u"DF", u"ES", u"GO", u"MA", u"MG", u"MS", u"MT", u"PA",
    u"PB", u"PE", u"PI", u"PR", u"RJ", u"RN", u"RO", u"RR", u"RS", u"SC", u"SE", u"SP", u"TO"};

QString nomeDoTitulo(const TgbTitulo& t, const QString& rotulo)
{
    const QString nosso = t.NossoNumero.trimmed();
    return nosso.isEmpty() ? rotulo : QStringLiteral("%1 (Nosso Número %2)").arg(rotulo, nosso);
}

[[noreturn]] void recusa(const TgbTitulo& t, const QString& rotulo, const char* campo, const QString& motivo)
{
    throw Exception(QStringLiteral("%1, campo %2: %3").arg(nomeDoTitulo(t, rotulo), QLatin1String(campo), motivo));
}

QString data(DateTime d)
{
    return d.toQDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The document's letters and digits; a document made only of zeros is none.
bool temDocumento(const QString& documento)
{
    bool algum = false;
    for (QChar c : documento)
        if (c.isLetterOrNumber() && c != u'0')
            algum = true;
    return algum;
}

// The first and last due dates whose factor the bar code's four digits can hold.
struct FaixaVencimento {
    QDate primeira, ultima;
};

FaixaVencimento faixaVencimento()
{
    // The factor counts days from 07/10/1997 (0) and, from 22/02/2025 on, starts
    // again at 1000; it stays within four digits up to 9999.
    const QDate inicio(1997, 10, 7);
    const QDate reinicio(2025, 2, 22);
    return {inicio, reinicio.addDays(9999 - 1000)};
}

// Keys that compare two spellings of one number: blanks, punctuation and leading zeros
// left out.
QString chaveNumero(const QString& texto)
{
    QString s(texto.size(), Qt::Uninitialized);
    QChar* kept = s.data();
    qsizetype n = 0;
    for (QChar c : texto) {
        // ASCII by hand: its letters and digits are the Unicode ones, the same capitals.
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
                kept[n++] = c;
            else if (u >= u'a' && u <= u'z')
                kept[n++] = QChar(char16_t(u - u'a' + u'A'));
        } else if (c.isLetterOrNumber()) {
            kept[n++] = c.toUpper();
        }
    }
    s.truncate(n);
    qsizetype i = 0;
    while (i < s.size() - 1 && s[i] == u'0')
        ++i;
    return s.mid(i);
}

// The key chaveNumero gives packed in 64 bits, each symbol 1-36 in base 37 (so keys of
// other lengths differ too), when it is one to twelve of 0-9 and A-Z; 0 for any other
// key.
quint64 chaveEmpacotada(QStringView chave)
{
    if (chave.size() > 12)
        return 0;
    quint64 v = 0;
    for (QChar c : chave) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            v = v * 37 + (u - u'0' + 1);
        else if (u >= u'A' && u <= u'Z')
            v = v * 37 + (u - u'A' + 11);
        else
            return 0;
    }
    return v;
}

// The same key of a number's text, worked out as it is read when the text is ASCII (no
// text made); SemNumero is set for the empty key and "0", the numbers the bank gives.
quint64 chaveCompacta(const QString& texto, bool& semNumero)
{
    quint64 v = 0;
    int n = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        int simbolo = 0;
        if (u >= u'0' && u <= u'9')
            simbolo = u - u'0' + 1;
        else if (u >= u'A' && u <= u'Z')
            simbolo = u - u'A' + 11;
        else if (u >= u'a' && u <= u'z')
            simbolo = u - u'a' + 11;
        else if (u < 0x80)
            continue;
        if (simbolo == 0 || n == 12) {
            const QString chave = chaveNumero(texto);
            semNumero = chave.isEmpty() || chave == u"0";
            return semNumero ? 0 : chaveEmpacotada(chave);
        }
        if (n == 0 && simbolo == 1)
            continue;  // a leading zero
        v = v * 37 + static_cast<quint64>(simbolo);
        ++n;
    }
    semNumero = n == 0;
    return v;
}

struct Conta {
    QString agencia, conta, cedente;
    bool operator==(const Conta&) const = default;
};

Conta contaDe(const TgbTitulo& t)
{
    const TgbContaBancaria& c = t.Cedente.ContaBancaria;
    return {chaveNumero(c.CodigoAgencia), chaveNumero(c.NumeroConta), chaveNumero(t.Cedente.CodigoCedente)};
}

QString textoConta(const TgbTitulo& t)
{
    const TgbContaBancaria& c = t.Cedente.ContaBancaria;
    QString texto = QStringLiteral("agência %1, conta %2").arg(c.CodigoAgencia.trimmed(), c.NumeroConta.trimmed());
    if (!t.Cedente.CodigoCedente.trimmed().isEmpty())
        texto += QStringLiteral(", código do beneficiário %1").arg(t.Cedente.CodigoCedente.trimmed());
    return texto;
}

// Whether the postal code is 8 digits with hyphens or dots only, without making them.
bool cepDeOitoDigitos(QStringView cep)
{
    int digitos = 0;
    for (QChar c : cep.trimmed()) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if (c != u'-' && c != u'.')
            return false;
    }
    return digitos == 8;
}

// Why a CPF or CNPJ is refused; empty when it is sound. The number is written with digits
// 0-9 and, at most, the mask's dots, slashes, hyphens and blanks: the collection layouts
// and the bar code's banks keep it in numeric fields, so a letter (the alphanumeric CNPJ
// included) or another script's digit is refused. Zeros on the left are kept as stored (up
// to 15 digits, as the 240-position files write it); the number must then be a CPF (up to
// 11 digits) or a CNPJ whose check digits agree. The kind of person is not judged here:
// it only says which of the two the message names.
QString motivoDocumento(const TgbPessoa& p)
{
    char16_t digitos[14];
    int n = 0;
    for (QChar c : p.NumeroCPFCGC) {
        const char16_t u = c.unicode();
        if (u == u'.' || u == u'/' || u == u'-' || u == u' ')
            continue;
        if (u < u'0' || u > u'9')
            return QStringLiteral("\"%1\" tem caracteres que não são algarismos de 0 a 9").arg(p.NumeroCPFCGC);
        if (u == u'0' && n == 0)
            continue;
        if (n == 14)
            return QStringLiteral("\"%1\" tem algarismos demais para um CPF ou CNPJ").arg(p.NumeroCPFCGC);
        digitos[n++] = u;
    }
    const auto comZeros = [&](int tamanho) { return QString(tamanho - n, u'0').append(QStringView(digitos, n)); };
    if ((n <= 11 && ValidaCpf(comZeros(11))) || ValidaCnpj(comZeros(14)))
        return QString();
    const bool cnpj = p.TipoInscricao == TTipoInscricao::tiPessoaJuridica || n > 11;
    return cnpj ? QStringLiteral("o CNPJ \"%1\" não confere com seus dígitos verificadores").arg(p.NumeroCPFCGC)
                : QStringLiteral("o CPF \"%1\" não confere com seus dígitos verificadores").arg(p.NumeroCPFCGC);
}

// The title's amounts besides the document's own, none of which may be negative.
struct ValorDoTitulo {
    const char* campo;
    Currency TgbTitulo::*membro;
};

constexpr ValorDoTitulo ValoresAdicionais[] = {
    {"ValorDespesaCobranca", &TgbTitulo::ValorDespesaCobranca},
    {"ValorAbatimento", &TgbTitulo::ValorAbatimento},
    {"ValorDesconto", &TgbTitulo::ValorDesconto},
    {"ValorMoraJuros", &TgbTitulo::ValorMoraJuros},
    {"ValorIOF", &TgbTitulo::ValorIOF},
    {"ValorOutrasDespesas", &TgbTitulo::ValorOutrasDespesas},
    {"ValorOutrosCreditos", &TgbTitulo::ValorOutrosCreditos},
    {"DescontoAbatimento", &TgbTitulo::DescontoAbatimento},
    {"ValorCobrado", &TgbTitulo::ValorCobrado},
};

QString valorNaMensagem(Currency v)
{
    return FormatCurr(QStringLiteral("#,##0.00"), v);
}

// The portfolios (carteiras) the collection manual of a bank lists, for the banks whose
// manual lists them; a bank not in the table takes any portfolio its bar code holds.
constexpr int CarteirasItau[] = {102, 103, 104, 105, 107, 108, 109, 110, 111, 112, 113, 115, 121, 122,
                                 126, 131, 138, 140, 142, 143, 146, 147, 150, 157, 166, 167, 168, 169,
                                 172, 173, 174, 175, 176, 178, 180, 188, 191, 195, 196, 198, 202};

struct CarteirasDoBanco {
    QStringView banco;
    std::span<const int> carteiras;  // in ascending order
};

constexpr CarteirasDoBanco CarteirasPorBanco[] = {
    {u"341", CarteirasItau},
};

// The portfolio as a number: its digits 0-9 (blanks at the ends dropped), at most four; -1
// for any other text.
int numeroCarteira(QStringView carteira)
{
    carteira = carteira.trimmed();
    if (carteira.isEmpty() || carteira.size() > 4)
        return -1;
    int n = 0;
    for (QChar c : carteira) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

QString MotivoCarteira(const TgbTitulo& t)
{
    const QString banco = t.CodigoBancoCedente();
    for (const CarteirasDoBanco& b : CarteirasPorBanco) {
        if (b.banco != banco)
            continue;
        const int n = numeroCarteira(t.Carteira);
        if (std::binary_search(b.carteiras.begin(), b.carteiras.end(), n))
            return QString();
        return t.Carteira.trimmed().isEmpty()
                   ? QStringLiteral("o título não tem carteira")
                   : QStringLiteral("\"%1\" não é uma carteira do banco %2").arg(t.Carteira.trimmed(), banco);
    }
    return QString();
}

QString DigitosCEP(const QString& CEP)
{
    if (!cepDeOitoDigitos(CEP))
        return QString();
    QString digitos;
    for (QChar c : CEP.trimmed())
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

namespace {

// ConfereTitulo's checks; the title's label is made only for a refusal (a remittance
// checks every title, and nearly all pass).
template <class Rotulo>
void confereComRotulo(const TgbTitulo& t, const Rotulo& rotulo, bool paraRemessa)
{
    if (t.ValorDocumento <= Currency())
        recusa(t, rotulo(), "ValorDocumento", QStringLiteral("o valor do documento deve ser maior que zero"));
    if (t.Sacado.Nome.trimmed().isEmpty())
        recusa(t, rotulo(), "Sacado.Nome", QStringLiteral("o título não tem pagador"));
    if (t.Sacado.TipoInscricao != TTipoInscricao::tiOutro && !temDocumento(t.Sacado.NumeroCPFCGC))
        recusa(t, rotulo(), "Sacado.NumeroCPFCGC",
               t.Sacado.TipoInscricao == TTipoInscricao::tiPessoaFisica ? QStringLiteral("o pagador não tem CPF")
                                                                        : QStringLiteral("o pagador não tem CNPJ"));
    if (t.DataVencimento.days() == 0)
        recusa(t, rotulo(), "DataVencimento", QStringLiteral("o título não tem data de vencimento"));
    if (t.DataDocumento.days() != 0 && t.DataVencimento.datePart() < t.DataDocumento.datePart())
        recusa(t, rotulo(), "DataVencimento",
               QStringLiteral("o vencimento %1 é anterior à data do documento %2")
                   .arg(data(t.DataVencimento), data(t.DataDocumento)));
    static const FaixaVencimento faixa = faixaVencimento();
    const QDate vencimento = t.DataVencimento.toQDate();
    if (vencimento < faixa.primeira || vencimento > faixa.ultima)
        recusa(t, rotulo(), "DataVencimento",
               QStringLiteral("o vencimento %1 está fora do intervalo que o banco aceita (%2 a %3)")
                   .arg(data(t.DataVencimento), faixa.primeira.toString(QStringLiteral("dd/MM/yyyy")),
                        faixa.ultima.toString(QStringLiteral("dd/MM/yyyy"))));

    const QString uf = t.Sacado.Endereco.Estado.trimmed().toUpper();
    if (paraRemessa || !uf.isEmpty()) {
        const bool valida = std::any_of(UFs.begin(), UFs.end(), [&](QStringView u) { return uf == u; });
        if (!valida)
            recusa(t, rotulo(), "Sacado.Endereco.Estado",
                   uf.isEmpty() ? QStringLiteral("o endereço do pagador não tem UF")
                                : QStringLiteral("\"%1\" não é uma UF").arg(t.Sacado.Endereco.Estado));
    }
    const QString cep = t.Sacado.Endereco.CEP.trimmed();
    if ((paraRemessa || !cep.isEmpty()) && !cepDeOitoDigitos(cep))
        recusa(t, rotulo(), "Sacado.Endereco.CEP",
               cep.isEmpty() ? QStringLiteral("o endereço do pagador não tem CEP")
                             : QStringLiteral("\"%1\" não é um CEP de 8 dígitos").arg(t.Sacado.Endereco.CEP));

    if (t.Sacado.TipoInscricao != TTipoInscricao::tiOutro)
        if (const QString motivo = motivoDocumento(t.Sacado); !motivo.isEmpty())
            recusa(t, rotulo(), "Sacado.NumeroCPFCGC", motivo);
    if (t.Cedente.Nome.trimmed().isEmpty())
        recusa(t, rotulo(), "Cedente.Nome", QStringLiteral("o título não tem beneficiário"));
    // The beneficiary's number is not required here, but one given must be sound.
    if (t.Cedente.TipoInscricao != TTipoInscricao::tiOutro && !t.Cedente.NumeroCPFCGC.trimmed().isEmpty())
        if (const QString motivo = motivoDocumento(t.Cedente); !motivo.isEmpty())
            recusa(t, rotulo(), "Cedente.NumeroCPFCGC", motivo);
    // The account's check digit is one character, a digit or a letter (as "X").
    const QString digitoConta = t.Cedente.ContaBancaria.DigitoConta.trimmed();
    if (digitoConta.size() > 1
        || (digitoConta.size() == 1 && !((digitoConta[0] >= u'0' && digitoConta[0] <= u'9')
                                         || (digitoConta[0] >= u'A' && digitoConta[0] <= u'Z')
                                         || (digitoConta[0] >= u'a' && digitoConta[0] <= u'z'))))
        recusa(t, rotulo(), "Cedente.ContaBancaria.DigitoConta",
               QStringLiteral("\"%1\" não é um dígito de conta: um só algarismo de 0 a 9 ou letra")
                   .arg(t.Cedente.ContaBancaria.DigitoConta));

    for (const ValorDoTitulo& v : ValoresAdicionais)
        if (t.*v.membro < Currency())
            recusa(t, rotulo(), v.campo, QStringLiteral("o valor %1 é negativo").arg(valorNaMensagem(t.*v.membro)));
    // What is taken off the document may not pass its value: the payer would pay less
    // than nothing.
    const struct {
        const char* campo;
        Currency valor;
        const char* oQue;
    } descontos[] = {
        {"ValorDesconto", t.ValorDesconto, "o desconto"},
        {"ValorAbatimento", t.ValorAbatimento, "o abatimento"},
        {"DescontoAbatimento", t.DescontoAbatimento, "o desconto/abatimento"},
        {"ValorAbatimento", t.ValorDesconto + t.ValorAbatimento, "o desconto e o abatimento somados"},
    };
    for (const auto& d : descontos)
        if (d.valor > t.ValorDocumento)
            recusa(t, rotulo(), d.campo,
                   QStringLiteral("%1 (%2) passa do valor do documento (%3)")
                       .arg(QLatin1String(d.oQue), valorNaMensagem(d.valor), valorNaMensagem(t.ValorDocumento)));
}

} // namespace

void ConfereTitulo(const TgbTitulo& t, const QString& rotulo, bool paraRemessa)
{
    confereComRotulo(t, [&rotulo] { return rotulo; }, paraRemessa);
}

void ConfereTitulosRemessa(const TgbCobranca& c)
{
    ConferenciaRemessa conferencia;
    for (int i = 0; i < c.Titulos.Count(); ++i)
        conferencia.Titulo(i, c.Titulos.GetItem(i));
    conferencia.Conclui();
}

void ConferenciaRemessa::Titulo(int i, const TgbTitulo& t)
{
    if (!fRecusaTitulo) {
        try {
            confereComRotulo(t, [i] { return QStringLiteral("Título %1").arg(i + 1); }, true);
        } catch (const Exception&) {
            fRecusaTitulo = std::current_exception();
        }
    }
    const TgbContaBancaria& c = t.Cedente.ContaBancaria;
    if (i == 0) {
        const Conta conta = contaDe(t);
        fBancoPrimeiro = t.CodigoBancoCedente();
        fAgenciaPrimeiro = conta.agencia;
        fContaPrimeiro = conta.conta;
        fCedentePrimeiro = conta.cedente;
        fTextoContaPrimeiro = textoConta(t);
        fContaComoEscrita = {c.CodigoAgencia, c.NumeroConta, t.Cedente.CodigoCedente};
    } else if (!fRecusaConta
               // The same texts as the first title's give the same keys (nearly every title).
               && !(c.CodigoAgencia == fContaComoEscrita.agencia && c.NumeroConta == fContaComoEscrita.conta
                    && t.Cedente.CodigoCedente == fContaComoEscrita.cedente)
               && t.CodigoBancoCedente() == fBancoPrimeiro
               && !(contaDe(t) == Conta{fAgenciaPrimeiro, fContaPrimeiro, fCedentePrimeiro})) {
        fRecusaConta = std::make_exception_ptr(
            Exception(QStringLiteral("%1 é da %2, não da conta do arquivo (%3)")
                          .arg(nomeDoTitulo(t, QStringLiteral("Título %1").arg(i + 1)), textoConta(t), fTextoContaPrimeiro)));
    }
    // Each number against the first title that had it: one look-up a title, so a file of
    // 100,000 titles is checked in a moment.
    if (fRecusaNumero)
        return;
    bool semNumero = false;
    const quint64 compacta = chaveCompacta(t.NossoNumero, semNumero);
    if (semNumero)
        return;  // a number the bank gives
    int primeiro = -1;
    if (compacta != 0) {
        primeiro = fPrimeiroComNumeroCompacto.PrimeiroOuGuarda(compacta, i);
    } else {
        const QString nosso = chaveNumero(t.NossoNumero);
        const auto j = fPrimeiroComNumero.constFind(nosso);
        if (j != fPrimeiroComNumero.constEnd())
            primeiro = *j;
        else
            fPrimeiroComNumero.insert(nosso, i);
    }
    if (primeiro >= 0)
        fRecusaNumero = std::make_exception_ptr(
            Exception(QStringLiteral("Título %1, campo NossoNumero: o nosso número %2 já é o do título %3 "
                                     "deste arquivo")
                          .arg(i + 1)
                          .arg(t.NossoNumero.trimmed())
                          .arg(primeiro + 1)));
}

void ConferenciaRemessa::NumerosCompactos::Reserva(int quantidade)
{
    std::size_t lugares = std::max<std::size_t>(1024, fLugares.size());
    while (lugares < 2 * static_cast<std::size_t>(std::max(quantidade, 0)))
        lugares *= 2;
    if (lugares == fLugares.size())
        return;
    std::vector<std::pair<quint64, int>> antes(lugares);
    antes.swap(fLugares);
    fUsados = 0;
    for (const auto& [k, v] : antes)
        if (k != 0)
            PrimeiroOuGuarda(k, v);
}

int ConferenciaRemessa::NumerosCompactos::PrimeiroOuGuarda(quint64 chave, int indice)
{
    // At most half the places in use, so a look-up ends soon at a free one.
    if (2 * (fUsados + 1) > fLugares.size())
        Reserva(static_cast<int>(std::min<std::size_t>(fLugares.size(), INT_MAX / 2)));
    const std::size_t mascara = fLugares.size() - 1;
    for (std::size_t lugar = (chave * 0x9E3779B97F4A7C15ULL) >> 20 & mascara;; lugar = (lugar + 1) & mascara) {
        auto& [k, v] = fLugares[lugar];
        if (k == chave)
            return v;
        if (k == 0) {
            k = chave;
            v = indice;
            ++fUsados;
            return -1;
        }
    }
}

void ConferenciaRemessa::Conclui() const
{
    for (const std::exception_ptr& recusa : {fRecusaTitulo, fRecusaConta, fRecusaNumero})
        if (recusa)
            std::rethrow_exception(recusa);
}

FaltaBeneficiario FaltaNoCodigoBeneficiario(const TgbTitulo& Titulo)
{
    const QString codigo = Titulo.Cedente.CodigoCedente.trimmed();
    if (std::none_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isDigit() && c != u'0'; }))
        return FaltaBeneficiario::Codigo;
    if (Titulo.Cedente.DigitoCodigoCedente.trimmed().isEmpty())
        return FaltaBeneficiario::Digito;
    return FaltaBeneficiario::Nada;
}

} // namespace torka::boletos
