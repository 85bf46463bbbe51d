#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo_Detalhe.h"

#include "ui_U_Instrucao_Titulo.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QHeaderView>
#include <algorithm>
#include <QShortcut>
#include <QTableWidget>

namespace torka::receivables::returns {

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner, const DevolucaoMercadoria& devolucao, const AberturaInstrucoes& abertura)
    : forms::TF_Single_Form(owner), Lista(&devolucao), abertura_(abertura)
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
    b_remove = tela.b_remove;
    b_confirmar = tela.b_confirmar;
    Label6 = tela.Label6;
    Detalhe = new TF_Instrucao_Titulo_Detalhe(this);

    // The open titles of the returned order, without those that got an instruction here.
    Q_Titulo.Name = QStringLiteral("Q_Titulo");
    Q_Titulo.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO, T.VALOR, "
        "NVL(T.ABATIMENTO, 0) ABATIMENTO, T.VALOR - NVL(T.ABATIMENTO, 0) VALOR_ABERTO "
        "FROM TORKA_FIN.TITULO_RECEBER T JOIN TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL "
        "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5) "
        "ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER"));
    Q_Titulo.AfterOpen = [](db::Dataset& d) { d.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral(",0.00")); };
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetColumns({
        {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), true, 70},
        {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número"), true, 110},
        {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Titulo Banco"), true, 110},
        {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), true, 90},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 90},
    });
    DBGrid2->setColumnCount(8);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("No Título Banco"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Instrução"),
                                        QStringLiteral("Complemento"), QStringLiteral("Observação")});
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();

    for (const QString& nome : abertura_.desabilitados)
        if (auto* w = findChild<QWidget*>(nome))
            w->setEnabled(false);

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
    b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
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
    Lb_Instrucao->setText(QStringLiteral("< Nenhum >"));
    if (abertura_.instrucao > 0) {
        Edit_Instrucao->setText(QString::number(static_cast<long long>(abertura_.instrucao)));
        Lb_Instrucao->setText(abertura_.descricaoInstrucao);
        instrucao_ = LeInstrucaoCobranca(Edit_Instrucao->text());
    }
    abreTitulos();
    mostraLista();
}

void TF_Instrucao_Titulo::abreTitulos()
{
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
    TituloInstrucao t;
    t.titulo = valor("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    t.numero = valor("NUMERO_TITULO").AsString();
    t.numeroBanco = valor("NUMERO_TITULO_BANCO").AsString();
    t.vencimento = valor("DATA_VENCIMENTO").AsDateTime().toQDate();
    t.valor = valor("VALOR").AsFloat();
    t.abatimento = valor("ABATIMENTO").AsFloat();
    t.valorAberto = valor("VALOR_ABERTO").AsFloat();
    return t;
}

void TF_Instrucao_Titulo::b_adicionaClick()
{
    if (Q_Titulo.IsEmpty())
        return;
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
    LinhaInstrucao primeira = Lista.NovaLinha(titulos.front(), instrucao, hoje, 0, 0);
    // The date, complement and observation asked once serve every marked title.
    if (!Detalhe->Pergunta(instrucao, primeira))
        return;
    const bool digitado = Detalhe->ComplementoDigitado();
    for (size_t i = 0; i < titulos.size(); ++i) {
        LinhaInstrucao l = i == 0 ? primeira : Lista.NovaLinha(titulos[i], instrucao, hoje, 0, 0);
        l.data = primeira.data;
        l.observacao = primeira.observacao;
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
}

void TF_Instrucao_Titulo::b_removeClick()
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0)
        return;
    Lista.Remove(static_cast<size_t>(linha));
    mostraLista();
}

void TF_Instrucao_Titulo::b_confirmarClick()
{
    gravadas_ += static_cast<int>(Lista.Confirma().size());
    mostraLista();
    abreTitulos();
    ui::MessageDlg(QStringLiteral("Operação confirmada !"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Instrucao_Titulo::mostraLista()
{
    const auto& linhas = Lista.Linhas();
    DBGrid2->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const LinhaInstrucao& l = linhas[static_cast<size_t>(i)];
        const QStringList textos = {QString::number(static_cast<long long>(l.titulo)), l.numeroTitulo, l.numeroTituloBanco,
                                    l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), FormatFloat(QStringLiteral(",0.00"), l.valor),
                                    l.descricaoInstrucao, l.complemento, l.observacao};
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
