/*
 * Keeps the assignment lists of an agent from one description table: a row of kListas names the
 * link table, its key, sequence and SQL, and ListaRepresentante derives its statements from it. A
 * single link is added through Novo, a chosen value, SaidaCodigo and Grava, with antesGravar as
 * the last check before the post; AdicionaTodas inserts in bulk with one statement. Adding and
 * removing first have the agent saved, and on success mark him as changed and reopen the list.
 * ListasRepresentante owns the lists and hands the sector at its cursor to the regions list, which
 * is reopened with it.
 */
#include "registry/entities/representatives/ListasRepresentante.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/representatives/CadastroRepresentante.h"
#include "registry/entities/representatives/RegrasAgente.h"
#include "registry/entities/GravacaoNaTransacao.h"

namespace torka::registry {

namespace {

// Every link row of the agent: "NOT EXISTS" of the list's table for the source alias S.
#define NAO_VINCULADO(tabela, coluna)                                                                                   \
    "NOT EXISTS (SELECT 1 FROM " tabela " L WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L." coluna        \
    " = S." coluna ")"

// The removal question shared by the lists; Equipe is the one with its own wording.
const char* const kExcluir = "Deseja excluir registro?";

// The rows must stand in the order of the Lista values, because DescricaoDaLista uses the value as
// index. The selection may return joined columns for display, but only the key, the agent and the
// listed columns are written. Linhas shows why the stored and the chosen column are separate: the
// user picks a CODIGO_LINHA, while the link stores SEQUENCIAL_LINHA. An empty text switches a
// function off: Numeracao has no chosen column, so AdicionaEscolhido returns false, and Numeracao,
// Equipe and Suplentes have no source table, so AdicionaTodas returns 0.
const DescricaoLista kListas[kQuantidadeListas] = {
    {Lista::Categorias, "TORKA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "ID_CATEGORIA_PEDIDO_REPRESENT",
     "TORKA_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO",
     "SEQUENCIAL_CATEGORIA_PEDIDO,\"DEFAULT\"",
     "SELECT L.ID_CATEGORIA_PEDIDO_REPRESENT, L.CODIGO_REPRESENTANTE, L.SEQUENCIAL_CATEGORIA_PEDIDO, L.\"DEFAULT\", "
     "C.DESCRICAO, DECODE(L.\"DEFAULT\", 1, 'Sim', NULL) DESCRICAO_DEFAULT FROM TORKA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L "
     "LEFT JOIN TORKA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = L.SEQUENCIAL_CATEGORIA_PEDIDO WHERE "
     "L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.DESCRICAO",
     "SELECT /*PRG #7832*/ S.SEQUENCIAL_CATEGORIA_PEDIDO, S.DESCRICAO FROM TORKA_VEN.CATEGORIA_PEDIDO S WHERE S.ATIVA = 1 "
     "AND " NAO_VINCULADO("TORKA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO"),
     1, "TORKA_VEN.CATEGORIA_PEDIDO", "S.ATIVA = 1", "", "Confirma a inclusão de todas as categorias?", kExcluir},
    {Lista::Linhas, "TORKA_VEN.LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA_REPRESENTANTE", "TORKA_VEN.SQ_LINHA_REPRESENTANTE",
     "SEQUENCIAL_LINHA", "CODIGO_LINHA", "SEQUENCIAL_LINHA,DESCONTO,ACRESCIMO,PRINCIPAL",
     "SELECT L.SEQUENCIAL_LINHA_REPRESENTANTE, L.CODIGO_REPRESENTANTE, L.SEQUENCIAL_LINHA, L.DESCONTO, L.ACRESCIMO, "
     "NVL(L.PRINCIPAL, 0) PRINCIPAL, LI.CODIGO_LINHA, LI.SIGLA, LI.DESCRICAO DESCRICAO_LINHA, DECODE(L.PRINCIPAL, 1, "
     "'Sim', 'Não') AGENTE_PRINCIPAL, NVL((SELECT MAX(V.VALOR) FROM TORKA_VEN.VERBA_LINHA V WHERE V.CODIGO_REPRESENTANTE "
     "= L.CODIGO_REPRESENTANTE AND V.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA), 0) VALOR FROM TORKA_VEN.LINHA_REPRESENTANTE L "
     "LEFT JOIN TORKA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA WHERE L.CODIGO_REPRESENTANTE = "
     ":CODIGO_REPRESENTANTE ORDER BY LI.DESCRICAO",
     "SELECT S.DESCRICAO, S.CODIGO_LINHA, S.SIGLA, S.SEQUENCIAL_LINHA FROM TORKA_VEN.LINHA S WHERE "
     NAO_VINCULADO("TORKA_VEN.LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA"),
     2, "TORKA_VEN.LINHA", "", "DESCONTO=0,ACRESCIMO=0", "Confirma a inclusão de todas as linhas?", kExcluir},
    {Lista::TabelasPreco, "TORKA_VEN.TABELA_PRECO_REPRESENTANTE", "ID_TABELA_PRECO_REPRESENTANTE",
     "TORKA_VEN.SQ_TABELA_PRECO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO",
     "SEQUENCIAL_TABELA_PRECO",
     "SELECT L.ID_TABELA_PRECO_REPRESENTANTE, L.CODIGO_REPRESENTANTE, L.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, "
     "T.DESCRICAO, T.TIPO_PRECO FROM TORKA_VEN.TABELA_PRECO_REPRESENTANTE L LEFT JOIN TORKA_VEN.TABELA_PRECO T ON "
     "T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY "
     "T.NUMERO_TABELA",
     "SELECT S.DESCRICAO, S.NUMERO_TABELA, S.SEQUENCIAL_TABELA_PRECO FROM TORKA_VEN.TABELA_PRECO S WHERE NVL(S.CANCELADO, "
     "0) <> 1 AND " NAO_VINCULADO("TORKA_VEN.TABELA_PRECO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO"),
     3, "TORKA_VEN.TABELA_PRECO", "NVL(S.CANCELADO, 0) <> 1", "", "Confirma a inclusão de todas as tabelas de preço?",
     kExcluir},
    {Lista::CondicoesPagamento, "TORKA_VEN.CONDICAO_PAGAMENTO_REPRES", "ID_CONDICAO_PAGAMENTO_REPRES",
     "TORKA_VEN.SQ_CONDICAO_PAGAMENTO_REPRES", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
     "SEQUENCIAL_CONDICAO_PAGAMENTO",
     "SELECT L.ID_CONDICAO_PAGAMENTO_REPRES, L.CODIGO_REPRESENTANTE, L.SEQUENCIAL_CONDICAO_PAGAMENTO, "
     "C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO, (SELECT COUNT(*) FROM TORKA_VEN.CONDICAO_PAGAMENTO C2 LEFT JOIN "
     "TORKA_VEN.PARCELA_CONDICAO P ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = C2.SEQUENCIAL_CONDICAO_PAGAMENTO WHERE "
     "C2.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO) QTD_PARCELAS FROM "
     "TORKA_VEN.CONDICAO_PAGAMENTO_REPRES L LEFT JOIN TORKA_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = "
     "L.SEQUENCIAL_CONDICAO_PAGAMENTO WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY "
     "C.CODIGO_CONDICAO_PAGAMENTO",
     "SELECT S.CODIGO_CONDICAO_PAGAMENTO, S.DESCRICAO FROM TORKA_VEN.CONDICAO_PAGAMENTO S WHERE "
     NAO_VINCULADO("TORKA_VEN.CONDICAO_PAGAMENTO_REPRES", "SEQUENCIAL_CONDICAO_PAGAMENTO"),
     1, "TORKA_VEN.CONDICAO_PAGAMENTO", "", "", "Confirma a inclusão de todas as condições de pagamento?", kExcluir},
    {Lista::Regioes, "TORKA_FIN.REGIAO_REPRESENTANTE", "SEQUENCIAL_REGIAO_REPRESENTANT", "TORKA_FIN.SQ_REGIAO_REPRESENTANTE",
     "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA",
     "SELECT V.SEQUENCIAL_REGIAO_REPRESENTANT, V.SEQUENCIAL_REGIAO_VENDA, V.CODIGO_REPRESENTANTE, V.SEQUENCIAL_SETOR_VENDA, "
     "V.NOME_SETOR, V.NOME_REGIAO FROM TORKA_VEN.V_REGIAO_REPRESENTANTE V WHERE V.CODIGO_REPRESENTANTE = "
     ":CODIGO_REPRESENTANTE AND NVL(V.SEQUENCIAL_SETOR_VENDA, 0) = NVL(:SETOR, 0) ORDER BY V.NOME_REGIAO",
     "SELECT S.NOME, S.SEQUENCIAL_REGIAO_VENDA FROM TORKA_FIN.REGIAO_VENDA S WHERE NVL(S.SEQUENCIAL_SETOR_VENDA, 0) = "
     "NVL(:SETOR, 0) AND " NAO_VINCULADO("TORKA_FIN.REGIAO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA"),
     2, "TORKA_FIN.REGIAO_VENDA", "", "", "Confirma a inclusão de todas as regiões de venda?", kExcluir},
    {Lista::Especies, "TORKA_FIN.ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA_REPRES", "TORKA_FIN.SQ_ESPECIE_COBRANCA_REPRES",
     "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA,PEDIDO_MINIMO",
     "SELECT L.ID_ESPECIE_COBRANCA_REPRES, L.CODIGO_REPRESENTANTE, L.ID_ESPECIE_COBRANCA, L.PEDIDO_MINIMO, E.DESCRICAO, "
     "DECODE(E.TIPO, 'CO', 'COBRANÇA', 'CA', 'CARTEIRA', 'CH', 'CHEQUE PRÉ', 'A VISTA') TIPO FROM "
     "TORKA_FIN.ESPECIE_COBRANCA_REPRES L LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = "
     "L.ID_ESPECIE_COBRANCA WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY L.ID_ESPECIE_COBRANCA",
     "SELECT S.ID_ESPECIE_COBRANCA, S.DESCRICAO, S.TIPO FROM TORKA_FIN.ESPECIE_COBRANCA S WHERE "
     NAO_VINCULADO("TORKA_FIN.ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA"),
     1, "TORKA_FIN.ESPECIE_COBRANCA", "", "PEDIDO_MINIMO=1", "Confirma a inclusão de todas as espécies de pagamento?",
     kExcluir},
    {Lista::Cotas, "TORKA_VEN.COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA_REPRESENTANTE", "TORKA_VEN.SQ_COTA_VENDA_REPRESENTANTE",
     "ID_COTA_VENDA", "ID_COTA_VENDA", "ID_COTA_VENDA",
     "SELECT L.ID_COTA_VENDA_REPRESENTANTE, L.CODIGO_REPRESENTANTE, L.ID_COTA_VENDA, C.CODIGO_COTA, C.ESPECIE, "
     "C.DESCRICAO, DECODE(C.ESPECIE, 'QT', 'Quantidade Vendida', 'Valor Vendido') DESCRICAO_ESPECIE, "
     "DECODE(C.VOLUME_GERAL, 0, 'Não', 'Sim') DESCRICAO_VOLUME_GERAL FROM TORKA_VEN.COTA_VENDA_REPRESENTANTE L LEFT JOIN "
     "TORKA_VEN.COTA_VENDA C ON C.ID_COTA_VENDA = L.ID_COTA_VENDA WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
     "ORDER BY C.CODIGO_COTA",
     "SELECT S.CODIGO_COTA, S.DESCRICAO, S.ID_COTA_VENDA FROM TORKA_VEN.COTA_VENDA S WHERE "
     NAO_VINCULADO("TORKA_VEN.COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA"),
     3, "TORKA_VEN.COTA_VENDA", "", "", "Confirma a inclusão de todas as cotas?", kExcluir},
    {Lista::Numeracao, "TORKA_VEN.PEDIDO_CONTROLE_NUMERO", "ID_PEDIDO_CONTROLE_NUMERO", "TORKA_VEN.SQ_PEDIDO_CONTROLE_NUMERO",
     "", "", "SEQUENCIAL_GRUPO,VALOR_LIMITE,ULTIMO_PEDIDO",
     "SELECT L.ID_PEDIDO_CONTROLE_NUMERO, L.CODIGO_REPRESENTANTE, L.SEQUENCIAL_GRUPO, L.VALOR_LIMITE, L.ULTIMO_PEDIDO FROM "
     "TORKA_VEN.PEDIDO_CONTROLE_NUMERO L WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
     "", 0, "", "", "", "", kExcluir},
    {Lista::Equipe, "TORKA_FIN.AGENTE_VENDEDOR", "ID_AGENTE_VENDEDOR", "TORKA_FIN.SQ_AGENTE_VENDEDOR", "CODIGO_VENDEDOR",
     "CODIGO_VENDEDOR", "CODIGO_VENDEDOR",
     "SELECT L.ID_AGENTE_VENDEDOR, L.CODIGO_REPRESENTANTE, L.CODIGO_VENDEDOR, R.NOME_FANTASIA NOME_VENDEDOR, "
     "R.CODIGO_GERENTE FROM TORKA_FIN.AGENTE_VENDEDOR L LEFT JOIN TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
     "L.CODIGO_VENDEDOR WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY R.NOME_FANTASIA",
     "SELECT S.NOME_FANTASIA, S.CODIGO_REPRESENTANTE, S.CGC_CPF FROM TORKA_FIN.REPRESENTANTE S WHERE NOT EXISTS (SELECT 1 "
     "FROM TORKA_FIN.AGENTE_VENDEDOR L WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.CODIGO_VENDEDOR = "
     "S.CODIGO_REPRESENTANTE)",
     2, "", "", "", "", "Deseja excluir este registro?"},
    {Lista::Suplentes, "TORKA_FIN.SUPLENTE", "ID_SUPLENTE", "TORKA_FIN.SQ_SUPLENTE", "CODIGO_SUPLENTE", "CODIGO_SUPLENTE",
     "CODIGO_SUPLENTE,DATA_INICIAL,DATA_FINAL",
     "SELECT L.ID_SUPLENTE, L.CODIGO_REPRESENTANTE, L.CODIGO_SUPLENTE, TRUNC(L.DATA_INICIAL) DATA_INICIAL, "
     "TRUNC(L.DATA_FINAL) DATA_FINAL, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL FROM TORKA_FIN.SUPLENTE L LEFT JOIN "
     "TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_SUPLENTE WHERE L.CODIGO_REPRESENTANTE = "
     ":CODIGO_REPRESENTANTE ORDER BY L.DATA_INICIAL",
     "SELECT S.CODIGO_REPRESENTANTE, S.RAZAO_SOCIAL FROM TORKA_FIN.REPRESENTANTE S WHERE S.TIPO_AGENTE = 'P' AND NOT "
     "EXISTS (SELECT 1 FROM TORKA_FIN.SUPLENTE L WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND "
     "L.CODIGO_SUPLENTE = S.CODIGO_REPRESENTANTE)",
     1, "", "", "", "", kExcluir},
};
#undef NAO_VINCULADO

// The written columns with the key first, then the agent, then the list's own. TabelasPreco gives
// ID_TABELA_PRECO_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO. A description
// needs at least one column of its own: splitting an empty text yields one empty name, which would
// end up in the SQL.
QStringList Colunas(const DescricaoLista& d)
{
    QStringList c{QLatin1String(d.chave), QStringLiteral("CODIGO_REPRESENTANTE")};
    for (const QString& col : QString::fromLatin1(d.colunas).split(u','))
        c << col;
    return c;
}

// The parameter of a column ("DEFAULT" quoted as a column, its name plain as a parameter).
QString Parametro(QString coluna) { return u':' + coluna.remove(u'"'); }

} // namespace

// The index is not checked, so lista must be a value that has its row in the table.
const DescricaoLista& DescricaoDaLista(Lista lista) { return kListas[static_cast<int>(lista)]; }

// Prepares the selection and the three update statements but opens nothing; Abre does that once
// the agent's code is known. The record events capture this, so the object must stay at its
// address while the query lives; ListasRepresentante therefore holds each list through a pointer.
ListaRepresentante::ListaRepresentante(CadastroRepresentante& a, Lista lista)
    : descricao(DescricaoDaLista(lista)), agente(a), confirma(ConfirmaPorDialogo)
{
    const DescricaoLista& d = descricao;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("/* PRG #4379 */ ") + QLatin1String(d.selecao));
    // The selections join other tables or read a view, so edits are cached and written by the
    // statements of upd, which touch the link table alone.
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&upd);
    const QStringList colunas = Colunas(d);
    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        valores << Parametro(c);
        // The key is left out of the SET part; it only identifies the row in the WHERE.
        if (c != QLatin1String(d.chave))
            atribuicoes << c + QStringLiteral(" = ") + Parametro(c);
    }
    const QString tabela = QLatin1String(d.tabela), chave = QLatin1String(d.chave);
    upd.InsertSQL().SetText(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), valores.join(u',')));
    // For TabelasPreco this becomes UPDATE TORKA_VEN.TABELA_PRECO_REPRESENTANTE SET
    // CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,SEQUENCIAL_TABELA_PRECO =
    // :SEQUENCIAL_TABELA_PRECO WHERE ID_TABELA_PRECO_REPRESENTANTE =
    // :OLD_ID_TABELA_PRECO_REPRESENTANTE. The column names must match field names of the
    // selection, since the parameters are named after them.
    upd.ModifySQL().SetText(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3").arg(tabela, atribuicoes.join(u','), chave));
    upd.DeleteSQL().SetText(QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(tabela, chave));
    query.OnNewRecord = [this](db::Dataset&) { aoNovo(); };
    query.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

// Closes and reopens the list for the agent's present code, so rows written by direct SQL and the
// joined names are read afresh. The cursor position is not restored.
void ListaRepresentante::Abre()
{
    query.Close();
    query.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente.Codigo()));
    // Only the regions selection has a SETOR parameter. A null setor matches the regions without a
    // sector, as both sides of the comparison are turned into 0.
    if (descricao.lista == Lista::Regioes)
        query.ParamByName(QStringLiteral("SETOR")).SetValue(setor);
    query.Open();
}

