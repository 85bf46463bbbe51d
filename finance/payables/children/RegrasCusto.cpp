/*
 * Decides whether a cost line of a payable title may be stored, whether the user may touch the
 * distribution at all, and whether the stored lines cover the title. Callers take a snapshot of
 * the title with TituloDaLinha and of the settings with ConfiguracaoCusto::Le, then hand both to
 * the rules. VerificaLinhaCusto chains the checks of the chart in use with the shared ones and
 * stops at the first refusal. An empty optional means go ahead. The statements here only select,
 * but VerificaLinhaCusto also changes the line it is given, so the caller must store that same
 * line afterwards.
 */
#include "finance/payables/children/RegrasCusto.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

namespace torka::payables {

namespace {

// A Null column becomes an invalid QDate, which the rules test with isValid before they use the
// date.
QDate Dia(const db::Query& q, const char* campo)
{
    const db::Field& f = q.FieldByName(QLatin1String(campo));
    return f.IsNull() ? QDate() : f.AsDateTime().toQDate();
}

// A line without an object is looked up as object 0, because an SQL comparison with NULL would
// never match. The link tables therefore need a row for object 0 if an account is to be accepted
// without one.
Variant Objeto(const LinhaCusto& linha) { return linha.objeto.isNull() ? Variant(0) : linha.objeto; }

// The user's cost objects: OBJETO_CUSTO_FUNCIONARIO of the employee whose USERNAME is the
// database user.
const char* const kObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, TORKA_RH.FUNCIONARIO F "
    "WHERE F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND F.USERNAME = USER";

// With a Null object the extra condition is left out, and the question becomes whether any of the
// user's objects is linked to the account in this company.
bool ObjetoDoUsuarioNoEmpenho(const Variant& empenho, const Variant& objeto, int empresa)
{
    return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO "
                                    "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO IN (%1) %2")
                         .arg(QLatin1String(kObjetosDoUsuario),
                              objeto.isNull() ? QString() : QStringLiteral("AND EC.CODIGO_OBJETO_CUSTO = :OBJETO")),
                     {{"EMPENHO", empenho}, {"EMPRESA", empresa}, {"OBJETO", objeto}});
}

bool UsuarioTemObjetoAtivo()
{
    return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (%1)")
                         .arg(QLatin1String(kObjetosDoUsuario)));
}

bool ObjetoAtivoDoUsuario(const Variant& objeto)
{
    return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO "
                                    "AND O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (%1)")
                         .arg(QLatin1String(kObjetosDoUsuario)),
                     {{"OBJETO", objeto}});
}

// The company plays no part here; ChecaContaUnificada tests it later.
bool EmpenhoTemContaContabil(const Variant& empenho)
{
    return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO E, TORKA_FIS.CONTA_CONTABIL C "
                                    "WHERE E.CODIGO_EMPENHO = :EMPENHO AND C.CONTA = E.CODIGO_EMPENHO"),
                     {{"EMPENHO", empenho}});
}

// The object is allowed on a ledger account numbered as the account.
bool ObjetoPermitidoNaConta(const Variant& empenho, const Variant& objeto)
{
    return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO, TORKA_FIS.CONTA_CONTABIL C "
                                    "WHERE C.CODIGO_CONTA_CONTABIL = CCO.CODIGO_CONTA_CONTABIL AND C.CONTA = :EMPENHO "
                                    "AND CCO.CODIGO_OBJETO_CUSTO = :OBJETO"),
                     {{"EMPENHO", empenho}, {"OBJETO", objeto}});
}

bool GrupoDespesaOuNaoOperacional(const Variant& empenho)
{
    return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G "
                                    "WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                                    "AND G.TIPO IN ('D', 'I')"),
                     {{"EMPENHO", empenho}});
}

// The messages carry accents, so they are decoded as UTF-8; read as Latin-1, each accented letter
// would turn into two wrong characters.
std::optional<Recusa> Aviso(const char* texto) { return Recusa{QString::fromUtf8(texto), ui::MsgDlgType::Warning}; }
std::optional<Recusa> Erro(const char* texto) { return Recusa{QString::fromUtf8(texto), ui::MsgDlgType::Error}; }

