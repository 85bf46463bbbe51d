#include "registry/entities/clients/LocaisEntregaCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/FormaJuridicaEntidade.h"
#include "registry/entities/clients/LinhasCliente.h"

#include <QUrlQuery>

namespace torka::registry {

namespace {

constexpr const char* kColunasLocal[] = {"SEQUENCIAL_LOCAL_ENTREGA", "CODIGO_CLIENTE", "CODIGO_LOCAL", "RAZAO_SOCIAL",
                                    "CNPJ_COBRANCA", "INSCRICAO_ESTADUAL", "NUMERO_MATRICULA", "ENDERECO", "NUMERO",
                                    "BAIRRO", "CEP", "CIDADE", "CODIGO_CIDADE", "UF", "TELEFONE", "PONTO_REFERENCIA",
                                    "ITINERARIO", "LATITUDE", "LONGITUDE"};

QString ListaLocal(const QString& forma, bool pulaChave)
{
    QStringList partes;
    for (const char* c : kColunasLocal)
        if (!(pulaChave && QLatin1String(c) == u"SEQUENCIAL_LOCAL_ENTREGA"))
            partes << forma.arg(QLatin1String(c));
    return partes.join(QStringLiteral(", "));
}

} // namespace

QString MensagemSemCoordenadas()
{
    return QStringLiteral("Atenção! Os campos Latitude e Longitude precisam estar informados para que seja possível "
                          "Visualizar a Localização no Mapa.");
}

std::optional<QUrl> EnderecoMapa(const QUrl& endpoint, const QString& latitude, const QString& longitude)
{
    if (latitude.trimmed().isEmpty() || longitude.trimmed().isEmpty())
        return std::nullopt;
    QUrl url(endpoint);
    url.setPath(QStringLiteral("/maps/search/"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    // Encoded whole: a coordinate typed with "&", "#" or blanks stays inside the query value.
    consulta.addQueryItem(QStringLiteral("query"),
                          QString::fromLatin1(QUrl::toPercentEncoding(latitude + u',' + longitude, ",")));
    url.setQuery(consulta.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QStringList HorariosRecebimento()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT HORARIO_RECEBIMENTO FROM TORKA_FIN.CLIENTE WHERE HORARIO_RECEBIMENTO IS "
                                   "NOT NULL ORDER BY HORARIO_RECEBIMENTO"));
    q.Open();
    QStringList horas;
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).AsString().trimmed().isEmpty())
            horas << q.Fields(0).AsString();
    if (horas.isEmpty())
        horas << QString();
    return horas;
}

LocaisEntregaCliente::LocaisEntregaCliente()
{
    qryLocalEntrega.Name = QStringLiteral("qryLocalEntrega");
    qryLocalEntrega.SetDatabaseName(QStringLiteral("Data_Base"));
    qryLocalEntrega.SQL().SetText(QStringLiteral("SELECT %1 FROM TORKA_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = "
                                                 ":CODIGO_CLIENTE ORDER BY SEQUENCIAL_LOCAL_ENTREGA")
                                      .arg(ListaLocal(QStringLiteral("%1"), false)));
    qryLocalEntrega.SetCachedUpdates(true);
    qryLocalEntrega.SetUpdateObject(&Upd_LocalEntrega);
    Upd_LocalEntrega.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.LOCAL_ENTREGA (%1) VALUES (%2)")
                                             .arg(ListaLocal(QStringLiteral("%1"), false), ListaLocal(QStringLiteral(":%1"), false)));
    Upd_LocalEntrega.ModifySQL().SetText(
        QStringLiteral("UPDATE TORKA_FIN.LOCAL_ENTREGA SET %1 WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA")
            .arg(ListaLocal(QStringLiteral("%1 = :%1"), true)));
    Upd_LocalEntrega.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"));
    // The places' state in two capitals, their postal code as "00000-000".
    qryLocalEntrega.AfterOpen = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("UF")).SetEditMask(QStringLiteral(">ll"));
        d.FieldByName(QStringLiteral("CEP")).SetEditMask(kMascaraCep);
    };
    qryLocalEntrega.AfterInsert = [this](db::Dataset& d) {
        const double chave = ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_LOCAL_ENTREGA"));
        d.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente_);
        d.FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).SetAsFloat(chave);
        d.FieldByName(QStringLiteral("CODIGO_LOCAL")).SetAsString(QString::number(static_cast<qint64>(chave)));
    };
}

void LocaisEntregaCliente::Abre(double codigoCliente)
{
    codigoCliente_ = codigoCliente;
    AbreDoCliente(qryLocalEntrega, QStringLiteral("CODIGO_CLIENTE"), codigoCliente);
}

void LocaisEntregaCliente::Grava()
{
    GravaLinhas(qryLocalEntrega);
}

void LocaisEntregaCliente::AtualizaGridLocalEntrega(double codigoCliente, double codigoLocal)
{
    Abre(codigoCliente);
    if (!qryLocalEntrega.Locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_LOCAL"),
                                std::vector<Variant>{Variant(codigoCliente), Variant(QString::number(static_cast<qint64>(codigoLocal)))}))
        qryLocalEntrega.Last();
}

} // namespace torka::registry
