/*
 * Builds a title's 44-digit bar code and its typed line, and passes bank-specific work to the rule
 * of the bank concerned. The bank's three-character code finds the rule class, the class says
 * whether it offers the operation, and its shared instance carries it out. The rule supplies only
 * the free field of the bar code; the remaining positions are written and checked here. The Assign
 * methods copy only in part, leaving some fields of the destination as they were, and
 * TgbTituloList::Add stores copies made that way. A remittance takes its bank from the first
 * title, a return file from the code the caller passes.
 */
#include "finance/boletos/engine/gbCobranca.h"

#include "finance/boletos/engine/gbCampo.h"
#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/engine/gbRotinas.h"
#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::boletos {

namespace {

// The bar code's value field holds ten digits of cents.
constexpr std::int64_t MaiorValorEmCentavos = 9'999'999'999;

// Gives the three-character form used to look up a bank; an empty code becomes "000".
QString codigoNormalizado(const QString& codigo)
{
    return FormatarCampo(codigo, 3, false, u'0');
}

// The number in exactly Tamanho decimal digits, zero-filled on the left.
void escreveNumero(char16_t* destino, int tamanho, std::int64_t numero)
{
    // Fills from the last place backwards: 12345 in ten places gives 0000012345. Digits that do
    // not fit are dropped silently and a negative number would not give digits, so callers check
    // the range first.
    for (int i = tamanho - 1; i >= 0; --i) {
        destino[i] = static_cast<char16_t>(u'0' + numero % 10);
        numero /= 10;
    }
}

[[noreturn]] void erro(const char16_t* mensagem, const QString& codigo)
{
    throw Exception(QString::fromUtf16(mensagem).arg(codigo));
}

// Steps 2 and 3 of the dispatch: the class of the code and the operation by name.
const TgbRegraBanco& regra(const QString& codigo, QStringView op,
                           const char16_t* semClasse, const char16_t* semOperacao)
{
    const TgbClasseRegra* classe = ClasseDoBanco(codigo);
    if (!classe)
        erro(semClasse, codigo);
    // Asked before the call, so that a bank without this operation gets its own message, distinct
    // from that of an unknown bank.
    if (!classe->Publica(op))
        erro(semOperacao, codigo);
    return *classe->Instancia;
}

} // namespace

// ---- TgbEndereco, TgbBanco, TgbContaBancaria, TgbPessoa, TgbCedente ----

void TgbEndereco::Assign(const TgbEndereco& AEndereco)
{
    *this = AEndereco;
}

void TgbBanco::setCodigo(const QString& value)
{
    const QString c = codigoNormalizado(value);
    // "000" is stored as empty, so a zero code and an unset bank are the same state for the rest
    // of the code.
    fCodigo = c == u"000" ? QString() : c;
}

QString TgbBanco::Digito() const
{
    if (fCodigo.isEmpty())
        return QString();
    return DigitoModulo11(fCodigo, 9, false);
}

QString TgbBanco::Nome() const
{
    // The stored code may be empty; in that case the lookup and any error message use "000".
    const QString codigo = codigoNormalizado(fCodigo);
    return regra(codigo, operacao::GetNomeBanco, u"O banco %1 não está disponível",
                 u"O nome do banco %1 não está disponível")
        .GetNomeBanco();
}

void TgbBanco::Assign(const TgbBanco& ABanco)
{
    setCodigo(ABanco.fCodigo);
}

// Takes the fields from the source except the nine moved back below, which keep the destination's
// values. A field added to the class is copied by default; to be kept, it must be listed here as
// well.
void TgbContaBancaria::Assign(const TgbContaBancaria& AContaBancaria)
{
    TgbContaBancaria copia = AContaBancaria;
    copia.BancoCorrespondente = std::move(BancoCorrespondente);
    copia.CodigoAgenciaCorrespondente = std::move(CodigoAgenciaCorrespondente);
    copia.DigitoAgenciaCorrespondente = std::move(DigitoAgenciaCorrespondente);
    copia.NumeroContaCorrespondente = std::move(NumeroContaCorrespondente);
    copia.DigitoContaCorrespondente = std::move(DigitoContaCorrespondente);
    copia.CIP = std::move(CIP);
    copia.BoletoResponsabilidade = std::move(BoletoResponsabilidade);
    copia.ImprimirDigitoBoleto = ImprimirDigitoBoleto;
    copia.NossoNumeroRegraPadrao = NossoNumeroRegraPadrao;
    *this = std::move(copia);
}

