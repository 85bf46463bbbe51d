// The client's detail editors offscreen, opened from the client editor's tabs as a user does:
// each code searched with F3 or its button through the search dialog, each refusal shown with
// its message while the editor stays on the row, and every row written inside the entity
// editor's transaction, seen by a second process once the client editor returns.
#include "AbasClienteFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Dependente.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Grupo.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Informacao.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Proprietario.h"
#include "registry/entities/clients/details/U_Entidade2ClienteContaCategoria.h"
#include "registry/entities/clients/details/U_Entidade2_ClienteLinha.h"
#include "registry/entities/clients/details/U_PropriedadeRuralDetalhe.h"

#include <QLabel>
#include <QMap>
#include "registry/entities/clients/CreditoCliente.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Documento_Credito.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace torka::registry::testing {
namespace {

// Drives the client editor and its child dialogs with no person at the screen. A test first queues
// what the next dialog must do and then clicks the button that opens it; these handlers nest,
// because an editor's handler queues the searches and messages its own clicks will raise. Handlers
// set fields on datasets owned by the tabs, which the dialogs edit too, so checks can read the
// same row from either side. Settings and rows needed when the editor opens go through Semeia
// before Edita, and SQL probes run after Edita has returned.
class EditoresDetalheTest : public AbasClienteTest {
public:
    // Rows and settings written by the owner while the entity editor is closed.
    void Semeia(const QString& sql)
    {
        // The prepared edit is dropped before the owner's SQL and prepared again after it, so
        // entity 500 is opened anew over the seeded rows. Called from inside an Edita, this would
        // throw away the edit in progress.
        F_Entidade2_Detalhe->cadastro.Descarta();
        ExecutaComoDono(sql);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    }
    static AbaDetalheCliente& Detalhe(TF_Entidade2_Cliente& tela, const char* nome)
    {
        // Some tabs depend on a setting, so a test must seed it before asking for the tab:
        // tsDependentes, for example, is null unless CONTROLA_DEPENDENTE is '1'.
        AbaDetalheCliente* aba = tela.detalhes->Aba(QLatin1String(nome));
        EXPECT_NE(aba, nullptr) << nome;
        return *aba;
    }
    // The older search dialog's next showing: the row whose column has that value is chosen
    // (the rows listed are counted first when lista is given).
    void Escolhe(const char* dialogo, const char* coluna, const Variant& valor, int* lista = nullptr)
    {
        // The handler runs after Escolhe has returned, so it captures by value. That copies the
        // pointers but not what they point to: the names passed in must outlive the call, which
        // literals do, and lista must still exist when the dialog is shown.
        dialogs.ExpectModal(QLatin1String(dialogo), [=](ui::Form& f) {
            // The dialog's name decides the cast. F_PesquisaGlobal is its own class, and another
            // name, such as F_PesquisaGlobal5, is treated as a PesquisaGlobalBase, so a dialog of
            // a third kind needs its own branch here and at the OK click below.
            db::Query& q = QLatin1String(dialogo) == QLatin1String("F_PesquisaGlobal")
                               ? static_cast<forms::TF_PesquisaGlobal&>(f).Query
                               : static_cast<forms::PesquisaGlobalBase&>(f).Query;
            // The count is the number of rows the search offered, which is how the tests check its
            // filter.
            if (lista)
                *lista = q.RecordCount();
            // Locate moves the search to the wanted row and OK then takes the current row, so the
            // order matters. The column is named as the search shows it, accents included, hence
            // the UTF-8 conversion.
            EXPECT_TRUE(q.Locate(QString::fromUtf8(coluna), valor)) << coluna;
            if (QLatin1String(dialogo) == QLatin1String("F_PesquisaGlobal"))
                static_cast<forms::TF_PesquisaGlobal&>(f).B_OK->Click();
            else
                static_cast<forms::PesquisaGlobalBase&>(f).B_OK->Click();
        });
    }
    static QString Campo(db::Dataset& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
};

TEST_F(EditoresDetalheTest, FamiliaEGrupoPesquisadosGravadosUmaVezEExcluidos)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaDetalheCliente& aba = Detalhe(tela, "tsFamiliaGrupo");
        FamiliaGrupoCliente& grupos = tela.detalhes->grupos;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
            EXPECT_TRUE(editor.B_Grava->isEnabled());
            // No family has been chosen yet, so the group search refuses with this message and no
            // search dialog is queued for the click.
            dialogs.ExpectMessage(QStringLiteral("O código da família não é válido."));
            editor.sbPesquisaGrupo->Click();
            // The choice is queued before the key press because the search is modal: the key press
            // does not return until the dialog has closed, and the description can then be checked
            // at once.
            Escolhe("F_PesquisaGlobal", "Código", Variant(1));
            QTest::keyClick(editor.dbeFamilia, Qt::Key_F3);
            EXPECT_EQ(Campo(grupos.q, "DESCRICAO_FAMILIA"), QStringLiteral("CARNES"));
            int grupos1 = 0;
            Escolhe("F_PesquisaGlobal", "Código", Variant(2), &grupos1);
            QTest::keyClick(editor.dbeGrupo, Qt::Key_F3);
            EXPECT_EQ(grupos1, 2) << "the groups of family 1";
            EXPECT_EQ(Campo(grupos.q, "DESCRICAO_GRUPO"), QStringLiteral("SUINA"));
            editor.B_Grava->Click();
        });
        aba.B_Adiciona->Click();
        // The grid reads its own query, separate from grupos.q that the editor writes to, so
        // finding the row here shows that the list was refreshed after the save.
        db::Query& lista = tela.detalhes->qryGrupoCliente;
        ASSERT_EQ(lista.RecordCount(), 1);
        EXPECT_EQ(Campo(lista, "DESCRICAO_GRUPO"), QStringLiteral("SUINA"));
        EXPECT_TRUE(aba.B_Modifica->isEnabled());
        // The same pair again: its message, the editor stays, then "No" leaves nothing.
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
            // The codes are set straight on the dataset, without the searches, to repeat the pair
            // 1 and 2 that was just saved.
            grupos.q.FieldByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(1);
            grupos.q.FieldByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(2);
            dialogs.ExpectMessage(QStringLiteral("Esta família e este grupo já estão cadastrados."));
            // After the message, EAbort stops the save and travels out through Click, so the
            // handler has to catch it here; the form is still open afterwards and can go on being
            // used.
            EXPECT_THROW(editor.B_Grava->Click(), EAbort);
            EXPECT_TRUE(f.isVisible());
            // Leaving a new row that was not saved asks first, and "No" drops it, so the list
            // still counts one row below. On a row being changed the same button saves, as the
            // dependants test shows.
            dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
            editor.B_Sair->Click();
        });
        aba.B_Adiciona->Click();
        EXPECT_EQ(lista.RecordCount(), 1);
        // The question names the row by its descriptions, not its codes, so both have to be loaded
        // in the list as well as in the editor.
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir esta linha (família CARNES e grupo SUINA)?"), ui::mrNo);
        aba.B_Exclui->Click();
        EXPECT_EQ(lista.RecordCount(), 1);
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FAMILIA || '/' || CODIGO_GRUPO FROM TORKA_FIN.GRUPO_CLIENTE WHERE "
                                   "CODIGO_CLIENTE = 500")),
              QStringLiteral("1/2"));
    // A second run of the editor deletes a row read back from the database, not one still held
    // from its insertion.
    Edita([this](TF_Entidade2_Cliente& tela) {
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir esta linha (família CARNES e grupo SUINA)?"), ui::mrYes);
        Detalhe(tela, "tsFamiliaGrupo").B_Exclui->Click();
        EXPECT_TRUE(tela.detalhes->qryGrupoCliente.IsEmpty());
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.GRUPO_CLIENTE")), QStringLiteral("0"));
}

TEST_F(EditoresDetalheTest, ProprietarioEDependenteComDocumentoConferido)
{
    // The settings are seeded before the editor opens. Without CONTROLA_DEPENDENTE the dependants
    // tab used further down would not exist.
    Semeia(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET VALIDAR_CNPJ_CPF = 1, CONTROLA_DEPENDENTE = '1'"));
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbasDetalhesCliente& d = *tela.detalhes;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Proprietario"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Proprietario&>(f);
            db::Query& q = d.proprietarios.Q_Entidade2_Proprietario;
            q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("JOAO SOCIO"));
            // The last check digit is wrong. Nine ones with weights 10 to 2 add up to 54,
            // remainder 10 by 11, so the first check digit is 1; with that digit added, weights 11
            // to 2 give 65, remainder 10 again, so the second must be 1 too, not 2.
            q.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("11111111112"));
            q.FieldByName(QStringLiteral("PERCENTUAL")).SetAsFloat(40);
            // Setting a field on the dataset moves no focus, so the exit code is called by hand.
            // It is what copies the 40 into the editor's own percentual.
            editor.dbePercentual->OnExit(editor.dbePercentual);
            EXPECT_EQ(editor.percentual, 40);
            // For the owner the number is refused at the save; for the dependant below it is
            // refused on leaving the field. The two editors need separate checks for that reason.
            EXPECT_ANY_THROW(editor.B_Grava->Click()) << "CPF inválido !";
            EXPECT_TRUE(f.isVisible());
            // Here the check digits agree: the weighted sums are 295 and 347, with remainders 9
            // and 6 by 11, and 11 minus each gives the final 2 and 5.
            q.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("52998224725"));
            editor.B_Grava->Click();
        });
        Detalhe(tela, "tsProprietarios").B_Adiciona->Click();
        EXPECT_EQ(d.proprietarios.Q_Entidade2_Proprietario.RecordCount(), 1);

        AbaDetalheCliente& dependentes = Detalhe(tela, "tsDependentes");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Dependente"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Dependente&>(f);
            db::Query& q = d.dependentes.Q_Dependentes;
            // Nothing has been typed yet, so the M is the value a new dependant starts with.
            EXPECT_EQ(Campo(q, "SEXO"), QStringLiteral("M"));
            q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("PEDRO"));
            q.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("111.111.111-12"));
            dialogs.ExpectMessage(QStringLiteral("CPF inválido !"));
            EXPECT_THROW(editor.dbeCPFExit(editor.dbeCPF), EAbort);
            // This is the owner's valid number again, now punctuated, so the check has to accept
            // dots and hyphen as well as bare digits.
            q.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("529.982.247-25"));
            editor.dbeCPFExit(editor.dbeCPF);
            editor.B_Grava->Click();
        });
        dependentes.B_Adiciona->Click();
        // "&Sair" on a row being changed saves it.
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Dependente"), [&](ui::Form& f) {
            d.dependentes.Q_Dependentes.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("PEDRO HENRIQUE"));
            static_cast<TF_Entidade2_Cliente_Dependente&>(f).B_Sair->Click();
        });
        dependentes.B_Modifica->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || ' ' || CPF || ' ' || PERCENTUAL FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE "
                                   "CODIGO_CLIENTE = 500")),
              QStringLiteral("JOAO SOCIO 52998224725 40"));
    // The dependant's number is stored with its punctuation and the owner's above without it: each
    // keeps the form in which it was set, and the check rewrites neither.
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || ' ' || CPF FROM TORKA_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("PEDRO HENRIQUE 529.982.247-25"));
}

