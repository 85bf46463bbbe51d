// After the sale: cancellation before the cash closing, voiding of numbers, printing by the
// point of sale's print mode, preview, e-mail, the authorised XML, the server's status and a
// consult by key.
#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "edoc/server/ReservaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QFile>

namespace torka::edoc {

void CuponsNFCe::CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                              const QString& UserName, TTipoEnvio TipoEnvio)
{
    const QString palavra = PalavraLog(TipoEnvio);
    log(kSeparadorNFCe, mmFita, id_Cupom);
    log(QStringLiteral("Cancelando %1...").arg(palavra), mmFita, id_Cupom);
    db::Query q(ConexaoCupom());
    q.SQL().SetText(QStringLiteral("SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM, DATA_EMISSAO, "
                                   "CHAVE_ACESSO, ID_CUPOM FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"));
    q.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(id_Cupom);
    q.Open();
    if (q.Eof() || q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("A")) {
        if (aviso)
            aviso(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
                                 "situação \"Autorizada\"!"));
        log(kSeparadorNFCe, mmFita, id_Cupom);
        return;
    }
    const QString chaveCupom = q.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
    const QString numero = q.FieldByName(QStringLiteral("NUMERO_CUPOM")).AsString();
    q.Close();
    // The claim keeps a second station off the coupon while the server is asked; the coupon
    // read again under it.
    ReservaDocumento reserva(QStringLiteral("CUPOM"), id_Cupom, palavra + QLatin1Char(' ') + numero, ConexaoCupom());
    if (const std::optional<QString> ocupada = reserva.toma()) {
        if (aviso)
            aviso(*ocupada);
        log(kSeparadorNFCe, mmFita, id_Cupom);
        return;
    }
    if (ValorCupom(QStringLiteral("SELECT SITUACAO FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                   {{"P_ID_CUPOM", Variant(id_Cupom)}})
            .AsString() != QLatin1String("A")) {
        if (aviso)
            aviso(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
                                 "situação \"Autorizada\"!"));
        log(kSeparadorNFCe, mmFita, id_Cupom);
        return;
    }
    db::Database& base = db::Database::ByName(ConexaoCupom());
    try {
        const double fechamentos =
            ValorCupom(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.FECHAMENTO F JOIN TORKA_PDV.CUPOM C "
                                      "ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV WHERE C.ID_CUPOM = :P_ID_CUPOM "
                                      "AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA"),
                       {{"P_ID_CUPOM", Variant(id_Cupom)}})
                .AsFloat();
        if (fechamentos > 0)
            throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
        // The server is asked with no transaction open; an accepted cancellation is recorded
        // on the coupon (its state and protocol) in one short transaction afterwards.
        const QString dataCancelamento = DataServidorTexto();
        const QString resposta = cliente_.Post(QStringLiteral("/ManagerAPIWeb/%1/cancela").arg(PalavraCaminho(TipoEnvio)),
                                               {{QStringLiteral("ChaveNota"), chaveCupom},
                                                {QStringLiteral("Justificativa"), Justificativa},
                                                {QStringLiteral("CNPJ"), parametros_.servidor.cnpj},
                                                {QStringLiteral("Grupo"), cliente_.grupo()}});
        validaException(resposta, cliente_.delimitador());
        QString resto = resposta;
        TRetornoManager r;
        r.protocoloCancelamento = ProximoCampo(resto, cliente_.delimitador());
        r.codigoRetorno = ProximoCampo(resto, cliente_.delimitador());
        r.descricaoRetorno = resto;
        const QString descricao = r.descricaoRetorno;
        if (TipoEnvio == TTipoEnvio::teNFCE || TipoEnvio == TTipoEnvio::TeNFE)
            r = consultarCupomPorChave(chave_Acesso, TipoEnvio, id_Cupom);
        if (r.situacao != QLatin1String("C")) {
            log(QStringLiteral("   ") + descricao, mmFita, id_Cupom, kVermelhoNFCe);
        } else {
            if (!base.InTransaction())
                base.StartTransaction();
            setarCupomCancelado(id_Cupom, dataCancelamento, Justificativa, UserName);
            setarCupomCanceladoProtocolo(id_Cupom, r.protocoloCancelamento);
            if (base.InTransaction())
                base.Commit();
            log(QStringLiteral("   Evento Registrado e Vinculado a %1!").arg(palavra), mmFita, id_Cupom, kVerdeNFCe);
        }
    } catch (const Exception& e) {
        if (erro)
            erro(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + e.Message());
        if (base.InTransaction())
            base.Rollback();
        log(QStringLiteral("   ") + e.Message(), mmFita, id_Cupom, kVermelhoNFCe);
    }
    log(kSeparadorNFCe, mmFita, id_Cupom);
}

void CuponsNFCe::setarCupomCanceladoProtocolo(double idCupom, const QString& protocolo)
{
    try {
        ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :CANCELAMENTO_PROTOCOLO "
                                    "WHERE ID_CUPOM = :P_ID_CUPOM"),
                     {{"CANCELAMENTO_PROTOCOLO", Variant(protocolo)}, {"P_ID_CUPOM", Variant(idCupom)}});
        db::Database& base = db::Database::ByName(ConexaoCupom());
        if (base.InTransaction())
            base.Commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ") +
                        e.Message());
    }
}

