#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"

#include "ui_U_Recebimento_Titulo.h"

#include "core/U_TORKA.h"
#include "core/forms/C_EntryGrid2.h"
#include "finance/receivables/ListaTitulosReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/Liquidacao.h"
#include "finance/receivables/receipts/LiquidacoesRecebidas.h"
#include "finance/receivables/receipts/RelatorioNotaPromissoria.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QComboBox>
#include <QShortcut>

namespace torka::receivables::receipts {

namespace {

// The criteria of the open-title list, in the order of the combo box, and the line
// each appends (the typed one-by-one criteria build an IN list of numeric keys).
struct Criterio {
    const char* nome;
    const char* filtro;
};
const Criterio kCriterios[] = {
    {"Chave", ""},
    {"Número Título", ""},
    {"Cliente", "   AND T.CODIGO_CLIENTE = :CODIGO "
                "   AND TO_CHAR(T.DATA_VENCIMENTO, 'MM') = DECODE(:MES, '00', TO_CHAR(T.DATA_VENCIMENTO, 'MM'), :MES)"},
    {"Período", "   AND (T.DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL)"},
    {"Código Barras", ""},
    {"Representante", "   AND T.CODIGO_REPRESENTANTE = :CODIGO "
                      "   AND TO_CHAR(T.DATA_VENCIMENTO, 'MM') = DECODE(:MES, '00', TO_CHAR(T.DATA_VENCIMENTO, 'MM'), :MES)"},
};

void erro(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK); }

} // namespace

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner)
    : forms::TF_Single_Form(owner), tela_(new Ui_TF_Recebimento_Titulo)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    DS_Titulo_Aberto.SetDataSet(&Q_Titulo_Aberto);
    DS_Baixa.SetDataSet(&Q_Baixa);
    DS_Titulos_Baixa.SetDataSet(&Q_Titulos_Baixa);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Titulo_Aberto"), &DS_Titulo_Aberto)
        .DataSource(QStringLiteral("DS_Baixa"), &DS_Baixa)
        .DataSource(QStringLiteral("DS_Titulos_Baixa"), &DS_Titulos_Baixa)
        .Apply();
    PageControl1 = tela_->PageControl1;
    DataBase = tela_->DataBase;
    DBLookupComboBox1 = tela_->DBLookupComboBox1;
    DBLookupComboBox3 = tela_->DBLookupComboBox3;
    // The captions' access keys ("Da&ta Base", "&Local", ...) reach their fields.
    tela_->lblDataBase->setBuddy(DataBase);
    tela_->lblLocal->setBuddy(DBLookupComboBox1);
    tela_->lblEmpresa->setBuddy(DBLookupComboBox3);
    tela_->lblCriterio->setBuddy(ComboBox1);
    tela_->lblTipoBaixa->setBuddy(Edit3);
    ComboBox1 = tela_->ComboBox1;
    Edit1 = tela_->Edit1;
    Edit4 = tela_->Edit4;
    Edit2 = tela_->Edit2;
    Edit_Mes = tela_->Edit_Mes;
    DateEdit1 = tela_->DateEdit1;
    DateEdit2 = tela_->DateEdit2;
    Edit3 = tela_->Edit3;
    Label4 = tela_->Label4;
    b_baixar = tela_->b_baixar;
    b_executa = tela_->b_executa;
    DBGrid3 = tela_->DBGrid3;
    AdrockDateTimeEdit1 = tela_->AdrockDateTimeEdit1;
    AdrockDateTimeEdit2 = tela_->AdrockDateTimeEdit2;
    EditTipoFiltro = tela_->EditTipoFiltro;
    DBGrid1 = tela_->DBGrid1;
    DBGrid2 = tela_->DBGrid2;
    b_cancelar = tela_->b_cancelar;
    SpeedButton2 = tela_->SpeedButton2;
    b_modifica = tela_->b_modifica;
    B_Imprime = tela_->B_Imprime;
    LabelQuantidade = tela_->LabelQuantidade;
    LabelValorTotal = tela_->LabelValorTotal;
    for (ui::Edit* e : {Edit1, Edit2, Edit3, EditTipoFiltro, Edit_Mes})
        e->SetNumbersOnly(true);
    for (const Criterio& c : kCriterios)
        ComboBox1->addItem(QString::fromUtf8(c.nome));

    const auto dinheiro = [](db::Dataset& d) {
        for (const char* f : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMOS",
                              "DESCONTOS"})
            if (db::Field* campo = d.FindField(QString::fromLatin1(f)))
                campo->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_Titulo_Aberto.AfterOpen = dinheiro;
    Q_Baixa.AfterOpen = dinheiro;
    Q_Titulos_Baixa.AfterOpen = dinheiro;
    Q_Baixa.SQL().SetText(QString::fromUtf8(kSqlLiquidacoes));
    Q_Baixa.AfterScroll = [this](db::Dataset&) { Q_BaixaAfterScroll(); };

    // The session's work rows start empty for this screen.
    work::Esvazia();
    DataBase->SetDate(Variant(DateTime::today()));
    // The company look-ups: only companies the user may see; "&Local" on the current one.
    DBLookupComboBox3->addItem(QStringLiteral("(0) <Todas> "), 0);
    for (const auto& [codigo, nome] : EmpresasPermitidas()) {
        DBLookupComboBox1->addItem(nome, codigo);
        DBLookupComboBox3->addItem(nome, codigo);
    }
    const Variant empresa = RetornaEmpresa();
    DBLookupComboBox1->setCurrentIndex(empresa.isNull() ? -1 : DBLookupComboBox1->findData(empresa.AsInteger()));
    DBLookupComboBox3->setCurrentIndex(0);
    permiteCancelar_ = PermiteCancelar();
    b_baixar->setEnabled(false);
    tela_->b_detalhes->setEnabled(false);
    b_cancelar->setEnabled(false);
    SpeedButton2->setEnabled(false);
    b_modifica->setEnabled(false);
    B_Imprime->setVisible(false);
    ComboBox1Change();

    ui::ConnectHandler(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // Choosing the local company, or leaving it, narrows "&Empresa" to the same company;
    // a leave to one of the dates keeps "&Empresa" as it is.
    const auto empresaDoLocal = [this] {
        const int empresa = DBLookupComboBox3->findData(EmpresaLocal());
        if (empresa >= 0)
            DBLookupComboBox3->setCurrentIndex(empresa);
    };
    ui::ConnectHandler(DBLookupComboBox1, &QComboBox::activated, this, empresaDoLocal);
    ui::ConnectHandler(qApp, &QApplication::focusChanged, this, [this, empresaDoLocal](QWidget* antes, QWidget* agora) {
        if (!antes || !agora || (antes != DBLookupComboBox1 && !DBLookupComboBox1->isAncestorOf(antes)))
            return;
        if (DBLookupComboBox1->isAncestorOf(agora) || agora->window() != window())
            return;
        for (QWidget* data : std::initializer_list<QWidget*>{DataBase, DateEdit1, DateEdit2})
            if (agora == data || data->isAncestorOf(agora))
                return;
        empresaDoLocal();
    });
    Edit1->OnExit = [this](QObject*) { Edit1Exit(); };
    Edit4->OnExit = [this](QObject*) { Edit4Exit(); };
    Edit3->OnExit = [this](QObject*) { Edit3Exit(); };
    Edit2->OnExit = [this](QObject*) { Edit2Exit(); };
    LigaPesquisa(tela_->b_cliente, Edit2, PesquisaRecebimento::Cliente, {}, [this] { Edit2Exit(); }, [this] {
        return ComboBox1->currentIndex() == 2 ? PesquisaRecebimento::Cliente : PesquisaRecebimento::Representante;
    });
    Edit_Mes->OnExit = [this](QObject*) { b_executaClick(); };
    // A new base date reads the list again: fine, interest and updated value follow it.
    DataBase->OnExit = [this](QObject*) {
        if (DataBaseAtual() != dataDaLista_)
            Reativa_Sql();
    };
    // Insert in the key or number field adds the title typed; F9 on the page runs the search.
    for (ui::Edit* e : {Edit1, Edit4}) {
        auto* insere = new QShortcut(QKeySequence(Qt::Key_Insert), e, nullptr, nullptr, Qt::WidgetShortcut);
        ui::ConnectHandler(insere, &QShortcut::activated, this, [this, e] {
            if (e == Edit1)
                Edit1Exit();
            else
                Edit4Exit();
            e->setFocus();
        });
    }
    // A column title orders the open titles by that column.
    DBGrid3->OnTitleClick = [this](QObject*, int coluna) { forms::OrdenaPorColuna(this, DBGrid3, coluna); };
    auto* executa = new QShortcut(QKeySequence(Qt::Key_F9), tela_->TabSheet1, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    ui::ConnectHandler(executa, &QShortcut::activated, this, [this] {
        if (b_executa->isVisible())
            b_executa->Click();
    });
    b_executa->OnClick = [this](QObject*) { b_executaClick(); };
    b_baixar->OnClick = [this](QObject*) { b_baixarClick(); };
    tela_->b_tipobaixa->OnClick = [this](QObject*) {
        Edit3->setFocus();
        const Variant escolhido = Pesquisa(this, PesquisaRecebimento::TipoBaixa);
        if (escolhido.isNull())
            return;
        Edit3->setText(escolhido.AsString());
        Edit3Exit();
    };
    tela_->SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    b_cancelar->OnClick = [this](QObject*) { b_cancelarClick(); };
    SpeedButton2->OnClick = [this](QObject*) { SpeedButton2Click(); };
    b_modifica->OnClick = [this](QObject*) { b_modificaClick(); };
    DBGrid2->OnDblClick = [this](QObject*) {
        if (b_modifica->isEnabled())
            b_modificaClick();
    };
    B_Imprime->OnClick = [this](QObject*) { B_ImprimeClick(); };
    tela_->b_detalhes->OnClick = [this](QObject*) {
        if (!Q_Titulo_Aberto.IsEmpty())
            MostraTituloSomenteLeitura(this, Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
    };
    DBGrid3->OnDblClick = [this](QObject*) {
        if (tela_->b_detalhes->isEnabled())
            tela_->b_detalhes->Click();
    };
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() { delete tela_; }

int TF_Recebimento_Titulo::EmpresaLocal() const { return DBLookupComboBox1->currentData().toInt(); }
int TF_Recebimento_Titulo::EmpresaFiltro() const { return DBLookupComboBox3->currentData().toInt(); }

int TF_Recebimento_Titulo::EmpresaDaLiquidacao() const
{
    if (!devolucao)
        return EmpresaLocal();
    // A return's titles are settled in their own local company.
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty())
        return 0;
    const Variant local = RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("CODIGO_EMPRESA_LOCAL"),
                                       QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(),
                                       Q_Titulo_Aberto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsVariant());
    return local.isNull() ? 0 : local.AsInteger();
}

void TF_Recebimento_Titulo::PreparaDevolucao(bool integral, double cliente)
{
    devolucao = true;
    devolucao_integral = integral;
    // Every company, local and issuing, the client's open titles at today.
    if (DBLookupComboBox1->findData(0) < 0)
        DBLookupComboBox1->insertItem(0, QStringLiteral("(0) <Todas> "), 0);
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0));
    DBLookupComboBox3->setCurrentIndex(DBLookupComboBox3->findData(0));
    DataBase->SetDate(Variant(DateTime::today()));
    ComboBox1->setCurrentIndex(2);
    ComboBox1Change();
    Edit2->setText(QString::number(cliente, 'f', 0));
    Edit2Exit();
    for (QWidget* w : std::initializer_list<QWidget*>{DBLookupComboBox1, DBLookupComboBox3, DataBase, ComboBox1, Edit2, Edit_Mes,
                                                      tela_->b_cliente})
        w->setEnabled(false);
}

