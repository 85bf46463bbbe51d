// The look-up lists of the bank tabs whose modality is picked from the database
// (Banrisul, Safra, Sofisa, SICOOB): the bank's modalities, services, service complements
// and TED purposes, each a query on its view of TORKA_FIN parameterised by the paying
// bank (AbreListasBanco). The tabs' look-up controls show them through the data sources.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::modalidades {

class ListasBanco {
public:
    ListasBanco();
    ListasBanco(const ListasBanco&) = delete;
    ListasBanco& operator=(const ListasBanco&) = delete;

    db::Query Q_ModalidadePagFor;
    db::Query Q_FinalidadeDocPagto;
    db::Query Q_CompTipoServicoPagto;
    db::Query Q_FinalidadeTedPagto;
    db::DataSource DS_ModalidadePagFor{&Q_ModalidadePagFor};
    db::DataSource DS_FinalidadeDocPagto{&Q_FinalidadeDocPagto};
    db::DataSource DS_CompTipoServicoPagto{&Q_CompTipoServicoPagto};
    db::DataSource DS_FinalidadeTedPagto{&Q_FinalidadeTedPagto};

    // Closes, parameterises and reopens the four lists, in this order, for the paying bank.
    void AbreListasBanco(double codigoBanco);
};

} // namespace torka::modalidades
