/*
 * Decides whether an invoice's distribution rows may be added, changed, deleted, posted and
 * closed, and answers with nothing to accept or with the first refusal met. The date, balance,
 * rights and total checks work on their arguments alone; the row and field checks query the
 * database and also write accounts or descriptions into the row. The flag unificado splits these:
 * in the unified chart the commitment number is the account number, while in the separate chart
 * DerivaConta finds the account and writes CONTA, which ChecaConta then reads, so that order
 * matters.
 */
#include "purchasing/invoices/distribution/RegrasDistribuicao.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/items/ContaEmpenho.h"

#include <cmath>
#include <utility>

namespace torka::purchasing::distribution {

namespace {

using Parametros = std::initializer_list<std::pair<const char*, Variant>>;

// {ESCOPO}: the account scope of C; {FOLHA}: C is a leaf; {PERMITIDOS}: the user's cost objects.
QString Sql(const char* texto)
{
    // The scope and leaf fragments refer to the account table as C, so a statement that uses them
    // must give it that alias. They are expanded before Abre looks for parameter names, so it sees
    // those the fragments bring along.
    return QString::fromUtf8(texto)
        .replace(QLatin1String("{ESCOPO}"), items::EscopoContas())
        .replace(QLatin1String("{FOLHA}"), QLatin1String("TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"))
        .replace(QLatin1String("{PERMITIDOS}"), items::ObjetosPermitidos());
}

// The statement opened with the values it names; the caller reads its first row.
void Abre(db::Query& q, const QString& sql, Parametros valores)
{
    q.SQL().SetText(sql);
    // Binds only the names present in the text, so one list of values can serve several
    // statements. The test is a plain substring match: a name that begins another parameter's name
    // would match as well.
    for (const auto& [nome, valor] : valores)
        if (sql.contains(QLatin1Char(':') + QLatin1String(nome)))
            q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
}

// Only the presence of a first row counts, which is why the statements passed here select a
// constant 1.
bool Existe(const QString& sql, Parametros valores)
{
    db::Query q;
    Abre(q, sql, valores);
    return !q.Eof();
}

// Text made only of spaces counts as empty, just as null does.
bool Vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }

Variant Valor(db::Dataset& linha, const char* campo) { return linha.FieldByName(QLatin1String(campo)).Value(); }

// Compares the null state as well as the text, so null and an empty string count as different; a
// field that already holds the value is not set again.
void Poe(db::Dataset& linha, const char* campo, const Variant& valor)
{
    db::Field& f = linha.FieldByName(QLatin1String(campo));
    if (f.IsNull() != valor.isNull() || f.AsString() != valor.AsString())
        f.SetValue(valor);
}

RecusaDistribuicao Aviso(const char* texto, CampoDistribuicao campo)
{
    return {QString::fromUtf8(texto), TipoRecusa::Aviso, campo};
}
RecusaDistribuicao Erro(const char* texto, CampoDistribuicao campo) { return {QString::fromUtf8(texto), TipoRecusa::Erro, campo}; }

// Amounts are compared as whole cents, so binary noise in the doubles cannot turn equal amounts
// into different ones.
long long Centavos(double v) { return std::llround(v * 100.0); }

// The commitment is the number of a leaf account of the scope.
bool ContaFolha(const Variant& empenho, const Variant& empresa)
{
    return Existe(Sql("SELECT /*PRG# 8781*/ 1 FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :EMPENHO AND {FOLHA} AND {ESCOPO}"),
                  {{"EMPENHO", empenho}, {"EMPRESA", empresa}});
}

} // namespace

// Compares days without the time: an entry at any hour of the cost system's own day passes, one at
// 23:59 the day before is refused. With either date null there is nothing to compare and the check
// passes.
Recusa ChecaDataCusto(const Variant& dataSistemaCusto, const Variant& dataEntrada)
{
    if (dataSistemaCusto.isNull() || dataEntrada.isNull())
        return std::nullopt;
    if (dataSistemaCusto.AsDateTime().datePart() > dataEntrada.AsDateTime().datePart())
        return Aviso("Data de Entrada menor que a Data do Sistema de Custo!!!", CampoDistribuicao::Nenhum);
    return std::nullopt;
}

