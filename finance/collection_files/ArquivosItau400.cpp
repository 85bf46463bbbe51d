// CNAB 400 collection files of banks 341 (Itaú) and 653 (Indusval), which share
// Itaú's layout: "Cobrança CNAB 400 - Itaú", remittance and return records.
#include "finance/collection_files/ArquivosCobranca.h"
#include "finance/collection_files/RegistroCobranca.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "platform/values/Exceptions.h"

namespace torka::cobranca {

using namespace boletos;
using layouts::constant;
using layouts::Field;
using layouts::filler;
using layouts::Kind;
using layouts::RecordLayout;
using layouts::Trimmed;
using layouts::value;
using O = TTipoOcorrencia;
using E = TEspecieDocumento;

namespace {

constexpr Field headerRemessa[] = {
    constant("01REMESSA01", 1, 11, Kind::A),
    constant("COBRANCA       ", 12, 15, Kind::A),
    value("Cedente.ContaBancaria.CodigoAgencia", 27, 4, Kind::N),
    constant("00", 31, 2, Kind::N),
    value("Cedente.ContaBancaria.NumeroConta", 33, 5, Kind::N),
    value("Cedente.ContaBancaria.DigitoConta", 38, 1, Kind::A),
    filler(39, 8),
    value("Cedente.Nome", 47, 30, Kind::A),
    value("Cedente.ContaBancaria.Banco.Codigo", 77, 3, Kind::N),
    value("nomeBanco", 80, 15, Kind::A),
    value("dataArquivo", 95, 6, Kind::N),
    filler(101, 294),
    constant("000001", 395, 6, Kind::N),
};

constexpr Field detalheRemessa[] = {
    constant("1", 1, 1, Kind::N),
    value("inscricaoCedente", 2, 2, Kind::N),
    value("Cedente.NumeroCPFCGC", 4, 14, Kind::N),
    value("Cedente.ContaBancaria.CodigoAgencia", 18, 4, Kind::N),
    constant("00", 22, 2, Kind::N),
    value("Cedente.ContaBancaria.NumeroConta", 24, 5, Kind::N),
    value("Cedente.ContaBancaria.DigitoConta", 29, 1, Kind::A),
    filler(30, 4),
    filler(34, 4, Kind::N),  // instruction to cancel: none
    value("SeuNumero", 38, 25, Kind::A),
    value("NossoNumero", 63, 8, Kind::N),
    filler(71, 13, Kind::N),  // quantity of currency
    value("Carteira", 84, 3, Kind::N),
    filler(87, 21),
    constant("I", 108, 1, Kind::A),
    value("codigoOcorrencia", 109, 2, Kind::N),
    value("NumeroDocumento", 111, 10, Kind::A),
    value("DataVencimento", 121, 6, Kind::N),
    value("ValorDocumento", 127, 13, Kind::N),
    value("Cedente.ContaBancaria.Banco.Codigo", 140, 3, Kind::N),
    filler(143, 5, Kind::N),  // collecting agency: chosen by the bank
    value("especie", 148, 2, Kind::N),
    value("aceite", 150, 1, Kind::A),
    value("DataDocumento", 151, 6, Kind::N),
    filler(157, 4),  // instructions 1 and 2
    value("ValorMoraJuros", 161, 13, Kind::N),
    value("DataDesconto", 174, 6, Kind::N),
    value("ValorDesconto", 180, 13, Kind::N),
    value("ValorIOF", 193, 13, Kind::N),
    value("ValorAbatimento", 206, 13, Kind::N),
    value("inscricaoSacado", 219, 2, Kind::N),
    value("Sacado.NumeroCPFCGC", 221, 14, Kind::N),
    value("Sacado.Nome", 235, 30, Kind::A),
    filler(265, 10),
    value("enderecoSacado", 275, 40, Kind::A),
    value("Sacado.Endereco.Bairro", 315, 12, Kind::A),
    value("Sacado.Endereco.CEP", 327, 8, Kind::N, ZerosADireita),
    value("Sacado.Endereco.Cidade", 335, 15, Kind::A),
    value("Sacado.Endereco.Estado", 350, 2, Kind::A, BrancosAEsquerda),
    filler(352, 30),  // guarantor
    filler(382, 4),
    filler(386, 8, Kind::N),  // interest date and days: none
    filler(394, 1),
    value("sequencial", 395, 6, Kind::N),
};

constexpr Field trailer[] = {
    constant("9", 1, 1, Kind::N),
    filler(2, 393),
    value("sequencial", 395, 6, Kind::N),
};

constexpr Field headerRetorno[] = {
    value("identificacao", 1, 19, Kind::A),
    value("Cedente.Nome", 47, 30, Kind::A, Trimmed),
    value("codigoBanco", 77, 3, Kind::A),
    value("dataArquivo", 95, 6, Kind::N),
    value("numeroArquivo", 109, 5, Kind::N, Trimmed),
};

constexpr Field detalheRetorno[] = {
    value("inscricaoCedente", 2, 2, Kind::A),
    value("Cedente.NumeroCPFCGC", 4, 14, Kind::A),
    value("Cedente.ContaBancaria.CodigoAgencia", 18, 4, Kind::A),
    value("Cedente.ContaBancaria.NumeroConta", 24, 5, Kind::A),
    value("Cedente.ContaBancaria.DigitoConta", 29, 1, Kind::A),
    value("SeuNumero", 38, 25, Kind::A),
    value("NossoNumero", 63, 8, Kind::A),
    value("Carteira", 83, 3, Kind::A),
    value("codigoOcorrencia", 109, 2, Kind::N),
    value("DataOcorrencia", 111, 6, Kind::N),
    value("DataVencimento", 147, 6, Kind::N),
    value("ValorDocumento", 153, 13, Kind::N),
    value("especie", 174, 2, Kind::A),
    value("ValorDespesaCobranca", 176, 13, Kind::N),
    value("ValorIOF", 215, 13, Kind::N),
    value("ValorAbatimento", 228, 13, Kind::N),
    value("ValorDesconto", 241, 13, Kind::N),
    value("ValorMoraJuros", 267, 13, Kind::N),
    value("ValorOutrosCreditos", 280, 13, Kind::N, Trimmed),
    value("DataCredito", 296, 6, Kind::N),
    value("Sacado.Nome", 325, 30, Kind::A),
};

constexpr Codigo<O> ocorrenciasRemessa[] = {
    {"01", O::toRemessaRegistrar}, {"02", O::toRemessaBaixar},
    {"04", O::toRemessaConcederAbatimento}, {"05", O::toRemessaCancelarAbatimento},
    {"06", O::toRemessaAlterarVencimento}, {"08", O::toRemessaAlterarNumeroControle},
    {"09", O::toRemessaProtestar}, {"18", O::toRemessaCancelarInstrucaoProtesto},
    {"47", O::toRemessaDispensarJuros},
};

constexpr Codigo<E> especiesRemessa[] = {
    {"01", E::edDuplicataMercantil}, {"01", E::edDuplicataMercantialIndicacao},
    {"02", E::edNotaPromissoria}, {"02", E::edNotaPromissoriaRural}, {"03", E::edNotaSeguro},
    {"04", E::edMensalidadeEscolar}, {"05", E::edRecibo}, {"06", E::edContrato},
    {"07", E::edCosseguros}, {"08", E::edDuplicataServico}, {"08", E::edDuplicataServicoIndicacao},
    {"09", E::edLetraCambio}, {"13", E::edNotaDebito},
};

constexpr Codigo<E> especiesRetorno[] = {
    {"01", E::edDuplicataMercantil}, {"02", E::edNotaPromissoria}, {"03", E::edNotaSeguro},
    {"04", E::edMensalidadeEscolar}, {"05", E::edRecibo}, {"06", E::edContrato},
    {"07", E::edCosseguros}, {"08", E::edDuplicataServico}, {"09", E::edLetraCambio},
    {"13", E::edNotaDebito},
};

O ocorrenciaRetorno(long long codigo)
{
    switch (codigo) {
    case 2: return O::toRetornoRegistroConfirmado;
    case 3: return O::toRetornoRegistroRecusado;
    case 6: case 8: return O::toRetornoLiquidado;
    case 9: return O::toRetornoBaixado;
    case 11: return O::toRetornoTituloEmSer;
    case 12: return O::toRetornoAbatimentoConcedido;
    case 13: return O::toRetornoAbatimentoCancelado;
    case 14: return O::toRetornoVencimentoAlterado;
    case 16: case 17: return O::toRetornoComandoRecusado;
    case 19: return O::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return O::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return O::toRetornoEncaminhadoACartorio;
    case 32: return O::toRetornoProtestado;
    case 34: case 45: return O::toRetornoDespesasProtesto;
    case 35: case 46: return O::toRetornoDespesasSustacaoProtesto;
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39:
    case 40: case 41: case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54:
    case 55: case 56:
        return O::toRetornoDebitoTarifas;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

constexpr RecordLayout Header{"Header de arquivo", 400, headerRemessa};
constexpr RecordLayout Detalhe{"Registro de transação", 400, detalheRemessa};
constexpr RecordLayout Trailer{"Trailer de arquivo", 400, trailer};
constexpr RecordLayout HeaderRetorno{"Header de retorno", 400, headerRetorno};
constexpr RecordLayout DetalheRetorno{"Registro de transação do retorno", 400, detalheRetorno};

QString codigoInscricao(TTipoInscricao t)
{
    switch (t) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

QString nomeBanco(const QString& codigo)
{
    TgbBanco b;
    b.setCodigo(codigo);
    return b.Nome();
}

} // namespace

bool GerarRemessaItau400(const QString& codigoBanco, TgbCobranca& ACobranca, boletos::TgbLinhasRemessa& Remessa)
{
    if (ACobranca.LayoutArquivo != TLayoutArquivo::laCNAB400)
        throw Exception(QStringLiteral("O banco %1 - %2 só gera arquivo remessa de cobrança no layout CNAB 400")
                            .arg(codigoBanco, nomeBanco(codigoBanco)));
    const TgbTitulo& primeiro = ACobranca.TituloRemessa(0);
    Remessa.AdicionarBytes(EscritorRegistro(Header, &primeiro)
                               .set("nomeBanco", primeiro.Cedente.ContaBancaria.Banco.Nome())
                               .setData("dataArquivo", ACobranca.DataArquivo)
                               .bytes());
    const QString bancoDoArquivo = FormatarCampo(codigoBanco, 3, false, u'0');
    for (int i = 0; i < ACobranca.QuantidadeRemessa(); ++i) {
        const TgbTitulo& t = ACobranca.TituloRemessa(i);
        if (t.CodigoBancoCedente() != bancoDoArquivo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigoBanco, nomeBanco(codigoBanco)));
        const char* ocorrencia = codigoDe(ocorrenciasRemessa, t.TipoOcorrencia);
        if (!ocorrencia)
            throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        const char* especie = codigoDe(especiesRemessa, t.EspecieDocumento);
        Remessa.AdicionarBytes(EscritorRegistro(Detalhe, &t)
                                   .set("inscricaoCedente", codigoInscricao(t.Cedente.TipoInscricao))
                                   .set("codigoOcorrencia", QString::fromLatin1(ocorrencia))
                                   .set("especie", QString::fromLatin1(especie ? especie : "99"))
                                   .set("aceite", t.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N"))
                                   .set("inscricaoSacado", codigoInscricao(t.Sacado.TipoInscricao))
                                   .set("enderecoSacado", EnderecoSacado(t))
                                   .set("sequencial", i + 2)
                                   .bytes());
    }
    Remessa.AdicionarBytes(EscritorRegistro(Trailer, nullptr).set("sequencial", ACobranca.QuantidadeRemessa() + 2).bytes());
    return true;
}

void ConfereNumeracaoItau400(const TgbCobranca& ACobranca)
{
    // The trailer's sequence is the file's last and largest (the other layouts are refused
    // by the rule itself).
    if (ACobranca.LayoutArquivo == TLayoutArquivo::laCNAB400)
        EscritorRegistro(Trailer, nullptr).set("sequencial", ACobranca.QuantidadeRemessa() + 2).bytes();
}

bool LerRetornoItau400(const QString& codigoBanco, TgbCobranca& ACobranca, const QStringList& Retorno)
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (!Retorno.first().startsWith(u"02RETORNO01COBRANCA"))
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    if (Retorno.first().mid(76, 3) != codigoBanco)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigoBanco, nomeBanco(codigoBanco)));
    ConfereTamanhos(Retorno, 400);

