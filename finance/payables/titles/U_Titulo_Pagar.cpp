#include "finance/payables/titles/U_Titulo_Pagar.h"

#include "core/U_TORKA.h"
#include "finance/payables/titles/ListagemTitulosPagar.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/DataSource.h"
#include "platform/report/DataPipeline.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar.h"

#include <QComboBox>
#include <QPainter>
#include <QRadioButton>
#include <QShortcut>

namespace torka::payables {

namespace {

// The grid's columns in the list's order; the "PagFor" column (index 10) is drawn by the screen.
const ui::GridColumn kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa"},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
    {"CODIGO_ESPECIE", "Espécie"},
    {"NUMERO_TITULO", "Número"},
    {"CODIGO_FORNECEDOR", "Fornecedor"},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
    {"DATA_VENCIMENTO", "Vencimento"},
    {"CIFRA", "Moeda"},
    {"VALOR", "Valor"},
    {"SITUACAO", "Situação"},
    {"RETORNO", "PagFor"},
    {"VALOR_ATUALIZADO", "Valor Atualizado"},
    {"VALOR_PAGO", "Valor Pago"},
    {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
    {"DATA_BAIXA", "Liquidação"},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
    {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
    {"Codigo_Banco_Pagamento", "Banco Pagamento"},
    {"Codigo_Agencia_Pagamento", "Agência Pagamento"},
    {"Numero_Conta_Pagamento", "Conta Corrente Pagamento"},
    {"Documento_Pagamento", "Documento Pagamento"},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"},
};
constexpr int kColunaPagFor = 10;

QString Dia(const db::Field& f) { return f.IsNull() ? QString() : f.AsDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString Dinheiro(const db::Field& f) { return FormatFloat(QStringLiteral("###,###,##0.00"), f.AsFloat()); }

} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner) : TF_EntryGrid2(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Título a Pagar"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_TituloPagar"), &dados.DS_TituloPagar).Apply();
    B_Recibo = tela->B_Recibo;
    MainTable = &dados.Q_TituloPagar;
    Grid = tela->DBGrid1;
    sql_titulo_pagar = dados.Q_TituloPagar.SQL().Text();
    B_Print->setEnabled(true);
    B_Recibo->setEnabled(static_cast<bool>(ReciboTitulosPagar));
    B_Recibo->OnClick = [this](QObject*) {
        if (ReciboTitulosPagar)
            ReciboTitulosPagar(*this);
    };

