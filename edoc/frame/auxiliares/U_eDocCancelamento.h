// TF_eDocCancelamento ("Cancelamento"): the reason dialog of the server-mode manager's
// cancellations. It asks for the justification and, for load invoices (the manager's romaneio
// page shown), why the sale is undone: "Desistência da Venda" (the goods came back through a
// closed physical receipt) or "Novo Faturamento" (what was shipped under the note's order is
// first transferred to the destination order). It works on the manager's selected notes and
// never writes the database; it hands its results to the manager (dadosCancelamento) on "&OK"
// and on "&Sair". The transfers are those of TF_ExportacaoProdutosExpedidos.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/values/Variant.h"

#include "platform/db/DataSource.h"

#include <QHash>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Ui {
class TF_eDocCancelamento;
}

namespace torka::db {
class Dataset;
}
namespace torka::forms {
struct PedidoPesquisa;
}
namespace torka::ui {
class DBGrid;
class Memo;
}

namespace torka::edoc {

// The expedition transfer of the note's order to the destination order, and its undo.
class TransferenciaExpedicao {
public:
    virtual ~TransferenciaExpedicao() = default;
    // Whether every shipped item of the origin reached the destination.
    virtual bool transferir(double origem, double destino) = 0;
    // False when items of the transfer remain.
    virtual bool desfazer(double origem, double destino) = 0;
};
// The transfer through the screen TF_ExportacaoProdutosExpedidos, created for each use.
std::unique_ptr<TransferenciaExpedicao> TransferenciaPelaTela(QWidget* owner);

class TF_eDocCancelamento : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    // justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
    // cancelamento_nota: the manager's dadosCancelamento.
    using DadosCancelamento = std::function<void(const QString&, const QString&, int, int, int, bool)>;

    // notas: the manager's Q_NFeSelecionada; utilizaNFe: UTILIZA_NFE of its sales parameters;
    // romaneioVisivel: its romaneio page's tab is shown.
    TF_eDocCancelamento(QWidget* owner, db::Dataset* notas, bool romaneioVisivel, std::function<int()> utilizaNFe,
                        DadosCancelamento dadosCancelamento);
    ~TF_eDocCancelamento() override;

    int imprime = 0;
    void validaReimpressao(const QString&) {}
    // False (with the error box) for a justification shorter than 15 characters.
    bool validaJustificativa(const QString& justificativa);
    // The receipt typed for the single note: closed, of the note's company and invoice.
    bool ValidarRecepcaoFisica();

    void FormShowCancelamento();
    void btnOKClick();
    virtual void btnSairClick();
    void rdbDesistenciaVendaClick();
    void rdbNovoFaturamentoClick();
    void btnTranferenciaExpedicaoClick();
    // Undoes a transfer made and not confirmed; false when it failed.
    bool desfazerTransferencias();
    // The destination order typed for the single note: approved, on a load, not shipped, without
    // grouped or composed items; a refusal warns and aborts silently.
    bool ValidaPedidoDestino();
    // False (with its warning) for a destination equal to the origin or, when new, already shipped.
    bool ValidaPedido(double vOldDestino, double vDestino, double vOrigem);
    void edtPedidoDestinoExit();
    void spBtnPesquisaRecepFisicaClick();
    void spBtnPesquisaPedidoDestinoClick();

    // The grid of several notes with scanner items (U_eDocCancelamentoGrade.cpp): whether it is
    // in use, the current row's transfer, its two searches and Enter in the reason's column.
    bool gradeEmUso() const;
    void transferirLinha();
    void pesquisarNaGrade(int coluna);
    void gradeKeyDown(int& key);

    std::unique_ptr<TransferenciaExpedicao> transferencia;
    // The searches (TF_PesquisaGlobal5 unless a caller gives another): the chosen first column.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisar;

    bool vNotaFaturamento = false, vExigeRecepcaoFisicaDesistencia = false, vRecepcaoAutomatica = false;
    bool vExistePedidoItensLeitor = false, vVariosDocumentosComLeitor = false, vConfirma = false;
    int vQtdNfeSelecComLeitor = 0;
    double oldPedido = 0, newPedido = 0;
    QString vMotivoCancelamento = QStringLiteral("D");
    int vRecepcaoFisica = 0, vPedidoDestino = 0;

    ui::Memo* MemoJustificativaCancelamento = nullptr;
    QFrame *pnlMotivoCancelamento = nullptr, *pnlRecepcaoFisica = nullptr, *pnlPedidoDestino = nullptr,
           *pnlRealizouTransferencia = nullptr;
    QRadioButton *rdbDesistenciaVenda = nullptr, *rdbNovoFaturamento = nullptr;
    QLineEdit *edtRecepcaoFisica = nullptr, *edtPedidoDestino = nullptr;
    QPushButton* btnTranferenciaExpedicao = nullptr;
    QToolButton *spBtnPesquisaRecepFisica = nullptr, *spBtnPesquisaPedidoDestino = nullptr;
    QFrame* pnlDocumentosItensLeitor = nullptr;
    ui::DBGrid* cxGrid2Level1NotasFat = nullptr;
    QCheckBox* ckbRealizaTransferencia = nullptr;
    ui::SpeedButton* btnOK = nullptr;

protected:
    // The notes listed again in full (the show filters them to those with scanner items).
    void removerFiltro();
    void coletarResultados();
    DadosCancelamento dados_;

private:
    void configurarGrade();
    void configurarColunasGrade();
    bool desfazerTransferenciasGrade();
    void limparDestinoGrade();
    void configurarPaineis();
    void configurarMotivo();
    double pedidoDaNota() const;
    bool verificarNotas();

    db::Dataset* notas_;
    bool romaneioVisivel_;
    db::DataSource dsNotas_;
    // The destination each row's expedition went to, by note.
    QHash<double, double> transferidoGrade_;
    std::function<int()> utilizaNFe_;
    std::unique_ptr<Ui::TF_eDocCancelamento> tela;
};

} // namespace torka::edoc
