// The NF-e request documents the components send: the batch, the receipt,
// situation, status, registry and voiding requests, and the events
// (cancellation, correction letter), each written in schema order and, where
// the manual asks, signed and validated before it leaves.
#pragma once

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/ServicosSefaz.h"

#include <QByteArray>
#include <QString>

namespace torka::edoc_kit {

inline constexpr char kNsNFe[] = "http://www.portalfiscal.inf.br/nfe";

// The signed notes of a text holding one or more NFe elements one after another.
std::vector<XmlDoc> NotasDoTexto(const QByteArray& texto);

QByteArray PedidoLoteNFe(const QString& idLote, const std::vector<XmlDoc>& notas);
QByteArray PedidoRecibo(TAmbiente ambiente, const QString& recibo);
QByteArray PedidoSituacao(TAmbiente ambiente, const QString& chave);
QByteArray PedidoStatus(TAmbiente ambiente, const QString& cUF);
QByteArray PedidoCadastro(const QString& uf, const QString& tipo, const QString& documento);

struct Inutilizacao {
    QString cUF, ano, cnpj, modelo, serie, inicio, fim, justificativa;
};
QByteArray PedidoInutilizacao(TAmbiente ambiente, const Inutilizacao& dados, const CertificadoA1& certificado);

struct Evento {
    QString cOrgao, cnpj, chave, dhEvento, tpEvento, sequencia, idLote;
    QString protocolo, justificativa;  // cancellation
    QString correcao;                  // correction letter
};
// The envEvento of one signed evento; its schema by the event kind.
QByteArray PedidoEvento(TAmbiente ambiente, const Evento& evento, const CertificadoA1& certificado, XmlDoc* eventoAssinado);

// The state code ("35") of a state's letters ("SP"); empty when unknown.
QString CodigoUF(const QString& uf);

} // namespace torka::edoc_kit
