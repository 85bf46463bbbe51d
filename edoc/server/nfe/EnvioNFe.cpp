/*
 * Sends NF-e invoices to the Manager server in batches and writes each server reply back to the
 * note's row. A send runs from enviarNFeFacade through the selection checks to enviarLoteNFe,
 * which claims the notes, builds the TX2 text, posts it and queries the batch. Reply lines then go
 * through lerRetornoDocumento, aplicarSituacaoNFe and exibirRetorno, in that order. The shared
 * state is the SITUACAO column, moved between typing (D), processing (P), authorised (A), denied
 * (G) and cancelled (C), plus the station's modo. The claim must come before the TX2 is built, and
 * the POST before the batch query.
 */
#include "edoc/server/nfe/EnvioNFe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/ReservaDocumento.h"
#include "edoc/server/TX2.h"
#include "edoc/server/cancelamento/RegistroCancelamento.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace torka::edoc {

namespace {

const QColor kVerde(Qt::darkGreen), kVermelho(Qt::red), kPreto(Qt::black);

// A statement on the note with named parameters; the rows it changed.
long long Executa(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q.ExecSQL();
    return q.RowsAffected();
}

// The statement, its failure raised as texto + the error's message.
long long ExecutaOu(const QString& texto, const QString& sql, std::initializer_list<std::pair<const char*, Variant>> p)
{
    // The initializer list is evaluated by the caller, before this try is entered, so an error
    // while building a parameter value does not get the texto prefix. Callers whose values can
    // throw need their own try around Executa.
    try {
        return Executa(sql, p);
    } catch (const Exception& e) {
        throw Exception(texto + e.Message());
    }
}

QString Campo(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

// A note of the batch: its id, the mode it had before the claim, number and key once known.
struct NotaDoLote {
    // Kept in memory because the claim overwrites SITUACAO and aplicarFormaEmissaoNFe may change
    // the mode. Giving the note back needs the value read before both. The flag respondida marks a
    // note whose reply was already matched.
    double id = 0;
    Variant formaEmissao;
    QString numero, chave;
    bool respondida = false;
};

} // namespace

Variant DataDoManager(const QString& texto)
{
    // Accepts two layouts, the Brazilian one first and ISO second. Blank text yields an empty
    // Variant instead of an error, so a reply without a date can still be stored; text that fits
    // neither layout throws.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Variant();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The cut at 19 characters drops fractions and the zone offset: "2024-03-05T10:20:30-03:00" is
    // read as "2024-03-05T10:20:30", keeping the clock time as the server wrote it instead of
    // converting it.
    if (!d.isValid())
        d = QDateTime::fromString(t.left(19), Qt::ISODate);
    if (!d.isValid())
        throw Exception(QStringLiteral("Data inválida: ") + t);
    return Variant(DateTime::fromQDateTime(d));
}

bool reservarNFe(double nota)
{
    // The test on 'D' and the change to 'P' are one statement, so of two stations trying the same
    // note one gets a row count of 1 and the other 0. A false result means the note had already
    // left typing, and is not an error.
    return ExecutaOu(QStringLiteral("Problemas ao setar a NFe em processamento\r"),
                     QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                    "WHERE ID_NOTA_FISCAL = :id_nota AND SITUACAO = 'D'"),
                     {{"id_nota", Variant(nota)}}) == 1;
}

void setarNFeProcessamento(double nota)
{
    // Unlike reservarNFe this has no condition on the present state and reports nothing back. It
    // serves notes already in the sending flow: one the server reports as processing, or one being
    // resent.
    ExecutaOu(QStringLiteral("Problemas ao setar a NFe em processamento\r"),
              QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                             "WHERE ID_NOTA_FISCAL = :id_nota"),
              {{"id_nota", Variant(nota)}});
}

void devolverNFeReservada(double nota, const Variant& formaEmissao)
{
    // State and mode go back together in one statement. The condition on 'P' leaves alone a note
    // that has meanwhile moved to another state; no row changed is accepted silently.
    ExecutaOu(QStringLiteral("Problemas ao setar a NFe em digitação\r"),
              QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = :forma "
                             "WHERE ID_NOTA_FISCAL = :id_nota AND SITUACAO = 'P'"),
              {{"forma", formaEmissao}, {"id_nota", Variant(nota)}});
}

