#include "finance/receivables/AprovacaoTituloReceber.h"

#include "core/U_TORKA.h"
#include "finance/receivables/RelatorioTituloReceber.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace torka::receivables {

namespace {
bool aprovacaoPendente(const QString& s) { return s.isEmpty() || s == QLatin1String("P"); }
}

QString LegendaAprovacao(const QString& situacao)
{
    return aprovacaoPendente(situacao) ? QStringLiteral("Enviar Aprovação") : QStringLiteral("Retornar Edição");
}

QString DicaAprovacao(const QString& situacao)
{
    return aprovacaoPendente(situacao) ? QStringLiteral("Enviar Título para Aprovação") : QStringLiteral("Retornar Enviar Título Edição");
}

AcaoAprovacao AcaoDaLegenda(const QString& legenda)
{
    return legenda == QStringLiteral("Enviar Aprovação") ? AcaoAprovacao::Enviar : AcaoAprovacao::Retornar;
}

QString DescricaoSituacaoAprovacao(const QString& situacao)
{
    if (situacao == QLatin1String("N"))
        return QStringLiteral("Aguardando Aprovação");
    if (situacao == QLatin1String("A"))
        return QStringLiteral("Aprovado");
    if (situacao == QLatin1String("R"))
        return QStringLiteral("Reprovado");
    return QStringLiteral("Pendente");
}

void ConfereMudancaAprovacao(const QString& situacao, bool baixado, AcaoAprovacao acao)
{
    if (baixado)
        throw ETituloRecusado(QStringLiteral("Operação não permitida! O Título já foi baixado."), ui::MsgDlgType::Error);
    if (situacao == QLatin1String("N"))
        throw ETituloRecusado(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo "
                                             "processo de Aprovação para Reabrir e realizar novas alterações!."),
                              ui::MsgDlgType::Error);
    if (acao == AcaoAprovacao::Retornar && situacao == QLatin1String("A")) {
        const Variant aprova = RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("APROVA_TITULO_RECEBER"),
                                            QStringLiteral("USERNAME"), QString(), RetornaUsuario());
        if (aprova.isNull() || aprova.AsInteger() != 1)
            throw ETituloRecusado(QStringLiteral("Operação não permitida! Somente um aprovador de títulos a receber pode remover "
                                                 "a aprovação do Título."),
                                  ui::MsgDlgType::Error);
    }
}

QString PerguntaAprovacao(const QString& situacao, AcaoAprovacao acao)
{
    if (situacao == QLatin1String("A"))
        return QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
    return QStringLiteral("Deseja ") +
           (acao == AcaoAprovacao::Enviar ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição")) +
           QStringLiteral(" o Título à Receber?");
}

QString MudaSituacaoAprovacao(double titulo, AcaoAprovacao acao, const QString& situacaoVista)
{
    const QString nova = acao == AcaoAprovacao::Enviar ? QStringLiteral("N") : QStringLiteral("P");
    db::Database* db = db::Database::Find(QStringLiteral("Data_Base"));
    const bool propria = db && !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        db::Query q(QStringLiteral("Data_Base"));
        // Only from the situation the checks and the question were about, on a title not
        // settled meanwhile: a change made by another user since is not overwritten.
        q.SQL().SetText(QStringLiteral("/*PRG #4050*/ UPDATE TORKA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO, "
                                       "DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                                       "AND NVL(SITUACAO_APROVACAO, 'P') = :VISTA AND DATA_BAIXA IS NULL"));
        q.ParamByName(QStringLiteral("SITUACAO")).SetValue(nova);
        q.ParamByName(QStringLiteral("CHAVE")).SetValue(titulo);
        q.ParamByName(QStringLiteral("VISTA")).SetValue(situacaoVista.isEmpty() ? QStringLiteral("P") : situacaoVista);
        q.ExecSQL();
        if (q.RowsAffected() == 0)
            throw ETituloRecusado(QStringLiteral("Operação não permitida! A situação de aprovação do Título foi alterada por outro "
                                                 "usuário. Abra o Título novamente."),
                                  ui::MsgDlgType::Error);
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria)
            db->Rollback();
        throw;
    }
    if (acao == AcaoAprovacao::Enviar)
        GeraRelatorioTituloManual(1, DataServidor().datePart(), titulo);
    return nova;
}

} // namespace torka::receivables
