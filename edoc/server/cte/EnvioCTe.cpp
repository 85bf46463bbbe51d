/*
 * Sends CT-e to the Manager e-Doc server, resolves those still in processing and writes the
 * outcome to TORKA_FIS.CTE. Both button roads check the selection first. Sending then reserves
 * each CT-e by moving it from "D" to "P", sets its emission form and key, builds its TX2 text and
 * posts it, in one batch or one by one according to versaoCteModal. Resolving asks the server for
 * the state and, where it is pending, posts a resolve and asks again. Replies become a
 * TRetornoManager, which atualizarSituacaoCTe turns into database changes and exibirRetornoCTe
 * into a coloured log line.
 */
#include "edoc/server/cte/EnvioCTe.h"
#include "edoc/server/TX2.h"

#include "edoc/server/cancelamento/CancelamentoCTe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/values/Exceptions.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace torka::edoc {

namespace {

const QColor kVerdeEnvioCTe(Qt::darkGreen), kVermelhoEnvioCTe(Qt::red), kPretoEnvioCTe(Qt::black);

// Runs one statement with its parameters bound by name and gives back the number of rows changed,
// which is how reservarCTe and setarFormaEmissaoCTe learn whether their conditional update took
// effect. A database error is raised again with texto in front of its message.
long long ExecutaCTe(const QString& texto, const QString& sql, std::initializer_list<std::pair<const char*, Variant>> p)
{
    try {
        db::Query q;
        q.SQL().SetText(sql);
        for (const auto& [nome, valor] : p)
            q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
        q.ExecSQL();
        return q.RowsAffected();
    } catch (const Exception& e) {
        throw Exception(texto + e.Message());
    }
}

QString ColunaSelecaoCTe(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

} // namespace

// The state test sits inside the UPDATE itself, so checking and claiming are one step: when two
// stations try the same CT-e, the first changes one row and gets true, the second finds no row in
// "D", changes zero and gets false. A separate read before the update would let both send it.
bool reservarCTe(double id_cte)
{
    return ExecutaCTe(QStringLiteral("Problemas ao setar a CTe em processamento\r"),
                     QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                    "WHERE ID_CTE = :id AND SITUACAO = 'D'"),
                     {{"id", Variant(id_cte)}}) == 1;
}

// Unlike reservarCTe this has no condition on the current state; it records a "P" the server has
// already answered.
void setarSituacaoCTeProcessamento(double id_cte)
{
    ExecutaCTe(QStringLiteral("Problemas ao setar a CTe em processamento\r"),
              QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_CTE = :id"),
              {{"id", Variant(id_cte)}});
}

// Any state other than "A" leaves the row untouched, so a protocol and an authorisation date are
// stored only together with "A".
void setarSituacaoCTeAutorizado(const TRetornoManager& r)
{
    if (r.situacao != QLatin1String("A"))
        return;
    ExecutaCTe(QStringLiteral("Problemas ao setar a CTe para Autorizada\r"),
              QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', DATA_AUTORIZACAO = :data, NUMERO_PROTOCOLO = :protocolo "
                             "WHERE ID_CTE = :id"),
              {{"data", DataDoManager(r.dataAutorizacao)}, {"protocolo", Variant(r.protocolo)}, {"id", Variant(r.id_documento)}});
}

// Puts the emission form back to 1 along with the state. The key and the contingency columns are
// not touched here; the next transmission rewrites them through setarFormaEmissaoCTe.
void setarSituacaoCTeDigitacao(double id_cte)
{
    ExecutaCTe(QStringLiteral("Problemas ao setar a CTe em digitação\r"),
              QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :id"),
              {{"id", Variant(id_cte)}});
}

