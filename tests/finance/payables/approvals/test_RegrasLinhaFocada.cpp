// The buttons the focused row enables, case by case.
#include "finance/payables/approvals/RegrasLinhaFocada.h"

#include <gtest/gtest.h>

namespace torka::payables {
namespace {

// The row's initializers give the situation, the kind, the user who created the item and, where
// present, the user who gave the visa.
struct Caso {
    const char* nome;
    LinhaFocada linha;
    Permissao permissao;
    bool habilitaNaoAprovar;
    // Vistar, Aprovar, Não Aprovar (button), Não Aprovar (menu), Redirecionar, Titulo Receber (menu)
    const char* esperado;
};

// Turns six flags into one string, so a single comparison covers them all and a failure shows the
// whole pattern. "011010" means Aprovar, the Não Aprovar button and Redirecionar are on.
QString estado(const EstadoBotoes& e)
{
    QString s;
    // This order fixes what each digit of esperado stands for; changing it means rewriting every
    // expected string.
    for (bool b : {e.Vistar, e.Aprovar, e.NaoAprovar, e.NaoAprovarMenu, e.Redirecionar, e.TituloReceberMenu})
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

TEST(RegrasLinhaFocada, ActionButtonsByModeSituationAndUser)
{
    // A mode alone is not enough: the second case pairs V with 0 instead of 1 and loses the Vistar
    // button.
    const Permissao visto{QStringLiteral("V"), 1};
    const Permissao aprova{QStringLiteral("A"), 1};
    const Permissao nenhum{QStringLiteral("N"), 0};
    // Neighbouring cases mostly differ in one input. Turning refusal off for the company changes
    // "011010" to "010010", dropping only the Não Aprovar button. A pending title offers an
    // approver Vistar alone, while a pending instruction also offers Aprovar and Não Aprovar. Once
    // approved, an item can be refused from the menu only.
    const Caso casos[] = {
        {"visa giver on a pending title", {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("ANA")}, visto, true, "100010"},
        {"visa giver without right", {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("ANA")}, {QStringLiteral("V"), 0}, true, "000010"},
        {"visa giver on his own title", {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("EU")}, visto, true, "000010"},
        {"visa giver never approves", {QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("ANA")}, visto, true, "000010"},
        {"approver on a pending title visas", {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("ANA")}, aprova, true, "100010"},
        {"approver on a pending instruction", {QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("ANA")}, aprova, true, "111011"},
        {"approver on a visaed title", {QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("ANA"), QStringLiteral("VITOR")}, aprova, true, "011010"},
        {"refusal off for the company", {QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("ANA"), QStringLiteral("VITOR")}, aprova, false, "010010"},
        {"approver who visaed it", {QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("ANA"), QStringLiteral("EU")}, aprova, true, "000010"},
        {"approver on a refused title", {QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("ANA")}, aprova, true, "011000"},
        {"approver on an approved title", {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("ANA")}, aprova, true, "000100"},
        {"approved instruction", {QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("ANA")}, aprova, true, "000100"},
        {"no mode on a pending item", {QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("ANA")}, nenhum, true, "000010"},
        {"no mode on a visaed item", {QStringLiteral("V"), QStringLiteral("M"), QStringLiteral("ANA")}, nenhum, true, "000000"},
    };
    // The user is passed with spaces around it, yet must match the "EU" stored in the row;
    // otherwise the two cases that block a user's own title or own visa would fail.
    for (const Caso& c : casos)
        EXPECT_EQ(estado(RegrasLinhaFocada(c.linha, false, QStringLiteral(" EU "), c.permissao, c.habilitaNaoAprovar)),
                  QLatin1String(c.esperado))
            << c.nome;
}

TEST(RegrasLinhaFocada, DetailsButtonInvoiceOrdersAndMenus)
{
    struct Caso {
        const char* tipo;
        const char* legenda;
        const char* dica;
        bool ocorrencias, movimento;
    };
    for (const Caso& c : {Caso{"T", "Detalhes Título Pagar", "Detalhes do Título Pagar", false, false},
                          Caso{"I", "Detalhes Instrução", "Detalhes da Instrução", false, false},
                          Caso{"M", "Detalhes Movimento", "Detalhes do Movimento", false, true},
                          Caso{"O", "Detalhes Ocorrência", "Detalhes da Ocorrência", true, false}}) {
        // Only the situation and the kind are set. The invoice, order and redirection fields keep
        // their defaults, which must leave the matching flags off.
        LinhaFocada l;
        l.Situacao = QStringLiteral("N");
        l.Tipo = QLatin1String(c.tipo);
        const EstadoBotoes e = RegrasLinhaFocada(l, false, QStringLiteral("EU"), {QStringLiteral("A"), 1}, true);
        // The captions hold accented letters in UTF-8, so they need fromUtf8; QLatin1String would
        // garble them.
        EXPECT_EQ(e.LegendaDetalhes, QString::fromUtf8(c.legenda));
        EXPECT_EQ(e.DicaDetalhes, QString::fromUtf8(c.dica));
        EXPECT_EQ(e.OcorrenciasMenu, c.ocorrencias) << c.tipo;
        EXPECT_EQ(e.MovimentoMenu, c.movimento) << c.tipo;
        EXPECT_TRUE(e.Gerais);
        EXPECT_FALSE(e.NotaFiscal);
        EXPECT_FALSE(e.OrdemCompra);
        EXPECT_FALSE(e.RedirecionadoVisivel);
    }
    LinhaFocada l;
    l.Tipo = QStringLiteral("T");
    l.Situacao = QStringLiteral("N");
    // An invoice number, a delivered order and a redirection user switch on NotaFiscal,
    // OrdemCompra and RedirecionadoVisivel.
    l.NotaEntrada = 77;
    l.OrdemEntregue = 2;
    l.Redirecionado = QStringLiteral("BETO");
    EstadoBotoes e = RegrasLinhaFocada(l, false, QStringLiteral("EU"), {QStringLiteral("A"), 1}, true);
    EXPECT_TRUE(e.NotaFiscal);
    EXPECT_TRUE(e.OrdemCompra);
    EXPECT_TRUE(e.RedirecionadoVisivel);
    // With the invoice back at 0, a converted title is enough by itself to keep NotaFiscal on.
    l.NotaEntrada = 0;
    l.TituloConvertido = 1;
    EXPECT_TRUE(RegrasLinhaFocada(l, false, QStringLiteral("EU"), {QStringLiteral("A"), 1}, true).NotaFiscal);
    // Same row, user and permission, with only the second argument now true. It overrides the
    // row's own rules: a pending title would otherwise give this approver Vistar and Redirecionar.
    e = RegrasLinhaFocada(l, true, QStringLiteral("EU"), {QStringLiteral("A"), 1}, true);
    EXPECT_FALSE(e.Gerais);
    EXPECT_FALSE(e.Vistar);
    EXPECT_FALSE(e.Redirecionar);
}

} // namespace
} // namespace torka::payables
