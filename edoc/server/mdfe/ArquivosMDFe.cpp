#include "edoc/server/mdfe/ArquivosMDFe.h"

#include "core/U_CodificaURL.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace torka::edoc {

QStringList EmailsMDFe(int id_mdfe)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT E.EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL E WHERE E.TIPO_MAIL = 'FA' AND E.ID_ENTIDADE IN ("
        "SELECT C.DESTINATARIO_ID_ENTIDADE FROM TORKA_FIS.MDFE_DOCUMENTO D, TORKA_FIS.CTE C WHERE D.ID_MDFE = :ID_MDFE "
        "AND C.ID_CTE = D.ID_CTE UNION "
        "SELECT N.CODIGO_ENTIDADE FROM TORKA_FIS.MDFE_DOCUMENTO D, TORKA_NFE.NOTA_FISCAL N WHERE D.ID_MDFE = :ID_MDFE "
        "AND N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL UNION "
        "SELECT D.DESTINATARIO_ID_ENTIDADE FROM TORKA_FIS.MDFE_DOCUMENTO D WHERE D.ID_MDFE = :ID_MDFE "
        "AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL UNION "
        "SELECT M.EMITENTE_ID_ENTIDADE FROM TORKA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE) ORDER BY 1"));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(id_mdfe);
    QStringList v;
    for (q.Open(); !q.Eof(); q.Next())
        v << q.Fields(0).AsString().trimmed();
    return v;
}

ArquivosMDFe::ArquivosMDFe(ClienteManager& cliente, Log log, Aviso aviso)
    : abrirArquivo(AbreArquivo), cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

QString ArquivosMDFe::foraDosEstados(db::Dataset& selecao, const QString& letras, int& quantidade)
{
    QStringList fora;
    quantidade = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++quantidade;
        const QString s = selecao.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString();
        if (s.isEmpty() || !letras.contains(s.at(0)))
            fora << selecao.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString();
    }
    selecao.First();
    return fora.join(QLatin1Char(','));
}

bool ArquivosMDFe::verificaSelecaoExportaXMLMDFe(db::Dataset& selecao)
{
    int n = 0;
    const QString fora = foraDosEstados(selecao, QStringLiteral("AC"), n);
    if (!fora.isEmpty()) {
        aviso_(QStringLiteral("O(s) MDFe(s) ") + fora +
               QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados "
                              "ou Cancelados! "));
        return false;
    }
    if (n == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
        return false;
    }
    return true;
}

QString ArquivosMDFe::exportarXmlMDFe(const QString& chave, const QString& pasta)
{
    try {
        // The key names the file: only its digits, so no path can be made of it.
        static const QRegularExpression kDigitos(QStringLiteral("^[0-9]{44}$"));
        if (!kDigitos.match(chave).hasMatch())
            throw Exception(QStringLiteral("Chave de acesso inválida: ") + chave);
        log_(QStringLiteral("Recuperando XML"), Qt::black);
        const QString resposta = cliente_.Get(MontaCaminho("xml", kTipoMDFe, {{QStringLiteral("chave"), chave}}));
        validaException(resposta, cliente_.delimitador());
        const QString arquivo = pasta + QLatin1Char('/') + chave + QStringLiteral(".xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(resposta.toUtf8()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar ") + arquivo);
        return arquivo;
    } catch (const Exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        aviso_(texto);
        throw Exception(texto);
    }
}

bool ArquivosMDFe::verificaSelecaoReenviarEmailMDFe(db::Dataset& selecao)
{
    int n = 0;
    const QString fora = foraDosEstados(selecao, QStringLiteral("AC"), n);
    if (!fora.isEmpty()) {
        aviso_(QStringLiteral("Para a(s) mdfe(s) ") + fora +
               QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes "
                              "Autorizadas ou Canceladas! "));
        return false;
    }
    if (n == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
        return false;
    }
    return true;
}

void ArquivosMDFe::gerenciaReenvioEmailsMDFe(db::Dataset& selecao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        enviarEmailMDFe(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed(),
                        selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(),
                        selecao.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString());
}

void ArquivosMDFe::enviarEmailMDFe(const QString& chave, int id_mdfe, const QString& numero)
{
    try {
        log_(QStringLiteral("Configurando envio de email..."), Qt::black);
        log_(QStringLiteral("Carregando parâmetros..."), Qt::black);
        for (const QString& email : EmailsMDFe(id_mdfe)) {
            const QStringList campos{
                QStringLiteral("EmailDestinatario=") + email, QStringLiteral("ChaveNota=") + chave,
                QStringLiteral("EmailCCo="), QStringLiteral("EmailCC="),
                QStringLiteral("Assunto=Envio de Manifesto Eletrônico de Documentos Fiscais"),
                QStringLiteral("Texto=Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais"),
                QStringLiteral("AnexaPDF=1")};
            log_(QStringLiteral("Enviando email..."), Qt::black);
            const QString resposta = cliente_.PostCorpo(MontaCaminho("email", kTipoMDFe), CodificaURL(campos.join(QLatin1Char('\n'))));
            log_(QStringLiteral("Recuperando retorno..."), Qt::black);
            validaException(resposta, cliente_.delimitador());
            log_(resposta.trimmed() + QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + email,
                 Qt::darkGreen);
        }
    } catch (const Exception& e) {
        log_(e.Message(), Qt::red);
    }
}

QString ArquivosMDFe::previewMDFe(db::Dataset& selecao)
{
    if (selecao.IsEmpty()) {
        aviso_(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        return {};
    }
    QStringList naoImpressos, arquivos;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString s = selecao.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString();
        const int forma = selecao.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger();
        if (s != u"E" && s != u"A" && s != u"C" && forma == 1) {
            naoImpressos << selecao.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString();
            continue;
        }
        const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
        const QString url = cliente_.Get(MontaCaminho("imprimeMDFe", kTipoMDFe, {{QStringLiteral("chave"), chave}}));
        validaException(url, cliente_.delimitador());
        arquivos << cliente_.BaixaArquivo(url.trimmed(), chave, QStringLiteral(".pdf"));
    }
    const QString lista = naoImpressos.join(QStringLiteral(", "));
    const QString aviso = QStringLiteral("Os Documentos ") + lista +
                          QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (arquivos.isEmpty()) {
        aviso_(aviso);
        return {};
    }
    if (!naoImpressos.isEmpty())
        aviso_(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"));
    const QString nome =
        QStringLiteral("MDFe") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".pdf");
    const QString mesclado = MesclaPDF(arquivos, nome);
    if (abrirArquivo)
        abrirArquivo(mesclado);
    return mesclado;
}

} // namespace torka::edoc
