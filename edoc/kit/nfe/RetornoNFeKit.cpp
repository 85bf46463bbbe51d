#include "edoc/kit/nfe/RetornoNFeKit.h"

#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/nfe/RetornoNFe.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

RetornoKit montarRetornoDocumento(const RetornoKit& Entrada, qint64 IdDocumento)
{
    try {
        RetornoKit r;
        const QString chave = Entrada.chaveAcesso.trimmed();
        r.chaveAcesso = chave;
        if (chave.size() == 44) {
            r.digitoChaveAcesso = chave.right(1);
            r.modeloDocumento = chave.mid(20, 2);
            r.serie_documento = chave.mid(22, 3);
            r.numero_documento = chave.mid(25, 9);
            r.formaEmissao = chave.mid(34, 1);
        }
        r.EPEC = r.modeloDocumento == u"55" &&
                 (Entrada.descricaoSituacao.contains(QLatin1String(" EPEC ")) || r.formaEmissao == u"4");
        bool numero = false;
        const int cStat = Entrada.situacao.trimmed().toInt(&numero);
        if (!numero)
            throw Exception(QStringLiteral("'%1' não é um código de retorno válido.").arg(Entrada.situacao));
        r.codigoRetorno = Entrada.situacao.trimmed();
        r.descricaoRetorno = Entrada.descricaoSituacao;
        r.recibo = Entrada.recibo;
        r.protocolo = Entrada.protocolo;
        r.dataAutorizacao = Entrada.dataAutorizacao;
        r.dataCancelamento = Entrada.dataCancelamento;
        r.dataEncerramento = Entrada.dataEncerramento;
        r.protocoloCancelamento = Entrada.protocoloCancelamento;
        r.protocoloEncerramento = Entrada.protocoloEncerramento;
        r.situacao = edoc_kit::SituacaoPorCStat(cStat);
        r.XML = Entrada.XML;
        r.xmlDestinatario = Entrada.XML.join(QLatin1Char('\n'));
        if (!r.situacao.isEmpty())
            r.descricaoSituacao = descricaoSituacao(r.situacao).left(100);
        r.id_documento = IdDocumento;
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                        e.Message());
    }
}

TRetornoManager paraRetornoManager(const RetornoKit& r)
{
    TRetornoManager m;
    m.id_documento = static_cast<double>(r.id_documento);
    m.protocolo = r.protocolo;
    m.chaveAcesso = r.chaveAcesso;
    m.digitoChaveAcesso = r.digitoChaveAcesso;
    m.formaEmissao = r.formaEmissao;
    m.modeloDocumento = r.modeloDocumento;
    m.EPEC = r.EPEC;
    m.codigoRetorno = r.codigoRetorno;
    m.descricaoRetorno = r.descricaoRetorno;
    m.situacao = r.situacao;
    m.descricaoSituacao = r.descricaoSituacao;
    m.descricaoFormaEmissao = r.descricaoFormaEmissao;
    m.eMailEnviado = r.eMailEnviado;
    m.destinatariosEmail = r.destinatariosEmail;
    m.dataCancelamento = r.dataCancelamento;
    m.dataAutorizacao = r.dataAutorizacao;
    m.numero_documento = r.numero_documento;
    m.serie_documento = r.serie_documento;
    m.protocoloCancelamento = r.protocoloCancelamento;
    m.xmlDestinatario = r.xmlDestinatario;
    m.dataEncerramento = r.dataEncerramento;
    m.protocoloEncerramento = r.protocoloEncerramento;
    return m;
}

TRetornoManager interpretarRetornoDocumento(qint64 IdDocumento, const RetornoKit& Entrada, const QString& Modo)
{
    TRetornoManager r = paraRetornoManager(montarRetornoDocumento(Entrada, IdDocumento));
    aplicarModoAoRetorno(r, Modo, Entrada.descricaoSituacao);
    return r;
}

RetornoKit interpretarRetornoNFe(qint64 IdNota, const RetornoKit& Entrada, const QString& Modo)
{
    try {
        RetornoKit r = montarRetornoDocumento(Entrada, IdNota);
        // The mode's rule is the one of interpretarRetornoDocumento; what it changes is copied back.
        TRetornoManager m = paraRetornoManager(r);
        aplicarModoAoRetorno(m, Modo, Entrada.descricaoSituacao);
        r.codigoRetorno = m.codigoRetorno;
        r.descricaoRetorno = m.descricaoRetorno;
        r.situacao = m.situacao;
        r.descricaoSituacao = m.descricaoSituacao;
        r.descricaoFormaEmissao = m.descricaoFormaEmissao;
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + e.Message());
    }
}

} // namespace torka::edoc
