#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo_Detalhe.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "finance/receivables/ListaTitulosReceber.h"

#include "ui_U_Instrucao_Titulo.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <algorithm>

namespace torka::receivables::returns {

namespace {

// The open titles of standard mode, of the chosen company and company local (0: any). The
// two dated variants add the due or the issue date within the period.
const QString kTitulosAbertos = QStringLiteral(
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\", "
    "E.CODIGO_ESPECIE \"Especie\", SUBSTR(NVL(C.RAZAO_SOCIAL, NVL(EMP.DESCRICAO, ' ')), 1, 40) \"Favorecido\", "
    "T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", "
    "T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", "
    "NVL(T.ABATIMENTO, 0) ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\", "
    "TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO "
    "FROM TORKA_FIN.TITULO_RECEBER T "
    "LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
    "LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
    "LEFT JOIN TORKA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
    "WHERE T.DATA_BAIXA IS NULL AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA) "
    "AND (:CODIGO_EMPRESA_LOCAL = 0 OR T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL)");

} // namespace

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner, const DevolucaoMercadoria& devolucao, const AberturaInstrucoes& abertura)
    : forms::TF_Single_Form(owner), Lista(&devolucao), devolucao_(&devolucao), abertura_(abertura)
{
    montaTela();
    // The open titles of the returned order, without those that got an instruction here.
    Q_Titulo.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO, T.VALOR, "
        "NVL(T.ABATIMENTO, 0) ABATIMENTO, TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO "
        "FROM TORKA_FIN.TITULO_RECEBER T JOIN TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL "
        "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5) "
        "ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER"));
    DBGrid1->SetColumns({
        {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), true, 70},
        {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número"), true, 110},
        {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Titulo Banco"), true, 110},
        {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), true, 90},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 90},
    });
    // The filter panel belongs to standard mode.
    pnlFiltro->setEnabled(false);
    for (const QString& nome : abertura_.desabilitados)
        if (auto* w = findChild<QWidget*>(nome))
            w->setEnabled(false);
}

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner)
    : forms::TF_Single_Form(owner), Lista(nullptr), devolucao_(nullptr)
{
    montaTela();
    sql_anterior_titulo = kTitulosAbertos;
    sql_apos_pesquisa = kTitulosAbertos;
    Q_Titulo.SQL().SetText(kTitulosAbertos);
    DBGrid1->SetColumns({
        {QStringLiteral("Codigo Empresa"), QStringLiteral("Empresa"), true, 55},
        {QStringLiteral("Chave"), QStringLiteral("Chave"), true, 60},
        {QStringLiteral("Especie"), QStringLiteral("Esp."), true, 40},
        {QStringLiteral("Numero"), QStringLiteral("Número"), true, 100},
        {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Titulo Banco"), true, 100},
        {QStringLiteral("Favorecido"), QStringLiteral("Favorecido"), true, 160},
        {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), true, 80},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), true, 80},
    });
    // The companies the user may see, "<Todas>" (0) first.
    DBLookupComboBox1->addItem(QStringLiteral("<Todas>"), 0);
    for (const auto& [codigo, nome] : EmpresasPermitidas())
        DBLookupComboBox1->addItem(nome, codigo);
    DBLookupComboBox1->setCurrentIndex(0);
    ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    const auto periodo = [this](bool marcado) {
        for (QWidget* w : std::initializer_list<QWidget*>{Data_Inicial, Data_Final, rbVencimento, rbEmissao})
            w->setVisible(marcado);
        if (marcado) {
            Data_Inicial->SetDate(Variant(DateTime::today()));
            Data_Final->SetDate(Variant(DateTime::today()));
        }
    };
    // "Período" and the closed folders exclude each other; the species narrows the closed
    // folders only.
    const auto pastas = [this](bool marcado) {
        for (QWidget* w : std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
            w->setVisible(marcado);
        if (marcado) {
            cbEspecie->setChecked(false);
            CheckBox1->setChecked(false);
        }
    };
    const auto especie = [this](bool marcado) {
        edEspecie->setEnabled(marcado);
        SpeedButton1->setEnabled(marcado);
    };
    periodo(false);
    pastas(false);
    especie(false);
    ui::ConnectHandler(CheckBox1, &QCheckBox::toggled, CheckBox1, [this, periodo](bool marcado) {
        periodo(marcado);
        if (marcado)
            CheckBox2->setChecked(false);
    });
    ui::ConnectHandler(CheckBox2, &QCheckBox::toggled, CheckBox2, pastas);
    ui::ConnectHandler(cbEspecie, &QCheckBox::toggled, cbEspecie, especie);
    SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    edEspecie->OnExit = [this](QObject*) { edEspecieExit(); };
    edEspecie->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpeedButton1->isEnabled())
            SpeedButton1->Click();
    };
    ui::ConnectHandler(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), DBLookupComboBox1, [this](int) { Montar_SQL_Titulo(); });
    B_Pesquisa->OnClick = [this](QObject*) { B_PesquisaClick(); };
    SpeedButton2->OnClick = [this](QObject*) { SpeedButton2Click(); };
    DBGrid1->OnTitleClick = [this](QObject*, int coluna) {
        if (coluna >= 0 && coluna < DBGrid1->Model()->columnCount())
            OrdenaTitulos(DBGrid1->Column(coluna).FieldName);
    };
}

