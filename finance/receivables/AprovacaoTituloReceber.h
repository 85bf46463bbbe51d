// The approval request of a manual receivable title ("Enviar Aprovação" / "Retornar
// Edição"), without a screen: a pending title ("P") is sent ("N", waiting), a refused or
// approved one is returned to editing ("P"); one waiting cannot be moved here, nor a
// settled one. Taking an approval back (an "A" title returned to editing) needs the
// approver's right (TORKA_RH.FUNCIONARIO.APROVA_TITULO_RECEBER 1), not only the right to
// edit the title. The situation is written and committed in one statement; a send then
// stores the title's approval report.
#pragma once

#include <QString>

namespace torka::receivables {

enum class AcaoAprovacao { Enviar, Retornar };

// The button's caption and hint for a situation ("P" or empty: send).
QString LegendaAprovacao(const QString& situacao);
QString DicaAprovacao(const QString& situacao);
AcaoAprovacao AcaoDaLegenda(const QString& legenda);

// The refusals before the question, in order (settled, waiting, the approver's right);
// raises ETituloRecusado.
void ConfereMudancaAprovacao(const QString& situacao, bool baixado, AcaoAprovacao acao);
// The question asked before the change.
QString PerguntaAprovacao(const QString& situacao, AcaoAprovacao acao);
// Writes "N" (send) or "P" (return) with the approval user and date cleared, and commits;
// a send then stores the title's approval report as its attachment. Returns the new
// situation. The change is made only from situacaoVista (the one checked and asked about;
// empty reads "P") on a title still not settled; otherwise nothing is written and
// ETituloRecusado says the situation was changed by another user.
QString MudaSituacaoAprovacao(double titulo, AcaoAprovacao acao, const QString& situacaoVista);
// The situation's text as the editor shows it.
QString DescricaoSituacaoAprovacao(const QString& situacao);

} // namespace torka::receivables
