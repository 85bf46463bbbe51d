/*
 * Keeps the register of return reasons in one cached-update query, where edits and deletions stay
 * in memory until they are applied with the statements of UpdateSQL1. The constructor sets the SQL
 * and the two handlers, Abre loads the rows of one ATIVO value and remembers it, and Novo opens
 * that list first when it is closed. Deleting goes through the same path as saving, and both
 * finish by reading the list again under the remembered filter. A failed save rolls back and
 * rethrows, so that reload does not happen.
 */
#include "finance/receivables/returns/MotivosDevolucao.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace torka::receivables::returns {

namespace {

// The two DECODE columns exist only in this result, not in the table, which is why the write
// statements below leave them out. A flag of 0 reads "Não" and any other number "Sim", the same
// rule simNaoMotivo applies while a row is edited.
const char* const kSqlMotivos = R"SQL(SELECT M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO,
       M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO,
       M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE,
       M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,
       DECODE(M.QUEBRA_PESO, 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,
       DECODE(M.CONFIRMAR_MOTIVO, 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR
  FROM TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA M
 WHERE M.ATIVO = :ATIVO
 ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA)SQL";

QString simNaoMotivo(const Variant& flag) { return flag.AsInteger() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// Looks the connection up on each call and throws when it is not found, so Grava stops before it
// has posted anything.
db::Database& bancoDosMotivos()
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("Data_Base não está conectado."));
    return *d;
}

} // namespace

MotivosDevolucao::MotivosDevolucao()
{
    Q_MotivoDevolucao.Name = QStringLiteral("Q_MotivoDevolucao");
    Q_MotivoDevolucao.SQL().SetText(QString::fromUtf8(kSqlMotivos));
    // From here Post and Delete change only the cached rows. Nothing reaches the table until
    // ApplyUpdates runs in Grava.
    Q_MotivoDevolucao.SetCachedUpdates(true);
    // Only six columns are written. The others the query reads, such as GERA_ENTRADA_ESTOQUE, get
    // the table's defaults on insert and keep their values on update.
    UpdateSQL1.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, "
        "CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, "
        ":QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)"));
    // The row is found by its OLD_ code, so the code itself can be edited: changing 7 to 9 sets 9
    // where the stored code is still 7.
    UpdateSQL1.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA SET CODIGO_MOTIVO_DEVOLUCAO_VENDA = :CODIGO_MOTIVO_DEVOLUCAO_VENDA, "
        "DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO, CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, "
        "ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO = :ATIVO "
        "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    UpdateSQL1.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    Q_MotivoDevolucao.SetUpdateObject(&UpdateSQL1);
    // The code is drawn from the sequence as soon as the row is inserted, so a new reason that is
    // then abandoned leaves its number unused.
    Q_MotivoDevolucao.AfterInsert = [this](db::Dataset& d) {
        if (d.State() != db::DataSetState::Insert)
            return;
        d.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))
            .SetValue(ProximoSequencial(QStringLiteral("Torka_Ven.Sq_Motivo_Devolucao_Venda")));
        d.FieldByName(QStringLiteral("QUEBRA_PESO")).SetValue(0);
        d.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).SetValue(1);
        // A row not yet read from the database has no DECODE result, so its texts are set by hand
        // to match the flags 1 and 0 above.
        d.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).SetValue(QStringLiteral("Sim"));
        d.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).SetValue(QStringLiteral("Não"));
        d.FieldByName(QStringLiteral("ATIVO")).SetValue(1);
    };
    Q_MotivoDevolucao.BeforePost = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).SetValue(simNaoMotivo(d.FieldValues(QStringLiteral("QUEBRA_PESO"))));
        d.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).SetValue(simNaoMotivo(d.FieldValues(QStringLiteral("CONFIRMAR_MOTIVO"))));
    };
    qrySetorOcorrenciaDevolucao.SQL().SetText(QStringLiteral(
        "SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM TORKA_VEN.SETOR_OCORRENCIA_DEVOLUCAO ORDER BY DESCRICAO"));
}

void MotivosDevolucao::Abre(int ativo)
{
    ativo_ = ativo;
    // The query is closed first so that Open runs it again with the new parameter.
    Q_MotivoDevolucao.Close();
    Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO")).SetValue(ativo);
    Q_MotivoDevolucao.Open();
}

void MotivosDevolucao::Novo()
{
    if (!Q_MotivoDevolucao.Active())
        Abre(ativo_);
    Q_MotivoDevolucao.Insert();
}

void MotivosDevolucao::Grava()
{
    db::Database& banco = bancoDosMotivos();
    // A transaction already open is joined, yet it is still committed or rolled back below
    // together with whatever it held before.
    if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        // After Exclui there is nothing being edited to post; the cached deletion is picked up by
        // ApplyUpdates alone.
        if (Q_MotivoDevolucao.State() == db::DataSetState::Edit || Q_MotivoDevolucao.State() == db::DataSetState::Insert)
            Q_MotivoDevolucao.Post();
        Q_MotivoDevolucao.ApplyUpdates();
        banco.Commit();
        // The cached changes are released only after the commit, so a failed save still has them
        // pending.
        Q_MotivoDevolucao.CommitUpdates();
    } catch (...) {
        // The transaction may already be over here, for example when CommitUpdates throws after a
        // successful Commit.
        if (banco.InTransaction())
            banco.Rollback();
        throw;
    }
    Abre(ativo_);
}

void MotivosDevolucao::Exclui()
{
    if (Q_MotivoDevolucao.IsEmpty())
        return;
    Q_MotivoDevolucao.Delete();
    Grava();
}

bool MotivosDevolucao::QuebraPesoTravado() const
{
    if (Q_MotivoDevolucao.State() == db::DataSetState::Insert)
        return false;
    // The saved value, not the one being edited: a weight break once saved stays on.
    const Variant codigo = Q_MotivoDevolucao.FieldValues(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    if (codigo.isNull())
        return false;
    return RetornaCampo(QStringLiteral("TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("QUEBRA_PESO"),
                        QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QString(), codigo)
               .AsInteger() == 1;
}

} // namespace torka::receivables::returns