    const LeitorRegistro header(HeaderRetorno, Retorno.first(), 1);
    const QString nomeCedente = header.texto("Cedente.Nome");
    ACobranca.DataArquivo = header.data("dataArquivo");
    ACobranca.NumeroArquivo = static_cast<int>(header.numero("numeroArquivo"));

    ConfereTrailer(Retorno, 1, u'9', QStringLiteral("trailer de arquivo"));

    DetalhesLidos lidos;
    for (int i = 1; i + 1 < Retorno.size(); ++i) {
        if (!lidos.detalhe400(Retorno[i], i + 1, ACobranca.Avisos))
            continue;
        const LeitorRegistro r(DetalheRetorno, Retorno[i], i + 1);
        TgbTitulo t;
        t.Cedente.Nome = nomeCedente;
        t.Cedente.ContaBancaria.Banco.setCodigo(codigoBanco);
        r.preencher(t);
        const QString inscricao = r.texto("inscricaoCedente");
        t.Cedente.TipoInscricao = inscricao == u"01"   ? TTipoInscricao::tiPessoaFisica
                                  : inscricao == u"02" ? TTipoInscricao::tiPessoaJuridica
                                                       : TTipoInscricao::tiOutro;
        t.Cedente.CodigoCedente = t.Cedente.ContaBancaria.NumeroConta;
        t.Cedente.DigitoCodigoCedente = t.Cedente.ContaBancaria.DigitoConta;
        t.TipoOcorrencia = ocorrenciaRetorno(r.numero("codigoOcorrencia"));
        t.EspecieDocumento = E::edOutros;
        const QString especie = r.texto("especie");
        if (!especie.trimmed().isEmpty()) {
            const long long n = r.numero("especie");
            for (const auto& c : especiesRetorno)
                if (QString::fromLatin1(c.codigo).toLongLong() == n)
                    t.EspecieDocumento = c.membro;
        }
        t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
        ACobranca.Titulos.Add(t);
    }
    return true;
}

} // namespace torka::cobranca
