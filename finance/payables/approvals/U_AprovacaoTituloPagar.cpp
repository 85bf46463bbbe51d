#include "finance/payables/approvals/U_AprovacaoTituloPagar.h"
#include "finance/payables/views/AberturasAprovacao.h"
#include "finance/treasury/U_Movimento_Bancario_Novo.h"

#include "ui_U_AprovacaoTituloPagar.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "core/forms/U_Login_Confirmacao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <optional>

namespace torka::payables {

namespace {

const QString kBase = QStringLiteral("Data_Base");
const QString kFormatoValor = QStringLiteral("##,###,##0.00");

// The list's grid: visible columns in order, then the hidden ones the actions read. The
// captions are shown in the screens' language (this screen's catalog).
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    bool visivel;
};
constexpr Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Emp", 40, true},          {"DESCRICAO_TIPO", "Tipo", 45, true},
    {"ESPECIE", "Espécie", 110, true},            {"RAZAO_SOCIAL_FORNECEDOR", "Descrição", 230, true},
    {"DATA_EMISSAO_TITULO", "Emissão", 80, true}, {"DATA_VENCIMENTO", "Vencimento", 80, true},
    {"VALOR", "Valor", 95, true},                 {"VALOR_ATUALIZADO", "Atualizado", 95, true},
    {"CRIACAO", "Criação", 75, true},             {"USUARIO_VISTO", "Visto", 75, true},
    {"USUARIO_APROVACAO", "Aprovação", 75, true}, {"APROVACAO1", "1° Aprovação", 85, true},
    {"APROVACAO2", "2° Aprovação", 85, true},     {"APROVACAO3", "3° Aprovação", 85, true},
    {"CHAVE", "Chave", 60, false},                {"TIPO", "TIPO", 30, false},
    {"SITUACAO_FECHAMENTO", "Fechamento", 30, false},
};

constexpr Coluna kColunasCusto[] = {
    {"CODIGO_EMPENHO", "Conta", 70, true},
    {"DESCRICAO_EMPENHO", "Descrição", 160, true},
    {"CODIGO_OBJETO_CUSTO", "Objeto Custo", 80, true},
    {"DESCRICAO_OBJETO_CUSTO", "Descrição", 160, true},
    {"VALOR", "Valor", 80, true},
};

// The grid's pop-up menu: name, caption, Alt shortcut.
struct EntradaMenu {
    const char* nome;
    const char* legenda;
    Qt::Key tecla;
};
constexpr EntradaMenu kMenu[] = {
    {"Vistar1", "Vistar", Qt::Key_V},
    {"Aprovar1", "Aprovar", Qt::Key_A},
    {"NoAprovar1", "Não Aprovar", Qt::Key_P},
    {"Redirecionar1", "Redirecionar", Qt::Key_R},
    {"OrdemCompra1", "Ordem Compra", Qt::Key_O},
    {"NotaFiscal1", "Nota Fiscal", Qt::Key_N},
    {"TituloPagar1", "Título Pagar", Qt::Key_T},
    {"TituloReceber1", "Titulo Receber ", Qt::Key_E},
    {"Detalhes1", "Detalhes", Qt::Key_D},
    {"SelecionaTodos1", "Seleciona Todos", Qt::Key_S},
    {"MovimentoBancario1", "Movimento Bancário", Qt::Key_M},
    {"Ocorrencias1", "Ocorrências", Qt::Key_C},
    {"HistoricoCancelamento1", "Histórico Cancelamento", Qt::Key_H},
};

QString Traduz(const char* texto) { return QCoreApplication::translate("TF_AprovacaoTituloPagar", texto); }

// The grid's colours (the platform's values are blue-green-red).
const QColor kSelecionado(10, 36, 106);
const QColor kFundoValor(255, 246, 136);
const QColor kFundoVisto(255, 204, 204);
const QColor kFundoAprovacao(204, 236, 251);

QString Texto(const Variant& v) { return v.isNull() ? QString() : v.AsString().trimmed(); }

} // namespace

