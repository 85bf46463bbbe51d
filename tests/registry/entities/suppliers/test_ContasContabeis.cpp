// The supplier's ledger accounts: its own account resolved by the save from the typed number,
// and one account per company, each refused with its message; a number only another company has
// is refused for the row's company, and a refused row writes nothing.
#include "FornecedorFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/ContasContabeisFornecedor.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Conta_Categoria.h"

namespace torka::registry::testing {
namespace {

// Company 1: 2101 synthetic above 210101 (active) and 210102 (off); company 2: 310101 only;
// company 3 has no chart. All are supplier accounts.
const char* const kPlano[] = {
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL SUL LTDA')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'SEM PLANO LTDA')",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (10, 1, 2101, "
    "'FORNECEDORES')",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
    "CODIGO_CONTA_CONTABIL_PAI, ATIVA) VALUES (11, 1, 210101, 'FORNECEDORES NACIONAIS', 10, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
    "CODIGO_CONTA_CONTABIL_PAI, ATIVA) VALUES (12, 1, 210102, 'FORNECEDORES ANTIGOS', 10, 0)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (20, 2, 310101, "
    "'FORNECEDORES SUL')",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) SELECT CODIGO_CONTA_CONTABIL FROM "
    "TORKA_FIS.CONTA_CONTABIL",
};

// Gives every test in this file the same small chart of accounts, in which the typed number
// (CONTA) and the stored key differ: 210101 is key 11 and 310101 is key 20.
class ContaContabilTest : public FornecedorTest {
public:
    // The base set-up goes first: the chart refers to company 1, which kPlano does not insert.
    void SetUp() override
    {
        FornecedorTest::SetUp();
        // The statements depend on their order: companies before their accounts, the parent
        // account 10 before its children 11 and 12, and last the insert that links every account
        // present to suppliers.
        for (const char* sql : kPlano)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
};

TEST_F(ContaContabilTest, AContaPropriaDigitadaDaAChaveOuERecusada)
{
    // An empty message marks the number that must be accepted. It comes last because it is the one
    // case that commits.
    const std::pair<const char*, const char*> casos[] = {
        {"2101", "Conta Contábil não cadastrada!"},  // synthetic
        {"999", "Conta Contábil não cadastrada!"},
        {"210102", "Conta Contábil informada está desativada!"},
        {"210101", ""},
    };
    // Each number gets its own editors, so a refused attempt leaves no state behind for the next
    // one.
    for (const auto& [conta, mensagem] : casos) {
        CadastroEntidade c;
        CadastroFornecedor f(c);
        AbreFornecedor(c, f);
        // The number is typed as the user would type it; GravaFornecedor has to find the key
        // behind it.
        f.qryFornecedor.FieldByName(QStringLiteral("CONTA")).SetAsString(QLatin1String(conta));
        const std::optional<RecusaFornecedor> r = f.GravaFornecedor();
        if (!*mensagem) {
            ASSERT_EQ(r, std::nullopt);
            ASSERT_TRUE(c.Confirma());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << conta;
        EXPECT_EQ(r->texto, QString::fromUtf8(mensagem)) << conta;
        // The refusal also names the tab and the field, which tells the caller where the wrong
        // value was typed.
        EXPECT_EQ(r->aba, AbaFornecedor::Contabilidade);
        EXPECT_EQ(r->campo, QStringLiteral("CONTA"));
    }
    // The number 210101 is stored as its key, 11.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("11"));
}

TEST_F(ContaContabilTest, ContaPorEmpresaSoComUmaContaDaPropriaEmpresa)
{
    // Supplier 500 starts with one committed row: company 2 on account 20.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, "
                                   "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (50, 500, 2, 20)"));
    // One "company:account key" line per row, in company order. It is probed where a single row is
    // expected.
    const QString retrato = QStringLiteral(
        "SELECT CODIGO_EMPRESA || ':' || CODIGO_CONTA_CONTABIL FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE "
        "CODIGO_FORNECEDOR = 500 ORDER BY CODIGO_EMPRESA");
    CadastroEntidade c;
    c.Prepara(500, false);
    ContasContabeisFornecedor contas(c);
    contas.Abre(500);
    ASSERT_EQ(contas.Q_ParametroConta.RecordCount(), 1);
    // The list shows the account's number, 310101, although the table stores key 20.
    EXPECT_EQ(contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("310101"));

