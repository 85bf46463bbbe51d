#include "registry/entities/workers/DependentesFuncionario.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <QStringList>

namespace torka::registry {

namespace {

constexpr const char* kColunas[] = {
    "CODIGO_FUNCIONARIO", "NOME", "ID_NACIONALIDADE", "DATA_NASCIMENTO", "LOCAL_NASCIMENTO", "GRAU_PARENTESCO",
    "CARTORIO", "NUMERO_REGISTRO", "NUMERO_LIVRO", "NUMERO_FOLHA", "SEXO", "ID_ESTADO_CIVIL", "CPF",
    "DATA_ENTREGA_CERTIDAO", "UF", "DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE",
    "DATA_FREQUENCIA_ESCOLAR", "DATA_ULTIMA_VACINACAO"};

// The dependant with its descriptions; outer joins, so that an unresolved code still shows it.
const char* const kSelecao =
    "SELECT D.*, N.CODIGO_NACIONALIDADE, N.DESCRICAO DESCRICAO_NACIONALIDADE, C.CODIGO_ESTADO_CIVIL, "
    "C.DESCRICAO DESCRICAO_ESTADO_CIVIL, UF.NOME NOME_ESTADO FROM TORKA_RH.DEPENDENTE D "
    "LEFT JOIN TORKA_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE "
    "LEFT JOIN TORKA_RH.ESTADO_CIVIL C ON C.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL "
    "LEFT JOIN TORKA_MAT.ESTADO UF ON UF.UF = D.UF WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ";

} // namespace

DependentesFuncionario::DependentesFuncionario(CadastroFuncionario& funcionario) : funcionario_(funcionario)
{
    qryLista.Name = QStringLiteral("qryFuncDependente");
    qryLista.SetDatabaseName(QStringLiteral("Data_Base"));
    qryLista.SQL().SetText(QLatin1String(kSelecao) + QStringLiteral("ORDER BY D.ID_DEPENDENTE"));
    qryDependente.Name = QStringLiteral("qryDependente");
    qryDependente.SetDatabaseName(QStringLiteral("Data_Base"));
    qryDependente.SQL().SetText(QLatin1String(kSelecao) + QStringLiteral("AND D.ID_DEPENDENTE = :ID_DEPENDENTE"));
    qryDependente.SetCachedUpdates(true);
    QStringList colunas, marcadores, atribuicoes;
    for (const char* c : kColunas) {
        colunas << QLatin1String(c);
        marcadores << QStringLiteral(":") + QLatin1String(c);
        atribuicoes << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    }
    upd_.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_RH.DEPENDENTE (ID_DEPENDENTE, %1) VALUES (:ID_DEPENDENTE, %2)")
                                 .arg(colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", "))));
    upd_.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_RH.DEPENDENTE SET %1 WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE")
                                 .arg(atribuicoes.join(QStringLiteral(", "))));
    upd_.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_RH.DEPENDENTE WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE"));
    qryDependente.SetUpdateObject(&upd_);
    qryDependente.OnNewRecord = [this](db::Dataset&) { aoNovoRegistro(); };
}

void DependentesFuncionario::AbreLista()
{
    qryLista.Close();
    qryLista.ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsInteger(funcionario_.Codigo());
    qryLista.Open();
}

std::optional<Recusa> DependentesFuncionario::Prepara(int dependente)
{
    if (auto recusa = funcionario_.GravaSePendente())
        return recusa;
    qryDependente.Close();
    qryDependente.ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsInteger(funcionario_.Codigo());
    qryDependente.ParamByName(QStringLiteral("ID_DEPENDENTE")).SetAsInteger(dependente);
    qryDependente.Open();
    if (dependente == 0)
        qryDependente.Append();
    else if (!qryDependente.IsEmpty())
        qryDependente.Edit();
    return std::nullopt;
}

void DependentesFuncionario::aoNovoRegistro()
{
    const auto campo = [this](const char* nome) -> db::Field& { return qryDependente.FieldByName(QLatin1String(nome)); };
    campo("CODIGO_FUNCIONARIO").SetValue(Variant(funcionario_.Codigo()));
    campo("ID_DEPENDENTE").SetValue(Variant(static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_RH.SQ_DEPENDENTE")))));
    campo("GRAU_PARENTESCO").SetValue(Variant(QLatin1String(kGrauFilho)));
    for (const char* flag : {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
        campo(flag).SetValue(Variant(0));
    campo("SEXO").SetValue(Variant(QStringLiteral("F")));
    AplicaParentesco();
}

void DependentesFuncionario::AplicaParentesco()
{
    if (qryDependente.FieldByName(QStringLiteral("GRAU_PARENTESCO")).AsString() == QLatin1String(kGrauFilho))
        return;
    qryDependente.FieldByName(QStringLiteral("DATA_FREQUENCIA_ESCOLAR")).Clear();
    qryDependente.FieldByName(QStringLiteral("DATA_ULTIMA_VACINACAO")).Clear();
}

void DependentesFuncionario::Grava()
{
    db::Query& q = qryDependente;
    if (q.State() == db::DataSetState::Browse)
        return;
    const auto resolve = [&q](const char* id, const char* codigo, const char* tabela, const char* colunaCodigo) {
        const db::Field& c = q.FieldByName(QLatin1String(codigo));
        Variant valor;
        if (!c.IsNull()) {
            db::Query busca(QStringLiteral("Data_Base"));
            busca.SQL().SetText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODIGO")
                                    .arg(QLatin1String(id), QLatin1String(tabela), QLatin1String(colunaCodigo)));
            busca.ParamByName(QStringLiteral("CODIGO")).SetValue(c.Value());
            busca.Open();
            if (!busca.IsEmpty())
                valor = busca.Fields(0).Value();
        }
        q.FieldByName(QLatin1String(id)).SetValue(valor);
    };
    resolve("ID_NACIONALIDADE", "CODIGO_NACIONALIDADE", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE");
    resolve("ID_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "TORKA_RH.ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL");
    AplicaParentesco();
    q.Post();
    try {
        funcionario_.NaTransacao([&q] { q.ApplyUpdates(); });
    } catch (...) {
        if (!q.IsEmpty() && q.State() == db::DataSetState::Browse)
            q.Edit();
        throw;
    }
    q.CommitUpdates();
    AbreLista();
}

void DependentesFuncionario::Exclui(int dependente)
{
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("DELETE FROM TORKA_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = :F AND ID_DEPENDENTE = :D"));
        q.ParamByName(QStringLiteral("F")).SetAsInteger(funcionario_.Codigo());
        q.ParamByName(QStringLiteral("D")).SetAsInteger(dependente);
        funcionario_.NaTransacao([&q] { q.ExecSQL(); });
    } catch (...) {
        AbreLista();
        throw;
    }
    AbreLista();
}

} // namespace torka::registry
