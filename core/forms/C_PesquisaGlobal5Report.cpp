#include "core/forms/C_PesquisaGlobal5Report.h"

#include "core/ClausulasSql.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QPainter>
#include <QRadioButton>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

namespace torka::forms {

namespace {

constexpr int kColunaMarca = 0;    // view column of the mark (SEL)
constexpr int kColunasDados = 9;   // view columns 1 to 9 show the data
constexpr int kColunaAtivo = 10;   // view column of the active flag, never shown
const QColor kFundoLinhaAtual(10, 36, 106);

// The glyph of a mark button: a check box ticked, empty, or half of each (the inversion).
QIcon GlifoMarca(Qt::CheckState estado) {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(40, 40, 40), 1));
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(1.5, 1.5, 13, 13));
    QPen tique(QColor(0, 100, 0), 2);
    pintor.setPen(tique);
    if (estado == Qt::Checked) {
        pintor.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)}));
    } else if (estado == Qt::PartiallyChecked) {
        pintor.drawLine(QPointF(4, 12), QPointF(12, 4));
        pintor.setBrush(QColor(0, 100, 0));
        pintor.setPen(Qt::NoPen);
        pintor.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(14, 2), QPointF(2, 14)}));
    }
    return QIcon(imagem);
}

// The buttons of the marks show a glyph only.
ui::SpeedButton* BotaoMarcas(ui::Form& form, ui::Panel* painel, const QString& nome, const QString& dica,
                             Qt::CheckState glifo, int esquerda) {
    auto* botao = form.Add<ui::SpeedButton>(nome, painel);
    botao->SetHint(dica);
    botao->setIcon(GlifoMarca(glifo));
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    botao->setAutoRaise(true);
    botao->setGeometry(esquerda, 0, 28, 25);
    return botao;
}

