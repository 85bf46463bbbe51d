// The carrier editor's searches, pop-up menus, freight-grid cells and the enabling rules of
// its CTRC, monitoring-fee and e-mail boxes and of the card's bearer (the rest of the editor is in
// U_Entidade2_Transportadora.cpp).
#include "registry/entities/carriers/U_Entidade2_Transportadora.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/carriers/ApoioTransportadora.h"
#include "registry/entities/carriers/PesquisasTransportadora.h"

namespace torka::registry {

namespace {

// The card page's look-up of each list's carrier column.
QString CaixaDaLista(const char* coluna)
{
    // Any column but the two named falls through to cbxTipoPropriedade, so a further list needs
    // its own branch here or it would take over that box.
    const QLatin1String c(coluna);
    return c == QLatin1String("TIPO_CARTAO")         ? QStringLiteral("cbxTipoCartao")
           : c == QLatin1String("OPERADORA_CELULAR") ? QStringLiteral("cbxOperadoraCelular")
                                                     : QStringLiteral("cbxTipoPropriedade");
}

// A grid's pop-up menu: each item clicks its button while the button is enabled; a null button
// has no item.
struct MenuDaGrade {
    // The names are object names in the form, looked up when ligaMenus runs; renaming a grid or
    // button there means renaming it here.
    const char* grade;
    const char* adiciona;
    const char* modifica;
    const char* exclui;
    // The double click modifies.
    bool duploClique;
};
// duploClique needs a modifica button to click. DBGrid2 shows that the two are separate: it has
// the menu item but no double click.
constexpr MenuDaGrade kMenus[] = {
    {"cxGridSeguro", "btnIncluirSeguro", "btnAlteraSeguro", "btnExcluiSeguro", true},
    {"cxGridSerie", "btnIncluirconfempresa", "btnAlterarconfempresa", "btnExcluirconfempresa", true},
    {"cxGridCND", "btnIncluirCND", "btnAlterarCND", "btnExcluiCND", true},
    {"cxGridSerieEmpresa", "B_IncluiSerieEmpresa", nullptr, "B_ExcluiSerieEmpresa", false},
    {"DBGrid1", "b_adiciona_rateio", nullptr, "b_exclui_rateio", false},
    {"DBGrid2", "b_adiciona", "b_modifica", "b_exclui", false},
};

// Menu items and double clicks both come through here, so neither can run an action whose button
// is disabled at that moment. A button that was not found does nothing.
void Clica(ui::SpeedButton* botao)
{
    if (botao && botao->isEnabled())
        botao->Click();
}

} // namespace

// Gives each row of the search table two ways into pesquisa: its button and F3 in its edit. A row
// whose edit is not found is skipped; one without a button keeps F3 alone. The handlers hold p by
// reference, so the table must outlive this editor.
void TF_Entidade2_Transportadora::ligaPesquisas()
{
    for (const PesquisaTransportadora& p : PesquisasTransportadora()) {
        auto* edit = findChild<ui::DBEdit*>(QLatin1String(p.controle));
        auto* botao = findChild<ui::SpeedButton*>(QLatin1String(p.botao));
        if (!edit)
            continue;
        if (botao)
            botao->OnClick = [this, &p](QObject*) { pesquisa(p); };
        edit->OnKeyDown = [this, &p, edit, botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla != Qt::Key_F3)
                return;
            // The key is consumed before the checks, so F3 in a read-only or disabled search goes
            // no further either.
            tecla = 0;
            if (edit->isEnabled() && !edit->isReadOnly() && (!botao || botao->isEnabled()))
                pesquisa(p);
        };
    }
}

