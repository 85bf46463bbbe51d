// The shipment file ("Expedição") of a note in its client's layout, from the kit manager: the
// layout's file type, the text types written by the export writer, JSON and CSV, the value
// formats the database applies, and the mail of the file to every invoicing address of the
// client. The writer and the formats are the server-mode manager's (edoc/server/faturamento),
// which follow the same rules; here are the kit screen's entry points and what differs: the
// data columns a layout may name are those of V_DADOS_LAYOUT_ARQUIVO_EXP_REC, a client
// without address clears the export flag, and a format failure quotes the error.
#pragma once

#include "edoc/server/faturamento/ArquivoExpedicao.h"
#include "platform/values/Variant.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc::expedicao {

// The layout's file type letter ("F", "P", "T", "I", "J", "E"); empty for an unknown layout.
QString formatoLayoutArquivo(double IdLayout);
// Writes the rows of Dados in the text type Formato ("F", "P", "T" or "I"; any other an empty
// file), with the field formats of the layout by position; a column is named by `nomes` when
// given, else by its field name (the layout field's DESCRICAO).
void gerarArquivoLayoutTexto(db::Dataset& Dados, const QString& Formato, double IdLayout, const QString& NomeArquivo,
                             const QStringList& nomes = {});
// The value (a blank when empty) padded with blanks or cut to the length of Formato.
void completarComBrancos(const QString& Formato, const Variant& Valor, QString& Resultado);
// The number laid into the mask, without leading blanks; "," in the mask is the decimal mark.
QString formatarNumeroSQL(double Valor, const QString& Mascara);
// A "DD/MM/YYYY HH24:MI:SS" text written with the mask.
QString formatarDataSQL(const QString& Valor, const QString& Mascara);
// The columns of the shipment data view.
QSet<QString> colunasDadosExpedicao();

class ExportacaoKit {
public:
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    // numero_pedido of the romaneio list's current row ("<NUMERO_PEDIDO>" of the mail).
    std::function<QString()> numeroPedido;
    // The expedition mail of one file to one address; the queued notification with the file
    // attached unless another sender is connected.
    std::function<bool(const QString& arquivo, const QString& email, double codigoEmpresa, const QString& numeroDocumento,
                       const QString& idNotaFiscal)>
        enviarEmailExpedicao;
    // 1 when a file was produced for the note, 0 after a failure or a missing address.
    int FcontrolaExibicaoMSGExpedicao = 0;

    // Campos: the layout's fields in order (CAMPO, DESCRICAO, FORMATO).
    void enviarArquivoExpedicao(db::Dataset& Campos, const QString& NumeroDocumento, double CodigoEmpresa,
                                const QString& NomeDestinatario, double IdLayout, double IdNotaFiscal, double IdEntidadeDestinatario);
};

} // namespace torka::edoc::expedicao
