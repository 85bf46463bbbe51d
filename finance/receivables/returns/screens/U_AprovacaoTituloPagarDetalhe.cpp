#include "finance/receivables/returns/screens/U_AprovacaoTituloPagarDetalhe.h"

#include "ui_U_AprovacaoTituloPagarDetalhe.h"

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/returns/DevolucaoMercadoria.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <memory>

namespace torka::receivables::returns {

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* owner) : forms::TF_Consult_Form(owner)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    SetCaption(QStringLiteral("Detalhes da Devolução"));
    auto* conteudo = new QWidget(this);
    Ui_TF_AprovacaoTituloPagarDetalhe tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Detalhes"), &Detalhes.DS_Detalhes)
        .DataSource(QStringLiteral("DS_Instrucao"), &Detalhes.DS_Instrucao)
        .DataSource(QStringLiteral("DS_Comissao"), &Detalhes.DS_Comissao)
        .DataSource(QStringLiteral("DS_ContaCorrente"), &Detalhes.DS_ContaCorrente)
        .Apply();
    DBText_Pedido = tela.DBText_Pedido;
    DBText_NotaFiscal = tela.DBText_NotaFiscal;
    DBText_Agente = tela.DBText_Agente;
    DBText_Titulo = tela.DBText_Titulo;
    PageControl1 = tela.PageControl1;
    TabInstrucoes = tela.TabInstrucoes;
    TabItensDevolvidos = tela.TabItensDevolvidos;
    TabContaCorrente = tela.TabContaCorrente;
    DBGrid_Instrucao = tela.DBGrid_Instrucao;
    DBGrid_Comissao = tela.DBGrid_Comissao;
    DBGrid_ContaCorrente = tela.DBGrid_ContaCorrente;

    b_detalhe->SetCaption(QStringLiteral("&Título Receber"));
    b_detalhe->SetHint(QStringLiteral("Título Receber"));
    b_detalhe->resize(110, b_detalhe->height());
    b_imprime->SetCaption(QStringLiteral("&Pedido"));
    b_imprime->SetHint(QStringLiteral("Pedido"));
    ToolBar1->Arrange();
    TituloReceber1 = PopupMenu3->Add(QStringLiteral("TituloReceber1"), QStringLiteral("Título Receber"), QKeySequence(Qt::CTRL | Qt::Key_T));
    Pedido1 = PopupMenu3->Add(QStringLiteral("Pedido1"), QStringLiteral("Pedido"), QKeySequence(Qt::CTRL | Qt::Key_P));
    TituloReceber1->OnClick = [this](QObject*) { b_detalheClick(); };
    // The "Pedido" entry has no action of its own; the button opens the order.
    b_detalhe->OnClick = [this](QObject*) { b_detalheClick(); };
    b_imprime->OnClick = [this](QObject*) { b_imprimeClick(); };
    const auto mostraDaBase = OnShow;
    OnShow = [this, mostraDaBase](QObject* sender) {
        if (mostraDaBase)
            mostraDaBase(sender);
        FormShow(sender);
    };
}

TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe()
{
    for (ui::DBGrid* g : {DBGrid_Instrucao, DBGrid_Comissao, DBGrid_ContaCorrente})
        g->SetDataSource(nullptr);
}

void TF_AprovacaoTituloPagarDetalhe::AbreTitulo(double tituloReceber)
{
    titulo_historico = false;
    Detalhes.Abre(tituloReceber);
}

void TF_AprovacaoTituloPagarDetalhe::AbreHistorico(double tituloReceber, double sequencialPedido)
{
    titulo_historico = true;
    Detalhes.AbreHistorico(tituloReceber, sequencialPedido);
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(QObject*)
{
    b_imprime->setEnabled(!titulo_historico && Detalhes.SequencialPedido() > 0);
    PageControl1->SetActivePage(TabInstrucoes);
}

void TF_AprovacaoTituloPagarDetalhe::b_detalheClick()
{
    if (!titulo_historico && ChamaTelaTituloReceber) {
        ChamaTelaTituloReceber();
        return;
    }
    MostraTituloSomenteLeitura(this, Detalhes.TituloReceber());
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick()
{
    // The return is only the holder of the order the editor shows; nothing is returned.
    DevolucaoMercadoria devolucao;
    PedidoRefaturamento pedido(devolucao);
    if (!pedido.AbreCabecalho(Detalhes.SequencialPedido())) {
        ui::MessageBox(QStringLiteral("Pedido não encontrado ou cancelado."), QStringLiteral(".:: Aviso ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    devolucao.empresa = pedido.cabecalho.codigoEmpresa;
    pedido.CarregaParametros();
    if (MostraPedido)
        MostraPedido(this, pedido);
}

} // namespace torka::receivables::returns

#include "moc_U_AprovacaoTituloPagarDetalhe.cpp"
