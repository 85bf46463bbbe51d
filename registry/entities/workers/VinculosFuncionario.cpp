#include "registry/entities/workers/VinculosFuncionario.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <vector>

namespace torka::registry {

namespace {

Recusa Aviso(const QString& mensagem, const char* campo = "")
{
    return Recusa{mensagem, TipoMensagem::Aviso, QLatin1String(campo)};
}

void Prepara(db::Query& q, const char* nome, const char* sql)
{
    q.Name = QLatin1String(nome);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(sql));
}

bool Existe(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return !q.IsEmpty();
}

// Who may link a superior to his subordinates is the database's to decide (the link is
// written by the administration role only); the refusal is told in the screen's words.
const QString kSomenteAdministrador = QStringLiteral("Somente o administrador pode definir os subordinados do funcionário!");

bool SemPrivilegio(const db::DatabaseError& e) { return e.Message().contains(QLatin1String("ORA-01031")); }

} // namespace

VinculosFuncionario::VinculosFuncionario(CadastroFuncionario& funcionario) : funcionario_(funcionario)
{
    Prepara(qryFuncEmpresa, "qryFuncEmpresa",
            "SELECT FE.SEQUENCIAL_FUNCIONARIO_EMPRESA, FE.CODIGO_EMPRESA, FE.CODIGO_FUNCIONARIO, E.RAZAO_SOCIAL, E.CGC "
            "FROM TORKA_RH.FUNCIONARIO_EMPRESA FE LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = FE.CODIGO_EMPRESA "
            "WHERE FE.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY FE.CODIGO_EMPRESA");
    Prepara(qryFuncSubordinado, "qryFuncSubordinado",
            "SELECT S.SEQUENCIAL_SUBORDINADO, S.CODIGO_FUNCIONARIO, S.CODIGO_SUBORDINADO, F.NOME, F.USERNAME, "
            "S.APROVACAO_TITULO FROM TORKA_RH.FUNCIONARIO_SUBORDINADO S JOIN TORKA_RH.FUNCIONARIO F ON "
            "F.CODIGO_FUNCIONARIO = S.CODIGO_SUBORDINADO WHERE S.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.NOME");
    Prepara(qryFuncObjCusto, "qryFuncObjCusto",
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO L WHERE L.CODIGO_OBJETO_CUSTO = "
            "O.CODIGO_OBJETO_CUSTO AND L.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO) THEN 1 ELSE 0 END PERMITIDO, "
            "O.CODIGO_OBJETO_CUSTO, O.CLASSIFICACAO, SUBSTR(RPAD(' ', 4 * "
            "TORKA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(O.CLASSIFICACAO) + 1) || O.DESCRICAO, 2, 120) DESCRICAO "
            "FROM TORKA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ORDER BY O.CLASSIFICACAO");
}

void VinculosFuncionario::Abre()
{
    for (db::Query* q : {&qryFuncEmpresa, &qryFuncSubordinado, &qryFuncObjCusto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsInteger(funcionario_.Codigo());
        q->Open();
    }
}

void VinculosFuncionario::grava(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    funcionario_.NaTransacao([&] { q.ExecSQL(); });
}

std::optional<Recusa> VinculosFuncionario::AdicionaEmpresa(int codigoEmpresa)
{
    db::Query& f = funcionario_.qryFuncionario;
    if (!f.Active())
        funcionario_.AbreQuery();
    if (f.IsEmpty() && f.State() == db::DataSetState::Browse)
        f.Append();
    if (funcionario_.Tipo() == u"PR" && f.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull())
        return Aviso(QStringLiteral("Preencha o campo código da empresa."), "CODIGO_EMPRESA");
    if (auto recusa = funcionario_.GravaSePendente())
        return recusa;
    const int codigo = funcionario_.Codigo();
    if (Existe(QStringLiteral("SELECT 1 FROM TORKA_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :F AND CODIGO_EMPRESA = :E"),
               {{"F", Variant(codigo)}, {"E", Variant(codigoEmpresa)}}))
        return Aviso(QStringLiteral("Esta empresa já está cadastrada."));
    grava(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_EMPRESA (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_FUNCIONARIO, "
                         "CODIGO_EMPRESA) VALUES (TORKA_RH.SQ_FUNCIONARIO_EMPRESA.NEXTVAL, :F, :E)"),
          {{"F", Variant(codigo)}, {"E", Variant(codigoEmpresa)}});
    Abre();
    return std::nullopt;
}

void VinculosFuncionario::ExcluiEmpresa(int sequencial)
{
    try {
        grava(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO_EMPRESA WHERE SEQUENCIAL_FUNCIONARIO_EMPRESA = :S AND "
                             "CODIGO_FUNCIONARIO = :F"),
              {{"S", Variant(sequencial)}, {"F", Variant(funcionario_.Codigo())}});
    } catch (...) {
        Abre();
        throw;
    }
    Abre();
}

