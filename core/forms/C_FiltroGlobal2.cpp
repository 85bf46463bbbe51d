/*
 * Turns rows of selection criteria (connector, field, operator, one or two values) into a
 * condition with bound parameters and applies it to a list's query. The rows live in a cached
 * query that has columns but no stored data, edited through data-bound controls while the modal
 * dialog runs. OK gathers the rows, builds the condition from the list's own fields, opens it in a
 * test query that can return no row, and only then rewrites and reopens the list. The list is
 * reached through a pointer that is valid only during the modal call, so applying and testing must
 * happen inside it.
 */
#include "core/forms/C_FiltroGlobal2.h"

#include "core/ClausulasSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/values/Format.h"

namespace torka::forms {

namespace {

const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
// Shown alone when the trial open fails, and followed by a detail line when the builder refuses a
// row.
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

// One operator as the user sees it, the SQL it gives and how many values it takes. A non-empty
// antes or depois marks a pattern operator, whose value is bound as text whatever the field's
// type.
struct Operador {
    const char* nome;
    const char* sql;
    enum Valores { Um, Dois, Lista, Nenhum } valores;
    const char* antes;  // LIKE patterns: "%" before and after the value
    const char* depois;
};

// The operators of the criteria rows and the SQL each gives.
const Operador kOperadores[] = {
    {"CONTENDO", "LIKE", Operador::Um, "%", "%"},
    {"DENTRO", "IN", Operador::Lista, "", ""},
    {"DIFERENTE", "<>", Operador::Um, "", ""},
    {"ENTRE", "BETWEEN", Operador::Dois, "", ""},
    {"FINALIZADO", "LIKE", Operador::Um, "%", ""},
    {"IGUAL", "=", Operador::Um, "", ""},
    {"INICIADO", "LIKE", Operador::Um, "", "%"},
    {"MAIOR", ">", Operador::Um, "", ""},
    {"MAIOR IGUAL", ">=", Operador::Um, "", ""},
    {"MENOR", "<", Operador::Um, "", ""},
    {"MENOR IGUAL", "<=", Operador::Um, "", ""},
    {"NULO", "IS NULL", Operador::Nenhum, "", ""},
};

// Ignores case and outer blanks. The result points into the constant table, so it stays valid; an
// unknown name gives null, which the caller has to test.
const Operador* AchaOperador(const QString& nome)
{
    for (const Operador& o : kOperadores)
        if (nome.trimmed().compare(QLatin1String(o.nome), Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

// A single pair of quotes typed around an element of a DENTRO list is not part of the value.
QString SemAspas(QString texto)
{
    texto = texto.trimmed();
    // The size test keeps a lone quote from counting as both ends. Doubled quotes inside become
    // single: 'D''AGUA' gives D'AGUA.
    if (texto.size() >= 2 && texto.front() == u'\'' && texto.back() == u'\'')
        texto = texto.mid(1, texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return texto;
}

} // namespace

const QStringList& OperadoresCriterio()
{
    // Built once, on the first call, in table order, so an operator added to kOperadores also
    // appears in the dialog's combo.
    static const QStringList nomes = [] {
        QStringList n;
        for (const Operador& o : kOperadores)
            n << QLatin1String(o.nome);
        return n;
    }();
    return nomes;
}

// Gives the condition as SQL lines plus the parameters they name, or an empty result for no rows.
// whereProprio tells whether the statement already has its own WHERE, so the condition joins it
// with AND. A bad date raises EDataInvalida; an unknown field or operator or another bad value
// raises ECriterioInvalido.
CondicaoCriterios MontaCondicaoCriterios(const std::vector<LinhaCriterio>& linhas,
                                         const std::vector<sql::CampoDaLista>& campos, bool whereProprio)
{
    CondicaoCriterios saida;
    if (linhas.empty())
        return saida;
    // Converts one value to the given type, stores it and returns its placeholder, so the typed
    // text reaches the statement only as a bound value.
    const auto parametro = [&](const QString& texto, db::FieldType tipo) {
        Variant valor;
        if (sql::CampoDeData(tipo)) {
            try {
                // Only the date part is bound; a time of day is dropped.
                valor = Variant(StrToDate(texto.trimmed()).datePart());
            } catch (const EConvertError&) {
                throw EDataInvalida(kDataInvalida);
            }
        } else {
            try {
                valor = sql::ValorDoCampo(texto, tipo);
            } catch (const EConvertError& erro) {
                // Rethrown as the type Aplica catches, so a bad value ends in a message with the
                // dialog still open.
                throw sql::ECriterioInvalido(erro.Message());
            }
        }
        // The number is taken before the push, so the first parameter is FILTRO_CRITERIO_1 and
        // names are unique within one condition.
        const QString nome = QStringLiteral("FILTRO_CRITERIO_%1").arg(saida.parametros.size() + 1);
        saida.parametros.push_back({nome, valor});
        return u':' + nome;
    };

    // Two parentheses are opened: the inner one holds a group of AND rows, the outer one holds all
    // the groups, so that an OR cannot escape the list's own WHERE or the test's AND 1 = 0.
    saida.linhas << sql::kMarcaWhere << (whereProprio ? QStringLiteral("AND ((") : QStringLiteral("WHERE (("));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaCriterio& l = linhas[i];
        // The row's text serves only to find the field; the SQL is written from the name in
        // campos. The loop runs to the end, so if several names match, the last one counts.
        const sql::CampoDaLista* campo = nullptr;
        for (const sql::CampoDaLista& c : campos)
            if (c.nome.compare(l.Campo.trimmed(), Qt::CaseInsensitive) == 0)
                campo = &c;
        if (!campo)
            throw sql::ECriterioInvalido(QStringLiteral("Campo inválido: %1").arg(l.Campo.trimmed()));
        const Operador* op = AchaOperador(l.Operador);
        if (!op)
            throw sql::ECriterioInvalido(QStringLiteral("Operador inválido: %1").arg(l.Operador.trimmed()));

        QString valores;
        const QString v1 = l.Valor1.trimmed();
        switch (op->valores) {
        case Operador::Um:
            // INICIADO with AB binds AB% as a string, because a number or date type could not hold
            // the percent sign.
            if (*op->antes || *op->depois)
                valores = parametro(QLatin1String(op->antes) + v1 + QLatin1String(op->depois), db::FieldType::String);
            else
                valores = parametro(v1, campo->tipo);
            break;
        case Operador::Dois:
            // The language does not fix which call runs first, so the two numbers may swap, but
            // each placeholder still stands for its own value.
            valores = parametro(v1, campo->tipo) + QLatin1String(" AND ") + parametro(l.Valor2.trimmed(), campo->tipo);
            break;
        case Operador::Lista: {
            QStringList lista;
            // Each element gets its own parameter: for a numeric field, "1, 2" gives
            // (:FILTRO_CRITERIO_1, :FILTRO_CRITERIO_2).
            for (const QString& elemento : v1.split(u','))
                lista << parametro(SemAspas(elemento), campo->tipo);
            valores = u'(' + lista.join(QLatin1String(", ")) + u')';
            break;
        }
        case Operador::Nenhum:
            break;
        }
        QString condicao = sql::Identificador(campo->nome) + u' ' + QLatin1String(op->sql);
        // Empty only for operators without values, so NULO ends at IS NULL.
        if (!valores.isEmpty())
            condicao += u' ' + valores;
        // The first row's connector is ignored, as there is nothing before it to join.
        if (i == 0) {
            saida.linhas << QStringLiteral("  ") + condicao;
        } else if (l.Conector.trimmed().compare(QLatin1String("OU"), Qt::CaseInsensitive) == 0) {
            // OU closes the current group and opens another. Rows A, E B, OU C give ((A AND B) OR
            // (C)). Any connector other than OU, even an empty one, counts as AND.
            saida.linhas << QStringLiteral(") OR (") << QStringLiteral("  ") + condicao;
        } else {
            saida.linhas << QStringLiteral("AND  ") + condicao;
        }
    }
    saida.linhas << QStringLiteral("))");
    return saida;
}

// Makes query an editable table held in memory: the select gives the five columns and no row, and
// cached updates keep what the user inserts on the client. upd is passed by address and must live
// as long as query uses it.
void PreparaQueryCriterio(db::Query& query, db::UpdateSQL& upd)
{
    query.SQL().Assign(QStringList{QStringLiteral("select  rpad(' ',2) conector, "),
                                   QStringLiteral("           rpad(' ',30) campo,"),
                                   QStringLiteral("           rpad(' ',15) operador,"),
                                   QStringLiteral("           rpad(' ',40) valor1,"),
                                   QStringLiteral("           rpad(' ',40) valor2"),
                                   QStringLiteral("    from dual"), QStringLiteral("where 1 = 0")});
    query.SetCachedUpdates(true);
    // The three statements hold just an SQL comment: they are present so that editing is allowed,
    // yet change nothing in the database.
    upd.ModifySQL().SetText(QStringLiteral("/* inserido para permitir alterar */"));
    upd.InsertSQL().SetText(QStringLiteral("/* inserido para permitir inserir */"));
    upd.DeleteSQL().SetText(QStringLiteral("/* inserido para permitir excluir */"));
    query.SetUpdateObject(&upd);
}

// Replaces the rows of target with those of source, for queries set up by PreparaQueryCriterio.
// Reopening drops the cached rows, so a closed source leaves target open and empty. The cursor of
// source is left at the end.
void CopiaCriterios(db::Dataset& source, db::Dataset& target)
{
    target.Close();
    target.Open();
    if (!source.Active())
        return;
    // Settles a row still being edited before the cursor moves.
    source.CheckBrowseMode();
    source.First();
    while (!source.Eof()) {
        target.Append();
        // Fields are paired by position, up to the shorter of the two. Append has already run any
        // AfterInsert handler, so the copied values replace its defaults.
        for (int i = 0; i < target.FieldCount() && i < source.FieldCount(); ++i)
            target.Fields(i).SetValue(source.Fields(i).Value());
        target.Post();
        source.Next();
    }
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    resize(560, 330);
    const ToolBarFrame frame = CriaToolBarFrame(*this, 70, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };

    Panel1 = Add<ui::Panel>(QStringLiteral("Panel1"), this);
    Panel1->SetBevelOuter(ui::BevelCut::Lowered);
    AlinhaCliente(Panel1);
    Panel2 = Add<ui::Panel>(QStringLiteral("Panel2"), Panel1);
    Panel2->resize(540, 50);
    ui::SetAlign(Panel2, ui::Align::Top);
    Label5 = Add<ui::Label>(QStringLiteral("Label5"), Panel2);
    Label5->setText(QStringLiteral("Critério de Seleção"));
    Label5->setGeometry(8, 2, 200, 18);
    Label1 = Add<ui::Label>(QStringLiteral("Label1"), Panel2);
    Label1->setText(QStringLiteral("Campo"));
    Label1->setGeometry(60, 30, 80, 16);
    Label2 = Add<ui::Label>(QStringLiteral("Label2"), Panel2);
    Label2->setText(QStringLiteral("Operador"));
    Label2->setGeometry(220, 30, 80, 16);
    Label3 = Add<ui::Label>(QStringLiteral("Label3"), Panel2);
    Label3->setText(QStringLiteral("Valor"));
    Label3->setGeometry(340, 30, 80, 16);
    DBNavigator1 = Add<ui::DBNavigator>(QStringLiteral("DBNavigator1"), Panel2);
    DBNavigator1->setGeometry(440, 2, 60, 24);
    DBNavigator1->SetVisibleButtons({ui::NavigateBtn::Insert, ui::NavigateBtn::Delete});
    DBNavigator1->ConfirmDelete = false;
    DBNavigator1->SetDataSource(&DS_Criterio);

    DBCtrlGrid1 = Add<ui::DBCtrlGrid>(QStringLiteral("DBCtrlGrid1"), Panel1);
    DBCtrlGrid1->SetRowCount(8);
    DBCtrlGrid1->SetPanelHeight(28);
    AlinhaCliente(DBCtrlGrid1);
    DBCtrlGrid1->SetDataSource(&DS_Criterio);
    // The controls below are placed on the grid's row panel and bound to the criteria columns, so
    // they edit the current criterion.
    QWidget* linha = DBCtrlGrid1->Panel();
    DBComboBox3 = Add<ui::DBComboBox>(QStringLiteral("DBComboBox3"), linha);
    DBComboBox3->setGeometry(4, 3, 50, 22);
    DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = Add<ui::DBComboBox>(QStringLiteral("DBComboBox1"), linha);
    DBComboBox1->setGeometry(58, 3, 156, 22);
    DBComboBox2 = Add<ui::DBComboBox>(QStringLiteral("DBComboBox2"), linha);
    DBComboBox2->setGeometry(218, 3, 116, 22);
    DBComboBox2->SetItems(OperadoresCriterio());
    DBEdit1 = Add<ui::DBEdit>(QStringLiteral("DBEdit1"), linha);
    DBEdit1->setGeometry(338, 3, 96, 22);
    DBEdit2 = Add<ui::DBEdit>(QStringLiteral("DBEdit2"), linha);
    DBEdit2->setGeometry(438, 3, 96, 22);
    DBComboBox3->Bind(&DS_Criterio, QStringLiteral("CONECTOR"));
    DBComboBox1->Bind(&DS_Criterio, QStringLiteral("CAMPO"));
    DBComboBox2->Bind(&DS_Criterio, QStringLiteral("OPERADOR"));
    DBEdit1->Bind(&DS_Criterio, QStringLiteral("VALOR1"));
    DBEdit2->Bind(&DS_Criterio, QStringLiteral("VALOR2"));
    DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };
    // Despite their names, the two Click handlers run when the edit gains focus, which is when the
    // current row's operator decides whether typing is allowed.
    DBEdit1->OnEnter = [this](QObject* s) { DBEdit1Click(s); };
    DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };

    // Only sets the query up; it is opened by the first call to Filtro.
    PreparaQueryCriterio(Q_Criterio, Upd_Criterio);
    Q_Criterio.Name = QStringLiteral("Q_Criterio");
    Q_Criterio.AfterInsert = [this](db::Dataset& d) { Q_CriterioAfterInsert(d); };
    QryTeste.Name = QStringLiteral("QryTeste");
}

// Runs the dialog for one list and returns when it closes. OK is true afterwards only if the
// criteria were applied and the list reopened. The query must already have its fields, since both
// the combo and the builder read them.
void TF_FiltroGlobal2::Filtro(db::Query& MTable)
{
    MTable_ = &MTable;
    // The user picks a field by its caption; the criterion keeps its name.
    QStringList nomes, legendas;
    for (const LegendaDeCampo& l : LegendasDosCampos(MTable, TitulosDasColunasDaLista)) {
        nomes << l.campo;
        legendas << l.legenda;
    }
    DBComboBox1->SetItems(legendas, nomes);
    // With no fields this is an empty string, and new rows start without a field.
    CampoDefault = nomes.value(0);
    // An already open query is not reopened, so the criteria of the previous call are offered
    // again.
    if (!Q_Criterio.Active())
        Q_Criterio.Open();
    Q_Criterio.First();
    OK = false;
    ShowModal();
    MTable_ = nullptr;
}

void TF_FiltroGlobal2::B_OK1Click(QObject*)
{
    if (Aplica())
        SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { SetModalResult(ui::mrCancel); }

// Reads the rows, builds and tests the statement, then changes the list. A refusal before that
// last step returns false with the list's text untouched.
bool TF_FiltroGlobal2::Aplica()
{
    db::Query& lista = *MTable_;
    // Posts the row being typed, so that it is included in the criteria.
    Q_Criterio.CheckBrowseMode();
    std::vector<LinhaCriterio> linhas;
    // Remembers the user's row, as the loop moves the cursor and the dialog may stay open after an
    // error.
    const db::Bookmark onde = Q_Criterio.GetBookmark();
    Q_Criterio.First();
    while (!Q_Criterio.Eof()) {
        linhas.push_back({Q_Criterio.FieldByName("CONECTOR").AsString(), Q_Criterio.FieldByName("CAMPO").AsString(),
                          Q_Criterio.FieldByName("OPERADOR").AsString(), Q_Criterio.FieldByName("VALOR1").AsString(),
                          Q_Criterio.FieldByName("VALOR2").AsString()});
        Q_Criterio.Next();
    }
    if (!onde.isNull() && Q_Criterio.BookmarkValid(onde))
        Q_Criterio.GotoBookmark(onde);

    std::vector<sql::CampoDaLista> campos;
    for (int i = 0; i < lista.FieldCount(); ++i)
        campos.push_back({lista.Fields(i).FieldName(), lista.Fields(i).DataType()});

    QStringList trabalho = lista.SQL().lines();
    // The ordering is set aside because the condition has to come before it; it goes back at the
    // end of the final text and is left out of the test.
    const QStringList cauda = sql::SeparaOrderBy(trabalho);
    sql::CortaWhere(trabalho);
    const bool whereProprio = sql::TemWhereProprio(trabalho.join(u'\n'));
    CondicaoCriterios condicao;
    try {
        condicao = MontaCondicaoCriterios(linhas, campos, whereProprio);
    } catch (const EDataInvalida& erro) {
        ui::MessageDlg(erro.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    } catch (const sql::ECriterioInvalido& erro) {
        ui::MessageDlg(kErroCriterio + u'\n' + erro.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }

    QStringList teste = trabalho + condicao.linhas;
    // Makes the test return no row. WHERE is needed only when there is neither a criterion nor a
    // WHERE of the list's own; otherwise AND continues the existing one.
    teste << (condicao.linhas.isEmpty() && !whereProprio ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    if (!TestaCriterio(teste, condicao)) {
        ui::MessageDlg(kErroCriterio, ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }

    // The list's own parameters keep their values through the change of text (by name).
    lista.SQL().Assign(trabalho + condicao.linhas + cauda);
    // Must follow the change of text, which is what brings these parameters into the query.
    for (const sql::ParametroCriterio& p : condicao.parametros)
        lista.ParamByName(p.nome).SetValue(p.valor);
    lista.Open();
    // Reached only if the list opened; an exception from Open leaves OK false.
    OK = true;
    return true;
}

// Opens the statement in a separate query, so a failure does not disturb the list.
bool TF_FiltroGlobal2::TestaCriterio(const QStringList& linhas, const CondicaoCriterios& condicao)
{
    db::Query& lista = *MTable_;
    QryTeste.Close();
    QryTeste.SQL().Assign(linhas);
    for (int i = 0; i < QryTeste.ParamCount(); ++i) {
        db::Param& p = QryTeste.Params().Items(i);
        if (db::Param* proprio = lista.Params().FindParam(p.Name())) {
            // The type goes along with the value, so a parameter that is null still has one.
            p.SetDataType(proprio->DataType());
            p.SetValue(proprio->Value());
        }
    }
    // Has to come after the loop above: a list filtered before still holds FILTRO_CRITERIO_1 and
    // so on with old values, which that loop has just copied.
    for (const sql::ParametroCriterio& p : condicao.parametros)
        QryTeste.ParamByName(p.nome).SetValue(p.valor);
    bool aberto = false;
    try {
        QryTeste.Open();
        aberto = QryTeste.Active();
    } catch (const std::exception&) {
        // The statement does not open: the criteria are refused with the dialog's message.
    }
    QryTeste.Close();
    return aberto;
}

// Gives a new row a usable start: connector E, operator IGUAL and the list's first field, unless a
// field is already there.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Dataset& d)
{
    d.FieldByName("CONECTOR").SetAsString(QStringLiteral("E"));
    d.FieldByName("OPERADOR").SetAsString(QStringLiteral("IGUAL"));
    if (d.FieldByName("CAMPO").AsString().trimmed().isEmpty())
        d.FieldByName("CAMPO").SetAsString(CampoDefault);
}

// Clears the values the new operator does not use: both for NULO, the second for anything but
// ENTRE. Going from ENTRE 1 and 9 to MAIOR keeps 1 and clears 9.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*)
{
    const QString op = DBComboBox2->Text();
    if (!Q_Criterio.Active() || Q_Criterio.IsEmpty())
        return;
    if (op == QLatin1String("NULO")) {
        // The row has to be in edit state before its fields can be cleared.
        DS_Criterio.Edit();
        Q_Criterio.FieldByName("VALOR1").Clear();
        Q_Criterio.FieldByName("VALOR2").Clear();
    } else if (op != QLatin1String("ENTRE")) {
        DS_Criterio.Edit();
        Q_Criterio.FieldByName("VALOR2").Clear();
    }
}

void TF_FiltroGlobal2::DBEdit1Click(QObject*)
{
    // The first value is locked only for NULO; every other operator in the table takes at least
    // one.
    const bool nulo = Q_Criterio.Active() && Q_Criterio.FieldByName("OPERADOR").AsString().trimmed() == QLatin1String("NULO");
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*)
{
    // The second value can be typed only for ENTRE, the one operator that reads it; with the
    // criteria closed it stays locked.
    const bool entre = Q_Criterio.Active() && Q_Criterio.FieldByName("OPERADOR").AsString().trimmed() == QLatin1String("ENTRE");
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

} // namespace torka::forms

#include "moc_C_FiltroGlobal2.cpp"
