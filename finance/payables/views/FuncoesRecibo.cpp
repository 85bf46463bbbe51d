/*
 * Defines database routines as C++ callbacks in the package registry; each answers a package call
 * by querying the engine's tables or by reformatting its argument. The concatenating routines
 * share one path: a table row gives the column, separator and date flag, a query collects the
 * creditor's distinct values, and the joined text is returned, null when nothing was found.
 * Registration and removal go through the same table and name constants, so a routine added to one
 * must be added to the other.
 */
#include "finance/payables/views/FuncoesRecibo.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"

#include <QDate>
#include <cmath>
#include <QString>
#include <QStringList>
#include <string>

namespace torka::payables::views {

namespace {

using db::EngineStatement;
using db::oracle::OracleError;
using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

// Raises the error Oracle gives for a bad call, ORA-06550 with PLS-00306. Each routine calls this
// before it indexes args, which would otherwise be read past its end.
void exigeArgumentos(const std::vector<SqlValue>& args, size_t n, const char* rotina)
{
    if (args.size() != n)
        throw OracleError(6550, std::string("PLS-00306: wrong number or types of arguments in call to '") + rotina + "'");
}

// The engine's day of a date argument ("YYYY-MM-DD ..."), empty for a null.
std::string diaDe(const SqlValue& v) { return v.isNull() ? std::string() : v.toText().substr(0, 10); }

// The column of the creditor's selected titles, in key order, distinct, without empty ones.
QStringList colunaDosTitulos(OracleSession& s, const char* coluna, const SqlValue& credor, const SqlValue& data)
{
    // The column name is pasted in because SQL cannot bind an identifier; it comes only from
    // kConcatena, while the creditor and the day are bound.
    std::string sql = std::string("SELECT ") + coluna +
                      " FROM torka_fin__titulo_pagar t WHERE t.sequencial_titulo_pagar IN "
                      "(SELECT numero FROM torka__clausula_in WHERE chave = 0) "
                      "AND COALESCE(t.codigo_cliente, t.codigo_fornecedor) = ?1 ";
    // Days are compared by their first ten characters, so the time of day is ignored. Without a
    // date the payment test is left out, and ?2 must stay unbound because the statement then lacks
    // it.
    const std::string dia = diaDe(data);
    if (!dia.empty())
        sql += "AND (EXISTS (SELECT 1 FROM torka_fin__pagamento_titulo p WHERE p.sequencial_titulo_pagar = "
               "t.sequencial_titulo_pagar AND substr(p.data, 1, 10) = ?2) OR EXISTS (SELECT 1 FROM "
               "torka_fin__pagamento_fatura f WHERE f.sequencial_titulo_pagar = t.sequencial_titulo_pagar "
               "AND substr(f.data, 1, 10) = ?2)) ";
    sql += "ORDER BY t.sequencial_titulo_pagar";
    EngineStatement st(s.db, sql.c_str());
    st.bind(1, credor.number());
    if (!dia.empty())
        st.bind(2, dia);
    QStringList valores;
    while (st.step()) {
        const QString v = QString::fromStdString(st.text(0)).trimmed();
        // Values are compared after trimming and the first occurrence keeps its place: A, B, A
        // gives A, B.
        if (!v.isEmpty() && !valores.contains(v))
            valores << v;
    }
    return valores;
}

// Removes duplicates again, because two values of one day at 08:00 and 10:00 become equal only
// once the time is cut off. Text that does not parse as a date passes through unchanged.
QStringList comoDatas(const QStringList& dias)
{
    QStringList r;
    for (const QString& d : dias) {
        const QDate q = QDate::fromString(d.left(10), QStringLiteral("yyyy-MM-dd"));
        const QString texto = q.isValid() ? q.toString(QStringLiteral("dd/MM/yyyy")) : d;
        if (!r.contains(texto))
            r << texto;
    }
    return r;
}

db::oracle::PackageRoutine concatena(const char* coluna, const char* rotina, const char* separador, bool datas)
{
    // The callback copies the pointers and the flag, so it may outlive this call; the texts are
    // literals of kConcatena.
    return [=](OracleSession& s, std::vector<SqlValue>& args) {
        exigeArgumentos(args, 2, rotina);
        QStringList v = colunaDosTitulos(s, coluna, args[0], args[1]);
        if (datas)
            v = comoDatas(v);
        const QString texto = v.join(QString::fromLatin1(separador));
        return texto.isEmpty() ? SqlValue::null() : SqlValue::of(texto.toStdString());
    };
}

// A row describes a concatenating routine completely, so another one needs only a new row.
struct Rotina {
    const char* nome;
    const char* coluna;
    const char* separador;
    bool datas;
    const char* descricao;
};
constexpr Rotina kConcatena[] = {
    {"TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", "t.numero_titulo", ", ", false,
     "the numbers of a creditor's titles of the receipt's selection (creditor, date), joined by \", \""},
    {"TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", "t.data_emissao", ", ", true,
     "the issue dates (dd/mm/yyyy) of a creditor's titles of the receipt's selection (creditor, date)"},
    {"TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", "t.data_vencimento", ", ", true,
     "the due dates (dd/mm/yyyy) of a creditor's titles of the receipt's selection (creditor, date)"},
    {"TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", "t.observacao", " / ", false,
     "the observations of a creditor's titles of the receipt's selection (creditor, date), joined by \" / \""},
};

const char* const kValorLiquido = "TORKA_FIN.VALOR_LIQUIDO_PAGAR";
const char* const kInscricao = "TORKA.FORMATA_RG_INSCRICAO";
const char* const kOrdensDaNota = "TORKA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA";

} // namespace

void RegistraFuncoesRecibo()
{
    PackageRegistry& r = PackageRegistry::instance();
    for (const Rotina& c : kConcatena)
        r.define(c.nome, concatena(c.coluna, c.nome, c.separador, c.datas), c.descricao);
    r.define(kValorLiquido, [](OracleSession& s, std::vector<SqlValue>& args) {
        exigeArgumentos(args, 1, "VALOR_LIQUIDO_PAGAR");
        EngineStatement st(s.db, "SELECT COALESCE(valor, 0) - COALESCE(abatimento, 0) FROM torka_fin__titulo_pagar "
                                 "WHERE sequencial_titulo_pagar = ?1");
        st.bind(1, args[0].number());
        if (!st.step())
            return SqlValue::null();
        // Rounding to whole cents removes the binary residue of the subtraction: 100.30 less 0.10
        // becomes 10020 cents, then 100.2. An unknown title has already returned null, while a
        // null value or abatement counts as 0.
        return SqlValue::of(static_cast<double>(std::llround(st.real(0) * 100)) / 100);
    }, "a payable's net value (title): its value less its abatement");
    r.define(kInscricao, [](OracleSession&, std::vector<SqlValue>& args) {
        exigeArgumentos(args, 1, "FORMATA_RG_INSCRICAO");
        if (args[0].isNull())
            return SqlValue::null();
        const QString texto = QString::fromStdString(args[0].toText()).trimmed();
        QString digitos;
        for (const QChar c : texto)
            if (c.isDigit())
                digitos += c;
        // A registration already written with its own marks, or "ISENTO", is kept as it is.
        if (digitos.size() != texto.size() || digitos.isEmpty())
            return SqlValue::of(texto.toStdString());
        QString grupos;
        // Groups are counted from the right, so a short one comes first: 1234567 has 6 digits left
        // at i = 1 and 3 at i = 4, giving 1.234.567. The test i > 0 prevents a leading dot when
        // the length is a multiple of three.
        for (qsizetype i = 0; i < digitos.size(); ++i) {
            if (i > 0 && (digitos.size() - i) % 3 == 0)
                grupos += QLatin1Char('.');
            grupos += digitos[i];
        }
        return SqlValue::of(grupos.toStdString());
    }, "a state registration or RG in groups of three digits (\"110.042.490.114\"); other texts as they are");
    // The payable editor's invoice list names the purchase orders an invoice delivered.
    r.define(kOrdensDaNota, [](OracleSession& s, std::vector<SqlValue>& args) {
        exigeArgumentos(args, 1, "CONCATENA_ORDEM_COMPRA");
        // DISTINCT folds repeated deliveries of an order into one entry, and sorting by year first
        // puts 90/2023 before 12/2024.
        EngineStatement st(s.db, "SELECT DISTINCT numero_ordem_compra, ano_ordem_compra FROM torka_mat__ordem_compra_entregue "
                                 "WHERE sequencial_nota_entrada = ?1 ORDER BY ano_ordem_compra, numero_ordem_compra");
        st.bind(1, args[0].number());
        QStringList ordens;
        while (st.step())
            ordens << QString::fromStdString(st.text(0)) + QLatin1Char('/') + QString::fromStdString(st.text(1));
        if (ordens.isEmpty())
            return SqlValue::null();
        return SqlValue::of(ordens.join(QStringLiteral(", ")).toStdString());
    }, "the purchase orders an invoice delivered (invoice): \"number/year\", separated by commas");
}

// A name left behind would keep in the registry a callback whose code belongs to this library.
void RemoveFuncoesRecibo()
{
    PackageRegistry& r = PackageRegistry::instance();
    for (const Rotina& c : kConcatena)
        r.undefine(c.nome);
    r.undefine(kValorLiquido);
    r.undefine(kInscricao);
    r.undefine(kOrdensDaNota);
}

} // namespace torka::payables::views
