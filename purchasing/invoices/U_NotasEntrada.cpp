/*
 * Lists purchase invoices by company, period and state, and starts the edit, history, event,
 * export and correction-letter actions on them. Two datasets run side by side: qryGrid feeds the
 * grid and its check marks, while dados.Q_Nota_Entrada holds the invoice that the editor and the
 * single-invoice actions work on. LocalizaNaGrade moves the second to the grid's current row, so
 * those actions call it first. Exporting and viewing the DANFE read the check marks through
 * ListaSelecionadas instead. The company combo and the dates must be filled before FiltroDaTela
 * reads them.
 */
#include "purchasing/invoices/U_NotasEntrada.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "edoc/frame/ExportaDocumentos.h"
#include "edoc/frame/TelasCCe.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/U_ExportarDocumentos.h"
#include "purchasing/invoices/NotaEntradaSql.h"
#include "purchasing/invoices/U_Consultar_Eventos_NFe.h"
#include "purchasing/invoices/U_HistoricoAlteracaoNFEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntrada.h"
#include "ui_U_NotasEntradaDetalhe.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>

namespace torka::purchasing {

namespace {

// A colour as the database names it for the screens ("clRed", "clWindowText" for the plain
// text, or "$00BBGGRR"); invalid when it is none of these.
QColor CorDaTela(const QString& nome)
{
    static const std::pair<const char*, QRgb> cores[] = {
        {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
        {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
        {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
    };
    const QString n = nome.trimmed();
    if (n.compare(QLatin1String("clWindowText"), Qt::CaseInsensitive) == 0)
        return QApplication::palette().color(QPalette::WindowText);
    for (const auto& [texto, rgb] : cores)
        if (n.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0)
            return QColor(rgb);
    bool ok = false;
    // The $ form holds blue in the high byte and red in the low one: $00FF8000 gives red 0, green
    // 128, blue 255. Text without the $, bad hex digits or a value above 0xFFFFFF ends in an
    // invalid colour, which LegendasSituacoes skips.
    const uint bgr = n.startsWith(QLatin1Char('$')) ? n.mid(1).toUInt(&ok, 16) : 0;
    if (!ok || bgr > 0xFFFFFF)
        return {};
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// SELECAO has to stay first, because the constructor turns the front column into the check box.
const ui::GridColumn kColunas[] = {
    {"SELECAO", ""},
    {"CODIGO_MODELO_DOCUMENTO", "Modelo"},
    {"ESPECIE", "Espécie"},
    {"SERIE", "Série"},
    {"NOTA_ENTRADA", "Documento"},
    {"DESC_SITUACAO", "Situação"},
    {"DESC_FORMA_EMISSAO", "Modo"},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria"},
    {"CODIGO_CLIENTE_FORNECEDOR", "Remetente"},
    {"NOME_CLIENTE_FORNECEDOR", "Razão Social"},
    {"DATA_EMISSAO", "Emissão"},
    {"DATA_ENTRADA", "Entrada"},
    {"VALOR_TOTAL", "Valor Total"},
    {"CCE", "CCE"},
    {"CRIACAO", "Criação"},
};

} // namespace

TF_NotasEntrada::TF_NotasEntrada(QWidget* owner) : TF_EntryGrid2(owner), tela(std::make_unique<Ui::TF_NotasEntrada>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntrada"));
    SetCaption(QStringLiteral("Notas Entrada"));
    B_Historico = ToolBar1->AddButton(QStringLiteral("B_Historico"), QStringLiteral("&Histórico"),
                                      QStringLiteral("Exibir Histórico de Alteração"));
    B_Eventos = ToolBar1->AddButton(QStringLiteral("B_Eventos"), QStringLiteral("E&ventos"),
                                    QStringLiteral("Exibir Histórico de Alteração"));
    B_Exportar = ToolBar1->AddButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                     QStringLiteral("Exportar o XML ou a Danfe da Nota"));
    B_Visualizar = ToolBar1->AddButton(QStringLiteral("B_Visualizar"), QStringLiteral("Vi&sualizar"),
                                       QStringLiteral("Visualizar Danfe da Nota"));
    B_eDoc = ToolBar1->AddButton(QStringLiteral("B_eDoc"), QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"));
    B_eDoc->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    B_CartaCorrecao = ToolBar1->AddButton(QStringLiteral("B_CartaCorrecao"), QStringLiteral("&Carta Correção"),
                                          QStringLiteral("Impressão da Carta de Correção"));
    B_CartaCorrecao->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    B_Historico->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    Altera1->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsGrid"), &dsGrid).Apply();
    // MainTable is the invoice query, not qryGrid, which is why FiltroClick has to carry the
    // filtered statement over to the grid afterwards.
    MainTable = &dados.Q_Nota_Entrada;
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Exclui)})
        w->setVisible(false);
    for (ui::MenuItem* m : {Novo1, Exclui1, Permisses1})
        m->setVisible(false);

    qryGrid.SQL().SetText(QString::fromUtf8(kSqlNotaEntrada));
    // The check column is the only edit of the grid, and it stays on the client.
    qryGrid.SetLocalEdits(true);
    // Each open of qryGrid takes the filter from the screen at that moment, so b_executaClick need
    // only close and open it. A chave of 0 asks for the list instead of one invoice.
    qryGrid.BeforeOpen = [this](db::Dataset&) {
        FiltroNotas f = FiltroDaTela();
        f.chave = 0;
        NotaEntradaDataset::Vincula(qryGrid, f);
    };
    Q_Empresa.SQL().SetText(QString::fromUtf8(kSqlEmpresasNota));
    Q_ConfigTorka.SQL().SetText(QStringLiteral("SELECT CODIGO_PAIS_EMPRESA FROM TORKA.CONFIG_TORKA"));

    std::vector<ui::GridColumn> colunas;
    for (const ui::GridColumn& c : kColunas)
        colunas.push_back(c);
    colunas.front().CheckBox = true;
    colunas.front().Width = 24;
    // The NF-e key rides along hidden, for the actions on the selected notes.
    ui::GridColumn nfe;
    nfe.FieldName = QStringLiteral("ID_NOTA_FISCAL");
    nfe.Visible = false;
    colunas.push_back(nfe);
    tela->gridNotas->SetColumns(std::move(colunas));
    // A selected row: white text on dark blue.
    QPalette cores = tela->gridNotas->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(g, QPalette::Highlight, QColor(10, 36, 106));
        cores.setColor(g, QPalette::HighlightedText, QColor(Qt::white));
    }
    tela->gridNotas->setPalette(cores);
    tela->gridNotas->OnDblClick = [this](QObject*) { B_AlteraClickNota(); };
    tela->gridNotas->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        // The row's text colour is read from the state box, so it follows whatever
        // LegendasSituacoes put there. The match is on the state text in the row, not on the box
        // caption, and a text not named here keeps the normal pen. Selected rows are left out so
        // that their white text stays, and so are rows not yet fetched, which have no value to
        // read.
        const db::Field* situacao = qryGrid.FindField(QStringLiteral("DESC_SITUACAO"));
        if (!situacao || a.Row >= qryGrid.FetchedCount() || (a.State & ui::gdSelected)) {
            a.Handled = false;
            return;
        }
        const QString texto = qryGrid.RowValue(a.Row, situacao->Index()).AsString();
        ui::CheckBox* caixa = nullptr;
        if (texto == QLatin1String("Fechada") || texto == QLatin1String("Autorizada"))
            caixa = tela->CkbFechadas;
        else if (texto == QLatin1String("Cancelada"))
            caixa = tela->CkbCanceladas;
        else if (texto == QLatin1String("Denegada"))
            caixa = tela->CkbDenegadas;
        if (caixa)
            a.Painter->setPen(caixa->palette().color(QPalette::WindowText));
        a.Handled = false;
    };
    tela->b_executa->OnClick = [this](QObject*) { b_executaClick(); };
    tela->b_SelecionarTodos->OnClick = [this](QObject*) { Selecao(0); };
    tela->b_DesmarcarTodos->OnClick = [this](QObject*) { Selecao(1); };
    tela->b_InverterSelecao->OnClick = [this](QObject*) { Selecao(2); };
    B_Altera->OnClick = [this](QObject*) { B_AlteraClickNota(); };
    B_Historico->OnClick = [this](QObject*) { HistoricoClick(); };
    B_Eventos->OnClick = [this](QObject*) { EventosClick(); };
    B_Exportar->OnClick = [this](QObject*) { ExportarClick(); };
    B_eDoc->OnClick = [this](QObject*) { eDocClick(); };
    B_CartaCorrecao->OnClick = [this](QObject*) { CartaCorrecaoClick(); };
    B_Visualizar->OnClick = [this](QObject*) { VisualizarClick(); };
    B_Filtro->OnClick = [this](QObject* s) { FiltroClick(s); };
    ExecutaConsulta1 = PopupMenu1->Add(QStringLiteral("ExecutaConsulta1"), QStringLiteral("Executa Consulta"), QKeySequence(Qt::Key_F9));
    ExecutaConsulta1->OnClick = [this](QObject*) {
        if (tela->b_executa->isEnabled())
            b_executaClick();
    };
    B_Historico->setEnabled(false);
    // AfterOpen runs DepoisDeMover as well, so the history button is also right when the query
    // opens empty and there is no row to move to.
    dados.Q_Nota_Entrada.AfterScroll = [this](db::Dataset&) { DepoisDeMover(); };
    dados.Q_Nota_Entrada.AfterOpen = [this](db::Dataset&) {
        DepoisDeAbrir();
        DepoisDeMover();
    };
    OnShow = [this](QObject* s) { FormShowLista(s); };

