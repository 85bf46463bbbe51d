// The hostile or wrong replies every client of an outside service is tried with: nesting
// deep enough to break a recursive reader, an answer past the client's limit, a body cut
// short, a page that is not JSON, a redirect, an empty success, an answer slower than the
// time-out and another operation's reply. Each is one answer of the loopback stand-in.
#pragma once

#include "platform/net/ServidorHttpTeste.h"

#include <QJsonObject>

#include <vector>

namespace torka::integrations::testing {

struct RespostaHostil {
    const char* nome;
    QJsonObject resposta;
    bool lida;  // the client reads a status (false: the exchange itself fails)
};

// The answers for `metodo` and `caminho`; `outra` is another operation's well-formed reply. The
// slow one waits `atraso` seconds: more than the client's time-out.
inline std::vector<RespostaHostil> RespostasHostis(const QString& metodo, const QString& caminho, const QByteArray& outra,
                                                   double atraso = 4)
{
    auto uma = [&](int status, const QByteArray& corpo) {
        QJsonObject r = test::Resposta(metodo, caminho, status, corpo);
        r.insert(QStringLiteral("times"), 1);
        return r;
    };
    QJsonObject cortada = uma(200, R"({"token":"tk-cut","cod_viagem":"77","id":"lnk","status":"OK)");
    cortada.insert(QStringLiteral("partial"), true);
    QJsonObject redirecionada = uma(302, {});
    redirecionada.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Location"), QStringLiteral("https://127.0.0.1:1/login")}});
    QJsonObject lenta = uma(200, outra);
    lenta.insert(QStringLiteral("delay"), atraso);
    return {
        {"100,000 nested arrays", uma(200, QByteArray(100000, '[') + QByteArray(100000, ']')), true},
        {"nesting inside an object", uma(200, "{\"token\":\"tk-deep\",\"cod_viagem\":\"77\",\"a\":" + QByteArray(200000, '[') + QByteArray(200000, ']') + "}"), true},
        {"past the answer limit", uma(200, "{\"a\":\"" + QByteArray(3 * 1024 * 1024, 'x') + "\"}"), false},
        {"cut short", cortada, false},
        {"html page", uma(200, "<html><body><h1>502 Bad Gateway</h1></body></html>"), true},
        {"redirect", redirecionada, true},
        {"empty success", uma(200, {}), true},
        {"slow", lenta, false},
        {"another operation's reply", uma(200, outra), true},
    };
}

} // namespace torka::integrations::testing
