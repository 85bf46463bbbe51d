// Sending a coupon as an NFC-e (or an NF-e through the coupon path), reading it back by its
// key, and the resend, resolve and discard of documents the server holds.
#include "edoc/server/TX2.h"
#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::edoc {

namespace {

const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

// The coupon's row of Q_NFCe.
struct CupomQ {
    QString situacao, chave, numero, criacaoUser, ignorado;
    Variant tipoEmissao;
};
CupomQ LeCupom(double id)
{
    db::Query q(ConexaoCupom());
    q.SQL().SetText(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE, "
                                   "SITUACAO_CUPOM_IGNORADO FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"));
    q.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(id);
    q.Open();
    CupomQ c;
    if (q.Eof())
        throw Exception(QStringLiteral("Cupom %1 não encontrado.").arg(FloatToStr(id)));
    c.situacao = q.Fields(0).AsString();
    c.chave = q.Fields(1).AsString();
    c.numero = q.Fields(2).AsString();
    c.criacaoUser = q.Fields(3).AsString();
    c.tipoEmissao = q.Fields(4).Value();
    c.ignorado = q.Fields(5).AsString();
    return c;
}

bool EmProcessoNoServidorCupom(const QString& s)
{
    return s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA") ||
           s == QLatin1String("RECEBIDA");
}

// A claimed coupon whose TX2 never went out: back to typing, only while still "P".
void devolverCupomReservado(double id)
{
    ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = :P_ID_CUPOM AND SITUACAO = 'P'"),
                 {{"P_ID_CUPOM", Variant(id)}});
}

} // namespace

TRetornoManager CuponsNFCe::lerConsultaCupom(const QString& resposta, double idCupom)
{
    return mapearRetornoConsultaCupom(resposta, cliente_.delimitador(), idCupom);
}

TRetornoManager CuponsNFCe::lerEnvioCupom(const QString& resposta, const QString& modo, TTipoEnvio tipo, double idCupom)
{
    return interpretarRetornoContingencia(resposta, cliente_.delimitador(), modo, tipo, idCupom);
}

double CuponsNFCe::GerarNFCeNumeroLote(TTipoEnvio TipoEnvio)
{
    const QString sequencia = TipoEnvio == TTipoEnvio::teNFCE ? QStringLiteral("TORKA_PDV.SQ_NUMERO_LOTE_NFCE")
                                                                  : QStringLiteral("TORKA_PDV.SQ_NUMERO_LOTE_NFE");
    return ValorCupom(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(sequencia), {}).AsFloat();
}

TRetornoManager CuponsNFCe::consultarCupomPorChave(const QString& chave, TTipoEnvio tipo, double idCupom)
{
    const QString resposta = cliente_.Get(QStringLiteral("/ManagerAPIWeb/%1/consulta?limite=1&Campos=%2&Visao=%3&Filtro=chave=")
                                              .arg(PalavraCaminho(tipo), kCamposConsulta, VisaoConsulta(tipo)) +
                                          CodificaURL(chave));
    TRetornoManager r = lerConsultaCupom(resposta, idCupom);
    if (!r.situacao.isEmpty() && r.descricaoSituacao.isEmpty())
        r.descricaoSituacao = descricaoSituacaoCupom(r.situacao, aviso);
    if (r.descricaoRetorno == QLatin1String("100") || r.codigoRetorno == QLatin1String("100") ||
        r.codigoRetorno == QLatin1String("150")) {
        if (tipo != TTipoEnvio::teNFCE)
            r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFe");
        else if (r.codigoRetorno == QLatin1String("150"))
            r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
        else
            r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
    }
    return r;
}

