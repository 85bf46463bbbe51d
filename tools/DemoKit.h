// The demo company's e-document manager in kit mode: MENSAGEIRO "N" and a test A1 certificate
// made when the demo is made (a new key each time, self-signed, for one year) beside the
// database, its password random and sealed in TORKA_NFE.PARAMETROS. No authority accepts it: the
// demo converts, signs, validates and prints through the kit, and every send stops at the
// authority with its reason.
#pragma once

#include <QDateTime>
#include <QString>

namespace torka::db {
class EngineSession;
}

namespace torka::demo {

struct KitDemo {
    QString certificado;  // the PKCS#12 file
    QDateTime vencimento;
};

// Writes the certificate into folder (the owner's alone) and sets company 1 to the kit.
KitDemo configureKitMode(db::EngineSession& session, const QString& folder);

} // namespace torka::demo
