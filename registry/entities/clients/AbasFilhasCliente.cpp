/*
 * Builds the client form's child tabs from one static table, in which a row gives a list, its
 * columns and its actions as functions of the shared rules object. The constructor turns the rows
 * into AbaFilhaCliente widgets, binds grids and buttons, then wires the grid menus and the
 * sections' own keys. A button click passes through executa, which handles errors; adding and the
 * tab's extra buttons also pass through clienteGravado, which first saves a client still being
 * edited. Abre loads the lists by the code in the client query, so that query must be open by
 * then.
 */
#include "registry/entities/clients/AbasFilhasCliente.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_CND.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/entities/clients/details/U_Entidade2_ClienteCateg.h"
#include "registry/entities/clients/details/MenuGrade.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"
#include "registry/entities/clients/details/TabelasFilhas.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "registry/entities/clients/details/U_Entidade2ClienteContaCategoria.h"
#include "registry/entities/clients/details/U_Entidade2_ClienteLinha.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torka::registry {

namespace {

using Regras = RegrasFilhasCliente;

// A button of a tab after the three: its caption and action.
struct BotaoExtra {
    const char* nome;
    const char* texto;
    // A plain function pointer: the table's lambdas can capture nothing and reach their list
    // through the Regras they receive.
    void (*acao)(Regras&);
};

// A child tab: its name and caption, its list, the grid's columns, how a row is added, written
// and deleted (the list's rules), and its own buttons.
struct AbaDescrita {
    const char* nome;
    const char* titulo;
    // Picks the list out of the Regras passed in, so the shared static table holds no reference to
    // one form's data.
    FilhaCliente& (*lista)(Regras&);
    std::vector<ui::GridColumn> colunas;
    void (*adiciona)(Regras&);
    // A null action hides its button. A null grava also makes the grid read only, since nothing
    // could then write what is typed.
    void (*grava)(Regras&);
    void (*exclui)(Regras&);
    std::vector<BotaoExtra> extras = {};
};

// A column; a looked-up description is shown, never typed.
ui::GridColumn C(const char* campo, const char* titulo, int largura, bool somenteLeitura = false)
{
    ui::GridColumn c = ui::GridColumn::Of(campo, titulo, largura);
    c.ReadOnly = somenteLeitura;
    return c;
}

void Novo(FilhaCliente& lista)
{
    if (!campos::EmEdicao(lista.q))
        lista.Novo();
}

// The price tables are the client type's while it uses the standard table: the warning, and
// false.
bool TabelaPadraoDoTipo(Regras& r)
{
    // Reads the type's flag, code and description from the joined columns of the client query, so
    // the answer is as of that query's last load. A client without a type gets "0" from the NVL in
    // Selecao, which compares as false.
    const db::Query& cliente = r.cliente.qryCliente;
    const auto campo = [&cliente](const char* nome) { return cliente.FieldByName(QLatin1String(nome)).AsString(); };
    if (auto recusa = TabelasPrecoCliente::TipoUsaTabelaPadrao(campo("UTILIZA_TABELA_PRECO_PADRAO") == u"1",
                                                               campo("CODIGO_TIPO_CLIENTE"), campo("DESCRICAO_TIPO_CLIENTE"))) {
        MostraRecusa(*recusa);
        return false;
    }
    return true;
}

// "Adiciona" of the price tables: the tables the client may still take (the company's only
// with TABELA_PRECO_DESCENTRALIZADA), the chosen one added.
void AdicionaTabelaPreco(Regras& r)
{
    // Checked before the search opens, so the user is not asked to choose a table that would then
    // be refused.
    if (!TabelaPadraoDoTipo(r))
        return;
    // Read again at each click, for the current company. The same answer goes to the search and to
    // Adiciona, so both work on the same set of tables; a null result from the search adds
    // nothing.
    const bool descentralizada = RetornaCampo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"),
                                              QStringLiteral("CODIGO_EMPRESA"), {}, RetornaEmpresa())
                                     .AsInteger() == 1;
    const Variant numero = Pesquisa(nullptr, {r.tabelasPreco.Pesquisa(descentralizada), {}, 1, PesquisaCodigo::Dialogo::Global5});
    if (!numero.isNull())
        r.tabelasPreco.Adiciona(numero, descentralizada);
}

