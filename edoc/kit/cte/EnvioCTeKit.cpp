/*
 * Sends CT-e through a component, reads the replies into a common result and writes state and XML
 * to the database. In a send, each CT-e is located in the selection, checked, claimed, turned into
 * TX2, then XML, signed and transmitted, and its reply goes through interpretarRetorno to the
 * database and the log. A resolve starts from a consult of the key instead, and turns to
 * transmitting the stored signed XML when the row is an EPEC one still in processing. Both paths
 * share atualizarSituacaoCTe, whose flag decides whether a result may put a CT-e back to typing.
 * The claim must come before the TX2 is generated, and the XML is stored before the state is
 * written.
 */
#include "edoc/kit/cte/EnvioCTeKit.h"

#include "edoc/kit/cte/EstadosCTeKit.h"
#include "edoc/kit/nfe/RetornoNFeKit.h"
#include "edoc/server/cte/EnvioCTe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace torka::edoc::kit {

namespace {

const QColor kVerde(Qt::darkGreen), kVermelho(Qt::red), kPreto(Qt::black);

QString Coluna(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

// Leaves the dataset on the matching row, and the caller then reads its other columns from that
// position. Both sides are trimmed, so padding in the column or the grid does not prevent a match;
// with duplicates the first row wins.
bool Localiza(db::Dataset& q, const char* coluna, const QString& valor)
{
    for (q.First(); !q.Eof(); q.Next())
        if (Coluna(q, coluna).trimmed() == valor.trimmed())
            return true;
    return false;
}

// The kit's reply carries an exception of the component: raised with its text.
void validaException(const QString& resposta)
{
    // Looks for the word anywhere and in any case, so a reply that merely quotes it also counts as
    // a failure.
    if (resposta.toUpper().contains(QLatin1String("EXCEPTION")))
        throw Exception(resposta.trimmed());
}

} // namespace

ComponenteCTe ComponenteDoKit(edoc_kit::TspdCTe& cte)
{
    // The lambdas hold a reference to the component, not a copy, so it must outlive the returned
    // structure and whatever EnvioCTeKit it is given to.
    ComponenteCTe c;
    c.GerarXMLporTX2 = [&cte](const QString& tx2) { return cte.GerarXMLporTX2(tx2); };
    c.AssinarCT = [&cte](QString& xml) { return cte.AssinarCT(xml); };
    c.EnviarCTSincrono = [&cte](const QString& xml) { return cte.EnviarCTSincrono(xml); };
    c.ConsultarCT = [&cte](const QString& chave) { return cte.ConsultarCT(chave); };
    // Read at each call, so a directory changed on the component later is still followed.
    c.DiretorioXmlTomadorServico = [&cte] { return cte.DiretorioXmlTomadorServico; };
    return c;
}

bool verificaSelecaoEnvioCTe(db::Dataset& selecao, const QString& Operacao, const TFormaEmissao& modo, bool cargaComCTe,
                             const AvisoSelecao& aviso)
{
    // Adapts the two-argument warning to the one-argument callback of the shared check. An empty
    // aviso is tested first because calling an empty std::function throws; the check's result is
    // returned either way.
    return verificaSelecaoCTe(selecao, Operacao, modo, cargaComCTe, [&aviso](const QString& texto) {
        if (aviso)
            aviso(texto, TipoAviso::Atencao);
    });
}

TRetornoManager interpretarRetornoCTe(double id_cte, const edoc_kit::TRetornoManager& e, const QString& modo)
{
    TRetornoManager r = interpretarRetornoDocumento(static_cast<qint64>(id_cte), e, modo);
    // Fills the mode name only when the interpretation left it empty: first the name in the reply,
    // then the one passed in. exibirRetornoCTe relies on it to recognise FS-DA.
    if (r.descricaoFormaEmissao.isEmpty())
        r.descricaoFormaEmissao = e.descricaoFormaEmissao.isEmpty() ? modo : e.descricaoFormaEmissao;
    return r;
}

EnvioCTeKit::EnvioCTeKit(ComponenteCTe componente, LogCTe log) : componente_(std::move(componente)), log_(std::move(log)) {}

void EnvioCTeKit::ponto(const char* nome)
{
    // The hook is optional, and calling an empty std::function would throw.
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

TRetornoManager EnvioCTeKit::enviarLoteCTe(db::Dataset& selecao, const QStringList& ordemGrade)
{
    // Stays default-constructed when no CT-e gets as far as a processed reply.
    TRetornoManager retorno;
    try {
        for (const QString& numero : ordemGrade) {
            if (!Localiza(selecao, "NUMERO_DOCUMENTO", numero))
                continue;
            TCTe cte;
            cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
            cte.chave_acesso = Coluna(selecao, "CHAVE_ACESSO").trimmed();
            const QString numeroCTe = Coluna(selecao, "NUMERO_DOCUMENTO");
            // Checked before the claim, so a CT-e that fails here keeps its state and can be
            // corrected.
            if (!validarTagsCTe(cte.chave_acesso, cte.id_cte, log_))
                continue;
            if (!reservarCTe(cte.id_cte)) {
                log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" não foi enviado: não está mais em digitação."), kVermelho);
                continue;
            }
            ponto("cte-reservado");
            // The mode is asked for again at each CT-e, and set before generation so that the TX2
            // is built with it.
            setarFormaEmissaoCTe(cte, formaEmissao());
            gerarTX2CTe(cte, csrt);
            // The format line has to head the text; the lines generated into cte.CTe follow it,
            // one per row.
            const QString tx2 = (QStringList{QStringLiteral("Formato=tx2")} + cte.CTe).join(QLatin1Char('\n'));
            log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" enviado a SEFAZ."), kPreto);
            log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" aguardando retorno da SEFAZ"), kPreto);
            QString xml = componente_.GerarXMLporTX2(tx2);
            // AssinarCT receives the text by non-const reference, but it is the returned text that
            // is sent.
            xml = componente_.AssinarCT(xml);
            const QString resposta = componente_.EnviarCTSincrono(xml);
            ponto("cte-enviado");
            // Still outside the inner try, so an exception reply ends the whole run, with this
            // CT-e already claimed.
            validaException(resposta);
            edoc_kit::TRetornoManager lido;
            edoc_kit::LeRetornoRecibo(resposta, lido);
            // A reply without a key is taken as the answer for the CT-e just sent; otherwise the
            // comparison below would fail and its file would not be stored.
            if (lido.chaveAcesso.isEmpty())
                lido.chaveAcesso = cte.chave_acesso;
            // From here the authority has answered, so a failure concerns this CT-e alone: it is
            // logged and the loop goes on to the next number.
            try {
                const QString arquivo =
                    QDir(componente_.DiretorioXmlTomadorServico()).filePath(cte.chave_acesso + QStringLiteral("-cte.xml"));
                // The file is named after the key sent, so it is used only if the reply is for
                // that same key. A missing or unreadable file is no error: the state is still
                // updated, without new XML.
                if (lido.chaveAcesso == cte.chave_acesso && QFile::exists(arquivo)) {
                    QFile f(arquivo);
                    if (f.open(QIODevice::ReadOnly)) {
                        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
                        // Stored before the state, so if this write raises, the state update below
                        // is skipped and the row is not marked authorised without its XML.
                        gravarXMLCTe(linhas, cte.id_cte);
                        lido.XML = linhas;
                    }
                }
                const TRetornoManager r = interpretarRetorno(cte.id_cte, lido, formaEmissao().descricao);
                // With false, a result of "D" writes nothing: the row keeps the state given by its
                // claim until a resolve.
                atualizarSituacaoCTe(r, false);
                exibirRetornoCTe(r);
                log_(QString(), kPreto);
                // Reached only when every step above succeeded, so after a logged failure the
                // previous CT-e's result is the one returned.
                retorno = r;
            } catch (const Exception& e) {
                log_(e.Message(), kVermelho);
            }
        }
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
    return retorno;
}

