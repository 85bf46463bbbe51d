// The readers of the authority's replies as the kit hands them back, the
// state letters of its status codes, the event names, and the date-time
// conversions between the authority's form and the library's.
//
// A reader walks the direct children of the reply's root, recognising names
// exactly (case matters), and fills only the fields its table names; a later
// occurrence of a name replaces an earlier one. Text that is not well-formed
// raises ErroKit and leaves the caller's record as it was.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace torka::edoc_kit {

// The outcome of one e-document operation.
struct TRetornoManager {
    qint64 id_documento = 0;
    QString recibo, protocolo, chaveAcesso, digitoChaveAcesso, formaEmissao, modeloDocumento, codigoRetorno,
        descricaoRetorno, situacao, descricaoSituacao, eMailEnviado, destinatariosEmail, descricaoFormaEmissao,
        dataCancelamento, dataAutorizacao, numero_documento, serie_documento, protocoloCancelamento, xmlDestinatario,
        dataEncerramento, protocoloEncerramento, retorno_completo;
    bool EPEC = false;
    QStringList XML;  // the reply's lines
};

// A batch's reply with one entry per protocol.
struct TRetornoRecibo {
    QString nRec, cStat, dhRecbto, xMotivo;
    std::vector<TRetornoManager> protNFe;
};

struct TRecEvento {
    QString protocolo, data, codigoEvento, evento, situacao, retorno;
};

struct TRetEventos {
    std::vector<TRecEvento> Eventos;
    QStringList Xml;
};

void LeRetornoStatus(const QString& XML, TRetornoManager& Retorno);
void LeRetornoRecibo(const QString& XML, TRetornoManager& Retorno);
void LeRetornoEventoCCe(const QString& XML, TRetornoManager& Retorno);
void LeRetornoDocumento(const QString& XML, TRetornoManager& Retorno);
// Quantidade empty entries first, each protNFe filling the next; a reply with
// more protocols than that keeps them all, in order.
void LeRetornoEnvioNFe(const QString& XML, int Quantidade, TRetornoRecibo& Retorno);
void LeRetornoEvento(const QString& XML, TRetornoManager& Retorno);
void LeRetornoInutilizacao(const QString& XML, TRetornoManager& Retorno);
// A cStat of 656 raises "656 - Consumo Indevido" and returns nothing.
void LeRetornoProcessamentoEvento(const QString& XML, TRetEventos& Retorno);

QString SituacaoPorCStat(int CStat);
QString SituacaoEventoPorCStat(int CStat);
// ErroKit when the code is not a whole number.
void DescricaoEvento(const QString& TipoEvento, QString& Descricao);
QString FormataDataHoraXML(const QString& Sufixo, const QDateTime& DataHora);
QString ConverteDataHoraXML(const QString& DataHoraXML);
QString ExtraiValorTag(const QString& XML, const QString& TagInicio, const QString& TagFim);

} // namespace torka::edoc_kit
