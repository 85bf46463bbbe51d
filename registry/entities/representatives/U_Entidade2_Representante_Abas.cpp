// The agent editor's "Clientes", "Histórico Bloqueio" and "Preferências" tabs and the tabs of
// its assignment lists, with their buttons and row editors.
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
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/ui/Application.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torka::registry {

namespace {

// The region editor's sector search: sectors with a region not linked to the agent yet, and
// sectors without any region (the code is the second column, as the region search's).
const char* const kBuscaSetor =
    "SELECT S.NOME, S.SEQUENCIAL_SETOR_VENDA FROM TORKA_FIN.SETOR_VENDA S WHERE (S.SEQUENCIAL_SETOR_VENDA > 0 AND EXISTS "
    "(SELECT 1 FROM TORKA_FIN.REGIAO_VENDA R WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA AND NOT EXISTS "
    "(SELECT 1 FROM TORKA_FIN.REGIAO_REPRESENTANTE RR WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND "
    "RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE))) OR NOT EXISTS (SELECT 1 FROM TORKA_FIN.REGIAO_VENDA R WHERE "
    "R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA)";

// The row editor of a list, where it has one (the others add through the search only).
std::optional<EditorAgente> EditorDaLista(Lista lista)
{
    // A list that falls to the default gets no "Modifica" button in montaLista, so a new row
    // editor has to be mapped here before anyone can open it.
    switch (lista) {
    case Lista::Categorias:
        return EditorAgente::Categoria;
    case Lista::Linhas:
        return EditorAgente::Linha;
    case Lista::Regioes:
        return EditorAgente::Regiao;
    case Lista::Especies:
        return EditorAgente::Especie;
    case Lista::Suplentes:
        return EditorAgente::Suplente;
    default:
        return std::nullopt;
    }
}

// The agent's code written into a search statement (a number of the database, not typed text).
QString ComCodigo(QString sql, double codigo, const Variant& setor)
{
    // Format 'f' with no decimals matters: the default number format keeps six significant digits
    // and would write 1234567 as 1.23457e+06, which no longer matches the code.
    sql.replace(QStringLiteral(":CODIGO_REPRESENTANTE"), QString::number(codigo, 'f', 0));
    // A null sector is written as the SQL word NULL. An equality with NULL is not true in SQL, so
    // a statement that compares its sector this way finds no row until a sector is known.
    sql.replace(QStringLiteral(":SETOR"), setor.isNull() ? QStringLiteral("NULL") : QString::number(setor.AsFloat(), 'f', 0));
    return sql;
}

} // namespace

// Fills two tabs at once: the client list with its buttons, filter and legend, and the block
// history. The widgets only forward to clientes, which owns both data sources, and
// regraBotoesClientes runs again after the steps here that can change which buttons apply.
void TF_Entidade2_Representante::montaClientes(QWidget* aba, QWidget* historico)
{
    auto* v = new QVBoxLayout(aba);
    auto* barra = new QHBoxLayout;
    B_AdicionaCliente = controles::Botao(aba, barra, QStringLiteral("B_AdicionaCliente"), "Adiciona");
    B_ExcluiCliente = controles::Botao(aba, barra, QStringLiteral("B_ExcluiCliente"), "Exclui");
    B_AtivaCliente = controles::Botao(aba, barra, QStringLiteral("B_AtivaCliente"), "Ativa");
    // The number is both the mode handed to MarcaClientes and the suffix of the button's name, so
    // "Inverter Seleção" is B_Marca2 and passes 2. Changing a mode therefore renames its button.
    const std::pair<const char*, int> marcas[] = {{"Selecionar Todos", 1}, {"Desmarcar Todos", 0}, {"Inverter Seleção", 2}};
    for (const auto& [dica, modo] : marcas) {
        auto* b = controles::Botao(aba, barra, QStringLiteral("B_Marca%1").arg(modo), "");
        b->setToolTip(controles::T(dica));
        // The mode is copied into the closure because the loop variable is gone by the time the
        // button is clicked.
        b->OnClick = [this, m = modo](QObject*) { clientes.MarcaClientes(m); };
    }
    auto* ativo = new QRadioButton(controles::T("Ativo"), aba);
    ativo->setObjectName(QStringLiteral("rbAtivo"));
    // Checked before the toggled handler is connected further down, so building the tab does not
    // load the client list.
    ativo->setChecked(true);
    auto* excluido = new QRadioButton(controles::T("Excluído"), aba);
    excluido->setObjectName(QStringLiteral("rbExcluido"));
    barra->addWidget(ativo);
    barra->addWidget(excluido);
    v->addLayout(barra);
    auto* grade = controles::Grade(aba, &clientes.dsClientes,
                        {{"SELECAO", ""}, {"CODIGO_CLIENTE", "Código"}, {"CGC", "CNPJ"}, {"DESCRICAO_CIDADE", "Cidade"},
                         {"NOME_FANTAZIA", "Fantasia"}, {"FONE", "Telefone"}, {"E_MAIL", "E-Mail"}, {"ENDERECO", "Endereço"},
                         {"BAIRRO", "Bairro"}, {"CEP", "CEP"}},
                        true);
    grade->setObjectName(QStringLiteral("grdClientes"));
    // Takes over the drawing only for cells of rows that NaoAtualizado reports, whose text is
    // painted red to match the legend. The selection column and the other rows go back to the grid
    // through Handled = false.
    grade->OnDrawColumnCell = [this, grade](QObject*, ui::DrawCellArgs& a) {
        const bool marca = a.Field && a.Field->FieldName() == u"SELECAO";
        // The column test comes first, so the row lookup is skipped for the selection column. A
        // cell without a field counts as an ordinary column.
        if (marca || !clientes.NaoAtualizado(grade->Model()->DatasetRow(a.Row))) {
            a.Handled = false;
            return;
        }
        // The background is filled before the text and takes the highlight colour on a selected
        // cell, otherwise the selection would not show on red rows.
        a.Painter->fillRect(a.Rect, (a.State & ui::gdSelected) ? grade->palette().highlight() : grade->palette().base());
        a.Painter->setPen(QColor(Qt::red));
        // The text keeps 3 pixels free on each side: a cell 100 pixels wide leaves 94 for it.
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, a.Text);
    };
    v->addWidget(grade);
    auto* legenda = new ui::GroupBox(aba);
    legenda->setObjectName(QStringLiteral("gbLegenda"));
    legenda->SetCaption(controles::T("Legenda"));
    auto* marca = new ui::Label(legenda);
    marca->setObjectName(QStringLiteral("lbNaoAtualizado"));
    marca->setText(controles::T("Não Atualizado"));
    marca->setStyleSheet(QStringLiteral("color: red"));
    (new QHBoxLayout(legenda))->addWidget(marca);
    v->addWidget(legenda);
    // The two radio buttons share a parent and exclude each other, so listening to one covers both
    // directions. Choosing "Ativo" gives ligado = true and calls Abre(false); choosing "Excluído"
    // gives false and calls Abre(true).
    ui::ConnectHandler(ativo, &QRadioButton::toggled, this, [this](bool ligado) {
        clientes.Abre(!ligado);
        regraBotoesClientes();
    });
    B_AdicionaCliente->OnClick = [this](QObject*) {
        // PodeAdicionar is asked first, and the dialog hook is tested before it is called, so a
        // form without a hook opens nothing.
        if (clientes.PodeAdicionar() && abreAdicionaCliente)
            abreAdicionaCliente();
        clientes.Abre(false);
    };
    B_ExcluiCliente->OnClick = [this](QObject*) { clientes.Exclui(); };
    B_AtivaCliente->OnClick = [this](QObject*) {
        clientes.Ativa();
        regraBotoesClientes();
    };
    auto* h = new QVBoxLayout(historico);
    h->addWidget(controles::Grade(historico, &clientes.dsHistorico,
                       {{"DATA", "Data"}, {"MOTIVO", "Motivo"}, {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}}));
}

