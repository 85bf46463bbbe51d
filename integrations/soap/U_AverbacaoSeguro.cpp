#include "integrations/soap/U_AverbacaoSeguro.h"

#include "integrations/soap/U_AverbacaoSeguroATM.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/net/soap/XmlPullReader.h"

#include <QHash>
#include <QRegularExpression>

namespace torka::integrations::soap {

using namespace net::soap;

namespace {

// A name in capitals (ASCII letters only), for comparisons in any letter case.
QString Maiusculas(std::string_view name)
{
    QString text = WireText(name);
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

// The texts of the leaf elements under the kind's element, by their path
// below it ("PROTOCOLO/DATA"), the first of each path.
QHash<QString, QString> LeCampos(const QString& resposta, const QString& tipo)
{
    // The reply is already text: its declaration's encoding no longer applies.
    QString documento = resposta;
    documento.remove(QRegularExpression(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)")));
    const QByteArray utf8 = documento.toUtf8();
    QHash<QString, QString> campos;
    static const QStringList leaves = {
        QStringLiteral("NUMDOC"), QStringLiteral("SERIEDOC"), QStringLiteral("FILIALDOC"), QStringLiteral("CNPJEMISSOR"),
        QStringLiteral("PROTOCOLO/DATA"), QStringLiteral("PROTOCOLO/HORA"), QStringLiteral("PROTOCOLO/PROTOCOLONUMERO"),
        QStringLiteral("ERRODETALHE/CODIGO"), QStringLiteral("ERRODETALHE/VALORENVIADO"),
        QStringLiteral("ERRODETALHE/VALORESPERADO"), QStringLiteral("ERRODETALHE/LIMITE"),
        QStringLiteral("ERRODETALHE/DESCCOMPLETA"), QStringLiteral("ERRODETALHE/PROTOCOLO/DATA"),
        QStringLiteral("ERRODETALHE/PROTOCOLO/HORA"), QStringLiteral("ERRODETALHE/PROTOCOLO/PROTOCOLONUMERO")};
    try {
        XmlPullReader reader(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), 64);
        QStringList path;   // names from the root down, in capitals
        int kindDepth = -1;  // depth of the kind's element in `path`, once inside it
        for (;;) {
            const XmlPullReader::Token token = reader.next();
            if (token == XmlPullReader::Token::EndOfDocument)
                break;
            if (token == XmlPullReader::Token::End) {
                if (kindDepth == path.size() - 1)
                    kindDepth = -2;  // the first such element only
                path.removeLast();
                continue;
            }
            const QString name = Maiusculas(reader.localName());
            if (kindDepth == -1 && name == tipo && path.size() <= 1) {
                kindDepth = static_cast<int>(path.size());
                path.append(name);
                continue;
            }
            if (kindDepth >= 0) {
                const QString below = (path.mid(kindDepth + 1) << name).join(u'/');
                if (leaves.contains(below) && !campos.contains(below)) {
                    campos.insert(below, reader.readText());
                    continue;
                }
            }
            path.append(name);
        }
    } catch (const XmlPullError& e) {
        throw Exception(QStringLiteral("A resposta do serviço de averbação não pôde ser lida: %1").arg(e.why()));
    }
    return campos;
}

} // namespace

TEnvioAverbacao CarregaDadosAverbacao(double idCte)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT cte.arquivo_cte, cte.xml_cancelamento, seg.utiliza_web_service, seg.codigo_atm, seg.usuario_web_service, "
        "seg.id_seguradora "
        "FROM torka_fis.cte cte, torka_fis.cte_seguro cte_s, torka_fis.seguradora seg "
        "WHERE cte_s.id_cte = cte.id_cte AND seg.id_seguradora = cte_s.id_seguradora AND cte.id_cte = :id_cte "
        "AND cte.tipo_cte = 0 AND cte_s.responsavel_seguro = 4 AND NVL(cte_s.situacao_averbacao, 'P') <> 'C'"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(idCte);
    q.Open();
    TEnvioAverbacao envio;
    if (q.IsEmpty())
        return envio;
    envio.utilizaWebService = q.FieldByName(QStringLiteral("utiliza_web_service")).AsInteger() == 1;
    envio.usuario = q.FieldByName(QStringLiteral("usuario_web_service")).AsString();
    envio.senha = db::LeSegredo(QStringLiteral("TORKA_FIS.SEGURADORA"), QStringLiteral("SENHA_WEB_SERVICE"),
                                q.FieldByName(QStringLiteral("id_seguradora")).AsFloat());
    envio.codAtm = q.FieldByName(QStringLiteral("codigo_atm")).AsString();
    envio.xmlCte = q.FieldByName(QStringLiteral("arquivo_cte")).AsString();
    envio.xmlCteCancel = q.FieldByName(QStringLiteral("xml_cancelamento")).AsString();
    envio.retorno = envio.utilizaWebService ? 1 : 0;
    return envio;
}

TXMLAverbacao LeRetornoAverbacao(const QString& resposta)
{
    TXMLAverbacao r;
    r.XML = resposta;
    const QString maiusculas = Maiusculas(resposta.toStdString());
    QString tipo;
    if (maiusculas.contains(QStringLiteral("<AVERBADO>"))) {
        tipo = QStringLiteral("AVERBADO");
        r.tipoRetorno = TTipoRetorno::trAverbado;
    } else if (maiusculas.contains(QStringLiteral("<TESTE>"))) {
        tipo = QStringLiteral("TESTE");
        r.tipoRetorno = TTipoRetorno::trTeste;
    } else {
        tipo = QStringLiteral("ERRO");
        r.tipoRetorno = TTipoRetorno::trErroAverbacao;
    }
    const QHash<QString, QString> c = LeCampos(resposta, tipo);
    r.NumDoc = c.value(QStringLiteral("NUMDOC"));
    r.SerieDoc = c.value(QStringLiteral("SERIEDOC"));
    r.FilialDoc = c.value(QStringLiteral("FILIALDOC"));
    r.CNPJEmissor = c.value(QStringLiteral("CNPJEMISSOR"));
    const auto protocolo = [&r, &c](const QString& under) {
        r.DataAverbacao = c.value(under + QStringLiteral("PROTOCOLO/DATA"));
        r.HoraAverbacao = c.value(under + QStringLiteral("PROTOCOLO/HORA"));
        r.ProtocoloAverbacao = c.value(under + QStringLiteral("PROTOCOLO/PROTOCOLONUMERO"));
    };
    if (r.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        protocolo(QString());
        return r;
    }
    r.CodigoErro = c.value(QStringLiteral("ERRODETALHE/CODIGO"));
    r.ValorEnviado = c.value(QStringLiteral("ERRODETALHE/VALORENVIADO"));
    r.ValorEsperado = c.value(QStringLiteral("ERRODETALHE/VALORESPERADO"));
    r.Limite = c.value(QStringLiteral("ERRODETALHE/LIMITE"));
    r.DescCompletaErro = c.value(QStringLiteral("ERRODETALHE/DESCCOMPLETA"));
    // 001: the document was registered before; the detail carries that registration's protocol.
    if (r.CodigoErro == u"001") {
        protocolo(QStringLiteral("ERRODETALHE/"));
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

void AverbaCTe(int operacao, TXMLAverbacao& retorno, double idCte)
{
    retorno = TXMLAverbacao();
    const TEnvioAverbacao envio = CarregaDadosAverbacao(idCte);
    if (!envio.utilizaWebService) {
        retorno.tipoRetorno = envio.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return;
    }
    if (operacao != 0 && operacao != 1)
        return;
    const auto servico = CriaServicoAverbacao(false, QString());
    if (!servico)
        throw Exception(QStringLiteral("O serviço de averbação não está registrado."));
    auto args = servico->Parameters("averbaCTe20");
    args->Set("usuario", envio.usuario);
    args->Set("senha", envio.senha);
    args->Set("codatm", envio.codAtm);
    args->Set("xmlCTe", operacao == 0 ? envio.xmlCte : envio.xmlCteCancel);
    const auto reply = servico->Call(*args);
    retorno = LeRetornoAverbacao(reply->String("return"));
}

} // namespace torka::integrations::soap