// Today when the base date is left empty; a text that is no date ("31/02/2027") is refused.
QDate TF_Recebimento_Titulo::DataBaseAtual() const
{
    if (DataBase->IsEmpty())
        return QDate::currentDate();
    return StrToDate(DataBase->text()).toQDate();
}

void TF_Recebimento_Titulo::ComboBox1Change()
{
    clausulaInTitulo_.clear();
    Q_Titulo_Aberto.Close();
    tela_->b_detalhes->setEnabled(false);
    const int c = ComboBox1->currentIndex();
    Edit1->setVisible(c == 0);
    Edit4->setVisible(c == 1 || c == 4);
    Edit2->setVisible(c == 2 || c == 5);
    tela_->Label2->setVisible(c == 2 || c == 5);
    tela_->Label2->clear();
    tela_->b_cliente->setVisible(c == 2 || c == 5);
    tela_->Label6->setVisible(c == 2 || c == 5);
    Edit_Mes->setVisible(c == 2 || c == 5);
    DateEdit1->setVisible(c == 3);
    DateEdit2->setVisible(c == 3);
    b_executa->setVisible(c == 2 || c == 3 || c == 5);
    for (ui::Edit* e : {Edit1, Edit4, Edit2})
        e->clear();
}

void TF_Recebimento_Titulo::abreTitulos(const QString& filtro, const std::function<void(db::Query&)>& parametros)
{
    filtro_ = filtro;
    parametros_ = parametros;
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL().SetText(QString::fromUtf8(kSqlTitulosAbertos) + filtro);
    dataDaLista_ = DataBaseAtual();
    Q_Titulo_Aberto.ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(DateTime::fromQDate(dataDaLista_));
    Q_Titulo_Aberto.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(EmpresaFiltro());
    Q_Titulo_Aberto.ParamByName(QStringLiteral("LOCAL")).SetAsInteger(EmpresaLocal());
    if (parametros)
        parametros(Q_Titulo_Aberto);
    Q_Titulo_Aberto.Open();
    tela_->b_detalhes->setEnabled(!Q_Titulo_Aberto.IsEmpty());
}

