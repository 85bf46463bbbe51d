// The NF-e request documents the components send: the batch, the receipt,
// situation, status, registry and voiding requests, and the events
// (cancellation, correction letter), each written in schema order and, where
// the manual asks, signed and validated before it leaves.
#pragma once

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/ServicosSefaz.h"

#include <QByteArray>
#include <QDateTime>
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
    QString cOrgao, cnpj, chave, dhEvento, tpEvento, sequencia, idLote;  // cnpj: 14 digits, or a CPF's 11
    QString protocolo, justificativa;  // cancellation
    QString correcao;                  // correction letter
    QByteArray epec;                   // EPEC (110140): the detail after descEvento (EventoEPEC)
};
// The envEvento of one signed evento; its schema by the event kind.
QByteArray PedidoEvento(TAmbiente ambiente, const Evento& evento, const CertificadoA1& certificado, XmlDoc* eventoAssinado);
// The same for up to 20 events of one kind in one envEvento (the idLote of the first).
QByteArray PedidoEventos(TAmbiente ambiente, const std::vector<Evento>& eventos, const CertificadoA1& certificado,
                         std::vector<XmlDoc>* eventosAssinados);

// The EPEC event of a signed note issued in EPEC contingency (tpEmis 4), from its
// fields: the issuer, the recipient's state and document, the totals. The event
// date is now, in the note's time zone. ErroKit names what the note lacks.
Evento EventoEPEC(xmlDoc* nota, const QDateTime& agora);

// The state code ("35") of a state's letters ("SP"), and the letters of a code; empty when unknown.
QString CodigoUF(const QString& uf);
QString SiglaUF(const QString& codigo);

} // namespace torka::edoc_kit