TRetornoManager EnvioCTeKit::consultarCTe(const QString& chave, double id_cte)
{
    // Outside the try: a failure of the component itself goes straight to the caller, and only an
    // unreadable reply gets the second reading below.
    const QString resposta = componente_.ConsultarCT(chave);
    edoc_kit::TRetornoManager lido;
    try {
        edoc_kit::LeRetornoDocumento(resposta, lido);
    } catch (const Exception&) {
        if (!resposta.contains(QLatin1String("cStat")))
            throw;
        // Not well formed, yet it answers: the first tags of the CT-e's reply.
        const auto tag = [&](const char* nome) {
            const QString abre = QStringLiteral("<%1>").arg(QLatin1String(nome)), fecha = QStringLiteral("</%1>").arg(QLatin1String(nome));
            // Finds the first plain tag, without prefix or attributes. For cStat holding 100 at
            // the start of the reply, the opening tag is 7 characters long and the closing one
            // starts at 10, so mid(7, 3) gives 100. A missing opening or closing tag gives an
            // empty text.
            const qsizetype i = resposta.indexOf(abre);
            const qsizetype f = i < 0 ? -1 : resposta.indexOf(fecha, i);
            return f < 0 ? QString() : resposta.mid(i + abre.size(), f - i - abre.size());
        };
        // Discards whatever the reader had filled in before it failed, so the two readings do not
        // mix.
        lido = {};
        lido.situacao = tag("cStat");
        lido.protocolo = tag("nProt");
        lido.chaveAcesso = tag("chCTe");
        lido.descricaoSituacao = tag("xMotivo");
    }
    if (lido.chaveAcesso.isEmpty())
        lido.chaveAcesso = chave;
    return interpretarRetorno(id_cte, lido, QString());
}