// Fills a row just appended. The key is drawn from the sequence here, before the post, because
// existeOutro needs it to leave the row itself out. A number drawn for a row that is later
// cancelled leaves a gap in the keys.
void ListaRepresentante::aoNovo()
{
    query.FieldByName(QLatin1String(descricao.chave)).SetValue(Variant(ProximoSequencial(QLatin1String(descricao.sequencia))));
    query.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente.Codigo()));
    // PRINCIPAL starts at 0 like the value read through NVL; antesGravar turns it into null before
    // it is written.
    if (descricao.lista == Lista::Linhas)
        for (const char* c : {"PRINCIPAL", "DESCONTO", "ACRESCIMO"})
            query.FieldByName(QLatin1String(c)).SetValue(Variant(0));
    else if (descricao.lista == Lista::Categorias)
        query.FieldByName(QStringLiteral("DEFAULT")).SetValue(Variant(0));
    else if (descricao.lista == Lista::Regioes)
        query.FieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA")).SetValue(setor);
}

// Looks for another link of the same agent with the value the current row holds in coluna. The
// row's own key is excluded, so saving an unchanged row is no duplicate. A null value finds
// nothing, because an SQL comparison with null is never true. The search reads the table, so it
// does not see rows still held in the cache.
bool ListaRepresentante::existeOutro(const QString& coluna) const
{
    const QString chave = QLatin1String(descricao.chave);
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM %1 WHERE CODIGO_REPRESENTANTE = :CODIGO AND %2 = :VALOR AND %3 <> :CHAVE")
                        .arg(QLatin1String(descricao.tabela), coluna, chave));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(agente.Codigo()));
    q.ParamByName(QStringLiteral("VALOR")).SetValue(query.FieldByName(coluna).Value());
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(query.FieldByName(chave).Value());
    q.Open();
    return !q.IsEmpty();
}

