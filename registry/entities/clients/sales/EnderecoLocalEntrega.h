// The address rules of a client's delivery place, without a screen: the label and mask of its
// billing document by the entity's legal form, and what leaving its postal code does, through
// the postal-code service when the company uses it (UTILIZA_WEBSERVICE_CEP = 1) or through the
// local tables otherwise. The local path reads the CEP's city by the city's key
// (CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE) both to fill the place and to check the CEP.
#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>

#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::registry::postal {
class ServicoCep;
}

namespace torka::registry::sales {

// Whether a row is being typed (edit or insert).
bool EmEdicao(const db::Dataset& d);

// The configuration columns the address rules read (TORKA.CONFIG_TORKA).
struct ConfiguracaoEndereco {
    int utilizaWebserviceCep = 0;          // UTILIZA_WEBSERVICE_CEP
    int codigoPaisEmpresa = 55;            // CODIGO_PAIS_EMPRESA
    QString nomenclaturaRegistroExterior;  // NOMENCLATURA_REGISTRO_EXTERIOR
    QString exteriorNomenclaturaFisica;    // EXTERIOR_NOMENCLATURA_FISICA
    QString exteriorMascaraPessoaFisica;   // EXTERIOR_MASCARA_PESSOA_FISICA
    QString exteriorMascaraPessoaJurid;    // EXTERIOR_MASCARA_PESSOA_JURID
    // The client form's document masks (MASCARA_CNPJ, taking the alphanumeric CNPJ; MASCARA_CPF).
    QString mascaraCnpj;
    QString mascaraCpf;
    bool aprovacaoLimiteCredito = false;   // APROVACAO_LIMITE_CREDITO = 1
    static ConfiguracaoEndereco Le();
};

// The billing document's label and mask ("J", "F" or "E" as the entity's legal form); no mask
// when it is not changed, an empty one when the document takes none.
struct RotuloDocumento {
    QString rotulo;
    std::optional<QString> mascara;
    QString rotuloInscricao = QStringLiteral("Inscrição Estadual");
};
RotuloDocumento RotuloDocumentoLocal(const QString& formaJuridica, const ConfiguracaoEndereco& c);

// What the editor does after the postal code was left.
struct SaidaCep {
    bool aborta = false;                 // the cursor stays in the CEP
    QString mensagem;                    // shown when not empty
    ui::MsgDlgType tipo = ui::MsgDlgType::Warning;
    std::optional<bool> ruaHabilitada;   // the street edit's state, when it changes
    std::optional<bool> bairroHabilitado;
    bool cidadeUfEditaveis = false;      // a foreign entity with the service on types them
    bool vaiParaNumero = false;
};

// Leaving the CEP of the delivery row `local` (in edit or insert; otherwise nothing happens).
// cidadeEntidade and ufEntidade are the entity's, copied into a changed place whose CEP has no
// city.
SaidaCep SaiDoCep(db::Dataset& local, const ConfiguracaoEndereco& c, bool estrangeiro, postal::ServicoCep& cep,
                  const QString& cidadeEntidade, const QString& ufEntidade);
// After the service found the CEP: street, district, city and state from its answer.
SaidaCep PreencheDoServico(db::Dataset& local, const postal::ServicoCep& cep);
// The message of a service code other than 0.
SaidaCep FalhaDoServico(int codigo);

// The search over the local postal-code table (CEP, street, city, state).
QString SqlPesquisaCepLocal();

} // namespace torka::registry::sales