const std::vector<AbaDescrita>& Abas()
{
    // Built once, at the first call, and shared by later ones; the order of the rows is the order
    // of the tabs. Two names carry meaning elsewhere: the constructor looks up "tsSecoes", and
    // finds the button for a double click by the prefix "B_Modifica". The detail dialogs are
    // temporaries destroyed at the end of their statement, so Adiciona and Modifica must be
    // finished with them when they return.
    static const std::vector<AbaDescrita> abas{
        {"tsBloqueios", "Bloqueios", [](Regras& r) -> FilhaCliente& { return r.bloqueios; },
         {C("DATA", "Data", 110, true), C("MOTIVO", "Motivo", 280, true), C("DESC_TIPO", "Tipo", 90, true),
          C("USUARIO", "Usuário", 80, true)},
         nullptr, nullptr, nullptr},
        {"tsOcorrencias", "Ocorrências", [](Regras& r) -> FilhaCliente& { return r.ocorrencias.lista; },
         {C("DATA", "Data", 80), C("HISTORICO_REDUZIDO", "Histórico", 260), C("DESC_TIPO_CONSULTA", "Consulta", 100),
          C("DESC_MOTIVO_OCORRENCIA", "Motivo", 120), C("NOME_ARQUIVO", "Arquivo", 120), C("USUARIO", "Usuário", 80)},
         [](Regras& r) { TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(nullptr, r.ocorrencias).Adiciona(); },
         nullptr, [](Regras& r) { r.ocorrencias.Exclui(); },
         {{"B_ModificaOcorrencia", "Modifica",
           [](Regras& r) { TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(nullptr, r.ocorrencias).Modifica(); }},
          {"B_AbreOcorrencia", "Abrir", [](Regras& r) { r.ocorrencias.AbreAnexo(); }}}},
        {"tsEspeciesCobranca", "Espécies de Cobrança", [](Regras& r) -> FilhaCliente& { return r.especies.lista; },
         {C("ID_ESPECIE_COBRANCA", "Espécie", 60), C("DESCRICAO_ESPECIE_COBRANCA", "Descrição", 200, true),
          C("TIPO_COBRANCA", "Tipo", 90, true), C("PADRAO", "Padrão", 50)},
         [](Regras& r) { TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(nullptr, r.especies).Adiciona(); }, nullptr,
         [](Regras& r) { r.especies.Exclui(); },
         {{"B_ModificaEspecie", "Modifica",
           [](Regras& r) { TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(nullptr, r.especies).Modifica(); }}}},
        {"tsInstrucoes", "Instruções", [](Regras& r) -> FilhaCliente& { return r.instrucoes.lista; },
         {C("CODIGO_INSTRUCAO_COBRANCA", "Instrução", 60), C("DESCRICAO", "Descrição", 220, true),
          C("COMPLEMENTO", "Complemento", 160)},
         [](Regras& r) { TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(nullptr, r.instrucoes).Adiciona(); }, nullptr,
         [](Regras& r) { r.instrucoes.Exclui(); },
         {{"B_ModificaInstrucao", "Modifica",
           [](Regras& r) { TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(nullptr, r.instrucoes).Modifica(); }}}},
        // The links are added and changed in the agents' link editor; the grid only shows them.
        {"tsAgentes", "Agentes", [](Regras& r) -> FilhaCliente& { return r.agentes.lista; },
         {C("CODIGO_REPRESENTANTE", "Código", 60), C("FANTASIA", "Fantasia", 200), C("ROTA_VISITA", "Rota", 60),
          C("SEQUENCIA_VISITA", "Seq. Visita", 60), C("DESCRICAO_PERIODICIDADE", "Periodicidade", 90),
          C("DESC_DIA_VISITA", "Dia Semana", 80), C("DESC_DIA_VISITA2", "Dia Semana 2", 80)},
         [](Regras& r) { r.agentes.Edita(true); }, nullptr, [](Regras& r) { r.agentes.Exclui(); },
         {{"B_ModificaAgente", "Modifica", [](Regras& r) { r.agentes.Edita(false); }},
          {"B_DetalhesAgente", "Detalhes", [](Regras& r) { r.agentes.MostraAgente(); }}}},
        {"tsContasEmpresa", "Contas por Empresa", [](Regras& r) -> FilhaCliente& { return r.contasEmpresa.lista; },
         {C("CODIGO_EMPRESA", "Empresa", 60), C("RAZAO_SOCIAL_EMPRESA", "Razão Social", 200, true),
          C("CODIGO_CONTA_CONTABIL", "Conta", 80), C("DESCRICAO_CONTA", "Descrição", 200, true)},
         nullptr, [](Regras& r) { r.contasEmpresa.Grava(); }, [](Regras& r) { r.contasEmpresa.Exclui(); }},
        {"tsContasCategoria", "Contas por Categoria", [](Regras& r) -> FilhaCliente& { return r.contasCategoria.lista; },
         {C("SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 60), C("DESC_CATEGORIA", "Descrição", 160, true),
          C("CODIGO_EMPRESA", "Empresa", 60), C("CODIGO_CONTA_CONTABIL", "Conta", 80),
          C("DESC_CONTA_CONTABIL", "Descrição Conta", 160, true), C("ID_HISTORICO", "Histórico", 60)},
         [](Regras& r) { TF_Entidade2ClienteContaCategoria(nullptr, r.contasCategoria).Adiciona(); }, nullptr,
         [](Regras& r) { r.contasCategoria.Exclui(); },
         {{"B_ModificaContaCategoria", "Modifica",
           [](Regras& r) { TF_Entidade2ClienteContaCategoria(nullptr, r.contasCategoria).Modifica(); }}}},
        {"tsCategorias", "Categorias", [](Regras& r) -> FilhaCliente& { return r.categorias.lista; },
         {C("SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 60), C("DESCRICAO", "Descrição", 220),
          C("DESCRICAO_DEFAULT", "Padrão", 50)},
         [](Regras& r) { TF_Entidade2_ClienteCateg(nullptr, r.categorias).Adiciona(); }, nullptr,
         [](Regras& r) { r.categorias.Exclui(); },
         {{"B_ModificaCategoria", "Modifica",
           [](Regras& r) { TF_Entidade2_ClienteCateg(nullptr, r.categorias).Modifica(); }}}},
        {"tsTabelasPreco", "Tabelas de Preço", [](Regras& r) -> FilhaCliente& { return r.tabelasPreco.lista; },
         {C("NUMERO_TABELA", "Tabela", 60, true), C("DESCRICAO", "Descrição", 220, true), C("PADRAO", "Padrão", 50, true)},
         [](Regras& r) { AdicionaTabelaPreco(r); }, nullptr,
         [](Regras& r) {
             // Deleting has the same condition as adding: while the type's standard table applies,
             // the client's own tables are not changed here.
             if (TabelaPadraoDoTipo(r))
                 r.tabelasPreco.Exclui();
         },
         {{"B_PadraoTabela", "Padrão", [](Regras& r) {
               // Toggles the current row: with PADRAO 1 it passes false and takes the mark away,
               // with 0 it passes true and sets it.
               r.tabelasPreco.MarcaPadrao(r.tabelasPreco.lista.q.FieldByName(QStringLiteral("PADRAO")).AsInteger() != 1);
           }}}},
        {"tsSecoes", "Seções", [](Regras& r) -> FilhaCliente& { return r.secoes.lista; },
         {C("ID_SECAO_COMERCIAL", "Seção", 60), C("DESCRICAO_SECAO", "Descrição", 200, true),
          C("NUMERO_TABELA", "Tabela Preço", 80), C("DESCRICAO_TABELA", "Descrição", 200, true)},
         [](Regras& r) { r.secoes.Adiciona(); },
         [](Regras& r) {
             // Runs the exit rules of both looked-up columns before the write, whichever column
             // the cursor is in, so the write does not depend on the grid having reported a column
             // exit first.
             r.secoes.SecaoSaida();
             r.secoes.TabelaSaida();
             r.secoes.lista.Grava();
         },
         [](Regras& r) { r.secoes.Exclui(); }},
        {"tsEtiquetas", "Etiquetas", [](Regras& r) -> FilhaCliente& { return r.etiquetas.lista; },
         {C("ID_LAYOUT_EXP", "Layout", 60, true), C("DESCRICAO", "Descrição", 260, true)},
         [](Regras& r) {
             // Null means that no layout was chosen, and the list stays as it is.
             const Variant layout = Pesquisa(nullptr, {r.etiquetas.Pesquisa()});
             if (!layout.isNull())
                 r.etiquetas.Adiciona(layout);
         },
         nullptr, [](Regras& r) { r.etiquetas.Exclui(); }},
        {"tsLinhas", "Linhas", [](Regras& r) -> FilhaCliente& { return r.linhas.lista; },
         {C("CODIGO_LINHA", "Linha", 60), C("DESCRICAO", "Descrição", 200, true),
          C("LIMITE_DATA_PRODUCAO", "Limite Produção", 90), C("SIF_BLOQUEADO", "SIF Bloqueados", 160, true)},
         [](Regras& r) { TF_Entidade2_ClienteLinha(nullptr, r.linhas).Adiciona(); }, nullptr,
         [](Regras& r) { r.linhas.Exclui(); },
         {{"B_ModificaLinha", "Modifica", [](Regras& r) { TF_Entidade2_ClienteLinha(nullptr, r.linhas).Modifica(); }}}},
        {"tsCnae", "CNAE", [](Regras& r) -> FilhaCliente& { return r.cnaes.lista; },
         {C("CODIGO_CNAE", "CNAE", 80, true), C("DESCRICAO", "Descrição", 260, true)},
         [](Regras& r) {
             const Variant codigo = Pesquisa(nullptr, {r.cnaes.Pesquisa(), {}, 1, PesquisaCodigo::Dialogo::Global5});
             if (!codigo.isNull())
                 r.cnaes.Adiciona(codigo.AsString());
         },
         nullptr, [](Regras& r) { r.cnaes.Exclui(); }},
        {"tsContatos", "Contatos", [](Regras& r) -> FilhaCliente& { return r.contatos.lista; },
         {C("NOME", "Nome", 200), C("TELEFONE", "Telefone", 100), C("E_MAIL", "E-mail", 180),
          C("DATA_ANIVERSARIO", "Aniversário", 80)},
         [](Regras& r) { r.contatos.Adiciona(); }, [](Regras& r) { r.contatos.lista.Grava(); },
         [](Regras& r) { r.contatos.Exclui(); }},
        {"tsCnd", "CND", [](Regras& r) -> FilhaCliente& { return r.cnds.lista; },
         {C("NUMERO", "Número", 100), C("PROTOCOLO", "Protocolo", 120), C("DATA_VALIDADE", "Validade", 80)},
         [](Regras& r) { TF_Entidade2_Cliente_CND(nullptr, r.cnds).Adiciona(); }, nullptr,
         [](Regras& r) { r.cnds.Exclui(); },
         {{"B_ModificaCnd", "Modifica", [](Regras& r) {
               // An empty list has no current row to change, so the dialog is not even created.
               if (!r.cnds.lista.q.IsEmpty())
                   TF_Entidade2_Cliente_CND(nullptr, r.cnds).Modifica();
           }}}},
        {"tsAnexos", "Anexos", [](Regras& r) -> FilhaCliente& { return r.anexos.lista; },
         {C("OBSERVACAO", "Observação", 240), C("NOME_ANEXO", "Arquivo", 160, true), C("DATA", "Data", 80, true),
          C("USUARIO", "Usuário", 80, true)},
         [](Regras& r) { TF_Entidade2_Cliente_Anexo_Detalhe(nullptr, r.anexos).Adiciona(); }, nullptr,
         [](Regras& r) { r.anexos.Exclui(); },
         {{"B_ModificaAnexo", "Modifica", [](Regras& r) { TF_Entidade2_Cliente_Anexo_Detalhe(nullptr, r.anexos).Modifica(); }},
          {"B_AbreAnexo", "Abrir", [](Regras& r) { r.anexos.Abre(); }}}},
    };
    return abas;
}

// The parent widget owns the button, so the pointer returned is not to be deleted. Buttons stand
// in the row in the order of the calls.
ui::SpeedButton* Botao(QWidget* pai, QHBoxLayout* linha, const char* nome, const QString& texto)
{
    auto* b = new ui::SpeedButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    linha->addWidget(b);
    return b;
}

} // namespace

RegrasFilhasCliente::RegrasFilhasCliente(CadastroCliente& c)
    : cliente(c), ocorrencias(c.entidade), especies(c.entidade), instrucoes(c.entidade), agentes(c.entidade),
      contasEmpresa(c.entidade), contasCategoria(c.entidade), categorias(c.entidade), tabelasPreco(c.entidade),
      secoes(c.entidade), etiquetas(c.entidade), linhas(c.entidade), cnaes(c), contatos(c.entidade), cnds(c.entidade), anexos(c.entidade),
      bloqueios(c.entidade, tabelas::Bloqueios)
{
    // The region is read when the agents' list asks for it, not now, so it follows what the form
    // holds at that moment. The function keeps a reference to the client editor, which must
    // outlive this object.
    agentes.regiao = [&c] { return c.qryCliente.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).Value(); };
}

