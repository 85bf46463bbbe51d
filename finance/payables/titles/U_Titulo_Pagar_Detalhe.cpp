#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/payables/titles/PrazoVencimento.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "finance/treasury/modalities/AbaModalidades.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"
#include "platform/values/Exceptions.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

namespace torka::payables {

namespace {

const QColor kBranco(Qt::white);
const QColor kFaceBotao(240, 240, 240);  // the system's button face and menu colour

Variant Valor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros = {})
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    Variant v = q.Eof() ? Variant() : q.Fields(0).Value();
    q.Close();
    return v;
}

double Configuracao(const char* coluna) { return RetornaConfiguracao(QLatin1String(coluna)).AsFloat(); }

// The origins in the order of the group, "Acadêmico" only where the academic module is used.
struct Origem {
    const char* legenda;
    char valor;
};
const Origem kOrigens[] = {{"Notas de Entradas", 'M'}, {"Contratos", 'T'},    {"Adiantamento", 'A'},
                           {"Outras Despesas", 'D'},   {"Previsões", 'P'},    {"Acadêmico", 'C'},
                           {"Conversão", 'O'},         {"Folha Pagamento", 'L'}};

FabricaPaginasFilhas& FabricaFilhas()
{
    static FabricaPaginasFilhas fabrica;
    return fabrica;
}

void Pinta(QWidget* w)
{
    if (auto* e = qobject_cast<ui::Edit*>(w))
        e->SetColor(e->isEnabled() ? kBranco : kFaceBotao);
}

} // namespace

void InstalaPaginasFilhas(FabricaPaginasFilhas fabrica) { FabricaFilhas() = std::move(fabrica); }

static FabricaAbaHistorico& FabricaHistorico()
{
    static FabricaAbaHistorico fabrica;
    return fabrica;
}

