#include "core/U_TORKA_Negocio.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QImage>

#include <array>

namespace torka {

namespace {

using db::Query;

// A query on the main connection with its SQL set; the caller binds and opens.
std::unique_ptr<Query> NovaQuery(const QString& sql)
{
    auto query = std::make_unique<Query>(QStringLiteral("Data_Base"));
    query->SQL().SetText(sql);
    return query;
}

// The first column of the first row after opening; Null without a row.
Variant PrimeiroValor(Query& query)
{
    query.Open();
    return query.IsEmpty() ? Variant() : query.Fields(0).Value();
}

// The stand-ins of the packages these routines call; tests give them answers.
// They leave the registry with this module: the registry outlives a library
// that the host unloads, and their code goes with the library.
constexpr const char* kPacotesNegocio[] = {
    "TORKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
    "TORKA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
    "TORKA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA",
};

struct PacotesNegocio {
    PacotesNegocio()
    {
        using namespace db::oracle;
        auto& registry = PackageRegistry::instance();
        registry.define(kPacotesNegocio[0],
                        [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::of(0LL); },
                        "whether a user released a payable's due date (company, supplier, title, user, due date): 0 here");
        registry.define(kPacotesNegocio[1],
                        [](OracleSession&, std::vector<SqlValue>& args) {
                            // company, title, installment, separator, format: the title, the separator and the installment.
                            if (args.size() < 4)
                                throw OracleError(6553, "PLS-306: wrong number or types of arguments in call to 'FORMATANUMEROTITULORECEBER'");
                            std::string parcela = args[2].toText();
                            return SqlValue::of(args[1].toText() + args[3].toText() + parcela);
                        },
                        "a receivable's title number as printed: the title, the separator and the installment");
        registry.define(kPacotesNegocio[2],
                        [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::of(0LL); },
                        "the single-phase fuel taxation of a product for a kind of operation: 0 (none) here");
    }
    ~PacotesNegocio()
    {
        for (const char* nome : kPacotesNegocio)
            db::oracle::PackageRegistry::instance().undefine(nome);
    }
};
const PacotesNegocio pacotesNegocio;

} // namespace

// --- company -------------------------------------------------------------------

QString RetornaNomeEmpresa(double CodigoEmpresa)
{
    if (CodigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto query = NovaQuery(QStringLiteral("select RAZAO_SOCIAL NOME from TORKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query->ParamByName(QStringLiteral("empresa")).SetAsFloat(CodigoEmpresa);
    return MaiusculasAZ(PrimeiroValor(*query).AsString());
}

std::unique_ptr<QImage> RetornaLogotipoEmpresa()
{
    // Report headers print without a logo rather than fail: every error gives nullptr.
    try {
        auto query = NovaQuery(QStringLiteral("SELECT LOGOTIPO FROM TORKA_FIS.EMPRESA"
                                              " WHERE CODIGO_EMPRESA = TORKA.PKG_TORKA.GET_EMPRESA"));
        const Variant logo = PrimeiroValor(*query);
        if (logo.isNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(logo.AsBlob()) || image->isNull())
            return nullptr;
        return image;
    } catch (...) {
        return nullptr;
    }
}

QString RetornaRamoAtividade(double CodigoEmpresa)
{
    auto query = NovaQuery(QStringLiteral("SELECT RAMO_ATIVIDADE FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"));
    query->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa);
    return PrimeiroValor(*query).AsString();
}

// --- tax rules -------------------------------------------------------------------

void HabilitaDiferimento(const QString& CodigoSituacaoTributaria, EditDiferimento& Edit, int Diferimento)
{
    if (Diferimento == -1 && !CodigoSituacaoTributaria.isEmpty()) {
        const Variant valor = RetornaCampo(QStringLiteral("Torka_fis.Situacao_Tributaria"), QStringLiteral("diferimento"),
                                           QStringLiteral("codigo_situacao_tributaria"), QString(),
                                           Variant(CodigoSituacaoTributaria));
        // A code without a row is an error of the caller, as a Null read into an integer.
        if (valor.isNull())
            throw EConvertError(QStringLiteral("Não foi possível converter variant do tipo (Null) para o tipo (Integer)"));
        Diferimento = valor.AsInteger();
    }
    if (Diferimento == 1) {
        Edit.SetEnabled(true);
        Edit.SetColor(EditDiferimento::Cor::Branco);
    } else {
        Edit.SetEnabled(false);
        Edit.ZeraCampo();
        Edit.SetColor(EditDiferimento::Cor::Menu);
    }
}

bool TributacaoMonofasicaCST(const QString& CodigoSituacaoTributaria)
{
    auto query = NovaQuery(QStringLiteral("SELECT st.codigo_situacao_tributaria FROM TORKA_FIS.SITUACAO_TRIBUTARIA st\n"
                                          "WHERE st.codigo_situacao_tributaria = :codigo_situacao_tributaria\n"
                                          "AND nvl(st.tributacao_monofasica,0) = 1"));
    query->ParamByName(QStringLiteral("codigo_situacao_tributaria")).SetAsString(CodigoSituacaoTributaria);
    query->Open();
    if (query->IsEmpty() || CodigoSituacaoTributaria.size() < 3)
        return false;
    bool numero = false;
    const int final = CodigoSituacaoTributaria.right(2).toInt(&numero);
    return numero && (final == 2 || final == 15 || final == 53 || final == 61);
}

int TributacaoMonofasicaProduto(const QString& Tipo, double SequencialProduto)
{
    auto query = NovaQuery(QStringLiteral(
        "SELECT torka_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(:sequencial_produto, :tipo) tributacao\n"
        "FROM torka.dual"));
    query->ParamByName(QStringLiteral("sequencial_produto")).SetAsFloat(SequencialProduto);
    query->ParamByName(QStringLiteral("tipo")).SetAsString(Tipo);
    return PrimeiroValor(*query).AsInteger();
}

QString UnidadeTributavelProduto(double SequencialProduto)
{
    auto query = NovaQuery(QStringLiteral("SELECT cf.unidade_tributavel\n"
                                          "FROM TORKA_VEN.PRODUTO p, TORKA_FIS.CLASSIFICACAO_FISCAL cf\n"
                                          "WHERE cf.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
                                          "AND p.sequencial_produto = :sequencial_produto"));
    query->ParamByName(QStringLiteral("sequencial_produto")).SetAsFloat(SequencialProduto);
    return PrimeiroValor(*query).AsString();
}

void RetornaAdRemIcms(double& AdRemIcms, double& IndiceMistura, double CodigoMaterial, DateTime DataEntrada)
{
    AdRemIcms = 0;
    IndiceMistura = 0;
    auto query = NovaQuery(QStringLiteral(
        "SELECT c.adrem_icms, p.indice_mistura\n"
        "FROM TORKA_MAT.MATERIAL m, TORKA_VEN.PRODUTO p, torka_fis.combustiveis_trib_monofasic c\n"
        "WHERE m.codigo_material = :codigo_material\n"
        "AND p.codigo_material = m.codigo_material\n"
        "AND p.unidade_medida = m.unidade_medida\n"
        "AND c.codigo_produto_anp = p.codigo_produto_anp\n"
        "AND TRUNC(:data_entrada) >= NVL(TRUNC(c.data_inicio_vigencia), TRUNC(:data_entrada))\n"
        "AND TRUNC(:data_entrada) <= NVL(TRUNC(c.data_fim_vigencia), TRUNC(:data_entrada))"));
    query->ParamByName(QStringLiteral("codigo_material")).SetAsFloat(CodigoMaterial);
    query->ParamByName(QStringLiteral("data_entrada")).SetAsDate(DataEntrada);
    query->Open();
    if (query->IsEmpty())
        return;
    AdRemIcms = query->FieldByName(QStringLiteral("adrem_icms")).AsFloat();
    IndiceMistura = query->FieldByName(QStringLiteral("indice_mistura")).AsFloat();
}

// --- entities, categories, layouts, regions --------------------------------------

int EntidadeAtiva(double IdEntidade)
{
    auto query = NovaQuery(QStringLiteral("SELECT ativa FROM TORKA_VEN.ENTIDADE WHERE id_entidade = :id_entidade"));
    query->ParamByName(QStringLiteral("id_entidade")).SetAsFloat(IdEntidade);
    return PrimeiroValor(*query).AsInteger();
}

bool VerificaCategoriaPedido(double SequencialCategoriaPedido)
{
    if (SequencialCategoriaPedido == 0)
        return true;
    auto query = NovaQuery(QStringLiteral("SELECT Ativa FROM TORKA_VEN.CATEGORIA_PEDIDO\n"
                                          "WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido"));
    query->ParamByName(QStringLiteral("sequencial_categoria_pedido")).SetAsFloat(SequencialCategoriaPedido);
    query->Open();
    if (query->IsEmpty()) {
        ui::MessageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), ui::MB_ICONWARNING);
        return false;
    }
    if (query->Fields(0).AsInteger() == 0) {
        ui::MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"),
                       ui::MB_ICONERROR);
        return false;
    }
    return true;
}

