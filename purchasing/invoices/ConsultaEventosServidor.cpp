#include "purchasing/invoices/ConsultaEventosServidor.h"

#include "platform/values/Exceptions.h"
#include "purchasing/invoices/EventosNFe.h"

namespace torka::edoc {

namespace {

class ConsultaPorHttp : public purchasing::ConsultaServidorEdoc {
public:
    explicit ConsultaPorHttp(net::Transport transporte) : transporte_(std::move(transporte)) {}
    QString Get(const QString& url, const QString& cookie) override
    {
        net::HttpRequest r;
        r.url = url;
        r.headers = {{"Accept", "*/*"}, {"Content-Language", "pt-br"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
        r.rawHeaderLines.append((QStringLiteral("Cookie: ") + cookie).toUtf8());
        const net::HttpResponse resposta = transporte_ ? transporte_(r) : net::Send(r);
        if (!resposta.IsSuccess())
            throw Exception(QStringLiteral("HTTP %1 do servidor e-Doc (%2).").arg(resposta.status).arg(net::AddressForLog(url)));
        return QString::fromUtf8(resposta.body);
    }

private:
    net::Transport transporte_;
};

} // namespace

void InstalaConsultaEventosServidor(net::Transport transporte)
{
    purchasing::InstalaConsultaServidorEdoc(
        [transporte] { return std::make_unique<ConsultaPorHttp>(transporte); });
}

void RemoveConsultaEventosServidor() { purchasing::InstalaConsultaServidorEdoc(nullptr); }

} // namespace torka::edoc
