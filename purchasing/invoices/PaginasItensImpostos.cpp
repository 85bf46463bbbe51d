#include "purchasing/invoices/PaginasItensImpostos.h"

#include "core/U_TORKA.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "purchasing/invoices/EditorNotaEntrada.h"
#include "purchasing/invoices/NotaEntradaDataset.h"
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemDevolucao.h"
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemEspecie.h"
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemNota.h"
#include "purchasing/invoices/summary/ResumoTributacao.h"
#include "ui_U_NotasEntradaDetalhe.h"

namespace torka::purchasing {

using ui::GridColumn;

PaginasItensImpostos::PaginasItensImpostos(EditorNotaEntrada& editor, NotaEntradaDataset& dados)
    : impostos(&editor.Formulario()), editor_(editor), dados_(dados)
{
    auto* t = &editor.Tela();
    impostos.nota = [this] {
        const db::Query& q = dados_.Q_Nota_Entrada;
        const auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
        summary::NotaImpostos n;
        n.sequencialNota = campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
        n.categoria = campo("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat();
        n.codigoEmpresa = campo("CODIGO_EMPRESA").AsFloat();
        n.frete = campo("EH_FRETE").AsInteger() == 1;
        n.devolucao = campo("DESC_ORIGEM").AsString() == QLatin1String("DEVOLUCAO");
        n.codigoPaisEmpresa = editor_.CodigoPaisEmpresa;
        return n;
    };
    impostos.alterouTributacao = [this] { editor_.alterou_tributacao = true; };

    F_ItemNota = ui::NewForm<special_items::TF_NotasEntradaDetalheItemNota>(static_cast<QWidget*>(&editor.Formulario()), itens, Contexto());
    F_ItemEspecie = ui::NewForm<special_items::TF_NotasEntradaDetalheItemEspecie>(static_cast<QWidget*>(&editor.Formulario()), itens, Contexto());
    F_ItemDevolucao =
        ui::NewForm<special_items::TF_NotasEntradaDetalheItemDevolucao>(static_cast<QWidget*>(&editor.Formulario()), itens, Contexto());

    item_editor::ContextoItem item;
    item.nota = &dados_.Q_Nota_Entrada;
    item.notaTransferenciaIcms = [this] { return static_cast<int>(editor_.vnotaTransferenciaICMS); };
    item.possuiRegimeEspecial = [this] { return static_cast<int>(editor_.V_PossuiRegimeEspecial); };
    item.apontaRetornoRemessa = [this] { return editor_.vRealizaApontamentoRetornoNotaRemessa; };
    item.codigoPaisEmpresa = [this] { return editor_.CodigoPaisEmpresa; };
    item.v_AlterouQuery = &editor_.v_AlterouQuery;
    item.v_ConfirmaAlteracao = &editor_.v_ConfirmaAlteracao;
    item.dif_mercadoria = &editor_.dif_mercadoria;
    F_NotasEntradaDetalheItem = ui::NewForm<item_editor::TF_NotasEntradaDetalheItem>(static_cast<QWidget*>(&editor.Formulario()), produtos, item);
    t->DBGrid3->SetDataSource(&produtos.DS_Item_Entrada);
    t->DBGrid3->SetColumns({GridColumn::Of("CODIGO_MATERIAL", "Material", 70), GridColumn::Of("CODIGO_MATERIAL_FORNECEDOR", "Cód Fabricante", 90),
                            GridColumn::Of("NOME_MATERIAL", "Nome", 220), GridColumn::Of("NOTA_REMESSA", "Nota Remessa", 80),
                            GridColumn::Of("CODIGO_ALMOXARIFADO", "Almox.", 50), GridColumn::Of("QUANTIDADE_CONVERSAO", "Quantidade", 90),
                            GridColumn::Of("UNIDADE_ENTRADA", "Und", 40), GridColumn::Of("VALOR_UNITARIO_ITEM", "Unitário", 90),
                            GridColumn::Of("VALOR_TOTAL", "Valor Total", 90),
                            GridColumn::Of("ICMS", editor.CodigoPaisEmpresa == 5860 ? "IVA" : "ICMS", 60),
                            GridColumn::Of("PERCENTUAL_DESCONTO", "% Desconto", 70), GridColumn::Of("VALOR_DESCONTO", "Desconto", 80),
                            GridColumn::Of("PERCENTUAL_ACRESCIMO", "% Acréscimo", 70), GridColumn::Of("VALOR_ACRESCIMO", "Acréscimo", 80)});
    t->DBGrid10->SetDataSource(&produtos.DS_Item_Entrada);
    t->DBGrid10->SetColumns({GridColumn::Of("CODIGO_MATERIAL", "Serviço", 70), GridColumn::Of("NOME_MATERIAL", "Nome", 220),
                             GridColumn::Of("CODIGO_ALMOXARIFADO", "Almox.", 50), GridColumn::Of("QUANTIDADE_CONVERSAO", "Quantidade", 90),
                             GridColumn::Of("UNIDADE_ENTRADA", "Und", 40), GridColumn::Of("VALOR_UNITARIO_ITEM", "Unitário", 90),
                             GridColumn::Of("VALOR_TOTAL", "Valor Total", 90), GridColumn::Of("ICMS", "ICMS", 60),
                             GridColumn::Of("PERCENTUAL_DESCONTO", "% Desconto", 70), GridColumn::Of("VALOR_DESCONTO", "Desconto", 80),
                             GridColumn::Of("PERCENTUAL_ACRESCIMO", "% Acréscimo", 70), GridColumn::Of("VALOR_ACRESCIMO", "Acréscimo", 80),
                             GridColumn::Of("CUSTO_MEDIO_1", "Custo Médio", 90)});
    const auto modificaProduto = [this](QObject*) { ModificaProduto(); };
    t->b_modifica_item->OnClick = modificaProduto;
    t->b_modifica_servico->OnClick = modificaProduto;
    t->DBGrid3->OnDblClick = modificaProduto;
    t->DBGrid10->OnDblClick = modificaProduto;
    produtos.Q_Item_Entrada.AfterScroll = [this](db::Dataset& q) {
        if (F_NotasEntradaDetalheItem)
            F_NotasEntradaDetalheItem->MostraCodigoFabricante(q.FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).AsString());
    };

    t->DBGrid1->SetDataSource(&itens.DS_ItemNotaServico);
    t->DBGrid1->SetColumns({GridColumn::Of("DESCRICAO", "Produto", 260), GridColumn::Of("CODIGO_UNIDADE_MEDIDA", "Unid", 50),
                            GridColumn::Of("PESO", "Peso", 90), GridColumn::Of("QUANTIDADE", "Quantidade", 90),
                            GridColumn::Of("VALOR_UNITARIO", "Valor Unitário", 100), GridColumn::Of("VALOR_TOTAL", "Valor Total", 100),
                            GridColumn::Of("ALIQUOTA_ICMS", "Alíquota ICMS", 90), GridColumn::Of("REDUCAO_ICMS", "Redução ICMS", 90)});
    t->DBGrid2->SetDataSource(&itens.DS_ItemEspecieNota);
    t->DBGrid2->SetColumns({GridColumn::Of("DESCRICAO", "Produto", 260), GridColumn::Of("CODIGO_UNIDADE_MEDIDA", "Unid", 50),
                            GridColumn::Of("QUANTIDADE", "Quantidade", 90), GridColumn::Of("VALOR_UNITARIO", "Valor Unitário", 100),
                            GridColumn::Of("VALOR_TOTAL", "Valor Total", 100), GridColumn::Of("ALIQUOTA_ICMS", "Alíquota ICMS", 90)});
    t->DBGrid8->SetDataSource(&itens.DS_Item_Devolucao);
    t->DBGrid8->SetColumns({GridColumn::Of("CODIGO_PRODUTO", "Produto", 80), GridColumn::Of("DESCRICAO_PRODUTO", "Descrição", 260),
                            GridColumn::Of("QUANTIDADE", "Quantidade", 90), GridColumn::Of("PESO", "Peso", 90),
                            GridColumn::Of("CODIGO_UNIDADE_MEDIDA", "Unid", 50), GridColumn::Of("VALOR_UNITARIO", "Valor Unitário", 100),
                            GridColumn::Of("VALOR_TOTAL", "Valor Total", 100)});
    t->DBGridTributacao->SetDataSource(&impostos.ds_grid_tributacao);
    t->DBGridTributacao->SetColumns({GridColumn::Of("TIPO_IMPOSTO", "Tipo Imposto", 80), GridColumn::Of("CODIGO_NATUREZA_OPERACAO", "Natureza", 70),
                                     GridColumn::Of("DESCRICAO_NATUREZA_OPERACAO", "Descrição", 220), GridColumn::Of("TRIBUTACAO", "Tipo", 90),
                                     GridColumn::Of("BASE_CALCULO", "Base Cálculo", 100), GridColumn::Of("ALIQUOTA", "Aliquota", 70),
                                     GridColumn::Of("IMPOSTO_CREDITADO", "Valor Imposto", 100), GridColumn::Of("OBSERVACOES", "Observações", 140)});
    t->DBGridOutraTributacao->SetDataSource(&impostos.DS_Outra_Tributacao);
    t->DBGridOutraTributacao->SetColumns({GridColumn::Of("NOME_IMPOSTO", "Imposto", 220), GridColumn::Of("CODIGO_NATUREZA_OPERACAO", "Natureza", 70),
                                          GridColumn::Of("BASE_CALCULO", "Base Cálculo", 100), GridColumn::Of("ALIQUOTA", "Alíquota", 70),
                                          GridColumn::Of("IMPOSTO_CREDITADO", "Valor", 100)});
    for (ui::DBGrid* g : {t->DBGrid3, t->DBGrid10, t->DBGrid1, t->DBGrid2, t->DBGrid8, t->DBGridTributacao, t->DBGridOutraTributacao})
        g->SetReadOnly(true);

    t->btnModificaItemNota->OnClick = [this](QObject*) {
        ModificaItem(itens.Q_ItemNotaServico, *F_ItemNota, editor_.Tela().btnModificaItemNota);
    };
    t->btnModificaItemEspecie->OnClick = [this](QObject*) {
        ModificaItem(itens.Q_ItemEspecieNota, *F_ItemEspecie, editor_.Tela().btnModificaItemEspecie);
    };
    const auto devolucao = [this](QObject*) {
        ModificaItem(itens.Q_Item_Devolucao, *F_ItemDevolucao, editor_.Tela().btnModificaItemDevolucao);
    };
    t->btnModificaItemDevolucao->OnClick = devolucao;
    t->DBGrid8->OnDblClick = devolucao;
    t->btnModificaImposto->OnClick = [this](QObject*) {
        if (editor_.Tela().btnModificaImposto->isEnabled()) {
            impostos.ModificaResumo();
            MudouAba();
        }
    };
    t->DBGridTributacao->OnDblClick = [this](QObject* s) { editor_.Tela().btnModificaImposto->OnClick(s); };
    t->btnAdicionaOutra->OnClick = [this](QObject*) {
        if (editor_.Tela().gbOutrosImpostos->isVisible())
            impostos.AdicionaOutra();
    };
    t->btnModificaOutra->OnClick = [this](QObject*) {
        if (editor_.Tela().gbOutrosImpostos->isVisible() && editor_.Tela().btnModificaOutra->isEnabled())
            impostos.ModificaOutra();
    };
    t->DBGridOutraTributacao->OnDblClick = [this](QObject* s) { editor_.Tela().btnModificaOutra->OnClick(s); };
    t->btnExcluiOutra->OnClick = [this](QObject*) {
        if (editor_.Tela().gbOutrosImpostos->isVisible())
            impostos.ExcluiOutra();
    };
}

special_items::ContextoNota PaginasItensImpostos::Contexto()
{
    const auto campo = [this](const char* nome) -> db::Field& { return dados_.Q_Nota_Entrada.FieldByName(QLatin1String(nome)); };
    special_items::ContextoNota c;
    c.sequencialNota = [campo] { return campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat(); };
    c.codigoEmpresa = [campo] { return campo("CODIGO_EMPRESA").AsFloat(); };
    c.alteraValores = [this] { return editor_.usuario_autorizado_alterar_notas(); };
    c.reabreResumo = [this] { RecarregaNota(); };
    c.ufEmpresa = [campo] { return campo("UF_EMPRESA").AsString(); };
    c.ufParceiro = [campo] { return campo("UF_CLIENTE_FORNECEDOR").AsString(); };
    c.frete = [campo] { return campo("EH_FRETE").AsInteger() == 1; };
    c.codigoCliente = [campo] { return campo("CODIGO_CLIENTE").AsFloat(); };
    c.idDevolucao = [campo] { return campo("ID_DEVOLUCAO_CLIENTE").AsFloat(); };
    c.notaTransferenciaIcms = [this] { return static_cast<int>(editor_.vnotaTransferenciaICMS); };
    c.possuiRegimeEspecial = [this] { return static_cast<int>(editor_.V_PossuiRegimeEspecial); };
    return c;
}

void PaginasItensImpostos::ModificaItem(db::Query& q, forms::EditorDeRegistro& form, const QWidget* botao)
{
    if (!botao->isEnabled() || !q.Active() || q.IsEmpty())
        return;
    form.AlteraRegistro(q);
}

void PaginasItensImpostos::ModificaProduto()
{
    if (!editor_.Tela().b_modifica_item->isEnabled() || !produtos.Q_Item_Entrada.Active() || produtos.Q_Item_Entrada.IsEmpty())
        return;
    F_NotasEntradaDetalheItem->PreparaAlteracao();
    F_NotasEntradaDetalheItem->AlteraRegistro(produtos.Q_Item_Entrada);
    if (!(editor_.v_AlterouQuery && editor_.v_ConfirmaAlteracao))
        return;
    editor_.v_AlterouQuery = editor_.v_ConfirmaAlteracao = false;
    // The item, with the summary regenerated from it, is saved already; the invoice follows
    // with its new ICMS-ST total.
    db::Query& nota = dados_.Q_Nota_Entrada;
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert)
        nota.Edit();
    editor_.SOMAICMSST();
    editor_.Formulario().forms::TF_DetailGrid2::Grava();
    nota.Edit();
    impostos.AbreResumo();
}

