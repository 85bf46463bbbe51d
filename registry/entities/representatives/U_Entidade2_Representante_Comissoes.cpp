// The agent editor's "Comissões" tab: the commission and closing types, the agent type, the
// change log, the sales-team commission and the payment criteria; and the search buttons of
// the agent's code fields.
#include "registry/entities/representatives/U_Entidade2_Representante.h"

#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registry/entities/representatives/ControlesAgente.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Detalhe.h"
#include "core/U_TORKA.h"
#include "registry/entities/representatives/RegrasAgente.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace torka::registry {

namespace {

// The agent types in the radio group's order.
constexpr std::pair<const char*, const char*> kTiposAgente[] = {
    {"G", "Gerente"},   {"S", "Supervisor"}, {"V", "Vendedor"},      {"R", "Representante"},
    {"D", "Filial"},    {"P", "Suplente"},   {"T", "Promotor"},      {"M", "Demonstrador"},
    {"O", "Operador de Telemarketing"},      {"A", "Atendente"},
};

} // namespace

// A search button beside a code edit (F3 in the edit presses it while it is enabled): the
// chosen row's first column goes into the agent's field, then the edit's exit step runs.
void TF_Entidade2_Representante::poeBusca(const char* nome, const char* sql, bool focaEdit)
{
    // The field name ties the parts together: for a field X the edit must be named edX, and the
    // new button becomes sbX. If no such edit exists, the method ends without adding a button.
    const QString campo = QLatin1String(nome);
    auto* edit = findChild<ui::DBEdit*>(QStringLiteral("ed") + campo);
    auto* form = edit ? qobject_cast<QFormLayout*>(edit->parentWidget()->layout()) : nullptr;
    // Row -1 means not found; Qt also writes -1 when the edit is not in the layout asked. The
    // tests below rely on that.
    int linha = -1;
    QFormLayout::ItemRole papel;
    if (form)
        form->getWidgetPosition(edit, &linha, &papel);
    if (linha < 0) {
        // The manager's edit sits in a layout of its own tab.
        for (auto* f : edit ? edit->parentWidget()->findChildren<QFormLayout*>() : QList<QFormLayout*>{}) {
            f->getWidgetPosition(edit, &linha, &papel);
            if (linha >= 0) {
                form = f;
                break;
            }
        }
    }
    if (linha < 0)
        return;
    // The cell has to be emptied first, because a form layout refuses a second item in an occupied
    // one. takeAt hands over the layout item, and deleting it leaves the edit itself alive; the
    // row and its label stay in place.
    delete form->takeAt(form->indexOf(edit));
    auto* fila = new QHBoxLayout;
    fila->addWidget(edit);
    auto* botao = new ui::SpeedButton(edit->parentWidget());
    botao->setObjectName(QStringLiteral("sb") + campo);
    botao->SetCaption(QStringLiteral("..."));
    fila->addWidget(botao);
    form->setLayout(linha, QFormLayout::FieldRole, fila);
    // Only a pointer to the SQL text is captured, so the caller must pass text that outlives the
    // button, such as a string literal. The field name is a real copy.
    botao->OnClick = [this, edit, campo, sql = QLatin1String(sql), focaEdit](QObject*) {
        if (focaEdit)
            edit->setFocus();
        const Variant escolhido = pesquisaCampo(campo, sql);
        if (escolhido.isNull())
            return;
        // Edit state is entered only after something was chosen, so an abandoned search leaves the
        // record untouched. It must precede SetValue, and the edit's exit step is then called by
        // hand, since writing the field does not leave the edit.
        agente.Edita();
        agente.qryRepresentante.FieldByName(campo).SetValue(escolhido);
        if (edit->OnExit)
            edit->OnExit(edit);
    };
    edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && botao->isEnabled()) {
            // Setting the key to 0 marks it as used before the search opens, so it is not
            // processed further.
            tecla = 0;
            botao->Click();
        }
    };
}

