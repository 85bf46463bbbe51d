// The read-only tabs of a receivable title's editor beside its history, without a
// screen: the bordero that negotiated the title ("Negociação"), its agent commission
// entries ("Comissão"), the cancelled write-offs ("Hist. Cancelamento Baixa"), the conversions the
// title took part in ("Conversão": the origin titles of those conversions and the new
// titles of the first one) and the titles its agent commission went to by a conversion.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

namespace torka::receivables {

// Which of the two radio buttons of the negotiation tab is marked: a bordero of an
// associated company marks neither; otherwise "Banco" when it has a bank (even beside a
// factoring code), else "Factoring" when it has a factoring company.
enum class NegociadoCom { Nenhum, Banco, Factoring };
NegociadoCom NegociacaoDoBordero(const Variant& empresaColigada, const Variant& banco, const Variant& factoring);

class NegociacaoTitulo {
public:
    NegociacaoTitulo();
    // The bordero's row: its date, the title's current wallet, the number of its titles,
    // the bank ("code name"), account ("Agência: ..."), financial product ("id - name"),
    // factoring company, rate, costs and values (0 when empty).
    db::Query Q_Bordero{QStringLiteral("Data_Base")};
    db::DataSource DS_Bordero{&Q_Bordero};
    void Abre(double bordero, double titulo);
    NegociadoCom Marcado() const;
};

class CancelamentosBaixaTitulo {
public:
    CancelamentosBaixaTitulo();
    // NUMERO_TITULO, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR, newest first.
    db::Query Q_HistCancelamentoBaixa{QStringLiteral("Data_Base")};
    db::DataSource DS_HistCancelamentoBaixa{&Q_HistCancelamentoBaixa};
    void Abre(double titulo);
};

// The agent commission entries of the title (tab "Comissão"), each with its agent's name.
class ComissaoTitulo {
public:
    ComissaoTitulo();
    db::Query Q_Comissao{QStringLiteral("Data_Base")};
    db::DataSource DS_Comissao{&Q_Comissao};
    void Abre(double titulo);
};

class ConversoesTitulo {
public:
    ConversoesTitulo();
    // The conversions in which the title is an origin or a destination (SEQUENCIAL_CONVERSAO).
    db::Query Q_Conversao{QStringLiteral("Data_Base")};
    // The origin titles of those conversions.
    db::Query Q_Origem{QStringLiteral("Data_Base")};
    // The new titles of the first conversion.
    db::Query Q_Destino{QStringLiteral("Data_Base")};
    db::DataSource DS_Origem{&Q_Origem};
    db::DataSource DS_Destino{&Q_Destino};
    void Abre(double titulo);
};

// The destination titles of the conversions in which the title was an origin under a
// write-off type that hands the commission on (GERAR_ESTORNO_COMISSAO 2), as the lines
// of the panel "Comissão transferida para o(s) Título(s)": number, ", chave " and key.
QStringList ComissaoTransferida(double titulo);

} // namespace torka::receivables
