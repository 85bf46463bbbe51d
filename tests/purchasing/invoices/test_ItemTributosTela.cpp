// The tax edits of a product item on the road a fiscal clerk takes, on a database file: open
// invoice 800, modify its item, change a rate, code or override box, leave the edit, save, and
// read the stored row back from another process. Each case is a figure the tax engine gives for
// the new input; the row must not keep the figure of the old one.
#include "NotasFixture.h"
#include "OutroProcesso.h"

#include "platform/values/Exceptions.h"
#include "purchasing/invoices/PaginasItensImpostos.h"
#include "purchasing/invoices/U_NotasEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"
#include "purchasing/invoices/items/PkgItensNota.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "ui_U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntradaDetalheItem.h"

#include <functional>
#include <ostream>

// The rows read back print as text when a case fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace torka::purchasing::testing {
namespace {

using item_editor::TF_NotasEntradaDetalheItem;

const char* const kLinhasTributos[] = {
    "INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
    "INSERT INTO TORKA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO, LOTE_VALIDADE_COMPRA) VALUES (1, 'INSUMOS', 0)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, NOME_MATERIAL, CODIGO_FAMILIA, UTILIZA_LOTE_VALIDADE) "
    "VALUES (500, 'UN', 'PARAFUSO', 1, 'N')",
    "INSERT INTO TORKA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'CENTRAL')",
    "INSERT INTO TORKA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (1102, "
    "'COMPRA PARA COMERCIALIZACAO', 'DE', 'E')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
    "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1, 0, 0)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES "
    "('00', 'ENTRADA COM RECUPERACAO DE CREDITO', 1, 'E')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES "
    "('03', 'ENTRADA NAO TRIBUTADA', 3, 'E')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
    "OPERACAO) VALUES ('98', 'OUTRAS OPERACOES DE ENTRADA', 3, 'E')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
    "OPERACAO, INCIDE_CUSTO_MEDIO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, "
    "ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'CREDITO VINCULADO A RECEITA TRIBUTADA', 1, 'E', 1, 1.65, 0.65, 7.6, 3)",
    "INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NCM) VALUES (1, 9800, '99999999')",
    // 10 units at 100,00: ICMS 12 % on 1.000,00 = 120,00 credited, IPI 10 % = 100,00 on code 00.
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, ID_ITEM_NOTA, "
    "CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE, "
    "VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, "
    "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, SITUACAO_TRIBUTARIA_PIS, "
    "CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_ST) VALUES (7001, 800, 500, 1, 3, 10, 'UN', 10, 'UN', 10, 100, 1000, 1000, 12, "
    "1000, 120, 1, '000', '00', 10, 1000, 100, '98', 1102, 0)",
};

class ItemTributosTelaTest : public NotasTest {
protected:
    void SetUp() override
    {
        NotasTest::SetUp();
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        for (const char* linha : kLinhasTributos)
            dono->execute(QString::fromUtf8(linha));
        dono->commit();
        items::DefinePkgItensNota();
    }
    void TearDown() override
    {
        items::RemovePkgItensNota();
        NotasTest::TearDown();
    }
    // Invoice 800's item 7001 in its form; the step runs there and then "&Grava" saves it.
    void ModificaEGrava(const std::function<void(TF_NotasEntradaDetalheItem&, db::Query&)>& passo, bool grava = true)
    {
        std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = Variant(DateTime::fromDate(2026, 10, 5));
        f.chave = 800;
        lista->dados.Abre(f);
        ASSERT_FALSE(lista->Q_Nota_Entrada().IsEmpty());
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            auto& e = static_cast<TF_NotasEntradaDetalhe&>(form);
            db::Query& itens = e.paginas->produtos.Q_Item_Entrada;
            ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001.0));
            dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItem"), [&](ui::Form& item) {
                auto& tela = static_cast<TF_NotasEntradaDetalheItem&>(item);
                passo(tela, itens);
                if (grava)
                    tela.B_Grava->Click();
            });
            e.tela->b_modifica_item->Click();
            if (lista->Q_Nota_Entrada().State() == db::DataSetState::Edit)
                lista->Q_Nota_Entrada().Cancel();
            lista->Q_Nota_Entrada().CancelUpdates();
            form.Close();
        });
        lista->F_NotasEntradaDetalhe->AlteraRegistro(lista->Q_Nota_Entrada());
    }
    // Enter the edit, type, leave it.
    static void Digita(ui::Edit* edit, db::Field& campo, const Variant& valor)
    {
        if (edit->OnEnter)
            edit->OnEnter(edit);
        campo.SetValue(valor);
        if (edit->OnExit)
            edit->OnExit(edit);
    }
    QString Linha(const QString& colunas)
    {
        const QStringList r =
            OutroProcesso(path, QStringLiteral("SELECT %1 FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001").arg(colunas));
        return r.isEmpty() ? QString() : r.first();
    }
};

