#include "finance/boletos/engine/gbTituloCampos.h"

#include <QHash>

#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torka::boletos {

namespace {

template <class E>
TgbEnumerado enumerado(E& membro, std::span<const QStringView> nomes)
{
    return TgbEnumerado{
        &membro, [](const void* m) { return static_cast<int>(*static_cast<const E*>(m)); },
        [](void* m, int v) { *static_cast<E*>(m) = static_cast<E>(v); }, nomes};
}

constexpr QStringView tiposOcorrencia[] = {
    u"toRemessaRegistrar", u"toRemessaBaixar", u"toRemessaDebitarEmConta",
    u"toRemessaConcederAbatimento", u"toRemessaCancelarAbatimento", u"toRemessaConcederDesconto",
    u"toRemessaCancelarDesconto", u"toRemessaAlterarVencimento", u"toRemessaProtestar",
    u"toRemessaCancelarInstrucaoProtesto", u"toRemessaDispensarJuros",
    u"toRemessaAlterarNomeEnderecoSacado", u"toRemessaAlterarNumeroControle",
    u"toRemessaOutrasOcorrencias", u"toRetornoRegistroConfirmado", u"toRetornoRegistroRecusado",
    u"toRetornoComandoRecusado", u"toRetornoLiquidado", u"toRetornoLiquidadoEmCartorio",
    u"toRetornoLiquidadoParcialmente", u"toRetornoLiquidadoSaldoRestante",
    u"toRetornoLiquidadoSemRegistro", u"toRetornoLiquidadoPorConta", u"toRetornoBaixaSolicitada",
    u"toRetornoBaixado", u"toRetornoBaixadoPorDevolucao", u"toRetornoBaixadoFrancoPagamento",
    u"toRetornoBaixaPorProtesto", u"toRetornoRecebimentoInstrucaoBaixar",
    u"toRetornoBaixaOuLiquidacaoEstornada", u"toRetornoTituloEmSer",
    u"toRetornoRecebimentoInstrucaoConcederAbatimento", u"toRetornoAbatimentoConcedido",
    u"toRetornoRecebimentoInstrucaoCancelarAbatimento", u"toRetornoAbatimentoCancelado",
    u"toRetornoRecebimentoInstrucaoConcederDesconto", u"toRetornoDescontoConcedido",
    u"toRetornoRecebimentoInstrucaoCancelarDesconto", u"toRetornoDescontoCancelado",
    u"toRetornoRecebimentoInstrucaoAlterarDados", u"toRetornoDadosAlterados",
    u"toRetornoRecebimentoInstrucaoAlterarVencimento", u"toRetornoVencimentoAlterado",
    u"toRetornoAlteracaoDadosNovaEntrada", u"toRetornoAlteracaoDadosBaixa",
    u"toRetornoRecebimentoInstrucaoProtestar", u"toRetornoProtestado",
    u"toRetornoRecebimentoInstrucaoSustarProtesto", u"toRetornoProtestoSustado",
    u"toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente", u"toRetornoDebitoEmConta",
    u"toRetornoRecebimentoInstrucaoAlterarNomeSacado", u"toRetornoNomeSacadoAlterado",
    u"toRetornoRecebimentoInstrucaoAlterarEnderecoSacado", u"toRetornoEnderecoSacadoAlterado",
    u"toRetornoEncaminhadoACartorio", u"toRetornoRetiradoDeCartorio",
    u"toRetornoRecebimentoInstrucaoDispensarJuros", u"toRetornoJurosDispensados",
    u"toRetornoManutencaoTituloVencido", u"toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
    u"toRetornoTipoCobrancaAlterado", u"toRetornoDespesasProtesto",
    u"toRetornoDespesasSustacaoProtesto", u"toRetornoDebitoCustasAntecipadas",
    u"toRetornoCustasCartorioDistribuidor", u"toRetornoCustasEdital",
    u"toRetornoProtestoOuSustacaoEstornado", u"toRetornoDebitoTarifas",
    u"toRetornoAcertoDepositaria", u"toRetornoOutrasOcorrencias"};
static_assert(std::size(tiposOcorrencia) == static_cast<std::size_t>(TTipoOcorrencia::toRetornoOutrasOcorrencias) + 1);

constexpr QStringView especiesDocumento[] = {
    u"edAluguel", u"edApoliceSeguro", u"edCheque", u"edContrato", u"edContribuicaoConfederativa",
    u"edCosseguros", u"edDividaAtivaEstado", u"edDividaAtivaMunicipio", u"edDividaAtivaUniao",
    u"edDuplicataMercantil", u"edDuplicataMercantialIndicacao", u"edDuplicataRural",
    u"edDuplicataServico", u"edDuplicataServicoIndicacao", u"edFatura", u"edLetraCambio",
    u"edMensalidadeEscolar", u"edNotaCreditoComercial", u"edNotaCreditoExportacao",
    u"edNotaCreditoIndustrial", u"edNotaCreditoRural", u"edNotaDebito", u"edNotaPromissoria",
    u"edNotaPromissoriaRural", u"edNotaSeguro", u"edOutros", u"edParcelaConsorcio", u"edRecibo",
    u"edTriplicataMercantil", u"edTriplicataServico", u"edWarrant"};
static_assert(std::size(especiesDocumento) == static_cast<std::size_t>(TEspecieDocumento::edWarrant) + 1);

constexpr QStringView tiposInscricao[] = {u"tiPessoaFisica", u"tiPessoaJuridica", u"tiOutro"};
constexpr QStringView aceites[] = {u"adSim", u"adNao"};
constexpr QStringView comprovantes[] = {u"aSim", u"aNao"};
constexpr QStringView fichas[] = {u"tSim", u"tNao"};
constexpr QStringView emissoes[] = {u"ebBancoEmite", u"ebClienteEmite", u"ebBancoReemite",
                                    u"ebBancoNaoReemite"};

using Acesso = TgbAcessoCampo;

struct Entrada {
    QString caminho;
    Acesso acesso;
};

TgbPessoa& cedenteDe(TgbTitulo& x) { return x.Cedente; }
TgbPessoa& sacadoDe(TgbTitulo& x) { return x.Sacado; }
TgbPessoa& avalistaDe(TgbTitulo& x) { return x.SacadoAvalista; }

// The members of a person, under the prefix of the person P gives.
template <TgbPessoa& (*P)(TgbTitulo&)>
void pessoa(std::vector<Entrada>& t, const QString& prefixo)
{
    auto add = [&](const char* nome, Acesso a) { t.push_back({prefixo + QLatin1String(nome), a}); };
    add("TipoInscricao", [](TgbTitulo& x) -> TgbReferenciaCampo {
        return enumerado(P(x).TipoInscricao, tiposInscricao);
    });
    add("NumeroCPFCGC", [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).NumeroCPFCGC; });
    add("Nome", [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).Nome; });
    add("EnderecoCedente", [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).EnderecoCedente; });
    add("RazaoSocial", [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).RazaoSocial; });
