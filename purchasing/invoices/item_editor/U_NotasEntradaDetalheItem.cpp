#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"

#include "platform/db/EdicaoPendente.h"

#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/items/CadeiaComplemento.h"
#include "purchasing/invoices/items/ChecagensItemEntrada.h"
#include "purchasing/invoices/items/ChecagensLote.h"
#include "purchasing/invoices/items/ConsultasItemEntrada.h"
#include "purchasing/invoices/items/GravacaoLote.h"
#include "purchasing/invoices/items/ValoresItem.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"
#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/Validacoes.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "ui_U_NotasEntradaDetalheItem.h"

namespace torka::purchasing::item_editor {

using payables::ExisteSql;
using payables::ValorSql;
using taxes::Controle;

void TF_NotasEntradaDetalheItem::Poe(db::Field& f, double valor)
{
    if (f.IsNull() || f.AsFloat() != valor)
        f.SetAsFloat(valor);
}

TF_NotasEntradaDetalheItem::TF_NotasEntradaDetalheItem(QWidget* owner, ItensProduto& itens, ContextoItem contexto)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheItem>()), itens_(itens),
      contexto_(std::move(contexto))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheItem"));
    SetCaption(QStringLiteral("Detalhes Item Entrada - Suprimentos"));
    Q_FormatoIcmsSt.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ CODIGO, DESCRICAO FROM (SELECT CAST(NULL AS NUMBER) CODIGO, "
                                                 "CAST(NULL AS VARCHAR2(100)) DESCRICAO, 0 ORDEM FROM DUAL UNION ALL SELECT CODIGO, "
                                                 "DESCRICAO, 1 ORDEM FROM TORKA_FIS.VW_FORMATO_ICMS_ST_RETIDO) ORDER BY ORDEM, CODIGO"));
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Item_Entrada"), &itens_.DS_Item_Entrada)
        .DataSource(QStringLiteral("DS_FormatoIcmsSt"), &DS_FormatoIcmsSt)
        .Apply();
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    auto* t = tela.get();
    for (ui::CheckBox* c : {static_cast<ui::CheckBox*>(t->cbCreditaIcms), static_cast<ui::CheckBox*>(t->cbCreditaIpi),
                            static_cast<ui::CheckBox*>(t->cbCreditaPis), static_cast<ui::CheckBox*>(t->cbCreditaCofins),
                            static_cast<ui::CheckBox*>(t->cbCreditaIcmsSt), static_cast<ui::CheckBox*>(t->cbCreditaDif),
                            static_cast<ui::CheckBox*>(t->cbLiberaBaseIcms), static_cast<ui::CheckBox*>(t->cbLiberaValorIcms),
                            static_cast<ui::CheckBox*>(t->cbLiberaValorIpi), static_cast<ui::CheckBox*>(t->cbLiberaValorPis),
                            static_cast<ui::CheckBox*>(t->cbLiberaValorCofins), static_cast<ui::CheckBox*>(t->cbLiberaValorIss)}) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    t->DBEditCustoUnitario->setEnabled(false);

    // The exits of the quantities and values.
    t->DBEditAlmoxarifado->OnExit = [this](QObject*) { AlmoxarifadoExit(); };
    t->edtCodigoFabricante->OnExit = [this](QObject*) { CodigoFabricanteExit(); };
    t->DBEditQuantidadeCompra->OnExit = [this](QObject*) { QuantidadeCompraExit(); };
    t->cbUnidadeCompra->OnCloseUp = [this](QObject*) { QuantidadeCompraExit(); };
    t->DBEditQuantidadeEstoque->OnExit = [this](QObject*) { QuantidadeEstoqueExit(); };
    t->cbUnidadeEntrada->OnCloseUp = [this](QObject*) { UnidadeEntradaExit(); };
    const auto linhaTotalCusto = [this](QObject*) {
        Valor_Total_Item();
        Valor_Total();
        Valor_Unitario();
    };
    t->DBEditValorUnitario->OnExit = linhaTotalCusto;
    t->DBEditValorDesconto->OnExit = linhaTotalCusto;
    t->DBEditPercentualDesconto->OnExit = [this, linhaTotalCusto](QObject* s) {
        linhaTotalCusto(s);
        RecalculaTributos(items::SaidaValor::PercentualDesconto, Campo("PERCENTUAL_DESCONTO_ITEM").AsFloat());
    };
    t->DBEditValorTotal->OnExit = [this](QObject*) {
        Valor_Total();
        Valor_Unitario();
        Valor_Unitario_Item();
        RecalculaTributos(items::SaidaValor::ValorMercadoria, Campo("VALOR_MERCADORIA").AsFloat());
    };
    const auto totalCusto = [this](QObject*) {
        Valor_Total();
        Valor_Unitario();
    };
    t->DBEditValorIpi->OnExit = totalCusto;
    t->DBEditValorFrete->OnExit = totalCusto;
    for (ui::Edit* e : {static_cast<ui::Edit*>(t->DBEditPercDescontoEstoque), static_cast<ui::Edit*>(t->DBEditValorDescontoEstoque),
                        static_cast<ui::Edit*>(t->DBEditPercAcrescimo), static_cast<ui::Edit*>(t->DBEditValorAcrescimo),
                        static_cast<ui::Edit*>(t->DBEditValorIcms)})
        e->OnExit = [this](QObject*) { Valor_Unitario(); };
    t->DBEditBaseIcms->OnExit = [this](QObject*) {
        Valor_Unitario();
        RecalculaTributos(items::SaidaValor::BaseIcms, Campo("BASE_CALCULO_ICMS").AsFloat());
    };
    const std::pair<ui::CheckBox*, const char*> creditos[] = {
        {t->cbCreditaIcms, "CREDITA_ICMS"}, {t->cbCreditaIpi, "CREDITA_IPI"},         {t->cbCreditaPis, "CREDITA_PIS"},
        {t->cbCreditaCofins, "CREDITA_COFINS"}, {t->cbCreditaIcmsSt, "CREDITA_ICMS_ST"}, {t->cbCreditaDif, "CREDITA_DIFERENCIAL_ALIQUOTA"}};
    for (const auto& [caixa, campo] : creditos)
        caixa->OnClick = [this, caixa = caixa, campo = campo](QObject*) { CreditoClick(campo, caixa->isChecked()); };

    // The fiscal entries.
    t->DBEditCfop->OnEnter = [this](QObject*) { Cfop_Old = Campo("CODIGO_NATUREZA_OPERACAO").AsString(); };
    t->DBEditCfop->OnExit = [this](QObject*) { CfopExit(); };
    t->DBEditNcm->OnExit = [this](QObject*) { CfopExit(); };
    t->DBEditCstIcms->OnExit = [this](QObject*) { SituacaoIcmsExit(); };
    LigaBuscasFiscais();
    LigaSaidasTributos();
    LigaSaidasCalculo();
    LigaDifalCreditos();
    t->DBEditNotaRemessa->OnExit = [this](QObject*) { NotaRemessaExit(); };

    // The lots tab.
    t->DBGridLote->SetDataSource(&lotes.DS_LoteValidade);
    t->DBGridLote->SetColumns({ui::GridColumn::Of("ID_LOTE_VALIDADE", "Nº Lote", 70), ui::GridColumn::Of("CODIGO_PRODUTO", "Código", 70),
                               ui::GridColumn::Of("DESCRICAO", "Produto", 220),
                               ui::GridColumn::Of("DESCRICAO_UNIDADE_MEDIDA", "Unidade", 70), ui::GridColumn::Of("QUANTIDADE", "Qtde", 80),
                               ui::GridColumn::Of("DATA_VALIDADE", "Validade", 80),
                               ui::GridColumn::Of("NUMERO_LOTE_FABRICA", "N° Lote Fábrica", 110),
                               ui::GridColumn::Of("DOCUMENTO", "Documento", 90), ui::GridColumn::Of("REFERENCIA", "Referência", 90)});
    lotes.abreTransacao = [this] { AbreTransacao(); };
    lotes.Q_LoteValidade.BeforePost = [this](db::Dataset&) { LoteAntesDeGravar(); };
    lotes.Q_LoteValidade.AfterPost = [this](db::Dataset&) { LoteDepoisDeGravar(); };
    lotes.Q_LoteValidade.AfterOpen = [this](db::Dataset& d) { tela->b_modifica_lote->setEnabled(!d.IsEmpty()); };
    t->b_modifica_lote->OnClick = [this](QObject*) {
        if (tela->b_modifica_lote->isEnabled() && !lotes.Q_LoteValidade.IsEmpty())
            lotes.Q_LoteValidade.Edit();
    };
    t->pcItem->OnChange = [this](QObject*) { MudouAba(); };

    // The cost-object shares.
    F_ObjetoCusto = ui::NewForm<TF_NotasEntradaDetalheItemObjetoCustoDetalhe>(static_cast<QWidget*>(this), objetos, [this](const char* nome) {
        const db::Field* campo = CampoNota(nome);
        return campo ? campo->Value() : Variant();
    });
    t->DBGridObjetoCusto->SetDataSource(&objetos.DS_ObjetoCusto);
    t->DBGridObjetoCusto->SetReadOnly(true);
    t->b_modifica_objeto->setToolTip(QStringLiteral("Edita o registro corrente"));
    t->b_modifica_objeto->OnClick = [this](QObject*) { ModificaObjetoCusto(); };
    t->DBGridObjetoCusto->OnDblClick = [this](QObject*) { ModificaObjetoCusto(); };
    objetos.Q_ObjetoCusto.AfterOpen = [this](db::Dataset& d) { tela->b_modifica_objeto->setEnabled(!d.IsEmpty()); };
    objetos.Q_ObjetoCusto.BeforePost = [this](db::Dataset&) { ObjetoCustoAntesDeGravar(); };
    t->cbAplicacaoDireta->OnClick = [this](QObject*) { tela->tsDistribuicao->SetTabVisible(tela->cbAplicacaoDireta->isChecked()); };

    itens_.Q_Item_Entrada.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    OnShow = [this](QObject* s) { FormShowItem(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormCloseItem(s, a); };
    OnCommit = [this](std::uint8_t operacao) {
        // Inside the save's transaction: the item and the summary it changes go together.
        if (operacao == 0)
            DepoisDeGravarItem(Campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
    };
}

TF_NotasEntradaDetalheItem::~TF_NotasEntradaDetalheItem() = default;

void TF_NotasEntradaDetalheItem::Erro(const QString& mensagem) { ui::MessageDlg(mensagem, ui::MsgDlgType::Error, ui::mbOK); }

db::Query& TF_NotasEntradaDetalheItem::Q() const { return itens_.Q_Item_Entrada; }
db::Field& TF_NotasEntradaDetalheItem::Campo(const char* nome) const { return Q().FieldByName(QLatin1String(nome)); }
db::Field* TF_NotasEntradaDetalheItem::CampoNota(const char* nome) const
{
    return contexto_.nota ? contexto_.nota->FindField(QLatin1String(nome)) : nullptr;
}

bool TF_NotasEntradaDetalheItem::EmEdicao() const
{
    return Q().State() == db::DataSetState::Edit || Q().State() == db::DataSetState::Insert;
}

bool TF_NotasEntradaDetalheItem::OrigemRetorno() const
{
    const db::Field* origem = CampoNota("ORIGEM");
    return origem && origem->AsString() == QLatin1String("R");
}

bool TF_NotasEntradaDetalheItem::LotesNaTela() const
{
    const db::Field* transferencia = CampoNota("TRANSFERENCIA");
    const db::Field* situacao = CampoNota("SITUACAO");
    const QString s = situacao ? situacao->AsString() : QString();
    return Campo("UTILIZA_LOTE_VALIDADE").AsString() == QLatin1String("S") && (!transferencia || transferencia->AsFloat() == 0) &&
           s != QLatin1String("C") && s != QLatin1String("R");
}

void TF_NotasEntradaDetalheItem::PreparaAlteracao()
{
    tela->DBEditAlmoxarifado->setEnabled(true);
    tela->b_almoxarifado->setEnabled(true);
    tela->DBEditMaterial->SetReadOnly(true);
    tela->b_material->setEnabled(false);
}

void TF_NotasEntradaDetalheItem::MostraCodigoFabricante(const QString& codigo) { tela->edtCodigoFabricante->setText(codigo); }

void TF_NotasEntradaDetalheItem::AbreTransacao()
{
    if (edicao_ && edicao_->Aberta()) {
        edicao_->Retoma();
        return;
    }
    db::Database& banco = db::Database::ByName(Q().DatabaseName());
    if (db::EdicaoPendente* deFora = db::EdicaoPendente::DaBase(banco)) {
        deFora->Retoma();  // opened inside another form's edit: written with it
        return;
    }
    if (banco.InTransaction())
        return;
    if (!edicao_)
        edicao_ = std::make_unique<db::EdicaoPendente>(Q().DatabaseName());
    edicao_->Abre();
    transacaoPropria_ = true;
}

void TF_NotasEntradaDetalheItem::FormShowItem(QObject* sender)
{
    auto* t = tela.get();
    const QString cst = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed();
    V_TributacaoMonofasica = cst.endsWith(QLatin1String("02")) || cst.endsWith(QLatin1String("15")) ||
                             cst.endsWith(QLatin1String("53")) || cst.endsWith(QLatin1String("61"));
    transacaoPropria_ = false;
    situacaoAbertura_ = sit_trib_Old = cst;
    Cfop_Old = Campo("CODIGO_NATUREZA_OPERACAO").AsString();
    t->tsEntrada->setEnabled(true);
    t->pcItem->SetActivePage(t->tsEntrada);
    MostraMonofasico();
    t->tsDifal->SetTabVisible(taxes::AbaDifalVisivel(Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed().toStdString()));
    if (EmEdicao() && Campo("ALIQUOTA_ESTADO_ORIGEM").IsNull() && Campo("ALIQUOTAESTADOORIGEM").AsFloat() > 0)
        Campo("ALIQUOTA_ESTADO_ORIGEM").SetValue(Campo("ALIQUOTAESTADOORIGEM").Value());
    snapshots_ = {Campo("PERCENTUAL_DESCONTO_ITEM").AsFloat(), Campo("VALOR_MERCADORIA").AsFloat(), Campo("BASE_CALCULO_ICMS").AsFloat()};

    Q_FormatoIcmsSt.Close();
    Q_FormatoIcmsSt.Open();
    FormShow(sender);
    if (EmEdicao() && Campo("UTILIZACAO").AsString().isEmpty())
        Campo("UTILIZACAO").SetAsString(QStringLiteral("C"));
    AbreUnidades();
    {
        const db::Field* operacao = Q().FindField(QStringLiteral("OPERACAO"));
        configurarDief(operacao ? operacao->AsString() : QString(), Campo("TIPO_NATUREZA").AsString(), Campo("VALOR_ICMS_ST").AsFloat());
    }
    Qtde_Old = taxes::Redonda(Campo("QUANTIDADE_CONVERSAO").AsFloat(), 4);
    LoteValidadeCompra = 0;

    const db::Field* categoria = CampoNota("SEQUENCIAL_CATEGORIA_ENTRADA");
    db::Query cat;
    cat.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0), UTILIZA_QUANTIDADE_CAIXA "
                                     "FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :CATEGORIA"));
    cat.ParamByName(QStringLiteral("CATEGORIA")).SetAsFloat(categoria ? categoria->AsFloat() : 0);
    cat.Open();
    const bool aplicacaoDireta = Campo("APLICACAO_DIRETA").AsInteger() == 1;
    t->tsDistribuicao->SetTabVisible((!cat.Eof() && cat.Fields(0).AsInteger() != 0) || aplicacaoDireta);
    const bool caixas = !cat.Eof() && cat.Fields(1).AsInteger() == 1;
    t->lblQuantidadeCaixa->setVisible(caixas);
    t->DBEditQuantidadeCaixa->setVisible(caixas);

    const bool comLotes = LotesNaTela();
    t->tsLote->SetTabVisible(comLotes);
    if (comLotes) {
        lotes.Abre(Campo("SEQUENCIAL_ITEM_ENTRADA").AsFloat());
        t->lblTotalLote->setText(FormatFloat(QStringLiteral("###,###,##0.000"), LotesItem::Total(Campo("SEQUENCIAL_ITEM_ENTRADA").AsFloat())));
    }
    t->cbAplicacaoDireta->setChecked(aplicacaoDireta);
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).AsInteger();
    objetos.Abre(Campo("CODIGO_MATERIAL").AsFloat(), Campo("CODIGO_ALMOXARIFADO").AsFloat(), Campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat(),
                 Campo("VALOR_DESCONTO_ITEM").AsFloat());
    t->DBGridObjetoCusto->SetColumns(
        {ui::GridColumn::Of("CODIGO_OBJETO_CUSTO", "Objeto Custo", 80), ui::GridColumn::Of("DESCRICAO_OBJETO_CUSTO", "Descrição", 200),
         ui::GridColumn::Of("CODIGO_EMPENHO", plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho", 90),
         ui::GridColumn::Of("DESCRICAO_EMPENHO", "Descrição", 200), ui::GridColumn::Of("CODIGO_BEM", "Bem", 70),
         ui::GridColumn::Of("VALOR", "Valor", 90)});
    const bool retorno = OrigemRetorno();
    for (QWidget* w : {static_cast<QWidget*>(t->PanelTopo), static_cast<QWidget*>(t->tsEntrada),
                       static_cast<QWidget*>(t->tsDistribuicao), static_cast<QWidget*>(t->b_modifica_lote)})
        w->setEnabled(!retorno);

    // The material, storehouse and quantities come filled: read only while the screen is open.
    HabilitaControles(t->gbMaterial, false);
    HabilitaControles(t->PanelTopo, false);
    HabilitaControles(t->pnlQuantidades, false);

    const bool iva = contexto_.codigoPaisEmpresa && contexto_.codigoPaisEmpresa() == 5860;
    for (QWidget* w : {static_cast<QWidget*>(t->cbCreditaIcms), static_cast<QWidget*>(t->cbCreditaIpi),
                       static_cast<QWidget*>(t->cbCreditaPis), static_cast<QWidget*>(t->cbCreditaCofins),
                       static_cast<QWidget*>(t->cbCreditaIcmsSt), static_cast<QWidget*>(t->lblDescontoEstoque),
                       static_cast<QWidget*>(t->DBEditPercDescontoEstoque), static_cast<QWidget*>(t->DBEditValorDescontoEstoque),
                       static_cast<QWidget*>(t->lblAcrescimo), static_cast<QWidget*>(t->DBEditPercAcrescimo),
                       static_cast<QWidget*>(t->DBEditValorAcrescimo)})
        w->setVisible(!iva);
    for (ui::TabSheet* aba : {t->tsIcms, t->tsIcmsSt, t->tsIpi, t->tsPisCofins, t->tsIss})
        aba->SetTabVisible(!iva);
    t->tsIva->SetTabVisible(iva);
    t->pcTributos->SetActivePage(iva ? t->tsIva : t->tsIcms);

    const db::Field* boletim = CampoNota("SOLICITAR_BOLETIM_OCORRENCIA");
    const bool pauta = boletim && boletim->AsInteger() == 1;
    for (ui::CheckBox* c : {t->cbPautaIcms, t->cbPautaIcmsSt}) {
        c->setVisible(pauta);
        c->setEnabled(false);
    }
    const db::Field* remessa = nullptr;
    (void)remessa;
    t->pnlNotaRemessa->setVisible(contexto_.apontaRetornoRemessa && contexto_.apontaRetornoRemessa() == 1);

    // The tax controls as the item's codes and release boxes leave them, then the relief fields
    // by the special regime and the look of each release box as stored.
    if (EmEdicao())
        AplicaTributos(taxes::VerificaSituacao(Entrada(), {}));
    HabilitaIcmsDestacadoNaAbertura();
    HabilitaDesoneracao(true);
    AplicaLiberacoesNaAbertura();
}