void TF_Recebimento_Titulo::Reativa_Sql()
{
    if (!filtro_.isEmpty() || !clausulaInTitulo_.isEmpty())
        abreTitulos(filtro_, parametros_);
}

void TF_Recebimento_Titulo::Edit1Exit()
{
    const double chave = Edit1->text().toDouble();
    if (chave == 0)
        return;
    Comando c(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                             "AND CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :EMPRESA) "
                             "AND CODIGO_EMPRESA_LOCAL = :LOCAL AND DATA_BAIXA IS NULL"));
    if (c.numero(QStringLiteral("CHAVE"), chave)
            .numero(QStringLiteral("EMPRESA"), EmpresaFiltro())
            .numero(QStringLiteral("LOCAL"), EmpresaLocal())
            .abre()
            .IsEmpty()) {
        erro(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
        Edit1->setFocus();
        return;
    }
    clausulaInTitulo_ << QString::number(chave, 'f', 0);
    abreTitulos(QStringLiteral("   AND T.SEQUENCIAL_TITULO_RECEBER IN (") + clausulaInTitulo_.join(QLatin1Char(',')) +
                    QStringLiteral(")"),
                {});
    Edit1->clear();
}

void TF_Recebimento_Titulo::Edit4Exit()
{
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty())
        return;
    const bool codigoBarras = ComboBox1->currentIndex() == 4;
    Comando c(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.TITULO_RECEBER WHERE %1 = :NUMERO "
                             "AND CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :EMPRESA) "
                             "AND CODIGO_EMPRESA_LOCAL = :LOCAL %2 ORDER BY SEQUENCIAL_TITULO_RECEBER")
                  .arg(codigoBarras ? QStringLiteral("NUMERO_TITULO_BANCO") : QStringLiteral("NUMERO_TITULO"),
                       codigoBarras ? QString() : QStringLiteral("AND DATA_BAIXA IS NULL")));
    db::Query& q = c.texto(QStringLiteral("NUMERO"), texto)
                       .numero(QStringLiteral("EMPRESA"), EmpresaFiltro())
                       .numero(QStringLiteral("LOCAL"), EmpresaLocal())
                       .abre();
    if (q.IsEmpty()) {
        erro(codigoBarras ? QStringLiteral("Título receber inexistente nesta empresa!")
                          : QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
        Edit4->setFocus();
        return;
    }
    clausulaInTitulo_ << QString::number(q.Fields(0).AsFloat(), 'f', 0);
    abreTitulos(QStringLiteral("   AND T.SEQUENCIAL_TITULO_RECEBER IN (") + clausulaInTitulo_.join(QLatin1Char(',')) +
                    QStringLiteral(")"),
                {});
    Edit4->clear();
}