// Runs before each post of the list's query. A refusal leaves by EAbort, which stops the post and
// which Grava turns into false; any other exception passes through Grava to its caller.
void ListaRepresentante::antesGravar()
{
    const bool novo = query.State() == db::DataSetState::Insert;
    // True for a new row whatever the value; for an existing one the texts of the new and the old
    // value are compared. An edit that leaves the code alone thus skips the lookup.
    const auto mudou = [&](const char* c) {
        const db::Field& f = query.FieldByName(QLatin1String(c));
        return novo || f.AsString() != f.OldValue().AsString();
    };
    // The message goes to the user before the throw, because EAbort carries none and Grava only
    // reports false.
    const auto recusa = [this](const char* mensagem) {
        agente.mostra(Recusa{QString::fromUtf8(mensagem), TipoMensagem::Informacao, {}});
        throw EAbort();
    };
    switch (descricao.lista) {
    case Lista::Categorias:
        // No text is shown at this point when the category is refused; the post is just aborted.
        if (mudou("SEQUENCIAL_CATEGORIA_PEDIDO") &&
            !VerificaCategoriaPedido(query.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).AsFloat()))
            throw EAbort();
        // DESCRICAO_DEFAULT is computed by the selection and never written, so it is set by hand
        // to keep the grid in step until the list is reopened: 1 gives "Sim", anything else null.
        query.FieldByName(QStringLiteral("DESCRICAO_DEFAULT"))
            .SetValue(query.FieldByName(QStringLiteral("DEFAULT")).AsInteger() == 1 ? Variant(QStringLiteral("Sim")) : Variant());
        break;
    case Lista::Linhas:
        // Only 1 is stored for a principal line; 0 and other values become null, which the
        // selection reads back as 0.
        if (query.FieldByName(QStringLiteral("PRINCIPAL")).AsInteger() != 1)
            query.FieldByName(QStringLiteral("PRINCIPAL")).Clear();
        if (mudou("SEQUENCIAL_LINHA") && existeOutro(QStringLiteral("SEQUENCIAL_LINHA")))
            recusa("Linha já cadastrada!");
        break;
    case Lista::Regioes:
        // Unlike the lines and payment kinds, the region is checked at every post, changed or not.
        if (existeOutro(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")))
            recusa("Região de venda já cadastrada!");
        break;
    case Lista::Especies:
        if (mudou("ID_ESPECIE_COBRANCA") && existeOutro(QStringLiteral("ID_ESPECIE_COBRANCA")))
            recusa("Espécie pagamento já cadastrada!");
        break;
    default:
        break;
    }
}

// Saves a pending agent first, as the link needs his code, then appends a row that aoNovo fills.
// On true the query is left in insert state, and the caller must finish with Grava or cancel the
// row.
bool ListaRepresentante::Novo()
{
    if (!agente.SalvaAntes())
        return false;
    // An agent has at most one numbering row. The list is reopened first so that the test sees the
    // table and not an outdated grid.
    if (descricao.lista == Lista::Numeracao) {
        Abre();
        if (!query.IsEmpty())
            return false;
    }
    query.Append();
    return true;
}

// Writes the pending row inside the entity editor's transaction. On success the agent counts as
// changed and the list is reopened, which brings the joined names and the sort order. On false
// neither happens, and the caller decides about the row, as AdicionaEscolhido does by cancelling
// it.
bool ListaRepresentante::Grava()
{
    try {
        GravaNaTransacao(agente.entidade, query);
    } catch (const EAbort&) {
        return false;
    }
    agente.alterado = true;
    Abre();
    return true;
}

// Adds the value picked in a search as a new link. Each failure after Novo cancels the appended
// row, so no half-filled record is left behind. A null value and a list without a chosen column
// are refused before the agent is saved.
bool ListaRepresentante::AdicionaEscolhido(const Variant& valor)
{
    if (valor.isNull() || !*descricao.escolhido)
        return false;
    if (!Novo())
        return false;
    query.FieldByName(QLatin1String(descricao.escolhido)).SetValue(valor);
    // Must run before Grava: for Linhas and CondicoesPagamento the chosen code is not the stored
    // column, and this call fills the stored one. For TabelasPreco, Cotas and Equipe it does
    // nothing, and the names appear when the list is reopened.
    if (auto r = SaidaCodigo(QLatin1String(descricao.escolhido))) {
        agente.mostra(*r);
        query.Cancel();
        return false;
    }
    if (Grava())
        return true;
    query.Cancel();
    return false;
}

// Removes the current link after the question; false means that nothing was removed, be it for an
// empty list, an agent not saved, a "no" or a row no longer found.
bool ListaRepresentante::Exclui()
{
    if (!query.Active() || query.IsEmpty())
        return false;
    // The key is kept before the agent is saved, so that Locate can return to the row the user
    // chose even if saving has reopened the list or moved its cursor.
    const Variant chave = query.FieldByName(QLatin1String(descricao.chave)).Value();
    if (!agente.SalvaAntes())
        return false;
    if (!confirma(QString::fromUtf8(descricao.perguntaExclusao)))
        return false;
    if (!query.Locate(QLatin1String(descricao.chave), chave))
        return false;
    ExcluiNaTransacao(agente.entidade, query);
    agente.alterado = true;
    // Region removals are also noted on the agent, apart from the general change flag.
    if (descricao.lista == Lista::Regioes)
        agente.excluiuRegiao = true;
    Abre();
    return true;
}

// Links every source row the agent does not have yet, in one INSERT ... SELECT, and returns how
// many were added. The rows bypass the query, so aoNovo and antesGravar do not run: the key comes
// from NEXTVAL, fixed values from the description, and NOT EXISTS keeps duplicates out. For
// Regioes the source is not limited to the sector shown.
int ListaRepresentante::AdicionaTodas()
{
    const DescricaoLista& d = descricao;
    if (!*d.fonte)
        return 0;
    if (!agente.SalvaAntes() || !confirma(QString::fromUtf8(d.pergunta)))
        return 0;
    QStringList colunas{QLatin1String(d.chave), QStringLiteral("CODIGO_REPRESENTANTE"), QLatin1String(d.origem)};
    QStringList valores{QLatin1String(d.sequencia) + QStringLiteral(".NEXTVAL"), QStringLiteral(":CODIGO_REPRESENTANTE"),
                        QStringLiteral("S.") + QLatin1String(d.origem)};
    // Each part is column=value, pasted into the SQL as it stands. "DESCONTO=0,ACRESCIMO=0" adds
    // the columns DESCONTO and ACRESCIMO and the values 0 and 0; both lists must grow together to
    // stay aligned. An empty text adds nothing, thanks to SkipEmptyParts.
    for (const QString& par : QString::fromLatin1(d.constantes).split(u',', Qt::SkipEmptyParts)) {
        colunas << par.section(u'=', 0, 0);
        valores << par.section(u'=', 1);
    }
    // The outer table carries the alias S, which the description's own filter also uses. For
    // Linhas the test ends in L.SEQUENCIAL_LINHA = S.SEQUENCIAL_LINHA.
    QString filtro = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 L WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND "
                                    "L.%2 = S.%2)")
                         .arg(QLatin1String(d.tabela), QLatin1String(d.origem));
    if (*d.filtro)
        filtro += QStringLiteral(" AND ") + QLatin1String(d.filtro);
    // The transaction must be open before the insert, so that the new links are kept or undone
    // together with the entity editor's other changes.
    agente.entidade.GaranteTransacao();
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 S WHERE %5")
                        .arg(QLatin1String(d.tabela), colunas.join(u','), valores.join(u','), QLatin1String(d.fonte), filtro));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente.Codigo()));
    q.ExecSQL();
    agente.alterado = true;
    Abre();
    // The count belongs to q, a query apart from the list's own, so reopening the list does not
    // disturb it.
    return static_cast<int>(q.RowsAffected());
}