// Reparents a control built by the base into one of this dialog's panels.
void Coloca(QWidget* controle, QWidget* painel, const QRect& onde) {
    controle->setParent(painel);
    controle->setGeometry(onde);
    controle->show();
}

} // namespace

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : PesquisaGlobalBase(owner, ModosPesquisa(), QStringLiteral("&Localizar"), GradePesquisa::Propria) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    SetCaption(QStringLiteral("Pesquisa "));
    resize(526, 380);
    ToolButton2 = ToolBar->AddDivider(QStringLiteral("ToolButton2"));
    B_Localiza = ToolBar->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                    QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    BotaoPesquisa = B_Localiza;

    // The search bar: the case buttons stacked at the right, the lists and the text above the
    // active filter.
    Panel1->resize(width(), 57);
    Panel3 = Add<ui::Panel>(QStringLiteral("Panel3"), Panel1);
    Panel3->resize(100, 57);
    ui::SetAlign(Panel3, ui::Align::Right);
    Panel4 = Add<ui::Panel>(QStringLiteral("Panel4"), Panel1);
    ui::SetAlign(Panel4, ui::Align::Client);
    Panel5 = Add<ui::Panel>(QStringLiteral("Panel5"), Panel4);
    Panel5->resize(width(), 35);
    ui::SetAlign(Panel5, ui::Align::Top);
    pnlAtivo = Add<ui::Panel>(QStringLiteral("pnlAtivo"), Panel4);
    pnlAtivo->resize(width(), 22);
    ui::SetAlign(pnlAtivo, ui::Align::Top);
    Coloca(ComboBox1, Panel5, {6, 7, 140, 22});
    Coloca(ComboBox2, Panel5, {150, 7, 90, 22});
    Coloca(Word_Search, Panel5, {244, 7, 174, 22});
    Coloca(RadioMaiuscula, Panel3, {4, 1, 95, 17});
    Coloca(RadioMinuscula, Panel3, {4, 19, 95, 17});
    Coloca(RadioIdentico, Panel3, {4, 37, 95, 17});
    chkAtivos = Add<ui::CheckBox>(QStringLiteral("chkAtivos"), pnlAtivo);
    chkAtivos->SetCaption(QStringLiteral("Ativos"));
    chkAtivos->SetChecked(true);
    chkAtivos->setGeometry(8, 2, 80, 18);
    chkAtivos->OnClick = [this](QObject* s) { chkAtivosClick(s); };
    chkInativos = Add<ui::CheckBox>(QStringLiteral("chkInativos"), pnlAtivo);
    chkInativos->SetCaption(QStringLiteral("Inativos"));
    chkInativos->setGeometry(96, 2, 80, 18);
    chkInativos->OnClick = [this](QObject* s) { chkInativosClick(s); };

    pnlMultiplasSelecao = Add<ui::Panel>(QStringLiteral("pnlMultiplasSelecao"), this);
    pnlMultiplasSelecao->resize(width(), 25);
    ui::SetAlign(pnlMultiplasSelecao, ui::Align::Bottom);
    b_SelecionarTodos = BotaoMarcas(*this, pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                    QStringLiteral("Selecionar Todos"), Qt::Checked, 2);
    b_DesmarcarTodos = BotaoMarcas(*this, pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                   QStringLiteral("Desmarcar Todos"), Qt::Unchecked, 32);
    b_InverterSelecao = BotaoMarcas(*this, pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                    QStringLiteral("Inverter Seleção"), Qt::PartiallyChecked, 62);
    b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };

    // The grid: the mark, nine read-only data columns and the hidden active flag, bound to the
    // query's fields at every Open.
    cxGrid1 = Add<ui::CxGrid>(QStringLiteral("cxGrid1"), this);
    ui::SetAlign(cxGrid1, ui::Align::Client);
    cxGrid1DBTableView1 = cxGrid1->CreateTableView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(&DataSource1);
    grdColunSelecionado = cxGrid1DBTableView1->CreateColumn(QStringLiteral("grdColunSelecionado"), {});
    grdColunSelecionado->SetCheckBox(true, QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado->SetWidth(41);
    for (int i = 1; i <= kColunasDados; ++i)
        cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 1), {})->SetReadOnly(true);
    grdAtivo = cxGrid1DBTableView1->CreateColumn(QStringLiteral("grdAtivo"), {});
    grdAtivo->SetReadOnly(true);
    grdAtivo->SetVisible(false);
    cxGrid1DBTableView1->OnDblClick = [this](QObject* s) { cxGrid1DBTableView1DblClick(s); };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](QObject* s, ui::CustomDrawArgs& a) {
        cxGrid1DBTableView1CustomDrawCell(s, a);
    };
    Grade = cxGrid1DBTableView1;
    PopupMenu1->AttachTo(cxGrid1DBTableView1);
    PopupMenu2->AttachTo(Word_Search);

    Query.SetCachedUpdates(true);
    Query.SetUpdateObject(&UPD_Query);

    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    ui::ConnectHandler(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    Word_Search->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) { Word_SearchKeyDown(s, key); };
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnCloseQuery = [this](QObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    execucao_ = parametrosPesquisa;
    std::optional<QStringList> resultado;
    try {
        const bool multi = execucao_.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        Query.Close();
        Query.SQL().Assign(Declaracao());
        {
            ui::WaitCursor espera(ui::Cursor::HourGlass);
            Query.Open();
        }
        LigaColunas();
        pnlAtivo->setVisible(!campoAtivo_.isEmpty());
        chkAtivos->setVisible(!execucao_.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!execucao_.EscondeCheckAtivoInativo);
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->SetEnabled(true);
        const int coluna = execucao_.DefaultField - 1, modo = execucao_.DefaultOperator - 1;
        ComboBox1->setCurrentIndex(coluna >= 0 && coluna < ComboBox1->count() ? coluna : -1);
        ComboBox2->setCurrentIndex(modo >= 0 && modo < ComboBox2->count() ? modo : -1);
        ui::SetTag(this, 1);
        if (ShowModal() == ui::mrOk) resultado = Resultado();
    } catch (...) {
        // Whatever failed is shown; the caller gets no list, never a part of one.
        ui::Application::Instance().HandleException(this);
        resultado.reset();
    }
    parametrosPesquisa = {};
    Query.Close();
    return resultado;
}