// Checks 1 to 4 of the classic chart.
std::optional<Recusa> ChecaUsuarioClassico(const TituloCusto& t, const LinhaCusto& l, const ConfiguracaoCusto& c)
{
    const bool temObjeto = !l.objeto.isNull();
    // The Null object asks only for some link between the user and the account; the next check
    // narrows it to the line's own object.
    if (!c.metodoC && !ObjetoDoUsuarioNoEmpenho(l.empenho, Variant(), t.empresa))
        return Aviso("Empenho Inexistente ou não permitido para o usuário!");
    if (!c.metodoC && temObjeto && !ObjetoDoUsuarioNoEmpenho(l.empenho, l.objeto, t.empresa))
        return Aviso("Objeto Custo Inexistente ou não permitido para o usuário!");
    // This check does not depend on the user and also runs under METODO_C. It is the one that
    // demands an active, financial budget item linked to exactly this object, or to object 0 when
    // the line has none.
    if (!ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC, TORKA_GER.EMPENHO E "
                                  "WHERE E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO AND EC.CODIGO_EMPENHO = :EMPENHO "
                                  "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO "
                                  "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
                   {{"EMPENHO", l.empenho}, {"EMPRESA", t.empresa}, {"OBJETO", Objeto(l)}}))
        return Aviso("Empenho não cadastrado ou não permitido para o objeto de custo!");
    // Also made under METODO_C, so a line with an object is still matched against the user's
    // objects there. Without METODO_C the same query has already passed above.
    if (temObjeto && !ObjetoDoUsuarioNoEmpenho(l.empenho, l.objeto, t.empresa))
        return Aviso("Objeto Custo não cadastrado ou não permitido para o usuário!");
    return std::nullopt;
}