// Checks the code entered in campo and fills the columns that depend on it. It neither shows a
// message nor throws: a refusal is returned with the field it concerns, for the caller to display,
// and nullopt means accepted. The query must be in insert or edit state, as fields are set.
std::optional<Recusa> ListaRepresentante::SaidaCodigo(const QString& campo)
{
    db::Field& codigo = query.FieldByName(campo);
    // Reads one column of the row whose key equals the code entered; the cases below take a null
    // result as not found.
    const auto nome = [&](const char* tabela, const char* coluna, const char* chave, const char* filtro = "") {
        return RetornaCampo(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave), QLatin1String(filtro),
                            codigo.Value());
    };
    const auto poe = [this](const char* c, const Variant& v) { query.FieldByName(QLatin1String(c)).SetValue(v); };
    switch (descricao.lista) {
    case Lista::Categorias:
        // The category is never refused here; a null code just empties the name, and antesGravar
        // decides about the category itself.
        poe("DESCRICAO", codigo.IsNull() ? Variant() : nome("TORKA_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                                                             "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1"));
        break;
    case Lista::Linhas: {
        // An empty code is accepted and leaves the line and its description as they were.
        if (codigo.AsString().isEmpty())
            break;
        db::Query q(QStringLiteral("Data_Base"));
        // Finds the line by its visible code and rejects one that another link of this agent
        // already uses. The row's own key is excluded, so entering its present code again is
        // accepted. Both causes share one message, as the result is empty either way.
        q.SQL().SetText(QStringLiteral(
            "SELECT LI.DESCRICAO, LI.SEQUENCIAL_LINHA FROM TORKA_VEN.LINHA LI WHERE LI.CODIGO_LINHA = :CODIGO AND NOT EXISTS "
            "(SELECT 1 FROM TORKA_VEN.LINHA_REPRESENTANTE L WHERE L.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA AND "
            "L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.SEQUENCIAL_LINHA_REPRESENTANTE <> :CHAVE)"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo.AsString());
        q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente.Codigo()));
        q.ParamByName(QStringLiteral("CHAVE")).SetValue(query.FieldByName(QStringLiteral("SEQUENCIAL_LINHA_REPRESENTANTE")).Value());
        q.Open();
        if (q.IsEmpty())
            return Recusa{QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"), TipoMensagem::Erro, campo};
        poe("DESCRICAO_LINHA", q.Fields(0).Value());
        poe("SEQUENCIAL_LINHA", q.Fields(1).Value());
        break;
    }
    case Lista::CondicoesPagamento: {
        const Variant seq = nome("TORKA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO");
        if (seq.isNull())
            return Recusa{QStringLiteral("Condição de pagamento não cadastrada!"), TipoMensagem::Erro, campo};
        // The user works with the code, but the link stores the sequential number found for it.
        poe("SEQUENCIAL_CONDICAO_PAGAMENTO", Variant(seq.AsFloat()));
        break;
    }
    case Lista::Regioes:
        // Two fields of this list lead here: the sector field fills the sector's name, any other
        // the region's name.
        if (campo == u"SEQUENCIAL_SETOR_VENDA")
            poe("NOME_SETOR", nome("TORKA_FIN.SETOR_VENDA", "NOME", "SEQUENCIAL_SETOR_VENDA"));
        else
            poe("NOME_REGIAO", nome("TORKA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA"));
        break;
    case Lista::Especies: {
        const Variant d = nome("TORKA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA");
        if (d.isNull())
            return Recusa{QStringLiteral("Espécie Cobrança não Cadastrada !"), TipoMensagem::Erro, campo};
        poe("DESCRICAO", d);
        break;
    }
    case Lista::Suplentes: {
        db::Query q(QStringLiteral("Data_Base"));
        // Only agents of type 'P' can be substitutes, the same condition as in the list's search.
        // A null code is refused with the same message as an unknown one.
        q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL, FONE, FONE_CELULAR, E_MAIL FROM TORKA_FIN.REPRESENTANTE WHERE "
                                       "CODIGO_REPRESENTANTE = :CODIGO AND TIPO_AGENTE = 'P'"));
        q.ParamByName(QStringLiteral("CODIGO")).SetValue(codigo.Value());
        q.Open();
        if (codigo.IsNull() || q.IsEmpty())
            return Recusa{QStringLiteral("Suplente Inválido !"), TipoMensagem::Erro, campo};
        // The contact columns come from the substitute's own record and are for display; the link
        // stores his code and the two dates.
        for (const char* c : {"RAZAO_SOCIAL", "FONE", "FONE_CELULAR", "E_MAIL"})
            poe(c, q.FieldByName(QLatin1String(c)).Value());
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

// Creates one list for each Lista value, at the index equal to that value, which the access by
// Lista relies on. The AfterScroll handler captures this, so the object must not change its
// address.
ListasRepresentante::ListasRepresentante(CadastroRepresentante& agente) : agente_(agente)
{
    for (int i = 0; i < kQuantidadeListas; ++i)
        listas_[i] = std::make_unique<ListaRepresentante>(agente, static_cast<Lista>(i));
    qrySetores.SetDatabaseName(QStringLiteral("Data_Base"));
    // Only sectors in which the agent already has a region are listed, each once. The result is
    // read when Abre runs; reopening the regions list alone does not refresh it.
    qrySetores.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT SV.SEQUENCIAL_SETOR_VENDA, SV.NOME NOME_SETOR FROM TORKA_FIN.REGIAO_REPRESENTANTE RR JOIN "
        "TORKA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA JOIN TORKA_FIN.SETOR_VENDA SV "
        "ON SV.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND "
        "RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 ORDER BY SV.NOME"));
    qrySetores.AfterScroll = [this](db::Dataset&) { MostraSetor(); };
}