TEST_F(EditoresDetalheTest, DependenteInativoEmVermelhoSalvoNaLinhaSelecionada)
{
    Semeia(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CONTROLA_DEPENDENTE = '1'"));
    // The drawing checks below address rows by position, so they count on ANA being listed first,
    // as row 0, and BRUNO second, as row 1.
    Semeia(QStringLiteral("INSERT INTO TORKA_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, INATIVO) VALUES "
                          "(90, 500, 'ANA', 0)"));
    Semeia(QStringLiteral("INSERT INTO TORKA_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, INATIVO) VALUES "
                          "(91, 500, 'BRUNO', 1)"));
    Edita([this](TF_Entidade2_Cliente& tela) {
        ui::DBGrid* grade = Detalhe(tela, "tsDependentes").grade;
        // The handler is called directly below, so the test stops here if the tab never set one.
        ASSERT_TRUE(grade->OnDrawColumnCell);
        // The handler paints for real, so it gets a painter on a small image in memory instead of
        // a visible grid.
        QImage imagem(100, 20, QImage::Format_RGB32);
        QPainter pintor(&imagem);
        // Draws one cell and returns Handled: true means that the handler painted the cell itself,
        // false that it left the cell to the grid's usual drawing.
        const auto desenhada = [&](int linha, unsigned estado) {
            ui::DrawCellArgs a{&pintor, QRect(0, 0, 100, 20), linha, 0, nullptr, QStringLiteral("X"), estado};
            grade->OnDrawColumnCell(grade, a);
            return a.Handled;
        };
        EXPECT_FALSE(desenhada(0, 0)) << "ANA, active: drawn as the grid does";
        EXPECT_TRUE(desenhada(1, 0)) << "BRUNO, inactive: red";
        // The selection wins over the inactive mark: the same row 1 that was painted red a moment
        // ago is left to the grid once it is selected, so its highlight is kept.
        EXPECT_FALSE(desenhada(1, ui::gdSelected)) << "selected";
    });
}

TEST_F(EditoresDetalheTest, SemControleDeDependentesNaoHaAba)
{
    // Nothing is seeded here, so the fixture's own settings apply. Finding the owners tab as well
    // shows that the null comes from the setting and not from tabs that were never built.
    Edita([](TF_Entidade2_Cliente& tela) {
        EXPECT_EQ(tela.detalhes->Aba(QStringLiteral("tsDependentes")), nullptr);
        EXPECT_NE(tela.detalhes->Aba(QStringLiteral("tsProprietarios")), nullptr);
    });
}

TEST_F(EditoresDetalheTest, InformacaoDoFornecedorPesquisadaEChavesSoNaInclusao)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        InformacoesCliente& info = tela.detalhes->informacoes;
        AbaDetalheCliente& aba = Detalhe(tela, "tsInformacoes");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Informacao"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Informacao&>(f);
            EXPECT_TRUE(editor.dbeFornecedor->isEnabled());
            // The supplier chosen is 500, the same code as the client, so the search offers the
            // client itself and both codes in the saved row are equal.
            Escolhe("F_PesquisaGlobal", "Código", Variant(500));
            editor.sbPesquisaFornecedor->Click();
            EXPECT_FALSE(Campo(info.lista.q, "RAZAO_SOCIAL").isEmpty());
            Escolhe("F_PesquisaGlobal", "Código", Variant(1));
            editor.sbPesquisaTipo->Click();
            EXPECT_EQ(Campo(info.lista.q, "DESCRICAO"), QStringLiteral("PRAZO"));
            // Type 1 was chosen just above and its list of values holds 30 alone, so 45 is refused
            // when the field is left; EAbort keeps the user there until the value is corrected.
            info.lista.q.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("45"));
            dialogs.ExpectMessage(QStringLiteral("Valor inválido para este tipo de informação !"));
            EXPECT_THROW(editor.dbeValor->OnExit(editor.dbeValor), EAbort);
            int valores = 0;
            // The value column is compared as text, so the Variant holds the string 30 and not a
            // number. Choosing it replaces the refused 45 and brings its description along.
            Escolhe("F_PesquisaGlobal", "Valor", Variant(QStringLiteral("30")), &valores);
            QTest::keyClick(editor.dbeValor, Qt::Key_F3);
            EXPECT_EQ(valores, 1) << "the values of type 1";
            EXPECT_EQ(Campo(info.lista.q, "DESCRICAO_VALOR"), QStringLiteral("TRINTA DIAS"));
            editor.B_Grava->Click();
        });
        aba.B_Adiciona->Click();
        // The suppliers are a second query beside the list of information, so saving a row has to
        // refresh both.
        EXPECT_EQ(info.Q_Entidade2_Fornecedor.RecordCount(), 1) << "the supplier list follows";
        ASSERT_EQ(info.lista.q.RecordCount(), 1);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Informacao"), [](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Informacao&>(f);
            // The same editor now opens on a saved row: supplier and type identify it and are
            // locked, while its value may still change.
            EXPECT_FALSE(editor.dbeFornecedor->isEnabled());
            EXPECT_FALSE(editor.sbPesquisaTipo->isEnabled());
            EXPECT_TRUE(editor.dbeValor->isEnabled());
            // Nothing was changed, so leaving raises no question, and the row probed below still
            // has the 30 from the first editor.
            editor.B_Sair->Click();
        });
        aba.B_Modifica->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FORNECEDOR || ' ' || ID_TIPO_INFORMACAO || ' ' || VALOR FROM "
                                   "TORKA_FIN.CLIENTE_FORNECEDOR WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("500 1 30"));
}