// Runs one statement between switching replication mode on and off. The parametros callback binds
// the values after the SQL text is set and before it runs, and an exception from it also leads to
// the switching off. If switching on fails, the statement is never tried.
void SobReplicacaoCTe(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    const auto modo = [](const char* chamada) {
        db::Query q;
        q.SQL().SetText(QStringLiteral("BEGIN torka.pkg_rpl.%1; END;").arg(QString::fromLatin1(chamada)));
        q.ExecSQL();
    };
    modo("enable_replication_mode");
    try {
        db::Query q;
        q.SQL().SetText(sql);
        parametros(q);
        q.ExecSQL();
    } catch (...) {
        // A second failure, while switching the mode off, is dropped here so that the caller
        // receives the statement's own error.
        try {
            modo("disable_replication_mode");
        } catch (const Exception&) {
        }
        throw;
    }
    modo("disable_replication_mode");
}

void CancelaCTeNoBanco(double id_cte, const char* situacao)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("BEGIN torka_fis.pkg_cte.cancelar_cte(:id_cte, SYSDATE, :situacao); END;"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.ParamByName(QStringLiteral("situacao")).SetAsString(QString::fromLatin1(situacao));
    q.ExecSQL();
}

// Two steps in a fixed order: the state is written under replication mode, then the package's
// cancellation runs with the mode already off. If the first step fails the package is not called.
void setarSituacaoCTeDenegado(double id_cte)
{
    try {
        SobReplicacaoCTe(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :id_cte"),
                         [&](db::Query& q) { q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte); });
        CancelaCTeNoBanco(id_cte, "G");
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

// Checks the whole selection and warns through aviso. Only an empty selection returns at once; the
// other refusals add up, so one call may give several warnings before it returns false. An
// Operacao other than "E" is checked as a resolve. The selection's cursor is moved by the loops,
// so the caller must not count on its earlier row.
bool verificaSelecaoCTe(db::Dataset& selecao, const QString& Operacao, const TFormaEmissao& modo, bool cargaComCTe,
                        const AvisoCTe& aviso)
{
    bool ok = true;
    const auto recusa = [&](const QString& texto) {
        ok = false;
        if (aviso)
            aviso(texto);
    };
    const bool envio = Operacao == QLatin1String("E");
    if (selecao.IsEmpty()) {
        recusa(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "));
        return false;
    }
    // The rows' state as the database holds it now.
    bool fora = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        db::Query c;
        c.SQL().SetText(QStringLiteral("SELECT SITUACAO, NVL(FECHADO, 0) FROM TORKA_FIS.CTE WHERE ID_CTE = :id_cte"));
        c.ParamByName(QStringLiteral("id_cte")).SetAsFloat(selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat());
        c.Open();
        // One bad row is enough to refuse the selection. A row fails when it no longer exists, is
        // not closed or is in the wrong state: for a send, "D" with FECHADO 1 passes, while "D"
        // with a null FECHADO is read as 0 and fails. Eof is tested before the fields because a
        // missing row has none to read.
        fora = fora || c.Eof() || c.Fields(1).AsInteger() == 0 ||
               c.Fields(0).AsString() != (envio ? QLatin1String("D") : QLatin1String("P"));
    }
    if (fora)
        recusa(envio ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão "
                                      "resolver caso tenha CTe em Processamento.")
                     : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar "
                                      "caso tenha CTe em Digitação."));
    // Only a send of a load's CT-e needs this: every NF-e reached through the CT-e's trip must be
    // in state "A". Each one that is not adds an entry such as "CTe 12 - NFe 340", and all entries
    // go into a single warning, so the user sees the full list at once.
    if (cargaComCTe && envio) {
        QStringList pendentes;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            db::Query n;
            n.SQL().SetText(QStringLiteral(
                "SELECT NF.NUMERO_DOCUMENTO, NF.SITUACAO FROM TORKA_FIS.CTE_VIAGEM V, TORKA_FIS.CTE_VIAGEM_PEDIDO VP, "
                "TORKA_MAT.NOTA_SAIDA NS, TORKA_NFE.NOTA_FISCAL NF WHERE V.ID_CTE = :id_cte AND VP.ID_CTE_VIAGEM = "
                "V.ID_CTE_VIAGEM AND NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA AND NF.ID_NOTA_FISCAL = "
                "NS.ID_NOTA_FISCAL ORDER BY NF.NUMERO_DOCUMENTO"));
            n.ParamByName(QStringLiteral("id_cte")).SetAsFloat(selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat());
            n.Open();
            for (; !n.Eof(); n.Next())
                if (n.Fields(1).AsString() != QLatin1String("A"))
                    pendentes << QStringLiteral("CTe ") + ColunaSelecaoCTe(selecao, "NUMERO_DOCUMENTO") + QStringLiteral(" - NFe ") +
                                     n.Fields(0).AsString();
        }
        if (!pendentes.isEmpty())
            recusa(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r") +
                   pendentes.join(QLatin1Char(',')));
    }
    // A reason made only of blanks counts as missing. The other mode codes are not held to one
    // here.
    if (envio && modo.codigo == 5 && modo.MotivoContingencia.trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    // The loops leave the cursor past the last row; it goes back to the first for whoever reads
    // the selection next.
    selecao.First();
    return ok;
}

