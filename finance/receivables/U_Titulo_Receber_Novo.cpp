#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include "ui_U_Titulo_Receber_Novo.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "finance/receivables/RelatorioTituloReceber.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/ui/Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QShortcut>

namespace torka::receivables {

namespace {

// The grid's columns by band: band, caption, field.
struct ColunaGrade {
    int banda;
    const char* legenda;
    const char* campo;
    bool visivel = true;
};

const char* const kBandas[] = {"", "Boleto", "", "Ordem Venda"};

const ColunaGrade kColunas[] = {
    {0, "Empresa", "CODIGO_EMPRESA"},
    {0, "Chave", "CHAVE"},
    {0, "Esp.", "CODIGO_ESPECIE"},
    {0, "Número", "NUMERO_TITULO"},
    {0, "Cliente", "CODIGO_CLIENTE"},
    {0, "Favorecido", "DESCRICAO_TITULO"},
    {0, "Cidade", "CIDADE_CLIENTE"},
    {0, "Vencimento", "DATA_VENCIMENTO"},
    {0, "Moeda", "CIFRA"},
    {0, "Valor", "VALOR"},
    {1, "Gerar", "CHECK"},
    {1, "Gerado", "GERADO"},
    {1, "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
    {2, "Valor Cancelado", "VALOR_CANCELADO"},
    {2, "Valor Recebido", "VALOR_RECEBIDO_GRID"},
    {2, "Valor Atualizado", "VALOR_ATUALIZADO"},
    {2, "Emissão", "DATA_EMISSAO"},
    {2, "Tipo Baixa", "CODIGO_TIPO_BAIXA"},
    {2, "Empenho", "CODIGO_EMPENHO"},
    {2, "Liquidacao", "DATA_BAIXA"},
    {2, "Borderô", "SEQUENCIAL_BORDERO"},
    {3, "No. Ordem Venda", "NUMERO_ORDEM_VENDA"},
    {3, "No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO"},
    {3, "No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE"},
    {-1, "", "TIPO_COBRANCA", false},
    {-1, "", "QTDE_INCONSISTENCIAS", false},
    {-1, "", "QTDE_BOLETOS", false},
};

QString simNao(const QCheckBox* caixa) { return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    SetCaption(QStringLiteral("Títulos a Receber"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Titulo_Receber_Novo tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Titulo_Receber"), &Dados.DS_Titulo_Receber).Apply();
    ComboBox1 = tela.ComboBox1; ComboBox2 = tela.ComboBox2; DBLookupComboBox1 = tela.DBLookupComboBox1;
    Word_Search = tela.Word_Search; edtDataInicial = tela.edtDataInicial; edtDataFinal = tela.edtDataFinal;
    RadioMaiuscula = tela.RadioMaiuscula; RadioMinuscula = tela.RadioMinuscula; RadioIdentico = tela.RadioIdentico;
    CheckBox1 = tela.CheckBox1; CheckBox2 = tela.CheckBox2; CheckBox3 = tela.CheckBox3;
    ToggleSwitchFiltros = tela.ToggleSwitchFiltros; pnlPeriodo = tela.pnlPeriodo;
    B_Pesquisa = tela.B_Pesquisa; b_exportar = tela.b_exportar; b_Boleto = tela.b_Boleto; b_reabertura = tela.b_reabertura;
    b_SelecionarTodos = tela.b_SelecionarTodos; b_DesmarcarTodos = tela.b_DesmarcarTodos;
    b_InverterSelecao = tela.b_InverterSelecao; view_TituloReceber = tela.view_TituloReceber;

    MainTable = &Dados.Q_Titulo_Receber;
    cxGridBandTV = view_TituloReceber;
    montaColunas();
    for (const CriterioLista& c : CriteriosLista())
        ComboBox1->addItem(QString::fromUtf8(c.legenda));

    // The company box: "<Todas>" and every company the user may see.
    DBLookupComboBox1->addItem(QStringLiteral("<Todas>"), 0);
    for (const auto& [codigo, nome] : EmpresasPermitidas())
        DBLookupComboBox1->addItem(nome, codigo);
    Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this, Dados);
    EstadoBoleto.InsereInconsistencia = [](double titulo, const QString& texto) { InsereInconsistencia(texto, titulo); };
    Detalhe->ListaBoleto = &EstadoBoleto;
    Detalhe->ReabreLista = [this](double chave) {
        Dados.Abre(0, chave, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    };
    Detalhe->PesquisaLista = [this] { B_Pesquisa->Click(); };
    Detalhe->MostraParcelasNaLista = [this](const QString& numero) { MostraParcelas(numero); };
    LimpaClausulaIn(33);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    b_Boleto->OnClick = [this](QObject* s) { b_BoletoClick(s); };
    b_exportar->OnClick = [this](QObject* s) { b_exportarClick(s); };
    Exportar1 = PopupMenu1->Add(QStringLiteral("Exportar1"), QStringLiteral("Exportar"));
    Exportar1->OnClick = [this](QObject*) { b_exportar->Click(); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    b_reabertura->OnClick = [this](QObject* s) { b_reaberturaClick(s); };
    B_Print->setEnabled(true);
    ui::ConnectHandler(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(ComboBox1); });
    ui::ConnectHandler(DBLookupComboBox1, &QComboBox::activated, this, [this] {
        Dados.EmpresaDaLista = DBLookupComboBox1->currentData().toInt();
        leFiltro();
        Dados.Abre(Dados.EmpresaDaLista, 0, simNao(CheckBox1), simNao(CheckBox2), simNao(CheckBox3));
    });
    for (QCheckBox* caixa : {CheckBox1, CheckBox2, CheckBox3})
        ui::ConnectHandler(caixa, &QCheckBox::clicked, this, [this, caixa] { CheckBoxClick(caixa); });
    b_SelecionarTodos->OnClick = [this](QObject*) { MarcaTodos(1); };
    b_DesmarcarTodos->OnClick = [this](QObject*) { MarcaTodos(0); };
    b_InverterSelecao->OnClick = [this](QObject*) { MarcaTodos(-1); };
    view_TituloReceber->OnDblClick = [this](QObject*) { B_Altera->Click(); };
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this, nullptr, nullptr, Qt::WindowShortcut);
    ui::ConnectHandler(f9, &QShortcut::activated, this, [this] { B_Pesquisa->Click(); });
    // Rows on demand, ordered by the database, until the filter switch loads them all.
    view_TituloReceber->SetHeaderSorting(true);
    view_TituloReceber->SetGridMode(true);
    view_TituloReceber->OnSortingChanged = [this](QObject* s) { view_TituloReceberSortingChanged(s); };
    ui::ConnectHandler(ToggleSwitchFiltros, &QCheckBox::toggled, this, [this] { ToggleSwitchFiltrosClick(ToggleSwitchFiltros); });
    // Settled titles black, open overdue ones red, the others blue; a selected row white on navy.
    view_TituloReceber->OnGetContentStyle = [](QObject*, ui::ContentStyleArgs& args) {
        if (args.Selected) {
            args.TextColor = Qt::white;
            args.Color = QColor(0, 0, 128);
        } else if (!args.Value(QStringLiteral("DATA_BAIXA")).isNull()) {
            args.TextColor = Qt::black;
        } else {
            const Variant vencimento = args.Value(QStringLiteral("DATA_VENCIMENTO"));
            args.TextColor = !vencimento.isNull() && vencimento.AsDateTime() < DateTime::today() ? Qt::red : Qt::blue;
        }
    };
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() = default;

void TF_Titulo_Receber_Novo::montaColunas()
{
    for (const ColunaGrade& c : kColunas) {
        const QString campo = QString::fromUtf8(c.campo);
        ui::CxGridColumn* coluna = view_TituloReceber->CreateColumn(QStringLiteral("col_") + campo, campo, QString::fromUtf8(c.legenda));
        coluna->Band = c.banda;
        coluna->SetVisible(c.visivel);
        if (campo == QLatin1String("CHECK"))
            coluna->SetCheckBox(true);
        else
            coluna->SetReadOnly(true);
        // "Visualizar as inconsistências": the problems of a title whose boleto was not generated.
        if (campo == QLatin1String("GERADO")) {
            coluna->SetHyperlink(true);
            coluna->OnStartClick = [this](QObject*) { GeradoClick(); };
        }
    }
    // The bands after the columns: the band strip takes the height of the column heads.
    for (const char* banda : kBandas)
        view_TituloReceber->AddBand(QString::fromUtf8(banda));
    view_TituloReceber->SetMultiSelect(true);
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::Dataset& DataSet) const
{
    const db::Field* origem = DataSet.FindField(QStringLiteral("ORIGEM"));
    return HabilitarDataEmissao(DataSet.State() == db::DataSetState::Insert, origem ? origem->AsString() : QString());
}

void TF_Titulo_Receber_Novo::FormShow(QObject* sender)
{
    Dados.vSelecao = false;
    Dados.OrdenacaoCxGrid.clear();
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change(ComboBox1);
    edtDataInicial->SetDate(DataServidor().datePart());
    edtDataFinal->SetDate(DataServidor().datePart());
    ToggleSwitchFiltros->setChecked(false);
    B_Pesquisa->Click();
    // The base reads the rights; the list is already open.
    TF_EntryGrid2::FormShow(sender);
    ComboBox2->setCurrentIndex(0);
}

void TF_Titulo_Receber_Novo::leFiltro()
{
    FiltroLista f;
    f.criterio = ComboBox1->currentIndex();
    f.operador = ComboBox2->currentText();
    f.texto = Word_Search->Text();
    if (f.criterio == 20 && !f.texto.trimmed().isEmpty())
        Word_Search->SetText(NormalizaBoletoGerado(f.texto.trimmed()));
    f.caixa = RadioMinuscula->isChecked() ? CaixaTexto::Minusculas
              : RadioIdentico->isChecked() ? CaixaTexto::Identico
                                           : CaixaTexto::Maiusculas;
    f.dataInicial = edtDataInicial->Date().isNull() ? DateTime() : edtDataInicial->Date().AsDateTime();
    f.dataFinal = edtDataFinal->Date().isNull() ? DateTime() : edtDataFinal->Date().AsDateTime();
    Dados.Filtro = f;
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(QObject*)
{
    ui::WaitCursor cursor(ui::Cursor::HourGlass);
    Dados.vSelecao = false;
    leFiltro();
    Dados.Abre(DBLookupComboBox1->currentData().toInt(), 0, simNao(CheckBox1), simNao(CheckBox2), simNao(CheckBox3));
    if (Dados.OperadorUsado != ComboBox2->currentText() && ComboBox2->findText(Dados.OperadorUsado) >= 0)
        ComboBox2->setCurrentIndex(ComboBox2->findText(Dados.OperadorUsado));
}

void TF_Titulo_Receber_Novo::ToggleSwitchFiltrosClick(QObject*)
{
    const bool todasAsLinhas = ToggleSwitchFiltros->isChecked();
    view_TituloReceber->SetGridMode(!todasAsLinhas);
    db::Query& q = Dados.Q_Titulo_Receber;
    if (todasAsLinhas && q.Active()) {
        ui::WaitCursor cursor(ui::Cursor::HourGlass);
        while (q.FetchMore()) {
        }
    } else if (!todasAsLinhas) {
        // Back on demand: the database orders the rows as the column heads show.
        view_TituloReceberSortingChanged(view_TituloReceber);
    }
}

void TF_Titulo_Receber_Novo::view_TituloReceberSortingChanged(QObject*)
{
    // Out of grid mode the grid sorted the rows it holds.
    if (!view_TituloReceber->GridMode())
        return;
    std::vector<std::pair<QString, bool>> colunas;
    for (const ui::CxGridColumn* coluna : view_TituloReceber->SortedColumns())
        colunas.emplace_back(coluna->FieldName(), coluna->GetSortOrder() == ui::SortOrder::Descending);
    const QString ordenacao = OrdenacaoDasColunas(colunas);
    if (ordenacao == Dados.OrdenacaoCxGrid)
        return;
    Dados.OrdenacaoCxGrid = ordenacao;
    db::Query& q = Dados.Q_Titulo_Receber;
    if (!q.Active())
        return;
    // The same parameters and blocks again; the search text is not normalised again.
    ui::WaitCursor cursor(ui::Cursor::HourGlass);
    q.Close();
    q.Open();
}

void TF_Titulo_Receber_Novo::ComboBox1Change(QObject*)
{
    Word_Search->SetText(QString());
    Word_Search->setVisible(true);
    pnlPeriodo->setVisible(false);
    ComboBox2->clear();
    ComboBox2->addItems(OperadoresDoCriterio(ComboBox1->currentIndex()));
    if (ComboBox1->currentIndex() == 21) {
        edtDataInicial->SetDate(DataServidor().datePart());
        edtDataFinal->SetDate(DataServidor().datePart());
        Word_Search->setVisible(false);
        pnlPeriodo->setVisible(true);
    }
    ComboBox2->setCurrentIndex(0);
}

void TF_Titulo_Receber_Novo::MostraParcelas(const QString& numero)
{
    DBLookupComboBox1->setCurrentIndex(0);
    Dados.EmpresaDaLista = 0;
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change(ComboBox1);
    Word_Search->SetText(numero);
    B_Pesquisa->Click();
}

void TF_Titulo_Receber_Novo::CheckBoxClick(QCheckBox* clicada)
{
    if (CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked())
        return;
    (clicada == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

void TF_Titulo_Receber_Novo::MarcaTodos(int valor)
{
    db::Query& q = Dados.Q_Titulo_Receber;
    if (!q.Active())
        return;
    Dados.vSelecao = true;
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            db::Field& check = q.FieldByName(QStringLiteral("CHECK"));
            const int novo = valor >= 0 ? valor : (check.AsInteger() == 0 ? 1 : 0);
            q.Edit();
            check.SetValue(novo);
            q.Post();
        }
    } catch (...) {
        q.EnableControls();
        Dados.vSelecao = false;
        throw;
    }
    q.EnableControls();
    Dados.vSelecao = false;
}

void TF_Titulo_Receber_Novo::GeradoClick()
{
    db::Query& q = Dados.Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty())
        return;
    if (!MostraBotaoInconsistencias(q.FieldValues(QStringLiteral("GERADO")).AsString(),
                                    q.FieldValues(QStringLiteral("QTDE_INCONSISTENCIAS")).AsInteger()))
        return;
    MostraInconsistenciasTitulo(this, q.FieldValues(QStringLiteral("CHAVE")).AsFloat());
}

void TF_Titulo_Receber_Novo::B_NovoClick(QObject*)
{
    Detalhe->b_parcela->setEnabled(true);
    Detalhe->NovoRegistro(Dados.Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::b_reaberturaClick(QObject*)
{
    auto& q = Dados.Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty())
        return;
    const int usuario = RetornaCodigoUsuario();
    const double anterior = q.FieldByName(QStringLiteral("CHAVE")).AsFloat();
    static const char* const kCopiados[] = {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL",
                                            "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS",
                                            "CODIGO_REPRESENTANTE", "COMISSAO", "TERMO_RESPONSABILIDADE",
                                            "SEQUENCIAL_ESPECIE_TITULO"};
    std::vector<std::pair<QString, Variant>> valores;
    for (const char* c : kCopiados)
        valores.emplace_back(QString::fromLatin1(c), q.FieldValues(QString::fromLatin1(c)));
    const QString numero = q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    const Variant dataDesconto = q.FieldValues(QStringLiteral("DATA_DESCONTO"));
    q.Append();
    for (const auto& [campo, valor] : valores)
        q.FieldByName(campo).SetValue(valor);
    q.FieldByName(QStringLiteral("NUMERO_TITULO")).SetValue(numero + QStringLiteral("-1"));
    if (!dataDesconto.isNull())
        q.FieldByName(QStringLiteral("DATA_DESCONTO")).SetValue(dataDesconto);
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_ANTERIOR")).SetValue(anterior);
    q.FieldByName(QStringLiteral("DATA_REABERTURA")).SetValue(DateTime::today());
    q.FieldByName(QStringLiteral("DATA_EMISSAO")).SetValue(DateTime::today());
    q.FieldByName(QStringLiteral("ORIGEM")).SetValue(QStringLiteral("D"));
    q.FieldByName(QStringLiteral("USUARIO_REABERTURA")).SetValue(QString::number(usuario));
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(RetornaEmpresa());
    Detalhe->b_parcela->setEnabled(false);
    Detalhe->AlteraRegistro(q);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(QObject* sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    Detalhe->b_parcela->setEnabled(false);
    Detalhe->AlteraRegistro(Dados.Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(QObject* sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    Detalhe->ExcluiRegistro(Dados.Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& Mensagem, double SequencialTituloReceber)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
                                   "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES "
                                   "(TORKA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :SEQUENCIAL, :MENSAGEM)"));
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(SequencialTituloReceber);
    q.ParamByName(QStringLiteral("MENSAGEM")).SetAsString(Mensagem);
    q.ExecSQL();
}

QByteArray TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, DateTime Data, double Chave)
{
    return GeraRelatorioTituloManual(GeraArquivo, Data, Chave);
}

bool MostraTituloSomenteLeitura(QWidget* owner, double chave)
{
    TF_Titulo_Receber_Novo lista(owner);
    lista.Dados.Abre(0, chave, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    if (lista.Dados.Q_Titulo_Receber.IsEmpty())
        return false;
    TF_Titulo_Receber_Novo_Detalhe& editor = *lista.Detalhe;
    HabilitaControles(&editor, false);
    editor.B_Sair->setEnabled(true);
    editor.Novo1->setVisible(false);
    editor.Grava1->setVisible(false);
    editor.b_parcela->setVisible(false);
    editor.AdrockDBRadioGroup1->setEnabled(false);
    editor.Consulta = true;
    editor.ConsultaRegistro(lista.Dados.Q_Titulo_Receber);
    return true;
}

void MostraTitulosReceber(QWidget* owner)
{
    auto* lista = ui::NewForm<TF_Titulo_Receber_Novo>(owner);
    lista->ShowModal();
    delete lista;
}

} // namespace torka::receivables

#include "moc_U_Titulo_Receber_Novo.cpp"
