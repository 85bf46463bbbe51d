// What every component of the kit (NF-e, NFC-e, CT-e, MDF-e) holds of its
// set-up: environment, company, certificate, folders and where the authority
// is reached, and the kit's ini file that fills them (LoadConfig; README.md).
//
// The certificate password is never a property: SenhaCertificado is a callback
// the caller wires to its sealed password, asked at each signature or call.
#pragma once

#include "platform/edoc_kit/ServicosSefaz.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

class QSettings;

namespace torka::edoc_kit {

class ComponenteKit {
public:
    virtual ~ComponenteKit() = default;

    TAmbiente Ambiente = akHomologacao;
    QString UF;
    QString CNPJ;
    QString CaminhoCertificado;
    std::function<QString()> SenhaCertificado;
    QString DiretorioTemplates;
    bool AtualizarArquivoServidores = false;  // accepted; the address table ships with the kit

    // Where the authority is reached: the roots, address overrides (LoadConfig), the transport.
    QString Raizes;
    QHash<QString, QString> Enderecos;
    net::Transport Transporte = net::Send;

    // Reads the kit's ini file (folders, environment, versions, address overrides; see README.md).
    // Keys left out keep the component's values.
    void LoadConfig(const QString& arquivo);

    QDateTime VencimentoCertificado() const;

protected:
    // The keys of the kind's own (its destination folder, its schema version).
    virtual void leConfiguracao(QSettings& ini) = 0;
    CertificadoA1 certificado() const;
    // State, environment, certificate, roots, overrides and transport of the component.
    ConexaoSefaz conexao(const QString& modelo) const;
};

} // namespace torka::edoc_kit