void TF_Recebimento_Titulo::b_executaClick()
{
    const int c = ComboBox1->currentIndex();
    if (c == 3) {
        const Variant inicial = DateEdit1->Date(), final_ = DateEdit2->Date();
        if (inicial.isNull() || final_.isNull() || final_.AsDateTime().toQDate() < inicial.AsDateTime().toQDate()) {
            erro(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
            DateEdit1->SetDate(Variant());
            DateEdit1->setFocus();
            return;
        }
        abreTitulos(QString::fromUtf8(kCriterios[3].filtro), [inicial, final_](db::Query& q) {
            q.ParamByName(QStringLiteral("INICIAL")).SetAsDate(inicial.AsDateTime());
            q.ParamByName(QStringLiteral("FINAL")).SetAsDate(final_.AsDateTime());
        });
    } else if (c == 2 || c == 5) {
        const double codigo = Edit2->text().toDouble();
        if (codigo == 0)
            return;
        const int mes = Edit_Mes->text().toInt();
        const QString textoMes = mes >= 1 && mes <= 12 ? QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
                                                       : QStringLiteral("00");
        abreTitulos(QString::fromUtf8(kCriterios[c].filtro), [codigo, textoMes](db::Query& q) {
            q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigo);
            q.ParamByName(QStringLiteral("MES")).SetAsString(textoMes);
        });
    }
    PageControl1->setCurrentIndex(0);
}

