// The boleto-registration service's installation settings, section [PlugBoleto]
// of the installation settings file (core/ConfiguracaoInstalacao.h):
//
//   [PlugBoleto]
//   HostPrincipalProducao=https://plugboleto.com.br
//   HostPrincipalTeste=https://homologacao.plugboleto.com.br
//   HostFaturamentoProducao=https://plugboleto.com.br
//   HostFaturamentoTeste=https://homologacao.plugboleto.com.br
//   CnpjSoftwareHouse=...      14 digits
//   TokenSoftwareHouse=...     32 lower-case hexadecimal digits (a secret)
//   CnpjCedentePadrao=...      14 digits, the beneficiary when the titles name none
//   TempoLimiteSegundos=60     the longest wait for one answer
//
// The hosts default to the service's own addresses; the CNPJs and the token have
// no default. An address must be HTTPS (the requests carry the software house's
// credentials) unless it is this machine's loopback. The file holds the token: one
// that any user of the machine may read, or another than its owner may change, is
// refused.
#pragma once

#include <QString>

namespace torka::plugboleto {

struct ConfiguracaoPlugBoleto {
    QString hostPrincipalProducao;
    QString hostPrincipalTeste;
    QString hostFaturamentoProducao;
    QString hostFaturamentoTeste;
    QString cnpjSoftwareHouse;
    QString tokenSoftwareHouse;
    QString cnpjCedentePadrao;
    int tempoLimiteSegundos = 60;
};

// The settings of the installation file, with the defaults above. Raises
// torka::Exception naming the setting (never showing the token) when one is
// missing or malformed, or when the file is open to the machine's other users.
ConfiguracaoPlugBoleto LeConfiguracaoPlugBoleto();

} // namespace torka::plugboleto
