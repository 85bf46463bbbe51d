// The expedition file of an invoice in its client's layout: the items the expedition
// scanners read, one line (or JSON object) per item with the layout's fields in order and
// format, written in the private temporary folder, queued as the attachment of one e-mail
// (notification process 7) per invoicing address of the client, and deleted. Every failure
// is a red line of the manager's log; nothing is raised to the calling flow.
#pragma once

#include "platform/db/Dataset.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace torka::db {
class Query;
}

namespace torka::edoc::expedicao {

// The file kind of an export layout (FORMATO of TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC, trimmed); empty
// for a layout that does not exist. Both managers' expedition files ask it here.
QString formatoLayoutExportacao(double idLayout);

// A field of the layout: the data view's column, its display name and its format.
struct CampoLayout {
    QString campo, descricao, formato;
};

class ArquivoExpedicao {
public:
    // The manager screen's log (exibirLog).
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    // numero_pedido of the romaneio list's current row, for "<NUMERO_PEDIDO>" of the mail text.
    std::function<QString()> numeroPedido;
    // 1 once an invoice had expedition data; back to 0 by each failure of the file.
    int FcontrolaExibicaoMSGExpedicao = 0;
    // Whether the last notification found the company's expedition mail text.
    bool vExisteAutoTexto = false;
    // The field being formatted: its position from 1, " - " and its name.
    QString campoAtual;

    // Where the kit manager's file differs: the columns a layout field may name (by default
    // the offered fields of V_EXP_EXPEDICAO_CAMPOS_DISP), the sender of one file to one address
    // (by default notificarArquivoExpedicao), a client without address clearing the export
    // flag, and the format failure quoting the error's text.
    std::function<QSet<QString>()> colunasPermitidas;
    std::function<bool(const QString& arquivo, const QString& email, double codigoEmpresa, const QString& numeroDocumento,
                       const QString& idNotaFiscal)>
        enviarArquivo;
    bool semEnderecoZeraControle = false;
    bool falhaComTextoDoErro = false;
    // A null number is formatted as 0 (the kit manager's rule); otherwise it gives nothing.
    bool numeroNuloComoZero = false;

    // The layout's fields (CAMPO, DESCRICAO, FORMATO) in their order: Q_LayoutArquivoCampos.
    static void abrirCamposLayout(db::Query& Q_LayoutArquivoCampos, double idLayout);
    void gerarArquivoLayoutExpedicao(db::Dataset& Q_LayoutArquivoCampos, const QString& numeroDocumento, double codigoEmpresa,
                                     const QString& nomeDestinatario, double idLayout, double idNotaFiscal, double idEntidadeDest);
    // Writes the rows of the data query (columns in the layout's order) as a file of the kind.
    void escreverArquivoLayout(db::Dataset& dados, const QString& tipo, const std::vector<CampoLayout>& campos,
                               const QString& arquivo);
    // Queues the file to the address; false (and a red line) when it could not be queued.
    bool notificarArquivoExpedicao(const QString& arquivo, const QString& email, double codigoEmpresa,
                                   const QString& numeroDocumento, const QString& idNotaFiscal);
    // Removes the retained ICMS-ST controls of the outgoing note.
    static void excluirControleICMSSTRetido(double notaSaida);
    // The file's name: the private temporary folder, "EXPEDICAO_NF", the number's digits, the kind's extension.
    static QString nomeArquivo(const QString& numeroDocumento, const QString& tipo);

private:
    void log(const QString& texto, const QColor& cor = QColor(Qt::red)) const;
};

} // namespace torka::edoc::expedicao
