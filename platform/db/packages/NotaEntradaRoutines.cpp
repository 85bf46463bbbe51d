// The routines the purchase-invoice screens call in the database: TORKA_NFE.DESCRICAO_SITUACAO
// and DESCRICAO_FORMA_EMISSAO (the captions of a situation letter and of an NF-e's emission
// form), DESCRICAO_SITUACAO_TELAS (the caption and font colour the lists give a situation's
// box), TORKA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO (the supply-invoice flag the database's own
// bookkeeping reads while an invoice is edited) and TORKA_MAT.ATUALIZA_NOTA_ENTRADA, the database's own bookkeeping after an invoice row
// is saved, which keeps nothing the screens read and so does nothing here.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <utility>

namespace torka::db::oracle {

namespace {

// Kind "NF": the situation of an NF-e; any other kind ("NE"): of a purchase invoice.
std::string descricaoSituacao(const std::string& situacao, const std::string& tipo)
{
    if (tipo == "NF") {
        if (situacao == "A") return "Autorizada";
        if (situacao == "C") return "Cancelada";
        if (situacao == "R") return "Denegada";
        if (situacao == "I") return "Inutilizada";
        return "Digitada";
    }
    if (situacao == "A") return "Aberta";
    if (situacao == "C") return "Cancelada";
    if (situacao == "R") return "Denegada";
    if (situacao == "D") return "Divergências";
    if (situacao == "V") return "Advertências";
    return "Fechada";
}

std::string descricaoFormaEmissao(long long forma)
{
    switch (forma) {
    case 1: return "Normal";
    case 2: return "Contingência FS";
    case 3: return "Contingência SCAN";
    case 4: return "Contingência DPEC";
    case 5: return "Contingência FS-DA";
    case 6: return "Contingência SVC-AN";
    case 7: return "Contingência SVC-RS";
    case 9: return "Contingência off-line NFC-e";
    default: return "";
    }
}

// The box of a situation in the lists: its caption and the colour (a colour name of the
// screens, "clWindowText" for the plain text) its notes are written in.
std::pair<std::string, std::string> situacaoTelas(const std::string& situacao)
{
    if (situacao == "C") return {"* Canceladas", "clRed"};
    if (situacao == "R") return {"* Denegadas", "clPurple"};
    if (situacao == "F") return {"* Fechadas", "clWindowText"};
    return {situacao, "clWindowText"};
}

} // namespace

void registerNotaEntradaRoutines(PackageRegistry& r)
{
    // SITUACAO in/out: the situation letter in, its caption out; COR_LABEL out.
    r.define("TORKA_NFE.DESCRICAO_SITUACAO_TELAS", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "DESCRICAO_SITUACAO_TELAS");
        auto [legenda, cor] = situacaoTelas(a[0].toText());
        a[0] = SqlValue::of(std::move(legenda));
        a[1] = SqlValue::of(std::move(cor));
        return SqlValue::null();
    }, "the caption and font colour of a situation's box in the lists (situation in/out, colour out)");
    r.define("TORKA_NFE.DESCRICAO_SITUACAO", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "DESCRICAO_SITUACAO");
        return SqlValue::of(descricaoSituacao(a[0].toText(), a[1].toText()));
    }, "the caption of a situation letter of an NF-e (kind NF) or of a purchase invoice (NE)");
    r.define("TORKA_NFE.DESCRICAO_FORMA_EMISSAO", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "DESCRICAO_FORMA_EMISSAO");
        return SqlValue::of(descricaoFormaEmissao(static_cast<long long>(a[0].number())));
    }, "the caption of an NF-e's emission form");
    r.define("TORKA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "SET_NOTA_SUPRIMENTO");
        return SqlValue::null();
    }, "the supply-invoice flag of the session's invoice editing (flag), read by the database alone");
    r.define("TORKA_MAT.ATUALIZA_NOTA_ENTRADA", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "ATUALIZA_NOTA_ENTRADA");
        return SqlValue::null();
    }, "the database's bookkeeping after a purchase invoice is saved (invoice)");
}

} // namespace torka::db::oracle