void TF_NotasEntradaDetalheItem::AbreUnidades()
{
    const double material = Campo("CODIGO_MATERIAL").AsFloat();
    const auto lista = [material](const QString& sql) {
        QStringList unidades;
        db::Query q;
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            unidades << q.Fields(0).AsString();
        return unidades;
    };
    const QString conversoes = QStringLiteral("SELECT U.CODIGO_UNIDADE_MEDIDA FROM TORKA_MAT.UNIDADE_MEDIDA U "
                                              "JOIN TORKA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA "
                                              "WHERE C.CODIGO_MATERIAL = :MATERIAL ORDER BY U.CODIGO_UNIDADE_MEDIDA");
    QStringList compra = lista(conversoes);
    QStringList entrada = lista(QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM TORKA_MAT.UNIDADE_EQUIVALENTE "
                                               "WHERE CODIGO_MATERIAL = :MATERIAL ORDER BY CODIGO_UNIDADE_MEDIDA")) +
                          compra;
    // The units the item holds stay shown even when the registers no longer list them.
    for (auto [lista_, campo] : {std::pair{&compra, "CODIGO_UNIDADE_MEDIDA"}, std::pair{&entrada, "UNIDADE_ENTRADA"}})
        if (const QString u = Campo(campo).AsString(); !u.isEmpty() && !lista_->contains(u))
            lista_->prepend(u);
    tela->cbUnidadeCompra->SetItems(compra);
    tela->cbUnidadeEntrada->SetItems(entrada);
}

