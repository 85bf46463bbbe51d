#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Comum.h"

#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/CamposPaginas.h"
#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "finance/treasury/modalities/RegrasPix.h"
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

using detalhe::Layout240;
using detalhe::Valor;

namespace {
const std::vector<TabBanco> kTabs = {
    {1, "TabBrasil", "edtCodBarBB", "rgTipoLayoutBB", -1, "btnApagaCodBarBB",
     "dbtTipoCodBarBB", "lblTipoCodBarBB", "psqTipoCodBarBB", "psqBancoBB1"},
    {33, "TabSantander", "edtCodBarSantander", "rgTipoLayoutSantander", -1, "SpeedButton23",
     "dbtTipoCodBarSantander", "lblTipoCodBarSantander", "psqTipoCodBarSantander", "psqBancoSantander1"},
    {41, "tabBanrisul", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", -1, "btnBanrisulCodBarraLimpa",
     "edtBanrisulTipoCodBarraTT", "LblTipoCodigoBarraBanrisul", "btnBanrisulTipoCodigoBarra", "btnBanrisulBancoFornecedor"},
    {237, "TabBradesco", "ed_Codigo_Barra", "rg_Linha_Barra", 0, "SpeedButton1",
     "dbtTipoCodBar", "lblTipoCodBar", "psqTipoCodBar", "SpeedButton2"},
    {237, "TabBradescoCNAB240", "edtCodBarBradesco", "rgTipoLayoutBradesco", 1, "SpeedButton26",
     "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "psqTipoCodBarbradesco", "psqBancoBradesco"},
    {341, "TabItau", "edtCodBarItau", "rgTipoLayoutItau", -1, "SpeedButton22",
     "dbtTipoCodBarItau", "lblTipoCodBarItau", "psqTipoCodBarItau", "psqBancoItau1"},
    {356, "TabReal", "edtCodBarReal", "rgTipoLayoutReal", -1, "SpeedButton16",
     "dbtTipoCodBarReal", "lblTipoCodBarReal", "psqTipoCodBarReal", "psqBancoReal1"},
    {399, "TabHSBC", "edtCodBarHSBC", "rgTipoLayoutHSBC", -1, "SpeedButton12",
     "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC", "psqTipoCodBarHSBC", "SpeedButton8"},
    {409, "TabUnibanco", "edtCodBarUnb", "rgTipoLayoutUnb", -1, "SpeedButton18",
     "dbtTipoCodBarUnb", "lblTipoCodBarUnb", "psqTipoCodBarUnb", "psqBancoUnb1"},
    {422, "tabSafra", "edtSafraCodBarraTT", "rgpSafraTipoLayout", -1, "btnSafraCodBarraLimpa",
     "edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra", "btnSafraTipoCodigoBarra", "btnSafraBancoFornecedor"},
    {637, "tabSofisa", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", -1, "btnSofisaCodBarraLimpa",
     "edtSofisaTipoCodBarraTT", "LblTipoCodigoBarraSofisa", "btnSofisaTipoCodigoBarra", "btnSofisaBancoFornecedor"},
    {745, "TabCitibank", "edtCodBarCtb", "rgTipoLayoutCtb", -1, "SpeedButton20",
     "dbtTipoCodBarCtb", "lblTipoCodBarCtb", "psqTipoCodBarCtb", "psqBancoCtb1"},
    {756, "TbSSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", -1, "SpBCodigoBarraSicoob",
     "DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob", "SpBTipoCodigoBarraSicoob", "SpeedButton29"},
};

const QColor kFaceBotao(240, 240, 240);  // the system's button face

// The supplier columns that a favoured party other than the supplier makes read-only.
const char* const kContaFavorecido[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                        "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                        "CNPJ_CPF_FAVORECIDO"};

} // namespace

Variant detalhe::Valor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

bool detalhe::Layout240(const QString& leiaute) { return leiaute.trimmed() == QLatin1String("CNAB 240"); }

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
            // The entry's label repeats the chosen item; Bradesco's own layout: with a boleto
            // bank, its exit rebuilds the grid.
            auto* rotulo = findChild<ui::Label*>(QStringLiteral("lblCodBar_") + QLatin1String(t.tab));
            rg->OnClick = [this, rg, rotulo](QObject*) {
                if (rotulo && rg->ItemIndex() >= 0 && rg->ItemIndex() < rg->Items().size())
                    rotulo->SetCaption(rg->Items()[rg->ItemIndex()]);
                const QString banco = Q().Active() ? Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsString() : QString();
                if (rg->objectName() == QLatin1String("rg_Linha_Barra") && !banco.trimmed().isEmpty())
                    BancoBoletoExit(banco);
                else
                    MontaGridCamposBoleto();
            };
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
    MontaControlesCodBar();
    MontaPaginasPix();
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
    if (ArranjoGravaNaLinha(c))
        AplicaEscolhas(tab, t->banco, a);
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
    // The bar-code type belongs to a boleto page.
    for (const QString& nome : {QStringLiteral("lblTituloTipoCodBar_") + tab->objectName(), QString::fromLatin1(t->tipoCodBar),
                                QString::fromLatin1(t->pesquisaTipoCodBar), QString::fromLatin1(t->descricaoTipoCodBar)})
        if (auto* w = tab->findChild<QWidget*>(nome))
            w->setVisible(PaginaDeBoleto());
    TravaBuscasDoFavorecido();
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
    TravaBuscasDoFavorecido();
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

void TF_Titulo_Pagar_Detalhe_Modalidade::TravaBuscasDoFavorecido()
{
    // The account is the favoured party's: its bank is neither typed nor searched, whatever
    // the arrangement of the modality enables.
    if (titulo_.codigoFavorecido > 0)
        for (const TabBanco& t : kTabs)
            if (auto* busca = findChild<QWidget*>(QLatin1String(t.pesquisaBanco)))
                busca->setEnabled(false);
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

bool TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChaveBradescoCnab240()
{
    ConfereChavePix(tela->DBM_chave_pix);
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

} // namespace torka::modalidades

#include "moc_U_Titulo_Pagar_Detalhe_Modalidade.cpp"