std::optional<QString> EnvioCTeKit::epecPorRegularizar(double id_cte, const QString& chave)
{
    db::Query q;
    q.SQL().SetText(
        QStringLiteral("SELECT SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, ARQUIVO_CTE FROM TORKA_FIS.CTE WHERE ID_CTE = :id"));
    q.ParamByName(QStringLiteral("id")).SetAsFloat(id_cte);
    q.Open();
    // Eof is tested first, as the fields need a row. A CT-e not in processing, of another emission
    // mode or stored with another key gives nullopt, and the resolve then follows its ordinary
    // path.
    if (q.Eof() || q.Fields(0).AsString().trimmed() != u"P" || q.Fields(1).AsInteger() != 2 ||
        q.Fields(2).AsString().trimmed() != chave)
        return std::nullopt;
    // Past this point the row is an EPEC CT-e awaiting transmission, so unusable XML raises
    // instead of giving nullopt, which would let resolverCTe write the consult's state over it.
    const QString xml = q.Fields(3).AsString();
    // The CT-e as it was signed and registered: its key and emission type 4 go as they are.
    if (!xml.contains(QStringLiteral("Id=\"CTe") + chave + QLatin1Char('"')) ||
        !xml.contains(QLatin1String("<tpEmis>4</tpEmis>")) || !xml.contains(QLatin1String("<Signature")))
        throw Exception(
            QStringLiteral("O CTe %1 emitido em EPEC não tem o XML assinado com a chave %2 para transmitir à SEFAZ.")
                .arg(id_cte, 0, 'f', 0)
                .arg(chave));
    return xml;
}