// Checks 1 to 4 of the unified chart: made only when the ledger account allows more than one
// cost object (with one or none the account decides the object itself).
std::optional<Recusa> ChecaUsuarioUnificado(const LinhaCusto& l, const ConfiguracaoCusto& c, int objetosDaConta)
{
    if (objetosDaConta <= 1)
        return std::nullopt;
    const bool temObjeto = !l.objeto.isNull();
    // The two halves are independent: the user must have some active object, and a ledger account
    // must carry the account's number. Neither ties the user to this account.
    if (!c.metodoC && !(UsuarioTemObjetoAtivo() && EmpenhoTemContaContabil(l.empenho)))
        return Aviso("Conta Contábil Inexistente ou não permitida para o usuário!");
    if (!c.metodoC && temObjeto && !(ObjetoAtivoDoUsuario(l.objeto) && ObjetoPermitidoNaConta(l.empenho, l.objeto)))
        return Aviso("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                     "verifique no Plano de Contas Unificado, aba Objeto Custo!");
    // The account allows several objects at this point, so a line that names none is refused
    // unless object 0 is among them.
    if (!ObjetoPermitidoNaConta(l.empenho, Objeto(l)))
        return Aviso("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    if (temObjeto && !(ObjetoAtivoDoUsuario(l.objeto) && EmpenhoTemContaContabil(l.empenho)))
        return Aviso("Objeto Custo não cadastrado ou não permitido para o usuário!");
    return std::nullopt;
}

// The ledger account decides the line's object (verifica_conta_contabil): its one object when
// it has a cost centre and allows exactly one; none when it has no cost centre or there is no
// account; otherwise the line keeps what the user chose.
void ObjetoDecididoPelaConta(const ContaContabilEmpenho& conta, LinhaCusto& l)
{
    // An account with a cost centre and three allowed objects meets neither condition, and the
    // user's choice stays. An account that was not found has possuiCentroCusto 0 by default and so
    // falls into the second branch.
    if (conta.possuiCentroCusto == 1 && conta.possuiObjetoCusto == 1)
        l.objeto = conta.objetoUnico;
    else if (conta.possuiCentroCusto == 0)
        l.objeto = Variant();
}

// Check 7, the unified chart's account rules.
std::optional<Recusa> ChecaContaUnificada(const TituloCusto& t, LinhaCusto& l)
{
    const ContaContabilEmpenho conta = ContaDoEmpenho(l.empenho, t.empresa);
    // Must come before the object is tested, so that an object filled in by the account is the one
    // checked. The line keeps this change even when a later check refuses it.
    ObjetoDecididoPelaConta(conta, l);
    // The link is looked up by the ledger account's own code, not by its number as in
    // ObjetoPermitidoNaConta. A Null object is refused without running the query.
    if (conta.possuiObjetoCusto >= 1 &&
        !(!l.objeto.isNull() &&
          ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.OBJETO_CUSTO O, TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO "
                                   "WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1 "
                                   "AND CCO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND CCO.CODIGO_CONTA_CONTABIL = :CONTA"),
                    {{"OBJETO", l.objeto}, {"CONTA", conta.codigoContaContabil}})))
        return Erro("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    if (conta.possuiCentroCusto == 0)
        l.objeto = Variant();
    // These are the same conditions as in the unified statement of PesquisaEmpenhos. Change both
    // together, or the search will offer accounts that are refused here.
    if (!l.empenho.isNull() &&
        !ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G, TORKA_FIS.CONTA_CONTABIL C "
                                  "WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                                  "AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') "
                                  "AND C.CONTA = E.CODIGO_EMPENHO "
                                  "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                                  "     (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                                  "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                   {{"EMPENHO", l.empenho}, {"EMPRESA", t.empresa}}))
        return Erro("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro "
                    "de Plano de Contas! ");
    return std::nullopt;
}

} // namespace

// Reads the row the query stands on and copies it into plain values, so later edits of the dataset
// do not reach the rules. Take a new snapshot after the title changes.
TituloCusto TituloDaLinha(const db::Query& q)
{
    auto f = [&q](const char* c) -> const db::Field& { return q.FieldByName(QLatin1String(c)); };
    TituloCusto t;
    t.chave = f("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    t.empresa = f("CODIGO_EMPRESA").AsInteger();
    t.empresaLocal = f("CODIGO_EMPRESA_LOCAL").Value();
    t.especie = f("CODIGO_ESPECIE").AsString();
    t.valor = f("VALOR").AsFloat();
    t.emissao = Dia(q, "DATA_EMISSAO");
    t.vencimento = Dia(q, "DATA_VENCIMENTO");
    t.baixa = Dia(q, "DATA_BAIXA");
    t.numero = f("NUMERO_TITULO").AsString();
    t.fornecedor = f("CODIGO_FORNECEDOR").AsFloat();
    t.origem = f("ORIGEM").AsString();
    t.situacaoAprovacao = f("SITUACAO_APROVACAO").AsString();
    t.notaEntrada = f("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    return t;
}

ConfiguracaoCusto ConfiguracaoCusto::Le()
{
    ConfiguracaoCusto c;
    c.planoUnificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).AsInteger() == 1;
    c.metodoC = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString() == QLatin1String("METODO_C");
    c.aprovacaoPagamento = RetornaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).AsInteger() == 1;
    // Without this setting the date stays invalid, which switches CustoGuiadoPelaNota off for
    // every title.
    const Variant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isNull())
        c.inicioCustoNota = inicio.AsDateTime().toQDate();
    return c;
}

ContaContabilEmpenho ContaDoEmpenho(const Variant& empenho, int empresa)
{
    ContaContabilEmpenho r;
    db::Query q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The ORDER BY makes the choice repeatable when several ledger accounts share the number: the
    // one with the lowest code wins. The count and the lowest object come along in the same row.
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG #4046*/ C.CODIGO_CONTA_CONTABIL, C.CONTA, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
        "  (SELECT COUNT(*) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO WHERE CCO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
        "  (SELECT MIN(CCO.CODIGO_OBJETO_CUSTO) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO WHERE CCO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) OBJETO\n"
        "FROM TORKA_GER.EMPENHO E, TORKA_FIS.CONTA_CONTABIL C\n"
        "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND C.CONTA = E.CODIGO_EMPENHO\n"
        "  AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN\n"
        "       (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
        "ORDER BY C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(empenho);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    q.Open();
    // With no row the defaults stand: no cost centre and no objects. ChecaUsuarioUnificado then
    // skips its checks, and it is left to ChecaContaUnificada to refuse the account.
    if (q.Eof())
        return r;
    r.encontrada = true;
    r.codigoContaContabil = q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value();
    r.conta = q.FieldByName(QStringLiteral("CONTA")).Value();
    r.possuiCentroCusto = q.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger();
    r.possuiObjetoCusto = q.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
    // MIN is the account's sole object only when the count is one. With objects 10, 20 and 30 it
    // would yield 10, a choice the account does not make, so the field is left Null.
    if (r.possuiObjetoCusto == 1) {
        r.objetoUnico = q.FieldByName(QStringLiteral("OBJETO")).Value();
        r.descricaoObjetoUnico = ValorSql(QStringLiteral("SELECT DESCRICAO FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O"),
                                          {{"O", r.objetoUnico}})
                                     .AsString();
    }
    return r;
}

std::optional<Recusa> PermiteAlterarDistribuicao(const TituloCusto& titulo, OperacaoCusto operacao,
                                                 const ConfiguracaoCusto& config)
{
    // Indexed by the value of OperacaoCusto, so the words must stay in the order of the enum.
    static const char* const kPalavras[] = {"adicionar", "alterar", "excluir"};
    const QString palavra = QLatin1String(kPalavras[static_cast<int>(operacao)]);
    db::Query q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO FROM TORKA_RH.FUNCIONARIO "
                                   "WHERE USERNAME = USER"));
    q.Open();
    // The first column governs all three operations, not just deletion. A database user without an
    // employee row is refused as well.
    if (q.Eof() || q.Fields(0).AsInteger() == 0)
        return Recusa{QStringLiteral("Usuário não possui permissão para ") + palavra + QStringLiteral(" a Distribuição Financeira !"),
                      ui::MsgDlgType::Information};
    const bool aprovadoOuVistado = titulo.situacaoAprovacao == QLatin1String("A") || titulo.situacaoAprovacao == QLatin1String("V");
    // The second right counts only when payment approval is configured, the title's approval
    // status is A or V, and its origin is not P.
    if (!config.aprovacaoPagamento || !aprovadoOuVistado || titulo.origem == QLatin1String("P"))
        return std::nullopt;
    // Only a stored 0 refuses; a Null right lets the user through.
    if (!q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 0)
        return Recusa{QStringLiteral("Usuário não possui permissão para ") + palavra +
                          QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                      ui::MsgDlgType::Information};
    return std::nullopt;
}

