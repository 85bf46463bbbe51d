#include "registry/entities/representatives/U_Entidade2_Representante.h"

#include "ui_U_Entidade2_Representante.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "registry/entities/EditoresPapel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/representatives/U_Entidade2_Cliente_Agente.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Detalhe.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torka::registry {

namespace {

// A text of this screen, in the active language (the module's catalog, i18n/).
QString T(const char* texto) { return QCoreApplication::translate("TF_Entidade2_Representante", texto); }

// The agent types in the radio group's order.
constexpr std::pair<const char*, const char*> kTiposAgente[] = {
    {"G", "Gerente"},   {"S", "Supervisor"}, {"V", "Vendedor"},      {"R", "Representante"},
    {"D", "Filial"},    {"P", "Suplente"},   {"T", "Promotor"},      {"M", "Demonstrador"},
    {"O", "Operador de Telemarketing"},      {"A", "Atendente"},
};

// A list's tab: where it is (a sub-tab of "Preferências" or a main tab), its caption and its
// grid's columns (field, caption).
struct AbaLista {
    Lista lista;
    bool preferencias;
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> colunas;
};
const std::vector<AbaLista>& AbasListas()
{
    static const std::vector<AbaLista> abas = {
        {Lista::Categorias, true, "Categoria Pedido",
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Código"}, {"DESCRICAO", "Nome"}, {"DESCRICAO_DEFAULT", "Padrão"}}},
        {Lista::Linhas, true, "Linhas",
         {{"AGENTE_PRINCIPAL", "Principal"}, {"CODIGO_LINHA", "Código"}, {"DESCRICAO_LINHA", "Descrição"},
          {"ACRESCIMO", "Acréscimo"}, {"DESCONTO", "Desconto"}, {"VALOR", "Verba Atual"}}},
        {Lista::TabelasPreco, true, "Tabelas de Preço",
         {{"NUMERO_TABELA", "Número"}, {"DESCRICAO", "Descrição"}, {"TIPO_PRECO", "Preço"}}},
        {Lista::CondicoesPagamento, true, "Condições de Pagamento",
         {{"CODIGO_CONDICAO_PAGAMENTO", "Código"}, {"DESCRICAO", "Descrição"}, {"QTD_PARCELAS", "Qtde. Parcelas"}}},
        {Lista::Regioes, true, "Regiões de Venda", {{"SEQUENCIAL_REGIAO_VENDA", "Região"}, {"NOME_REGIAO", "Descrição"}}},
        {Lista::Especies, true, "Espécie Pagamento",
         {{"ID_ESPECIE_COBRANCA", "Código"}, {"DESCRICAO", "Descrição"}, {"TIPO", "Tipo"}, {"PEDIDO_MINIMO", "Pedido Mínimo"}}},
        {Lista::Cotas, true, "Cotas",
         {{"CODIGO_COTA", "Código"}, {"DESCRICAO", "Descrição"}, {"DESCRICAO_ESPECIE", "Espécie"},
          {"DESCRICAO_VOLUME_GERAL", "Volume Geral de Vendas"}}},
        {Lista::Numeracao, true, "Numeração dos Pedidos",
         {{"SEQUENCIAL_GRUPO", "Lote"}, {"VALOR_LIMITE", "Limite"}, {"ULTIMO_PEDIDO", "Último Pedido"}}},
        {Lista::Equipe, false, "Equipe Vendas", {{"CODIGO_VENDEDOR", "Código"}, {"NOME_VENDEDOR", "Vendedor"}}},
        {Lista::Suplentes, false, "Suplente",
         {{"CODIGO_SUPLENTE", "Código"}, {"RAZAO_SOCIAL", "Suplente"}, {"DATA_INICIAL", "Data Inicial"},
          {"DATA_FINAL", "Data Final"}, {"FONE", "Telefone"}, {"FONE_CELULAR", "Celular"}, {"E_MAIL", "E-Mail"}}},
    };
    return abas;
}

// A read-only grid of the columns; with marca the first column is the editable check box of
// the row's mark.
ui::DBGrid* Grade(QWidget* pai, db::DataSource* ds, const std::vector<std::pair<const char*, const char*>>& colunas,
                  bool marca = false)
{
    auto* g = new ui::DBGrid(pai);
    std::vector<ui::GridColumn> c;
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn col;
        col.FieldName = QLatin1String(campo);
        col.Caption = T(titulo);
        col.ReadOnly = marca;
        c.push_back(col);
    }
    if (marca) {
        c.front().ReadOnly = false;
        c.front().CheckBox = true;
    }
    g->SetColumns(std::move(c));
    g->SetDataSource(ds);
    g->SetReadOnly(!marca);
    return g;
}

ui::SpeedButton* Botao(QWidget* pai, QLayout* layout, const QString& nome, const char* texto)
{
    auto* b = new ui::SpeedButton(pai);
    b->setObjectName(nome);
    b->SetCaption(T(texto));
    layout->addWidget(b);
    return b;
}

template <class Controle>
Controle* Campo(QWidget* pai, QFormLayout* form, db::DataSource* ds, const char* campo, const char* rotulo,
                bool somenteLeitura = false)
{
    auto* c = new Controle(pai);
    c->setObjectName(QStringLiteral("ed") + QLatin1String(campo));
    c->Bind(ds, QLatin1String(campo));
    if (somenteLeitura)
        c->SetReadOnly(true);
    form->addRow(T(rotulo), c);
    return c;
}

ui::DBCheckBox* Marca(QWidget* pai, QFormLayout* form, db::DataSource* ds, const char* campo, const char* texto)
{
    auto* c = new ui::DBCheckBox(pai);
    c->setObjectName(QStringLiteral("cb") + QLatin1String(campo));
    c->SetCaption(T(texto));
    c->ValueChecked = QStringLiteral("1");
    c->ValueUnchecked = QStringLiteral("0");
    c->Bind(ds, QLatin1String(campo));
    form->addRow(c);
    return c;
}

// The agent's code written into a search statement (a number of the database, not typed text).
// The searches of the agent's own code fields: the field, the statement (first column
// returned) and whether the button focuses its edit first.
struct BuscaCampo {
    const char* campo;
    const char* sql;
    bool focaEdit;
};
const BuscaCampo kBuscas[] = {
    {"ID_TIPO_COMISSAO", "SELECT ID_TIPO_COMISSAO, DESCRICAO FROM TORKA_FIN.TIPO_COMISSAO", true},
    {"ID_TIPO_FECHAMENTO_COMISSAO", "SELECT ID_TIPO_FECHAMENTO_COMISSAO, DESCRICAO FROM TORKA_FIN.TIPO_FECHAMENTO_COMISSAO",
     false},
    {"ID_TIPO_COMISSAO_EQUIPE",
     "SELECT ID_TIPO_COMISSAO, DESCRICAO, DECODE(COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', "
     "'Margem') METODO_APURACAO FROM TORKA_FIN.TIPO_COMISSAO",
     true},
    {"NUMERO_CONTA",
     "SELECT DISTINCT CONTA, CLASSIFICACAO, DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL WHERE "
     "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0 AND ATIVA = 1 ORDER BY CLASSIFICACAO",
     true},
    {"CODIGO_OBJETO_CUSTO", "SELECT CODIGO_OBJETO_CUSTO, DESCRICAO FROM TORKA_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO", true},
    {"CODIGO_GERENTE",
     "SELECT CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA FROM TORKA_FIN.REPRESENTANTE WHERE TIPO_AGENTE IN ('S', "
     "'G') ORDER BY RAZAO_SOCIAL",
     true},
};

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

QString ComCodigo(QString sql, double codigo, const Variant& setor)
{
    sql.replace(QStringLiteral(":CODIGO_REPRESENTANTE"), QString::number(codigo, 'f', 0));
    sql.replace(QStringLiteral(":SETOR"), setor.isNull() ? QStringLiteral("NULL") : QString::number(setor.AsFloat(), 'f', 0));
    return sql;
}

// The caption of the clients' tax-number column for the entity's legal form: the company's
// own names for foreign documents where its country is not Brazil.
QString TituloDocumento(const QString& forma)
{
    const bool brasil = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsInteger() == 55;
    const auto nome = [&](const char* coluna, const char* padrao) {
        const QString n = brasil ? QString() : RetornaConfiguracao(QLatin1String(coluna)).AsString();
        return n.isEmpty() ? T(padrao) : n;
    };
    if (forma.startsWith(u'E'))
        return T("NºDocumento");
    return forma.startsWith(u'F') ? nome("EXTERIOR_NOMENCLATURA_FISICA", "CPF") : nome("NOMENCLATURA_REGISTRO_EXTERIOR", "CNPJ");
}

} // namespace

