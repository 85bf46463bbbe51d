// The delivery places of a load, as the risk managers' trip documents describe them:
// the order's delivery place or else its client's address (the client of remittance
// first), in loading order, distinct, those abroad ("EX") left out.
#pragma once

#include <QString>
#include <QStringList>

#include <tuple>
#include <vector>

namespace torka::integrations {

struct Local {
    QString codigoCliente, ordem, nomeFantasia, endereco, rua, numero, bairro, municipio, estado, cep, latitude,
        longitude, cnpj, ibge;
    QString razaoSocial;  // the client's, "Ç", "Ã", "Õ" made plain, 60 characters
    QStringList pedidos;  // the load's orders delivered there
    auto chave() const { return std::tie(codigoCliente, ordem, nomeFantasia, endereco, numero, bairro, municipio, estado, cep, latitude, longitude, cnpj, ibge); }
};

// Company 0: the load of any company.
std::vector<Local> locaisDoRomaneio(double romaneio, int empresa);

QString semCedilhaETil(QString s);
// The street and number within 50 characters: the street is cut, the comma and the
// number always stay.
QString enderecoComNumero(const QString& rua, const QString& numero);

} // namespace torka::integrations
