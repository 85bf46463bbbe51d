// The kit components set up for the company of ParametrosEdoc: the kind's configuration
// file from the host program's folder ("nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini",
// "nfceConfig.ini"), then the company's CNPJ, state, certificate and logo. Without the file
// the component is left as it was. The certificate's password is never set on the
// component: its callback unseals the password of the company configured, each time the
// kit asks.
#pragma once

#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"

#include <memory>

namespace torka::edoc {

// `pasta` replaces the host program's folder (tests).
void ConfiguraComponenteNFe(edoc_kit::TspdNFe& Componente, const QString& pasta = {});
void ConfiguraComponenteCTe(edoc_kit::TspdCTe& Componente, const QString& pasta = {});
void ConfiguraComponenteMDFe(edoc_kit::TspdMDFe& Componente, const QString& pasta = {});
void ConfiguraComponenteNFCe(edoc_kit::TspdNFCe& Componente, const QString& pasta = {});

// Loads the company's settings (CarregaParametrosEdoc) and returns a component configured
// for it; the caller owns it. The settings query's errors propagate.
std::unique_ptr<edoc_kit::TspdNFe> CriaComponenteNFe(int CodigoEmpresa, const QString& pasta = {});
std::unique_ptr<edoc_kit::TspdNFCe> CriaComponenteNFCe(int CodigoEmpresa, const QString& pasta = {});

} // namespace torka::edoc
