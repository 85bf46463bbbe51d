// TF_ImprimeDocumento ("Impressão de Documentos"): picks a template the user's document group
// may use, builds the parameter pane from its rows, and views or prints it: a report template
// through the report engine, a DOCX or ODT template as one filled document per record, opened
// by the desktop (view) or printed through LibreOffice headless (print). The e-document
// managers print a template without showing the screen (ImprimeDocumentoSemTela).
#pragma once

#include "core/reports/C_Print_Form5.h"
#include "edoc/frame/modelos/ModelosDocumento.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QGroupBox;

namespace Ui {
class TF_ImprimeDocumento;
}

namespace torka::edoc {

// How filled documents reach a printer: LibreOffice headless when installed.
struct ImpressoraDocumentos {
    // Whether the documents can be printed here; false: the message is shown instead.
    std::function<bool()> disponivel;
    // Prints one document on the printer (empty: the default one), copies times; raises on failure.
    std::function<void(const QString& arquivo, const QString& impressora, int copias)> imprime;
    // Jobs still in the printer's queue.
    std::function<int(const QString& impressora)> trabalhosNaFila;
    // Waits that many milliseconds.
    std::function<void(int ms)> espera;
};
ImpressoraDocumentos ImpressoraDoSistema();

// The longest wait for a printer's queue to empty after a print: Impressao/EsperaSpoolerSegundos
// of the installation settings, 60 seconds when unset.
int EsperaMaximaSpoolerMs();
// After a print: 500 ms, then 500 ms more while the queue holds a job, at most that longest wait.
void EsperaSpooler(const ImpressoraDocumentos& impressora, const QString& fila);

class TF_ImprimeDocumento : public reports::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget* owner = nullptr);
    ~TF_ImprimeDocumento() override;

    void btnDocumentoClick();
    void edtDocumentoExit();
    void B_VisualizaClick(QObject* Sender);
    // Without showing the screen: the template's pane filled from Params (by control name), then
    // the print (or view) path as if Sender had been clicked.
    void ImprimeDocumentoSemTela(double ID, const QHash<QString, QString>& Params, QObject* Sender);
    void VisualizaDocumentoSemTela(double ID, const QHash<QString, QString>& Params, QObject* Sender);

    // The pane's values by parameter name.
    ValoresParametros valoresDoPainel() const;
    // What a lookup statement's ":" + control name parameters are bound to: each pane control's
    // value (an edit's text, a list's first line, a date edit's date), never spliced in.
    QList<QPair<QString, Variant>> valoresDaPesquisa() const;
    // The files the last office view or print filled.
    const QStringList& DocumentosGerados() const { return documentos_; }

    QLineEdit* edtDocumento = nullptr;
    QLabel* lblDocumento = nullptr;
    QGroupBox* gbParametros = nullptr;
    ImpressoraDocumentos impressora = ImpressoraDoSistema();

private:
    // The description of the typed template when it belongs to one of the user's document groups.
    std::optional<QString> modeloDoUsuario(const QString& texto) const;
    void limpaPainel();
    void montarParametros();
    void pesquisaParametro(const ParametroModelo& p);
    void descricaoParametro(const ParametroModelo& p);
    void executa(bool imprimir);
    void caminhoRelatorio(const ModeloDocumento& modelo, bool imprimir);
    void caminhoOffice(const ModeloDocumento& modelo, bool imprimir);
    void preencheParametros(const QHash<QString, QString>& params);
    void esperaSpooler(const QString& impressora);

    std::unique_ptr<Ui::TF_ImprimeDocumento> tela;
    QString AntigoDocumento;
    std::vector<ParametroModelo> parametros_;
    QStringList documentos_;
    QString DiretorioTemp;
    bool documentosAbertos_ = false;
};

} // namespace torka::edoc