// Builds the preference groups on the agent's own record. Most controls are bound to its data
// source and write their field themselves; the agent grouping and the handheld password are not
// bound and reach the record through a call on agente. The list tabs marked as preferences follow
// at the bottom.
void TF_Entidade2_Representante::montaPreferencias(QWidget* aba)
{
    auto* form = new QFormLayout(aba);
    db::DataSource* ds = &agente.dsRepresentante;
    // Each group's own widget, to parent the controls of its form.
    const auto dono = [](QFormLayout* grupo) { return grupo->parentWidget(); };
    QFormLayout* atendimento = controles::Grupo(aba, form, "gbAtendimento", "Atendimento");
    auto* padrao = new ui::DBRadioGroup(dono(atendimento));
    padrao->setObjectName(QStringLiteral("rgVendaPadrao"));
    // The captions are left blank because the three buttons follow the order of the "Balcão",
    // "Telefone" and "Visita" boxes added below. Values are matched by position, so the second
    // button stands for TE; items, values and boxes must be reordered together.
    padrao->SetItems({QString(), QString(), QString()});
    padrao->Values = {QStringLiteral("BA"), QStringLiteral("TE"), QStringLiteral("VI")};
    padrao->Bind(ds, QStringLiteral("VENDA_PADRAO"));
    atendimento->addRow(controles::T("Padrão"), padrao);
    QFormLayout* permitido = controles::Grupo(dono(atendimento), atendimento, "gbPermitido", "Permitido");
    controles::Marca(dono(permitido), permitido, ds, "VENDA_BALCAO", "Balcão");
    controles::Marca(dono(permitido), permitido, ds, "VENDA_TELEFONE", "Telefone");
    controles::Marca(dono(permitido), permitido, ds, "VENDA_VISITA", "Visita");
    QFormLayout* descontos = controles::Grupo(aba, form, "gbDescontosPedido", "Descontos no Pedido");
    controles::Marca(dono(descontos), descontos, ds, "DESCONTO_PROMOCIONAL", "Promocional");
    rgAgrupamento = new ui::RadioGroup(aba);
    rgAgrupamento->setObjectName(QStringLiteral("rgAgrupamento"));
    rgAgrupamento->SetCaption(controles::T("Tipo de Agente"));
    rgAgrupamento->SetItems({controles::T("Atacado"), controles::T("Varejo")});
    // The group has no field bound here, so the index itself is passed on: 0 for "Atacado" and 1
    // for "Varejo". Swapping the items would change what gets stored.
    rgAgrupamento->OnClick = [this](QObject*) { agente.GravaAgrupamento(rgAgrupamento->ItemIndex()); };
    form->addRow(rgAgrupamento);
    QFormLayout* acrescimo = controles::Grupo(aba, form, "gbAcrescimoMaxPedido", "Acréscimo Máx. Pedido");
    controles::Campo<ui::DBEdit>(dono(acrescimo), acrescimo, ds, "PERCENTUAL_LIMITE_PEDIDO", "% Máx. Item");
    QFormLayout* contabilidade = controles::Grupo(aba, form, "gbContabilidade", "Contabilidade");
    // Leaving the account code runs SaidaConta, while the description beside it is read-only and
    // comes from the same data source. The cost object below works the same way.
    controles::Campo<ui::DBEdit>(dono(contabilidade), contabilidade, ds, "NUMERO_CONTA", "Conta Contábil")->OnExit =
        [this](QObject*) { agente.SaidaConta(); };
    controles::Campo<ui::DBEdit>(dono(contabilidade), contabilidade, ds, "DESCRICAO_CONTA", "", true);
    QFormLayout* objeto = controles::Grupo(aba, form, "gbObjetoCusto", "Objeto de Custo");
    controles::Campo<ui::DBEdit>(dono(objeto), objeto, ds, "CODIGO_OBJETO_CUSTO", "Obj.")->OnExit =
        [this](QObject*) { agente.SaidaObjetoCusto(); };
    controles::Campo<ui::DBEdit>(dono(objeto), objeto, ds, "DESCRICAO_OBJ_CUSTO", "", true);
    // The handheld password is typed, never shown: it is stored as its hash when the edit is left.
    QFormLayout* pocket = controles::Grupo(aba, form, "gbPocket", "Pocket");
    edSenhaPocket = new ui::Edit(dono(pocket));
    edSenhaPocket->setObjectName(QStringLiteral("edSenhaPocket"));
    edSenhaPocket->setEchoMode(QLineEdit::Password);
    edSenhaPocket->OnExit = [this](QObject*) {
        // An empty edit is ignored, so merely passing through the field leaves the stored password
        // alone. Clearing the edit after storing keeps a second exit from submitting the same text
        // again.
        if (!edSenhaPocket->text().isEmpty()) {
            agente.DefineSenhaPocket(edSenhaPocket->text());
            edSenhaPocket->clear();
        }
    };
    pocket->addRow(controles::T("Senha Pocket"), edSenhaPocket);
    QFormLayout* financeiro = controles::Grupo(aba, form, "gbFinanceiro", "Financeiro");
    controles::Marca(dono(financeiro), financeiro, ds, "ABATIMENTO_AUTOMATICO_TIT", "Abatimento Automático");
    auto* cobranca = new ui::DBRadioGroup(dono(financeiro));
    cobranca->setObjectName(QStringLiteral("rgAcessarCobranca"));
    cobranca->SetCaption(controles::T("Cobrança"));
    cobranca->SetItems({controles::T("Permitir"), controles::T("Não permitir")});
    cobranca->Values = {QStringLiteral("1"), QStringLiteral("0")};
    cobranca->Bind(ds, QStringLiteral("ACESSAR_COBRANCA"));
    financeiro->addRow(cobranca);
    controles::Marca(dono(financeiro), financeiro, ds, "PARTICIPA_CAMPANHA_VENDA", "Participa Campanha Venda");
    auto* sub = new ui::PageControl(aba);
    sub->setObjectName(QStringLiteral("PageControlListas"));
    // Only the lists flagged as preferences get a page here. Page names carry the list's enum
    // number, so renumbering Lista changes the names by which the pages can be found.
    for (const controles::AbaLista& a : controles::AbasListas())
        if (a.preferencias)
            montaLista(sub->AddPage(QStringLiteral("Tab%1").arg(int(a.lista)), controles::T(a.titulo)), a.lista);
    form->addRow(sub);
}