// Runs one search and writes the choice into the carrier row. p.antiga picks the dialog: the older
// one gets its SQL through its query, the newer one takes all settings in one call. Both give back
// a Variant, so the rest is shared.
void TF_Entidade2_Transportadora::pesquisa(const PesquisaTransportadora& p)
{
    // Not tested for null: ligaPesquisas wires a row only after finding its edit, and a call from
    // elsewhere has to keep that condition.
    auto* edit = findChild<ui::DBEdit*>(QLatin1String(p.controle));
    edit->setFocus();
    const QString sql = QString::fromUtf8(p.sql);
    Variant escolhido;
    if (p.antiga) {
        forms::TF_PesquisaGlobal dialogo(this);
        dialogo.Query.SQL().SetText(sql);
        dialogo.ResultField = p.resultado;
        dialogo.WordSearch = true;
        escolhido = dialogo.Open();
    } else {
        forms::TF_PesquisaGlobal5 dialogo(this);
        escolhido = dialogo.Open({.SQL = sql,
                                  .ResultField = p.resultado,
                                  .DefaultField = p.colunaPadrao,
                                  .DefaultOperator = p.operador,
                                  .Style = forms::pgWordSearch,
                                  .OrderField = QString::fromUtf8(p.ordem)});
    }
    // Without a choice the row is neither changed nor put into editing.
    if (escolhido.isNull())
        return;
    transportadoras::DefineEditando(transportadora.QryTransportadora, p.coluna,
                                    p.inteiro ? Variant(escolhido.AsInteger()) : escolhido);
    // The focus is still in the edit, so its exit would not run by itself here. The handler is
    // read at this moment, so one attached after ligaPesquisas is run too.
    if (edit->OnExit)
        edit->OnExit(edit);
}

