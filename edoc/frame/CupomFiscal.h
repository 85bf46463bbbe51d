// What the point-of-sale coupons' two roads share: the NFC-e (and the NF-e issued from a
// coupon) through the e-document server, and the CF-e through the SAT server.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::edoc {

// Which connection reads a coupon: the main one, "Data_Base" (tcBDE), or the coupon
// connection (tcDBE).
enum class TTipoConexao { tcBDE, tcDBE };
// The kind of document a coupon is sent as.
enum class TTipoEnvio { teNFCE, TeNFE, TeCFE };

// A coupon being sent: its id, its kind, the TX2 lines built for it and what came back.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;
    QString chave_acesso, situacao, descricao_situacao;
    TTipoEnvio TipoEnvio = TTipoEnvio::teNFCE;
};

} // namespace torka::edoc