void TgbPessoa::Assign(const TgbPessoa& APessoa)
{
    // The account is set aside first because the plain assignment would overwrite it whole. It is
    // merged through its own Assign, which keeps the correspondent bank data, and put back
    // afterwards.
    TgbContaBancaria contaBancaria = std::move(ContaBancaria);
    contaBancaria.Assign(APessoa.ContaBancaria);
    TgbPessoa::operator=(APessoa);
    ContaBancaria = std::move(contaBancaria);
}

void TgbCedente::Assign(const TgbCedente& ACedente)
{
    // These two identifiers stay with the destination, like the kept fields of the account; the
    // assignment below would replace them.
    QString identificacaoEmpresa = std::move(IdentificacaoEmpresa);
    QString codigoEmpresaBanco = std::move(CodigoEmpresaBanco);
    TgbContaBancaria contaBancaria = std::move(ContaBancaria);
    contaBancaria.Assign(ACedente.ContaBancaria);
    *this = ACedente;
    IdentificacaoEmpresa = std::move(identificacaoEmpresa);
    CodigoEmpresaBanco = std::move(codigoEmpresaBanco);
    ContaBancaria = std::move(contaBancaria);
}

// ---- TgbTitulo ----

void TgbTitulo::Assign(const TgbTitulo& ATitulo)
{
    // Each party is merged through its own Assign before the whole title is assigned, so that what
    // they keep survives at every level. The assignment then overwrites all members, which is why
    // the merged parties and the two kept strings are restored after it and not before.
    TgbCedente cedente = std::move(Cedente);
    TgbPessoa sacado = std::move(Sacado);
    TgbPessoa sacadoAvalista = std::move(SacadoAvalista);
    cedente.Assign(ATitulo.Cedente);
    sacado.Assign(ATitulo.Sacado);
    sacadoAvalista.Assign(ATitulo.SacadoAvalista);
    QString dataJuliana = std::move(DataJuliana);
    QString chaveASBACE = std::move(ChaveASBACE);
    *this = ATitulo;
    Cedente = std::move(cedente);
    Sacado = std::move(sacado);
    SacadoAvalista = std::move(sacadoAvalista);
    DataJuliana = std::move(dataJuliana);
    ChaveASBACE = std::move(chaveASBACE);
}

QString TgbTitulo::CodigoBancoCedente() const
{
    return codigoNormalizado(Cedente.ContaBancaria.Banco.Codigo());
}

// The messages name the code the title carries. (Code 229 has no rule class; its
// failure names 229, the bank the user asked for.)
QString TgbTitulo::CalcularDigitoNossoNumero() const
{
    const QString codigo = CodigoBancoCedente();
    return regra(codigo, operacao::CalcularDigitoNossoNumero,
                 u"Os boletos para o banco %1 não estão disponíveis",
                 u"O cálculo do dígito do nosso número para o banco %1 não está disponível")
        .CalcularDigitoNossoNumero(*this);
}

