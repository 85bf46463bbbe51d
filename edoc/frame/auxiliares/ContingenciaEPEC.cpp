#include "edoc/frame/auxiliares/ContingenciaEPEC.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace torka::edoc {

const char* const kSqlNotasEPEC =
    "SELECT CASE WHEN N.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL, NVL(M.CODIGO, '55') MODELO, N.ESPECIE, N.SERIE, "
    "N.NUMERO_DOCUMENTO, SUBSTR(TORKA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NF'), 1, 100) SITUACAO_NOTA, "
    "TORKA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO) MODO, N.CATEGORIA, E.ID_ENTIDADE ID_ENTIDADE_DEST, "
    "NVL(E.CODIGO_ENTIDADE, N.CODIGO_ENTIDADE) CODIGO_ENTIDADE_DEST, NVL(E.NOME, N.RAZAO_SOCIAL) NOME_DEST, "
    "N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL, "
    "N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'DD/MM/YYYY') CRIACAO, N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, "
    "N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, "
    // The note keeps no gross weight of its own in this database: the column is there, empty.
    "TO_NUMBER(NULL) PESO_BRUTO, N.RAZAO_SOCIAL RAZAO, N.ARQUIVO_NFE, "
    "SUM(CASE WHEN N.SITUACAO IN ('R', 'P') THEN 1 ELSE 0 END) OVER () QTD_ERROS, "
    "SUM(CASE WHEN N.SITUACAO = 'A' THEN 1 ELSE 0 END) OVER () QTD_AUTORIZADOS, COUNT(*) OVER () QTD_TOTAL "
    "FROM TORKA_NFE.NOTA_FISCAL N LEFT JOIN TORKA_FIS.MODELO_DOCUMENTO_EFD M "
    "ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD "
    "LEFT JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.CODIGO_ENTIDADE "
    "WHERE (N.FORMA_EMISSAO = 4 AND N.SITUACAO IN ('P', 'R')) "
    "OR N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = 2) "
    "ORDER BY N.NUMERO_DOCUMENTO";

std::span<const ItensOrigem> TabelaItensOrigem()
{
    static const ItensOrigem kItens[] = {
        {"F", "SELECT SEQUENCIAL_ITEM_SAIDA FROM TORKA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"},
        {"A", "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM TORKA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"},
        {"ES", "SELECT SEQUENCIAL_ITEM_ENTRADA FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"},
        {"FEA", "SELECT ID_ITEM_ESPECIE_NOTA FROM TORKA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"},
        {"FE", "SELECT ID_ITEM_ESPECIE_NOTA FROM TORKA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"},
        {"FEM", "SELECT ID_ITEM_DESCRICAO_NOTA FROM TORKA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"},
        {"FE", "SELECT ID_ITEM_DESCRICAO_NOTA FROM TORKA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"},
        {"DS", "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM I, TORKA_VEN.DEVOLUCAO_CLIENTE_NOTA N, "
               "TORKA_VEN.DEVOLUCAO_CLIENTE D WHERE I.ID_DEVOLUCAO_CLIENTE_NOTA = N.ID_DEVOLUCAO_CLIENTE_NOTA AND "
               "N.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE AND D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"},
        {"DE", "SELECT I.ID_ITEM_NOTA_DEVOLUCAO FROM TORKA_PEC.ITEM_NOTA_DEVOLUCAO I, TORKA_MAT.ENTRADA_NOTA_DEVOLUCAO E, "
               "TORKA_MAT.NOTA_DEVOLUCAO D WHERE I.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO AND "
               "I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND E.ID_NOTA_DEVOLUCAO = D.ID_NOTA_DEVOLUCAO AND "
               "D.SEQUENCIAL_NOTA_SAIDA = :NOTA"},
    };
    return kItens;
}

namespace {

void Executa(const QString& sql, const std::function<void(db::Query&)>& parametros = {})
{
    db::Query q;
    q.SQL().SetText(sql);
    if (parametros)
        parametros(q);
    q.ExecSQL();
}

void ReplicacaoDesligada()
{
    Executa(QStringLiteral("BEGIN torka.pkg_rpl.disable_replication_mode; END;"));
}

} // namespace

void RegeneraNFe(double id)
{
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    base->StartTransaction();
    try {
        Executa(QStringLiteral("BEGIN torka.pkg_rpl.enable_replication_mode; END;"));
        db::Query nota;
        nota.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA, ORIGEM FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = "
                                          ":p_id_nota_fiscal"));
        nota.ParamByName(QStringLiteral("p_id_nota_fiscal")).SetAsFloat(id);
        nota.Open();
        if (!nota.Eof()) {
            const double sequencial = nota.Fields(0).AsFloat();
            const QString origem = nota.Fields(1).AsString();
            nota.Close();
            Executa(QStringLiteral("BEGIN torka_nfe.pkg_nota_fiscal.gerar_nfe(:SEQUENCIAL, :ORIGEM, 1); END;"), [&](db::Query& q) {
                q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencial);
                q.ParamByName(QStringLiteral("ORIGEM")).SetAsString(origem);
            });
            for (const ItensOrigem& i : TabelaItensOrigem()) {
                if (origem != QLatin1String(i.origem))
                    continue;
                db::Query itens;
                itens.SQL().SetText(QString::fromLatin1(i.sql));
                itens.ParamByName(QStringLiteral("NOTA")).SetAsFloat(sequencial);
                itens.Open();
                std::vector<double> chaves;
                for (; !itens.Eof(); itens.Next())
                    chaves.push_back(itens.Fields(0).AsFloat());
                itens.Close();
                for (double chave : chaves)
                    Executa(QStringLiteral("BEGIN torka_nfe.pkg_item_nota.gerar_item_nfe(:ITEM, :ORIGEM, 1); END;"),
                            [&](db::Query& q) {
                                q.ParamByName(QStringLiteral("ITEM")).SetAsFloat(chave);
                                q.ParamByName(QStringLiteral("ORIGEM")).SetAsString(origem);
                            });
            }
        }
        base->Commit();
    } catch (...) {
        if (base->InTransaction())
            base->Rollback();
        ReplicacaoDesligada();
        throw;
    }
    ReplicacaoDesligada();
}

} // namespace torka::edoc