TEST_F(EditoresDetalheTest, EspecieEInstrucaoPesquisadasComF3)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        // Aba and Detalhe reach two different kinds of tab. This kind edits its row through its
        // own lista, while Detalhe's tabs work on the datasets held by tela.detalhes, so the two
        // are not interchangeable.
        AbaFilhaCliente& especies = Aba(tela, "tsEspeciesCobranca");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Detalhe_Especie_Cobranca"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(f);
            Escolhe("F_PesquisaGlobal", "Código", Variant(3));
            QTest::keyClick(editor.dbeEspecie, Qt::Key_F3);
            // The row has not been saved yet: both texts were filled in by the search along with
            // the code.
            EXPECT_EQ(F(especies.lista, "DESCRICAO_ESPECIE_COBRANCA").AsString(), QStringLiteral("CHEQUE"));
            EXPECT_EQ(F(especies.lista, "TIPO_COBRANCA").AsString(), QStringLiteral("Cheque-Pré"));
            editor.B_Grava->Click();
        });
        especies.B_Adiciona->Click();
        AbaFilhaCliente& instrucoes = Aba(tela, "tsInstrucoes");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(f);
            Escolhe("F_PesquisaGlobal", "Código", Variant(10));
            editor.sbPesquisaInstrucao->Click();
            EXPECT_EQ(F(instrucoes.lista, "DESCRICAO").AsString(), QStringLiteral("PROTESTAR"));
            // The test never calls the field's exit code here, yet the complement box is already
            // disabled, so a choice made with the button must leave the editor in the same state
            // as a typed code.
            EXPECT_FALSE(editor.dbeComplemento->isEnabled()) << "the search runs the exit";
            editor.B_Grava->Click();
        });
        instrucoes.B_Adiciona->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM TORKA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("3"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA FROM TORKA_FIN.INSTRUCAO_CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("10"));
}