bool CustoGuiadoPelaNota(const TituloCusto& titulo, const ConfiguracaoCusto& config)
{
    // The validity test is essential: an invalid QDate compares as earlier than any real date, so
    // the final comparison would hold for every invoice. These tests also spare the query for
    // titles without an invoice.
    if (titulo.notaEntrada == 0 || titulo.origem != QLatin1String("M") || !config.inicioCustoNota.isValid())
        return false;
    db::Query q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT ORIGEM, DATA_ENTRADA FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(titulo.notaEntrada);
    q.Open();
    // The invoice must have origin M itself, besides the title, and must have an entry date.
    if (q.Eof() || q.Fields(0).AsString() != QLatin1String("M") || q.Fields(1).IsNull())
        return false;
    // The start day is included: an invoice entered on that day drives its title, one entered the
    // day before does not.
    return config.inicioCustoNota <= q.Fields(1).AsDateTime().toQDate();
}

Recusa RecusaNotaEntrada()
{
    return {QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas "
                           "de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"),
            ui::MsgDlgType::Error};
}

std::optional<int> PrazoMinimoNaoAtendido(const TituloCusto& t, const Variant& empenho)
{
    const Variant minimoLocal = ValorSql(QStringLiteral("SELECT DIAS_MINIMO_VENCIMENTO FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL"),
                                         {{"LOCAL", t.empresaLocal}});
    // The term is measured from the title's own dates, whether or not its collection place
    // has parameters: a missing row only means no minimum of the place's own.
    const int dias = t.emissao.isValid() && t.vencimento.isValid() ? static_cast<int>(t.emissao.daysTo(t.vencimento)) : 0;
    // A title with a settlement date is freed from the collection place's minimum, though the
    // account's own minimum can still set a limit below.
    int limite = t.baixa.isValid() ? 0 : minimoLocal.AsInteger();
    // The company comes from the stored title; NVL falls back to the snapshot's company when the
    // title has no stored row yet.
    const Variant minimoEmpenho = ValorSql(
        QStringLiteral("SELECT MIN(PE.DIAS_MINIMO_VENCIMENTO) FROM TORKA_FIN.PARAMETROS_EMPENHO PE, TORKA_FIN.PARAMETROS P "
                       "WHERE P.ID_PARAMETRO = PE.ID_PARAMETRO AND PE.CODIGO_EMPENHO = :EMPENHO AND P.CODIGO_EMPRESA = "
                       "NVL((SELECT T.CODIGO_EMPRESA FROM TORKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE), :EMPRESA)"),
        {{"EMPENHO", empenho}, {"CHAVE", t.chave}, {"EMPRESA", t.empresa}});
    // The account's minimum replaces the place's, even when it is smaller. With 10 days for the
    // place, an account minimum of 3 gives 3, 0 removes the limit, and a Null or negative one
    // leaves 10.
    if (!minimoEmpenho.isNull() && minimoEmpenho.AsInteger() >= 0)
        limite = minimoEmpenho.AsInteger();
    // Reaching the limit is enough: with a limit of 5, a term of 5 days passes and one of 4 does
    // not. A title lacking either date counts as 0 days and fails any positive limit.
    if (limite <= 0 || dias >= limite)
        return std::nullopt;
    // Asked only once the term has failed; any result other than 0 releases the title from the
    // minimum.
    if (VerificaLiberacaoVencimento(t.numero, RetornaUsuario().trimmed().toUpper(), t.empresa, t.fornecedor,
                                    DateTime::fromQDate(t.vencimento)) != 0)
        return std::nullopt;
    return limite;
}