taxes::EntradaTributos TF_NotasEntradaDetalheItem::Entrada() const
{
    taxes::EntradaTributos e;
    e.item = LeItemTributos(Q());
    e.situacoes = LeSituacoes(e.item);
    const auto nota = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f ? f->AsFloat() : 0.0;
    };
    const auto moeda = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    e.cabecalho.TOTAL_PRODUTOS = moeda("TOTAL_PRODUTOS");
    e.cabecalho.VALOR_SERVICO = moeda("VALOR_SERVICO");
    e.cabecalho.DESCONTOS = moeda("DESCONTOS");
    e.cabecalho.DESPESAS_ACESSORIAS = moeda("DESPESAS_ACESSORIAS");
    e.cabecalho.FRETE = moeda("FRETE");
    e.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA = static_cast<int>(nota("SOLICITAR_BOLETIM_OCORRENCIA"));
    e.editor.vnotaTransferenciaICMS = contexto_.notaTransferenciaIcms ? contexto_.notaTransferenciaIcms() : 0;
    e.editor.V_PossuiRegimeEspecial = contexto_.possuiRegimeEspecial ? contexto_.possuiRegimeEspecial() : 0;
    e.editor.emEdicao = EmEdicao();
    e.editor.inserindo = Q().State() == db::DataSetState::Insert;
    e.editor.tipoNaturezaCfop = Campo("TIPO_NATUREZA").AsString().toStdString();
    e.editor.aliquotaDigitada = e.item.ICMS;
    e.editor.produtoMonofasico = ProdutoMonofasico();
    e.editor.quantidadeTributavel = QuantidadeTributavel();
    CompletaEntrada(e);
    return e;
}