TF_AprovacaoTituloPagar::TF_AprovacaoTituloPagar(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagar"));
    SetCaption(QStringLiteral("Aprovação Financeiro"));
    resize(1180, 720);
    Ui_TF_AprovacaoTituloPagar tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Aprovação Financeiro"));
    DBLookupComboBox1 = tela.DBLookupComboBox1;
    AdrockRadioButton1 = tela.AdrockRadioButton1;
    AdrockRadioButton2 = tela.AdrockRadioButton2;
    AdrockRadioButton3 = tela.AdrockRadioButton3;
    AdrockRadioButton4 = tela.AdrockRadioButton4;
    AdrockDateTimeEdit2 = tela.AdrockDateTimeEdit2;
    AdrockDateTimeEdit1 = tela.AdrockDateTimeEdit1;
    Label2 = tela.Label2;
    ndtFornecedor = tela.ndtFornecedor;
    B_Fornecedor = tela.B_Fornecedor;
    lblFornecedor = tela.lblFornecedor;
    b_vistar = tela.b_vistar;
    b_Aprovar = tela.b_Aprovar;
    SpeedButton3 = tela.SpeedButton3;
    b_redirecionar = tela.b_redirecionar;
    SpeedButton1 = tela.SpeedButton1;
    cxGrid1 = tela.cxGrid1;
    cxGrid2 = tela.cxGrid2;
    DBMemo1 = tela.DBMemo1;
    lblRedirecionado = tela.lblRedirecionado;
    DBText1 = tela.DBText1;
    ndtFornecedor->SetDecimals(0);

    b_OrdemCompra = tela.b_OrdemCompra;
    b_Nota = tela.b_Nota;
    btnDetalhes = tela.btnDetalhes;
    SpeedButton2 = tela.SpeedButton2;
    b_seleciona = tela.b_seleciona;
    SpeedButton4 = tela.SpeedButton4;

    Q_Empresa.Name = QStringLiteral("Q_Empresa");
    Q_Empresa.SetDatabaseName(kBase);
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT /*PRG #4512*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL UNION ALL "
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA "
        "WHERE TORKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2"));
    Q_Permissao.Name = QStringLiteral("Q_Permissao");
    Q_Permissao.SetDatabaseName(kBase);
    Q_Permissao.SQL().SetText(QStringLiteral("SELECT /*PRG #4512*/ APROVACAO_PAGAMENTO, APROVACAO_MODO "
                                             "FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    Q_Parametros.Name = QStringLiteral("Q_Parametros");
    Q_Parametros.SetDatabaseName(kBase);
    Q_Parametros.SQL().SetText(QStringLiteral("SELECT /*PRG #4512*/ NVL(MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)), 0) "
                                              "QTDE_APROVACAO_FINANCEIRA FROM TORKA_FIN.PARAMETROS "
                                              "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0"));
    Q_Aprovar.Name = QStringLiteral("Q_Aprovar");
    Q_Aprovar.SetDatabaseName(kBase);
    Q_Aprovar.SQL().SetText(QStringLiteral("SELECT /*PRG #4512*/ MIN(H) HABILITA_NAO_APROVAR FROM ("
                                           "SELECT NVL(HABILITA_NAO_APROVAR, 1) H FROM TORKA_FIN.PARAMETROS "
                                           "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA UNION SELECT 1 FROM DUAL)"));
    Q_Titulo.Name = QStringLiteral("Q_Titulo");
    Q_Titulo.SetDatabaseName(kBase);
    // The union's dates are typed here: the engine gives a union's expressions no type.
    for (const char* campo : {"DATA_EMISSAO_TITULO", "DATA_VENCIMENTO", "DATA_LIVRO_NOTA"})
        Q_Titulo.AddField(QLatin1String(campo), db::FieldType::Date);
    Q_Titulo.BeforeOpen = [this](db::Dataset&) { vAbrindoQuery = true; };
    Q_Titulo.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"VALOR_TOTAL", "VALOR", "VALOR_ATUALIZADO"})
            if (db::Field* f = d.FindField(QLatin1String(campo)))
                f->SetDisplayFormat(kFormatoValor);
    };
    Q_Titulo.AfterScroll = [this](db::Dataset&) {
        if (!vAbrindoQuery)
            AplicaRegrasLinhaFocada();
    };
    Q_Custo_Titulo_Pagar.Name = QStringLiteral("Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar.SetDatabaseName(kBase);
    Q_Custo_Titulo_Pagar.SQL().SetText(TextoCustoTitulo());

    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Empresa"), &DS_Empresa).DataSource(QStringLiteral("DS_Titulo"), &DS_Titulo).Apply();
    CriaGrades();
    CriaMenu();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.SetEnabled(false);
    Timer1.SetInterval(300000);
    Timer1.SetOnTimer([this](QObject* sender) { SpeedButton1Click(sender); });

    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    b_vistar->OnClick = [this](QObject* sender) { b_vistarClick(sender); };
    b_Aprovar->OnClick = [this](QObject* sender) { b_AprovarClick(sender); };
    SpeedButton3->OnClick = [this](QObject* sender) { SpeedButton3Click(sender); };
    b_redirecionar->OnClick = [this](QObject* sender) { b_redirecionarClick(sender); };
    b_seleciona->OnClick = [this](QObject* sender) { b_selecionaClick(sender); };
    B_Fornecedor->OnClick = [this](QObject* sender) { B_FornecedorClick(sender); };
    ndtFornecedor->OnExit = [this](QObject* sender) { ndtFornecedorExit(sender); };
    ndtFornecedor->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && B_Fornecedor->isEnabled())
            B_Fornecedor->Click();
    };
    AdrockDateTimeEdit2->OnExit = [this](QObject* sender) { AdrockDateTimeEdit2Exit(sender); };
    AdrockDateTimeEdit1->OnExit = [this](QObject* sender) { AdrockDateTimeEdit1Exit(sender); };
    DBLookupComboBox1->OnCloseUp = [this](QObject* sender) { SpeedButton1Click(sender); };
    for (QRadioButton* radio : {AdrockRadioButton1, AdrockRadioButton2, AdrockRadioButton3, AdrockRadioButton4})
        ui::ConnectHandler(radio, &QRadioButton::clicked, this, [this, radio] {
            TestaAdrockRadio();
            // "Aprovados" is loaded when its period's end is left.
            if (radio != AdrockRadioButton3)
                SpeedButton1Click(radio);
        });

    ConfirmaSenha = [this] {
        if (!forms::F_Login_Confirmacao)
            ui::CreateForm(forms::F_Login_Confirmacao, this);
        struct Libera {
            ~Libera() { ui::FreeAndNil(forms::F_Login_Confirmacao); }
        } libera;
        forms::F_Login_Confirmacao->Usuario->setEnabled(false);
        forms::F_Login_Confirmacao->Senha->SetText(QString());
        forms::F_Login_Confirmacao->ShowModal();
        return forms::F_Login_Confirmacao->conectou;
    };
    EscolheUsuario = [](const QString& sql) {
        const Variant v = forms::F_PesquisaGlobal5->Open(
            {.SQL = sql, .ResultField = 2, .DefaultField = 1, .DefaultOperator = 1, .Style = forms::pgWordSearch});
        return Texto(v);
    };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    TestaAdrockRadio();
}

