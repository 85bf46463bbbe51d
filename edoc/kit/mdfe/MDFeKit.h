// The MDF-e road of the kit-mode manager: each selected manifest claimed ("D" to "P" only
// while still "D"), written as TX2 (the server-mode builder's, one rule for both screens),
// converted, signed and sent synchronously by the screen's MDF-e component, its reply read into
// its state, protocol and authorised XML; the resolve by consult; the cancellation and the
// closing events, the driver added through the e-document server, the XML export and the
// DAMDFE mail to the recipients' 'FA' addresses, and the checks of each action.
//
// What belongs to the screen (its log pane, dialogs, mode list, grid and selection) comes in
// through TelaMDFeKit, so the road runs the same behind the screen and in a test.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/mdfe/EnvioMDFe.h"
#include "edoc/server/mdfe/TX2MDFe.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/TspdCTe.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <memory>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

struct TelaMDFeKit {
    std::function<void(const QString& texto, const QColor& cor)> log;
    std::function<void()> limparLog;
    std::function<void(const QString& texto)> aviso;      // warning dialog
    std::function<void(const QString& texto)> erro;       // error dialog
    std::function<bool(const QString& texto)> confirma;   // Yes / No
    std::function<int()> itemModo;                        // comboModo's item (1 contingency)
    std::function<QString()> motivoContingencia;
    // The NUMERO_MDFE of the list's rows as the grid shows them.
    std::function<QStringList()> ordemGrade;
    // The marked rows under key 1 of TORKA.CLAUSULA_IN, read into the selection query.
    std::function<db::Query&()> selecionar;
    // The list reopened, a transaction the action left open rolled back, the rows marked again.
    std::function<void(db::Dataset& selecao)> reabrir;
    std::function<void(bool habilitar)> habilitarBotoes;
    // Raises the error a reply reports (the screen's validaException).
    std::function<void(const QString& retorno)> validaException;
    // The cancellation dialog: false when the user did not confirm; the justification typed.
    std::function<bool(QString& justificativa)> dialogoCancelamento;
};

// Q_MDFeSelecionado: the manifests under key 1 of TORKA.CLAUSULA_IN with what the actions read
// of them (state, key, protocol, the authorisation as the event's date, the stored XML).
void abrirSelecaoMDFeKit(db::Query& q);

// True when a manifest that lists the note (idCTe 0) or the CT-e (idNotaFiscal 0) is neither
// typing nor cancelled (the first such manifest decides).
bool documentoVinculadoMDFe(double idCTe, double idNotaFiscal);

class MDFeKit {
public:
    MDFeKit(edoc_kit::TspdMDFe& spd, ClienteManager& cliente, TelaMDFeKit tela);
    ~MDFeKit();

    // The TX2's validity dates, database date and sealed CSRT (the database's unless a test
    // gives its own), and a test's stopping point ("mdfe-reservada" after a claim).
    std::function<ContextoTX2MDFe()> contexto;
    std::function<void(const char* ponto)> pontoDeTeste;

    // ---- Send, resolve, states ----
    TFormaEmissao formaEmissaoMDFe() const;
    bool verificaSelecaoEnvioMDFe(db::Dataset& selecao, QChar operacao);
    void enviarMDFe(db::Dataset& selecao);
    TRetornoManager enviarLoteMDFe(db::Dataset& selecao);
    void gravarFormaEmissaoMDFe(TMDFe& mdfe);
    void gravarXmlMDFe(int idMDFe, const QStringList& xml);
    void aplicarSituacaoMDFe(const TRetornoManager& r, bool resolvendo);
    void setarSituacaoMDFeCancelado(double id_mdfe, const QString& chave_acesso, const QString& xmlCancelamento,
                                    const QString& dataCancelamento);
    void exibirRetornoMDFe(const TRetornoManager& r);
    TRetornoManager consultarMDFe(const QString& chave, double idMDFe);
    void resolverLoteMDFe(db::Dataset& selecao);
    TRetornoManager resolverMDFe(int idMDFe, const QString& chave);

    // ---- Checks of the actions, each from the selection's current row to its end ----
    bool verificaSelecaoExportaXMLMDFe(db::Dataset& selecao);
    bool verificaSelecaoReenviarEmailMDFe(db::Dataset& selecao, bool enviandoAposAutorizacao);
    bool verificaSelecaoCancelamentoMDFe(db::Dataset& selecao);
    bool verificaSelecaoObservacoesMDFe(db::Dataset& selecao);

    // ---- Events ----
    void gerenciaCancelamentoMDFe(db::Dataset& selecao);
    void cancelarMDFe(double idMDFe, const QString& justificativa);
    QString validaRetornoCancelamentoMDFe(const QString& protocolo, const QString& codigo, const QString& mensagem,
                                          const QString& justificativa, double idMDFe, const QString& dataCancelamento);
    void encerrarFacade();
    void encerrarLoteMDFe(db::Dataset& selecao);
    void processarEncerramentoMDFe(double idMDFe);
    void inserirCondutorMDFe(const Variant& codigo);

    // ---- Files and mail ----
    // The XML saved as caminho + "/" + chave + ".xml"; raises "Problemas ao exportar XML!\r" + error.
    void exportarXmlMDFe(const QString& chave, const QString& caminho, const QString& xml);
    void gerenciaReenvioEmailsMDFe(db::Dataset& selecao, bool enviandoAposAutorizacao);
    void enviarEmailMDFe(const QString& chave, int idMDFe, bool comLog, const QStringList& xml, int codigoEmpresa,
                         const QString& numero);

    QString mensagemCancelamento;  // the authority's message of the last cancellation

private:
    void log(const QString& texto, const QColor& cor = Qt::black) const;
    void ponto(const char* nome) const;
    QString estadosFora(db::Dataset& selecao, const std::function<bool(const QString&)>& ofende, int& linhas) const;

    edoc_kit::TspdMDFe& spd_;
    ClienteManager& cliente_;
    TelaMDFeKit tela_;
    // The server-mode road's result line, one for both screens.
    std::unique_ptr<EnvioMDFe> linhaResultado_;
};

} // namespace torka::edoc