PredicadoPesquisa TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor) const {
    return MontaPredicado(operador, valor);
}

QStringList TF_PesquisaGlobal5Report::Declaracao() const { return EnvolvePesquisa(execucao_.Sql); }

void TF_PesquisaGlobal5Report::LigaColunas() {
    const bool multi = execucao_.utilizaMultiplasSelecao;
    const QString ativoPedido = execucao_.nomeCampoAtivo.trimmed().toUpper();
    campoAtivo_ = ativoPedido;
    QString marca;
    QStringList dados;
    for (int i = 0; i < Query.FieldCount(); ++i) {
        const QString nome = Query.Fields(i).FieldName();
        const QString maiusculo = nome.toUpper();
        if (maiusculo == (ativoPedido.isEmpty() ? QStringLiteral("ATIVO") : ativoPedido)) {
            campoAtivo_ = nome;  // only a column of the statement switches the filter on by itself
            continue;
        }
        if (multi && i == 0 && maiusculo == QLatin1String("SEL")) {
            marca = nome;
            continue;
        }
        dados << nome;
    }
    if (multi && marca.isEmpty())
        throw torka::Exception(QStringLiteral("A pesquisa de seleção múltipla pede a coluna SEL em primeiro lugar."));
    if (dados.size() > kColunasDados)
        throw torka::Exception(
            QStringLiteral("A pesquisa mostra até %1 colunas; a instrução traz %2.").arg(kColunasDados).arg(dados.size()));

    std::vector<ui::GridColumn> colunas = cxGrid1DBTableView1->Model()->Columns();
    colunas[kColunaMarca].FieldName = marca;
    colunas[kColunaMarca].Visible = multi;
    colunas[kColunaMarca].Caption = QStringLiteral(" ");
    for (int i = 0; i < kColunasDados; ++i) {
        colunas[i + 1].FieldName = dados.value(i);
        colunas[i + 1].Visible = i < dados.size();
    }
    colunas[kColunaAtivo].FieldName = campoAtivo_;
    colunas[kColunaAtivo].Visible = false;
    cxGrid1DBTableView1->Model()->SetColumns(std::move(colunas));

    ComboBox1->clear();
    ComboBox1->addItems(dados);
    const bool ajustaAoConteudo = dados.size() + (multi ? 1 : 0) > 3;
    cxGrid1DBTableView1->SetColumnAutoWidth(!ajustaAoConteudo);
    if (ajustaAoConteudo) cxGrid1DBTableView1->resizeColumnsToContents();
    // The mark keeps its narrow width whichever way the data columns are sized.
    cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(kColunaMarca, QHeaderView::Fixed);
    cxGrid1DBTableView1->setColumnWidth(kColunaMarca, 41);
    if (cxGrid1DBTableView1->columnWidth(1) < 50) cxGrid1DBTableView1->setColumnWidth(1, 50);
}

