// The TORKA_PDV schema's stand-alone routines that the coupon TX2 and the point-of-sale
// emission modes call: amounts, dates and digits as the NFC-e layout writes them, the
// payment indicator of the older layout, the caption of a coupon's state and the
// library's date text read back as a date.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace torka::db::oracle {

namespace {

// "YYYY-MM-DD HH:MM:SS" (the stored form) or "DD/MM/YYYY HH:MM:SS" (the library's text) as
// the stored form; empty when it is neither.
std::string DataArmazenada(const std::string& t)
{
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-')
        return t.size() >= 19 ? t.substr(0, 19) : t.substr(0, 10) + " 00:00:00";
    if (t.size() >= 10 && t[2] == '/' && t[5] == '/') {
        std::string hora = t.size() >= 19 ? t.substr(11, 8) : std::string("00:00:00");
        return t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2) + " " + hora;
    }
    return std::string();
}

} // namespace

void registerTorkaPdvRoutines(PackageRegistry& r)
{
    r.define("TORKA_PDV.FORMAT_VALOR_NFCE", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "FORMAT_VALOR_NFCE");
        if (a[0].isNull())
            return SqlValue::null();
        const int casas = static_cast<int>(a[1].number());
        const double escala = std::pow(10.0, casas);
        const double valor = std::round(a[0].number() * escala) / escala;
        char texto[64];
        std::snprintf(texto, sizeof texto, "%.*f", casas, valor == 0 ? 0.0 : valor);
        return SqlValue::of(std::string(texto));
    }, "an amount as the NFC-e layout writes it: a point and the given number of decimals; null stays null");
    r.define("TORKA_PDV.FORMAT_DATE_NFCE", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "FORMAT_DATE_NFCE");
        const std::string d = DataArmazenada(a[0].toText());
        if (d.empty())
            return SqlValue::null();
        return SqlValue::of(d.substr(0, 10) + "T" + d.substr(11, 8) + "-03:00");
    }, "a date and time as the NFC-e layout writes it (YYYY-MM-DDThh:mm:ss with the Brasília offset)");
    r.define("TORKA_PDV.SO_NUMERO", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "SO_NUMERO");
        std::string digitos;
        for (const char c : a[0].toText())
            if (c >= '0' && c <= '9')
                digitos += c;
        return SqlValue::of(std::move(digitos));
    }, "the digits of a text, in order (null when it has none)");
    r.define("TORKA_PDV.RETORNA_FORMA_PGTO_NFCE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "RETORNA_FORMA_PGTO_NFCE");
        // 0 paid at once, 1 in instalments (a receipt of store credit, code 05), 2 other.
        EngineStatement q = cachedStatement(
            s, "SELECT COUNT(*) FROM torka_pdv__cupom_recebimento r JOIN torka_pdv__forma_pagamento f "
               "ON f.id_forma_pagamento = r.id_forma_pagamento WHERE r.id_cupom = ?1 AND f.codigo_sefaz = '05'");
        q.bind(1, a[0].number());
        return SqlValue::of(q.step() && q.real(0) > 0 ? std::string("1") : std::string("0"));
    }, "the payment indicator of the older layout for a coupon: 0 at once, 1 in instalments");
    r.define("TORKA_PDV.DESCRICAO_SITUACAO", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "DESCRICAO_SITUACAO");
        static const std::pair<const char*, const char*> kSituacoes[] = {
            {"D", "Em Digitação"}, {"P", "Em Processamento"}, {"A", "Autorizada"},     {"G", "Denegada"},
            {"C", "Cancelada"},    {"B", "Não Transmitida"},  {"I", "Ignorada"},       {"R", "Registrada em Contingência"}};
        const std::string letra = a[0].toText();
        for (const auto& [l, texto] : kSituacoes)
            if (letra == l)
                return SqlValue::of(std::string(texto));
        return SqlValue::of(letra);
    }, "the caption of a coupon's state letter (the letter itself when unknown)");
    r.define("TORKA_PDV.FORMAT_DATE_PDV", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "FORMAT_DATE_PDV");
        const std::string d = DataArmazenada(a[0].toText());
        return d.empty() ? SqlValue::null() : SqlValue::of(d);
    }, "the library's date-and-time text (DD/MM/YYYY HH:MM:SS) as a date; null for an empty text");
}

} // namespace torka::db::oracle
