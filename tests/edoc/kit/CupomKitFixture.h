// The coupons of CupomFixture.h on the kit-mode manager's coupon operations (CuponsKit).
#pragma once

#include "../CupomFixture.h"

#include "edoc/kit/nfce/CuponsKit.h"
#include "edoc/server/TX2.h"

#include <QUrlQuery>

namespace torka::edoc::testing {

// Runs the kit's coupon operations against the fake manager of the base fixture and reads back
// what they posted. A test queues the manager's replies with RespondeEnvio, calls an operation on
// the object from Kit, then decodes the posted TX2 and looks up its fields. Warnings, errors and
// notices raised on the way are collected in lists.
class CupomKitTest : public CupomTest {
protected:
    void TearDown() override
    {
        kit.reset();
        CupomTest::TearDown();
    }
    // The kit-mode operations as the manager screen makes them: no set-up called, production.
    kit::CuponsKit& Kit()
    {
        // A new object replaces the former one on each call, so a reference kept from an earlier
        // call is dangling.
        kit = std::make_unique<kit::CuponsKit>(manager.Transporte());
        kit->lblAmbiente = QStringLiteral("Produção");
        kit->aviso = [this](const QString& t) { avisos << t; };
        kit->erro = [this](const QString& t) { erros << t; };
        kit->informacao = [this](const QString& t) { informacoes << t; };
        return *kit;
    }
    void RespondeEnvio(const QByteArray& consulta)
    {
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QStringLiteral("GetConfig=1"),
                         "NumeroAutomatico=0\r\nModo=1");
        manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/envia"), QString(), "1|Lote recebido");
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(), consulta);
    }
    // The TX2 the last send to the path posted ("arquivo" of the form).
    QStringList ArquivoEnviado(const QString& fim = QStringLiteral("/nfce/envia")) const
    {
        QString texto;
        // The loop does not stop at the first match, so with several sends the last one wins.
        for (const net::HttpRequest& r : manager.Recebidas())
            if (r.url.endsWith(fim)) {
                QString corpo = QString::fromUtf8(r.body);
                // Plus signs become spaces before the percent-decoding, so an encoded plus
                // survives: arquivo=a+b%2Bc gives "a b+c".
                corpo = corpo.mid(corpo.indexOf(QLatin1Char('=')) + 1).replace(QLatin1Char('+'), QLatin1Char(' '));
                texto = QUrl::fromPercentEncoding(corpo.toUtf8());
            }
        return texto.split(QStringLiteral("\r\n"));
    }
    static QString Valor(const QStringList& linhas, const char* nome)
    {
        // The marker tells a field that is absent from one that is present but empty.
        return CampoTX2(linhas, QString::fromLatin1(nome)).value_or(QStringLiteral("<ausente>"));
    }

    std::unique_ptr<kit::CuponsKit> kit;
    QStringList informacoes;
};

} // namespace torka::edoc::testing