TEST_F(EditoresDetalheTest, ContaDaCategoriaELinhaPelosSeusEditores)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& contas = Aba(tela, "tsContasCategoria");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2ClienteContaCategoria"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2ClienteContaCategoria&>(f);
            // This search is one of the PesquisaGlobalBase kind, so its columns go by longer
            // titles, such as Categoria Pedido, than the Código used in the other dialogs.
            Escolhe("F_PesquisaGlobal5", "Categoria Pedido", Variant(51));
            QTest::keyClick(editor.DBEdit1, Qt::Key_F3);
            EXPECT_EQ(F(contas.lista, "DESC_CATEGORIA").AsString(), QStringLiteral("VENDA"));
            F(contas.lista, "NUMERO_CONTA").SetAsInteger(1124);  // not released for clients
            dialogs.ExpectMessage(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Valderon!"));
            // The account number was set on the dataset, so the exit code that checks it is called
            // by hand. The row keeps its chosen category after the refusal, and the search below
            // replaces just the account.
            EXPECT_THROW(editor.DBEdit2->OnExit(editor.DBEdit2), EAbort);
            Escolhe("F_PesquisaGlobal5", "Conta Contábil", Variant(1121));
            editor.SpeedButton2->Click();
            EXPECT_EQ(F(contas.lista, "DESC_CONTA_CONTABIL").AsString(), QStringLiteral("CLIENTES"));
            Escolhe("F_PesquisaGlobal5", "Código", Variant(5));
            editor.SpeedButton3->Click();
            EXPECT_EQ(F(contas.lista, "DESC_HISTORICO").AsString(), QStringLiteral("VENDA A PRAZO"));
            editor.B_Grava->Click();
        });
        contas.B_Adiciona->Click();
        EXPECT_EQ(contas.lista.q.RecordCount(), 1);

        AbaFilhaCliente& linhas = Aba(tela, "tsLinhas");
        // The plant restrictions are a detail of the line and live in regras, not in the tab's own
        // lista, so the handler below works on two datasets at once.
        LinhasCliente& regras = tela.filhas->regras.linhas;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_ClienteLinha"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_ClienteLinha&>(f);
            Escolhe("F_PesquisaGlobal5", "Linha", Variant(100));
            QTest::keyClick(editor.dbCodigoLinha, Qt::Key_F3);
            EXPECT_EQ(F(linhas.lista, "DESCRICAO").AsString(), QStringLiteral("BOVINOS"));
            // The new line is saved first, so the refused plant takes its key.
            editor.b_addRestricao->Click();
            // The key is filled before the editor is saved, because the restriction row needs it
            // to point at its line.
            EXPECT_FALSE(F(linhas.lista, "ID_LINHA_CLIENTE").IsNull());
            dialogs.ExpectMessage(QStringLiteral("Atenção! É necessário informar o Código SIF."));
            // Posting without a plant code is refused with a message and an exception, but the new
            // row stays open for editing, so the code can be filled in and the same row posted
            // again.
            EXPECT_ANY_THROW(regras.restricoes.q.Post());
            F(regras.restricoes, "CODIGO_SIF").SetAsInteger(1234);
            regras.restricoes.q.Post();
            // The line was already saved once by the restriction button, so this limit reaches the
            // table only if the final save writes the row a second time.
            F(linhas.lista, "LIMITE_DATA_PRODUCAO").SetAsInteger(20);
            editor.B_Grava->Click();
        });
        linhas.B_Adiciona->Click();
        EXPECT_EQ(linhas.lista.q.RecordCount(), 1);
    });
    // The numbers picked on screen are not the ones stored: account 1121 is saved as its key 70
    // and history 5 as its key 91, while category 51 is chosen and stored under the same number.
    EXPECT_EQ(Probe(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO || ' ' || CODIGO_CONTA_CONTABIL || ' ' || ID_HISTORICO "
                                   "FROM TORKA_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("51 70 91"));
    // The join goes through ID_LINHA_CLIENTE, so a row comes back only if the restriction was
    // stored under the key of its own line.
    EXPECT_EQ(Probe(QStringLiteral("SELECT L.LIMITE_DATA_PRODUCAO || ' ' || R.CODIGO_SIF FROM TORKA_VEN.LINHA_CLIENTE L JOIN "
                                   "TORKA_VEN.RESTRICAO_SIF_CLIENTE R ON R.ID_LINHA_CLIENTE = L.ID_LINHA_CLIENTE WHERE "
                                   "L.CODIGO_CLIENTE = 500")),
              QStringLiteral("20 1234"));
}

TEST_F(EditoresDetalheTest, TabelaDePrecoSecaoEEtiquetaAdicionadasPelasPesquisas)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& tabelas = Aba(tela, "tsTabelasPreco");
        int oferecidas = 0;
        // This tab has no editor form: "Adiciona" opens the search at once and the chosen table
        // becomes the row.
        Escolhe("F_PesquisaGlobal5", "Sequencial Tabela", Variant(81), &oferecidas);
        tabelas.B_Adiciona->Click();
        EXPECT_EQ(oferecidas, 2) << "one company's tables are not kept apart without the parameter";
        ASSERT_EQ(tabelas.lista.q.RecordCount(), 1);
        EXPECT_EQ(F(tabelas.lista, "PADRAO").AsInteger(), 1) << "the client's first table";

        AbaFilhaCliente& secoes = Aba(tela, "tsSecoes");
        // Sections are typed in the grid itself, so adding opens no dialog; it leaves a new row to
        // be filled in column by column.
        secoes.B_Adiciona->Click();
        // F3 in the grid searches for the selected column, so the index decides which dialog data
        // comes up: 0 for the section here and 2 for the price table below. Moving a column in the
        // grid would change these numbers.
        secoes.grade->SetSelectedIndex(0);
        Escolhe("F_PesquisaGlobal5", "Código", Variant(71));
        QTest::keyClick(secoes.grade, Qt::Key_F3);
        EXPECT_EQ(F(secoes.lista, "DESCRICAO_SECAO").AsString(), QStringLiteral("CARNES"));
        secoes.grade->SetSelectedIndex(2);
        Escolhe("F_PesquisaGlobal5", "Número", Variant(10));
        QTest::keyClick(secoes.grade, Qt::Key_F3);
        EXPECT_EQ(F(secoes.lista, "DESCRICAO_TABELA").AsString(), QStringLiteral("TABELA DEZ")) << "the company's table";
        // The grid row stays in edit until it is saved here; the check after it makes sure that
        // nothing is left open when the client editor closes.
        secoes.B_Grava->Click();
        EXPECT_FALSE(secoes.lista.EmEdicao());

        AbaFilhaCliente& etiquetas = Aba(tela, "tsEtiquetas");
        int layouts = 0;
        // Labels are added the way price tables are, straight from the search, but through the
        // other kind of dialog, which Escolhe tells apart by its name.
        Escolhe("F_PesquisaGlobal", "Código", Variant(1), &layouts);
        etiquetas.B_Adiciona->Click();
        EXPECT_EQ(layouts, 1) << "active label layouts only";
        EXPECT_EQ(etiquetas.lista.q.RecordCount(), 1);
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO || ' ' || PADRAO FROM TORKA_FIN.CLIENTE_TABELA_PRECO WHERE "
                                   "CODIGO_CLIENTE = 500")),
              QStringLiteral("81 1"));
    // The price table was picked by its number 10, yet the row stores 81, the key of that same
    // table.
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_SECAO_COMERCIAL || ' ' || SEQUENCIAL_TABELA_PRECO FROM "
                                   "TORKA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("71 81"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_LAYOUT_EXP FROM TORKA_FIN.CLIENTE_ETIQUETA WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("1"));
}