TEST_F(ItemTributosTelaTest, ANewIcmsRateIsSavedWithTheIcmsItGives)
{
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditAliquotaIcms, q.FieldByName(QStringLiteral("ICMS")), 18);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 180);
    });
    EXPECT_EQ(Linha(QStringLiteral("ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, VALOR_ICMS_DESTACADO_NFE")),
              QStringLiteral("18\t1000\t180\t180"));
}

TEST_F(ItemTributosTelaTest, AnOverriddenIcmsValueStaysAsTypedUntilItsBoxIsCleared)
{
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* t = f.tela.get();
        t->cbLiberaValorIcms->setChecked(true);
        t->cbLiberaValorIcms->OnClick(t->cbLiberaValorIcms);
        EXPECT_EQ(q.FieldByName(QStringLiteral("LIBERADO_VALOR_ICMS_NFE")).AsInteger(), 1);
        Digita(t->DBEditValorIcms, q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")), 119.99);
        // The rate unchanged: the typed value stays.
        Digita(t->DBEditAliquotaIcms, q.FieldByName(QStringLiteral("ICMS")), 12);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 119.99);
        // Clearing the box gives the value back to the engine.
        t->cbLiberaValorIcms->setChecked(false);
        t->cbLiberaValorIcms->OnClick(t->cbLiberaValorIcms);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 120);
        // The ISS box released with a base and rate keeps a typed ISS through a rate exit.
        Digita(t->DBEditBaseIss, q.FieldByName(QStringLiteral("BASE_CALCULO_ISS")), 1000);
        Digita(t->DBEditAliquotaIss, q.FieldByName(QStringLiteral("ALIQUOTA_ISS")), 5);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ISS")).AsFloat(), 50);
    });
    EXPECT_EQ(Linha(QStringLiteral("LIBERADO_VALOR_ICMS_NFE, VALOR_ICMS_NFE, VALOR_ICMS_DESTACADO_NFE, VALOR_ISS")),
              QStringLiteral("0\t120\t120\t50"));
}

TEST_F(ItemTributosTelaTest, AnUntaxedIpiCodeClearsTheIpi)
{
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditCstIpi, q.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")), QStringLiteral("03"));
    });
    EXPECT_EQ(Linha(QStringLiteral("SITUACAO_TRIBUTARIA_IPI, IPI, VALOR_IPI_NFE")), QStringLiteral("03\t0\t0"));
}

TEST_F(ItemTributosTelaTest, ANewPisCofinsCodeBringsItsRatesAndCreditBoxes)
{
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditCstPis, q.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")), QStringLiteral("50"));
        EXPECT_TRUE(f.tela->cbCreditaPis->isChecked());
    });
    // The company's regime is empty: the non-cumulative rates, on the merchandise value.
    EXPECT_EQ(Linha(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, "
                                   "ROUND(VALOR_PIS_NFE, 2), ROUND(VALOR_COFINS_NFE, 2), CREDITA_PIS, CREDITA_COFINS")),
              QStringLiteral("50\t1.65\t7.6\t16.5\t76\t1\t1"));
}

} // namespace
} // namespace torka::purchasing::testing