TF_Entidade2_Representante::TF_Entidade2_Representante(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), agente(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_Representante tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Representante"));
    SetCaption(QStringLiteral("Agente"));
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    PageControl1 = tela.PageControl1;
    agente.mostra = [this](const registry::Recusa& r) { mostraRecusa(r); };
    agente.Abre();
    montaComissoes(PageControl1->AddPage(QStringLiteral("TabComissoes"), T("Comissões")));
    montaClientes(PageControl1->AddPage(QStringLiteral("TabClientes"), T("Clientes")),
                  PageControl1->AddPage(QStringLiteral("TabHistorico"), T("Histórico Bloqueio")));
    montaPreferencias(PageControl1->AddPage(QStringLiteral("TabPreferencias"), T("Preferências")));
    for (const AbaLista& a : AbasListas())
        if (!a.preferencias)
            montaLista(PageControl1->AddPage(QStringLiteral("Tab%1").arg(int(a.lista)), T(a.titulo)), a.lista);
    pesquisa = [](Lista lista, const QString& sql) {
        forms::PedidoPesquisa pedido{sql};
        pedido.ResultField = std::max(DescricaoDaLista(lista).colunaPesquisa, 1);
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    abreEditor = [this](TF_Entidade2_Representante_Detalhe& editor) { return editor.ShowModal(); };
    abreAdicionaCliente = [this] {
        TF_Entidade2_Representante_Adiciona_Cliente dialogo(this, agente);
        dialogo.ShowModal();
    };
    pesquisaCampo = [](const QString&, const QString& sql) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(forms::PedidoPesquisa{sql}) : Variant();
    };
    for (const BuscaCampo& b : kBuscas)
        poeBusca(b.campo, b.sql, b.focaEdit);
    OnCreate = nullptr;
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnShow = [this](QObject*) { aoMostrar(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
    agente.dsRepresentante.OnDataChange = [this](db::DataSource&, db::Field*) {
        B_Grava->setEnabled(editando());
        gbComissaoEquipe->setVisible(agente.EquipeVisivel());
    };
    ui::ConnectHandler(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        HabilitaControles(PageControl1, !SomenteConsulta &&
                                            entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0);
        regraBotoesClientes();
    });
    F_Entidade2_Representante = this;
}

TF_Entidade2_Representante::~TF_Entidade2_Representante()
{
    if (F_Entidade2_Representante == this)
        F_Entidade2_Representante = nullptr;
}

void TF_Entidade2_Representante::mostraRecusa(const registry::Recusa& r)
{
    MostraRecusa(r);
    if (!r.campo.isEmpty())
        if (auto* w = findChild<QWidget*>(QStringLiteral("ed") + r.campo))
            w->setFocus();
}

// A search button beside a code edit (F3 in the edit presses it while it is enabled): the
// chosen row's first column goes into the agent's field, then the edit's exit step runs.
void TF_Entidade2_Representante::poeBusca(const char* nome, const char* sql, bool focaEdit)
{
    const QString campo = QLatin1String(nome);
    auto* edit = findChild<ui::DBEdit*>(QStringLiteral("ed") + campo);
    auto* form = edit ? qobject_cast<QFormLayout*>(edit->parentWidget()->layout()) : nullptr;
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
    delete form->takeAt(form->indexOf(edit));
    auto* fila = new QHBoxLayout;
    fila->addWidget(edit);
    auto* botao = new ui::SpeedButton(edit->parentWidget());
    botao->setObjectName(QStringLiteral("sb") + campo);
    botao->SetCaption(QStringLiteral("..."));
    fila->addWidget(botao);
    form->setLayout(linha, QFormLayout::FieldRole, fila);
    botao->OnClick = [this, edit, campo, sql = QLatin1String(sql), focaEdit](QObject*) {
        if (focaEdit)
            edit->setFocus();
        const Variant escolhido = pesquisaCampo(campo, sql);
        if (escolhido.isNull())
            return;
        agente.Edita();
        agente.qryRepresentante.FieldByName(campo).SetValue(escolhido);
        if (edit->OnExit)
            edit->OnExit(edit);
    };
    edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && botao->isEnabled()) {
            tecla = 0;
            botao->Click();
        }
    };
}

