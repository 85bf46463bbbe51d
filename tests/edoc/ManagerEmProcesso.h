// The e-document server's stand-in inside the test process, for the screen tests that need a
// server to be there but look at nothing on the wire: the rules of data/manager (method,
// path, queryContains, the cookie) answered as ServidorManagerTeste answers them, without a
// process or a socket. A screen built with its transport sends it every request; the
// requests are kept. Anything no rule serves gets 403, as from the stand-in. A download is
// written where the request asks (0600), as the HTTP client does.
#pragma once

#include "ServidorManagerTeste.h"

#include "platform/net/HttpClient.h"

#include <QFile>
#include <QUrl>

#include <memory>

namespace torka::edoc::testing {

class ManagerEmProcesso {
public:
    explicit ManagerEmProcesso(const QString& cookie = kCookieManager, const QString& arquivoRegras = QStringLiteral("regras.json"))
        : estado_(std::make_shared<Estado>())
    {
        estado_->regras = RegrasManager(cookie, arquivoRegras);
    }
    // A test's own answer, before the rules file's and before the answers it gave earlier.
    void Responde(const QString& metodo, const QString& caminho, const QString& consultaContem, const QByteArray& corpo)
    {
        estado_->proprias.prepend({metodo, caminho, consultaContem, corpo});
    }
    net::Transport Transporte() const
    {
        std::shared_ptr<Estado> e = estado_;
        return [e](const net::HttpRequest& r) { return e->responde(r); };
    }
    QStringList Caminhos() const
    {
        QStringList v;
        for (const net::HttpRequest& r : estado_->recebidas)
            v << QUrl(r.url).path() + (QUrl(r.url).hasQuery() ? QLatin1Char('?') + QUrl(r.url).query(QUrl::FullyEncoded) : QString());
        return v;
    }
    // The requests received, in order (their bodies for the posts).
    QList<net::HttpRequest> Recebidas() const { return estado_->recebidas; }

private:
    struct Propria {
        QString metodo, caminho, consultaContem;
        QByteArray corpo;
    };
    struct Estado {
        QJsonArray regras;
        QList<Propria> proprias;
        QList<net::HttpRequest> recebidas;

        net::HttpResponse responde(const net::HttpRequest& r)
        {
            recebidas.append(r);
            net::HttpResponse resposta = serve(r);
            if (!r.downloadTo.isEmpty() && resposta.IsSuccess()) {
                QFile f(r.downloadTo);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                    f.write(resposta.body);
                }
                resposta.body.clear();
            }
            return resposta;
        }
        net::HttpResponse serve(const net::HttpRequest& r)
        {
            const QUrl url(r.url);
            const QString metodo = QString::fromLatin1(r.method);
            const QString consulta = url.query(QUrl::FullyEncoded);
            QString cookie;
            for (const QByteArray& linha : r.rawHeaderLines)
                if (linha.startsWith("Cookie: "))
                    cookie = QString::fromUtf8(linha.mid(8));
            net::HttpResponse resposta;
            for (const Propria& p : proprias)
                if (p.metodo == metodo && p.caminho == url.path() && consulta.contains(p.consultaContem)) {
                    resposta.status = 200;
                    resposta.body = p.corpo;
                    return resposta;
                }
            for (const auto& valor : regras) {
                const QJsonObject regra = valor.toObject();
                if (regra.value(QStringLiteral("path")).toString() == QLatin1String("*"))
                    break;
                if (regra.value(QStringLiteral("method")).toString() != metodo ||
                    regra.value(QStringLiteral("path")).toString() != url.path() ||
                    !consulta.contains(regra.value(QStringLiteral("queryContains")).toString()) ||
                    regra.value(QStringLiteral("cookie")).toString() != cookie)
                    continue;
                resposta.status = regra.value(QStringLiteral("status")).toInt();
                resposta.body = regra.contains(QStringLiteral("bodyBase64"))
                                    ? QByteArray::fromBase64(regra.value(QStringLiteral("bodyBase64")).toString().toLatin1())
                                    : regra.value(QStringLiteral("body")).toString().toUtf8();
                return resposta;
            }
            resposta.status = 403;
            resposta.body = "Cookie ManagerAPIWeb ausente ou inválido";
            return resposta;
        }
    };
    std::shared_ptr<Estado> estado_;
};

} // namespace torka::edoc::testing