namespace torka::purchasing::testing {
namespace {

// The withheld-ST format is chosen from the installation's list (an empty row first); closing
// the list runs the engine: format 1 without a withheld value zeroes the ST value, and the
// withheld value typed then becomes the ST value. Reopened, the list shows the saved format.
TEST_F(ItemTributosTelaTest, TheWithheldStFormatIsChosenFromTheInstallationsList)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (2, 'APURADO NA ENTRADA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (1, 'RETIDO ANTERIORMENTE')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET VALOR_ICMS_ST = 50 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    // The CFOP's credit base and type, which the CFOP rule after an ST value asks for.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO PARA REVENDA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA BASICA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 101)"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* combo = f.tela->DBLCBFormatoICMSST;
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), QString());
        EXPECT_EQ(combo->itemText(1), QStringLiteral("RETIDO ANTERIORMENTE"));
        EXPECT_EQ(combo->itemText(2), QStringLiteral("APURADO NA ENTRADA"));
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        combo->OnCloseUp(combo);
        EXPECT_EQ(q.FieldByName(QStringLiteral("FORMATO_ICMS_ST_RETIDO")).AsInteger(), 1);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_ST")).AsFloat(), 0);
        EXPECT_TRUE(combo->isEnabled()) << "an ICMS code without ST opens the withheld group";
        Digita(f.tela->DBEditValorIcmsStRetido, q.FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO")), 40);
    });
    EXPECT_EQ(Linha(QStringLiteral("FORMATO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO, VALOR_ICMS_ST")), QStringLiteral("1\t40\t40"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query&) {
        EXPECT_EQ(f.tela->DBLCBFormatoICMSST->currentText(), QStringLiteral("RETIDO ANTERIORMENTE"));
    });
}

// The header's inputs reach the engine: the supplier's DIFAL form, the client's SUFRAMA and the
// supplier's injunction, each set in the registers, not on the item.
TEST_F(ItemTributosTelaTest, TheSuppliersDoubleBaseGivesTheDifalOfTheDoubleBase)
{
    // A SEFAZ-MT worked case: goods of 17.547,79 from a 12 % state into an 18 % one, double base:
    // base (17.547,79 - 2.105,73) / 0,82 = 18.831,78; DIFAL 3.389,72 - 2.105,73 = 1.283,99
    // (the single base would give 17.547,79 x 6 % = 1.052,87).
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 10"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (40, '73181500')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET ID_CLASSIFICACAO_FISCAL = 40, VALOR_MERCADORIA = 17547.79, "
                                   "VALOR_TOTAL = 17547.79, BASE_CALCULO_ICMS = 17547.79, VALOR_ICMS_NFE = 2105.73, IPI = 0, "
                                   "VALOR_IPI_NFE = 0, BASE_CALCULO_IPI = 0, SITUACAO_TRIBUTARIA_IPI = '03', ALIQUOTA_ESTADO_ORIGEM = 12, ALIQUOTA_ICMS_INTERNO = 18, "
                                   "DIFERENCIAL_ALIQUOTA = 6 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditAliquotaIcms, q.FieldByName(QStringLiteral("ICMS")), 12);
    });
    EXPECT_EQ(Linha(QStringLiteral("FORMA_CALCULO_DIFAL, BASE_DIFERENCIAL_ALIQUOTA, VALOR_DIFERENCIAL_ALIQUOTA")),
              QStringLiteral("D\t18831.78\t1283.99"));
}

TEST_F(ItemTributosTelaTest, AValidSuframaOfTheClientReliefsTheIcms)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_FATURAMENTO = 'METODO_M'"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = DATE '2026-12-31' "
                                   "WHERE CODIGO_CLIENTE = 30"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 30 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditAliquotaDesoneracao, q.FieldByName(QStringLiteral("ALIQUOTA_DESONERACAO")), 7);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_DESONERACAO")).AsFloat(), 70);
    });
    EXPECT_EQ(Linha(QStringLiteral("VALOR_DESONERACAO, MOTIVO_DESONERACAO_ICMS")), QStringLiteral("70\t7"));
}