void TF_Recebimento_Titulo::Edit2Exit()
{
    const bool cliente = ComboBox1->currentIndex() == 2;
    const Variant nome = Edit2->text().isEmpty()
                             ? Variant()
                             : RetornaCampo(cliente ? QStringLiteral("TORKA_FIN.CLIENTE") : QStringLiteral("TORKA_FIN.REPRESENTANTE"),
                                            QStringLiteral("RAZAO_SOCIAL"),
                                            cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"),
                                            QString(), Variant(Edit2->text().toDouble()));
    tela_->Label2->setText(nome.isNull() ? QString() : nome.AsString());
}

void TF_Recebimento_Titulo::Edit3Exit()
{
    const int codigo = Edit3->text().toInt();
    b_baixar->setEnabled(false);
    if (!LeTipoBaixa(codigo, tipo_)) {
        Label4->setText(QStringLiteral("-"));
        return;
    }
    Label4->setText(tipo_.descricao);
    if (!tipo_.tipo) {
        ui::MessageDlg(MensagemTipoInvalido(), ui::MsgDlgType::Information, ui::mbOK);
        Edit3->setFocus();
        return;
    }
    DBGrid3->SetMultiSelect(tipo_.tipo->variosTitulos);
    b_baixar->setEnabled(true);
}