void setarNFeAutorizada(double nota, const QString& dataAutorizacao, const QString& protocolo)
{
    // The try is written out here because DataDoManager can throw on a malformed date while the
    // parameters are being built. Inside ExecutaOu's argument list that error would escape without
    // the "Autorizada" text.
    try {
        Executa(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', DATA_AUTORIZACAO = :data, "
                               "NUMERO_PROTOCOLO = :protocolo, PROTOCOLO = :protocolo WHERE ID_NOTA_FISCAL = :id_nota"),
                {{"data", DataDoManager(dataAutorizacao)}, {"protocolo", Variant(protocolo)}, {"id_nota", Variant(nota)}});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a NFe para Autorizada\r") + e.Message());
    }
}

void setarNFeDigitacao(double nota)
{
    ExecutaOu(QStringLiteral("Problemas ao setar a NFe em digitação\r"),
              QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id_nota"),
              {{"id_nota", Variant(nota)}});
}

void denegarNFe(double nota)
{
    ExecutaOu(QStringLiteral("Problemas ao setar a situação da NFe para Denegada!\r"),
              QStringLiteral("BEGIN torka_nfe.pkg_nota_fiscal.denegar_nfe_facade(:id_nota); END;"),
              {{"id_nota", Variant(nota)}});
}

void setarSituacaoNFeCancelada(double nota, const QString& chave, const QString& protocolo, const QString& data)
{
    // The key is part of the condition as well as the id, so a reply carrying another key leaves
    // the row unchanged. The try is local for the same reason as in setarNFeAutorizada: the date
    // is parsed among the parameters.
    try {
        Executa(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'C', PROTOCOLO_CANCELAMENTO = :protocolo, "
                               "DATA_CANCELAMENTO = :data WHERE ID_NOTA_FISCAL = :id_nota AND CHAVE_ACESSO = :chave"),
                {{"protocolo", Variant(protocolo)}, {"data", DataDoManager(data)}, {"id_nota", Variant(nota)},
                 {"chave", Variant(chave)}});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a NFe para Cancelada\r") + e.Message());
    }
}

EnvioNFe::EnvioNFe(ClienteManager& cliente, Log log, Aviso aviso)
    : cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void EnvioNFe::ponto(const char* nome)
{
    // Hook that lets a test stop or act at a named moment of the send; when it is not set, the
    // call does nothing.
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

bool EnvioNFe::verificarSelecaoNFe(db::Dataset& selecao, QChar operacao)
{
    // 'E' checks for sending and expects notes in 'D'; any other operation is treated as resolving
    // and expects 'P'. Failures other than the size limit are gathered, so the user can see
    // several warnings from one call.
    const bool envio = operacao == QLatin1Char('E');
    bool ok = true;
    int quantidade = 0, foraDoEstado = 0;
    const QString esperado = envio ? QStringLiteral("D") : QStringLiteral("P");
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++quantidade;
        if (Campo(selecao, "SITUACAO") != esperado)
            ++foraDoEstado;
    }
    // The count loop leaves the cursor at the end; rewinding gives the caller a selection standing
    // on its first row.
    selecao.First();
    if (quantidade == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        ok = false;
    }
    // Fifty notes pass, fifty-one are refused. This returns at once, so an oversized batch gets no
    // further warnings about states or contingency.
    if (envio && quantidade > 50) {
        aviso_(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        return false;
    }
    if (foraDoEstado > 0) {
        aviso_(envio ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
                                      "tenha NFe em Processamento.")
                     : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar "
                                      "caso tenha NFe em Digitação."));
        ok = false;
    }
    // Mode 1 is the one that needs no justification; in every other mode a reason made of blanks
    // counts as missing.
    if (envio && modo.codigo != 1 && modo.MotivoContingencia.trimmed().isEmpty()) {
        aviso_(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        ok = false;
    }
    return ok;
}

