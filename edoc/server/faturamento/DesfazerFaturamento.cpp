/*
 * Checks a selection of fiscal documents, then undoes the invoicing of the marked rows of the
 * romaneio list. The click handler drives it all: it validates the selected notes, asks its
 * questions, and walks Q_Romaneio giving each marked order its own unit of work. The screen and
 * the manager's differences reach it through callbacks, nearly all optional, while without
 * selecionarNFe or Q_Romaneio the click does nothing. Within an order the steps depend on their
 * sequence: the row is claimed first, the package runs next, the ICMS-ST controls follow, and the
 * webhook comes last because a post cannot be rolled back.
 */
#include "edoc/server/faturamento/DesfazerFaturamento.h"

#include "edoc/server/faturamento/CamposSelecao.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "edoc/server/faturamento/ArquivoExpedicao.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "integrations/checkout/Reclassificacao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QSet>

namespace torka::edoc::faturamento {

namespace {


void aviso(const QString& t)
{
    ui::MessageDlg(t, ui::MsgDlgType::Warning, ui::mbOK);
}

} // namespace

// The control row is left unnamed because the recount works from the note's number alone, passed
// on as text.
void recalculaIcmsStRetidoDaNota(double notaSaida, db::Dataset&)
{
    edoc::recalcularIcmsStRetido(FloatToStr(notaSaida));
}

// Reads the whole selection before giving a verdict, so an empty list and a refused note get
// different warnings. One refused note refuses the entire selection. For example, a row with
// situacao "A" passes when REENTREGA is "Sim" and is refused when no exemption applies; an empty
// situacao counts as different from "D".
bool verificaSelecaoFaturamento(db::Dataset& selecao, PaginaDesfazer pagina)
{
    bool algum = false, recusado = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        algum = true;
        bool isento = false;
        // A failed lookup only withholds this exemption: the note must then pass by one of the
        // other two or by being in typing.
        try {
            isento = RetornaCampo(QStringLiteral("TORKA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                                  QStringLiteral("ID_NOTA_FISCAL"), QString(), numeroCampo(selecao, "ID_NOTA_FISCAL"))
                         .AsFloat() > 0;
        } catch (const std::exception&) {
            isento = false;
        }
        // A list without one of these columns reads as 0 or empty, which grants no exemption.
        isento = isento || numeroCampo(selecao, "cte_importado_terceiro") == 1 || textoCampo(selecao, "REENTREGA") == u"Sim";
        if (!isento && textoCampo(selecao, "situacao") != u"D")
            recusado = true;
    }
    // Puts the cursor back on the first row, since the loop left it past the end of a dataset the
    // caller owns.
    selecao.First();
    if (!algum) {
        aviso(pagina == PaginaDesfazer::MDFe  ? QStringLiteral("Selecione um MDFe para processeguir!")
              : pagina == PaginaDesfazer::CTe ? QStringLiteral("Selecione um CTe para prosseguir!")
                                              : QStringLiteral("Selecione uma nota para prosseguir!"));
        return false;
    }
    if (recusado) {
        aviso(pagina == PaginaDesfazer::MDFe  ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
              : pagina == PaginaDesfazer::CTe ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                                              : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        return false;
    }
    return true;
}

// The count is of orders, not items: EXISTS makes an order with five matching items count once.
// The joins are all inner, so an item missing any link of the chain doesn't count.
bool romaneioPossuiReclassificacao(double romaneio)
{
    db::Query q(kBancoFaturamento);
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM TORKA_VEN.PEDIDO PD WHERE PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND EXISTS (SELECT 1 "
        "FROM TORKA_VEN.ITEM_PEDIDO IP, TORKA_VEN.ITEM_PEDIDO_LOTE IPL, TORKA_VEN.CONTA_CORRENTE_PRODUTO CC, TORKA_VEN.PRODUTO P, "
        "TORKA_MAT.MATERIAL M, TORKA_FIS.TIPO_ITEM_EFD TE WHERE IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO "
        "AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND CC.SEQ_CONTA_CORRENTE = IPL.SEQ_CONTA_CORRENTE_ENTRADA "
        "AND P.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "AND TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD)"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(romaneio);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// Returning without a post is a success for the caller: it happens when the load has no
// reclassification or the integration isn't configured. Any reply other than exactly "OK" becomes
// an exception, which is what makes the order's transaction fail.
void DesfazerFaturamento::enviarReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao)
{
    try {
        bool ok = false;
        // Text that isn't a number is looked up as load 0; the post itself still receives the text
        // as it was given.
        const double id = AId_Reclassificacao.trimmed().toDouble(&ok);
        if (!romaneioPossuiReclassificacao(ok ? id : 0) ||
            !IntegracaoApiConfigurada(QStringLiteral("ValderonWebhooks"), QStringLiteral("Reclassificacao")))
            return;
        QString resultado;
        if (postReclassificacao) {
            resultado = postReclassificacao(AId_Reclassificacao, AOperacao);
        } else {
            integrations::checkout::TReclassificacao envio;
            resultado = envio.Post_Reclassificacao(AId_Reclassificacao, AOperacao, QStringLiteral("FAT"), QStringLiteral("N"));
        }
        if (resultado != u"OK")
            throw Exception(resultado);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + QString::fromUtf8(e.what()));
    }
}

void DesfazerFaturamento::btnDesfazerClick()
{
    db::Dataset* selecao = selecionarNFe ? selecionarNFe() : nullptr;
    if (!selecao || !Q_Romaneio || !verificaSelecaoFaturamento(*selecao))
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    db::Dataset& romaneio = *Q_Romaneio;
    // Taken from the row the list stands on, so it must be read before the loop below moves the
    // cursor.
    const double reentregas = numeroCampo(romaneio, "QTDE_REENTREGA");
    int reentregasMarcadas = 0;
    for (romaneio.First(); !romaneio.Eof(); romaneio.Next())
        if (numeroCampo(romaneio, "sel") == 1 && textoCampo(romaneio, "REENTREGA") == u"Sim")
            ++reentregasMarcadas;
    // With QTDE_REENTREGA 3 and two re-deliveries marked the question appears; with 3 and 3, or
    // with 0, it doesn't.
    if (reentregas > 0 && reentregas != reentregasMarcadas &&
        ui::MessageDlg(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"),
                       ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Disabled only after the last question, so the early returns above have no buttons to give
    // back.
    if (habilitarBotoes)
        habilitarBotoes(false);
    db::Database& base = *db::Database::Find(kBancoFaturamento);
    db::Query pacote(kBancoFaturamento);
    pacote.SQL().SetText(QStringLiteral("BEGIN TORKA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(seq_romaneio => :SEQ_ROMANEIO, "
                                        "sequencial_pedido => :SEQUENCIAL_PEDIDO); END;"));
    // The order is taken while it is still invoiced: of two workstations undoing it at once the
    // second finds nothing left, and neither undoes it again nor tells the webhook again.
    db::Query tomada(kBancoFaturamento);
    // The value written is the one already there; what matters is the row lock, held until the
    // transaction ends, and the affected-row count.
    tomada.SQL().SetText(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET SITUACAO = SITUACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                                        "AND SITUACAO = 'F'"));
    db::Query controle(kBancoFaturamento);
    controle.SQL().SetText(QStringLiteral("SELECT * FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"));
    QSet<double> avisados;  // the loads whose reclassification was posted in this run
    try {
        for (romaneio.First(); !romaneio.Eof(); romaneio.Next()) {
            if (numeroCampo(romaneio, "sel") != 1)
                continue;
            const double seqRomaneio = numeroCampo(romaneio, "Sequencial_romaneio");
            const double notaSaida = numeroCampo(romaneio, "SEQUENCIAL_NOTA_SAIDA");
            const bool reentrega = textoCampo(romaneio, "REENTREGA") == u"Sim";
            if (recusaPedido && recusaPedido(romaneio))
                Abort();
            // A return inside the lambda ends this order only, and the loop goes on to the next
            // marked row.
            db::EmUmaTransacao(base, [&] {
                tomada.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(numeroCampo(romaneio, "sequencial_pedido"));
                tomada.ExecSQL();
                // An order no longer in 'F' is passed over silently: no package call, no controls,
                // no webhook, and the closing message is still shown.
                if (tomada.RowsAffected() != 1)
                    return;
                if (pontoDeTeste)
                    pontoDeTeste("pedido-tomado");
                pacote.ParamByName(QStringLiteral("SEQ_ROMANEIO")).SetAsFloat(seqRomaneio);
                pacote.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(numeroCampo(romaneio, "sequencial_pedido"));
                pacote.ExecSQL();
                if (!reentrega) {
                    // The controls of this order's own note.
                    controle.Close();
                    controle.ParamByName(QStringLiteral("P_NOTA_SAIDA")).SetAsFloat(notaSaida);
                    controle.Open();
                    if (!controle.Eof()) {
                        // Tested only when the note has controls. Throwing here also takes back
                        // the package call made above in the same transaction.
                        if (!recalcularIcmsStRetido)
                            throw Exception(QStringLiteral("O recálculo do ICMS-ST retido da nota ") + FloatToStr(notaSaida) +
                                            QStringLiteral(" não está disponível; o faturamento não foi desfeito."));
                        // The recount comes before the removal because the callback is handed each
                        // control row while it still exists.
                        for (; !controle.Eof(); controle.Next())
                            recalcularIcmsStRetido(notaSaida, controle);
                        controle.Close();
                        expedicao::ArquivoExpedicao::excluirControleICMSSTRetido(notaSaida);
                    }
                    controle.Close();
                }
                // Marked only after the post returned. With three orders of load 50, the first one
                // actually taken posts and the other two don't; an order passed over above leaves
                // the post to the next.
                if (!avisados.contains(seqRomaneio)) {
                    if (webhookFaturamento)
                        webhookFaturamento(FloatToStr(seqRomaneio), QStringLiteral("D"));
                    else
                        enviarReclassificacaoWebhook(FloatToStr(seqRomaneio), QStringLiteral("D"));
                    avisados.insert(seqRomaneio);
                }
            });
        }
    } catch (...) {
        // The dedicated callback replaces the plain re-enabling; the two are not both called.
        if (habilitarBotoesAposFalha)
            habilitarBotoesAposFalha();
        else if (habilitarBotoes)
            habilitarBotoes(true);
        // Orders undone before the failure have already changed, so the selection is fetched anew
        // and shown again before the error goes on to the caller.
        if (reselecionarDocumentos && selecionarNFe)
            if (db::Dataset* nova = selecionarNFe())
                reselecionarDocumentos(*nova);
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::MsgDlgType::Information, ui::mbOK);
    if (reselecionarDocumentos && selecionarNFe)
        if (db::Dataset* nova = selecionarNFe())
            reselecionarDocumentos(*nova);
    if (habilitarBotoes)
        habilitarBotoes(true);
}

} // namespace torka::edoc::faturamento
