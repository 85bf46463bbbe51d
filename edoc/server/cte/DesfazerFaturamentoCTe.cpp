/*
 * Undoes CT-e invoicing from a screen's button. The click handler goes through the permission, the
 * selection's check and the user's confirmation, then walks the list and hands each ticked row to
 * desfaturarCTe, which runs one PL/SQL block for it. The screen takes part through callbacks, most
 * of which may be left unset.
 */
#include "edoc/server/cte/DesfazerFaturamentoCTe.h"

#include "core/U_TORKA_Negocio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace torka::edoc {

void desfaturarCTe(bool romaneioComCTe, int IdViagem, int IdCTe)
{
    // The load's block has a literal 0 for the trip, so p_id_viagem exists, and is bound, only in
    // the other branch.
    db::Query bloco;
    if (romaneioComCTe) {
        bloco.SQL().SetText(QStringLiteral("BEGIN torka_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte); COMMIT; END;"));
    } else {
        bloco.SQL().SetText(QStringLiteral("BEGIN torka_fis.pkg_cte.DESFATURAR_CTE(:p_id_viagem, :p_id_cte); COMMIT; END;"));
        bloco.ParamByName(QStringLiteral("p_id_viagem")).SetAsInteger(IdViagem);
    }
    bloco.ParamByName(QStringLiteral("p_id_cte")).SetAsInteger(IdCTe);
    bloco.ExecSQL();
}

void DesfazerFaturamentoCTe::btnDesfazerFaturamentoCTeClick()
{
    VerificaPermissaoFaturarCTe();
    db::Dataset* selecao = selecionarCTe ? selecionarCTe() : nullptr;
    if (!selecao)
        return;
    selecao->First();
    if (verificaSelecao && !verificaSelecao(*selecao))
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::MsgDlgType::Confirmation,
                       ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    if (habilitarBotoes)
        habilitarBotoes(false);
    const bool doRomaneio = romaneioComCTe && romaneioComCTe();
    // Stays 0 when the trip list is unset, closed or empty; read before the loop, so it is the row
    // current at the click.
    const int viagemAtual = Q_Viagem && Q_Viagem->Active() && !Q_Viagem->IsEmpty()
                                ? Q_Viagem->FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger()
                                : 0;
    try {
        if (lista && lista->Active())
            for (lista->First(); !lista->Eof(); lista->Next()) {
                if (lista->FieldByName(QStringLiteral("SEL")).AsInteger() != 1)
                    continue;
                // On the trip list each row names its own trip.
                const int viagem = lista == Q_Viagem ? lista->FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger() : viagemAtual;
                desfaturarCTe(doRomaneio, viagem, lista->FieldByName(QStringLiteral("ID_CTE")).AsInteger());
            }
    } catch (...) {
        if (habilitarBotoes)
            habilitarBotoes(true);
        if (reselecionarCTe)
            reselecionarCTe(*selecao);
        // The same exception goes on to the caller, so the closing message and the list's refresh
        // below are skipped.
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::MsgDlgType::Information, ui::mbOK);
    if (reselecionarNFe)
        reselecionarNFe();
    // Closing and opening runs the list's query again, so its rows show the state after the undo.
    if (lista && lista->Active()) {
        lista->Close();
        lista->Open();
    }
    if (habilitarBotoes)
        habilitarBotoes(true);
}

} // namespace torka::edoc
