#include "purchasing/invoices/item_editor/BensItem.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Query.h"

namespace torka::purchasing::item_editor {

namespace {

// The company group of :EMPRESA.
const char* const kGrupo =
    "(SELECT :EMPRESA FROM DUAL UNION SELECT F.CODIGO_EMPRESA_FILIAL FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :EMPRESA "
    "UNION SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA "
    "UNION SELECT F2.CODIGO_EMPRESA_FILIAL FROM TORKA_FIS.FILIAL F2 WHERE F2.CODIGO_EMPRESA IN "
    "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

QString ComGrupo(const char* texto) { return QString::fromUtf8(texto).replace(QLatin1String("{GRUPO}"), QLatin1String(kGrupo)); }

} // namespace

std::optional<BemItem> LeBem(const Variant& codigo, const Variant& empresa)
{
    db::Query q;
    q.SQL().SetText(ComGrupo("SELECT /*PRG# 5049*/ ID_BEM, DESCRICAO, ATIVO FROM (SELECT 1 ORDEM, B.ID_BEM, B.DESCRICAO, "
                             "E.ATIVO_INATIVO ATIVO FROM TORKA_FIS.BEM B JOIN TORKA_FRO.EQUIPAMENTO E ON E.ID_BEM = B.ID_BEM "
                             "WHERE B.CODIGO_BEM = :BEM AND B.CODIGO_EMPRESA IN {GRUPO} UNION ALL SELECT 2 ORDEM, B.ID_BEM, "
                             "B.DESCRICAO, 'A' ATIVO FROM TORKA_FIS.BEM B JOIN TORKA_MAN.OBJETO_INDUSTRIA I ON I.ID_BEM = B.ID_BEM "
                             "WHERE B.CODIGO_BEM = :BEM AND B.CODIGO_EMPRESA IN {GRUPO}) ORDER BY ORDEM, ID_BEM"));
    q.ParamByName(QStringLiteral("BEM")).SetValue(codigo);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return BemItem{q.Fields(0).Value(), q.Fields(1).Value(), q.Fields(2).AsString() == QLatin1String("A")};
}

Variant ObjetoCustoDoBem(const Variant& idBem)
{
    const Variant v = payables::ValorSql(QStringLiteral("SELECT /*PRG# 5049*/ CODIGO_OBJETO_CUSTO FROM TORKA_FIS.BEM WHERE ID_BEM = :BEM"),
                                         {{"BEM", idBem}});
    return v.isNull() ? Variant(0) : v;
}

bool MaterialCombustivel(const Variant& material, const Variant& empresa)
{
    return payables::ExisteSql(QStringLiteral("SELECT /*PRG #1757 */ 1 FROM TORKA_MAT.MATERIAL M JOIN TORKA_FRO.PARAMETRO_EMPRESA P "
                                              "ON P.CODIGO_GRUPO_COMBUSTIVEL = M.CODIGO_GRUPO AND P.CODIGO_FAMILIA_COMBUSTIVEL = "
                                              "M.CODIGO_FAMILIA WHERE M.CODIGO_MATERIAL = :MATERIAL AND P.CODIGO_EMPRESA = :EMPRESA"),
                               {{"MATERIAL", material}, {"EMPRESA", empresa}});
}

bool InformaEquipamento(const Variant& categoria)
{
    return payables::ValorSql(QStringLiteral("SELECT /*PRG# 6776*/ NVL(INFORMAR_EQUIPAMENTO_ITEM, 0) FROM "
                                             "TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :CATEGORIA"),
                               {{"CATEGORIA", categoria}})
               .AsInteger() == 1;
}

QString SqlBuscaBem()
{
    return ComGrupo("SELECT /*PRG# 5049*/ \"Descrição\", \"Código\", \"Placa\" FROM (SELECT SUBSTR(B.DESCRICAO, 1, 40) \"Descrição\", "
                    "B.CODIGO_BEM \"Código\", E.PLACA \"Placa\" FROM TORKA_FIS.BEM B JOIN TORKA_FRO.EQUIPAMENTO E ON E.ID_BEM = "
                    "B.ID_BEM WHERE E.ATIVO_INATIVO = 'A' AND UPPER(B.DESCRICAO) LIKE :WORDSEARCH AND B.CODIGO_EMPRESA IN {GRUPO} "
                    "UNION ALL SELECT SUBSTR(B.DESCRICAO, 1, 40), B.CODIGO_BEM, NULL FROM TORKA_FIS.BEM B JOIN "
                    "TORKA_MAN.OBJETO_INDUSTRIA I ON I.ID_BEM = B.ID_BEM WHERE UPPER(B.DESCRICAO) LIKE :WORDSEARCH AND "
                    "B.CODIGO_EMPRESA IN {GRUPO}) ORDER BY 1");
}

} // namespace torka::purchasing::item_editor