void InstalaAbaHistorico(FabricaAbaHistorico fabrica) { FabricaHistorico() = std::move(fabrica); }

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* owner, TituloPagarDataset& dados)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe>()), dados_(dados)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_TituloPagar"), &dados_.DS_TituloPagar).Apply();
    b_parcela = tela->b_parcela;
    MainTable = &dados_.Q_TituloPagar;
    FirstTabField = tela->RG_Origem;
    tela->DBComboBox1->SetItems({QStringLiteral("%"), QStringLiteral("$")});
    PreencheOrigens();

    auto saida = [](ui::DataAware* controle, void (TF_Titulo_Pagar_Detalhe::*handler)(), TF_Titulo_Pagar_Detalhe* self) {
        controle->OnExit = [self, handler](QObject*) { (self->*handler)(); };
    };
    saida(tela->DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit, this);
    saida(tela->DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit, this);
    saida(tela->DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit, this);
    saida(tela->DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit, this);
    saida(tela->DBEdit7, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit, this);
    saida(tela->DBEdit3, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit, this);
    saida(tela->DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit, this);
    saida(tela->DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit, this);
    saida(tela->dbMultaPerc, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit, this);
    saida(tela->dbMoraPerc, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit, this);
    saida(tela->DBEdit12, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit, this);
    saida(tela->DBEdit16, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit, this);
    saida(tela->AdrockDBCalcEdit4, &TF_Titulo_Pagar_Detalhe::DescontoExit, this);
    saida(tela->DBComboBox1, &TF_Titulo_Pagar_Detalhe::DescontoExit, this);
    saida(tela->DBDateEdit4, &TF_Titulo_Pagar_Detalhe::DataDescontoExit, this);
    saida(tela->DBEdit8, &TF_Titulo_Pagar_Detalhe::DataDescontoExit, this);
    saida(tela->DBEdit9, &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido, this);
    saida(tela->dbEdtTaxaBoleto, &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido, this);

    B_Grava->OnClick = [this](QObject* s) { B_GravaClickTitulo(s); };
    OnShow = [this](QObject* s) { FormShowTitulo(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormCloseTitulo(s, a); };

    dados_.FocaDataDesconto = [this] {
        if (tela->DBDateEdit4->isEnabled() && tela->DBDateEdit4->isVisible()) tela->DBDateEdit4->setFocus();
    };
    dados_.FocaEspecie = [this] {
        if (tela->DBEdit15->isEnabled() && tela->DBEdit15->isVisible()) tela->DBEdit15->setFocus();
    };
    dados_.DataEmissaoDecidida = [this](bool habilitada) {
        tela->DBDateEdit1->setEnabled(habilitada);
        Pinta(tela->DBDateEdit1);
    };
    dados_.DepoisDeEditar = [this] { AplicaRegrasDeEstado(); };
    dados_.DepoisDeMover = [this] { MostraOrdemVenda(); };
    // A saved title of a replicated installation keeps its company.
    dados_.DepoisDeGravar = [this] {
        if (Configuracao("utiliza_replicacao_dados") == 1 && !Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull()) {
            tela->DBEdit20->SetReadOnly(true);
            tela->DBEdit20->SetColor(kFaceBotao);
            tela->b_Empresa->setEnabled(false);
        }
        AplicaRegrasDeEstado();
    };

    abaModalidades = new modalidades::AbaModalidades(
        this, {tela->DBGrid3, tela->SpeedButton1, tela->SpeedButton2, tela->SpeedButton3, tela->lblValorCarteiraValor});
    abaModalidades->Titulo = [this] {
        auto valor = [this](const char* campo) {
            db::Field* f = Q().FindField(QLatin1String(campo));
            return f ? f->AsFloat() : 0.0;
        };
        modalidades::TituloDaModalidade t;
        t.sequencial = valor("SEQUENCIAL_TITULO_PAGAR");
        t.codigoFornecedor = valor("CODIGO_FORNECEDOR");
        t.codigoFavorecido = valor("CODIGO_FAVORECIDO");
        t.valor = valor("VALOR");
        t.valorAberto = valor("VALOR_ABERTO");
        t.valorAtualizado = valor("VALOR_ATUALIZADO");
        t.valorLiquido = valor("VALOR_LIQUIDO");
        auto texto = [this](const char* campo) {
            db::Field* f = Q().FindField(QLatin1String(campo));
            return f ? f->AsString() : QString();
        };
        t.favorecido = {texto("RAZAO_SOCIAL_FORNECEDOR"), texto("TIPO_PESSOA_FORNECEDOR"), texto("CGC_FORNECEDOR"),
                        t.codigoFavorecido, texto("RAZAO_FAVORECIDO"), texto("CGC_FAVORECIDO"),
                        texto("CODIGO_BANCO_FAVORECIDO_CCE"), texto("AGENCIA_FAVORECIDO_CCE"), texto("DIGITO_AGENCIA_CCE"),
                        texto("CONTA_FAVORECIDO_CCE"), texto("DIGITO_CONTA_FAVORECIDO_CCE")};
        t.codigoEmpresaLocal = valor("CODIGO_EMPRESA_LOCAL");
        t.observacaoPagfor = texto("OBSERVACAO_PAGFOR");
        t.fonteTitulo = &dados_.DS_TituloPagar;
        return t;
    };
    abaModalidades->LiquidoHoje = [this] { return ValorLiquidoCalculado(); };
    abaModalidades->TituloBaixado = [this] { return !Q().FieldByName(QStringLiteral("DATA_BAIXA")).IsNull(); };
    abaModalidades->ValorCarteiraGravado = [this] { return Q().FieldByName(QStringLiteral("VALOR_CARTEIRA")).AsFloat(); };
    abaModalidades->FavorecidoAlteravel = [this](bool alteravel) {
        alteravel = alteravel && travaTributacao_.Vazio();
        tela->edtFavorecido->setEnabled(alteravel);
        tela->btnFavorecido->setEnabled(alteravel);
    };
    abaModalidades->SoAlteracao = [this] { return !travaTributacao_.Vazio(); };
    abaModalidades->GravaTitulo = [this] {
        if (EmEdicao())
            Gravar();
    };
    abaModalidades->dados.ArredondaValor = [](double v) { return payables::ArredondaValor(2, v); };
    ui::ConnectHandler(tela->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (tela->PageControl1->ActivePage() == tela->TabSheet4) {
            abaModalidades->utiliza_devolucao = utiliza_devolucao;
            abaModalidades->Abre();
        }
    });
    b_parcela->OnClick = [this](QObject*) { b_parcelaClick(); };
    LigaPesquisas();
    // What follows the title's row is written inside the save's transaction.
    OnCommit = [this](std::uint8_t operacao) {
        if (operacao == 0)
            DepoisDeAplicar();
    };
    if (FabricaFilhas())
        filhos = FabricaFilhas()(*this, dados_);
    if (FabricaHistorico())
        historico = FabricaHistorico()(*this, tela->TabSheet3);
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    historico.reset();
    filhos.reset();
    dados_.FocaDataDesconto = nullptr;
    dados_.FocaEspecie = nullptr;
    dados_.DataEmissaoDecidida = nullptr;
    dados_.DepoisDeEditar = nullptr;
    dados_.DepoisDeMover = nullptr;
    dados_.DepoisDeGravar = nullptr;
}

