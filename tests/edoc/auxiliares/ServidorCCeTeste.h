// The e-document server's stand-in for the correction letters, inside the test process: each
// path answered from a recorded reply of dados/cce (the test may change the answer of a path
// between steps), only to requests with company 1's cookie; a download is written where the
// request asks, as the HTTP client does. Every request is kept.
#pragma once

#include "../ServidorManagerTeste.h"

#include "platform/net/HttpClient.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <QUrlQuery>

namespace torka::edoc::testing {

inline QByteArray DadoCCe(const QString& nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/auxiliares/dados/cce/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("recorded reply missing: " + nome.toStdString());
    return f.readAll();
}

struct ServidorCCe {
    QHash<QString, QString> respostas{
        {QStringLiteral("/ManagerAPIWeb/nfe/consulta"), QStringLiteral("consulta_autorizada.txt")},
        {QStringLiteral("/ManagerAPIWeb/nfe/envia"), QStringLiteral("envia_135.txt")},
        {QStringLiteral("/ManagerAPIWeb/nfe/email"), QStringLiteral("email.txt")},
        {QStringLiteral("/ManagerAPIWeb/nfe/imprime"), QStringLiteral("imprime_url.txt")},
        {QStringLiteral("/ManagerAPIWeb/arquivos/35241212345678000195550010000012341123456781-cce.pdf"), QStringLiteral("cce.pdf")},
    };
    QList<net::HttpRequest> recebidas;

    net::Transport transporte()
    {
        return [this](const net::HttpRequest& r) {
            recebidas.append(r);
            net::HttpResponse resposta;
            QString cookie;
            for (const QByteArray& linha : r.rawHeaderLines)
                if (linha.startsWith("Cookie: "))
                    cookie = QString::fromUtf8(linha.mid(8));
            const QString caminho = QUrl(r.url).path();
            if (cookie != kCookieManager || !respostas.contains(caminho)) {
                resposta.status = 403;
                return resposta;
            }
            resposta.status = 200;
            resposta.body = DadoCCe(respostas.value(caminho));
            if (!r.downloadTo.isEmpty()) {
                QFile f(r.downloadTo);
                f.open(QIODevice::WriteOnly);
                f.write(resposta.body);
                resposta.body.clear();
            }
            return resposta;
        };
    }
    // The requests to a path, in order.
    QList<net::HttpRequest> para(const QString& caminho) const
    {
        QList<net::HttpRequest> v;
        for (const net::HttpRequest& r : recebidas)
            if (QUrl(r.url).path() == caminho)
                v << r;
        return v;
    }
    // A form body's fields, decoded, in order.
    static QList<QPair<QString, QString>> Campos(const QByteArray& corpo)
    {
        QList<QPair<QString, QString>> v;
        for (const QByteArray& par : corpo.split('&')) {
            const qsizetype igual = par.indexOf('=');
            QByteArray valor = par.mid(igual + 1);
            valor.replace('+', ' ');
            v.append({QString::fromUtf8(par.left(igual)), QString::fromUtf8(QByteArray::fromPercentEncoding(valor))});
        }
        return v;
    }
};

} // namespace torka::edoc::testing