TgbCobCodBar TgbTitulo::CodigoBarra()
{
    // The stored code is already three characters or empty (then "000").
    const QString& codigoBanco = Cedente.ContaBancaria.Banco.Codigo();
    // Normalises only when the stored code does not have three characters, which saves a string in
    // the usual case; the code below reads exactly banco[0] to banco[2].
    const QString banco = codigoBanco.size() == 3 ? codigoBanco : CodigoBancoCedente();
    const TgbClasseRegra* classe = ClasseDoBanco(QStringView(banco));
    if (!classe)
        erro(u"Os boletos para o banco %1 não estão disponíveis", banco);
    if (!classe->PublicaCampoLivre)
        erro(u"A geração de código de barras para títulos do banco %1 não está disponível", banco);

    // The factor has four digits: due dates before 07/10/1997 (an unset date among
    // them) or past the last four-digit factor cannot be written into a bar code.
    const long long fator = FatorVencimentoNumero(DataVencimento);
    if (fator < 0 || fator > 9999)
        throw Exception(QStringLiteral("A data de vencimento %1 não cabe no fator de vencimento "
                                       "do código de barras (fator %2).")
                            .arg(DateToStr(DataVencimento))
                            .arg(fator));
    // The value field has ten digits of cents.
    const std::int64_t centavos = ValorDocumento.cents();
    // Checked on whole cents, before writing, because escreveNumero would drop an eleventh digit:
    // 1.234,56 is 123456 and is written as 0000123456.
    if (centavos < 0 || centavos > MaiorValorEmCentavos)
        throw Exception(QStringLiteral("O valor do documento %1 não cabe no código de barras: "
                                       "o valor deve estar entre 0,00 e 99.999.999,99.")
                            .arg(FormatCurr(QStringLiteral("#,##0.00"), ValorDocumento)));

    // Places by index: 0-2 bank, 3 the fixed 9, 4 the general digit, 5-8 due date factor, 9-18
    // value, 19-43 free field; 3 + 1 + 1 + 4 + 10 + 25 = 44. The array starts uninitialised, so
    // each place must be written before it is read.
    char16_t codigo[44];
    codigo[0] = banco[0].unicode();
    codigo[1] = banco[1].unicode();
    codigo[2] = banco[2].unicode();
    codigo[3] = u'9';
    codigo[4] = u'0';  // the general digit's place
    escreveNumero(codigo + 5, 4, fator);
    escreveNumero(codigo + 9, 10, centavos);

    TgbCampo livre;
    classe->Instancia->MontarCampoLivre(*this, livre);
    // The copy below reads exactly 25 places. A shorter field would bring in characters the rule
    // never wrote, and a longer one would be cut without notice.
    if (livre.size() != 25)
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 "
                                       "posições em vez de 25.")
                            .arg(banco)
                            .arg(livre.size()));
    for (int i = 0; i < 25; ++i)
        codigo[19 + i] = livre[i];

    // For bank 021 the title keeps its free field as a side effect, the reason this method is not
    // const. For other banks an earlier key is cleared, so that a title whose bank has changed
    // does not carry the old one. When a check above throws, the key stays as it was.
    if (banco == u"021")
        ChaveASBACE = livre.toString();
    else if (!ChaveASBACE.isEmpty())
        ChaveASBACE = QString();

    const QStringView vista(codigo, 44);
    // Computed last because it depends on the other places, with '0' standing in its own. The view
    // looks at the array itself, so the text taken from it below already has the digit.
    codigo[4] = static_cast<char16_t>(u'0' + DigitoGeralCodigoBarras(vista));

    TgbCobCodBar resultado;
    resultado.Codigo = vista.toString();
    return resultado;
}

void TgbTitulo::FormatarBoleto(QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                               QString& ACarteira, QString& AEspecieDocumento,
                               QString& AUsoBanco) const
{
    // Without a rule class or operation the slip keeps the filler's texts.
    const TgbClasseRegra* classe = ClasseDoBanco(CodigoBancoCedente());
    // Unlike regra, this returns without an exception, and the caller's five strings stay
    // untouched.
    if (!classe || !classe->Publica(operacao::FormatarBoleto))
        return;
    classe->Instancia->FormatarBoleto(*this, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                                      AEspecieDocumento, AUsoBanco);
}

QString TgbTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2,
                              const QString& Valor3) const
{
    // A plain sum of the three numbers, with no remainder taken: "12", "30" and "5" give "47".
    return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}

// ---- TgbCobCodBar ----

QString TgbCobCodBar::LinhaDigitavel() const
{
    // Cut by positions, any other text would give a line of the wrong groups.
    bool codigoValido = Codigo.size() == 44;
    for (QChar ch : Codigo)
        codigoValido = codigoValido && ch >= u'0' && ch <= u'9';
    if (!codigoValido)
        throw Exception(QStringLiteral("O código de barras \"%1\" não tem 44 dígitos: a linha "
                                       "digitável não pode ser formada.")
                            .arg(Codigo));
    const char16_t* c = reinterpret_cast<const char16_t*>(Codigo.constData());

    // Group 1: positions 1-4 and 20-24 with their digit; groups 2 and 3: positions
    // 25-34 and 35-44 with theirs; then the general digit and positions 6-19.
    char16_t campo1[9];
    // Group 1 comes from two separate stretches of the code, and grupo needs its digits in one
    // run, so they are joined here first.
    for (int i = 0; i < 4; ++i)
        campo1[i] = c[i];
    for (int i = 0; i < 5; ++i)
        campo1[4 + i] = c[19 + i];

    // Filled exactly: group 1 takes 9 digits, a dot, a check digit and a space (12), groups 2 and
    // 3 take 13 each, the general digit and its space 2, and the last group 14, in all 54. There
    // is no terminator; the length comes from p.
    char16_t linha[54];
    char16_t* p = linha;
    auto grupo = [&p](const char16_t* digitos, int tamanho) {
        // The digit is computed on the bare digits, before the dot goes in after the fifth:
        // 001900000 is written as 00190.0000 and then its check digit.
        const int dv = ValorModulo10(QStringView(digitos, tamanho));
        for (int i = 0; i < tamanho; ++i) {
            if (i == 5)
                *p++ = u'.';
            *p++ = digitos[i];
        }
        *p++ = static_cast<char16_t>(u'0' + dv);
        *p++ = u' ';
    };
    grupo(campo1, 9);
    grupo(c + 24, 10);
    grupo(c + 34, 10);
    *p++ = c[4];
    *p++ = u' ';
    // The factor and the value go out together as 14 digits, without a dot or a check digit of
    // their own.
    for (int i = 5; i < 19; ++i)
        *p++ = c[i];
    return QString(reinterpret_cast<const QChar*>(linha), static_cast<qsizetype>(p - linha));
}