TEST_F(EditoresDetalheTest, TipoComTabelaPadraoNaoMudaAsTabelas)
{
    Semeia(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO, "
                          "UTILIZA_TABELA_PRECO_PADRAO) VALUES (91, 7, 'REDE', 1)"));
    // The client points to its type by the key 91, while the warning below shows the type's code 7
    // and its description, so the text cannot be built from the client's row alone.
    Semeia(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 91 WHERE CODIGO_CLIENTE = 500"));
    Edita([this](TF_Entidade2_Cliente& tela) {
        // The two spaces before the 7 belong to the expected text.
        const QString aviso = QStringLiteral("Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a "
                                             "manutenção no Tipo de Cliente  7 - REDE");
        dialogs.ExpectMessage(aviso);
        // No search is queued, so the warning has to stop the button before the list of tables
        // opens.
        Aba(tela, "tsTabelasPreco").B_Adiciona->Click();
        dialogs.ExpectMessage(aviso);
        // The list is empty at this point and the warning still comes, so the type is checked
        // before there is any question of a row to delete.
        Aba(tela, "tsTabelasPreco").B_Exclui->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_TABELA_PRECO")), QStringLiteral("0"));
}

TEST_F(EditoresDetalheTest, AnexoPeloDetalheComArquivo)
{
    // The length is given because the content has a zero byte in the middle: 8 characters, the
    // zero and 3 more make 12. Without it the array would end at the zero and hold 8 bytes.
    const QString arquivo = Arquivo("contrato.pdf", QByteArray("%PDF-1.4\0bin", 12));
    Edita([&](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& aba = Aba(tela, "tsAnexos");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Anexo_Detalhe"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Anexo_Detalhe&>(f);
            F(aba.lista, "OBSERVACAO").SetAsString(QStringLiteral("CONTRATO"));
            // The answer to the file dialog is queued before the click that opens it.
            dialogs.ExpectOpenFile(arquivo);
            editor.B_AnexarArquivo->Click();
            // The path chosen leads into a folder, but the row keeps the bare file name.
            EXPECT_EQ(F(aba.lista, "NOME_ANEXO").AsString(), QStringLiteral("contrato.pdf"));
            editor.B_Grava->Click();
        });
        aba.B_Adiciona->Click();
        ASSERT_EQ(aba.lista.q.RecordCount(), 1);
        EXPECT_FALSE(aba.lista.EmEdicao());
    });
    // LENGTH gives 12, so the file was stored whole; a copy treated as text would have stopped at
    // the zero byte, after 8.
    EXPECT_EQ(Probe(QStringLiteral("SELECT OBSERVACAO || ' ' || NOME_ANEXO || ' ' || LENGTH(ANEXO) FROM TORKA_FIN.ANEXO_CLIENTE "
                                   "WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("CONTRATO contrato.pdf 12"));
}

TEST_F(EditoresDetalheTest, PropriedadeRuralDaEntidadeComPostoDeColeta)
{
    // Key and code are deliberately different, 8 and 80, so the probe can tell which of them was
    // saved.
    Semeia(QStringLiteral("INSERT INTO TORKA_AGR.POSTO_COLETA (ID_POSTO_COLETA, CODIGO_POSTO_COLETA, NOME) VALUES (8, 80, "
                          "'POSTO NORTE')"));
    Edita([this](TF_Entidade2_Cliente& tela) {
        PropriedadesCliente& propriedades = tela.detalhes->propriedades;
        dialogs.ExpectModal(QStringLiteral("F_PropriedadeRuralDetalhe"), [&](ui::Form& f) {
            db::Query& q = propriedades.lista.q;
            // A new property starts with its own key as its code, so the key must already be known
            // when the editor opens, before any save.
            EXPECT_EQ(Campo(q, "CODIGO_PROPRIEDADE_RURAL"), Campo(q, "ID_PROPRIEDADE_RURAL")) << "its own code";
            EXPECT_EQ(Campo(q, "TIPO_POSSE"), QStringLiteral("P"));
            q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("FAZENDA BOA VISTA"));
            // The code 80 is what a user types; the save has to turn it into the key 8 that the
            // property row stores.
            q.FieldByName(QStringLiteral("CODIGO_POSTO_COLETA")).SetAsInteger(80);
            static_cast<TF_PropriedadeRuralDetalhe&>(f).B_Grava->Click();
        });
        Detalhe(tela, "tsPropriedades").B_Adiciona->Click();
        // Neither unit nor state was filled in, so the query behind the list must keep rows whose
        // descriptions find no match; otherwise the new property would be saved and then vanish
        // from the tab.
        ASSERT_EQ(propriedades.lista.q.RecordCount(), 1) << "listed without unit or state";
    });
    // PLANTIO_DIRETO was never set by the test, so its 0 is the value a new row starts with.
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || ' ' || ID_POSTO_COLETA || ' ' || PLANTIO_DIRETO FROM "
                                   "TORKA_AGR.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = 500")),
              QStringLiteral("FAZENDA BOA VISTA 8 0"));
}

