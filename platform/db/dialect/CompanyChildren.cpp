#include "platform/db/dialect/CompanyChildren.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/SqliteWriter.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <set>

namespace torka::db::oracle {

namespace {

// Tables that name a document's key but are no part of it: they refer to a
// title, an invoice or an order of a record of their own (an advance, a return,
// an occurrence, a bank homologation), whose company rule is its own.
const char* const referringTables[] = {
        "torka_fin__adiantamento_fornecedor",
        "torka_fin__adiantamento_resarcimento",
        "torka_fin__contrato_cambio",
        "torka_fin__divergencia_homologacao_boleto",
        "torka_fin__historico_homologacao",
        "torka_fin__historico_ocorrencia",
        "torka_fin__serasa_pefin_item_documento",
        "torka_mat__nota_devolucao",
        "torka_mat__ordem_compra_entregue",
        "torka_pec__acerto_forma_pagamento",
        "torka_pec__acerto_nota_fiscal",
        "torka_pec__mapa_incentivo_precoce",
        "torka_ven__boletim_ocorrencia_dev",
        "torka_ven__boletim_ocorrencia_dev_item",
        "torka_ven__consistencia_item_recepcao",
        "torka_ven__controle_icmsst_retido",
        "torka_ven__devolucao_cliente",
        "torka_ven__devolucao_cliente_nota",
        "torka_ven__devolucao_pedido",
        "torka_ven__devolucao_pedido_pagar",
        "torka_ven__devolucao_pedido_refaturado",
        "torka_ven__expedicao_leitura_item",
        "torka_ven__nota_venda_adquirente",
        "torka_ven__supplier_pay_chamada",
        // A session's own work rows (a global temporary table), which no other session sees.
        "torka__work_recebimento",
};

bool tableExists(OracleSession& s, const std::string& table)
{
    EngineStatement st(s.db, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1");
    return st.bindAll(table).step();
}

bool hasColumn(OracleSession& s, const std::string& table, const std::string& column)
{
    EngineStatement st(s.db, "SELECT 1 FROM pragma_table_info(?1, 'main') WHERE lower(name) = ?2");
    return st.bindAll(table, column).step();
}

const CompanyChild* declaredChild(const std::string& table)
{
    for (const CompanyChild& c : companyChildren())
        if (table == c.table)
            return &c;
    return nullptr;
}

// The keys of the documents themselves (the parents that are no child).
std::set<std::string> documentKeys()
{
    std::set<std::string> keys;
    for (const CompanyChild& c : companyChildren())
        if (!declaredChild(c.parent))
            keys.insert(c.key);
    return keys;
}

// The company of the parent row that value names (an SQL expression), through the
// parents' parents up to the document.
std::string parentCompany(const CompanyChild& child, const std::string& value, int depth = 0)
{
    const std::string alias = "ora_p" + std::to_string(depth);
    const std::string row = quoteIdentifier(child.parent) + " " + alias + " WHERE " + alias + "." + child.key + " = " + value;
    if (const CompanyChild* up = declaredChild(child.parent))
        return "(SELECT " + parentCompany(*up, alias + "." + up->column, depth + 1) + " FROM " + row + ")";
    return "(SELECT " + alias + ".codigo_empresa FROM " + row + ")";
}

} // namespace

const std::vector<CompanyChild>& companyChildren()
{
    static const std::vector<CompanyChild> children = {
        {"torka_mat__item_nota_entrada", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__item_entrada", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__entrada_transferencia", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__nota_entrada_anexos", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__nota_entrada_custo", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__nota_entrada_invoice", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__objeto_custo_item_entrada", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__tributacao_entrada", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__vencimentos_nota", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__entrada_nota_devolucao", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_mat__historico_alteracao_nf_entrada", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_pec__item_descricao_nota", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_pec__item_especie_nota", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_pec__item_nota_devolucao", "sequencial_nota_entrada", "torka_mat__nota_entrada", "sequencial_nota_entrada"},
        {"torka_nfe__item_nota_fiscal", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__item_nota", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_autoriza_xml", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_cce", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_devolucao", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_documento_ref", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_eventos", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_parcela", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_passo_pagamento", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__nota_fiscal_produtor_ref", "id_nota_fiscal", "torka_nfe__nota_fiscal", "id_nota_fiscal"},
        {"torka_nfe__item_nota_fiscal_adicao", "id_item_nota", "torka_nfe__item_nota_fiscal", "id_item_nota"},
        {"torka_nfe__item_nota_fiscal_cred_presumido", "id_item_nota", "torka_nfe__item_nota_fiscal", "id_item_nota"},
        {"torka_nfe__item_nota_fiscal_di", "id_item_nota", "torka_nfe__item_nota_fiscal", "id_item_nota"},
        {"torka_nfe__item_nota_fiscal_export_ind", "id_item_nota", "torka_nfe__item_nota_fiscal", "id_item_nota"},
        {"torka_nfe__item_nota_fiscal_origem_comb", "id_item_nota", "torka_nfe__item_nota_fiscal", "id_item_nota"},
        {"torka_mat__item_nota_servico", "sequencial_nota_saida", "torka_mat__nota_saida", "sequencial_nota_saida"},
        {"torka_mat__nota_saida_canhoto", "sequencial_nota_saida", "torka_mat__nota_saida", "sequencial_nota_saida"},
        {"torka_mat__nota_saida_servico", "sequencial_nota_saida", "torka_mat__nota_saida", "sequencial_nota_saida"},
        {"torka_ven__item_saida_produto", "sequencial_nota_saida", "torka_mat__nota_saida", "sequencial_nota_saida"},
        {"torka_fin__custo_titulo_pagar", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__estorno_pagamento_titulo", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__historico_cancelamento_pagfor", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__ocorrencia_aprovacao_pagamento", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__pagamento_fatura", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__pagamento_tit_com_adiantamento", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__pagamento_titulo", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__titulo_pagar_anexos", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__titulo_pagar_aprovacao", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__titulo_pagar_modalidade", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__transacao_titulo_pagar", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_ger__pagamento_fatura_wf", "sequencial_titulo_pagar", "torka_fin__titulo_pagar", "sequencial_titulo_pagar"},
        {"torka_fin__cancelamento_baixa_receber", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__comentario_titulo_receber", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__historico_plugboleto", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__instrucao_titulo", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__plugboleto_registro_em_curso", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__recebimento_fatura", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__recebimento_titulo", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__recebimento_titulo_cheque", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__relacionamento_titulo_receber", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__titulo_receb_inconsistencia", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__titulo_receber_anexo", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__titulo_receber_boleto", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__titulo_receber_observacao", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__transacao_baixas_efetuadas", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_ger__recebimento_fatura_wf", "sequencial_titulo_receber", "torka_fin__titulo_receber", "sequencial_titulo_receber"},
        {"torka_fin__envio_pagamento_eletronico", "sequencial_pagamento", "torka_fin__pagamento_eletronico", "sequencial_pagamento"},
        {"torka_fin__item_pagamento_eletronico", "sequencial_pagamento", "torka_fin__pagamento_eletronico", "sequencial_pagamento"},
        {"torka_fin__item_pagamento_transferencia", "sequencial_pagamento", "torka_fin__pagamento_eletronico", "sequencial_pagamento"},
        {"torka_fin__log_remessa_pagfor", "sequencial_pagamento", "torka_fin__pagamento_eletronico", "sequencial_pagamento"},
        {"torka_ven__item_pedido", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__item_pedido_lote", "sequencial_item_pedido", "torka_ven__item_pedido", "sequencial_item_pedido"},
        {"torka_ven__ordem_venda", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__container_export_indireta", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__pedido_integracao", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__safetrace_pedido", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__vale_pallet", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__historico_transacao_cartao", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__transacao_cartao_em_curso", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__controle_entrega", "sequencial_pedido", "torka_ven__pedido", "sequencial_pedido"},
        {"torka_ven__item_romaneio", "sequencial_romaneio", "torka_ven__romaneio", "sequencial_romaneio"},
        {"torka_ven__safetrace", "sequencial_romaneio", "torka_ven__romaneio", "sequencial_romaneio"},
        {"torka_fis__cte_carga", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_carta_frete", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_complemento", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_docanterior", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_documento", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_leiaute", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_leiaute_complementar", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_motorista", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_seguro", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_servico_componente", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_titulo_receber", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_vale_pedagio", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_veiculo", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_viagem", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_viagem_pedido", "id_cte", "torka_fis__cte", "id_cte"},
        {"torka_fis__cte_carta_frete_emissao", "id_cte_carta_frete", "torka_fis__cte_carta_frete", "id_cte_carta_frete"},
        {"torka_fis__cte_complemento_componente", "id_cte_complemento", "torka_fis__cte_complemento", "id_cte_complemento"},
        {"torka_fis__cte_viagem_abastecimento", "id_cte_viagem", "torka_fis__cte_viagem", "id_cte_viagem"},
        {"torka_fis__cte_viagem_pedido_seguro", "id_cte_viagem_pedido", "torka_fis__cte_viagem_pedido", "id_cte_viagem_pedido"},
        {"torka_fis__mdfe_ciot", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_contratante", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_documento", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_lacre", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_local_carregamento", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_motorista", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_pagamento_frete", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_seguro", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_uf_percurso", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_vale_pedagio", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_veiculo", "id_mdfe", "torka_fis__mdfe", "id_mdfe"},
        {"torka_fis__mdfe_componentes_pag_frete", "id_mdfe_pagamento_frete", "torka_fis__mdfe_pagamento_frete", "id_mdfe_pagamento_frete"},
        {"torka_fis__mdfe_pagamento_prazo", "id_mdfe_pagamento_frete", "torka_fis__mdfe_pagamento_frete", "id_mdfe_pagamento_frete"},
        {"torka_fis__mdfe_seguro_averbacao", "id_mdfe_seguro", "torka_fis__mdfe_seguro", "id_mdfe_seguro"},
        {"torka_pdv__cupom_item", "id_cupom", "torka_pdv__cupom", "id_cupom"},
        {"torka_pdv__cupom_recebimento", "id_cupom", "torka_pdv__cupom", "id_cupom"},
        {"torka_pdv__cupom_tef", "id_cupom_recebimento", "torka_pdv__cupom_recebimento", "id_cupom_recebimento"},
    };
    return children;
}

// The product's schemas (TORKA, TORKA_FIN, ...); a user's own tables are his business.
std::vector<std::string> undeclaredCompanyChildren(OracleSession& s)
{
    DictionaryAccess access(s);
    const std::set<std::string> keys = documentKeys();
    std::set<std::string> documents;
    for (const CompanyChild& c : companyChildren())
        if (!declaredChild(c.parent))
            documents.insert(c.parent);
    std::vector<std::string> missing;
    EngineStatement st(s.db, "SELECT m.name, group_concat(lower(p.name), ',') FROM main.sqlite_schema m "
                             "JOIN pragma_table_info(m.name, 'main') p WHERE m.type = 'table' AND instr(m.name, '__') > 1 AND m.name LIKE 'torka%' "
                             "AND m.name NOT LIKE 'ora\\_%' ESCAPE '\\' GROUP BY m.name ORDER BY m.name");
    while (st.step()) {
        const std::string table = st.text(0);
        const QStringList columns = QString::fromStdString(st.text(1)).split(u',');
        if (columns.contains(QStringLiteral("codigo_empresa")) || documents.count(table) || declaredChild(table) ||
            std::any_of(std::begin(referringTables), std::end(referringTables), [&](const char* r) { return table == r; }))
            continue;
        if (std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return keys.count(c.toStdString()) > 0; }))
            missing.push_back(table);
    }
    return missing;
}

void guardCompanyChildren(OracleSession& s)
{
    DictionaryAccess access(s);
    for (const CompanyChild& c : companyChildren()) {
        if (!tableExists(s, c.table) || !tableExists(s, c.parent))
            continue;
        if (!hasColumn(s, c.table, c.column) || !hasColumn(s, c.parent, c.key))
            throw DatabaseError(QStringLiteral("A tabela %1 não tem mais a coluna que a liga à sua tabela principal %2 (%3 = %4).")
                                    .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.parent),
                                         QString::fromLatin1(c.column), QString::fromLatin1(c.key)));
    }
    if (const auto missing = undeclaredCompanyChildren(s); !missing.empty()) {
        QStringList names;
        for (const std::string& m : missing)
            names << QString::fromStdString(m);
        throw DatabaseError(QStringLiteral("Tabelas ligadas a documentos de uma empresa sem a regra da empresa declarada: %1")
                                .arg(names.join(QStringLiteral(", "))));
    }
    for (const CompanyChild& c : companyChildren()) {
        if (!tableExists(s, c.table) || !tableExists(s, c.parent))
            continue;
        const std::string column(c.column);
        const struct {
            const char* suffix;
            const char* event;
            std::string condition;
        } guards[] = {
            {"fi", "INSERT", "ora_empresa_negada(" + parentCompany(c, "NEW." + column) + ", 'I')"},
            {"fu", "UPDATE",
             "ora_empresa_negada(" + parentCompany(c, "OLD." + column) + ", 'U') OR ora_empresa_negada(" +
                 parentCompany(c, "NEW." + column) + ", 'U')"},
            {"fd", "DELETE", "ora_empresa_negada(" + parentCompany(c, "OLD." + column) + ", 'D')"},
        };
        for (const auto& g : guards)
            EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS " +
                                      quoteIdentifier("ora_empresa_" + std::string(g.suffix) + "__" + c.table) + " BEFORE " +
                                      g.event + " ON " + quoteIdentifier(c.table) + " WHEN ora_sessao_conferida() AND (" +
                                      g.condition + ") BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END")
                .run();
    }
}

} // namespace torka::db::oracle