void EnvioNFe::mostrarValePallet(db::Dataset& selecao)
{
    if (!valePallet)
        return;
    try {
        // Only the first note of the selection is offered for the voucher, whatever the size of
        // the batch.
        selecao.First();
        if (!selecao.Eof())
            valePallet(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
    } catch (...) {
        // The voucher is a courtesy print: the send it follows has already been written.
    }
}

void EnvioNFe::enviarNFeFacade(db::Dataset& selecao)
{
    if (!verificarSelecaoNFe(selecao, QLatin1Char('E')))
        return;
    try {
        // The payment steps around the send need both the page flag and a payments object, while
        // the boletos step further down needs just the object. An exception in any step skips
        // those after it and goes to the handlers below.
        if (paginaRomaneio && pagamentos)
            pagamentos->antesDoEnvio(selecao);
        enviarLoteNFe(selecao);
        if (paginaRomaneio && pagamentos)
            pagamentos->depoisDoEnvio(selecao);
        log_(QString(), kPreto);
        if (pagamentos)
            pagamentos->boletosAposFaturamento(selecao);
        mostrarValePallet(selecao);
        if (reselecionarDocumentos)
            reselecionarDocumentos(selecao);
        if (viagensAposEnvio)
            viagensAposEnvio();
    } catch (const EAbort&) {
        // Stopped after its own red line (a payment code not yet valid).
        if (reselecionarDocumentos)
            reselecionarDocumentos(selecao);
    } catch (const Exception& e) {
        if (reselecionarDocumentos)
            reselecionarDocumentos(selecao);
        log_(QString(), kVermelho);
        log_(e.Message(), kVermelho);
    }
}

TRetornoManager EnvioNFe::enviarLoteNFe(db::Dataset& selecao)
{
    TRetornoManager ultimo;
    // Checked before a batch number is drawn or a note claimed, so this refusal leaves nothing to
    // undo.
    if (cliente_.numeracaoAutomatica(QStringLiteral("NFE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
                                       "automática ativa no ManagerEdoc."));
    if (paginaOrdemCompra) {
        // One pass records whether both types occur: a selection with "1" and "0" is refused as a
        // whole, while one holding a single type goes on.
        bool saida = false, entrada = false;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString tipo = Campo(selecao, "TIPO_DOCUMENTO");
            saida = saida || tipo == QLatin1String("1");
            entrada = entrada || tipo == QLatin1String("0");
        }
        selecao.First();
        if (saida && entrada) {
            aviso_(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"));
            return ultimo;
        }
    }
    log_(QStringLiteral("Montando lote de envio NFe..."), kPreto);
    QStringList lote;
    const double numeroLote = gerarNumeroLote(lote);
    lote.append(QStringLiteral("Formato=tx2"));

    // Each note enters the batch by its own claim; until the POST, a failure gives the claimed
    // notes back to typing with the mode they had, so nothing waits for a batch never sent.
    // The claims on the notes (against a second station's resolve of a note not yet posted)
    // last until the replies are written.
    std::vector<NotaDoLote> notas;
    // The reservations are owned outside the loop so that they outlive the iteration that took
    // them and last through the POST and the reply handling, on every way out of the method.
    std::vector<std::unique_ptr<ReservaDocumento>> reservas;
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            NotaDoLote n;
            n.id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
            n.formaEmissao = selecao.FieldByName(QStringLiteral("FORMA_EMISSAO")).Value();
            auto reserva = std::make_unique<ReservaDocumento>(QStringLiteral("NFE"), n.id,
                                                              QStringLiteral("NF-e ") + Campo(selecao, "NUMERO_DOCUMENTO"));
            // A returned text means the note is held elsewhere and says why. That note is logged
            // and skipped, and the rest of the selection still goes into the batch.
            if (const std::optional<QString> ocupada = reserva->toma()) {
                log_(QStringLiteral("NFe ") + Campo(selecao, "NUMERO_DOCUMENTO") + QStringLiteral(" não entrou no lote: ") +
                         *ocupada,
                     kVermelho);
                continue;
            }
            reservas.push_back(std::move(reserva));
            // The reservation does not prove the note is still in typing, since the selection may
            // have been read earlier. The conditional update settles it, and a note that lost is
            // left out without touching its row further.
            if (!reservarNFe(n.id)) {
                log_(QStringLiteral("NFe ") + Campo(selecao, "NUMERO_DOCUMENTO") +
                         QStringLiteral(" não entrou no lote: não está mais em digitação."),
                     kVermelho);
                continue;
            }
            // Added right after the claim and before any step that can fail, so the handlers below
            // also give back the note being worked on. Skipped notes are not in the list and are
            // therefore not given back.
            notas.push_back(n);
            // Only a note whose stored mode is "1" takes the station's current mode; one already
            // carrying another mode keeps it.
            if (n.formaEmissao.AsString() == QLatin1String("1"))
                aplicarFormaEmissaoNFe(n.id);
            if (validarRegraTransportadora)
                validarRegraTransportadora(n.id);
            // Receives the selection instead of an id, so it depends on the cursor standing on the
            // current note.
            if (atualizarNumeroDocumento)
                atualizarNumeroDocumento(selecao);
            if (!gerarTX2NFe)
                throw Exception(QStringLiteral("TX2 da NFe não disponível."));
            gerarTX2NFe(n.id, lote);
            // Number and key are read from the table after the TX2 is built, because the
            // selection's rows were loaded before these steps. The key is what later pairs a reply
            // line with its note.
            db::Query q;
            q.SQL().SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO, CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL "
                                           "WHERE ID_NOTA_FISCAL = :id_nota"));
            q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(n.id);
            q.Open();
            // The vector holds a copy of n, so the values must go to the stored element; changing
            // n here would be lost.
            notas.back().numero = q.Fields(0).AsString();
            notas.back().chave = q.Fields(1).AsString().trimmed();
            log_(QStringLiteral("NFe ") + notas.back().numero + QStringLiteral(" adicionado ao lote."), kPreto);
        }
        selecao.First();
        ponto("nfe-reservada");
    } catch (const EPagamentoForaDeVigencia& e) {
        // A throw from inside a handler is not caught by its sibling below, so the Abort() here
        // leaves the method without running the second give-back loop. The facade then ends
        // quietly, as the reason is already in the log.
        for (const NotaDoLote& n : notas)
            devolverNFeReservada(n.id, n.formaEmissao);
        log_(e.Message(), kVermelho);
        Abort();
    } catch (const Exception& e) {
        for (const NotaDoLote& n : notas)
            devolverNFeReservada(n.id, n.formaEmissao);
        throw Exception(e.Message());
    }
    // Reached when every selected note was skipped; an empty batch is not posted.
    if (notas.empty()) {
        log_(QStringLiteral("Nenhuma NFe entrou no lote."), kVermelho);
        return ultimo;
    }

    log_(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), kPreto);
    // From here the give-back loops no longer apply. If the POST or the query fails, the server
    // may already hold the batch, so the notes stay in 'P' to be resolved instead of being sent
    // twice.
    validaException(cliente_.Post(MontaCaminho("envia", kTipoNFe), {{QStringLiteral("arquivo"), TextoTX2(lote)}}),
                    cliente_.delimitador());
    ponto("nfe-enviada");
    log_(QStringLiteral("Processando retorno..."), kPreto);
    // Format 'f' with no decimals keeps the number whole: the default formatting would turn
    // 1234567 into "1.23457e+06", which does not name the batch.
    const QString resposta =
        cliente_.Get(MontaCaminho("consultaLote", kTipoNFe, {{QStringLiteral("lote"), QString::number(numeroLote, 'f', 0)}}));
    for (const QString& linha : LinhasDaResposta(resposta)) {
        const QString chave = CamposDaLinha(linha, cliente_.delimitador()).value(1).trimmed();
        // Matching is by key, not position, so the order of the lines does not matter. A line with
        // a blank key is ignored, which stops it from pairing with a note whose key is also blank,
        // and a repeated line for an answered note has no effect.
        for (NotaDoLote& n : notas) {
            if (n.respondida || chave.isEmpty() || n.chave != chave)
                continue;
            n.respondida = true;
            ultimo = lerRetornoDocumento(n.id, chave, false, modo.descricao, linha);
            aplicarSituacaoNFe(ultimo, true);
            exibirRetorno(ultimo, QStringLiteral("NFe"));
            break;
        }
    }
    for (const NotaDoLote& n : notas)
        if (!n.respondida)
            log_(QStringLiteral("NFe ") + n.numero +
                     QStringLiteral(" sem retorno do lote: permanece em processamento, utilize o botão resolver."),
                 kVermelho);
    return ultimo;
}

