#include "finance/receivables/returns/screens/U_DevolucaoMercadoriaAssistente.h"

#include "ui_U_DevolucaoMercadoriaAssistente.h"

#include "core/forms/C_PesquisaGlobal.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumEdit.h"

#include <QRadioButton>
#include <QStackedWidget>

namespace torka::receivables::returns {

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(AssistenteDevolucao& assistente, QWidget* owner)
    : ui::Form(owner), assistente_(assistente)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    SetCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    auto* conteudo = new QWidget(this);
    Ui_TF_DevolucaoMercadoriaAssistente tela;
    tela.setupUi(conteudo);
    resize(conteudo->size());
    Notebook1 = tela.Notebook1;
    CurrencyEdit1 = tela.CurrencyEdit1;
    CurrencyEdit2 = tela.CurrencyEdit2;
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit2->SetDecimals(0);
    Label16 = tela.Label16;
    rbInstrucao = tela.rbInstrucao;
    for (ui::SpeedButton* b : conteudo->findChildren<ui::SpeedButton*>())
        botoes_[b->objectName()] = b;

    AssistenteDevolucao& a = assistente_;
    for (const char* cancelar : {"SpeedButton25", "SpeedButton26", "SpeedButton28", "SpeedButton29", "SpeedButton27", "SpeedButton30",
                                 "SpeedButton13", "SpeedButton31", "SpeedButton32", "SpeedButton36", "SpeedButton41", "SpeedButton44"})
        liga(cancelar, [&a] { a.Cancelar(); });
    liga("SpeedButton14", [&a] { a.AvancarMotivo(); });
    liga("SpeedButton21", [&a] { a.ManutencaoMotivos(); });
    liga("SpeedButton39", [&a] { a.AvancarAbatimento(); });
    liga("SpeedButton40", [&a] { a.VoltarAbatimento(); });
    liga("B_GerarPedido", [&a] { a.AtualizaPedidoDevolvido(); });
    liga("SpeedButton1", [&a] { a.VoltarPagina0(); });
    liga("SpeedButton2", [&a] { a.AvancarPagina0(); });
    for (const char* instrucao : {"B_Instrucao", "SpeedButton4", "SpeedButton33"})
        liga(instrucao, [&a] { a.Instrucao(); });
    liga("SpeedButton6", [&a] { a.InstrucaoIntegral(); });
    liga("SpeedButton3", [&a] { a.UltimoPagina1(); });
    liga("SpeedButton8", [&a] { a.ConcluirPagina5(); });
    for (const char* concluir : {"SpeedButton10", "SpeedButton18", "SpeedButton34"})
        liga(concluir, [&a] { a.Concluir(); });
    for (const char* voltar : {"SpeedButton5", "SpeedButton11", "SpeedButton35"})
        liga(voltar, [&a] { a.VoltarInstrucao(); });
    liga("SpeedButton7", [&a] { a.AvancarPagina2(); });
    liga("SpeedButton9", [&a] { a.VoltarPagina2(); });
    liga("SpeedButton12", [&a] { a.VoltarPagina3(); });
    liga("B_BaixaTitulo", [&a] { a.BaixaTitulo(); });
    liga("b_Pedido", [&a] { a.GerarPedido(); });
    liga("SpeedButton15", [&a] { a.AvancarPagina4(); });
    liga("SpeedButton16", [&a] { a.VoltarPagina4(); });
    liga("SpeedButton22", [&a] { a.ExportacaoProdutos(); });
    liga("b_ExpManual", [&a] { a.ExportacaoManual(); });
    liga("SpeedButton23", [&a] { a.AvancarPagina8(); });
    liga("SpeedButton24", [&a] { a.VoltarPagina8(); });
    liga("SpeedButton42", [this, &a] { a.AvancarPagina11(rbInstrucao->isChecked() ? 0 : 1); });
    liga("SpeedButton43", [&a] { a.VoltarPagina11(); });
    liga("SpeedButton20", [&a] { a.TituloReceber(); });
    liga("SpeedButton19", [&a] { a.VoltarPagina7(); });
    liga("SpeedButton37", [&a] { a.TituloPagarPagina9(); });
    CurrencyEdit1->OnExit = [this](QObject*) {
        assistente_.MotivoSaida(CurrencyEdit1->Value());
        Sincroniza();
    };
    CurrencyEdit2->OnExit = [this](QObject*) {
        assistente_.PedidoAbatimentoSaida(CurrencyEdit2->Value());
        Sincroniza();
    };
    liga("SpeedButton17", [this] { pesquisa(CurrencyEdit1, &AssistenteDevolucao::PreparaPesquisaMotivo, true); });
    liga("SpeedButton38", [this] { pesquisa(CurrencyEdit2, &AssistenteDevolucao::PreparaPesquisaPedidoAbatimento, false); });
    // F3 clicks the search beside the code; Enter in the reason runs its exit check.
    CurrencyEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            clicaSeHabilitado("SpeedButton17");
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CurrencyEdit1->OnExit(CurrencyEdit1);
    };
    CurrencyEdit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            clicaSeHabilitado("SpeedButton38");
    };
    OnShow = [this](QObject*) {
        assistente_.Mostra();
        Sincroniza();
    };
}

void TF_DevolucaoMercadoriaAssistente::liga(const char* nome, std::function<void()> acao)
{
    ui::SpeedButton* b = Botao(QString::fromLatin1(nome));
    if (!b)
        return;
    b->OnClick = [this, acao = std::move(acao)](QObject*) {
        // The page's buttons follow the model also when the handler fails.
        struct Depois {
            TF_DevolucaoMercadoriaAssistente* tela;
            ~Depois() { tela->Sincroniza(); }
        } depois{this};
        acao();
    };
}

void TF_DevolucaoMercadoriaAssistente::clicaSeHabilitado(const char* nome)
{
    if (ui::SpeedButton* b = Botao(QString::fromLatin1(nome)); b && b->isEnabled() && b->isVisible())
        b->Click();
}

// The chosen code goes into the field and the field's exit check runs, as if typed.
void TF_DevolucaoMercadoriaAssistente::pesquisa(ui::NumEdit* campo, void (AssistenteDevolucao::*prepara)(db::Query&) const,
                                                bool porTexto)
{
    forms::TF_PesquisaGlobal dialogo(this);
    (assistente_.*prepara)(dialogo.Query);
    dialogo.ResultField = 1;
    dialogo.WordSearch = porTexto;
    const Variant escolhido = dialogo.Open();
    if (escolhido.isNull())
        return;
    campo->SetValue(escolhido.AsFloat());
    campo->OnExit(campo);
}

ui::SpeedButton* TF_DevolucaoMercadoriaAssistente::Botao(const QString& nome) const
{
    auto it = botoes_.find(nome);
    return it == botoes_.end() ? nullptr : it->second;
}

void TF_DevolucaoMercadoriaAssistente::Sincroniza()
{
    Notebook1->setCurrentIndex(assistente_.Pagina());
    for (auto& [nome, botao] : botoes_) {
        const BotaoAssistente& estado = assistente_.Botao(nome);
        if (!estado.caption.isEmpty())
            botao->SetCaption(estado.caption);
        botao->setEnabled(estado.enabled);
        botao->setVisible(estado.visible);
    }
    Label16->setText(assistente_.Motivo());
    if (assistente_.Fechado())
        Close();
}

} // namespace torka::receivables::returns

#include "moc_U_DevolucaoMercadoriaAssistente.cpp"
