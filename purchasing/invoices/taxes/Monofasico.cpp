#include "purchasing/invoices/taxes/Monofasico.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::taxes {

namespace {

// How a control stands for each suffix (columns: not monophasic, 02, 15, 53, 61).
enum class Regra : std::uint8_t { Mantem, Liga, Desliga, SegueCaixa, SegueCaixaVisual };

struct LinhaCampo {
    Controle controle;
    Liberacao caixa;  // the box a "follows its box" cell reads
    Regra regras[5];
};

constexpr Regra M = Regra::Mantem, L = Regra::Liga, D = Regra::Desliga, S = Regra::SegueCaixa,
                V = Regra::SegueCaixaVisual;

constexpr LinhaCampo CamposMonofasicos[] = {
    {Controle::BaseIcms, Liberacao::BaseIcms, {L, M, M, M, D}},
    {Controle::ReducaoIcms, Liberacao::BaseIcms, {M, D, L, D, D}},
    {Controle::IcmsDiferido, Liberacao::BaseIcms, {M, D, D, L, D}},
    {Controle::IcmsDestacado, Liberacao::BaseIcms, {M, M, M, M, D}},
    {Controle::AliquotaDesoneracao, Liberacao::BaseIcms, {L, D, D, D, D}},
    {Controle::ValorDesoneracao, Liberacao::BaseIcms, {L, D, D, D, D}},
    {Controle::BaseDifAliquota, Liberacao::BaseIcms, {L, D, D, D, D}},
    {Controle::AliquotaEstadoOrigem, Liberacao::BaseIcms, {L, D, D, D, D}},
    {Controle::AliquotaIcmsInterno, Liberacao::BaseIcms, {L, D, D, D, D}},
    {Controle::DiferencialAliquota, Liberacao::BaseIcms, {M, D, D, D, D}},
    {Controle::ValorDifAliquota, Liberacao::BaseIcms, {M, D, D, D, D}},
    {Controle::QBCMonoReten, Liberacao::QBCMonoReten, {D, D, V, S, S}},
    {Controle::AdRemIcmsReten, Liberacao::QBCMonoReten, {D, D, L, D, D}},
    {Controle::VIcmsMonoReten, Liberacao::VIcmsMonoReten, {D, D, V, S, S}},
    {Controle::PercentualDestino, Liberacao::QBCMonoReten, {D, D, L, D, D}},
    {Controle::MotivoReducaoAdRem, Liberacao::QBCMonoReten, {D, D, L, D, D}},
    {Controle::QBCMonoRet, Liberacao::QBCMonoRet, {D, D, S, S, V}},
    {Controle::AdRemIcmsRet, Liberacao::QBCMonoRet, {D, D, D, D, L}},
    {Controle::VIcmsMonoRet, Liberacao::VIcmsMonoRet, {D, D, S, S, V}},
};

struct LinhaCaixa {
    Caixa caixa;
    Regra regras[5];
};

constexpr LinhaCaixa CaixasMonofasicas[] = {
    {Caixa::LiberaBaseIcms, {M, M, M, M, D}},
    {Caixa::LiberaValorDesoneracao, {L, D, M, D, D}},  // 15 keeps the box as it is
    {Caixa::LiberaBaseDifAliquota, {L, D, D, D, D}},
    {Caixa::LiberaQBCMonoReten, {M, D, L, D, D}},
    {Caixa::LiberaVIcmsMonoReten, {M, D, L, D, D}},
    {Caixa::LiberaQBCMonoRet, {M, D, D, D, L}},
    {Caixa::LiberaVIcmsMonoRet, {M, D, D, D, L}},
};

int Coluna(SufixoMonofasico sufixo) { return static_cast<int>(sufixo); }

void HabilitaCamposMonofasicos(Calculo& c, SufixoMonofasico sufixo)
{
    const int coluna = Coluna(sufixo);
    for (const LinhaCampo& linha : CamposMonofasicos) {
        switch (linha.regras[coluna]) {
        case Regra::Mantem: break;
        case Regra::Liga: c.tela.Habilita(linha.controle, true); break;
        case Regra::Desliga: c.tela.Habilita(linha.controle, false); break;
        case Regra::SegueCaixa: c.tela.Habilita(linha.controle, c.item.Liberado(linha.caixa)); break;
        case Regra::SegueCaixaVisual:
            c.tela.Habilita(linha.controle, c.item.Liberado(linha.caixa));
            c.tela.AplicaLiberacao(linha.controle, c.item.Liberado(linha.caixa));
            break;
        }
    }
    for (const LinhaCaixa& linha : CaixasMonofasicas) {
        auto& caixa = c.tela.caixas[static_cast<int>(linha.caixa)];
        if (linha.regras[coluna] == Regra::Liga || linha.regras[coluna] == Regra::Desliga) {
            caixa.tocada = true;
            caixa.habilitada = linha.regras[coluna] == Regra::Liga;
        }
    }
}

SufixoMonofasico SufixoSeMonofasico(const Calculo& c)
{
    const ItemTributos& item = c.item;
    return CodigoMonofasico(item.CODIGO_SITUACAO_TRIBUTARIA, c.entrada.situacoes.icms)
               ? SufixoDe(item.CODIGO_SITUACAO_TRIBUTARIA)
               : SufixoMonofasico::Nenhum;
}

// The fuels whose withheld ICMS the destination percentage divides.
bool ProdutoAnpComDestino(std::int64_t codigo)
{
    return codigo == 420102004 || codigo == 420102005 || codigo == 420105001;
}

void ZeraCamposMonofasicos(ItemTributos& item)
{
    item.QBCMONORETEN = item.QBCMONORET = 0;
    item.ADREMICMSRETEN = item.VICMSMONORETEN = item.ADREMICMSRET = item.VICMSMONORET = {};
    item.VICMSMONOOP = item.VICMSMONODIF = {};
    item.PERCENTUAL_INDICE_MISTURA = item.PERCENTUAL_DESTINO = 0;
}

} // namespace