std::optional<Recusa> VinculosFuncionario::AdicionaSubordinado(int codigoSubordinado, bool aprovacaoTitulo)
{
    if (auto recusa = funcionario_.GravaSePendente())
        return recusa;
    const int codigo = funcionario_.Codigo();
    if (Existe(QStringLiteral("SELECT 1 FROM TORKA_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = :F AND "
                              "CODIGO_SUBORDINADO = :S"),
               {{"F", Variant(codigo)}, {"S", Variant(codigoSubordinado)}}))
        return Aviso(QStringLiteral("Este subordinado já está cadastrado."));
    if (codigoSubordinado == codigo)
        return Aviso(QStringLiteral("O funcionário não pode ser subordinado de si mesmo."));
    try {
        grava(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, "
                             "CODIGO_SUBORDINADO, APROVACAO_TITULO) VALUES (TORKA_RH.SQ_SUBORDINADO.NEXTVAL, :F, :S, :A)"),
              {{"F", Variant(codigo)}, {"S", Variant(codigoSubordinado)}, {"A", Variant(aprovacaoTitulo ? 1 : 0)}});
    } catch (const db::DatabaseError& e) {
        if (!SemPrivilegio(e))
            throw;
        Abre();
        return Aviso(kSomenteAdministrador);
    }
    Abre();
    return std::nullopt;
}

bool VinculosFuncionario::PodeExcluirSubordinado() const
{
    return qryFuncSubordinado.Active() && !qryFuncSubordinado.IsEmpty() && !funcionario_.Demitido() &&
           funcionario_.Entidade().qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 1;
}

bool VinculosFuncionario::ExcluiSubordinado(int codigoSubordinado)
{
    if (!PodeExcluirSubordinado())
        return false;
    try {
        grava(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = :F AND "
                             "CODIGO_SUBORDINADO = :S"),
              {{"F", Variant(funcionario_.Codigo())}, {"S", Variant(codigoSubordinado)}});
    } catch (const db::DatabaseError& e) {
        Abre();
        if (SemPrivilegio(e))
            throw db::DatabaseError(kSomenteAdministrador);
        throw;
    } catch (...) {
        Abre();
        throw;
    }
    Abre();
    return true;
}

void VinculosFuncionario::liga(int codigoObjetoCusto, bool permitido)
{
    const int codigo = funcionario_.Codigo();
    if (!permitido) {
        grava(QStringLiteral("DELETE FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO WHERE CODIGO_OBJETO_CUSTO = :O AND "
                             "CODIGO_FUNCIONARIO = :F"),
              {{"O", Variant(codigoObjetoCusto)}, {"F", Variant(codigo)}});
        return;
    }
    try {
        grava(QStringLiteral("INSERT INTO TORKA_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, "
                             "CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (TORKA_GER.SQ_OBJETO_FUNCIONARIO.NEXTVAL, :O, :F)"),
              {{"O", Variant(codigoObjetoCusto)}, {"F", Variant(codigo)}});
    } catch (const db::DatabaseError& e) {
        throw db::DatabaseError(QStringLiteral("Erro ao incluir Objeto de Custo !\r") + e.Message());
    }
}

std::optional<Recusa> VinculosFuncionario::MarcaObjetoCusto(int codigoObjetoCusto, bool permitido)
{
    if (auto recusa = funcionario_.GravaSePendente())
        return recusa;
    liga(codigoObjetoCusto, permitido);
    Abre();
    return std::nullopt;
}

void VinculosFuncionario::percorre(Modo modo)
{
    std::vector<std::pair<int, bool>> linhas;
    for (qryFuncObjCusto.First(); !qryFuncObjCusto.Eof(); qryFuncObjCusto.Next())
        linhas.emplace_back(qryFuncObjCusto.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(),
                            qryFuncObjCusto.FieldByName(QStringLiteral("PERMITIDO")).AsInteger() == 1);
    try {
        std::optional<int> anterior;
        for (const auto& [codigo, permitido] : linhas) {
            if (modo == Modo::Inverte && anterior == codigo)
                continue;
            anterior = codigo;
            if (modo == Modo::Marca && !permitido)
                liga(codigo, true);
            else if (modo == Modo::Desmarca && permitido)
                liga(codigo, false);
            else if (modo == Modo::Inverte)
                liga(codigo, !permitido);
        }
    } catch (...) {
        Abre();
        throw;
    }
    Abre();
}

void VinculosFuncionario::SelecionaTodos() { percorre(Modo::Marca); }
void VinculosFuncionario::DesmarcaTodos() { percorre(Modo::Desmarca); }
void VinculosFuncionario::InverteSelecao() { percorre(Modo::Inverte); }

} // namespace torka::registry
