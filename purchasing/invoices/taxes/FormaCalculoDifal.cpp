#include "purchasing/invoices/taxes/FormaCalculoDifal.h"

#include <algorithm>

namespace torka::purchasing::taxes {

namespace {

bool Combina(double regra, double entrada) { return regra == 0 || entrada == 0 || regra == entrada; }

bool CombinaCodigo(const std::string& regra, const std::string& entrada)
{
    const bool regraLivre = regra.empty() || regra == "0";
    const bool entradaLivre = entrada.empty() || entrada == "0";
    return regraLivre || entradaLivre || regra == entrada;
}

std::string Aparado(const std::string& texto)
{
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos)
        return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

} // namespace

int OrdemRegraDifal(const RegraDifal& regra)
{
    const bool natureza = regra.NATUREZA_ESTABELECIMENTO != 0;
    const bool enquadramento = regra.ENQUADRAMENTO_ESTABELECIMENTO != 0;
    const bool classificacao = regra.ID_CLASSIFICACAO_FISCAL != 0;
    if (natureza && enquadramento && classificacao) return 0;
    if (natureza && enquadramento) return 1;
    if (natureza && classificacao) return 2;
    if (enquadramento && classificacao) return 3;
    if (natureza) return 4;
    if (classificacao) return 5;
    if (enquadramento) return 6;
    return 7;
}

std::string RetornaFormaCalculoDifal(const ItemFormaDifal& item, const FontesFormaDifal& fontes)
{
    const bool impostoEntradaAuto =
        !Aparado(fontes.INICIO_IMPOSTO_ENTRADA_AUTO).empty() && fontes.ATIVA_NOTA_ENTRADA_UNIFICADA > 0;
    const RegraDifal* escolhida = nullptr;
    int melhor = 8;
    if (impostoEntradaAuto) {
        for (const RegraDifal& regra : fontes.regras) {
            const bool combina =
                regra.UF_ORIGEM == item.ufOrigem && regra.UF_DESTINO == item.ufDestino &&
                regra.SEQUENCIAL_CATEGORIA_ENTRADA == item.categoriaEntrada &&
                (!regra.DATA_INICIAL || item.dataEntrada >= *regra.DATA_INICIAL) &&
                (!regra.DATA_FINAL || item.dataEntrada <= *regra.DATA_FINAL) &&
                Combina(regra.NATUREZA_ESTABELECIMENTO, item.naturezaEstabelecimento) &&
                Combina(regra.ENQUADRAMENTO_ESTABELECIMENTO, item.enquadramento) &&
                Combina(regra.ID_CLASSIFICACAO_FISCAL, item.idClassificacaoFiscal) &&
                Combina(regra.CODIGO_NATUREZA_OPERACAO, item.cfop) &&
                CombinaCodigo(regra.CODIGO_SITUACAO_TRIBUTARIA, item.codigoSituacao);
            if (combina && OrdemRegraDifal(regra) < melhor) {
                melhor = OrdemRegraDifal(regra);
                escolhida = &regra;
            }
        }
    }
    if (escolhida)
        return escolhida->DIFAL_FORMA_CALCULO;
    if (fontes.excecaoClassificacao)
        return *fontes.excecaoClassificacao;
    if (fontes.formaFornecedor)
        return *fontes.formaFornecedor;
    return "U";
}

} // namespace torka::purchasing::taxes