// The relief rate and value are open only by the category's special regime (or, under the
// occurrence-report switch, by a relief reason or the benefit requirement); closed and without a
// reason they are zeroed on opening and saved so. A relief value released by its box is open and
// shows as released.
TEST_F(ItemTributosTelaTest, TheReliefFieldsFollowTheSpecialRegime)
{
    const struct {
        const char* nome;
        int regime;
        bool aberto;
        const char* gravado;
    } casos[] = {
        {"sem_regime", 0, false, "0\t0\t1"},
        {"regime_especial", 1, true, "5\t50\t1"},
    };
    for (const auto& caso : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET ALIQUOTA_DESONERACAO = 5, VALOR_DESONERACAO = 50, "
                                       "LIBERA_VALOR_DESONERACAO = 1, MOTIVO_DESONERACAO_ICMS = NULL "
                                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = %1 WHERE ID_CATEGORIA = "
                                       "(SELECT ID_CATEGORIA FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800)")
                            .arg(caso.regime));
        ModificaEGrava([&caso](TF_NotasEntradaDetalheItem& f, db::Query&) {
            auto* t = f.tela.get();
            EXPECT_EQ(t->DBEditAliquotaDesoneracao->isEnabled(), caso.aberto) << caso.nome;
            // The value's box is checked: its release rule, run after the regime's, opens it and
            // shows it released either way.
            EXPECT_TRUE(t->DBEditValorDesoneracao->isEnabled()) << caso.nome;
            EXPECT_EQ(t->DBEditValorDesoneracao->Color(), QColor(0xAE, 0xFF, 0xFF)) << caso.nome;
        });
        EXPECT_EQ(Linha(QStringLiteral("ALIQUOTA_DESONERACAO, VALOR_DESONERACAO, LIBERA_VALOR_DESONERACAO")),
                  QString::fromUtf8(caso.gravado))
            << caso.nome;
    }
}

// On opening, "ICMS Destacado Nota" is open only for an untaxed ICMS code: the item's taxed code
// closes it, an exempt one opens it.
TEST_F(ItemTributosTelaTest, TheHighlightedIcmsOpensOnlyForAnUntaxedCodeOnOpening)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                                   "CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('040', 'ISENTA', 2, 0, 0)"));
    for (const auto& [codigo, aberto] : {std::pair{"000", false}, std::pair{"040", true}}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '%1' WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")
                            .arg(QLatin1String(codigo)));
        ModificaEGrava([codigo = codigo, aberto = aberto](TF_NotasEntradaDetalheItem& f, db::Query&) {
            EXPECT_EQ(f.tela->DBEditIcmsDestacado->isEnabled(), aberto) << codigo;
        });
    }
}

// A new ICMS code clears the highlighted ICMS; under the injunction the PIS base then takes it
// back.
TEST_F(ItemTributosTelaTest, ANewIcmsCodeUnderTheInjunctionRecomputesThePisBase)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1 WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                                   "CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('100', "
                                   "'ESTRANGEIRA TRIBUTADA INTEGRALMENTE', 1, 0, 0)"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET VALOR_ICMS_DESTACADO_NFE = 120, BASE_CALCULO_PIS = 880 "
                                   "WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditCstIcms, q.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")), QStringLiteral("100"));
    });
    EXPECT_EQ(Linha(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA, VALOR_ICMS_DESTACADO_NFE, BASE_CALCULO_PIS")),
              QStringLiteral("100\t0\t1000"));
}

TEST_F(ItemTributosTelaTest, TheSuppliersInjunctionTakesTheHighlightedIcmsOutOfThePisBase)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 0 WHERE CODIGO_EMPRESA = 1"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditIcmsDestacado, q.FieldByName(QStringLiteral("VALOR_ICMS_DESTACADO_NFE")), 120);
    });
    EXPECT_EQ(Linha(QStringLiteral("BASE_CALCULO_PIS, BASE_CALCULO_COFINS")), QStringLiteral("880\t1000"));
}

} // namespace
} // namespace torka::purchasing::testing

