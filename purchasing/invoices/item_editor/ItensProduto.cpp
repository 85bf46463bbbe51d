#include "purchasing/invoices/item_editor/ItensProduto.h"

#include "finance/payables/children/ConsultaSql.h"

#include <QStringList>
#include <cmath>
#include <string>

namespace torka::purchasing::item_editor {

namespace {

using payables::ExecutaSql;
using payables::ValorSql;
using taxes::ItemTributos;
using taxes::Liberacao;

const char* const kSqlItens =
    "SELECT /*PRG# 6774*/ I.*, CASE WHEN NVL(I.CUSTO_MEDIO, 0) > 0 THEN I.CUSTO_MEDIO ELSE I.VALOR_UNITARIO END CUSTO_MEDIO_1, "
    "SUBSTR(LPAD(I.CODIGO_MATERIAL, 6, '0') || ' - ' || I.NOME_MATERIAL, 1, 200) MATERIAL, "
    "SUBSTR(LPAD(I.CODIGO_ALMOXARIFADO, 4, '0') || ' - ' || I.NOME_ALMOXARIFADO, 1, 50) ALMOXARIFADO, "
    "NVL(I.NCM, N.NCM) NCM_ITEM, CASE WHEN I.DIFERENCIAL_ALIQUOTA > 0 AND NVL(I.ALIQUOTA_ESTADO_ORIGEM, 0) = 0 "
    "AND I.ALIQUOTA_ICMS_INTERNO > 0 THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM "
    "FROM TORKA_MAT.V_ITEM_ENTRADA I JOIN TORKA_NFE.ITEM_NOTA N ON N.ID_ITEM_NOTA = I.ID_ITEM_NOTA "
    "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// The modify statement's columns: written with null as 0, written as they are.
const char* const kZeroSeNulo[] = {
    "VALOR_TOTAL", "ICMS", "IPI", "QUANTIDADE", "QUANTIDADE_CONFERIDA", "VALOR_UNITARIO", "PERCENTUAL_DESCONTO",
    "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "REDUCAO_ICMS", "CREDITA_ICMS", "CREDITA_IPI",
    "QUANTIDADE_CONVERSAO", "VALOR_MERCADORIA", "VALOR_IPI", "QUANTIDADE_UND", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO",
    "LIBERA_VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA",
    "LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET"};
const char* const kComoEstao[] = {
    "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "UTILIZACAO", "CODIGO_UNIDADE_MEDIDA", "VALOR_UNITARIO_ITEM",
    "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "UNIDADE_ENTRADA", "QUANTIDADE_CAIXA", "APLICACAO_DIRETA",
    "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO", "CREDITA_PIS", "CREDITA_COFINS", "VALOR_ICMS_ST",
    "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "CREDITA_ICMS_ST", "SITUACAO_TRIBUTARIA_IPI",
    "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "DIFERENCIAL_ALIQUOTA", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "ALIQUOTA_ICMS_INTERNO",
    "CODIGO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "SITUACAO_TRIBUTARIA_PIS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
    "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
    "CREDITO_PRESUMIDO_PIS_COFINS", "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS", "NCM", "IVA_INCISO",
    "CREDITA_DIFERENCIAL_ALIQUOTA", "IVA_CAIXA", "DIFAL_BASE_ICMS_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO",
    "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_PERCENTUAL_POBREZA",
    "DIFAL_VALOR_COMBATE_POBREZA", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_ALIQUOTA_INTERESTADUAL", "LIBERADO_VALOR_ICMS_NFE",
    "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS",
    "TRIBUTACAO_ALTERADA_MANUAL", "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "SEQUENCIAL_NOTA_SAIDA", "ANULACAO_PROPORCIONAL", "OPERACAO_ST_DIEF",
    "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO", "FORMA_CALCULO_DIFAL", "MOTIVO_DESONERACAO_ICMS",
    "COD_AJUSTE_ICMS_DESONERADO", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "MOTREDADREM", "VICMSMONOOP",
    "VICMSMONODIF", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "PERCENTUAL_DESTINO", "PERCENTUAL_INDICE_MISTURA"};

QString SqlGrava()
{
    QStringList sets;
    for (const char* c : kZeroSeNulo)
        sets << QStringLiteral("%1 = NVL(:%1, 0)").arg(QLatin1String(c));
    for (const char* c : kComoEstao)
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    // One situation code serves PIS and COFINS; the rates are the percentage columns.
    sets << QStringLiteral("ALIQUOTA_PIS = :ALIQUOTA_PERCENTUAL_PIS") << QStringLiteral("ALIQUOTA_COFINS = :ALIQUOTA_PERCENTUAL_COFINS")
         << QStringLiteral("SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_PIS");
    return QStringLiteral("UPDATE /*PRG# 6774*/ TORKA_MAT.ITEM_ENTRADA SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
}

struct Formato {
    const char* formato;
    std::initializer_list<const char*> campos;
};
const Formato kFormatos[] = {
    {"###,###,##0.00",
     {"VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "IPI", "PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO",
      "VALOR_ACRESCIMO", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "VALOR_IPI_NFE",
      "BASE_CALCULO_IPI", "VALOR_FRETE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS",
      "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_ISS", "VALOR_ISS", "BASE_CALCULO_ICMS_ST_RETIDO",
      "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA", "DIFAL_VALOR_ICMS_INICIO",
      "BASE_DIFERENCIAL_ALIQUOTA", "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "VALOR_DIFERENCIAL_ALIQUOTA"}},
    {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ICMS"}},
    {",0.0000",
     {"QUANTIDADE_UND", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "ICMS_DIFERIDO", "ADREMICMSRETEN", "ADREMICMSRET",
      "PERCENTUAL_DESTINO"}},
    {"###,##0.0000000", {"VALOR_UNITARIO"}},
    {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
    {"###,##0.000000", {"CUSTO_MEDIO"}},
    {",0.00", {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "ALIQUOTA_ISS", "QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET",
               "VICMSMONORET"}},
    {",0", {"QUANTIDADE_CAIXA"}},
    {"#0.0000", {"ALIQUOTA_REDUCAO_ICMS_ST", "ANULACAO_PROPORCIONAL"}},
    {"#0.00",
     {"ALIQUOTA_ICMS_INTERNO", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
      "VALOR_ICMS_ST_RETIDO", "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA",
      "DIFAL_PERCENTUAL_POBREZA", "DIFAL_ALIQUOTA_INTERESTADUAL", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM"}},
};

// The engine's numbers, whole numbers and codes by their column.
template <typename T>
struct Coluna {
    const char* nome;
    T ItemTributos::*membro;
};
const Coluna<double> kNumeros[] = {
    {"ANULACAO_PROPORCIONAL", &ItemTributos::ANULACAO_PROPORCIONAL},
    {"CODIGO_MATERIAL", &ItemTributos::CODIGO_MATERIAL},
    {"ID_CLASSIFICACAO_FISCAL", &ItemTributos::ID_CLASSIFICACAO_FISCAL},
    {"QUANTIDADE_CONVERSAO", &ItemTributos::QUANTIDADE_CONVERSAO},
    {"QUANTIDADE_UND", &ItemTributos::QUANTIDADE_UND},
    {"ICMS", &ItemTributos::ICMS},
    {"REDUCAO_ICMS", &ItemTributos::REDUCAO_ICMS},
    {"ICMS_DIFERIDO", &ItemTributos::ICMS_DIFERIDO},
    {"ALIQUOTA_DESONERACAO", &ItemTributos::ALIQUOTA_DESONERACAO},
    {"ALIQUOTA_ICMS_ST", &ItemTributos::ALIQUOTA_ICMS_ST},
    {"ALIQUOTA_REDUCAO_ICMS_ST", &ItemTributos::ALIQUOTA_REDUCAO_ICMS_ST},
    {"ALIQUOTA_ICMS_ST_RETIDO", &ItemTributos::ALIQUOTA_ICMS_ST_RETIDO},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", &ItemTributos::ALIQUOTA_RED_ICMS_ST_RETIDO},
    {"IPI", &ItemTributos::IPI},
    {"ALIQUOTA_PERCENTUAL_PIS", &ItemTributos::ALIQUOTA_PERCENTUAL_PIS},
    {"ALIQUOTA_PERCENTUAL_COFINS", &ItemTributos::ALIQUOTA_PERCENTUAL_COFINS},
    {"ALIQUOTA_ISS", &ItemTributos::ALIQUOTA_ISS},
    {"DIFERENCIAL_ALIQUOTA", &ItemTributos::DIFERENCIAL_ALIQUOTA},
    {"ALIQUOTA_ESTADO_ORIGEM", &ItemTributos::ALIQUOTA_ESTADO_ORIGEM},
    {"ALIQUOTA_ICMS_INTERNO", &ItemTributos::ALIQUOTA_ICMS_INTERNO},
    {"DIFAL_ALIQUOTA_ICMS_DESTINO", &ItemTributos::DIFAL_ALIQUOTA_ICMS_DESTINO},
    {"DIFAL_ALIQUOTA_REDUCAO_DESTINO", &ItemTributos::DIFAL_ALIQUOTA_REDUCAO_DESTINO},
    {"DIFAL_PERCENTUAL_PARTILHA", &ItemTributos::DIFAL_PERCENTUAL_PARTILHA},
    {"DIFAL_ALIQUOTA_INTERESTADUAL", &ItemTributos::DIFAL_ALIQUOTA_INTERESTADUAL},
    {"DIFAL_PERCENTUAL_POBREZA", &ItemTributos::DIFAL_PERCENTUAL_POBREZA},
    {"QBCMONORETEN", &ItemTributos::QBCMONORETEN},
    {"QBCMONORET", &ItemTributos::QBCMONORET},
    {"PERCENTUAL_DESTINO", &ItemTributos::PERCENTUAL_DESTINO},
    {"PERCENTUAL_INDICE_MISTURA", &ItemTributos::PERCENTUAL_INDICE_MISTURA},
};
// The amounts, read and written as Currency.
const Coluna<Currency> kMoedas[] = {
    {"VALOR_MERCADORIA", &ItemTributos::VALOR_MERCADORIA},
    {"VALOR_TOTAL", &ItemTributos::VALOR_TOTAL},
    {"VALOR_IPI", &ItemTributos::VALOR_IPI},
    {"BASE_CALCULO_ICMS", &ItemTributos::BASE_CALCULO_ICMS},
    {"VALOR_ICMS_NFE", &ItemTributos::VALOR_ICMS_NFE},
    {"VALOR_ICMS_DESTACADO_NFE", &ItemTributos::VALOR_ICMS_DESTACADO_NFE},
    {"VALOR_DESONERACAO", &ItemTributos::VALOR_DESONERACAO},
    {"BASE_CALCULO_ICMS_ST", &ItemTributos::BASE_CALCULO_ICMS_ST},
    {"VALOR_ICMS_ST", &ItemTributos::VALOR_ICMS_ST},
    {"BASE_CALCULO_ICMS_ST_RETIDO", &ItemTributos::BASE_CALCULO_ICMS_ST_RETIDO},
    {"VALOR_ICMS_ST_RETIDO", &ItemTributos::VALOR_ICMS_ST_RETIDO},
    {"BASE_CALCULO_IPI", &ItemTributos::BASE_CALCULO_IPI},
    {"VALOR_IPI_NFE", &ItemTributos::VALOR_IPI_NFE},
    {"BASE_CALCULO_PIS", &ItemTributos::BASE_CALCULO_PIS},
    {"VALOR_PIS_NFE", &ItemTributos::VALOR_PIS_NFE},
    {"BASE_CALCULO_COFINS", &ItemTributos::BASE_CALCULO_COFINS},
    {"VALOR_COFINS_NFE", &ItemTributos::VALOR_COFINS_NFE},
    {"BASE_CALCULO_ISS", &ItemTributos::BASE_CALCULO_ISS},
    {"VALOR_ISS", &ItemTributos::VALOR_ISS},
    {"BASE_DIFERENCIAL_ALIQUOTA", &ItemTributos::BASE_DIFERENCIAL_ALIQUOTA},
    {"VALOR_DIFERENCIAL_ALIQUOTA", &ItemTributos::VALOR_DIFERENCIAL_ALIQUOTA},
    {"DIFAL_BASE_ICMS_DESTINO", &ItemTributos::DIFAL_BASE_ICMS_DESTINO},
    {"DIFAL_VALOR_ICMS_INICIO", &ItemTributos::DIFAL_VALOR_ICMS_INICIO},
    {"DIFAL_VALOR_ICMS_DESTINO", &ItemTributos::DIFAL_VALOR_ICMS_DESTINO},
    {"DIFAL_VALOR_COMBATE_POBREZA", &ItemTributos::DIFAL_VALOR_COMBATE_POBREZA},
    {"ADREMICMSRETEN", &ItemTributos::ADREMICMSRETEN},
    {"VICMSMONORETEN", &ItemTributos::VICMSMONORETEN},
    {"ADREMICMSRET", &ItemTributos::ADREMICMSRET},
    {"VICMSMONORET", &ItemTributos::VICMSMONORET},
    {"VICMSMONOOP", &ItemTributos::VICMSMONOOP},
    {"VICMSMONODIF", &ItemTributos::VICMSMONODIF},
};
const Coluna<int> kInteiros[] = {
    {"MOTIVO_DESONERACAO_ICMS", &ItemTributos::MOTIVO_DESONERACAO_ICMS}, {"FORMATO_ICMS_ST_RETIDO", &ItemTributos::FORMATO_ICMS_ST_RETIDO},
    {"CREDITA_ICMS", &ItemTributos::CREDITA_ICMS}, {"CREDITA_ICMS_ST", &ItemTributos::CREDITA_ICMS_ST},
    {"CREDITA_IPI", &ItemTributos::CREDITA_IPI}, {"CREDITA_PIS", &ItemTributos::CREDITA_PIS},
    {"CREDITA_COFINS", &ItemTributos::CREDITA_COFINS}, {"CREDITA_DIFERENCIAL_ALIQUOTA", &ItemTributos::CREDITA_DIFERENCIAL_ALIQUOTA},
    {"MOTREDADREM", &ItemTributos::MOTREDADREM}, {"POSSUI_RESOLUCAO_ICMS_SEFAZ", &ItemTributos::POSSUI_RESOLUCAO_ICMS_SEFAZ}};
const Coluna<std::string> kTextos[] = {
    {"CODIGO_NATUREZA_OPERACAO", &ItemTributos::CODIGO_NATUREZA_OPERACAO},
    {"CODIGO_SITUACAO_TRIBUTARIA", &ItemTributos::CODIGO_SITUACAO_TRIBUTARIA},
    {"SITUACAO_TRIBUTARIA_IPI", &ItemTributos::SITUACAO_TRIBUTARIA_IPI}, {"SITUACAO_TRIBUTARIA_PIS", &ItemTributos::SITUACAO_TRIBUTARIA_PIS},
    {"COD_AJUSTE_ICMS_DESONERADO", &ItemTributos::COD_AJUSTE_ICMS_DESONERADO}, {"FORMA_CALCULO_DIFAL", &ItemTributos::FORMA_CALCULO_DIFAL}};
// The release boxes in the order of Liberacao.
const char* const kLiberacoes[taxes::QuantidadeLiberacoes] = {
    "TRIBUTACAO_ALTERADA_MANUAL", "LIBERADO_VALOR_ICMS_NFE", "LIBERA_VALOR_DESONERACAO", "LIBERADO_VALOR_IPI_NFE",
    "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS", "LIBERA_BASE_DIF_ALIQUOTA",
    "LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET"};

db::Field* Campo(const db::Dataset& q, const char* nome) { return q.FindField(QLatin1String(nome)); }

void PoeNumero(db::Field* f, double valor)
{
    if (f && (f->IsNull() ? valor != 0 : f->AsFloat() != valor))
        f->SetAsFloat(valor);
}
void PoeMoeda(db::Field* f, Currency valor)
{
    if (f && (f->IsNull() ? valor != Currency() : f->AsCurrency() != valor))
        f->SetAsCurrency(valor);
}
void PoeTexto(db::Field* f, const std::string& valor)
{
    const QString v = QString::fromStdString(valor);
    if (f && f->AsString() != v) {
        if (v.isEmpty())
            f->Clear();
        else
            f->SetAsString(v);
    }
}

int Inteiro(const QString& sql, const std::string& codigo)
{
    if (codigo.empty())
        return 0;
    return ValorSql(sql, {{"CODIGO", QString::fromStdString(codigo)}}).AsInteger();
}

} // namespace

ItensProduto::ItensProduto() : DS_Item_Entrada(&Q_Item_Entrada)
{
    Q_Item_Entrada.Name = QStringLiteral("Q_Item_Entrada");
    Q_Item_Entrada.SQL().SetText(QString::fromUtf8(kSqlItens));
    Q_Item_Entrada.SetCachedUpdates(true);
    Upd_Item_Entrada.ModifySQL().SetText(SqlGrava());
    Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
}

void ItensProduto::Abre(double sequencialNota)
{
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(sequencialNota);
    Q_Item_Entrada.Open();
    for (const Formato& f : kFormatos)
        for (const char* nome : f.campos)
            if (db::Field* campo = Campo(Q_Item_Entrada, nome))
                campo->SetDisplayFormat(QLatin1String(f.formato));
}

ItemTributos LeItemTributos(const db::Dataset& q)
{
    ItemTributos item;
    for (const auto& c : kNumeros)
        if (const db::Field* f = Campo(q, c.nome))
            item.*c.membro = f->AsFloat();
    for (const auto& c : kMoedas)
        if (const db::Field* f = Campo(q, c.nome))
            item.*c.membro = f->AsCurrency();
    for (const auto& c : kInteiros)
        if (const db::Field* f = Campo(q, c.nome); f && !f->IsNull())
            item.*c.membro = f->AsInteger();
    for (const auto& c : kTextos)
        if (const db::Field* f = Campo(q, c.nome))
            item.*c.membro = f->AsString().trimmed().toStdString();
    for (int i = 0; i < taxes::QuantidadeLiberacoes; ++i)
        if (const db::Field* f = Campo(q, kLiberacoes[i]))
            item.liberado[i] = f->AsInteger() == 1 ? 1 : 0;
    return item;
}

void PoeItemTributos(const ItemTributos& item, db::Dataset& q)
{
    for (const auto& c : kNumeros)
        PoeNumero(Campo(q, c.nome), item.*c.membro);
    for (const auto& c : kMoedas)
        PoeMoeda(Campo(q, c.nome), item.*c.membro);
    for (const auto& c : kInteiros)
        PoeNumero(Campo(q, c.nome), item.*c.membro);
    for (const auto& c : kTextos)
        if (std::string_view(c.nome) != "CODIGO_NATUREZA_OPERACAO")  // the CFOP is the user's, never the engine's
            PoeTexto(Campo(q, c.nome), item.*c.membro);
    for (int i = 0; i < taxes::QuantidadeLiberacoes; ++i)
        PoeNumero(Campo(q, kLiberacoes[i]), item.liberado[i]);
}

taxes::Situacoes LeSituacoes(const ItemTributos& item)
{
    taxes::Situacoes s;
    if (!item.CODIGO_SITUACAO_TRIBUTARIA.empty()) {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), "
                                       "NVL(SUBSTITUICAO_TRIBUTARIA, 0), NVL(DIFERIMENTO, 0), NVL(TRIBUTACAO_MONOFASICA, 0) "
                                       "FROM TORKA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(QString::fromStdString(item.CODIGO_SITUACAO_TRIBUTARIA));
        q.Open();
        if (!q.Eof())
            s.icms = {true, q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(), q.Fields(3).AsInteger(),
                      q.Fields(4).AsInteger()};
    }
    if (!item.SITUACAO_TRIBUTARIA_IPI.empty()) {
        // The code's row as it is: an untaxed code (kind other than 1) is as much a row as a taxed one.
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), OPERACAO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) "
                                       "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(QString::fromStdString(item.SITUACAO_TRIBUTARIA_IPI));
        q.Open();
        if (!q.Eof()) {
            const QString operacao = q.Fields(1).AsString();
            s.ipi = {true, q.Fields(0).AsInteger(), operacao.isEmpty() ? '\0' : operacao.at(0).toLatin1(), q.Fields(2).AsInteger()};
        }
    }
    if (!item.SITUACAO_TRIBUTARIA_PIS.empty()) {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(INCIDE_CUSTO_MEDIO, 0), "
                                       "NVL(TRIBUTADO_ALIQUOTA_ZERO, 0), NVL(ALIQ_PIS_NAO_CUMULATIVO, 0), NVL(ALIQ_PIS_CUMULATIVO, 0), "
                                       "NVL(ALIQ_COFINS_NAO_CUMULATIVO, 0), NVL(ALIQ_COFINS_CUMULATIVO, 0), OPERACAO "
                                       "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(QString::fromStdString(item.SITUACAO_TRIBUTARIA_PIS));
        q.Open();
        if (!q.Eof()) {
            auto& p = s.pisCofins;
            p.cadastrada = true;
            p.CODIGO_TIPO_TRIBUTACAO = q.Fields(0).AsInteger();
            p.INCIDE_CUSTO_MEDIO = q.Fields(1).AsInteger();
            const QString operacao = q.Fields(7).AsString();
            p.OPERACAO = operacao.isEmpty() ? '\0' : operacao.at(0).toLatin1();
            p.TRIBUTADO_ALIQUOTA_ZERO = q.Fields(2).AsInteger();
            p.ALIQ_PIS_NAO_CUMULATIVO = q.Fields(3).AsFloat();
            p.ALIQ_PIS_CUMULATIVO = q.Fields(4).AsFloat();
            p.ALIQ_COFINS_NAO_CUMULATIVO = q.Fields(5).AsFloat();
            p.ALIQ_COFINS_CUMULATIVO = q.Fields(6).AsFloat();
        }
    }
    return s;
}

items::LinhaItem LeLinhaItem(const db::Dataset& q)
{
    const auto v = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); };
    const auto m = [&q](const char* nome) {
        const db::Field& f = q.FieldByName(QLatin1String(nome));
        return f.IsNull() ? Currency() : f.AsCurrency();
    };
    return {v("QUANTIDADE_CONVERSAO"), v("VALOR_UNITARIO_ITEM"), v("PERCENTUAL_DESCONTO_ITEM"), m("VALOR_DESCONTO_ITEM"),
            m("VALOR_MERCADORIA"), m("VALOR_IPI"), m("VALOR_ICMS_ST")};
}

void PoeLinhaItem(const items::LinhaItem& linha, db::Dataset& q)
{
    PoeMoeda(Campo(q, "VALOR_MERCADORIA"), linha.VALOR_MERCADORIA);
    PoeNumero(Campo(q, "VALOR_UNITARIO_ITEM"), linha.VALOR_UNITARIO_ITEM);
}

items::LinhaCustoItem LeLinhaCusto(const db::Dataset& q)
{
    const auto v = [&q](const char* nome) {
        const db::Field* f = Campo(q, nome);
        return f ? f->AsFloat() : 0.0;
    };
    const auto i = [&v](const char* nome) { return static_cast<int>(v(nome)); };
    const auto m = [&q](const char* nome) {
        const db::Field* f = Campo(q, nome);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    items::LinhaCustoItem l;
    l.QUANTIDADE_UND = v("QUANTIDADE_UND");
    l.VALOR_MERCADORIA = m("VALOR_MERCADORIA");
    l.PERCENTUAL_DESCONTO = v("PERCENTUAL_DESCONTO");
    l.VALOR_DESCONTO = m("VALOR_DESCONTO");
    l.PERCENTUAL_ACRESCIMO = v("PERCENTUAL_ACRESCIMO");
    l.VALOR_ACRESCIMO = m("VALOR_ACRESCIMO");
    l.IPI = v("IPI");
    l.VALOR_IPI = m("VALOR_IPI");
    l.CREDITA_IPI = i("CREDITA_IPI");
    l.ICMS = v("ICMS");
    l.REDUCAO_ICMS = v("REDUCAO_ICMS");
    l.CREDITA_ICMS = i("CREDITA_ICMS");
    l.CREDITA_PIS = i("CREDITA_PIS");
    l.VALOR_PIS_NFE = m("VALOR_PIS_NFE");
    l.CREDITA_COFINS = i("CREDITA_COFINS");
    l.VALOR_COFINS_NFE = m("VALOR_COFINS_NFE");
    l.CREDITA_DIFERENCIAL_ALIQUOTA = i("CREDITA_DIFERENCIAL_ALIQUOTA");
    l.VALOR_DIFERENCIAL_ALIQUOTA = m("VALOR_DIFERENCIAL_ALIQUOTA");
    l.VALOR_ICMS_ST = m("VALOR_ICMS_ST");
    return l;
}

void DepoisDeGravarItem(double sequencialNota)
{
    ExecutaSql(QStringLiteral("BEGIN torka_mat.pkg_tributacao_entrada.gera_tributacao_item(:SEQUENCIAL_NOTA); END;"),
               {{"SEQUENCIAL_NOTA", sequencialNota}});
}

} // namespace torka::purchasing::item_editor