    // The company 2 row given company 1's number: refused, the row stays on account 20.
    contas.Q_ParametroConta.Edit();
    // The number 210101 does exist, but in company 1, so looking it up without the row's company
    // would wrongly accept it.
    contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("210101"));
    std::optional<Recusa> r = contas.Grava();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
    // The refused row stays in edit state; the Cancel puts back the stored account before a new
    // row is started.
    EXPECT_EQ(contas.Q_ParametroConta.State(), db::DataSetState::Edit);
    contas.Q_ParametroConta.Cancel();

    contas.Novo();
    // Company 3 exists but has no accounts, and the message covers both that and an unknown
    // company.
    const std::optional<Recusa> semPlano = contas.DefineEmpresa(QStringLiteral("3"));
    ASSERT_TRUE(semPlano.has_value());
    EXPECT_EQ(semPlano->mensagem, QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"));
    // The refusal did not close the new row, so a valid company can be set on it right away, which
    // also fills in the company's name.
    ASSERT_EQ(contas.DefineEmpresa(QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(contas.Q_ParametroConta.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).AsString(),
              QStringLiteral("FRIGORIFICO DEMO LTDA"));
    // All three are tried for company 1: 777 exists nowhere, 310101 belongs to company 2, and
    // 210102 is company 1's own but switched off. The inactive account gets the same message as
    // the unknown one.
    const std::pair<const char*, const char*> casos[] = {
        {"777", "Conta não parametrizada, ou não existe no Valderon"},
        {"310101", "Conta inexistente ou não cadastrada para esta empresa!"},
        {"210102", "Conta não parametrizada, ou não existe no Valderon"},
    };
    // The three refusals fall on the same new row, which stays open for the next number.
    for (const auto& [conta, mensagem] : casos) {
        contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).SetAsString(QLatin1String(conta));
        r = contas.Grava();
        ASSERT_TRUE(r.has_value()) << conta;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(mensagem)) << conta;
    }
    contas.Q_ParametroConta.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("210101"));
    ASSERT_EQ(contas.Grava(), std::nullopt);
    // The row is accepted but not committed, so the probe still sees just company 2.
    EXPECT_EQ(Probe(retrato), QStringLiteral("2:20"));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 500")),
              QStringLiteral("2"));
    // Company 1's row holds key 11, found from the typed 210101.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_EMPRESA = 1")),
              QStringLiteral("11"));
    // An empty account drops a new row; a deletion (of a row of the user's company) is written at once.
    contas.Novo();
    // Company 2 already has a row, but with no account typed Grava drops the new one without a
    // refusal, and the count stays at two.
    ASSERT_EQ(contas.DefineEmpresa(QStringLiteral("2")), std::nullopt);
    EXPECT_EQ(contas.Grava(), std::nullopt);
    EXPECT_EQ(contas.Q_ParametroConta.RecordCount(), 2);
    // Exclui removes the current row, so the cursor has to be placed on company 1 first.
    contas.Q_ParametroConta.Locate(QStringLiteral("CODIGO_EMPRESA"), Variant(1));
    contas.Exclui();
    ASSERT_TRUE(c.Confirma());
    // Company 1's row is gone and company 2's is untouched, with no Grava between the removal and
    // the commit.
    EXPECT_EQ(Probe(retrato), QStringLiteral("2:20"));
}