bool TF_Entidade2_Representante::editando() const { return agente.EmEdicao(); }

void TF_Entidade2_Representante::montaComissoes(QWidget* aba)
{
    auto* form = new QFormLayout(aba);
    db::DataSource* ds = &agente.dsRepresentante;
    Campo<ui::DBEdit>(aba, form, ds, "ID_TIPO_COMISSAO", "Tipo Comissão")->OnExit = [this](QObject*) {
        if (auto r = agente.SaidaTipoComissao())
            mostraRecusa(*r);
    };
    Campo<ui::DBEdit>(aba, form, ds, "DESCRICAO_TIPO_COMISSAO", "", true);
    Campo<ui::DBEdit>(aba, form, ds, "ID_TIPO_FECHAMENTO_COMISSAO", "Tipo Fechamento Comissão")->OnExit =
        [this](QObject*) { agente.SaidaTipoFechamento(); };
    Campo<ui::DBEdit>(aba, form, ds, "DESC_TIPO_FECHAMENTO_COMISSAO", "", true);
    const std::pair<const char*, const char*> percentuais[] = {
        {"COMISSAO_FIXA", "Fixa"}, {"COMISSAO_VARIAVEL", "Variável"}, {"FATURAMENTO", "Faturamento"}, {"LIQUIDACAO", "Liquidação"}};
    for (const auto& [campo, rotulo] : percentuais)
        Campo<ui::DBEdit>(aba, form, ds, campo, rotulo, true);
    rgTipoAgente = new ui::DBRadioGroup(aba);
    rgTipoAgente->setObjectName(QStringLiteral("rgTipoAgente"));
    rgTipoAgente->SetCaption(T("Tipo do Agente"));
    QStringList itens;
    for (const auto& [valor, titulo] : kTiposAgente) {
        itens << T(titulo);
        rgTipoAgente->Values << QLatin1String(valor);
    }
    rgTipoAgente->SetItems(itens);
    form->addRow(rgTipoAgente);
    rgTipoAgente->OnClick = [this](QObject*) {
        const int i = rgTipoAgente->ItemIndex();
        if (i < 0)
            return;
        if (!agente.MudaTipoAgente(QLatin1String(kTiposAgente[i].first))) {
            const QString tipo = agente.qryRepresentante.FieldByName(QStringLiteral("TIPO_AGENTE")).AsString();
            rgTipoAgente->SetItemIndex(rgTipoAgente->Values.indexOf(tipo));
        }
        gbComissaoEquipe->setVisible(agente.EquipeVisivel());
    };
    Marca(aba, form, ds, "BLOQUEIO_AUTOMATICO", "Bloqueio automático para os Clientes");
    Marca(aba, form, ds, "VERIFICA_LIMITE_CREDITO", "Verifica Limite de Crédito");
    Campo<ui::DBEdit>(aba, form, ds, "DATA_ALTERACAO_TIPO_COMISSAO", "Data Alteração", true);
    Campo<ui::DBEdit>(aba, form, ds, "USUARIO_ALTERA_TIPO_COMISSAO", "Usuário Alteração", true);
    gbComissaoEquipe = new ui::GroupBox(aba);
    gbComissaoEquipe->setObjectName(QStringLiteral("gbComissaoEquipe"));
    auto* equipe = new QFormLayout(gbComissaoEquipe);
    Marca(gbComissaoEquipe, equipe, ds, "RECEBE_COMISSAO_EQUIPE", "Recebe Comissão por Equipe")->OnClick = [this](QObject* s) {
        const bool ligado = agente.HabilitaComissaoEquipe(static_cast<ui::DBCheckBox*>(s)->isChecked() ? 1 : 0);
        if (auto* w = findChild<QWidget*>(QStringLiteral("edID_TIPO_COMISSAO_EQUIPE")))
            w->setEnabled(ligado);
    };
    Campo<ui::DBEdit>(gbComissaoEquipe, equipe, ds, "ID_TIPO_COMISSAO_EQUIPE", "Tipo Comissão")->OnExit = [this](QObject*) {
        if (auto r = agente.SaidaTipoComissaoEquipe())
            mostraRecusa(*r);
    };
    Campo<ui::DBEdit>(gbComissaoEquipe, equipe, ds, "DESCRICAO_TIPO_COMISSAO_EQUIPE", "", true);
    auto* base = new ui::DBRadioGroup(gbComissaoEquipe);
    base->setObjectName(QStringLiteral("rgBaseComissaoSupervisor"));
    base->SetCaption(T("Base para o Cálculo"));
    base->SetItems({T("Valor Comissão Equipe"), T("Valor Liquidação Equipe")});
    base->Values = {QStringLiteral("C"), QStringLiteral("L")};
    base->Bind(ds, QStringLiteral("BASE_COMISSAO_SUPERVISOR"));
    equipe->addRow(base);
    form->addRow(gbComissaoEquipe);
    auto* faixas = Grade(aba, &agente.dsFaixas,
                         {{"TIPO", "Tipo"}, {"DESCRICAO", "Descrição"}, {"FAIXA_INICIAL", "De %"}, {"FAIXA_FINAL", "Até %"},
                          {"PREMIO", "Prêmio %"}});
    faixas->setObjectName(QStringLiteral("grdFaixas"));
    form->addRow(T("Critério para Comissão Variável"), faixas);
    auto* criterios = Grade(aba, &agente.dsCriterio,
                            {{"EMPRESA", "Empresa"}, {"CODIGO_ESPECIE", "Código Espécie"}, {"PERCENTUAL_PAGAMENTO", "% Pagamento"},
                             {"CODIGO_ENTIDADE", "Código Entidade"}, {"NOME", "Razão Social"}});
    criterios->setObjectName(QStringLiteral("grdCriterio"));
    form->addRow(T("Critério para Pagamento Comissão"), criterios);
    // The company's total of the current criterion, as the grid's percentages show it.
    Campo<ui::DBEdit>(aba, form, &agente.dsCriterio, "PERCENTUAL_TOTAL", "Percentual Total", true);
    auto* botoes = new QHBoxLayout;
    const auto editaCriterio = [this](bool novo) {
        if (novo) {
            if (!agente.NovoCriterio())
                return;
        } else {
            if (agente.qryCriterio.IsEmpty() || !agente.SalvaAntes())
                return;
            agente.qryCriterio.Edit();
        }
        TF_Entidade2_Representante_Detalhe::Ligacao ligacao;
        ligacao.ds = &agente.dsCriterio;
        ligacao.grava = [this] { return agente.GravaCriterio(); };
        ligacao.saida = [this](const QString& campo) -> std::optional<registry::Recusa> {
            agente.SaidaCriterio(campo);
            return std::nullopt;
        };
        TF_Entidade2_Representante_Detalhe editor(this, EditorAgente::Criterio, std::move(ligacao));
        if (abreEditor(editor) != ui::mrOk && agente.qryCriterio.State() != db::DataSetState::Browse)
            agente.qryCriterio.Cancel();
    };
    Botao(aba, botoes, QStringLiteral("B_AdicionaCriterio"), "Adiciona")->OnClick =
        [editaCriterio](QObject*) { editaCriterio(true); };
    Botao(aba, botoes, QStringLiteral("B_ModificaCriterio"), "Modifica")->OnClick =
        [editaCriterio](QObject*) { editaCriterio(false); };
    Botao(aba, botoes, QStringLiteral("B_ExcluiCriterio"), "Exclui")->OnClick = [this](QObject*) {
        if (ConfirmaPorDialogo(QStringLiteral("Deseja excluir registro?")))
            agente.ExcluiCriterio();
    };
    form->addRow(botoes);
}