void PaginasItensImpostos::RecarregaNota()
{
    // The invoice's totals as the database now has them (a customer return's come from its
    // items), and its summary.
    db::Query& nota = dados_.Q_Nota_Entrada;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_TOTAL FROM TORKA_MAT.NOTA_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
    q.Open();
    if (!q.Eof() && (nota.State() == db::DataSetState::Edit || nota.State() == db::DataSetState::Insert))
        for (int i = 0; i < q.FieldCount(); ++i) {
            db::Field& f = nota.FieldByName(q.Fields(i).FieldName());
            if (f.AsFloat() != q.Fields(i).AsFloat())
                f.SetValue(q.Fields(i).Value());
        }
    impostos.AbreResumo();
}

void PaginasItensImpostos::Mostra()
{
    produtos.Abre(dados_.Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
    itens.Abre(dados_.Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
    impostos.aprovacao = editor_.visualizacao;
    impostos.Abre();
    HabilitaDesabilitaTributacao();
}

void PaginasItensImpostos::MudouAba()
{
    if (editor_.Tela().PageControl1->ActivePage() == editor_.Tela().TabSheet3)
        impostos.AbreResumo();
    HabilitaDesabilitaTributacao();
}

void PaginasItensImpostos::HabilitaDesabilitaTributacao()
{
    auto* t = &editor_.Tela();
    const bool aprovacao = editor_.visualizacao;
    t->btnModificaImposto->setEnabled(impostos.PodeModificarResumo());
    t->btnAdicionaOutra->setEnabled(!aprovacao);
    t->btnModificaOutra->setEnabled(impostos.PodeModificarOutra());
    t->btnExcluiOutra->setEnabled(impostos.PodeModificarOutra());
    const bool comItens = produtos.Q_Item_Entrada.Active() && !produtos.Q_Item_Entrada.IsEmpty();
    t->b_modifica_item->setEnabled(!aprovacao && comItens);
    t->b_modifica_servico->setEnabled(!aprovacao && comItens);
    for (ui::SpeedButton* b : {t->btnModificaItemNota, t->btnModificaItemEspecie, t->btnModificaItemDevolucao})
        b->setEnabled(!aprovacao);
}

void PaginasItensImpostos::Fecha()
{
    if (editor_.alterou_tributacao)
        summary::ValidaNotaImposto(dados_.Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
}

} // namespace torka::purchasing