TRetornoManager EnvioNFe::reenviarNFe(double nota, const QString& chave)
{
    // Sends a single note again in a batch of its own. It changes the row without the claim used
    // by enviarLoteNFe, so the caller must already be in charge of the note.
    log_(QStringLiteral("Envio NFe..."), kPreto);
    QStringList lote;
    const double numeroLote = gerarNumeroLote(lote);
    lote.append(QStringLiteral("Formato=tx2"));
    setarNFeProcessamento(nota);
    if (!gerarTX2NFe)
        throw Exception(QStringLiteral("TX2 da NFe não disponível."));
    try {
        gerarTX2NFe(nota, lote);
    } catch (const EPagamentoForaDeVigencia& e) {
        setarNFeDigitacao(nota);
        log_(e.Message(), kVermelho);
        Abort();
    }
    lote.append(QStringLiteral("ignorarmodo=true"));
    log_(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), kPreto);
    validaException(cliente_.Post(MontaCaminho("envia", kTipoNFe), {{QStringLiteral("arquivo"), TextoTX2(lote)}}),
                    cliente_.delimitador());
    log_(QStringLiteral("Processando retorno..."), kPreto);
    const QStringList linhas = LinhasDaResposta(
        cliente_.Get(MontaCaminho("consultaLote", kTipoNFe, {{QStringLiteral("lote"), QString::number(numeroLote, 'f', 0)}})));
    // The batch holds one note, so the first line is taken without comparing keys; value(0) gives
    // an empty string when the answer has no lines.
    TRetornoManager r = lerRetornoDocumento(nota, chave, false, modo.descricao, linhas.value(0));
    // Passing false stops a second resend: if this reply is again 'P' with EPEC, the note is just
    // left in processing, and the two methods cannot call each other without end.
    aplicarSituacaoNFe(r, false);
    exibirRetorno(r, QStringLiteral("NFe"));
    return r;
}