// The grid outlives the form's members: it lets go of their totals first.
TF_AprovacaoTituloPagar::~TF_AprovacaoTituloPagar() { cxGridDBTableView1->SetFooterTotals(nullptr); }

void TF_AprovacaoTituloPagar::CriaGrades()
{
    cxGridDBTableView1 = cxGrid1->CreateTableView(QStringLiteral("cxGridDBTableView1"));
    cxGridDBTableView1->SetDataSource(&DS_Titulo);
    cxGridDBTableView1->Model()->ReadOnly = true;
    for (const Coluna& c : kColunas) {
        ui::CxGridColumn* coluna = cxGridDBTableView1->CreateColumn(QStringLiteral("cxGridDBTableView1") + QLatin1String(c.campo),
                                                                     QLatin1String(c.campo), Traduz(c.titulo));
        coluna->SetWidth(c.largura);
        coluna->SetVisible(c.visivel);
    }
    cxGridDBTableView1->SetMultiSelect(true);
    cxGridDBTableView1->SetFooterVisible(true);
    // The first page paints first; the footer shows the totals once the list's statement has
    // added them up, in parts between the turns of the event loop (the grid reads no rows for
    // them).
    cxGridDBTableView1->SetDeferredFooter(true);
    cxGridDBTableView1->SetFooterTotals(&totais_);
    ui::CxGridColumn* empresa = cxGridDBTableView1->ColumnByFieldName(QStringLiteral("CODIGO_EMPRESA"));
    empresa->SetFooterSummary(ui::SummaryKind::Count, QStringLiteral("0"));
    empresa->SetSelectionCaption(Traduz("Total Títulos selecionados"));
    for (const char* campo : {"VALOR", "VALOR_ATUALIZADO"}) {
        ui::CxGridColumn* coluna = cxGridDBTableView1->ColumnByFieldName(QLatin1String(campo));
        coluna->SetFooterSummary(ui::SummaryKind::Sum, kFormatoValor);
        coluna->SetSelectionSummary(ui::SummaryKind::Sum, kFormatoValor);
    }
    // The footer's second line only while more than one row is selected.
    cxGridDBTableView1->OnSelectionChanged = [this](QObject*) {
        cxGridDBTableView1->SetFooterMultiLine(cxGridDBTableView1->SelectedCount() > 1);
    };
    cxGridDBTableView1->OnGetContentStyle = [](QObject*, ui::ContentStyleArgs& a) {
        if (a.Selected) {
            a.TextColor = Qt::white;
            a.Color = kSelecionado;
            return;
        }
        a.TextColor = Texto(a.Value(QStringLiteral("SITUACAO_FECHAMENTO"))) == QLatin1String("S") ? QColor(Qt::red) : QColor(Qt::black);
        const QString campo = a.Column->FieldName();
        if (campo == QLatin1String("VALOR"))
            a.Color = kFundoValor;
        else if (campo == QLatin1String("USUARIO_VISTO"))
            a.Color = kFundoVisto;
        else if (campo == QLatin1String("USUARIO_APROVACAO"))
            a.Color = kFundoAprovacao;
    };

    cxGridDBTableView2 = cxGrid2->CreateTableView(QStringLiteral("cxGridDBTableView2"));
    cxGridDBTableView2->SetDataSource(&DS_Custo_Titulo_Pagar);
    cxGridDBTableView2->Model()->ReadOnly = true;
    int i = 0;
    for (const Coluna& c : kColunasCusto)
        cxGridDBTableView2->CreateColumn(QStringLiteral("cxGridDBTableView2Coluna%1").arg(++i), QLatin1String(c.campo),
                                         Traduz(c.titulo))
            ->SetWidth(c.largura);
}

