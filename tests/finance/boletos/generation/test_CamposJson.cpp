// The boleto-registration field maps: the 59 fields of a title in order against a
// document written by hand, the print-type field, and the rule classes by name.
#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/generation/UDeDadosParaJSON.h"
#include "tests/finance/boletos/generation/GeracaoFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace torka::boletos::geracao {

namespace {

LinhaTitulo titulo()
{
    LinhaTitulo l;
    const std::pair<const char*, Variant> valores[] = {
        {"LOCAL_PAGAMENTO", "ATÉ O VENCIMENTO, PAGÁVEL NO ITAÚ"}, {"CONTA_CORRENTE_DEFAULT", "22222"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "2"}, {"ID_ESPECIE_COBRANCA", 3}, {"CODIGO_BANCO", 341},
        {"CNPJ_CLIENTE", "11444777000161"}, {"EMAIL_FINANCEIRO", "financeiro@frigorifico-demo.com.br"},
        {"BAIRRO", "Jardim"}, {"CEP", "13020200"}, {"CIDADE", "Campinas"},
        {"COMPLEMENTO_CEDENTE", "01310-100 São Paulo SP"}, {"ENDERECO", "Avenida \"Brasil\", 900"},
        {"SacadoEnderecoPais", "Brasil"}, {"UF", "SP"}, {"NOME_CLIENTE", "Açougue Central Ltda"},
        {"DATA_EMISSAO", "01/12/2026"}, {"DATA_VENCIMENTO", "15/01/2027"}, {"NUMERO_TITULO_BANCO", "00000001"},
        {"NUMERO_TITULO", "45005"}, {"VALOR", 1234.5}, {"ACEITE_COBRANCA", "N"}, {"DATA_DESCONTO", "10/01/2027"},
        {"DESCONTO", "2"}, {"MULTA", "2"}, {"DIAS_PROTESTO", "10"}, {"hibrido", "true"},
        {"TIPO_IMPRESSAO_PLUGBOLETO", 2}};
    for (const auto& [c, v] : valores)
        l.Define(QString::fromLatin1(c), v);
    return l;
}

} // namespace

TEST(CamposJson, TheBoletoMapInItsOrder)
{
    ASSERT_EQ(MapaBoleto().size(), 59u);
    const QByteArray esperado =
        R"({"TituloLocalPagamento":"ATÉ O VENCIMENTO, PAGAVEL NO ITAÚ","CedenteContaNumero":"22222",)"
        R"("CedenteContaNumeroDV":"2","CedenteConvenioNumero":"3","CedenteContaCodigoBanco":"341",)"
        R"("SacadoCPFCNPJ":"11444777000161","SacadoEmail":"financeiro@frigorifico-demo.com.br",)"
        R"("SacadoEnderecoNumero":"","SacadoEnderecoBairro":"Jardim","SacadoEnderecoCep":"13020200",)"
        R"("SacadoEnderecoCidade":"Campinas","SacadoEnderecoComplemento":"01310-100 São Paulo SP",)"
        R"("SacadoEnderecoLogradouro":"Avenida \"Brasil\", 900","SacadoEnderecoPais":"Brasil","SacadoEnderecoUf":"SP",)"
        R"("SacadoNome":"Açougue Central Ltda","SacadoTelefone":"","SacadoCelular":"",)"
        R"("TituloDataEmissao":"01/12/2026","TituloDataVencimento":"15/01/2027","TituloNossoNumero":"00000001",)"
        R"("TituloNumeroDocumento":"45005","TituloValor":"1.234,50","TituloAceite":"N","TituloDocEspecie":"",)"
        R"("TituloCodDesconto":"","TituloDataDesconto":"10/01/2027","TituloValorDescontoTaxa":"2",)"
        R"("TituloCodDesconto2":"","TituloDataDesconto2":"","TituloValorDescontoTaxa2":"","TituloCodigoJuros":"",)"
        R"("TituloDataJuros":"","TituloValorJuros":"","TituloCodigoMulta":"","TituloDataMulta":"",)"
        R"("TituloValorMultaTaxa":"2","titulocodprotesto":"","TituloPrazoProtesto":"10",)"
        R"("TituloCodBaixaDevolucao":"","TituloPrazoBaixa":"","TituloSacadorAvalista":"",)"
        R"("TituloSacadorAvalistaEndereco":"","TituloSacadorAvalistaCidade":"","TituloSacadorAvalistaCEP":"",)"
        R"("TituloSacadorAvalistaUF":"","TituloInscricaoSacadorAvalista":"","TituloEmissaoBoleto":"",)"
        R"("TituloCategoria":"","TituloPostagemBoleto":"","TituloCodEmissaoBloqueto":"",)"
        R"("TituloOutrosAcrescimos":"","TituloInformacoesAdicionais":"","TituloInstrucoes":"",)"
        R"("TituloParcela":"","TituloVariacaoCarteira":"","TituloCodigoReferencia":"","TituloTipoCobranca":"",)"
        R"("hibrido":true})";
    const QByteArray escrito = TituloParaJSON(MapaBoleto(), titulo());
    EXPECT_EQ(QString::fromUtf8(escrito), QString::fromUtf8(esperado));
    EXPECT_FALSE(QJsonDocument::fromJson(escrito).isNull());
}