SufixoMonofasico SufixoDe(std::string_view codigo)
{
    if (codigo.size() < 3)
        return SufixoMonofasico::Nenhum;
    const std::string_view sufixo = codigo.substr(codigo.size() - 2);
    if (sufixo == "02") return SufixoMonofasico::S02;
    if (sufixo == "15") return SufixoMonofasico::S15;
    if (sufixo == "53") return SufixoMonofasico::S53;
    if (sufixo == "61") return SufixoMonofasico::S61;
    return SufixoMonofasico::Nenhum;
}

bool CodigoMonofasico(std::string_view codigo, const SituacaoIcms& situacao)
{
    return situacao.TRIBUTACAO_MONOFASICA == 1 && SufixoDe(codigo) != SufixoMonofasico::Nenhum;
}

double QuantidadeUnidadeTributavel(std::string_view unidadeItem, std::string_view unidadeTributavel,
                                   double quantidadeUnd)
{
    const bool convertida = (unidadeTributavel == "TON" && unidadeItem == "KG") ||
                            (unidadeTributavel == "G" && unidadeItem == "KG") ||
                            (unidadeTributavel == "KG" && unidadeItem == "MC");
    if (!convertida)
        return quantidadeUnd;
    if (quantidadeUnd <= 0)
        return 0;
    if (unidadeTributavel == "TON")
        return quantidadeUnd / 1000;
    if (unidadeTributavel == "G")
        return quantidadeUnd * 1000;
    return quantidadeUnd;
}

void ConfiguraTributacaoMonofasica(Calculo& c, bool abaVisivel)
{
    const SufixoMonofasico sufixo = SufixoSeMonofasico(c);
    c.tela.abaMonofasica = abaVisivel ? 1 : 0;
    c.tela.rotulosMonofasicos = sufixo != SufixoMonofasico::Nenhum ? 1 : 0;
    if (abaVisivel)
        HabilitaCamposMonofasicos(c, sufixo);
}