namespace torka::purchasing::testing {
namespace {

// Leaving "Alíq. Origem" recomputes the rate differential the stock cost reads and leaves the
// DIFAL tab's typed poverty fund alone.
TEST_F(ItemTributosTelaTest, ANewOriginRateRecomputesTheRateDifferentialAndKeepsTheFund)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (40, '73181500')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO = 2102 WHERE CODIGO_NATUREZA_OPERACAO = 1102"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 2102, ID_CLASSIFICACAO_FISCAL = 40, "
                                   "ALIQUOTA_ESTADO_ORIGEM = 12, ALIQUOTA_ICMS_INTERNO = 18, DIFERENCIAL_ALIQUOTA = 6, "
                                   "BASE_DIFERENCIAL_ALIQUOTA = 1000, VALOR_DIFERENCIAL_ALIQUOTA = 60 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* t = f.tela.get();
        Digita(t->DBEditCombatePobreza, q.FieldByName(QStringLiteral("DIFAL_VALOR_COMBATE_POBREZA")), 20);
        Digita(t->DBEditAliquotaEstadoOrigem, q.FieldByName(QStringLiteral("ALIQUOTA_ESTADO_ORIGEM")), 7);
    });
    // Single base: 1.000,00 x (18 - 7) % = 110,00.
    EXPECT_EQ(Linha(QStringLiteral("DIFAL_VALOR_COMBATE_POBREZA, DIFERENCIAL_ALIQUOTA, BASE_DIFERENCIAL_ALIQUOTA, "
                                   "VALOR_DIFERENCIAL_ALIQUOTA")),
              QStringLiteral("20\t11\t1000\t110"));
}

} // namespace
} // namespace torka::purchasing::testing

