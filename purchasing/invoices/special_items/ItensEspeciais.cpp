#include "purchasing/invoices/special_items/ItensEspeciais.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/special_items/ItensEspeciaisSql.h"
#include "purchasing/invoices/summary/ResumoTributacao.h"

#include <cmath>

namespace torka::purchasing::special_items {

using payables::ValorSql;

namespace {

// The numbers (quantities, rates) and the amounts of each item by their column.
template <class T>
struct Coluna {
    const char* nome;
    double T::*valor;
};
template <class T>
struct ColunaMoeda {
    const char* nome;
    Currency T::*valor;
};

const Coluna<ItemDescricao> kColunasDescricao[] = {
    {"QUANTIDADE", &ItemDescricao::QUANTIDADE},
    {"PESO", &ItemDescricao::PESO},
    {"ALIQUOTA_ICMS", &ItemDescricao::ALIQUOTA_ICMS},
    {"ICMS_DIFERIDO", &ItemDescricao::ICMS_DIFERIDO},
    {"ALIQUOTA_IPI", &ItemDescricao::ALIQUOTA_IPI},
    {"ALIQUOTA_PERCENTUAL_PIS", &ItemDescricao::ALIQUOTA_PERCENTUAL_PIS},
    {"ALIQUOTA_PERCENTUAL_COFINS", &ItemDescricao::ALIQUOTA_PERCENTUAL_COFINS},
    {"CRED_PRESUMIDO_PISCOFINS", &ItemDescricao::CRED_PRESUMIDO_PISCOFINS},
};
const ColunaMoeda<ItemDescricao> kColunasDescricaoMoeda[] = {
    {"VALOR_UNITARIO", &ItemDescricao::VALOR_UNITARIO},
    {"VALOR_TOTAL", &ItemDescricao::VALOR_TOTAL},
    {"VALOR_TOTAL_ITEM", &ItemDescricao::VALOR_TOTAL_ITEM},
    {"VALOR_ICMS_NFE", &ItemDescricao::VALOR_ICMS_NFE},
    {"VALOR_IPI", &ItemDescricao::VALOR_IPI},
    {"VALOR_PIS_NFE", &ItemDescricao::VALOR_PIS_NFE},
    {"VALOR_COFINS_NFE", &ItemDescricao::VALOR_COFINS_NFE},
};

const Coluna<ItemEspecie> kColunasEspecie[] = {
    {"QUANTIDADE", &ItemEspecie::QUANTIDADE},
    {"ALIQUOTA_ICMS", &ItemEspecie::ALIQUOTA_ICMS},
    {"REDUCAO_BASE_ICMS", &ItemEspecie::REDUCAO_BASE_ICMS},
    {"ICMS_DIFERIDO", &ItemEspecie::ICMS_DIFERIDO},
    {"ALIQUOTA_IPI_NFE", &ItemEspecie::ALIQUOTA_IPI_NFE},
    {"ALIQUOTA_PERCENTUAL_PIS", &ItemEspecie::ALIQUOTA_PERCENTUAL_PIS},
    {"ALIQUOTA_PERCENTUAL_COFINS", &ItemEspecie::ALIQUOTA_PERCENTUAL_COFINS},
    {"CRED_PRESUMIDO_PISCOFINS", &ItemEspecie::CRED_PRESUMIDO_PISCOFINS},
};
const ColunaMoeda<ItemEspecie> kColunasEspecieMoeda[] = {
    {"VALOR_UNITARIO", &ItemEspecie::VALOR_UNITARIO},
    {"VALOR_TOTAL", &ItemEspecie::VALOR_TOTAL},
    {"BASE_CALCULO_ICMS", &ItemEspecie::BASE_CALCULO_ICMS},
    {"VALOR_ICMS_NFE", &ItemEspecie::VALOR_ICMS_NFE},
    {"BASE_CALCULO_IPI", &ItemEspecie::BASE_CALCULO_IPI},
    {"VALOR_IPI_NFE", &ItemEspecie::VALOR_IPI_NFE},
    {"BASE_CALCULO_PIS", &ItemEspecie::BASE_CALCULO_PIS},
    {"VALOR_PIS_NFE", &ItemEspecie::VALOR_PIS_NFE},
    {"VALOR_COFINS_NFE", &ItemEspecie::VALOR_COFINS_NFE},
};

const Coluna<ItemDevolucao> kColunasDevolucao[] = {
    {"QUANTIDADE", &ItemDevolucao::QUANTIDADE},
    {"PESO", &ItemDevolucao::PESO},
    {"ALIQUOTA_ICMS_NFE", &ItemDevolucao::ALIQUOTA_ICMS_NFE},
    {"REDUCAO_BASE_ICMS", &ItemDevolucao::REDUCAO_BASE_ICMS},
    {"ICMS_DIFERIDO", &ItemDevolucao::ICMS_DIFERIDO},
    {"ALIQUOTA_ICMS_ST", &ItemDevolucao::ALIQUOTA_ICMS_ST},
    {"ALIQUOTA_REDUCAO_ICMS_ST", &ItemDevolucao::ALIQUOTA_REDUCAO_ICMS_ST},
    {"ALIQUOTA_IPI_NFE", &ItemDevolucao::ALIQUOTA_IPI_NFE},
    {"ALIQUOTA_PERCENTUAL_PIS", &ItemDevolucao::ALIQUOTA_PERCENTUAL_PIS},
    {"ALIQUOTA_PERCENTUAL_COFINS", &ItemDevolucao::ALIQUOTA_PERCENTUAL_COFINS},
    {"DESCONTO_PROMOCIONAL", &ItemDevolucao::DESCONTO_PROMOCIONAL},
    {"DESCONTO_CONCEDIDO", &ItemDevolucao::DESCONTO_CONCEDIDO},
    {"MARGEM_LUCRO", &ItemDevolucao::MARGEM_LUCRO},
    {"ANULACAO_PROPORCIONAL", &ItemDevolucao::ANULACAO_PROPORCIONAL},
    {"ALIQUOTA_DESCONTO_ICMS_ISENTO", &ItemDevolucao::ALIQUOTA_DESCONTO_ICMS_ISENTO},
};
const ColunaMoeda<ItemDevolucao> kColunasDevolucaoMoeda[] = {
    {"VALOR_UNITARIO", &ItemDevolucao::VALOR_UNITARIO},
    {"VALOR_TOTAL", &ItemDevolucao::VALOR_TOTAL},
    {"BASE_CALCULO_ICMS", &ItemDevolucao::BASE_CALCULO_ICMS},
    {"VALOR_ICMS_NFE", &ItemDevolucao::VALOR_ICMS_NFE},
    {"BASE_CALCULO_ICMS_ST", &ItemDevolucao::BASE_CALCULO_ICMS_ST},
    {"VALOR_ICMS_ST", &ItemDevolucao::VALOR_ICMS_ST},
    {"BASE_CALCULO_IPI", &ItemDevolucao::BASE_CALCULO_IPI},
    {"VALOR_IPI_NFE", &ItemDevolucao::VALOR_IPI_NFE},
    {"BASE_CALCULO_PIS", &ItemDevolucao::BASE_CALCULO_PIS},
    {"BASE_CALCULO_COFINS", &ItemDevolucao::BASE_CALCULO_COFINS},
    {"VALOR_PIS_NFE", &ItemDevolucao::VALOR_PIS_NFE},
    {"VALOR_COFINS_NFE", &ItemDevolucao::VALOR_COFINS_NFE},
    {"VALOR_FRETE", &ItemDevolucao::VALOR_FRETE},
    {"VALOR_SEGURO", &ItemDevolucao::VALOR_SEGURO},
    {"VALOR_UNITARIO_PAUTA", &ItemDevolucao::VALOR_UNITARIO_PAUTA},
    {"VALOR_DESCONTO_ICMS_ISENTO", &ItemDevolucao::VALOR_DESCONTO_ICMS_ISENTO},
    {"BASE_ICMS_ISENTAS_OUTRAS", &ItemDevolucao::BASE_ICMS_ISENTAS_OUTRAS},
    {"BASE_REDUCAO", &ItemDevolucao::BASE_REDUCAO},
};

template <class T, std::size_t N, std::size_t M>
void Le(const db::Dataset& q, T& item, const Coluna<T> (&colunas)[N], const ColunaMoeda<T> (&moedas)[M])
{
    for (const Coluna<T>& c : colunas)
        item.*c.valor = q.FieldByName(QLatin1String(c.nome)).AsFloat();
    for (const ColunaMoeda<T>& c : moedas) {
        const db::Field& f = q.FieldByName(QLatin1String(c.nome));
        item.*c.valor = f.IsNull() ? Currency() : f.AsCurrency();
    }
}

void PoeNumero(db::Field& campo, double valor)
{
    if (campo.IsNull() || campo.AsFloat() != valor)
        campo.SetAsFloat(valor);
}

void PoeInteiro(db::Field& campo, int valor)
{
    if (campo.IsNull() || campo.AsInteger() != valor)
        campo.SetAsInteger(valor);
}

void PoeMoeda(db::Field& campo, Currency valor)
{
    if (campo.IsNull() || campo.AsCurrency() != valor)
        campo.SetAsCurrency(valor);
}

template <class T, std::size_t N, std::size_t M>
void Poe(const T& item, db::Dataset& q, const Coluna<T> (&colunas)[N], const ColunaMoeda<T> (&moedas)[M])
{
    for (const Coluna<T>& c : colunas)
        PoeNumero(q.FieldByName(QLatin1String(c.nome)), item.*c.valor);
    for (const ColunaMoeda<T>& c : moedas)
        PoeMoeda(q.FieldByName(QLatin1String(c.nome)), item.*c.valor);
}

int Inteiro(const QString& sql, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return 0;
    return ValorSql(sql, {{"CODIGO", codigo.trimmed()}}).AsInteger();
}

void Prepara(db::Query& q, db::UpdateSQL& upd, const char* nome, const char* select, const char* grava)
{
    q.Name = QLatin1String(nome);
    q.SQL().SetText(QString::fromUtf8(select));
    q.SetCachedUpdates(true);
    upd.ModifySQL().SetText(QString::fromUtf8(grava));
    q.SetUpdateObject(&upd);
}

} // namespace

ItensEspeciais::ItensEspeciais()
    : DS_ItemNotaServico(&Q_ItemNotaServico), DS_ItemEspecieNota(&Q_ItemEspecieNota), DS_Item_Devolucao(&Q_Item_Devolucao)
{
    Prepara(Q_ItemNotaServico, Upd_ItemNota, "Q_ItemNotaServico", kSqlItemDescricao, kSqlGravaItemDescricao);
    Prepara(Q_ItemEspecieNota, Upd_ItemEspecieNota, "Q_ItemEspecieNota", kSqlItemEspecie, kSqlGravaItemEspecie);
    Prepara(Q_Item_Devolucao, Upd_Item_Devolucao, "Q_Item_Devolucao", kSqlItemDevolucao, kSqlGravaItemDevolucao);
}

void ItensEspeciais::Abre(double sequencialNota)
{
    for (db::Query* q : {&Q_ItemNotaServico, &Q_ItemEspecieNota, &Q_Item_Devolucao}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(sequencialNota);
        q->Open();
    }
}

ItemDescricao LeItemDescricao(const db::Dataset& q)
{
    ItemDescricao item;
    item.CODIGO_UNIDADE_MEDIDA = q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).AsString();
    Le(q, item, kColunasDescricao, kColunasDescricaoMoeda);
    return item;
}

