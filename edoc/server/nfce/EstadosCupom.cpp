// The coupon's states as the send, resolve and cancellation write them, the stored reply and
// the offline-contingency flag a late emission clears.
#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/U_TORKA.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Database.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>

namespace torka::edoc {

namespace {

void ExecutaCupomOu(const QString& texto, const QString& sql, ParametrosSql p)
{
    try {
        ExecutaCupom(sql, p);
    } catch (const Exception& e) {
        throw Exception(texto + e.Message());
    }
}

// The block's COMMIT: a statement outside a transaction is committed by itself; inside the
// caller's one it makes that final.
void ConfirmaCupom()
{
    db::Database& base = db::Database::ByName(ConexaoCupom());
    if (base.InTransaction())
        base.Commit();
}

// The authorised columns, with the state given: a denied coupon gets them and "G" in one
// statement, never "A" first.
void gravaAutorizacao(const TRetornoManager& r, const char* situacao, const QString& erro)
{
    try {
        Variant data = DataDoManager(r.dataAutorizacao);
        if (data.isNull())
            data = Variant(DateTime::fromQDateTime(QDateTime::currentDateTime()));
        ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = :SITUACAO, NUMERO_PROTOCOLO = :PROTOCOLO, "
                                    "DATA_AUTORIZACAO = :DATA_AUTORIZACAO, CHAVE_ACESSO = :CHAVE_ACESSO "
                                    "WHERE ID_CUPOM = :P_ID_CUPOM"),
                     {{"SITUACAO", Variant(QString::fromLatin1(situacao))},
                      {"PROTOCOLO", Variant(r.protocolo)},
                      {"DATA_AUTORIZACAO", data},
                      {"CHAVE_ACESSO", Variant(r.chaveAcesso)},
                      {"P_ID_CUPOM", Variant(r.id_documento)}});
        ConfirmaCupom();
    } catch (const Exception& e) {
        throw Exception(erro + e.Message());
    }
}

void setaSituacao(double idCupom, const char* situacao, const QString& erro)
{
    ExecutaCupomOu(erro + QLatin1Char('\r'),
              QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = :SITUACAO WHERE ID_CUPOM = :P_ID_CUPOM"),
              {{"SITUACAO", Variant(QString::fromLatin1(situacao))}, {"P_ID_CUPOM", Variant(idCupom)}});
    ConfirmaCupom();
}

} // namespace

QString DataServidorTexto() { return DataServidor().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

void setarCupomAutorizado(const TRetornoManager& r)
{
    gravaAutorizacao(r, "A", QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "));
}

void setarCupomDenegado(const TRetornoManager& r)
{
    gravaAutorizacao(r, "G", QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

void setarCupomDigitacao(double idCupom)
{
    setaSituacao(idCupom, "D", QStringLiteral("Problemas ao setar a situação da NFCe para Digitação"));
}

void setarCupomProcessamento(double idCupom)
{
    setaSituacao(idCupom, "P", QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!"));
}

bool reservarCupom(double idCupom)
{
    long long linhas = 0;
    try {
        linhas = ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P' "
                                             "WHERE ID_CUPOM = :P_ID_CUPOM AND SITUACAO = 'D'"),
                              {{"P_ID_CUPOM", Variant(idCupom)}});
        ConfirmaCupom();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r") + e.Message());
    }
    return linhas == 1;
}

void setarCupomNaoTransmitido(double idCupom)
{
    setaSituacao(idCupom, "B", QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido"));
}

void setarCupomCancelado(double idCupom, const QString& data, const QString& motivo, const QString& usuario,
                         const QString& conexao)
{
    ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'C', "
                                "CANCELAMENTO_DATA = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                                "CANCELAMENTO_MOTIVO = :MOTIVO, CANCELAMENTO_USER = :USUARIO, SITUACAO_WS_OFFLINE = 'P' "
                                "WHERE ID_CUPOM = :P_ID_CUPOM"),
                 {{"DATA", Variant(data)}, {"MOTIVO", Variant(motivo)}, {"USUARIO", Variant(usuario)},
                  {"P_ID_CUPOM", Variant(idCupom)}},
                 conexao);
    ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0 "
                                "WHERE ID_CUPOM = :P_ID_CUPOM AND EXISTS (SELECT 1 FROM TORKA_PDV.FORMA_PAGAMENTO F "
                                "WHERE F.ATIVO = 1 AND F.CODIGO_SEFAZ = '05')"),
                 {{"P_ID_CUPOM", Variant(idCupom)}}, conexao);
}

QString descricaoSituacaoCupom(const QString& situacao, const std::function<void(const QString&)>& aviso)
{
    try {
        return ValorCupom(QStringLiteral("SELECT SUBSTR(TORKA_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) DESCRICAO_SITUACAO "
                                         "FROM DUAL"),
                          {{"SITUACAO", Variant(situacao)}})
            .AsString();
    } catch (const Exception& e) {
        if (aviso)
            aviso(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + e.Message());
        return QString();
    }
}

void CuponsNFCe::atualizarSituacaoCupom(const TRetornoManager& r, QTextEdit* mmFita, TTipoEnvio tipo)
{
    const QString& s = r.situacao;
    if (s == QLatin1String("A"))
        setarCupomAutorizado(r);
    else if (s == QLatin1String("G"))
        setarCupomDenegado(r);
    else if (s == QLatin1String("P"))
        setarCupomProcessamento(r.id_documento);
    else if (s == QLatin1String("D")) {
        DescartarNFCe(r.id_documento, r.chaveAcesso, mmFita, tipo);
        setarCupomDigitacao(r.id_documento);
    } else if (s.isEmpty() || s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("RECEBIDA") ||
               s == QLatin1String("REGISTRADA"))
        setarCupomDigitacao(r.id_documento);
}

void CuponsNFCe::GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double id_cupom)
{
    try {
        ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET XML_SEFAZ = :XML_SEFAZ, RETORNO_SEFAZ = :RETORNO_SEFAZ "
                                    "WHERE ID_CUPOM = :P_ID_CUPOM"),
                     {{"XML_SEFAZ", Variant(removerCDATA(xml))}, {"RETORNO_SEFAZ", Variant(retorno)},
                      {"P_ID_CUPOM", Variant(id_cupom)}});
        ConfirmaCupom();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + e.Message());
    }
}

void CuponsNFCe::TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom)
{
    if (retorno.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA"), Qt::CaseInsensitive) ||
        retorno.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive))
        ExecutaCupom(QStringLiteral("update torka_pdv.cupom set resolver_contingencia_offline = 0 "
                                    "where resolver_contingencia_offline = 1 and id_Cupom = :id_Cupom"),
                     {{"id_Cupom", Variant(idCupom)}});
}

} // namespace torka::edoc