TRetornoManager CuponsNFCe::InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                           const QString& motivo, bool MostrarExcecao, TTipoEnvio TipoEnvio)
{
    const QString ano = DataServidor().toQDateTime().toString(QStringLiteral("yy"));
    const QString resposta = cliente_.Post(QStringLiteral("/ManagerAPIWeb/%1/inutiliza").arg(PalavraCaminho(TipoEnvio)),
                                           {{QStringLiteral("Ano"), ano},
                                            {QStringLiteral("Serie"), Serie},
                                            {QStringLiteral("NFIni"), NotaIni},
                                            {QStringLiteral("NFFin"), NotaFin},
                                            {QStringLiteral("CNPJ"), parametros_.servidor.cnpj},
                                            {QStringLiteral("Justificativa"), motivo}});
    TRetornoManager r;
    QString resto = resposta;
    r.protocolo = ProximoCampo(resto, cliente_.delimitador());
    r.codigoRetorno = ProximoCampo(resto, cliente_.delimitador());
    r.descricaoRetorno = resto;
    r.retorno_completo = resposta;
    // 102 is the authority's "voiding of numbers approved": a success, returned as such.
    if (MostrarExcecao && (resposta.contains(QLatin1String("EXCEPTION")) ||
                           resposta.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive) ||
                           resposta.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive))) {
        QString apos = resposta;
        ProximoCampo(apos, cliente_.delimitador());
        ProximoCampo(apos, cliente_.delimitador());
        throw Exception(apos);
    }
    return r;
}

QString CuponsNFCe::ImprimirNFe_NFCeManagerEdoc(const QString&, const QString& chave_acesso, TTipoEnvio TipoEnvio,
                                                const QString& TipoImpressao)
{
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty())
        return QString();
    const QString k = CodificaURL(chave);
    if (TipoEnvio != TTipoEnvio::teNFCE) {
        const QString endereco = cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfe/imprime?chavenota=") + k +
                                              QStringLiteral("&url=1&ModoImpressao=PDF"));
        validaException(endereco, cliente_.delimitador());
        const QString arquivo = cliente_.BaixaArquivo(endereco, chave, QStringLiteral(".pdf"));
        if (abreArquivo)
            abreArquivo(arquivo, QStringLiteral("open"));
        return QString();
    }
    const QString& forma = parametros_.formaImpressao;
    const bool reimpressao = TipoImpressao == QLatin1String("R");
    if (forma == QLatin1String("E") && reimpressao) {
        QString caminho = QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + k +
                          QStringLiteral("&Url=0&ModoImpressao=impressora");
        if (!parametros_.nfceImpressora.isEmpty())
            caminho += QStringLiteral("&Impressora=") + CodificaURL(parametros_.nfceImpressora);
        return cliente_.Get(caminho + QStringLiteral("&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
    }
    if (forma == QLatin1String("P") && reimpressao)
        return cliente_.Post(QStringLiteral("/ManagerAPIWeb/printmanager"),
                             {{QStringLiteral("chave"), chave},
                              {QStringLiteral("Visao"), QStringLiteral("TspdNFCe")},
                              {QStringLiteral("sincronizadopm"), QStringLiteral("0")},
                              {QStringLiteral("cnpj"), parametros_.servidor.cnpj},
                              {QStringLiteral("grupo"), cliente_.grupo()}});
    if (forma == QLatin1String("L")) {
        const QString endereco = cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?chavenota=") + k +
                                              (reimpressao ? QStringLiteral("&url=1&TextoLivre=SEGUNDA%20VIA")
                                                           : QStringLiteral("&url=1")));
        validaException(endereco, cliente_.delimitador());
        const QString arquivo = cliente_.BaixaArquivo(endereco, chave, QStringLiteral(".pdf"));
        if (abreArquivo)
            abreArquivo(arquivo, QStringLiteral("print"));
    }
    return QString();
}

void CuponsNFCe::ImprimirNFCe(const QString& chave_acesso, QTextEdit*)
{
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvio::teNFCE, QStringLiteral("R"));
}

void CuponsNFCe::PreviewNFCe(const QString& chave_acesso, QTextEdit* mmFita)
{
    log(kSeparadorNFCe, mmFita, 0);
    log(QStringLiteral("  Gerando PDF..."), mmFita, 0);
    const QString chave = chave_acesso.trimmed();
    if (!chave.isEmpty()) {
        // The key's model digits choose the document's own path: 65 an NFC-e, else an NF-e.
        const bool nfce = chave.mid(20, 2) == QLatin1String("65");
        const QString endereco =
            cliente_.Get(QStringLiteral("/ManagerAPIWeb/%1/imprime?chavenota=").arg(nfce ? QStringLiteral("nfce") : QStringLiteral("nfe")) +
                         CodificaURL(chave) + (nfce ? QStringLiteral("&url=1") : QStringLiteral("&url=1&ModoImpressao=PDF")));
        validaException(endereco, cliente_.delimitador());
        const QString arquivo = cliente_.BaixaArquivo(endereco, chave, QStringLiteral(".pdf"));
        if (abreArquivo)
            abreArquivo(arquivo, QStringLiteral("open"));
    }
    log(kSeparadorNFCe, mmFita, 0);
}