// The client editor makes its property editor once: "Adiciona" and "Modifica" show the same
// editor, which has every column of the property row under its label (the descriptions
// read-only), and the postal code takes its mask when the list opens.
TEST_F(EditoresDetalheTest, EditorDePropriedadeUnicoComCadaColunaDaLinha)
{
    // Each pair is a column and the label text expected for it. A column added to the property
    // editor needs a pair here to be covered, and the accents must match the label exactly.
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_PROPRIEDADE_RURAL", "Propriedade Rural"}, {"NOME", "Nome"}, {"CIDADE", "Cidade"}, {"FONE", "Fone"},
        {"ENDERECO", "Endereço"}, {"UF", "UF"}, {"CEP", "CEP"}, {"COMPLEMENTO", "Complemento"}, {"CELULAR", "Celular"},
        {"INSCRICAO_ESTADUAL", "Inscrição Estadual"}, {"CARTORIO", "Cartório"}, {"CIDADE_CARTORIO", "Cidade Cartório"},
        {"UF_CARTORIO", "UF Cartório"}, {"FONE_CARTORIO", "Fone Cartório"}, {"AREA_TOTAL", "Área Total"},
        {"UNIDADE_AREA", "Unidade Área"}, {"AREA_PROPRIA", "Área Própria"}, {"AREA_ARRENDADA", "Área Arrendada"},
        {"PRODUTOS_USADOS", "Produtos Usados"}, {"COORDENADA_GEO_REFERENCIADA", "Coordenada Geo-Referenciada"},
        {"PRODUTIVIDADE", "Produtividade"}, {"UNIDADE_PRODUTIVIDADE", "Unidade Produtividade"}, {"AGRONOMO", "Agronomo"},
        {"FONE_AGRONOMO", "Fone Agronomo"}, {"CELULAR_AGRONOMO", "Celular Agronomo"},
        {"CONTATO_AGRONOMO", "Contato Agronomo"}, {"PLANTIO_DIRETO", "Plantio Direto"},
        {"NIVEL_TECNOLOGICO", "Nível Tecnológico"}, {"AGRICULTURA_PRECISAO", "Agricultura Precisão"},
        {"POSSUI_AGRICULTURA_PRECISAO", "Possui Agricultura Precisão"}, {"RESPONSAVEL_TECNICO", "Responsável Técnico"},
        {"FONE_RESPONSAVEL_TECNICO", "Fone Responsável Técnico"}, {"ADMINISTRADOR", "Administrador"},
        {"FONE_ADMINISTRADOR", "Fone Administrador"}, {"COMPRADOR", "Comprador"}, {"FONE_COMPRADOR", "Fone Comprador"},
        {"NOME_GRUPO", "Nome Grupo"}, {"TIPO_POSSE", "Tipo Posse"}, {"CODIGO_POSTO_COLETA", "Código Posto Coleta"}};
    const char* const descricoes[] = {"DESC_UNIDADE_AREA", "DESC_UNIDADE_PRODUTIVIDADE", "DESC_ESTADO",
                                      "DESC_ESTADO_CARTORIO", "NOME_POSTO"};
    Edita([&](TF_Entidade2_Cliente& tela) {
        PropriedadesCliente& propriedades = tela.detalhes->propriedades;
        // Holds the address of the form from the first showing, so that the second can be compared
        // with it; it lives outside both handlers because each runs at a different click.
        ui::Form* primeiro = nullptr;
        dialogs.ExpectModal(QStringLiteral("F_PropriedadeRuralDetalhe"), [&](ui::Form& f) {
            primeiro = &f;
            // The editor is not a descendant of the client window, so a search for controls in
            // that window does not come back with the editor's boxes mixed in.
            EXPECT_FALSE(tela.window()->isAncestorOf(&f)) << "the client form's controls are its own";
            QMap<QString, ui::DBEdit*> porCampo;
            // Boxes are indexed by the column they edit, which makes the checks independent of
            // their names and order on the form. Two boxes on one column would leave just the last
            // one found in the map.
            for (ui::DBEdit* e : f.findChildren<ui::DBEdit*>())
                porCampo[e->DataField()] = e;
            QStringList rotulos;
            for (QLabel* l : f.findChildren<QLabel*>())
                rotulos << l->text();
            for (const auto& [campo, rotulo] : colunas) {
                ui::DBEdit* e = porCampo.value(QLatin1String(campo));
                ASSERT_NE(e, nullptr) << campo;
                EXPECT_FALSE(e->isReadOnly()) << campo;
                // The text is looked for among the labels of the whole form; its position next to
                // the box plays no part.
                EXPECT_TRUE(rotulos.contains(QString::fromUtf8(rotulo))) << rotulo;
            }
            for (const char* campo : descricoes) {
                ui::DBEdit* e = porCampo.value(QLatin1String(campo));
                ASSERT_NE(e, nullptr) << campo;
                EXPECT_TRUE(e->isReadOnly()) << campo;
            }
            db::Query& q = propriedades.lista.q;
            q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("SITIO"));
            // SetText enters the value as typed, so it passes through the field's mask: 87020000
            // comes back as 87020-000, and the probe at the end shows that the hyphen is stored
            // too.
            q.FieldByName(QStringLiteral("CEP")).SetText(QStringLiteral("87020000"));
            EXPECT_EQ(Campo(q, "CEP"), QStringLiteral("87020-000"));
            static_cast<TF_PropriedadeRuralDetalhe&>(f).B_Grava->Click();
        });
        Detalhe(tela, "tsPropriedades").B_Adiciona->Click();
        ASSERT_EQ(propriedades.lista.q.RecordCount(), 1);
        // Opening the saved row must show the form from the first time. Anything the editor keeps
        // from one showing to the next is therefore carried over and has to be set again when it
        // opens.
        dialogs.ExpectModal(QStringLiteral("F_PropriedadeRuralDetalhe"), [&](ui::Form& f) {
            EXPECT_EQ(&f, primeiro) << "one editor for the client editor's life";
            static_cast<TF_PropriedadeRuralDetalhe&>(f).B_Sair->Click();
        });
        Detalhe(tela, "tsPropriedades").B_Modifica->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || ' ' || CEP FROM TORKA_AGR.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = 500")),
              QStringLiteral("SITIO 87020-000"));
}

