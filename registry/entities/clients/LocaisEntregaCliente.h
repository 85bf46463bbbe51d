// The delivery places of a client (TORKA_FIN.LOCAL_ENTREGA by CODIGO_CLIENTE), written inside
// the entity editor's transaction; the web-map address of a place; the receiving hours the
// clients use.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace torka::registry {

// The web-map search of a place: the endpoint's path "/maps/search/" with "api=1" and the
// query latitude,longitude as stored, each encoded as a URL's query value. None when either
// coordinate is blank.
std::optional<QUrl> EnderecoMapa(const QUrl& endpoint, const QString& latitude, const QString& longitude);
// "Atenção! Os campos Latitude e Longitude precisam estar informados ..."
QString MensagemSemCoordenadas();

// The distinct non-empty receiving hours of every client, in order; one empty choice when
// no client has one.
QStringList HorariosRecebimento();

class LocaisEntregaCliente {
public:
    LocaisEntregaCliente();

    // Opens the client's places; a new one takes the client code, the next key and that key
    // as its CODIGO_LOCAL.
    void Abre(double codigoCliente);
    // Writes the posted rows (a pending one posted first).
    void Grava();
    // Re-opens the places on the row of the client and place, else on the last row.
    void AtualizaGridLocalEntrega(double codigoCliente, double codigoLocal);

    db::Query qryLocalEntrega;
    db::DataSource dsLocalEntrega{&qryLocalEntrega};
    db::UpdateSQL Upd_LocalEntrega;

private:
    double codigoCliente_ = 0;
};

} // namespace torka::registry