void TF_Entidade2_Representante::montaClientes(QWidget* aba, QWidget* historico)
{
    auto* v = new QVBoxLayout(aba);
    auto* barra = new QHBoxLayout;
    B_AdicionaCliente = Botao(aba, barra, QStringLiteral("B_AdicionaCliente"), "Adiciona");
    B_ExcluiCliente = Botao(aba, barra, QStringLiteral("B_ExcluiCliente"), "Exclui");
    B_AtivaCliente = Botao(aba, barra, QStringLiteral("B_AtivaCliente"), "Ativa");
    const std::pair<const char*, int> marcas[] = {{"Selecionar Todos", 1}, {"Desmarcar Todos", 0}, {"Inverter Seleção", 2}};
    for (const auto& [dica, modo] : marcas) {
        auto* b = Botao(aba, barra, QStringLiteral("B_Marca%1").arg(modo), "");
        b->setToolTip(T(dica));
        b->OnClick = [this, m = modo](QObject*) { clientes.MarcaClientes(m); };
    }
    auto* ativo = new QRadioButton(T("Ativo"), aba);
    ativo->setObjectName(QStringLiteral("rbAtivo"));
    ativo->setChecked(true);
    auto* excluido = new QRadioButton(T("Excluído"), aba);
    excluido->setObjectName(QStringLiteral("rbExcluido"));
    barra->addWidget(ativo);
    barra->addWidget(excluido);
    v->addLayout(barra);
    auto* grade = Grade(aba, &clientes.dsClientes,
                        {{"SELECAO", ""}, {"CODIGO_CLIENTE", "Código"}, {"CGC", "CNPJ"}, {"DESCRICAO_CIDADE", "Cidade"},
                         {"NOME_FANTAZIA", "Fantasia"}, {"FONE", "Telefone"}, {"E_MAIL", "E-Mail"}, {"ENDERECO", "Endereço"},
                         {"BAIRRO", "Bairro"}, {"CEP", "CEP"}},
                        true);
    grade->setObjectName(QStringLiteral("grdClientes"));
    grade->OnDrawColumnCell = [this, grade](QObject*, ui::DrawCellArgs& a) {
        const bool marca = a.Field && a.Field->FieldName() == u"SELECAO";
        if (marca || !clientes.NaoAtualizado(grade->Model()->DatasetRow(a.Row))) {
            a.Handled = false;
            return;
        }
        a.Painter->fillRect(a.Rect, (a.State & ui::gdSelected) ? grade->palette().highlight() : grade->palette().base());
        a.Painter->setPen(QColor(Qt::red));
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, a.Text);
    };
    v->addWidget(grade);
    auto* legenda = new ui::GroupBox(aba);
    legenda->setObjectName(QStringLiteral("gbLegenda"));
    legenda->SetCaption(T("Legenda"));
    auto* marca = new ui::Label(legenda);
    marca->setObjectName(QStringLiteral("lbNaoAtualizado"));
    marca->setText(T("Não Atualizado"));
    marca->setStyleSheet(QStringLiteral("color: red"));
    (new QHBoxLayout(legenda))->addWidget(marca);
    v->addWidget(legenda);
    ui::ConnectHandler(ativo, &QRadioButton::toggled, this, [this](bool ligado) {
        clientes.Abre(!ligado);
        regraBotoesClientes();
    });
    B_AdicionaCliente->OnClick = [this](QObject*) {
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
    h->addWidget(Grade(historico, &clientes.dsHistorico,
                       {{"DATA", "Data"}, {"MOTIVO", "Motivo"}, {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}}));
}

