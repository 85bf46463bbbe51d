// TORKA_FIN.PKG_TITULO_PAGAR: the payables package: due-date releases and the values of
// a payable title at a date (updated, settled, open) and the rate it is valued at.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace torka::db::oracle {

namespace {

// The day of an engine date ("YYYY-MM-DD ..."); invalid for a null or another text.
// The engine's own form is read by hand (a list asks this for each of its rows);
// any other text goes through the format as before.
QDate dayOf(std::string_view text)
{
    if (text.empty())
        return {};
    const auto digit = [&text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) &&
        digit(5) && digit(6) && digit(8) && digit(9)) {
        const auto number = [&text](std::size_t from, std::size_t count) {
            int n = 0;
            for (std::size_t i = from; i < from + count; ++i)
                n = n * 10 + (text[i] - '0');
            return n;
        };
        return QDate(number(0, 4), number(5, 2), number(8, 2));
    }
    return QDate::fromString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(10),
                             QStringLiteral("yyyy-MM-dd"));
}

// The day of an argument (a text as it is, any other value through its text).
QDate dayOfArgument(const SqlValue& value)
{
    return value.type == SqlValue::Text ? dayOf(std::string_view(value.text)) : dayOf(std::string_view(value.toText()));
}

struct TituloPagar {
    double valor = 0, abatimento = 0, pago = 0, multa = 0, moraDiaria = 0, juros = 0, taxaBoleto = 0;
    double desconto = 0, descontoDiario = 0;
    bool descontoPercentual = false;
    long long indice = 0;
    QDate vencimento, baixa, dataDesconto;
};

TituloPagar leTitulo(OracleSession& s, const SqlValue& chave)
{
    EngineStatement st = cachedStatement(s, "SELECT valor, abatimento, valor_pago, multa, mora_diaria, valor_juros, taxa_boleto, "
                             "desconto, desconto_diario, tipo_desconto, codigo_indice, "
                             "COALESCE(data_vencimento_original, data_vencimento), data_baixa, data_desconto "
                             "FROM torka_fin__titulo_pagar WHERE sequencial_titulo_pagar = ?1");
    // A whole key is looked up as one, without a conversion per comparison.
    if (chave.type == SqlValue::Integer)
        st.bind(1, chave.integer);
    else
        st.bind(1, chave.number());
    if (!st.step())
        throw OracleError(20001, "ORA-20001: Título a pagar " + chave.toText() + " não encontrado.");
    TituloPagar t;
    t.valor = st.real(0);
    t.abatimento = st.real(1);
    t.pago = st.real(2);
    t.multa = st.real(3);
    t.moraDiaria = st.real(4);
    t.juros = st.real(5);
    t.taxaBoleto = st.real(6);
    t.desconto = st.real(7);
    t.descontoDiario = st.real(8);
    t.descontoPercentual = st.text(9) == "P";
    t.indice = st.integer(10);
    t.vencimento = dayOf(st.textView(11));
    t.baixa = dayOf(st.textView(12));
    t.dataDesconto = dayOf(st.textView(13));
    return t;
}

// A title as a statement that reads its row passes it (see VALOR_ATUALIZADO_LINHA), after the
// date: value, abatement, paid, fine, daily interest, fixed interest, boleto fee, discount, daily
// discount, discount kind, due date (the original one first), settlement and discount dates.
TituloPagar tituloDaLinha(const std::vector<SqlValue>& a)
{
    TituloPagar t;
    t.valor = a[1].number();
    t.abatimento = a[2].number();
    t.pago = a[3].number();
    t.multa = a[4].number();
    t.moraDiaria = a[5].number();
    t.juros = a[6].number();
    t.taxaBoleto = a[7].number();
    t.desconto = a[8].number();
    t.descontoDiario = a[9].number();
    t.descontoPercentual = a[10].toText() == "P";
    t.vencimento = dayOfArgument(a[11]);
    t.baixa = dayOfArgument(a[12]);
    t.dataDesconto = dayOfArgument(a[13]);
    return t;
}

// What was paid of the title by the date: its paid value once it was settled then.
double valorLiquidado(const TituloPagar& t, const QDate& data)
{
    if (!t.baixa.isValid() || (data.isValid() && t.baixa > data))
        return 0;
    return round2(t.pago);
}

double valorAberto(const TituloPagar& t, const QDate& data)
{
    const double abatimento = t.abatimento > 0 ? t.abatimento : 0;
    return std::max(0.0, round2(t.valor - abatimento - valorLiquidado(t, data)));
}