// Writes the emission form for one CT-e and brings its access key into line, in the database and
// in cte. Code 1 is the normal mode and clears the contingency date and reason; any other code
// fills them. It has to run before the CT-e is posted and consulted, because transmitirCTeSincrono
// asks the server by the cte.chave_acesso left here.
void setarFormaEmissaoCTe(TCTe& cte, const TFormaEmissao& modo)
{
    cte.descricaoFormaEmissao = modo.descricao;
    const bool contingencia = modo.codigo != 1;
    ExecutaCTe(QStringLiteral("Problemas ao setar a forma de Emissão do CTe! "),
              contingencia ? QStringLiteral("UPDATE TORKA_FIS.CTE SET FORMA_EMISSAO = :forma, CONTINGENCIA_DATA = SYSDATE, "
                                            "CONTINGENCIA_JUSTIFICATIVA = :just WHERE ID_CTE = :id")
                           : QStringLiteral("UPDATE TORKA_FIS.CTE SET FORMA_EMISSAO = :forma, CONTINGENCIA_DATA = NULL, "
                                            "CONTINGENCIA_JUSTIFICATIVA = NULL WHERE ID_CTE = :id"),
              contingencia ? std::initializer_list<std::pair<const char*, Variant>>{{"forma", Variant(modo.codigo)},
                                                                                    {"just", Variant(modo.MotivoContingencia)},
                                                                                    {"id", Variant(cte.id_cte)}}
                           : std::initializer_list<std::pair<const char*, Variant>>{{"forma", Variant(modo.codigo)},
                                                                                    {"id", Variant(cte.id_cte)}});
    // The key carries the emission type (digit 35) and the check digit after it: the stored key
    // follows the mode (EPEC, the screen's 2, is type 4), written only where it is still the one
    // read.
    db::Query leitura;
    // The key is read from the table and not taken from cte, which holds the selection's copy: the
    // update below compares against the stored value, and an older copy would make it fail.
    leitura.SQL().SetText(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE = :id"));
    leitura.ParamByName(QStringLiteral("id")).SetAsFloat(cte.id_cte);
    leitura.Open();
    const QString chave = leitura.Eof() ? QString() : leitura.Fields(0).AsString().trimmed();
    leitura.Close();
    const QString nova = edoc_kit::ChaveNaForma(chave, edoc_kit::TipoEmissaoCTe(modo.codigo));
    // When the form does not alter the key, the first test ends the condition and nothing is
    // written. Otherwise exactly one row must change; zero means that another station replaced the
    // key between the read and this update, and the exception stops the sending before a text with
    // the wrong key is built.
    if (nova != chave &&
        ExecutaCTe(QStringLiteral("Problemas ao setar a forma de Emissão do CTe! "),
                   QStringLiteral("UPDATE TORKA_FIS.CTE SET CHAVE_ACESSO = :nova WHERE ID_CTE = :id AND CHAVE_ACESSO = :chave"),
                   {{"nova", Variant(nova)}, {"id", Variant(cte.id_cte)}, {"chave", Variant(chave)}}) != 1)
        throw Exception(QStringLiteral("O CTe %1 foi alterado por outra estação enquanto a chave de acesso era refeita.")
                            .arg(cte.id_cte, 0, 'f', 0));
    // With no key to work from, cte keeps the one it came with.
    if (!nova.isEmpty())
        cte.chave_acesso = nova;
}

// Needs both the word, in upper or lower case, and one of the codes 108 or 109 somewhere in the
// reply. A text with "Paralisado" and 108 logs the momentary stop and returns true; the same word
// without either code returns false and the reply is handled as an ordinary one. If both codes
// appear, 108 wins.
bool servicoParalisado(const QString& resposta, const LogCTe& log)
{
    const bool paralisado = resposta.toUpper().contains(QLatin1String("PARALISADO"));
    QString linha;
    if (paralisado && resposta.contains(QLatin1String("108")))
        linha = QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente");
    else if (paralisado && resposta.contains(QLatin1String("109")))
        linha = QStringLiteral("SEFAZ: Serviço paralizado sem Previsão");
    if (linha.isEmpty())
        return false;
    if (log)
        log(linha, kVermelhoEnvioCTe);
    return true;
}

EnvioCTe::EnvioCTe(ClienteManager& cliente, LogCTe log) : cliente_(cliente), log_(std::move(log)) {}

// Both sending roads call this right after the reservation, when the CT-e is already "P" but
// nothing has been built or posted, which lets a test step in at that moment.
void EnvioCTe::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

// Refuses to work while the server numbers CT-e by itself, then takes the one-by-one road for
// layout 4.00 and the batch road for any other. In the batch road an exception after a reservation
// is not caught here: it ends the whole sending, and the CT-e reserved so far are not put back to
// "D", so they are left for the resolve button.
void EnvioCTe::transmitirCTe(db::Dataset& selecao)
{
    if (cliente_.numeracaoAutomatica(QStringLiteral("CTE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      "
                                       "automática ativa no ManagerEdoc."));
    if (versaoCteModal.trimmed() == QLatin1String("4.00")) {
        transmitirCTeSincrono(selecao);
        return;
    }
    log_(QStringLiteral("Montando lote de envio CTe..."), kPretoEnvioCTe);
    QStringList lote;
    // Fills the opening lines of the batch and returns its number, needed again below to ask for
    // the result. The format line and the CT-e texts must follow those lines.
    const double numero = incluirLoteCTe(lote, versaoCteModal);
    lote << QStringLiteral("Formato=tx2");
    int adicionados = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TCTe cte;
        cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
        cte.chave_acesso = ColunaSelecaoCTe(selecao, "CHAVE_ACESSO");
        const QString numeroCTe = ColunaSelecaoCTe(selecao, "NUMERO_DOCUMENTO");
        // Validation comes before the reservation, so a CT-e with bad tags is left out while still
        // in "D" and can be corrected and sent again.
        if (!validarTagsCTe(numeroCTe, cte.id_cte, log_))
            continue;
        if (!reservarCTe(cte.id_cte)) {
            log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" não entrou no lote: não está mais em digitação."),
                 kVermelhoEnvioCTe);
            continue;
        }
        ponto("cte-reservado");
        setarFormaEmissaoCTe(cte, modo);
        gerarTX2CTe(cte, csrt, log_);
        lote << cte.CTe;
        ++adicionados;
        log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" adicionado ao lote."), kPretoEnvioCTe);
    }
    if (adicionados > 0)
        log_(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), kPretoEnvioCTe);
    validaException(cliente_.Post(MontaCaminho("envia", kTipoCTe), {{QStringLiteral("arquivo"), TextoTX2(lote)}}),
                    cliente_.delimitador());
    // The number is held as a double and printed without decimals, so 1234.0 is asked for as
    // "1234".
    const QString resposta = cliente_.Get(
        MontaCaminho("consultaLoteCTe", kTipoCTe, {{QStringLiteral("lote"), QString::number(numero, 'f', 0)}}));
    // Each reply line is tied to a CT-e by its second field, the access key, looked up in the
    // selection. A line whose key matches no row leaves id at 0 and is skipped.
    for (const QString& linha : LinhasDaResposta(resposta)) {
        const QString chave = CamposDaLinha(linha, cliente_.delimitador()).value(1).trimmed();
        double id = 0;
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            if (ColunaSelecaoCTe(selecao, "CHAVE_ACESSO") == chave)
                id = selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
        if (id == 0)
            continue;
        // Each line has its own handler, so an error in one CT-e's return is logged and the others
        // are still processed.
        try {
            TRetornoManager r = interpretarRetorno(linha, cliente_.delimitador(), id, PaginaEdoc::CTe);
            aplicarModoAoRetorno(r, modo.descricao, linha);
            r.descricaoFormaEmissao = modo.descricao;
            // With false, a "D" answer is not discarded at the server nor written to the table;
            // the CT-e stays "P" until it is resolved.
            atualizarSituacaoCTe(r, false);
            exibirRetornoCTe(r);
        } catch (const Exception& e) {
            log_(e.Message(), kVermelhoEnvioCTe);
        }
    }
}

