#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/CamposPaginas.h"
#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "finance/treasury/modalities/ChavePix.h"
#include "finance/treasury/modalities/ConfereEntradaCodBar.h"
#include "finance/treasury/modalities/CorteCodigoBarra.h"
#include "finance/treasury/modalities/ListasModalidade.h"
#include "finance/treasury/modalities/PaginasBanco.h"
#include "finance/treasury/modalities/SeletoresModalidade.h"
#include "finance/treasury/modalities/TipoCodBarBanco.h"
#include "finance/treasury/U_Banco.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/devices/SerialSettingsDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <utility>

namespace torka::modalidades {

namespace {
const std::vector<TabBanco> kTabs = {
    {1, "TabBrasil", "edtCodBarBB", "rgTipoLayoutBB", -1},
    {33, "TabSantander", "edtCodBarSantander", "rgTipoLayoutSantander", -1},
    {41, "tabBanrisul", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", -1},
    {237, "TabBradesco", "ed_Codigo_Barra", "rg_Linha_Barra", 0},
    {237, "TabBradescoCNAB240", "edtCodBarBradesco", "rgTipoLayoutBradesco", 1},
    {341, "TabItau", "edtCodBarItau", "rgTipoLayoutItau", -1},
    {356, "TabReal", "edtCodBarReal", "rgTipoLayoutReal", -1},
    {399, "TabHSBC", "edtCodBarHSBC", "rgTipoLayoutHSBC", -1},
    {409, "TabUnibanco", "edtCodBarUnb", "rgTipoLayoutUnb", -1},
    {422, "tabSafra", "edtSafraCodBarraTT", "rgpSafraTipoLayout", -1},
    {637, "tabSofisa", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", -1},
    {745, "TabCitibank", "edtCodBarCtb", "rgTipoLayoutCtb", -1},
    {756, "TbSSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", -1},
};

const QColor kFaceBotao(240, 240, 240);  // the system's button face

// The supplier columns that a favoured party other than the supplier makes read-only.
const char* const kContaFavorecido[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                        "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                        "CNPJ_CPF_FAVORECIDO"};

Variant Valor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

bool Layout240(const QString& leiaute) { return leiaute.trimmed() == QLatin1String("CNAB 240"); }
} // namespace

const std::vector<TabBanco>& TabsBanco() { return kTabs; }

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, ModalidadeDataset& dados,
                                                                       const DadosTitulo& titulo)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe_Modalidade>()), dados_(dados),
      titulo_(titulo)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    B_AtualizaCadForn = ToolBar1->AddButton(QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                            QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"), 130);
    B_Leitor = ToolBar1->AddButton(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                                   QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"), 70);

    Q_Grid.Name = QStringLiteral("Q_Grid");
    Q_Grid.AddField(QStringLiteral("DESCRICAO_CAMPO"), db::FieldType::String, 60);
    Q_Grid.AddField(QStringLiteral("VALOR_CAMPO"), db::FieldType::String, 100);
    Q_Grid.AddField(QStringLiteral("NOME_CAMPO"), db::FieldType::String, 30);
    DS_Grid.SetDataSet(&Q_Grid);
    // A line is written back into the row before and after the grid moves; lines come only
    // from the field map.
    Q_Grid.BeforeScroll = [this](db::Dataset&) { SetaValorCampoBoleto(false); };
    Q_Grid.AfterScroll = [this](db::Dataset&) { SetaValorCampoBoleto(false); };
    Q_Grid.BeforeInsert = [](db::Dataset&) { Abort(); };
    tela->grdCamposBoleto->SetDataSource(&DS_Grid);

    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Titulo_Modalidade"), &dados_.DS_Titulo_Modalidade).Apply();
    MainTable = &dados_.Q_Titulo_Modalidade;
    FirstTabField = tela->DBEdit2;

    for (const TabBanco& t : kTabs) {
        if (auto* rg = findChild<ui::RadioGroup*>(QLatin1String(t.leiaute))) {
            rg->SetItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
            rg->SetItemIndex(0);
            rg->OnClick = [this](QObject*) { MontaGridCamposBoleto(); };
        }
        if (auto* e = findChild<ui::Edit*>(QLatin1String(t.entrada))) {
            // Enter runs the checks of leaving the entry, then the cut.
            e->OnKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    SaidaCodBar(e, true);
            };
            e->OnExit = [this, e](QObject*) { SaidaCodBar(e, false); };
        }
        if (ui::TabSheet* tab = Tab(t)) {
            MontaPaginasBanco(tab, t.banco, t.cnab240 == 1 ? QStringLiteral("CNAB 240") : QString(), &dados_.DS_Titulo_Modalidade);
            MontaCamposPaginas(tab, t.banco, t.cnab240 == 1 ? QStringLiteral("CNAB 240") : QString(), &dados_.DS_Titulo_Modalidade,
                               titulo_.fonteTitulo);
            if (auto* banco = tab->findChild<ui::DBEdit*>(QStringLiteral("dbeBancoFornecedor_") + tab->objectName()))
                banco->OnExit = [this, banco](QObject*) { BancoFornecedorExit(banco->Text()); };
            const QString sufixo = SufixoCodBarTributo(t.banco);
            if (auto* e = sufixo.isEmpty() ? nullptr
                                           : tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + sufixo + QStringLiteral("CtaTriComCodigoBarra"))) {
                const int banco = t.banco;
                e->OnEnter = [this](QObject*) {
                    codBarTributoAoEntrar_ = Q().Active() ? Q().FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString().trimmed()
                                                          : QString();
                };
                e->OnExit = [this, banco](QObject*) { CodBarTributoExit(banco); };
                for (int i = 1; i <= 4; ++i)
                    if (auto* bloco = tab->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(banco, i)))
                        bloco->OnExit = [this, banco, i](QObject*) { BlocoTributoExit(banco, i); };
                e->OnKeyDown = [this, banco](QObject*, int& key, Qt::KeyboardModifiers) {
                    if (key == Qt::Key_Return || key == Qt::Key_Enter)
                        CodBarTributoExit(banco);
                };
            }
        }
    }
    // The look-up-list banks pick their modality from the bank's list.
    for (const TabBanco& t : kTabs) {
        ui::TabSheet* tab = Tab(t);
        ui::DBLookupComboBox* lista = tab ? MontaListasBanco(tab, t.banco, Listas, &dados_.DS_Titulo_Modalidade) : nullptr;
        if (!lista)
            continue;
        const int banco = t.banco;
        // After the list's own handler has written the key into the row.
        ui::ConnectHandler(lista, &QComboBox::activated, this, [this, banco] { ListaModalidadeChange(banco); });
    }
    // The selectors of the banks with fixed lists take the place of the description.
    for (const SeletorModalidade& s : SeletoresModalidade()) {
        const TabBanco* t = nullptr;
        for (const TabBanco& k : kTabs)
            if (k.banco == s.banco && (s.cnab240 < 0 || k.cnab240 < 0 || k.cnab240 == s.cnab240))
                t = &k;
        ui::TabSheet* tab = t ? Tab(*t) : nullptr;
        QWidget* descricao = tab ? tab->findChild<QWidget*>(QStringLiteral("dbeDescricaoModalidade_") + tab->objectName()) : nullptr;
        if (!descricao)
            continue;
        auto* combo = new ui::DBComboBox(tab);
        combo->setObjectName(QLatin1String(s.nome));
        combo->setGeometry(descricao->geometry());
        QStringList itens;
        for (const ItemSeletor& i : s.itens)
            itens << QString::fromUtf8(i.texto);
        combo->SetItems(itens);
        combo->SetChoiceFromListOnly(s.somenteLista);
        combo->Bind(&dados_.DS_Titulo_Modalidade, QStringLiteral("DESCRICAO_MODALIDADE"));
        descricao->hide();
        const SeletorModalidade* seletor = &s;
        combo->OnChange = [this, seletor, combo](QObject*) { EscolheModalidadeDoSeletor(*seletor, combo->ItemIndex()); };
    }
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e->DataField().compare(QLatin1String("CODIGO_PARAMETRO_PAG_INSS"), Qt::CaseInsensitive) == 0)
            e->OnExit = [this](QObject*) { CodigoPagamentoExit(); };
    if (auto* rg = findChild<ui::RadioGroup*>(QStringLiteral("rgpBanrisulCamaraCompensacao")))
        rg->OnClick = [this](QObject*) { rgpBanrisulCamaraCompensacaoClick(); };
    if (auto* rg = findChild<ui::RadioGroup*>(QStringLiteral("rgpSafraCamaraCompensacao")))
        rg->OnClick = [this](QObject*) { rgpSafraCamaraCompensacaoClick(); };
    if (auto* rg = findChild<ui::RadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix")))
        rg->OnClick = [this](QObject*) { ckb_Banrisul_tipo_chave_pixClick(); };
    tela->cxDBRG_tipo_chave_pix->SetItems(
        {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")});
    tela->cxDBRG_tipo_chave_pix->Values = {tipo_chave::Telefone, tipo_chave::Email, tipo_chave::CpfCnpj, tipo_chave::Aleatoria};

    tela->DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    tela->DBEdit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && tela->SpeedButton6->isEnabled())
            tela->SpeedButton6->click();
    };
    tela->SpeedButton6->OnClick = [this](QObject*) { SpeedButton6Click(); };
    tela->SpeedButton7->OnClick = [this](QObject*) { CadastraBancos(); };
    MontaPesquisas();
    LigaSaidasBradesco();
    B_Grava->OnClick = [this](QObject* s) { B_GravaClickModalidade(s); };
    B_AtualizaCadForn->OnClick = [this](QObject*) { B_AtualizaCadFornClick(); };
    B_Leitor->OnClick = [this](QObject*) { B_LeitorClick(); };
    OnShow = [this](QObject* s) { FormShowModalidade(s); };

    ui::ConnectHandler(&Leitor, &LeitorCodBar::CodigoLido, this, [this](const QString& codigo) { CodigoLido(codigo); });
    ui::ConnectHandler(&Leitor.ComPortLeitor, &devices::SerialPort::LampChanged, this, [this] { AtualizaLampadas(); });

    dados_.LeiautePagfor = [this] { return leiaute_pagfor; };
    dados_.GravaCamposBoleto = [this] { SetaValorCampoBoleto(true); };
    dados_.Foca = [this](FocoRecusa foco) {
        QWidget* w = foco == FocoRecusa::ValorBradesco ? static_cast<QWidget*>(tela->DBEdit1)
                     : foco == FocoRecusa::ChavePix   ? static_cast<QWidget*>(tela->DBM_chave_pix)
                                                      : nullptr;
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade()
{
    dados_.LeiautePagfor = nullptr;
    dados_.GravaCamposBoleto = nullptr;
    dados_.Foca = nullptr;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::EmEdicao() const
{
    return Q().State() == db::DataSetState::Insert || Q().State() == db::DataSetState::Edit;
}

int TF_Titulo_Pagar_Detalhe_Modalidade::Banco() const
{
    db::Field* f = Q().Active() ? Q().FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE")) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::Modalidade() const
{
    return Q().FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString().trimmed();
}

ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::Tab(const TabBanco& t) const
{
    return findChild<ui::TabSheet*>(QLatin1String(t.tab));
}

const TabBanco* TF_Titulo_Pagar_Detalhe_Modalidade::TabAtual() const
{
    const int banco = Banco();
    for (const TabBanco& t : kTabs)
        if (t.banco == banco && (t.cnab240 < 0 || (t.cnab240 == 1) == Layout240(leiaute_pagfor)))
            return &t;
    return nullptr;
}

ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::EntradaCodBar() const
{
    const TabBanco* t = TabAtual();
    return t ? findChild<ui::Edit*>(QLatin1String(t->entrada)) : nullptr;
}

ui::RadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::LeiauteCodBar() const
{
    const TabBanco* t = TabAtual();
    return t ? findChild<ui::RadioGroup*>(QLatin1String(t->leiaute)) : nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco(bool abrindo)
{
    const TabBanco* atual = MainTable && MainTable->Active() ? TabAtual() : nullptr;
    for (const TabBanco& t : kTabs)
        if (ui::TabSheet* tab = Tab(t))
            tab->SetTabVisible(&t == atual);
    if (atual)
        tela->PageControl1->SetActivePage(Tab(*atual));
    V_ModalidadePagamento.clear();
    if (Q().Active() && !NomeListaModalidade(Banco()).isEmpty())
        Listas.AbreListasBanco(Banco());
    // The PIX page shows only when the arrangement shows it.
    tela->TabPix->SetTabVisible(false);
    if (Q().Active())
        MostraPaginaModalidade(abrindo && Q().State() != db::DataSetState::Insert);
    if (abrindo && Banco() == 399)
        ArranjaTabHsbc(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ArranjaTabHsbc(bool abrindo)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == 399 ? Tab(*t) : nullptr;
    if (!tab || !Q().Active())
        return;
    const Arranjo a = ArranjaHsbc(ContextoAtual(abrindo));
    AplicaArranjo(tab, 399, a);
    if (a.grid && Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsFloat() > 0)
        BancoBoletoExit(Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolhaHsbc(int item)
{
    // The account forms (all but the DOC) take HSBC as the supplier bank when it is empty,
    // and so does the HSBC boleto; only the federal tax form keeps its payment code.
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (((item >= 0 && item <= 5 && item != 2) || item == 6) && banco.AsString().trimmed().isEmpty()) {
        banco.SetAsInteger(399);
        try {
            Q().FieldByName(QStringLiteral("BANCO_CREDITO"))
                .SetValue(Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"), {{"BANCO", 399}}));
        } catch (const Exception&) {
            // The name is only shown.
        }
    }
    if (item >= 0 && item <= 4) {
        Q().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).Clear();
        Q().FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).Clear();
    }
    ArranjaTabHsbc(false);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit115Exit()
{
    // The DDA page: the bank's name; the bar-code details only for another bank's title.
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    try {
        if (EmEdicao()) {
            const Variant nome = banco.AsString().trimmed().isEmpty()
                                     ? Variant()
                                     : Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                             {{"BANCO", banco.Value()}});
            Q().FieldByName(QStringLiteral("BANCO_CREDITO")).SetValue(nome);
        }
    } catch (const Exception&) {
        // The name is only shown; a failed look-up leaves it.
    }
    if (auto* painel = findChild<QWidget*>(QStringLiteral("Panel14")))
        painel->setVisible(!banco.AsString().trimmed().isEmpty() && banco.AsString().trimmed().toInt() != 237);
}

ContextoArranjo TF_Titulo_Pagar_Detalhe_Modalidade::ContextoAtual(bool abrindo) const
{
    ContextoArranjo c;
    c.banco = Banco();
    c.leiaute = leiaute_pagfor;
    c.codigo = Modalidade();
    c.estado = Q().State() == db::DataSetState::Insert ? EstadoLinha::Insercao
               : Q().State() == db::DataSetState::Edit ? EstadoLinha::Edicao
                                                       : EstadoLinha::Consulta;
    c.abrindo = abrindo;
    auto texto = [this](const char* coluna) {
        db::Field* f = Q().FindField(QLatin1String(coluna));
        return f ? f->AsString() : QString();
    };
    c.pagamentoFgts = texto("PAGAMENTO_FGTS");
    c.bancoFornecedor = texto("CODIGO_BANCO_FORNECEDOR").trimmed().toDouble();
    c.codigoFavorecido = titulo_.codigoFavorecido;
    c.descricao = texto("DESCRICAO_MODALIDADE");
    c.tipoDocTed = texto("CAMPO_LIVRE").trimmed();
    if (ui::DBComboBox* s = Seletor(QStringLiteral("dbFormaLancamentoSantander")))
        c.textoSeletor = s->Text();
    c.modalidadeAnterior = V_ModalidadePagamento;
    if (auto* rg = findChild<ui::RadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix")))
        c.tipoChaveBanrisul = rg->ItemIndex();
    if (ui::RadioGroup* l = LeiauteCodBar())
        c.leiauteBoleto = l->ItemIndex();
    return c;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaEscritas(const std::vector<EscritaArranjo>& escritas)
{
    for (const EscritaArranjo& e : escritas) {
        db::Field* f = Q().FindField(e.coluna);
        if (!f || (e.seVazio && !f->AsString().trimmed().isEmpty()))
            continue;
        if (e.valor.isNull()) {
            if (!f->IsNull())
                f->Clear();
        } else if (f->IsNull() || f->AsString() != e.valor.AsString())
            f->SetValue(e.valor);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaginaModalidade(bool abrindo)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t ? Tab(*t) : nullptr;
    if (!tab || !Q().Active())
        return;
    if (auto* observacao = findChild<QWidget*>(QStringLiteral("pnlObservacao")))
        observacao->hide();
    const ContextoArranjo c = ContextoAtual(abrindo);
    const Arranjo a = ArranjaModalidade(c);
    AplicaArranjo(tab, t->banco, a);
    const std::vector<EscritaArranjo> escritas = EscritasPermitidas(a, c);
    AplicaEscritas(escritas);
    if (!escritas.empty() && a.novaModalidadeAnterior)
        V_ModalidadePagamento = *a.novaModalidadeAnterior;
    // Opening a stored row writes nothing; a row being edited takes only Itaú's drawer and payer.
    if (c.estado == EstadoLinha::Insercao || (c.estado == EstadoLinha::Edicao && !abrindo))
        DefaultsDoTituloNaLinha(c);
    if (a.chaveDoFornecedor && c.estado == EstadoLinha::Insercao && !abrindo)
        ChaveDoFornecedor();
    if (a.fechaGrid && !escritas.empty())
        Q_Grid.Close();
    if (!a.modoEntrada.isEmpty())
        AlternaEntradaCodBarra(tab, t->banco, a.modoEntrada,
                               treasury::CodBarPossuiVencimento(Q().FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).AsString(), EmissaoTitulo()));
    if (a.saidas.contains(QStringLiteral("ckb_Banrisul_tipo_chave_pixClick")))
        ckb_Banrisul_tipo_chave_pixClick();
    if (a.saidas.contains(QStringLiteral("dbeFilialCitiBankExit")))
        dbeFilialCitiBankExit();
    if (a.grid)
        MontaGridCamposBoleto();
    ExecutaSaidas(a, abrindo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExecutaSaidas(const Arranjo& a, bool abrindo)
{
    // A stored row being opened is shown as it is: its bank exits write nothing.
    if (abrindo && Q().State() != db::DataSetState::Insert)
        return;
    const QString banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsString();
    for (const QString& saida : a.saidas) {
        switch (TipoSaidaBanco(saida)) {
        case SaidaBanco::Conta: BancoContaExit(banco); break;
        case SaidaBanco::Boleto:
            if (!banco.trimmed().isEmpty())
                BancoBoletoExit(banco);
            break;
        case SaidaBanco::Nenhuma: break;
        }
    }
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::PaginaDeBoleto() const
{
    const ContextoArranjo c = ContextoAtual(false);
    return (c.banco == 399 ? ArranjaHsbc(c) : ArranjaModalidade(c)).grid;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(const QString& textoBanco)
{
    if (PaginaDeBoleto())
        BancoBoletoExit(textoBanco);
    else
        BancoContaExit(textoBanco);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoContaExit(const QString& textoBanco)
{
    if (!EmEdicao())
        return;
    const int pagador = Banco();
    db::Field& fornecedor = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::Field& credito = Q().FieldByName(QStringLiteral("BANCO_CREDITO"));
    const bool bradescoProprio = pagador == 237 && !Layout240(leiaute_pagfor);
    const bool confere = pagador == 41 || pagador == 422 || pagador == 637 || pagador == 756;
    if (textoBanco.trimmed().isEmpty()) {
        // Bradesco's own layout, Real and Unibanco show no name for no bank.
        if ((bradescoProprio || pagador == 356 || pagador == 409) && !credito.IsNull())
            credito.Clear();
        return;
    }
    if (pagador == 399 && textoBanco.trimmed().toDouble() == 0)
        return;
    Variant nome;
    try {
        nome = Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"), {{"BANCO", fornecedor.Value()}});
    } catch (const Exception&) {
        return;  // the name is only shown; a failed look-up leaves the row as it was
    }
    if (nome.isNull() && confere) {
        credito.Clear();
        if (const TabBanco* t = TabAtual())
            if (ui::TabSheet* tab = Tab(*t))
                if (auto* campo = tab->findChild<QWidget*>(QStringLiteral("dbeBancoFornecedor_") + tab->objectName());
                    campo && campo->isVisible() && campo->isEnabled())
                    campo->setFocus();
        ui::MessageDlg(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"), ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    if (nome.isNull() ? !credito.IsNull() : credito.AsString() != nome.AsString())
        credito.SetValue(nome);
    // Banco do Brasil paying into its own bank uses no clearing chamber.
    if (pagador == 1 && textoBanco.trimmed().toInt() == 1)
        Q().FieldByName(QStringLiteral("CODIGO_COMPENSACAO")).Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DefaultsDoTituloNaLinha(const ContextoArranjo& c)
{
    FornecedorDoTitulo f = titulo_.favorecido;
    f.codigoFavorecido = titulo_.codigoFavorecido;
    if (f.razaoSocial.trimmed().isEmpty() && c.estado == EstadoLinha::Insercao) {
        // Without the title's own columns the supplier registry gives them.
        try {
            db::Query q;
            q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL, TIPO_PESSOA, CGC FROM TORKA_MAT.FORNECEDOR "
                                           "WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
            q.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(titulo_.codigoFornecedor);
            q.Open();
            if (!q.Eof()) {
                f.razaoSocial = q.Fields(0).AsString();
                f.tipoPessoa = q.Fields(1).AsString();
                f.cgc = q.Fields(2).AsString();
            }
        } catch (const Exception&) {
            // Without the supplier the favoured party stays for the user to fill in.
        }
    }
    auto visivel = [this](const QString& nome) {
        if (auto* aba = findChild<ui::TabSheet*>(nome); aba && aba->PageControl() == tela->PageControl1)
            return aba->TabVisible();
        QWidget* w = findChild<QWidget*>(nome);
        return w && !w->isHidden();
    };
    auto valor = [this](const QString& coluna) {
        db::Field* campo = Q().FindField(coluna);
        return campo ? campo->AsString() : QString();
    };
    // Q_EmpresaLocal: the title's local company pays on Itaú.
    auto empresa = [this]() -> std::optional<EmpresaDoTitulo> {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL, TIPO_PESSOA, CGC FROM TORKA_FIS.EMPRESA "
                                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(titulo_.codigoEmpresaLocal);
        q.Open();
        if (q.Eof())
            return std::nullopt;
        return EmpresaDoTitulo{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
    };
    AplicaEscritas(DefaultsDoTitulo(c.banco, c.leiaute, c.estado == EstadoLinha::Insercao, f, visivel, valor, empresa));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ListaModalidadeChange(int banco)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == banco ? Tab(*t) : nullptr;
    auto* lista = tab ? tab->findChild<ui::DBLookupComboBox*>(NomeListaModalidade(banco)) : nullptr;
    if (!lista || !Q().Active())
        return;
    if (EmEdicao()) {
        db::Field& descricao = Q().FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"));
        if (descricao.AsString() != lista->Text())
            descricao.SetAsString(lista->Text());
    }
    MostraPaginaModalidade();
}

Variant TF_Titulo_Pagar_Detalhe_Modalidade::Pesquisa(const QString& sql, int resultado, bool palavra, QWidget* foco)
{
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(sql);
    dialogo.ResultField = resultado;
    dialogo.WordSearch = palavra;
    return dialogo.Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick()
{
    const Variant codigo = Pesquisa(SqlTipoDocUnb(), 1, false, findChild<QWidget*>(QStringLiteral("dbeCodReceitaUnb")));
    if (!codigo.isNull() && EmEdicao())
        Q().FieldByName(QStringLiteral("CODIGO_RECEITA_TRIBUTO")).SetAsString(codigo.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick()
{
    const Variant tipo = Pesquisa(SqlTipoDocUnb(), 3, false, findChild<QWidget*>(QStringLiteral("dbeTipoDocUnb")));
    if (!tipo.isNull() && EmEdicao())
        Q().FieldByName(QStringLiteral("TIPO_DOCUMENTO")).SetAsString(tipo.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamento()
{
    const Variant codigo = Pesquisa(QStringLiteral("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" "
                                                   "FROM TORKA_RH.PARAMETRO_PAGAMENTO_INSS WHERE DESCRICAO LIKE :WORDSEARCH"),
                                    1, true, nullptr);
    if (codigo.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsString(codigo.AsString());
    CodigoPagamentoExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick()
{
    const Variant filial = Pesquisa(SqlFilialCitiBank(), 1, false, findChild<QWidget*>(QStringLiteral("dbeFilialCitiBank")));
    if (filial.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_FILIAL")).SetAsString(filial.AsString());
    dbeFilialCitiBankExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancos()
{
    // The list is released when it closes, also when showing it fails.
    std::unique_ptr<treasury::TF_Banco> lista(ui::NewForm<treasury::TF_Banco>(this));
    lista->ShowModal();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaSaidasBradesco()
{
    auto* tab = findChild<ui::TabSheet*>(QStringLiteral("TabBradesco"));
    if (!tab)
        return;
    auto controle = [tab](const char* nome) { return tab->findChild<ui::RadioGroup*>(QLatin1String(nome)); };
    auto foca = [](QWidget* w) {
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
    // Completes column with valor when its text is one of vazios (an empty text always).
    auto completa = [this](const char* coluna, const QString& valor, const QStringList& vazios = {}) {
        if (!EmEdicao())
            return;
        db::Field& f = Q().FieldByName(QLatin1String(coluna));
        const QString atual = f.AsString().trimmed();
        if (atual.isEmpty() || vazios.contains(atual))
            f.SetAsString(valor);
    };
    ui::RadioGroup* tipoDoc = controle("AdrockRadioGroup2");
    ui::RadioGroup* finalidade = controle("AdrockRadioGroup3");
    ui::RadioGroup* finalidadeTitulo = controle("AdrockRadioGroup4");
    ui::RadioGroup* tipoConta = controle("AdrockDBRadioGroup1");
    if (tipoDoc) {
        // "D (Mesma Titularidade)" shows the title's purpose instead of the modality's.
        tipoDoc->OnClick = [tipoDoc, finalidade, finalidadeTitulo](QObject*) {
            const int i = tipoDoc->ItemIndex();
            const bool mesma = i >= 0 && i < tipoDoc->Values.size() && tipoDoc->Values[i] == QLatin1String("D");
            if (finalidade)
                finalidade->setVisible(!mesma);
            if (finalidadeTitulo)
                finalidadeTitulo->setVisible(mesma);
        };
        tipoDoc->OnExit = [completa, foca, finalidade, finalidadeTitulo](QObject*) {
            completa("FINALIDADE_DOC", QStringLiteral("1"));
            foca(finalidadeTitulo && finalidadeTitulo->isVisible() ? finalidadeTitulo : finalidade);
        };
    }
    if (finalidade)
        // The account page's one-digit account types become the DOC page's "01".
        finalidade->OnExit = [completa, foca, tipoConta](QObject*) {
            completa("TIPO_CONTA", QStringLiteral("01"), {QStringLiteral("1"), QStringLiteral("2")});
            foca(tipoConta);
        };
    if (auto* hora = tab->findChild<ui::DBEdit*>(QStringLiteral("AdrockDBDateTimeEdit4")))
        hora->OnExit = [this, foca, tipoDoc](QObject*) {
            if (EmEdicao()) {
                db::Field& f = Q().FieldByName(QStringLiteral("CAMPO_LIVRE"));
                const QString atual = f.AsString();
                if (atual != QLatin1String("C") && atual != QLatin1String("D"))
                    f.SetAsString(QStringLiteral("C"));
            }
            foca(tipoDoc);
        };
    ui::RadioGroup* documentoDda = controle("cxDBRadioGroup18");
    if (auto* contaDda = controle("cxDBRadioGroup10"))
        contaDda->OnExit = [completa, foca, documentoDda](QObject*) {
            if (!documentoDda || documentoDda->isHidden())
                return;
            completa("TIPO_DOCUMENTO", QStringLiteral("01"));
            foca(documentoDda);
        };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaPesquisas()
{
    auto botao = [](QWidget* pai, const QString& nome, const QRect& onde, const QString& texto, const QString& dica) {
        auto* b = new ui::SpeedButton(pai);
        b->setObjectName(nome);
        b->setGeometry(onde);
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    // "Cadastrar Bancos" beside every tab's supplier bank.
    const std::pair<const char*, const char*> kCadastro[] = {
        {"TabBradesco", "SpeedButton5"},     {"TabHSBC", "SpeedButton11"},     {"TabBrasil", "cadBanco"},
        {"TabReal", "SpeedButton15"},        {"TabUnibanco", "SpeedButton17"}, {"TabCitibank", "SpeedButton19"},
        {"TabItau", "SpeedButton21"},        {"TabSantander", "SpeedButton14"}, {"TabBradescoCNAB240", "SpeedButton25"},
        {"TbSSicoob", "SpeedButton31"},      {"tabSofisa", "SpeedButton36"},   {"tabBanrisul", "SpeedButton35"},
        {"tabSafra", "btnCadastraBancoSafra"}};
    for (const auto& [aba, nome] : kCadastro) {
        auto* tab = findChild<ui::TabSheet*>(QLatin1String(aba));
        QWidget* digito = tab ? tab->findChild<QWidget*>(QStringLiteral("dbeDigitoConta_") + QLatin1String(aba)) : nullptr;
        if (!digito || tab->findChild<QWidget*>(QLatin1String(nome)))
            continue;
        botao(tab, QLatin1String(nome), QRect(digito->geometry().right() + 6, digito->y(), 22, 21), QStringLiteral("+"),
              QStringLiteral("Cadastrar Bancos"))
            ->OnClick = [this](QObject*) { CadastraBancos(); };
    }
    // The tax payment code: a search button beside every code field, F3 in the field.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        if (e->DataField().compare(QLatin1String("CODIGO_PARAMETRO_PAG_INSS"), Qt::CaseInsensitive) != 0)
            continue;
        QWidget* pai = e->parentWidget();
        const QString painel = pai ? pai->objectName() : QString();
        QString daLista;
        for (int banco : {41, 637, 756})
            if (const ControlesTributoLista t = TributoDaLista(banco); t.codigo == e->objectName())
                daLista = t.botaoCodigo;
        const QString nome = !daLista.isEmpty()                                    ? daLista
                             : painel == QLatin1String("pnlCodigoPagamento")         ? QStringLiteral("psqCodigoPagamentoItau")
                             : painel == QLatin1String("pnlCodigoPagamentoBradesco") ? QStringLiteral("psqCodigoPagamentoBradesco")
                             : painel == QLatin1String("pnlCodigoPagamentoHSBC")     ? QStringLiteral("SpeedButton9")
                                                                                     : QStringLiteral("psq_") + e->objectName();
        if (!pai || pai->findChild<QWidget*>(nome))
            continue;
        e->setGeometry(e->x(), e->y(), std::max(40, e->width() - 26), e->height());
        ui::SpeedButton* b = botao(pai, nome, QRect(e->geometry().right() + 4, e->y(), 22, e->height()), QStringLiteral("..."),
                                   QStringLiteral("Pesquisa Código de Pagamento"));
        b->OnClick = [this](QObject*) { PesquisaCodigoPagamento(); };
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled() && b->isVisible())
                b->click();
        };
    }
    // Unibanco's tax page: the GPS payment code and the document kind from the GPS list.
    if (auto* tributo = findChild<ui::TabSheet*>(QStringLiteral("TabTributoUnb"))) {
        auto* fonte = &dados_.DS_Titulo_Modalidade;
        auto* receita = new ui::DBEdit(tributo);
        receita->setObjectName(QStringLiteral("dbeCodReceitaUnb"));
        receita->setGeometry(4, 150, 60, 21);
        receita->Bind(fonte, QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        ui::SpeedButton* gps = botao(tributo, QStringLiteral("psqCodPagGPSUnb"), QRect(68, 150, 120, 21),
                                     QStringLiteral("Código GPS..."), QStringLiteral("Pesquisa Código de Pagamento GPS"));
        gps->OnClick = [this](QObject*) { psqCodPagGPSUnbClick(); };
        receita->OnKeyDown = [gps](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && gps->isVisible())
                gps->click();
        };
        if (!tributo->findChild<QWidget*>(QStringLiteral("pnlTipoDocumentoTribUnb"))) {
            auto* painel = new ui::Panel(tributo);
            painel->setObjectName(QStringLiteral("pnlTipoDocumentoTribUnb"));
            painel->setGeometry(4, 96, 182, 42);
            painel->SetBevelOuter(ui::BevelCut::None);
            auto* rotulo = new ui::Label(painel);
            rotulo->setGeometry(2, 0, 178, 16);
            rotulo->SetCaption(QStringLiteral("Tipo Documento"));
            auto* tipo = new ui::DBEdit(painel);
            tipo->setObjectName(QStringLiteral("dbeTipoDocUnb"));
            tipo->setGeometry(2, 18, 40, 21);
            tipo->Bind(fonte, QStringLiteral("TIPO_DOCUMENTO"));
            ui::SpeedButton* b = botao(painel, QStringLiteral("psqTipoDocUnb"), QRect(46, 18, 22, 21), QStringLiteral("..."),
                                       QStringLiteral("Pesquisa Tipo Documento"));
            b->OnClick = [this](QObject*) { psqTipoDocUnbClick(); };
            tipo->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_F3 && b->isVisible())
                    b->click();
            };
            painel->hide();
        }
    }
    if (auto* dda = findChild<ui::DBEdit*>(QStringLiteral("DBEdit115")))
        dda->OnExit = [this](QObject*) { DBEdit115Exit(); };
    // The Citibank branch.
    if (auto* filial = findChild<ui::DBEdit*>(QStringLiteral("dbeFilialCitiBank"))) {
        QWidget* painel = filial->parentWidget();
        ui::SpeedButton* b = botao(painel, QStringLiteral("psqFilialCitiBank"), QRect(filial->geometry().right() + 4, filial->y(), 22, 21),
                                   QStringLiteral("..."), QStringLiteral("Pesquisa Filial"));
        b->OnClick = [this](QObject*) { psqFilialCitiBankClick(); };
        if (auto* nome = painel->findChild<QWidget*>(QStringLiteral("lblFilialCitiBank")))
            nome->move(b->geometry().right() + 8, nome->y());
        filial->OnExit = [this](QObject*) { dbeFilialCitiBankExit(); };
        filial->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                b->click();
        };
    }
}

ui::DBComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::Seletor(const QString& nome) const
{
    return findChild<ui::DBComboBox*>(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChaveDoFornecedor()
{
    // The supplier's key and its type fill only what is still empty.
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        db::Field& f = Q().FieldByName(QLatin1String(coluna));
        if (!f.AsString().trimmed().isEmpty())
            continue;
        Variant v;
        try {
            v = RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QLatin1String(coluna), QStringLiteral("CODIGO_FORNECEDOR"),
                             QString(), Variant(titulo_.codigoFornecedor));
        } catch (const Exception&) {
        }
        f.SetAsString(v.isNull() ? QString() : v.AsString());
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheModalidadeDoSeletor(const SeletorModalidade& seletor, int item)
{
    if (!EmEdicao())
        return;
    ContextoArranjo c = ContextoAtual(false);
    const EscolhaSeletor e = EscolheModalidade(seletor, item, c.pagamentoFgts, c.bancoFornecedor);
    Arranjo escrita;
    escrita.escritas = e.escritas;
    AplicaEscritas(EscritasPermitidas(escrita, c));
    if (e.acoes & AcaoSeletor::ChaveDoFornecedor)
        this->ChaveDoFornecedor();
    if ((e.acoes & RestauraBancoSantander) && Banco() == 33) {
        const Variant padrao = BancoFornecedorPadrao();
        if (!padrao.isNull()) {
            Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).SetValue(padrao);
            Q().FieldByName(QStringLiteral("BANCO_CREDITO"))
                .SetValue(Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                {{"BANCO", padrao}}));
        }
    }
    if ((e.acoes & AvisoObservacao) && !titulo_.observacaoPagfor.trimmed().isEmpty())
        ui::MessageDlg(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                                      "envio.\r\nPor Favor verificar."),
                       ui::MsgDlgType::Warning, ui::mbOK);
    if (e.acoes & ConfereBancoSantander) {
        // The supplier's bank compared as a number: 33 and "033" are Santander.
        db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        if (banco.AsString().trimmed().toInt() != 33) {
            ui::MessageBox(QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                          "efetuar o pagamento!!"),
                           QStringLiteral(".:: Somente Transferência Bancária ::."), ui::MB_ICONINFORMATION);
            banco.SetValue(33);
        }
    }
    if (seletor.banco == 399)
        EscolhaHsbc(item);
    MostraPaginaModalidade();
    if (e.acoes & PaginaPix)
        if (auto* pix = findChild<ui::TabSheet*>(seletor.banco == 341 ? QStringLiteral("tbPIX") : QStringLiteral("TabPix")))
            if (auto* paginas = pix->PageControl())
                paginas->SetActivePage(pix);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoBoletoExit(const QString& textoBanco)
{
    if (!EmEdicao() || !PaginaDeBoleto())
        return;
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::Field& tipo = Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR"));
    const std::optional<double> atual = tipo.AsString().trimmed().isEmpty() ? std::nullopt : std::optional<double>(tipo.AsFloat());
    const TrocaTipoCodBar troca = TrocaTipoCodBarDoBanco(textoBanco, banco.AsFloat(), NovoCodBanco, atual,
                                                         [](double b) { return TipoCodBarPadrao(b); });
    if (troca.consultado)
        NovoCodBanco = banco.AsFloat();
    if (troca.novoTipo)
        tipo.SetAsFloat(*troca.novoTipo);
    MontaGridCamposBoleto();
}

QDate TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoTitulo() const
{
    try {
        const Variant v = Valor(QStringLiteral("SELECT DATA_EMISSAO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                                {{"TITULO", Q().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
        return v.isNull() ? QDate() : v.AsDateTime().toQDate();
    } catch (const Exception&) {
        return QDate();  // without the issue date no due date is taken from the code
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarTributoExit(int banco)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == banco ? Tab(*t) : nullptr;
    const QString sufixo = SufixoCodBarTributo(banco);
    auto* e = tab ? tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + sufixo + QStringLiteral("CtaTriComCodigoBarra")) : nullptr;
    const std::optional<QString> aoEntrar = std::exchange(codBarTributoAoEntrar_, std::nullopt);
    if (!e || e->Text().trimmed().isEmpty() || !EmEdicao())
        return;
    // Left as it was entered: the row keeps its blocks, value and due date.
    if (aoEntrar && *aoEntrar == e->Text().trimmed())
        return;
    const treasury::Decomposicao d = treasury::DecompoeCodBarFEBRABAN(e->Text().trimmed(), EmissaoTitulo());
    if (!d.ok) {
        // The input wrote what was typed into the row: a refused code leaves the row's own.
        if (aoEntrar) {
            db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"));
            if (aoEntrar->isEmpty())
                codigo.Clear();
            else
                codigo.SetAsString(*aoEntrar);
        }
        codBarTributoAoEntrar_ = aoEntrar;  // the focus stays in the input
        e->setFocus();
        MostraRecusa(Erro(d.mensagem));
    }
    auto campo = [this](const char* nome) { return Q().FindField(QLatin1String(nome)); };
    campo("CODIGO_BARRA_BOLETO")->SetAsString(d.dados.codigoBarra);
    campo("LINHA_DIGITAVEL_BOLETO")->SetAsString(d.dados.linhaDigitavel());
    const QString blocos[] = {d.dados.linhaDigitavelBloco1, d.dados.linhaDigitavelBloco2, d.dados.linhaDigitavelBloco3,
                              d.dados.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        if (db::Field* b = Q().FindField(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)))
            b->SetAsString(blocos[i]);
    // A reference quantity is not money: the value is left for the user.
    if (!d.dados.valorReferencia) {
        campo("VALOR")->SetAsFloat(d.dados.Valor.toDouble());
        if (banco == 33)
            if (db::Field* v = campo("VALOR_DOCUMENTO"))
                v->SetAsFloat(d.dados.Valor.toDouble());
    }
    if (d.dados.DataVencimento.isValid())
        campo("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(DateTime::fromQDate(d.dados.DataVencimento));
    AlternaEntradaCodBarra(tab, banco, e->isReadOnly() ? QStringLiteral("L") : QStringLiteral("B"), d.dados.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BlocoTributoExit(int banco, int indice)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == banco ? Tab(*t) : nullptr;
    if (!tab || !EmEdicao())
        return;
    std::array<ui::DBEdit*, 4> edits{};
    std::array<QString, 4> blocos;
    for (int i = 0; i < 4; ++i) {
        edits[size_t(i)] = tab->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(banco, i + 1));
        if (!edits[size_t(i)])
            return;
        blocos[size_t(i)] = edits[size_t(i)]->Text().trimmed();
    }
    // The blocks are checked only while they are the way of entry ("Linha Digitável").
    if (edits[size_t(indice - 1)]->ReadOnly())
        return;
    auto recusa = [&](const modalidades::Recusa& r, int foco) {
        edits[size_t(foco)]->setFocus();
        MostraRecusa(r);
    };
    switch (treasury::ConfereBloco(blocos, indice - 1)) {
    case treasury::ResultadoBloco::Vazio:
    case treasury::ResultadoBloco::Conferido:
        return;
    case treasury::ResultadoBloco::Tamanho: recusa(Advertencia(treasury::MsgBlocoTamanho), indice - 1);
    case treasury::ResultadoBloco::SemBloco1: recusa(Advertencia(treasury::MsgBloco1Primeiro), 0);
    case treasury::ResultadoBloco::Digito: recusa(Erro(treasury::MsgDigitoBloco), 0);
    case treasury::ResultadoBloco::Completo: break;
    }
    const QString sufixo = SufixoCodBarTributo(banco);
    if (auto* codigo = tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + sufixo + QStringLiteral("CtaTriComCodigoBarra"))) {
        codigo->SetText(treasury::CodigoDosBlocos(blocos));
        CodBarTributoExit(banco);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit()
{
    if (!EmEdicao())
        return;
    db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (codigo.AsString().trimmed().isEmpty() || codigo.AsString().trimmed().toDouble() == 0)
        return;
    db::Field& id = Q().FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"));
    db::Field* descricao = Q().FindField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    bool achou = false;
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM TORKA_RH.PARAMETRO_PAGAMENTO_INSS "
                                       "WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"));
        q.ParamByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).SetAsString(codigo.AsString().trimmed());
        q.Open();
        if (!q.Eof()) {
            achou = true;
            id.SetValue(q.Fields(0).Value());
            if (descricao)
                descricao->SetValue(q.Fields(1).Value());
        }
    } catch (const Exception&) {
        return;  // a failed look-up leaves the row as it was
    }
    if (!achou) {
        ui::MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), ui::MsgDlgType::Error, ui::mbOK);
        id.Clear();
        if (descricao)
            descricao->Clear();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit()
{
    auto* rotulo = findChild<ui::Label*>(QStringLiteral("lblFilialCitiBank"));
    db::Field* filial = Q().Active() ? Q().FindField(QStringLiteral("CODIGO_FILIAL")) : nullptr;
    if (rotulo)
        rotulo->SetCaption(filial ? NomeFilialCitibank(filial->AsString()) : QString());
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodBar(ui::Edit* entrada, bool enter)
{
    const TabBanco* t = nullptr;
    for (const TabBanco& k : kTabs)
        if (QLatin1String(k.entrada) == entrada->objectName())
            t = &k;
    auto* leiaute = t ? findChild<ui::RadioGroup*>(QLatin1String(t->leiaute)) : nullptr;
    const TipoLayout tipo = leiaute && leiaute->ItemIndex() == 1 ? TipoLayout::LinhaDigitavel : TipoLayout::CodigoBarra;
    const QString texto = entrada->Text().trimmed();
    // A boleto needs its bank before its code (the row's bar-code type belongs to it).
    if (!texto.isEmpty() && Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsString().trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
        Abort();
    }
    if (texto == QLatin1String("!"))
        return true;
    if (const Resultado r = ConfereEntradaCodBar(texto, tipo)) {
        entrada->setFocus();
        MostraRecusa(*r);
    }
    // Santander keeps the boleto's bar code itself, a digitable line converted first;
    // only a code whose own check digits hold.
    if (t && t->banco == 33 && !texto.isEmpty() && EmEdicao() && !ConfereDigitosCodigo(texto, tipo)) {
        db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"));
        const QString barra = tipo == TipoLayout::LinhaDigitavel ? CodigoDaLinhaBoleto(texto) : texto;
        if (codigo.AsString() != barra)
            codigo.SetAsString(barra);
    }
    if (enter || tipo == TipoLayout::LinhaDigitavel)
        SetarCodBarraBoleto();
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    auto* camara = findChild<ui::RadioGroup*>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    if (!camara || !camara->isEnabled() || !Q().Active())
        return;
    const bool pix = camara->ItemIndex() == 2;
    for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix", "edt_Banrisul_chave_pix"})
        if (auto* w = findChild<QWidget*>(QLatin1String(n)))
            w->setEnabled(pix);
    if (Modalidade() == codigo::PixChave)
        return;
    if (EmEdicao()) {
        Q().FieldByName(QStringLiteral("CHAVE_PIX")).Clear();
        Q().FieldByName(QStringLiteral("TIPO_CHAVE")).Clear();
    }
    if (pix) {
        // PIX only for the PIX transfer: the choice is taken back, not only warned about.
        Q().FieldByName(QStringLiteral("CODIGO_COMPENSACAO")).Clear();
        camara->SetItemIndex(-1);
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix", "edt_Banrisul_chave_pix"})
            if (auto* w = findChild<QWidget*>(QLatin1String(n)))
                w->setEnabled(false);
        ui::MessageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                       QStringLiteral(".:: Opção Não Disponível ::."), ui::MB_ICONINFORMATION);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick()
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == 41 ? Tab(*t) : nullptr;
    auto* tipo = tab ? tab->findChild<ui::RadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix")) : nullptr;
    if (!tipo)
        return;
    const bool conta = !tipo->isEnabled() || tipo->ItemIndex() < 0 || tipo->ItemIndex() == 4;
    for (const char* n : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor", "btnBanrisulBancoFornecedor"})
        if (QWidget* w = ControleDoArranjo(tab, 41, QLatin1String(n)))
            w->setEnabled(conta);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpSafraCamaraCompensacaoClick()
{
    // Safra's chamber has no PIX: its click touches only Safra's own choice.
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShowModalidade(QObject* sender)
{
    MainTable = &dados_.Q_Titulo_Modalidade;
    FirstTabField = tela->DBEdit2;
    B_Novo->setEnabled(titulo_.utiliza_devolucao == 0);
    const bool inserindo = Q().State() == db::DataSetState::Insert;
    // A new row starts without a paying bank: no layout of an earlier one carries over.
    leiaute_pagfor = inserindo ? QString() : Q().FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    MostraTabBanco(true);
    FormShow(sender);
    Q_Grid.Close();

    auto campo = [this](const char* nome) -> db::Field& { return Q().FieldByName(QLatin1String(nome)); };
    const QString modalidade = Modalidade();
    if (!ModalidadePix(modalidade) && !campo("CODIGO_BANCO_FORNECEDOR").IsNull()) {
        try {
            const Variant nome = Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                       {{"BANCO", campo("CODIGO_BANCO_FORNECEDOR").Value()}});
            if (EmEdicao() && campo("BANCO_CREDITO").Value() != nome)
                campo("BANCO_CREDITO").SetValue(nome);
        } catch (const Exception&) {
            // The name is only shown; a failed look-up leaves it as it was.
        }
    }
    for (const TabBanco& t : kTabs) {
        if (auto* e = findChild<ui::Edit*>(QLatin1String(t.entrada)))
            e->SetText(QString());
        if (auto* rg = findChild<ui::RadioGroup*>(QLatin1String(t.leiaute)))
            rg->SetItemIndex(0);
    }
    if (inserindo) {
        const struct {
            const char* modalidade;
            const char* fornecedor;
        } conta[] = {{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                     {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                     {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                     {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                     {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
        for (const auto& c : conta) {
            if (!campo(c.modalidade).AsString().trimmed().isEmpty())
                continue;
            try {
                const Variant v = RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QLatin1String(c.fornecedor),
                                               QStringLiteral("Codigo_Fornecedor"), QString(), Variant(titulo_.codigoFornecedor));
                if (!v.isNull())
                    campo(c.modalidade).SetValue(v);
            } catch (const Exception&) {
                // A default the registry cannot give is left empty for the user.
            }
        }
    }
    // A PIX modality pays a key or a QR code, not an account.
    if (EmEdicao() && (modalidade == codigo::PixChave || (modalidade == codigo::PixQrCode && !inserindo))) {
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            campo(c).Clear();
        if (modalidade == codigo::PixChave)
            campo("PIX_QRCODE").Clear();
        else {
            campo("TIPO_CHAVE").Clear();
            campo("CHAVE_PIX").Clear();
        }
    }
    B_AtualizaCadForn->setEnabled(titulo_.codigoFavorecido == 0);
    if (const auto p = LeParametrosLeitor(RetornaEmpresa().AsInteger(), NomeComputadorCliente()))
        if (!Leitor.AbreConexao(p))
            ui::MessageDlg(MsgAbreLeitor, ui::MsgDlgType::Error, ui::mbOK);
    AtualizaLampadas();
    if (titulo_.codigoFavorecido > 0) {
        for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
            for (const char* c : kContaFavorecido)
                if (e->DataField().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) {
                    e->SetReadOnly(true);
                    e->SetColor(kFaceBotao);
                }
    }
    NovoCodBanco = campo("CODIGO_BANCO_FORNECEDOR").IsNull() ? 0 : campo("CODIGO_BANCO_FORNECEDOR").AsFloat();
}

Variant TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorPadrao() const
{
    // The stored row's bank, the supplier's, then its entity's active account.
    return Valor(
        QStringLiteral("SELECT NVL(TO_NUMBER(M.CODIGO_BANCO_FORNECEDOR), NVL(F.CODIGO_BANCO, E.CODIGO_BANCO))\n"
                       "FROM TORKA_FIN.TITULO_PAGAR T\n"
                       "  JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                       "  LEFT JOIN TORKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = :TITULO_MODALIDADE\n"
                       "  LEFT JOIN TORKA_FIN.CONTA_CORRENTE_ENTIDADE E ON E.ID_CONTA_CORRENTE_ENTIDADE =\n"
                       "    (SELECT MIN(E2.ID_CONTA_CORRENTE_ENTIDADE) FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE E2\n"
                       "      WHERE E2.ID_ENTIDADE = F.ID_ENTIDADE AND E2.ATIVA = 1)\n"
                       "WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO"),
        {{"TITULO", Q().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()},
         {"TITULO_MODALIDADE", Q().FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).Value()}});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
{
    db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    if (!banco.IsNull() && banco.AsInteger() != 0) {
        db::Field& fornecedor = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        // The stored row's bank, the supplier's, then its entity's active account: a new row
        // takes it where its column is empty, a stored row gets its own bank back over a
        // typed one. A favoured party's account is locked and keeps its bank.
        const bool travada = titulo_.codigoFavorecido > 0;
        const bool escreve = Q().State() == db::DataSetState::Insert ? fornecedor.AsString().trimmed().isEmpty()
                                                                      : Q().State() == db::DataSetState::Edit;
        if (escreve && !travada) {
            const Variant padrao = BancoFornecedorPadrao();
            if (!padrao.isNull()) {
                fornecedor.SetValue(padrao);
                Q().FieldByName(QStringLiteral("BANCO_CREDITO"))
                    .SetValue(Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                    {{"BANCO", padrao}}));
            }
        }
        db::Query b;
        b.SQL().SetText(QStringLiteral("SELECT NOME, LEIAUTE_PAGFOR FROM TORKA_FIN.BANCO "
                                       "WHERE CODIGO_BANCO = :BANCO AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"));
        b.ParamByName(QStringLiteral("BANCO")).SetValue(banco.Value());
        b.Open();
        const Variant nome = b.Eof() ? Variant() : b.Fields(0).Value();
        leiaute_pagfor = b.Eof() ? QString() : b.Fields(1).AsString();
        if (EmEdicao())
            Q().FieldByName(QStringLiteral("BANCO_MODALIDADE")).SetValue(nome);
        if (leiaute_pagfor.trimmed().isEmpty()) {
            for (const TabBanco& t : kTabs)
                if (ui::TabSheet* tab = Tab(t))
                    tab->SetTabVisible(false);
            ui::MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    tela->DBEdit2->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO "
                                               "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND NOME LIKE :WORDSEARCH"));
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant banco = dialogo.Open();
    if (banco.isNull() || !EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetValue(banco);
    DBEdit2Exit();
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChaveBradescoCnab240()
{
    tela->DBM_chave_pix->UpdateRecord();
    const QString tipo = Q().FieldByName(QStringLiteral("TIPO_CHAVE")).AsString().trimmed();
    const QString chave = Q().FieldByName(QStringLiteral("CHAVE_PIX")).AsString();
    if (Resultado r = ConfereChave(tipo, chave)) {
        if (tela->DBM_chave_pix->isVisible())
            tela->DBM_chave_pix->setFocus();
        MostraRecusa(*r);
    }
    if (EmEdicao() && !chave.trimmed().isEmpty() && NormalizaChave(tipo, chave) != chave)
        Q().FieldByName(QStringLiteral("CHAVE_PIX")).SetAsString(NormalizaChave(tipo, chave));
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    if (Banco() == 41) {
        const bool camaraPix = Q().FieldByName(QStringLiteral("CODIGO_COMPENSACAO")).AsString().trimmed() == QLatin1String("009");
        if (Resultado r = RegrasPixBanrisul(dados_.LinhaAtual(), camaraPix))
            MostraRecusa(*r);
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClickModalidade(QObject* sender)
{
    ExecutaOnExit();
    if (Modalidade() == codigo::PixChave)
        ConfereChaveBradescoCnab240();
    if (titulo_.utiliza_devolucao == 1) {
        ConfereChaveBradescoCnab240();
        try {
            if (EmEdicao())
                Q().Post();
            Q().ApplyUpdates();
            Q().CommitUpdates();
        } catch (...) {
            if (Q().State() == db::DataSetState::Browse)
                Q().Edit();
            throw;
        }
        Close();
        return;
    }
    EditorDeRegistro::B_GravaClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (ui::MessageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                                      "cadastro do fornecedor?"),
                       ui::MsgDlgType::Information, ui::mbYesNo) != ui::mrYes)
        return;
    ExecutaOnExit();
    const ResultadoAtualizacao r =
        AtualizaCadastroFornecedor(dados_.LinhaAtual(), titulo_.codigoFornecedor, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    if (!r.mensagem.isEmpty())
        ui::MessageDlg(r.mensagem, r.tipo, ui::mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    try {
        if (Leitor.ComPortLeitor.Connected())
            Leitor.ComPortLeitor.Close();
        devices::EditSerialSettings(Leitor.ComPortLeitor.Settings, this);
        Leitor.ComPortLeitor.Open();
    } catch (const Exception&) {
        // The reader is optional: the screen carries on without it, its lamp says so.
    }
    AtualizaLampadas();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaLampadas()
{
    const QString texto = Leitor.ComPortLeitor.Connected() ? QStringLiteral("Leitor CodBar ativado")
                                                           : QStringLiteral("Leitor CodBar desativado");
    for (const TabBanco& t : kTabs)
        if (auto* l = findChild<ui::Label*>(QStringLiteral("lblLeitor_") + QLatin1String(t.tab)))
            l->setText(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoLido(const QString& codigo)
{
    const QString nome = EntradaDoPacote(Banco(), leiaute_pagfor, Modalidade());
    ui::Edit* entrada = nome.isEmpty() ? nullptr : findChild<ui::Edit*>(nome);
    // A tab without its tax bar-code entry takes the code in its free entry.
    if (!entrada && !nome.isEmpty())
        entrada = EntradaCodBar();
    if (!entrada) {
        ui::MessageDlg(MsgBancoLeitor, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    entrada->SetText(codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    ui::Edit* entrada = EntradaCodBar();
    ui::RadioGroup* leiaute = LeiauteCodBar();
    if (!entrada || !leiaute || !EmEdicao())
        return;
    LinhaModalidade linha = dados_.LinhaAtual();
    const ResultadoCorte r = modalidades::SetarCodBarraBoleto(linha, entrada->Text(),
                                                 leiaute->ItemIndex() == 1 ? TipoLayout::LinhaDigitavel : TipoLayout::CodigoBarra);
    if (r.cortado)
        dados_.EscreveLinha(linha);
    MontaGridCamposBoleto();
    if (r.recusa)
        MostraRecusa(*r.recusa);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto()
{
    const TabBanco* t = TabAtual();
    if (!t)
        return;
    // Bradesco's grid follows the choice of its own tab.
    auto* escolha = findChild<ui::RadioGroup*>(t->banco == 237 ? QStringLiteral("rg_Linha_Barra") : QLatin1String(t->leiaute));
    if (!escolha || Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).IsNull())
        return;
    db::Query pares;
    pares.SQL().SetText(QStringLiteral("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM TORKA_FIN.V_CONFIG_BOLETO "
                                       "WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO"));
    pares.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsFloat(Q().FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat());
    pares.ParamByName(QStringLiteral("TIPO")).SetAsInteger(escolha->ItemIndex());
    pares.Open();
    Q_Grid.Close();
    if (pares.Eof())
        return;
    const auto antes = Q_Grid.BeforeScroll, depois = Q_Grid.AfterScroll, insere = Q_Grid.BeforeInsert;
    Q_Grid.BeforeScroll = Q_Grid.AfterScroll = Q_Grid.BeforeInsert = nullptr;
    Q_Grid.Open();
    for (; !pares.Eof(); pares.Next()) {
        const QString nome = pares.Fields(1).AsString();
        db::Field* coluna = Q().FindField(NomeDaColuna(nome));
        QString valor = QStringLiteral(" ");
        if (coluna && !coluna->IsNull())
            valor = coluna->Value().isNumeric() ? FormatFloat(QStringLiteral("0.##"), coluna->AsFloat()) : coluna->AsString();
        Q_Grid.Append();
        Q_Grid.FieldByName(QStringLiteral("DESCRICAO_CAMPO")).SetAsString(pares.Fields(0).AsString());
        Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).SetAsString(valor);
        Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO")).SetAsString(nome);
        Q_Grid.Post();
    }
    Q_Grid.First();
    if (tela->grdCamposBoleto->ColumnCount() >= 2) {
        tela->grdCamposBoleto->SetColumnCaption(0, QStringLiteral("Campo"));
        tela->grdCamposBoleto->SetColumnCaption(1, QStringLiteral("Valor"));
        tela->grdCamposBoleto->SetColumnVisible(QStringLiteral("NOME_CAMPO"), false);
    }
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
    Q_Grid.BeforeInsert = insere;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    if (!EmEdicao() || !Q_Grid.Active() || Q_Grid.IsEmpty())
        return;
    auto escreve = [this] {
        const QString nome = Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO")).AsString().trimmed();
        if (nome.isEmpty())
            return;
        db::Field* coluna = Q().FindField(NomeDaColuna(nome));
        if (!coluna)
            return;
        // The blank that stands for an empty value is not a value.
        const QString valor = Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).AsString().trimmed();
        if (valor.isEmpty())
            coluna->Clear();
        else if (coluna->AsString() != valor)
            coluna->SetAsString(valor);
    };
    if (Q_Grid.State() == db::DataSetState::Edit)
        Q_Grid.Post();
    if (!todosCampos) {
        escreve();
        return;
    }
    const auto antes = Q_Grid.BeforeScroll, depois = Q_Grid.AfterScroll;
    Q_Grid.BeforeScroll = Q_Grid.AfterScroll = nullptr;
    for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next())
        escreve();
    Q_Grid.Last();
    Q_Grid.BeforeScroll = antes;
    Q_Grid.AfterScroll = depois;
}

} // namespace torka::modalidades

#include "moc_U_Titulo_Pagar_Detalhe_Modalidade.cpp"