// Builds one pop-up menu for each grid of kMenus that the form has. The buttons are looked up
// once, here, while their enabled state is read at each click, so the menus follow later changes
// without being rebuilt.
void TF_Entidade2_Transportadora::ligaMenus()
{
    const auto botao = [this](const char* nome) {
        return nome ? findChild<ui::SpeedButton*>(QLatin1String(nome)) : nullptr;
    };
    for (const MenuDaGrade& m : kMenus) {
        auto* grade = findChild<ui::DBGrid*>(QLatin1String(m.grade));
        if (!grade)
            continue;
        auto* menu = new ui::PopupMenu(grade);
        const std::tuple<const char*, const char*, QKeySequence> itens[] = {
            {"Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert)},
            {"Modifica1", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return)},
            {"Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)}};
        // Same order as itens, since one index reads both arrays: 0 adds, 1 modifies, 2 deletes.
        // For cxGridSerieEmpresa index 1 is null, so its menu gets only Adiciona1 and Exclui1.
        const char* botoes[] = {m.adiciona, m.modifica, m.exclui};
        for (int i = 0; i < 3; ++i) {
            if (!botoes[i])
                continue;
            const auto& [nome, texto, atalho] = itens[i];
            menu->Add(QLatin1String(nome), QLatin1String(texto), atalho)->OnClick = [b = botao(botoes[i])](QObject*) {
                Clica(b);
            };
        }
        menu->AttachTo(grade);
        if (m.duploClique)
            grade->OnDblClick = [b = botao(m.modifica)](QObject*) { Clica(b); };
    }
}

// Sets up the three grids whose cells are edited in place. The grids and the hint label are used
// without a null test, so the form must contain them under these names.
void TF_Entidade2_Transportadora::ligaGradesFrete()
{
    // The MDF-e series are typed beside their company.
    auto* series = findChild<ui::DBGrid*>(QStringLiteral("cxGridSerieEmpresa"));
    series->Column(0).ReadOnly = true;
    series->Column(1).ReadOnly = true;
    // The purchase split: typing edits the row; F3 in a share's species searches the species;
    // leaving a species shows its code and moves on, leaving the last column posts the row.
    auto* rateio = findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
    // SaiColunaRateio does the work of leaving the column and answers with the column to go to. A
    // negative answer leaves the selection alone, and so does the column already selected.
    const auto saiRateio = [this, rateio](int coluna) {
        const int proxima = filhos.SaiColunaRateio(coluna);
        if (proxima >= 0 && rateio->SelectedIndex() != proxima)
            rateio->SetSelectedIndex(proxima);
    };
    rateio->OnColExit = [saiRateio](QObject*, int coluna) { saiRateio(coluna); };
    rateio->OnKeyDown = [this, rateio, saiRateio](QObject*, int& tecla, Qt::KeyboardModifiers) {
        // Runs for every key, before F3 is tested, so the row is already in editing when a typed
        // character reaches the cell.
        filhos.EditaRateio();
        const int coluna = rateio->SelectedIndex();
        // Columns 2 and 4 hold the species. F3 in column 2, for example, stores the chosen species
        // for column 2 and then leaves that column just as the user would, which shows its code
        // and moves on.
        if (tecla != Qt::Key_F3 || (coluna != 2 && coluna != 4))
            return;
        tecla = 0;
        const Variant especie = forms::TF_PesquisaGlobal::Pesquisa(this, FilhosTransportadora::PesquisaEspecies(), {}, false);
        if (especie.isNull())
            return;
        filhos.EscolheEspecieRateio(coluna, especie);
        saiRateio(coluna);
    };
    // The sale freight: each column's hint; leaving a column edits the row and names its code;
    // the ellipsis button of a code column, or F3 in it, searches the company or the method.
    auto* venda = findChild<ui::DBGrid*>(QStringLiteral("DBGrid2"));
    auto* dica = findChild<ui::Label*>(QStringLiteral("Lbl_StatusGrid2"));
    dica->setText(QString());
    // Columns go in pairs: a code in 0, 2 and 4, and beside each a column that cannot be typed in,
    // 1, 3 and 5.
    for (int c : {1, 3, 5})
        venda->Column(c).ReadOnly = true;
    for (int c : {0, 2, 4})
        venda->Column(c).EllipsisButton = true;
    venda->OnColEnter = [dica](QObject*, int coluna) { dica->setText(FilhosTransportadora::DicaFreteVenda(coluna)); };
    venda->OnColExit = [this](QObject*, int coluna) { filhos.SaiColunaFreteVenda(coluna); };
    // Shared by the ellipsis button and F3. An empty SQL text means that the column has no search,
    // and then the row is not put into editing.
    const auto pesquisaVenda = [this](int coluna) {
        const QString sql = FilhosTransportadora::PesquisaFreteVenda(coluna);
        if (sql.isEmpty())
            return;
        filhos.EditaFreteVenda();
        forms::TF_PesquisaGlobal5 dialogo(this);
        const Variant codigo = dialogo.Open({.SQL = sql,
                                             .ResultField = 1,
                                             .DefaultField = 1,
                                             .DefaultOperator = 1,
                                             .Style = forms::pgWordSearch,
                                             .OrderField = QStringLiteral("Código")});
        // The answer is passed on as it comes, null included, so a change to EscolheFreteVenda has
        // to allow for a search closed without a choice.
        filhos.EscolheFreteVenda(coluna, codigo);
    };
    venda->OnEditButtonClick = [pesquisaVenda](QObject*, int coluna) { pesquisaVenda(coluna); };
    venda->OnKeyDown = [venda, pesquisaVenda](QObject*, int& tecla, Qt::KeyboardModifiers) {
        // F3 in a column without a search is left unconsumed, for the grid's own handling.
        if (tecla != Qt::Key_F3 || FilhosTransportadora::PesquisaFreteVenda(venda->SelectedIndex()).isEmpty())
            return;
        tecla = 0;
        pesquisaVenda(venda->SelectedIndex());
    };
}

void TF_Entidade2_Transportadora::ligaRegrasHabilitacao()
{
    auto* ctrc = findChild<ui::CheckBox*>(QStringLiteral("DBCheckBox1"));
    // The check runs only when the box is being switched on. After a refusal habilitaCtrc still
    // runs, so the dependent edits match whatever state the box then has.
    ctrc->OnClick = [this, ctrc](QObject*) {
        if (ctrc->isChecked())
            if (auto r = transportadora.VerificaCtrc())
                recusa(*r);
        habilitaCtrc();
    };
    auto* taxa = findChild<ui::CheckBox*>(QStringLiteral("CbDescontarTaxaMonitoramento"));
    taxa->OnClick = [this, taxa](QObject*) {
        // The switch goes to the record first, then the controls follow the box.
        transportadora.DefineTaxaMonitoramento(taxa->isChecked());
        habilitaTaxaMonitoramento();
    };
    // The card page: the bearer of a person carrier is the entity itself (its edits stay
    // disabled); a company's bearer is typed.
    ui::ConnectHandler(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The sale-freight page opens on its grid's first column.
        if (PageControl1->widget(pagina)->objectName() == u"tsFreteVenda") {
            auto* venda = findChild<ui::DBGrid*>(QStringLiteral("DBGrid2"));
            venda->setFocus();
            // With no rows there is no cell to select, so the grid only takes the focus.
            if (venda->Model()->rowCount() > 0)
                venda->SetSelectedIndex(0);
            return;
        }
        if (PageControl1->widget(pagina)->objectName() != u"tsCartao")
            return;
        // Done on each visit to the page, so a change made to the entity in the meantime can reach
        // the bearer.
        transportadora.CopiaPortadorDaEntidade();
        // Both conditions are needed: a person gives false, a company with ATIVA 0 gives false as
        // well, and only a company with ATIVA other than 0 opens the three edits.
        const bool digita = transportadora.EntidadeJuridica() &&
                            entidade_.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
        for (const char* nome : {"dbePortadorNome", "dbePortadorRg", "dbePortadorCpf"})
            if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
                w->setEnabled(digita);
    });
    auto* email = findChild<ui::CheckBox*>(QStringLiteral("ckbEnviarEmailTransp"));
    email->OnClick = [this, email](QObject*) {
        transportadora.DefineEnvioEmail(email->isChecked());
        habilitaEmail();
    };
}

// Reads the box itself and takes no argument, so it can be called at any time to bring the edits
// and search buttons into line. Disabling a button here also stops F3 in its edit, because
// ligaPesquisas tests the button.
void TF_Entidade2_Transportadora::habilitaCtrc()
{
    const bool ctrc = findChild<ui::CheckBox*>(QStringLiteral("DBCheckBox1"))->isChecked();
    for (const char* nome : {"DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6", "DBEdit7", "b_categoria", "b_natureza_de",
                             "b_natureza_fe"})
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setEnabled(ctrc);
}

// Works like habilitaCtrc: the state comes from the box, and a name not found in the form is
// passed over.
void TF_Entidade2_Transportadora::habilitaTaxaMonitoramento()
{
    const bool taxa = findChild<ui::CheckBox*>(QStringLiteral("CbDescontarTaxaMonitoramento"))->isChecked();
    for (const char* nome : {"dbeTaxaMonitoramento", "rgFormaDesconto", "ckbTipoComestivel", "ckbTipoNaoComestivel"})
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setEnabled(taxa);
}

void TF_Entidade2_Transportadora::habilitaEmail()
{
    const bool email = findChild<ui::CheckBox*>(QStringLiteral("ckbEnviarEmailTransp"))->isChecked();
    auto* texto = findChild<ui::DBEdit*>(QStringLiteral("edtAutoTextoTransp"));
    // The text is made read-only and not disabled, so it stays legible; NoFocus then keeps both
    // Tab and the mouse from entering it.
    texto->setReadOnly(!email);
    texto->setFocusPolicy(email ? Qt::StrongFocus : Qt::NoFocus);
    findChild<QWidget*>(QStringLiteral("btnAutoTextoTransp"))->setEnabled(email);
}

// Fills the card boxes and carries the user's choice to the row. It covers only that direction;
// mostraListasCartao covers the other.
void TF_Entidade2_Transportadora::ligaListasCartao()
{
    for (const ListasCartao::Lista& l : listasCartao.Listas()) {
        auto* caixa = findChild<ui::DBLookupComboBox*>(CaixaDaLista(l.coluna));
        caixa->SetList(l.fonte, QLatin1String(l.chave), QStringLiteral("DESCRICAO"));
        // Dropping a list down starts editing the row.
        caixa->OnDropDown = [this](QObject*) { transportadora.Edita(); };
        // Qt emits activated only for a choice by the user, so setting a key from code does not
        // write to the row.
        ui::ConnectHandler(caixa, &QComboBox::activated, this, [this, caixa, coluna = QLatin1String(l.coluna)](int) {
            // Repeated here because a choice made with the keyboard or the wheel need not drop the
            // list down first.
            transportadora.Edita();
            transportadora.QryTransportadora.FieldByName(coluna).SetValue(caixa->KeyValue());
        });
    }
}

// Row to boxes: call it again whenever the boxes have to follow another row or a value changed
// from code.
void TF_Entidade2_Transportadora::mostraListasCartao()
{
    for (const ListasCartao::Lista& l : listasCartao.Listas())
        findChild<ui::DBLookupComboBox*>(CaixaDaLista(l.coluna))
            ->SetKeyValue(transportadora.QryTransportadora.FieldByName(QLatin1String(l.coluna)).Value());
}

} // namespace torka::registry
