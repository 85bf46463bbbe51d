// The agent form headless on the entity editor: a new agent shows as "Representante" with
// "&Grava" disabled, a list action before the agent has a record is refused, "&Grava" saves
// the agent with its link row and closes with OK, a list's "Adicionar Todas" writes at once,
// the client buttons follow the chosen view, and closing a changed agent without a sector is
// held back when the company asks for one. A list's row editor and the payment criterion's
// editor save through their list; the agent's own code fields have their searches (F3 too).
#include "AgenteFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/LanguageDispatcher.h"
#include "registry/entities/representatives/U_Entidade2_Cliente_Agente.h"
#include "registry/entities/representatives/U_Entidade2_Representante.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Detalhe.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/NumEdit.h"
#include "platform/values/Exceptions.h"

#include <QRadioButton>
#include <QTest>

namespace torka::registry::testing {
namespace {

// Shows the form twice on the same entity, first without and then with a saved agent. The expected
// windows and messages are queued before ShowModal, because the modal call does not return until
// the callback has closed the form.
TEST_F(AgenteTest, TelaDoAgenteGravaListasEClientes)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(700, false);
    {
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form&) {
            EXPECT_FALSE(tela.B_Grava->isEnabled());
            EXPECT_EQ(tela.rgTipoAgente->ItemIndex(), 3);
            EXPECT_EQ(tela.PageControl1->tabText(0), QStringLiteral("Comissões"));
            EXPECT_EQ(tela.findChild<ui::DBGrid*>(QStringLiteral("grdClientes"))->Column(2).Caption, QStringLiteral("CPF"));
            // Position 2 in a list's buttons is the add-all. The agent has no record yet, so the
            // click must end in the message queued below.
            tela.botoesLista[Lista::Linhas][2]->Click();
            // The row has to be in edit state before a field takes a value; after the change the
            // save button is expected to be enabled.
            tela.agente.Edita();
            tela.agente.qryRepresentante.FieldByName(QStringLiteral("VENDA_VISITA")).SetValue(Variant(1));
            EXPECT_TRUE(tela.B_Grava->isEnabled());
            // Saving closes the form by itself with mrOk, which is why this callback does not call
            // Close.
            tela.B_Grava->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Grave os dados do Agente antes de alterar as suas listas!"));
        EXPECT_EQ(tela.ShowModal(), ui::mrOk);
    }
    // Probe looks from outside, so the entity editor has to take over the edited role first; the
    // counts are read after that.
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_REPRESENTANTE || ' ' || VENDA_VISITA FROM TORKA_FIN.REPRESENTANTE WHERE "
                                   "ID_ENTIDADE = 700")),
              QStringLiteral("7700 1"));
    // The refused add-all at the start left no rows, even though the agent was saved afterwards.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.LINHA_REPRESENTANTE")), QStringLiteral("0"));
    {
        // Saved: the list's add-all writes at once; the client buttons follow the view.
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
            // Now the agent has a record, so the same button asks its question and fills the list
            // with 2 rows.
            tela.botoesLista[Lista::Linhas][2]->Click();
            EXPECT_EQ(tela.listas[Lista::Linhas].query.RecordCount(), 2);
            EXPECT_TRUE(tela.B_AdicionaCliente->isEnabled());
            // The removed-links view offers no adding, and with no removed links there is nothing
            // to reactivate, so both buttons are off.
            tela.findChild<QRadioButton*>(QStringLiteral("rbExcluido"))->setChecked(true);
            EXPECT_FALSE(tela.B_AdicionaCliente->isEnabled());
            EXPECT_FALSE(tela.B_AtivaCliente->isEnabled()) << "no removed links";
            f.Close();
        });
        // The answers are queued in the order they come up: the add-all's question during the
        // callback, the save question when the form closes. No agent field was changed this time,
        // so the list's rows alone are enough to make the form ask.
        dialogs.ExpectMessage(QStringLiteral("Confirma a inclusão de todas as linhas?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
        tela.ShowModal();
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7700")),
              QStringLiteral("2"));
    // The entity editor is a global pointer that the tests of this form create anew, so each
    // releases it at its end.
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(AgenteTest, TelaDoAgenteNaoFechaSemSetorQuandoAEmpresaExige)
{
    // The company's setting is stored before any form exists, so that the form finds it whenever
    // it reads it.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, REGIAO_VENDA_AGENTE) VALUES (1, 1)"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(700, false);
    {
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
            // Edit state alone, with no field changed, is enough to make closing ask whether to
            // save.
            tela.agente.Edita();
            // CloseQuery is called directly to get its answer while the form stays open. It uses
            // up both queued messages: Yes saves the agent, then the missing sector holds the form
            // back.
            EXPECT_FALSE(f.CloseQuery()) << "saved with Yes, still without a sector";
            // Setting the flag that a region delete sets lets the next Close go through. No
            // further message is queued, so a second question or warning would not be expected
            // here.
            tela.agente.excluiuRegiao = true;
            f.Close();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("É necessário o Agente possuir um Setor/Região de Venda!!!"));
        tela.ShowModal();
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // The refusal to close does not undo the save: the agent's row was written by the Yes and is
    // there once the role is taken over.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 700")), QStringLiteral("1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// Two windows are nested here: the button in the agent form opens the assignment window, whose
// callback runs before Click returns. The client count can therefore be checked on the very next
// line.
TEST_F(AgenteTest, TelaDeAtribuicaoEmMassaVinculaUmCliente)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(730, false);
    {
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
            tela.B_AdicionaCliente->Click();
            // Read after the inner window has closed with OK, so the new link must already be in
            // the agent's list.
            EXPECT_EQ(tela.clientes.qryClientes.RecordCount(), 1);
            f.Close();
        });
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante_Adiciona_Cliente"), [&](ui::Form& f) {
            // The cast relies on the window name expected above: the callback runs for the form
            // with that name.
            auto& d = static_cast<TF_Entidade2_Representante_Adiciona_Cliente&>(f);
            auto& cliente = d.linhas[3];
            // The code field of a choice is usable only while its radio button is chosen.
            EXPECT_FALSE(cliente.codigo->isEnabled());
            cliente.radio->setChecked(true);
            EXPECT_TRUE(cliente.codigo->isEnabled());
            cliente.codigo->SetValue(602);
            // The exit handler is called directly, without moving the focus, so its EAbort reaches
            // the test. The message for the refused client 602 is queued below.
            EXPECT_THROW(cliente.codigo->OnExit(cliente.codigo), EAbort);
            cliente.codigo->SetValue(601);
            // Client 601 passes the same exit, which fills in the name, so OK has a valid client
            // to link.
            cliente.codigo->OnExit(cliente.codigo);
            EXPECT_EQ(cliente.nome->text(), QStringLiteral("MERCADO UM"));
            d.B_OK->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Cliente Inválido!"));
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
        tela.ShowModal();
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 8000 AND "
                                   "CODIGO_CLIENTE = 601")),
              QStringLiteral("1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// Replaces the search window and the editor window with callbacks, so both editors run without
// being shown. The real buttons still start each step, and the rows are checked first in the lists
// and then in the database.
TEST_F(AgenteTest, EditoresDaLinhaEDoCriterioGravamPelaLista)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(740, false);
    {
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        QStringList editores;
        int buscas = 0;
        // Stands in for the list search: lines get L1 and other lists an empty value, as if
        // nothing was chosen. The counter tells how many times a search was asked for.
        tela.pesquisa = [&buscas](Lista lista, const QString&) {
            ++buscas;
            return lista == Lista::Linhas ? Variant(QStringLiteral("L1")) : Variant();
        };
        // Takes the place of showing the editor. It fills the row, saves, and returns the editor's
        // result, which the form handles as if the window had been closed.
        tela.abreEditor = [&](TF_Entidade2_Representante_Detalhe& editor) {
            editores << editor.objectName() + QLatin1Char(' ') + editor.Caption();
            if (editor.editor == EditorAgente::Linha) {
                auto* desconto = editor.findChild<ui::DBEdit*>(QStringLiteral("edDESCONTO"));
                EXPECT_NE(desconto, nullptr);
                // The value goes straight into the list's query, the same row the editor works on,
                // so saving the editor stores it.
                tela.listas[Lista::Linhas].query.FieldByName(QStringLiteral("DESCONTO")).SetValue(Variant(5));
                // The code's search fills the line's code and its exit step the names.
                QTest::keyClick(editor.findChild<ui::DBEdit*>(QStringLiteral("edCODIGO_LINHA")), Qt::Key_F3);
                EXPECT_EQ(buscas, 2) << "the add's search, then the editor's";
                EXPECT_EQ(tela.listas[Lista::Linhas].query.FieldByName(QStringLiteral("DESCRICAO_LINHA")).AsString(),
                          QStringLiteral("BOVINOS"));
            } else {
                // The criterion is not one of the lists: its row lives in the agent's own query,
                // and its fields have their own exit step.
                db::Query& q = tela.agente.qryCriterio;
                const std::pair<const char*, Variant> campos[] = {{"CODIGO_ESPECIE", Variant(QStringLiteral("DP"))},
                                                                  {"CODIGO_ENTIDADE", Variant(500)},
                                                                  {"CODIGO_EMPRESA", Variant(1)}};
                for (const auto& [c, v] : campos) {
                    q.FieldByName(QLatin1String(c)).SetValue(v);
                    // The exit step runs after each value, in the order a user would leave the
                    // fields.
                    tela.agente.SaidaCriterio(QLatin1String(c));
                }
                // The percentage is set last and without an exit step; the save right after it
                // accepts the row.
                q.FieldByName(QStringLiteral("PERCENTUAL_PAGAMENTO")).SetValue(Variant(100));
            }
            // Grava has to come before ModalResult is read, because the result reports how the
            // save ended.
            editor.Grava();
            return editor.ModalResult();
        };
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
            // The clients' grid shows the not-updated legend.
            EXPECT_EQ(tela.findChild<ui::Label*>(QStringLiteral("lbNaoAtualizado"))->text(), QStringLiteral("Não Atualizado"));
            // Position 0 adds through the search. The picked line is saved at once, without the
            // editor opening.
            tela.botoesLista[Lista::Linhas][0]->Click();
            ASSERT_EQ(tela.listas[Lista::Linhas].query.RecordCount(), 1);
            // Position 3 opens the row's editor. A list whose rows come only from the search has a
            // null pointer there, so code that walks the buttons must check for it.
            ASSERT_NE(tela.botoesLista[Lista::Linhas][3], nullptr);
            EXPECT_EQ(tela.botoesLista[Lista::TabelasPreco][3], nullptr) << "added through the search only";
            tela.botoesLista[Lista::Linhas][3]->Click();
            tela.findChild<ui::SpeedButton*>(QStringLiteral("B_AdicionaCriterio"))->Click();
            EXPECT_EQ(tela.agente.qryCriterio.RecordCount(), 1);
            f.Close();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
        tela.ShowModal();
        // Exactly two entries in this order: the line's editor from position 3, then the
        // criterion's. An editor opened by the add button would show up as an extra entry.
        EXPECT_EQ(editores, (QStringList{QStringLiteral("F_Entidade2_Representante_Detalhe_Linha Detalhes Linha Entidade Representante"),
                                         QStringLiteral("F_CriterioPagamentoComissao Critério Pagamento Comissão")}));
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // The agent's code is not written into the test; the row is found through the entity 740 by
    // joining the agent's table.
    EXPECT_EQ(Probe(QStringLiteral("SELECT L.DESCONTO FROM TORKA_VEN.LINHA_REPRESENTANTE L, TORKA_FIN.REPRESENTANTE R WHERE "
                                   "L.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND R.ID_ENTIDADE = 740")),
              QStringLiteral("5"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT C.PERCENTUAL_PAGAMENTO FROM TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO C, "
                                   "TORKA_FIN.REPRESENTANTE R WHERE C.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND "
                                   "R.ID_ENTIDADE = 740")),
              QStringLiteral("100"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The searches of the agent's own fields go through pesquisaCampo, those of the lists through
// pesquisa. Both are replaced here, so the test can look at the requested field or statement and
// choose the answer.
TEST_F(AgenteTest, BuscasDosCamposDoAgenteGuardamOEscolhidoESaem)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(740, false);
    {
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        QStringList pedidos;
        tela.pesquisaCampo = [&](const QString& campo, const QString& sql) {
            // Keeps the field name and the second word of the statement; for "SELECT X FROM Y"
            // that would be X.
            pedidos << campo + QLatin1Char(' ') + sql.section(QLatin1Char(' '), 1, 1);
            if (campo == u"ID_TIPO_COMISSAO")
                return Variant(2);
            // An empty value means the user left the search without choosing.
            return Variant();
        };
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
            // The buttons are named "sb" plus the field name, the same pattern the clicks below
            // use to find them.
            for (const char* campo : {"ID_TIPO_FECHAMENTO_COMISSAO", "ID_TIPO_COMISSAO_EQUIPE", "NUMERO_CONTA",
                                      "CODIGO_OBJETO_CUSTO", "CODIGO_GERENTE"})
                EXPECT_NE(tela.findChild<ui::SpeedButton*>(QStringLiteral("sb") + QLatin1String(campo)), nullptr) << campo;
            // A cancelled search changes nothing; a pick is stored and its exit step runs.
            tela.findChild<ui::SpeedButton*>(QStringLiteral("sbCODIGO_GERENTE"))->Click();
            // The search was asked for but returned nothing, so the agent must not have been put
            // into edit.
            EXPECT_FALSE(tela.agente.EmEdicao());
            auto* edit = tela.findChild<ui::DBEdit*>(QStringLiteral("edID_TIPO_COMISSAO"));
            QTest::keyClick(edit, Qt::Key_F3);
            // One request came from the button and one from F3, which shows that the key reaches
            // the same search.
            EXPECT_EQ(pedidos.size(), 2) << pedidos.join(u'|').toStdString();
            EXPECT_TRUE(tela.agente.EmEdicao());
            EXPECT_EQ(tela.agente.qryRepresentante.FieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO")).AsString(),
                      QStringLiteral("MARGEM"));
            EXPECT_EQ(tela.agente.qryFaixas.RecordCount(), 2) << "the new type's variable bands";
            // The quotas' pop-up menu runs the quota buttons; a title click re-sorts a list.
            auto* cotas = ui::PopupMenu::Of(tela.findChild<ui::DBGrid*>(QStringLiteral("grdLista%1").arg(int(Lista::Cotas))));
            ASSERT_NE(cotas, nullptr);
            EXPECT_EQ(cotas->Items().size(), 2);
            EXPECT_EQ(cotas->Items().value(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
            auto* linhas = tela.findChild<ui::DBGrid*>(QStringLiteral("grdLista%1").arg(int(Lista::Linhas)));
            // Checked first, because calling an empty handler would throw and end the test here.
            ASSERT_TRUE(linhas->OnTitleClick);
            linhas->OnTitleClick(linhas, 1);
            // Sorting reopens or rearranges the list, and it must be left open afterwards.
            EXPECT_TRUE(tela.listas[Lista::Linhas].query.Active());
            // The region editor searches sectors, then the regions of the row's sector.
            QStringList sqls;
            // From here on the list search only records its statement and chooses nothing.
            tela.pesquisa = [&](Lista, const QString& sql) {
                sqls << sql;
                return Variant();
            };
            // The editor's two search buttons are pressed in order, and the cancel result then has
            // to undo the row's edit.
            tela.abreEditor = [&](TF_Entidade2_Representante_Detalhe& editor) {
                EXPECT_EQ(editor.editor, EditorAgente::Regiao);
                editor.findChild<ui::SpeedButton*>(QStringLiteral("sbSEQUENCIAL_SETOR_VENDA"))->Click();
                editor.findChild<ui::SpeedButton*>(QStringLiteral("sbSEQUENCIAL_REGIAO_VENDA"))->Click();
                return int(ui::mrCancel);
            };
            ListaRepresentante& regioes = tela.listas[Lista::Regioes];
            // The region list follows the current sector and may be empty. In that case the sector
            // is cleared and the list reopened, because the editor needs a row to work on.
            if (regioes.query.IsEmpty()) {
                regioes.setor = Variant();
                regioes.Abre();
            }
            ASSERT_FALSE(regioes.query.IsEmpty());
            tela.botoesLista[Lista::Regioes][3]->Click();
            ASSERT_EQ(sqls.size(), 2);
            EXPECT_TRUE(sqls[0].contains(QStringLiteral("FROM TORKA_FIN.SETOR_VENDA S")));
            // The agent's code stands in the statement's text as a value, so it can be found there
            // without looking at parameters.
            EXPECT_TRUE(sqls[0].contains(QStringLiteral("RR.CODIGO_REPRESENTANTE = 9000")));
            EXPECT_TRUE(sqls[1].contains(QStringLiteral("FROM TORKA_FIN.REGIAO_VENDA S")));
            EXPECT_EQ(regioes.query.State(), db::DataSetState::Browse) << "cancelled";
            // Drops the commission type picked above. The agent is then no longer in edit, and
            // closing asks no question; none is queued.
            tela.agente.qryRepresentante.Cancel();
            f.Close();
        });
        tela.ShowModal();
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
}

// The entity editor's role group: "Agente" chosen and "&Detalhe" pressed opens the agent form on
// the entity being edited, and the form is released when it closes.
TEST_F(AgenteTest, DetalheDoPapelAgenteAbreOFormularioDoAgente)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO')"));
    // The item carries the same ID_SETUP_ENTIDADE as the row above it, and both are in place
    // before the entity editor is created. The radio button for the agent must then be enabled.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, "
                                   "PERMISSAO_CADASTRO) VALUES (1, 12, 1)"));
    // Registers the agent form as the editor of its role in settings that outlive this test, so
    // the end of the test has to clear them.
    RegistraEditorRepresentante();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    // Set inside the callback, so a button that opens nothing fails a check of its own.
    bool aberto = false;
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form& f) {
        aberto = true;
        // The addresses are compared: the form must work on the entity editor's own record, not on
        // another object with the same data.
        EXPECT_EQ(&static_cast<TF_Entidade2_Representante&>(f).agente.entidade, &F_Entidade2_Detalhe->cadastro);
        f.Close();
    });
    auto* agente = F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbRepresentante"));
    ASSERT_TRUE(agente->isEnabled());
    // The detail button acts on the chosen role, so the radio button is set before the click.
    agente->setChecked(true);
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(F_Entidade2_Representante, nullptr) << "released";
    // Clears what the registration above set, so later tests do not start with an agent editor
    // already in place.
    RegistraEditorPapel(Papel::Representante, {});
    EditoresAgentes = {};
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The texts the agent's screens set themselves come from the module's catalog: the tabs, the
// agent types and the visit days in English; a day is still stored under the name the client's
// list reads.
TEST_F(AgenteTest, TextosDasTelasDoAgenteNoIdiomaAtivo)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(700, false);
    // The language is switched before the forms are built, since they set these texts themselves.
    ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::English);
    // Puts Portuguese back however the test ends, also after a failed assertion. It is declared
    // before the forms, so it is destroyed after them and they live entirely in English.
    struct Volta {
        ~Volta() { ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::Portuguese); }
    } volta;
    {
        // The form is built but not shown; the texts can be read right after construction, so no
        // window has to be expected.
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        QStringList abas;
        for (int i = 0; i < tela.PageControl1->count(); ++i)
            abas << tela.PageControl1->tabText(i);
        EXPECT_TRUE(abas.contains(QStringLiteral("Commissions"))) << abas.join(u'|').toStdString();
        EXPECT_TRUE(abas.contains(QStringLiteral("Sales Team"))) << abas.join(u'|').toStdString();
        EXPECT_EQ(tela.rgTipoAgente->Items().value(2), QStringLiteral("Salesperson"));
    }
    ListaAgentesCliente lista(F_Entidade2_Detalhe->cadastro);
    // The list is opened for client 601 before the editor is built on top of it.
    lista.lista.Abre(601);
    AgentesCliente agentes(lista);
    TF_Entidade2_Cliente_Agente editor(nullptr, agentes);
    EXPECT_EQ(editor.rgPeriodicidade->Items().value(0), QStringLiteral("Weekly"));
    EXPECT_EQ(editor.cbDiaVisita->Items().value(1), QStringLiteral("Monday"));
    // The box keeps two values for each day: the translated text to show and the Portuguese name
    // as item data. For index 1 these are "Monday" and "Segunda", and only the second may reach
    // the field.
    EXPECT_EQ(editor.cbDiaVisita->itemData(1).toString(), QStringLiteral("Segunda")) << "the value the field takes";
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// Checks the choice from the click down to the stored letter: item 1 of the group, "Valor
// Liquidação Equipe", must arrive in the agent's row as L and stay so in the database.
TEST_F(AgenteTest, BaseDoCalculoDaEquipeEscolhidaEGravadaEOPercentualTotalDosCriterios)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(700, false);
    {
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form&) {
            auto* base = tela.findChild<ui::DBRadioGroup*>(QStringLiteral("rgBaseComissaoSupervisor"));
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->Caption(), QStringLiteral("Base para o Cálculo"));
            EXPECT_EQ(base->Items(), (QStringList{QStringLiteral("Valor Comissão Equipe"), QStringLiteral("Valor Liquidação Equipe")}));
            auto* total = tela.findChild<ui::DBEdit*>(QStringLiteral("edPERCENTUAL_TOTAL"));
            ASSERT_NE(total, nullptr);
            EXPECT_EQ(total->DataField(), QStringLiteral("PERCENTUAL_TOTAL"));
            // The group writes into the agent's row, so the row is put into edit before the click.
            tela.agente.Edita();
            base->ClickItem(1);
            EXPECT_EQ(tela.agente.qryRepresentante.FieldByName(QStringLiteral("BASE_COMISSAO_SUPERVISOR")).AsString(),
                      QStringLiteral("L"));
            tela.B_Grava->Click();
        });
        EXPECT_EQ(tela.ShowModal(), ui::mrOk);
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT BASE_COMISSAO_SUPERVISOR FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 700")),
              QStringLiteral("L"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The agent's fields stand in their captioned groups (a field outside its group, or a group
// missing, fails its row), and "Acréscimo Máx. Pedido" shows only to a user whose worker row
// may see the order limit.
TEST_F(AgenteTest, CamposDoAgenteEmSeusGruposEOAcrescimoSoParaQuemPodeVer)
{
    // One row per group: the box's object name, its caption, and the names of widgets that must be
    // found inside it.
    struct Grupo {
        const char* nome;
        const char* titulo;
        std::vector<const char*> campos;
    };
    // The three permitted-sale check boxes appear under two groups on purpose: findChild also
    // searches nested widgets, so a box inside an inner group is found from the outer one as well.
    const Grupo grupos[] = {
        {"gbComposicao", "Composição", {"edCOMISSAO_FIXA", "edCOMISSAO_VARIAVEL"}},
        {"gbFormaPagamento", "Forma de Pagamento", {"edFATURAMENTO", "edLIQUIDACAO"}},
        {"gbLogTipoComissao", "Log Tipo Comissão", {"edDATA_ALTERACAO_TIPO_COMISSAO", "edUSUARIO_ALTERA_TIPO_COMISSAO"}},
        {"gbAtendimento", "Atendimento", {"rgVendaPadrao", "cbVENDA_BALCAO", "cbVENDA_TELEFONE", "cbVENDA_VISITA"}},
        {"gbPermitido", "Permitido", {"cbVENDA_BALCAO", "cbVENDA_TELEFONE", "cbVENDA_VISITA"}},
        {"gbDescontosPedido", "Descontos no Pedido", {"cbDESCONTO_PROMOCIONAL"}},
        {"gbAcrescimoMaxPedido", "Acréscimo Máx. Pedido", {"edPERCENTUAL_LIMITE_PEDIDO"}},
        {"gbContabilidade", "Contabilidade", {"edNUMERO_CONTA", "sbNUMERO_CONTA", "edDESCRICAO_CONTA"}},
        {"gbObjetoCusto", "Objeto de Custo", {"edCODIGO_OBJETO_CUSTO", "sbCODIGO_OBJETO_CUSTO", "edDESCRICAO_OBJ_CUSTO"}},
        {"gbPocket", "Pocket", {"edSenhaPocket"}},
        {"gbFinanceiro", "Financeiro", {"cbABATIMENTO_AUTOMATICO_TIT", "rgAcessarCobranca", "cbPARTICIPA_CAMPANHA_VENDA"}},
    };
    // The form is built once for each setting, 0 and 1, so both the hidden and the shown case are
    // covered.
    for (const int podeVer : {0, 1}) {
        // The user's row is changed before the form is created, so the new permission applies to
        // this round.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET VISUALIZA_PERC_LIMITE_PEDIDO = %1 WHERE USERNAME = 'JOAO'")
                            .arg(podeVer));
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(700, false);
        TF_Entidade2_Representante tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Representante"), [&](ui::Form&) {
            for (const Grupo& g : grupos) {
                auto* grupo = tela.findChild<ui::GroupBox*>(QLatin1String(g.nome));
                ASSERT_NE(grupo, nullptr) << g.nome;
                EXPECT_EQ(grupo->Caption(), QString::fromUtf8(g.titulo)) << g.nome;
                // The search starts at the group, not at the form, so a field that exists
                // elsewhere on the form still fails.
                for (const char* campo : g.campos)
                    EXPECT_NE(grupo->findChild<QWidget*>(QLatin1String(campo)), nullptr) << g.nome << " " << campo;
            }
            // isHidden tells whether the box itself was hidden. isVisible would also be false for
            // a box on a tab that is not in front, and would say nothing about the permission.
            EXPECT_EQ(tela.findChild<ui::GroupBox*>(QStringLiteral("gbAcrescimoMaxPedido"))->isHidden(), podeVer == 0);
            // Nothing was changed, so leaving asks no question and none is queued.
            tela.B_Sair->Click();
        });
        tela.ShowModal();
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
}

} // namespace
} // namespace torka::registry::testing
