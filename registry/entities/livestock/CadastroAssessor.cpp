/*
 * Keeps the livestock-advisor row of one entity in a cached-update query and saves it together
 * with the entity's link row. Abre must come first: it leaves the query in editing or inserting,
 * which the exit methods need to write the descriptions. GravaDados then hands the query to
 * GravaPapel. The entity object is only referenced and must outlive this one.
 */
#include "registry/entities/livestock/CadastroAssessor.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/GravacaoPapel.h"

namespace torka::registry {

CadastroAssessor::CadastroAssessor(CadastroEntidade& entidade) : entidade_(entidade)
{
    Q_AssessorPecuario.Name = QStringLiteral("Q_AssessorPecuario");
    Q_AssessorPecuario.SetDatabaseName(entidade.qryEntidade.DatabaseName());
    Q_AssessorPecuario.SQL().SetText(QStringLiteral(
        "SELECT A.ID_ASSESSOR_PECUARIO, A.ID_ENTIDADE, A.ID_TIPO_COMISSAO, A.ID_TIPO_FECHAMENTO_COMISSAO, C.DESCRICAO "
        "DESCRICAO_TIPO_COMISSAO, F.DESCRICAO DESCRICAO_TIPO_FECHAMENTO FROM TORKA_PEC.ASSESSOR_PECUARIO A LEFT JOIN "
        "TORKA_PEC.TIPO_COMISSAO C ON C.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO LEFT JOIN TORKA_FIN.TIPO_FECHAMENTO_COMISSAO F "
        "ON F.ID_TIPO_FECHAMENTO_COMISSAO = A.ID_TIPO_FECHAMENTO_COMISSAO WHERE A.ID_ENTIDADE = :entidade"));
    // Posted changes stay in memory until they are applied through the update object. Its
    // statements name only the columns of ASSESSOR_PECUARIO; the joined descriptions are there for
    // display.
    Q_AssessorPecuario.SetCachedUpdates(true);
    Q_AssessorPecuario.SetUpdateObject(&UPD_Q_AssessorPecurario);
    UPD_Q_AssessorPecurario.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO, "
        "ID_TIPO_FECHAMENTO_COMISSAO) VALUES (:ID_ASSESSOR_PECUARIO, :ID_ENTIDADE, :ID_TIPO_COMISSAO, "
        ":ID_TIPO_FECHAMENTO_COMISSAO)"));
    // The OLD_ parameter carries the key as it was read, so the row is still found if the key
    // itself was changed.
    UPD_Q_AssessorPecurario.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_PEC.ASSESSOR_PECUARIO SET ID_ASSESSOR_PECUARIO = :ID_ASSESSOR_PECUARIO, ID_ENTIDADE = :ID_ENTIDADE, "
        "ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO, ID_TIPO_FECHAMENTO_COMISSAO = :ID_TIPO_FECHAMENTO_COMISSAO WHERE "
        "ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));
    UPD_Q_AssessorPecurario.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_PEC.ASSESSOR_PECUARIO WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));
    // Runs during Append. The key is taken from the sequence at once, so a new row that is never
    // saved leaves a gap in the numbering.
    Q_AssessorPecuario.OnNewRecord = [this](db::Dataset&) {
        Q_AssessorPecuario.FieldByName(QStringLiteral("ID_ASSESSOR_PECUARIO"))
            .SetAsInteger(static_cast<std::int64_t>(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_ASSESSOR_PECUARIO"))));
        Q_AssessorPecuario.FieldByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    };
}

void CadastroAssessor::Abre()
{
    // Closed first so that the query runs again for the entity's present id, also when Abre is
    // called a second time.
    Q_AssessorPecuario.Close();
    Q_AssessorPecuario.ParamByName(QStringLiteral("entidade")).SetAsInteger(entidade_.IdEntidade());
    Q_AssessorPecuario.Open();
    if (Q_AssessorPecuario.IsEmpty())
        Q_AssessorPecuario.Append();
    else
        Q_AssessorPecuario.Edit();
}

void CadastroAssessor::descricao(const char* codigo, const char* descricao, const char* tabela)
{
    db::Query q(Q_AssessorPecuario.DatabaseName());
    // Table and column names cannot be bound as parameters, so they go into the text; the callers
    // pass fixed literals. The typed code is bound as a value.
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE %2 = :CODIGO").arg(QLatin1String(tabela), QLatin1String(codigo)));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(Q_AssessorPecuario.FieldByName(QLatin1String(codigo)).Value());
    q.Open();
    // With no match an empty value is written, so the description of the previous code does not
    // stay on screen.
    Q_AssessorPecuario.FieldByName(QLatin1String(descricao)).SetValue(q.IsEmpty() ? Variant() : q.Fields(0).Value());
}

void CadastroAssessor::SaiTipoComissao() { descricao("ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO", "TORKA_PEC.TIPO_COMISSAO"); }

void CadastroAssessor::SaiTipoFechamento()
{
    descricao("ID_TIPO_FECHAMENTO_COMISSAO", "DESCRICAO_TIPO_FECHAMENTO", "TORKA_FIN.TIPO_FECHAMENTO_COMISSAO");
}

bool CadastroAssessor::GravaDados() { return GravaPapel(entidade_, Q_AssessorPecuario, Papel::Assessor, dados_); }

} // namespace torka::registry