#define TORKA_ENDERECO(m) \
    add("Endereco." #m, [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).Endereco.m; });
    TORKA_ENDERECO(Rua) TORKA_ENDERECO(Numero) TORKA_ENDERECO(Complemento) TORKA_ENDERECO(Bairro)
    TORKA_ENDERECO(Cidade) TORKA_ENDERECO(EMail) TORKA_ENDERECO(Estado) TORKA_ENDERECO(CEP)
#undef TORKA_ENDERECO
    add("ContaBancaria.Banco.Codigo", [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).ContaBancaria.Banco; });
#define TORKA_CONTA(m) \
    add("ContaBancaria." #m, [](TgbTitulo& x) -> TgbReferenciaCampo { return &P(x).ContaBancaria.m; });
    TORKA_CONTA(CodigoAgencia) TORKA_CONTA(DigitoAgencia) TORKA_CONTA(PostoAgencia)
    TORKA_CONTA(NumeroConta) TORKA_CONTA(DigitoConta) TORKA_CONTA(BancoCorrespondente)
    TORKA_CONTA(CodigoAgenciaCorrespondente) TORKA_CONTA(DigitoAgenciaCorrespondente)
    TORKA_CONTA(NumeroContaCorrespondente) TORKA_CONTA(DigitoContaCorrespondente) TORKA_CONTA(CIP)
    TORKA_CONTA(NomeCliente) TORKA_CONTA(TipoConta) TORKA_CONTA(UsoBanco) TORKA_CONTA(TipoContrato)
    TORKA_CONTA(NumeroContrato) TORKA_CONTA(DigitoContrato) TORKA_CONTA(BoletoResponsabilidade)
    TORKA_CONTA(ImprimirDigitoBoleto) TORKA_CONTA(NossoNumeroRegraPadrao)
#undef TORKA_CONTA
}

