// The other-tax dialog's rules on the demo registers: the refusals before the post with their
// messages, the tax type's exit (fixed rate, withholding panel, "Destacado"), the nature of
// operation against every kind of item, the withholding codes, and the amount's rounding.
#include "../NotasDemoFixture.h"

#include "purchasing/invoices/summary/OutrasTributacoes.h"

namespace torka::purchasing::testing {
namespace {

using namespace summary;

class OutrasTributacoesTest : public ::testing::Test {
protected:
    NotasDemo demo;
};

TEST_F(OutrasTributacoesTest, ThePostRefusesWhatTheTaxTypeOrTheRowDoesNotAllow)
{
    struct Caso {
        const char* nome;
        NotaOutraTributacao nota;
        LinhaOutraTributacao linha;
        const char* mensagem;  // none: accepted
        bool erro;
    };
    const NotaOutraTributacao compra{73008, 70003, 55, false};
    const NotaOutraTributacao frete{73008, 70003, 55, true};
    const NotaOutraTributacao gado{73020, 70004, 55, false};
    const NotaOutraTributacao paraguai{73008, 70003, 5860, false};
    const char* const invalido = "Tipo imposto inválido !";
    const Caso casos[] = {
        {"a summary type on a Brazilian invoice", compra, {2, "", "1101", false}, invalido, true},
        {"ISS outside a freight invoice", compra, {11, "", "1101", false}, invalido, true},
        {"ISS on a freight invoice", frete, {11, "", "1101", false}, nullptr, false},
        {"ICMS on a freight invoice", frete, {1, "", "1101", false}, invalido, true},
        {"a type not of entries", compra, {14, "", "1101", false}, invalido, true},
        {"a type not tied to the company's country", paraguai, {6, "", "1101", false}, invalido, true},
        {"a type limited to other categories", compra, {12, "", "1101", false}, invalido, true},
        {"the same type on its category", gado, {12, "", "1101", false}, nullptr, false},
        {"the panel without its code", compra, {5, " ", "1101", true},
         "Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.", false},
        {"a code of another tax", compra, {5, "5952", "1101", true},
         "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!", false},
        {"no nature of operation", compra, {5, "1708", "", true},
         "É obrigatório informar a Natureza de Operação! Por favor Verifique!", false},
        {"a withholding with its code", compra, {5, "1708", "1101", true}, nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::optional<double> id = 99;
        const auto recusa = ChecaAntesGravar(c.nota, c.linha, id);
        if (!c.mensagem) {
            EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->erro, c.erro);
    }
    std::optional<double> id;
    EXPECT_FALSE(ChecaAntesGravar(compra, {5, "1708", "1101", true}, id));
    EXPECT_EQ(id, 1.0) << "the withholding's key goes with the row";
    EXPECT_FALSE(ChecaAntesGravar(compra, {6, "", "1101", false}, id));
    EXPECT_FALSE(id) << "no code, no key";
}

TEST_F(OutrasTributacoesTest, LeavingTheTaxTypeSetsRatePanelAndHighlightBox)
{
    const auto inss = LeTipoImposto(6, 70003);
    ASSERT_TRUE(inss);
    SaidaTipoImposto s = SaiTipoImposto(*inss, true, false);
    EXPECT_FALSE(s.recusa);
    EXPECT_EQ(s.nomeImposto, QStringLiteral("INSS retido"));
    EXPECT_FALSE(s.aliquotaHabilitada) << "a fixed rate locks the rate";
    EXPECT_EQ(s.aliquota, 11.0);
    EXPECT_FALSE(s.painelRetencao);
    EXPECT_TRUE(s.destacadoVisivel);
    EXPECT_EQ(s.destacado, 0);
    // An existing row whose box shows keeps its value.
    s = SaiTipoImposto(*inss, false, true);
    EXPECT_FALSE(s.destacado);

    // The panel shows for the type 5 and for every type declared in the DIRF.
    for (const auto& [tipo, painel] : {std::pair{5, true}, std::pair{13, true}, std::pair{6, false}}) {
        SCOPED_TRACE(tipo);
        const auto t = LeTipoImposto(tipo, 70003);
        ASSERT_TRUE(t);
        EXPECT_EQ(SaiTipoImposto(*t, true, false).painelRetencao, painel);
    }

    const auto funrural = LeTipoImposto(12, 70003);
    ASSERT_TRUE(funrural);
    s = SaiTipoImposto(*funrural, true, false);
    ASSERT_TRUE(s.recusa);
    EXPECT_EQ(s.recusa->mensagem, QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                                                 "Verifique o cadastro de Tipo Imposto!"));
    EXPECT_FALSE(s.recusa->erro);
    EXPECT_FALSE(SaiTipoImposto(*LeTipoImposto(12, 70004), true, false).recusa);
    EXPECT_FALSE(LeTipoImposto(3, 70003)) << "the summary's types are no other tax";
    EXPECT_FALSE(LeTipoImposto(99, 70003));
}

TEST_F(OutrasTributacoesTest, TheNatureMustBeOneOfTheItemsOfAnyKind)
{
    EXPECT_FALSE(ChecaNatureza(73008, 1101)) << "a free-description item's";
    EXPECT_FALSE(ChecaNatureza(73020, 1101)) << "a cattle item's";
    EXPECT_FALSE(ChecaNatureza(73021, 1201)) << "a customer-return item's";
    const auto recusa = ChecaNatureza(73008, 1201);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem,
              QStringLiteral("Natureza de Operação informada não pertence a nenhum dos itens da nota! Por favor verifique!"));
    EXPECT_TRUE(recusa->erro);

    // The search offers what the check accepts.
    for (const auto& [nota, cfop] : {std::pair{73008.0, 1101}, std::pair{73020.0, 1101}, std::pair{73021.0, 1201}}) {
        db::Query q;
        q.SQL().SetText(SqlPesquisaNatureza());
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(nota);
        q.Open();
        ASSERT_FALSE(q.Eof()) << nota;
        EXPECT_EQ(q.Fields(0).AsInteger(), cfop);
        q.Next();
        EXPECT_TRUE(q.Eof());
    }
}

TEST_F(OutrasTributacoesTest, TheWithholdingCodeMustExistAndBeAllowedForTheTax)
{
    RetencaoPermitida r;
    EXPECT_FALSE(ChecaRetencao(5, QStringLiteral("8045"), &r));
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.descricao, QStringLiteral("Comissões e corretagens"));
    for (const char* codigo : {"0", "", "abc"})
        EXPECT_EQ(ChecaRetencao(5, QLatin1String(codigo), nullptr)->mensagem,
                  QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."));
    EXPECT_TRUE(ChecaRetencao(13, QStringLiteral("1708"), nullptr));
}

TEST(ValorOutraTributacao, RoundsToCentsWhicheverFieldIsLeft)
{
    const auto R = [](double v) { return torka::Currency::fromDouble(v); };
    EXPECT_EQ(ValorOutraTributacao(R(12345.67), 1.5), R(185.19));
    EXPECT_EQ(ValorOutraTributacao(R(12.5), 1), R(0.13)) << "halves away from zero, as the database rounds";
    EXPECT_EQ(ValorOutraTributacao(R(1000), 0), R(0));
    // 28,50 at 1 %: 0,285, the half cent up.
    EXPECT_EQ(ValorOutraTributacao(R(28.5), 1), R(0.29));
}

} // namespace
} // namespace torka::purchasing::testing
