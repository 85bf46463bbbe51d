/*
 * Works out, from the paying bank, its layout, the modality code and the row's state, which page,
 * panels, captions and field states a payment screen takes and which columns it writes.
 * ArranjaModalidade picks the bank's function; most of these first call ArranjaTabela with a
 * constant table and then add or override entries, so that order matters. HSBC has its own entry,
 * ArranjaHsbc. Nothing is applied here: results gather in an Arranjo, whose column writes are
 * queued in order and filtered by EscritasPermitidas. CodigosArranjados reports the codes covered,
 * partly from the same tables.
 */
#include "finance/treasury/modalities/ArranjoModalidade.h"
#include "finance/treasury/modalities/ArranjoComum.h"

namespace torka::modalidades {

namespace arranjo {

// The comparison is exact, so "1" does not match "01" and surrounding blanks must be trimmed
// beforehand.
bool EmLista(const QString& codigo, const Codigos& codigos)
{
    // Without this test a list holding an empty entry would match a row that has no code yet.
    if (codigo.isEmpty())
        return false;
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// The look-up-list banks use these captions with the pattern unquoted; the table banks build
// theirs in TextoExercicio.
const QString kDdmmaaaa = QStringLiteral("Exercício (DDMMAAAA)");
const QString kMmaaaa = QStringLiteral("Exercício (MMAAAA)");

// Adds to the queue without replacing an earlier write to the same column; Arranjo::Escrita
// reports the last one, so callers rely on the order of their calls.
void Define(Arranjo& a, const char* coluna, const Variant& valor, bool soInsercao)
{
    a.escritas.push_back({QLatin1String(coluna), valor, soInsercao, false});
}
// An empty Variant stands for a blank column. These writes are not insert-only, so they also reach
// an edited row unless SoInsercaoDesde marks them later.
void Limpa(Arranjo& a, std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas)
        a.escritas.push_back({QLatin1String(c), Variant(), false, false});
}
// The final flag leaves the decision to whoever applies the write, as the row's current value is
// not known here.
void DefineSeVazio(Arranjo& a, const char* coluna, const Variant& valor)
{
    a.escritas.push_back({QLatin1String(coluna), valor, false, true});
}

} // namespace arranjo

using namespace arranjo;

namespace {

// Mantem puts no entry in the map, so Arranjo::Visivel answers with the caller's fallback; Nao is
// an explicit false.
enum class Mostra { Mantem, Sim, Nao };

// The sub-page a group of codes shows, with the name and document panels.
struct PaginaDoGrupo {
    // The first group holding the code wins, so a code should stand in one group per bank.
    Codigos codigos;
    // Must repeat one of the names in the bank's page list, letter for letter.
    const char* pagina;
    Mostra nome;
    Mostra documento;
};

// A control whose visibility or enablement follows whether the code is in a list.
enum class Propriedade { Visivel, Habilitado };
// ArranjaTabela turns each rule into an entry for every code, listed or not, so a rule cannot
// leave a control as it was.
struct RegraControle {
    // Used unchanged as the map key, index included: "rgTipoServicoBB[0]" and "rgTipoServicoBB"
    // would be two unrelated entries.
    const char* controle;
    Propriedade propriedade;
    // The result is (listed == quandoEm). With false and the list {"10"}, code "10" gives off and
    // "01" gives on; an empty code counts as not listed and gives on as well.
    bool quandoEm;  // true: on for the listed codes; false: off for them
    Codigos codigos;
};

// Tax panels of a group of codes, by kind, and the exercise label.
struct PaineisTributo {
    // AplicaTributo takes the first row that holds the code and ignores any later one.
    Codigos codigos;
    // PainelTributo adds the prefix and the bank's suffix, which lets banks share a table.
    std::vector<std::pair<const char*, bool>> paineis;  // kind (no suffix), shown
    const char* rotulo;                                  // nullptr: unchanged
    // Left empty, neither the reference label nor its field gets an entry.
    std::optional<bool> referencia;                      // reference number enabled
};

// Builds the caption with quotation marks round the pattern, as in Exercício ("MMAAAA").
QString Aspas(const char* padrao) { return QStringLiteral("Exercício (\"%1\")").arg(QLatin1String(padrao)); }

struct Banco {
    int banco;
    // Read by CodigosArranjados alone, to name the layout in its answer; the choice between
    // Bradesco's two layouts is made in ArranjaModalidade.
    int cnab240;  // -1 any layout, 0 other than "CNAB 240", 1 "CNAB 240"
    const char* controle;
    std::vector<const char*> paginas;
    // The name and document panels are separate because a group may show one without the other, as
    // Itaú's tax codes do.
    const char* painelNome;
    const char* painelDocumento;
    std::vector<PaginaDoGrupo> grupos;
    Codigos grid;  // codes that rebuild the bar-code grid
    std::vector<RegraControle> regras;
};

// ---- Banco do Brasil, Santander, Itaú, Bradesco CNAB 240, Real, Unibanco, Citibank

const Banco kBrasil{
    1, -1, "pgFormaLancBB",
    {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"},
    "pnlFavorecidoBB", "pnlDadosFavorecidoBB",
    {{{"01", "02", "03", "04", "05", "10"}, "TabCreditoCCBB", Mostra::Sim, Mostra::Sim},
     {{"30", "31"}, "TabDupBancariaBB", Mostra::Sim, Mostra::Sim},
     {{"11"}, "TabDupBancariaBB", Mostra::Sim, Mostra::Nao},
     {{"16", "17", "18", "21", "22", "23", "24"}, "TabTributoBB", Mostra::Nao, Mostra::Nao}},
    {"30", "31", "11"},
    {{"dbeCodBancoForn", Propriedade::Habilitado, false, {"10"}},
     {"dbAgFornBB", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigAgFornBB", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbCcFornBB", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigCcFornBB", Propriedade::Habilitado, false, {"02", "10"}},
     {"rgTipoServicoBB[0]", Propriedade::Habilitado, false, {"05"}},
     {"rgTipoServicoDupBB", Propriedade::Habilitado, false, {"30", "31"}},
     {"pnlTipoServPagBB", Propriedade::Visivel, false, {"04"}},
     {"ckPagFGTSBB", Propriedade::Visivel, true, {"11"}}}};

// Not interchangeable with the other banks' tables: here "18" takes a MMAAAA exercise and "22" to
// "24" show the other-entities value, while Santander and Real use DDMMAAAA and hide it. Code "21"
// gets the special caption with the instalment number.
const std::vector<PaineisTributo> kTributoBrasil = {
    {{"16"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}}, "DDMMAAAA", {}},
    {{"17"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}}, "MMAAAA", {}},
    {{"18"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", true}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}}, "MMAAAA", {}},
    {{"21"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", false}, {"IeTributo", true}, {"DividaAtivaTributo", false}}, "MMAAAA/PARCELA", {}},
    {{"22", "23", "24"}, {{"DataExercicio", true}, {"ParcelaTributo", true}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", true}, {"DividaAtivaTributo", true}}, "MMAAAA", {}},
};

// The three visibility rules also yield false for tax and title codes; Santander() then removes
// two of those entries so that the panels keep their state.
const Banco kSantander{
    33, -1, "pgFormaLancSantander",
    {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander",
     "TabContasTributosComCodigoBarrasSantander"},
    "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander",
    {{{"01", "03", "05", "10", "20", "35"}, "TabCreditoCCSantander", Mostra::Sim, Mostra::Sim},
     {{"11"}, "TabContasTributosComCodigoBarrasSantander", Mostra::Sim, Mostra::Sim},
     {{"16", "17", "18", "22", "23", "24"}, "TabTributoSantander", Mostra::Nao, Mostra::Nao},
     {{"25", "26", "27"}, "TabIpvaSantander", Mostra::Nao, Mostra::Nao},
     {{"30", "31"}, "TabDupBancariaSantander", Mostra::Sim, Mostra::Sim}},
    {"11", "30", "31"},
    {{"pnlTipoContaSantander", Propriedade::Visivel, true, {"03"}},
     {"pnlCamaraCompensacaoSantander", Propriedade::Visivel, true, {"03"}},
     {"pnlObservacao", Propriedade::Visivel, true, {"01", "03", "05", "10", "20"}}}};

// The quotes inside the patterns are part of the data: they make TextoExercicio produce the quoted
// form of the caption. "16" opens the reference number, "17" closes it, and the remaining rows
// leave it alone.
const std::vector<PaineisTributo> kTributoSantander = {
    {{"16"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, "\"DDMMAAAA\"", true},
    {{"17"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, "\"MMAAAA\"", false},
    {{"18"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", true}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, "\"DDMMAAAA\"", {}},
    {{"22", "23", "24"}, {{"DataExercicio", true}, {"ParcelaTributo", true}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", false}, {"IeTributo", true}, {"DividaAtivaTributo", true}, {"TipoServicoTributo", true}}, "\"MMAAAA\"", {}},
};

// Itaú and Bradesco CNAB 240 share their tax panels.
const std::vector<PaineisTributo> kTributoComum = {
    {{"16"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"Honorario", false}, {"CodigoPagamento", true}, {"TipoServicoTributo", true}, {"NumReferencia", true}}, "DDMMAAAA", {}},
    {{"17"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"Honorario", false}, {"CodigoPagamento", false}, {"TipoServicoTributo", true}, {"NumReferencia", false}}, "MMAAAA", {}},
    {{"18"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", true}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"Honorario", false}, {"CodigoPagamento", false}, {"TipoServicoTributo", true}, {"NumReferencia", false}}, "DDMMAAAA", {}},
    {{"22"}, {{"DataExercicio", true}, {"ParcelaTributo", true}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", false}, {"IeTributo", true}, {"DividaAtivaTributo", true}, {"Honorario", true}, {"CodigoPagamento", false}, {"TipoServicoTributo", true}, {"NumReferencia", false}}, "MMAAAA", {}},
};

// Each entry of the service-type group has its own rule because the codes overlap in part: "05"
// enables entries 0, 2, 5 and 8 and disables the rest. The PIX codes use Mantem, so the name and
// document panels stay as they were.
const Banco kItau{
    341, -1, "pgFormaLancItau",
    {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"},
    "pnlFavorecidoItau", "pnlDadosFavorecidoItau",
    {{{"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, "TabCreditoCCItau", Mostra::Sim, Mostra::Sim},
     {{"13", "19", "28", "30", "31"}, "TabDupBancariaItau", Mostra::Sim, Mostra::Sim},
     {{"16", "17", "18", "22"}, "TabTributoItau", Mostra::Sim, Mostra::Nao},
     {{"25", "27"}, "TabIpvaItau", Mostra::Sim, Mostra::Nao},
     {{"45", "47"}, "tbPIX", Mostra::Mantem, Mostra::Mantem}},
    {"13", "19", "28", "30", "31"},
    {{"dbAgFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigAgFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbCcFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigCcFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblAgFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblDigAgFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblContaFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblDigContaFornItau", Propriedade::Habilitado, false, {"02", "10"}},
     {"rgTipoServicoItau[0]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "10", "41"}},
     {"rgTipoServicoItau[1]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41"}},
     {"rgTipoServicoItau[2]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
     {"rgTipoServicoItau[3]", Propriedade::Habilitado, true, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
     {"rgTipoServicoItau[4]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41", "60"}},
     {"rgTipoServicoItau[5]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "10", "41"}},
     {"rgTipoServicoItau[6]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41"}},
     {"rgTipoServicoItau[7]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41"}},
     {"rgTipoServicoItau[8]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
     {"rgTipoServicoDupItau[0]", Propriedade::Habilitado, true, {"13", "30", "31"}},
     {"rgTipoServicoDupItau[1]", Propriedade::Habilitado, true, {"13", "30", "31"}},
     {"rgTipoServicoDupItau[2]", Propriedade::Habilitado, true, {"19", "28"}}}};

// Code "11" has a page of its own and is not in the grid list, unlike at Santander.
// "TabIpvaBradeco" is spelled alike in the page list and in its group, and the two must stay
// equal.
const Banco kBradesco240{
    237, 1, "pgFormaLancBradesco",
    {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco",
     "TabContasTributosComCodigoBarras", "TabPix"},
    "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
    {{{"01", "02", "03", "04", "05", "10", "41", "43"}, "TabCreditoCCBradesco", Mostra::Sim, Mostra::Sim},
     {{"11"}, "TabContasTributosComCodigoBarras", Mostra::Sim, Mostra::Sim},
     {{"19", "30", "31"}, "TabDupBancariaBradesco", Mostra::Sim, Mostra::Sim},
     {{"16", "17", "18", "22"}, "TabTributoBradesco", Mostra::Sim, Mostra::Nao},
     {{"25", "27"}, "TabIpvaBradeco", Mostra::Sim, Mostra::Nao},
     {{"45", "47"}, "TabPix", Mostra::Mantem, Mostra::Mantem}},
    {"19", "30", "31"},
    {{"dbAgFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigAgFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbCcFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigCcFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblAgFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblDigAgFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblContaFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"lblDigContaFornBradesco", Propriedade::Habilitado, false, {"02", "10"}},
     {"rgTipoServicoBradesco[0]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "10", "41"}},
     {"rgTipoServicoBradesco[1]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41"}},
     {"rgTipoServicoBradesco[2]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
     {"rgTipoServicoBradesco[3]", Propriedade::Habilitado, true, {"16", "17", "18", "19", "21", "22", "25", "27"}},
     {"rgTipoServicoBradesco[4]", Propriedade::Habilitado, true, {"01", "02", "03", "04", "10", "41"}},
     {"rgTipoServicoBradesco[5]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "10", "41"}},
     {"rgTipoServicoBradesco[6]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41"}},
     {"rgTipoServicoBradesco[7]", Propriedade::Habilitado, true, {"01", "02", "03", "10", "41"}},
     {"rgTipoServicoBradesco[8]", Propriedade::Habilitado, true, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}},
     {"rgTipoServicoDupBradesco[0]", Propriedade::Habilitado, true, {"30", "31"}},
     {"rgTipoServicoDupBradesco[1]", Propriedade::Habilitado, true, {"13", "30", "31"}},
     {"rgTipoServicoDupBradesco[2]", Propriedade::Habilitado, true, {"19", "28"}}}};

// "11" shares the boleto page with "30" and "31" but hides the document panel and keeps the
// service type enabled, which the rules switch off for those two.
const Banco kReal{
    356, -1, "pgFormaLancReal",
    {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"},
    "pnlFavorecidoReal", "pnlDadosFavorecidoReal",
    {{{"01", "02", "03", "10", "20", "41", "43"}, "TabCreditoCCReal", Mostra::Sim, Mostra::Sim},
     {{"11"}, "TabDupBancariaReal", Mostra::Sim, Mostra::Nao},
     {{"30", "31"}, "TabDupBancariaReal", Mostra::Sim, Mostra::Sim},
     {{"16", "17", "18", "19", "22", "23", "24"}, "TabTributoReal", Mostra::Nao, Mostra::Nao},
     {{"25", "26", "27"}, "TabIpvaReal", Mostra::Nao, Mostra::Nao}},
    {"11", "30", "31"},
    {{"pnlParcelaIpvaReal", Propriedade::Visivel, false, {"27"}},
     {"dbeCodBancoFornReal", Propriedade::Habilitado, false, {"01"}},
     {"psqBancoReal1", Propriedade::Habilitado, false, {"01"}},
     {"dbCcFornReal", Propriedade::Habilitado, false, {"02", "10"}},
     {"dbDigCcFornReal", Propriedade::Habilitado, false, {"02", "10"}},
     {"rgTipoServicoDupReal", Propriedade::Habilitado, false, {"30", "31"}},
     {"ckPagFGTSReal", Propriedade::Visivel, true, {"11"}}}};

// Code "19" needs nothing but the service type: all the other panels are hidden, and the null
// label leaves the exercise caption untouched because its panel is not seen.
const std::vector<PaineisTributo> kTributoReal = {
    {{"16"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, "\"DDMMAAAA\"", true},
    {{"17"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, "\"MMAAAA\"", false},
    {{"18"}, {{"DataExercicio", true}, {"ParcelaTributo", false}, {"ReceitaTributo", true}, {"ValorOutrasEntidades", true}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, "\"DDMMAAAA\"", {}},
    {{"19"}, {{"DataExercicio", false}, {"ParcelaTributo", false}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", false}, {"IeTributo", false}, {"DividaAtivaTributo", false}, {"TipoServicoTributo", true}}, nullptr, {}},
    {{"22", "23", "24"}, {{"DataExercicio", true}, {"ParcelaTributo", true}, {"ReceitaTributo", false}, {"ValorOutrasEntidades", false}, {"IeTributo", true}, {"DividaAtivaTributo", true}, {"TipoServicoTributo", true}}, "\"MMAAAA\"", {}},
};

// Here "05", "06" and "07" are tax codes, although "05" is an account credit at other banks; a
// code has no meaning apart from its bank.
const Banco kUnibanco{
    409, -1, "pgFormaLancUnb",
    {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"},
    "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb",
    {{{"01", "02", "03", "04"}, "TabCreditoCCUnb", Mostra::Sim, Mostra::Sim},
     {{"30", "31"}, "TabDupBancariaUnb", Mostra::Sim, Mostra::Sim},
     {{"05", "06", "07"}, "TabTributoUnb", Mostra::Sim, Mostra::Nao}},
    {"30", "31"},
    {{"pnlReceitaTributoUnb", Propriedade::Visivel, true, {"05"}},
     {"psqCodPagGPSUnb", Propriedade::Visivel, true, {"07"}},
     {"rgCamaraCompensacaoUnb[2]", Propriedade::Habilitado, true, {"01"}},
     {"rgTipoServicoUnb[0]", Propriedade::Habilitado, true, {"01", "02"}},
     {"rgTipoServicoUnb[1]", Propriedade::Habilitado, true, {"01", "02"}},
     {"rgTipoServicoUnb[2]", Propriedade::Habilitado, true, {"01", "02"}},
     {"rgTipoServicoUnb[3]", Propriedade::Habilitado, true, {"01", "02"}}}};

// Codes have three digits and are compared as text, so "71" would not match "071".
const Banco kCitibank{
    745, -1, "pgFormaLancCtb",
    {"TabCreditoCCCtb", "TabDupBancariaCtb"},
    "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb",
    {{{"071", "072", "073", "083"}, "TabCreditoCCCtb", Mostra::Sim, Mostra::Sim},
     {{"081"}, "TabDupBancariaCtb", Mostra::Sim, Mostra::Sim}},
    {"081"},
    {{"pnlFilialCCCtb", Propriedade::Visivel, true, {"073"}}}};

// Serves CodigosArranjados, whose answer follows this order. A new table must be entered here and
// also get its case in ArranjaModalidade.
const Banco* const kBancos[] = {&kBrasil, &kSantander, &kItau, &kReal, &kUnibanco, &kBradesco240, &kCitibank};

// The ending that the bank's tax controls carry on the form. A bank not listed gets an empty text,
// which would yield a name without an ending.
QString Sufixo(int banco)
{
    switch (banco) {
    case 1: return QStringLiteral("BB");
    case 33: return QStringLiteral("Santander");
    case 341: return QStringLiteral("Itau");
    case 237: return QStringLiteral("Bradesco");
    case 356: return QStringLiteral("Real");
    case 409: return QStringLiteral("Unb");
    default: return QString();
    }
}

// The panel of a tax field kind on a bank's tax page.
QString PainelTributo(int banco, const QString& tipo)
{
    // Two panels break the naming pattern and carry no suffix. The general case turns bank 341 and
    // "ReceitaTributo" into "pnlReceitaTributoItau".
    if (banco == 356 && tipo == QLatin1String("DataExercicio"))
        return QStringLiteral("pnlDataExercicio");
    if (banco == 341 && tipo == QLatin1String("CodigoPagamento"))
        return QStringLiteral("pnlCodigoPagamento");
    return QStringLiteral("pnl") + tipo + Sufixo(banco);
}
QString RotuloExercicio(int banco)
{
    // Banco Real's label has no suffix, like its exercise panel, whereas Unibanco's becomes
    // "lblExercicioUnb".
    return banco == 356 ? QStringLiteral("lblExercicio") : QStringLiteral("lblExercicio") + Sufixo(banco);
}
// Three forms come out: a fixed text for the instalment pattern, a quoted pattern, and a plain
// one, so "DDMMAAAA" becomes Exercício (DDMMAAAA).
QString TextoExercicio(const char* padrao)
{
    const QString p = QLatin1String(padrao);
    if (p == QLatin1String("MMAAAA/PARCELA"))
        return QStringLiteral("Exercício (MMAAAA) / N° Parcela");
    // One character is cut from each end, 10 down to 8 for a quoted DDMMAAAA, and Aspas puts the
    // marks back. The temporary byte array lives until the whole expression ends, so the pointer
    // stays valid during the call.
    if (p.startsWith(QLatin1Char('"')))
        return Aspas(p.mid(1, p.size() - 2).toLatin1().constData());
    return QStringLiteral("Exercício (%1)").arg(p);
}
void ReferenciaTributo(Arranjo& a, int banco, bool habilitada)
{
    // Banco Real's reference controls carry no suffix either; the label and the field are switched
    // together.
    const QString s = banco == 356 ? QString() : Sufixo(banco);
    a.habilitado[QStringLiteral("lblReferenciaTributo") + s] = habilitada;
    a.habilitado[QStringLiteral("dbeReferenciaTributo") + s] = habilitada;
}

// Applies the tax row of the code: panel visibility, then the caption and the reference number
// where the row gives them. A code without a row changes nothing.
void AplicaTributo(Arranjo& a, int banco, const QString& codigo, const std::vector<PaineisTributo>& tabela)
{
    for (const PaineisTributo& p : tabela) {
        if (!EmLista(codigo, p.codigos))
            continue;
        for (const auto& [tipo, mostra] : p.paineis)
            a.visivel[PainelTributo(banco, QLatin1String(tipo))] = mostra;
        // The null test comes first because TextoExercicio would otherwise turn a null pattern
        // into a caption with empty brackets.
        if (p.rotulo)
            a.textos[RotuloExercicio(banco)] = TextoExercicio(p.rotulo);
        if (p.referencia)
            ReferenciaTributo(a, banco, *p.referencia);
        // Stops at the first match, so a code repeated in a later row would have no effect.
        return;
    }
}


// The common base of the table banks. It has to run before a bank's own adjustments, since it
// writes an entry for each rule and would overwrite them.
void ArranjaTabela(Arranjo& a, const Banco& b, const ContextoArranjo& c)
{
    a.controlePaginas = QLatin1String(b.controle);
    for (const char* p : b.paginas)
        a.paginas << QLatin1String(p);
    const QString& codigo = c.codigo;
    for (const PaginaDoGrupo& g : b.grupos) {
        if (!EmLista(codigo, g.codigos))
            continue;
        a.pagina = QLatin1String(g.pagina);
        // With Mantem the entry is left out altogether instead of being set to false, which would
        // hide the panel.
        if (g.nome != Mostra::Mantem)
            a.visivel[QLatin1String(b.painelNome)] = g.nome == Mostra::Sim;
        if (g.documento != Mostra::Mantem)
            a.visivel[QLatin1String(b.painelDocumento)] = g.documento == Mostra::Sim;
        break;
    }
    // Set outside the group loop, so it gets a definite true or false also for a code that has no
    // page.
    a.grid = EmLista(codigo, b.grid);
    for (const RegraControle& r : b.regras) {
        // Rules are applied even when no group matched. For Banco do Brasil, "10" is listed with
        // quandoEm false, so dbeCodBancoForn is disabled; "01" is not listed and leaves it
        // enabled.
        const bool liga = EmLista(codigo, r.codigos) == r.quandoEm;
        (r.propriedade == Propriedade::Visivel ? a.visivel : a.habilitado)[QLatin1String(r.controle)] = liga;
    }
}

// Code "11" of Banco do Brasil and Banco Real: the boleto page, the FGTS panel and,
// with FGTS, the tax page's tab beside it.
void CodigoBarrasFgts(Arranjo& a, int banco, const ContextoArranjo& c, const char* tributo,
                      const std::vector<const char*>& outros)
{
    // Only the text "1" counts as FGTS; an empty or different value takes the ordinary bar-code
    // route.
    const bool fgts = c.pagamentoFgts.trimmed() == QLatin1String("1");
    if (fgts)
        a.abasVisiveis << QLatin1String(tributo);
    a.visivel[PainelTributo(banco, QStringLiteral("FGTS"))] = fgts;
    // The tax page may show beside the boleto page, so its ordinary panels are hidden and the FGTS
    // panel is what remains of them.
    for (const char* t : outros)
        a.visivel[PainelTributo(banco, QLatin1String(t))] = false;
    // The purpose is written for an ordinary bar-code payment only, and it is not insert-only, so
    // changing the code in an edited row sets it too.
    if (!fgts)
        Define(a, "FINALIDADE_DOC", QStringLiteral("98"));
}

// Kinds without a suffix, which is why Banco Real can pass the same list: PainelTributo completes
// each name for the bank it is given.
const std::vector<const char*> kPaineisFgtsBB = {"DataExercicio", "ParcelaTributo", "ReceitaTributo", "ValorOutrasEntidades",
                                                 "IeTributo", "DividaAtivaTributo", "TipoServicoTributo"};

// The table gives page and field states; code "11" and the tax codes then add the panels that
// depend on FGTS or on the kind of tax.
void Brasil(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kBrasil, c);
    if (c.codigo == QLatin1String("11"))
        CodigoBarrasFgts(a, 1, c, "TabTributoBB", kPaineisFgtsBB);
    if (EmLista(c.codigo, {"16", "17", "18", "21", "22", "23", "24"})) {
        // kTributoBrasil has no entry for these two panels, so they are hidden here; otherwise
        // they would stay on after a code "11" payment with FGTS.
        a.visivel[QStringLiteral("pnlFGTSBB")] = false;
        a.visivel[QStringLiteral("pnlTipoServicoTributoBB")] = false;
        AplicaTributo(a, 1, c.codigo, kTributoBrasil);
    }
}

void Santander(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kSantander, c);
    // The caption uses the text shown in the selector and falls back on the modality's description
    // when there is none.
    const QString base = c.textoSeletor.isEmpty() ? c.descricao : c.textoSeletor;
    const QString& k = c.codigo;
    // An unknown code has no page and so leaves the caption as it was.
    if (!a.pagina.isEmpty())
        a.legenda = EmLista(k, {"16", "17", "18", "22", "23", "24", "25", "26", "27"})
                        ? QStringLiteral("Tributos e Impostos SEM código de barras - ") + base
                        : base;
    if (EmLista(k, {"01", "03", "05", "10", "20", "35"}))
        a.visivel[QStringLiteral("pnlTipoServicoSantander")] = true;
    else {
        // The account panels keep their state outside the account codes.
        a.visivel.erase(QStringLiteral("pnlTipoContaSantander"));
        // Erasing differs from setting false: it removes the entry that the table rule has just
        // written, so Visivel returns the caller's fallback. It therefore has to come after
        // ArranjaTabela.
        a.visivel.erase(QStringLiteral("pnlCamaraCompensacaoSantander"));
    }
    if (k == QLatin1String("11")) {
        a.modoEntrada = QStringLiteral("B");
        // Santander has no FGTS variant of this page, so the purpose is written for every "11".
        Define(a, "FINALIDADE_DOC", QStringLiteral("98"));
    }
    if (EmLista(k, {"16", "17", "18", "22", "23", "24"})) {
        a.visivel[QStringLiteral("pnlFGTSSantander")] = false;
        AplicaTributo(a, 33, k, kTributoSantander);
    }
    // The bank can be typed only if the code is not "01" and the title names no favoured party.
    // This is set for each code, so moving away from "01" opens the field again.
    const bool bancoLivre = k != QLatin1String("01") && c.codigoFavorecido == 0;
    a.habilitado[QStringLiteral("dbeCodBancoFornSantander")] = bancoLivre;
    a.habilitado[QStringLiteral("psqBancoSantander1")] = bancoLivre;
}

// Itaú and Bradesco CNAB 240 PIX: the PIX tab shown, the other sub-pages' tabs hidden.
void Pix(Arranjo& a, const ContextoArranjo& c, const char* chave, const char* tipoChave, const char* qrCode,
         const char* servico, int itemServico)
{
    // Anything other than "45" is treated as QR code; both callers get here with "45" or "47"
    // only. The key fields and the QR field are thus opposites.
    const bool porChave = c.codigo == QLatin1String("45");
    a.habilitado[QLatin1String(tipoChave)] = porChave;
    a.habilitado[QLatin1String(chave)] = porChave;
    a.habilitado[QLatin1String(qrCode)] = !porChave;
    // The item differs by bank: Itaú passes 2 and Bradesco 0.
    a.itemEscolhido[QLatin1String(servico)] = itemServico;
}

// Adds to the table what it cannot express: which tabs stay visible beside the chosen page, the
// tax panels, the PIX inputs and the payer panel.
void Itau(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kItau, c);
    const QString& k = c.codigo;
    // The account page's tab keeps its state when the tax or PIX page shows.
    if (EmLista(k, {"16", "17", "18", "22"})) {
        // Replaces the general hiding of the other tabs by an explicit list, which leaves out the
        // tax tab being shown and the account tab.
        a.ocultaOutras = false;
        a.abasOcultas = {QStringLiteral("TabDupBancariaItau"), QStringLiteral("TabIpvaItau"), QStringLiteral("tbPIX")};
        AplicaTributo(a, 341, k, kTributoComum);
    } else if (EmLista(k, {"45", "47"})) {
        a.ocultaOutras = false;
        a.abasOcultas = {QStringLiteral("TabDupBancariaItau"), QStringLiteral("TabTributoItau"), QStringLiteral("TabIpvaItau")};
        // The PIX tab is shown without becoming the active page, as in Bradesco240.
        a.ativa = false;
        Pix(a, c, "memoChave", "cxTipoChave", "memoQRCode", "cxDBRG_itau_pix", 2);
    }
    // Within the title codes the payer panel belongs to "30" and "31"; "13", "19" and "28" hide
    // it, and other codes give it no entry.
    if (EmLista(k, {"13", "19", "28", "30", "31"}))
        a.visivel[QStringLiteral("pnlPagadorItau")] = EmLista(k, {"30", "31"});
}

void Bradesco240(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kBradesco240, c);
    const QString& k = c.codigo;
    if (k == QLatin1String("11"))
        a.modoEntrada = QStringLiteral("B");
    // Shares Itaú's table; the bank number makes the names end in "Bradesco", including the
    // payment-code panel, which has no suffix at Itaú.
    if (EmLista(k, {"16", "17", "18", "22"}))
        AplicaTributo(a, 237, k, kTributoComum);
    if (EmLista(k, {"45", "47"})) {
        a.ativa = false;  // the active page does not change
        Pix(a, c, "DBM_chave_pix", "cxDBRG_tipo_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_do_pagamento", 0);
    }
}

void Real(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kReal, c);
    const QString& k = c.codigo;
    // The list named after BB serves here too. For bank 356 its first kind becomes
    // "pnlDataExercicio" and the rest end in "Real".
    if (k == QLatin1String("11"))
        CodigoBarrasFgts(a, 356, c, "TabTributoReal", kPaineisFgtsBB);
    if (EmLista(k, {"16", "17", "18", "19", "22", "23", "24"})) {
        // The table for Real has no FGTS entry, so the panel that a code "11" payment may have
        // shown is hidden separately.
        a.visivel[QStringLiteral("pnlFGTSReal")] = false;
        AplicaTributo(a, 356, k, kTributoReal);
    }
}

void Unibanco(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kUnibanco, c);
    const QString& k = c.codigo;
    // Unibanco has no tax table: the same panels serve all three codes, and what varies is set
    // line by line. The revenue panel comes from the rules in kUnibanco.
    if (EmLista(k, {"05", "06", "07"})) {
        for (const char* t : {"FGTS", "ParcelaTributo", "IeTributo", "DividaAtivaTributo"})
            a.visivel[PainelTributo(409, QLatin1String(t))] = false;
        for (const char* t : {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"})
            a.visivel[PainelTributo(409, QLatin1String(t))] = true;
        a.visivel[QStringLiteral("pnlTipoDocumentoTribUnb")] = k == QLatin1String("07");
        // The patterns put the year first, unlike those of TextoExercicio, so the caption is
        // written directly.
        a.textos[QStringLiteral("lblExercicioUnb")] =
            k == QLatin1String("07") ? QStringLiteral("Exercício (AAAAMM)") : QStringLiteral("Exercício (AAAAMMDD)");
        // Enabled for "06" and "07", disabled for "05".
        ReferenciaTributo(a, 409, k != QLatin1String("05"));
    }
    // The empty code is tested separately because EmLista answers false for it; these two entries
    // stay available until a code has been chosen.
    const bool ordem = k == QLatin1String("04") || k.isEmpty();
    a.habilitado[QStringLiteral("rgTipoServicoUnb[4]")] = ordem;
    a.habilitado[QStringLiteral("rgTipoServicoUnb[5]")] = ordem;
}

void Citibank(Arranjo& a, const ContextoArranjo& c)
{
    ArranjaTabela(a, kCitibank, c);
    // Tests the page and not the code, so the exit is queued for "071", "072", "073" and "083"
    // alike, and a code added to that group is covered too.
    if (a.pagina == QLatin1String("TabCreditoCCCtb"))
        a.saidas << QStringLiteral("dbeFilialCitiBankExit");
}

// ---- Bradesco with its own layout (Pagfor)

void BradescoPagfor(Arranjo& a, const ContextoArranjo& c)
{
    a.controlePaginas = QStringLiteral("PageControl2");
    a.paginas = {QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"), QStringLiteral("TabSheet_terceiro"),
                 QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("TabDDA")};
    // Set before the code is looked up, so the page control shows for an unknown code as well.
    a.visivel[QStringLiteral("PageControl2")] = true;
    // The number indexes the five pages above. A null caption leaves the present one, as for "02"
    // and "31".
    const struct {
        const char* codigo;
        int pagina;
        const char* legenda;
    } kPaginas[] = {{"01", 0, "Crédito em Conta Corrente"}, {"02", 3, nullptr},
                    {"03", 1, "DOC - Documento de Ordem de Crédito"}, {"05", 0, "Crédito em Conta Corrente Real Time"},
                    {"07", 1, "TED CIP"}, {"08", 1, "TED STR"}, {"30", 4, "Rastreamento de Titulos (DDA)"},
                    {"31", 2, nullptr}};
    for (const auto& p : kPaginas) {
        if (c.codigo != QLatin1String(p.codigo))
            continue;
        a.pagina = a.paginas[p.pagina];
        if (p.legenda)
            a.legenda = QString::fromUtf8(p.legenda);
        if (p.pagina == 2) {
            // The boleto page's tab shows beside the others; the DDA page and the active
            // page stay as they are. Its boleto takes the bar-code type of its bank.
            a.grid = true;
            a.ativa = false;
            a.ocultaOutras = false;
            a.abasOcultas = {a.paginas[0], a.paginas[1], a.paginas[3]};
        }
    }
    // Both this default and the one for "07" are insert-only, so editing an existing row does not
    // overwrite what was saved.
    if (c.codigo == QLatin1String("01"))
        Define(a, "TIPO_DOCUMENTO", QStringLiteral("05"), true);
    if (c.codigo == QLatin1String("07"))
        Define(a, "CAMPO_LIVRE", QStringLiteral("C"), true);
    // Shown when the title is held by another bank: 341 shows the panel, while 237 itself or 0, no
    // bank yet, hides it.
    if (c.codigo == QLatin1String("30"))
        a.visivel[QStringLiteral("Panel14")] = c.bancoFornecedor > 0 && c.bancoFornecedor != 237;
    // The selector's field states, which the opening repeats: the document kind only for
    // the plain credit, the balance time for the real-time and TED forms, the value fixed
    // where the bank takes it from the cheque, the TED CIP or the boleto.
    const QString& k = c.codigo;
    if (EmLista(k, {"01", "05"})) {
        a.visivel[QStringLiteral("AdrockRadioGroup5")] = k == QLatin1String("01");
        a.visivel[QStringLiteral("AdrockDBDateTimeEdit1")] = k == QLatin1String("05");
    }
    // The balance time is hidden for the DOC, "03", and shown for "07" and "08".
    if (EmLista(k, {"03", "07", "08"})) {
        a.visivel[QStringLiteral("AdrockDBDateTimeEdit4")] = k != QLatin1String("03");
        a.habilitado[QStringLiteral("AdrockRadioGroup2")] = true;
        a.habilitado[QStringLiteral("AdrockRadioGroup3")] = true;
        a.habilitado[QStringLiteral("AdrockRadioGroup4")] = true;
        // A DOC or TED to the same holder takes the title's own purpose.
        const bool mesmaTitularidade = c.tipoDocTed == QLatin1String("D");
        // The two purpose groups are exclusive: "D" shows AdrockRadioGroup4 and anything else
        // AdrockRadioGroup3, though both stay enabled.
        a.visivel[QStringLiteral("AdrockRadioGroup4")] = mesmaTitularidade;
        a.visivel[QStringLiteral("AdrockRadioGroup3")] = !mesmaTitularidade;
    }
    // The field is closed for "02", "07" and "31" and open for "01", "03", "05" and "08"; "30"
    // gets no entry and keeps its state.
    if (EmLista(k, {"01", "02", "03", "05", "07", "08", "31"}))
        a.habilitado[QStringLiteral("DBEdit1")] = !EmLista(k, {"02", "07", "31"});
}

} // namespace

// Kept apart from ArranjaModalidade, whose switch has no case for 399. For any other bank the
// result has arranjado false and nothing else filled in.
Arranjo ArranjaHsbc(const ContextoArranjo& c)
{
    Arranjo a;
    a.arranjado = c.banco == 399;
    if (!a.arranjado)
        return a;
    a.controlePaginas = QStringLiteral("PageControl3");
    a.paginas = {QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2")};
    // This entry does not pass through ArranjaModalidade, so it has to trim the code by itself.
    const QString k = c.codigo.trimmed();
    const struct {
        const char* codigo;
        int pagina;
        const char* legenda;
        // Whether branch and account can be typed. They are read for page 0 alone; on the title
        // page the two flags have no effect.
        bool agencia, conta;
    } kHsbc[] = {{"01", 0, "Crédito em Conta Corrente", true, true},
                 {"02", 0, "Crédito Administrativo", true, false},
                 {"03", 0, "DOC - Documento de Ordem de Crédito", true, true},
                 {"05", 0, "Crédito em Conta Poupança", false, true},
                 {"07", 0, "Emissão de Cheque Salário", false, false},
                 {"34", 0, "Arrecadação de Tributos Federeais", false, false},
                 {"30", 1, "Liquidação de Títulos em Carteira de Cobrança no HSBC", true, true},
                 {"31", 1, "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", true, true}};
    for (const auto& h : kHsbc) {
        if (k != QLatin1String(h.codigo))
            continue;
        // Unlike Pagfor's control, this one gets its entry only when the code is found.
        a.visivel[QStringLiteral("PageControl3")] = true;
        a.pagina = a.paginas[h.pagina];
        // Code "31" has two captions: a shorter one while the screen opens and the table's one
        // when the code is chosen afterwards.
        a.legenda = c.abrindo && k == QLatin1String("31") ? QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos")
                                                          : QString::fromUtf8(h.legenda);
        if (h.pagina == 0) {
            // Each pair is a number and its companion field, switched together: "02" opens the
            // branch pair and closes the account pair, and "05" does the reverse.
            for (const char* n : {"DBEdit7", "DBEdit9"})
                a.habilitado[QLatin1String(n)] = h.agencia;
            for (const char* n : {"DBEdit8", "DBEdit10"})
                a.habilitado[QLatin1String(n)] = h.conta;
            // The tax collection code swaps the radio group for the payment-code panel; the other
            // codes of this page restore both.
            const bool tributo = k == QLatin1String("34");
            a.habilitado[QStringLiteral("AdrockDBRadioGroup12")] = !tributo;
            a.visivel[QStringLiteral("pnlCodigoPagamentoHSBC")] = tributo;
        } else
            a.grid = true;
    }
    return a;
}

namespace {
// Needs the exact text with its space once trimmed. An empty or any other layout counts as not
// CNAB 240, which sends Bradesco to Pagfor.
bool Cnab240(const QString& leiaute) { return leiaute.trimmed() == QLatin1String("CNAB 240"); }
} // namespace


// Gives callers outside the arrangement the same matching rule as EmLista: exact, without
// trimming, and false for an empty code.
bool CodigoEm(const QString& codigo, std::initializer_list<const char*> codigos)
{
    return EmLista(codigo, Codigos(codigos));
}

// Separates "hidden" from "not decided": a control without an entry returns the caller's own
// value, usually its present state.
bool Arranjo::Visivel(const QString& nome, bool senao) const
{
    const auto i = visivel.find(nome);
    return i == visivel.end() ? senao : i->second;
}
// Follows the same rule as Visivel, on the enabled states.
bool Arranjo::Habilitado(const QString& nome, bool senao) const
{
    const auto i = habilitado.find(nome);
    return i == habilitado.end() ? senao : i->second;
}
// A column may be queued several times, for example cleared and then defined, so the whole list is
// walked and the last write returned. The pointer goes into `escritas` and is invalid once that
// vector changes; null means the column is not written.
const EscritaArranjo* Arranjo::Escrita(const QString& coluna) const
{
    const EscritaArranjo* ultima = nullptr;
    for (const EscritaArranjo& e : escritas)
        if (e.coluna == coluna)
            ultima = &e;
    return ultima;
}

Arranjo ArranjaModalidade(const ContextoArranjo& contexto)
{
    Arranjo a;
    // Works on a copy so that the code can be trimmed without touching the caller's context; the
    // bank functions can then compare it directly.
    ContextoArranjo c = contexto;
    c.codigo = c.codigo.trimmed();
    // Says that the bank is covered, not that the code is known: an unknown code of a listed bank
    // still returns true, with no page chosen.
    a.arranjado = true;
    switch (c.banco) {
    case 1: Brasil(a, c); break;
    case 33: Santander(a, c); break;
    case 341: Itau(a, c); break;
    case 356: Real(a, c); break;
    case 409: Unibanco(a, c); break;
    // The one bank with two sets of pages, chosen by layout and not by code.
    case 237:
        if (Cnab240(c.leiaute))
            Bradesco240(a, c);
        else
            BradescoPagfor(a, c);
        break;
    case 41: Banrisul(a, c); break;
    case 422: Safra(a, c); break;
    case 637: Sofisa(a, c); break;
    case 745: Citibank(a, c); break;
    case 756: Sicoob(a, c); break;
    // Leaves the result otherwise untouched, so a caller can tell that this bank has no
    // arrangement here.
    default: a.arranjado = false;
    }
    return a;
}

bool ArranjoGravaNaLinha(const ContextoArranjo& contexto)
{
    // A viewed row is not written and an inserted one is, in every case. An edited row is written
    // when the user changes something but not while the screen opens, so opening a saved payment
    // does not alter it.
    return contexto.estado != EstadoLinha::Consulta && (!contexto.abrindo || contexto.estado == EstadoLinha::Insercao);
}

// The gate between the queued writes and the row: all are dropped when the row may not be written,
// and insert-only ones are dropped for an edited row. The order is kept, since later writes to a
// column are meant to prevail.
std::vector<EscritaArranjo> EscritasPermitidas(const Arranjo& arranjo, const ContextoArranjo& contexto)
{
    std::vector<EscritaArranjo> r;
    if (!ArranjoGravaNaLinha(contexto))
        return r;
    for (const EscritaArranjo& e : arranjo.escritas)
        if (!e.soInsercao || contexto.estado == EstadoLinha::Insercao)
            r.push_back(e);
    return r;
}

// Lists the codes for which each bank has a page, with the layout where it matters. It is built
// once, on the first call, and the reference stays valid until the program ends.
const std::vector<CodigosDoBanco>& CodigosArranjados()
{
    static const std::vector<CodigosDoBanco> kCodigos = [] {
        std::vector<CodigosDoBanco> r;
        for (const Banco* b : kBancos) {
            CodigosDoBanco c{b->banco, b->cnab240 == 1 ? QStringLiteral("CNAB 240") : QString(), {}};
            // Taken from the page groups and not from the control rules, which also name codes
            // without a page, such as "29" at Itaú.
            for (const PaginaDoGrupo& g : b->grupos)
                for (const char* k : g.codigos)
                    c.codigos << QLatin1String(k);
            r.push_back(c);
        }
        // From here on the lists are typed by hand, because Pagfor and the look-up-list banks have
        // no Banco table. Adding a code to one of their functions means adding it here as well.
        r.push_back({237, QStringLiteral("CNAB 500"), {"01", "02", "03", "05", "07", "08", "30", "31"}});
        r.push_back({41, QString(), {"01", "03", "05", "10", "41", "43", "45", "20", "30", "31", "11", "16", "17", "18"}});
        r.push_back({422, QString(), {"CC", "DOC", "TED", "CHQ", "CAB", "COB"}});
        // Joins the account, title, bar-code, tax and PIX codes that arranjo::Sofisa tests, in
        // that order.
        r.push_back({637, QString(), {"01", "03", "04", "05", "41", "43", "44", "50", "70", "30", "31", "11", "16", "17",
                                      "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "45", "47"}});
        r.push_back({756, QString(), {"01", "03", "05", "41", "43", "30", "31", "11", "16", "17", "18"}});
        return r;
    }();
    return kCodigos;
}

} // namespace torka::modalidades