namespace torka::purchasing::testing {
namespace {

// The save's refusals: the category's remittance rule, a credit base or type the CFOP does not
// allow, a PIS/COFINS code an individual supplier may not use. The item stays as stored.
struct CasoRecusa {
    const char* nome;
    std::vector<const char*> registros;
    const char* mensagem;
};

class RecusaGravacaoTest : public ItemTributosTelaTest, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaGravacaoTest, TheSaveIsRefusedWithItsMessage)
{
    for (const char* sql : GetParam().registros)
        ExecutaComoDono(QString::fromUtf8(sql));
    ModificaEGrava(
        [this](TF_NotasEntradaDetalheItem& f, db::Query& q) {
            Digita(f.tela->DBEditAliquotaIcms, q.FieldByName(QStringLiteral("ICMS")), 18);
            dialogs.ExpectMessage(QString::fromUtf8(GetParam().mensagem));
            EXPECT_THROW(f.B_Grava->Click(), EAbort);
            EXPECT_EQ(q.State(), db::DataSetState::Edit) << "the item stays open";
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        },
        false);
    EXPECT_EQ(Linha(QStringLiteral("ICMS, VALOR_ICMS_NFE")), QStringLiteral("12\t120"));
}

const CasoRecusa kRecusas[] = {
    {"RemessaSemNota",
     {"UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1 WHERE ID_CATEGORIA = 1"},
     "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por Nota de "
     "Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!"},
    {"BaseDeCreditoDeOutroCfop",
     {"INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO DE BENS PARA REVENDA')",
      "INSERT INTO TORKA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1556, 1)",
      "UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_BASE_CREDITO = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"},
     "Base de Crédito não permitido para o CFOP 1102! "},
    {"TipoDeCreditoDeOutroCfop",
     {"INSERT INTO TORKA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA BASICA')",
      "INSERT INTO TORKA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1556, 101)",
      "UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_TIPO_CREDITO = 101 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"},
     "Tipo de Crédito não permitido para o CFOP 1102! "},
    {"PisCofinsVedadoAPessoaFisica",
     {"INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, TIPO_ENTIDADE) VALUES (70, 'F')",
      "UPDATE TORKA_MAT.FORNECEDOR SET ID_ENTIDADE = 70 WHERE CODIGO_FORNECEDOR = 10",
      "UPDATE TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET PERMITE_PESSOA_FISICA = 0 WHERE CODIGO_SITUACAO_PIS_COFINS = '98'"},
     "Situação Tributária 98 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro \"Permite Lançamento "
     "para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins."},
};

INSTANTIATE_TEST_SUITE_P(Item, RecusaGravacaoTest, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

// The same four with what makes them pass: the note named, the base and type allowed for the
// item's CFOP, a legal-entity supplier.
// The DIFAL tab's rates typed and "Calcular": the single base's 6 % of 1.000,00 all to the
// destination with a fund of 2 %; a second "Calcular" asks first, and "Não" keeps the split.
TEST_F(ItemTributosTelaTest, TheDifalTabsCalculateSplitsTheDifferentialAndAsksBeforeARecalculation)
{
    ModificaEGrava([this](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* t = f.tela.get();
        Digita(t->DBEditDifalAliquotaDestino, q.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO")), 18);
        Digita(t->DBEditDifalInterestadual, q.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_INTERESTADUAL")), 12);
        Digita(t->DBEditDifalPobreza, q.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_POBREZA")), 2);
        t->btnCalculoDifal->Click();
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_PARTILHA")).AsFloat(), 100);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DIFAL_VALOR_ICMS_DESTINO")).AsCurrency(), Currency::fromInt(60));
        EXPECT_EQ(q.FieldByName(QStringLiteral("DIFAL_VALOR_COMBATE_POBREZA")).AsCurrency(), Currency::fromInt(20));
        Digita(t->DBEditDifalPartilha, q.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_PARTILHA")), 60);
        const QString pergunta = QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados.");
        dialogs.ExpectMessage(pergunta, ui::mrNo);
        t->btnCalculoDifal->Click();
        EXPECT_EQ(q.FieldByName(QStringLiteral("DIFAL_VALOR_ICMS_DESTINO")).AsCurrency(), Currency::fromInt(60));
        dialogs.ExpectMessage(pergunta, ui::mrYes);
        t->btnCalculoDifal->Click();
    });
    EXPECT_EQ(Linha(QStringLiteral("DIFAL_VALOR_ICMS_DESTINO, DIFAL_VALOR_ICMS_INICIO, DIFAL_VALOR_COMBATE_POBREZA")),
              QStringLiteral("36\t24\t20"));
}

// The DIFAL tab through the screen and the engine alone, agreeing to the cent: the SEFAZ-MT
// double-base case (17.547,79 from 12 % into 18 %: 1.283,99) and a double base with a fund whose
// destination base falls on a half cent (1.006,00 from 7 % into 18 %, fund 2 %: 935,58 / 0,80 =
// 1.169,475, the even cent 1.169,48, where double arithmetic gave 1.169,47 and DIFAL 143,35).
TEST_F(ItemTributosTelaTest, TheDifalTabAgreesWithTheEngineToTheCent)
{
    const struct {
        const char* nome;
        double valor, inter, dest, pob;
        const char* gravado;  // destination base, destination, origin, fund
    } casos[] = {
        {"sefaz_mt", 17547.79, 12, 18, 0, "18831.78\t1283.99\t0\t0"},
        {"meio_centavo", 1006.00, 7, 18, 2, "1169.48\t143.36\t0\t20.12"},
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 10"));
    for (const auto& caso : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = %1, VALOR_TOTAL = %1, BASE_CALCULO_ICMS = %1, "
                                       "DIFAL_VALOR_ICMS_INICIO = 0, DIFAL_VALOR_ICMS_DESTINO = 0, DIFAL_VALOR_COMBATE_POBREZA = 0 "
                                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")
                            .arg(caso.valor, 0, 'f', 2));
        taxes::EntradaTributos motor;
        ModificaEGrava([&](TF_NotasEntradaDetalheItem& f, db::Query& q) {
            auto* t = f.tela.get();
            Digita(t->DBEditDifalAliquotaDestino, q.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO")), caso.dest);
            Digita(t->DBEditDifalInterestadual, q.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_INTERESTADUAL")), caso.inter);
            Digita(t->DBEditDifalPobreza, q.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_POBREZA")), caso.pob);
            t->btnCalculoDifal->Click();
        });
        EXPECT_EQ(Linha(QStringLiteral("DIFAL_BASE_ICMS_DESTINO, DIFAL_VALOR_ICMS_DESTINO, DIFAL_VALOR_ICMS_INICIO, "
                                       "DIFAL_VALOR_COMBATE_POBREZA")),
                  QString::fromUtf8(caso.gravado))
            << caso.nome;
        // The engine alone on the same figures.
        motor.item.VALOR_MERCADORIA = motor.item.BASE_CALCULO_ICMS = Currency::fromDouble(caso.valor);
        motor.item.DIFAL_ALIQUOTA_ICMS_DESTINO = caso.dest;
        motor.item.DIFAL_ALIQUOTA_INTERESTADUAL = caso.inter;
        motor.item.DIFAL_PERCENTUAL_POBREZA = caso.pob;
        motor.editor.formaCalculoDifal = "D";
        const taxes::ResultadoTributos r = taxes::CalculaDifal(motor);
        const QStringList gravado = QString::fromUtf8(caso.gravado).split(u'\t');
        ASSERT_EQ(gravado.size(), 4);
        EXPECT_EQ(r.item.DIFAL_BASE_ICMS_DESTINO, Currency::fromString(gravado[0])) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, Currency::fromString(gravado[1])) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_COMBATE_POBREZA, Currency::fromString(gravado[3])) << caso.nome;
    }
}

// The credit base typed on the PIS/COFINS tab: one the CFOP allows shows its description; one it
// does not is refused on leaving with the check's message.
TEST_F(ItemTributosTelaTest, TheCreditBaseIsCheckedAgainstTheCfopOnLeaving)
{
    for (const char* sql :
         {"INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO DE BENS PARA REVENDA')",
          "INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (2, 'AQUISICAO DE BENS COMO INSUMO')",
          "INSERT INTO TORKA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 1)"})
        ExecutaComoDono(QString::fromUtf8(sql));
    ModificaEGrava([this](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* t = f.tela.get();
        Digita(t->DBEditBaseCredito, q.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO")), 1);
        EXPECT_EQ(t->edtDescricaoBaseCredito->text(), QStringLiteral("AQUISICAO DE BENS PARA REVENDA"));
        dialogs.ExpectMessage(QStringLiteral("Base de Crédito não permitido para o CFOP 1102! "));
        EXPECT_THROW(Digita(t->DBEditBaseCredito, q.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO")), 2), EAbort);
        EXPECT_TRUE(t->edtDescricaoBaseCredito->text().isEmpty());
        q.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO")).SetValue(1);
    });
    EXPECT_EQ(Linha(QStringLiteral("CODIGO_BASE_CREDITO")), QStringLiteral("1"));
}

// The stock cost credits the rate differential the item's figures give, recomputed first: on
// opening, 1.000,00 from 12 % into 18 % gives 60,00; the ICMS base then set to 900,00 (no exit of
// its own run) makes it 54,00 when "DIF(+)" is ticked: (1.000,00 - ICMS 120,00 + 54,00) / 10.
TEST_F(ItemTributosTelaTest, TheStockCostCreditsTheDifferentialRecomputedFirst)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (40, '73181500')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET ID_CLASSIFICACAO_FISCAL = 40, ALIQUOTA_ESTADO_ORIGEM = 12, "
                                   "ALIQUOTA_ICMS_INTERNO = 18, DIFERENCIAL_ALIQUOTA = 6, BASE_DIFERENCIAL_ALIQUOTA = 0, "
                                   "VALOR_DIFERENCIAL_ALIQUOTA = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* t = f.tela.get();
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_DIFERENCIAL_ALIQUOTA")).AsCurrency(), Currency::fromInt(60));
        q.FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).SetValue(900);
        t->cbCreditaDif->setChecked(true);
        t->cbCreditaDif->OnClick(t->cbCreditaDif);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat(), 93.4);
    });
    EXPECT_EQ(Linha(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA, VALOR_DIFERENCIAL_ALIQUOTA, VALOR_UNITARIO")), QStringLiteral("1\t54\t93.4"));
}

TEST_F(ItemTributosTelaTest, AllowedCreditsAndALegalEntityAreSaved)
{
    for (const char* sql :
         {"INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO DE BENS PARA REVENDA')",
          "INSERT INTO TORKA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 1)",
          "INSERT INTO TORKA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA BASICA')",
          "INSERT INTO TORKA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 101)",
          "UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_BASE_CREDITO = 1, CODIGO_TIPO_CREDITO = 101 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001",
          "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, TIPO_ENTIDADE) VALUES (70, 'J')",
          "UPDATE TORKA_MAT.FORNECEDOR SET ID_ENTIDADE = 70 WHERE CODIGO_FORNECEDOR = 10",
          "UPDATE TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET PERMITE_PESSOA_FISICA = 0 WHERE CODIGO_SITUACAO_PIS_COFINS = '98'",
          "UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1 WHERE ID_CATEGORIA = 1",
          "UPDATE TORKA_MAT.ITEM_ENTRADA SET SEQUENCIAL_NOTA_SAIDA = 4400, NOTA_REMESSA = 4400 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"})
        ExecutaComoDono(QString::fromUtf8(sql));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        EXPECT_TRUE(f.tela->pnlNotaRemessa->isVisible()) << "the category asks for the remittance note";
        Digita(f.tela->DBEditAliquotaIcms, q.FieldByName(QStringLiteral("ICMS")), 18);
    });
    EXPECT_EQ(Linha(QStringLiteral("VALOR_ICMS_NFE, SEQUENCIAL_NOTA_SAIDA")), QStringLiteral("180\t4400"));
}

} // namespace
} // namespace torka::purchasing::testing