// The post stands outside the handler and the consultation inside it. A refused post therefore
// ends the loop, and the CT-e not yet reached remain in "D", while a failed consultation is only
// logged and the next CT-e follows.
void EnvioCTe::transmitirCTeSincrono(db::Dataset& selecao)
{
    // Layout 4.00: one CT-e per post, in the selection's order; only an authorisation is written
    // now, any other state leaves the CT-e "P" for a later resolve.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TCTe cte;
        cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
        cte.chave_acesso = ColunaSelecaoCTe(selecao, "CHAVE_ACESSO");
        const QString numeroCTe = ColunaSelecaoCTe(selecao, "NUMERO_DOCUMENTO");
        if (!validarTagsCTe(cte.chave_acesso, cte.id_cte, log_))
            continue;
        if (!reservarCTe(cte.id_cte)) {
            log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" não foi enviado: não está mais em digitação."),
                 kVermelhoEnvioCTe);
            continue;
        }
        ponto("cte-reservado");
        setarFormaEmissaoCTe(cte, modo);
        gerarTX2CTe(cte, csrt, log_);
        // Each post carries a single CT-e, so the format line comes first and there are no batch
        // lines before it.
        const QStringList texto = QStringList{QStringLiteral("Formato=tx2")} + cte.CTe;
        log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" enviado a SEFAZ."), kPretoEnvioCTe);
        log_(QStringLiteral("CTe ") + numeroCTe + QStringLiteral(" aguardando retorno da SEFAZ"), kPretoEnvioCTe);
        validaException(cliente_.Post(MontaCaminho("envia", kTipoCTe), {{QStringLiteral("arquivo"), TextoTX2(texto)}}),
                        cliente_.delimitador());
        try {
            // The key is the one setarFormaEmissaoCTe may have just rebuilt, not the selection's.
            TRetornoManager r = consultarCTe(cte.chave_acesso, cte.id_cte);
            if (r.situacao == QLatin1String("A")) {
                atualizarSituacaoCTe(r, false);
                exibirRetornoCTe(r);
                log_(QString(), kPretoEnvioCTe);
            }
        } catch (const Exception& e) {
            log_(e.Message(), kVermelhoEnvioCTe);
        }
    }
}

