#include "edoc/frame/auxiliares/RoteiroServidorCCe.h"

#include "core/U_CodificaURL.h"
#include "edoc/server/ClienteManager.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// The client of the note's company, its settings read afresh for every request.
ClienteManager Cliente(int empresa, const net::Transport& transporte)
{
    ClienteManager c(transporte);
    const ParametrosManager p = LeParametrosManager(empresa);
    if (const auto falha = c.configurar(p))
        throw Exception(*falha);
    return c;
}

// Fields of a form, the empty ones left out.
QList<QPair<QString, QString>> SemVazios(std::initializer_list<QPair<QString, QString>> campos)
{
    QList<QPair<QString, QString>> v;
    for (const auto& c : campos)
        if (!c.second.isEmpty())
            v.append(c);
    return v;
}

class RoteiroServidor final : public RoteiroCCe {
public:
    explicit RoteiroServidor(net::Transport t) : transporte_(std::move(t)) {}

    void consultar(const NotaCCe& nota, EstadoCCe& estado, const LogCCe& log) override
    {
        const ClienteManager c = Cliente(nota.codigo_empresa, transporte_);
        const QString r = c.Get(QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,motivo,situacao,"
                                               "envemail,email,dtCancelamento,dtAutorizacao&Filtro=chave=") +
                                CodificaURL(nota.chave_acesso));
        cce::validaException(r, c.delimitador());
        cce::validaRetorno(r, 'C', c.delimitador(), estado, log);
    }

    QString autorizada() const override { return QStringLiteral("AUTORIZADA"); }

    QString enviar(const NotaCCe& nota, const QString& texto, int evento, const QString& dataHora, EstadoCCe& estado,
                   const LogCCe& log) override
    {
        const ClienteManager c = Cliente(nota.codigo_empresa, transporte_);
        auto campos = SemVazios({{QStringLiteral("DOCUMENTO"), QStringLiteral("CCE")},
                                 {QStringLiteral("chavenota"), nota.chave_acesso},
                                 {QStringLiteral("dhEvento"), dataHora},
                                 {QStringLiteral("orgao"), nota.codigo_orgao_sefaz},
                                 {QStringLiteral("SeqEvento"), QString::number(evento)},
                                 {QStringLiteral("correcao"), texto},
                                 {QStringLiteral("lote"), QStringLiteral("0")},
                                 {QStringLiteral("fuso"), nota.fuso_horario}});
        // The same fields as lines of the file the server reads; the form encodes it whole,
        // and every field above is encoded as a value, so the text cannot add a field.
        QString arquivo;
        for (const auto& [nome, valor] : campos)
            arquivo += nome + QLatin1Char('=') + valor + QStringLiteral("\r\n");
        campos.append({QStringLiteral("arquivo"), arquivo});
        const QString r = c.Post(QStringLiteral("/ManagerAPIWeb/nfe/envia"), campos);
        cce::validaException(r, c.delimitador());
        cce::validaRetorno(r, 'T', c.delimitador(), estado, log);
        return r;
    }

    QString xmlEvento(const NotaCCe&) override { return QString(); }

    void enviaEmail(const NotaCCe& nota, const QString& endereco, const QString&) override
    {
        const ClienteManager c = Cliente(nota.codigo_empresa, transporte_);
        const std::pair<const char*, QString> linhas[] = {
            {"DOCUMENTO", QStringLiteral("CCE")},
            {"EmailDestinatario", endereco},
            {"ChaveNota", nota.chave_acesso},
            {"Assunto", QStringLiteral("Envio de Nota Fiscal Eletrônica")},
            {"Texto", QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica")},
            {"AnexaPDF", QStringLiteral("1")}};
        QString texto;
        for (const auto& [nome, valor] : linhas)
            texto += QLatin1String(nome) + QLatin1Char('=') + CodificaURL(valor) + QStringLiteral("\r\n");
        const QString r = c.PostCorpo(QStringLiteral("/ManagerAPIWeb/nfe/email"), CodificaURL(texto));
        cce::validaException(r, c.delimitador());
    }

    QString pdf(const NotaCCe& nota, const QString&) override
    {
        const ClienteManager c = Cliente(nota.codigo_empresa, transporte_);
        const QString endereco = c.Get(QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") +
                                       CodificaURL(nota.chave_acesso) + QStringLiteral("&url=1&ModoImpressao=PDF"));
        cce::validaException(endereco, c.delimitador());
        const QString arquivo = c.BaixaArquivo(endereco.trimmed(), nota.chave_acesso, QStringLiteral("-cce.pdf"));
        ConfereArquivoPdf(arquivo);
        return arquivo;
    }

    void imprimeNoServidor(const NotaCCe& nota, const QString& impressora) override
    {
        ImprimeCCeServidor(nota, impressora, transporte_);
    }

private:
    net::Transport transporte_;
};

} // namespace

std::unique_ptr<RoteiroCCe> CriaRoteiroServidorCCe(net::Transport transporte)
{
    return std::make_unique<RoteiroServidor>(std::move(transporte));
}

void ImprimeCCeServidor(const NotaCCe& nota, const QString& impressora, net::Transport transporte)
{
    const ClienteManager c = Cliente(nota.codigo_empresa, transporte);
    const QString r = c.Get(QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") + CodificaURL(nota.chave_acesso) +
                            QStringLiteral("&Impressora=") + CodificaURL(impressora) +
                            QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"));
    // The server prints; a failure comes in the body ("EXCEPTION|...|reason"), not as an HTTP error.
    cce::validaException(r, c.delimitador());
}

} // namespace torka::edoc