void TF_Entidade2_Representante::montaPreferencias(QWidget* aba)
{
    auto* form = new QFormLayout(aba);
    db::DataSource* ds = &agente.dsRepresentante;
    auto* padrao = new ui::DBRadioGroup(aba);
    padrao->setObjectName(QStringLiteral("rgVendaPadrao"));
    padrao->SetItems({QString(), QString(), QString()});
    padrao->Values = {QStringLiteral("BA"), QStringLiteral("TE"), QStringLiteral("VI")};
    padrao->Bind(ds, QStringLiteral("VENDA_PADRAO"));
    form->addRow(T("Padrão"), padrao);
    Marca(aba, form, ds, "VENDA_BALCAO", "Balcão");
    Marca(aba, form, ds, "VENDA_TELEFONE", "Telefone");
    Marca(aba, form, ds, "VENDA_VISITA", "Visita");
    Marca(aba, form, ds, "DESCONTO_PROMOCIONAL", "Promocional");
    rgAgrupamento = new ui::RadioGroup(aba);
    rgAgrupamento->setObjectName(QStringLiteral("rgAgrupamento"));
    rgAgrupamento->SetCaption(T("Tipo de Agente"));
    rgAgrupamento->SetItems({T("Atacado"), T("Varejo")});
    rgAgrupamento->OnClick = [this](QObject*) { agente.GravaAgrupamento(rgAgrupamento->ItemIndex()); };
    form->addRow(rgAgrupamento);
    Campo<ui::DBEdit>(aba, form, ds, "PERCENTUAL_LIMITE_PEDIDO", "% Máx. Item");
    Campo<ui::DBEdit>(aba, form, ds, "NUMERO_CONTA", "Conta Contábil")->OnExit = [this](QObject*) { agente.SaidaConta(); };
    Campo<ui::DBEdit>(aba, form, ds, "DESCRICAO_CONTA", "", true);
    Campo<ui::DBEdit>(aba, form, ds, "CODIGO_OBJETO_CUSTO", "Obj.")->OnExit = [this](QObject*) { agente.SaidaObjetoCusto(); };
    Campo<ui::DBEdit>(aba, form, ds, "DESCRICAO_OBJ_CUSTO", "", true);
    // The handheld password is typed, never shown: it is stored as its hash when the edit is left.
    edSenhaPocket = new ui::Edit(aba);
    edSenhaPocket->setObjectName(QStringLiteral("edSenhaPocket"));
    edSenhaPocket->setEchoMode(QLineEdit::Password);
    edSenhaPocket->OnExit = [this](QObject*) {
        if (!edSenhaPocket->text().isEmpty()) {
            agente.DefineSenhaPocket(edSenhaPocket->text());
            edSenhaPocket->clear();
        }
    };
    form->addRow(T("Senha Pocket"), edSenhaPocket);
    Marca(aba, form, ds, "ABATIMENTO_AUTOMATICO_TIT", "Abatimento Automático");
    auto* cobranca = new ui::DBRadioGroup(aba);
    cobranca->setObjectName(QStringLiteral("rgAcessarCobranca"));
    cobranca->SetCaption(T("Cobrança"));
    cobranca->SetItems({T("Permitir"), T("Não permitir")});
    cobranca->Values = {QStringLiteral("1"), QStringLiteral("0")};
    cobranca->Bind(ds, QStringLiteral("ACESSAR_COBRANCA"));
    form->addRow(cobranca);
    Marca(aba, form, ds, "PARTICIPA_CAMPANHA_VENDA", "Participa Campanha Venda");
    auto* sub = new ui::PageControl(aba);
    sub->setObjectName(QStringLiteral("PageControlListas"));
    for (const AbaLista& a : AbasListas())
        if (a.preferencias)
            montaLista(sub->AddPage(QStringLiteral("Tab%1").arg(int(a.lista)), T(a.titulo)), a.lista);
    form->addRow(sub);
}