TRetornoManager EnvioNFe::lerRetornoDocumento(double nota, const QString& chave, bool porChave, const QString& modoDescricao,
                                              const QString& linha)
{
    // Two sources give the same result type: a query by key, or a line already received from a
    // batch. With porChave the linha argument is not used.
    try {
        TRetornoManager r = porChave ? consultarNFe(chave, nota)
                                     : interpretarRetorno(linha, cliente_.delimitador(), nota, pagina);
        // aplicarSituacaoNFe and gravarXmlNFe find the row through this id, so it is set before
        // the result is handed on.
        r.id_documento = nota;
        aplicarModoAoRetorno(r, modoDescricao, porChave ? QString() : linha);
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + e.Message());
    }
}

void EnvioNFe::aplicarSituacaoNFe(TRetornoManager& r, bool reenvio)
{
    // Each known letter leads to its own database change; any other value, including an empty one,
    // changes nothing. r is taken by reference because a resend replaces it with the newer reply,
    // which is what the caller then sees.
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) {
        // The state is written before the XML, so a failed download still leaves the note
        // authorised with its protocol.
        setarNFeAutorizada(r.id_documento, r.dataAutorizacao, r.protocolo);
        gravarXmlNFe(r);
    } else if (s == QLatin1String("G")) {
        denegarNFe(r.id_documento);
    } else if (s == QLatin1String("C")) {
        // The update travels as a callback, leaving RegistraCancelamentoDoServidor to run it as
        // part of its own work.
        RegistraCancelamentoDoServidor(r.id_documento, [&r] {
            setarSituacaoNFeCancelada(r.id_documento, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento);
        });
    } else if (s == QLatin1String("P")) {
        setarNFeProcessamento(r.id_documento);
        if (validarRegraTransportadora)
            validarRegraTransportadora(r.id_documento);
        if (r.EPEC && reenvio) {
            // The server's copy under this key is discarded first; if that throws, the resend is
            // not attempted.
            descartarNFe(r.chaveAcesso);
            r = reenviarNFe(r.id_documento, r.chaveAcesso);
        }
    } else if (s == QLatin1String("D")) {
        // Discarding comes first so that a failure there leaves the row as it was, and the note
        // does not return to typing while the server still holds it. Mode goes back to 1, which
        // lets the next batch apply whatever mode the station has then.
        descartarNFe(r.chaveAcesso);
        setarNFeDigitacao(r.id_documento);
        setarFormaEmissao(r.id_documento, 1);
    }
}

