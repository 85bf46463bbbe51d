#include "registry/entities/suppliers/FornecimentoFornecedor.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"

namespace torka::registry {

namespace {

void Parametros(db::Query& q, int fornecedor, int familia, int grupo)
{
    if (q.Params().FindParam(QStringLiteral("FORNECEDOR")))
        q.ParamByName(QStringLiteral("FORNECEDOR")).SetAsInteger(fornecedor);
    q.ParamByName(QStringLiteral("FAMILIA")).SetAsInteger(familia);
    q.ParamByName(QStringLiteral("GRUPO")).SetAsInteger(grupo);
}

// The family and group's materials the supplier does not deliver yet, by code.
void LeNaoFornecidos(db::Query& q, int fornecedor, int familia, int grupo)
{
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT M.NOME_MATERIAL, M.CODIGO_MATERIAL, M.UNIDADE_MEDIDA FROM TORKA_MAT.MATERIAL M WHERE M.CODIGO_FAMILIA = "
        ":FAMILIA AND M.CODIGO_GRUPO = :GRUPO AND NOT EXISTS (SELECT 1 FROM TORKA_MAT.MATERIAL_FORNECEDOR MF WHERE "
        "MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = :FORNECEDOR) ORDER BY M.CODIGO_MATERIAL"));
    Parametros(q, fornecedor, familia, grupo);
    q.Open();
}

} // namespace

FornecimentoFornecedor::FornecimentoFornecedor(CadastroEntidade& entidade) : entidade_(entidade) {}

AdicaoMateriais FornecimentoFornecedor::PreparaAdicaoTodos(int codigoFornecedor, int familia, int grupo) const
{
    db::Query nomes(QStringLiteral("Data_Base"));
    nomes.SQL().SetText(QStringLiteral(
        "SELECT (SELECT DESCRICAO FROM TORKA_MAT.FAMILIA WHERE CODIGO_FAMILIA = :FAMILIA), (SELECT NOME FROM TORKA_MAT.GRUPO "
        "WHERE CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO), (SELECT COUNT(*) FROM TORKA_MAT.MATERIAL WHERE "
        "CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO) FROM DUAL"));
    Parametros(nomes, codigoFornecedor, familia, grupo);
    nomes.Open();
    const QString nomeFamilia = nomes.Fields(0).AsString();
    const QString nomeGrupo = nomes.Fields(1).AsString();
    AdicaoMateriais r;
    if (nomes.Fields(2).AsInteger() == 0) {
        r.erro = QStringLiteral("Não existe materiais cadastrados pertencentes a família ") + nomeFamilia
                 + QStringLiteral(" e grupo ") + nomeGrupo;
        return r;
    }
    db::Query q(QStringLiteral("Data_Base"));
    LeNaoFornecidos(q, codigoFornecedor, familia, grupo);
    r.materiais = q.RecordCount();
    if (r.materiais == 0) {
        r.erro = QStringLiteral("Todos os materiais desta família/grupo já foram adicionados");
        return r;
    }
    r.pergunta = QStringLiteral("Deseja incluir todos os materiais pertencentes a família ") + nomeFamilia
                 + QStringLiteral(" e grupo ") + nomeGrupo + QStringLiteral(" ?");
    return r;
}

int FornecimentoFornecedor::AdicionaTodos(int codigoFornecedor, int familia, int grupo)
{
    db::Query q(QStringLiteral("Data_Base"));
    LeNaoFornecidos(q, codigoFornecedor, familia, grupo);
    entidade_.GaranteTransacao();
    db::Savepoint ponto(entidade_.Base());
    int n = 0;
    try {
        for (; !q.Eof(); q.Next(), ++n) {
            db::Query insere(QStringLiteral("Data_Base"));
            insere.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
                " INSERT INTO TORKA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
                "CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) VALUES (:SEQUENCIAL, :FORNECEDOR, "
                ":MATERIAL, :UNIDADE, :CODIGO)"));
            insere.ParamByName(QStringLiteral("SEQUENCIAL"))
                .SetAsInteger(static_cast<int>(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_MATERIAL_FORNECEDOR"))));
            insere.ParamByName(QStringLiteral("FORNECEDOR")).SetAsInteger(codigoFornecedor);
            insere.ParamByName(QStringLiteral("MATERIAL")).SetValue(q.FieldByName(QStringLiteral("CODIGO_MATERIAL")).Value());
            insere.ParamByName(QStringLiteral("UNIDADE")).SetValue(q.FieldByName(QStringLiteral("UNIDADE_MEDIDA")).Value());
            insere.ParamByName(QStringLiteral("CODIGO")).SetAsString(q.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsString());
            insere.ExecSQL();
        }
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        throw;
    }
    return n;
}

} // namespace torka::registry