void TF_Instrucao_Titulo::montaTela()
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    SetCaption(QStringLiteral("Instruções"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Instrucao_Titulo tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Titulo"), &DS_Titulo).Apply();
    Edit_Instrucao = tela.Edit_Instrucao;
    b_instrucao = tela.b_instrucao;
    Lb_Instrucao = tela.Lb_Instrucao;
    DBGrid1 = tela.DBGrid1;
    DBGrid2 = tela.DBGrid2;
    b_adiciona = tela.b_adiciona;
    b_seleciona = tela.b_seleciona;
    b_remove = tela.b_remove;
    b_confirmar = tela.b_confirmar;
    Label6 = tela.Label6;
    Detalhe = new TF_Instrucao_Titulo_Detalhe(this);
    Edit_Especie = tela.Edit_Especie;
    b_especie = tela.b_especie;
    Lb_Especie = tela.Lb_Especie;
    pnlMoraMulta = tela.pnlMoraMulta;
    lblMoraDiaria = tela.lblMoraDiaria;
    lblMulta = tela.lblMulta;
    pnlContaCorrente = tela.pnlContaCorrente;
    EdtEmpresaLocal = tela.EdtEmpresaLocal;
    b_pesquisaEmpresaLocal = tela.b_pesquisaEmpresaLocal;
    lblDescricaoEmpresaLocal = tela.lblDescricaoEmpresaLocal;
    EdtContaCorrente = tela.EdtContaCorrente;
    b_pesquisaContaCorrente = tela.b_pesquisaContaCorrente;
    lblDescricaoContaCorrente = tela.lblDescricaoContaCorrente;
    lblDescricaoBanco = tela.lblDescricaoBanco;
    lblDescricaoAgencia = tela.lblDescricaoAgencia;
    pnlFiltro = tela.pnlFiltro;
    DBLookupComboBox1 = tela.DBLookupComboBox1;
    CheckBox1 = tela.CheckBox1;
    Data_Inicial = tela.Data_Inicial;
    Data_Final = tela.Data_Final;
    rbVencimento = tela.rbVencimento;
    rbEmissao = tela.rbEmissao;
    ComboBox1 = tela.ComboBox1;
    ComboBox2 = tela.ComboBox2;
    Word_Search = tela.Word_Search;
    rbMaiusculas = tela.rbMaiusculas;
    rbMinusculas = tela.rbMinusculas;
    rbIdentico = tela.rbIdentico;
    B_Pesquisa = tela.B_Pesquisa;
    SpeedButton2 = tela.SpeedButton2;
    CheckBox2 = tela.CheckBox2;
    cbEspecie = tela.cbEspecie;
    edEspecie = tela.edEspecie;
    SpeedButton1 = tela.SpeedButton1;
    lbEspecie = tela.lbEspecie;
    for (ui::Edit* e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente})
        e->SetNumbersOnly(true);

    Q_Titulo.Name = QStringLiteral("Q_Titulo");
    Q_Titulo.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName(devolucao() ? QStringLiteral("VALOR") : QStringLiteral("Valor")).SetDisplayFormat(QStringLiteral(",0.00"));
    };
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    DBGrid2->setColumnCount(8);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("No Título Banco"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Instrução"),
                                        QStringLiteral("Complemento"), QStringLiteral("Observação")});
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();

    OnShow = [this](QObject* s) { FormShow(s); };
    Edit_Instrucao->OnExit = [this](QObject*) { Edit_InstrucaoExit(); };
    Edit_Instrucao->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_instrucao->isEnabled())
            b_instrucao->Click();
    };
    // Insert in the title grid adds, Ctrl+Delete in the instruction list removes.
    auto* insere = new QShortcut(QKeySequence(Qt::Key_Insert), DBGrid1);
    insere->setContext(Qt::WidgetWithChildrenShortcut);
    ui::ConnectHandler(insere, &QShortcut::activated, DBGrid1, [this] {
        if (b_adiciona->isEnabled())
            b_adicionaClick();
    });
    auto* remove = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), DBGrid2);
    remove->setContext(Qt::WidgetWithChildrenShortcut);
    ui::ConnectHandler(remove, &QShortcut::activated, DBGrid2, [this] {
        if (b_remove->isEnabled())
            b_removeClick();
    });
    b_instrucao->OnClick = [this](QObject*) { b_instrucaoClick(); };
    Edit_Especie->OnExit = [this](QObject*) { Edit_EspecieExit(); };
    b_especie->OnClick = [this](QObject*) { b_especieClick(); };
    EdtEmpresaLocal->OnExit = [this](QObject*) { ValidaEmpresaLocal(false); };
    b_pesquisaEmpresaLocal->OnClick = [this](QObject*) { ValidaEmpresaLocal(true); };
    EdtContaCorrente->OnExit = [this](QObject*) {
        if (!EdtContaCorrente->text().trimmed().isEmpty())
            SelecionaContaCorrente(false);
    };
    b_pesquisaContaCorrente->OnClick = [this](QObject*) { SelecionaContaCorrente(true); };
    // F3 clicks the search beside the edit (the species' only when it is enabled).
    const auto f3 = [](ui::Edit* edit, ui::SpeedButton* botao, bool soHabilitado) {
        edit->OnKeyDown = [botao, soHabilitado](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!soHabilitado || botao->isEnabled()))
                botao->Click();
        };
    };
    f3(Edit_Especie, b_especie, true);
    f3(EdtEmpresaLocal, b_pesquisaEmpresaLocal, false);
    f3(EdtContaCorrente, b_pesquisaContaCorrente, false);
    b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
    b_seleciona->OnClick = [this](QObject*) {
        DBGrid1->selectAll();
        Q_Titulo.First();
    };
    b_remove->OnClick = [this](QObject*) { b_removeClick(); };
    b_confirmar->OnClick = [this](QObject*) { b_confirmarClick(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        const QString pergunta = Lista.PerguntaFechamento();
        if (pergunta.isEmpty())
            return;
        if (ui::MessageDlg(pergunta, ui::MsgDlgType::Information, ui::mbYesNo) == ui::mrNo) {
            // Only what this screen wrote for this return goes; the screen stays open.
            Lista.DesfazInstrucoesDaDevolucao();
            gravadas_ = 0;
            podeFechar = false;
            // Their titles may be given an instruction again.
            LimpaClausulaIn(5);
            abreTitulos();
        }
    };
}