void CarregaParametrosMonofasicos(Calculo& c, const FonteParametrosMonofasicos& fonte)
{
    ItemTributos& item = c.item;
    Currency adRemRetencao, adRemAnterior;
    double reducao, aliquota, diferido, destino, indice;
    int motivo;
    if (c.entrada.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA == 1) {
        const GrupoIcmsCombustivel grupo = fonte.grupo.value_or(GrupoIcmsCombustivel{});
        adRemRetencao = Currency::fromDouble(grupo.ALIQUOTA);
        adRemAnterior = Currency::fromDouble(grupo.ADREMICMSRET);
        reducao = grupo.REDUCAO;
        aliquota = grupo.ALIQUOTA;
        motivo = fonte.grupo ? grupo.MOTREDADREM : 9;
        diferido = grupo.ICMS_DIFERIDO;
        destino = grupo.ALIQUOTA_DESTINO;
        indice = grupo.INDICE_MISTURA;
    } else {
        aliquota = fonte.adRemIcms;
        indice = fonte.indiceMistura;
        reducao = item.REDUCAO_ICMS;
        diferido = item.ICMS_DIFERIDO;
        motivo = item.MOTREDADREM;
        destino = item.PERCENTUAL_DESTINO;
        adRemRetencao = item.ADREMICMSRETEN;
        adRemAnterior = item.ADREMICMSRET > Currency() ? item.ADREMICMSRET : Currency::fromDouble(aliquota);
    }
    ConfiguraTributacaoMonofasica(c, c.entrada.editor.produtoMonofasico);
    if (!c.entrada.editor.emEdicao || c.entrada.editor.inserindo)
        return;
    switch (SufixoSeMonofasico(c)) {
    case SufixoMonofasico::S02:
        item.ICMS = aliquota;
        item.MOTREDADREM = 9;
        ZeraCamposMonofasicos(item);
        break;
    case SufixoMonofasico::S15:
        item.ICMS = Redonda(aliquota - aliquota * reducao / 100, 4);
        item.ADREMICMSRETEN = adRemRetencao;  // already at four places
        item.REDUCAO_ICMS = reducao;
        item.MOTREDADREM = motivo;
        item.PERCENTUAL_INDICE_MISTURA = indice;
        item.PERCENTUAL_DESTINO = destino;
        item.QBCMONORET = 0;
        item.ADREMICMSRET = item.VICMSMONORET = item.VICMSMONOOP = item.VICMSMONODIF = {};
        break;
    case SufixoMonofasico::S53:
        item.ICMS = aliquota;
        item.REDUCAO_ICMS = reducao;
        item.ICMS_DIFERIDO = diferido;
        item.MOTREDADREM = 9;
        ZeraCamposMonofasicos(item);
        break;
    case SufixoMonofasico::S61:
        item.ICMS = 0;
        item.MOTREDADREM = 9;
        item.PERCENTUAL_INDICE_MISTURA = item.PERCENTUAL_DESTINO = 0;
        item.QBCMONORETEN = 0;
        item.ADREMICMSRETEN = item.VICMSMONORETEN = item.VICMSMONOOP = item.VICMSMONODIF = {};
        item.ADREMICMSRET = adRemAnterior;
        break;
    case SufixoMonofasico::Nenhum:
        item.ICMS = 0;
        item.MOTREDADREM = 9;
        ZeraCamposMonofasicos(item);
        break;
    }
}

