// The arrangement of the bank tabs by paying bank and modality code, without widgets:
// one case table over every (bank, code) pair the tables list, then the panels,
// enabled fields, captions and writes of the telling codes; the selectors' codes and
// writes; the fixed lists.
#include "finance/treasury/modalities/ArranjoModalidade.h"
#include "finance/treasury/modalities/ListasModalidade.h"
#include "finance/treasury/modalities/SeletoresModalidade.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace torka::modalidades {
namespace {

// Builds the context the tests hand to the arrangement functions. Leaving out the state means a
// new row and leaving out the layout means an empty one, so a test about edit, or about bank 237,
// has to pass them itself. Fields not set here keep the struct's own defaults, and tests overwrite
// them on the returned object.
ContextoArranjo Ctx(int banco, const char* codigo, EstadoLinha estado = EstadoLinha::Insercao, const char* leiaute = "")
{
    ContextoArranjo c;
    c.banco = banco;
    c.codigo = QLatin1String(codigo);
    c.estado = estado;
    c.leiaute = QLatin1String(leiaute);
    return c;
}

// 'S' shown, 'N' hidden, '-' left as it is.
struct Caso {
    // Paying bank number. It also selects, through kNome and kDocumento, which two panels the
    // row's letters refer to.
    int banco;
    // Tells the two groups of rows of bank 237 apart; every other bank in the table leaves it
    // empty.
    const char* leiaute;
    // Split on single spaces, so a doubled or trailing space would add an empty code to the run,
    // and an empty code has no page.
    const char* codigos;  // space separated
    const char* pagina;
    // Expected state of the panel that kNome gives. It has no effect where kNome returns null.
    char nome;
    // The same for the panel of kDocumento. Banks 41, 422, 637 and 756 have no such panel there,
    // so their '-' is a filler that is not compared with anything.
    char documento;
};

// Name of the panel with the favoured party's name, per bank. Null means there is nothing to
// check: bank 237 has the panel under "CNAB 240", while its "CNAB 500" rows use other pages and
// get null.
const char* const kNome(int banco, const QString& leiaute)
{
    switch (banco) {
    case 1: return "pnlFavorecidoBB";
    case 33: return "pnlFavorecidoSantander";
    case 341: return "pnlFavorecidoItau";
    case 237: return leiaute == QLatin1String("CNAB 240") ? "pnlFavorecidoBradesco" : nullptr;
    case 356: return "pnlFavorecidoReal";
    case 409: return "pnlFavorecidoUnb";
    case 745: return "pnlFavorecidoCtb";
    case 41: return "PnlBanrisulFavorecido";
    case 422: return "PnlSafraFavorecido";
    case 637: return "pnlSofisaFavorecido";
    case 756: return "PnlFavorecidoCPF_CNPJSicoob";
    }
    return nullptr;
}
// Companion of kNome for the panel with the favoured party's bank data. It knows fewer banks, and
// the null it returns for the rest makes ConferePainel skip the check.
const char* kDocumento(int banco, const QString& leiaute)
{
    switch (banco) {
    case 1: return "pnlDadosFavorecidoBB";
    case 33: return "pnlDadosFavorecidoSantander";
    case 341: return "pnlDadosFavorecidoItau";
    case 237: return leiaute == QLatin1String("CNAB 240") ? "pnlDadosFavorecidoBradesco" : nullptr;
    case 356: return "pnlDadosFavorecidoReal";
    case 409: return "pnlDadosFavorecidoUnb";
    case 745: return "pnlDadosFavorecidoCtb";
    }
    return nullptr;
}

// Codes share a row when page and both panels agree. Bank 356 shows the need for splitting: "11"
// and "30 31" open the same TabDupBancariaReal, but "11" hides the document panel, so it needs its
// own row. A code added to the arrangement's lists needs an entry here too, or the coverage loop
// of the first test fails.
const Caso kCasos[] = {
    {1, "", "01 02 03 04 05 10", "TabCreditoCCBB", 'S', 'S'},
    {1, "", "30 31", "TabDupBancariaBB", 'S', 'S'},
    {1, "", "11", "TabDupBancariaBB", 'S', 'N'},
    {1, "", "16 17 18 21 22 23 24", "TabTributoBB", 'N', 'N'},
    {33, "", "01 03 05 10 20 35", "TabCreditoCCSantander", 'S', 'S'},
    {33, "", "11", "TabContasTributosComCodigoBarrasSantander", 'S', 'S'},
    {33, "", "16 17 18 22 23 24", "TabTributoSantander", 'N', 'N'},
    {33, "", "25 26 27", "TabIpvaSantander", 'N', 'N'},
    {33, "", "30 31", "TabDupBancariaSantander", 'S', 'S'},
    {341, "", "01 02 03 05 06 07 10 41 43 60", "TabCreditoCCItau", 'S', 'S'},
    {341, "", "13 19 28 30 31", "TabDupBancariaItau", 'S', 'S'},
    {341, "", "16 17 18 22", "TabTributoItau", 'S', 'N'},
    {341, "", "25 27", "TabIpvaItau", 'S', 'N'},
    {341, "", "45 47", "tbPIX", '-', '-'},
    {237, "CNAB 240", "01 02 03 04 05 10 41 43", "TabCreditoCCBradesco", 'S', 'S'},
    {237, "CNAB 240", "11", "TabContasTributosComCodigoBarras", 'S', 'S'},
    {237, "CNAB 240", "19 30 31", "TabDupBancariaBradesco", 'S', 'S'},
    {237, "CNAB 240", "16 17 18 22", "TabTributoBradesco", 'S', 'N'},
    {237, "CNAB 240", "25 27", "TabIpvaBradeco", 'S', 'N'},
    {237, "CNAB 240", "45 47", "TabPix", '-', '-'},
    {237, "CNAB 500", "01 05", "TabSheet_cc", '-', '-'},
    {237, "CNAB 500", "03 07 08", "TabSheet_doc", '-', '-'},
    {237, "CNAB 500", "31", "TabSheet_terceiro", '-', '-'},
    {237, "CNAB 500", "02", "TabSheet_ChequeOp", '-', '-'},
    {237, "CNAB 500", "30", "TabDDA", '-', '-'},
    {356, "", "01 02 03 10 20 41 43", "TabCreditoCCReal", 'S', 'S'},
    {356, "", "11", "TabDupBancariaReal", 'S', 'N'},
    {356, "", "30 31", "TabDupBancariaReal", 'S', 'S'},
    {356, "", "16 17 18 19 22 23 24", "TabTributoReal", 'N', 'N'},
    {356, "", "25 26 27", "TabIpvaReal", 'N', 'N'},
    {409, "", "01 02 03 04", "TabCreditoCCUnb", 'S', 'S'},
    {409, "", "30 31", "TabDupBancariaUnb", 'S', 'S'},
    {409, "", "05 06 07", "TabTributoUnb", 'S', 'N'},
    {745, "", "071 072 073 083", "TabCreditoCCCtb", 'S', 'S'},
    {745, "", "081", "TabDupBancariaCtb", 'S', 'S'},
    {41, "", "01 03 05 10 41 43 45", "tabBanrisulContaCorrente", 'S', '-'},
    {41, "", "20 30 31", "tabBanrisulTT", 'S', '-'},
    {41, "", "11", "tabBanrisulContasTributosComCodigoBarras", 'S', '-'},
    {41, "", "16 17 18", "tabBanrisulTributo", 'N', '-'},
    {422, "", "CC DOC TED CHQ", "tabSafraContaCorrente", 'S', '-'},
    {422, "", "CAB COB", "tabSafraTitulo", 'S', '-'},
    {637, "", "01 03 04 05 41 43 44 50 70", "tabSofisaContaCorrente", 'S', '-'},
    {637, "", "30 31", "tabSofisaTT", 'S', '-'},
    {637, "", "11", "tabSofisaContasTributosComCodigoBarras", 'S', '-'},
    {637, "", "16 17 18 19 20 21 22 23 24 25 26 27", "tabSofisaTributo", 'N', '-'},
    {637, "", "45 47", "tabSofisaPIX", 'S', '-'},
    {756, "", "01 03 05 41 43", "TbSCreditoCCSicoob", 'S', '-'},
    {756, "", "30 31", "TbSDupBancariaSicoob", 'S', '-'},
    {756, "", "11", "TbSContasTributosComCodigoBarrasSicoob", 'S', '-'},
    {756, "", "16 17 18", "TbSTributoSicoob", 'N', '-'},
};

// Checks one panel against its letter. It reads the map directly instead of asking Visivel,
// because '-' requires that the arrangement does not mention the panel, and that differs from
// mentioning it as hidden.
void ConferePainel(const Arranjo& a, const char* painel, char esperado, const QString& onde)
{
    // Banks without this panel end here, whatever letter the table holds.
    if (!painel)
        return;
    const auto i = a.visivel.find(QLatin1String(painel));
    if (esperado == '-')
        EXPECT_TRUE(i == a.visivel.end()) << qPrintable(onde) << " " << painel;
    else {
        // Guards the dereference in the next check. A failed ASSERT returns from this helper only,
        // so the calling test goes on with its remaining codes.
        ASSERT_TRUE(i != a.visivel.end()) << qPrintable(onde) << " " << painel;
        // Any letter other than 'S' and '-' counts as hidden here, so a mistyped letter in the
        // table would be read as 'N'.
        EXPECT_EQ(i->second, esperado == 'S') << qPrintable(onde) << " " << painel;
    }
}

// Runs in two directions. The first part arranges each code of the table and notes the pair; the
// second walks the arrangement's own code lists and demands that each pair was noted, so a new
// code cannot go in untested.
TEST(ArranjoModalidade, EveryBankAndCodeShowsItsPageAndPanels)
{
    // Pairs of "bank/layout" and code. The layout is part of the key for bank 237 alone, whose two
    // layouts reuse codes: "01" is noted once under "237/CNAB 240" and once under "237/CNAB 500".
    std::set<std::pair<QString, QString>> cobertos;
    for (const Caso& c : kCasos) {
        const QString leiaute = QLatin1String(c.leiaute);
        for (const QString& codigo : QString::fromLatin1(c.codigos).split(QLatin1Char(' '))) {
            // The prefix for failure messages. The two texts go into one arg call, which replaces
            // %2 and %3 together, so a percent sign inside a value would not be taken for a
            // placeholder.
            const QString onde = QStringLiteral("%1 %2 %3").arg(c.banco).arg(leiaute, codigo);
            // Edit state is used because page and panels are what is checked here; the writes of a
            // new row have their own test. The temporary byte array behind constData lives until
            // the end of this statement, which covers the call.
            const Arranjo a = ArranjaModalidade(Ctx(c.banco, codigo.toLatin1().constData(), EstadoLinha::Edicao, c.leiaute));
            // Stops the whole test: without an arrangement the checks on page and panels below
            // would say nothing.
            ASSERT_TRUE(a.arranjado) << qPrintable(onde);
            EXPECT_EQ(a.pagina, QLatin1String(c.pagina)) << qPrintable(onde);
            // The page to show must also be among the pages the arrangement handles for this bank.
            EXPECT_TRUE(a.paginas.contains(a.pagina)) << qPrintable(onde);
            ConferePainel(a, kNome(c.banco, leiaute), c.nome, onde);
            ConferePainel(a, kDocumento(c.banco, leiaute), c.documento, onde);
            // Must build the key exactly as the coverage loop below does, with an empty layout for
            // banks other than 237.
            cobertos.insert({QStringLiteral("%1/%2").arg(c.banco).arg(c.banco == 237 ? leiaute : QString()), codigo});
        }
    }
    // The case table covers every pair the arrangement lists, and nothing else shows a page.
    for (const CodigosDoBanco& b : CodigosArranjados())
        for (const QString& codigo : b.codigos)
            EXPECT_TRUE(cobertos.count({QStringLiteral("%1/%2").arg(b.banco).arg(b.banco == 237 ? b.leiaute : QString()), codigo}))
                << b.banco << " " << qPrintable(codigo);
}

TEST(ArranjoModalidade, CodesAreWholeCodesAndUnlistedCodesChangeNoPage)
{
    // "1", "0" and "3" are inside "01, 03, 10" as text but are no codes of the lists.
    for (int banco : {1, 33, 41, 341, 356, 409, 422, 637, 745, 756})
        for (const char* codigo : {"1", "0", "3", "4", "C", "", "99", "010"}) {
            // Only the page is checked, not arranjado: a known bank may still arrange fields for a
            // code without a page, as bank 409 does for the empty code in the test of enabled
            // fields.
            const Arranjo a = ArranjaModalidade(Ctx(banco, codigo, EstadoLinha::Edicao));
            EXPECT_TRUE(a.pagina.isEmpty()) << banco << " " << codigo;
        }
    // As plain text "1" occurs in both "01" and "10", so a substring search would accept it. The
    // pair of checks pins the comparison to whole list entries.
    EXPECT_FALSE(CodigoEm(QStringLiteral("1"), {"01", "10"}));
    EXPECT_TRUE(CodigoEm(QStringLiteral("10"), {"01", "10"}));
    // A look-up-list bank with an unlisted code hides its page control.
    EXPECT_TRUE(ArranjaModalidade(Ctx(637, "1", EstadoLinha::Edicao)).ocultaControle);
    // HSBC and an unknown bank have no arrangement here.
    EXPECT_FALSE(ArranjaModalidade(Ctx(399, "01")).arranjado);
    // Bank 399 is left to ArranjaHsbc, which has its own test further down.
    EXPECT_FALSE(ArranjaModalidade(Ctx(0, "01")).arranjado);
}

TEST(ArranjoModalidade, TaxPanelsAndLabels)
{
    struct {
        int banco;
        const char* codigo;
        // Panel name and whether it must be shown. Panels that a code leaves alone are not listed.
        std::vector<std::pair<const char*, bool>> paineis;
        // Null for a row without a caption to check, as bank 356 with "19", whose exercise panel
        // is hidden.
        const char* rotulo;
        const char* texto;
    } casos[] = {
        {1, "16", {{"pnlDataExercicioBB", true}, {"pnlValorOutrasEntidadesBB", true}, {"pnlReceitaTributoBB", false}, {"pnlFGTSBB", false}}, "lblExercicioBB", "Exercício (DDMMAAAA)"},
        {1, "21", {{"pnlIeTributoBB", true}, {"pnlValorOutrasEntidadesBB", false}}, "lblExercicioBB", "Exercício (MMAAAA) / N° Parcela"},
        {1, "24", {{"pnlParcelaTributoBB", true}, {"pnlDividaAtivaTributoBB", true}}, "lblExercicioBB", "Exercício (MMAAAA)"},
        {356, "16", {{"pnlDataExercicio", true}}, "lblExercicio", "Exercício (\"DDMMAAAA\")"},
        {356, "19", {{"pnlDataExercicio", false}, {"pnlTipoServicoTributoReal", true}}, nullptr, nullptr},
        {33, "17", {{"pnlTipoServicoTributoSantander", true}}, "lblExercicioSantander", "Exercício (\"MMAAAA\")"},
        {341, "22", {{"pnlValorOutrasEntidadesItau", false}, {"pnlHonorarioItau", true}}, "lblExercicioItau", "Exercício (MMAAAA)"},
        {341, "16", {{"pnlValorOutrasEntidadesItau", true}, {"pnlCodigoPagamento", true}, {"pnlNumReferenciaItau", true}}, "lblExercicioItau", "Exercício (DDMMAAAA)"},
        {409, "07", {{"pnlTipoDocumentoTribUnb", true}, {"pnlReceitaTributoUnb", false}}, "lblExercicioUnb", "Exercício (AAAAMM)"},
        {409, "05", {{"pnlReceitaTributoUnb", true}, {"pnlTipoDocumentoTribUnb", false}}, "lblExercicioUnb", "Exercício (AAAAMMDD)"},
        {41, "17", {{"edtBanrisulTributoCodPagamento", false}, {"PnlBanrisulFavorecido", false}}, "LblExercicioBanrisul", "Exercício (MMAAAA)"},
        {41, "16", {{"edtBanrisulTributoCodPagamento", true}, {"PnlBanrisulFavorecido", false}}, "LblExercicioBanrisul", "Exercício (DDMMAAAA)"},
    };
    for (const auto& c : casos) {
        const Arranjo a = ArranjaModalidade(Ctx(c.banco, c.codigo, EstadoLinha::Edicao));
        // The fallback passed is the opposite of what is expected, so a panel the arrangement does
        // not mention fails instead of passing by luck: for an expected true the fallback is
        // false, and the other way round.
        for (const auto& [painel, mostra] : c.paineis)
            EXPECT_EQ(a.Visivel(QLatin1String(painel), !mostra), mostra) << c.banco << " " << c.codigo << " " << painel;
        // Reading with at makes a missing caption fail the test instead of comparing an empty
        // text. The expected text goes through fromUtf8 because of its accented letters.
        if (c.rotulo)
            EXPECT_EQ(a.textos.at(QLatin1String(c.rotulo)), QString::fromUtf8(c.texto)) << c.banco << " " << c.codigo;
    }
    // Banco Real "17" disables the reference number, "16" enables it, "18" leaves it.
    EXPECT_FALSE(ArranjaModalidade(Ctx(356, "17")).Habilitado(QStringLiteral("dbeReferenciaTributo")));
    // The fallback false proves that "16" enables the field explicitly; with a fallback of true,
    // silence would look the same.
    EXPECT_TRUE(ArranjaModalidade(Ctx(356, "16")).Habilitado(QStringLiteral("dbeReferenciaTributo"), false));
    // A count of zero means neither enabled nor disabled, so the field keeps what an earlier code
    // gave it. Habilitado alone could not show this, as it answers with a fallback.
    EXPECT_EQ(ArranjaModalidade(Ctx(356, "18")).habilitado.count(QStringLiteral("dbeReferenciaTributo")), 0u);
    // The length follows the caption checked in the table above: DDMMAAAA takes 8 characters for
    // "16", MMAAAA takes 6 for "17".
    EXPECT_EQ(ArranjaModalidade(Ctx(41, "16")).tamanhoMaximo.at(QStringLiteral("edtExercicioBanrisul")), 8);
    EXPECT_EQ(ArranjaModalidade(Ctx(41, "17")).tamanhoMaximo.at(QStringLiteral("edtExercicioBanrisul")), 6);
}

TEST(ArranjoModalidade, EnabledFieldsAndChoiceItems)
{
    // The contexts of this test that name no state are new rows.
    const Arranjo bb10 = ArranjaModalidade(Ctx(1, "10"));
    EXPECT_FALSE(bb10.Habilitado(QStringLiteral("dbeCodBancoForn")));
    EXPECT_FALSE(bb10.Habilitado(QStringLiteral("dbCcFornBB")));
    // Compared with "10", code "02" frees the supplier's bank but keeps the branch field locked,
    // so the two fields must not be switched as one.
    const Arranjo bb02 = ArranjaModalidade(Ctx(1, "02"));
    EXPECT_TRUE(bb02.Habilitado(QStringLiteral("dbeCodBancoForn")));
    EXPECT_FALSE(bb02.Habilitado(QStringLiteral("dbAgFornBB")));
    // A number in brackets addresses one item of a choice group, counted from zero, so single
    // items can be disabled while the group stays usable.
    EXPECT_FALSE(ArranjaModalidade(Ctx(1, "05")).Habilitado(QStringLiteral("rgTipoServicoBB[0]")));
    EXPECT_FALSE(ArranjaModalidade(Ctx(1, "04")).Visivel(QStringLiteral("pnlTipoServPagBB"), true));
    EXPECT_TRUE(ArranjaModalidade(Ctx(1, "11")).Visivel(QStringLiteral("ckPagFGTSBB")));

    // Code "13" treats the two service groups as mirror images: item 0 is off and item 2 on in the
    // first, item 0 on and item 2 off in the second. Exchanging the group names would fail all
    // four checks.
    const Arranjo itau = ArranjaModalidade(Ctx(341, "13"));
    EXPECT_FALSE(itau.Habilitado(QStringLiteral("rgTipoServicoItau[0]")));
    EXPECT_TRUE(itau.Habilitado(QStringLiteral("rgTipoServicoItau[2]")));
    EXPECT_TRUE(itau.Habilitado(QStringLiteral("rgTipoServicoDupItau[0]")));
    EXPECT_FALSE(itau.Habilitado(QStringLiteral("rgTipoServicoDupItau[2]")));
    // Item 9 must not be mentioned at all, which leaves it as it is.
    EXPECT_EQ(itau.habilitado.count(QStringLiteral("rgTipoServicoItau[9]")), 0u);
    EXPECT_FALSE(itau.Visivel(QStringLiteral("pnlPagadorItau"), true));
    EXPECT_TRUE(ArranjaModalidade(Ctx(341, "30")).Visivel(QStringLiteral("pnlPagadorItau")));

    // "47" and "45" share the PIX page but open different fields: here the QR code is typed and
    // the key locked, while bank 237 with "45" below does the reverse.
    const Arranjo pix = ArranjaModalidade(Ctx(341, "47"));
    EXPECT_FALSE(pix.Habilitado(QStringLiteral("memoChave")));
    EXPECT_TRUE(pix.Habilitado(QStringLiteral("memoQRCode")));
    EXPECT_EQ(pix.itemEscolhido.at(QStringLiteral("cxDBRG_itau_pix")), 2);
    EXPECT_FALSE(pix.ocultaOutras);  // the account tab stays as it is
    // As the other tabs are not hidden wholesale, those that must go are named one by one.
    EXPECT_TRUE(pix.abasOcultas.contains(QStringLiteral("TabDupBancariaItau")));

    const Arranjo b45 = ArranjaModalidade(Ctx(237, "45", EstadoLinha::Edicao, "CNAB 240"));
    // The page itself is still named, as the case table shows for "45"; this flag is separate from
    // it.
    EXPECT_FALSE(b45.ativa);
    EXPECT_TRUE(b45.Habilitado(QStringLiteral("DBM_chave_pix"), false));
    EXPECT_FALSE(b45.Habilitado(QStringLiteral("DBM_pix_qrcode")));
    EXPECT_EQ(b45.itemEscolhido.at(QStringLiteral("cxDBRG_tipo_do_pagamento")), 0);

    // Unibanco without a code: only the order and cheque items of the service choice.
    const Arranjo unb = ArranjaModalidade(Ctx(409, ""));
    // The empty code has no page, yet the fields are arranged, and the fallbacks are chosen so
    // that item 4 must be enabled explicitly.
    EXPECT_TRUE(unb.Habilitado(QStringLiteral("rgTipoServicoUnb[4]"), false));
    EXPECT_FALSE(unb.Habilitado(QStringLiteral("rgTipoServicoUnb[0]")));
    EXPECT_FALSE(unb.Habilitado(QStringLiteral("rgCamaraCompensacaoUnb[2]")));

    // Santander: the supplier bank is free only off "01" and without a favoured party.
    ContextoArranjo s = Ctx(33, "03");
    // The same context is arranged twice, and just the favoured party's code changes in between.
    // The flip from enabled to disabled therefore comes from that code and not from the modality.
    EXPECT_TRUE(ArranjaModalidade(s).Habilitado(QStringLiteral("dbeCodBancoFornSantander"), false));
    s.codigoFavorecido = 7;
    EXPECT_FALSE(ArranjaModalidade(s).Habilitado(QStringLiteral("dbeCodBancoFornSantander")));
    EXPECT_FALSE(ArranjaModalidade(Ctx(33, "01")).Habilitado(QStringLiteral("psqBancoSantander1")));
    EXPECT_TRUE(ArranjaModalidade(Ctx(33, "20")).Visivel(QStringLiteral("pnlObservacao")));
    EXPECT_FALSE(ArranjaModalidade(Ctx(33, "35")).Visivel(QStringLiteral("pnlObservacao"), true));

    // Citibank: the branch panel for the cheque; the branch exit when the account shows.
    EXPECT_TRUE(ArranjaModalidade(Ctx(745, "073")).Visivel(QStringLiteral("pnlFilialCCCtb")));
    // "071" opens the account page and "081" the title page, so the pair shows that the exit
    // belongs to the page with the account.
    EXPECT_TRUE(ArranjaModalidade(Ctx(745, "071")).saidas.contains(QStringLiteral("dbeFilialCitiBankExit")));
    EXPECT_FALSE(ArranjaModalidade(Ctx(745, "081")).saidas.contains(QStringLiteral("dbeFilialCitiBankExit")));
}

TEST(ArranjoModalidade, CaptionsAndTheDdaPanel)
{
    // For "16" the caption is a fixed heading followed by the description. The same context then
    // moves on to "30" with its description still set, and the caption must be the selector's text
    // alone.
    ContextoArranjo s = Ctx(33, "16");
    s.descricao = QStringLiteral("Tributo - DARF Normal");
    EXPECT_EQ(ArranjaModalidade(s).legenda, QStringLiteral("Tributos e Impostos SEM código de barras - Tributo - DARF Normal"));
    s.codigo = QStringLiteral("30");
    s.textoSeletor = QStringLiteral("Liquidação de Títulos do Próprio Banco");
    EXPECT_EQ(ArranjaModalidade(s).legenda, s.textoSeletor);

    ContextoArranjo d = Ctx(237, "30", EstadoLinha::Edicao, "CNAB 500");
    // The panel depends on whether the supplier's bank is the paying bank: 237 against 237 hides
    // it, 341 against 237 shows it.
    d.bancoFornecedor = 237;
    EXPECT_FALSE(ArranjaModalidade(d).Visivel(QStringLiteral("Panel14"), true));
    d.bancoFornecedor = 341;
    EXPECT_TRUE(ArranjaModalidade(d).Visivel(QStringLiteral("Panel14")));
    EXPECT_EQ(ArranjaModalidade(d).legenda, QStringLiteral("Rastreamento de Titulos (DDA)"));
    EXPECT_EQ(ArranjaModalidade(Ctx(422, "CHQ")).legenda, QStringLiteral("Cheque Administrativo"));
    EXPECT_EQ(ArranjaModalidade(Ctx(422, "TED")).legenda, QStringLiteral("DOC / TED / Crédito em Conta"));
    // "TED" and "CHQ" share a page in the case table but differ in caption, and "TED" also
    // preselects an item of the chamber group.
    EXPECT_EQ(ArranjaModalidade(Ctx(422, "TED")).itemEscolhido.at(QStringLiteral("rgpSafraCamaraCompensacao")), 1);
}

// The writes an arrangement makes to a row in a state.
std::map<QString, Variant> Escreve(const ContextoArranjo& c)
{
    // Keyed by column, so when a column is written twice the later value remains, as it would in
    // the row.
    std::map<QString, Variant> r;
    // The context goes in twice on purpose: once to produce the writes, once for the filter that
    // drops those the row's state does not permit. Both steps must see the same state.
    for (const EscritaArranjo& e : EscritasPermitidas(ArranjaModalidade(c), c))
        r[e.coluna] = e.valor;
    return r;
}

// Each bank has its own rule about which writes belong to a new row and which also apply in edit.
// Absence is checked with count, because operator[] on the map would add the column it asks for.
TEST(ArranjoModalidade, WrittenDefaultsByState)
{
    // Banrisul "05": layout and preparation agree on the DOC chamber.
    auto banrisul05 = Escreve(Ctx(41, "05"));
    EXPECT_EQ(banrisul05[QStringLiteral("CODIGO_COMPENSACAO")].AsString(), QStringLiteral("700"));
    EXPECT_EQ(banrisul05[QStringLiteral("FINALIDADE_DOC")].AsString(), QStringLiteral("20"));
    EXPECT_FALSE(ArranjaModalidade(Ctx(41, "05")).Habilitado(QStringLiteral("rgpBanrisulCamaraCompensacao")));
    // Banrisul "10": the preparation writes TED; in edit the layout writes nothing.
    EXPECT_EQ(Escreve(Ctx(41, "10"))[QStringLiteral("CODIGO_COMPENSACAO")].AsString(), QStringLiteral("018"));
    // The counterpart of the line above: same code, different state, and the column is not
    // written. "41" further down does write its chamber in edit, so the rule goes by code and not
    // by bank.
    EXPECT_EQ(Escreve(Ctx(41, "10", EstadoLinha::Edicao)).count(QStringLiteral("CODIGO_COMPENSACAO")), 0u);
    EXPECT_EQ(Escreve(Ctx(41, "45"))[QStringLiteral("CODIGO_COMPENSACAO")].AsString(), QStringLiteral("009"));
    EXPECT_EQ(Escreve(Ctx(41, "41", EstadoLinha::Edicao))[QStringLiteral("CODIGO_COMPENSACAO")].AsString(), QStringLiteral("018"));

    // Sofisa: the layout writes the chamber only in edit; the preparation on insert.
    EXPECT_EQ(Escreve(Ctx(637, "03", EstadoLinha::Edicao))[QStringLiteral("CODIGO_COMPENSACAO")].AsString(), QStringLiteral("700"));
    EXPECT_EQ(Escreve(Ctx(637, "44"))[QStringLiteral("CODIGO_COMPENSACAO")].AsString(), QStringLiteral("018"));
    EXPECT_EQ(Escreve(Ctx(637, "44", EstadoLinha::Edicao)).count(QStringLiteral("FINALIDADE_TED")), 0u);

    // Changing a new Sofisa row between account codes keeps the bar-code type.
    ContextoArranjo troca = Ctx(637, "41");
    // "01" and "41" both lie on tabSofisaContaCorrente, "30" on tabSofisaTT. Coming from "01" the
    // column is not written; coming from "30" the page changes and it is.
    troca.modalidadeAnterior = QStringLiteral("01");
    EXPECT_EQ(Escreve(troca).count(QStringLiteral("ID_TIPO_CODBAR")), 0u);
    troca.modalidadeAnterior = QStringLiteral("30");
    EXPECT_EQ(Escreve(troca).count(QStringLiteral("ID_TIPO_CODBAR")), 1u);

    // Banrisul PIX with "Dados Bancários" keeps the account; other key types clear it.
    ContextoArranjo pix = Ctx(41, "45");
    // Key type 4 stands for the bank data choice, where the account is what the payment needs and
    // must not be overwritten. Type 1 produces the write that empties it.
    pix.tipoChaveBanrisul = 4;
    EXPECT_EQ(Escreve(pix).count(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), 0u);
    pix.tipoChaveBanrisul = 1;
    EXPECT_EQ(Escreve(pix).count(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), 1u);
    EXPECT_TRUE(ArranjaModalidade(pix).chaveDoFornecedor);

    // Bradesco (Pagfor) "01" and "07": insert-only defaults.
    EXPECT_EQ(Escreve(Ctx(237, "01", EstadoLinha::Insercao, "CNAB 500"))[QStringLiteral("TIPO_DOCUMENTO")].AsString(), QStringLiteral("05"));
    // The whole result must be empty, which covers the other defaults of "01" besides the document
    // type.
    EXPECT_TRUE(Escreve(Ctx(237, "01", EstadoLinha::Edicao, "CNAB 500")).empty());
    EXPECT_EQ(Escreve(Ctx(237, "07", EstadoLinha::Insercao, "CNAB 500"))[QStringLiteral("CAMPO_LIVRE")].AsString(), QStringLiteral("C"));

    // Code "11" of Banco do Brasil and Real: "98" without FGTS, the tax tab with it.
    EXPECT_EQ(Escreve(Ctx(1, "11", EstadoLinha::Edicao))[QStringLiteral("FINALIDADE_DOC")].AsString(), QStringLiteral("98"));
    ContextoArranjo fgts = Ctx(356, "11", EstadoLinha::Edicao);
    // With the flag at "1" the same modality takes the other path: no column is written, the tax
    // tab becomes visible and the FGTS panel shows.
    fgts.pagamentoFgts = QStringLiteral("1");
    EXPECT_TRUE(Escreve(fgts).empty());
    EXPECT_TRUE(ArranjaModalidade(fgts).abasVisiveis.contains(QStringLiteral("TabTributoReal")));
    EXPECT_TRUE(ArranjaModalidade(fgts).Visivel(QStringLiteral("pnlFGTSReal")));

    // Opening a stored row and browsing write nothing, whatever the bank.
    for (const CodigosDoBanco& b : CodigosArranjados())
        for (const QString& codigo : b.codigos) {
            // Starts in edit, a state in which several of these codes do write, so an empty result
            // in the next check is due to the opening flag.
            ContextoArranjo c = Ctx(b.banco, codigo.toLatin1().constData(), EstadoLinha::Edicao, b.leiaute.toLatin1().constData());
            c.abrindo = true;
            EXPECT_TRUE(Escreve(c).empty()) << b.banco << " " << qPrintable(codigo);
            // Reset before browsing is tried, so that the second check rests on the state alone.
            c.abrindo = false;
            c.estado = EstadoLinha::Consulta;
            EXPECT_TRUE(Escreve(c).empty()) << b.banco << " " << qPrintable(codigo);
        }
}

// The selectors are addressed by position, so adding or moving an item shifts the codes after it.
// The table checks the item count and one telling item for each selector.
TEST(SeletoresModalidade, ItemsWriteTheirCodes)
{
    struct {
        int banco;
        const char* leiaute;
        size_t itens;
        // Position counted from zero: for bank 1 with 16 items, item 11 gives "18".
        int item;
        const char* codigo;
    } casos[] = {
        {1, "", 16, 11, "18"}, {356, "", 19, 14, "27"}, {409, "", 9, 6, "05"}, {341, "", 23, 21, "45"},
        {33, "", 18, 17, "35"}, {237, "CNAB 240", 33, 31, "25"}, {745, "", 5, 2, "073"}, {237, "CNAB 500", 8, 7, "30"},
        {399, "", 9, 5, "34"},
    };
    for (const auto& c : casos) {
        const SeletorModalidade* s = SeletorDoBanco(c.banco, QLatin1String(c.leiaute));
        // Guards the dereferences below and ends the test if a bank and layout have no selector.
        ASSERT_TRUE(s) << c.banco;
        EXPECT_EQ(s->itens.size(), c.itens) << c.banco;
        EXPECT_EQ(EscolheModalidade(*s, c.item).codigo, QLatin1String(c.codigo)) << c.banco;
    }
    // Santander is found by number, whatever the leading zeros of the stored text.
    EXPECT_EQ(SeletorDoBanco(QStringLiteral("033").toInt(), QString()), SeletorDoBanco(33, QString()));

    // Banco do Brasil "Crédito em Conta Poupança": its "20" only on insert.
    const SeletorModalidade& bb = *SeletorDoBanco(1, QString());
    ContextoArranjo edicao = Ctx(1, "05", EstadoLinha::Edicao);
    // An otherwise empty arrangement that serves as a carrier, so the selector's writes go through
    // the same state filter as those of the layout.
    Arranjo a;
    a.escritas = EscolheModalidade(bb, 4).escritas;
    for (const EscritaArranjo& e : EscritasPermitidas(a, edicao))
        EXPECT_NE(e.coluna, QStringLiteral("FINALIDADE_DOC"));
    // The DARF Simples revenue code only on insert, the tax payment code cleared always.
    a.escritas = EscolheModalidade(bb, 11).escritas;
    // Both columns come from one choice, and in edit one must be dropped and the other kept. This
    // shows that the permission hangs on each write and not on the choice as a whole.
    bool receita = false, inss = false;
    for (const EscritaArranjo& e : EscritasPermitidas(a, edicao)) {
        receita |= e.coluna == QLatin1String("CODIGO_RECEITA_TRIBUTO");
        inss |= e.coluna == QLatin1String("CODIGO_PARAMETRO_PAG_INSS");
    }
    EXPECT_FALSE(receita);
    EXPECT_TRUE(inss);

    // Itaú PIX transfer clears the account and fills the key from the supplier.
    const EscolhaSeletor pix = EscolheModalidade(*SeletorDoBanco(341, QString()), 21);
    // The actions are bit flags, so each is tested with a mask and one choice can carry several.
    EXPECT_TRUE(pix.acoes & ChaveDoFornecedor);
    EXPECT_TRUE(pix.acoes & PaginaPix);
    // HSBC's blank item writes nothing; "31" with a supplier bank of 399 clears it.
    EXPECT_TRUE(EscolheModalidade(*SeletorDoBanco(399, QString()), 8).escritas.empty());
    bool limpa = false;
    for (const EscritaArranjo& e : EscolheModalidade(*SeletorDoBanco(399, QString()), 7, QString(), 399).escritas)
        limpa |= e.coluna == QLatin1String("CODIGO_BANCO_FORNECEDOR") && e.valor.isNull();
    EXPECT_TRUE(limpa);
    // Citibank keeps the branch only for the cheque.
    auto filial = [](int item) {
        // True when the choice writes the branch column at all, which here is the clearing. Item 2
        // is "073", the cheque, and must not write it; item 0 must.
        for (const EscritaArranjo& e : EscolheModalidade(*SeletorDoBanco(745, QString()), item).escritas)
            if (e.coluna == QLatin1String("CODIGO_FILIAL"))
                return true;
        return false;
    };
    EXPECT_FALSE(filial(2));
    EXPECT_TRUE(filial(0));
}

TEST(ListasModalidade, GpsCodesAndCitibankBranches)
{
    const auto& gps = CodigosGps();
    // Fixes the size before the loop; the counts by type below add up to it: 4 + 13 + 30 + 11 + 12
    // + 3 + 2 = 75.
    ASSERT_EQ(gps.size(), 75u);
    // The word each document type must have in its description. A type missing from this map makes
    // at throw, so a new type has to be added here first.
    const std::map<QString, QString> identificador = {{"1", "DEBCAD"}, {"2", "Referência"}, {"3", "CNPJ"}, {"6", "CEI"},
                                                      {"7", "NIT/PIS/PASEP"}, {"8", "NB"}, {"9", "Número do Título"}};
    std::map<QString, int> porTipo;
    for (size_t i = 0; i < gps.size(); ++i) {
        // Strictly ascending, which rules out duplicates as well. With four characters in each
        // code, text order and number order agree.
        if (i > 0)
            EXPECT_LT(QLatin1String(gps[i - 1].codigo), QLatin1String(gps[i].codigo));
        EXPECT_EQ(QLatin1String(gps[i].codigo).size(), 4);
        const QString tipo = QLatin1String(gps[i].tipoDocumento);
        ++porTipo[tipo];
        EXPECT_TRUE(QString::fromUtf8(gps[i].descricao).contains(identificador.at(tipo))) << gps[i].codigo;
    }
    EXPECT_EQ(porTipo["1"], 4);
    EXPECT_EQ(porTipo["2"], 13);
    EXPECT_EQ(porTipo["3"], 30);
    EXPECT_EQ(porTipo["6"], 11);
    EXPECT_EQ(porTipo["7"], 12);
    EXPECT_EQ(porTipo["8"], 3);
    EXPECT_EQ(porTipo["9"], 2);
    // The result is dereferenced directly, so the codes used here and in the next line must stay
    // in the list.
    EXPECT_EQ(QString::fromUtf8(CodigoGpsPor(QStringLiteral("2100"))->descricao), QStringLiteral("Empresas em Geral CNPJ"));
    EXPECT_EQ(QLatin1String(CodigoGpsPor(QStringLiteral("9008"))->tipoDocumento), QLatin1String("8"));

    EXPECT_EQ(FiliaisCitibank().size(), 11u);
    EXPECT_EQ(NomeFilialCitibank(QStringLiteral("016")), QStringLiteral("RIBEIRÃO PRETO"));
    EXPECT_EQ(NomeFilialCitibank(QStringLiteral("010")), QStringLiteral("CURITUBA"));
    // Branches are found by their full stored text: "016" has a name, "16" has none, and an
    // unknown code gives an empty name instead of an error.
    EXPECT_TRUE(NomeFilialCitibank(QStringLiteral("16")).isEmpty());
    EXPECT_TRUE(NomeFilialCitibank(QStringLiteral("002")).isEmpty());

    // The flag changes the order of the first two values, so a position in one list must not be
    // used in the other.
    EXPECT_EQ(TiposContribuinte(true).valores.mid(0, 2), (QStringList{"1", "2"}));
    EXPECT_EQ(TiposContribuinte(false).valores.mid(0, 2), (QStringList{"2", "1"}));
    EXPECT_EQ(ParcelasIpva(true).valores.last(), QStringLiteral("0"));
    EXPECT_EQ(ParcelasIpva(false).valores.last(), QStringLiteral("8"));
    // Positions count from zero, so "05" is the fifth entry.
    EXPECT_EQ(TiposChavePix(true).IndiceDe(QStringLiteral("05")), 4);
}

// The title's defaults on a row, as the screen applies them: the writes in order, into
// a row held as texts.
struct LinhaDefaults {
    // An absent column and an emptied one both read as empty text; a test that must tell them
    // apart looks at this map itself.
    std::map<QString, QString> colunas;
    // Names of the panels shown. The defaults ask for them by name, so a test chooses the page
    // simply by filling this set.
    std::set<QString> visiveis;
    // Left unset, it stands for a company that could not be found.
    std::optional<EmpresaDoTitulo> empresa;
    void Aplica(int banco, bool inserindo, const FornecedorDoTitulo& f, const QString& leiaute = QString())
    {
        // The three callbacks let the defaults ask for panels, columns and company without knowing
        // the screen. They read the row as it was before the call, because the writes are applied
        // only after the complete list has come back.
        const auto escritas = DefaultsDoTitulo(
            banco, leiaute, inserindo, f, [this](const QString& n) { return visiveis.count(n) > 0; },
            [this](const QString& c) { return colunas.count(c) ? colunas.at(c) : QString(); }, [this] { return empresa; });
        // Order matters: a column may be filled first and emptied later in the same list, and the
        // last write has to win. A null is stored as an empty text, so even a clearing leaves an
        // entry in the map.
        for (const EscritaArranjo& e : escritas)
            colunas[e.coluna] = e.valor.isNull() ? QString() : e.valor.AsString();
    }
    // Returns a copy and does not add the column, so looking at a row does not change it.
    QString operator[](const char* c) const { return colunas.count(QLatin1String(c)) ? colunas.at(QLatin1String(c)) : QString(); }
};

// A title whose supplier and favoured party differ in name and document, so a check can tell whose
// data reached the row. The supplier is a company and the favoured party has an 11-digit document,
// which makes the person type worth checking.
FornecedorDoTitulo TituloComFavorecido()
{
    FornecedorDoTitulo f{QStringLiteral("FORNECEDOR DEZ"), QStringLiteral("J"), QStringLiteral("11222333000181")};
    // A code other than zero is what marks the title as having a favoured party.
    f.codigoFavorecido = 20;
    f.razaoFavorecido = QStringLiteral("FAVORECIDO VINTE");
    f.cgcFavorecido = QStringLiteral("52998224725");
    f.bancoFavorecido = QStringLiteral("1");
    f.agenciaFavorecido = QStringLiteral("3064");
    f.digitoAgenciaFavorecido = QStringLiteral("2");
    f.contaFavorecido = QStringLiteral("222");
    f.digitoContaFavorecido = QStringLiteral("7");
    return f;
}

TEST(ArranjoModalidade, TheTitlesFavouredPartyOverwritesTheSuppliersOnANewRowOnly)
{
    // Banco do Brasil account page: both panels shown; the supplier's account was defaulted.
    LinhaDefaults l;
    l.visiveis = {QStringLiteral("pnlFavorecidoBB"), QStringLiteral("pnlDadosFavorecidoBB")};
    l.colunas = {{QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("341")},
                 {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("45678")}};
    // On a new row the favoured party wins over what is already there: the account changes from
    // "45678" to "222" and the bank from "341" to "1".
    l.Aplica(1, true, TituloComFavorecido());
    EXPECT_EQ(l["RAZAO_SOCIAL_FAVORECIDO"], QStringLiteral("FAVORECIDO VINTE"));
    EXPECT_EQ(l["CNPJ_CPF_FAVORECIDO"], QStringLiteral("52998224725"));
    EXPECT_EQ(l["TIPO_PESSOA_FAVORECIDO"], QStringLiteral("J"));  // the supplier's person type, as the title gives it
    EXPECT_EQ(l["CODIGO_BANCO_FORNECEDOR"], QStringLiteral("1"));
    EXPECT_EQ(l["CODIGO_AGENCIA_FORNECEDOR"], QStringLiteral("3064"));
    EXPECT_EQ(l["DIGITO_AGENCIA_FORNECEDOR"], QStringLiteral("2"));
    EXPECT_EQ(l["CONTA_CORRENTE_FORNECEDOR"], QStringLiteral("222"));
    EXPECT_EQ(l["DIGITO_CONTA_FORNECEDOR"], QStringLiteral("7"));

    // A tax code shows neither panel: the favoured party's name and document are emptied
    // again, its account stays.
    LinhaDefaults tributo;
    // No panel is marked as shown, as on a tax page.
    tributo.Aplica(1, true, TituloComFavorecido());
    EXPECT_TRUE(tributo["RAZAO_SOCIAL_FAVORECIDO"].isEmpty());
    EXPECT_TRUE(tributo["CNPJ_CPF_FAVORECIDO"].isEmpty());
    EXPECT_EQ(tributo["CONTA_CORRENTE_FORNECEDOR"], QStringLiteral("222"));

    // Without a favoured party the supplier's name and document stay; a stored row takes nothing.
    FornecedorDoTitulo semFavorecido = TituloComFavorecido();
    // The other favoured fields stay filled, so the code alone decides whether they are used.
    semFavorecido.codigoFavorecido = 0;
    LinhaDefaults fornecedor;
    fornecedor.visiveis = l.visiveis;
    fornecedor.colunas = {{QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("45678")}};
    // The account column was filled beforehand and must survive: without a favoured party there is
    // nothing to put over it.
    fornecedor.Aplica(1, true, semFavorecido);
    EXPECT_EQ(fornecedor["RAZAO_SOCIAL_FAVORECIDO"], QStringLiteral("FORNECEDOR DEZ"));
    EXPECT_EQ(fornecedor["CNPJ_CPF_FAVORECIDO"], QStringLiteral("11222333000181"));
    EXPECT_EQ(fornecedor["CONTA_CORRENTE_FORNECEDOR"], QStringLiteral("45678"));
    LinhaDefaults guardada;
    guardada.visiveis = l.visiveis;
    guardada.Aplica(1, false, TituloComFavorecido());
    // Looks at the map and not at single columns, because a write that merely empties a column
    // would also leave an entry.
    EXPECT_TRUE(guardada.colunas.empty());
}

TEST(ArranjoModalidade, ItausDrawerAndPayerFillOnlyWhatIsEmptyAlsoWhileEditing)
{
    LinhaDefaults l;
    l.visiveis = {QStringLiteral("pnlFavorecidoItau"), QStringLiteral("pnlDadosFavorecidoItau")};
    l.colunas = {{QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FORNECEDOR DEZ")},
                 {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J")},
                 {QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("11222333000181")}};
    l.empresa = EmpresaDoTitulo{QStringLiteral("EMPRESA LOCAL"), QStringLiteral("J"), QStringLiteral("60701190000104")};
    // Not a new row, and the supplier is empty, so the values expected below can come only from
    // the row's favoured columns and from the company.
    l.Aplica(341, false, FornecedorDoTitulo{});
    EXPECT_EQ(l["RAZAO_SOCIAL_SACADOR"], QStringLiteral("FORNECEDOR DEZ"));
    EXPECT_EQ(l["TIPO_PESSOA_SACADOR"], QStringLiteral("J"));
    EXPECT_EQ(l["CNPJ_CPF_SACADOR"], QStringLiteral("11222333000181"));
    EXPECT_EQ(l["RAZAO_SOCIAL_PAGADOR"], QStringLiteral("EMPRESA LOCAL"));
    EXPECT_EQ(l["CNPJ_CPF_PAGADOR"], QStringLiteral("60701190000104"));

    // A drawer and payer already there stay; an unknown company leaves the payer alone.
    LinhaDefaults feita;
    // No company is set here, which is the unknown case: the payer has to stay empty.
    feita.visiveis = l.visiveis;
    feita.colunas = {{QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FORNECEDOR DEZ")},
                     {QStringLiteral("RAZAO_SOCIAL_SACADOR"), QStringLiteral("SACADOR PROPRIO")},
                     {QStringLiteral("CNPJ_CPF_SACADOR"), QStringLiteral("52998224725")}};
    // The favoured name is present and could be copied, yet the drawer's own name and document
    // must remain.
    feita.Aplica(341, false, FornecedorDoTitulo{});
    EXPECT_EQ(feita["RAZAO_SOCIAL_SACADOR"], QStringLiteral("SACADOR PROPRIO"));
    EXPECT_EQ(feita["CNPJ_CPF_SACADOR"], QStringLiteral("52998224725"));
    EXPECT_TRUE(feita["RAZAO_SOCIAL_PAGADOR"].isEmpty());

    // Another bank's tab has no drawer.
    LinhaDefaults outro;
    outro.colunas = {{QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FORNECEDOR DEZ")}};
    outro.visiveis = {QStringLiteral("pnlFavorecidoBB")};
    outro.empresa = l.empresa;
    // The company and the favoured name are both at hand, so an empty drawer and payer are due to
    // the bank and its panel, not to missing data.
    outro.Aplica(1, false, FornecedorDoTitulo{});
    EXPECT_TRUE(outro["RAZAO_SOCIAL_SACADOR"].isEmpty());
    EXPECT_TRUE(outro["RAZAO_SOCIAL_PAGADOR"].isEmpty());
}

TEST(ArranjoModalidade, HsbcsCodesShowTheirPageCaptionAndTypedFields)
{
    // 'S' typed, 'N' read-only, '-' not on the account page.
    const struct {
        const char* codigo;
        const char* pagina;
        const char* legenda;
        // Each letter stands for a pair of fields: the branch for DBEdit7 and DBEdit9, the account
        // for DBEdit8 and DBEdit10. A '-' for the branch also tells the loop to expect the grid.
        char agencia, conta;
        bool tributo;
    } casos[] = {{"01", "TabSheet1", "Crédito em Conta Corrente", 'S', 'S', false},
                 {"02", "TabSheet1", "Crédito Administrativo", 'S', 'N', false},
                 {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", 'S', 'S', false},
                 {"05", "TabSheet1", "Crédito em Conta Poupança", 'N', 'S', false},
                 {"07", "TabSheet1", "Emissão de Cheque Salário", 'N', 'N', false},
                 {"34", "TabSheet1", "Arrecadação de Tributos Federeais", 'N', 'N', true},
                 {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", '-', '-', false},
                 {"31", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", '-', '-', false}};
    for (const auto& k : casos) {
        // Called directly, because ArranjaModalidade does not arrange bank 399.
        const Arranjo a = ArranjaHsbc(Ctx(399, k.codigo));
        EXPECT_EQ(a.pagina, QLatin1String(k.pagina)) << k.codigo;
        EXPECT_EQ(a.legenda, QString::fromUtf8(k.legenda)) << k.codigo;
        // The grid belongs to "30" and "31", the two codes on TabSheet2.
        EXPECT_EQ(a.grid, k.agencia == '-') << k.codigo;
        if (k.agencia == '-') {
            // The typed fields must not be mentioned at all on that page, and the remaining checks
            // are skipped since they concern the account page.
            EXPECT_FALSE(a.habilitado.count(QStringLiteral("DBEdit7"))) << k.codigo;
            continue;
        }
        EXPECT_EQ(a.Habilitado(QStringLiteral("DBEdit7")), k.agencia == 'S') << k.codigo;
        EXPECT_EQ(a.Habilitado(QStringLiteral("DBEdit9")), k.agencia == 'S') << k.codigo;
        EXPECT_EQ(a.Habilitado(QStringLiteral("DBEdit8")), k.conta == 'S') << k.codigo;
        EXPECT_EQ(a.Habilitado(QStringLiteral("DBEdit10")), k.conta == 'S') << k.codigo;
        // Only "34" is a tax code in the table: its payment code panel shows and, in the next
        // check, the radio group is locked. The other account codes do the opposite in both.
        EXPECT_EQ(a.Visivel(QStringLiteral("pnlCodigoPagamentoHSBC")), k.tributo) << k.codigo;
        EXPECT_EQ(a.Habilitado(QStringLiteral("AdrockDBRadioGroup12")), !k.tributo) << k.codigo;
    }
    // The opening names "31" as the stored form; the blank item and another bank arrange nothing.
    ContextoArranjo abrindo = Ctx(399, "31");
    abrindo.abrindo = true;
    EXPECT_EQ(ArranjaHsbc(abrindo).legenda, QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
    EXPECT_TRUE(ArranjaHsbc(Ctx(399, "")).pagina.isEmpty());
    EXPECT_TRUE(ArranjaHsbc(Ctx(399, "3")).pagina.isEmpty());
    EXPECT_FALSE(ArranjaHsbc(Ctx(237, "01")).arranjado);
}

TEST(ListasModalidade, TheFixedListsAsStatementsOfTheirRows)
{
    const QString gps = SqlTipoDocUnb();
    // One separator fewer than rows: 75 codes give 74, and the 11 branches below give 10. A
    // leading or trailing separator would change the count.
    EXPECT_EQ(gps.count(QStringLiteral(" UNION ALL ")), 74);
    // Checks a complete row as text, so the column order, the quoted titles and the accents are
    // part of the contract.
    EXPECT_TRUE(gps.contains(QStringLiteral("SELECT '1007' \"Código\", 'Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP' "
                                            "\"Descrição\", '7' \"Tipo documento\" FROM DUAL")));
    const QString filiais = SqlFilialCitiBank();
    EXPECT_EQ(filiais.count(QStringLiteral(" UNION ALL ")), 10);
    EXPECT_TRUE(filiais.contains(QStringLiteral("SELECT '016' \"Código\", 'RIBEIRÃO PRETO' \"Filial\" FROM DUAL")));
}

} // namespace
} // namespace torka::modalidades
