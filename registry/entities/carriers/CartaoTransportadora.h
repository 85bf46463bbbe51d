// The carrier's freight-payment card on the service (ComunicacaoPamCard.h), without screen:
// "Consultar" looks the card up and stores its status in the carrier row; "Incluir Cartão"
// registers the card with its bearer. Both need the integration console's API row "PAMCARD"
// with its resource "FINDCARD" and write one TORKA_MAT.INTEGRACAO_LOG row per call.
//
// The log row keeps the request and the reply without the bearer's secrets: the card number
// shows only its last four digits, and the bearer's CPF, RG, date of birth and phones are
// blanked. Its key is the company's CNPJ as text. A reply with an error code is shown as an
// error and leaves the carrier's status as it was.
#pragma once

#include "registry/entities/carriers/CadastroTransportadora.h"
#include "registry/entities/carriers/ComunicacaoPamCard.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <optional>
#include <vector>

namespace torka::registry {

// The card page's three look-up lists, every row of their views: the card types
// (TORKA_FIS.V_TIPO_CARTAO by CODIGO), the bearer's mobile operators
// (TORKA_VEN.V_OPERADORA_CELULAR by ID) and the kinds of ownership of the bearer's home
// (TORKA_FIS.V_TIPO_PROPRIEDADE by ID), each shown by its DESCRICAO. The look-ups are not bound
// to the carrier row: the chosen key is copied into its column.
struct ListasCartao {
    ListasCartao();
    // Each list: the carrier column it fills (TIPO_CARTAO, OPERADORA_CELULAR, TIPO_PROPRIEDADE),
    // its key column, its query and data source.
    struct Lista {
        const char* coluna;
        const char* chave;
        db::Query* consulta;
        db::DataSource* fonte;
    };
    std::vector<Lista> Listas();

    db::Query Q_TipoCartao;
    db::Query Q_Operadora;
    db::Query Q_TipoPropriedade;
    db::DataSource DS_TipoCartao{&Q_TipoCartao};
    db::DataSource DS_Operadora{&Q_Operadora};
    db::DataSource DS_TipoPropriedade{&Q_TipoPropriedade};
};

class CartaoTransportadora {
public:
    explicit CartaoTransportadora(CadastroTransportadora& transportadora);

    // The outcome of a button: the text to show and how (TipoMensagem::Informacao is the plain
    // message of a result; Erro an error reply; Aviso a refusal before anything was sent).
    Recusa Consulta();
    Recusa IncluiCartao();

    // The registration's items for the entity, from its stored rows; none when the carrier
    // row has no RNTRC.
    std::optional<pamcard::ARFields> ItensInclusao() const;
    // A request's or reply's pair as the log keeps it.
    static QString ValorNoLog(const QString& chave, const QString& valor);

private:
    std::optional<Recusa> recurso(int& idRecurso) const;
    void registraLog(int idRecurso, bool comHora, const char* identificador, const QString& situacao,
                     const pamcard::ItensPedido& envio, const pamcard::TReturnPamCard& retorno) const;

    CadastroTransportadora& transportadora_;
};

} // namespace torka::registry