// Both conditions are needed: an invoice whose balance is zero because nothing has been
// distributed, such as one of value 0.00, must not be told that its balance is used up.
Recusa ChecaSaldo(double aDistribuir, double distribuido)
{
    if (Centavos(aDistribuir) == 0 && Centavos(distribuido) > 0)
        return Aviso("Não há mais Saldo a ser Distribuído!!!", CampoDistribuicao::Nenhum);
    return std::nullopt;
}

DireitosDistribuicao LeDireitosDistribuicao()
{
    db::Query q;
    Abre(q, QStringLiteral("SELECT /*PRG# 6774*/ PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO FROM TORKA_RH.FUNCIONARIO "
                           "WHERE USERNAME = USER"),
         {});
    DireitosDistribuicao d;
    // Without an employee row the defaults stand, and since permiteAlterarExcluir is false among
    // them, ChecaDireitos refuses both actions.
    if (q.Eof())
        return d;
    d.funcionario = true;
    // Null is read in opposite ways in these two columns: here it denies the right, while in
    // ALTERAR_DISTRIBUICAO it grants it and only a stored 0 takes it away.
    d.permiteAlterarExcluir = !q.Fields(0).IsNull() && q.Fields(0).AsFloat() != 0;
    d.alteraTitulosAprovados = q.Fields(1).IsNull() || q.Fields(1).AsFloat() != 0;
    return d;
}

Recusa ChecaDireitos(const DireitosDistribuicao& d, bool aprovacaoPagamento, const std::vector<TituloNota>& titulos, bool excluir)
{
    const QString acao = excluir ? QStringLiteral("excluir") : QStringLiteral("alterar");
    if (!d.permiteAlterarExcluir)
        return RecusaDistribuicao{QStringLiteral("Usuário não possui permissão para ") + acao + QStringLiteral(" a Distribuição Financeira !"),
                                  TipoRecusa::Informacao, CampoDistribuicao::Nenhum};
    // The titles matter only when payments go through approval and the user lacks the right over
    // approved ones; otherwise the list is not looked at.
    if (!aprovacaoPagamento || !d.funcionario || d.alteraTitulosAprovados)
        return std::nullopt;
    // One title in state A or V with an origin other than P is enough to refuse, whatever the
    // state of the others.
    for (const TituloNota& t : titulos)
        if ((t.situacaoAprovacao == QLatin1String("A") || t.situacaoAprovacao == QLatin1String("V")) && t.origem != QLatin1String("P"))
            return RecusaDistribuicao{QStringLiteral("Usuário não possui permissão para ") + acao +
                                          QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                                      TipoRecusa::Informacao, CampoDistribuicao::Nenhum};
    return std::nullopt;
}

// The match is on the commitment alone, so a distribution row counts as coming from the item even
// if its cost object differs from the item's.
bool LinhaVemDoItem(double nota, const Variant& empenho)
{
    return Existe(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE "
                                 "O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.CODIGO_EMPENHO = :EMPENHO"),
                  {{"NOTA", nota}, {"EMPENHO", empenho}});
}

