/*
 * Fetches CT-e XML into files, has the server e-mail CT-es to their payers, and looks up whether
 * an MDF-e holds a document. For e-mails, the walk over the selection resolves each row's payer
 * with tomadorCTe, reads that entity's addresses and posts one request per address. Server answers
 * go through validaException before they are used. The export passes its failure on to the caller,
 * while the e-mail road logs it and goes on with the next CT-e.
 */
#include "edoc/server/cte/ArquivosCTe.h"

#include "core/U_CodificaURL.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace torka::edoc {

namespace {

const QColor kPreto(Qt::black), kVerde(Qt::darkGreen), kVermelho(Qt::red);

QString campo(db::Dataset& d, const QString& nome)
{
    return d.FindField(nome) ? d.FieldByName(nome).AsString() : QString();
}

QStringList emailsFaturamento(double entidade)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FA' AND "
                                   "ID_ENTIDADE = :ID_ENTIDADE ORDER BY EMAIL"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(entidade);
    QStringList v;
    for (q.Open(); !q.Eof(); q.Next())
        v << q.Fields(0).AsString().trimmed();
    return v;
}

} // namespace

// One of the two ids must be 0 and the other set: (0, 500) looks for note 500, (500, 0) for CT-e
// 500. With both set neither branch of the WHERE matches, and the answer is nullopt. A state
// without a name in the DECODE is described by its own code.
std::optional<QString> cteVinculadoMDFe(double id_cte, double id_nota)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT M.ID_MDFE, M.SITUACAO_MDFE, DECODE(M.SITUACAO_MDFE, 'D', 'Digitação', 'P', 'Em Processamento', "
        "'A', 'Autorizado', 'C', 'Cancelado', 'G', 'Denegado', 'E', 'Encerrado', M.SITUACAO_MDFE) AS DESCRICAO_SITUACAO "
        "FROM TORKA_FIS.MDFE M JOIN TORKA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = M.ID_MDFE "
        "WHERE (:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA) OR (:ID_NOTA = 0 AND D.ID_CTE = :ID_CTE) "
        "ORDER BY M.ID_MDFE DESC"));
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id_cte);
    q.ParamByName(QStringLiteral("ID_NOTA")).SetAsFloat(id_nota);
    // Rows come with the highest ID_MDFE first, and the first one in a blocking state decides.
    // With states "C" then "A" the answer is "Autorizado"; a closed MDF-e ("E") blocks as well.
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString s = q.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString();
        if (s != QLatin1String("D") && s != QLatin1String("C"))
            return q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO")).AsString();
    }
    return std::nullopt;
}

TomadorCTe tomadorCTe(db::Dataset& selecao)
{
    static const char* const kPapeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    const QString papel = campo(selecao, QStringLiteral("TOMADOR_PAPEL")).trimmed();
    bool ok = false;
    // The ok flag matters because toInt gives 0 for empty text, which would otherwise pass as role
    // 0, the sender.
    const int i = papel.toInt(&ok);
    if (!ok || i < 0 || i > 4)
        return {};
    // The role picks the columns: role 3 reads DESTINATARIO_ID_ENTIDADE and
    // DESTINATARIO_RAZAO_SOCIAL.
    const QString prefixo = QString::fromLatin1(kPapeis[i]);
    return {campo(selecao, prefixo + QStringLiteral("_ID_ENTIDADE")).toDouble(),
            campo(selecao, prefixo + QStringLiteral("_RAZAO_SOCIAL"))};
}

ArquivosCTe::ArquivosCTe(ClienteManager& cliente, Log log, Aviso aviso)
    : cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void ArquivosCTe::falha(const QString& texto)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (habilitarBotoes)
        habilitarBotoes();
    log_(texto, kVermelho);
}

QString ArquivosCTe::exportarXmlCTe(const QString& chave, const QString& pasta)
{
    try {
        // The key names the file: only its digits, so no path can be made of it.
        static const QRegularExpression kDigitos(QStringLiteral("^[0-9]{44}$"));
        if (!kDigitos.match(chave).hasMatch())
            throw Exception(QStringLiteral("Chave de acesso inválida: ") + chave);
        log_(QStringLiteral("Recuperando XML"), kPreto);
        const QString resposta = cliente_.Get(MontaCaminho(
            "xmlCTe", QStringLiteral("cte"),
            {{QStringLiteral("grupo"), cliente_.grupo()}, {QStringLiteral("cnpj"), cliente_.cnpj()}, {QStringLiteral("chave"), chave}}));
        // Checked before the file is opened, because Truncate would already have emptied an XML
        // saved earlier under the same key.
        validaException(resposta, cliente_.delimitador());
        const QString arquivo = pasta + QLatin1Char('/') + chave + QStringLiteral(".xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(resposta.toUtf8()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar ") + arquivo);
        return arquivo;
    } catch (const Exception& e) {
        // The user has seen this text by the time it is raised, so a caller that shows it again
        // shows it twice.
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        aviso_(texto);
        if (habilitarBotoes)
            habilitarBotoes();
        throw Exception(texto);
    }
}

void ArquivosCTe::gerenciaReenvioEmailsCte(db::Dataset& selecao)
{
    // An Exception while mailing one CT-e is handled inside enviarEmailCTe, so the walk goes on to
    // the next row. The selection is left at its end.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const TomadorCTe t = tomadorCTe(selecao);
        enviarEmailCTe(campo(selecao, QStringLiteral("CHAVE_ACESSO")).trimmed(), t.nome,
                       campo(selecao, QStringLiteral("NUMERO_DOCUMENTO")), t.entidade);
    }
}

void ArquivosCTe::enviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, double entidade)
{
    log_(QStringLiteral("Configurando envio de email..."), kPreto);
    log_(QStringLiteral("Carregando parâmetros..."), kPreto);
    try {
        const QStringList enderecos = emailsFaturamento(entidade);
        if (enderecos.isEmpty()) {
            log_(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", cte :") + numero,
                 kVermelho);
            return;
        }
        for (const QString& email : enderecos) {
            // The body is a list of name=value lines, joined by line feeds and then encoded as a
            // whole.
            const QStringList campos{
                QStringLiteral("EmailDestinatario=") + email, QStringLiteral("ChaveNota=") + chave,
                QStringLiteral("EmailCCo="), QStringLiteral("EmailCC="),
                QStringLiteral("Assunto=Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
                QStringLiteral("Texto=Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"),
                QStringLiteral("AnexaPDF=1")};
            log_(QStringLiteral("Enviando email..."), kPreto);
            const QString resposta =
                cliente_.PostCorpo(MontaCaminho("email", QStringLiteral("cte")), CodificaURL(campos.join(QLatin1Char('\n'))));
            log_(QStringLiteral("Recuperando retorno..."), kPreto);
            validaException(resposta, cliente_.delimitador());
            // The "OK," mark is cut from the answer: "OK,Enviado" for CT-e 12 is logged as
            // "Enviado! CTe: 12 ! Destinatário :" and the name.
            log_(QString(resposta.trimmed()).remove(QStringLiteral("OK,")) + QStringLiteral("! CTe: ") + numero +
                     QStringLiteral(" ! Destinatário :") + nome,
                 kVerde);
        }
    } catch (const Exception& e) {
        // Posts already made stay sent: if the second of three addresses fails, the first has its
        // e-mail and the third is not tried.
        falha(e.Message());
    }
}

} // namespace torka::edoc
