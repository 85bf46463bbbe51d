#include "finance/boletos/engine/gbCobranca.h"

#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/engine/gbRotinas.h"
#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::boletos {

namespace {

// The bar code's value field holds ten digits of cents.
constexpr std::int64_t MaiorValorEmCentavos = 9'999'999'999;

QString codigoNormalizado(const QString& codigo)
{
    return FormatarCampo(codigo, 3, false, u'0');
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
    if (!classe->Publica(op))
        erro(semOperacao, codigo);
    return *classe->Instancia;
}

} // namespace

// ---- TgbEndereco, TgbBanco, TgbContaBancaria, TgbPessoa, TgbCedente ----

void TgbEndereco::Assign(const TgbEndereco& AEndereco)
{
    Rua = AEndereco.Rua;
    Numero = AEndereco.Numero;
    Complemento = AEndereco.Complemento;
    Bairro = AEndereco.Bairro;
    Cidade = AEndereco.Cidade;
    Estado = AEndereco.Estado;
    CEP = AEndereco.CEP;
    EMail = AEndereco.EMail;
}

void TgbBanco::setCodigo(const QString& value)
{
    const QString c = codigoNormalizado(value);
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
    const QString codigo = codigoNormalizado(fCodigo);
    return regra(codigo, operacao::GetNomeBanco, u"O banco %1 não está disponível",
                 u"O nome do banco %1 não está disponível")
        .GetNomeBanco();
}

void TgbBanco::Assign(const TgbBanco& ABanco)
{
    setCodigo(ABanco.fCodigo);
}

void TgbContaBancaria::Assign(const TgbContaBancaria& AContaBancaria)
{
    Banco.Assign(AContaBancaria.Banco);
    CodigoAgencia = AContaBancaria.CodigoAgencia;
    DigitoAgencia = AContaBancaria.DigitoAgencia;
    PostoAgencia = AContaBancaria.PostoAgencia;
    NumeroConta = AContaBancaria.NumeroConta;
    DigitoConta = AContaBancaria.DigitoConta;
    NomeCliente = AContaBancaria.NomeCliente;
    TipoConta = AContaBancaria.TipoConta;
    UsoBanco = AContaBancaria.UsoBanco;
    TipoContrato = AContaBancaria.TipoContrato;
    NumeroContrato = AContaBancaria.NumeroContrato;
    DigitoContrato = AContaBancaria.DigitoContrato;
}

void TgbPessoa::Assign(const TgbPessoa& APessoa)
{
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TgbCedente::Assign(const TgbCedente& ACedente)
{
    TgbPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}

// ---- TgbTitulo ----

void TgbTitulo::Assign(const TgbTitulo& ATitulo)
{
    OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
    TipoOcorrencia = ATitulo.TipoOcorrencia;
    MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
    Cedente.Assign(ATitulo.Cedente);
    Sacado.Assign(ATitulo.Sacado);
    SacadoAvalista.Assign(ATitulo.SacadoAvalista);
    LocalPagamento = ATitulo.LocalPagamento;
    SeuNumero = ATitulo.SeuNumero;
    NossoNumero = ATitulo.NossoNumero;
    NumeroDocumento = ATitulo.NumeroDocumento;
    Carteira = ATitulo.Carteira;
    AceiteDocumento = ATitulo.AceiteDocumento;
    ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
    EspecieDocumento = ATitulo.EspecieDocumento;
    DataProcessamento = ATitulo.DataProcessamento;
    DataDocumento = ATitulo.DataDocumento;
    DataVencimento = ATitulo.DataVencimento;
    DataOcorrencia = ATitulo.DataOcorrencia;
    DataCredito = ATitulo.DataCredito;
    DataAbatimento = ATitulo.DataAbatimento;
    DataDesconto = ATitulo.DataDesconto;
    DataMoraJuros = ATitulo.DataMoraJuros;
    DataProtesto = ATitulo.DataProtesto;
    DataBaixa = ATitulo.DataBaixa;
    ValorDocumento = ATitulo.ValorDocumento;
    ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
    ValorAbatimento = ATitulo.ValorAbatimento;
    ValorDesconto = ATitulo.ValorDesconto;
    ValorMoraJuros = ATitulo.ValorMoraJuros;
    ValorIOF = ATitulo.ValorIOF;
    ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
    ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
    Instrucoes = ATitulo.Instrucoes;
    EmissaoBoleto = ATitulo.EmissaoBoleto;
    DescontoAbatimento = ATitulo.DescontoAbatimento;
    ValorCobrado = ATitulo.ValorCobrado;
    Parcela = ATitulo.Parcela;
    TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
    CobrancaRegistrada = ATitulo.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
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
    const QString banco = CodigoBancoCedente();
    const TgbRegraBanco& r =
        regra(banco, operacao::GetCampoLivreCodigoBarra,
              u"Os boletos para o banco %1 não estão disponíveis",
              u"A geração de código de barras para títulos do banco %1 não está disponível");

    // The factor has four digits: due dates before 07/10/1997 (an unset date among
    // them) or past the last four-digit factor cannot be written into a bar code.
    const QString fator = FatorVencimento(DataVencimento);
    if (fator.startsWith(u'-') || fator.size() > 4)
        throw Exception(QStringLiteral("A data de vencimento %1 não cabe no fator de vencimento "
                                       "do código de barras (fator %2).")
                            .arg(DateToStr(DataVencimento), fator));
    // The value field has ten digits of cents.
    const std::int64_t centavos = ValorDocumento.cents();
    if (centavos < 0 || centavos > MaiorValorEmCentavos)
        throw Exception(QStringLiteral("O valor do documento %1 não cabe no código de barras: "
                                       "o valor deve estar entre 0,00 e 99.999.999,99.")
                            .arg(FormatCurr(QStringLiteral("#,##0.00"), ValorDocumento)));

    const QString livre = r.GetCampoLivreCodigoBarra(*this);
    if (livre.size() != 25)
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 "
                                       "posições em vez de 25.")
                            .arg(banco)
                            .arg(livre.size()));

    QString codigo;
    codigo.reserve(44);
    codigo.append(banco);
    codigo.append(u'9');
    codigo.append(u'0');  // the general digit's place
    codigo.append(QString(4 - fator.size(), u'0'));
    codigo.append(fator);
    const QString valor = QString::number(centavos);
    codigo.append(QString(10 - valor.size(), u'0'));
    codigo.append(valor);
    codigo.append(livre);

    ChaveASBACE = banco == u"021" ? livre : QString();

    codigo[4] = QChar(u'0' + DigitoGeralCodigoBarras(codigo));

    TgbCobCodBar resultado;
    resultado.Codigo = std::move(codigo);
    return resultado;
}