db::Query& TF_Titulo_Pagar_Detalhe::Q() const { return dados_.Q_TituloPagar; }

bool TF_Titulo_Pagar_Detalhe::EmEdicao() const
{
    return Q().State() == db::DataSetState::Insert || Q().State() == db::DataSetState::Edit;
}

void TF_Titulo_Pagar_Detalhe::PreencheOrigens()
{
    const bool academico = Configuracao("utiliza_academico") == 1;
    QStringList itens, valores;
    for (const Origem& o : kOrigens) {
        if (o.valor == 'C' && !academico)
            continue;
        itens << QString::fromUtf8(o.legenda);
        valores << QString(QLatin1Char(o.valor));
    }
    tela->RG_Origem->SetItems(itens);
    tela->RG_Origem->Values = valores;
    tela->RG_Origem->SetItemEnabled(2, false);
}

int TF_Titulo_Pagar_Detalhe::IndiceDaOrigem(QChar origem) const
{
    return tela->RG_Origem->Values.indexOf(QString(origem));
}

void TF_Titulo_Pagar_Detalhe::TravaCampos(std::initializer_list<QWidget*> campos, bool habilita)
{
    for (QWidget* w : campos)
        w->setEnabled(habilita);
}

// A title that an entry taxation generated is changed there: its header and every tab are
// locked; the lines of its distribution and modalities may still be changed (not added
// or removed), a modality removed, the observations written and occurrences kept. The
// two read-only grids stay enabled, so that the line to change can be chosen.
void TF_Titulo_Pagar_Detalhe::TravaTituloTributado()
{
    auto* t = tela.get();
    travaTributacao_.Grava({t->Panel_Cabecalho, t->PageControl1});
    HabilitaControles(t->Panel_Cabecalho, false);
    HabilitaControles(t->PageControl1, false);
    b_parcela->setEnabled(false);
    // A title opened only to be seen changes nothing, these included.
    if (consulta)
        return;
    TravaCampos({t->b_modifica, t->DBGrid2, t->SpeedButton2, t->SpeedButton3, t->DBGrid3, t->DBMemo1, t->DBMemo2}, true);
    HabilitaControles(t->TabSheet5, true);
}

void TF_Titulo_Pagar_Detalhe::PintaCampos()
{
    for (QWidget* w : {static_cast<QWidget*>(tela->DBEdit20), static_cast<QWidget*>(tela->DBEdit15),
                       static_cast<QWidget*>(tela->DBEdit1), static_cast<QWidget*>(tela->DBDateEdit1),
                       static_cast<QWidget*>(tela->DBDateEdit2), static_cast<QWidget*>(tela->DBDateEdit3),
                       static_cast<QWidget*>(tela->DBEdit7), static_cast<QWidget*>(tela->DBEdit2),
                       static_cast<QWidget*>(tela->DBEdit4)})
        Pinta(w);
}