QWidget* TF_Entidade2_Representante::montaLista(QWidget* aba, Lista lista)
{
    const AbaLista* desc = nullptr;
    for (const AbaLista& a : AbasListas())
        if (a.lista == lista)
            desc = &a;
    ListaRepresentante& l = listas[lista];
    auto* v = new QVBoxLayout(aba);
    auto* barra = new QHBoxLayout;
    const QString n = QString::number(int(lista));
    std::array<ui::SpeedButton*, 4> b{};
    b[0] = Botao(aba, barra, QStringLiteral("B_Adiciona") + n, "Adiciona");
    b[1] = Botao(aba, barra, QStringLiteral("B_Exclui") + n, "Exclui");
    if (*l.descricao.fonte)
        b[2] = Botao(aba, barra, QStringLiteral("B_AdicionaTodas") + n, "Adicionar Todas");
    const std::optional<EditorAgente> editor = EditorDaLista(lista);
    if (editor)
        b[3] = Botao(aba, barra, QStringLiteral("B_Modifica") + n, "Modifica");
    v->addLayout(barra);
    auto* grade = Grade(aba, &l.ds, desc->colunas);
    grade->setObjectName(QStringLiteral("grdLista") + n);
    grade->SetReadOnly(lista != Lista::Numeracao);
    v->addWidget(grade);
    b[0]->OnClick = [this, &l, lista](QObject*) {
        // The numbering row is typed in its grid and written with the agent.
        if (lista == Lista::Numeracao) {
            l.Novo();
            return;
        }
        if (agente.Codigo() == 0 && !agente.SalvaAntes())
            return;
        const Variant escolhido = pesquisa(lista, ComCodigo(QLatin1String(l.descricao.pesquisa), agente.Codigo(), l.setor));
        l.AdicionaEscolhido(escolhido);
    };
    b[1]->OnClick = [&l](QObject*) { l.Exclui(); };
    if (b[3])
        b[3]->OnClick = [this, &l, lista, e = *editor](QObject*) {
            if (l.query.IsEmpty())
                return;
            l.query.Edit();
            TF_Entidade2_Representante_Detalhe::Ligacao ligacao;
            ligacao.ds = &l.ds;
            ligacao.grava = [&l] { return l.Grava(); };
            ligacao.saida = [&l](const QString& campo) { return l.SaidaCodigo(campo); };
            ligacao.pesquisa = [this, &l, lista](const QString& campo) {
                const bool regioes = lista == Lista::Regioes;
                if (regioes && campo == u"SEQUENCIAL_SETOR_VENDA")
                    return pesquisa(lista, ComCodigo(QLatin1String(kBuscaSetor), agente.Codigo(), Variant()));
                if (campo != QLatin1String(l.descricao.escolhido))
                    return Variant();
                // A region is searched among those of the row's sector.
                const Variant setor = regioes ? l.query.FieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA")).Value() : l.setor;
                return pesquisa(lista, ComCodigo(QLatin1String(l.descricao.pesquisa), agente.Codigo(), setor));
            };
            TF_Entidade2_Representante_Detalhe dialogo(this, e, std::move(ligacao));
            if (abreEditor(dialogo) != ui::mrOk && l.query.State() != db::DataSetState::Browse)
                l.query.Cancel();
            if (lista == Lista::Regioes)
                listas.Abre();
        };
    if (b[2])
        b[2]->OnClick = [this, &l, lista](QObject*) {
            l.AdicionaTodas();
            if (lista == Lista::Regioes)
                listas.Abre();
        };
    if (lista == Lista::Equipe) {
        auto* gerente = new QFormLayout;
        auto* codigo = Campo<ui::DBEdit>(aba, gerente, &agente.dsRepresentante, "CODIGO_GERENTE", "Gerente");
        lbGerente = new ui::Label(aba);
        lbGerente->setObjectName(QStringLiteral("lbGerente"));
        gerente->addRow(QString(), lbGerente);
        codigo->OnExit = [this](QObject*) { lbGerente->setText(agente.NomeGerente()); };
        v->addLayout(gerente);
    }
    // A click on a column title re-sorts these lists by the column.
    const Lista ordenaveis[] = {Lista::Categorias, Lista::Linhas, Lista::TabelasPreco, Lista::CondicoesPagamento,
                                Lista::Especies,   Lista::Cotas,  Lista::Equipe};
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
        for (int i = 0; i < 2; ++i) {
            ui::MenuItem* item = menu->Add(QLatin1String(itens[i].first) + QStringLiteral("1"), T(itens[i].first), itens[i].second);
            item->OnClick = [botao = b[i]](QObject*) {
                if (botao->isEnabled())
                    botao->Click();
            };
        }
        menu->AttachTo(grade);
    }
    botoesLista[lista] = b;
    return aba;
}