void PoeItemDescricao(const ItemDescricao& item, db::Dataset& q) { Poe(item, q, kColunasDescricao, kColunasDescricaoMoeda); }

ItemEspecie LeItemEspecie(const db::Dataset& q)
{
    ItemEspecie item;
    Le(q, item, kColunasEspecie, kColunasEspecieMoeda);
    return item;
}

void PoeItemEspecie(const ItemEspecie& item, db::Dataset& q) { Poe(item, q, kColunasEspecie, kColunasEspecieMoeda); }

ItemDevolucao LeItemDevolucao(const db::Dataset& q)
{
    ItemDevolucao item;
    item.CODIGO_UNIDADE_MEDIDA = q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).AsString();
    Le(q, item, kColunasDevolucao, kColunasDevolucaoMoeda);
    item.VENDA_ORGAO_PUBLICO = q.FieldByName(QStringLiteral("VENDA_ORGAO_PUBLICO")).AsInteger();
    item.AGREGAR_IPI_ICMS = q.FieldByName(QStringLiteral("AGREGAR_IPI_ICMS")).AsInteger();
    item.MODALIDADE_ICMS = q.FieldByName(QStringLiteral("MODALIDADE_ICMS")).AsInteger();
    item.CODIGO_TIPO_TRIBUTACAO_ICMS = q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_ICMS")).AsInteger();
    item.CODIGO_TIPO_TRIBUTACAO_IPI = q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_IPI")).AsInteger();
    item.SUBSTITUICAO_TRIBUTARIA = q.FieldByName(QStringLiteral("SUBSTITUICAO_TRIBUTARIA")).AsInteger();
    const db::Field& emissao = q.FieldByName(QStringLiteral("DATA_EMISSAO"));
    if (!emissao.IsNull())
        item.DATA_EMISSAO = emissao.AsDateTime().toQDate();
    return item;
}

