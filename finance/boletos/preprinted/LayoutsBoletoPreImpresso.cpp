// The fields of the five pre-printed boleto forms, line by line as the forms place them.
#include "finance/boletos/preprinted/BoletosPreImpressos.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

namespace torka::boletos::preimpresso {

namespace {

QString texto(const DadosPagina& d, const char* coluna)
{
    return d.Titulos.FieldByName(QString::fromLatin1(coluna)).AsString();
}

double numeroCampo(const DadosPagina& d, const char* coluna)
{
    const db::Field& f = d.Titulos.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0.0 : f.AsFloat();
}

QString dataCampo(const DadosPagina& d, const char* coluna)
{
    const db::Field& f = d.Titulos.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? QString() : DateToStr(f.AsDateTime());
}

using C = CampoFormulario;
constexpr bool direita = true;

#define TXT(literal) [](const DadosPagina&) -> QString { return QStringLiteral(literal); }
#define COL(coluna) [](const DadosPagina& d) -> QString { return texto(d, coluna); }
#define DATA(coluna) [](const DadosPagina& d) -> QString { return dataCampo(d, coluna); }

QString vencimento(const DadosPagina& d) { return dataCampo(d, "DATA_VENCIMENTO"); }
QString emissao(const DadosPagina& d) { return dataCampo(d, "DATA_EMISSAO"); }
QString valor(const DadosPagina& d) { return FormaNumero(numeroCampo(d, "VALOR")); }
QString numeroBanco(const DadosPagina& d) { return FormaNumeroSemDecimais(d.NumeroBanco); }
QString enderecoBairro(const DadosPagina& d) { return texto(d, "ENDERECO") + QStringLiteral(" - ") + texto(d, "BAIRRO"); }
QString cepCidade(const DadosPagina& d) { return texto(d, "CEP") + QStringLiteral(" - ") + texto(d, "CIDADE"); }
QString cepCidadeUf(const DadosPagina& d) { return cepCidade(d) + QStringLiteral(" - ") + texto(d, "UF"); }
QString razaoCnpj(const DadosPagina& d) { return texto(d, "RAZAO_SOCIAL") + QStringLiteral(" - ") + texto(d, "CNPJ_CLIENTE"); }
QString notaInicio(const DadosPagina& d) { return d.TextoNota.left(55); }
QString notaResto(const DadosPagina& d) { return d.TextoNota.mid(55, 111); }

const std::vector<C> kBancoDoBrasil = {
    {2, 67, false, Negrito12, vencimento},
    {5, 2, false, {}, emissao},
    {5, 14, false, {}, COL("NUMERO_TITULO")},
    {5, 38, false, {}, TXT("DM")},
    {5, 47, false, {}, TXT("N")},
    {5, 51, false, {}, emissao},
    {6, 80, direita, {}, valor},
    {8, 2, false, {}, numeroBanco},
    {9, 2, false, {}, [](const DadosPagina& d) -> QString { return QStringLiteral("Permanencia por dia: ") + FormaMoeda(numeroCampo(d, "MORA_DIARIA")); }},
    {10, 2, false, {}, TXT("Apos o vencimento pagar somente no Banco do Brasil.")},
    {11, 2, false, {}, [](const DadosPagina& d) -> QString { return QStringLiteral("CNPJ cedente : ") + texto(d, "CNPJ"); }},
    {12, 2, false, {}, TXT("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
    {15, 6, false, {}, COL("NOME_CGC_CLIENTE")},
    {16, 6, false, {}, enderecoBairro},
    {17, 6, false, {}, cepCidade},
    {17, 80, direita, {}, COL("CODIGO_CLIENTE_REPRESENTANTE")},
};

const std::vector<C> kBradesco = {
    {1, 68, false, Negrito12, vencimento},
    {2, 1, false, {}, COL("CIDADE")},
    {5, 1, false, {}, emissao},
    {5, 13, false, {}, COL("NUMERO_TITULO")},
    {5, 43, false, {}, emissao},
    {6, 77, direita, {}, valor},
    {8, 1, false, {}, [](const DadosPagina& d) -> QString { return FormaMoeda(numeroCampo(d, "VALOR_DESCONTO")); }},
    {8, 23, false, {}, DATA("DATA_DESCONTO")},
    {8, 35, false, {}, [](const DadosPagina& d) -> QString { return FormaMoeda(numeroCampo(d, "MORA_DIARIA")); }},
    {10, 1, false, {}, numeroBanco},
    {11, 1, false, {}, [](const DadosPagina& d) -> QString { return QStringLiteral("CNPJ cedente: ") + texto(d, "CNPJ"); }},
    {12, 1, false, {}, TXT("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
    {13, 1, false, {}, [](const DadosPagina& d) -> QString {
         if (numeroCampo(d, "VALOR_MINIMO_BOLETO") <= numeroCampo(d, "VALOR"))
             return QString();
         return QStringLiteral("Taxa Adicional: ") + FormatFloat(QStringLiteral("###,##0.00"), numeroCampo(d, "TAXA_ADICIONAL"));
     }},
    {14, 1, false, {}, COL("OBSERVACAO_ESPECIE")},
    {15, 5, false, {}, razaoCnpj},
    {16, 5, false, {}, enderecoBairro},
    {17, 5, false, {}, cepCidadeUf},
    {17, 77, direita, {}, [](const DadosPagina& d) -> QString { return texto(d, "CODIGO_CLIENTE") + u'/' + texto(d, "CODIGO_REPRESENTANTE"); }},
};

const std::vector<C> kCredinosp = {
    {3, 62, false, Negrito12, vencimento},
    {7, 1, false, {}, emissao},
    {7, 13, false, {}, COL("NUMERO_TITULO")},
    {7, 44, false, Comp17, emissao},
    {9, 69, direita, {}, valor},
    {12, 1, false, Comp12, TXT("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA")},
    {13, 1, false, Comp12, TXT("DE 5% AO MES")},
    {15, 1, false, Comp20, notaInicio},
    {16, 1, false, Comp20, notaResto},
    {21, 3, false, Comp20, razaoCnpj},
    {22, 3, false, Comp20, enderecoBairro},
    {23, 3, false, Comp20, cepCidadeUf},
};

const std::vector<C> kReal = {
    {2, 1, false, {}, COL("CIDADE")},
    {2, 68, false, Negrito12, vencimento},
    {6, 1, false, {}, emissao},
    {6, 13, false, {}, COL("NUMERO_TITULO")},
    {6, 47, false, {}, emissao},
    {7, 77, direita, {}, valor},
    {9, 1, false, {}, TXT("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")},
    {10, 1, false, {}, TXT("AO MES")},
    {12, 1, false, Comp20, notaInicio},
    {13, 1, false, Comp20, notaResto},
    {15, 5, false, Comp20, razaoCnpj},
    {16, 5, false, Comp20, enderecoBairro},
    {17, 5, false, Comp20, cepCidadeUf},
};

const std::vector<C> kLerimbo = {
    {2, 2, false, {}, COL("CIDADE")},
    {2, 62, false, {}, vencimento},
    {6, 2, false, {}, emissao},
    {6, 14, false, {}, COL("NUMERO_TITULO")},
    {6, 30, false, {}, TXT("DUPL.")},
    {6, 39, false, {}, TXT("N")},
    {7, 71, direita, {}, valor},
    {9, 36, false, {}, [](const DadosPagina& d) -> QString { return FormaMoeda(numeroCampo(d, "VALOR") * numeroCampo(d, "MORA")); }},
    {11, 2, false, {}, TXT("PROTESTAR APOS 03 DIAS DO VENCIMENTO")},
    {12, 2, false, {}, TXT("NAO EFETUAR DEPOSITOS")},
    {16, 9, false, {}, COL("NOME_CGC_CLIENTE")},
    {17, 9, false, {}, enderecoBairro},
    {18, 9, false, {}, cepCidade},
};

#undef TXT
#undef COL
#undef DATA

} // namespace

QString FormaNumero(double valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }
QString FormaMoeda(double valor) { return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), valor); }
QString FormaNumeroSemDecimais(double valor) { return FormatFloat(QStringLiteral("#,##0"), valor); }

ConfiguracaoFormulario ConfiguracaoDe(FormularioBoleto formulario)
{
    switch (formulario) {
    case FormularioBoleto::BancoDoBrasil:
    case FormularioBoleto::Bradesco:
    case FormularioBoleto::Real: return {24, 82, TamanhoFonte::S12cpp, {}};
    case FormularioBoleto::Credinosp: return {32, 82, TamanhoFonte::S12cpp, EspacamentoLinhas::Oito};
    case FormularioBoleto::Lerimbo: return {};
    }
    return {};
}

const std::vector<CampoFormulario>& CamposDe(FormularioBoleto formulario)
{
    switch (formulario) {
    case FormularioBoleto::BancoDoBrasil: return kBancoDoBrasil;
    case FormularioBoleto::Bradesco: return kBradesco;
    case FormularioBoleto::Credinosp: return kCredinosp;
    case FormularioBoleto::Real: return kReal;
    case FormularioBoleto::Lerimbo: break;
    }
    return kLerimbo;
}

} // namespace torka::boletos::preimpresso