    F_NotasEntradaDetalhe = std::make_unique<TF_NotasEntradaDetalhe>(nullptr, dados);
}

TF_NotasEntrada::~TF_NotasEntrada()
{
    // The editor was built on dados, so it is destroyed before the invoice query is closed.
    F_NotasEntradaDetalhe.reset();
    dados.Q_Nota_Entrada.Close();
}

void TF_NotasEntrada::PreencheEmpresas()
{
    Q_Empresa.Close();
    Q_Empresa.Open();
    // The combo is filled again on each show, so the old entries must go first or they would
    // double. The company code is kept as item data, which findData and EmpresaDoCombo rely on.
    tela->Combo_Empresa->clear();
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
        tela->Combo_Empresa->addItem(Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                     Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
}

// Gives the company code of the chosen entry. With nothing chosen, currentData is invalid and
// toInt gives 0, which the actions on an invoice treat as no fixed company.
int TF_NotasEntrada::EmpresaDoCombo() const { return tela->Combo_Empresa->currentData().toInt(); }

FiltroNotas TF_NotasEntrada::FiltroDaTela() const
{
    // chave is left for the caller to set: 0 for the list, or the invoice asked for in
    // AbreParaVisualizar.
    FiltroNotas f;
    f.empresa = EmpresaDoCombo();
    f.dataInicial = tela->dtInicial->Date();
    f.dataFinal = tela->dtFinal->Date();
    f.fechadas = tela->CkbFechadas->Checked();
    f.canceladas = tela->CkbCanceladas->Checked();
    f.denegadas = tela->CkbDenegadas->Checked();
    return f;
}

// Prepares the screen on every show, in an order that matters: the companies are loaded before the
// current one is looked up, and the combo and the dates are set before FiltroDaTela reads them.
// v_AprovacaoTituloPagar goes back to false, since AbreParaVisualizar leaves it true. A company
// missing from the combo falls back to the first entry.
void TF_NotasEntrada::FormShowLista(QObject* sender)
{
    Q_ConfigTorka.Close();
    Q_ConfigTorka.Open();
    PreencheEmpresas();
    const int atual = RetornaEmpresa().AsInteger();
    const int indice = tela->Combo_Empresa->findData(atual);
    tela->Combo_Empresa->setCurrentIndex(indice < 0 ? 0 : indice);
    const Variant hoje(DateTime::fromQDate(QDate::currentDate()));
    tela->dtInicial->SetDate(hoje);
    tela->dtFinal->SetDate(hoje);
    v_AprovacaoTituloPagar = false;
    FiltroNotas f = FiltroDaTela();
    f.chave = 0;
    NotaEntradaDataset::Vincula(dados.Q_Nota_Entrada, f);
    FormShow(sender);
    LegendasSituacoes();
}

// The state boxes take their captions and font colours from the database, which the grid's
// rows of each state are then written in.
void TF_NotasEntrada::LegendasSituacoes()
{
    const std::pair<const char*, ui::CheckBox*> caixas[] = {
        {"C", tela->CkbCanceladas}, {"R", tela->CkbDenegadas}, {"F", tela->CkbFechadas}};
    for (const auto& [situacao, caixa] : caixas) {
        db::Query sp;
        // SITUACAO goes both ways: the one-letter code goes in and the caption comes back in the
        // same parameter, hence InputOutput. COR_LABEL is output alone.
        sp.SQL().SetText(QStringLiteral("BEGIN TORKA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;"));
        db::Param& texto = sp.ParamByName(QStringLiteral("SITUACAO"));
        texto.SetParamType(db::ParamType::InputOutput);
        texto.SetAsString(QLatin1String(situacao));
        db::Param& cor = sp.ParamByName(QStringLiteral("COR_LABEL"));
        cor.SetParamType(db::ParamType::Output);
        cor.SetValue(Variant());
        sp.ExecSQL();
        const QString legenda = sp.ParamByName(QStringLiteral("SITUACAO")).AsString();
        // Caption and colour are checked separately: an empty caption or an unreadable colour
        // leaves that part of the box as it was.
        if (!legenda.isEmpty())
            caixa->setText(legenda);
        if (const QColor c = CorDaTela(sp.ParamByName(QStringLiteral("COR_LABEL")).AsString()); c.isValid()) {
            QPalette p = caixa->palette();
            p.setColor(QPalette::WindowText, c);
            caixa->setPalette(p);
        }
    }
}

void TF_NotasEntrada::b_executaClick()
{
    // Both datasets are reopened together, or LocalizaNaGrade could miss the row the grid shows.
    // The invoice query gets its filter here, qryGrid from its BeforeOpen handler, and both read
    // the same screen fields.
    FiltroNotas f = FiltroDaTela();
    f.chave = 0;
    dados.Abre(f);
    qryGrid.Close();
    qryGrid.Open();
}

bool TF_NotasEntrada::LocalizaNaGrade()
{
    // False means no grid row, a closed invoice query or an invoice not found in it. Callers other
    // than B_AlteraClickNota ignore the result and go on with the invoice query's current row,
    // checking that there is one.
    if (!qryGrid.Active() || qryGrid.IsEmpty())
        return false;
    const Variant chave = qryGrid.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    return dados.Q_Nota_Entrada.Active() && dados.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
}

// The values in the money look, the access key with its separators (stored as its 44 digits),
// and, for a Paraguayan company, the invoice number in the company's document mask.
void TF_NotasEntrada::DepoisDeAbrir()
{
    // Runs after each open of the invoice query, when its fields exist; a field missing from the
    // statement is skipped without an error.
    db::Query& q = dados.Q_Nota_Entrada;
    const auto formata = [&q](const char* campo, const QString& formato) {
        if (db::Field* f = q.FindField(QLatin1String(campo)))
            f->SetDisplayFormat(formato);
    };
    for (const char* campo : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                              "VALOR_SERVICO", "PESO_BRUTO", "PESO_LIQUIDO"})
        formata(campo, QStringLiteral("###,###,##0.00"));
    formata("SUBSTITUICAO_ICMS", QStringLiteral(",0.00"));
    // The mask groups 2, 4, 14, 2, 3, 9, 9 and 1 digits, 44 in all. The 0 after the first
    // semicolon keeps the separators out of the stored text, and the underscore marks an empty
    // position.
    if (db::Field* chave = q.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        chave->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    if (payables::ValorSql(QStringLiteral("SELECT /*PRG# 6773*/ CODIGO_PAIS_EMPRESA FROM TORKA.CONFIG_TORKA")).AsInteger() != 5860)
        return;
    // With all companies in the combo there is no single mask to choose, so the one of the company
    // given by RetornaEmpresa is used.
    const int empresa = EmpresaDoCombo() > 0 ? EmpresaDoCombo() : RetornaEmpresa().AsInteger();
    const QString mascara = payables::ValorSql(QStringLiteral("SELECT /*PRG# 6773*/ MASCARA_NUMERO_DOCUMENTO FROM "
                                                               "TORKA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                                {{"EMPRESA", empresa}})
                                .AsString();
    if (db::Field* numero = q.FindField(QStringLiteral("NOTA_ENTRADA"))) {
        numero->SetDisplayFormat(mascara);
        numero->SetEditMask(mascara);
    }
}

// The history button follows whether the invoice has change rows. The list reads the count
// again; nothing is written to the invoice row for it.
void TF_NotasEntrada::DepoisDeMover()
{
    // The handler hangs on the invoice query, not on qryGrid, so the button follows that query's
    // row, at the cost of one lookup per move. A closed or empty query turns it off.
    db::Query& q = dados.Q_Nota_Entrada;
    bool historico = false;
    if (q.Active() && !q.IsEmpty())
        historico = payables::ExisteSql(QStringLiteral("SELECT /*PRG# 6773*/ 1 FROM TORKA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA "
                                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                        {{"NOTA", q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value()}});
    B_Historico->setEnabled(historico);
}

void TF_NotasEntrada::B_AlteraClickNota()
{
    db::Query& q = dados.Q_Nota_Entrada;
    // The result is kept instead of required, because AbreParaVisualizar comes here without
    // opening the grid.
    const bool daGrade = LocalizaNaGrade();
    if (!q.Active() || q.IsEmpty())
        return;
    TF_NotasEntradaDetalhe& editor = *F_NotasEntradaDetalhe;
    const QString estoque = payables::ValorSql(QStringLiteral("SELECT ATUALIZA_ESTOQUE_ENTRADA FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA "
                                                              "WHERE ID_CATEGORIA = :C"),
                                               {{"C", q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).Value()}})
                                .AsString();
    // The company stays locked in the editor when the category's ATUALIZA_ESTOQUE_ENTRADA is N, or
    // in view mode. Another value, blank included, leaves it open.
    const bool empresaFixa = estoque == QLatin1String("N") || v_AprovacaoTituloPagar;
    editor.tela->DBEdit5->setEnabled(!empresaFixa);
    editor.tela->b_empresa->setEnabled(!empresaFixa);
    editor.visualizacao = v_AprovacaoTituloPagar;
    editor.CodigoPaisEmpresa =
        Q_ConfigTorka.Active() && !Q_ConfigTorka.IsEmpty() ? Q_ConfigTorka.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsInteger() : 0;
    // Both positions are noted before the editor runs, since it may move or reread the queries. 0
    // stands for no open grid.
    const int linhaNota = q.RecNo();
    const int linhaGrade = qryGrid.Active() ? qryGrid.RecNo() : 0;
    if (v_AprovacaoTituloPagar)
        editor.ConsultaRegistro(q);
    else
        editor.AlteraRegistro(q);
    // Editing may have added change rows, so the history button is checked again.
    DepoisDeMover();
    if (v_AprovacaoTituloPagar)
        return;
    if (q.Active() && linhaNota > 0)
        q.SetRecNo(linhaNota);
    // When the edit started from a grid row, the list is read again to show the saved values,
    // which loses the position, so the row is set once more. A list that came back shorter is
    // allowed for: row 8 is not restored when 7 rows are left.
    if (daGrade) {
        b_executaClick();
        if (linhaGrade > 0 && linhaGrade <= qryGrid.RecordCount())
            qryGrid.SetRecNo(linhaGrade);
    }
}

// Shows one invoice in the editor for viewing, without the list. When the invoice is not found it
// returns false before touching the editor.
bool TF_NotasEntrada::AbreParaVisualizar(int empresa, const Variant& livro, double nota)
{
    // The flag must be set before the click on B_Altera below, because B_AlteraClickNota picks
    // ConsultaRegistro by it. It stays set until FormShowLista runs.
    v_AprovacaoTituloPagar = true;
    Q_ConfigTorka.Close();
    Q_ConfigTorka.Open();
    PreencheEmpresas();
    const int indice = tela->Combo_Empresa->findData(empresa);
    tela->Combo_Empresa->setCurrentIndex(indice < 0 ? 0 : indice);
    // The one date goes into both fields, so the period is a single day.
    tela->dtInicial->SetDate(livro);
    tela->dtFinal->SetDate(livro);
    FiltroNotas f = FiltroDaTela();
    f.chave = nota;
    dados.Abre(f);
    if (dados.Q_Nota_Entrada.IsEmpty())
        return false;
    TF_NotasEntradaDetalhe& editor = *F_NotasEntradaDetalhe;
    HabilitaControles(editor.tela->Panel1, false);
    HabilitaControles(editor.tela->PageControl1, false);
    editor.Grava1->setVisible(false);
    editor.tela->DBEdit_ChaveAcessoNFe->setReadOnly(true);
    // The state combos are read only as data-aware controls, so that the edit state put on
    // the row below does not enable them again.
    editor.tela->cbUF->SetReadOnly(true);
    editor.tela->cbUFDestino->SetReadOnly(true);
    dados.Q_Nota_Entrada.Edit();
    // The click runs B_AlteraClickNota, which in view mode returns without restoring positions or
    // running the list again.
    B_Altera->Click();
    return true;
}

void TF_NotasEntrada::Selecao(int modo)
{
    if (!qryGrid.Active() || qryGrid.IsEmpty())
        return;
    // The walk below moves the current row, so its number is noted here and put back at the end.
    const int atual = qryGrid.RecNo();
    for (qryGrid.First(); !qryGrid.Eof(); qryGrid.Next()) {
        db::Field& s = qryGrid.FieldByName(QStringLiteral("SELECAO"));
        const int valor = s.AsInteger();
        // Mode 0 checks, 1 clears and another value inverts: 1 - valor turns 1 into 0 and 0 into
        // 1, so SELECAO must hold just those two. Rows that already have the wanted value are
        // skipped, which saves an edit and a post.
        const int novo = modo == 0 ? 1 : modo == 1 ? 0 : 1 - valor;
        if (novo == valor)
            continue;
        qryGrid.Edit();
        s.SetAsInteger(novo);
        qryGrid.Post();
    }
    qryGrid.SetRecNo(atual);
}

void TF_NotasEntrada::HistoricoClick()
{
    LocalizaNaGrade();
    if (!dados.Q_Nota_Entrada.Active() || dados.Q_Nota_Entrada.IsEmpty())
        return;
    TF_HistoricoAlteracaoNFEntrada tela(this);
    tela.SetSequencialNota(dados.Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
    tela.ShowModal();
}

void TF_NotasEntrada::EventosClick()
{
    LocalizaNaGrade();
    db::Query& q = dados.Q_Nota_Entrada;
    if (!q.Active() || q.IsEmpty())
        return;
    // An EMITENTE above 0 is refused; 0 or less counts as own issue, and only then is the event
    // screen built.
    if (q.FieldByName(QStringLiteral("EMITENTE")).AsInteger() > 0) {
        ui::MessageDlg(QStringLiteral("Atenção! somente é possível visualizar eventos de NF-e com emissão própria."),
                       ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    TF_Consultar_Eventos_NFe tela(this);
    tela.ConsultaEventosNFe(q.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
}

void TF_NotasEntrada::eDocClick()
{
    LocalizaNaGrade();
    db::Query& q = dados.Q_Nota_Entrada;
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).IsNull()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    // "<Todas>" in the combo: the invoice's own company.
    const int empresa = EmpresaDoCombo() != 0 ? EmpresaDoCombo() : q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    edoc::IImplementsEdoc* gerenciador = nullptr;
    edoc::CriaGerenciadorEdoc(0, gerenciador, empresa);
    gerenciador->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
    gerenciador->gerenciarNFe(q.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger());
    // The manager may have changed the note, so the invoice is read again. The reopen also runs
    // the AfterOpen handler, which sets the formats and the history button anew.
    q.Close();
    q.Open();
}

void TF_NotasEntrada::CartaCorrecaoClick()
{
    LocalizaNaGrade();
    db::Query& q = dados.Q_Nota_Entrada;
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).IsNull())
        return;
    const int empresa = EmpresaDoCombo() != 0 ? EmpresaDoCombo() : q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    // Starting at -1 tells a count that was not filled in from a real 0; a count of 0 or more goes
    // on to the grid.
    short qtde = -1;
    if (!edoc::GerenciaCartasCorrecao(empresa, q.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger(), qtde) || qtde < 0)
        return;
    // The new count is written to the CCE cell of the grid row as a local edit, so it shows
    // without running the list again. If that fails, Cancel takes the row out of edit mode before
    // the message appears.
    try {
        qryGrid.Edit();
        qryGrid.FieldByName(QStringLiteral("CCE")).SetValue(Variant(static_cast<int>(qtde)));
        qryGrid.Post();
    } catch (const Exception& e) {
        qryGrid.Cancel();
        ui::MessageBox(QStringLiteral("Problemas ao atualizar a quantidade de CCe´s!\r") + e.Message(), QStringLiteral("Atenção"),
                       ui::MB_ICONWARNING);
    }
}

// Collects the checked notes and puts their ids under the export key, so a caller that gets a
// result can go straight on to the export. Both refusals end in Abort, so ExportarClick and
// VisualizarClick need no test for an empty selection.
TF_NotasEntrada::NotasSelecionadas TF_NotasEntrada::ListaSelecionadas()
{
    NotasSelecionadas s;
    std::vector<double> notas;
    if (qryGrid.Active()) {
        const int atual = qryGrid.RecNo();
        for (int linha = 0; linha < qryGrid.RecordCount(); ++linha) {
            // Row numbers start at 1, so linha 0 is row 1.
            qryGrid.SetRecNo(linha + 1);
            if (qryGrid.FieldByName(QStringLiteral("SELECAO")).AsString() != QLatin1String("1"))
                continue;
            notas.push_back(qryGrid.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
            if (s.empresa == 0)
                s.empresa = qryGrid.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        }
        if (atual > 0)
            qryGrid.SetRecNo(atual);
    }
    if (notas.empty()) {
        ui::MessageDlg(QStringLiteral("Selecione ao menos uma nota para continuar."), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    if (!ListaNotasParaExportar(notas)) {
        ui::MessageDlg(QStringLiteral("Existe(m) Nota(s) selecionada(s) sem arquivo XML, por favor verifique."),
                       ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    s.quantidade = static_cast<int>(notas.size());
    // "<Todas>" in the combo: the company of the first note selected.
    if (EmpresaDoCombo() != 0)
        s.empresa = EmpresaDoCombo();
    // This is read last because the report file depends on the company settled just above.
    s.arquivoRtm = payables::ValorSql(QStringLiteral("SELECT ARQUIVO_RTM FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                      {{"EMPRESA", s.empresa}})
                       .AsString();
    return s;
}

void TF_NotasEntrada::ExportarClick()
{
    const NotasSelecionadas s = ListaSelecionadas();
    TF_ExportarDocumentos tela(this);
    tela.pCarregarParametros(s.quantidade, s.empresa, s.arquivoRtm);
}

void TF_NotasEntrada::VisualizarClick()
{
    const NotasSelecionadas s = ListaSelecionadas();
    // Unlike the export screen, this passes false and the temporary folder; 1 is the value that
    // screen sends when rbPdf is chosen.
    edoc::ExportaDocumentos(false, 1, s.empresa, s.arquivoRtm, edoc::CaminhoTemporario(), s.quantidade);
}

void TF_NotasEntrada::FiltroClick(QObject* sender)
{
    B_FiltroClick(sender);
    // The grid shows what the filter left of the invoices: the same statement and values.
    db::Query& nota = dados.Q_Nota_Entrada;
    // B_FiltroClick may have changed the invoice query's statement, so the grid query takes over
    // the whole text and then the parameters, matched by name. A parameter the invoice query lacks
    // is left as it is.
    qryGrid.Close();
    qryGrid.SQL().SetText(nota.SQL().Text());
    for (int i = 0; i < qryGrid.ParamCount(); ++i) {
        db::Param& p = qryGrid.Params().Items(i);
        if (const db::Param* origem = nota.Params().FindParam(p.Name())) {
            p.SetDataType(origem->DataType());
            p.SetValue(origem->Value());
        }
    }
    qryGrid.Open();
}

} // namespace torka::purchasing

#include "moc_U_NotasEntrada.cpp"