// Builds one assignment list inside the given tab: a button bar, a grid with the columns from
// AbasListas, and the extras that only some lists have. The same code serves each list, with the
// differences coming from the list's description and from the tests on lista. The buttons are
// finally stored in botoesLista.
QWidget* TF_Entidade2_Representante::montaLista(QWidget* aba, Lista lista)
{
    // The list must have an entry in AbasListas, since the grid's columns are read from it. The
    // loop does not stop at a match, so with two entries the later one would win.
    const controles::AbaLista* desc = nullptr;
    for (const controles::AbaLista& a : controles::AbasListas())
        if (a.lista == lista)
            desc = &a;
    // The button handlers keep this reference, so the list object has to stay at the same address
    // for as long as the tab exists.
    ListaRepresentante& l = listas[lista];
    auto* v = new QVBoxLayout(aba);
    auto* barra = new QHBoxLayout;
    const QString n = QString::number(int(lista));
    // The slots are fixed: 0 adds, 1 deletes, 2 adds all, 3 modifies. The braces start them as
    // null, and 2 and 3 stay null on lists without that button, so users of botoesLista must test
    // them.
    std::array<ui::SpeedButton*, 4> b{};
    b[0] = controles::Botao(aba, barra, QStringLiteral("B_Adiciona") + n, "Adiciona");
    b[1] = controles::Botao(aba, barra, QStringLiteral("B_Exclui") + n, "Exclui");
    // This reads the first character of the source text: a list whose text is empty has nothing to
    // add in bulk and gets no button.
    if (*l.descricao.fonte)
        b[2] = controles::Botao(aba, barra, QStringLiteral("B_AdicionaTodas") + n, "Adicionar Todas");
    const std::optional<EditorAgente> editor = EditorDaLista(lista);
    if (editor)
        b[3] = controles::Botao(aba, barra, QStringLiteral("B_Modifica") + n, "Modifica");
    v->addLayout(barra);
    auto* grade = controles::Grade(aba, &l.ds, desc->colunas);
    grade->setObjectName(QStringLiteral("grdLista") + n);
    grade->SetReadOnly(lista != Lista::Numeracao);
    v->addWidget(grade);
    b[0]->OnClick = [this, &l, lista](QObject*) {
        // The numbering row is typed in its grid and written with the agent.
        if (lista == Lista::Numeracao) {
            l.Novo();
            return;
        }
        // Code 0 marks an agent that is not stored yet. It has to be saved before the search,
        // because the statement is filled with agente.Codigo(); if the save fails, nothing is
        // added.
        if (agente.Codigo() == 0 && !agente.SalvaAntes())
            return;
        const Variant escolhido = pesquisa(lista, ComCodigo(QLatin1String(l.descricao.pesquisa), agente.Codigo(), l.setor));
        l.AdicionaEscolhido(escolhido);
    };
    b[1]->OnClick = [&l](QObject*) { l.Exclui(); };
    // The editor kind is copied into the closure, since the local optional ends with this method.
    // Dereferencing it is valid because slot 3 is filled only when there is an editor.
    if (b[3])
        b[3]->OnClick = [this, &l, lista, e = *editor](QObject*) {
            if (l.query.IsEmpty())
                return;
            // The row goes into edit state before the dialog opens, so that the dialog's bound
            // controls have a row to write to.
            l.query.Edit();
            // The dialog knows nothing about the list; it gets the data source and three callbacks
            // for saving, leaving a code and searching. They refer to this list and are used while
            // the local dialog below exists.
            TF_Entidade2_Representante_Detalhe::Ligacao ligacao;
            ligacao.ds = &l.ds;
            ligacao.grava = [&l] { return l.Grava(); };
            ligacao.saida = [&l](const QString& campo) { return l.SaidaCodigo(campo); };
            ligacao.pesquisa = [this, &l, lista](const QString& campo) {
                const bool regioes = lista == Lista::Regioes;
                // The region editor can search two fields. Its sector search takes no sector
                // filter, so a null is passed for a marker that this statement does not contain.
                if (regioes && campo == u"SEQUENCIAL_SETOR_VENDA")
                    return pesquisa(lista, ComCodigo(QLatin1String(kBuscaSetor), agente.Codigo(), Variant()));
                // For a field that has no search, a null is returned, the same answer as for no
                // choice.
                if (campo != QLatin1String(l.descricao.escolhido))
                    return Variant();
                // A region is searched among those of the row's sector.
                const Variant setor = regioes ? l.query.FieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA")).Value() : l.setor;
                return pesquisa(lista, ComCodigo(QLatin1String(l.descricao.pesquisa), agente.Codigo(), setor));
            };
            TF_Entidade2_Representante_Detalhe dialogo(this, e, std::move(ligacao));
            // If the dialog ends without OK while the row is still being edited, the changes are
            // dropped. A row already back in Browse has nothing pending, so Cancel is skipped.
            if (abreEditor(dialogo) != ui::mrOk && l.query.State() != db::DataSetState::Browse)
                l.query.Cancel();
            // For regions the whole collection is reopened, not just this list, and this happens
            // after a cancelled dialog too.
            if (lista == Lista::Regioes)
                listas.Abre();
        };
    if (b[2])
        b[2]->OnClick = [this, &l, lista](QObject*) {
            l.AdicionaTodas();
            if (lista == Lista::Regioes)
                listas.Abre();
        };
    // The manager's code belongs to the agent's record, not to the team rows, hence the different
    // data source. Its form layout is nested in the tab's vertical one, a case that poeBusca
    // handles separately.
    if (lista == Lista::Equipe) {
        auto* gerente = new QFormLayout;
        auto* codigo = controles::Campo<ui::DBEdit>(aba, gerente, &agente.dsRepresentante, "CODIGO_GERENTE", "Gerente");
        lbGerente = new ui::Label(aba);
        lbGerente->setObjectName(QStringLiteral("lbGerente"));
        gerente->addRow(QString(), lbGerente);
        codigo->OnExit = [this](QObject*) { lbGerente->setText(agente.NomeGerente()); };
        v->addLayout(gerente);
    }
    // A click on a column title re-sorts these lists by the column.
    const Lista ordenaveis[] = {Lista::Categorias, Lista::Linhas, Lista::TabelasPreco, Lista::CondicoesPagamento,
                                Lista::Especies,   Lista::Cotas,  Lista::Equipe};
    // On the lists not named above no title handler is set.
    if (std::find(std::begin(ordenaveis), std::end(ordenaveis), lista) != std::end(ordenaveis))
        grade->OnTitleClick = [grade](QObject*, int coluna) {
            ui::DBGrid* g = grade;
            forms::OrdenaGridPorColuna(g, coluna);
        };
    // The quotas' grid has the quota actions in its pop-up menu.
    if (lista == Lista::Cotas) {
        auto* menu = new ui::PopupMenu(grade);
        const std::pair<const char*, QKeySequence> itens[] = {{"Adiciona", QKeySequence(Qt::Key_Insert)},
                                                              {"Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)}};
        // Relies on the first two button slots being in the same order as the menu items: 0 for
        // adding, 1 for deleting.
        for (int i = 0; i < 2; ++i) {
            ui::MenuItem* item = menu->Add(QLatin1String(itens[i].first) + QStringLiteral("1"), controles::T(itens[i].first), itens[i].second);
            // The pointer is copied because the array is local. Going through the button means
            // that the menu and its shortcuts obey the same enabling rule and run the same
            // handler.
            item->OnClick = [botao = b[i]](QObject*) {
                if (botao->isEnabled())
                    botao->Click();
            };
        }
        menu->AttachTo(grade);
    }
    // Stored last, when the optional slots are settled, so that the form's other methods can reach
    // each list's buttons.
    botoesLista[lista] = b;
    return aba;
}

} // namespace torka::registry