std::vector<Entrada> montaTabela()
{
    std::vector<Entrada> t;
    auto add = [&](const char* nome, Acesso a) { t.push_back({QLatin1String(nome), a}); };
#define TORKA_MEMBRO(m) add(#m, [](TgbTitulo& x) -> TgbReferenciaCampo { return &x.m; });
#define TORKA_ENUM(m, nomes) \
    add(#m, [](TgbTitulo& x) -> TgbReferenciaCampo { return enumerado(x.m, nomes); });
    TORKA_ENUM(TipoOcorrencia, tiposOcorrencia)
    TORKA_MEMBRO(OcorrenciaOriginal) TORKA_MEMBRO(MotivoRejeicaoComando) TORKA_MEMBRO(LocalPagamento)
    pessoa<cedenteDe>(t, QStringLiteral("Cedente."));
#define TORKA_CEDENTE(m) \
    add("Cedente." #m, [](TgbTitulo& x) -> TgbReferenciaCampo { return &x.Cedente.m; });
    TORKA_CEDENTE(CodigoConvenio) TORKA_CEDENTE(IdentificacaoEmpresa) TORKA_CEDENTE(CodigoEmpresaBanco)
    TORKA_CEDENTE(CodigoCedente) TORKA_CEDENTE(DigitoCodigoCedente)
    TORKA_CEDENTE(LinhaDigitavelRecibPagador) TORKA_CEDENTE(Cedente7posicoes)
#undef TORKA_CEDENTE
    pessoa<sacadoDe>(t, QStringLiteral("Sacado."));
    pessoa<avalistaDe>(t, QStringLiteral("SacadoAvalista."));
    TORKA_MEMBRO(SeuNumero) TORKA_MEMBRO(NossoNumero) TORKA_MEMBRO(NumeroDocumento) TORKA_MEMBRO(Carteira)
    TORKA_ENUM(AceiteDocumento, aceites)
    TORKA_ENUM(ImprimeComprovanteEntrega, comprovantes)
    TORKA_ENUM(ImprimeFichaRegistro, fichas)
    TORKA_ENUM(EspecieDocumento, especiesDocumento)
    TORKA_MEMBRO(DataProcessamento) TORKA_MEMBRO(DataDocumento) TORKA_MEMBRO(DataVencimento)
    TORKA_MEMBRO(DataOcorrencia) TORKA_MEMBRO(DataCredito) TORKA_MEMBRO(DataAbatimento)
    TORKA_MEMBRO(DataDesconto) TORKA_MEMBRO(DataMoraJuros) TORKA_MEMBRO(DataProtesto) TORKA_MEMBRO(DataBaixa)
    TORKA_MEMBRO(ValorDocumento) TORKA_MEMBRO(ValorDespesaCobranca) TORKA_MEMBRO(ValorAbatimento)
    TORKA_MEMBRO(ValorDesconto) TORKA_MEMBRO(ValorMoraJuros) TORKA_MEMBRO(ValorIOF)
    TORKA_MEMBRO(ValorOutrasDespesas) TORKA_MEMBRO(ValorOutrosCreditos)
    TORKA_MEMBRO(Instrucoes)
    TORKA_ENUM(EmissaoBoleto, emissoes)
    TORKA_MEMBRO(DescontoAbatimento) TORKA_MEMBRO(ValorCobrado) TORKA_MEMBRO(Parcela)
    TORKA_MEMBRO(TipoIdentificadorBoleto) TORKA_MEMBRO(CobrancaRegistrada) TORKA_MEMBRO(DataJuliana)
    TORKA_MEMBRO(GeraObsevacaoPadraoVariaveis)
#undef TORKA_ENUM
#undef TORKA_MEMBRO
    return t;
}

struct Tabela {
    std::vector<Entrada> entradas = montaTabela();
    // Keyed by views of the entries' own paths, so a look-up makes no copy of its path.
    std::unordered_map<std::u16string_view, Acesso> porCaminho;
    Tabela()
    {
        for (const Entrada& e : entradas)
            porCaminho.insert_or_assign(std::u16string_view(reinterpret_cast<const char16_t*>(e.caminho.utf16()),
                                                   static_cast<std::size_t>(e.caminho.size())),
                               e.acesso);
    }
};

const Tabela& tabela()
{
    static const Tabela t;
    return t;
}

} // namespace

QString TgbEnumerado::Nome() const
{
    const int v = Valor();
    return v >= 0 && v < static_cast<int>(Nomes.size()) ? Nomes[static_cast<std::size_t>(v)].toString()
                                                        : QString::number(v);
}

bool TgbEnumerado::DefinirPorNome(QStringView nome) const
{
    for (std::size_t i = 0; i < Nomes.size(); ++i)
        if (Nomes[i] == nome) {
            Escrever(Membro, static_cast<int>(i));
            return true;
        }
    return false;
}

TgbAcessoCampo AcessoDoCampo(QStringView caminho)
{
    const auto& porCaminho = tabela().porCaminho;
    const auto a = porCaminho.find(std::u16string_view(caminho.utf16(), static_cast<std::size_t>(caminho.size())));
    return a == porCaminho.end() ? nullptr : a->second;
}

std::optional<TgbReferenciaCampo> CampoDoTitulo(TgbTitulo& titulo, QStringView caminho)
{
    const TgbAcessoCampo acesso = AcessoDoCampo(caminho);
    if (!acesso)
        return std::nullopt;
    return acesso(titulo);
}

// Reading goes through the same table; the caller only reads through the reference.
std::optional<TgbReferenciaCampo> CampoDoTitulo(const TgbTitulo& titulo, QStringView caminho)
{
    return CampoDoTitulo(const_cast<TgbTitulo&>(titulo), caminho);
}

QStringList CaminhosDoTitulo()
{
    QStringList caminhos;
    for (const Entrada& e : tabela().entradas)
        caminhos << e.caminho;
    return caminhos;
}

std::span<const QStringView> NomesTipoOcorrencia() { return tiposOcorrencia; }
std::span<const QStringView> NomesEspecieDocumento() { return especiesDocumento; }
std::span<const QStringView> NomesTipoInscricao() { return tiposInscricao; }

QString NomeTipoOcorrencia(TTipoOcorrencia valor)
{
    return tiposOcorrencia[static_cast<std::size_t>(valor)].toString();
}

} // namespace torka::boletos
