#include "registry/entities/suppliers/ContasContabeisFornecedor.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/GravacaoNaTransacao.h"

namespace torka::registry {

namespace {

Recusa ErroContabil(const char* texto, const char* campo = "CONTA")
{
    return {QString::fromUtf8(texto), TipoMensagem::Erro, QLatin1String(campo)};
}

// The last-level accounts with this number (of one company when empresa is not 0), with their
// key, description and whether they are active.
void LeContas(db::Query& q, const QString& conta, int empresa, bool soFornecedor)
{
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO, NVL(C.ATIVA, 1) AS ATIVA, "
        "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS FROM TORKA_FIS.CONTA_CONTABIL C "
        "WHERE C.CONTA = :CONTA AND (:EMPRESA = 0 OR C.CODIGO_EMPRESA = :EMPRESA) AND (:FORNECEDOR = 0 OR EXISTS "
        "(SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_FORNECEDOR F WHERE F.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)) "
        "ORDER BY C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsString(conta);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetAsInteger(soFornecedor ? 1 : 0);
    q.Open();
}

} // namespace

ContaPropria ConfereContaPropria(const QString& conta)
{
    if (conta.trimmed().isEmpty())
        return {};
    db::Query q(QStringLiteral("Data_Base"));
    LeContas(q, conta.trimmed(), 0, false);
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("FILHOS")).AsInteger() != 0)
            continue;
        if (q.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0)
            return {ErroContabil("Conta Contábil informada está desativada!"), {}};
        return {std::nullopt, q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value()};
    }
    return {ErroContabil("Conta Contábil não cadastrada!"), {}};
}

ContasContabeisFornecedor::ContasContabeisFornecedor(CadastroEntidade& entidade) : entidade_(entidade)
{
    db::Query& q = Q_ParametroConta;
    q.Name = QStringLiteral("Q_ParametroConta");
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT P.ID_PARAMETRO_FORNECEDOR, P.CODIGO_FORNECEDOR, P.CODIGO_EMPRESA, P.CODIGO_CONTA_CONTABIL, "
        "E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, C.CONTA, C.DESCRICAO AS DESCRICAO_CONTA FROM "
        "TORKA_FIS.PARAMETRO_FORNECEDOR P JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA JOIN "
        "TORKA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL WHERE P.CODIGO_FORNECEDOR = "
        ":CODIGO_FORNECEDOR ORDER BY P.CODIGO_EMPRESA"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&Upd_ParametroConta);
    const QString tag = QLatin1String(kProgramaFornecedor) + u' ';
    Upd_ParametroConta.InsertSQL().SetText(
        tag + QStringLiteral("INSERT INTO TORKA_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, "
                             "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (:ID_PARAMETRO_FORNECEDOR, :CODIGO_FORNECEDOR, "
                             ":CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)"));
    Upd_ParametroConta.ModifySQL().SetText(
        tag + QStringLiteral("UPDATE TORKA_FIS.PARAMETRO_FORNECEDOR SET CODIGO_EMPRESA = :CODIGO_EMPRESA, "
                             "CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL WHERE ID_PARAMETRO_FORNECEDOR = "
                             ":OLD_ID_PARAMETRO_FORNECEDOR"));
    // Rows are added only by Novo: the grid's own insert (moving past the last row) is refused.
    q.BeforeInsert = [this](db::Dataset&) {
        if (!insercaoPermitida_)
            Abort();
    };
    Upd_ParametroConta.DeleteSQL().SetText(
        tag + QStringLiteral("DELETE FROM TORKA_FIS.PARAMETRO_FORNECEDOR WHERE ID_PARAMETRO_FORNECEDOR = "
                             ":OLD_ID_PARAMETRO_FORNECEDOR"));
}

void ContasContabeisFornecedor::Abre(int codigoFornecedor)
{
    codigoFornecedor_ = codigoFornecedor;
    Q_ParametroConta.Close();
    Q_ParametroConta.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(codigoFornecedor);
    Q_ParametroConta.Open();
    AbreCategorias();
}

void ContasContabeisFornecedor::AbreCategorias()
{
    db::Query& q = qryContaCategoria;
    if (q.SQL().Text().isEmpty()) {
        q.Name = QStringLiteral("qryContaCategoria");
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "SELECT CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.CODIGO_FORNECEDOR, "
            "CC.CODIGO_CONTA_CONTABIL, CC.ID_HISTORICO, CC.CODIGO_EMPRESA, CAT.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, C.CONTA "
            "NUMERO_CONTA, C.DESCRICAO DESCRICAO_CONTA, SUBSTR(H.DESCRICAO, 1, 40) DESCRICAO_HISTORICO FROM "
            "TORKA_MAT.CONTA_CATEGORIA CC JOIN TORKA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.ID_CATEGORIA = "
            "CC.SEQUENCIAL_CATEGORIA_ENTRADA LEFT JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
            "CC.CODIGO_CONTA_CONTABIL LEFT JOIN TORKA_FIS.HISTORICO H ON H.ID_HISTORICO = CC.ID_HISTORICO WHERE "
            "CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY CC.SEQUENCIAL_CONTA_CATEGORIA"));
    }
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(codigoFornecedor_);
    q.Open();
}

void ContasContabeisFornecedor::ExcluiCategoria()
{
    db::Query& lista = qryContaCategoria;
    if (!lista.Active() || lista.IsEmpty())
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("DELETE FROM TORKA_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :SEQUENCIAL AND "
                                   "SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_FORNECEDOR = :FORNECEDOR"));
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(lista.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA")).Value());
    q.ParamByName(QStringLiteral("CATEGORIA")).SetValue(lista.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).Value());
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetValue(lista.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    entidade_.GaranteTransacao();
    db::Savepoint ponto(entidade_.Base());
    try {
        q.ExecSQL();
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        // The list is read again also when the deletion failed.
        AbreCategorias();
        throw;
    }
    AbreCategorias();
}