double LayoutExportacaoAtivo(double IdLayoutExp)
{
    auto query = NovaQuery(QStringLiteral("SELECT ativo FROM torka_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    query->ParamByName(QStringLiteral("id_layout_exp")).SetAsFloat(IdLayoutExp);
    return PrimeiroValor(*query).AsFloat();
}

QString RetornaRegiaoCliente(double CodigoCliente)
{
    auto cliente = NovaQuery(QStringLiteral("SELECT uf FROM TORKA_FIN.CLIENTE WHERE codigo_cliente = :codigo_cliente"));
    cliente->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(CodigoCliente);
    const QString uf = PrimeiroValor(*cliente).AsString();
    if (uf.trimmed().isEmpty())
        return {};
    auto estado = NovaQuery(QStringLiteral("SELECT codigo_regiao_uf FROM TORKA_MAT.ESTADO WHERE uf = :uf"));
    estado->ParamByName(QStringLiteral("uf")).SetAsString(uf);
    return PrimeiroValor(*estado).AsString();
}

// --- titles --------------------------------------------------------------------

int VerificaLiberacaoVencimento(const QString& NumeroTitulo, const QString& UsuarioLiberado, double CodigoEmpresa,
                                double CodigoFornecedor, DateTime DataVencimento)
{
    auto query = NovaQuery(QStringLiteral(
        "SELECT torka_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor,\n"
        "       :numero_titulo, :usuario_liberado, :data_vencimento) liberacao\n"
        "FROM torka.dual"));
    query->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa);
    query->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(CodigoFornecedor);
    query->ParamByName(QStringLiteral("numero_titulo")).SetAsString(NumeroTitulo);
    query->ParamByName(QStringLiteral("usuario_liberado")).SetAsString(UsuarioLiberado);
    query->ParamByName(QStringLiteral("data_vencimento")).SetAsDateTime(DataVencimento);
    return PrimeiroValor(*query).AsInteger();
}

QString FormataNumeroTitulo(const QString& NumeroTitulo, const QString& Separador, const QString& Formato,
                            double CodigoEmpresa, double Parcela)
{
    auto query = NovaQuery(QStringLiteral(
        "SELECT torka_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, :p_numero_titulo,\n"
        "       :p_parcela, :p_separador, :p_formato) retorno\n"
        "FROM torka.config_torka"));
    query->ParamByName(QStringLiteral("p_codigo_empresa")).SetAsFloat(CodigoEmpresa);
    query->ParamByName(QStringLiteral("p_numero_titulo")).SetAsString(NumeroTitulo);
    query->ParamByName(QStringLiteral("p_parcela")).SetAsFloat(Parcela);
    query->ParamByName(QStringLiteral("p_separador")).SetAsString(Separador);
    query->ParamByName(QStringLiteral("p_formato")).SetAsString(Formato);
    return PrimeiroValor(*query).AsString();
}

// --- taxpayer query ---------------------------------------------------------------

bool ConsultaSefazEntidade(double IdEntidade)
{
    auto query = NovaQuery(QStringLiteral("SELECT ignorar_consulta_sefaz FROM TORKA_VEN.ENTIDADE WHERE id_entidade = :id_entidade"));
    query->ParamByName(QStringLiteral("id_entidade")).SetAsFloat(IdEntidade);
    const Variant ignorar = PrimeiroValor(*query);
    return !(ignorar.AsFloat() != 0 && IdEntidade != 0);
}

namespace {

struct ChaveSefaz {
    const char* operacao;
    const char* coluna;
};

// The switch of TORKA_VEN.PARAMETROS for each operation.
constexpr std::array<ChaveSefaz, 7> kChavesSefaz{{
    {"ENTIDADE", "CONSULTAR_SEFAZ_CADASTRO"},
    {"PEDIDO", "CONSULTAR_SEFAZ_PEDIDO"},
    {"ROMANEIO", "CONSULTAR_SEFAZ_ROMANEIO"},
    {"EXPEDICAO", "CONSULTAR_SEFAZ_EXPEDICAO"},
    {"FATSAIDA", "CONSULTAR_SEFAZ_FAT_SAIDA"},
    {"OCORIGINACAO", "CONSULTAR_SEFAZ_OC_ORIGINACAO"},
    {"FATORIGINACAO", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"},
}};

} // namespace

bool ConsultaSefazHabilitada(const QString& Operacao, double CodigoEmpresa, double IdEntidade)
{
    auto query = NovaQuery(QStringLiteral(
        "SELECT CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO,\n"
        "       CONSULTAR_SEFAZ_EXPEDICAO, CONSULTAR_SEFAZ_FAT_SAIDA, CONSULTAR_SEFAZ_OC_ORIGINACAO,\n"
        "       CONSULTAR_SEFAZ_FAT_ORIGINACAO\n"
        "FROM TORKA_VEN.PARAMETROS\n"
        "WHERE CODIGO_EMPRESA = DECODE(NVL(:codigo_empresa, 0), 0, TORKA.PKG_TORKA.Get_Empresa, :codigo_empresa)"));
    query->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa);
    query->Open();
    if (query->IsEmpty())
        return false;
    for (const ChaveSefaz& chave : kChavesSefaz) {
        if (Operacao != QLatin1String(chave.operacao))
            continue;
        const Variant ligada = query->FieldByName(QLatin1String(chave.coluna)).Value();
        return !ligada.isNull() && ligada.AsFloat() == 1 && ConsultaSefazEntidade(IdEntidade);
    }
    return false;
}

// --- checks ----------------------------------------------------------------------

bool VerificaHomologacaoBoleto(const QString& Conta, bool Avisa, double SequencialContaCorrente,
                               double IdEspecieCobranca)
{
    auto query = NovaQuery(QStringLiteral(
        "SELECT hb.versao_patch, nvl(hb.homologado,0) homologado, hb.chave_boleto\n"
        "FROM TORKA_FIN.HOMOLOGACAO_BOLETO hb\n"
        "WHERE hb.id_especie_cobranca = :id_especie_cobranca\n"
        "AND hb.sequencial_conta_corrente = :sequencial_conta_corrente"));
    query->ParamByName(QStringLiteral("id_especie_cobranca")).SetAsFloat(IdEspecieCobranca);
    query->ParamByName(QStringLiteral("sequencial_conta_corrente")).SetAsFloat(SequencialContaCorrente);
    query->Open();
    if (!query->IsEmpty())
        return true;
    if (Avisa) {
        QString texto = QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + Conta +
                        QStringLiteral(", espécie de cobrança ") + FormatFloat(QStringLiteral("00000"), IdEspecieCobranca) +
                        QStringLiteral(" #VERSAO_SISTEMA") +
                        QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
        // The system version is not filled in: the marker is left out.
        texto.replace(QStringLiteral("#VERSAO_SISTEMA"), QString());
        ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    }
    return false;
}

void VerificaPermissaoFaturarCTe()
{
    auto query = NovaQuery(QStringLiteral("SELECT nvl(cte_permitir_faturar,1) permitir FROM TORKA_RH.FUNCIONARIO\n"
                                          "WHERE username = TRIM(User)"));
    if (PrimeiroValor(*query).AsFloat() != 0)
        return;
    ui::MessageDlg(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                                  "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
                   ui::MsgDlgType::Warning, ui::mbOK);
    Abort();
}

bool IntegracaoApiConfigurada(const QString& NomeApi, const QString& NomeRecurso)
{
    auto query = NovaQuery(QStringLiteral(
        "SELECT r.nome_recurso\n"
        "FROM TORKA_MAT.INTEGRACAO_API a, TORKA_MAT.INTEGRACAO_RECURSO r\n"
        "WHERE r.id_integracao_api = a.id_integracao_api\n"
        "AND UPPER(r.nome_recurso) = UPPER(:NomeRecurso)\n"
        "AND UPPER(a.nome) LIKE UPPER('%' || :nomeApi || '%')\n"
        "AND a.url IS NOT NULL"));
    query->ParamByName(QStringLiteral("NomeRecurso")).SetAsString(NomeRecurso);
    query->ParamByName(QStringLiteral("nomeApi")).SetAsString(NomeApi);
    query->Open();
    return !query->IsEmpty();
}

} // namespace torka