void TF_AprovacaoTituloPagar::CriaMenu()
{
    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
    for (const EntradaMenu& e : kMenu)
        PopupMenu1->Add(QLatin1String(e.nome), Traduz(e.legenda), QKeySequence(Qt::ALT | e.tecla));
    PopupMenu1->AttachTo(cxGridDBTableView1);
    Menu("Vistar1")->OnClick = [this](QObject* s) { b_vistarClick(s); };
    Menu("Aprovar1")->OnClick = [this](QObject* s) { b_AprovarClick(s); };
    Menu("NoAprovar1")->OnClick = [this](QObject*) { SpeedButton3->Click(); };
    Menu("Redirecionar1")->OnClick = [this](QObject* s) { b_redirecionarClick(s); };
    Menu("SelecionaTodos1")->OnClick = [this](QObject* s) { b_selecionaClick(s); };
    LigaVistas();
    // The focused bank movement, read only, through the treasury's movement editor.
    Menu("MovimentoBancario1")->OnClick = [this](QObject*) {
        if (!Q_Titulo.Active() || Q_Titulo.IsEmpty() || Q_Titulo.FieldValues(QStringLiteral("TIPO")).AsString() != QLatin1String("M"))
            return;
        const bool ligado = Timer1.Enabled();
        Timer1.SetEnabled(false);
        struct Religa {
            ui::Timer& t;
            bool ligado;
            ~Religa() { t.SetEnabled(ligado); }
        } religa{Timer1, ligado};
        treasury::ConsultaMovimentoBancario(this, Q_Titulo.FieldValues(QStringLiteral("CHAVE")).AsFloat());
    };
}

ui::MenuItem* TF_AprovacaoTituloPagar::Menu(const char* nome) const
{
    for (ui::MenuItem* item : PopupMenu1->Items())
        if (item->objectName() == QLatin1String(nome))
            return item;
    return nullptr;
}

ListaSituacao TF_AprovacaoTituloPagar::ListaEscolhida() const
{
    if (AdrockRadioButton2->isChecked())
        return ListaSituacao::Vistados;
    if (AdrockRadioButton3->isChecked())
        return ListaSituacao::Aprovados;
    if (AdrockRadioButton4->isChecked())
        return ListaSituacao::NaoAprovados;
    return ListaSituacao::Pendentes;
}

void TF_AprovacaoTituloPagar::AbrePermissao()
{
    Q_Permissao.Close();
    Q_Permissao.Open();
}

void TF_AprovacaoTituloPagar::AbreParametros()
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(DBLookupComboBox1->KeyValue().isNull()
                                                                               ? 0 : DBLookupComboBox1->KeyValue().AsFloat());
    Q_Parametros.Open();
    const double q = Q_Parametros.Fields(0).AsFloat();
    cxGridDBTableView1->ColumnByFieldName(QStringLiteral("USUARIO_APROVACAO"))->SetVisible(q <= 1);
    cxGridDBTableView1->ColumnByFieldName(QStringLiteral("APROVACAO1"))->SetVisible(q > 1);
    cxGridDBTableView1->ColumnByFieldName(QStringLiteral("APROVACAO2"))->SetVisible(q > 1);
    cxGridDBTableView1->ColumnByFieldName(QStringLiteral("APROVACAO3"))->SetVisible(q > 2);
}

void TF_AprovacaoTituloPagar::FormShow(QObject* sender)
{
    TF_Single_Form::FormShow(sender);
    setWindowState(windowState() | Qt::WindowMaximized);
    Q_Empresa.Close();
    Q_Empresa.Open();
    AbrePermissao();
    DBLookupComboBox1->SetKeyValue(Variant(0LL));
    AbreParametros();
    const bool aprovador = Q_Permissao.FieldByName(QStringLiteral("APROVACAO_PAGAMENTO")).AsInteger() == 1 &&
                           Texto(Q_Permissao.FieldValues(QStringLiteral("APROVACAO_MODO"))) == QLatin1String("A");
    (aprovador ? AdrockRadioButton2 : AdrockRadioButton1)->setChecked(true);
    TestaAdrockRadio();
    SpeedButton1Click(this);
    Timer1.SetEnabled(true);
}