QString TF_PesquisaGlobal5Report::CondicaoAdicional() const {
    if (campoAtivo_.isEmpty()) return {};
    const bool ativos = chkAtivos->Checked(), inativos = chkInativos->Checked();
    if (ativos == inativos) return {};
    return QStringLiteral(" AND ") + sql::Identificador(campoAtivo_) + (ativos ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
    if (!campoAtivo_.isEmpty() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    // A fresh statement: the marks of the previous list go with it.
    Query.Close();
    Query.SQL().Assign(Declaracao());
    Pesquisa();
    if (Query.IsEmpty()) return;
    Query.First();
    Query.Next();
    const bool umaSo = Query.Eof();
    Query.First();
    if (!umaSo || mostrando_) return;
    // The single row found is the user's choice, marked as a double click marks it.
    if (execucao_.utilizaMultiplasSelecao) MarcaLinhaAtual();
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5Report::Localizar1Click(QObject*) { LocalizaEFocaGrade(); }
void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject*, int& key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5Report::chkInativosClick(QObject*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5Report::MarcaLinhaAtual() {
    Query.Edit();
    Query.Fields(kColunaMarca).SetAsInteger(1);
    Query.Post();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*) {
    if (!Query.Active() || Query.IsEmpty()) return;
    if (execucao_.utilizaMultiplasSelecao) MarcaLinhaAtual();
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::Marca(const std::function<int(int)>& novo) {
    if (!execucao_.utilizaMultiplasSelecao || !Query.Active() || Query.IsEmpty()) return;
    Query.CheckBrowseMode();
    const db::Bookmark atual = Query.GetBookmark();
    struct Controles {
        db::Query& q;
        ~Controles() { q.EnableControls(); }
    } controles{Query};
    Query.DisableControls();
    db::Field& marca = Query.Fields(kColunaMarca);
    for (Query.First(); !Query.Eof(); Query.Next()) {
        Query.Edit();
        marca.SetAsInteger(novo(marca.Value().isNull() ? 0 : marca.AsInteger()));
        Query.Post();
    }
    Query.GotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
    Marca([](int) { return 1; });
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
    Marca([](int) { return 0; });
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
    Marca([](int marca) { return marca == 0 ? 1 : 0; });
}

QStringList TF_PesquisaGlobal5Report::Resultado() {
    QStringList lista;
    if (!Query.Active()) return lista;
    Query.CheckBrowseMode();
    if (!execucao_.utilizaMultiplasSelecao) {
        if (Query.IsEmpty()) return lista;
        for (int i = 0; i < Query.FieldCount(); ++i) lista << Query.Fields(i).Value().AsString();
        return lista;
    }
    const int coluna = execucao_.ResultField;
    if (coluna < 0 || coluna >= Query.FieldCount())
        throw torka::Exception(QStringLiteral("List index out of bounds (%1)").arg(coluna));
    Query.DisableControls();
    for (Query.First(); !Query.Eof(); Query.Next())
        if (Query.Fields(kColunaMarca).Value().AsString() == QLatin1String("1"))
            lista << Query.Fields(coluna).Value().AsString();
    Query.EnableControls();
    return lista;
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(QObject*, ui::CustomDrawArgs& args) {
    if (args.Column == grdColunSelecionado) {
        args.Done = false;  // the check box is drawn by the view
        return;
    }
    QColor texto = Qt::black;
    QColor fundo = Qt::white;
    if (args.Selected) {
        fundo = kFundoLinhaAtual;
        texto = Qt::white;
    } else if (!campoAtivo_.isEmpty() &&
               cxGrid1DBTableView1->Model()->Text(args.Row, kColunaAtivo) != QLatin1String("1")) {
        texto = Qt::red;
    }
    args.Painter->fillRect(args.Rect, fundo);
    args.Painter->setPen(texto);
    const auto alinhamento = cxGrid1DBTableView1->Model()
                                 ->data(cxGrid1DBTableView1->Model()->index(args.Row, args.Column->Index()),
                                        Qt::TextAlignmentRole)
                                 .value<Qt::Alignment>();
    args.Painter->drawText(args.Rect.adjusted(3, 0, -3, 0), static_cast<int>(alinhamento | Qt::AlignVCenter), args.Text);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*) { parametrosPesquisa = {}; }

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    if (ui::TagOf(this) == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        Grade->setFocus();
    }
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    mostrando_ = true;
    struct Fim {
        bool& m;
        ~Fim() { m = false; }
    } fim{mostrando_};
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool& canClose) {
    if (ModalResult() != ui::mrOk) parametrosPesquisa = {};
    canClose = true;
}

} // namespace torka::forms

#include "moc_C_PesquisaGlobal5Report.cpp"
