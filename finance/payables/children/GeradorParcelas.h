// The installment run of a payable title: N further titles, each a copy of the stored title
// with its own number, due date and value, and a copy of its cost lines that adds up to the
// installment's value. The whole run is one transaction: a refusal or a database error on any
// installment leaves no installment behind. Boleto data of the template (nosso número,
// bar-code digit and due factor, free field, wallet) belongs to the template's own document
// and is never copied.
#pragma once

#include "platform/values/Variant.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace torka::payables {

// How due dates are spaced: all on the start date; the same day of the following months;
// a number of days after the previous one.
enum class PrazoParcelas { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

// A title number split for numbering its installments: "12-1/3" is prefix "12", part "1",
// suffix "3" ("/" counts as "-"). A number without a separator is all installment part, with
// an empty prefix: "77" goes on as "-78", "-79".
struct NumeroParcelado {
    QString prefixo;
    QString parte;
    QString sufixo;
};
NumeroParcelado DivideNumero(const QString& numero);
// The numbers of n installments: prefix + "-" + k (+ "/" + suffix), k from the part plus 1
// (1 when the part is not a whole number).
QStringList NumerosDasParcelas(const QString& numero, int n);

// The due date of installment i (1 to N). Dia Fixo: the day diaFixo of the i-th month after
// the start (the month's last day when it is shorter; the start's own day when diaFixo is 0).
QDate VencimentoDaParcela(PrazoParcelas prazo, const QDate& inicio, int i, int dias, int diaFixo);

struct PedidoParcelas {
    double titulo = 0;  // the stored template
    int quantidade = 0;
    PrazoParcelas prazo = PrazoParcelas::ProjecaoDias;
    QDate inicio;
    int dias = 30;
    int diaFixo = 0;
    // Previsão: the installments are forecasts ("P") of the given collection place and issue date.
    bool previsao = false;
    Variant empresaLocal;
    QDate emissao;
    // The complete-distribution rule of the editor, run before each installment; it raises
    // its refusal.
    std::function<void()> verificaRateio;
};

struct ParcelaGerada {
    double chave = 0;
    QString numero;
    QDate vencimento;
    double valor = 0;
};

// Runs the installments in one transaction on "Data_Base" and returns them; a refusal shows
// its message and aborts, an error is raised; either way nothing is written.
std::vector<ParcelaGerada> GeraParcelas(const PedidoParcelas& pedido);

} // namespace torka::payables