void TF_AprovacaoTituloPagar::TestaAdrockRadio()
{
    const bool periodo = AdrockRadioButton3->isChecked();
    if (periodo) {
        const DateTime hoje = DateTime::now().datePart();
        AdrockDateTimeEdit2->SetDate(Variant(hoje));
        AdrockDateTimeEdit1->SetDate(Variant(hoje));
    }
    AdrockDateTimeEdit2->setVisible(periodo);
    AdrockDateTimeEdit1->setVisible(periodo);
    Label2->setVisible(periodo);
}

void TF_AprovacaoTituloPagar::SpeedButton1Click(QObject*)
{
    struct Fim {
        TF_AprovacaoTituloPagar& tela;
        ~Fim()
        {
            tela.vAbrindoQuery = false;
            try {
                tela.ReabreCustos();
            } catch (...) {
            }
        }
    };
    {
        Fim fim{*this};
        AbrePermissao();
        AbreParametros();
        Variant chave(0LL);
        if (Q_Titulo.Active() && !Q_Titulo.IsEmpty())
            chave = Q_Titulo.FieldValues(QStringLiteral("CHAVE"));
        FiltroLista filtro;
        filtro.Lista = ListaEscolhida();
        filtro.Fornecedor = ndtFornecedor->Value();
        filtro.Empresa = DBLookupComboBox1->KeyValue().isNull() ? 0 : DBLookupComboBox1->KeyValue().AsFloat();
        if (filtro.Lista == ListaSituacao::Aprovados) {
            filtro.Inicio = AdrockDateTimeEdit2->Date().isNull() ? DateTime() : AdrockDateTimeEdit2->Date().AsDateTime();
            filtro.Fim = AdrockDateTimeEdit1->Date().isNull() ? DateTime() : AdrockDateTimeEdit1->Date().AsDateTime();
        }
        PreparaListaPaginada(Q_Titulo, filtro);
        totais_.SetFiltro(filtro);
        Q_Titulo.Open();
        vAbrindoQuery = false;
        // An item no longer listed is not looked for through the whole list.
        if (!Q_Titulo.IsEmpty() && !(chave.AsFloat() != 0 && ChaveNaLista(filtro, chave) &&
                                     Q_Titulo.Locate(QStringLiteral("CHAVE"), chave)))
            Q_Titulo.First();
    }
    AplicaRegrasLinhaFocada();
}

void TF_AprovacaoTituloPagar::ReabreCustos()
{
    // The cost lines are a payable title's: the row's own title, or the title an
    // occurrence was recorded on; movements and instructions have none.
    double titulo = 0;
    if (Q_Titulo.Active() && !Q_Titulo.IsEmpty()) {
        const QString tipo = Texto(Q_Titulo.FieldValues(QStringLiteral("TIPO")));
        if (tipo == QLatin1String("T"))
            titulo = Q_Titulo.FieldByName(QStringLiteral("CHAVE")).AsFloat();
        else if (tipo == QLatin1String("O"))
            titulo = Q_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    }
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
    Q_Custo_Titulo_Pagar.Open();
}