// The screen's send. A refused check leaves the log and the status as they were. After that,
// errors do not reach the screen as exceptions: the CT-e are marked again and the message is
// logged. The insurance step runs only when transmitirCTe returns normally, and it receives the
// whole selection, whatever the result of each CT-e.
void EnvioCTe::enviarCTe(db::Dataset& selecao)
{
    if (!verificaSelecaoCTe(selecao, QStringLiteral("E"), modo, cargaComCTe, aviso))
        return;
    try {
        if (!selecao.IsEmpty() && atualizarStatus)
            atualizarStatus();
        if (limparLog)
            limparLog();
        transmitirCTe(selecao);
        log_(QString(), kPretoEnvioCTe);
        if (averbarSeguro)
            averbarSeguro(selecao);
    } catch (const Exception& e) {
        if (reselecionar)
            reselecionar(selecao);
        log_(e.Message(), kVermelhoEnvioCTe);
    }
}

// The screen's resolve, allowed only in mode 1. The log is cleared before the refusals, unlike in
// enviarCTe. One CT-e's failure does not stop the loop, because resolverCTe logs its own
// exceptions.
void EnvioCTe::resolverSelecaoCTe(db::Dataset& selecao)
{
    if (limparLog)
        limparLog();
    if (modo.codigo != 1) {
        if (aviso)
            aviso(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    if (!verificaSelecaoCTe(selecao, QStringLiteral("R"), modo, cargaComCTe, aviso))
        return;
    try {
        if (!selecao.IsEmpty() && atualizarStatus)
            atualizarStatus();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            resolverCTe(selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat(), ColunaSelecaoCTe(selecao, "CHAVE_ACESSO"));
            log_(QString(), kPretoEnvioCTe);
        }
        if (averbarSeguro)
            averbarSeguro(selecao);
    } catch (const Exception& e) {
        if (reselecionar)
            reselecionar(selecao);
        log_(e.Message(), kVermelhoEnvioCTe);
    }
}

// Only the first line of the reply is interpreted, since a query by key concerns one document. An
// error reply is raised before it can be read as a state.
TRetornoManager EnvioCTe::consultarCTe(const QString& chave, double id_cte)
{
    const QString resposta = cliente_.Get(MontaCaminho("consultaChaveCTe", kTipoCTe, {{QStringLiteral("chave"), chave}}));
    validaException(resposta, cliente_.delimitador());
    return interpretarRetorno(LinhasDaResposta(resposta).value(0), cliente_.delimitador(), id_cte, PaginaEdoc::CTe);
}

// Brings one CT-e up to date with the server. It logs failures instead of raising them, so the
// returned value may be the default one, if the first query failed, or the state before the
// resolve, if a later step did.
TRetornoManager EnvioCTe::resolverCTe(double id_cte, const QString& chave)
{
    TRetornoManager r;
    try {
        log_(QStringLiteral("Consultando CTe ..."), kPretoEnvioCTe);
        r = consultarCTe(chave, id_cte);
        // States that still need the server's resolve, the empty one included. "REJEITADA" leads
        // to the post and a second query; "A" skips both and goes straight to the update.
        static const char* const kPendentes[] = {"P", "", "REGISTRADA", "ENVIADA", "REJEITADA"};
        bool pendente = false;
        for (const char* s : kPendentes)
            pendente = pendente || r.situacao == QLatin1String(s);
        if (pendente) {
            log_(QStringLiteral("Setando parâmetros ..."), kPretoEnvioCTe);
            log_(QStringLiteral("Resolvendo CTe..."), kPretoEnvioCTe);
            // A transport failure or a paralysed service leaves the CT-e "P" for a later resolve;
            // only the server's own exception reply discards it and returns it to typing.
            const QString resposta = cliente_.Post(MontaCaminho("resolve", kTipoCTe), {{QStringLiteral("chaveNota"), chave}});
            // Tested before validaException, whose failure leads to the discard below: a stopped
            // service must not cost the CT-e its place at the server.
            if (servicoParalisado(resposta, log_))
                throw Exception(QStringLiteral("Operation aborted"));
            try {
                validaException(resposta, cliente_.delimitador());
            } catch (const Exception& e) {
                // When the server says it does not know the document there is nothing to discard,
                // and the CT-e only returns to "D". In the other cases the discard comes first; if
                // it fails, its exception leaves the CT-e in "P", where it can be resolved again.
                if (!e.Message().contains(QLatin1String("EspdManCTeHandleNotFoundException")))
                    descartarCTe(chave);
                setarSituacaoCTeDigitacao(id_cte);
                throw;
            }
            // Asked again because r still describes the state before the resolve.
            r = consultarCTe(chave, id_cte);
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        log_(QStringLiteral("Processando retorno..."), kPretoEnvioCTe);
        atualizarSituacaoCTe(r, true);
        exibirRetornoCTe(r);
    } catch (const Exception& e) {
        log_(e.Message(), kVermelhoEnvioCTe);
    }
    return r;
}

// Turns a return into database changes. The XML is stored first, for every state, and an error
// while storing it prevents the state's update. A state not tested below changes nothing else. The
// descartar flag matters only for "D": the sending roads pass false and leave the row alone, the
// resolve passes true and frees the CT-e for correction.
void EnvioCTe::atualizarSituacaoCTe(TRetornoManager& r, bool descartar)
{
    gravarXMLCTe(r);
    if (r.situacao == QLatin1String("A"))
        setarSituacaoCTeAutorizado(r);
    else if (r.situacao == QLatin1String("G"))
        setarSituacaoCTeDenegado(r.id_documento);
    else if (r.situacao == QLatin1String("C"))
        // Cancelled at the server (from another station or its own screen): state, date and
        // cancellation XML, and the database's registration of the cancellation.
        CancelamentoCTe(cliente_, log_, {}).setarSituacaoCTeCancelado(r.chaveAcesso, QStringLiteral("R"), r.id_documento);
    else if (r.situacao == QLatin1String("P"))
        setarSituacaoCTeProcessamento(r.id_documento);
    else if (r.situacao == QLatin1String("D") && descartar) {
        // The server's copy goes first: if the discard raises, the table is not changed to "D"
        // while the server still holds the document.
        descartarCTe(r.chaveAcesso);
        setarSituacaoCTeDigitacao(r.id_documento);
    }
}

void EnvioCTe::descartarCTe(const QString& chave)
{
    try {
        validaException(cliente_.Post(MontaCaminho("descarta", kTipoCTe), {{QStringLiteral("chaveNota"), chave}}),
                        cliente_.delimitador());
    } catch (const Exception& e) {
        // The cut word matches both "encontrado" and "encontrada". A document the server does not
        // have counts as already discarded, so a repeated resolve can go on.
        if (e.Message().contains(QStringLiteral("não foi encontrad")))
            return;
        throw Exception(QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + e.Message());
    }
}

// Prefers the XML that came with the return and asks the server only when there is none. Neither a
// transport error nor an error reply is raised, so a missing XML never holds back the state's
// update; a failure of the table update is raised.
void EnvioCTe::gravarXMLCTe(const TRetornoManager& r)
{
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = cliente_.Get(MontaCaminho("xml", kTipoCTe, {{QStringLiteral("chave"), r.chaveAcesso}}));
        } catch (const Exception&) {
            xml.clear();
        }
        // A failed fetch keeps the stored file as it was.
        if (validaExceptionSemRetornarExcecao(xml)) {
            log_(QStringLiteral("XML do CTe ") + r.numero_documento + QStringLiteral(" não obtido: ") + xml.trimmed(), kVermelhoEnvioCTe);
            xml.clear();
        }
    }
    // A blank text ends here, before the update could replace a stored XML with nothing.
    if (xml.trimmed().isEmpty())
        return;
    ExecutaCTe(QStringLiteral("Problemas ao setar o XML no CTe!\r"),
              QStringLiteral("UPDATE TORKA_FIS.CTE SET ARQUIVO_CTE = :xml WHERE ID_CTE = :id"),
              {{"xml", Variant(xml)}, {"id", Variant(r.id_documento)}});
}

// Logs the result in a colour chosen by state. Cancelled CT-e, and those in "P" under FS-DA, go in
// green without the return code. Otherwise the code is included: number 57 in state "A" with code
// " 100 " gives "CTe: 57 : Resultado: 100", two spaces and the description, in green. "P", "D" and
// "G" are red and any other state is black.
void EnvioCTe::exibirRetornoCTe(const TRetornoManager& r)
{
    const QString inicio = QStringLiteral("CTe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    if (r.situacao == QLatin1String("C") || (r.situacao == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        log_(inicio + r.descricaoRetorno, kVerdeEnvioCTe);
        return;
    }
    const QString s = r.situacao;
    const QColor cor = s == QLatin1String("A") ? kVerdeEnvioCTe
                       : (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G")) ? kVermelhoEnvioCTe
                                                                                                        : kPretoEnvioCTe;
    log_(inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno, cor);
}

} // namespace torka::edoc