void TF_Instrucao_Titulo::FormShow(QObject*)
{
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    Lista.Limpa();
    pnlContaCorrente->hide();
    Lb_Especie->setText(QStringLiteral("< Nenhum >"));
    Lb_Instrucao->setText(QStringLiteral("< Nenhum >"));
    if (abertura_.instrucao > 0) {
        Edit_Instrucao->setText(QString::number(static_cast<long long>(abertura_.instrucao)));
        Lb_Instrucao->setText(abertura_.descricaoInstrucao);
        instrucao_ = LeInstrucaoCobranca(Edit_Instrucao->text());
    }
    abreTitulos();
    if (!devolucao()) {
        // The search column: any column of the title list, "Favorecido" first offered.
        ComboBox1->clear();
        for (int i = 0; i < Q_Titulo.FieldCount(); ++i)
            ComboBox1->addItem(Q_Titulo.Fields(i).FieldName());
        ComboBox1->setCurrentIndex(std::min(4, ComboBox1->count() - 1));
        ComboBox2->setCurrentText(QStringLiteral("Contendo"));
    }
    mostraLista();
    MostraMoraMulta();
}

void TF_Instrucao_Titulo::abreTitulos()
{
    if (!devolucao()) {
        Montar_SQL_Titulo();
        return;
    }
    Q_Titulo.Close();
    Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(abertura_.pedido);
    Q_Titulo.Open();
    b_adiciona->setEnabled(!Q_Titulo.IsEmpty());
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit()
{
    Lb_Instrucao->setText(QStringLiteral("< Nenhum >"));
    instrucao_ = InstrucaoCobranca{};
    if (Edit_Instrucao->text().trimmed().isEmpty())
        return;
    try {
        instrucao_ = ConfereInstrucaoCobranca(Edit_Instrucao->text().trimmed());
    } catch (...) {
        Edit_Instrucao->setFocus();
        throw;
    }
    Lb_Instrucao->setText(instrucao_.descricao);
    const bool altera = instrucao_.alteraEspecie();
    Edit_Especie->setEnabled(altera);
    b_especie->setEnabled(altera);
    if (altera)
        Edit_Especie->setFocus();
    else
        limpaEspecie();
    MostraMoraMulta();
}

void TF_Instrucao_Titulo::limpaEspecie()
{
    for (ui::Edit* e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente})
        e->clear();
    Lb_Especie->setText(QStringLiteral("< Nenhum >"));
    for (ui::Label* l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->clear();
    contaCorrenteSelecionada.limpaDados();
    pnlContaCorrente->hide();
}

void TF_Instrucao_Titulo::MostraMoraMulta()
{
    const double especie = Edit_Especie->text().trimmed().toDouble();
    if (!instrucao_.alteraEspecie() || especie <= 0) {
        pnlMoraMulta->hide();
        lblMoraDiaria->clear();
        lblMulta->clear();
        return;
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT PERCENTUAL_MORA_DIARIA, MULTA FROM TORKA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q.ParamByName(QStringLiteral("ESPECIE")).SetValue(especie);
    q.Open();
    const auto valor = [&](const char* campo) {
        return q.IsEmpty() ? 0.0 : q.FieldValues(QString::fromLatin1(campo)).AsFloat();
    };
    lblMoraDiaria->setText(FormatFloat(QStringLiteral(",0.00"), valor("PERCENTUAL_MORA_DIARIA")));
    lblMulta->setText(FormatFloat(QStringLiteral(",0.00"), valor("MULTA")));
    pnlMoraMulta->show();
}

void TF_Instrucao_Titulo::Edit_EspecieExit()
{
    if (Edit_Especie->text().trimmed().isEmpty()) {
        Edit_Especie->setFocus();
        throw ETituloRecusado(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), ui::MsgDlgType::Warning);
    }
    MostraMoraMulta();
    pnlContaCorrente->hide();
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, TIPO, COBRANCA_ELETRONICA FROM TORKA_FIN.ESPECIE_COBRANCA "
                                   "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q.ParamByName(QStringLiteral("ESPECIE")).SetValue(Edit_Especie->text().trimmed().toDouble());
    q.Open();
    Lb_Especie->setText(q.IsEmpty() ? QStringLiteral("< Nenhum >") : q.FieldValues(QStringLiteral("DESCRICAO")).AsString());
    if (!q.IsEmpty() && q.FieldValues(QStringLiteral("TIPO")).AsString().trimmed() == QLatin1String("CO"))
        pnlContaCorrente->show();
    // The return's own instruction for a species collected electronically or not.
    if (!devolucao())
        return;
    const double instrucao =
        InstrucaoPorEspecie(*devolucao_, !q.IsEmpty() && q.FieldValues(QStringLiteral("COBRANCA_ELETRONICA")).AsInteger() == 1);
    if (instrucao > 0) {
        Edit_Instrucao->setText(QString::number(static_cast<long long>(instrucao)));
        Lb_Instrucao->setText(LeInstrucaoCobranca(Edit_Instrucao->text()).descricao);
    }
}

void TF_Instrucao_Titulo::b_especieClick()
{
    const Variant escolhida = forms::TF_PesquisaGlobal::Pesquisa(this, QStringLiteral(
        "SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\" FROM TORKA_FIN.ESPECIE_COBRANCA E "
        "WHERE UPPER(E.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"));
    if (escolhida.isNull())
        return;
    Edit_Especie->setText(QString::number(static_cast<long long>(escolhida.AsFloat())));
    Edit_EspecieExit();
}

void TF_Instrucao_Titulo::ValidaEmpresaLocal(bool pesquisa)
{
    if (pesquisa) {
        const Variant escolhida = forms::TF_PesquisaGlobal::Pesquisa(this, QStringLiteral(
            "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA E "
            "WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY 1"));
        if (escolhida.isNull())
            return;
        EdtEmpresaLocal->setText(QString::number(static_cast<long long>(escolhida.AsFloat())));
    }
    if (EdtEmpresaLocal->text().trimmed().isEmpty())
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(EdtEmpresaLocal->text().trimmed().toDouble());
    q.Open();
    if (q.IsEmpty()) {
        lblDescricaoEmpresaLocal->clear();
        EdtEmpresaLocal->setFocus();
        ui::MessageBox(QStringLiteral("Empresa Local não cadastrada!"), QStringLiteral(".:: Atenção ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    lblDescricaoEmpresaLocal->setText(q.FieldValues(QStringLiteral("RAZAO_SOCIAL")).AsString());
    // Standard mode: the titles of that company local.
    if (!devolucao())
        B_PesquisaClick();
}

bool TF_Instrucao_Titulo::SelecionaContaCorrente(bool pesquisa)
{
    const QString atencao = QStringLiteral(".:: Atenção ::.");
    const auto aviso = [&](const QString& texto, unsigned icone, QWidget* foco) {
        if (foco)
            foco->setFocus();
        ui::MessageBox(texto, atencao, ui::MB_OK | icone);
        return false;
    };
    if (Edit_Especie->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Informe a Epécie de Cobrança!"), ui::MB_ICONWARNING, Edit_Especie);
    db::Query esp(QStringLiteral("Data_Base"));
    esp.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO FROM TORKA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    esp.ParamByName(QStringLiteral("ESPECIE")).SetValue(Edit_Especie->text().trimmed().toDouble());
    esp.Open();
    if (esp.IsEmpty())
        return aviso(QStringLiteral("Espécie de Cobrança não cadastrada!"), ui::MB_ICONWARNING, nullptr);
    if (esp.FieldValues(QStringLiteral("CODIGO_BANCO")).isNull())
        return aviso(QStringLiteral("Banco não informado na Epécie de Cobrança!"), ui::MB_ICONWARNING, nullptr);
    if (EdtEmpresaLocal->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Informe a Empresa Local!"), ui::MB_ICONINFORMATION, EdtEmpresaLocal);
    // The accounts of the species' bank of the company local or of a company it is the branch
    // of; the typed number and the searched key narrow them (empty: any).
    const auto candidatas = [&](db::Query& q, const QString& numero, double chave) {
        q.SQL().SetText(QStringLiteral(
            "SELECT CC.NUMERO_CONTA \"Número\", CC.NOME_CONTA \"Descrição\", CC.CODIGO_BANCO \"Banco\", "
            "B.NOME \"Nome Banco\", A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", "
            "CC.SEQUENCIAL_CONTA_CORRENTE \"Chave\" "
            "FROM TORKA_FIN.CONTA_CORRENTE CC JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO "
            "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = CC.CODIGO_BANCO AND A.CODIGO_AGENCIA = CC.CODIGO_AGENCIA "
            "WHERE CC.CODIGO_BANCO = :BANCO AND (CC.CODIGO_EMPRESA = :LOCAL OR CC.CODIGO_EMPRESA IN "
            "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL)) "
            "AND (:NUMERO IS NULL OR CC.NUMERO_CONTA = :NUMERO) AND (:CHAVE = 0 OR CC.SEQUENCIAL_CONTA_CORRENTE = :CHAVE) "
            "ORDER BY CC.CODIGO_BANCO, CC.NUMERO_CONTA"));
        q.ParamByName(QStringLiteral("BANCO")).SetValue(esp.FieldValues(QStringLiteral("CODIGO_BANCO")));
        q.ParamByName(QStringLiteral("LOCAL")).SetValue(EdtEmpresaLocal->text().trimmed().toDouble());
        q.ParamByName(QStringLiteral("NUMERO")).SetValue(numero.isEmpty() ? Variant() : Variant(numero));
        q.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    };
    const auto escolhe = [&](const QString& numero, double chave) {
        forms::TF_PesquisaGlobal dialogo(this);
        candidatas(dialogo.Query, numero, chave);
        dialogo.ResultField = 7;
        dialogo.WordSearch = false;
        const Variant v = dialogo.Open();
        return v.isNull() ? 0.0 : v.AsFloat();
    };
    double chave = 0;
    if (pesquisa && b_pesquisaContaCorrente->isEnabled())
        chave = escolhe(QString(), 0);
    const QString numero = pesquisa ? QString() : EdtContaCorrente->text().trimmed();
    if (numero.isEmpty() && !pesquisa)
        return aviso(QStringLiteral("Conta Corrente não Informada!") + QLatin1Char('\n') +
                         QStringLiteral("Preenchimento obrigatório para Instruções de alteração de Espécie de Cobrança."),
                     ui::MB_ICONWARNING, EdtContaCorrente);
    if (pesquisa && chave == 0)
        return false;
    // The account already chosen under the typed number stays chosen (two accounts may
    // share a number).
    if (!pesquisa && contaCorrenteSelecionada.getSequencialContaCorrente() > 0 &&
        QString::number(contaCorrenteSelecionada.numeroConta, 'f', 0) == numero)
        chave = contaCorrenteSelecionada.getSequencialContaCorrente();
    db::Query q(QStringLiteral("Data_Base"));
    candidatas(q, numero, chave);
    q.Open();
    if (q.IsEmpty()) {
        for (ui::Label* l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
            l->clear();
        contaCorrenteSelecionada.limpaDados();
        return aviso(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"),
                     ui::MB_ICONWARNING, EdtContaCorrente);
    }
    chave = q.RecordCount() == 1 ? q.FieldValues(QStringLiteral("Chave")).AsFloat() : escolhe(numero, chave);
    contaCorrenteSelecionada.carregaDados(chave);
    if (contaCorrenteSelecionada.getSequencialContaCorrente() <= 0)
        return false;
    lblDescricaoContaCorrente->setText(contaCorrenteSelecionada.descricaoConta);
    lblDescricaoBanco->setText(QString::number(static_cast<long long>(contaCorrenteSelecionada.codigoBanco)) +
                               QStringLiteral(" - ") + contaCorrenteSelecionada.nomeBanco);
    lblDescricaoAgencia->setText(contaCorrenteSelecionada.codigoAgencia.isEmpty()
                                     ? QString()
                                     : contaCorrenteSelecionada.codigoAgencia + QStringLiteral(" - ") + contaCorrenteSelecionada.nomeAgencia);
    EdtContaCorrente->setText(QString::number(contaCorrenteSelecionada.numeroConta, 'f', 0));
    return true;
}

void TF_Instrucao_Titulo::b_instrucaoClick()
{
    forms::TF_PesquisaGlobal dialogo(this);
    // The typed text is bound; the highest code offered is the company's parameter.
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT UPPER(I.DESCRICAO) \"Descrição\", I.ID_INSTRUCAO_COBRANCA \"Código\" FROM TORKA_FIN.INSTRUCAO_COBRANCA I "
        "WHERE UPPER(I.DESCRICAO) LIKE :WORDSEARCH "
        "AND TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.ID_INSTRUCAO_COBRANCA) = 1 "
        "AND I.ID_INSTRUCAO_COBRANCA <= NVL((SELECT P.CODIGO_INSTRUCAO_COBRANCA FROM TORKA_FIN.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA = :EMPRESA), I.ID_INSTRUCAO_COBRANCA) ORDER BY 1"));
    dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(RetornaEmpresa());
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (escolhido.isNull())
        return;
    Edit_Instrucao->setText(QString::number(static_cast<long long>(escolhido.AsFloat())));
    Edit_InstrucaoExit();
}

TituloInstrucao TF_Instrucao_Titulo::tituloDaLinha(int recNo)
{
    const auto valor = [&](const char* campo) {
        return Q_Titulo.RowValue(recNo - 1, Q_Titulo.FieldByName(QString::fromLatin1(campo)).Index());
    };
    const bool d = devolucao();
    TituloInstrucao t;
    t.titulo = valor(d ? "SEQUENCIAL_TITULO_RECEBER" : "Chave").AsFloat();
    t.numero = valor(d ? "NUMERO_TITULO" : "Numero").AsString();
    t.numeroBanco = valor("NUMERO_TITULO_BANCO").AsString();
    t.vencimento = valor(d ? "DATA_VENCIMENTO" : "Vencimento").AsDateTime().toQDate();
    t.valor = valor(d ? "VALOR" : "Valor").AsFloat();
    if (!d)
        t.favorecido = valor("Favorecido").AsString();
    t.abatimento = valor("ABATIMENTO").AsFloat();
    // What is still open: neither received (the package's open value) nor already rebated.
    t.valorAberto = std::max(0.0, valor("VALOR_ABERTO").AsFloat() - t.abatimento);
    return t;
}

void TF_Instrucao_Titulo::b_adicionaClick()
{
    if (Q_Titulo.IsEmpty())
        return;
    // A species change needs its species and, for a "CO" species, a valid bank account.
    const bool mudaEspecie = Edit_Especie->isEnabled();
    if (mudaEspecie && Edit_Especie->text().trimmed().isEmpty()) {
        Edit_Especie->setFocus();
        throw ETituloRecusado(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), ui::MsgDlgType::Warning);
    }
    if (pnlContaCorrente->isVisible() && !SelecionaContaCorrente(false))
        return;
    const double especie = mudaEspecie ? Edit_Especie->text().trimmed().toDouble() : 0;
    const double conta = pnlContaCorrente->isVisible() ? contaCorrenteSelecionada.getSequencialContaCorrente() : 0;
    const InstrucaoCobranca instrucao = ConfereInstrucaoCobranca(Edit_Instrucao->text().trimmed());
    // Two or more marked titles are added in list order; otherwise the current title.
    QList<int> marcadas = DBGrid1->SelectedRows();
    std::sort(marcadas.begin(), marcadas.end());
    if (marcadas.size() < 2)
        marcadas = {Q_Titulo.RecNo()};
    std::vector<TituloInstrucao> titulos;
    for (int recNo : marcadas)
        titulos.push_back(tituloDaLinha(recNo));
    for (const TituloInstrucao& t : titulos)
        for (const LinhaInstrucao& l : Lista.Linhas())
            if (l.titulo == t.titulo)
                throw Exception(QStringLiteral("O título já está na lista de instruções."));
    const QDate hoje = DataServidor().toQDate();
    LinhaInstrucao primeira = Lista.NovaLinha(titulos.front(), instrucao, hoje, especie, conta);
    bool digitado = false;
    if (mudaEspecie) {
        // Taken at once: the species code is the complement (the return's value stays the
        // number the closing check sums).
        primeira.complemento = QString::number(static_cast<long long>(especie));
        primeira.observacao = QStringLiteral(".");
    } else {
        // The date, complement and observation asked once serve every marked title.
        if (!Detalhe->Pergunta(instrucao, primeira))
            return;
        digitado = Detalhe->ComplementoDigitado();
    }
    for (size_t i = 0; i < titulos.size(); ++i) {
        LinhaInstrucao l = i == 0 ? primeira : Lista.NovaLinha(titulos[i], instrucao, hoje, especie, conta);
        l.data = primeira.data;
        l.observacao = primeira.observacao;
        if (mudaEspecie)
            l.complemento = primeira.complemento;
        if (digitado) {
            // A typed complement replaces the computed value; the closing check sums it
            // only when it is a number.
            l.complemento = primeira.complemento;
            if (Lista.ModoDevolucao()) {
                l.temComplementoNumerico = false;
                try {
                    l.complementoNumerico = StrToFloat(l.complemento);
                    l.temComplementoNumerico = true;
                } catch (const std::exception&) {
                    l.complementoNumerico = 0;
                }
            }
        }
        Lista.Adiciona(l);
    }
    mostraLista();
    if (!devolucao())
        Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::b_removeClick()
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0)
        return;
    Lista.Remove(static_cast<size_t>(linha));
    mostraLista();
    if (!devolucao())
        Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::b_confirmarClick()
{
    gravadas_ += static_cast<int>(Lista.Confirma().size());
    mostraLista();
    if (!devolucao()) {
        Edit_Instrucao->clear();
        Lb_Instrucao->setText(QStringLiteral("< Nenhum >"));
        instrucao_ = InstrucaoCobranca{};
        limpaEspecie();
        Edit_Especie->setEnabled(false);
        b_especie->setEnabled(false);
        MostraMoraMulta();
    }
    abreTitulos();
    if (!devolucao())
        Edit_Instrucao->setFocus();
    ui::MessageDlg(QStringLiteral("Operação confirmada !"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Instrucao_Titulo::mostraLista()
{
    const auto& linhas = Lista.Linhas();
    DBGrid2->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const LinhaInstrucao& l = linhas[static_cast<size_t>(i)];
        const QStringList textos = {QString::number(static_cast<long long>(l.titulo)), l.numeroTitulo, l.numeroTituloBanco,
                                    l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), FormatNumber(NumberKind::Amount, l.valor),
                                    l.descricaoInstrucao, ComplementoNaTela(l), l.observacao};
        for (int c = 0; c < textos.size(); ++c)
            DBGrid2->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    if (!linhas.empty())
        DBGrid2->setCurrentCell(static_cast<int>(linhas.size()) - 1, 0);
    Label6->setText(Lista.TextoTotal());
    b_remove->setEnabled(!linhas.empty());
    b_confirmar->setEnabled(b_remove->isEnabled());
}

} // namespace torka::receivables::returns

#include "moc_U_Instrucao_Titulo.cpp"
