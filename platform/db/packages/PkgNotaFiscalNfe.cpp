// TORKA_NFE.PKG_NOTA_FISCAL: what the server-mode e-document manager asks the database to do
// to an NF-e beyond its plain columns: a denied note (DENEGAR_NFE_FACADE) and the note's
// emission mode with the reason of a contingency (SETARFORMAEMISSAO), the carrier rule
// checked before a send (VALIDAREGRATRANSPORTADORA), and the digitable line of the note's
// boleto that the manager shows (LINHA_DIGITAVEL_NOTA); and TORKA_PDV.DATAVIGENCIANOTATECNICA,
// from when a technical note's version is in force for a company, model and environment; and
// TORKA_FRO.PKG_EQUIPAMENTO.UF_PLACA, the state of a plate; TORKA.VALIDA_GTIN, the GS1 check
// digit; TORKA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE, a note's early-slaughter map.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

// The note's company, checked against the user's rights; raises for a missing note.
void exigeNota(OracleSession& s, double nota)
{
    EngineStatement q = cachedStatement(s, "SELECT codigo_empresa FROM torka_nfe__nota_fiscal WHERE id_nota_fiscal = ?1");
    q.bind(1, nota);
    if (!q.step())
        throw OracleError(20001, "NF-e " + numberValue(nota).toText() + " não encontrada.");
    const double empresa = q.real(0);
    q = EngineStatement();
    if (s.checked && !companyRow(s, empresa, nullptr))
        throw OracleError(20001, "A NF-e " + numberValue(nota).toText() + " é da empresa " + numberValue(empresa).toText() +
                                     ", não liberada para o usuário " + s.user + ".");
}

} // namespace

void registerPkgNotaFiscalNfe(PackageRegistry& r)
{
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "DENEGAR_NFE_FACADE");
        exigeNota(s, a[0].number());
        cachedStatement(s, "UPDATE torka_nfe__nota_fiscal SET situacao = 'G' WHERE id_nota_fiscal = ?1").bind(1, a[0].number()).run();
        return SqlValue::null();
    }, "an NF-e denied by the authority (note): state 'G'");
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "VALIDAREGRATRANSPORTADORA");
        exigeNota(s, a[0].number());
        return SqlValue::null();
    }, "the carrier rule of an NF-e before it is sent (note): here only that the note exists and may be read");
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "SETARFORMAEMISSAO");
        exigeNota(s, a[0].number());
        cachedStatement(s, "UPDATE torka_nfe__nota_fiscal SET forma_emissao = ?2, justificativa_contingencia = ?3 "
                           "WHERE id_nota_fiscal = ?1")
            .bindAll(a[0].number(), a[1].number(), a[2].toText())
            .run();
        return SqlValue::null();
    }, "an NF-e's emission mode (note, mode code, contingency reason)");
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "LINHA_DIGITAVEL_NOTA");
        if (a[0].isNull())
            return SqlValue::null();
        // The note's own title (a service invoice), or the titles of its exit note, the
        // first installment first.
        EngineStatement q = cachedStatement(
            s, "SELECT t.linha_digitavel_boleto FROM torka_fin__titulo_receber t "
               "WHERE t.linha_digitavel_boleto IS NOT NULL AND t.linha_digitavel_boleto <> '' "
               "AND (t.sequencial_titulo_receber = (SELECT n.sequencial_titulo_receber FROM torka_nfe__nota_fiscal n "
               "WHERE n.id_nota_fiscal = ?1) "
               "OR t.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber "
               "FROM torka_fin__relacionamento_titulo_receber r JOIN torka_mat__nota_saida ns "
               "ON ns.sequencial_nota_saida = r.sequencial_nota_saida WHERE ns.id_nota_fiscal = ?1)) "
               "ORDER BY t.parcela, t.sequencial_titulo_receber LIMIT 1");
        q.bind(1, a[0].number());
        return q.step() ? SqlValue::of(q.text(0)) : SqlValue::null();
    }, "the digitable line of the boleto of an NF-e's first receivable title (note); null without one");
    r.define("TORKA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "NUMERO_MAPA_INCENTIVO_PRECOCE");
        if (a[0].isNull())
            return SqlValue::null();
        EngineStatement q = cachedStatement(
            s, "SELECT numero_mapa FROM torka_pec__mapa_incentivo_precoce WHERE id_nota_fiscal = ?1 AND TRIM(numero_mapa) <> ''");
        q.bind(1, a[0].number());
        return q.step() ? SqlValue::of(q.text(0)) : SqlValue::null();
    }, "the early-slaughter incentive map number of a note (note); null without one");
    r.define("TORKA.VALIDA_GTIN", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "VALIDA_GTIN");
        // GS1's check digit: from the right, the digits before the last weighted 3, 1, 3 ...
        const std::string g = a[0].isNull() ? std::string() : a[0].toText();
        if (g.size() != 8 && g.size() != 12 && g.size() != 13 && g.size() != 14)
            return SqlValue::of(0LL);
        int soma = 0;
        for (std::size_t i = 0; i < g.size(); ++i) {
            if (g[i] < '0' || g[i] > '9')
                return SqlValue::of(0LL);
            if (i + 1 < g.size())
                soma += (g[i] - '0') * (((g.size() - 1 - i) % 2 == 1) ? 3 : 1);
        }
        return SqlValue::of((10 - soma % 10) % 10 == g.back() - '0' ? 1LL : 0LL);
    }, "1 when a GTIN (8, 12, 13 or 14 digits) has its check digit right, else 0");
    r.define("TORKA_FRO.PKG_EQUIPAMENTO.UF_PLACA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "UF_PLACA");
        if (a[0].isNull())
            return SqlValue::null();
        // The fleet's vehicle of that plate, compared as written on the note (upper case,
        // without "-", blanks and ".").
        EngineStatement q = cachedStatement(
            s, "SELECT uf_placa FROM torka_fro__equipamento WHERE uf_placa IS NOT NULL "
               "AND UPPER(REPLACE(REPLACE(REPLACE(placa, '-', ''), ' ', ''), '.', '')) = "
               "UPPER(REPLACE(REPLACE(REPLACE(?1, '-', ''), ' ', ''), '.', '')) ORDER BY codigo_equipamento LIMIT 1");
        q.bind(1, a[0].toText());
        return q.step() ? SqlValue::of(q.text(0)) : SqlValue::null();
    }, "the state a vehicle's plate is registered in (plate); null for a plate the fleet does not have");
    r.define("TORKA_PDV.DATAVIGENCIANOTATECNICA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 5, "DATAVIGENCIANOTATECNICA");
        EngineStatement q = cachedStatement(
            s, "SELECT data_vigencia FROM torka_pdv__nota_tecnica_vigencia WHERE codigo_empresa = ?1 AND modelo = ?2 "
               "AND ambiente = ?3 AND nota_tecnica = ?4 AND versao = ?5");
        q.bindAll(a[0].number(), a[1].toText(), a[2].number(), a[3].toText(), a[4].toText());
        return q.step() && !q.isNull(0) ? SqlValue::of(q.text(0)) : SqlValue::null();
    }, "from when a technical note's version is in force (company, model, environment, note, version); null: not set");
}

} // namespace torka::db::oracle