void TF_Titulo_Pagar_Detalhe::AplicaRegrasDeEstado()
{
    // The origin items every title gets: "Conversão" only on a conversion title, whose whole
    // group is then locked; "Folha Pagamento" never while editing; "Adiantamento" never.
    const QString origem = Q().FieldByName(QStringLiteral("ORIGEM")).AsString();
    const int conversao = IndiceDaOrigem(u'O');
    const int folha = IndiceDaOrigem(u'L');
    if (origem == QLatin1String("O"))
        tela->RG_Origem->setEnabled(false);
    else
        tela->RG_Origem->SetItemEnabled(conversao, false);
    if (EmEdicao())
        tela->RG_Origem->SetItemEnabled(folha, false);
    tela->RG_Origem->SetItemEnabled(2, false);
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::FormShowTitulo(QObject* sender)
{
    aprovacao = false;
    travaTributacao_.Restaura();
    // The company a saved title of a replicated installation kept is the next title's again.
    tela->DBEdit20->SetReadOnly(false);
    MainTable = &Q();
    for (const char* campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                              "DESCONTO_DIARIO", "VALOR_ATUALIZADO"})
        if (db::Field* f = Q().FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    tela->PageControl1->SetActivePage(tela->TabSheet1);
    const QString origem = Q().FieldByName(QStringLiteral("ORIGEM")).AsString();
    tela->TabSheet6->setProperty("caption", origem == QLatin1String("A") ? QStringLiteral("Compensação")
                                                                         : QStringLiteral("Nota Entrada"));
    tela->PageControl1->setTabText(tela->PageControl1->indexOf(tela->TabSheet6),
                                   origem == QLatin1String("A") ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    tela->lblEmissao->setText(RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString() ==
                                      QLatin1String("METODO_C")
                                  ? QStringLiteral("Movimento")
                                  : QStringLiteral("Emissão"));

    // A title opened only to be seen is never put into edit state by the show.
    if (!consulta && EmEdicao() && Q().FieldByName(QStringLiteral("ORIGEM")).IsNull())
        Q().FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("M"));
    if (Q().FieldByName(QStringLiteral("PEDIDO_CHEQUE")).AsInteger() == 1)
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
                       ui::MsgDlgType::Information, ui::mbOK);
    const QString situacao = Q().FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    const bool aprovacaoLigada = Configuracao("APROVACAO_PAGAMENTO") == 1;
    const bool insercao = Q().State() == db::DataSetState::Insert;
    auto* t = tela.get();
    if (insercao) {
        TravaCampos({t->RG_Origem, t->DBEdit20, t->b_Empresa, t->DBEdit15, t->B_Especie, t->DBEdit1, t->DBDateEdit2,
                     t->DBDateEdit3, t->DBEdit4, t->b_indice, t->DBEdit7, t->DBEdit2, t->b_Fornecedor},
                    true);
    } else if (aprovacaoLigada && situacao != QLatin1String("A") && situacao != QLatin1String("V")) {
        TravaCampos({t->RG_Origem, t->DBEdit15, t->B_Especie, t->DBEdit1, t->DBDateEdit2, t->DBDateEdit3, t->DBEdit4,
                     t->b_indice, t->DBEdit7, t->DBEdit2, t->b_Fornecedor, t->AdrockDBCalcEdit4, t->DBComboBox1,
                     t->DBDateEdit4},
                    true);
    } else if (aprovacaoLigada) {
        if (origem != QLatin1String("P")) {
            TravaCampos({t->DBEdit13, t->B_Local, t->RG_Origem, t->DBEdit15, t->B_Especie, t->DBDateEdit1, t->DBDateEdit2,
                         t->DBDateEdit3, t->DBEdit4, t->b_indice, t->DBEdit7, t->DBEdit2, t->b_Fornecedor,
                         t->AdrockDBCalcEdit4, t->DBComboBox1, t->DBDateEdit4},
                        false);
            t->DBEdit1->setEnabled(true);
        } else {
            TravaCampos({t->RG_Origem, t->DBEdit15, t->B_Especie, t->DBEdit1, t->DBDateEdit2, t->DBDateEdit3, t->DBEdit4,
                         t->b_indice, t->DBEdit7},
                        true);
        }
    }
    gerou_parcela = false;
    AtivaDesativaControle();
    AplicaRegrasDeEstado();
    RegrasDeIntegracao();
    const bool daDevolucao = utiliza_devolucao == 1 && insercao;
    if (daDevolucao)
        PreencheDevolucao();
    if (origem == QLatin1String("L")) {
        TravaCampos({t->DBEdit1, t->DBEdit2, t->b_Fornecedor, t->DBEdit13, t->B_Local, t->DBEdit15, t->B_Especie,
                     t->DBEdit18, t->B_Contrato, t->DBEdit20, t->b_Empresa, t->DBEdit4, t->b_indice, t->DBEdit7,
                     t->dbMultaPerc, t->dbMoraPerc, t->DBEdit12, t->DBEdit8, t->DBEdit9, t->DBEdit_Despesas,
                     t->DBEdit_TituloBanco, t->DBEdit16, t->DBEdit10, t->b_Banco, t->dbEdtTaxaBoleto, t->dbdtDocumento,
                     t->b_Matricula, t->DBDateEdit1, t->DBDateEdit2, t->DBDateEdit3, t->DBDateEdit4, t->DBMemo1,
                     t->DBComboBox1, t->AdrockDBCalcEdit4, t->RG_Origem},
                    false);
        t->DBMemo2->setEnabled(true);
    }
    AtualizaPainelFechamentoCambio();
    if (origem == QLatin1String("A"))
        TravaCampos({t->RG_Origem, t->DBEdit2, t->b_Fornecedor, b_parcela}, false);
    if (Q().State() == db::DataSetState::Edit && listaNaTela)
        TravaCampos({t->DBEdit20, t->b_Empresa, t->DBEdit15, t->B_Especie, t->DBEdit1, t->DBEdit2, t->b_Fornecedor,
                     t->DBDateEdit2, t->DBDateEdit3, t->DBEdit4, t->b_indice, t->DBEdit7, t->DBEdit_TituloBanco,
                     t->RG_Origem, t->AdrockDBCalcEdit4, t->DBDateEdit4},
                    false);
    if (!Q().FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")).IsNull())
        TravaTituloTributado();
    habilita_origem_previsao();
    if (origem == QLatin1String("T")) {
        // A contract's title is one of its series: no new title from here, and the buttons
        // after "&Novo" close up.
        B_Novo->setVisible(false);
        Novo1->SetEnabled(false);
        Novo1->SetShortCut(QKeySequence());
    }
    if (origem == QLatin1String("M"))
        TravaCampos({t->DBEdit20, t->b_Empresa, t->DBEdit2, t->b_Fornecedor}, false);
    AplicaLocalCobranca();
    AjustaDataEmissao();
    oldOrigem = tela->RG_Origem->ItemIndex();
    if (filhos)
        filhos->Mostra();
    if (historico) {
        historico->Mostra();
        TravaMoedaComPagamentos();
    }
    ExibeOrdemVenda();
    PintaCampos();
    // The tool bar closes up around "&Novo" when it is hidden, and opens again for it.
    ToolBar1->Arrange();
    // The payable of a return starts at its number; any other title at the origin group.
    FirstTabField = daDevolucao ? static_cast<QWidget*>(tela->DBEdit1) : static_cast<QWidget*>(tela->RG_Origem);
    forms::TF_DetailGrid2::FormShow(sender);
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    if (aprovacao)
        return;
    auto* t = tela.get();
    const bool replicacao = Configuracao("utiliza_replicacao_dados") == 1;
    auto regraReplicacao = [&] { TravaCampos({t->DBEdit20, t->b_Empresa}, !replicacao); };
    const std::initializer_list<QWidget*> financeiros = {t->DBEdit4, t->b_indice, t->dbMultaPerc, t->dbMoraPerc,
                                                         t->DBEdit12, t->DBEdit8, t->DBEdit9, t->DBEdit16,
                                                         t->DBEdit10, t->b_Banco, t->DBEdit_TituloBanco,
                                                         t->DBEdit_Despesas};
    if (AtivaOuDesativa) {
        regraReplicacao();
        t->DBEdit13->setEnabled(true);
        t->RG_Origem->SetReadOnly(false);
        B_Novo->setVisible(true);
        Novo1->SetEnabled(true);
        b_parcela->setEnabled(true);
        TravaCampos(financeiros, true);
        t->DBMemo1->SetReadOnly(false);
        t->DBMemo2->SetReadOnly(false);
        TravaCampos({t->DBEdit1, t->b_Matricula, t->dbEdtTaxaBoleto}, true);
    } else {
        t->DBEdit13->setEnabled(false);
        t->RG_Origem->SetReadOnly(true);
        b_parcela->setEnabled(true);
        Novo1->SetEnabled(false);
        B_Novo->setEnabled(false);
        TravaCampos(financeiros, false);
        t->dbEdtTaxaBoleto->setEnabled(false);
    }
    const bool alteraTitulo =
        Valor(QStringLiteral("SELECT ALTERA_TITULO_PAGAR FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
              {{"EMPRESA", Q().FieldValues(QStringLiteral("CODIGO_EMPRESA"))}})
            .AsFloat() != 0;
    const std::initializer_list<QWidget*> bloqueaveis = {t->DBEdit15, t->B_Especie, t->DBEdit2, t->b_Fornecedor,
                                                         t->DBDateEdit2, t->DBDateEdit3, t->DBEdit7,
                                                         t->AdrockDBCalcEdit4, t->DBComboBox1, t->DBDateEdit4,
                                                         t->DBEdit1, t->b_Matricula};
    if (AtivaOuDesativa || alteraTitulo) {
        if (!AtivaOuDesativa) {
            TravaCampos(bloqueaveis, true);
            t->DBMemo1->SetReadOnly(false);
            t->DBMemo2->SetReadOnly(true);
        }
    } else {
        TravaCampos(bloqueaveis, false);
        t->DBDateEdit1->setEnabled(false);
        t->DBMemo1->SetReadOnly(true);
        t->DBMemo2->SetReadOnly(true);
    }
    regraReplicacao();
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    if (!listaNaTela)
        return;
    const QString origem = Q().FieldByName(QStringLiteral("ORIGEM")).AsString();
    if (origem != QLatin1String("D") && origem != QLatin1String("P"))
        return;
    for (int i = 0; i <= 6; ++i)
        tela->RG_Origem->SetItemEnabled(i, i == 3);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    if (Q().State() != db::DataSetState::Edit)
        return;
    const QString situacao = Q().FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    if (tela->RG_Origem->Values.value(tela->RG_Origem->ItemIndex()) != QLatin1String("P") ||
        (situacao != QLatin1String("N") && situacao != QLatin1String("V")))
        return;
    auto* t = tela.get();
    TravaCampos({t->DBDateEdit2, t->DBDateEdit3, t->DBEdit7, t->DBEdit1, t->DBEdit15, t->B_Especie, t->DBMemo1,
                 t->DBMemo2, t->RG_Origem},
                true);
    for (int i = 0; i <= 6; ++i)
        t->RG_Origem->SetItemEnabled(i, i == 3);
}

CamposValorLiquido TF_Titulo_Pagar_Detalhe::CamposDoTitulo() const
{
    auto numero = [this](const char* c) { return Q().FieldByName(QLatin1String(c)).AsFloat(); };
    auto data = [this](const char* c) {
        const db::Field& f = Q().FieldByName(QLatin1String(c));
        return f.IsNull() ? QDate() : f.AsDateTime().toQDate();
    };
    CamposValorLiquido t;
    t.valor = numero("VALOR");
    t.abatimento = numero("ABATIMENTO");
    t.multa = numero("MULTA");
    t.moraDiaria = numero("MORA_DIARIA");
    t.valorJuros = numero("VALOR_JUROS");
    t.desconto = numero("DESCONTO");
    t.descontoPercentual = Q().FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).AsString() == QLatin1String("%");
    t.descontoDiario = numero("DESCONTO_DIARIO");
    t.taxaBoleto = numero("TAXA_BOLETO");
    t.vencimentoOriginal = data("DATA_VENCIMENTO_ORIGINAL");
    t.dataDesconto = data("DATA_DESCONTO");
    t.dataBaixa = data("DATA_BAIXA");
    return t;
}

double TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado() const
{
    // Today is the database's day, as for every other value of the title.
    return payables::ValorLiquidoCalculado(CamposDoTitulo(), DataServidor().toQDate());
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    if (!EmEdicao())
        return;
    const Variant atualizado = Valor(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_PAGAR, "
                                                    "TRUNC(SYSDATE)) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                     {{"CHAVE", Q().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    Q().FieldByName(QStringLiteral("VALOR_ATUALIZADO")).SetAsFloat(atualizado.isNull() ? 0 : atualizado.AsFloat());
    Q().FieldByName(QStringLiteral("VALOR_LIQUIDO")).SetAsFloat(ValorLiquidoCalculado());
}

double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(double indice) const
{
    const Variant v = Valor(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_PAGAR.COTACAO_MOEDA(:INDICE, TRUNC(SYSDATE)) FROM DUAL"), {{"INDICE", indice}});
    return v.isNull() ? 1 : v.AsFloat();
}

QString TF_Titulo_Pagar_Detalhe::RetornaCifraMoeda(double indice) const
{
    return Valor(QStringLiteral("SELECT CIFRA FROM TORKA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"), {{"INDICE", indice}}).AsString();
}

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(int empresa, QWidget* campo)
{
    const Variant v = Valor(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :E"),
                            {{"E", empresa}});
    if (v.isNull()) {
        if (campo && campo->isVisible()) campo->setFocus();
        throw Exception(QStringLiteral("Empresa não permitida!"));
    }
}

void TF_Titulo_Pagar_Detalhe::AtualizaPainelFechamentoCambio()
{
    const Variant nacional = Valor(QStringLiteral("SELECT MOEDA_NACIONAL FROM TORKA.CONFIG_TORKA"));
    if (!nacional.isNull())
        tela->pnlFechamentoCambio->setVisible(Q().FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat() != nacional.AsFloat());
    if (tela->pnlFechamentoCambio->isVisibleTo(this))
        return;
    // The exchange closing belongs to foreign-currency titles only. It is cleared on a title
    // being entered or changed; a title only shown is left as stored.
    if (!EmEdicao())
        return;
    Q().FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO")).Clear();
    Q().FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).SetAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao()
{
    tela->DBDateEdit1->setEnabled(dados_.habilitarDataEmissao());
    Pinta(tela->DBDateEdit1);
}

void TF_Titulo_Pagar_Detalhe::Gravar()
{
    db::Database& banco = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool propria = !banco.InTransaction();
    const bool desvincular = dados_.DesvinculoPendente();
    if (propria)
        banco.StartTransaction();
    try {
        if (EmEdicao())
            Q().Post();
        Q().ApplyUpdates();
        DepoisDeAplicar();
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        if (Q().State() == db::DataSetState::Browse)
            Q().Edit();
        if (desvincular && !dados_.DesvinculoPendente())
            dados_.MarcaDesvinculoNotas();
        throw;
    }
    Q().CommitUpdates();
    Q().Edit();
}

void TF_Titulo_Pagar_Detalhe::DepoisDeAplicar()
{
    dados_.DesvinculaNotasPendentes();
    if (filhos)
        filhos->GeraCustoGravado(dados_.ValorGuardadoAntesDaGravacao);
}

void TF_Titulo_Pagar_Detalhe::B_GravaClickTitulo(QObject* sender)
{
    if (Q().FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (Q().FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (!EmEdicao())
        Q().Edit();
    if (utiliza_devolucao == 1) {
        Gravar();
        Close();
        return;
    }
    B_GravaClick(sender);
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    if (tela->DBEdit7->text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Valor deve ser digitado !"), ui::MsgDlgType::Error, ui::mbOK);
        if (tela->DBEdit4->isEnabled()) tela->DBEdit4->setFocus();
        return;
    }
    if (!filhos)
        return;
    filhos->GeraCustoTituloPagar();
    if (AtivaOuDesativa && Q().FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && EmEdicao()) {
        if (utiliza_devolucao == 1)
            Gravar();
        else
            Grava();
    }
    const double atual = Q().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    const double gerada = filhos->GeraParcelas();
    dados_.AbreTitulo(gerada != 0 ? gerada : atual);
    Q().Edit();
    filhos->Mostra();
    tela->PageControl1->SetActivePage(tela->TabSheet1);
    if (tela->DBDateEdit2->isEnabled() && tela->DBDateEdit2->isVisible())
        tela->DBDateEdit2->setFocus();
    gerou_parcela = true;
}

void TF_Titulo_Pagar_Detalhe::FormCloseTitulo(QObject*, ui::CloseAction& action)
{
    const bool alterado = Q().Active() && EmEdicao() && (Q().UpdatesPending() || RegistroAlterado(&Q()));
    // Declining to save leaves the editor: the distribution check below holds only what is kept.
    bool descartou = false;
    if (consulta) {
        // A title only shown closes as it was opened: nothing is asked, nothing written.
        if (EmEdicao()) Q().Cancel();
    } else if (utiliza_devolucao == 1) {
        if (alterado && ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                       ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes)
            Gravar();
    } else if (!NO_Update && alterado) {
        switch (ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::MsgDlgType::Confirmation,
                               ui::mbYesNoCancel)) {
        case ui::mrYes:
            Grava();
            break;
        case ui::mrNo:
            Cancela();
            nao_gravou = true;
            descartou = true;
            break;
        default:
            action = ui::CloseAction::None;
            return;
        }
    }
    if (AtivaOuDesativa && filhos && !consulta && !descartou) {
        try {
            filhos->Verifica_Rateio();
        } catch (const EAbort&) {
            action = ui::CloseAction::None;
            return;
        }
        if (gerou_parcela)
            filhos->ListaParcelasGeradas();
    }
    if (AtivaOuDesativa && !aprovacao && !consulta && EmEdicao() && (Q().UpdatesPending() || RegistroAlterado(&Q()))) {
        PrazoDoTitulo prazo;
        prazo.chave = Q().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
        prazo.empresa = Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        prazo.empresaLocal = Q().FieldValues(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
        prazo.emissao = Q().FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().toQDate();
        prazo.vencimento = Q().FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().toQDate();
        prazo.numero = Q().FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
        prazo.fornecedor = Q().FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
        if (const auto minimo = PrazoMinimoNoFechamento(prazo)) {
            ui::MessageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(*minimo),
                           ui::MsgDlgType::Information, ui::mbOK);
            tela->PageControl1->SetActivePage(tela->TabSheet1);
            if (tela->DBDateEdit2->isEnabled())
                tela->DBDateEdit2->setFocus();
            action = ui::CloseAction::None;
            return;
        }
    }
    travaTributacao_.Restaura();
    auto* t = tela.get();
    TravaCampos({t->DBEdit1, t->DBEdit2, t->DBEdit13, t->DBEdit15, t->DBEdit18, t->DBEdit20, t->DBEdit4, t->DBEdit7,
                 t->dbMultaPerc, t->dbMoraPerc, t->DBEdit12, t->DBEdit8, t->DBEdit9, t->DBEdit_Despesas,
                 t->DBEdit_TituloBanco, t->DBEdit16, t->DBEdit10, t->dbEdtTaxaBoleto, t->dbdtDocumento, t->b_Empresa,
                 t->B_Especie, t->b_Fornecedor, t->B_Local, t->B_Contrato, t->b_indice, t->b_Banco, t->b_Matricula,
                 t->DBDateEdit2, t->DBDateEdit3, t->DBDateEdit4, t->DBMemo1, t->DBMemo2, t->DBComboBox1,
                 t->AdrockDBCalcEdit4, t->RG_Origem, t->Panel_Cabecalho, t->TabSheet1, t->tbFavorecido, t->TabSheet5},
                true);
    tela_aprovacao_titulo_chamou.clear();
    if (EmEdicao())
        Q().Cancel();
}

} // namespace torka::payables

#include "moc_U_Titulo_Pagar_Detalhe.cpp"