// Runs from the pair of codes to the commitment's group, then the account, then the unified
// chart's account rule, and stops at the first refusal. The row is written along the way, so a
// late refusal can leave CONTA and CODIGO_CONTA_CONTABIL already changed.
Recusa ChecaLinha(db::Dataset& linha, const ContextoDistribuicao& c, bool* objetoTravado)
{
    const Variant empenho = Valor(linha, "CODIGO_EMPENHO");
    const Variant objeto = Valor(linha, "CODIGO_OBJETO_CUSTO");
    // An initializer_list does not own its elements; they live as long as p, so it may be passed
    // down to the queries but not kept after this function returns.
    const Parametros p = {{"EMPENHO", empenho}, {"OBJETO", objeto}, {"EMPRESA", c.empresa}};
    // Pair and group are judged only when both codes are filled; a row lacking either skips this
    // block.
    if (!Vazio(empenho) && !Vazio(objeto)) {
        if (!c.unificado) {
            // In the separate chart the pair must be configured for the invoice's company, and the
            // cost object must be among those the user may use.
            if (!Existe(Sql("SELECT /*PRG# 8781*/ 1 FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO "
                            "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO "
                            "AND EC.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}"),
                        p))
                return Aviso("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", CampoDistribuicao::ObjetoCusto);
        } else {
            const bool permitido = Existe(Sql("SELECT /*PRG# 8781*/ 1 FROM TORKA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = "
                                              ":OBJETO AND NVL(O.ATIVO, 0) = 1 AND O.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}"),
                                          p) &&
                                   ContaFolha(empenho, c.empresa);
            // A failed test refuses only when possuiObjetoCusto is above 1. With 0 or 1 the row
            // goes on, and for 1 the account rule further down may still demand a permitted cost
            // object.
            if (!permitido && items::LeFatosConta(empenho, c.empresa).possuiObjetoCusto > 1)
                return Aviso("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!",
                             CampoDistribuicao::ObjetoCusto);
        }
        // The group of the commitment, or under the unified chart the group of its account.
        if (!Existe(Sql("SELECT /*PRG# 8781*/ 1 FROM TORKA_GER.EMPENHO E LEFT JOIN TORKA_FIS.CONTA_CONTABIL C ON "
                        "C.CONTA = E.CODIGO_EMPENHO AND {ESCOPO} JOIN TORKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = "
                        "NVL(C.CODIGO_GRUPO_EMPENHO, E.CODIGO_GRUPO_EMPENHO) WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('D', 'I')"),
                    p))
            return Erro("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
                        CampoDistribuicao::Empenho);
    }
    if (Vazio(empenho))
        return std::nullopt;
    // Under the unified chart the commitment is the account.
    if (c.unificado)
        Poe(linha, "CONTA", empenho);
    const Variant conta = Valor(linha, "CONTA");
    // In the separate chart an empty CONTA is accepted, and CODIGO_CONTA_CONTABIL then stays as it
    // was.
    if (!Vazio(conta)) {
        db::Query q;
        // Having children is a selected column, not a filter, so an unknown account and one that
        // is not a leaf get different messages. If several accounts in scope share the number, the
        // one with the lowest code decides.
        Abre(q,
             Sql("SELECT /*PRG# 8781*/ C.CODIGO_CONTA_CONTABIL, TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
                 "FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND {ESCOPO} ORDER BY C.CODIGO_CONTA_CONTABIL"),
             {{"CONTA", conta}, {"EMPRESA", c.empresa}});
        if (q.Eof())
            return Erro("Conta Contábil inválida !", CampoDistribuicao::Conta);
        if (q.Fields(1).AsInteger() == 1)
            return Erro("Conta Contábil não é do último nível !", CampoDistribuicao::Conta);
        Poe(linha, "CODIGO_CONTA_CONTABIL", q.Fields(0).Value());
    }
    // The remaining checks belong to the unified chart. A return here or earlier leaves
    // *objetoTravado untouched, so the caller must give it a starting value.
    if (!c.unificado)
        return std::nullopt;
    const items::FatosConta fatos = items::LeFatosConta(empenho, c.empresa);
    const bool travado = items::AplicaRegraConta(linha, fatos);
    if (objetoTravado)
        *objetoTravado = travado;
    // An account without cost centres takes no cost object, whatever it allows.
    if (fatos.possuiObjetoCusto >= 1 && fatos.possuiCentroCusto != 0) {
        // Read again rather than taken from objeto, because AplicaRegraConta has been handed the
        // row in between.
        const Variant objetoLinha = Valor(linha, "CODIGO_OBJETO_CUSTO");
        if (Vazio(objetoLinha) || !items::ObjetoPermitidoNaConta(fatos.codigoContaContabil.AsFloat(), objetoLinha))
            return Erro("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
                        CampoDistribuicao::ObjetoCusto);
    }
    if (!items::EmpenhoContaValida(empenho, c.empresa, false))
        return Erro("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                    "configurá-la no cadastro de Plano de Contas! ",
                    CampoDistribuicao::Empenho);
    return std::nullopt;
}

