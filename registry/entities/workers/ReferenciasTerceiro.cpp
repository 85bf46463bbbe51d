#include "registry/entities/workers/ReferenciasTerceiro.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

namespace torka::registry {

ReferenciasTerceiro::ReferenciasTerceiro(CadastroFuncionario& funcionario) : funcionario_(funcionario)
{
    qryReferencias.Name = QStringLiteral("qryReferencias");
    qryReferencias.SetDatabaseName(QStringLiteral("Data_Base"));
    qryReferencias.SQL().SetText(QStringLiteral(
        "SELECT R.ID_FUNCIONARIO_REFERENCIA, R.CODIGO_FUNCIONARIO, R.REFERENCIA, R.NOME, R.FONE1, R.FONE2, R.OBSERVACAO, "
        "SUBSTR(R.OBSERVACAO, 1, 200) OBSERVACAO_LISTA, DECODE(R.REFERENCIA, 'P', 'Pessoal', 'Comercial') "
        "DESCRICAO_REFERENCIA FROM TORKA_RH.FUNCIONARIO_REFERENCIA R WHERE R.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
        "ORDER BY R.ID_FUNCIONARIO_REFERENCIA"));
    qryReferencias.SetCachedUpdates(true);
    upd_.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME, FONE1, "
        "FONE2, OBSERVACAO) VALUES (:ID_FUNCIONARIO_REFERENCIA, :CODIGO_FUNCIONARIO, :REFERENCIA, :NOME, :FONE1, :FONE2, "
        ":OBSERVACAO)"));
    upd_.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_RH.FUNCIONARIO_REFERENCIA SET REFERENCIA = :REFERENCIA, NOME = :NOME, FONE1 = :FONE1, FONE2 = :FONE2, "
        "OBSERVACAO = :OBSERVACAO WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA"));
    upd_.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_RH.FUNCIONARIO_REFERENCIA WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA"));
    qryReferencias.SetUpdateObject(&upd_);
    qryReferencias.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_FUNCIONARIO_REFERENCIA"))
            .SetValue(Variant(static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_RH.SQ_FUNCIONARIO_REFERENCIA")))));
        d.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(Variant(funcionario_.Codigo()));
        d.FieldByName(QStringLiteral("REFERENCIA")).SetValue(Variant(QStringLiteral("P")));
    };
}

void ReferenciasTerceiro::Abre()
{
    qryReferencias.Close();
    qryReferencias.ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsInteger(funcionario_.Codigo());
    qryReferencias.Open();
}

std::optional<Recusa> ReferenciasTerceiro::Novo()
{
    if (auto recusa = funcionario_.GravaSePendente())
        return recusa;
    Abre();
    qryReferencias.Append();
    return std::nullopt;
}

void ReferenciasTerceiro::escreve(const std::function<void()>& trabalho)
{
    funcionario_.NaTransacao([&] {
        trabalho();
        qryReferencias.ApplyUpdates();
    });
    qryReferencias.CommitUpdates();
}

void ReferenciasTerceiro::Grava()
{
    if (qryReferencias.State() == db::DataSetState::Browse)
        return;
    qryReferencias.FieldByName(QStringLiteral("DESCRICAO_REFERENCIA"))
        .SetValue(Variant(qryReferencias.FieldByName(QStringLiteral("REFERENCIA")).AsString() == u"P" ? QStringLiteral("Pessoal")
                                                                                                       : QStringLiteral("Comercial")));
    qryReferencias.Post();
    try {
        escreve([] {});
    } catch (...) {
        if (qryReferencias.State() == db::DataSetState::Browse && !qryReferencias.IsEmpty())
            qryReferencias.Edit();
        throw;
    }
}

void ReferenciasTerceiro::Exclui()
{
    if (qryReferencias.State() != db::DataSetState::Browse)
        qryReferencias.Cancel();
    if (qryReferencias.IsEmpty())
        return;
    escreve([this] { qryReferencias.Delete(); });
}

QStringList ReferenciasTerceiro::Pendencias() const
{
    QStringList faltam;
    if (!funcionario_.ProprietarioDeVeiculo())
        return faltam;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NVL(SUM(DECODE(REFERENCIA, 'P', 1, 0)), 0), NVL(SUM(DECODE(REFERENCIA, 'C', 1, 0)), 0) "
                                   "FROM TORKA_RH.FUNCIONARIO_REFERENCIA WHERE CODIGO_FUNCIONARIO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(funcionario_.Codigo());
    q.Open();
    if (q.Fields(0).AsInteger() == 0)
        faltam << QStringLiteral("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!");
    if (q.Fields(1).AsInteger() == 0)
        faltam << QStringLiteral("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!");
    return faltam;
}

HistoricoBloqueioTerceiro::HistoricoBloqueioTerceiro()
{
    Q_Historico.Name = QStringLiteral("Q_Historico");
    Q_Historico.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Historico.SQL().SetText(QStringLiteral(
        "SELECT ID_HISTORICO_BLOQUEIO_TRANSP, CODIGO_EQUIPAMENTO, ID_ENTIDADE, DATA_HISTORICO_BLOQUEIO, DATA_CRIACAO, "
        "USUARIO_CRIACAO, SITUACAO, MOTIVO, DECODE(SITUACAO, 'D', 'Desbloqueado', 'Bloqueado') DESCRICAO_SITUACAO FROM "
        "TORKA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY ID_HISTORICO_BLOQUEIO_TRANSP DESC"));
}

void HistoricoBloqueioTerceiro::Abre(int idEntidade)
{
    Q_Historico.Close();
    Q_Historico.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(idEntidade);
    Q_Historico.Open();
}

} // namespace torka::registry
