/*
 * Holds the field tables of the registration service and turns them into the lists that the JSON
 * builders walk. Each table is a constant array of plain C strings; lista() converts the ones that
 * name a dataset column, nomes() the ones that have only a JSON name and a type. Each public
 * function converts its table on the first call and hands out the same list afterwards.
 */
#include "finance/boletos/registration/UDeDadosParaJSON.h"

namespace torka::plugboleto {

namespace {

using T = TJSONTipoCampo;

// A row with a source column. Plain pointers keep the tables constexpr, which a QString member
// would not allow here.
struct Linha {
    const char* api;
    const char* coluna;  // "" : no column
    T tipo;
};

// The order of the rows is the order of the list, and so of the fields in the boleto. All rows are
// sent as text except TituloValor, which is money, and hibrido, which is a boolean. Where both
// names are equal, as in SacadoTelefone, the dataset itself must carry a column with the service's
// name. A row with "" stays in the list, so its field is still written.
constexpr Linha kBoleto[] = {
    {"TituloLocalPagamento", "LOCAL_PAGAMENTO", T::tpString},
    {"CedenteContaNumero", "CONTA_CORRENTE_DEFAULT", T::tpString},
    {"CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT", T::tpString},
    {"CedenteConvenioNumero", "ID_ESPECIE_COBRANCA", T::tpString},
    {"CedenteContaCodigoBanco", "CODIGO_BANCO", T::tpString},
    {"SacadoCPFCNPJ", "CNPJ_CLIENTE", T::tpString},
    {"SacadoEmail", "EMAIL_FINANCEIRO", T::tpString},
    {"SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO", T::tpString},
    {"SacadoEnderecoBairro", "BAIRRO", T::tpString},
    {"SacadoEnderecoCep", "CEP", T::tpString},
    {"SacadoEnderecoCidade", "CIDADE", T::tpString},
    {"SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE", T::tpString},
    {"SacadoEnderecoLogradouro", "ENDERECO", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"SacadoEnderecoUf", "UF", T::tpString},
    {"SacadoNome", "NOME_CLIENTE", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"TituloDataEmissao", "DATA_EMISSAO", T::tpString},
    {"TituloDataVencimento", "DATA_VENCIMENTO", T::tpString},
    {"TituloNossoNumero", "NUMERO_TITULO_BANCO", T::tpString},
    {"TituloNumeroDocumento", "NUMERO_TITULO", T::tpString},
    {"TituloValor", "VALOR", T::tpMoney},
    {"TituloAceite", "ACEITE_COBRANCA", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"TituloCodDesconto", "", T::tpString},
    {"TituloDataDesconto", "DATA_DESCONTO", T::tpString},
    {"TituloValorDescontoTaxa", "DESCONTO", T::tpString},
    {"TituloCodDesconto2", "", T::tpString},
    {"TituloDataDesconto2", "", T::tpString},
    {"TituloValorDescontoTaxa2", "", T::tpString},
    {"TituloCodigoJuros", "", T::tpString},
    {"TituloDataJuros", "", T::tpString},
    {"TituloValorJuros", "", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"TituloValorMultaTaxa", "MULTA", T::tpString},
    // The service's own spelling, in lower case.
    {"titulocodprotesto", "CODIGO_PROTESTO", T::tpString},
    {"TituloPrazoProtesto", "DIAS_PROTESTO", T::tpString},
    {"TituloCodBaixaDevolucao", "", T::tpString},
    {"TituloPrazoBaixa", "", T::tpString},
    {"TituloSacadorAvalista", "", T::tpString},
    {"TituloSacadorAvalistaEndereco", "", T::tpString},
    {"TituloSacadorAvalistaCidade", "", T::tpString},
    {"TituloSacadorAvalistaCEP", "", T::tpString},
    {"TituloSacadorAvalistaUF", "", T::tpString},
    {"TituloInscricaoSacadorAvalista", "", T::tpString},
    {"TituloEmissaoBoleto", "", T::tpString},
    {"TituloCategoria", "", T::tpString},
    {"TituloPostagemBoleto", "", T::tpString},
    {"TituloCodEmissaoBloqueto", "", T::tpString},
    {"TituloOutrosAcrescimos", "", T::tpString},
    {"TituloInformacoesAdicionais", "", T::tpString},
    {"TituloInstrucoes", "", T::tpString},
    {"TituloParcela", "", T::tpString},
    {"TituloVariacaoCarteira", "", T::tpString},
    {"TituloCodigoReferencia", "", T::tpString},
    {"TituloTipoCobranca", "", T::tpString},
    {"hibrido", "hibrido", T::tpBoolean},
};

// A table of one row, kept in the same form so that lista() serves it as well.
constexpr Linha kImpressao[] = {{"TipoImpressao", "TIPO_IMPRESSAO_PLUGBOLETO", T::tpInteger}};

// A row without a source column, for the registers that have no dataset mapping.
struct Nome {
    const char* api;
    T tipo;
};

constexpr Nome kCedente[] = {
    {"CedenteRazaoSocial", T::tpString},        {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},            {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},     {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},     {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString}, {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};
constexpr Nome kConta[] = {
    {"ContaCodigoBanco", T::tpString},         {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},           {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},            {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString},  {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},     {"ContaImpressaoAtualizada", T::tpBoolean},
};
// Conta is an integer here, unlike the account's own fields, which are text or boolean.
constexpr Nome kConvenio[] = {
    {"ConvenioNumero", T::tpString},          {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},        {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},      {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},   {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},                  {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},           {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},       {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// N is deduced from the array, so a row added to a table needs no count changed elsewhere.
template <size_t N>
ListaCampos lista(const Linha (&linhas)[N])
{
    ListaCampos campos;
    // The constructor takes the column first and the JSON name second, the reverse of the table's
    // order. Both are QString, so swapping them would compile and send wrong names.
    for (const Linha& l : linhas)
        campos.emplace_back(QString::fromLatin1(l.coluna), QString::fromLatin1(l.api), l.tipo);
    return campos;
}

template <size_t N>
ListaCampos nomes(const Nome (&linhas)[N])
{
    ListaCampos campos;
    // The empty column name marks the field as having no source, as "" does in kBoleto.
    for (const Nome& l : linhas)
        campos.emplace_back(QString(), QString::fromLatin1(l.api), l.tipo);
    return campos;
}

} // namespace

// The reference stays valid until the program ends, so callers can keep it without copying the
// list.
const ListaCampos& ListaCamposBoleto()
{
    // A static local is initialised once even when two threads make the first call together.
    static const ListaCampos campos = lista(kBoleto);
    return campos;
}

const ListaCampos& ListaCamposImpressao()
{
    static const ListaCampos campos = lista(kImpressao);
    return campos;
}

// This list and the two after it carry no columns; a dataset cannot fill them until
// SetNomeColunaDataSet is given names on a copy.
const ListaCampos& ListaCamposCedente()
{
    static const ListaCampos campos = nomes(kCedente);
    return campos;
}

const ListaCampos& ListaCamposConta()
{
    static const ListaCampos campos = nomes(kConta);
    return campos;
}

const ListaCampos& ListaCamposConvenio()
{
    static const ListaCampos campos = nomes(kConvenio);
    return campos;
}

} // namespace torka::plugboleto
