#include "core/forms/C_FiltroGlobal.h"

#include "core/ClausulasSql.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Format.h"

#include <QListWidget>
#include <algorithm>

namespace torka::forms {

namespace {

const QString kErroFiltro =
    QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");
const QString kSelecioneCampo = QStringLiteral("Selecione um campo disponível!");

// The comma text of a string list: items joined by commas, an item holding a blank, a comma or
// a double quote written between double quotes (inner ones doubled).
QString CommaText(const QStringList& itens)
{
    QStringList partes;
    for (const QString& item : itens) {
        if (item.contains(u' ') || item.contains(u',') || item.contains(u'"') || item.isEmpty())
            partes << sql::Identificador(item);
        else
            partes << item;
    }
    return partes.join(u',');
}

QStringList DeCommaText(const QString& texto)
{
    QStringList itens;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        while (i < n && texto[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString item;
        if (texto[i] == u'"') {
            ++i;
            while (i < n) {
                if (texto[i] == u'"') {
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
            while (i < n && texto[i] != u',')
                ++i;
        } else {
            while (i < n && texto[i] != u',' && !texto[i].isSpace())
                item += texto[i++];
            while (i < n && texto[i] != u',')
                ++i;
        }
        itens << item;
        if (i < n && texto[i] == u',')
            ++i;
    }
    return itens;
}

// The field an item stands for (its name, with " desc" in the ordering); the item shows the
// field's caption.
QString NomeDoItem(const QListWidgetItem* item)
{
    const QVariant nome = item->data(Qt::UserRole);
    return nome.isValid() ? nome.toString() : item->text();
}

QStringList Itens(const QListWidget* lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << NomeDoItem(lista->item(i));
    return itens;
}

// An ordering item without its " desc".
QString SemDesc(const QString& item)
{
    return item.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive) ? item.left(item.size() - 5) : item;
}

bool Desc(const QString& item) { return item.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive); }

void AcrescentaItem(QListWidget* lista, const QString& nome, const QString& legenda)
{
    auto* item = new QListWidgetItem(legenda, lista);
    item->setData(Qt::UserRole, nome);
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    resize(520, 360);
    const ToolBarFrame frame = CriaToolBarFrame(*this, 70, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };

    PageControl1 = Add<ui::PageControl>(QStringLiteral("PageControl1"), this);
    AlinhaCliente(PageControl1);
    TabSheet1 = Add<ui::TabSheet>(QStringLiteral("TabSheet1"), nullptr);
    TabSheet2 = Add<ui::TabSheet>(QStringLiteral("TabSheet2"), nullptr);
    PageControl1->addTab(TabSheet1, QStringLiteral("Critério de Seleção"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Classificação"));

    auto* label1 = Add<ui::Label>(QStringLiteral("Label1"), TabSheet1);
    label1->setText(QStringLiteral("Campos disponíveis"));
    label1->setGeometry(8, 4, 150, 16);
    ListFieldWhere = Add<QListWidget>(QStringLiteral("ListFieldWhere"), TabSheet1);
    ListFieldWhere->setSortingEnabled(true);
    ListFieldWhere->setGeometry(8, 22, 150, 200);
    auto* label2 = Add<ui::Label>(QStringLiteral("Label2"), TabSheet1);
    label2->setText(QStringLiteral("Critério"));
    label2->setGeometry(166, 4, 150, 16);
    MemoWhere = Add<ui::Memo>(QStringLiteral("MemoWhere"), TabSheet1);
    MemoWhere->setGeometry(166, 22, 330, 100);
    SpeedButton1 = Add<ui::SpeedButton>(QStringLiteral("SpeedButton1"), TabSheet1);
    SpeedButton1->SetCaption(QStringLiteral("&Limpar"));
    SpeedButton1->setGeometry(166, 126, 70, 24);
    SpeedButton1->OnClick = [this](QObject*) { MemoWhere->SetText({}); };
    SpeedButton2 = Add<ui::SpeedButton>(QStringLiteral("SpeedButton2"), TabSheet1);
    SpeedButton2->SetCaption(QStringLiteral("&Restaurar"));
    SpeedButton2->setGeometry(240, 126, 70, 24);
    SpeedButton2->OnClick = [this](QObject*) { MemoWhere->SetText(StrWhere); };

    auto* grupo = Add<ui::GroupBox>(QStringLiteral("GroupBox1"), TabSheet1);
    grupo->setTitle(QStringLiteral("Operadores"));
    grupo->setGeometry(166, 154, 330, 120);
    struct Botao {
        const char* nome;
        const char* legenda;
        const char* dica;
        std::function<QString()> peca;
    };
    const Botao botoes[] = {
        {"SpeedButton3", "=", "Igual", [this] { return Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")); }},
        {"SpeedButton6", "<>", "Diferente", [this] { return Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")); }},
        {"SpeedButton14", "<", "Menor", [this] { return Expressao(QStringLiteral("Menor que"), QStringLiteral("<")); }},
        {"SpeedButton16", ">", "Maior", [this] { return Expressao(QStringLiteral("Maior que"), QStringLiteral(">")); }},
        {"SpeedButton13", "<=", "Menor ou Igual",
         [this] { return Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")); }},
        {"SpeedButton15", ">=", "Maior ou Igual",
         [this] { return Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")); }},
        {"SpeedButton7", "Iniciado por", "", [this] { return ExpressaoLike(1); }},
        {"SpeedButton11", "Contendo", "", [this] { return ExpressaoLike(2); }},
        {"SpeedButton10", "Finalizado por", "", [this] { return ExpressaoLike(3); }},
        {"SpeedButton12", "Período", "", [this] { return ExpressaoPeriodo(); }},
        {"SpeedButton9", "E", "", [] { return QStringLiteral(" AND "); }},
        {"SpeedButton8", "OU", "", [] { return QStringLiteral(" OR "); }},
        {"SpeedButton4", "(", "Abre Parênteses", [] { return QStringLiteral(" ( "); }},
        {"SpeedButton5", ")", "Fecha Parênteses", [] { return QStringLiteral(" ) "); }},
    };
    int n = 0;
    for (const Botao& b : botoes) {
        auto* botao = Add<ui::SpeedButton>(QString::fromLatin1(b.nome), grupo);
        botao->SetCaption(QString::fromUtf8(b.legenda));
        botao->SetHint(QString::fromUtf8(b.dica));
        botao->setGeometry(6 + (n % 5) * 64, 18 + (n / 5) * 32, 60, 26);
        botao->OnClick = [this, peca = b.peca](QObject*) { Acrescenta(peca()); };
        ++n;
    }

    auto* label3 = Add<ui::Label>(QStringLiteral("Label3"), TabSheet2);
    label3->setText(QStringLiteral("Campos disponíveis"));
    label3->setGeometry(8, 4, 150, 16);
    ListFieldOrder = Add<QListWidget>(QStringLiteral("ListFieldOrder"), TabSheet2);
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrder->setGeometry(8, 22, 180, 220);
    auto* label4 = Add<ui::Label>(QStringLiteral("Label4"), TabSheet2);
    label4->setText(QStringLiteral("Classificar por"));
    label4->setGeometry(300, 4, 150, 16);
    ListFieldOrderSelect = Add<QListWidget>(QStringLiteral("ListFieldOrderSelect"), TabSheet2);
    ListFieldOrderSelect->setGeometry(300, 22, 180, 220);
    B_adiciona = Add<ui::SpeedButton>(QStringLiteral("B_adiciona"), TabSheet2);
    B_adiciona->SetCaption(QStringLiteral("&Adiciona >>"));
    B_adiciona->setGeometry(196, 60, 96, 26);
    B_adiciona->OnClick = [this](QObject* s) { B_adicionaClick(s); };
    B_Remove = Add<ui::SpeedButton>(QStringLiteral("B_Remove"), TabSheet2);
    B_Remove->SetCaption(QStringLiteral("<< &Remove"));
    B_Remove->setGeometry(196, 92, 96, 26);
    B_Remove->OnClick = [this](QObject* s) { B_RemoveClick(s); };
    ckDesc = Add<ui::CheckBox>(QStringLiteral("ckDesc"), TabSheet2);
    ckDesc->SetCaption(QStringLiteral("Decrescente"));
    ckDesc->setGeometry(196, 130, 100, 20);
    ui::ConnectHandler(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { B_adiciona->Click(); });
    ui::ConnectHandler(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, [this] { B_Remove->Click(); });
    Query1.Name = QStringLiteral("Query1");
}

QString TF_FiltroGlobal::Criterio() const { return MemoWhere->Text(); }
void TF_FiltroGlobal::SetCriterio(const QString& texto) { MemoWhere->SetText(texto); }
QString TF_FiltroGlobal::OrdemCommaText() const { return CommaText(Itens(ListFieldOrderSelect)); }
void TF_FiltroGlobal::SetOrdemCommaText(const QString& texto)
{
    ListFieldOrderSelect->clear();
    for (const QString& item : DeCommaText(texto))
        AcrescentaItem(ListFieldOrderSelect, item, LegendaOrdem(item));
}

QString TF_FiltroGlobal::Legenda(const QString& campo) const
{
    for (const LegendaDeCampo& l : legendas_)
        if (l.campo.compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return l.legenda;
    return campo;
}

QString TF_FiltroGlobal::LegendaOrdem(const QString& item) const
{
    return Desc(item) ? Legenda(SemDesc(item)) + QStringLiteral(" (decrescente)") : Legenda(item);
}

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto)
{
    MTable = &MainTable;
    ParametersValues.clear();
    for (int i = 0; i < MainTable.ParamCount(); ++i) {
        const db::Param& p = MainTable.Params()[i];
        ParametersValues.push_back({p.Value(), p.Name(), p.DataType()});
    }
    ParametersCount = static_cast<int>(ParametersValues.size());

    campos_.clear();
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    legendas_ = LegendasDosCampos(MainTable, TitulosDasColunasDaLista);
    const QStringList escolhidos = Itens(ListFieldOrderSelect);
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        ListFieldOrderSelect->item(i)->setText(LegendaOrdem(escolhidos[i]));
    for (int i = 0; i < MainTable.FieldCount(); ++i) {
        const db::Field& f = MainTable.Fields(i);
        campos_.push_back({f.FieldName(), f.DataType()});
        const QString legenda = legendas_[static_cast<size_t>(i)].legenda;
        AcrescentaItem(ListFieldWhere, f.FieldName(), legenda);
        bool escolhido = false;
        for (const QString& item : escolhidos)
            escolhido = escolhido || SemDesc(item).compare(f.FieldName(), Qt::CaseInsensitive) == 0;
        if (!escolhido)
            AcrescentaItem(ListFieldOrder, f.FieldName(), legenda);
    }
    StrWhere = Criterio();
    ResultCommand.clear();
    ParametrosCriterio.clear();
    if (Oculto) {
        B_OKClick(B_OK);
        return ResultCommand;
    }
    return ShowModal() == ui::mrOk ? ResultCommand : MainTable.SQL().Text();
}

QString TF_FiltroGlobal::Ordenacao() const
{
    QStringList partes;
    for (const QString& item : Itens(ListFieldOrderSelect)) {
        const bool desc = item.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        QString nome = SemDesc(item).trimmed();
        if (nome.size() >= 2 && nome.front() == u'"' && nome.back() == u'"')
            nome = nome.mid(1, nome.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        const sql::CampoDaLista* campo = nullptr;
        for (const sql::CampoDaLista& c : campos_)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                campo = &c;
        if (!campo)
            throw sql::ECriterioInvalido(QStringLiteral("Campo de classificação inválido: %1").arg(item));
        partes << sql::Identificador(campo->nome) + (desc ? QLatin1String(" desc") : QLatin1String());
    }
    return partes.join(QLatin1String(", "));
}

void TF_FiltroGlobal::B_OKClick(QObject*)
{
    sql::CriterioLido criterio;
    QString ordem;
    try {
        criterio = sql::LeCriterio(Criterio(), campos_);
        ordem = Ordenacao();
    } catch (const sql::ECriterioInvalido& erro) {
        ui::MessageDlg(kErroFiltro + erro.Message(), ui::MsgDlgType::Error, ui::mbOK);
        torka::Abort();
    }
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString condicao;
    if (!criterio.sql.isEmpty() && !extra.isEmpty())
        condicao = u'(' + criterio.sql + QLatin1String(") AND (") + extra + u')';
    else if (!criterio.sql.isEmpty())
        condicao = u'(' + criterio.sql + u')';
    else if (!extra.isEmpty())
        condicao = u'(' + extra + u')';

    const QString base = sql::EnvolveSelect(SQL_MAINTABLE);
    const QString cauda = ordem.isEmpty() ? QString() : u'\n' + sql::kMarcaOrderBy + QLatin1String(" order by ") + ordem;
    const QString resultado = base + (condicao.isEmpty() ? QString() : QLatin1String(" where ") + condicao) + cauda;
    const QString teste = base + (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                                     : QLatin1String(" where ") + condicao + QLatin1String(" and 1 = 0"));
    Query1.Close();
    Query1.SQL().SetText(teste);
    for (const ParametroSalvo& p : ParametersValues)
        if (db::Param* alvo = Query1.Params().FindParam(p.Nome)) {
            alvo->SetDataType(p.Tipo);
            alvo->SetValue(p.Valor);
        }
    for (const sql::ParametroCriterio& p : criterio.parametros)
        Query1.ParamByName(p.nome).SetValue(p.valor);
    try {
        Query1.Open();
        Query1.Close();
    } catch (const torka::Exception& erro) {
        Query1.Close();
        ui::MessageDlg(kErroFiltro + erro.Message(), ui::MsgDlgType::Error, ui::mbOK);
        torka::Abort();
    }
    ResultCommand = resultado;
    ParametrosCriterio = criterio.parametros;
    if (IsModal())
        SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(QObject*) { SetModalResult(ui::mrCancel); }

QString TF_FiltroGlobal::CampoSelecionado() const
{
    QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? NomeDoItem(item) : QString();
}

db::FieldType TF_FiltroGlobal::TipoDoCampo(const QString& nome) const
{
    for (const sql::CampoDaLista& c : campos_)
        if (c.nome == nome)
            return c.tipo;
    return db::FieldType::String;
}

bool TF_FiltroGlobal::FormataValor(const QString& campo, const QString& valor, QString& texto)
{
    const db::FieldType tipo = TipoDoCampo(campo);
    if (sql::CampoDeTexto(tipo)) {
        texto = sql::Literal(valor);
    } else if (sql::CampoDeData(tipo)) {
        DateTime dia;
        try {
            dia = StrToDate(valor.trimmed());
        } catch (const EConvertError&) {
            ui::MessageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), ui::MsgDlgType::Error, ui::mbOK);
            return false;
        }
        texto = QLatin1String("TO_DATE('") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), dia) +
                QLatin1String("', 'DD-MM-YYYY')");
    } else {
        texto = valor;
    }
    return true;
}

QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    const QString valor = ui::InputBox(titulo, QString(), QString());
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(kSelecioneCampo, ui::MsgDlgType::Error, ui::mbOK);
        return {};
    }
    if (valor.isEmpty())
        return {};
    QString texto;
    if (!FormataValor(campo, valor, texto))
        torka::Abort();
    return u' ' + sql::Identificador(campo) + u' ' + operador.trimmed() + u' ' + texto;
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty())
        throw torka::Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    static const char* const titulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const QString valor = ui::InputBox(QString::fromUtf8(titulos[std::clamp(opcao, 1, 3) - 1]), QString(), QString()).trimmed();
    if (valor.isEmpty())
        return {};
    const QString padrao = opcao == 1 ? valor + u'%' : opcao == 2 ? u'%' + valor + u'%' : u'%' + valor;
    return u' ' + sql::Identificador(campo) + QLatin1String(" like ") + sql::Literal(padrao);
}

QString TF_FiltroGlobal::ExpressaoPeriodo()
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(kSelecioneCampo, ui::MsgDlgType::Error, ui::mbOK);
        return {};
    }
    QString inicio, fim;
    if (!FormataValor(campo, ui::InputBox(QStringLiteral("Valor Inicial"), QString(), QString()), inicio) ||
        !FormataValor(campo, ui::InputBox(QStringLiteral("Valor Final"), QString(), QString()), fim))
        torka::Abort();
    return u' ' + sql::Identificador(campo) + QLatin1String(" BETWEEN ") + inicio + QLatin1String(" AND ") + fim;
}

void TF_FiltroGlobal::Acrescenta(const QString& peca)
{
    if (!peca.isEmpty())
        MemoWhere->SetText(MemoWhere->Text() + peca);
}

void TF_FiltroGlobal::B_adicionaClick(QObject*)
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString nome = NomeDoItem(item);
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    const QString ordem = ckDesc->Checked() ? nome + QLatin1String(" desc") : nome;
    AcrescentaItem(ListFieldOrderSelect, ordem, LegendaOrdem(ordem));
}

void TF_FiltroGlobal::B_RemoveClick(QObject*)
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString nome = SemDesc(NomeDoItem(item));
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    AcrescentaItem(ListFieldOrder, nome, Legenda(nome));
}

} // namespace torka::forms

#include "moc_C_FiltroGlobal.cpp"