void TF_NotasEntradaDetalheItem::AplicaTributos(const taxes::ResultadoTributos& r)
{
    if (r.recusa) {
        Erro(taxes::MensagemRecusa(r.recusa));
        return;
    }
    if (EmEdicao())
        PoeItemTributos(r.item, Q());
    auto* t = tela.get();
    special_items::AplicaEstado(
        r.tela, {{Controle::AliquotaIcms, t->DBEditAliquotaIcms}, {Controle::ReducaoIcms, t->DBEditReducaoIcms},
                 {Controle::BaseIcms, t->DBEditBaseIcms}, {Controle::ValorIcms, t->DBEditValorIcms},
                 {Controle::AliquotaIcmsInterno, t->DBEditAliquotaInterna}, {Controle::BaseIcmsSt, t->DBEditBaseIcmsSt},
                 {Controle::AliquotaIcmsSt, t->DBEditAliquotaIcmsSt}, {Controle::ValorIcmsSt, t->DBEditValorIcmsSt},
                 {Controle::BaseIcmsStRetido, t->DBEditBaseIcmsStRetido}, {Controle::AliquotaIcmsStRetido, t->DBEditAliquotaIcmsStRetido},
                 {Controle::ValorIcmsStRetido, t->DBEditValorIcmsStRetido}, {Controle::AliquotaIpi, t->DBEditAliquotaIpi},
                 {Controle::ValorIpi, t->DBEditValorIpiNfe}, {Controle::AliquotaPis, t->DBEditAliquotaPis},
                 {Controle::ValorPis, t->DBEditValorPis}, {Controle::AliquotaCofins, t->DBEditAliquotaCofins},
                 {Controle::ValorCofins, t->DBEditValorCofins}, {Controle::ValorIss, t->DBEditValorIss},
                 {Controle::IcmsDiferido, t->DBEditIcmsDiferido}, {Controle::IcmsDestacado, t->DBEditIcmsDestacado},
                 {Controle::AliquotaDesoneracao, t->DBEditAliquotaDesoneracao}, {Controle::ValorDesoneracao, t->DBEditValorDesoneracao},
                 {Controle::AliquotaEstadoOrigem, t->DBEditAliquotaEstadoOrigem},
                 {Controle::DiferencialAliquota, t->DBEditDiferencialAliquota}, {Controle::BaseDifAliquota, t->DBEditBaseDifAliquota},
                 {Controle::ValorDifAliquota, t->DBEditValorDifAliquota}, {Controle::QBCMonoReten, t->DBEditQBCMonoReten},
                 {Controle::AdRemIcmsReten, t->DBEditAdRemIcmsReten}, {Controle::VIcmsMonoReten, t->DBEditVIcmsMonoReten},
                 {Controle::PercentualDestino, t->DBEditPercentualDestino},
                 {Controle::QBCMonoRet, t->DBEditQBCMonoRet}, {Controle::AdRemIcmsRet, t->DBEditAdRemIcmsRet},
                 {Controle::VIcmsMonoRet, t->DBEditVIcmsMonoRet}});
    if (const taxes::EstadoCampo& formato = r.tela.Campo(Controle::FormatoStRetido); formato.tocado)
        t->DBLCBFormatoICMSST->setEnabled(formato.habilitado);
    if (r.tela.abaDifal >= 0)
        t->tsDifal->SetTabVisible(r.tela.abaDifal == 1);
    if (r.tela.abaMonofasica >= 0)
        t->tsMonofasica->SetTabVisible(r.tela.abaMonofasica == 1);
    AplicaCaixas(r.tela);
}

