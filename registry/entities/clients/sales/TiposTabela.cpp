/*
 * Serves the list of price-table types and the statements that insert, change and delete them. The
 * constructor prepares the query, its write statements and its event handlers, and Abre then runs
 * the list. Flags are kept as numbers but shown as "Sim" or "Não", texts that the SELECT computes
 * for rows read and atualizaTextos computes for rows being inserted or posted. The two rules have
 * to agree, so a flag with a text is named both in the SELECT and in kTextos.
 */
#include "registry/entities/clients/sales/TiposTabela.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"

namespace torka::registry::sales {

namespace {

// The left join keeps types without an approval level; their DESCRICAO_TIPO_ALCADA is null.
const char* const kSqlTipos = R"SQL(SELECT T.ID_TIPO_TABELA, T.DESCRICAO, T.NECESSITA_APROVACAO, T.NECESSITA_PERMISSAO,
       T.ID_TIPO_ALCADA, T.PERMITIR_ALTERAR_PRECO, T.TABELA_CUSTO, T.TABELA_VENDA, T.CAMPANHA_VENDA,
       A.DESCRICAO DESCRICAO_TIPO_ALCADA,
       DECODE(T.NECESSITA_APROVACAO, 0, 'Não', 'Sim') CONFIRMAR,
       DECODE(T.NECESSITA_PERMISSAO, 0, 'Não', 'Sim') PERMISSAO,
       DECODE(T.PERMITIR_ALTERAR_PRECO, 0, 'Não', 'Sim') ALTERACAO,
       DECODE(T.TABELA_CUSTO, 0, 'Não', 'Sim') CUSTO,
       DECODE(T.TABELA_VENDA, 0, 'Não', 'Sim') VENDA
  FROM TORKA_VEN.TIPO_TABELA T
  LEFT JOIN TORKA_GER.TIPO_ALCADA A ON A.ID_TIPO_ALCADA = T.ID_TIPO_ALCADA
 ORDER BY T.ID_TIPO_TABELA)SQL";

// Each display text and the flag it shows.
struct TextoFlag {
    const char* texto;
    const char* flag;
};
// Each text here has to be a column alias of kSqlTipos. CAMPANHA_VENDA has no text there, so it
// has no entry.
constexpr TextoFlag kTextos[] = {{"CONFIRMAR", "NECESSITA_APROVACAO"},
                                 {"PERMISSAO", "NECESSITA_PERMISSAO"},
                                 {"ALTERACAO", "PERMITIR_ALTERAR_PRECO"},
                                 {"CUSTO", "TABELA_CUSTO"},
                                 {"VENDA", "TABELA_VENDA"}};

// A new type's flags.
struct Padrao {
    const char* flag;
    int valor;
};
// Covers all six flags that the insert writes, so a new row starts with none of them null.
constexpr Padrao kPadroes[] = {{"NECESSITA_APROVACAO", 0}, {"NECESSITA_PERMISSAO", 0}, {"TABELA_CUSTO", 0},
                               {"PERMITIR_ALTERAR_PRECO", 1}, {"TABELA_VENDA", 1}, {"CAMPANHA_VENDA", 0}};

// Writes to the current row, so it must be in insert or edit state, as it is in both handlers that
// call this. With TABELA_VENDA at 1, VENDA becomes "Sim"; at 0, "Não".
void atualizaTextos(db::Dataset& d)
{
    for (const TextoFlag& t : kTextos)
        d.FieldByName(QLatin1String(t.texto))
            .SetAsString(d.FieldByName(QLatin1String(t.flag)).AsInteger() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

} // namespace

TiposTabela::TiposTabela()
{
    MainTable.Name = QStringLiteral("MainTable");
    MainTable.SQL().SetText(QString::fromUtf8(kSqlTipos));
    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UpdateSQL1);
    UpdateSQL1.InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG #4751*/ INTO TORKA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, NECESSITA_APROVACAO, NECESSITA_PERMISSAO, "
        "ID_TIPO_ALCADA, PERMITIR_ALTERAR_PRECO, TABELA_CUSTO, TABELA_VENDA, CAMPANHA_VENDA) VALUES (:ID_TIPO_TABELA, "
        ":DESCRICAO, :NECESSITA_APROVACAO, :NECESSITA_PERMISSAO, :ID_TIPO_ALCADA, :PERMITIR_ALTERAR_PRECO, :TABELA_CUSTO, "
        ":TABELA_VENDA, :CAMPANHA_VENDA)"));
    // The OLD_ parameter finds the row by the key it was read with; the key itself is not among
    // the columns changed.
    UpdateSQL1.ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG #4751*/ TORKA_VEN.TIPO_TABELA SET DESCRICAO = :DESCRICAO, NECESSITA_APROVACAO = :NECESSITA_APROVACAO, "
        "NECESSITA_PERMISSAO = :NECESSITA_PERMISSAO, ID_TIPO_ALCADA = :ID_TIPO_ALCADA, PERMITIR_ALTERAR_PRECO = "
        ":PERMITIR_ALTERAR_PRECO, TABELA_CUSTO = :TABELA_CUSTO, TABELA_VENDA = :TABELA_VENDA, CAMPANHA_VENDA = :CAMPANHA_VENDA "
        "WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA"));
    UpdateSQL1.DeleteSQL().SetText(
        QStringLiteral("DELETE /*PRG #4751*/ FROM TORKA_VEN.TIPO_TABELA WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA"));
    // The defaults go in before the texts, which are worked out from them.
    MainTable.AfterInsert = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_TIPO_TABELA")).SetAsFloat(ProximoSequencial(QStringLiteral("torka_ven.sq_tipo_tabela")));
        for (const Padrao& p : kPadroes)
            d.FieldByName(QLatin1String(p.flag)).SetAsInteger(p.valor);
        atualizaTextos(d);
    };
    MainTable.BeforePost = [](db::Dataset& d) { atualizaTextos(d); };
}

void TiposTabela::Abre()
{
    // Closing first makes Open run the query again, so a repeated call reads the table afresh.
    MainTable.Close();
    MainTable.Open();
}

} // namespace torka::registry::sales