AbaFilhaCliente::AbaFilhaCliente(QWidget* parent, FilhaCliente& l) : QWidget(parent), lista(l)
{
    auto* coluna = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    coluna->addLayout(botoes);
    B_Adiciona = Botao(this, botoes, "B_Adiciona", QStringLiteral("Adiciona"));
    B_Grava = Botao(this, botoes, "B_Grava", QStringLiteral("Grava"));
    B_Exclui = Botao(this, botoes, "B_Exclui", QStringLiteral("Exclui"));
    grade = new ui::DBGrid(this);
    grade->setObjectName(QStringLiteral("grade"));
    // The data source is a member of the list, not of the tab, so the list must exist for as long
    // as the grid uses it.
    grade->SetDataSource(&lista.ds);
    coluna->addWidget(grade);
    // The stretch closes the row of the three standard buttons. Extra buttons are appended later,
    // so they come after it, at the far end of the row.
    botoes->addStretch();
}

AbasFilhasCliente::AbasFilhasCliente(QWidget& tela, ui::PageControl* paginas, CadastroCliente& cliente,
                                     std::function<bool()> gravaCliente)
    : regras(cliente), tela_(tela), cliente_(cliente), gravaCliente_(std::move(gravaCliente))
{
    // The handlers set below capture this, so the object must stay at its address for as long as
    // the tabs can be clicked.
    for (const AbaDescrita& d : Abas()) {
        auto* aba = new AbaFilhaCliente(paginas, d.lista(regras));
        aba->setObjectName(QLatin1String(d.nome));
        aba->grade->SetColumns(d.colunas);
        // A list whose rows come only from its own buttons is not typed in.
        aba->grade->SetReadOnly(!d.grava);
        // Shows the button only when there is an action, and makes a click run it under executa.
        // With precisaCliente the action runs only if clienteGravado says yes; Grava and Exclui
        // pass false and act on the list as it stands.
        auto liga = [this](ui::SpeedButton* b, void (*acao)(Regras&), bool precisaCliente) {
            b->setVisible(acao != nullptr);
            b->OnClick = [this, acao, precisaCliente](QObject*) {
                executa([this, acao, precisaCliente] {
                    if (!precisaCliente || clienteGravado())
                        acao(regras);
                });
            };
        };
        liga(aba->B_Adiciona, d.adiciona, true);
        liga(aba->B_Grava, d.grava, false);
        liga(aba->B_Exclui, d.exclui, false);
        // Item 0 is the button row because AbaFilhaCliente adds it to its layout before the grid;
        // the cast relies on that order.
        auto* botoes = static_cast<QHBoxLayout*>(aba->layout()->itemAt(0)->layout());
        for (const BotaoExtra& e : d.extras) {
            auto* b = Botao(aba, botoes, e.nome, QString::fromUtf8(e.texto));
            // Extra buttons ask for a saved client too, so even opening a file first saves pending
            // changes, and does nothing if that save is refused.
            liga(b, e.acao, true);
            aba->extras.push_back(b);
        }
        paginas->addTab(aba, QString::fromUtf8(d.titulo));
        // The page control owns the tab; abas_ only points to it, for Abre and Aba.
        abas_.push_back(aba);
    }
    // Every grid's pop-up menu presses the tab's buttons while they are enabled; a double click
    // on a list that is not typed in changes its row.
    for (AbaFilhaCliente* aba : abas_) {
        // Stays null on a tab without such a button, for example the labels. No row of the table
        // has more than one, so the loop need not stop at the first.
        ui::SpeedButton* modifica = nullptr;
        for (ui::SpeedButton* e : aba->extras)
            if (e->objectName().startsWith(QLatin1String("B_Modifica")))
                modifica = e;
        // Tests isHidden, not isVisible: before the form is shown isVisible is false for all the
        // buttons, while isHidden is true just for those that were hidden explicitly. Hidden
        // buttons are passed as null, which keeps their missing actions out of the menu.
        LigaMenuGrade(aba->grade, !aba->B_Adiciona->isHidden() ? aba->B_Adiciona : nullptr, modifica,
                      !aba->B_Exclui->isHidden() ? aba->B_Exclui : nullptr, aba->grade->ReadOnly());
    }
    // " <F3> - Pesquisa Seção e Tabela de Preço" in the sections' grid.
    AbaFilhaCliente* secoes = Aba(QStringLiteral("tsSecoes"));
    // A click on a column title re-sorts the sections by it.
    secoes->grade->OnTitleClick = [secoes](QObject*, int coluna) {
        ui::DBGrid* g = secoes->grade;
        forms::OrdenaGridPorColuna(g, coluna);
    };
    // When the rule of the column left answers true, the cursor goes back to the first column. It
    // runs under executa because the rule may refuse by throwing.
    secoes->grade->OnColExit = [this, secoes](QObject*, int coluna) {
        executa([this, secoes, coluna] {
            if (regras.secoes.SaidaColuna(coluna))
                secoes->grade->SetSelectedIndex(0);
        });
    };
    AoF3(secoes->grade, [this, secoes] {
        executa([this, secoes] {
            const int coluna = secoes->grade->SelectedIndex();
            // Which search opens depends on the column the cursor is in; a column that has none
            // gives an empty result and F3 does nothing.
            if (auto pesquisa = SecoesCliente::Pesquisa(coluna)) {
                const Variant escolhido = Pesquisa(&tela_, *pesquisa);
                if (!escolhido.isNull())
                    regras.secoes.Escolhido(coluna, escolhido);
            }
        });
    });
}