// Accepts a commitment that is active, financial and in a group of type D or I, then fills its
// description; a refusal leaves the description as it was.
Recusa ChecaEmpenho(db::Dataset& linha, const ContextoDistribuicao& c)
{
    // The account is derived first, so a bad account is reported before the commitment's own
    // faults. If none is found, the commitment is still checked and CONTA keeps its value.
    if (!c.unificado && DerivaConta(linha, c))
        if (auto r = ChecaConta(linha, c))
            return r;
    db::Query q;
    const Parametros p = {{"EMPENHO", Valor(linha, "CODIGO_EMPENHO")}, {"EMPRESA", c.empresa}};
    // The group comes from the account in the unified chart and from the commitment in the
    // separate one. Although the unified statement uses a LEFT JOIN, the condition on G.TIPO drops
    // accounts without a group. The separate statement also wants at least one configuration in
    // the company with a cost object the user may use.
    if (c.unificado)
        Abre(q,
             Sql("SELECT /*PRG# 8781*/ E.DESCRICAO FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = "
                 "E.CODIGO_EMPENHO LEFT JOIN TORKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = C.CODIGO_GRUPO_EMPENHO "
                 "WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 "
                 "AND G.TIPO IN ('D', 'I') AND {FOLHA} AND {ESCOPO}"),
             p);
    else
        Abre(q,
             Sql("SELECT /*PRG# 8781*/ E.DESCRICAO FROM TORKA_GER.EMPENHO E JOIN TORKA_GER.GRUPO_EMPENHO G ON "
                 "G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND NVL(E.ATIVO, 0) = 1 "
                 "AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I') AND EXISTS (SELECT 1 FROM "
                 "TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA "
                 "AND EC.CODIGO_OBJETO_CUSTO IN {PERMITIDOS})"),
             p);
    // All conditions sit in one statement, so an empty result does not tell which one failed, and
    // the messages list the possible causes.
    if (q.Eof())
        return c.unificado ? Aviso("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                   "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!",
                                   CampoDistribuicao::Empenho)
                           : Aviso("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                   "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
                                   CampoDistribuicao::Empenho);
    Poe(linha, "DESCRICAO_EMPENHO", q.Fields(0).Value());
    return std::nullopt;
}

// Starts from the cost objects the user may use and narrows them by chart. ATIVO is selected
// instead of filtered, so an inactive object gets its own message; null counts as inactive.
Recusa ChecaObjetoCusto(db::Dataset& linha, const ContextoDistribuicao& c)
{
    const Variant empenho = Valor(linha, "CODIGO_EMPENHO");
    QString sql = Sql("SELECT /*PRG# 8781*/ O.DESCRICAO, NVL(O.ATIVO, 0) FROM TORKA_GER.OBJETO_CUSTO O WHERE "
                      "O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}");
    Variant contaContabil;
    if (!c.unificado) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO "
                              "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
    } else {
        const items::FatosConta fatos = items::LeFatosConta(empenho, c.empresa);
        // Only above 1 must the cost object be listed for the account: with 1, every cost object
        // the user may use passes this step, with 2 only those linked to it.
        if (fatos.possuiObjetoCusto > 1) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE "
                                  "X.CODIGO_CONTA_CONTABIL = :CONTA AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)");
            contaContabil = fatos.codigoContaContabil;
        }
    }
    db::Query q;
    // CONTA is null unless the account filter was added; without that filter the text has no such
    // parameter and Abre leaves the value out.
    Abre(q, sql, {{"OBJETO", Valor(linha, "CODIGO_OBJETO_CUSTO")}, {"EMPENHO", empenho}, {"EMPRESA", c.empresa}, {"CONTA", contaContabil}});
    if (q.Eof())
        return Aviso("Objeto Custo não cadastrado ou não permitido para o usuário!", CampoDistribuicao::ObjetoCusto);
    if (q.Fields(1).AsInteger() != 1)
        return Aviso("Objeto de Custo não esta Ativo!!", CampoDistribuicao::ObjetoCusto);
    Poe(linha, "DESCRICAO_OBJETO_CUSTO", q.Fields(0).Value());
    // The account can depend on the cost object through the configuration, so it is derived again
    // once the object is accepted.
    if (!c.unificado && DerivaConta(linha, c))
        return ChecaConta(linha, c);
    return std::nullopt;
}