bool CuponsNFCe::EnviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissaoNFCe& forma, TTipoEnvio TipoEnvio)
{
    const CupomQ cupom = LeCupom(idCupom);
    if (cupom.tipoEmissao.isNull() || cupom.tipoEmissao.AsInteger() != forma.codigo)
        ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :CODIGO "
                                    "WHERE ID_CUPOM = :P_ID_CUPOM AND NVL(ID_TRANSMITIDO, 0) = 0"),
                     {{"CODIGO", Variant(forma.codigo)}, {"P_ID_CUPOM", Variant(idCupom)}});
    // atualizarDataEmissaoCupom: a coupon of this month not yet authorised is issued today.
    ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET DATA_EMISSAO = SYSDATE WHERE ID_CUPOM = :P_ID_CUPOM "
                                "AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY') "
                                "AND DATA_AUTORIZACAO IS NULL"),
                 {{"P_ID_CUPOM", Variant(idCupom)}});
    // validarSituacaoCupom, send.
    bool valido = true;
    if (cupom.situacao != QLatin1String("D")) {
        if (aviso)
            aviso(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\n"
                                 "Utilize o botão resolver caso tenha NFCe em Processamento."));
        valido = false;
    }
    if (forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        if (aviso)
            aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valido = false;
    }
    if (!valido)
        return false;
    TRetornoManager r;
    if (TipoEnvio != TTipoEnvio::TeCFE)
        r = enviarLote(idCupom, mmFita, forma, TipoEnvio);
    if (r.descricaoRetorno.contains(QLatin1String("Exception")))
        return false;
    const QString situacao = LeCupom(idCupom).situacao;
    if (situacao == QLatin1String("A") || situacao == QLatin1String("G"))
        return true;
    return forma.codigo != 1;
}

TRetornoManager CuponsNFCe::enviarLote(double idCupom, QTextEdit* fita, const TFormaEmissaoNFCe& forma, TTipoEnvio tipo)
{
    const bool nfce = tipo == TTipoEnvio::teNFCE;
    const QString palavra = PalavraLog(tipo);
    TRetornoManager r;
    r.id_documento = idCupom;
    bool reservado = false, enviado = false;
    try {
        if (cliente_.numeracaoAutomatica(nfce ? QStringLiteral("NFCE") : QStringLiteral("NFE")) == QLatin1String("1"))
            throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento %1 está com numeração\r"
                                           "      automática ativa no ManagerEdoc.")
                                .arg(nfce ? QStringLiteral("NFC-e") : QStringLiteral("NF-e")));
        TNFCe doc;
        doc.id_NFCe = idCupom;
        doc.TipoEnvio = tipo;
        doc.NFCe << QStringLiteral("Formato=tx2") << QStringLiteral("NumLote=") + FloatToStr(GerarNFCeNumeroLote(tipo));
        log(QString(), fita, idCupom);
        log(kSeparadorNFCe, fita, idCupom);
        log(QStringLiteral("Início do Envio da %1 a SEFAZ").arg(palavra), fita, idCupom);
        log(QStringLiteral(" "), fita, idCupom);
        if (!reservarCupom(idCupom))
            throw Exception(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\n"
                                           "Utilize o botão resolver caso tenha NFCe em Processamento."));
        reservado = true;
        gerarTX2NFCe(doc, fita);
        const QString chave = LeCupom(idCupom).chave;
        if (nfce && chave.size() >= 35 && chave.at(34) == QLatin1Char('9') &&
            QString::number(forma.codigo) != QString(chave.at(34)))
            doc.NFCe << QStringLiteral("ignorarmodo=true");
        const QString texto = TextoTX2(doc.NFCe);
        gravarTX2Cupom(texto, idCupom);
        ponto("cupom-reservado");
        log(QStringLiteral("   Enviando arquivo..."), fita, idCupom);
        log(QStringLiteral("   Aguardando retorno da SEFAZ..."), fita, idCupom);
        enviado = true;
        const QString envio = cliente_.Post(QStringLiteral("/ManagerAPIWeb/%1/envia").arg(PalavraCaminho(tipo)),
                                            {{QStringLiteral("arquivo"), texto}});
        ponto("cupom-enviado");
        const QString resposta = cliente_.Get(QStringLiteral("/ManagerAPIWeb/%1/consulta?&Campos=%2&Visao=%3&Filtro=chave=")
                                                  .arg(PalavraCaminho(tipo), kCamposConsulta, VisaoConsulta(tipo)) +
                                              CodificaURL(chave) + QStringLiteral("&Ordem=handle%20desc"));
        const QStringList campos = CamposDaLinha(resposta, cliente_.delimitador());
        const QString chaveRetorno = campos.size() > 1 ? campos.at(1).trimmed() : QString();
        log(QStringLiteral("   Processando retorno da SEFAZ..."), fita, idCupom);
        r = lerEnvioCupom(resposta, forma.descricao, tipo, idCupom);
        if (!r.situacao.isEmpty() && r.descricaoSituacao.isEmpty())
            r.descricaoSituacao = descricaoSituacaoCupom(r.situacao, aviso);
        GravarXMLRetornoSefaz(r.xmlDestinatario, resposta, idCupom);
        atualizarSituacaoCupom(r, fita, tipo);
        if (r.situacao != QLatin1String("A"))
            validaException(nfce ? envio : r.descricaoRetorno + envio, cliente_.delimitador());
        if (r.situacao == QLatin1String("A")) {
            log(QStringLiteral("   Autorizado o uso da %1").arg(palavra), fita, idCupom, kVerdeNFCe);
            ImprimirNFe_NFCeManagerEdoc(QString(), chaveRetorno, tipo, QStringLiteral("I"));
        } else if (forma.codigo == 1) {
            log(QStringLiteral("   ") + r.descricaoRetorno, fita, idCupom, kVermelhoNFCe);
        } else if (EmProcessoNoServidorCupom(r.situacao)) {
            log(QStringLiteral("   ") + r.descricaoRetorno, fita, idCupom, kVerdeNFCe);
            ImprimirNFe_NFCeManagerEdoc(QString(), chaveRetorno, tipo, QStringLiteral("I"));
        } else {
            log(QStringLiteral("   ") + r.descricaoRetorno, fita, idCupom, kVermelhoNFCe);
        }
    } catch (const EAbort&) {
        // The TX2 stopped the send after its own red line (a payment code not yet valid).
        if (reservado && !enviado)
            devolverCupomReservado(idCupom);
    } catch (const Exception& e) {
        exceptionStandBy = e.Message().toUpper().contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION"));
        if (reservado && !enviado)
            devolverCupomReservado(idCupom);
        if (!nfce)
            r.descricaoRetorno = e.Message();
        log(QStringLiteral("   ") + e.Message(), fita, idCupom, kVermelhoNFCe);
    }
    log(QStringLiteral(" "), fita, idCupom);
    log(QStringLiteral("Término do Envio da %1 a SEFAZ").arg(palavra), fita, idCupom);
    log(kSeparadorNFCe, fita, idCupom);
    return r;
}

