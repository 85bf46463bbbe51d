/*
 * Lists the clients linked to an agent, either the current links or the removed ones, next to the
 * agent's blocking history, and removes or reactivates the links the user marks. Abre loads both
 * queries for the agent's present code and remembers which list is shown; the other actions depend
 * on that choice. Marks are set in the loaded rows, then altera collects the marked keys, updates
 * the links one by one in the entity editor's transaction and reloads the list.
 */
#include "registry/entities/representatives/ClientesRepresentante.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/representatives/CadastroRepresentante.h"
#include "registry/entities/representatives/RegrasAgente.h"

#include <vector>

namespace torka::registry {

namespace {

// The two placeholders make one statement serve both lists: the removed list gets the extra column
// C.NUMERO and IS NOT NULL, the current one neither. SELECAO is a constant 0, so a freshly opened
// list has no marks.
QString SelecaoClientes(bool removidos)
{
    return QStringLiteral(
               "SELECT /* PRG #4379 */ 0 SELECAO, CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE, "
               "CI.DESCRICAO DESCRICAO_CIDADE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.FONE, C.E_MAIL, C.ENDERECO, "
               "C.BAIRRO, C.CEP, %1CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, CR.ATUALIZADO FROM TORKA_FIN.CLIENTE_REPRESENTANTE "
               "CR JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE LEFT JOIN TORKA_FIN.CIDADE CI ON "
               "CI.ID_CIDADE = C.CODIGO_CIDADE WHERE NVL(CR.CODIGO_REPRESENTANTE, 0) = :CODIGO_REPRESENTANTE AND "
               "CR.DATA_EXCLUSAO IS %2NULL /*CONTINUACAO DA CLAUSULA WHERE*/ ORDER BY CI.DESCRICAO, C.RAZAO_SOCIAL "
               "/* Clausula ORDER BY */")
        .arg(removidos ? QStringLiteral("C.NUMERO, ") : QString(), removidos ? QStringLiteral("NOT ") : QString());
}

} // namespace

ClientesRepresentante::ClientesRepresentante(CadastroRepresentante& a) : confirma(ConfirmaPorDialogo), agente(a)
{
    qryClientes.Name = QStringLiteral("Q_Cliente_Representante");
    qryClientes.SetDatabaseName(QStringLiteral("Data_Base"));
    // The marks live only in the list; the links are written by their own statements.
    qryClientes.SetLocalEdits(true);
    qryHistorico.SetDatabaseName(QStringLiteral("Data_Base"));
    // DECODE has only one match, so a type other than 'B', null included, reads as Desbloqueado.
    qryHistorico.SQL().SetText(QStringLiteral(
        "SELECT ID_HISTORICO_BLOQUEIO, CODIGO_REPRESENTANTE, DATA, MOTIVO, DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') "
        "TIPO, USUARIO FROM TORKA_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER "
        "BY DATA"));
}

void ClientesRepresentante::Abre(bool removidos)
{
    removidos_ = removidos;
    qryClientes.Close();
    qryClientes.SQL().SetText(SelecaoClientes(removidos));
    qryClientes.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente.Codigo()));
    qryClientes.Open();
    qryHistorico.Close();
    qryHistorico.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente.Codigo()));
    qryHistorico.Open();
}

void ClientesRepresentante::MarcaClientes(int modo)
{
    qryClientes.DisableControls();
    try {
        for (qryClientes.First(); !qryClientes.Eof(); qryClientes.Next()) {
            db::Field& marca = qryClientes.FieldByName(QStringLiteral("SELECAO"));
            qryClientes.Edit();
            // Mode 2 inverts each mark, so 1, 0, 1 becomes 0, 1, 0; another mode is itself the
            // value written, 0 to clear and 1 to mark.
            marca.SetValue(Variant(modo == 2 ? (marca.AsInteger() == 1 ? 0 : 1) : modo));
            qryClientes.Post();
        }
    } catch (...) {
        // Without this a failed row would leave the controls bound to the list disabled.
        qryClientes.EnableControls();
        throw;
    }
    qryClientes.EnableControls();
    qryClientes.First();
}

bool ClientesRepresentante::permitido()
{
    if (auto r = SemPermissaoManutencaoAgente()) {
        agente.mostra(*r);
        return false;
    }
    return true;
}

// SalvaAntes comes last because it can write the agent; a removed list or a missing permission
// stops before that.
bool ClientesRepresentante::PodeAdicionar() { return !removidos_ && permitido() && agente.SalvaAntes(); }

int ClientesRepresentante::altera(const QString& pergunta, const QString& sql)
{
    if (!permitido() || !confirma(pergunta))
        return 0;
    // Settles a mark still being edited, so the loop below reads it.
    qryClientes.CheckBrowseMode();
    std::vector<Variant> marcados;
    for (qryClientes.First(); !qryClientes.Eof(); qryClientes.Next())
        if (qryClientes.FieldByName(QStringLiteral("SELECAO")).AsInteger() == 1)
            marcados.push_back(qryClientes.FieldByName(QStringLiteral("ID_CLIENTE_REPRESENTANTE")).Value());
    agente.entidade.GaranteTransacao();
    int alterados = 0;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const Variant& id : marcados) {
        q.ParamByName(QStringLiteral("ID")).SetValue(id);
        q.ExecSQL();
        // Counts rows really changed, not marks: with three marked and one already removed by
        // someone else, Exclui returns 2.
        alterados += static_cast<int>(q.RowsAffected());
    }
    if (alterados > 0)
        agente.alterado = true;
    // Reloading drops the changed links from the shown list and clears the remaining marks, even
    // when nothing was updated.
    Abre(removidos_);
    return alterados;
}

int ClientesRepresentante::Exclui()
{
    if (removidos_)
        return 0;
    // The link row stays, stamped with date and user, which is what lets Ativa restore it.
    return altera(QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"),
                  QStringLiteral("UPDATE TORKA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE, USUARIO_EXCLUSAO = "
                                 "USER WHERE ID_CLIENTE_REPRESENTANTE = :ID AND DATA_EXCLUSAO IS NULL"));
}

int ClientesRepresentante::Ativa()
{
    if (!AtivaHabilitado())
        return 0;
    return altera(QStringLiteral("Todos os clientes selecionados serão ativados novamente. Confirma?"),
                  QStringLiteral("UPDATE TORKA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL "
                                 "WHERE ID_CLIENTE_REPRESENTANTE = :ID"));
}

// Marks are not checked here: with none set, Ativa still asks for confirmation and then returns 0.
bool ClientesRepresentante::AtivaHabilitado() const { return removidos_ && qryClientes.Active() && !qryClientes.IsEmpty(); }

bool ClientesRepresentante::NaoAtualizado(int linha) const
{
    const db::Field* f = qryClientes.FindField(QStringLiteral("ATUALIZADO"));
    // linha counts from 0; a row outside the fetched ones or a missing column gives false.
    return f && linha >= 0 && linha < qryClientes.FetchedCount() && qryClientes.RowValue(linha, f->Index()).AsString() == u"1";
}

} // namespace torka::registry