void TF_Entidade2_Representante::aoMostrar()
{
    agente.Abre();
    clientes.Abre(false);
    listas.Abre();
    const QString ramo = RetornaRamoAtividade(RetornaEmpresa().AsFloat());
    if (auto* equipe = findChild<ui::TabSheet*>(QStringLiteral("Tab%1").arg(int(Lista::Equipe))))
        equipe->SetTabVisible(ramo == u"AGRI");
    if (auto* cotas = findChild<ui::TabSheet*>(QStringLiteral("Tab%1").arg(int(Lista::Cotas))))
        cotas->SetTabVisible(ramo == u"OUTR");
    rgAgrupamento->SetItemIndex(std::max(agente.Agrupamento(), 0));
    if (agente.qryRepresentante.IsEmpty())
        rgTipoAgente->SetItemIndex(3);
    gbComissaoEquipe->setVisible(agente.EquipeVisivel() || rgTipoAgente->ItemIndex() <= 1);
    const bool ativa =
        !SomenteConsulta && entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    if (auto* grade = findChild<ui::DBGrid*>(QStringLiteral("grdClientes")))
        grade->SetColumnCaption(2, TituloDocumento(entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString()));
    if (auto* limite = findChild<QWidget*>(QStringLiteral("edPERCENTUAL_LIMITE_PEDIDO")))
        limite->setVisible(!RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("1"), QStringLiteral("USERNAME"),
                                         QStringLiteral("VISUALIZA_PERC_LIMITE_PEDIDO = 1"), Variant(RetornaUsuario()))
                                 .isNull());
    lbGerente->setText(agente.NomeGerente());
    HabilitaControles(this, ativa);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
    regraBotoesClientes();
}