void CuponsNFCe::DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio)
{
    log(kSeparadorNFCe, mmFita, id_cupom);
    log(QStringLiteral("   Descartando %1...").arg(PalavraLog(TipoEnvio)), mmFita, id_cupom);
    QString resposta;
    try {
        resposta = cliente_.Post(QStringLiteral("/ManagerAPIWeb/%1/descarta").arg(PalavraCaminho(TipoEnvio)),
                                 {{QStringLiteral("chaveNota"), chave_Acesso}});
        validaException(resposta, cliente_.delimitador());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + e.Message());
    }
    log(QStringLiteral("   ") + resposta, mmFita, id_cupom);
    validaException(resposta, cliente_.delimitador());
    log(kSeparadorNFCe, mmFita, id_cupom);
}

QString CuponsNFCe::ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvio TipoEnvio)
{
    QString resultado;
    try {
        log(kSeparadorNFCe, mmFita, 0);
        log(QStringLiteral("Consultando a %1...").arg(PalavraLog(TipoEnvio)), mmFita, 0);
        TRetornoManager r = consultarCupomPorChave(chave_Acesso, TipoEnvio, id_cupom);
        log(kSeparadorNFCe, mmFita, 0);
        static const QStringList kResolviveis = {QStringLiteral("P"), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"),
                                                 QStringLiteral("RECEBIDA"), QStringLiteral("REJEITADA")};
        if (!kResolviveis.contains(r.situacao)) {
            log(QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem "
                               "ser resolvidos!"),
                mmFita, 0);
            return QString();
        }
        log(QStringLiteral("Resolvendo..."), mmFita, id_cupom);
        const QString resposta = cliente_.Post(QStringLiteral("/ManagerAPIWeb/%1/resolve").arg(PalavraCaminho(TipoEnvio)),
                                               {{QStringLiteral("chaveNota"), chave_Acesso}});
        resultado = RemoveAcentos(resposta);
        validaException(resposta, cliente_.delimitador());
        r = consultarCupomPorChave(chave_Acesso, TipoEnvio, id_cupom);
        atualizarSituacaoCupom(r, mmFita, TipoEnvio);
        log(r.descricaoRetorno, mmFita, id_cupom);
    } catch (const net::HttpError& e) {
        // No answer from the server: what it holds is unknown, so the coupon stays in process
        // for the next resolve and nothing is discarded.
        exceptionStandBy = false;
        log(QStringLiteral("   ") + e.Message(), mmFita, id_cupom);
    } catch (const Exception& e) {
        log(QStringLiteral("   ") + e.Message(), mmFita, id_cupom);
        const QString& m = e.Message();
        exceptionStandBy = m.toUpper().contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION"));
        try {
            if (!m.contains(QLatin1String("EspdManNFCeHandleNotFoundException")) &&
                !m.contains(QStringLiteral("O ManagerEdoc está em modo de contingência")) &&
                !m.contains(QLatin1String("EspdManNFCeStandByException")))
                DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
        } catch (const Exception& d) {
            log(QStringLiteral("   ") + d.Message(), mmFita, id_cupom);
        }
        setarCupomDigitacao(id_cupom);
    }
    return resultado;
}

