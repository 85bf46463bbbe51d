// The authority's MDF-e services inside the test process, for the kit-mode screen's tests: the
// synchronous reception answers each manifest by its key (100 authorised unless the test names
// another status; a rejection comes without a protocol), the consult answers the state the test
// gives the key (a closed manifest with its closing event), the event reception answers 135 or
// the status named. Every request is kept with the document it carried.
#pragma once

#include "platform/edoc_kit/TspdCTe.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/edoc_kit/KitTeste.h"

#include <QHash>
#include <QRegularExpression>

#include <libdeflate.h>

namespace torka::edoc::testing {

struct SefazMDFe {
    QHash<QString, QString> statusEnvio;     // key -> cStat of the reception (absent: 100)
    QHash<QString, QString> statusConsulta;  // key -> cStat of the consult (absent: 100)
    QString statusEvento = QStringLiteral("135");
    struct Pedido {
        QString servico;   // "MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento", "MDFeStatusServico"
        QByteArray documento;  // the manifest (unzipped) or the request's document
        QString chave;
    };
    QList<Pedido> pedidos;

    QList<Pedido> de(const char* servico) const
    {
        QList<Pedido> v;
        for (const Pedido& p : pedidos)
            if (p.servico == QLatin1String(servico))
                v << p;
        return v;
    }

    static QByteArray Descompacta(const QByteArray& base64)
    {
        const QByteArray gz = QByteArray::fromBase64(base64);
        QByteArray saida(16 * 1024 * 1024, Qt::Uninitialized);
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        size_t tamanho = 0;
        const auto r = libdeflate_gzip_decompress(d, gz.constData(), gz.size(), saida.data(), saida.size(), &tamanho);
        libdeflate_free_decompressor(d);
        if (r != LIBDEFLATE_SUCCESS)
            return {};
        saida.truncate(static_cast<qsizetype>(tamanho));
        return saida;
    }