void CuponsNFCe::EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso, QTextEdit* mmFita,
                                 TTipoEnvio)
{
    if (Emails.trimmed().isEmpty())
        return;
    log(kSeparadorNFCe, mmFita, idCupom);
    log(QStringLiteral("Enviando e-mail..."), mmFita, idCupom);
    QString resposta;
    try {
        resposta = cliente_.PostCorpo(QStringLiteral("/ManagerAPIWeb/nfce/email"),
                                      CodificaURL(QStringLiteral("EmailDestinatario=") + Emails +
                                                  QStringLiteral("&ChaveNota=") + Chave_Acesso));
        validaException(resposta, cliente_.delimitador());
    } catch (...) {
        log(QStringLiteral("   ") + resposta, mmFita, idCupom);
        log(QStringLiteral("   E-mail enviado para: ") + Emails, mmFita, idCupom);
        log(kSeparadorNFCe, mmFita, idCupom);
        throw;
    }
    log(QStringLiteral("   ") + resposta, mmFita, idCupom);
    log(QStringLiteral("   E-mail enviado para: ") + Emails, mmFita, idCupom);
    log(kSeparadorNFCe, mmFita, idCupom);
}

QString CuponsNFCe::salvaXml(const QString& chave, const QString& xml)
{
    const QString digitos = SomenteNumeros(chave);
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("Atenção! Documento sem chave de acesso: o XML não foi gravado."));
    const QString caminho = ClienteManager::GetNomeDiretorioTemp() + digitos + QStringLiteral(".xml");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || f.write(xml.toUtf8()) < 0)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
    return caminho;
}

QString CuponsNFCe::RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom, TTipoEnvio TipoEnvio)
{
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty())
        return QString();
    log(kSeparadorNFCe, mmFita, 0);
    log(QStringLiteral("Recuperando o xml..."), mmFita, 0);
    const QString resposta =
        cliente_.Get(QStringLiteral("/ManagerAPIWeb/%1/consulta?&Campos=xmldestinatario&Visao=%2&Filtro=chave=")
                         .arg(PalavraCaminho(TipoEnvio), VisaoConsulta(TipoEnvio)) +
                     CodificaURL(chave) + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"));
    validaException(resposta, cliente_.delimitador());
    const QString xml = removerCDATA(resposta);
    QString caminho;
    if (!xml.trimmed().isEmpty()) {
        caminho = salvaXml(chave, xml);
        log(QStringLiteral("   Arquivo xml gerado em: ") + caminho, mmFita, 0);
        if (pergunta && pergunta(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº %1?")
                                     .arg(static_cast<long long>(id_Cupom))) &&
            abreArquivo)
            abreArquivo(caminho, QStringLiteral("open"));
    } else {
        log(QStringLiteral("  Não foi possível recuperar o xml."), mmFita, 0);
    }
    log(kSeparadorNFCe, mmFita, 0);
    return caminho;
}

TStatusNFCe CuponsNFCe::ConsultarStatusNFCe(QTextEdit* mmFita)
{
    log(QStringLiteral("Consultando Status do Serviço..."), mmFita, 0);
    const QString resposta = cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfce/status"));
    const TStatusNFCe s = ValidarStatusNFCe(resposta);
    log(QStringLiteral("   ") + resposta, mmFita, 0);
    return s;
}

TStatusNFCe CuponsNFCe::ConsultarStatusNFe(QTextEdit* mmFita)
{
    const QString resposta = cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    TStatusNFCe s;
    if (!CertificadoVencido(resposta)) {
        validaException(resposta, cliente_.delimitador());
        s = ValidarStatusNFeParametros(resposta);
    }
    log(QStringLiteral("   ") + resposta, mmFita, 0);
    return s;
}

TRetornoManager CuponsNFCe::ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                          TTipoEnvio TipoEnvio)
{
    log(kSeparadorNFCe, mmFita, 0);
    log(QStringLiteral("Consultando NFCe..."), mmFita, 0);
    log(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, 0);
    const TRetornoManager r = consultarCupomPorChave(chave_Acesso, TipoEnvio, id_Cupom);
    log(QStringLiteral("   ") + r.descricaoRetorno, mmFita, 0);
    log(QStringLiteral("Término da Consulta."), mmFita, 0);
    log(kSeparadorNFCe, mmFita, 0);
    return r;
}

bool CuponsNFCe::verificarManagerAtivoNFCe()
{
    try {
        return !cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfce/modo")).contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    } catch (const Exception&) {
        // A server that does not answer is not active either.
        return false;
    }
}

} // namespace torka::edoc
