/*
 * Sends the selected NF-e as one batch and writes the authority's answer back to each note.
 * enviarNFe frames the run: it resets the per-run state, calls the hooks around the batch and
 * turns failures into log lines. enviarLoteNFe claims, builds, signs, submits and consults, then
 * hands each protocol matched by key to atualizarSituacaoNFe. That method may send an EPEC note
 * again through enviarNFeIndividual, which calls it back with the new outcome; reenviadas_ ends
 * that loop. consultarNFeChave and resolverRetornoNFe bring a reply obtained by key into the same
 * state change.
 */
#include "edoc/kit/nfe/EnvioNFeKit.h"

#include "edoc/kit/ModosKit.h"
#include "edoc/server/TX2.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <vector>

namespace torka::edoc {

namespace {

const QColor kPreto(Qt::black), kVermelho(Qt::red);

// Trimmed, because callers compare the text with exact values such as "1" and "0".
QString CampoNota(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed(); }

// A note of the batch: its id, the mode it had before the claim, its number and key once built.
struct NotaDoLoteKit {
    // The mode is kept as the field gave it, since devolverNFeReservada writes it back when the
    // batch fails before submission.
    qint64 id = 0;
    Variant formaEmissao;
    QString numero, chave;
};

// The first value of a tag in a reply that the reader could not take.
QString ValorTagKit(const QString& xml, const char* tag)
{
    // Matches a tag without attributes or child elements: from "<cStat>100</cStat>" it takes
    // "100", and a tag that is absent gives an empty text.
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QString::fromLatin1(tag)));
    const auto m = re.match(xml);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

// Reads the three values from the database rather than from the lists, which may still show what
// they held before the note was claimed. The lists receive the field values as read; the caller
// receives them trimmed.
std::optional<NumeroSerieChave> atualizarNumeroSerieChave(db::Dataset& Notas, db::Dataset* grade)
{
    const Variant id = Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
    db::Query q;
    q.SQL().SetText(
        QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"));
    q.ParamByName(QStringLiteral("id")).SetValue(id);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    // Copied out before the query is closed; the lists are written from these copies.
    const Variant numero = q.Fields(0).Value(), serie = q.Fields(1).Value(), chave = q.Fields(2).Value();
    q.Close();
    const NumeroSerieChave lidos{numero.AsString().trimmed(), serie.AsString().trimmed(), chave.AsString().trimmed()};
    // A list that does not show one of the three is left without it.
    const auto grava = [&](db::Dataset& d) {
        // Leaving before Edit means a read-only list raises nothing and the other list is still
        // written.
        if (!d.CanModify())
            return;
        d.Edit();
        for (const auto& [nome, valor] : {std::pair{"NUMERO_DOCUMENTO", &numero}, std::pair{"SERIE", &serie},
                                          std::pair{"CHAVE_ACESSO", &chave}})
            if (db::Field* f = d.FindField(QString::fromLatin1(nome)))
                f->SetValue(*valor);
        d.Post();
    };
    // When the grid and the selection are the same dataset this block is skipped, as the last
    // grava writes that row anyway. Locate moves the grid's cursor, hence the bookmark taken
    // before it.
    if (grade && grade != &Notas && grade->Active() && grade->FindField(QStringLiteral("ID_NOTA_FISCAL"))) {
        // The grid keeps its place: the user's row stays the current one.
        const db::Bookmark marca = grade->GetBookmark();
        if (grade->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            grava(*grade);
        if (grade->BookmarkValid(marca))
            grade->GotoBookmark(marca);
    }
    // Notas is written on its current row without a search, so the caller must be standing on the
    // note; its loop position does not move.
    grava(Notas);
    QCoreApplication::processEvents();
    return lidos;
}

// The component is held by reference and must outlive this object. The log and the warning are
// called without a check, unlike the hooks, so both have to be given.
EnvioNFeKit::EnvioNFeKit(edoc_kit::TspdNFe& spdNFe, Log log, Aviso aviso)
    : nfe_(spdNFe), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void EnvioNFeKit::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

void EnvioNFeKit::naoConectado(const QString& passo)
{
    log_(passo + QStringLiteral(": não conectado."), kPreto);
}

void EnvioNFeKit::esperar(int ms)
{
    if (aguardar) {
        aguardar(ms);
        return;
    }
    // The screen keeps painting its log while the authority processes the batch.
    QEventLoop laco;
    // The timer is armed before the loop starts, as its quit is what ends exec. User input is held
    // back during the wait, not discarded, so clicks made meanwhile are delivered once the normal
    // event loop runs again.
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

// Looks for "<key>-nfe.xml" in the component's recipient folder. An empty key or a file that
// cannot be opened gives an empty text, which gravarXmlNFe ignores, so an XML already stored is
// not overwritten with nothing.
QString EnvioNFeKit::xmlDestinatario(const QString& chave) const
{
    if (chave.isEmpty())
        return {};
    QFile f(QDir(nfe_.DiretorioXmlDestinatario).filePath(chave + QStringLiteral("-nfe.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void EnvioNFeKit::gravarReciboNFe(qint64 IdNota, const QString& Recibo)
{
    try {
        db::Query q;
        // The block commits by itself, and with it whatever the session has pending. Replication
        // mode is switched off on both paths: without the call in the handler a failed update
        // would leave the session in that mode.
        q.SQL().SetText(QStringLiteral(
            "BEGIN BEGIN TORKA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE TORKA_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :recibo "
            "WHERE ID_NOTA_FISCAL = :id_nota; COMMIT; TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
            "TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END; END;"));
        q.ParamByName(QStringLiteral("recibo")).SetAsString(Recibo);
        q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(static_cast<double>(IdNota));
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar o recibo na NFe! \r") + e.Message());
    }
}

void EnvioNFeKit::gravarXmlNFe(qint64 IdNota, const QString& Xml)
{
    // An empty text means there is no file to store; the column keeps its present value.
    if (Xml.trimmed().isEmpty())
        return;
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :xml WHERE ID_NOTA_FISCAL = :id_nota"));
        q.ParamByName(QStringLiteral("xml")).SetAsMemo(Xml);
        q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(static_cast<double>(IdNota));
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar o XML na NFe!\r") + e.Message());
    }
}

// Writes mode 1 whatever mode the screen has chosen, so a note sent back to typing loses its
// contingency mode.
void EnvioNFeKit::setarSituacaoNFeDigitacaoModoNormal(qint64 IdNota)
{
    setarNFeDigitacao(static_cast<double>(IdNota));
    GravaFormaEmissao(static_cast<int>(IdNota), 1, modo.MotivoContingencia);
}

void EnvioNFeKit::exibirRetornoDocumento(const RetornoKit& r, const QString& Documento)
{
    const auto [texto, cor] = LinhaRetornoDocumento(r.situacao, r.descricaoFormaEmissao, r.numero_documento,
                                                    r.codigoRetorno, r.descricaoRetorno, Documento);
    log_(texto, cor);
}

QString EnvioNFeKit::assinar(const QString& lote)
{
    // Conversion comes first, since the signature goes on the XML and not on the TX2 text. The
    // batch and the single send both pass here.
    return nfe_.AssinarNota(nfe_.ConverterLoteParaXml(lote, 0, QStringLiteral("pl_009o"), false));
}

RetornoKit EnvioNFeKit::submeter(const QString& assinado)
{
    RetornoKit envio;
    edoc_kit::LeRetornoRecibo(nfe_.EnviarNF(QStringLiteral("1"), assinado, false), envio);
    log_(QStringLiteral("Processando retorno..."), kPreto);
    return envio;
}

// Exceptions of the platform's type end here as log lines and do not reach the screen. Only an
// exception skips the steps after the batch: a plain return of enviarLoteNFe lets them run.
void EnvioNFeKit::enviarNFe(db::Dataset& Notas)
{
    if (verificaSelecaoEnvio && !verificaSelecaoEnvio(QStringLiteral("E")))
        return;
    if (limparLog)
        limparLog();
    // The set covers one run; without this a note sent again in an earlier run would be refused
    // its single resend in this one.
    reenviadas_.clear();
    try {
        if (paginaRomaneio) {
            if (pagamentos)
                pagamentos->antesDoEnvio(Notas);
            else
                naoConectado(QStringLiteral("Supplier Pay e vendas em cartão"));
        }
        RetornoKit retorno;
        enviarLoteNFe(Notas, retorno);
        if (paginaRomaneio && pagamentos)
            pagamentos->depoisDoEnvio(Notas);
        log_(QString(), kPreto);
        if (pagamentos)
            pagamentos->boletosAposFaturamento(Notas);
        else
            naoConectado(QStringLiteral("Documentos após o faturamento"));
        if (valePallet) {
            try {
                Notas.First();
                if (!Notas.Eof())
                    valePallet(Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
            } catch (...) {
                // A courtesy print: the send it follows has already been written.
            }
        }
        if (reselecionarNotas)
            reselecionarNotas(Notas);
        // With no hook, the missing step is logged only when the installation uses monitoring or
        // traceability.
        if (monitoramentoAposEnvio)
            monitoramentoAposEnvio(Notas);
        else if (utilizaSistemaMonitoramento || utilizaIntegracaoSafeTrace)
            naoConectado(QStringLiteral("Monitoramento de viagens e rastreabilidade"));
    } catch (const EAbort&) {
        // Stopped after its own red line (a payment code not yet valid, the buyer's key).
        if (reselecionarNotas)
            reselecionarNotas(Notas);
    } catch (const Exception& e) {
        if (reselecionarNotas)
            reselecionarNotas(Notas);
        log_(QString(), kVermelho);
        log_(e.Message(), kVermelho);
    }
}

// Works in two halves divided by the submission. Before it, a failure returns the claimed notes to
// typing; after it, they stay in "P", as the authority may already hold them. Retorno ends with
// the outcome of the last matched protocol and is left untouched when none matches.
void EnvioNFeKit::enviarLoteNFe(db::Dataset& Notas, RetornoKit& Retorno)
{
    if (paginaRomaneio && romaneioPendenteChaveAdquirente && romaneioPendenteChaveAdquirente(Notas)) {
        log_(QStringLiteral("Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por Conta e Ordem é "
                            "necessário informar a Chave de Acesso da Nota de Venda do Adquirente no Fechamento do Romaneio e "
                            "Fechar a Remessa."),
             kVermelho);
        return;
    }
    // A selection holding both types, "1" and "0", is refused as a whole. This runs before the
    // first claim, so no note has to be given back.
    if (paginaOrdemCompra) {
        bool saida = false, entrada = false;
        for (Notas.First(); !Notas.Eof(); Notas.Next()) {
            saida = saida || CampoNota(Notas, "TIPO_DOCUMENTO") == u"1";
            entrada = entrada || CampoNota(Notas, "TIPO_DOCUMENTO") == u"0";
        }
        Notas.First();
        if (saida && entrada) {
            aviso_(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"));
            return;
        }
    }
    log_(QStringLiteral("Montando lote de envio NFe..."), kPreto);
    LoteTX2 lote;
    QString assinado;
    std::vector<NotaDoLoteKit> notas;
    // Until the signed batch is ready a failure gives the claimed notes back to typing with the
    // mode they had: the authority never saw them, and nothing waits for a batch never sent.
    try {
        for (Notas.First(); !Notas.Eof(); Notas.Next()) {
            NotaDoLoteKit n;
            n.id = static_cast<qint64>(Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
            n.formaEmissao = Notas.FieldByName(QStringLiteral("FORMA_EMISSAO")).Value();
            // A note that is refused never enters the list, so the handlers below cannot return to
            // typing a note that another workstation has claimed.
            if (!reservarNFe(static_cast<double>(n.id))) {
                log_(QStringLiteral("NFe ") + CampoNota(Notas, "NUMERO_DOCUMENTO") +
                         QStringLiteral(" não entrou no lote: não está mais em digitação."),
                     kVermelho);
                continue;
            }
            // Listed right after the claim and before any step that can raise; otherwise a failure
            // in building this note would leave it in "P" with nobody to release it.
            notas.push_back(n);
            // Only a note still in mode 1 takes the screen's mode. With mode 3 on the screen, a
            // note in 1 is written as 3, while a note already in 5 stays in 5; if the batch then
            // fails, the first goes back with 1.
            if (n.formaEmissao.AsString() == u"1")
                GravaFormaEmissao(static_cast<int>(n.id), modo.codigo, modo.MotivoContingencia);
            validarRegraTransportadora(static_cast<double>(n.id));
            // The mode may have rebuilt the key: the list and the selection show it as stored.
            const auto lidos = atualizarNumeroSerieChave(Notas, gradeDocumentos ? gradeDocumentos() : nullptr);
            TNFe nota;
            nota.id_nota = static_cast<int>(n.id);
            gerarTX2NFe(nota, contextoTX2);
            lote.acrescenta(nota.NFe);
            // The key kept here later finds both the note's XML file and its protocol in the
            // reply. The built note's own key serves only when the stored row could not be read.
            notas.back().chave = lidos ? lidos->chave : nota.chave_acesso;
            notas.back().numero = lidos ? lidos->numero : CampoNota(Notas, "NUMERO_DOCUMENTO");
            log_(QStringLiteral("NFe ") + notas.back().numero + QStringLiteral(" adicionado ao lote."), kPreto);
        }
        Notas.First();
        ponto("nfe-reservada");
        // Still inside the try, so a conversion or signature error also releases every claimed
        // note.
        if (!notas.empty())
            assinado = assinar(lote.texto());
    } catch (const EPagamentoForaDeVigencia& e) {
        for (const NotaDoLoteKit& n : notas)
            devolverNFeReservada(static_cast<double>(n.id), n.formaEmissao);
        log_(e.Message(), kVermelho);
        // Abort raises from inside a handler, so the handler below does not see it; enviarNFe
        // receives it and adds no second red line.
        Abort();
    } catch (const Exception& e) {
        for (const NotaDoLoteKit& n : notas)
            devolverNFeReservada(static_cast<double>(n.id), n.formaEmissao);
        // Raised again as a plain Exception with the same text, which enviarNFe logs in red.
        throw Exception(e.Message());
    }
    if (notas.empty()) {
        log_(QStringLiteral("Nenhuma NFe entrou no lote."), kVermelho);
        return;
    }

    log_(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), kPreto);
    // Outside the try above: when the submission raises, it is not known whether the batch
    // arrived, and releasing the notes could lead to a second send.
    const RetornoKit envio = submeter(assinado);
    ponto("nfe-enviada");
    const QString recibo = envio.recibo.trimmed();
    // The receipt goes on the notes at once: a send cut off from here on leaves each note in
    // "P" with the receipt Resolve asks the authority by.
    if (!recibo.isEmpty())
        for (const NotaDoLoteKit& n : notas)
            gravarReciboNFe(n.id, recibo);

    edoc_kit::TRetornoRecibo resultado;
    const auto consulta = [&] {
        try {
            // The reply is read into a local and copied only when the reading succeeds, so a
            // failure halfway cannot leave a mixed result.
            edoc_kit::TRetornoRecibo r;
            edoc_kit::LeRetornoEnvioNFe(nfe_.ConsultarRecibo(recibo), static_cast<int>(notas.size()), r);
            resultado = r;
        } catch (const Exception&) {
            // A failed consult keeps the last reading; Resolve settles what stays open.
        }
    };
    if (!recibo.isEmpty()) {
        esperar(5000);
        consulta();
        // The first consult is not counted as an attempt. With the defaults of 2 attempts and 5000
        // ms there are at most three consults after 5, 10 and 15 seconds of waiting; status 104,
        // batch processed, ends it earlier, and 0 attempts leaves just the first.
        for (int i = 0; i < FNumeroTentativas && resultado.cStat != u"104"; ++i) {
            esperar(FIntervaloConsultaSefaz);
            consulta();
        }
    }
    // Done whatever the batch's status: a note without a file is skipped by gravarXmlNFe.
    for (const NotaDoLoteKit& n : notas)
        gravarXmlNFe(n.id, xmlDestinatario(n.chave));

    // Protocols are applied only once the batch is reported processed. Otherwise one line gives
    // the consult's reason, or the submission's when there is none, and the notes remain in "P"
    // for Resolve.
    if (resultado.cStat == u"104") {
        for (const RetornoKit& entrada : resultado.protNFe) {
            const NotaDoLoteKit* nota = nullptr;
            // Matched by key and not by position, so the order of the protocols does not matter. A
            // protocol with an empty or unknown key changes no note.
            for (const NotaDoLoteKit& n : notas)
                if (!entrada.chaveAcesso.isEmpty() && n.chave == entrada.chaveAcesso.trimmed())
                    nota = &n;
            if (!nota)
                continue;
            RetornoKit r = interpretarRetornoNFe(nota->id, entrada, modo.descricao);
            atualizarSituacaoNFe(r, true);
            exibirRetornoDocumento(r, QStringLiteral("NFe"));
            Retorno = r;
        }
    } else {
        log_(resultado.xMotivo.isEmpty() ? envio.descricaoSituacao : resultado.xMotivo, kPreto);
    }
    if (emailsAposAutorizacao)
        emailsAposAutorizacao(Notas);
    else
        naoConectado(QStringLiteral("E-mail após a autorização"));
}

// Makes one submission and one consult, without the waits of the batch. It is reached from
// atualizarSituacaoNFe and calls it back with the answer.
void EnvioNFeKit::enviarNFeIndividual(qint64 IdNota, const QString& Chave, RetornoKit& Retorno)
{
    log_(QStringLiteral("Envio NFe..."), kPreto);
    setarNFeProcessamento(static_cast<double>(IdNota));
    TNFe nota;
    nota.id_nota = static_cast<int>(IdNota);
    try {
        gerarTX2NFe(nota, contextoTX2);
    } catch (const EPagamentoForaDeVigencia& e) {
        setarNFeDigitacao(static_cast<double>(IdNota));
        log_(e.Message(), kVermelho);
        Abort();
    }
    QStringList lote = nota.NFe;
    // Added after the note's own lines and only on this road; the batch text does not carry it.
    lote << QStringLiteral("ignorarmodo=true");
    log_(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), kPreto);
    RetornoKit envio = submeter(assinar(lote.join(QLatin1Char('\n'))));
    // Only 103, batch received, brings a receipt to consult. With another code the outcome is
    // shown and returned, but no new state is written to the note.
    if (envio.situacao.trimmed() != u"103") {
        // Not received: the line shows the submission's own code and reason.
        envio.chaveAcesso = Chave.isEmpty() ? nota.chave_acesso : Chave;
        const RetornoKit r = montarRetornoDocumento(envio, IdNota);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
        Retorno = r;
        return;
    }
    const QString recibo = envio.recibo.trimmed();
    edoc_kit::TRetornoRecibo resultado;
    edoc_kit::LeRetornoEnvioNFe(nfe_.ConsultarRecibo(recibo), 1, resultado);
    for (RetornoKit& entrada : resultado.protNFe) {
        // The reader is told to expect one protocol; an entry with neither key nor status says
        // nothing about the note and must not be written.
        if (entrada.chaveAcesso.isEmpty() && entrada.situacao.isEmpty())
            continue;
        gravarReciboNFe(IdNota, recibo);
        const QString xml = xmlDestinatario(entrada.chaveAcesso.trimmed());
        if (!xml.isEmpty()) {
            gravarXmlNFe(IdNota, xml);
            // Placed in the entry before it is interpreted, so that the outcome is built with the
            // file's XML at hand.
            entrada.XML = xml.split(QLatin1Char('\n'));
        }
        RetornoKit r = interpretarRetornoNFe(IdNota, entrada, modo.descricao);
        atualizarSituacaoNFe(r, true);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
        Retorno = r;
    }
}

// Turns the outcome's letter into the note's stored state; a letter outside the five handled here
// writes nothing. Retorno is also an output: after a resend it holds the new outcome instead of
// the one passed in.
void EnvioNFeKit::atualizarSituacaoNFe(RetornoKit& Retorno, bool Reenviar)
{
    const double id = static_cast<double>(Retorno.id_documento);
    const QString& s = Retorno.situacao;
    if (s == u"A") {
        setarNFeAutorizada(id, Retorno.dataAutorizacao, Retorno.protocolo);
    } else if (s == u"G") {
        denegarNFe(id);
    } else if (s == u"C") {
        if (registrarCancelamento)
            registrarCancelamento(Retorno);
        else
            RegistraCancelamentoDoServidor(id, [&] {
                setarSituacaoNFeCancelada(id, Retorno.chaveAcesso, Retorno.protocoloCancelamento, Retorno.dataCancelamento);
            });
    } else if (s == u"P") {
        setarNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (Retorno.EPEC && Reenviar) {
            if (reenviadas_.contains(Retorno.id_documento)) {
                log_(QStringLiteral("NFe ") + Retorno.numero_documento +
                         QStringLiteral(" em EPEC continua em processamento: já foi reenviada neste envio; utilize o botão "
                                        "resolver."),
                     kPreto);
                return;
            }
            // Marked before the send, because the send calls this method again. If the second
            // answer is again "P" with EPEC, the note is found in the set, the line above is
            // logged and the chain ends.
            reenviadas_.insert(Retorno.id_documento);
            // The key passed here lives inside Retorno, which the call overwrites at its end;
            // enviarNFeIndividual must go on reading Chave before it assigns Retorno.
            enviarNFeIndividual(Retorno.id_documento, Retorno.chaveAcesso, Retorno);
        }
    } else if (s == u"D") {
        setarSituacaoNFeDigitacaoModoNormal(Retorno.id_documento);
    }
}

RetornoKit EnvioNFeKit::consultarNFeChave(const QString& Chave, qint64 IdNota)
{
    const QString xml = nfe_.ConsultarNF(Chave);
    RetornoKit r;
    try {
        edoc_kit::LeRetornoDocumento(xml, r);
    } catch (const Exception&) {
        // Without a status in the text there is nothing to fall back on and the reader's error
        // goes on to the caller. With one, four tags are enough for an outcome: "cStat" becomes
        // the situation that montarRetornoDocumento receives.
        if (!xml.contains(QLatin1String("cStat")))
            throw;
        r.situacao = ValorTagKit(xml, "cStat");
        r.protocolo = ValorTagKit(xml, "nProt");
        r.chaveAcesso = ValorTagKit(xml, "chNFe");
        r.descricaoSituacao = ValorTagKit(xml, "xMotivo");
    }
    // A reply that names no key still belongs to the note that was asked about.
    if (r.chaveAcesso.trimmed().isEmpty())
        r.chaveAcesso = Chave;
    r.XML = xml.split(QLatin1Char('\n'));
    return montarRetornoDocumento(r, IdNota);
}

// Takes its own copy of the outcome and returns it as updated. A failure is logged and not raised,
// so a caller going through several notes carries on with the next.
RetornoKit EnvioNFeKit::resolverRetornoNFe(qint64 IdNota, const QString& Chave, RetornoKit Retorno)
{
    try {
        Retorno.id_documento = IdNota;
        if (Retorno.chaveAcesso.isEmpty())
            Retorno.chaveAcesso = Chave;
        if (Retorno.situacao.isEmpty() || Retorno.situacao == u"P") {
            log_(QStringLiteral("Setando parâmetros ..."), kPreto);
            log_(QStringLiteral("Resolvendo NFe..."), kPreto);
        }
        log_(QStringLiteral("Processando retorno..."), kPreto);
        atualizarSituacaoNFe(Retorno, true);
        // Shown after the update, since a resend may have replaced the outcome; the line then
        // tells the final one.
        exibirRetornoDocumento(Retorno, QStringLiteral("NFe"));
    } catch (const Exception& e) {
        log_(e.Message(), kVermelho);
    }
    return Retorno;
}

} // namespace torka::edoc
