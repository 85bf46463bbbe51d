#include "core/forms/C_EntryGrid2.h"

#include "core/ClausulasSql.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_FiltroGlobal.h"
#include "core/forms/DireitosUsuario.h"
#include "core/forms/FormularioAtual.h"
#include "core/forms/ListagemDaLista.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

#include <QCoreApplication>

namespace torka::forms {

namespace {

// The title click of the older lists: wrap (once) and order by the column, with or without the
// ascending/descending toggle. Returns the quoted field name, empty when nothing was ordered.
QString OrdenaGrade(ui::DBGrid* grid, int column, bool alterna)
{
    if (!grid || !grid->DataSource() || column < 0 || column >= grid->ColumnCount())
        return {};
    auto* query = dynamic_cast<db::Query*>(grid->DataSource()->DataSet());
    if (!query)
        return {};
    ui::WaitCursor cursor(ui::Cursor::SQLWait);
    const QString campo = sql::Identificador(grid->Column(column).FieldName);
    const QString texto = query->SQL().Text();
    const QString ordem = alterna ? campo + sql::DirecaoAlternada(texto, campo) : campo;
    query->SQL().SetText(sql::OrdenaEnvolvendo(texto, ordem));
    query->Open();
    if (auto* lista = qobject_cast<TF_EntryGrid2*>(grid->window()); lista && lista->MainTableFiltro == query)
        lista->ULTIMO_ORDER_BY_Filtro = campo;
    return campo;
}

// The base's own texts in the screens' language (taken when the list is made).
QString TextoDaLista(const char* texto) { return QCoreApplication::translate("TF_EntryGrid2", texto); }

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    SetCaption(QStringLiteral("F_EntryGrid2"));
    resize(640, 420);
    KeyPreview = true;
    const ToolBarFrame frame = CriaToolBarFrame(*this, 70, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;
    B_Novo = ToolBar1->AddButton(QStringLiteral("B_Novo"), TextoDaLista("&Novo"), TextoDaLista("Cria um novo registro"));
    B_Altera = ToolBar1->AddButton(QStringLiteral("B_Altera"), TextoDaLista("&Altera"),
                                   TextoDaLista("Altera o registro corrente"));
    B_Exclui = ToolBar1->AddButton(QStringLiteral("B_Exclui"), TextoDaLista("&Exclui"),
                                   TextoDaLista("Exclui o registro corrente"));
    ToolButton5 = ToolBar1->AddDivider(QStringLiteral("ToolButton5"));
    B_Filtro = ToolBar1->AddButton(QStringLiteral("B_Filtro"), TextoDaLista("&Filtro"), TextoDaLista("Filtra os dados"));
    B_Print = ToolBar1->AddButton(QStringLiteral("B_Print"), TextoDaLista("&Imprime"),
                                  TextoDaLista("Imprime relatório de conferência"));
    B_Print->setEnabled(false);
    ToolButton6 = ToolBar1->AddDivider(QStringLiteral("ToolButton6"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), TextoDaLista("&Sair"), TextoDaLista("Fechar a tela"));
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };

    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), TextoDaLista("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->Add(QStringLiteral("Altera1"), TextoDaLista("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->Add(QStringLiteral("Exclui1"), TextoDaLista("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->Add(QStringLiteral("Filtro1"), TextoDaLista("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), TextoDaLista("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), TextoDaLista("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    PopupMenu1->Add(QStringLiteral("N3"), QStringLiteral("-"));
    Permisses1 = PopupMenu1->Add(QStringLiteral("Permisses1"), TextoDaLista("Permissões"));
    const std::pair<ui::MenuItem*, ui::SpeedButton*> itens[] = {
        {Novo1, B_Novo}, {Altera1, B_Altera}, {Exclui1, B_Exclui}, {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto& [item, botao] : itens)
        item->OnClick = [botao = botao](QObject*) { botao->Click(); };
    PopupMenu1->AttachTo(this);

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TF_EntryGrid2::FormCreate(QObject*)
{
    LogAuditoriaAtivo = true;
    RegistraCriacao();
}

void TF_EntryGrid2::FormShow(QObject*)
{
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    RegistraFormularioAtual(*this);
    ui::Application::Instance().ProcessMessages();
    const DireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->SetEnabled(B_Novo->isEnabled());
    Altera1->SetEnabled(B_Altera->isEnabled());
    Exclui1->SetEnabled(B_Exclui->isEnabled());
    if (MainTable)
        MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(QObject*)
{
    if (MainTable)
        MainTable->Close();
    LimpaFormularioAtual(*this);
}

void TF_EntryGrid2::FormKeyPress(QObject*, QChar& key)
{
    if (key != QChar(13))
        return;
    key = QChar(0);
    focusNextChild();
}

void TF_EntryGrid2::Filtra(bool oculto, const QString& condicao)
{
    if (!MainTableFiltro)
        return;
    db::Query& lista = *MainTableFiltro;
    const QString lembrado = lista.SQL().Text();
    auto* dialogo = ui::NewForm<TF_FiltroGlobal>();
    struct Libera {
        TF_FiltroGlobal* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->SetCriterio(ULTIMO_CRITERIO_Filtro);
    dialogo->CONDICAO_EXTRA = oculto ? condicao : ULTIMA_CONDICAO_EXTRA;
    dialogo->TitulosDasColunasDaLista = TitulosDasColunas(Grid, cxGridTV ? cxGridTV : cxGridBandTV);
    dialogo->SetOrdemCommaText(ULTIMO_ORDER_BY_Filtro);
    const QString resultado = dialogo->Filtro(lista, oculto);
    if (resultado.isEmpty())
        return;
    // The same text with other values is another filter: the values are parameters.
    bool mesmosValores = true;
    for (const sql::ParametroCriterio& p : dialogo->ParametrosCriterio) {
        const db::Param* atual = lista.Params().FindParam(p.nome);
        mesmosValores = mesmosValores && atual && atual->Value() == p.valor;
    }
    if (mesmosValores && resultado.trimmed().compare(lembrado.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = dialogo->Criterio();
    ULTIMO_ORDER_BY_Filtro = dialogo->OrdemCommaText();
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = dialogo->CONDICAO_EXTRA;
    ui::WaitCursor cursor(ui::Cursor::SQLWait);
    lista.SQL().SetText(resultado);
    for (const TF_FiltroGlobal::ParametroSalvo& p : dialogo->ParametersValues)
        if (db::Param* alvo = lista.Params().FindParam(p.Nome)) {
            alvo->SetDataType(p.Tipo);
            alvo->SetValue(p.Valor);
        }
    for (const sql::ParametroCriterio& p : dialogo->ParametrosCriterio)
        lista.ParamByName(p.nome).SetValue(p.valor);
    lista.Open();
}

void TF_EntryGrid2::B_FiltroClick(QObject*) { Filtra(false, {}); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { Filtra(true, Condicao); }

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    db::Query& lista = *MainTable;
    db::UpdateSQL* atualizacao = lista.UpdateObject();
    if (!atualizacao || !lista.CachedUpdates())
        throw torka::Exception(QStringLiteral("A lista não tem atualização em cache"));
    // The refreshed row is recorded as applied at the end: other changes waiting in the cache
    // would be taken as applied with it.
    if (lista.UpdatesPending())
        throw torka::Exception(QStringLiteral("A lista tem alterações pendentes"));
    db::Field& chave = lista.FieldByName(pChaveUnica);

    const QStringList modificacao = atualizacao->ModifySQL().lines();
    struct Devolve {
        db::UpdateSQL* upd;
        const QStringList& linhas;
        ~Devolve() { upd->ModifySQL().Assign(linhas); }
    } devolve{atualizacao, modificacao};

    db::Query linha(lista.DatabaseName());
    linha.SQL().SetText(sql::EnvolveSelect(SQL_INICIAL_Filtro) + QLatin1String("\n WHERE ") +
                        sql::Identificador(chave.FieldName()) + QLatin1String(" = :pChaveUnica"));
    // Every parameter by its name: the key from the current row, the others from the list's own.
    for (int i = 0; i < linha.ParamCount(); ++i) {
        db::Param& p = linha.Params().Items(i);
        if (p.Name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            p.SetDataType(chave.DataType());
            p.SetValue(chave.Value());
        } else if (const db::Param* proprio = lista.Params().FindParam(p.Name())) {
            p.SetDataType(proprio->DataType());
            p.SetValue(proprio->Value());
        }
    }
    linha.Open();
    if (linha.IsEmpty())
        return;
    // The row takes the database's values; the update changes nothing in the database.
    atualizacao->ModifySQL().SetText(QStringLiteral("/* valores relidos do banco */"));
    lista.Edit();
    for (int i = 0; i < lista.FieldCount(); ++i) {
        db::Field& campo = lista.Fields(i);
        if (campo.Calculated() || campo.ReadOnly())
            continue;
        if (db::Field* lido = linha.FindField(campo.FieldName()))
            campo.SetValue(lido->Value());
    }
    lista.Post();
    lista.ApplyUpdates();
    lista.CommitUpdates();
}

void TF_EntryGrid2::B_PrintClick(QObject*)
{
    ImprimeListagem(Grid, cxGridTV, cxGridBandTV, QStringLiteral("Listagem ") + Caption(), ListagemDoGrid::Antiga);
}

void TF_EntryGrid2::B_SairClick(QObject*) { Close(); }

void TF_EntryGrid2::OnCliqueTitulo(QObject* sender, int Column) { OrdenaGrade(qobject_cast<ui::DBGrid*>(sender), Column, true); }

void OrdenaPorColuna(ui::Form*, ui::DBGrid* grid, int column) { OrdenaGrade(grid, column, false); }

} // namespace torka::forms

#include "moc_C_EntryGrid2.cpp"