void PoeItemDevolucao(const ItemDevolucao& item, db::Dataset& q)
{
    Poe(item, q, kColunasDevolucao, kColunasDevolucaoMoeda);
    PoeInteiro(q.FieldByName(QStringLiteral("MODALIDADE_ICMS")), item.MODALIDADE_ICMS);
    PoeInteiro(q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_ICMS")), item.CODIGO_TIPO_TRIBUTACAO_ICMS);
    PoeInteiro(q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_IPI")), item.CODIGO_TIPO_TRIBUTACAO_IPI);
    PoeInteiro(q.FieldByName(QStringLiteral("SUBSTITUICAO_TRIBUTARIA")), item.SUBSTITUICAO_TRIBUTARIA);
}

AtributosIcms LeAtributosIcms(const QString& codigo)
{
    AtributosIcms a;
    if (codigo.trimmed().isEmpty())
        return a;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG# 8732*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), "
                                   "NVL(SUBSTITUICAO_TRIBUTARIA, 0), NVL(DIFERIMENTO, 0) FROM TORKA_FIS.SITUACAO_TRIBUTARIA "
                                   "WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo.trimmed());
    q.Open();
    if (!q.Eof())
        a = {q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(), q.Fields(3).AsInteger()};
    return a;
}

int TipoTributacaoIpi(const QString& codigo)
{
    return Inteiro(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                  "WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
                   codigo);
}

int TipoTributacaoPisCofins(const QString& codigo)
{
    return Inteiro(QStringLiteral("SELECT /*PRG #4489*/ CODIGO_TIPO_TRIBUTACAO FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                  "WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
                   codigo);
}

NotaDevolucao LeNotaDevolucao(double sequencialNota)
{
    NotaDevolucao n;
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT E.RAMO_ATIVIDADE, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA, N.DATA_EMISSAO, NVL(C.BENEFICIO_PIS_COFINS, 0), "
        "NVL(E.DEDUZ_ICMS_PIS, 0), NVL(E.DEDUZ_ICMS_COFINS, 0) FROM TORKA_MAT.NOTA_ENTRADA N "
        "JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(sequencialNota);
    q.Open();
    if (q.Eof())
        return n;
    n.ramoAtividade = q.Fields(0).AsString();
    n.suframa = q.Fields(1).AsString();
    if (!q.Fields(2).IsNull())
        n.validadeSuframa = q.Fields(2).AsDateTime().toQDate();
    if (!q.Fields(3).IsNull())
        n.dataEmissao = q.Fields(3).AsDateTime().toQDate();
    n.beneficioPisCofins = q.Fields(4).AsInteger();
    n.deduzIcmsPis = q.Fields(5).AsInteger();
    n.deduzIcmsCofins = q.Fields(6).AsInteger();
    return n;
}

RegrasPisCofins LeRegrasPisCofins(double codigoEmpresa, double cfop, double codigoCliente, double idClassificacao)
{
    // The company's own rules of a tax when it has any, else the rules of every company; only
    // for a final consumer or a classification not exempt from PIS/COFINS.
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 8732*/ O.CODIGO_TIPO_IMPOSTO FROM TORKA_MAT.OBSERVACAO_IMPOSTO O "
        "WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND O.CODIGO_TIPO_IMPOSTO IN (3, 4) "
        "AND ((O.CODIGO_EMPRESA = :EMPRESA) OR (O.CODIGO_EMPRESA IS NULL AND NOT EXISTS (SELECT 1 FROM "
        "TORKA_MAT.OBSERVACAO_IMPOSTO X WHERE X.SEQUENCIAL_NATUREZA_OPERACAO = O.SEQUENCIAL_NATUREZA_OPERACAO "
        "AND X.CODIGO_TIPO_IMPOSTO = O.CODIGO_TIPO_IMPOSTO AND X.CODIGO_EMPRESA = :EMPRESA))) "
        "AND (NVL((SELECT CONSUMIDOR_FINAL FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE), 0) = 1 "
        "OR NVL((SELECT ISENCAO_PIS_COFINS FROM TORKA_FIS.CLASSIFICACAO_FISCAL WHERE ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO), 0) = 0)"));
    q.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(codigoEmpresa);
    q.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(codigoCliente);
    q.ParamByName(QStringLiteral("CLASSIFICACAO")).SetAsFloat(idClassificacao);
    q.Open();
    RegrasPisCofins r;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.Fields(0).AsInteger() == 3)
            r.pis = true;
        else
            r.cofins = true;
    }
    return r;
}

void DepoisDeGravarItemDescricao(double sequencialNota, double codigoEmpresa)
{
    summary::GeraTribGadoAvulsa(sequencialNota, codigoEmpresa);
}

void DepoisDeGravarItemEspecie(double sequencialNota) { summary::GeraTributacaoResumida(sequencialNota); }

void DepoisDeGravarItemDevolucao(double idDevolucaoCliente, double sequencialNota)
{
    summary::AtualizaNotaDevolucao(idDevolucaoCliente, sequencialNota);
    summary::GeraTributacaoResumida(sequencialNota);
}

} // namespace torka::purchasing::special_items
