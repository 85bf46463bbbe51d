// The kit-mode manager's document buttons bound to the screen: the three mark buttons over the
// active tab's list (the load's list asks whether to mark only its first 50 notes), the NFS-e
// tab's send and resolve through the server, and "Imprime", "Preview", "Exporta XML", "Reenvia
// Email", "Cancela" and "Inutiliza" through the facades, with the screen's lists, log, dialogs
// and kit components.
//
// The steps that other parts of the screen provide are the public hooks of `gerenciadores` and
// `facades` (the cancellations, the MDF-e's runs, boletos, insurance, monitoring, conference
// reports of `impressao`); each logs that it is not connected until it is given.
#pragma once

#include "edoc/frame/auxiliares/DocumentoRecebido.h"
#include "edoc/kit/facades/FacadesKit.h"
#include "edoc/kit/facades/GerenciadoresKit.h"
#include "edoc/kit/facades/ImpressaoKit.h"
#include "edoc/kit/nfse/NFSeKit.h"
#include "edoc/server/SelecaoEdoc.h"

#include "edoc/kit/VerificacoesSelecao.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Ui {
class TF_eDoc_Nativo;
}

namespace torka::db {
class Dataset;
class Query;
} // namespace torka::db

namespace torka::edoc_kit {
class TspdCTe;
class TspdMDFe;
class TspdNFCe;
class TspdNFe;
} // namespace torka::edoc_kit

namespace torka::edoc {

class ClienteManager;
struct EstadoCancelamentoKit;
struct ParametrosManager;

// What the buttons read and change of the kit screen: the screen (owner of the dialogs) and its
// widgets, its client and settings, its kit components, lists, cancellation state and facts,
// and its routines.
struct TelaAcoesNativo {
    QWidget* janela = nullptr;
    Ui::TF_eDoc_Nativo* u = nullptr;
    ClienteManager* cliente = nullptr;
    const ParametrosManager* parametros = nullptr;
    edoc_kit::TspdNFe* spdNFe = nullptr;
    edoc_kit::TspdCTe* spdCTe = nullptr;
    edoc_kit::TspdMDFe* spdMDFe = nullptr;
    // The coupon's component, made when a coupon is managed.
    const std::unique_ptr<edoc_kit::TspdNFCe>* spdNFCe = nullptr;
    db::Query *Q_NFe = nullptr, *Q_Romaneio = nullptr, *Q_OrdemCompra = nullptr, *Q_Cte = nullptr, *Q_Viagem = nullptr;
    db::Query *Q_MDFe = nullptr, *Q_NFSe = nullptr, *Q_NotasDestinadas = nullptr, *Q_NFeSelecionada = nullptr;
    db::Query* Q_ParametrosVendas = nullptr;
    EstadoCancelamentoKit* cancelamento = nullptr;
    const QString *vIdentificador = nullptr, *FNomeImpressora = nullptr, *Caminho_RTM = nullptr;
    const bool *FIs_NFCe = nullptr, *utilizaSistemaMonitoramento = nullptr;
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    std::function<void(const QString& retorno)> validaException;
    std::function<void(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                       int sequencial_pedido_destino, bool cancelamento_nota)>
        dadosCancelamento;
    std::function<db::Query*()> selecionarNFe, selecionarCTe, selecionarMDFe;
    std::function<AvisoSelecao()> avisoSelecao;
    std::function<bool(db::Dataset& selecao)> verificaSelecaoCancelamento, verificaSelecaoCancelamentoCTe;
    std::function<bool(const QString& operacao)> verificaSelecaoEnvio;
    std::function<bool()> abaCTeAtiva, abaMDFeAtiva;
    // The screen services' switch of the action and document buttons.
    std::function<void(bool habilitar, bool manterDocumentos)> habilitarBotoes;
    std::function<void()> enviarEmailsRomaneio;
};

class AcoesNativo {
    // First: the hooks below are made from it.
    TelaAcoesNativo tela_;

public:
    explicit AcoesNativo(TelaAcoesNativo tela);

    NFSeKit nfse;
    ImpressaoKit impressao;
    GerenciadoresKit gerenciadores;
    // The received document's print, preview and export (the DANFE or DACTE drawn by the kit
    // from the stored XML, without the company's logo).
    GerenciaDocumentoRecebido recebido;
    std::unique_ptr<FacadesKit> facades;
    // The load's list is marked 50 notes at most when the user says so.
    static constexpr int kLimiteNotasRomaneio = 50;

    TipoAba tipoAba() const;
    // Marks, clears or inverts the marks of the active tab's list.
    void marcar(Marcacao marcacao);
    // The marked NFS-e of the tab under key 1, as the selection query.
    db::Query* selecionarNFSe();
    // The facts of the company of the listed documents the runs read (NFS-e settings, the
    // user's printers, the DANFE layout, the NFC-e component); each button reads them anew.
    void prepararNFSe();
    // The action buttons (btnEnvia ... btnComprovante); the document buttons stay enabled when
    // manterDocumentos.
    void habilitarBotoes(bool habilitar, bool manterDocumentos = false);

    void btnReenviaClick();
    void btnInutilizaClick();
    // Send (envio) or resolve of the NFS-e tab's marked invoices, the page dispatch's NFS-e step.
    void enviarNFSe(bool envio);

private:
    db::Query* listaAtiva();
    void ligarDocumentoRecebido();
    bool cancelamentoConfirmado_ = false;  // the last cancellation dialog's answer
};

} // namespace torka::edoc