void TgbTitulo::FormatarBoleto(QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                               QString& ACarteira, QString& AEspecieDocumento,
                               QString& AUsoBanco) const
{
    // Without a rule class or operation the slip keeps the filler's texts.
    const TgbClasseRegra* classe = ClasseDoBanco(CodigoBancoCedente());
    if (!classe || !classe->Publica(operacao::FormatarBoleto))
        return;
    classe->Instancia->FormatarBoleto(*this, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                                      AEspecieDocumento, AUsoBanco);
}

QString TgbTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2,
                              const QString& Valor3) const
{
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
    const QStringView c(Codigo);
    QString campo1 = c.mid(0, 4).toString();
    campo1 += c.mid(19, 5);
    campo1 += DigitoModulo10(campo1);
    QString campo2 = c.mid(24, 10).toString();
    campo2 += DigitoModulo10(campo2);
    QString campo3 = c.mid(34, 10).toString();
    campo3 += DigitoModulo10(campo3);

    QString linha;
    linha.reserve(54);
    linha.append(QStringView(campo1).left(5)).append(u'.').append(QStringView(campo1).mid(5));
    linha.append(u' ');
    linha.append(QStringView(campo2).left(5)).append(u'.').append(QStringView(campo2).mid(5));
    linha.append(u' ');
    linha.append(QStringView(campo3).left(5)).append(u'.').append(QStringView(campo3).mid(5));
    linha.append(u' ');
    linha.append(c.mid(4, 1));
    linha.append(u' ');
    linha.append(c.mid(5, 14));
    return linha;
}

// ---- TgbTituloList ----

void TgbTituloList::checkIndex(int Index, bool allowEnd) const
{
    if (Index < 0 || Index > Count() || (!allowEnd && Index == Count()))
        throw Exception(QStringLiteral("Índice de lista fora dos limites (%1)").arg(Index));
}

int TgbTituloList::Add(const TgbTitulo& ATitulo)
{
    auto copia = std::make_unique<TgbTitulo>();
    copia->Assign(ATitulo);
    fItens.push_back(std::move(copia));
    return Count() - 1;
}

void TgbTituloList::Insert(int Index, std::unique_ptr<TgbTitulo> ATitulo)
{
    checkIndex(Index, true);
    fItens.insert(fItens.begin() + Index, std::move(ATitulo));
}

TgbTitulo& TgbTituloList::GetItem(int Index) const
{
    checkIndex(Index, false);
    return *fItens[static_cast<std::size_t>(Index)];
}

void TgbTituloList::SetItem(int Index, std::unique_ptr<TgbTitulo> ATitulo)
{
    checkIndex(Index, false);
    fItens[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

int TgbTituloList::IndexOf(const TgbTitulo* ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (fItens[static_cast<std::size_t>(i)].get() == ATitulo)
            return i;
    return -1;
}

int TgbTituloList::Remove(const TgbTitulo* ATitulo)
{
    const int i = IndexOf(ATitulo);
    if (i >= 0)
        fItens.erase(fItens.begin() + i);
    return i;
}

// ---- TgbCobranca ----

bool TgbCobranca::GerarRemessaBanco(QStringList& Remessa)
{
    const QString codigo =
        Titulos.Count() > 0 ? Titulos.GetItem(0).CodigoBancoCedente() : QStringLiteral("000");
    return regra(codigo, operacao::GerarRemessa,
                 u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
                 u"A geração de arquivo remessa para o banco %1 não está disponível")
        .GerarRemessa(*this, Remessa);
}

bool TgbCobranca::LerRetornoBanco(const QString& CodigoBanco, const QStringList& Retorno)
{
    return regra(CodigoBanco, operacao::LerRetorno,
                 u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
                 u"O processamento de arquivo retorno do banco %1 não está disponível")
        .LerRetorno(*this, Retorno);
}

} // namespace torka::boletos