TRetornoManager EnvioCTeKit::regularizarEpecCTe(double id_cte, const QString& chave, const QString& xml)
{
    log_(QStringLiteral("Transmitindo à SEFAZ o CTe emitido em EPEC..."), kPreto);
    // The stored text goes out as it is, since generating or signing again would not reproduce the
    // registered document.
    const QString resposta = componente_.EnviarCTSincrono(xml);
    validaException(resposta);
    // Accepts an optional XML declaration and namespace prefix, then requires retCTe as the root
    // name, ended by a space or a closing bracket. Thus cte:retCTe passes, while a longer name
    // such as retCTeOS does not.
    static const QRegularExpression kRetCTe(QStringLiteral("^\\s*(<\\?xml[^>]*>\\s*)?<([A-Za-z_][\\w.-]*:)?retCTe[\\s>]"));
    if (!kRetCTe.match(resposta).hasMatch())
        throw Exception(QStringLiteral("O retorno da SEFAZ para o CTe emitido em EPEC não é o da autorização do CTe: ") +
                        resposta.left(120));
    edoc_kit::TRetornoManager lido;
    edoc_kit::LeRetornoRecibo(resposta, lido);
    if (lido.situacao.trimmed().isEmpty())
        throw Exception(QStringLiteral("O retorno da SEFAZ para o CTe emitido em EPEC não traz a situação do CTe."));
    // A refusal of the message itself names no CT-e; a protocol names the CT-e it is for.
    if (lido.chaveAcesso.trimmed().isEmpty())
        lido.chaveAcesso = chave;
    // Checked before anything is written, so the answer for one CT-e cannot change the state of
    // another.
    if (lido.chaveAcesso.trimmed() != chave)
        throw Exception(QStringLiteral("O retorno da SEFAZ é de outro CTe (%1), não do CTe emitido em EPEC %2.")
                            .arg(lido.chaveAcesso.trimmed(), chave));
    TRetornoManager r = interpretarRetorno(id_cte, lido, QString());
    // Both final states are written to the database, but only an authorisation replaces the stored
    // XML; a denied CT-e keeps the signed text it had.
    if (r.situacao == QLatin1String("A") || r.situacao == QLatin1String("G")) {
        const QString arquivo = QDir(componente_.DiretorioXmlTomadorServico()).filePath(chave + QStringLiteral("-cte.xml"));
        QFile f(arquivo);
        if (r.situacao == QLatin1String("A") && f.open(QIODevice::ReadOnly))
            gravarXMLCTe(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')), id_cte);
        atualizarSituacaoCTe(r, true);
    } else {
        // The key stays registered in EPEC: the CT-e waits in processing for its transmission,
        // never back to typing, where a new send would give it another key.
        r.situacao = QStringLiteral("P");
    }
    // After a refusal nothing is written here: epecPorRegularizar has already required the row to
    // be in "P", so only the returned result needed the change.
    return r;
}

TRetornoManager EnvioCTeKit::resolverCTe(double id_cte, const QString& chave)
{
    TRetornoManager r;
    try {
        log_(QStringLiteral("Consultando CTe ..."), kPreto);
        r = consultarCTe(chave, id_cte);
        // Authorised, cancelled and denied are final at the authority, so the EPEC transmission is
        // not tried for them.
        if (r.situacao != QLatin1String("A") && r.situacao != QLatin1String("C") && r.situacao != QLatin1String("G"))
            if (const std::optional<QString> xml = epecPorRegularizar(id_cte, chave)) {
                // Returns at once because regularizarEpecCTe has done its own database update; the
                // common update below would repeat it.
                r = regularizarEpecCTe(id_cte, chave, *xml);
                exibirRetornoCTe(r);
                return r;
            }
        // These states only choose the log lines and the default message. What is written depends
        // on atualizarSituacaoCTe, which acts on "P" here and leaves the row alone for the other
        // four.
        static const char* const kPendentes[] = {"P", "", "REGISTRADA", "ENVIADA", "REJEITADA"};
        bool pendente = false;
        for (const char* s : kPendentes)
            pendente = pendente || r.situacao == QLatin1String(s);
        if (pendente) {
            log_(QStringLiteral("Setando parâmetros ..."), kPreto);
            log_(QStringLiteral("Resolvendo CTe..."), kPreto);
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        log_(QStringLiteral("Processando retorno..."), kPreto);
        // With true, a result of "D" puts the CT-e back to typing, so that it can be corrected and
        // sent again.
        atualizarSituacaoCTe(r, true);
        exibirRetornoCTe(r);
    } catch (const Exception& e) {
        // Failures of the consult, the EPEC transmission or the update all end here, which lets
        // resolverLoteCTe carry on with the next row. The result returned is whatever had been
        // filled in by then.
        log_(e.Message(), kVermelho);
    }
    return r;
}

void EnvioCTeKit::resolverLoteCTe(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    // Tested once, before the loop: in any other mode no CT-e is consulted, even when there is no
    // aviso to tell the user.
    if (formaEmissao().codigo != 1) {
        if (aviso)
            aviso(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), TipoAviso::Atencao);
        return;
    }
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // The key is trimmed because epecPorRegularizar compares it exactly with the trimmed
        // stored key.
        resolverCTe(selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat(), Coluna(selecao, "CHAVE_ACESSO").trimmed());
        log_(QString(), kPreto);
    }
}

