// TServicosPlugBoleto: the address of each operation of the boleto-registration
// service in the environment of a run ("1" production, anything else test).
#pragma once

#include "finance/boletos/registration/ConfiguracaoPlugBoleto.h"

#include <QString>

namespace torka::plugboleto {

// Builds full addresses from the configured hosts and a fixed path. SetProducao must be called
// before an address is asked for, since the host is chosen at each call and not stored.
class TServicosPlugBoleto {
public:
    explicit TServicosPlugBoleto(ConfiguracaoPlugBoleto configuracao) : cfg_(std::move(configuracao)) {}
    // The text is kept as it comes and judged only in Producao().
    void SetProducao(const QString& producao) { FProducao = producao; }
    // The comparison is exact: "1" selects production, while "01", "S" or an empty text selects
    // the test hosts.
    bool Producao() const { return FProducao == QLatin1String("1"); }

    QString IncluiServicoBoleto() const { return principal() + QStringLiteral("/api/v1/boletos/lote"); }
    // The caller adds the query part, "?IdIntegracao=" and the ids.
    QString ConsultaBoleto() const { return principal() + QStringLiteral("/api/v1/boletos"); }
    QString DescartaServicoBoleto() const { return principal() + QStringLiteral("/api/v1/boletos/descarta/lote"); }
    // Takes the print request and answers with a protocol, which ProtocoloPDF() then exchanges for
    // the document.
    QString SolicitandoPDF() const { return principal() + QStringLiteral("/api/v1/boletos/impressao/lote"); }
    // Ends in a slash because the caller appends the protocol. It is the one operation here that
    // follows the environment on the billing host instead of the main one.
    QString ProtocoloPDF() const { return faturamento() + QStringLiteral("/api/v1/boletos/impressao/lote/"); }
    // The service's other operations, which the library does not call: always the
    // test hosts.
    QString GeraArquivoRemessa() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/remessas/lote"); }
    QString GeraArquivoRemessaAlteracao() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/boletos/altera/lote"); }
    QString GeraArquivoRemessaBaixa() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/boletos/baixa/lote"); }
    QString ConsultaRemessaAlteracao() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/boletos/altera/lote/"); }
    QString ConsultaRemessaBaixa() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/boletos/baixa/lote/"); }
    QString UploadArquivoRetornoRemessa() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/retornos"); }
    QString ConsultaArquivoRetornoRemessa() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/retornos/"); }
    QString IncluiContaCorrente() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/cedentes/contas"); }
    QString AlteraContaCorrente() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/cedentes/contas/"); }
    QString IncluiConvenioConta() const { return cfg_.hostPrincipalTeste + QStringLiteral("/api/v1/cedentes/contas/convenios"); }
    QString AlteraConvenioConta() const { return cfg_.hostFaturamentoTeste + QStringLiteral("/api/v1/cedentes/contas/convenios/"); }

    const ConfiguracaoPlugBoleto& Configuracao() const { return cfg_; }

private:
    // The four main-host operations that follow the environment get their host here, so a change
    // of the rule reaches them together.
    QString principal() const { return Producao() ? cfg_.hostPrincipalProducao : cfg_.hostPrincipalTeste; }
    QString faturamento() const { return Producao() ? cfg_.hostFaturamentoProducao : cfg_.hostFaturamentoTeste; }

    ConfiguracaoPlugBoleto cfg_;
    // Empty until SetProducao is called, which counts as test.
    QString FProducao;
};

} // namespace torka::plugboleto
