#include "edoc/server/nfe/RetornoNFe.h"

#include "edoc/server/RespostasManager.h"
#include "edoc/server/SelecaoEdoc.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

using C = CondicaoSituacao;

constexpr RegraSituacao kSituacoes[] = {
    {"ENCERRADA", C::Sempre, "E"},
    {"AUTORIZADA", C::Sempre, "A"},
    {"CANCELADA", C::Sempre, "C"},
    {"DENEGADA", C::Sempre, "G"},
    {"REJEITADA", C::SemAutorizadoNemEpec, "D"},
    {"INUTILIZADA", C::SemAutorizadoNemEpec, "D"},
    {"REJEITADA", C::ComAutorizadoOuEpec, "P"},
    {"RECEBIDA", C::ComAutorizadoOuEpec, "P"},
};

constexpr RegraDescricao kDescricoes[] = {
    {"INDEVIDO", false, "P"},
    {"EXISTE CT-E JA AUTORIZADO", false, "P"},
    {"LOTE EM PROCESSAMENTO", false, "P"},
    {"DUPLICIDADE", false, "P"},
    {"POSTERIOR A DATA/HORA", true, "P"},
};

QString campo(const QStringList& campos, int i)
{
    return i < campos.size() ? campos.at(i) : QString();
}

// The text after the n-th delimiter; empty when the line has fewer.
QString restoApos(const QString& linha, const QString& delimitador, int n)
{
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = linha.indexOf(delimitador, pos);
        if (pos < 0)
            return {};
        pos += delimitador.size();
    }
    return linha.mid(pos);
}

} // namespace

std::span<const RegraSituacao> TabelaSituacoes() { return kSituacoes; }
std::span<const RegraDescricao> TabelaDescricoes() { return kDescricoes; }

QString letraDaSituacao(const QString& palavra, const QString& descricao, bool epec, PaginaEdoc pagina)
{
    const bool autorizado = descricao.contains(QLatin1String("AUTORIZADO"));
    QString letra = palavra;
    for (const RegraSituacao& r : kSituacoes) {
        if (palavra != QLatin1String(r.palavra))
            continue;
        const bool vale = r.condicao == C::Sempre || (r.condicao == C::SemAutorizadoNemEpec) == (!autorizado && !epec);
        if (vale) {
            letra = QString::fromLatin1(r.letra);
            break;
        }
    }
    for (const RegraDescricao& r : kDescricoes)
        if ((!r.soMDFe || pagina == PaginaEdoc::MDFe) && descricao.contains(QLatin1String(r.trecho)))
            letra = QString::fromLatin1(r.letra);
    return letra;
}

QString extrairXmlProc(const QString& resto, PaginaEdoc pagina)
{
    if (resto.trimmed().isEmpty())
        return {};
    const QString fim = pagina == PaginaEdoc::CTe ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
    QString xml = resto.mid(9);
    const qsizetype pos = xml.indexOf(fim);
    if (pos >= 0)
        xml.truncate(pos + fim.size());
    return xml;
}

TRetornoManager interpretarRetorno(const QString& linha, const QString& delimitador, double id, PaginaEdoc pagina)
{
    try {
        TRetornoManager r;
        r.id_documento = id;
        const QStringList c = CamposDaLinha(linha, delimitador);
        r.protocolo = campo(c, 0);
        r.chaveAcesso = campo(c, 1);
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.EPEC = r.modeloDocumento == QLatin1String("55") &&
                 (linha.contains(QLatin1String(" EPEC ")) || r.formaEmissao == QLatin1String("4"));
        r.codigoRetorno = campo(c, 2);
        r.descricaoRetorno = campo(c, 3);
        r.eMailEnviado = campo(c, 5);
        r.destinatariosEmail = campo(c, 6);
        r.dataCancelamento = campo(c, 7);
        r.dataAutorizacao = campo(c, 8);
        r.numero_documento = campo(c, 9);
        r.serie_documento = campo(c, 10);
        r.protocoloCancelamento = campo(c, 11);
        if (pagina == PaginaEdoc::MDFe) {
            r.dataEncerramento = campo(c, 12);
            r.protocoloEncerramento = campo(c, 13);
        } else {
            r.xmlDestinatario = extrairXmlProc(restoApos(linha, delimitador, 12), pagina);
        }
        r.situacao = letraDaSituacao(campo(c, 4).toUpper(), r.descricaoRetorno.toUpper(), r.EPEC, pagina);
        if (!r.situacao.isEmpty())
            r.descricaoSituacao = pagina == PaginaEdoc::NFSe ? r.situacao : descricaoSituacao(r.situacao);
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                        e.Message());
    }
}

bool registradaEmContingencia(const QString& modo, const QString& linha)
{
    const QString l = linha.toUpper();
    auto tem = [&l](const char* t) { return l.contains(QLatin1String(t)); };
    if (modo == QLatin1String("FS-DA"))
        return tem("REGISTRADA") && tem("999");
    if (modo == QLatin1String("CONTINGENCIA"))
        return tem("REGISTRADA");
    if (modo == QLatin1String("DPEC"))
        return tem("DPEC") && tem("124") && tem("RECEBIDO");
    if (modo == QLatin1String("EPEC"))
        return tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));
    return false;
}

void aplicarModoAoRetorno(TRetornoManager& r, const QString& modo, const QString& linha)
{
    if (r.EPEC && r.codigoRetorno == QLatin1String("468"))
        r.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
                                             "Realize a Trasmissão da NFe Novamente.");
    if (!registradaEmContingencia(modo, linha))
        return;
    const bool fsda = modo == QLatin1String("FS-DA") || modo == QLatin1String("CONTINGENCIA");
    r.codigoRetorno = fsda ? QStringLiteral("999") : QStringLiteral("124");
    r.situacao = QStringLiteral("P");
    r.descricaoSituacao = QStringLiteral("Processamento");
    r.descricaoRetorno = modo == QLatin1String("CONTINGENCIA") ? QStringLiteral("MDFe emitido em Contingência")
                                                               : QStringLiteral("NFe emitida em Contingência ") + modo;
    r.descricaoFormaEmissao = modo;
}

} // namespace torka::edoc
