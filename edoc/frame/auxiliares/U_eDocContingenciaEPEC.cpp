#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "edoc/frame/auxiliares/ContingenciaEPEC.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/nfe/OperacoesNFe.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDocContingenciaEPEC.h"

#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace torka::edoc {

namespace {

std::vector<ui::GridColumn> Colunas()
{
    std::vector<ui::GridColumn> c = {
        {QStringLiteral("SEL"), QString()},
        {QStringLiteral("MODELO"), QStringLiteral("Mod.")},
        {QStringLiteral("ESPECIE"), QStringLiteral("Esp.")},
        {QStringLiteral("SERIE"), QStringLiteral("Serie ")},
        {QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento")},
        {QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("Chave")},
        {QStringLiteral("MODO"), QStringLiteral("Modo ")},
        {QStringLiteral("SITUACAO_NOTA"), QStringLiteral("Situação")},
        {QStringLiteral("CODIGO_ENTIDADE_DEST"), QStringLiteral("Destinatário")},
        {QStringLiteral("NOME_DEST"), QStringLiteral("Razão Social")},
        {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("DATA_SAIDA_ENTRADA"), QStringLiteral("Saída/Entrada")},
        {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total")},
        {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria ")},
        {QStringLiteral("CRIACAO"), QStringLiteral("Usuário Criação")},
        {QStringLiteral("CHAVE_ACESSO"), QStringLiteral("Chave de Acesso")},
    };
    c.front().CheckBox = true;
    c.front().Width = 24;
    for (size_t i = 1; i < c.size(); ++i)
        c[i].ReadOnly = true;
    return c;
}

} // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(QWidget* owner)
    : TF_Single_Form5(owner), tela(std::make_unique<Ui::TF_eDocContingenciaEPEC>())
{
    tela->setupUi(this);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Nota"), &DS_Nota).Apply();
    setObjectName(QStringLiteral("F_eDocContingenciaEPEC"));
    SetCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Transmitir"), QStringLiteral("Transmitir NFe"), 75);
    b_Resolver = ToolBar1->AddButton(QStringLiteral("b_Resolver"), QStringLiteral("&Resolver"), QStringLiteral("Resolver"), 65);
    b_localiza = ToolBar1->AddButton(QStringLiteral("b_localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza"), 65);
    B_Grava2 = ToolBar1->AddButton(QStringLiteral("B_Grava2"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"), 65);
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    RichProgresso = tela->RichProgresso;
    cxGridNFeTB = tela->cxGridNFeTB;
    cxGridNFeTB->SetColumns(Colunas());
    Q_Nota.SQL().SetText(QString::fromLatin1(kSqlNotasEPEC));
    Q_Nota.SetLocalEdits(true);
    Q_Nota.AfterOpen = [this](db::Dataset&) { AtualizaContadores(); };
    // A manager that walks this list counts each note it comes to.
    Q_Nota.AfterScroll = [this](db::Dataset& d) {
        if (!d.Eof())
            NotaEmEnvio(d.RecNo());
    };
    B_Grava->OnClick = [this](QObject*) { Transmite(false); };
    B_Grava2->OnClick = [this](QObject*) { Transmite(false); };
    b_Resolver->OnClick = [this](QObject*) { Transmite(true); };
    b_localiza->OnClick = [this](QObject*) { AbreLista(); };
    ui::ConnectHandler(tela->b_SelecionarTodos, &QPushButton::clicked, this, [this] { Selecao(0); });
    ui::ConnectHandler(tela->b_DesmarcarTodos, &QPushButton::clicked, this, [this] { Selecao(1); });
    ui::ConnectHandler(tela->b_InverterSelecao, &QPushButton::clicked, this, [this] { Selecao(2); });
    // Hidden, as the screen has always had it; it exports the grid when the list holds notes.
    b_ExportarExcel = tela->b_ExportarExcel;
    ui::ConnectHandler(b_ExportarExcel, &QPushButton::clicked, this, [this] {
        if (Q_Nota.Active() && !Q_Nota.IsEmpty())
            ExportaGridExcel(cxGridNFeTB);
    });
    LimpaClausulaIn(kChaveTratadasEPEC);
    auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        if (mostra)
            mostra(s);
        AbreLista();
    };
}

TF_eDocContingenciaEPEC::~TF_eDocContingenciaEPEC() = default;

void TF_eDocContingenciaEPEC::AbreLista()
{
    Q_Nota.Close();
    Q_Nota.Open();
}

void TF_eDocContingenciaEPEC::AtualizaContadores()
{
    const bool linhas = Q_Nota.Active() && !Q_Nota.IsEmpty();
    auto n = [&](const char* c) { return linhas ? Q_Nota.FieldByName(QLatin1String(c)).AsInteger() : 0; };
    const qint64 total = n("QTD_TOTAL");
    tela->lblEnviados->setText(QStringLiteral("Documentos Enviados: %1 / %2").arg(std::min<qint64>(qtdEnvio, total)).arg(total));
    tela->lblAutorizados->setText(QStringLiteral("Autorizados: %1").arg(n("QTD_AUTORIZADOS")));
    tela->lblErros->setText(QStringLiteral("Com Erro: %1").arg(n("QTD_ERROS")));
}

void TF_eDocContingenciaEPEC::NotaEmEnvio(int posicao)
{
    if (!contando_)
        return;
    const qint64 total = Q_Nota.Active() && !Q_Nota.IsEmpty() ? Q_Nota.FieldByName(QStringLiteral("QTD_TOTAL")).AsInteger() : 0;
    qtdEnvio = static_cast<int>(std::clamp<qint64>(posicao, 0, total));
    AtualizaContadores();
}

void TF_eDocContingenciaEPEC::Selecao(int modo)
{
    if (Q_Nota.Active())
        AbreLista();
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
        db::Field& sel = Q_Nota.FieldByName(QStringLiteral("SEL"));
        const int valor = modo == 0 ? 1 : modo == 1 ? 0 : (sel.AsInteger() == 1 ? 0 : 1);
        Q_Nota.Edit();
        sel.SetValue(Variant(valor));
        Q_Nota.Post();
    }
    Q_Nota.First();
}

void TF_eDocContingenciaEPEC::progresso(const QString& texto, const QColor& cor, bool negrito)
{
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    QTextCursor c(RichProgresso->document());
    c.movePosition(QTextCursor::End);
    if (!RichProgresso->document()->isEmpty())
        c.insertBlock();
    c.insertText(texto, f);
}

void TF_eDocContingenciaEPEC::habilita(bool habilitar)
{
    for (ui::SpeedButton* b : {B_Grava, B_Grava2, b_Resolver})
        b->setEnabled(habilitar);
    cxGridNFeTB->SetReadOnly(!habilitar);
    vEnviandoSefaz = !habilitar;
}

void TF_eDocContingenciaEPEC::Transmite(bool regenerar)
{
    habilita(false);
    try {
        if (!Q_Nota.Active())
            Q_Nota.Open();
        LimpaClausulaIn(kChaveSelecaoEPEC);
        LimpaClausulaIn(10);
        std::vector<double> selecionadas;
        for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next())
            if (Q_Nota.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
                selecionadas.push_back(Q_Nota.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
        Q_Nota.First();
        if (regenerar)
            for (double id : selecionadas)
                try {
                    RegeneraNFe(id);
                } catch (const Exception& e) {
                    throw Exception(QStringLiteral("Problemas ao gerar novamente os dados da NFe!\r") + e.Message());
                }
        for (double id : selecionadas) {
            InsereClausulaIn(kChaveSelecaoEPEC, Variant(id));
            InsereClausulaIn(kChaveTratadasEPEC, Variant(id));
        }
        qtdEnvio = 0;
        RichProgresso->clear();
        progresso(QStringLiteral("Aguarde o processamento em vermelho"), Qt::red, true);
        AtualizaContadores();
        contando_ = true;
        try {
            if (ResolverGerenciador)
                ResolverGerenciador();
        } catch (...) {
            contando_ = false;
            throw;
        }
        contando_ = false;
        if (LogGerenciador)
            RichProgresso->setHtml(LogGerenciador());
        progresso(QStringLiteral("Processo Concluído"), Qt::black, false);
        AbreLista();
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
    habilita(true);
    RichProgresso->setFocus();
}

void LigaGerenciadorServidor(TF_eDocContingenciaEPEC& epec, TF_eDoc& gerenciador)
{
    TF_eDoc* t = &gerenciador;
    TF_eDocContingenciaEPEC* e = &epec;
    epec.ResolverGerenciador = [t, e] {
        // Each note of the selection the manager comes to is counted on this screen.
        db::Dataset& selecao = t->Q_NFeSelecionada;
        const auto antes = selecao.AfterScroll;
        selecao.AfterScroll = [antes, e](db::Dataset& d) {
            if (antes)
                antes(d);
            if (!d.Eof())
                e->NotaEmEnvio(d.RecNo());
        };
        struct Restaura {
            db::Dataset& d;
            decltype(db::Dataset::AfterScroll) f;
            ~Restaura() { d.AfterScroll = f; }
        } restaura{selecao, antes};
        selecao.Close();
        selecao.Open();
        EnvioNFeDaTela(*t)->resolverNFeFacade(selecao);
    };
    epec.LogGerenciador = [t] {
        const auto* log = t->findChild<QTextEdit*>(QStringLiteral("RichProgresso"));
        return log ? log->toHtml() : QString();
    };
}

} // namespace torka::edoc

#include "moc_U_eDocContingenciaEPEC.cpp"