// The page "Contabilidade" headless: an account per company added only by its button, the
// company and the account checked as their columns are left; the supplier's own account and
// history searched and written with the row; with its own account no account per company.
TEST_F(ContaContabilTest, PaginaContabilidadePorEmpresaEContaPropria)
{
    // The history's code (5) differs from its key (1), so the final probe can tell whether the key
    // was stored.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (1, 5, "
                                   "'COMPRA A PRAZO')"));
    ui::CreateForm(F_Entidade2_Detalhe);
    // The detail form has to hold the entity before the supplier form is built on it, since the
    // supplier form receives it by reference.
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    // The handler is registered now and runs when ShowModal opens the form further down, so the
    // steps inside it happen after the rest of the set-up.
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        db::Query& porEmpresa = tela.contasContabeis.Q_ParametroConta;
        auto* grade = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid3"));
        f.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton2"))->Click();
        ASSERT_EQ(porEmpresa.State(), db::DataSetState::Insert);
        porEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsString(QStringLiteral("3"));
        // An expected message is registered before the action that shows it.
        dialogs.ExpectMessage(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"));
        // Column 0 is the company and column 2 the account. The abort keeps the user in the column
        // until the value is right.
        EXPECT_THROW(grade->OnColExit(grade, 0), EAbort);
        porEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsString(QStringLiteral("1"));
        grade->OnColExit(grade, 0);
        EXPECT_EQ(porEmpresa.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
        // Account 310101 belongs to company 2 while the row is for company 1, so leaving the
        // account column is refused.
        porEmpresa.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("310101"));
        dialogs.ExpectMessage(QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
        EXPECT_THROW(grade->OnColExit(grade, 2), EAbort);
        porEmpresa.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("210101"));
        // Leaving the account column with a valid number also posts the row, which is why the
        // query is back in browse state.
        grade->OnColExit(grade, 2);
        EXPECT_EQ(porEmpresa.State(), db::DataSetState::Browse) << "written";
        EXPECT_THROW(porEmpresa.Append(), EAbort) << "rows come only from the button";

        // The own account and history from their searches.
        tela.pesquisa = [](const forms::PedidoPesquisa& p) {
            return p.SQL.contains(QStringLiteral("HISTORICO")) ? Variant(5) : Variant(QStringLiteral("210101"));
        };
        f.findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaContaContabil"))->Click();
        f.findChild<ui::SpeedButton*>(QStringLiteral("PesquisaHistorico"))->Click();
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_CONTA")).AsString(),
                  QStringLiteral("FORNECEDORES NACIONAIS"));
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString(), QStringLiteral("COMPRA A PRAZO"));
        // The supplier now has its own account, so the button that added a row at the start is
        // refused.
        dialogs.ExpectMessage(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter "
                                             "informação."));
        f.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton2"))->Click();
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    // The supplier form has closed with mrOk, and this call hands the edited supplier back to the
    // entity form; the probe after it finds the data committed.
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // Reads account key 11, history key 1 and a count of one for company 1's row, which was
    // written before the own account was chosen and is kept.
    EXPECT_EQ(Probe(QStringLiteral("SELECT F.CODIGO_CONTA_CONTABIL || '|' || F.ID_HISTORICO || '|' || (SELECT COUNT(*) FROM "
                                   "TORKA_FIS.PARAMETRO_FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = 500 AND P.CODIGO_EMPRESA = 1 AND "
                                   "P.CODIGO_CONTA_CONTABIL = 11) FROM TORKA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = 500")),
              QStringLiteral("11|1|1"));
    // The supplier form goes first because it was built on the detail form.
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The accounts per entry category through their editor: an inactive category, an account the
// company does not have and a repeated pair refused with their messages; a changed category
// asks for its account again; the row deleted from the list; committed with the entity.
TEST_F(ContaContabilTest, ContaPorCategoriaDeEntradaPeloEditor)
{
    // Category 1 is active and category 2 is not; the first attempt below relies on the inactive
    // one.
    for (const char* sql : {"INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ATIVA) VALUES (1, "
                            "'COMPRA DE GADO', 1)",
                            "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ATIVA) VALUES (2, 'ANTIGA', 0)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    // Gives the number of rows and the highest "category:account key" pair, or "0|-" when the
    // supplier has none.
    const QString categorias = QStringLiteral(
        "SELECT COUNT(*) || '|' || NVL(MAX(SEQUENCIAL_CATEGORIA_ENTRADA || ':' || CODIGO_CONTA_CONTABIL), '-') FROM "
        "TORKA_MAT.CONTA_CATEGORIA WHERE CODIGO_FORNECEDOR = 500");
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        // Runs a list of attempts in one opening of the category editor. The inner handler is
        // registered first and runs inside the Click at the end, while the list it captured by
        // reference still exists.
        const auto adiciona = [&](const std::vector<std::tuple<int, const char*, const char*>>& tentativas) {
            dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_Conta_Categoria"), [&](ui::Form& c) {
                auto& editor = static_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(c);
                for (const auto& [categoria, conta, mensagem] : tentativas) {
                    // An account is typed before the category on purpose, to show that setting the
                    // category empties it; the attempt's own account therefore has to be typed
                    // afterwards.
                    editor.Linha.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsString(QStringLiteral("210101"));
                    editor.Linha.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).SetAsInteger(categoria);
                    EXPECT_TRUE(editor.Linha.FieldByName(QStringLiteral("NUMERO_CONTA")).IsNull()) << "the category's account again";
                    editor.Linha.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsString(QLatin1String(conta));
                    if (*mensagem)
                        dialogs.ExpectMessage(QString::fromUtf8(mensagem));
                    editor.B_Grava->Click();
                    // The editor closes with mrOk only for the attempt with no message; a refusal
                    // leaves it open for the next one.
                    EXPECT_EQ(editor.ModalResult() == ui::mrOk, !*mensagem) << mensagem;
                }
                // When the last attempt was refused the editor is still open with unsaved data, so
                // leaving it asks whether to save; answering no drops the row.
                if (editor.ModalResult() != ui::mrOk) {
                    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
                    editor.B_Sair->Click();
                }
            });
            f.findChild<ui::SpeedButton*>(QStringLiteral("sbInsCtaCateg"))->Click();
        };
        // The inactive category and the unknown account are refused, then category 1 with 210101
        // is accepted in the same opening, so three attempts leave one row.
        adiciona({{2, "210101", "A categoria informada não está ativa!"},
                  {1, "999", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
                  {1, "210101", ""}});
        EXPECT_EQ(tela.contasContabeis.qryContaCategoria.RecordCount(), 1);
        // The same pair again is refused and abandoned, so the list still has one row.
        adiciona({{1, "210101", "Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas."}});
        EXPECT_EQ(tela.contasContabeis.qryContaCategoria.RecordCount(), 1);
        EXPECT_EQ(Probe(categorias), QStringLiteral("0|-")) << "not before the entity commits";
        // The form is left by its exit button, not the save button, and the category row still
        // goes in with the commit below.
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // One row, category 1 on account key 11.
    EXPECT_EQ(Probe(categorias), QStringLiteral("1|1:11"));
    // A new supplier form on the same entity form reads the committed row again before it is
    // deleted.
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        // The question must be answered yes for the current row to be removed from the list.
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir esta linha?"), ui::mrYes);
        f.findChild<ui::SpeedButton*>(QStringLiteral("sbDelCtaCateg"))->Click();
        EXPECT_TRUE(static_cast<TF_Entidade2_Fornecedor&>(f).contasContabeis.qryContaCategoria.IsEmpty());
        static_cast<TF_Entidade2_Fornecedor&>(f).B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // The deletion reached the table with the commit, although this form too was closed by its
    // exit button.
    EXPECT_EQ(Probe(categorias), QStringLiteral("0|-"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The automatic analytic account: shown on the page when a parameters row of the company's group
// asks for it; a last-level account refused as synthetic; "Confirma" saves the supplier, creates the
// account below the synthetic one and links it, after which the panel is off (the supplier has
// its account in the company); committed with the entity.
TEST_F(ContaContabilTest, ContaAnaliticaAutomaticaCriadaSobASintetica)
{
    // Puts company 1 in a group of its own, through which its parameters row is found.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 1)"));
    // Switches on the automatic account for suppliers with classification type 'P', the same type
    // the next statement gives to the synthetic account 2101.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONTAS_ANALITICAS, "
                                   "CRIAR_CONTA_ANALIT_FORNECEDOR, TIPO_CLASSIFICACAO_FORNEC) VALUES (1, 1, 1, 'P')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CONTA_CONTABIL SET TIPO_CLASSIFICACAO = 'P', CLASSIFICACAO = '2.1' "
                                   "WHERE CODIGO_CONTA_CONTABIL = 10"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        auto* paginas = f.findChild<ui::PageControl*>(QStringLiteral("PageControl1"));
        auto* contabilidade = f.findChild<ui::TabSheet*>(QStringLiteral("tsContabilidade"));
        auto* painel = f.findChild<QWidget*>(QStringLiteral("Pnl_ContaAnaliticaAutomatica"));
        // In Qt isVisibleTo tells whether the widget would show if the form did, so the check
        // works without a window on screen. The page is not active yet.
        EXPECT_FALSE(painel->isVisibleTo(&f));
        EXPECT_FALSE(tela.contaAnalitica.UsaContaAnaliticaAutomatica(Variant(2))) << "no parameters row of its group";
        // Activating the page is what brings the panel up for company 1.
        paginas->SetActivePage(contabilidade);
        ASSERT_TRUE(painel->isVisibleTo(&f));
        auto* sintetica = f.findChild<ui::Edit*>(QStringLiteral("Edt_ContaSintetica"));
        EXPECT_TRUE(sintetica->isEnabled());

        // Account 210101 lies below 2101 and has no accounts under it, so it cannot serve as the
        // parent.
        sintetica->SetText(QStringLiteral("210101"));
        dialogs.ExpectMessage(QStringLiteral("Atenção! A conta não é Sintética."));
        EXPECT_THROW(tela.Edt_ContaSinteticaExit(), EAbort);
        // The search answers with 2101, a real parent, and the label then shows its description.
        tela.pesquisa = [](const forms::PedidoPesquisa&) { return Variant(QStringLiteral("2101")); };
        f.findChild<ui::SpeedButton*>(QStringLiteral("SpB_ContaSintetica"))->Click();
        EXPECT_EQ(f.findChild<ui::Label*>(QStringLiteral("Lbl_ContaAnalitica"))->Caption(), QStringLiteral("FORNECEDORES"));

        // Two messages are expected in this order: the confirmation, which must be answered yes,
        // and then the report of success.
        dialogs.ExpectMessage(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Processo realizado com sucesso."));
        f.findChild<ui::SpeedButton*>(QStringLiteral("SpB_ConfirmaContaAnalitica"))->Click();
        // The new number is the synthetic account's followed by a three-digit sequence: 2101
        // already has 210101 and 210102 below it, so the next is 3, giving 2101 and 003.
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("2101003")) << "the third account below 2101";
        // The field is switched off so that a second account cannot be created for the same
        // supplier and company.
        EXPECT_FALSE(sintetica->isEnabled()) << "the supplier has its account in the company now";
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // Follows the supplier to its new account: number 2101003, parent key 10, classification type
    // 'P', and one row linking it to suppliers.
    EXPECT_EQ(Probe(QStringLiteral("SELECT A.CONTA || '|' || A.CODIGO_CONTA_CONTABIL_PAI || '|' || A.TIPO_CLASSIFICACAO || '|' || "
                                   "(SELECT COUNT(*) FROM TORKA_FIS.CONTA_CONTABIL_FORNECEDOR L WHERE L.CODIGO_CONTA_CONTABIL = "
                                   "A.CODIGO_CONTA_CONTABIL) FROM TORKA_MAT.FORNECEDOR F JOIN TORKA_FIS.CONTA_CONTABIL A ON "
                                   "A.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL WHERE F.ID_ENTIDADE = 500")),
              QStringLiteral("2101003|10|P|1"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// F3 in the per-company grid: the company searched and filled, then the account of that company
// (with the notice when the company has no supplier account) checked and written; the grid's
// pop-up menu has no "&Modifica".
TEST_F(ContaContabilTest, PorEmpresaF3PesquisaEmpresaEConta)
{
    // Account 20 stays in company 2's chart but is no longer a supplier account, which is what the
    // notice below reports.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIS.CONTA_CONTABIL_FORNECEDOR WHERE CODIGO_CONTA_CONTABIL = 20"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        db::Query& porEmpresa = tela.contasContabeis.Q_ParametroConta;
        auto* grade = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid3"));
        ui::PopupMenu* menu = ui::PopupMenu::Of(grade);
        ASSERT_NE(menu, nullptr);
        // Rows of this grid are added or removed, so the menu entry for modifying is hidden.
        EXPECT_FALSE(menu->findChild<ui::MenuItem*>(QStringLiteral("Modifica1"))->Visible());
        QStringList pedidos;
        Variant resposta(2);
        tela.pesquisa = [&](const forms::PedidoPesquisa& p) {
            pedidos << p.SQL;
            return resposta;
        };
        menu->findChild<ui::MenuItem*>(QStringLiteral("Adiciona1"))->Click();
        ASSERT_EQ(porEmpresa.State(), db::DataSetState::Insert);
        // F3 on column 0 searches the company; the answer 2 is put on the row and its name filled
        // in.
        tela.DBGrid3F3(0);
        EXPECT_EQ(porEmpresa.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).AsString(), QStringLiteral("FILIAL SUL LTDA"));
        dialogs.ExpectMessage(QStringLiteral("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                                             "\"Contas de Entidades\"."));
        // An empty answer stands for a search closed without a choice.
        resposta = Variant();
        tela.DBGrid3F3(2);
        // The search still opens after the notice, and its SQL is limited to the company on the
        // row.
        EXPECT_TRUE(pedidos.last().contains(QStringLiteral("C.CODIGO_EMPRESA = 2")));
        // Moves the same new row to company 1, where 210101 is an active supplier account.
        porEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
        resposta = Variant(QStringLiteral("210101"));
        // F3 on the account column checks the chosen number and posts the row itself, with no need
        // to leave the column.
        tela.DBGrid3F3(2);
        EXPECT_EQ(porEmpresa.State(), db::DataSetState::Browse) << "written";
        EXPECT_EQ(porEmpresa.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).AsInteger(), 11);
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // Just company 1 with key 11 is stored; the company 2 chosen first on the same row leaves
    // nothing behind.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_EMPRESA || '|' || CODIGO_CONTA_CONTABIL FROM TORKA_FIS.PARAMETRO_FORNECEDOR "
                                   "WHERE CODIGO_FORNECEDOR = 500")),
              QStringLiteral("1|11"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
