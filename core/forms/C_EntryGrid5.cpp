#include "core/forms/C_EntryGrid5.h"

#include "core/ClausulasSql.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_FiltroGlobal2.h"
#include "core/forms/DireitosUsuario.h"
#include "core/forms/ListagemDaLista.h"
#include "core/forms/TeclaEnter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

#include <QCoreApplication>

namespace torka::forms {

namespace {
QString Texto(const char* texto) { return QCoreApplication::translate("TF_EntryGrid5", texto); }

// The list ordered by a quoted column and direction, reopened under the SQL-wait cursor.
void Ordena(db::Query& query, const QString& ordem)
{
    ui::WaitCursor cursor(ui::Cursor::SQLWait);
    QStringList linhas = query.SQL().lines();
    sql::TrocaOrderBy(linhas, ordem);
    query.SQL().Assign(linhas);
    query.Open();
}
} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    resize(640, 420);
    const ToolBarFrame frame = CriaToolBarFrame(*this, 70, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;
    Template_Panel1 = Add<ui::Panel>(QStringLiteral("Template_Panel1"), this);
    Template_Panel1->resize(width(), 41);
    ui::SetAlign(Template_Panel1, ui::Align::Top);
    Template_Separator1 = ToolBar1->AddDivider(QStringLiteral("Template_Separator1"));
    B_Novo = ToolBar1->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = ToolBar1->AddButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                   QStringLiteral("Altera o registro corrente"));
    B_Exclui = ToolBar1->AddButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                   QStringLiteral("Exclui o registro corrente"));
    Template_Separator2 = ToolBar1->AddDivider(QStringLiteral("Template_Separator2"));
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = ToolBar1->AddButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                               QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = ToolBar1->AddButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = ToolBar1->AddButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprime relatório de conferência"));
    Template_Separator3 = ToolBar1->AddDivider(QStringLiteral("Template_Separator3"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };

    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->Add(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->Add(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    const std::pair<ui::MenuItem*, ui::SpeedButton*> itens[] = {
        {Novo1, B_Novo}, {Altera1, B_Altera}, {Exclui1, B_Exclui}, {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto& [item, botao] : itens)
        item->OnClick = [botao = botao](QObject*) { botao->Click(); };
    PopupMenu1->AttachTo(this);

    MainTable.Name = QStringLiteral("MainTable");
    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UPD_MainTable);
    MainTable.AfterOpen = [this](db::Dataset&) { Ativa_Desativa_Botoes(); };
    MainTable.AfterPost = [this](db::Dataset&) { Ativa_Desativa_Botoes(); };
    MainTable.AfterDelete = [this](db::Dataset&) { Ativa_Desativa_Botoes(); };
    Q_Criterio_Filtro2.Name = QStringLiteral("Q_Criterio_Filtro2");
    PreparaQueryCriterio(Q_Criterio_Filtro2, Upd_Criterio);

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The grids go with the form's widgets; the queries are members and close first.
    MainTable.AfterOpen = nullptr;
    MainTable.AfterPost = nullptr;
    MainTable.AfterDelete = nullptr;
}

void TF_EntryGrid5::Retranslate()
{
    ui::Form::Retranslate();
    SetCaption(Texto("EntryGrid5"));
    const std::pair<ui::SpeedButton*, const char*> botoes[] = {{B_Novo, "&Novo"},     {B_Altera, "&Altera"},
                                                               {B_Exclui, "&Exclui"}, {B_Filtro, "&Filtro"},
                                                               {B_Localiza, "&Localiza"}, {B_Print, "&Imprime"},
                                                               {B_Sair, "&Sair"}};
    for (const auto& [botao, legenda] : botoes)
        botao->SetCaption(Texto(legenda));
    const std::pair<ui::MenuItem*, const char*> itens[] = {{Novo1, "&Novo"},     {Altera1, "&Altera"},
                                                           {Exclui1, "&Exclui"}, {Filtro1, "&Filtro"},
                                                           {Imprime1, "&Imprime"}, {Sair1, "&Sair"}};
    for (const auto& [item, legenda] : itens)
        item->SetCaption(Texto(legenda));
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinha = MainTable.Active() && !MainTable.IsEmpty();
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temLinha);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temLinha && !NO_Delete);
    if (!B_Print->isHidden())
        B_Print->setEnabled(temLinha);
    Novo1->SetEnabled(B_Novo->isEnabled());
    Altera1->SetEnabled(B_Altera->isEnabled());
    Exclui1->SetEnabled(B_Exclui->isEnabled());
    Imprime1->SetEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::FormCreate(QObject*) { LogAuditoriaAtivo = true; }

void TF_EntryGrid5::FormShow(QObject*)
{
    Q_Criterio_Filtro2.Open();
    ui::Application::Instance().ProcessMessages();
    const DireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, ui::CloseAction&) { Q_Criterio_Filtro2.Close(); }

void TF_EntryGrid5::FormDestroy(QObject*) { MainTable.Close(); }

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::SingleForm); }

void TF_EntryGrid5::B_LocalizaClick(QObject*)
{
    if (QWidget* focado = focusWidget())
        focado->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick(QObject*)
{
    F_FiltroGlobal2 = ui::NewForm<TF_FiltroGlobal2>(this);
    struct Libera {
        TF_FiltroGlobal2*& dialogo;
        ~Libera()
        {
            TF_FiltroGlobal2* d = std::exchange(dialogo, nullptr);
            if (d)
                d->Free();
        }
    } libera{F_FiltroGlobal2};
    CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->TitulosDasColunasDaLista = TitulosDasColunas(Grid, cxGridTV ? cxGridTV : cxGridBandTV);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(QObject*)
{
    ImprimeListagem(Grid, cxGridTV, cxGridBandTV, Texto("Listagem ") + Caption(), ListagemDoGrid::Nova);
}

void TF_EntryGrid5::B_SairClick(QObject*) { Close(); }

void TF_EntryGrid5::CliqueTitulo(QObject* sender, int Column)
{
    auto* grade = qobject_cast<ui::DBGrid*>(sender);
    if (!grade || !grade->DataSource() || Column < 0 || Column >= grade->ColumnCount())
        return;
    if (auto* query = dynamic_cast<db::Query*>(grade->DataSource()->DataSet()))
        Ordena(*query, sql::Identificador(grade->Column(Column).FieldName));
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::CxGridDBTableView* pGrid, ui::CxGridColumn* Column)
{
    if (!pGrid || !Column || !pGrid->DataSource())
        return;
    auto* query = dynamic_cast<db::Query*>(pGrid->DataSource()->DataSet());
    if (!query)
        return;
    const bool crescente = Column->GetSortOrder() == ui::SortOrder::Ascending;
    Ordena(*query, sql::Identificador(Column->FieldName()) + (crescente ? QLatin1String(" ASC") : QLatin1String(" DESC")));
}

} // namespace torka::forms

#include "moc_C_EntryGrid5.cpp"