void TF_AprovacaoTituloPagar::AplicaRegrasLinhaFocada()
{
    if (vAbrindoQuery || !Q_Titulo.Active() || Q_Titulo.IsEmpty())
        return;
    if (Q_Titulo.FieldByName(QStringLiteral("CHAVE")).AsFloat() <= 0)
        return;
    LinhaFocada linha;
    linha.Situacao = Texto(Q_Titulo.FieldValues(QStringLiteral("SITUACAO_APROVACAO")));
    linha.Tipo = Texto(Q_Titulo.FieldValues(QStringLiteral("TIPO")));
    linha.Criacao = Texto(Q_Titulo.FieldValues(QStringLiteral("CRIACAO")));
    linha.UsuarioVisto = Texto(Q_Titulo.FieldValues(QStringLiteral("USUARIO_VISTO")));
    linha.Redirecionado = Texto(Q_Titulo.FieldValues(QStringLiteral("USUARIO_REDIRECIONAMENTO")));
    linha.NotaEntrada = Q_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat();
    linha.TituloConvertido = Q_Titulo.FieldByName(QStringLiteral("TITULO_CONVERTIDO")).AsInteger();
    linha.OrdemEntregue = Q_Titulo.FieldByName(QStringLiteral("ORDEM_ENTREGUE")).AsInteger();
    Permissao permissao;
    if (!Q_Permissao.IsEmpty()) {
        permissao.Modo = Texto(Q_Permissao.FieldValues(QStringLiteral("APROVACAO_MODO")));
        permissao.Direito = Q_Permissao.FieldByName(QStringLiteral("APROVACAO_PAGAMENTO")).AsInteger();
    }
    ReabreCustos();
    Q_Aprovar.Close();
    Q_Aprovar.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(Q_Titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    Q_Aprovar.Open();
    const bool habilitaNaoAprovar = Q_Aprovar.Fields(0).AsInteger() == 1;
    botoes_ = RegrasLinhaFocada(linha, Q_Titulo.IsEmpty(), RetornaUsuario(), permissao, habilitaNaoAprovar);
    const EstadoBotoes& e = botoes_;
    b_vistar->setEnabled(e.Vistar);
    Menu("Vistar1")->setEnabled(e.Vistar);
    b_Aprovar->setEnabled(e.Aprovar);
    Menu("Aprovar1")->setEnabled(e.Aprovar);
    // A converted title opens its origins; an invoice needs the invoice screen.
    const bool semTelaDaNota = e.NotaFiscal && linha.TituloConvertido != 1 && !views::AbreNotaEntrada();
    b_Nota->setEnabled(e.NotaFiscal && !semTelaDaNota);
    Menu("NotaFiscal1")->setEnabled(e.NotaFiscal && !semTelaDaNota);
    b_Nota->setToolTip(semTelaDaNota ? QString::fromUtf8(views::kNotaEntradaIndisponivel) : Traduz("Nota Fiscal"));
    b_OrdemCompra->setEnabled(e.OrdemCompra);
    Menu("OrdemCompra1")->setEnabled(e.OrdemCompra);
    if (!e.LegendaDetalhes.isEmpty()) {
        btnDetalhes->setText(Traduz(e.LegendaDetalhes.toUtf8().constData()));
        btnDetalhes->setToolTip(Traduz(e.DicaDetalhes.toUtf8().constData()));
    }
    for (const char* nome : {"TituloPagar1", "SelecionaTodos1", "Detalhes1"})
        Menu(nome)->setEnabled(e.Gerais);
    b_seleciona->setEnabled(e.Gerais);
    SpeedButton2->setEnabled(e.Gerais);
    b_redirecionar->setEnabled(e.Redirecionar);
    Menu("Redirecionar1")->setEnabled(e.Redirecionar);
    Menu("NoAprovar1")->setEnabled(e.NaoAprovarMenu);
    Menu("TituloReceber1")->setEnabled(e.TituloReceberMenu);
    Menu("Ocorrencias1")->setEnabled(e.OcorrenciasMenu);
    Menu("MovimentoBancario1")->setEnabled(e.MovimentoMenu);
    lblRedirecionado->setVisible(e.RedirecionadoVisivel);
    DBText1->setVisible(e.RedirecionadoVisivel);
    SpeedButton3->setEnabled(e.NaoAprovar);
}

std::vector<ItemAprovacao> TF_AprovacaoTituloPagar::ItensSelecionados() const
{
    std::vector<ItemAprovacao> itens;
    for (int recNo : cxGridDBTableView1->SelectedRecords()) {
        ItemAprovacao item;
        item.Tipo = Texto(cxGridDBTableView1->RecordValue(recNo, QStringLiteral("TIPO")));
        item.Chave = cxGridDBTableView1->RecordValue(recNo, QStringLiteral("CHAVE")).AsFloat();
        item.Criacao = Texto(cxGridDBTableView1->RecordValue(recNo, QStringLiteral("CRIACAO")));
        item.UsuarioVisto = Texto(cxGridDBTableView1->RecordValue(recNo, QStringLiteral("USUARIO_VISTO")));
        itens.push_back(item);
    }
    return itens;
}

bool TF_AprovacaoTituloPagar::Confirmado()
{
    return ConfirmaSenha && ConfirmaSenha();
}

void TF_AprovacaoTituloPagar::MostraIgnorados(const std::vector<ItemIgnorado>& ignorados) const
{
    ResultadoAprovacao r;
    r.Ignorados = ignorados;
    if (!ignorados.empty())
        ui::MessageDlg(r.Resumo(), ui::MsgDlgType::Information, ui::mbOK);
}

namespace {

// Stops the timer for an action and starts it again afterwards, also after an error.
struct TimerParado {
    explicit TimerParado(ui::Timer& t) : timer(t) { timer.SetEnabled(false); }
    ~TimerParado() { timer.SetEnabled(true); }
    ui::Timer& timer;
};

} // namespace

static const QString kSelecioneAoMenosUm =
    QStringLiteral("ATENÇÃO: É necessário selecionar ao menos um título. Por favor, verifique!");

// Visa, approval and refusal: confirmed, with the refresh timer stopped, over every selected row;
// the rows the package refused are listed after the list is read again.
void TF_AprovacaoTituloPagar::ExecutaSobreSelecionados(AcaoAprovacao acao, const QString& semSelecao)
{
    if (!Confirmado())
        return;
    TimerParado parado(Timer1);
    const std::vector<ItemAprovacao> itens = ItensSelecionados();
    if (itens.empty()) {
        ui::MessageDlg(semSelecao, ui::MsgDlgType::Information, ui::mbOK);
        cxGridDBTableView1->setFocus();
        return;
    }
    const ResultadoAprovacao r = ExecutaAprovacao(db::Database::ByName(kBase), acao, itens, RetornaUsuario());
    SpeedButton1Click(this);
    MostraIgnorados(r.Ignorados);
}

void TF_AprovacaoTituloPagar::b_vistarClick(QObject*)
{
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty())
        return;
    ExecutaSobreSelecionados(AcaoAprovacao::Vistar, kSelecioneAoMenosUm);
}