// ---- TgbTituloList ----

void TgbTituloList::checkIndex(int Index, bool allowEnd) const
{
    // allowEnd admits the place just after the last item, which is valid for inserting but not for
    // reading: with three titles, Insert takes 0 to 3 and GetItem 0 to 2.
    if (Index < 0 || Index > Count() || (!allowEnd && Index == Count()))
        throw Exception(QStringLiteral("Índice de lista fora dos limites (%1)").arg(Index));
}

int TgbTituloList::Add(const TgbTitulo& ATitulo)
{
    // The list holds its own copy, so later changes to ATitulo do not reach it. The fields that
    // Assign keeps from the destination stay here as a new title has them, not as in ATitulo.
    auto copia = std::make_unique<TgbTitulo>();
    copia->Assign(ATitulo);
    fItens.push_back(std::move(copia));
    return Count() - 1;
}

void TgbTituloList::Insert(int Index, std::unique_ptr<TgbTitulo> ATitulo)
{
    checkIndex(Index, true);
    // The title itself is stored, without a copy, and belongs to the list from here on. When the
    // index is refused, it is destroyed along with the parameter.
    fItens.insert(fItens.begin() + Index, std::move(ATitulo));
}

TgbTitulo& TgbTituloList::GetItem(int Index) const
{
    checkIndex(Index, false);
    // Titles are allocated one by one, so this reference survives the growth of the list; it ends
    // when the title is removed or replaced.
    return *fItens[static_cast<std::size_t>(Index)];
}

void TgbTituloList::SetItem(int Index, std::unique_ptr<TgbTitulo> ATitulo)
{
    checkIndex(Index, false);
    // The title that was in this place is destroyed, and references to it become invalid.
    fItens[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

// Compares addresses, not contents: a title passed to Add is not found through its own address,
// since the list holds a copy.
int TgbTituloList::IndexOf(const TgbTitulo* ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (fItens[static_cast<std::size_t>(i)].get() == ATitulo)
            return i;
    return -1;
}

int TgbTituloList::Remove(const TgbTitulo* ATitulo)
{
    // Returns the place the title had, or -1 when it is not in the list. The erase destroys the
    // title, so ATitulo must not be used after a successful removal, and later titles move down
    // one index.
    const int i = IndexOf(ATitulo);
    if (i >= 0)
        fItens.erase(fItens.begin() + i);
    return i;
}

// ---- TgbCobranca ----

bool TgbCobranca::GerarRemessaBanco(TgbLinhasRemessa& Remessa)
{
    // The first title decides the bank for the whole remittance, and the others are not compared
    // with it here. With no titles the lookup uses "000".
    const QString codigo =
        QuantidadeRemessa() > 0 ? TituloRemessa(0).CodigoBancoCedente() : QStringLiteral("000");
    return regra(codigo, operacao::GerarRemessa,
                 u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
                 u"A geração de arquivo remessa para o banco %1 não está disponível")
        .GerarRemessa(*this, Remessa);
}

bool TgbCobranca::GerarRemessaBanco(QStringList& Remessa)
{
    // Adapts the caller's string list to the line-by-line interface the rules write to, so both
    // overloads share one path.
    struct Lista : TgbLinhasRemessa {
        QStringList& linhas;
        explicit Lista(QStringList& l) : linhas(l) {}
        void Adicionar(const QString& linha) override { linhas << linha; }
    } lista(Remessa);
    // Cleared before the dispatch, so lines of an earlier run do not remain even when the bank is
    // refused.
    Remessa.clear();
    return GerarRemessaBanco(lista);
}

bool TgbCobranca::LerRetornoBanco(const QString& CodigoBanco, const QStringList& Retorno)
{
    // The code goes to the lookup as the caller gave it, without codigoNormalizado; the titles in
    // the list play no part in choosing the bank.
    return regra(CodigoBanco, operacao::LerRetorno,
                 u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
                 u"O processamento de arquivo retorno do banco %1 não está disponível")
        .LerRetorno(*this, Retorno);
}

} // namespace torka::boletos
