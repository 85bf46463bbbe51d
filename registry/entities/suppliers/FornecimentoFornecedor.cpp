#include "registry/entities/suppliers/FornecimentoFornecedor.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"

#include <QStringList>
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

FornecimentoFornecedor::FornecimentoFornecedor(CadastroEntidade& entidade) : entidade_(entidade)
{
    const QString base = entidade.qryEntidade.DatabaseName();
    qryGrupoFornecedor.Name = QStringLiteral("qryGrupoFornecedor");
    qryGrupoFornecedor.SetDatabaseName(base);
    qryGrupoFornecedor.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT GF.CODIGO_FORNECEDOR, GF.CODIGO_FAMILIA, GF.CODIGO_GRUPO, F.DESCRICAO DESCRICAO_FAMILIA, G.NOME "
        "DESCRICAO_GRUPO FROM TORKA_MAT.GRUPO_FORNECEDOR GF LEFT JOIN TORKA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = "
        "GF.CODIGO_FAMILIA LEFT JOIN TORKA_MAT.GRUPO G ON G.CODIGO_FAMILIA = GF.CODIGO_FAMILIA AND G.CODIGO_GRUPO = "
        "GF.CODIGO_GRUPO WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY GF.CODIGO_FAMILIA, GF.CODIGO_GRUPO"));
    qryFornecimento.Name = QStringLiteral("qryFornecimento");
    qryFornecimento.SetDatabaseName(base);
    qryFornecimento.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " SELECT * FROM TORKA_MAT.V_MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND "
        "CODIGO_FAMILIA_MATERIAL = :CODIGO_FAMILIA AND CODIGO_GRUPO_MATERIAL = :CODIGO_GRUPO ORDER BY CODIGO_MATERIAL"));
    qryFornecimento.SetCachedUpdates(true);
    // Moving in the families shows the materials of the new current one.
    dsGrupoFornecedor.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo)
            AbreMateriais();
    };
}

void FornecimentoFornecedor::Abre(double codigoFornecedor)
{
    fornecedor_ = codigoFornecedor;
    qryGrupoFornecedor.Close();
    qryGrupoFornecedor.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(codigoFornecedor);
    qryGrupoFornecedor.Open();
    AbreMateriais();
}

int FornecimentoFornecedor::Familia() const
{
    return qryGrupoFornecedor.Active() && !qryGrupoFornecedor.IsEmpty()
               ? qryGrupoFornecedor.FieldByName(QStringLiteral("CODIGO_FAMILIA")).AsInteger()
               : -1;
}

int FornecimentoFornecedor::Grupo() const
{
    return qryGrupoFornecedor.Active() && !qryGrupoFornecedor.IsEmpty()
               ? qryGrupoFornecedor.FieldByName(QStringLiteral("CODIGO_GRUPO")).AsInteger()
               : -1;
}

void FornecimentoFornecedor::AbreMateriais()
{
    qryFornecimento.Close();
    qryFornecimento.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor_);
    qryFornecimento.ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(Familia());
    qryFornecimento.ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(Grupo());
    qryFornecimento.Open();
}

void FornecimentoFornecedor::AtualizaGrupos(int fornecedor, int familia, int grupo)
{
    Abre(fornecedor);
    if (!qryGrupoFornecedor.Locate(QStringLiteral("CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                   {Variant(fornecedor), Variant(familia), Variant(grupo)}))
        qryGrupoFornecedor.Last();
}

void FornecimentoFornecedor::AtualizaMateriais(int fornecedor, int material)
{
    AbreMateriais();
    if (!qryFornecimento.Locate(QStringLiteral("CODIGO_FORNECEDOR;CODIGO_MATERIAL"), {Variant(fornecedor), Variant(material)}))
        qryFornecimento.Last();
}

std::optional<QString> FornecimentoFornecedor::PodeExcluirGrupo() const
{
    db::Query q(qryGrupoFornecedor.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM TORKA_MAT.MATERIAL_FORNECEDOR MF JOIN TORKA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL "
        "WHERE MF.CODIGO_FORNECEDOR = :FORNECEDOR AND M.CODIGO_FAMILIA = :FAMILIA AND M.CODIGO_GRUPO = :GRUPO"));
    Parametros(q, static_cast<int>(fornecedor_), Familia(), Grupo());
    q.Open();
    if (!q.IsEmpty())
        return QStringLiteral("É necessario excluir os materiais! ");
    return std::nullopt;
}

void FornecimentoFornecedor::executa(db::Query& q)
{
    entidade_.GaranteTransacao();
    db::Savepoint ponto(entidade_.Base());
    try {
        q.ExecSQL();
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        throw;
    }
}

void FornecimentoFornecedor::ExcluiGrupo()
{
    if (qryGrupoFornecedor.IsEmpty())
        return;
    db::Query q(qryGrupoFornecedor.DatabaseName());
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
        " DELETE FROM TORKA_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR AND CODIGO_FAMILIA = :FAMILIA AND "
        "CODIGO_GRUPO = :GRUPO"));
    Parametros(q, static_cast<int>(fornecedor_), Familia(), Grupo());
    executa(q);
    Abre(fornecedor_);
}

void FornecimentoFornecedor::ExcluiMateriais(const QList<int>& materiais)
{
    if (materiais.isEmpty())
        return;
    QStringList marcas;
    for (int i = 0; i < materiais.size(); ++i)
        marcas << QStringLiteral(":M%1").arg(i);
    db::Query q(qryFornecimento.DatabaseName());
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) + QStringLiteral(
                        " DELETE FROM TORKA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR AND CODIGO_MATERIAL "
                        "IN (%1)").arg(marcas.join(QStringLiteral(", "))));
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(fornecedor_);
    for (int i = 0; i < materiais.size(); ++i)
        q.ParamByName(QStringLiteral("M%1").arg(i)).SetAsInteger(materiais[i]);
    executa(q);
    AbreMateriais();
}

void FornecimentoFornecedor::Pesquisa(db::Query& lista, const QString& coluna, const QString& texto)
{
    if (texto.isEmpty() || !lista.Active() || lista.IsEmpty())
        return;
    lista.Locate(coluna, Variant(texto), db::loCaseInsensitive | db::loPartialKey);
}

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