Recusa CalculaIcmsMonofasico(Calculo& c, double q)
{
    const SufixoMonofasico sufixo = SufixoSeMonofasico(c);
    if (sufixo == SufixoMonofasico::Nenhum || c.item.CODIGO_MATERIAL == 0)
        return {};
    ItemTributos& item = c.item;
    ConfiguraTributacaoMonofasica(c, c.entrada.editor.produtoMonofasico);
    const bool base = !item.Liberado(Liberacao::BaseIcms);
    const bool valor = !item.Liberado(Liberacao::ValorIcms);
    item.BASE_DIFERENCIAL_ALIQUOTA = {};
    item.VALOR_ICMS_DESTACADO_NFE = {};
    // The ICMS base holds the tributable quantity here, to the currency's four places.
    const Currency quantidade = Currency::fromDouble(Redonda(q, 4));
    switch (sufixo) {
    case SufixoMonofasico::S02:
        if (base) item.BASE_CALCULO_ICMS = quantidade;
        if (valor) item.VALOR_ICMS_NFE = Fracao(item.BASE_CALCULO_ICMS, item.ICMS, 1, 2);
        break;
    case SufixoMonofasico::S15: {
        const double mistura = item.PERCENTUAL_INDICE_MISTURA;
        if (mistura >= 100)
            return {"PERCENTUAL_INDICE_MISTURA", "a quantidade sujeita a retenção"};
        if (base) item.BASE_CALCULO_ICMS = Currency::fromDouble(Redonda(q - q * mistura / 100, 4));
        if (valor) item.VALOR_ICMS_NFE = Fracao(item.BASE_CALCULO_ICMS, item.ICMS, 1, 2);
        // The blended quantity M / 100 x BASE / (1 - M / 100) = BASE x M / (100 - M), to the cent.
        if (!item.Liberado(Liberacao::QBCMonoReten))
            item.QBCMONORETEN = Fracao(item.BASE_CALCULO_ICMS, mistura, 100 - mistura, 2).toDouble();
        const bool valorRetencao = !item.Liberado(Liberacao::VIcmsMonoReten);
        if (valorRetencao)
            item.VICMSMONORETEN = Fracao(item.ADREMICMSRETEN, item.QBCMONORETEN, 1, 2);
        // The destination's share of the withheld ICMS: a percentage above 2, a
        // fraction up to 2 (0.5 is half, 2 twice).
        if (item.PERCENTUAL_DESTINO > 0 && ProdutoAnpComDestino(item.CODIGO_PRODUTO_ANP) && valorRetencao) {
            const double divisor = item.PERCENTUAL_DESTINO > 2 ? 100 : 1;
            item.VICMSMONORETEN = Fracao(item.VICMSMONORETEN, item.PERCENTUAL_DESTINO, divisor, 2);
        }
        break;
    }
    case SufixoMonofasico::S53:
        if (base) item.BASE_CALCULO_ICMS = quantidade;
        item.VICMSMONOOP = Fracao(item.BASE_CALCULO_ICMS, item.ICMS, 1, 2);
        item.VICMSMONODIF = item.ICMS_DIFERIDO > 0 ? Percentual(item.VICMSMONOOP, item.ICMS_DIFERIDO, 2) : Currency();
        if (valor) item.VALOR_ICMS_NFE = (item.VICMSMONOOP - item.VICMSMONODIF).roundTo(2);
        break;
    case SufixoMonofasico::S61:
        item.BASE_CALCULO_ICMS = {};
        item.VALOR_ICMS_NFE = {};
        if (!item.Liberado(Liberacao::QBCMonoRet)) item.QBCMONORET = q;
        if (!item.Liberado(Liberacao::VIcmsMonoRet))
            item.VICMSMONORET = Fracao(item.ADREMICMSRET, item.QBCMONORET, 1, 2);
        break;
    case SufixoMonofasico::Nenhum: break;
    }
    return {};
}

ResultadoTributos ConfiguraTributacaoMonofasica(const EntradaTributos& entrada, bool abaVisivel)
{
    return Executa(entrada, [&](Calculo& c) {
        ConfiguraTributacaoMonofasica(c, abaVisivel);
        return Recusa{};
    });
}

ResultadoTributos CarregaParametrosMonofasicos(const EntradaTributos& entrada, const FonteParametrosMonofasicos& fonte)
{
    return Executa(entrada, [&](Calculo& c) {
        CarregaParametrosMonofasicos(c, fonte);
        return Recusa{};
    });
}

ResultadoTributos CalculaIcmsMonofasico(const EntradaTributos& entrada, double q)
{
    return Executa(entrada, [&](Calculo& c) { return CalculaIcmsMonofasico(c, q); });
}

} // namespace torka::purchasing::taxes