std::vector<double> TF_Recebimento_Titulo::titulosMarcados() const
{
    std::vector<double> titulos;
    if (Q_Titulo_Aberto.IsEmpty())
        return titulos;
    db::Query& q = const_cast<db::Query&>(Q_Titulo_Aberto);
    const int atual = q.RecNo();
    const QList<int> marcados = DBGrid3->MultiSelect() ? DBGrid3->SelectedRows() : QList<int>{};
    if (marcados.size() > 1) {
        for (int r : marcados) {
            q.SetRecNo(r);
            titulos.push_back(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
        }
        q.SetRecNo(atual);
    } else {
        titulos.push_back(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
    }
    return titulos;
}

void TF_Recebimento_Titulo::b_baixarClick()
{
    Edit3Exit();
    if (!b_baixar->isEnabled() || !tipo_.tipo)
        return;
    QDate dataBase;
    try {
        dataBase = DataBaseAtual();
    } catch (const Exception& e) {
        erro(e.Message());
        DataBase->setFocus();
        return;
    }
    const std::vector<double> marcados = titulosMarcados();
    try {
        const auto linhas = PreparaLiquidacao(tipo_, marcados, EmpresaDaLiquidacao(), dataBase);
        switch (tipo_.tipo->caminho) {
        case CaminhoBaixa::UmTitulo: {
            // A full return settles the title with nothing received, whatever is typed.
            const bool integral = devolucao && devolucao_integral;
            if (integral)
                work::Altera(LinhaDevolucaoIntegral(linhas.at(0)));
            // The receipt is written only when the user saves the title's values.
            TF_Recebimento_Titulo_Banco_Detalhe editor(linhas.at(0).titulo, EmpresaDaLiquidacao(), true, this);
            editor.ShowModal();
            if (editor.Tag == 1)
                GravaRecebimentoUnico(integral ? LinhaDevolucaoIntegral(editor.Linha()) : editor.Linha());
            break;
        }
        case CaminhoBaixa::Banco: {
            TF_Recebimento_Titulo_Banco banco(tipo_.codigo, EmpresaDaLiquidacao(), dataBase, this);
            banco.ShowModal();
            break;
        }
        case CaminhoBaixa::Conversao:
            if (ClientesDaLiquidacao() > 1) {
                erro(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
                return;
            }
            {
                TF_Recebimento_Titulo_Conversao conversao(this);
                conversao.ShowModal();
            }
            break;
        case CaminhoBaixa::Cheque: {
            TF_Recebimento_Titulo_Cheque cheque(tipo_.codigo, EmpresaDaLiquidacao(), dataBase, this);
            cheque.ShowModal();
            break;
        }
        }
    } catch (const ERecebimentoRecusado& e) {
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
    }
    for (double titulo : marcados)
        if (!RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("DATA_BAIXA"),
                          QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), Variant(titulo))
                 .isNull())
            ++Baixados;
    Reativa_Sql();
}

void TF_Recebimento_Titulo::SpeedButton1Click()
{
    Q_Baixa.Close();
    Q_Titulos_Baixa.Close();
    const Variant inicial = AdrockDateTimeEdit1->Date(), final_ = AdrockDateTimeEdit2->Date();
    Q_Baixa.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(inicial.isNull() ? DateTime() : inicial.AsDateTime());
    Q_Baixa.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(final_.isNull() ? DateTime() : final_.AsDateTime());
    Q_Baixa.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(EmpresaFiltro());
    Q_Baixa.ParamByName(QStringLiteral("LOCAL")).SetAsInteger(EmpresaLocal());
    Q_Baixa.ParamByName(QStringLiteral("TIPO_BAIXA")).SetAsInteger(EditTipoFiltro->text().toInt());
    Q_Baixa.Open();
    int quantidade = 0;
    Currency total;
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next()) {
        ++quantidade;
        total += Currency::fromDouble(Q_Baixa.FieldByName(QStringLiteral("VALOR")).AsFloat());
    }
    Q_Baixa.First();
    LabelQuantidade->setText(QString::number(quantidade));
    LabelValorTotal->setText(FormatFloat(QStringLiteral("##,###,##0.00"), total.toDouble()));
    b_cancelar->setEnabled(quantidade > 0 && permiteCancelar_);
    Q_BaixaAfterScroll();
}

namespace {

std::optional<TipoLiquidacao> tipoDaLinha(db::Query& q)
{
    if (q.IsEmpty())
        return std::nullopt;
    return TipoDaLinha(q.FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsFloat(),
                       q.FieldByName(QStringLiteral("TITULO")).AsFloat(),
                       q.FieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).AsFloat(),
                       q.FieldByName(QStringLiteral("CHEQUE_PRE")).AsFloat());
}