    static QString Motivo(const QString& cStat)
    {
        static const QHash<QString, QString> motivos{
            {QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e")},
            {QStringLiteral("101"), QStringLiteral("Cancelamento de MDF-e homologado")},
            {QStringLiteral("110"), QStringLiteral("Uso Denegado")},
            {QStringLiteral("132"), QStringLiteral("Encerramento de MDF-e homologado")},
            {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a MDF-e")},
            {QStringLiteral("204"), QStringLiteral("Rejeição: Duplicidade de MDF-e")},
            {QStringLiteral("217"), QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ")},
            {QStringLiteral("218"), QStringLiteral("Rejeição: MDF-e já está cancelado na base de dados da SEFAZ")},
            {QStringLiteral("225"), QStringLiteral("Rejeição: Falha no Schema XML do MDFe")},
        };
        return motivos.value(cStat, QStringLiteral("Rejeição"));
    }

    static QByteArray Envelope(const char* servico, const char* resultado, const QString& documento)
    {
        return QByteArray("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><") + resultado +
               " xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/" + servico + "\">" + documento.toUtf8() + "</" + resultado +
               "></soap:Body></soap:Envelope>";
    }

    // The authorisation protocol the stand-in gives a key.
    static QString NProt(const QString& chave) { return QStringLiteral("93526") + chave.mid(25, 9) + u'0'; }

    static QString Protocolo(const QString& chave, const QString& cStat)
    {
        return QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS20261219</verAplic><chMDFe>%1"
                              "</chMDFe><dhRecbto>2026-12-19T10:31:00-03:00</dhRecbto><nProt>%2</nProt><cStat>%3"
                              "</cStat><xMotivo>%4</xMotivo></infProt></protMDFe>")
            .arg(chave, NProt(chave), cStat, Motivo(cStat));
    }

    net::HttpResponse responde(const net::HttpRequest& r)
    {
        static const QRegularExpression acao(QStringLiteral("/wsdl/([A-Za-z]+)/"));
        const QString servico = acao.match(QString::fromLatin1(r.contentType)).captured(1);
        Pedido p{servico, {}, {}};
        net::HttpResponse resposta;
        resposta.status = 200;
        const QString ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"");
        if (servico == u"MDFeRecepcaoSinc") {
            const qsizetype i = r.body.indexOf("<mdfeDadosMsg");
            const qsizetype a = r.body.indexOf('>', i) + 1, b = r.body.indexOf("</mdfeDadosMsg>");
            p.documento = Descompacta(r.body.mid(a, b - a));
            p.chave = QString::fromLatin1(p.documento.mid(p.documento.indexOf("Id=\"MDFe") + 8, 44));
            const QString cStat = statusEnvio.value(p.chave, QStringLiteral("100"));
            const bool processado = cStat == u"100" || cStat == u"110" || cStat == u"204";
            resposta.body = Envelope("MDFeRecepcaoSinc", "mdfeRecepcaoResult",
                                     QStringLiteral("<retMDFe %1><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>RS20261219</verAplic>"
                                                    "<cStat>%2</cStat><xMotivo>%3</xMotivo>%4</retMDFe>")
                                         .arg(ns, processado ? QStringLiteral("104") : cStat,
                                              processado ? QStringLiteral("Arquivo processado") : Motivo(cStat),
                                              processado ? Protocolo(p.chave, cStat) : QString()));
        } else if (servico == u"MDFeConsulta") {
            p.documento = r.body;
            const qsizetype i = r.body.indexOf("<chMDFe>") + 8;
            p.chave = QString::fromLatin1(r.body.mid(i, 44));
            const QString cStat = statusConsulta.value(p.chave, QStringLiteral("100"));
            QString corpo = QStringLiteral("<tpAmb>2</tpAmb><verAplic>RS20261219</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo>"
                                           "<cUF>35</cUF>")
                                .arg(cStat, Motivo(cStat));
            if (cStat != u"217")
                corpo += Protocolo(p.chave, QStringLiteral("100"));
            if (cStat == u"132")
                corpo += QStringLiteral("<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"/><retEventoMDFe versao=\"3.00\">"
                                        "<infEvento><cStat>135</cStat><chMDFe>%1</chMDFe><tpEvento>110112</tpEvento>"
                                        "<dhRegEvento>2026-12-19T18:05:00-03:00</dhRegEvento><nProt>935260000099999</nProt>"
                                        "</infEvento></retEventoMDFe></procEventoMDFe>")
                             .arg(p.chave);
            resposta.body = Envelope("MDFeConsulta", "mdfeConsultaMDFResult",
                                     QStringLiteral("<retConsSitMDFe %1>%2</retConsSitMDFe>").arg(ns, corpo));
        } else if (servico == u"MDFeRecepcaoEvento") {
            p.documento = r.body;
            const qsizetype i = r.body.indexOf("<chMDFe>") + 8;
            p.chave = QString::fromLatin1(r.body.mid(i, 44));
            const qsizetype t = r.body.indexOf("<tpEvento>") + 10;
            resposta.body = Envelope("MDFeRecepcaoEvento", "mdfeRecepcaoEventoResult",
                                     QStringLiteral("<retEventoMDFe %1><infEvento><tpAmb>2</tpAmb><verAplic>RS20261219</verAplic>"
                                                    "<cOrgao>35</cOrgao><cStat>%2</cStat><xMotivo>%3</xMotivo><chMDFe>%4</chMDFe>"
                                                    "<tpEvento>%5</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>"
                                                    "2026-12-19T11:00:00-03:00</dhRegEvento><nProt>935260000055555</nProt>"
                                                    "</infEvento></retEventoMDFe>")
                                         .arg(ns, statusEvento, Motivo(statusEvento), p.chave,
                                              QString::fromLatin1(r.body.mid(t, 6))));
        } else {
            resposta.body = Envelope("MDFeStatusServico", "mdfeStatusServicoMDFResult",
                                     QStringLiteral("<retConsStatServMDFe %1><tpAmb>2</tpAmb><cStat>107</cStat><xMotivo>"
                                                    "Servico em Operacao</xMotivo></retConsStatServMDFe>")
                                         .arg(ns));
        }
        pedidos << p;
        return resposta;
    }

    // Sets the component up for company 1 of SP against this stand-in, its XML in the folder.
    void Configura(edoc_kit::TspdMDFe& mdfe, const QString& pasta)
    {
        mdfe.Ambiente = edoc_kit::akHomologacao;
        mdfe.UF = QStringLiteral("SP");
        mdfe.CNPJ = QStringLiteral("12345678000195");
        test::ComCertificado(mdfe);
        mdfe.DiretorioXmlDestinatario = pasta;
        for (const char* s : {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento", "MDFeStatusServico", "QRCode"})
            mdfe.Enderecos.insert(QString::fromLatin1(s), QStringLiteral("https://sefaz.teste/") + QString::fromLatin1(s));
        mdfe.Transporte = [this](const net::HttpRequest& r) { return responde(r); };
    }
};

} // namespace torka::edoc::testing