void TF_NotasEntradaDetalheItem::RecalculaTributos(items::SaidaValor saida, double novo)
{
    if (!EmEdicao())
        return;
    AplicaTributos(items::SaiDoValor(Entrada(), saida, novo, snapshots_));
}

void TF_NotasEntradaDetalheItem::Valor_Total_Item()
{
    if (!EmEdicao())
        return;
    items::LinhaItem linha = LeLinhaItem(Q());
    items::ValorTotalItem(linha);
    PoeLinhaItem(linha, Q());
}

void TF_NotasEntradaDetalheItem::Valor_Total()
{
    if (!EmEdicao())
        Q().Edit();
    const Currency total = items::ValorTotal(LeLinhaItem(Q()));
    if (Campo("VALOR_TOTAL").IsNull() || Campo("VALOR_TOTAL").AsCurrency() != total)
        Campo("VALOR_TOTAL").SetAsCurrency(total);
}

void TF_NotasEntradaDetalheItem::Valor_Unitario_Item()
{
    if (!EmEdicao())
        return;
    items::LinhaItem linha = LeLinhaItem(Q());
    items::ValorUnitarioItem(linha);
    PoeLinhaItem(linha, Q());
}

void TF_NotasEntradaDetalheItem::Valor_Unitario()
{
    if (!Q().Active() || !EmEdicao())
        return;
    // The rate differential the cost credits is the one the item's rates give now.
    AplicaTributos(taxes::Executa(Entrada(), [](taxes::Calculo& c) { return taxes::VerificaDiferencialAliquota(c); }));
    const auto nota = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f ? f->AsFloat() : 0.0;
    };
    items::NotaDaCadeia editada;
    editada.chave = nota("SEQUENCIAL_NOTA_ENTRADA");
    editada.empresa = nota("CODIGO_EMPRESA");
    editada.devolucao = ValorSql(QStringLiteral("SELECT NVL(DEVOLUCAO, 0) FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :C"),
                                 {{"C", nota("SEQUENCIAL_CATEGORIA_ENTRADA")}})
                            .AsInteger();
    editada.parceiro = editada.devolucao != 0 ? nota("CODIGO_CLIENTE") : nota("CODIGO_FORNECEDOR");
    items::LinhaCustoItem linha = LeLinhaCusto(Q());
    const auto moeda = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    linha.TOTAL_PRODUTOS_NOTA = moeda("TOTAL_PRODUTOS");
    linha.DESCONTOS_NOTA = moeda("DESCONTOS");
    linha.DESPESAS_ACESSORIAS_NOTA = moeda("DESPESAS_ACESSORIAS");
    linha.FRETE_NOTA = moeda("FRETE");
    items::LeitorCadeiaBanco leitor;
    const items::CustoUnitario custo = items::CustoUnitarioCadeia(leitor, editada, linha, Campo("CODIGO_MATERIAL").AsFloat());
    if (!custo.aviso.isEmpty())
        ui::MessageDlg(custo.aviso, ui::MsgDlgType::Warning, ui::mbOK);
    Poe(Campo("VALOR_UNITARIO"), custo.VALOR_UNITARIO);
}