void EnvioNFe::exibirRetorno(const TRetornoManager& r, const QString& prefixo)
{
    const auto [texto, cor] =
        LinhaRetornoDocumento(r.situacao, r.descricaoFormaEmissao, r.numero_documento, r.codigoRetorno, r.descricaoRetorno, prefixo);
    log_(texto, cor);
}

std::pair<QString, QColor> LinhaRetornoDocumento(const QString& s, const QString& descricaoFormaEmissao, const QString& numero,
                                                 const QString& codigo, const QString& descricao, const QString& prefixo)
{
    // With number 123 and prefix "NFe", an authorised note reads "NFe: 123 : Autorizado" in green,
    // while a rejected one with code 204 reads "NFe: 123 : Código 204  " plus its description, in
    // red.
    const QString curto = prefixo + QStringLiteral(": ") + numero + QStringLiteral(" : ") + descricao;
    const QString longo =
        prefixo + QStringLiteral(": ") + numero + QStringLiteral(" : Código ") + codigo.trimmed() + QStringLiteral("  ") + descricao;
    static const QStringList kContingencias{QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"),
                                            QStringLiteral("EPEC")};
    // Processing counts as a good outcome only under one of these contingency modes, where it is
    // shown green and short. The same 'P' in any other mode falls to the red long form, and an
    // unknown state to black.
    if ((s == QLatin1String("P") && kContingencias.contains(descricaoFormaEmissao)) || s == QLatin1String("C") ||
        s == QLatin1String("A"))
        return {curto, kVerde};
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        return {longo, kVermelho};
    return {longo, kPreto};
}

void EnvioNFe::gravarXmlNFe(const TRetornoManager& r)
{
    // A fetch that fails or answers an error keeps the XML the note has: a note is never
    // left with a blank in place of its authorised XML.
    QString xml = r.xmlDestinatario;
    // The XML that came with the reply is preferred; the server is asked only when it is blank.
    if (xml.trimmed().isEmpty()) {
        try {
            xml = cliente_.Get(MontaCaminho("xml", kTipoNFe, {{QStringLiteral("chave"), r.chaveAcesso}}));
        } catch (const Exception& e) {
            log_(QStringLiteral(" Falha ao obter o XML da NFe!\r") + e.Message(), kVermelho);
            return;
        }
        // The check reports an error answer by its return value instead of throwing, so a bad
        // answer is logged and the authorisation flow goes on.
        if (validaExceptionSemRetornarExcecao(xml) || xml.trimmed().isEmpty()) {
            log_(QStringLiteral(" Falha ao obter o XML da NFe!\r") + xml.trimmed(), kVermelho);
            return;
        }
    }
    // In contrast to a failed fetch, a failed write is raised, and so stops the handling of the
    // remaining replies.
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :xml WHERE ID_NOTA_FISCAL = :id_nota"));
        q.ParamByName(QStringLiteral("xml")).SetAsMemo(xml);
        q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(r.id_documento);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar o XML na NFe!\r") + e.Message());
    }
}

void EnvioNFe::setarFormaEmissao(double nota, int codigo)
{
    // The station's contingency reason is sent with every call, also when the code being set is 1.
    ExecutaOu(QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! "),
              QStringLiteral("BEGIN torka_nfe.pkg_nota_fiscal.setarformaemissao(:p_id_nota, :p_forma_emissao, "
                             ":p_justificativa); END;"),
              {{"p_id_nota", Variant(nota)}, {"p_forma_emissao", Variant(codigo)},
               {"p_justificativa", Variant(modo.MotivoContingencia)}});
}

void EnvioNFe::aplicarFormaEmissaoNFe(double nota)
{
    setarFormaEmissao(nota, modo.codigo);
}

void EnvioNFe::descartarNFe(const QString& chave)
{
    // An error is raised with its own text instead of being logged, because callers rely on it to
    // stop before they change or resend the note.
    try {
        validaException(cliente_.Post(MontaCaminho("descarta", kTipoNFe), {{QStringLiteral("chaveNota"), chave}}),
                        cliente_.delimitador());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!") + e.Message());
    }
}

} // namespace torka::edoc