// Looks the account up by the number in CONTA and fills both its code and its description. A null
// ATIVA counts as active, unlike the null ATIVO of a cost object; among several matches the lowest
// code is taken.
Recusa ChecaConta(db::Dataset& linha, const ContextoDistribuicao& c)
{
    db::Query q;
    Abre(q,
         Sql("SELECT /*PRG# 8781*/ C.CODIGO_CONTA_CONTABIL, C.DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA "
             "AND NVL(C.ATIVA, 1) = 1 AND {FOLHA} AND {ESCOPO} ORDER BY C.CODIGO_CONTA_CONTABIL"),
         {{"CONTA", Valor(linha, "CONTA")}, {"EMPRESA", c.empresa}});
    if (q.Eof())
        return Aviso("Conta contábil não cadastrada ou inativa!", CampoDistribuicao::Conta);
    Poe(linha, "CODIGO_CONTA_CONTABIL", q.Fields(0).Value());
    Poe(linha, "DESCRICAO_CONTA_CONTABIL", q.Fields(1).Value());
    return std::nullopt;
}

// Ranks three sources by ORDEM and takes the first row, so a commitment with its own account uses
// it even if another account bears the commitment's number. The configuration counts only while
// the commitment has no account of its own, and matches nothing when the cost object is null. This
// sets CONTA alone; the callers run ChecaConta next for the code and description.
bool DerivaConta(db::Dataset& linha, const ContextoDistribuicao& c)
{
    db::Query q;
    Abre(q,
         Sql("SELECT /*PRG# 8781*/ CONTA FROM (SELECT 1 ORDEM, C.CONTA FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C "
             "ON C.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL WHERE E.CODIGO_EMPENHO = :EMPENHO "
             "UNION ALL SELECT 2 ORDEM, C.CONTA FROM TORKA_GER.EMPENHO_CONTA EC JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = "
             "EC.CODIGO_EMPENHO JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL WHERE "
             "EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO AND "
             "E.CODIGO_CONTA_CONTABIL IS NULL "
             "UNION ALL SELECT 3 ORDEM, C.CONTA FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :EMPENHO AND {ESCOPO}) "
             "ORDER BY ORDEM"),
         {{"EMPENHO", Valor(linha, "CODIGO_EMPENHO")}, {"OBJETO", Valor(linha, "CODIGO_OBJETO_CUSTO")}, {"EMPRESA", c.empresa}});
    if (q.Eof() || q.Fields(0).IsNull())
        return false;
    Poe(linha, "CONTA", q.Fields(0).Value());
    return true;
}

Recusa ChecaTotalDistribuicao(double valorTotal, double difMercadoria, double distribuido)
{
    // The item changes are added before rounding: 1000.00 plus 50.00 passes against 1050.00
    // distributed, while 1049.99 is refused for a single cent.
    if (Centavos(valorTotal + difMercadoria) == Centavos(distribuido))
        return std::nullopt;
    const QString formato = QStringLiteral("#,###,##0.00");
    return RecusaDistribuicao{QStringLiteral("O total do rateio custo ( ") + FormatFloat(formato, distribuido) +
                                  QStringLiteral(" ) não confere com o \r\nvalor da nota ( ") + FormatFloat(formato, valorTotal) +
                                  QStringLiteral(" ) !"),
                              TipoRecusa::Erro, CampoDistribuicao::Grade};
}

// Uses the same conditions as ChecaConta (active, leaf, in scope), so the search offers accounts
// that the check accepts.
QString SqlBuscaConta()
{
    return Sql("SELECT /*PRG# 8781*/ C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\" FROM "
               "TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) = 1 AND {FOLHA} AND {ESCOPO} ORDER BY C.CLASSIFICACAO");
}

// Has no fragment to expand, so it skips Sql, and it names no parameter. Tables without items are
// listed too, though INCLUIR_NOTA_ENTRADA_CUSTO refuses them.
QString SqlBuscaTabela()
{
    return QStringLiteral("SELECT /*PRG #1754*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM TORKA_GER.TABELA_RATEIO");
}

} // namespace torka::purchasing::distribution