std::optional<Recusa> VerificaLinhaCusto(const TituloCusto& t, LinhaCusto& l, const ConfiguracaoCusto& c)
{
    if (c.planoUnificado) {
        // The ledger account is read here just for its number of objects; ChecaContaUnificada
        // reads it again for the rest.
        if (auto r = ChecaUsuarioUnificado(l, c, ContaDoEmpenho(l.empenho, t.empresa).possuiObjetoCusto)) return r;
    } else if (auto r = ChecaUsuarioClassico(t, l, c)) {
        return r;
    }
    if (!GrupoDespesaOuNaoOperacional(l.empenho))
        return Erro("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");
    if (const auto dias = PrazoMinimoNaoAtendido(t, l.empenho))
        return Recusa{QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(*dias), ui::MsgDlgType::Information};
    // Of the checks, this is the only one that changes the line, setting or clearing its object.
    if (c.planoUnificado)
        if (auto r = ChecaContaUnificada(t, l)) return r;
    // A stored line whose account and object are unchanged passes, which is how amounts stay
    // editable on invoice-driven titles.
    if ((l.nova || l.contaAlterada) && CustoGuiadoPelaNota(t, c))
        return RecusaNotaEntrada();
    // Reached only after all checks have passed, so a refused line keeps its earlier history id.
    // An empty code clears the id, so that no old one remains behind.
    l.idHistorico = l.codigoHistorico.isNull()
                        ? Variant()
                        : ValorSql(QStringLiteral("SELECT ID_HISTORICO FROM TORKA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :C"),
                                   {{"C", l.codigoHistorico}});
    return std::nullopt;
}

std::optional<QString> VerificaRateio(const TituloCusto& t, bool aplica)
{
    // A title of value 0 is never held, whatever its species demands.
    if (!aplica || t.valor == 0)
        return std::nullopt;
    const Variant obrigatorio = ValorSql(QStringLiteral("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM TORKA_FIN.ESPECIE_TITULO "
                                                        "WHERE CODIGO_ESPECIE = :ESPECIE"),
                                         {{"ESPECIE", t.especie}});
    if (obrigatorio.AsInteger() != 1)
        return std::nullopt;
    // Sums what is in the table, so pending lines must be stored before this is called. NVL turns
    // a title without lines into 0, which then differs from its value and is reported.
    const double soma = ValorSql(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM TORKA_FIN.CUSTO_TITULO_PAGAR "
                                                "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                 {{"CHAVE", t.chave}})
                            .AsFloat();
    const QString mascara = QStringLiteral("##,###,###,##0.00");
    const QString textoSoma = FormatFloat(mascara, soma);
    const QString textoValor = FormatFloat(mascara, t.valor);
    // Comparing the texts ignores floating-point residue: 99.9999999 and 100 both read 100.00 and
    // agree, while 99.99 against 100.00 is refused.
    if (textoSoma == textoValor)
        return std::nullopt;
    return QStringLiteral("O total do rateio custo ( ") + textoSoma + QStringLiteral(" ) não confere com o \r\nvalor do título ( ") +
           textoValor + QStringLiteral(" ) !");
}

} // namespace torka::payables
