#include "purchasing/invoices/taxes/Validacoes.h"

#include <charconv>

namespace torka::purchasing::taxes {

namespace {

Validacao Recusada(const char* mensagem) { return {false, QString::fromUtf8(mensagem)}; }

} // namespace

int NumeroCategoria(std::string_view texto)
{
    int numero = 0;
    const auto fim = texto.data() + texto.size();
    const auto [ptr, ec] = std::from_chars(texto.data(), fim, numero);
    return ec == std::errc() && ptr == fim ? numero : 0;
}

Validacao ValidaSituacaoIcms(Calculo& c, bool valida, int notaTransferenciaIcms, int possuiRegimeEspecial,
                             bool comCaixa, const CategoriaNotaEntrada* categoria)
{
    const SituacaoIcms& cst = c.entrada.situacoes.icms;
    ItemTributos& item = c.item;
    if (!cst.cadastrada)
        return Recusada("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
    const int k = cst.CODIGO_TIPO_TRIBUTACAO;
    const bool algumSinal = notaTransferenciaIcms == 1 || possuiRegimeEspecial == 1;
    const bool codigoTransferencia = item.CODIGO_SITUACAO_TRIBUTARIA == "090";
    const bool s = algumSinal && codigoTransferencia;
    Validacao resultado;
    const int ressarcimento = categoria ? categoria->RESSARCIMENTO_ST : 0;
    if (ressarcimento == 0 && k == 1 && valida) {
        if (item.ICMS <= 0)
            resultado = Recusada("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
        else if (item.VALOR_ICMS_NFE <= Currency() && cst.DIFERIMENTO == 0)
            resultado = Recusada("O valor de ICMS deve ser maior que zero. Por favor verifique!");
    }
    const bool fecha = k != 1 && ((!valida && !algumSinal) || (algumSinal && !codigoTransferencia));
    c.tela.Habilita(Controle::AliquotaIcms, !fecha);
    if (fecha) {
        item.ICMS = 0;
        item.VALOR_ICMS_NFE = {};
    }
    if (comCaixa)
        AbreCaixa(c, Liberacao::ValorIcms, k == 1 || s);
    return resultado;
}

Validacao ValidaSituacaoIpi(Calculo& c, bool valida, bool comCaixa)
{
    const SituacaoIpi& cst = c.entrada.situacoes.ipi;
    ItemTributos& item = c.item;
    if (!cst.cadastrada)
        return Recusada("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
    if (cst.OPERACAO != 'E')
        return Recusada("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
    const int k = cst.CODIGO_TIPO_TRIBUTACAO;
    if (valida && k == 1 && cst.TRIBUTADO_ALIQUOTA_ZERO == 0) {
        if (item.IPI <= 0)
            return Recusada("A alíquota de IPI deve ser maior que zero. Por favor verifique!");
        if (item.VALOR_IPI_NFE <= Currency())
            return Recusada("O valor de IPI deve ser maior que zero. Por favor verifique!");
    }
    const bool aberta = (k == 1 && cst.TRIBUTADO_ALIQUOTA_ZERO != 1) || valida;
    c.tela.Habilita(Controle::AliquotaIpi, aberta);
    if (!aberta) {
        item.IPI = 0;
        item.VALOR_IPI_NFE = {};
    }
    if (comCaixa)
        AbreCaixa(c, Liberacao::ValorIpi, k == 1);
    return {};
}

Validacao ValidaSituacaoPisCofins(Calculo& c, bool valida, bool comCaixas)
{
    const SituacaoPisCofins& cst = c.entrada.situacoes.pisCofins;
    ItemTributos& item = c.item;
    if (!cst.cadastrada)
        return Recusada("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
    if (cst.OPERACAO != 'E')
        return Recusada(
            "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
    const int k = cst.CODIGO_TIPO_TRIBUTACAO;
    Validacao resultado;
    if (valida && k == 1 && cst.TRIBUTADO_ALIQUOTA_ZERO == 0) {
        if (item.ALIQUOTA_PERCENTUAL_PIS <= 0 || item.ALIQUOTA_PERCENTUAL_COFINS <= 0)
            resultado = Recusada("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
        else if (item.VALOR_PIS_NFE <= Currency() || item.VALOR_COFINS_NFE <= Currency())
            resultado = Recusada("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
    }
    if (resultado.ok) {
        constexpr Controle Edits[] = {Controle::AliquotaPis, Controle::ValorPis, Controle::AliquotaCofins,
                                      Controle::ValorCofins};
        if (k == 2 || cst.TRIBUTADO_ALIQUOTA_ZERO == 1) {
            for (Controle e : Edits)
                c.tela.Habilita(e, false);
            item.ALIQUOTA_PERCENTUAL_PIS = item.ALIQUOTA_PERCENTUAL_COFINS = 0;
            item.VALOR_PIS_NFE = item.VALOR_COFINS_NFE = {};
        } else if (k == 1 || k == 3) {
            for (Controle e : Edits)
                c.tela.Habilita(e, true);
        } else {
            // A difference or substitution kind has no PIS/COFINS of an entry.
            resultado = Recusada("Código Situação Tributária de PIS/Cofins com tipo de tributação que não se aplica "
                                 "às operações de entrada. Por Favor verifique!");
        }
    }
    if (comCaixas) {
        AbreCaixa(c, Liberacao::ValorPis, k == 1 || k == 3);
        AbreCaixa(c, Liberacao::ValorCofins, k == 1 || k == 3);
    }
    return resultado;
}

Validacao ValidaCfopEntrada(std::optional<char> operacao)
{
    if (!operacao)
        return Recusada("É necessário informar um CFOP válido! Por favor verifique!");
    if (*operacao != 'E')
        return Recusada("O CFOP informado não é de Entrada! Por favor, verifique! ");
    return {};
}

namespace {

Validacao ValidaCreditoCfop(const char* prefixo, const std::optional<QString>& encontrada, int cfop,
                            QString& descricao)
{
    if (encontrada) {
        descricao = *encontrada;
        return {};
    }
    descricao.clear();
    return {false, QString::fromUtf8(prefixo) + QString::number(cfop) + QStringLiteral("! ")};
}

} // namespace

Validacao ValidaBaseCreditoCfop(const std::optional<QString>& encontrada, int cfop, QString& descricao)
{
    return ValidaCreditoCfop("Base de Crédito não permitido para o CFOP ", encontrada, cfop, descricao);
}

Validacao ValidaTipoCreditoCfop(const std::optional<QString>& encontrada, int cfop, QString& descricao)
{
    return ValidaCreditoCfop("Tipo de Crédito não permitido para o CFOP ", encontrada, cfop, descricao);
}

Validacao ValidaPisCofinsPessoaFisica(std::string_view cst, std::string_view tipoEntidade,
                                      std::optional<int> permitePessoaFisica)
{
    if (!permitePessoaFisica || tipoEntidade != "F" || *permitePessoaFisica != 0)
        return {};
    return {false, QStringLiteral("Situação Tributária ") + QString::fromUtf8(cst.data(), qsizetype(cst.size())) +
                       QStringLiteral(" de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
                                      "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação "
                                      "Tributária de Pis/Cofins.")};
}

} // namespace torka::purchasing::taxes