void TF_Entidade2_Representante::regraBotoesClientes()
{
    const bool removidos = clientes.Removidos();
    B_AdicionaCliente->setEnabled(!SomenteConsulta && !removidos);
    B_ExcluiCliente->setEnabled(!SomenteConsulta && !removidos);
    B_AtivaCliente->setEnabled(!SomenteConsulta && clientes.AtivaHabilitado());
}

bool TF_Entidade2_Representante::gravaNumeracao()
{
    ListaRepresentante& n = listas[Lista::Numeracao];
    const db::DataSetState s = n.query.State();
    return (s != db::DataSetState::Edit && s != db::DataSetState::Insert) || n.Grava();
}

void TF_Entidade2_Representante::Grava()
{
    ExecutaOnExit();
    if (gravaNumeracao() && agente.EmEdicao() && agente.GravaRepresentante())
        SetModalResult(ui::mrOk);
}

void TF_Entidade2_Representante::aoFechar(bool& podeFechar)
{
    if (!gravaNumeracao()) {
        podeFechar = false;
        return;
    }
    if (editando() && ModalResult() != ui::mrOk) {
        switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                               ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::mrYes:
            if (!agente.GravaRepresentante()) {
                podeFechar = false;
                return;
            }
            break;
        case ui::mrNo:
            agente.qryRepresentante.Cancel();
            break;
        default:
            podeFechar = false;
            return;
        }
    }
    if (auto r = agente.VerificaFechamento()) {
        MostraRecusa(*r);
        podeFechar = false;
    }
}

void RegistraEditorRepresentante()
{
    RegistraEditorPapel(Papel::Representante,
                        [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Representante, e); });
    RegistraEditorAgenteCliente();
    EditoresAgentes.mostraAgente = &MostraAgenteDoCliente;
}

void MostraAgenteDoCliente(double idEntidadeAgente)
{
    TF_Entidade2_Detalhe* entidade = F_Entidade2_Detalhe;
    if (!entidade)
        return;
    const double cliente = entidade->qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    const auto volta = [entidade, cliente] { entidade->PreparaDetalhe(cliente, false); };
    try {
        entidade->PreparaDetalhe(idEntidadeAgente, false);
        ui::CreateForm(F_Entidade2_Representante, nullptr, *entidade);
        struct Libera {
            ~Libera() { ui::FreeAndNil(F_Entidade2_Representante); }
        } libera;
        F_Entidade2_Representante->SomenteConsulta = true;
        HabilitaControles(F_Entidade2_Representante, false);
        F_Entidade2_Representante->B_Sair->setEnabled(true);
        F_Entidade2_Representante->ShowModal();
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Representante.cpp"
