#include "purchasing/invoices/items/CadeiaComplemento.h"

#include "platform/db/Query.h"

#include <algorithm>
#include <vector>

namespace torka::purchasing::items {

namespace {

QString AvisoCiclo(double chave)
{
    return QStringLiteral("As notas complementares formam um ciclo (a nota %1 volta a aparecer na cadeia). "
                          "O custo unitário considera cada nota uma única vez.")
        .arg(chave, 0, 'f', 0);
}

bool Visitada(const std::vector<double>& visitadas, double chave)
{
    return std::find(visitadas.begin(), visitadas.end(), chave) != visitadas.end();
}

} // namespace

CustoUnitario CustoUnitarioCadeia(LeitorCadeia& leitor, const NotaDaCadeia& editada, const LinhaCustoItem& itemEditado,
                                  double material)
{
    CustoUnitario resultado;
    NotaDaCadeia atual = editada;

    std::vector<double> visitadas{atual.chave};
    while (const auto proxima = leitor.Complementar(atual)) {
        if (Visitada(visitadas, proxima->chave)) {
            resultado.aviso = AvisoCiclo(proxima->chave);
            break;
        }
        visitadas.push_back(proxima->chave);
        atual = *proxima;
    }

    Currency custo;
    double quantidade = 0;
    visitadas.assign({atual.chave});
    for (;;) {
        const bool ehEditada = atual.chave == editada.chave && atual.empresa == editada.empresa;
        const std::optional<LinhaCustoItem> item = ehEditada ? itemEditado : leitor.ItemDoMaterial(atual, material);
        if (item) {
            quantidade += item->QUANTIDADE_UND;
            custo += CustoItemNota(*item);
        }
        const auto anterior = leitor.Origem(atual);
        if (!anterior)
            break;
        if (Visitada(visitadas, anterior->chave)) {
            if (resultado.aviso.isEmpty())
                resultado.aviso = AvisoCiclo(anterior->chave);
            break;
        }
        visitadas.push_back(anterior->chave);
        atual = *anterior;
    }

    // The unit cost is a per-unit figure: the chain's cost over its quantity, unrounded, so that
    // it multiplies back to the cost.
    resultado.VALOR_UNITARIO = custo.toDouble() / (quantidade == 0 ? 1 : quantidade);
    return resultado;
}

namespace {

// The partner of a chain invoice follows its own category: the client of a return, else the
// supplier.
#define TORKA_CADEIA_COLUNAS \
    "SELECT /*PRG# 6774*/ NE2.SEQUENCIAL_NOTA_ENTRADA CHAVE, NE2.CODIGO_EMPRESA EMPRESA, " \
    "DECODE(NVL(C2.DEVOLUCAO, 0), 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) PARCEIRO, NVL(C2.DEVOLUCAO, 0) DEVOLUCAO " \
    "FROM TORKA_MAT.NOTA_ENTRADA NE, TORKA_MAT.NOTA_ENTRADA NE2, TORKA_MAT.CATEGORIA_NOTA_ENTRADA C2 " \
    "WHERE C2.ID_CATEGORIA = NE2.ID_CATEGORIA AND NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA " \
    "AND NE2.SERIE_COMPLEMENTO = NE.SERIE "

// The invoice complementing the current one (NE the current, NE2 the complement).
const char* const kSqlComplementar = TORKA_CADEIA_COLUNAS
    "AND NE.SEQUENCIAL_NOTA_ENTRADA = :CHAVE AND NE.CODIGO_EMPRESA = :EMPRESA "
    "AND :PARCEIRO = DECODE(:DEVOLUCAO, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) "
    "ORDER BY NE2.SEQUENCIAL_NOTA_ENTRADA";

// The invoice the current one complements: the same join read the other way (NE2 the current,
// NE its origin), so the columns name NE.
const char* const kSqlOrigem =
    "SELECT /*PRG# 6774*/ NE.SEQUENCIAL_NOTA_ENTRADA CHAVE, NE.CODIGO_EMPRESA EMPRESA, "
    "DECODE(NVL(C.DEVOLUCAO, 0), 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) PARCEIRO, NVL(C.DEVOLUCAO, 0) DEVOLUCAO "
    "FROM TORKA_MAT.NOTA_ENTRADA NE2, TORKA_MAT.NOTA_ENTRADA NE, TORKA_MAT.CATEGORIA_NOTA_ENTRADA C "
    "WHERE C.ID_CATEGORIA = NE.ID_CATEGORIA AND NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA "
    "AND NE2.SERIE_COMPLEMENTO = NE.SERIE "
    "AND NE2.SEQUENCIAL_NOTA_ENTRADA = :CHAVE AND NE2.CODIGO_EMPRESA = :EMPRESA "
    "AND :PARCEIRO = DECODE(:DEVOLUCAO, 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) "
    "ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA";

const char* const kSqlItem =
    "SELECT /*PRG# 6774*/ NE.CODIGO_INDICE, NE.DATA_EMISSAO, NE.CODIGO_EMPRESA, NE.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, "
    "NE.DESCONTOS DESCONTOS_NOTA, NE.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, NE.FRETE FRETE_NOTA, I.* "
    "FROM TORKA_MAT.NOTA_ENTRADA NE JOIN TORKA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :CHAVE AND NE.CODIGO_EMPRESA = :EMPRESA AND I.CODIGO_MATERIAL = :MATERIAL "
    "ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

#undef TORKA_CADEIA_COLUNAS

std::optional<NotaDaCadeia> LeVizinha(const char* sql, const NotaDaCadeia& nota)
{
    db::Query q;
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(nota.chave);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(nota.empresa);
    q.ParamByName(QStringLiteral("PARCEIRO")).SetAsFloat(nota.parceiro);
    q.ParamByName(QStringLiteral("DEVOLUCAO")).SetAsFloat(nota.devolucao);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return NotaDaCadeia{q.FieldByName(QStringLiteral("CHAVE")).AsFloat(), q.FieldByName(QStringLiteral("EMPRESA")).AsFloat(),
                        q.FieldByName(QStringLiteral("PARCEIRO")).AsFloat(),
                        q.FieldByName(QStringLiteral("DEVOLUCAO")).AsInteger()};
}

} // namespace

std::optional<NotaDaCadeia> LeitorCadeiaBanco::Complementar(const NotaDaCadeia& nota)
{
    return LeVizinha(kSqlComplementar, nota);
}

std::optional<NotaDaCadeia> LeitorCadeiaBanco::Origem(const NotaDaCadeia& nota) { return LeVizinha(kSqlOrigem, nota); }

std::optional<LinhaCustoItem> LeitorCadeiaBanco::ItemDoMaterial(const NotaDaCadeia& nota, double material)
{
    db::Query q;
    q.SQL().SetText(QString::fromUtf8(kSqlItem));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(nota.chave);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(nota.empresa);
    q.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    const auto f = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); };
    const auto m = [&q](const char* nome) {
        const db::Field& campo = q.FieldByName(QLatin1String(nome));
        return campo.IsNull() ? Currency() : campo.AsCurrency();
    };
    const auto n = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsInteger(); };
    LinhaCustoItem i;
    i.QUANTIDADE_UND = f("QUANTIDADE_UND");
    i.VALOR_MERCADORIA = m("VALOR_MERCADORIA");
    i.TOTAL_PRODUTOS_NOTA = m("TOTAL_PRODUTOS_NOTA");
    i.DESCONTOS_NOTA = m("DESCONTOS_NOTA");
    i.DESPESAS_ACESSORIAS_NOTA = m("DESPESAS_ACESSORIAS_NOTA");
    i.FRETE_NOTA = m("FRETE_NOTA");
    i.PERCENTUAL_DESCONTO = f("PERCENTUAL_DESCONTO");
    i.VALOR_DESCONTO = m("VALOR_DESCONTO");
    i.PERCENTUAL_ACRESCIMO = f("PERCENTUAL_ACRESCIMO");
    i.VALOR_ACRESCIMO = m("VALOR_ACRESCIMO");
    i.IPI = f("IPI");
    i.VALOR_IPI = m("VALOR_IPI");
    i.CREDITA_IPI = n("CREDITA_IPI");
    i.ICMS = f("ICMS");
    i.REDUCAO_ICMS = f("REDUCAO_ICMS");
    i.CREDITA_ICMS = n("CREDITA_ICMS");
    i.CREDITA_PIS = n("CREDITA_PIS");
    i.VALOR_PIS_NFE = m("VALOR_PIS_NFE");
    i.CREDITA_COFINS = n("CREDITA_COFINS");
    i.VALOR_COFINS_NFE = m("VALOR_COFINS_NFE");
    i.CREDITA_DIFERENCIAL_ALIQUOTA = n("CREDITA_DIFERENCIAL_ALIQUOTA");
    i.VALOR_DIFERENCIAL_ALIQUOTA = m("VALOR_DIFERENCIAL_ALIQUOTA");
    i.VALOR_ICMS_ST = m("VALOR_ICMS_ST");
    return i;
}

} // namespace torka::purchasing::items
