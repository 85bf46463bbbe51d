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

RetornoKit interpretarRetornoNFe(qint64 IdNota, const RetornoKit& Entrada, const QString& Modo)
{
    try {
        const bool contingencia = registradaEmContingencia(Modo, Entrada.descricaoSituacao);
        RetornoKit r = montarRetornoDocumento(Entrada, IdNota);
        r.id_documento = IdNota;
        if (r.EPEC && r.codigoRetorno == u"468")
            r.descricaoRetorno += QLatin1Char('\r') + kAvisoEpec468;
        if (contingencia) {
            const bool fsda = Modo == u"FS-DA" || Modo == u"CONTINGENCIA";
            r.codigoRetorno = fsda ? QStringLiteral("999") : QStringLiteral("124");
            r.situacao = QStringLiteral("P");
            r.descricaoSituacao = QStringLiteral("Processamento");
            r.descricaoRetorno = Modo == u"CONTINGENCIA" ? QStringLiteral("MDFe emitido em Contingência")
                                                         : QStringLiteral("NFe emitida em Contingência ") + Modo;
            r.descricaoFormaEmissao = Modo;
        }
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + e.Message());
    }
}

} // namespace torka::edoc
