// TORKA_FIN.PKG_TITULO_RECEBER: the receivables package: the printed title number,
// the open and updated values of a title, the settlement transaction of its write-off
// and the nosso número of its boleto.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <string>

namespace torka::db::oracle {

namespace {

// The day of an engine date ("YYYY-MM-DD ..."); invalid for a null or another text.
QDate dayOf(const SqlValue& v)
{
    return QDate::fromString(QString::fromStdString(v.toText()).left(10), QStringLiteral("yyyy-MM-dd"));
}

struct TituloValores {
    double valor = 0, pago = 0, moraDiaria = 0, multa = 0;
    QDate vencimento;
    bool multaEmValor = false;  // CALCULO_MULTA METODO_C: MULTA holds the fine as an amount
};

// Whether the installation keeps the fine as an amount (CALCULO_MULTA 'METODO_C'); any
// other value keeps it as a percentage of the value.
bool multaEmValor(OracleSession& s)
{
    EngineStatement st(s.db, "SELECT UPPER(TRIM(calculo_multa)) FROM torka__config_torka LIMIT 1");
    return st.step() && !st.isNull(0) && st.text(0) == "METODO_C";
}

TituloValores valoresDoTitulo(OracleSession& s, const SqlValue& titulo)
{
    EngineStatement st(s.db, "SELECT valor, valor_pago, mora_diaria, multa, data_vencimento "
                             "FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?1");
    st.bind(1, titulo.number());
    if (!st.step())
        throw OracleError(1403, "ORA-01403: no data found");
    TituloValores t;
    t.valor = st.real(0);
    t.pago = st.real(1);
    t.moraDiaria = st.real(2);
    t.multa = st.real(3);
    t.vencimento = QDate::fromString(QString::fromStdString(st.text(4)).left(10), QStringLiteral("yyyy-MM-dd"));
    t.multaEmValor = multaEmValor(s);
    return t;
}

// The open value: the value less what was paid, never below zero.
double valorAberto(const TituloValores& t) { return std::max(0.0, round2(t.valor - t.pago)); }

// The fine and the interest of the open part at a date, past the due date. Both belong
// to the value: MULTA % of it (or MULTA itself when kept as an amount) and MORA_DIARIA a
// day late; the part already received took its own share, so the open part bears only
// its proportion of them (half the value open, half the fine and half the interest).
struct Acrescimos {
    double multa = 0, mora = 0;
};
Acrescimos acrescimos(const TituloValores& t, const QDate& data)
{
    const double aberto = valorAberto(t);
    if (!t.vencimento.isValid() || !data.isValid() || data <= t.vencimento || aberto <= 0 || t.valor <= 0)
        return {};
    const double parte = std::min(1.0, aberto / t.valor);
    const auto dias = static_cast<double>(t.vencimento.daysTo(data));
    Acrescimos a;
    a.multa = round2((t.multaEmValor ? t.multa : t.valor * t.multa / 100.0) * parte);
    a.mora = round2(t.moraDiaria * dias * parte);
    return a;
}

// The open value at a date: past the due date with the fine and the interest of the
// open part.
double valorAtualizado(const TituloValores& t, const QDate& data)
{
    const Acrescimos a = acrescimos(t, data);
    return round2(valorAberto(t) + a.multa + a.mora);
}

SqlValue optionalNumber(EngineStatement& st, int column)
{
    return st.isNull(column) ? SqlValue::null() : numberValue(st.real(column));
}

// Draws the next nosso número of the title's boleto. The number belongs to the bank
// and account the boleto is issued by (the correspondent ones when the title has a
// correspondent bank, else the title's bank and its own account or the bank's
// default one); the bank's TIPO_NUMERACAO_BOLETO 'B' keeps one sequence for the
// bank, any other value one per account. The number lies within the account's
// NOSSO_NUMERO_INI..NOSSO_NUMERO_FIM; past the end the call raises and draws nothing.
void geraNossoNumero(OracleSession& s, const SqlValue& titulo)
{
    EngineStatement t = cachedStatement(s, "SELECT t.codigo_banco, t.banco_correspondente, "
                                           "COALESCE(t.sequencial_conta_corrente, b.sequencial_conta_corrente), "
                                           "t.seq_conta_correspondente "
                                           "FROM torka_fin__titulo_receber t LEFT JOIN torka_fin__banco b ON b.codigo_banco = t.codigo_banco "
                                           "WHERE t.sequencial_titulo_receber = ?1");
    t.bind(1, titulo.number());
    if (!t.step())
        throw OracleError(20001, "ORA-20001: Título a receber " + titulo.toText() + " não encontrado.");
    const bool correspondente = !t.isNull(1);
    const SqlValue banco = optionalNumber(t, correspondente ? 1 : 0);
    const SqlValue conta = optionalNumber(t, correspondente ? 3 : 2);
    if (banco.isNull() || conta.isNull())
        throw OracleError(20001, "ORA-20001: O título " + titulo.toText() + " não tem banco e conta para o nosso número.");

    EngineStatement c = cachedStatement(s, "SELECT c.nosso_numero_ini, c.nosso_numero_fim, c.numero_boleto, "
                                           "b.tipo_numeracao_boleto, b.numero_boleto "
                                           "FROM torka_fin__conta_corrente c LEFT JOIN torka_fin__banco b ON b.codigo_banco = ?2 "
                                           "WHERE c.sequencial_conta_corrente = ?1");
    c.bindAll(conta.number(), banco.number());
    if (!c.step())
        throw OracleError(20001, "ORA-20001: Conta corrente " + conta.toText() + " não encontrada.");
    const long long inicio = c.isNull(0) ? 1 : c.integer(0);
    const bool temFim = !c.isNull(1);
    const long long fim = c.integer(1);
    const bool doBanco = c.text(3) == "B";
    const int colunaUltimo = doBanco ? 4 : 2;
    const long long ultimo = c.isNull(colunaUltimo) ? 0 : c.integer(colunaUltimo);
    const long long proximo = std::max(ultimo + 1, inicio);
    if (temFim && proximo > fim)
        throw OracleError(20001, "ORA-20001: A faixa de nosso-número da conta " + conta.toText() + " acabou!");

    if (doBanco)
        cachedStatement(s, "UPDATE torka_fin__banco SET numero_boleto = ?1 WHERE codigo_banco = ?2")
            .bindAll(proximo, banco.number()).run();
    else
        cachedStatement(s, "UPDATE torka_fin__conta_corrente SET numero_boleto = ?1 WHERE sequencial_conta_corrente = ?2")
            .bindAll(proximo, conta.number()).run();
    cachedStatement(s, "UPDATE torka_fin__titulo_receber SET numero_titulo_banco = ?1 WHERE sequencial_titulo_receber = ?2")
        .bindAll(std::to_string(proximo), titulo.number()).run();
}

} // namespace

void registerPkgTituloReceber(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 // company, title, installment, separator, format: the title, the separator and the installment.
                 // Without a separator the company's SEPARADOR_SUFIXO_PARCELA is taken; without a title the
                 // installment alone.
                 if (args.size() < 4)
                     throw OracleError(6553, "PLS-306: wrong number or types of arguments in call to 'FORMATANUMEROTITULORECEBER'");
                 std::string parcela = args[2].toText();
                 std::string separador = args[3].toText();
                 if (args[1].toText().empty())
                     return SqlValue::of(parcela);
                 if (separador.empty() && !args[0].isNull()) {
                     EngineStatement st(s.db, "SELECT separador_sufixo_parcela FROM torka_fin__parametros WHERE codigo_empresa = ?1");
                     st.bind(1, args[0].number());
                     if (st.step() && !st.isNull(0))
                         separador = st.text(0);
                 }
                 return SqlValue::of(args[1].toText() + separador + parcela);
             },
             "a receivable's title number as printed: the title, the separator (the company's when none is given) and the installment");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 if (args.size() != 1)
                     requireArgs(args, 2, "VALOR_ABERTO");
                 return numberValue(valorAberto(valoresDoTitulo(s, args[0])));
             },
             "a receivable's open value (title, date): its value less what was paid");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 // Without a date the value is taken today, as the receivables list asks for it.
                 if (args.size() != 1)
                     requireArgs(args, 2, "VALOR_ATUALIZADO");
                 const QDate data = args.size() == 1 ? QDate::currentDate() : dayOf(args[1]);
                 return numberValue(valorAtualizado(valoresDoTitulo(s, args[0]), data));
             },
             "a receivable's value at a date (title[, date]; today without one): the open value, past the due date with the fine and the daily interest");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 if (args.empty() || args.size() > 3)
                     requireArgs(args, 3, "VALOR_LIQUIDADO");
                 return numberValue(round2(valoresDoTitulo(s, args[0]).pago));
             },
             "what was received of a receivable (title, date, index): its paid value");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "VALOR_CANCELADO");
                 valoresDoTitulo(s, args[0]);
                 // Cancelled receipts are not kept by this database: nothing was cancelled.
                 return numberValue(0);
             },
             "the cancelled part of a receivable (title): 0, no cancellations are kept");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "CODIGO_TRANSACAO");
                 if (args[0].isNull() || args[1].isNull())
                     return SqlValue::null();
                 // The newest settlement transaction that wrote the title off with a type of that kind.
                 EngineStatement st = cachedStatement(
                     s, "SELECT MAX(tb.id_transacao_liquidacao) FROM torka_fin__transacao_baixas_efetuadas e "
                        "JOIN torka_fin__transacao_tipo_baixa tb ON tb.id_transacao_tipo_baixa = e.id_transacao_tipo_baixa "
                        "JOIN torka_fin__tipo_baixa b ON b.codigo_tipo_baixa = tb.codigo_tipo_baixa "
                        "WHERE e.sequencial_titulo_receber = ?1 AND b.tipo = ?2");
                 st.bindAll(args[0].number(), args[1].toText());
                 return st.step() ? optionalNumber(st, 0) : SqlValue::null();
             },
             "the settlement transaction of a receivable's write-off (title, write-off kind): the newest whose type is of that kind; null when none");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "VALOR_MULTA");
                 return numberValue(acrescimos(valoresDoTitulo(s, args[0]), dayOf(args[1])).multa);
             },
             "a receivable's fine at a date (title, date): once past due, its open part's share of MULTA % of the value (of MULTA under CALCULO_MULTA METODO_C)");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_MORA",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "VALOR_MORA");
                 return numberValue(acrescimos(valoresDoTitulo(s, args[0]), dayOf(args[1])).mora);
             },
             "a receivable's interest at a date (title, date): its open part's share of MORA_DIARIA for each day past due");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "GERANOSSONUMERO");
                 geraNossoNumero(s, args[0]);
                 return SqlValue::null();
             },
             "draws the next nosso número of a receivable's boleto within its account's range into NUMERO_TITULO_BANCO");
}

} // namespace torka::db::oracle