double chaveDaLinha(db::Query& q, TipoLiquidacao tipo)
{
    switch (tipo) {
    case TipoLiquidacao::Movimento:
        return q.FieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).AsFloat();
    case TipoLiquidacao::Cheque:
        return q.FieldByName(QStringLiteral("CHEQUE_PRE")).AsFloat();
    case TipoLiquidacao::Fatura:
    case TipoLiquidacao::Conversao:
        return q.FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsFloat();
    }
    return 0;
}

} // namespace

void TF_Recebimento_Titulo::Q_BaixaAfterScroll()
{
    Q_Titulos_Baixa.Close();
    const auto tipo = tipoDaLinha(Q_Baixa);
    SpeedButton2->setEnabled(tipo == TipoLiquidacao::Movimento && permiteCancelar_);
    b_modifica->setEnabled(tipo && tipo != TipoLiquidacao::Conversao);
    B_Imprime->setVisible(tipo == TipoLiquidacao::Conversao);
    if (!tipo)
        return;
    Q_Titulos_Baixa.SQL().SetText(SqlTitulosDaLiquidacao(*tipo));
    Q_Titulos_Baixa.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chaveDaLinha(Q_Baixa, *tipo));
    Q_Titulos_Baixa.Open();
}

void TF_Recebimento_Titulo::b_cancelarClick()
{
    const auto tipo = tipoDaLinha(Q_Baixa);
    if (!tipo)
        return;
    const double chave = chaveDaLinha(Q_Baixa, *tipo);
    try {
        Q_Titulos_Baixa.Close();
        Q_Baixa.Close();
        CancelaLiquidacao(*tipo, chave, [](const QString& texto) {
            return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
        });
    } catch (const ERecebimentoRecusado& e) {
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
    }
    Reativa_Sql();
    SpeedButton1Click();
}

void TF_Recebimento_Titulo::SpeedButton2Click()
{
    if (Q_Titulos_Baixa.IsEmpty() || tipoDaLinha(Q_Baixa) != TipoLiquidacao::Movimento)
        return;
    const double movimento = Q_Baixa.FieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).AsFloat();
    const double titulo = Q_Titulos_Baixa.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    try {
        Q_Titulos_Baixa.Close();
        Q_Baixa.Close();
        RetiraTituloDoMovimento(movimento, titulo, [](const QString& texto) {
            return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
        });
    } catch (const ERecebimentoRecusado& e) {
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
    }
    Reativa_Sql();
    SpeedButton1Click();
}

void TF_Recebimento_Titulo::b_modificaClick()
{
    const auto tipo = tipoDaLinha(Q_Baixa);
    if (!tipo || tipo == TipoLiquidacao::Conversao || Q_Titulos_Baixa.IsEmpty())
        return;
    const double chave = Q_Titulos_Baixa.FieldByName(QStringLiteral("CHAVE_RECEBIMENTO")).AsFloat();
    const auto recebimento = LeRecebimento(*tipo, chave);
    if (!recebimento)
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(*recebimento, EmpresaLocal(), this);
    editor.ShowModal();
    if (editor.Tag != 1)
        return;
    AlteraContasRecebimento(*tipo, chave, editor.Linha().contas);
    Q_BaixaAfterScroll();
}

void TF_Recebimento_Titulo::B_ImprimeClick()
{
    if (tipoDaLinha(Q_Baixa) != TipoLiquidacao::Conversao)
        return;
    Comando c(QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER "
                             "WHERE SEQUENCIAL_CONVERSAO = :CONVERSAO AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL "
                             "ORDER BY SEQUENCIAL_TITULO_DESTINO"));
    db::Query& q = c.numero(QStringLiteral("CONVERSAO"),
                            Q_Baixa.FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsFloat())
                       .abre();
    std::vector<double> notas;
    for (; !q.Eof(); q.Next())
        notas.push_back(q.Fields(0).AsFloat());
    ImprimeNotasPromissorias(notas);
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo.cpp"
