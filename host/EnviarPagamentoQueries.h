// The queries of the host's sending screen `TF_Enviar_Pagamento_Banco`, apart
// from its widgets: the batches (`Q_Pagamento`), the paying account's
// parameters (`Q_Parametro`), the items (`Q_Arquivo` from `SQLArquivo`), the
// daily file sequence (`Q_Remessa`) and the CNAB 240 batches (`Q_Lote`). The
// screen and the display-free payment job both hand this to the library.
#pragma once

#include "platform/host_forms/PaymentScreens.h"
#include "platform/db/Query.h"

#include <QString>

namespace torka::host {

// The export suffix of a bank's payment file ("brasil", "bradesco", ...) by
// the bank's code and its payment-file layout: a bank without a writer of its
// own goes to the generic FEBRABAN CNAB 240 file.
QString PaymentExportOf(int bank, const QString& leiaute);
// Whether the writer of the export (its full name or its suffix) writes the
// files of a batch of this bank and layout.
bool WriterTakesBatch(const QString& exportName, int bank, const QString& leiaute);
// The menu text of a payment writer ("Itaú"), by the export's full name or suffix.
QString PaymentWriterCaption(const QString& exportName);

class EnviarPagamentoQueries : public payments::SendingScreen {
public:
    // The queries run on the database of this alias (the host's own).
    explicit EnviarPagamentoQueries(const QString& databaseName);

    // The statement texts, the host's own SQL.
    static QString sqlPagamento();
    static QString sqlParametro();
    static QString sqlArquivo();
    static QString sqlRemessa();
    static QString sqlLote();

    // Opens the batches of a state ("A" approved) and moves to the batch; false when it is not there.
    bool SelectBatch(const QString& situacao, double sequencialPagamento);
    // Opens `Q_Parametro` on the current batch's account; a non-empty folder
    // replaces the account's folder of the files.
    void OpenParametro(const QString& folder = {});
    // Raises, naming the batch, its bank and layout, when the current batch of
    // `Q_Pagamento` is not one the writer of the export writes: a file in one
    // bank's layout is never written for another bank's account.
    void CheckBatchWriter(const QString& exportName);

    db::Query& Q_Pagamento() override { return pagamento_; }
    db::Query& Q_Parametro() override { return parametro_; }
    db::Query& Q_Arquivo() override { return arquivo_; }
    db::Query& Q_Remessa() override { return remessa_; }
    db::Query& Q_Lote() override { return lote_; }
    QString SQLArquivo() const override { return sqlArquivo(); }

private:
    db::Query pagamento_, parametro_, arquivo_, remessa_, lote_;
};

} // namespace torka::host
