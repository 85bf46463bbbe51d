/*
 * Builds the widgets of the agent editor: each helper creates a control under the given parent
 * widget, passes its texts through T and, where it takes a layout, adds the control there.
 * AbasListas is plain data that ties a Lista value to its tab, and its column pairs have the shape
 * Grade expects, so a tab's grid can be built straight from them. The bound controls work on the
 * data source they are given; the table is the one thing kept here.
 */
#include "registry/entities/representatives/ControlesAgente.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

namespace torka::registry::controles {

const std::vector<AbaLista>& AbasListas()
{
    // Built once, on the first call, and returned by reference. The captions are stored
    // untranslated; Grade translates the column captions when a grid is built. Each field must be
    // one that the list's selection returns, such as AGENTE_PRINCIPAL, a text computed from
    // PRINCIPAL.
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

ui::DBGrid* Grade(QWidget* pai, db::DataSource* ds, const std::vector<std::pair<const char*, const char*>>& colunas,
                  bool marca)
{
    auto* g = new ui::DBGrid(pai);
    std::vector<ui::GridColumn> c;
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn col;
        col.FieldName = QLatin1String(campo);
        col.Caption = T(titulo);
        // With marca every column starts read-only and the first is released below.
        col.ReadOnly = marca;
        c.push_back(col);
    }
    if (marca) {
        // front() needs at least one column, so marca must not be combined with an empty column
        // list.
        c.front().ReadOnly = false;
        c.front().CheckBox = true;
    }
    g->SetColumns(std::move(c));
    g->SetDataSource(ds);
    // The grid itself has to accept editing, or the mark could not be ticked.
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

QFormLayout* Grupo(QWidget* pai, QFormLayout* form, const char* nome, const char* titulo)
{
    auto* g = new ui::GroupBox(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetCaption(T(titulo));
    form->addRow(g);
    // The layout installs itself on the group box, which then owns it.
    return new QFormLayout(g);
}

} // namespace torka::registry::controles