// Lays out the commission tab from top to bottom on the agent's record, with two grids on data
// sources of their own. Leaving a code field runs the matching exit step of agente, and where that
// step returns a refusal the handler shows it.
void TF_Entidade2_Representante::montaComissoes(QWidget* aba)
{
    auto* form = new QFormLayout(aba);
    db::DataSource* ds = &agente.dsRepresentante;
    controles::Campo<ui::DBEdit>(aba, form, ds, "ID_TIPO_COMISSAO", "Tipo Comissão")->OnExit = [this](QObject*) {
        if (auto r = agente.SaidaTipoComissao())
            mostraRecusa(*r);
    };
    controles::Campo<ui::DBEdit>(aba, form, ds, "DESCRICAO_TIPO_COMISSAO", "", true);
    controles::Campo<ui::DBEdit>(aba, form, ds, "ID_TIPO_FECHAMENTO_COMISSAO", "Tipo Fechamento Comissão")->OnExit =
        [this](QObject*) { agente.SaidaTipoFechamento(); };
    controles::Campo<ui::DBEdit>(aba, form, ds, "DESC_TIPO_FECHAMENTO_COMISSAO", "", true);
    // The chosen commission type's percentages, read-only: its composition and its payment form.
    struct Percentuais {
        const char* nome;
        const char* titulo;
        std::pair<const char*, const char*> campos[2];
    };
    const Percentuais grupos[] = {
        {"gbComposicao", "Composição", {{"COMISSAO_FIXA", "Fixa"}, {"COMISSAO_VARIAVEL", "Variável"}}},
        {"gbFormaPagamento", "Forma de Pagamento", {{"FATURAMENTO", "Faturamento"}, {"LIQUIDACAO", "Liquidação"}}},
    };
    for (const Percentuais& g : grupos) {
        QFormLayout* grupo = controles::Grupo(aba, form, g.nome, g.titulo);
        for (const auto& [campo, rotulo] : g.campos)
            controles::Campo<ui::DBEdit>(grupo->parentWidget(), grupo, ds, campo, rotulo, true);
    }
    rgTipoAgente = new ui::DBRadioGroup(aba);
    rgTipoAgente->setObjectName(QStringLiteral("rgTipoAgente"));
    rgTipoAgente->SetCaption(controles::T("Tipo do Agente"));
    QStringList itens;
    // Captions and values are filled in one pass, so an item's index is also its index in
    // kTiposAgente. The click handler depends on this: index 2 is "Vendedor" and yields V.
    for (const auto& [valor, titulo] : kTiposAgente) {
        itens << controles::T(titulo);
        rgTipoAgente->Values << QLatin1String(valor);
    }
    rgTipoAgente->SetItems(itens);
    form->addRow(rgTipoAgente);
    // The group is not bound to its field here; a click asks MudaTipoAgente instead, which may
    // decline the change.
    rgTipoAgente->OnClick = [this](QObject*) {
        const int i = rgTipoAgente->ItemIndex();
        if (i < 0)
            return;
        // After a refusal the group returns to the type still in the record. With V stored and G
        // declined, indexOf gives 2 and "Vendedor" is marked again; a type outside the list gives
        // -1.
        if (!agente.MudaTipoAgente(QLatin1String(kTiposAgente[i].first))) {
            const QString tipo = agente.qryRepresentante.FieldByName(QStringLiteral("TIPO_AGENTE")).AsString();
            rgTipoAgente->SetItemIndex(rgTipoAgente->Values.indexOf(tipo));
        }
        // Runs after an accepted and a declined change alike. The group box is created further
        // down in this method, so the handler counts on the whole tab being built before a click.
        gbComissaoEquipe->setVisible(agente.EquipeVisivel());
    };
    controles::Marca(aba, form, ds, "BLOQUEIO_AUTOMATICO", "Bloqueio automático para os Clientes");
    controles::Marca(aba, form, ds, "VERIFICA_LIMITE_CREDITO", "Verifica Limite de Crédito");
    QFormLayout* log = controles::Grupo(aba, form, "gbLogTipoComissao", "Log Tipo Comissão");
    controles::Campo<ui::DBEdit>(log->parentWidget(), log, ds, "DATA_ALTERACAO_TIPO_COMISSAO", "Data Alteração", true);
    controles::Campo<ui::DBEdit>(log->parentWidget(), log, ds, "USUARIO_ALTERA_TIPO_COMISSAO", "Usuário Alteração", true);
    gbComissaoEquipe = new ui::GroupBox(aba);
    gbComissaoEquipe->setObjectName(QStringLiteral("gbComissaoEquipe"));
    auto* equipe = new QFormLayout(gbComissaoEquipe);
    controles::Marca(gbComissaoEquipe, equipe, ds, "RECEBE_COMISSAO_EQUIPE", "Recebe Comissão por Equipe")->OnClick = [this](QObject* s) {
        const bool ligado = agente.HabilitaComissaoEquipe(static_cast<ui::DBCheckBox*>(s)->isChecked() ? 1 : 0);
        // The edit is looked up by name at click time because it is created only after this check
        // box. It is enabled according to what HabilitaComissaoEquipe returns, not directly by the
        // tick.
        if (auto* w = findChild<QWidget*>(QStringLiteral("edID_TIPO_COMISSAO_EQUIPE")))
            w->setEnabled(ligado);
    };
    controles::Campo<ui::DBEdit>(gbComissaoEquipe, equipe, ds, "ID_TIPO_COMISSAO_EQUIPE", "Tipo Comissão")->OnExit = [this](QObject*) {
        if (auto r = agente.SaidaTipoComissaoEquipe())
            mostraRecusa(*r);
    };
    controles::Campo<ui::DBEdit>(gbComissaoEquipe, equipe, ds, "DESCRICAO_TIPO_COMISSAO_EQUIPE", "", true);
    auto* base = new ui::DBRadioGroup(gbComissaoEquipe);
    base->setObjectName(QStringLiteral("rgBaseComissaoSupervisor"));
    base->SetCaption(controles::T("Base para o Cálculo"));
    base->SetItems({controles::T("Valor Comissão Equipe"), controles::T("Valor Liquidação Equipe")});
    // Matched to the captions by position: C for the team's commission value, L for its settlement
    // value.
    base->Values = {QStringLiteral("C"), QStringLiteral("L")};
    base->Bind(ds, QStringLiteral("BASE_COMISSAO_SUPERVISOR"));
    equipe->addRow(base);
    form->addRow(gbComissaoEquipe);
    auto* faixas = controles::Grade(aba, &agente.dsFaixas,
                         {{"TIPO", "Tipo"}, {"DESCRICAO", "Descrição"}, {"FAIXA_INICIAL", "De %"}, {"FAIXA_FINAL", "Até %"},
                          {"PREMIO", "Prêmio %"}});
    faixas->setObjectName(QStringLiteral("grdFaixas"));
    form->addRow(controles::T("Critério para Comissão Variável"), faixas);
    auto* criterios = controles::Grade(aba, &agente.dsCriterio,
                            {{"EMPRESA", "Empresa"}, {"CODIGO_ESPECIE", "Código Espécie"}, {"PERCENTUAL_PAGAMENTO", "% Pagamento"},
                             {"CODIGO_ENTIDADE", "Código Entidade"}, {"NOME", "Razão Social"}});
    criterios->setObjectName(QStringLiteral("grdCriterio"));
    form->addRow(controles::T("Critério para Pagamento Comissão"), criterios);
    // The company's total of the current criterion, as the grid's percentages show it.
    controles::Campo<ui::DBEdit>(aba, form, &agente.dsCriterio, "PERCENTUAL_TOTAL", "Percentual Total", true);
    auto* botoes = new QHBoxLayout;
    // Shared by the "Adiciona" and "Modifica" buttons: they differ in how the row is prepared,
    // then use the same dialog and the same clean-up.
    const auto editaCriterio = [this](bool novo) {
        if (novo) {
            if (!agente.NovoCriterio())
                return;
        } else {
            // The emptiness test comes first, so pressing "Modifica" with no criterion does not
            // save the agent needlessly. If that save fails, the row is not opened for editing.
            if (agente.qryCriterio.IsEmpty() || !agente.SalvaAntes())
                return;
            agente.qryCriterio.Edit();
        }
        TF_Entidade2_Representante_Detalhe::Ligacao ligacao;
        ligacao.ds = &agente.dsCriterio;
        ligacao.grava = [this] { return agente.GravaCriterio(); };
        // SaidaCriterio reports no refusal, while the dialog expects an optional one, so this
        // wrapper always answers with none.
        ligacao.saida = [this](const QString& campo) -> std::optional<registry::Recusa> {
            agente.SaidaCriterio(campo);
            return std::nullopt;
        };
        TF_Entidade2_Representante_Detalhe editor(this, EditorAgente::Criterio, std::move(ligacao));
        // A dialog left without OK must not leave a half-typed criterion pending, whether new or
        // modified. When the row is already back in Browse there is nothing to cancel.
        if (abreEditor(editor) != ui::mrOk && agente.qryCriterio.State() != db::DataSetState::Browse)
            agente.qryCriterio.Cancel();
    };
    // The closure copies editaCriterio, since that local is gone once the tab is built; the copy
    // still holds the form's pointer.
    controles::Botao(aba, botoes, QStringLiteral("B_AdicionaCriterio"), "Adiciona")->OnClick =
        [editaCriterio](QObject*) { editaCriterio(true); };
    controles::Botao(aba, botoes, QStringLiteral("B_ModificaCriterio"), "Modifica")->OnClick =
        [editaCriterio](QObject*) { editaCriterio(false); };
    controles::Botao(aba, botoes, QStringLiteral("B_ExcluiCriterio"), "Exclui")->OnClick = [this](QObject*) {
        // Nothing is deleted unless the question is confirmed.
        if (ConfirmaPorDialogo(QStringLiteral("Deseja excluir registro?")))
            agente.ExcluiCriterio();
    };
    form->addRow(botoes);
}

} // namespace torka::registry