void TF_AprovacaoTituloPagar::b_AprovarClick(QObject*) { ExecutaSobreSelecionados(AcaoAprovacao::Aprovar, kSelecioneAoMenosUm); }

void TF_AprovacaoTituloPagar::SpeedButton3Click(QObject*)
{
    ExecutaSobreSelecionados(AcaoAprovacao::NaoAprovar, QStringLiteral("ATENÇÃO: É necessário selecionar o(s) títulos(s) !"));
}

void TF_AprovacaoTituloPagar::b_redirecionarClick(QObject*)
{
    if (!Confirmado())
        return;
    TimerParado parado(Timer1);
    const std::vector<ItemAprovacao> itens = ItensSelecionados();
    if (itens.empty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar ao menos um título. Por favor, verifique!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        cxGridDBTableView1->setFocus();
        return;
    }
    AbrePermissao();
    const QString modo = Q_Permissao.IsEmpty() ? QString() : Texto(Q_Permissao.FieldValues(QStringLiteral("APROVACAO_MODO")));
    db::Database& base = db::Database::ByName(kBase);
    const CandidatosRedirecionamento candidatos = CandidatosParaRedirecionar(base, modo, itens);
    std::vector<ItemIgnorado> ignorados = candidatos.Ignorados;
    if (!candidatos.Itens.empty() && !candidatos.Modos.isEmpty()) {
        const QString usuario = EscolheUsuario ? EscolheUsuario(candidatos.Sql()) : QString();
        if (!usuario.isEmpty()) {
            const ResultadoAprovacao r = Redireciona(base, candidatos.Itens, usuario, candidatos.Modos);
            ignorados.insert(ignorados.end(), r.Ignorados.begin(), r.Ignorados.end());
        }
    } else if (!candidatos.Itens.empty()) {
        for (const ItemAprovacao& item : candidatos.Itens)
            ignorados.push_back({item, QStringLiteral("nenhum usuário pode receber todos os itens selecionados.")});
    }
    SpeedButton1Click(this);
    MostraIgnorados(ignorados);
}

void TF_AprovacaoTituloPagar::b_selecionaClick(QObject*)
{
    TimerParado parado(Timer1);
    cxGridDBTableView1->selectAll();
}

void TF_AprovacaoTituloPagar::B_FornecedorClick(QObject*)
{
    ndtFornecedor->setFocus();
    const Variant codigo = forms::F_PesquisaGlobal5->Open(
        {.SQL = QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_FORNECEDOR \"Código\", CGC \"CGC\", "
                               "NOME_FANTASIA \"Fantasia\" FROM TORKA_MAT.FORNECEDOR"),
         .ResultField = 2, .DefaultField = 1, .DefaultOperator = 1, .Style = forms::pgWordSearch});
    if (!codigo.isNull()) {
        ndtFornecedor->SetValue(codigo.AsFloat());
        ndtFornecedorExit(ndtFornecedor);
    }
}

void TF_AprovacaoTituloPagar::ndtFornecedorExit(QObject*)
{
    const double codigo = ndtFornecedor->Value();
    lblFornecedor->setText(codigo != 0 ? Texto(RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                                            QStringLiteral("CODIGO_FORNECEDOR"), QString(), Variant(codigo)))
                                       : QStringLiteral("<Todos>"));
    SpeedButton1Click(this);
}

void TF_AprovacaoTituloPagar::AdrockDateTimeEdit2Exit(QObject*)
{
    const Variant inicio = AdrockDateTimeEdit2->Date();
    const Variant fim = AdrockDateTimeEdit1->Date();
    if (!inicio.isNull() && !fim.isNull() && fim.AsDateTime() < inicio.AsDateTime()) {
        ui::MessageDlg(QStringLiteral("Período inicial não pode ser maior que o final !"), ui::MsgDlgType::Error,
                       ui::mbOK);
        AdrockDateTimeEdit2->setFocus();
        throw EAbort();
    }
}

void TF_AprovacaoTituloPagar::AdrockDateTimeEdit1Exit(QObject*)
{
    const Variant inicio = AdrockDateTimeEdit2->Date();
    const Variant fim = AdrockDateTimeEdit1->Date();
    if (!inicio.isNull() && !fim.isNull() && fim.AsDateTime() < inicio.AsDateTime()) {
        ui::MessageDlg(QStringLiteral("Período final não pode ser menor que o inicial !"), ui::MsgDlgType::Error,
                       ui::mbOK);
        AdrockDateTimeEdit1->setFocus();
        throw EAbort();
    }
    SpeedButton1Click(this);
}