namespace torka::purchasing::testing {
namespace {

// A relief resting on a resolution takes the category's EFD adjustment code of the company's
// state (MS), not of the supplier's (SP).
TEST_F(ItemTributosTelaTest, TheReliefAdjustmentCodeIsTheCompanyStates)
{
    for (const char* sql :
         {"UPDATE TORKA.CONFIG_TORKA SET CALCULO_FATURAMENTO = 'METODO_E'",
          "UPDATE TORKA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1, UF = 'MS' WHERE CODIGO_EMPRESA = 1",
          "UPDATE TORKA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 50 WHERE UF = 'MS'",
          "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
          "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('040', 'ISENTA', 2, 0, 0)",
          "INSERT INTO TORKA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO) "
          "VALUES (1, '040', 'SP810001')",
          "INSERT INTO TORKA_MAT.CATEGORIA_AJUSTES_EFD (SEQUENCIAL_CATEGORIA_ENTRADA, UF, FINALIDADE, CODIGO_AJUSTE) "
          "VALUES (1, 'SP', 'ID', 'SP10090721')",
          "INSERT INTO TORKA_MAT.CATEGORIA_AJUSTES_EFD (SEQUENCIAL_CATEGORIA_ENTRADA, UF, FINALIDADE, CODIGO_AJUSTE) "
          "VALUES (1, 'MS', 'ID', 'MS10000150')",
          "UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '040', ICMS = 0, VALOR_ICMS_NFE = 0, "
          "POSSUI_RESOLUCAO_ICMS_SEFAZ = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"})
        ExecutaComoDono(QString::fromUtf8(sql));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        Digita(f.tela->DBEditAliquotaDesoneracao, q.FieldByName(QStringLiteral("ALIQUOTA_DESONERACAO")), 7);
    });
    EXPECT_EQ(Linha(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO")), QStringLiteral("MS10000150"));
}

} // namespace
} // namespace torka::purchasing::testing

namespace torka::purchasing::testing {
namespace {

// The IVA tab's exits (a company of country 5860): a new rate there gives its tax; leaving the
// base unchanged recomputes nothing.
TEST_F(ItemTributosTelaTest, TheIvaTabsRateGivesItsTax)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    ModificaEGrava([](TF_NotasEntradaDetalheItem& f, db::Query& q) {
        auto* t = f.tela.get();
        Digita(t->DBEditAliquotaIva, q.FieldByName(QStringLiteral("ICMS")), 10);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 100);
        q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).SetAsFloat(99.5);
        Digita(t->DBEditBaseIva, q.FieldByName(QStringLiteral("BASE_CALCULO_ICMS")), 1000);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 99.5);
        q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).SetAsFloat(100);
    });
    EXPECT_EQ(Linha(QStringLiteral("ICMS, VALOR_ICMS_NFE")), QStringLiteral("10\t100"));
}

} // namespace
} // namespace torka::purchasing::testing