// The amount to pay at the date: nothing for a title settled by then; otherwise the open value,
// past the due date with the fine and the daily interest of the days late, with the fixed
// interest and the boleto fee, less the discount up to its last day or the daily discount of
// the days early (never both).
double valorAtualizado(const TituloPagar& t, const QDate& data)
{
    if (t.baixa.isValid() && (!data.isValid() || t.baixa <= data))
        return 0;
    double v = valorAberto(t, data);
    if (t.vencimento.isValid() && data.isValid() && data > t.vencimento) {
        v += t.multa > 0 ? t.multa : 0;
        if (t.moraDiaria > 0)
            v += t.moraDiaria * static_cast<double>(t.vencimento.daysTo(data));
    }
    v += t.juros > 0 ? t.juros : 0;
    v += t.taxaBoleto;
    if (t.desconto > 0 && t.dataDesconto.isValid() && data.isValid() && t.dataDesconto >= data)
        v -= t.descontoPercentual ? t.desconto / 100.0 * t.valor : t.desconto;
    else if (t.descontoDiario > 0 && t.vencimento.isValid() && data.isValid() && t.vencimento > data)
        v -= t.descontoDiario * static_cast<double>(data.daysTo(t.vencimento));
    return round2(v);
}

// The rate of a currency on a date: the quotations' TORKA_FIN.VALOR_INDICE when the database
// has it, else 1.
double cotacaoMoeda(OracleSession& s, const SqlValue& indice, const SqlValue& data)
{
    auto& registry = PackageRegistry::instance();
    const std::string rotina = registry.canonical({"TORKA_FIN", "VALOR_INDICE"});
    if (rotina.empty() || indice.isNull())
        return 1;
    std::vector<SqlValue> args{indice, data};
    const SqlValue r = registry.call(rotina, s, args);
    return r.isNull() ? 1 : r.number();
}

// The rate the title is valued at on the date: its exchange contract's rate, else the
// currency's rate of the day, 1 for the national currency.
double valorIndice(OracleSession& s, const SqlValue& chave, const SqlValue& data)
{
    EngineStatement cc = cachedStatement(s, "SELECT valor_cambio FROM torka_fin__contrato_cambio WHERE sequencial_titulo_pagar = ?1 "
                             "AND valor_cambio IS NOT NULL ORDER BY id_contrato_cambio DESC");
    cc.bind(1, chave.number());
    if (cc.step())
        return cc.real(0);
    const TituloPagar t = leTitulo(s, chave);
    EngineStatement nacional = cachedStatement(s, "SELECT moeda_nacional FROM torka__config_torka");
    if (t.indice == 0 || (nacional.step() && !nacional.isNull(0) && nacional.integer(0) == t.indice))
        return 1;
    return cotacaoMoeda(s, SqlValue::of(t.indice), data);
}

} // namespace

void registerPkgTituloPagar(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::of(0LL); },
             "whether a user released a payable's due date (company, supplier, title, user, due date): 0 here");
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "VALOR_ATUALIZADO");
                 return numberValue(valorAtualizado(leTitulo(s, args[0]), dayOfArgument(args[1])));
             },
             "a payable's amount to pay at a date (title, date): open value with fine, interest, fee, less discounts; 0 once settled");
    // A list that reads the titles' rows anyway gives their columns, and the title is not read again.
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO_LINHA",
             [](OracleSession&, std::vector<SqlValue>& args) {
                 requireArgs(args, 14, "VALOR_ATUALIZADO_LINHA");
                 return numberValue(valorAtualizado(tituloDaLinha(args), dayOfArgument(args[0])));
             },
             "VALOR_ATUALIZADO from the title's own columns (date, value, abatement, paid, fine, daily interest, fixed interest, "
             "boleto fee, discount, daily discount, discount kind, original or else due date, settlement date, discount date)");
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 if (args.size() != 2)
                     requireArgs(args, 3, "VALOR_LIQUIDADO");
                 return numberValue(valorLiquidado(leTitulo(s, args[0]), dayOfArgument(args[1])));
             },
             "what was paid of a payable by a date (title, date, currency), in the title's currency");
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "VALOR_PAGO");
                 return numberValue(round2(leTitulo(s, args[0]).pago));
             },
             "what was paid of a payable so far (title), settled or not");
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "VALOR_ABERTO");
                 return numberValue(valorAberto(leTitulo(s, args[0]), dayOfArgument(args[1])));
             },
             "a payable's open value at a date (title, date): value less abatement and what was paid, never below 0");
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_INDICE",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "VALOR_INDICE");
                 return numberValue(valorIndice(s, args[0], args[1]));
             },
             "the rate a payable is valued at on a date (title, date): its exchange contract's, else its currency's, 1 for the national one");
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.COTACAO_MOEDA",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "COTACAO_MOEDA");
                 return numberValue(cotacaoMoeda(s, args[0], args[1]));
             },
             "a currency's rate on a date (currency, date) as the payables read it: TORKA_FIN.VALOR_INDICE, 1 without quotations");
}

} // namespace torka::db::oracle