// The drill-downs of the focused row, every one read only (finance/payables/views). All but
// "&Detalhes" and "&Histórico Cancelamento" stop the refresh while their screen is open.
void TF_AprovacaoTituloPagar::LigaVistas()
{
    const auto linha = [this]() -> std::optional<views::LinhaFocadaAprovacao> {
        if (!Q_Titulo.Active() || Q_Titulo.IsEmpty())
            return std::nullopt;
        views::LinhaFocadaAprovacao l;
        l.Tipo = Texto(Q_Titulo.FieldValues(QStringLiteral("TIPO")));
        l.Chave = Q_Titulo.FieldByName(QStringLiteral("CHAVE")).AsFloat();
        l.TituloReceber = Q_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        l.TituloConvertido = Q_Titulo.FieldByName(QStringLiteral("TITULO_CONVERTIDO")).AsInteger();
        l.NotaEntrada = Q_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat();
        return l;
    };
    const auto parado = [this](const std::function<void()>& abre) {
        TimerParado parado(Timer1);
        abre();
    };
    SpeedButton2->OnClick = [this, linha](QObject*) {
        if (const auto l = linha())
            views::AbreDetalheAprovacao(this, l->Chave);
    };
    SpeedButton4->OnClick = [this, linha](QObject*) {
        if (const auto l = linha())
            views::AbreHistoricoCancelamento(this, l->Tipo, l->Chave);
    };
    btnDetalhes->OnClick = [this, linha, parado](QObject*) {
        const auto l = linha();
        if (!l)
            return;
        // What the button opens follows the focused item's kind, as its caption does.
        const QString tipo = l->Tipo.trimmed();
        // A title the payables list does not let the user see is told, not silently skipped.
        const auto consulta = [this](double chave, bool ocorrencias) {
            if (!views::AbreTituloPagarConsulta(this, chave, ocorrencias))
                ui::MessageDlg(QStringLiteral("O título %1 não está entre os títulos a pagar que o usuário pode ver.")
                                   .arg(chave, 0, 'f', 0),
                               ui::MsgDlgType::Information, ui::mbOK);
        };
        if (tipo == QLatin1String("T"))
            parado([&] { consulta(l->Chave, false); });
        else if (tipo == QLatin1String("O"))
            parado([&] { consulta(l->TituloReceber, true); });
        else if (tipo == QLatin1String("M"))
            parado([&] { treasury::ConsultaMovimentoBancario(this, l->Chave); });
        else if (tipo == QLatin1String("I"))
            parado([&] { views::AbreDetalhesInstrucao(this, l->TituloReceber); });
    };
    b_Nota->OnClick = [this, linha, parado](QObject*) {
        const auto l = linha();
        if (l && l->TituloConvertido == 1)
            parado([&] { views::AbreTitulosConvertidos(this, l->Chave); });
        else if (l && l->NotaEntrada != 0 && views::AbreNotaEntrada())
            parado([&] {
                views::AbreNotaEntrada()(this, Q_Titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA_NOTA")).AsInteger(),
                                       Q_Titulo.FieldValues(QStringLiteral("DATA_LIVRO_NOTA")), l->NotaEntrada);
            });
    };
    b_OrdemCompra->OnClick = [this, linha, parado](QObject*) {
        const auto l = linha();
        if (l)
            parado([&] {
                views::AbreOrdensCompraConsulta(this, Q_Titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(),
                                                Q_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
            });
    };
    Menu("OrdemCompra1")->OnClick = [this](QObject*) { b_OrdemCompra->Click(); };
    Menu("Detalhes1")->OnClick = [this](QObject*) { SpeedButton2->Click(); };
    Menu("HistoricoCancelamento1")->OnClick = [this](QObject*) { SpeedButton4->Click(); };
    Menu("TituloPagar1")->OnClick = [this](QObject*) { btnDetalhes->Click(); };
    Menu("TituloReceber1")->OnClick = [this, linha, parado](QObject*) {
        const auto l = linha();
        if (l && l->Tipo == QLatin1String("I"))
            parado([&] { views::AbreTituloReceberConsulta(this, l->TituloReceber); });
    };
    Menu("NotaFiscal1")->OnClick = [this](QObject*) { b_Nota->Click(); };
    Menu("Ocorrencias1")->OnClick = [this, linha, parado](QObject*) {
        const auto l = linha();
        if (l && l->Tipo == QLatin1String("O"))
            parado([&] { views::AbreTituloPagarConsulta(this, l->TituloReceber, true); });
    };
}

} // namespace torka::payables

#include "moc_U_AprovacaoTituloPagar.cpp"