void AbasFilhasCliente::Abre()
{
    // Every list gets the same code, taken now. It does not follow later changes, which is why
    // clienteGravado calls Abre again after the first save of a new client.
    const double codigo = cliente_.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    for (AbaFilhaCliente* aba : abas_)
        aba->lista.Abre(codigo);
}

// Compares with the object names given in Abas(). The constructor uses the result for "tsSecoes"
// directly, so that row must keep its name.
AbaFilhaCliente* AbasFilhasCliente::Aba(const QString& nome) const
{
    for (AbaFilhaCliente* aba : abas_)
        if (aba->objectName() == nome)
            return aba;
    return nullptr;
}

bool AbasFilhasCliente::clienteGravado()
{
    // A client being inserted or edited is saved first, so that the child row finds its code
    // and the client's pending changes pass its checks before anything of it is written.
    if (!cliente_.EmEdicao())
        return true;
    // Must be read before the save, because a successful save takes the query out of the insert
    // state.
    const bool novo = cliente_.qryCliente.State() == db::DataSetState::Insert;
    if (!gravaCliente_())
        return false;
    // The lists were opened before the client had a code, so they are opened again on the new one.
    // An existing client keeps its code, and its lists stay where they are.
    if (novo)
        Abre();
    return true;
}

void AbasFilhasCliente::executa(const std::function<void()>& acao)
{
    // Stops exceptions from leaving a button or grid event. EAbort ends the action silently;
    // another Exception goes to the application's handler, which is not given the exception and so
    // has to be called inside the catch block. Types outside Exception still pass through.
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception&) {
        ui::Application::Instance().HandleException(&tela_);
    }
}

} // namespace torka::registry