void TF_NotasEntradaDetalheItem::AlmoxarifadoExit()
{
    db::Field& codigo = Campo("CODIGO_ALMOXARIFADO");
    if (codigo.AsFloat() == 0)
        return;
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_MAT.v_Almoxarifado"), QStringLiteral("Nome"),
                                      QStringLiteral("Codigo_Almoxarifado"), {}, codigo.AsFloat());
    if (nome.AsString().isEmpty()) {
        Erro(QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema !"));
        codigo.Clear();
        Abort();
    }
    Campo("NOME_ALMOXARIFADO").SetValue(nome);
}

void TF_NotasEntradaDetalheItem::CodigoFabricanteExit()
{
    const QString codigo = tela->edtCodigoFabricante->text().trimmed();
    if (codigo.isEmpty() || !EmEdicao())
        return;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT M.CODIGO_MATERIAL, M.NOME_MATERIAL FROM TORKA_MAT.MATERIAL M JOIN TORKA_MAT.MATERIAL_FORNECEDOR F "
                                   "ON F.CODIGO_MATERIAL = M.CODIGO_MATERIAL WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR "
                                   "AND F.CODIGO_MATERIAL_FORNECEDOR = :CODIGO"));
    const db::Field* fornecedor = CampoNota("CODIGO_FORNECEDOR");
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(fornecedor ? fornecedor->AsFloat() : 0);
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    q.Open();
    if (q.Eof()) {
        Erro(QStringLiteral("Código Material Fornecedor não Cadastrado !"));
        if (tela->DBEditMaterial->isEnabled() && tela->DBEditMaterial->isVisible())
            tela->DBEditMaterial->setFocus();
    } else if (!tela->DBEditMaterial->isReadOnly()) {
        Campo("NOME_MATERIAL").SetValue(q.Fields(1).Value());
        Campo("CODIGO_MATERIAL").SetValue(q.Fields(0).Value());
    }
    Campo("UNIDADE_ENTRADA").SetValue(RetornaCampo(QStringLiteral("TORKA_MAT.MATERIAL"), QStringLiteral("UNIDADE_MEDIDA"),
                                                   QStringLiteral("CODIGO_MATERIAL"), {}, Campo("CODIGO_MATERIAL").AsFloat()));
    Campo("CODIGO_MATERIAL_FORNECEDOR").SetAsString(codigo);
    try {
        const Variant unidade =
            ValorSql(QStringLiteral("SELECT TORKA_MAT.F_UNIDADE_COMPRA(:NOTA, :MATERIAL) FROM DUAL"),
                     {{"NOTA", Campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat()}, {"MATERIAL", Campo("CODIGO_MATERIAL").AsFloat()}});
        if (!unidade.isNull())
            Campo("CODIGO_UNIDADE_MEDIDA").SetValue(unidade);
    } catch (const std::exception&) {
        // The purchase unit stays as it is when the function fails.
    }
    AbreUnidades();
}

void TF_NotasEntradaDetalheItem::QuantidadeCompraExit()
{
    if (!EmEdicao())
        return;
    const double quantidade = Campo("QUANTIDADE_CONVERSAO").AsFloat();
    if (quantidade == 0 || taxes::Redonda(quantidade, 4) == Qtde_Old)
        return;
    const double fator = ValorSql(QStringLiteral("SELECT TORKA_MAT.F_FATOR_CONVERSAO_COMPRA(:MATERIAL, :UNIDADE) FROM DUAL"),
                                  {{"MATERIAL", Campo("CODIGO_MATERIAL").AsFloat()}, {"UNIDADE", Campo("CODIGO_UNIDADE_MEDIDA").AsString()}})
                             .AsFloat();
    Qtde_Conv = fator * quantidade;
    Poe(Campo("QUANTIDADE_UND"), Qtde_Conv);
    Valor_Total_Item();
    Valor_Unitario();
}