bool CuponsNFCe::ReenviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissaoNFCe& forma, const QString& UserName,
                              TTipoEnvio TipoEnvio, int docPendente)
{
    const CupomQ cupom = LeCupom(idCupom);
    if (cupom.chave.isEmpty())
        return false;
    TRetornoManager r = consultarCupomPorChave(cupom.chave, TipoEnvio, idCupom);
    if (r.situacao == QLatin1String("A")) {
        if (cupom.situacao != QLatin1String("A")) {
            log(QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no "
                               "sistema."),
                mmFita, idCupom);
            setarCupomAutorizado(r);
            log(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
            log(r.descricaoRetorno, mmFita, idCupom);
        }
        return true;
    }
    if (r.situacao == QLatin1String("C")) {
        log(QStringLiteral("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no "
                           "sistema."),
            mmFita, idCupom);
        if (cupom.situacao != QLatin1String("C")) {
            // The server's date as the cancellation date; the update is committed here, as
            // nobody else will.
            const Variant data = DataDoManager(r.dataCancelamento);
            setarCupomCancelado(idCupom,
                                data.isNull() ? DataServidorTexto() : data.AsDateTime().toQDateTime().toString(
                                                                          QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                QStringLiteral("Cancelamento da NFCe"), UserName);
            db::Database& base = db::Database::ByName(ConexaoCupom());
            if (base.InTransaction())
                base.Commit();
            log(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
            log(r.descricaoRetorno, mmFita, idCupom);
        }
        return false;
    }
    if (r.situacao == QLatin1String("RECEBIDA") || r.situacao == QLatin1String("ENVIADA") ||
        r.situacao == QLatin1String("REGISTRADA") || r.situacao == QLatin1String("P")) {
        const QString resolvido = ResolverNFCe(idCupom, cupom.chave, mmFita, TipoEnvio);
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resolvido, idCupom);
        r = consultarCupomPorChave(cupom.chave, TipoEnvio, idCupom);
        atualizarSituacaoCupom(r, mmFita, TipoEnvio);
        return r.situacao == QLatin1String("A");
    }
    if (!r.situacao.isEmpty()) {
        r = consultarCupomPorChave(cupom.chave, TipoEnvio, idCupom);
        log(r.descricaoRetorno, mmFita, idCupom);
        return !r.descricaoRetorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    }
    if (cupom.situacao == QLatin1String("P"))
        setarCupomDigitacao(idCupom);
    if (cupom.ignorado == QLatin1String("N") && cupom.situacao == QLatin1String("I")) {
        setarCupomNaoTransmitido(idCupom);
        log(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"), mmFita, idCupom);
        return false;
    }
    return EnviarNFCe(idCupom, mmFita, forma, TipoEnvio);
}

} // namespace torka::edoc