// Opens all lists for the agent's present code. The regions list is left out of the loop because
// it needs its sector first.
void ListasRepresentante::Abre()
{
    for (auto& l : listas_)
        if (l->descricao.lista != Lista::Regioes)
            l->Abre();
    qrySetores.Close();
    qrySetores.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(agente_.Codigo()));
    qrySetores.Open();
    // Called directly as well as from the scroll event, so the regions are opened for this agent
    // even when he has no sector to scroll to.
    MostraSetor();
}

// Passes the sector at the cursor to the regions list and reopens it. Without sectors it passes
// null, which lists the agent's regions that have no sector.
void ListasRepresentante::MostraSetor()
{
    ListaRepresentante& regioes = (*this)[Lista::Regioes];
    regioes.setor = qrySetores.IsEmpty() ? Variant() : qrySetores.FieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA")).Value();
    regioes.Abre();
}

// Follows the one-row rule that Novo enforces, but judges by the list as it is open now and
// changes nothing. An agent with code 0 or a closed list gives false.
bool ListasRepresentante::PodeAdicionarNumeracao() const
{
    const ListaRepresentante& n = *listas_[static_cast<int>(Lista::Numeracao)];
    return agente_.Codigo() != 0 && n.query.Active() && n.query.IsEmpty();
}

// Replaces the question of every list, which starts as a dialog box; each list keeps its own copy
// of the function.
void ListasRepresentante::SetConfirma(const std::function<bool(const QString&)>& confirma)
{
    for (auto& l : listas_)
        l->confirma = confirma;
}

} // namespace torka::registry