TEST_F(EditoresDetalheTest, DocumentoDeCreditoDoTipoDeCadastroComVencimento)
{
    // This test does not use Edita: it builds the credit object and the documents form itself, for
    // client 500 and registration type 41, and so has to confirm the transaction by hand at the
    // end.
    CreditoCliente credito;
    credito.Abre(500);
    TF_Entidade2_Cliente_Documento_Credito tela(nullptr, credito, Variant(500), Variant(41));
    // The form is never shown at this point, so isVisible would be false for any button.
    // isVisibleTo asks whether the button would appear if the form did, which tells a hidden one
    // apart.
    EXPECT_FALSE(tela.B_Novo->isVisibleTo(&tela));
    DateTime antes;
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Documento_Credito"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_Entidade2_Cliente_Documento_Credito&>(f);
        db::Query& q = credito.Q_Documentacao;
        q.FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).SetAsInteger(2);  // of registration type 42
        dialogs.ExpectMessage(QStringLiteral("Este documento não pertence ao tipo de cadastro informado no cliente !"));
        // The code was set on the dataset, so the exit check is called directly. The refusal
        // leaves the new row open, and the search below puts a permitted document in its place.
        EXPECT_THROW(editor.dbeDocumentoExit(editor.dbeDocumento), EAbort);
        int oferecidos = 0;
        Escolhe("F_PesquisaGlobal", "Código", Variant(1), &oferecidos);
        QTest::keyClick(editor.dbeDocumento, Qt::Key_F3);
        EXPECT_EQ(oferecidos, 1) << "the types of registration type 41";
        EXPECT_EQ(Campo(q, "DESCRICAO"), QStringLiteral("CONTRATO SOCIAL"));
        // The server's time is read just before the save, so it cannot be later than the moment
        // from which the due date is counted, and it serves as the lower bound below.
        antes = DataServidor();
        editor.B_Grava->Click();
    });
    // The call returns after the handler above has saved and the editor has closed, so antes is
    // filled in and the row can be checked.
    tela.Adiciona();
    ASSERT_EQ(credito.Q_Documentacao.RecordCount(), 1);
    const DateTime vencimento = credito.Q_Documentacao.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime();
    // These values count in days: adding 10 gives the term and 1.0 / 24 is one hour. The due date
    // keeps its time of day, so it is checked against a window, and the hour leaves room for the
    // time that passes between reading the clock and saving.
    EXPECT_GE(vencimento, antes + 10);
    EXPECT_LE(vencimento, antes + 10 + 1.0 / 24) << "ten days after the database's date and time";
    // The document was saved in the entity's open transaction, so the probe that follows would not
    // find it without this confirmation.
    ASSERT_TRUE(F_Entidade2_Detalhe->cadastro.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_TIPO_CADASTRO_DOCUMENTO FROM TORKA_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("1"));
}

} // namespace
} // namespace torka::registry::testing