    std::vector<ui::GridColumn> colunas;
    for (const ui::GridColumn& c : kColunas) {
        ui::GridColumn coluna = c;
        coluna.FieldName = coluna.FieldName.toUpper();
        if (colunas.size() == kColunaPagFor) {
            coluna.Width = 40;
            coluna.Alignment = Qt::AlignCenter;
        }
        colunas.push_back(coluna);
    }
    tela->DBGrid1->SetColumns(std::move(colunas));
    tela->DBGrid1->SetMultiSelect(true);
    tela->DBGrid1->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        if (a.State & ui::gdSelected) {
            a.Handled = false;
            return;
        }
        db::Query& q = dados.Q_TituloPagar;
        const db::Field* baixa = q.FindField(QStringLiteral("DATA_BAIXA"));
        const db::Field* vencimento = q.FindField(QStringLiteral("DATA_VENCIMENTO"));
        QColor cor = Qt::black;
        if (baixa && vencimento && a.Row < q.FetchedCount()) {
            const Variant vBaixa = q.RowValue(a.Row, baixa->Index());
            const Variant vVenc = q.RowValue(a.Row, vencimento->Index());
            if (vBaixa.isNull())
                cor = !vVenc.isNull() && vVenc.AsDateTime().toQDate() < QDate::currentDate() ? QColor(Qt::red) : QColor(Qt::blue);
        }
        a.Painter->fillRect(a.Rect, Qt::white);
        if (a.Column == kColunaPagFor) {
            // Awaiting the bank's return: a filled square; otherwise an empty one.
            const QRect icone(a.Rect.left() + 14, a.Rect.top() + 2, 12, 12);
            a.Painter->setPen(QColor(0, 90, 160));
            if (a.Text != QLatin1String("0") && !a.Text.isEmpty())
                a.Painter->fillRect(icone, QColor(0, 90, 160));
            else
                a.Painter->drawRect(icone);
            return;
        }
        a.Painter->setPen(cor);
        const bool numero = a.Field && (a.Field->DataType() == db::FieldType::Float || a.Field->DataType() == db::FieldType::Integer);
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft), a.Text);
    };
    tela->DBGrid1->OnDblClick = [this](QObject* s) { B_AlteraClickLista(s); };
    tela->DBGrid1->OnTitleClick = [this](QObject* s, int coluna) { OnCliqueTitulo(s, coluna); };

    for (const CampoPesquisa& c : CamposPesquisa())
        tela->ComboBox1->addItem(QString::fromUtf8(c.legenda));
    ComboBox1Change();
    ui::ConnectHandler(tela->ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ui::ConnectHandler(tela->Combo_Empresa, &QComboBox::activated, this, [this](int) {
        PesquisaTitulos p = dados.UltimaPesquisa();
        p.empresa = EmpresaDoCombo();
        dados.Pesquisa(p);
    });
    tela->B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    tela->CheckBox4->OnClick = [this](QObject*) {
        if (tela->CheckBox4->Checked()) {
            tela->CheckBox1->SetChecked(true);
            tela->CheckBox3->SetChecked(true);
            tela->CheckBox2->SetChecked(false);
        }
    };
    tela->CheckBox2->OnClick = [this](QObject*) {
        if (tela->CheckBox2->Checked()) tela->CheckBox4->SetChecked(false);
    };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClickLista(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClickLista(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClickLista(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClickLista(s); };
    Novo1->OnClick = [this](QObject* s) { B_NovoClickLista(s); };
    Altera1->OnClick = [this](QObject* s) { B_AlteraClickLista(s); };
    Exclui1->OnClick = [this](QObject* s) { B_ExcluiClickLista(s); };
    OnShow = [this](QObject* s) { FormShowLista(s); };
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    ui::ConnectHandler(f9, &QShortcut::activated, this, [this] { B_PesquisaClick(this); });

    F_Titulo_Pagar_Detalhe = ui::NewForm<TF_Titulo_Pagar_Detalhe>(static_cast<QWidget*>(this), dados);
    F_Titulo_Pagar_Detalhe->MainTable = &dados.Q_TituloPagar;
    // The audit text of a change or delete is written inside the save's transaction, so the
    // log row and the change commit together.
    F_Titulo_Pagar_Detalhe->OnCommit = [this, doEditor = F_Titulo_Pagar_Detalhe->OnCommit](std::uint8_t operacao) {
        if (doEditor)
            doEditor(operacao);
        if (!Log_Torka.isEmpty())
            Registra_Log_Torka(Log_Torka, operacao == 0 ? QStringLiteral("Alteração") : QStringLiteral("Exclusão"),
                               objectName());
    };
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() = default;

void TF_Titulo_Pagar::PreencheEmpresas()
{
    tela->Combo_Empresa->clear();
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM (\n"
        "  SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "    FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)\n"
        "  UNION SELECT 0, '<Todas>' FROM DUAL) X ORDER BY RAZAO_SOCIAL"));
    q.Open();
    for (; !q.Eof(); q.Next())
        tela->Combo_Empresa->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    tela->Combo_Empresa->setCurrentIndex(tela->Combo_Empresa->findData(0));
}

int TF_Titulo_Pagar::EmpresaDoCombo() const { return tela->Combo_Empresa->currentData().toInt(); }

void TF_Titulo_Pagar::ComboBox1Change()
{
    tela->ComboBox2->clear();
    tela->ComboBox2->addItems(OperadoresDoCampo(tela->ComboBox1->currentIndex()));
    tela->ComboBox2->setCurrentIndex(0);
}

PesquisaTitulos TF_Titulo_Pagar::PesquisaDaTela() const
{
    PesquisaTitulos p;
    p.empresa = EmpresaDoCombo();
    p.abertos = tela->CheckBox1->Checked();
    p.liquidados = tela->CheckBox2->Checked();
    p.vencidos = tela->CheckBox3->Checked();
    p.pagfor = tela->CheckBox4->Checked();
    p.campo = tela->ComboBox1->currentIndex();
    p.operador = tela->ComboBox2->currentText();
    p.texto = tela->Word_Search->text();
    p.caixa = tela->RadioMinuscula->isChecked() ? CaixaPesquisa::Minusculas
              : tela->RadioIdentico->isChecked() ? CaixaPesquisa::Identico
                                                 : CaixaPesquisa::Maiusculas;
    return p;
}

void TF_Titulo_Pagar::B_PesquisaClick(QObject*)
{
    ui::WaitCursor cursor(ui::Cursor::HourGlass);
    dados.Pesquisa(PesquisaDaTela());
}

void TF_Titulo_Pagar::FormShowLista(QObject* sender)
{
    PreencheEmpresas();
    tela->ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    B_PesquisaClick(sender);
    B_Recibo->setVisible(RetornaConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).AsFloat() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    dados.v_origem = QStringLiteral("T");
    F_Titulo_Pagar_Detalhe->listaNaTela = true;
    TF_EntryGrid2::FormShow(sender);
}

QString TF_Titulo_Pagar::LogAlteracao() const
{
    const db::Query& q = dados.Q_TituloPagar;
    auto f = [&q](const char* c) -> const db::Field& { return q.FieldByName(QLatin1String(c)); };
    return QStringLiteral("Chave: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6; Local de cobrança: %7")
        .arg(f("SEQUENCIAL_TITULO_PAGAR").AsString(), Dia(f("DATA_EMISSAO")), Dia(f("DATA_VENCIMENTO")), Dinheiro(f("VALOR")),
             Dia(f("DATA_BAIXA")), Dinheiro(f("VALOR_PAGO")), f("CODIGO_EMPRESA_LOCAL").AsString());
}

QString TF_Titulo_Pagar::LogExclusao() const
{
    const db::Query& q = dados.Q_TituloPagar;
    auto f = [&q](const char* c) -> const db::Field& { return q.FieldByName(QLatin1String(c)); };
    return QStringLiteral("Número: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6")
        .arg(f("NUMERO_TITULO").AsString(), Dia(f("DATA_EMISSAO")), Dia(f("DATA_VENCIMENTO")), Dinheiro(f("VALOR")),
             Dia(f("DATA_BAIXA")), Dinheiro(f("VALOR_PAGO")));
}

void TF_Titulo_Pagar::B_NovoClickLista(QObject*)
{
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->consulta = false;
    F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(true);
    dados.EmpresaDoCombo = EmpresaDoCombo();
    Log_Torka.clear();
    F_Titulo_Pagar_Detalhe->NovoRegistro(dados.Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClickLista(QObject*)
{
    db::Query& q = dados.Q_TituloPagar;
    if (!q.Active() || q.IsEmpty())
        return;
    const bool semAprovacao = q.FieldByName(QStringLiteral("EXISTE_APROVACAO")).AsFloat() <= 0 &&
                              q.FieldByName(QStringLiteral("EXISTE_VISTO")).AsFloat() <= 0;
    db::Query bloqueio;
    bloqueio.SQL().SetText(QStringLiteral("SELECT ALTERA_TITULO_PAGAR FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    bloqueio.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(q.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    bloqueio.Open();
    const bool alteraAprovado = !bloqueio.Eof() && bloqueio.Fields(0).AsFloat() != 0;
    const double chave = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    F_Titulo_Pagar_Detalhe->titulo = titulo;
    if (semAprovacao || alteraAprovado) {
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        F_Titulo_Pagar_Detalhe->consulta = false;
        Log_Torka = LogAlteracao();
        F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(false);
        F_Titulo_Pagar_Detalhe->AlteraRegistro(q);
    } else {
        // Visaed or approved and locked by the company: the title is shown, not changed.
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = false;
        F_Titulo_Pagar_Detalhe->consulta = true;
        F_Titulo_Pagar_Detalhe->ShowModal();
        F_Titulo_Pagar_Detalhe->consulta = false;
    }
    Log_Torka.clear();
    // The editor closed: its totals are read again for the title.
    if (F_Titulo_Pagar_Detalhe->historico)
        F_Titulo_Pagar_Detalhe->historico->ReabreTotais(chave);
    if (q.Active() && q.State() == db::DataSetState::Browse)
        q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(chave));
}

void TF_Titulo_Pagar::B_ExcluiClickLista(QObject*)
{
    if (!dados.Q_TituloPagar.Active() || dados.Q_TituloPagar.IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    Log_Torka = LogExclusao();
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(dados.Q_TituloPagar);
    Log_Torka.clear();
}

void TF_Titulo_Pagar::B_PrintClickLista(QObject* sender)
{
    if (sender != B_Print)
        return;
    FiltroDaListagem filtro;
    filtro.abertos = tela->CheckBox1->Checked();
    filtro.liquidados = tela->CheckBox2->Checked();
    filtro.vencidos = tela->CheckBox3->Checked();
    filtro.pagfor = tela->CheckBox4->Checked();
    filtro.empresa = tela->Combo_Empresa->currentText();
    filtro.usuario = RetornaUsuario();
    report::DatasetPipeline linhas(dados.Q_TituloPagar);
    report::Report relatorio;
    MontaListagemTitulos(relatorio, linhas, filtro);
    setEnabled(false);
    try {
        report::ShowPreview(relatorio);
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}

void MostraTitulosPagar(QWidget* owner)
{
    auto* lista = ui::NewForm<TF_Titulo_Pagar>(owner);
    lista->ShowModal();
    delete lista;
}

double TituloPagarDaDevolucao(QWidget* owner, double empresa, double cliente, double valor)
{
    TF_Titulo_Pagar lista(owner);
    lista.dados.AbreTitulo(0);
    lista.utiliza_devolucao = 1;
    lista.v_EmpresaDevolucao = empresa;
    lista.v_ClienteDevolucao = cliente;
    lista.v_ValorDevolucao = valor;
    TF_Titulo_Pagar_Detalhe& editor = *lista.F_Titulo_Pagar_Detalhe;
    editor.utiliza_devolucao = 1;
    editor.v_EmpresaDevolucao = empresa;
    editor.v_ClienteDevolucao = cliente;
    editor.v_ValorDevolucao = valor;
    editor.AtivaOuDesativa = true;
    editor.consulta = false;
    lista.dados.EmpresaDoCombo = static_cast<int>(empresa);
    // A return's payable is one title: the installments are not offered. The editor's own
    // show enables them again, so they are switched off after it.
    const auto mostraDoEditor = editor.OnShow;
    editor.OnShow = [&editor, mostraDoEditor](QObject* sender) {
        if (mostraDoEditor)
            mostraDoEditor(sender);
        editor.b_parcela->setEnabled(false);
    };
    editor.b_parcela->setEnabled(false);
    editor.NovoRegistro(lista.dados.Q_TituloPagar);
    db::Query& q = lista.dados.Q_TituloPagar;
    if (!q.Active() || q.IsEmpty())
        return 0;
    const Variant chave = q.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    db::Query gravado;
    gravado.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    gravado.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    gravado.Open();
    return gravado.Eof() ? 0 : chave.AsFloat();
}

} // namespace torka::payables

#include "moc_U_Titulo_Pagar.cpp"
