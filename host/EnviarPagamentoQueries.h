// The queries of the host's sending screen `TF_Enviar_Pagamento_Banco`, apart
// from its widgets: the batches (`Q_Pagamento`), the paying account's
// parameters (`Q_Parametro`), the items (`Q_Arquivo` from `SQLArquivo`), the
// daily file sequence (`Q_Remessa`) and the CNAB 240 batches (`Q_Lote`). The
// screen and the display-free payment job both hand this to the library.
#pragma once

#include "finance/payment_files/PaymentScreens.h"
#include "platform/db/Query.h"

#include <QString>

namespace torka::host {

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