TEST(CamposJson, AbsentColumnsAndKindsOfValue)
{
    LinhaTitulo vazio;
    const QJsonObject o = QJsonDocument::fromJson(TituloParaJSON(MapaBoleto(), vazio)).object();
    EXPECT_EQ(o.size(), 59);
    EXPECT_EQ(o.value("SacadoCPFCNPJ").toString("x"), "");
    EXPECT_EQ(o.value("TituloValor").toInt(-1), 0);
    EXPECT_EQ(o.value("hibrido").toBool(true), false);
    // Money from a column that is not a number adds no field.
    LinhaTitulo texto;
    texto.Define("VALOR", "1234,5");
    EXPECT_FALSE(QJsonDocument::fromJson(TituloParaJSON(MapaBoleto(), texto)).object().contains("TituloValor"));
    EXPECT_EQ(TituloParaJSON(MapaTipoImpressao(), titulo()), R"({"TipoImpressao":2})");
    EXPECT_EQ(TituloParaJSON(MapaTipoImpressao(), vazio), R"({"TipoImpressao":0})");
}

TEST(CamposJson, RuleClassesByName)
{
    ASSERT_EQ(ClassesRegistradas().size(), 30);
    EXPECT_EQ(ClassesRegistradas().first(), "TgbBanco707");
    EXPECT_EQ(ClassesRegistradas().last(), "TgbBanco594");
    ASSERT_NE(GetClass("TgbBanco237"), nullptr);
    EXPECT_EQ(GetClass("TgbBanco237")->Instancia->GetNomeBanco(), "BRADESCO S.A.");
    EXPECT_EQ(GetClass("TgbBanco999"), nullptr);
}

// A row's column is found whatever the letter case it is asked by: a lower-case letter (or a
// letter outside ASCII) at any place of the name, in the first characters or the last ones.
TEST(CamposJson, ARowsColumnInAnyLetterCase)
{
    LinhaTitulo l;
    const QStringList nomes = {QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"), QStringLiteral("UF"), QStringLiteral("CEP"),
                               QStringLiteral("DESCRIÇÃO_BOLETO"), QStringLiteral("A@B[C`D{E_1")};
    for (int i = 0; i < nomes.size(); ++i)
        l.Define(nomes[i], i + 1);
    for (int i = 0; i < nomes.size(); ++i) {
        const QString& nome = nomes[i];
        EXPECT_EQ(l.Inteiro(nome), i + 1) << qPrintable(nome);
        EXPECT_EQ(l.Inteiro(nome.toLower()), i + 1) << qPrintable(nome.toLower());
        for (qsizetype k = 0; k < nome.size(); ++k) {
            QString pedido = nome;
            pedido[k] = pedido[k].toLower();
            EXPECT_EQ(l.Inteiro(pedido), i + 1) << qPrintable(pedido);
        }
    }
    // The characters beside the letters are not letters: "@[`{" stay as they are.
    EXPECT_FALSE(l.Tem(QStringLiteral("A`B[C@D{E_1")));
    EXPECT_FALSE(l.Tem(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAUL")));
}

} // namespace torka::boletos::geracao
