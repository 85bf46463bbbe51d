/*
 * Sends CT-e to the insurer one at a time and stores each reply before telling it in the log. A
 * click asks the screen for its selection and hands it to averbarSeguroCTe, which runs
 * processarAverbacaoCTe twice, first on that selection and then on the cancellations still
 * pending. Each row's SITUACAO decides the direction of the call, and the kind of reply decides
 * whether gravarRetornoAverbacao writes to the database. The writes are separate statements with
 * no transaction around them, so an exception partway leaves the earlier ones stored.
 */
#include "edoc/frame/viagem/AverbacaoSeguroKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/viagem/ComumExpedicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <exception>

namespace torka::edoc::expedicao {

namespace {

// A column missing from the dataset reads as empty text instead of failing. For SITUACAO that
// means the row is taken as a registration, not a cancellation.
QString texto(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

// A missing column and a null value both become 0, so the caller cannot tell them from a stored
// zero.
double numero(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// One statement on its own (the connection commits it).
void executa(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q(kBanco);
    q.SQL().SetText(sql);
    parametros(q);
    q.ExecSQL();
}

} // namespace

AverbacaoSeguroKit::AverbacaoSeguroKit() = default;
AverbacaoSeguroKit::~AverbacaoSeguroKit() = default;

void AverbacaoSeguroKit::log(const QString& t, const QColor& cor) const
{
    if (exibirLog)
        exibirLog(t, cor);
}

void AverbacaoSeguroKit::btnAverbarSeguroClick()
{
    try {
        if (limparLog)
            limparLog();
        log(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."), QColor(Qt::black));
        // With no selection callback, or a null dataset from it, the click ends here and the
        // pending cancellations are not sent either.
        db::Dataset* selecao = selecionarCTe ? selecionarCTe() : nullptr;
        if (selecao)
            averbarSeguroCTe(*selecao);
    } catch (const std::exception&) {
        // The run has written its failure in the log already.
    }
}

void AverbacaoSeguroKit::averbarSeguroCTe(db::Dataset& Selecao)
{
    try {
        // The order matters: the pending query opens only after the selection has been processed,
        // so it sees the states just written. A cancellation refused in the first pass is now 'P'
        // and can be tried again at once in the second, if it meets the other conditions.
        processarAverbacaoCTe(Selecao);
        processarAverbacaoCTe(selecionarCTeAverbacaoPendente());
        if (selecionarCTe)
            selecionarCTe();
    } catch (const std::exception& e) {
        // The selection is asked for again after a failure too, because the rows before the
        // failing one may already have been changed in the database.
        if (selecionarCTe)
            selecionarCTe();
        log(QString::fromUtf8(e.what()), kVermelho);
    }
}

db::Dataset& AverbacaoSeguroKit::selecionarCTeAverbacaoPendente()
{
    // The kit owns this query and returns a reference to it. The reference holds until the next
    // call, which replaces the object, or until the kit is destroyed.
    pendentes_ = std::make_unique<db::Query>(kBanco);
    // The MIN subquery keeps one insurance row per CT-e, the one with the lowest ID_CTE_SEGURO, so
    // a CT-e with several rows is judged by that one alone. NUMERO_DIA_ENVIO is compared with the
    // age in whole days: with 5, a CT-e issued 3 days ago is taken (5 >= 3) and one issued 6 days
    // ago is not. A null limit counts as 0 and lets through only those issued today. Requiring
    // XML_RETORNO_AVERBACAO leaves out CT-e with no stored registration reply.
    pendentes_->SQL().SetText(QStringLiteral(
        "SELECT C.ID_CTE, C.SITUACAO, C.NUMERO_DOCUMENTO FROM TORKA_FIS.CTE C, TORKA_FIS.CTE_SEGURO S, TORKA_FIS.SEGURADORA SEG "
        "WHERE S.ID_CTE = C.ID_CTE AND SEG.ID_SEGURADORA = S.ID_SEGURADORA AND C.SITUACAO = 'C' "
        "AND NVL(S.ID_CTE_SEGURO, 0) = (SELECT MIN(NVL(S2.ID_CTE_SEGURO, 0)) FROM TORKA_FIS.CTE_SEGURO S2 WHERE S2.ID_CTE = C.ID_CTE) "
        "AND S.RESPONSAVEL_SEGURO = 4 AND S.SITUACAO_AVERBACAO = 'P' AND S.XML_RETORNO_AVERBACAO IS NOT NULL "
        "AND SEG.BO_ENVIAR_AVERBACAO_PENDENTE = 1 AND NVL(SEG.NUMERO_DIA_ENVIO, 0) >= TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO) "
        "ORDER BY C.ID_CTE"));
    pendentes_->Open();
    return *pendentes_;
}

void AverbacaoSeguroKit::processarAverbacaoCTe(db::Dataset& Selecao)
{
    // There is no catch inside the loop: an exception on one row ends the run, and the rows after
    // it are not sent. A refusal by the insurer is an ordinary reply and the loop goes on.
    for (Selecao.First(); !Selecao.Eof(); Selecao.Next()) {
        const bool cancelamento = texto(Selecao, "SITUACAO") == u"C";
        const QString operacao = cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        const double idCte = numero(Selecao, "ID_CTE");
        // Declared inside the loop so that no protocol or error text from the previous CT-e can be
        // carried into this one.
        TXMLAverbacao r;
        averbaCTe(cancelamento ? 1 : 0, r, idCte);
        switch (r.tipoRetorno) {
        case TTipoRetorno::trAverbado:
            log(QString(), kVerde);
            // Stored before the success line is written, so the log does not announce a
            // registration whose saving failed.
            gravarRetornoAverbacao(r, cancelamento, idCte);
            log(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QLatin1Char(' ') + operacao +
                    QStringLiteral(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                kVerde);
            break;
        case TTipoRetorno::trErroAverbacao:
            log(QString(), kVermelho);
            if (r.CodigoErro == u"001") {
                // Already registered: the rows keep what they hold.
                log(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") +
                        r.DescCompletaErro,
                    kVermelho);
            } else {
                // For an error reply this only sets the state to 'P'. The line below takes the
                // document number from the selection row instead of the reply.
                gravarRetornoAverbacao(r, cancelamento, idCte);
                log(QStringLiteral("Averbação Seguro. CTe ") + texto(Selecao, "NUMERO_DOCUMENTO") + QStringLiteral(". Erro: ") + r.CodigoErro +
                        QStringLiteral(" | ") + r.DescCompletaErro,
                    kVermelho);
            }
            break;
        case TTipoRetorno::trTeste:
            log(QString(), kVerde);
            gravarRetornoAverbacao(r, cancelamento, idCte);
            log(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QStringLiteral(" Averbado com Sucesso! Protocolo Averbação: ") +
                    r.ProtocoloAverbacao,
                kVerde);
            break;
        // Nothing was sent for these two, so neither the rows nor the log change.
        case TTipoRetorno::trNaoUtilizaWebService:
        case TTipoRetorno::trNaoPossuiSeguradora:
            break;
        }
    }
}

void AverbacaoSeguroKit::gravarRetornoAverbacao(const TXMLAverbacao& Retorno, bool Cancelamento, double IdCTe)
{
    const bool aceito = Retorno.tipoRetorno == TTipoRetorno::trAverbado || Retorno.tipoRetorno == TTipoRetorno::trTeste;
    // Acceptance is looked at first, and the direction counts only after it: an accepted
    // cancellation gives 'C', an accepted registration 'A', and a refusal 'P' in either direction.
    const QChar situacao = !aceito ? QLatin1Char('P') : Cancelamento ? QLatin1Char('C') : QLatin1Char('A');
    // Without a date in the reply the server's clock is used. Both forms must fit the DD/MM/YYYY
    // HH24:MI:SS mask of the TO_DATE calls below; "nn" is the minutes in FormatDateTime, where
    // "mm" is the month.
    const QString data = !Retorno.DataAverbacao.trimmed().isEmpty()
                             ? Retorno.DataAverbacao.trimmed() + QLatin1Char(' ') + Retorno.HoraAverbacao.trimmed()
                             : FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DataServidor());
    const auto cte = [IdCTe](db::Query& q) { q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(IdCTe); };

    if (situacao == u'P') {
        // Only the state changes. The number and XML of an earlier registration stay, and
        // selecionarCTeAverbacaoPendente needs that XML to find a refused cancellation again.
        executa(QStringLiteral("UPDATE TORKA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID_CTE"), cte);
        return;
    }
    if (situacao == u'A') {
        executa(QStringLiteral("UPDATE TORKA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML, "
                               "NUMERO_AVERBACAO = :NUMERO, USUARIO_AVERBACAO = USER, "
                               "DATA_AVERBACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'A' WHERE ID_CTE = :ID_CTE"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("XML")).SetAsMemo(Retorno.XML);
                    q.ParamByName(QStringLiteral("NUMERO")).SetAsString(Retorno.ProtocoloAverbacao);
                    q.ParamByName(QStringLiteral("DATA")).SetAsString(data);
                    cte(q);
                });
        // The trip order rows get the number only where their insurer is also one of the CT-e's
        // own insurers; rows of other insurers keep theirs.
        executa(QStringLiteral("UPDATE TORKA_FIS.CTE_VIAGEM_PEDIDO_SEGURO VPS SET NUMERO_AVERBACAO = :NUMERO "
                               "WHERE VPS.ID_CTE_VIAGEM_PEDIDO IN (SELECT VP.ID_CTE_VIAGEM_PEDIDO FROM TORKA_FIS.CTE_VIAGEM_PEDIDO VP "
                               "WHERE VP.ID_CTE = :ID_CTE) AND VPS.ID_SEGURADORA IN (SELECT S.ID_SEGURADORA FROM TORKA_FIS.CTE_SEGURO S "
                               "WHERE S.ID_CTE = :ID_CTE)"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("NUMERO")).SetAsString(Retorno.ProtocoloAverbacao);
                    cte(q);
                });
        // The first insurance row of the MDF-e carrying the CT-e that does not declare the number yet.
        db::Query semNumero(kBanco);
        // NOT EXISTS skips the insurance rows that already hold this number, so it is not entered
        // twice on the same row. With rows 10 and 11, and the number already on 10, row 11 is
        // returned. Just the first result is used, so a call inserts one row at most.
        semNumero.SQL().SetText(QStringLiteral(
            "SELECT MS.ID_MDFE_SEGURO FROM TORKA_FIS.MDFE_SEGURO MS WHERE MS.ID_MDFE IN (SELECT D.ID_MDFE FROM TORKA_FIS.MDFE_DOCUMENTO D "
            "WHERE D.ID_CTE = :ID_CTE) AND NOT EXISTS (SELECT 1 FROM TORKA_FIS.MDFE_SEGURO_AVERBACAO A "
            "WHERE A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :NUMERO) ORDER BY MS.ID_MDFE_SEGURO"));
        cte(semNumero);
        semNumero.ParamByName(QStringLiteral("NUMERO")).SetAsString(Retorno.ProtocoloAverbacao);
        semNumero.Open();
        if (!semNumero.Eof()) {
            const double idSeguro = semNumero.Fields(0).AsFloat();
            semNumero.Close();
            executa(QStringLiteral("INSERT INTO TORKA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
                                   "VALUES (TORKA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO, :NUMERO_AVERBACAO)"),
                    [&](db::Query& q) {
                        q.ParamByName(QStringLiteral("ID_MDFE_SEGURO")).SetAsFloat(idSeguro);
                        q.ParamByName(QStringLiteral("NUMERO_AVERBACAO")).SetAsString(Retorno.ProtocoloAverbacao);
                    });
        }
        return;
    }
    // The cancellation has its own XML, user and date columns, so those of the registration
    // survive. NUMERO_AVERBACAO is shared and takes the number of this reply.
    executa(QStringLiteral("UPDATE TORKA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO, "
                           "USUARIO_CANCELAMENTO = USER, DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                           "SITUACAO_AVERBACAO = 'C' WHERE ID_CTE = :ID_CTE"),
            [&](db::Query& q) {
                q.ParamByName(QStringLiteral("XML")).SetAsMemo(Retorno.XML);
                q.ParamByName(QStringLiteral("NUMERO")).SetAsString(Retorno.ProtocoloAverbacao);
                q.ParamByName(QStringLiteral("DATA")).SetAsString(data);
                cte(q);
            });
    db::Query comNumero(kBanco);
    // Undoes the insert made on registration. The row is looked up by the number in the
    // cancellation reply, within the MDF-e that carry this CT-e, so it is found only when that
    // number equals the one declared there.
    comNumero.SQL().SetText(QStringLiteral(
        "SELECT A.ID_MDFE_SEGURO_AVERBACAO FROM TORKA_FIS.MDFE_SEGURO_AVERBACAO A, TORKA_FIS.MDFE_SEGURO MS "
        "WHERE A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :NUMERO AND MS.ID_MDFE IN (SELECT D.ID_MDFE "
        "FROM TORKA_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE) ORDER BY A.ID_MDFE_SEGURO_AVERBACAO"));
    cte(comNumero);
    comNumero.ParamByName(QStringLiteral("NUMERO")).SetAsString(Retorno.ProtocoloAverbacao);
    comNumero.Open();
    // Finding no row is normal, for instance when the CT-e is on no MDF-e. Otherwise only the row
    // with the lowest id is deleted.
    if (!comNumero.Eof()) {
        const double id = comNumero.Fields(0).AsFloat();
        comNumero.Close();
        executa(QStringLiteral("DELETE FROM TORKA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = :ID"),
                [id](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsFloat(id); });
    }
}

} // namespace torka::edoc::expedicao
