#include "purchasing/invoices/items/ContaEmpenho.h"

#include "platform/db/Query.h"
#include "platform/db/Dataset.h"

namespace torka::purchasing::items {

namespace {

// The accounts of the invoice's company and of the companies it is a branch of.
const char* const kEscopo = "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                            "FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

} // namespace

QString EscopoContas() { return QLatin1String(kEscopo); }

namespace {

QString Sql(const char* texto)
{
    return QString::fromUtf8(texto)
        .replace(QLatin1String("{ESCOPO}"), QLatin1String(kEscopo))
        .replace(QLatin1String("{FOLHA}"), QLatin1String("TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"))
        .replace(QLatin1String("{PERMITIDOS}"), ObjetosPermitidos());
}

} // namespace

QString SqlBuscaEmpenho(bool unificado)
{
    if (unificado)
        return Sql("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\" FROM "
                   "TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO LEFT JOIN "
                   "TORKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = C.CODIGO_GRUPO_EMPENHO WHERE NVL(E.ATIVO, 0) = 1 "
                   "AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I') AND {FOLHA} AND {ESCOPO}");
    return Sql("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" FROM "
               "TORKA_GER.EMPENHO E JOIN TORKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
               "JOIN TORKA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO WHERE NVL(E.ATIVO, 0) = 1 "
               "AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I') AND EC.CODIGO_EMPRESA = :EMPRESA "
               "AND EC.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}");
}

QString SqlBuscaObjetoCusto(bool unificado, bool restritoConta)
{
    QString sql = Sql("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TORKA_GER.OBJETO_CUSTO O "
                      "WHERE NVL(O.ATIVO, 0) = 1 AND O.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}");
    if (!unificado)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO "
                              "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
    else if (restritoConta)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = "
                              ":CONTA AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
    return sql;
}


QString ObjetosPermitidos()
{
    return QStringLiteral("(SELECT OCF.CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF "
                          "JOIN TORKA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO WHERE F.USERNAME = USER)");
}

FatosConta LeFatosConta(const Variant& empenho, const Variant& empresa)
{
    FatosConta f;
    if (empenho.isNull() || empenho.AsString().trimmed().isEmpty())
        return f;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, NVL(C.POSSUI_CENTRO_CUSTO, 0), (SELECT COUNT(*) FROM "
                                   "TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) "
                                   "FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :EMPENHO AND ") +
                    QLatin1String(kEscopo) + QStringLiteral(" ORDER BY C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("EMPENHO")).SetValue(empenho);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    if (q.Eof())
        return f;
    f.codigoContaContabil = q.Fields(0).Value();
    f.conta = q.Fields(1).Value();
    f.possuiCentroCusto = q.Fields(2).AsInteger();
    f.possuiObjetoCusto = q.Fields(3).AsInteger();
    if (f.possuiObjetoCusto == 1) {
        db::Query o;
        o.SQL().SetText(QStringLiteral("SELECT X.CODIGO_OBJETO_CUSTO, O.DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
                                       "LEFT JOIN TORKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO "
                                       "WHERE X.CODIGO_CONTA_CONTABIL = :CONTA"));
        o.ParamByName(QStringLiteral("CONTA")).SetValue(f.codigoContaContabil);
        o.Open();
        f.objetoCusto = o.Fields(0).Value();
        f.descricaoObjeto = o.Fields(1).Value();
    }
    return f;
}

bool AplicaRegraConta(db::Dataset& linha, const FatosConta& fatos)
{
    if (linha.State() != db::DataSetState::Edit && linha.State() != db::DataSetState::Insert)
        linha.Edit();
    db::Field& objeto = linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // The invoice header keeps no description column.
    db::Field* descricao = linha.FindField(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    if (fatos.possuiCentroCusto == 1 && fatos.possuiObjetoCusto == 1) {
        objeto.SetValue(fatos.objetoCusto);
        if (descricao)
            descricao->SetValue(fatos.descricaoObjeto);
        return true;
    }
    if (fatos.possuiCentroCusto != 0)
        return false;
    if (!objeto.IsNull())
        objeto.Clear();
    if (descricao && !descricao->IsNull())
        descricao->Clear();
    return true;
}

std::optional<ContaDoEmpenho> LeContaDoEmpenho(const Variant& empenho, const Variant& empresa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_CENTRO_CUSTO, 0), (SELECT COUNT(*) FROM "
                                   "TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) "
                                   "FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :EMPENHO AND ") +
                    QLatin1String(kEscopo) + QStringLiteral(" ORDER BY C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("EMPENHO")).SetValue(empenho);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return ContaDoEmpenho{q.Fields(0).AsFloat(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()};
}

bool ObjetoPermitidoNaConta(double codigoConta, const Variant& objeto)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X JOIN TORKA_GER.OBJETO_CUSTO O "
                                   "ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO WHERE X.CODIGO_CONTA_CONTABIL = :CONTA "
                                   "AND X.CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(O.ATIVO, 0) = 1"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(codigoConta);
    q.ParamByName(QStringLiteral("OBJETO")).SetValue(objeto);
    q.Open();
    return !q.Eof();
}

bool EmpenhoContaValida(const Variant& empenho, const Variant& empresa, bool grupoDespesa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO ") +
                    (grupoDespesa ? QStringLiteral("JOIN TORKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                                                   "AND G.TIPO IN ('D', 'I') ")
                                  : QString()) +
                    QStringLiteral("WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 "
                                   "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND ") +
                    QLatin1String(kEscopo));
    q.ParamByName(QStringLiteral("EMPENHO")).SetValue(empenho);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    return !q.Eof();
}

} // namespace torka::purchasing::items