void TF_NotasEntradaDetalheItem::QuantidadeEstoqueExit()
{
    if (!EmEdicao())
        return;
    if (Qtde_Conv - std::floor(Qtde_Conv) > 0)
        Qtde_Conv = Campo("QUANTIDADE_UND").AsFloat();
    const double compra = Campo("QUANTIDADE_CONVERSAO").AsFloat();
    if (taxes::Redonda(compra, 4) != Qtde_Old && Campo("QUANTIDADE_UND").AsFloat() == compra) {
        Poe(Campo("QUANTIDADE_UND"), Qtde_Conv);
        Valor_Unitario();
    }
    if (Campo("QUANTIDADE_UND").AsFloat() <= 0) {
        QString tipo;
        try {
            tipo = ValorSql(QStringLiteral("SELECT /*PRG #1757*/ TIPO_MATERIAL FROM TORKA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
                            {{"MATERIAL", Campo("CODIGO_MATERIAL").AsFloat()}})
                       .AsString();
        } catch (const std::exception&) {
            // An unreadable type counts as none.
        }
        if (tipo != QLatin1String("S")) {
            Erro(QStringLiteral("Quantidade de estoque deve ser maior que ZERO !"));
            if (tela->DBEditQuantidadeCompra->isVisible() && tela->DBEditQuantidadeCompra->isEnabled())
                tela->DBEditQuantidadeCompra->setFocus();
            Abort();
        }
    }
    Valor_Total_Item();
    Valor_Unitario();
}

void TF_NotasEntradaDetalheItem::UnidadeEntradaExit()
{
    if (!EmEdicao())
        return;
    const Variant convertida = ValorSql(
        QStringLiteral("SELECT TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, :UNIDADE) FROM DUAL"),
        {{"MATERIAL", Campo("CODIGO_MATERIAL").AsFloat()}, {"QUANTIDADE", Campo("QUANTIDADE_UND").AsFloat()},
         {"UNIDADE", Campo("UNIDADE_ENTRADA").AsString()}});
    Poe(Campo("QUANTIDADE"), convertida.isNull() ? Campo("QUANTIDADE_CONVERSAO").AsFloat() : convertida.AsFloat());
    Valor_Total_Item();
}

void TF_NotasEntradaDetalheItem::CreditoClick(const char* campo, bool marcado)
{
    if (!EmEdicao())
        return;
    Poe(Campo(campo), marcado ? 1 : 0);
    Valor_Unitario();
    for (const auto& [credito, aliquota, percentual] :
         {std::tuple{"CREDITA_PIS", "ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS"},
          std::tuple{"CREDITA_COFINS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"}})
        if (std::string_view(campo) == credito)
            Poe(Campo(aliquota), Campo(credito).AsInteger() != 1 ? 0 : Campo(percentual).AsFloat());
}

void TF_NotasEntradaDetalheItem::AntesDeGravar()
{
    auto* t = tela.get();
    const auto foca = [](QWidget* w) {
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
    if (Campo("NCM").AsString() != Campo("NCM_ITEM").AsString())
        Campo("NCM").SetValue(Campo("NCM_ITEM").Value());

    const Variant operacao = ValorSql(QStringLiteral("SELECT OPERACAO FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C"),
                                      {{"C", Campo("CODIGO_NATUREZA_OPERACAO").AsFloat()}});
    const auto recusaTributo = [](const taxes::Validacao& v) {
        if (v.ok)
            return;
        if (!v.mensagem.isEmpty())
            Erro(v.mensagem);
        Abort();
    };
    recusaTributo(taxes::ValidaCfopEntrada(
        ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C"),
                  {{"C", Campo("CODIGO_NATUREZA_OPERACAO").AsFloat()}})
            ? std::optional<char>(operacao.AsString().isEmpty() ? ' ' : operacao.AsString().at(0).toLatin1())
            : std::nullopt));
    ChecaCreditoCfop();

    items::ValoresPostados v;
    const auto le = [this](const char* nome) { return Campo(nome).AsFloat(); };
    v.ICMS_DIFERIDO = le("ICMS_DIFERIDO");
    v.BASE_CALCULO_ICMS_ST = le("BASE_CALCULO_ICMS_ST");
    v.ALIQUOTA_ICMS_ST = le("ALIQUOTA_ICMS_ST");
    v.ALIQUOTA_REDUCAO_ICMS_ST = le("ALIQUOTA_REDUCAO_ICMS_ST");
    v.VALOR_ICMS_ST = le("VALOR_ICMS_ST");
    v.FORMATO_ICMS_ST_RETIDO = Campo("FORMATO_ICMS_ST_RETIDO").AsInteger();
    v.BASE_CALCULO_ICMS_ST_RETIDO = le("BASE_CALCULO_ICMS_ST_RETIDO");
    v.ALIQUOTA_ICMS_ST_RETIDO = le("ALIQUOTA_ICMS_ST_RETIDO");
    v.VALOR_ICMS_ST_RETIDO = le("VALOR_ICMS_ST_RETIDO");
    v.SEQUENCIAL_NOTA_SAIDA = le("SEQUENCIAL_NOTA_SAIDA");
    v.REDUCAO_ICMS = le("REDUCAO_ICMS");
    v.DIFERENCIAL_ALIQUOTA = le("DIFERENCIAL_ALIQUOTA");
    v.ALIQUOTA_ICMS_INTERNO = le("ALIQUOTA_ICMS_INTERNO");
    const auto recusa = [&](const std::optional<items::RecusaItem>& r) {
        if (!r)
            return;
        if (r->caixaAtencao)
            ui::MessageBox(r->mensagem, QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
        else
            Erro(r->mensagem);
        switch (r->campo) {
        case items::CampoItem::BaseIcmsSt: foca(t->DBEditBaseIcmsSt); break;
        case items::CampoItem::AliquotaIcmsSt: foca(t->DBEditAliquotaIcmsSt); break;
        case items::CampoItem::ValorIcmsSt: foca(t->DBEditValorIcmsSt); break;
        case items::CampoItem::FormatoIcmsStRetido:
            t->pcTributos->SetActivePage(t->tsIcmsSt);
            foca(t->DBLCBFormatoICMSST);
            break;
        case items::CampoItem::NotaRemessa: foca(t->DBEditNotaRemessa); break;
        case items::CampoItem::ReducaoIcms: foca(t->DBEditReducaoIcms); break;
        case items::CampoItem::AliquotaInterna: foca(t->DBEditAliquotaInterna); break;
        case items::CampoItem::Nenhum: break;
        }
        Abort();
    };
    recusa(items::ChecaIcmsDiferido(v));

    // The three situation codes against their registers.
    {
        const taxes::EntradaTributos e = Entrada();
        taxes::ResultadoTributos r{e.item, {}, {}};
        taxes::Calculo c{r.item, e, r.tela};
        recusaTributo(taxes::ValidaSituacaoIcms(c, true, e.editor.vnotaTransferenciaICMS, e.editor.V_PossuiRegimeEspecial, true, nullptr));
        recusaTributo(taxes::ValidaSituacaoIpi(c, true, true));
        recusaTributo(taxes::ValidaSituacaoPisCofins(c, true, true));
    }
    ChecaPisCofinsPessoaFisica();

    if (contexto_.v_AlterouQuery)
        *contexto_.v_AlterouQuery = RegistroAlterado(&Q());
    if (contexto_.v_ConfirmaAlteracao)
        *contexto_.v_ConfirmaAlteracao = false;
    const Variant quantidade = ValorSql(
        QStringLiteral("SELECT /*PRG# 6774*/ TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, "
                       ":UNIDADE) FROM DUAL"),
        {{"MATERIAL", le("CODIGO_MATERIAL")}, {"QUANTIDADE", le("QUANTIDADE_UND")}, {"UNIDADE", Campo("UNIDADE_ENTRADA").AsString()}});
    if (!quantidade.isNull())
        Poe(Campo("QUANTIDADE"), quantidade.AsFloat());

    if (Campo("UTILIZA_LOTE_VALIDADE").AsString() == QLatin1String("S") && Q().State() == db::DataSetState::Edit && LotesNaTela())
        if (const auto divergencia = items::DivergenciaLote(LotesItem::Total(le("SEQUENCIAL_ITEM_ENTRADA")), le("QUANTIDADE_UND"))) {
            Erro(*divergencia);
            Abort();
        }
    Poe(Campo("APLICACAO_DIRETA"), t->cbAplicacaoDireta->isChecked() ? 1 : 0);

    const auto situacao = items::LeSituacaoIcmsItem(Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed());
    recusa(items::ChecaIcmsSt(v, situacao ? situacao->SUBSTITUICAO_TRIBUTARIA : 0));
    if (const QString ncm = Campo("NCM").AsString().trimmed(); !ncm.isEmpty())
        if (const auto r = items::ValidaNcm(ncm)) {
            Erro(*r);
            Abort();
        }
    recusa(items::ChecaNotaRemessa(v, contexto_.apontaRetornoRemessa && contexto_.apontaRetornoRemessa() == 1));
    const bool informado = !Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed().isEmpty();
    if (informado && !situacao) {
        Erro(QStringLiteral("Código Situação Tributária ICMS inválido!"));
        Abort();
    }
    recusa(items::ChecaReducaoIcms(v, informado, situacao ? std::optional<double>(situacao->CODIGO_TIPO_REDUCAO) : std::nullopt));
    const db::Field* difal = CampoNota("FORMA_CALCULO_DIFAL");
    recusa(items::ChecaAliquotaInterna(v, difal ? difal->AsString() : QString()));

    // What the steps set.
    for (const auto& [nome, valor] : {std::pair{"BASE_CALCULO_ICMS_ST", v.BASE_CALCULO_ICMS_ST}, std::pair{"ALIQUOTA_ICMS_ST", v.ALIQUOTA_ICMS_ST},
                                      std::pair{"ALIQUOTA_REDUCAO_ICMS_ST", v.ALIQUOTA_REDUCAO_ICMS_ST}})
        Poe(Campo(nome), valor);
    if (v.SEQUENCIAL_NOTA_SAIDA == 0 && !Campo("SEQUENCIAL_NOTA_SAIDA").IsNull())
        Campo("SEQUENCIAL_NOTA_SAIDA").Clear();
    if (contexto_.dif_mercadoria) {
        const db::Field& total = Campo("VALOR_TOTAL");
        *contexto_.dif_mercadoria += total.AsFloat() - total.OldValue().AsFloat();
    }
}

void TF_NotasEntradaDetalheItem::Grava()
{
    // Lots or shares another workstation changed since this form wrote them are not saved over.
    if (edicao_ && edicao_->Aberta()) {
        edicao_->Retoma();
        if (const QString conflito = edicao_->Conflito(); !conflito.isEmpty())
            throw Exception(db::EdicaoPendente::MensagemConflito(conflito));
    }
    Valor_Total();
    Valor_Unitario();
    TF_DetailGrid2::Grava();
    // The save committed the open transaction: the item with the lots and shares kept pending.
    if (edicao_)
        edicao_->Gravada();
    transacaoPropria_ = false;
    if (contexto_.v_ConfirmaAlteracao)
        *contexto_.v_ConfirmaAlteracao = true;
}

void TF_NotasEntradaDetalheItem::FormCloseItem(QObject* sender, ui::CloseAction& action)
{
    const db::Field* categoria = CampoNota("SEQUENCIAL_CATEGORIA_ENTRADA");
    const bool porItem = ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM "
                                                 "TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :C"),
                                  {{"C", categoria ? categoria->AsFloat() : 0.0}})
                             .AsInteger() == 1;
    if (Q().Active() && (porItem || tela->cbAplicacaoDireta->isChecked()) && !Verifica_Rateio()) {
        action = ui::CloseAction::None;
        return;
    }
    if (Q().Active() && LotesNaTela()) {
        const double item = Campo("SEQUENCIAL_ITEM_ENTRADA").AsFloat();
        if (const auto divergencia = items::DivergenciaLote(LotesItem::Total(item), Campo("QUANTIDADE_UND").AsFloat())) {
            Erro(*divergencia);
            if (!EmEdicao())
                Q().Edit();
            action = ui::CloseAction::None;
            return;
        }
        if (lotes.Q_LoteValidade.State() == db::DataSetState::Edit)
            lotes.Q_LoteValidade.Post();
        if (ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NVL(QUANTIDADE, 0) = 0"),
                      {{"ITEM", item}})) {
            AbreTransacao();
            items::RemoveLotesZerados(item);
        }
    }
    FormClose(sender, action);
    if (action == ui::CloseAction::None)
        return;
    // Lots written while the item itself stayed unchanged are kept; a cancelled item edit has
    // rolled them back already.
    db::Database& banco = db::Database::ByName(Q().DatabaseName());
    if (edicao_ && edicao_->Aberta()) {
        if (!banco.InTransaction()) {
            edicao_->Descarta();  // the cancelled item edit rolled its transaction back
        } else if (!edicao_->Grava()) {
            Erro(db::EdicaoPendente::MensagemConflito(edicao_->Conflito()));
            action = ui::CloseAction::None;
            return;
        }
    } else if (transacaoPropria_ && banco.InTransaction()) {
        banco.Commit();
    }
    transacaoPropria_ = false;
    V_TributacaoMonofasica = false;
}

} // namespace torka::purchasing::item_editor

#include "moc_U_NotasEntradaDetalheItem.cpp"
