/*
 * Guards the manager's operations by testing the selected documents before anything is done to
 * them. Verifica walks the rows, asks a predicate whether each one is refused and gathers the
 * refused numbers into one warning; the public checks mostly just supply the predicate and the
 * texts. The observations check counts situations instead, because its rule concerns the selection
 * as a whole. A failed check calls aviso and then Abort, so control comes back to the caller only
 * when the selection passed.
 */
#include "edoc/frame/auxiliares/SelecaoDocumentos.h"

#include "platform/db/Dataset.h"
#include "platform/values/Exceptions.h"

#include <QStringList>

namespace torka::edoc {

namespace {

const QString kSelecioneNota = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");

QString Texto(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

// The numbers of the rows from the current one on that recusada refuses; the empty selection
// and the refusals end with their message and a silent abort.
void Verifica(db::Dataset& selecao, const AvisoSelecao& aviso, const std::function<bool(db::Dataset&)>& recusada,
              const QString& antes, const QString& depois, const QString& vazia = kSelecioneNota)
{
    if (!selecao.Active() || selecao.IsEmpty()) {
        aviso(vazia);
        Abort();
    }
    QStringList numeros;
    // There is no First() before this loop, so rows ahead of the cursor are not tested; the caller
    // must place the cursor where the check is to begin.
    for (; !selecao.Eof(); selecao.Next())
        if (recusada(selecao))
            numeros << Texto(selecao, "numero_documento");
    // Rewinding before the verdict leaves the cursor on the first row whether the check passes or
    // aborts.
    selecao.First();
    if (!numeros.isEmpty()) {
        // With notes 12 and 15 refused, the text reads antes + "12,15" + depois, so one warning
        // names them all.
        aviso(antes + numeros.join(QLatin1Char(',')) + depois);
        Abort();
    }
}

bool NemAutorizadaNemCancelada(db::Dataset& q)
{
    // Just the first character counts here, so a longer situation that begins with A or C is
    // accepted, and an empty one is refused.
    const QString s = Texto(q, "situacao").left(1);
    return s != QLatin1String("A") && s != QLatin1String("C");
}

} // namespace

void verificaSelecaoExportaXml(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    Verifica(selecao, aviso, NemAutorizadaNemCancelada, QStringLiteral("A(s) nota(s) "),
             QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
                            "Autorizadas ou Canceladas! "));
}

void verificaSelecaoReenviarEmail(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    Verifica(selecao, aviso, NemAutorizadaNemCancelada, QStringLiteral("Para a(s) nota(s) "),
             QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
                            "fiscais Autorizadas ou Canceladas! "));
}

void verificaSelecaoExportaXMLCTe(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    Verifica(selecao, aviso, NemAutorizadaNemCancelada, QStringLiteral("A(s) CTe(s) "),
             QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou "
                            "Canceladas! "),
             QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
}

void verificaSelecaoReenviarEmailCTe(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    Verifica(selecao, aviso, NemAutorizadaNemCancelada, QStringLiteral("Para a(s) cte(s) "),
             QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
                            "Autorizadas ou Canceladas! "),
             QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
}

void verificaSelecaoAutorizada(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    Verifica(
        selecao, aviso,
        [](db::Dataset& q) {
            // The whole value is compared here, unlike in NemAutorizadaNemCancelada.
            const QString s = Texto(q, "situacao");
            if (s == QLatin1String("A"))
                return false;
            const bool contingencia = s == QLatin1String("D") || s == QLatin1String("P");
            // D or P with forma_emissao 1 is refused, while the same letters with form 2 pass.
            return !contingencia || q.FieldByName(QStringLiteral("forma_emissao")).AsFloat() == 1;
        },
        QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) "),
        QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em "
                       "Contingência! "));
}

void verificaSelecaoObservacoes(db::Dataset& selecao, const AvisoSelecao& aviso)
{
    if (!selecao.Active() || selecao.IsEmpty()) {
        aviso(QStringLiteral("Selecione uma nota para prosseguir!"));
        Abort();
    }
    int total = 0, digitacao = 0, canceladas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++total;
        const QString s = Texto(selecao, "situacao");
        digitacao += s == QLatin1String("D");
        canceladas += s == QLatin1String("C");
    }
    selecao.First();
    // Rows D, D, A give digitacao 2 of 3 and canceladas 0, so they are refused; D, D, D pass, and
    // so do A, C, since one cancelled note is enough.
    if (digitacao != total && canceladas == 0) {
        aviso(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
        Abort();
    }
}

} // namespace torka::edoc