void EnvioCTeKit::atualizarSituacaoCTe(const TRetornoManager& r, bool Resolvendo)
{
    // Each state has its own writer, and a state outside this chain changes nothing in the
    // database. "D" counts only in a resolve.
    if (r.situacao == QLatin1String("A"))
        setarSituacaoCTeAutorizado(r);
    else if (r.situacao == QLatin1String("G"))
        kit::setarSituacaoCTeDenegado(r.id_documento);
    else if (r.situacao == QLatin1String("C"))
        kit::setarSituacaoCTeCancelado(r.id_documento, r.chaveAcesso, QStringLiteral("R"), r.xmlDestinatario, r.dataCancelamento);
    else if (r.situacao == QLatin1String("P"))
        setarSituacaoCTeProcessamento(r.id_documento);
    else if (r.situacao == QLatin1String("D") && Resolvendo)
        setarSituacaoCTeDigitacao(r.id_documento);
}

void EnvioCTeKit::exibirRetornoCTe(const TRetornoManager& r)
{
    const QString inicio = QStringLiteral("CTe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString& s = r.situacao;
    // A cancellation, or a CT-e in processing under FS-DA, is an expected outcome: green and
    // without the return code.
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        log_(inicio + r.descricaoRetorno, kVerde);
        return;
    }
    const QColor cor = s == QLatin1String("A") ? kVerde
                       : (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G")) ? kVermelho
                                                                                                        : kPreto;
    // For number 123, code 100 and description Autorizado, the line reads "CTe: 123 : Resultado:
    // 100  Autorizado".
    log_(inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno, cor);
}

void EnvioCTeKit::gravarXMLCTe(const QStringList& xml, double id_cte)
{
    const QString texto = xml.join(QLatin1Char('\n'));
    // A blank text leaves the XML already stored untouched instead of erasing it.
    if (texto.trimmed().isEmpty())
        return;
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.CTE SET ARQUIVO_CTE = :xml WHERE ID_CTE = :id_cte"));
        q.ParamByName(QStringLiteral("xml")).SetAsMemo(texto);
        q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
        q.ExecSQL();
    } catch (const Exception& e) {
        // Raised again with the prefix, so the caller stops before its state update and the log
        // shows which step failed.
        throw Exception(QStringLiteral("Problemas ao setar o XML no CTe!\r") + e.Message());
    }
}

std::optional<edoc_kit::TModoOperacao> ModoOperacaoCTe(const QString& nome)
{
    // Trimmed as well as upper-cased, so " svc-sp " gives moSVCSP. The rest must match in full,
    // hyphen included: "SVCSP" gives nullopt.
    const QString n = nome.trimmed().toUpper();
    if (n == QLatin1String("NORMAL"))
        return edoc_kit::moNormal;
    if (n == QLatin1String("FS-DA"))
        return edoc_kit::moFSDA;
    if (n == QLatin1String("SVC-SP"))
        return edoc_kit::moSVCSP;
    if (n == QLatin1String("SVC-RS"))
        return edoc_kit::moSVCRS;
    if (n == QLatin1String("EPEC"))
        return edoc_kit::moEPEC;
    if (n == QLatin1String("NFF"))
        return edoc_kit::moNFF;
    return std::nullopt;
}

} // namespace torka::edoc::kit
