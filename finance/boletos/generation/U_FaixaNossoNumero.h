// VerificaFaixaNossoNumero: when a boleto is generated or printed, tells the user
// when the account's nosso-número range is used up or running out, so that a new
// range is asked of the bank in time. The boleto run evaluates the range after it
// drew each title's number and shows the warning once the title is stored.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace torka::db {
class Query;
}

namespace torka::boletos::geracao {

struct FaixaNossoNumero {
    bool esgotada = false;           // the next number lies beyond the range's end
    bool acabando = false;           // the next number is within the warning distance
    std::optional<QString> mensagem; // the warning to show, when there is one
};

// The state of the account's range (the bank's or the account's counter, as the
// bank numbers); no row or no end of range: nothing to say. Database errors are
// raised.
FaixaNossoNumero AvaliaFaixaNossoNumero(double CodigoBanco, double SequencialContaCorrente);
// The same on a query of SqlFaixaNossoNumero() the caller keeps prepared; it is left closed.
FaixaNossoNumero AvaliaFaixaNossoNumero(db::Query& Consulta, double CodigoBanco, double SequencialContaCorrente);
QString SqlFaixaNossoNumero();

// Shows the warning (TF_MensagemNossoNumero) when there is one and answers
// whether the range is used up. An error of the check is shown to the user as an
// error, never swallowed; the answer is then False.
bool VerificaFaixaNossoNumero(double CodigoBanco, double SequencialContaCorrente);

// How the warning and an error of the check reach the user (tests and the
// display-free job replace them).
struct ExibicaoFaixaNossoNumero {
    std::function<void(const QString& mensagem, double conta)> mensagem;
    std::function<void(const QString& erro)> erro;
};
ExibicaoFaixaNossoNumero& ExibicaoFaixa();

} // namespace torka::boletos::geracao