void ContasContabeisFornecedor::Novo()
{
    insercaoPermitida_ = true;
    try {
        Q_ParametroConta.Append();
    } catch (...) {
        insercaoPermitida_ = false;
        throw;
    }
    insercaoPermitida_ = false;
    Q_ParametroConta.FieldByName(QStringLiteral("ID_PARAMETRO_FORNECEDOR"))
        .SetValue(Variant(static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_FIS.SQ_PARAMETRO_FORNECEDOR")))));
    Q_ParametroConta.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(Variant(codigoFornecedor_));
}

std::optional<Recusa> ContasContabeisFornecedor::DefineEmpresa(const QString& codigoEmpresa)
{
    db::Query e(QStringLiteral("Data_Base"));
    e.SQL().SetText(QStringLiteral("SELECT E.RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND "
                                   "EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"));
    e.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(codigoEmpresa.trimmed().toInt());
    e.Open();
    if (e.IsEmpty())
        return ErroContabil("Empresa inexistente ou não possui Plano de Contas cadastrado!", "CODIGO_EMPRESA");
    Q_ParametroConta.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa.trimmed().toInt());
    Q_ParametroConta.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).SetValue(e.Fields(0).Value());
    return std::nullopt;
}

std::optional<Recusa> ContasContabeisFornecedor::Confere()
{
    db::Query& q = Q_ParametroConta;
    const QString conta = q.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    if (conta.isEmpty()) {
        q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Clear();
        q.FieldByName(QStringLiteral("DESCRICAO_CONTA")).Clear();
        return std::nullopt;
    }
    db::Query qualquer(QStringLiteral("Data_Base"));
    LeContas(qualquer, conta, 0, true);
    bool parametrizada = false;
    for (; !qualquer.Eof() && !parametrizada; qualquer.Next())
        if (qualquer.FieldByName(QStringLiteral("FILHOS")).AsInteger() == 0
            && qualquer.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 1) {
            q.FieldByName(QStringLiteral("DESCRICAO_CONTA")).SetValue(qualquer.FieldByName(QStringLiteral("DESCRICAO")).Value());
            parametrizada = true;
        }
    if (!parametrizada)
        return Recusa{QStringLiteral("Conta não parametrizada, ou não existe no Valderon"), TipoMensagem::Aviso,
                      QStringLiteral("CONTA")};
    db::Query daEmpresa(QStringLiteral("Data_Base"));
    LeContas(daEmpresa, conta, q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), false);
    // The number must be the row's company's own: a number of another company only would leave
    // the row on the account it had.
    if (daEmpresa.IsEmpty())
        return ErroContabil("Conta inexistente ou não cadastrada para esta empresa!");
    if (daEmpresa.FieldByName(QStringLiteral("FILHOS")).AsInteger() != 0)
        return ErroContabil("A conta não é do último nível !");
    if (daEmpresa.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0)
        return ErroContabil("Conta Contábil informada está desativada!");
    q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(daEmpresa.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value());
    q.FieldByName(QStringLiteral("DESCRICAO_CONTA")).SetValue(daEmpresa.FieldByName(QStringLiteral("DESCRICAO")).Value());
    return std::nullopt;
}

std::optional<Recusa> ContasContabeisFornecedor::Grava()
{
    db::Query& q = Q_ParametroConta;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return std::nullopt;
    if (q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull() || q.FieldByName(QStringLiteral("CONTA")).AsString().trimmed().isEmpty()) {
        q.Cancel();
        return std::nullopt;
    }
    if (std::optional<Recusa> r = Confere())
        return r;
    GravaNaTransacao(entidade_, q);
    return std::nullopt;
}

namespace {

// The active last-level supplier accounts (of one company when empresa is not 0; a whole number,
// never typed text).
QString ContasDeFornecedor(int empresa)
{
    return QStringLiteral(" FROM TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) = 1 AND "
                          "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 "
                          "FROM TORKA_FIS.CONTA_CONTABIL_FORNECEDOR F WHERE F.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)") +
           (empresa != 0 ? QStringLiteral(" AND C.CODIGO_EMPRESA = %1").arg(empresa) : QString());
}

} // namespace

bool ContasContabeisFornecedor::HaContasFornecedor(int empresa)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(" SELECT COUNT(*)") + ContasDeFornecedor(empresa));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

QString ContasContabeisFornecedor::PesquisaEmpresas()
{
    return QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA E WHERE "
                          "EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY 2");
}

int ContasContabeisFornecedor::EmpresaDaLinha() const
{
    return Q_ParametroConta.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
}

QString ContasContabeisFornecedor::PesquisaContas() const
{
    // No company yet lists no account (company -1 owns none).
    const int empresa = EmpresaDaLinha();
    return QStringLiteral("SELECT C.CONTA \"Código\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\"") +
           ContasDeFornecedor(empresa != 0 ? empresa : -1) + QStringLiteral(" ORDER BY 2");
}

void ContasContabeisFornecedor::Exclui()
{
    db::Query& q = Q_ParametroConta;
    if (q.State() == db::DataSetState::Insert) {
        q.Cancel();
        return;
    }
    if (!q.Active() || q.IsEmpty())
        return;
    if (q.State() == db::DataSetState::Edit)
        q.Cancel();
    ExcluiNaTransacao(entidade_, q);
}

} // namespace torka::registry
