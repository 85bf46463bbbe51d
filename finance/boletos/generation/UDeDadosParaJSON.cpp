#include "finance/boletos/generation/UDeDadosParaJSON.h"

#include "platform/values/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace torka::boletos::geracao {

namespace {

using T = TJSONTipoCampo;

std::vector<TDeDadosParaJSON> mapa(std::initializer_list<std::tuple<const char*, T, const char*>> linhas)
{
    std::vector<TDeDadosParaJSON> m;
    for (const auto& [coluna, tipo, campo] : linhas)
        m.push_back({QString::fromLatin1(coluna), tipo, QString::fromLatin1(campo)});
    return m;
}

// A value through the JSON writer: the one element of an array, without its brackets.
QByteArray escrito(const QJsonValue& valor)
{
    QByteArray texto = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    return texto.mid(1, texto.size() - 2);
}

QJsonValue valorDe(const TDeDadosParaJSON& e, const LinhaTitulo& l)
{
    const bool presente = !e.NomeColunaDataSet.isEmpty() && l.Tem(e.NomeColunaDataSet);
    const Variant v = presente ? l.Valor(e.NomeColunaDataSet) : Variant();
    switch (e.TipoDoCampoJSON) {
    case T::tpString:
        return presente ? QJsonValue(v.AsString().replace(u'Á', u'A')) : QJsonValue(QString());
    case T::tpBoolean:
        return presente && !v.isNull() ? QJsonValue(v.type() == VarType::String ? v.AsString().trimmed().toLower() == u"true"
                                                                                 : v.AsBoolean())
                                       : QJsonValue(false);
    case T::tpInteger:
        return presente && !v.isNull() ? QJsonValue(static_cast<qint64>(v.AsInt64())) : QJsonValue(0);
    case T::tpNumeric:
        if (!presente)
            return QJsonValue(0);
        if (v.type() == VarType::Double || v.type() == VarType::Currency)
            return QJsonValue(v.AsString());
        if (v.type() == VarType::Integer || v.type() == VarType::Int64)
            return QJsonValue(static_cast<qint64>(v.AsInt64()));
        return QJsonValue(QJsonValue::Undefined);
    case T::tpMoney:
        if (!presente)
            return QJsonValue(0);
        if (v.type() == VarType::Double || v.type() == VarType::Currency)
            return QJsonValue(FormatFloat(QStringLiteral("#,##0.00"), v.AsFloat()));
        return QJsonValue(QJsonValue::Undefined);
    case T::tpDate:
        if (!presente || v.isNull())
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(FormatDateTime(QStringLiteral("dd-mm-yyyy"), l.Data(e.NomeColunaDataSet)));
    case T::tpDateTime:
        if (!presente || v.isNull())
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(FormatDateTime(QStringLiteral("dd-mm-yyyy\"T\"hh:nn:ss.zzz"), l.Data(e.NomeColunaDataSet)));
    }
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

const std::vector<TDeDadosParaJSON>& MapaBoleto()
{
    static const std::vector<TDeDadosParaJSON> m = mapa({
        {"LOCAL_PAGAMENTO", T::tpString, "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", T::tpString, "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", T::tpString, "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", T::tpString, "CedenteConvenioNumero"},
        {"CODIGO_BANCO", T::tpString, "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", T::tpString, "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", T::tpString, "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", T::tpString, "SacadoEnderecoNumero"},
        {"BAIRRO", T::tpString, "SacadoEnderecoBairro"},
        {"CEP", T::tpString, "SacadoEnderecoCep"},
        {"CIDADE", T::tpString, "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", T::tpString, "SacadoEnderecoComplemento"},
        {"ENDERECO", T::tpString, "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", T::tpString, "SacadoEnderecoPais"},
        {"UF", T::tpString, "SacadoEnderecoUf"},
        {"NOME_CLIENTE", T::tpString, "SacadoNome"},
        {"SacadoTelefone", T::tpString, "SacadoTelefone"},
        {"SacadoCelular", T::tpString, "SacadoCelular"},
        {"DATA_EMISSAO", T::tpString, "TituloDataEmissao"},
        {"DATA_VENCIMENTO", T::tpString, "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", T::tpString, "TituloNossoNumero"},
        {"NUMERO_TITULO", T::tpString, "TituloNumeroDocumento"},
        {"VALOR", T::tpMoney, "TituloValor"},
        {"ACEITE_COBRANCA", T::tpString, "TituloAceite"},
        {"TituloDocEspecie", T::tpString, "TituloDocEspecie"},
        {"", T::tpString, "TituloCodDesconto"},
        {"DATA_DESCONTO", T::tpString, "TituloDataDesconto"},
        {"DESCONTO", T::tpString, "TituloValorDescontoTaxa"},
        {"", T::tpString, "TituloCodDesconto2"},
        {"", T::tpString, "TituloDataDesconto2"},
        {"", T::tpString, "TituloValorDescontoTaxa2"},
        {"", T::tpString, "TituloCodigoJuros"},
        {"", T::tpString, "TituloDataJuros"},
        {"", T::tpString, "TituloValorJuros"},
        {"TituloCodigoMulta", T::tpString, "TituloCodigoMulta"},
        {"TituloDataMulta", T::tpString, "TituloDataMulta"},
        {"MULTA", T::tpString, "TituloValorMultaTaxa"},
        {"CODIGO_PROTESTO", T::tpString, "titulocodprotesto"},
        {"DIAS_PROTESTO", T::tpString, "TituloPrazoProtesto"},
        {"", T::tpString, "TituloCodBaixaDevolucao"},
        {"", T::tpString, "TituloPrazoBaixa"},
        {"", T::tpString, "TituloSacadorAvalista"},
        {"", T::tpString, "TituloSacadorAvalistaEndereco"},
        {"", T::tpString, "TituloSacadorAvalistaCidade"},
        {"", T::tpString, "TituloSacadorAvalistaCEP"},
        {"", T::tpString, "TituloSacadorAvalistaUF"},
        {"", T::tpString, "TituloInscricaoSacadorAvalista"},
        {"", T::tpString, "TituloEmissaoBoleto"},
        {"", T::tpString, "TituloCategoria"},
        {"", T::tpString, "TituloPostagemBoleto"},
        {"", T::tpString, "TituloCodEmissaoBloqueto"},
        {"", T::tpString, "TituloOutrosAcrescimos"},
        {"", T::tpString, "TituloInformacoesAdicionais"},
        {"", T::tpString, "TituloInstrucoes"},
        {"", T::tpString, "TituloParcela"},
        {"", T::tpString, "TituloVariacaoCarteira"},
        {"", T::tpString, "TituloCodigoReferencia"},
        {"", T::tpString, "TituloTipoCobranca"},
        {"hibrido", T::tpBoolean, "hibrido"},
    });
    return m;
}

const std::vector<TDeDadosParaJSON>& MapaTipoImpressao()
{
    static const std::vector<TDeDadosParaJSON> m = mapa({{"TIPO_IMPRESSAO_PLUGBOLETO", T::tpInteger, "TipoImpressao"}});
    return m;
}

QByteArray TituloParaJSON(const std::vector<TDeDadosParaJSON>& mapa, const LinhaTitulo& linha)
{
    QByteArray texto = "{";
    bool primeiro = true;
    for (const TDeDadosParaJSON& e : mapa) {
        const QJsonValue valor = valorDe(e, linha);
        if (valor.isUndefined())
            continue;  // a money or number column of another type adds no field
        if (!primeiro)
            texto += ',';
        primeiro = false;
        texto += escrito(QJsonValue(e.NomeColunaAPI)) + ':' + escrito(valor);
    }
    return texto + '}';
}

} // namespace torka::boletos::geracao
