#include "integrations/safetrace/DadosSafeTrace.h"

#include "platform/db/DatabaseLinks.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>

namespace torka::integrations::safetrace {

namespace {

const QString kBaseDados = QStringLiteral("Data_Base");

// Utc: a moment, written with " UTC" after it (the engine would take a date's text joined
// to another for a date, and write it in the session's format).
enum class Tipo { Texto, Inteiro, Int64, Utc };

// An element of the document and the column of its query.
struct Coluna {
    const char* propriedade;
    const char* coluna;
    Tipo tipo = Tipo::Texto;
};

// The boxes of the order: its production boxes shipped on its box rows, with an outgoing
// invoice of the order, of an enrolled client (by CNPJ root).
const char* const kCaixas = R"SQL(
SELECT 2 codigo_arquivo, SUBSTR(pd.numero_pedido, 1, 10) numero_pedido,
       SUBSTR(NVL((SELECT MAX(pe.ean) FROM torka_ven.produto_ean pe
                    WHERE pe.sequencial_produto = pr.sequencial_produto AND pe.codigo_empresa = pd.codigo_empresa
                      AND pe.padrao = '13'), pr.codigo_barra), 1, 13) codigo_produto,
       SUBSTR(pr.descricao, 1, 25) nome_produto,
       TRIM(TO_CHAR(ipl.peso, '9,990.000')) peso_liquido_produto,
       SUBSTR(le.numero_caixa, 1, 15) id_caixa,
       TO_CHAR(le.data_producao, 'YYYY-MM-DD HH24:MI:SS') data_desossa,
       TO_CHAR(le.data_abate, 'YYYY-MM-DD') data_abate, le.codigo_sif,
       ns.nota_saida numero_nota, le.id_pallet_expedicao palete, TORKA.SO_NUMERO(c.cgc) cnpj_destino,
       le.sequencial_lote_entrada id_lote_entrada, le.id_tabela_pcp
  FROM torka_pcp.lote_entrada le, torka_ven.item_pedido_lote ipl, torka_ven.item_pedido ip, torka_ven.produto pr,
       torka_ven.pedido pd, torka_fin.cliente c, torka_mat.nota_saida ns
 WHERE ipl.id_item_pedido_lote = le.id_item_pedido_lote AND ip.sequencial_item_pedido = ipl.sequencial_item_pedido
   AND pr.sequencial_produto = ip.sequencial_produto AND pd.sequencial_pedido = ip.sequencial_pedido
   AND pd.sequencial_pedido = :sequencial_pedido AND c.codigo_cliente = pd.codigo_cliente
   AND EXISTS (SELECT 1 FROM torka_fin.cliente ca WHERE NVL(ca.ativo_safe_trace, 0) = 1
                  AND NVL(ca.cgc_matriz, ca.cgc) = NVL(c.cgc_matriz, c.cgc))
   AND ns.sequencial_pedido = pd.sequencial_pedido
 ORDER BY le.sequencial_lote_entrada
)SQL";

// The raw material of a box: of its production order when made here, of the received item
// when made from one.
const char* const kMateriaPrima = R"SQL(
SELECT TO_CHAR(CASE WHEN le.id_item_recepcao_produto IS NULL THEN NVL(le.data_abate, op.data_abate)
                    ELSE NVL(le.data_abate, ir.data_abate) END, 'YYYY-MM-DD') data_abate,
       CASE WHEN le.id_item_recepcao_produto IS NULL THEN op.sif ELSE ir.sif END sif
  FROM torka_pcp.lote_entrada le
  LEFT JOIN torka_pcp.ordem_producao op ON op.id_tabela_pcp = le.id_tabela_pcp
  LEFT JOIN torka_ven.item_recepcao_produto ir ON ir.id_item_recepcao_produto = le.id_item_recepcao_produto
 WHERE le.sequencial_lote_entrada = :id_lote_entrada
 ORDER BY op.id_ordem_producao
)SQL";

// The slaughter entries of the production tables: the distinct rows of the union of the
// slaughter path (each deboning weighing's quartered box, its animal, carcass, batch, purchase
// order, property and slaughter plant) and the reprocessing path (a weighing without slaughter
// record of a box an earlier table made: that table's weighing leads to the animal, and the
// purchase order's owner is the property's entity). In the select: %1 the joins up to the
// weighing `pd` and box `le` the entry comes from (and `tpn`, the table it names), %2 the
// owner entity, %3 "LEFT" when the postal code and city may be missing, %4 the tables' list.
const char* const kSelectEntrada = R"SQL(
SELECT 1 codigo_arquivo, tpn.id_tabela_pcp numero_pedido,
       TO_CHAR(la.data, 'YYYY-MM-DD HH24:MI:SS') data_abate, la.sequencia lote_abate,
       ra.sequencia_abate sequencial_abate_lote, ra.sexo, q.banda, ra.numero_dentes qtde_dentes,
       qc.descricao acabamento, TRIM(TO_CHAR(DECODE(q.banda, '1', cp.peso1, cp.peso2), '9,990.000')) peso_carcaca_quente,
       TO_CHAR(pd.data_movimento, 'YYYY-MM-DD HH24:MI:SS') data_desossa, pd.id_pesagem_desossa lote_desossa,
       f.descricao nome_quarto, em.sif sif_frigorifico, em.razao_social razao_social_frigorifico,
       TORKA.SO_NUMERO(em.cgc) cnpj_frigorifico, em.uf uf_frigorifico, em.cidade municipio_frigorifico,
       pr.descricao nome_propriedade, DECODE(pr.cnpj_propriedade, NULL, e.nome, pr.descricao) razao_social_propriedade,
       TORKA.SO_NUMERO(NVL(pr.cnpj_propriedade, e.cpf_cnpj)) cnpj_propriedade, ci.uf uf_propriedade,
       pr.nirf nirf_propriedade, ci.descricao municipio_propriedade, ci.latitude latitude_propriedade,
       ci.longitude longitude_propriedade, pr.numero_car car, pr.id_propriedade_rural codigo_propriedade,
       (SELECT MAX(n.numero_nota_fiscal_produtor) FROM torka_pec.recebimento_gado rg, torka_pec.nota_fiscal_produtor n
         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado AND n.id_recebimento_gado = rg.id_recebimento_gado) nf_propriedade,
       (SELECT MAX(g.numero_gta) FROM torka_pec.recebimento_gado rg, torka_pec.gta g
         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado AND g.id_recebimento_gado = rg.id_recebimento_gado) gta,
       le.codigo_sif sif_desossa,
       (SELECT MAX(ge.descricao) FROM torka_pec.recebimento_gado rg, torka_pec.item_recebimento_gado irg,
               torka_pec.especie_gado eg, torka_pec.grupo_especie ge
         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado AND irg.id_recebimento_gado = rg.id_recebimento_gado
           AND eg.id_especie_gado = irg.id_especie_gado AND ge.id_grupo_especie = eg.id_grupo_especie) tipo_proteina
  FROM torka_pcp.tabela_pcp tp
  JOIN torka_pcp.familia f ON f.id_familia = tp.id_familia
  JOIN torka_pcp.ordem_producao op ON op.id_tabela_pcp = tp.id_tabela_pcp
  %1
  JOIN torka_pcp.quarteio q ON q.sequencial_lote_entrada = le.sequencial_lote_entrada
  JOIN torka_pec.registro_abate ra ON ra.id_registro_abate = q.id_registro_abate
  JOIN torka_pec.carcaca_pesagem cp ON cp.id_registro_abate = ra.id_registro_abate
  JOIN torka_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = ra.id_qualidade_carcaca
  JOIN torka_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate
  JOIN torka_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  JOIN torka_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural
  LEFT JOIN torka_ven.entidade e ON e.id_entidade = %2
  %3 JOIN torka_fin.cep ce ON ce.cep = pr.cep
  %3 JOIN torka_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade
  JOIN torka_fis.empresa em ON em.codigo_empresa = ra.codigo_empresa
 WHERE tp.id_tabela_pcp IN (%4 )
)SQL";

// The slaughter path: the table's own weighing and its box.
const char* const kCaminhoAbate = R"SQL(JOIN torka_pcp.tabela_pcp tpn ON tpn.id_tabela_pcp = tp.id_tabela_pcp
  JOIN torka_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao
  JOIN torka_pcp.lote_entrada le ON le.sequencial_lote_entrada = pd.sequencial_lote_entrada)SQL";

// The reprocessing path: a weighing without record whose box an earlier table made, and that
// table's own weighing and box.
const char* const kCaminhoReprocesso = R"SQL(JOIN torka_pec.pesagem_desossa pdr ON pdr.id_ordem_producao = op.id_ordem_producao
                                    AND pdr.id_registro_abate IS NULL
  JOIN torka_pcp.lote_entrada lr ON lr.sequencial_lote_entrada = pdr.sequencial_lote_entrada
                                AND lr.id_tabela_pcp <> tp.id_tabela_pcp
  JOIN torka_pcp.tabela_pcp tpn ON tpn.id_tabela_pcp = lr.id_tabela_pcp
  JOIN torka_pcp.ordem_producao opn ON opn.id_tabela_pcp = tpn.id_tabela_pcp
  JOIN torka_pec.pesagem_desossa pd ON pd.id_ordem_producao = opn.id_ordem_producao
  JOIN torka_pcp.lote_entrada le ON le.sequencial_lote_entrada = pd.sequencial_lote_entrada)SQL";

// The database link of the plant that slaughtered the animals behind the production tables:
// of the company a box was received from (its reception consistency), when that box is the
// quartered box of a deboning with slaughter record, or the quartered box behind the input
// of a deboning without one. %1: the tables' list.
const char* const kLinkOrigem = R"SQL(
SELECT DISTINCT u.dblink FROM torka.unidade u
 WHERE u.dblink IS NOT NULL
   AND u.codigo_empresa IN (
       SELECT c.codigo_empresa_origem FROM torka_ven.consistencia_item_recepcao c
        WHERE c.id_item_recepcao_produto IN (
              SELECT le.id_item_recepcao_produto FROM torka_pcp.ordem_producao op
                JOIN torka_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao
                                                 AND pd.id_registro_abate IS NOT NULL
                JOIN torka_pcp.lote_entrada le ON le.sequencial_lote_entrada = pd.sequencial_lote_entrada
               WHERE op.id_tabela_pcp IN (%1 )
              UNION
              SELECT le.id_item_recepcao_produto FROM torka_pcp.ordem_producao op
                JOIN torka_pec.pesagem_desossa pdr ON pdr.id_ordem_producao = op.id_ordem_producao
                                                  AND pdr.id_registro_abate IS NULL
                JOIN torka_pcp.lote_entrada lr ON lr.sequencial_lote_entrada = pdr.sequencial_lote_entrada
                JOIN torka_pcp.ordem_producao opn ON opn.id_tabela_pcp = lr.id_tabela_pcp
                JOIN torka_pec.pesagem_desossa pd ON pd.id_ordem_producao = opn.id_ordem_producao
                JOIN torka_pcp.lote_entrada le ON le.sequencial_lote_entrada = pd.sequencial_lote_entrada
               WHERE op.id_tabela_pcp IN (%1 )))
 ORDER BY 1
)SQL";

// The slaughter side of an entry select read through a database link: every livestock table
// but the deboning weighing, and the entity, postal-code, city and company tables; the
// production tables stay local.
QString pelaLink(const QString& select, const QString& link)
{
    static const QRegularExpression remotas(QStringLiteral(
        "\\b(torka_pec\\.(?!pesagem_desossa\\b)\\w+|torka_ven\\.entidade|torka_fin\\.cep|torka_fin\\.cidade|torka_fis\\.empresa)\\b"));
    QString sql = select;
    return sql.replace(remotas, QStringLiteral("\\1@") + link);
}

// The configured link of the slaughtering plant, empty when the boxes came from no plant
// with one (a link name that is no identifier or not configured raises).
QString linkOrigem(const QString& tabelas)
{
    db::Query q(kBaseDados);
    q.SQL().SetText(QString::fromLatin1(kLinkOrigem).arg(tabelas));
    q.Open();
    if (q.IsEmpty())
        return {};
    QStringList configurados;
    for (const auto& [nome, arquivo] : db::DatabaseLinks())
        configurados << QString::fromStdString(nome);
    return LinkBancoSafeTrace(q.Fields(0).AsString(), configurados);
}

QString sqlEntradas(const QString& tabelas, const QString& link)
{
    const QString select = QString::fromLatin1(kSelectEntrada);
    const QString abate = select.arg(QString::fromLatin1(kCaminhoAbate), QStringLiteral("pr.id_entidade"), QStringLiteral("LEFT"), tabelas);
    QString sql = abate + QStringLiteral(" UNION\n");
    if (!link.isEmpty())
        sql += pelaLink(abate, link) + QStringLiteral(" UNION\n");
    return sql + select.arg(QString::fromLatin1(kCaminhoReprocesso), QStringLiteral("oc.id_entidade_proprietario"), QString(), tabelas) +
           QStringLiteral(" ORDER BY numero_pedido, lote_desossa, banda, nome_quarto");
}

const Coluna kColunasEntrada[] = {
    {"codigoArquivo", "codigo_arquivo", Tipo::Inteiro},
    {"numeroPedido", "numero_pedido"},
    {"dataAbate", "data_abate", Tipo::Utc},
    {"loteAbate", "lote_abate"},
    {"sequencialAbateLote", "sequencial_abate_lote"},
    {"sexo", "sexo"},
    {"idBanda", "banda"},
    {"qtdeDentes", "qtde_dentes", Tipo::Inteiro},
    {"acabamento", "acabamento"},
    {"pesoCarcacaQuente", "peso_carcaca_quente"},
    {"dataDesossa", "data_desossa", Tipo::Utc},
    {"loteDesossa", "lote_desossa"},
    {"nomeQuarto", "nome_quarto"},
    {"sifFrigorifico", "sif_frigorifico"},
    {"razaosocialFrigorifico", "razao_social_frigorifico"},
    {"cnpjFrigorifico", "cnpj_frigorifico", Tipo::Int64},
    {"ufFrigorifico", "uf_frigorifico"},
    {"municipioFrigorifico", "municipio_frigorifico"},
    {"nomePropriedade", "nome_propriedade"},
    {"razaoSocialPropriedade", "razao_social_propriedade"},
    {"cnpjPropriedade", "cnpj_propriedade", Tipo::Int64},
    {"ufPropriedade", "uf_propriedade"},
    {"nirfPropriedade", "nirf_propriedade"},
    {"municipioPropriedade", "municipio_propriedade"},
    {"latitudePropriedade", "latitude_propriedade"},
    {"longitudePropriedade", "longitude_propriedade"},
    {"CAR", "car"},
    {"codPropriedade", "codigo_propriedade"},
    {"nfPropriedade", "nf_propriedade"},
    {"GTA", "gta"},
    {"sifDesossa", "sif_desossa"},
};

// The text of a column as the document writes it; a 64-bit integer must be one.
QString valor(db::Query& q, const Coluna& c)
{
    const db::Field& f = q.FieldByName(QString::fromLatin1(c.coluna));
    if (c.tipo == Tipo::Texto)
        return f.AsString();
    if (c.tipo == Tipo::Utc)
        return f.AsString() + QStringLiteral(" UTC");
    const QString texto = f.AsString().trimmed();
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok && c.tipo == Tipo::Inteiro && f.IsNull())
        return QStringLiteral("0");
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return QString::number(n);
}

bool abatesLocais()
{
    db::Query q(kBaseDados);
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM torka_pec.registro_abate WHERE ROWNUM = 1"));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// The slaughter date ("YYYY-MM-DD UTC", empty when none) and SIF of a box's raw material.
std::pair<QString, QString> materiaPrima(double lote)
{
    db::Query q(kBaseDados);
    q.SQL().SetText(QString::fromLatin1(kMateriaPrima));
    q.ParamByName(QStringLiteral("id_lote_entrada")).SetAsFloat(lote);
    q.Open();
    if (q.IsEmpty())
        return {};
    const QString data = q.Fields(0).AsString();
    return {data.isEmpty() ? QString() : data + QStringLiteral(" UTC"), q.Fields(1).AsString()};
}

} // namespace

DadosSafeTrace CarregaDadosSafeTrace(double sequencialPedido)
{
    try {
        DadosSafeTrace d;
        const bool modoS = abatesLocais();
        QList<std::int64_t> tabelas;
        db::Query q(kBaseDados);
        q.SQL().SetText(QString::fromLatin1(kCaixas));
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(sequencialPedido);
        for (q.Open(); !q.Eof(); q.Next()) {
            QString inter, sif;
            if (modoS) {
                const QString data = q.FieldByName(QStringLiteral("data_abate")).AsString();
                inter = data.isEmpty() ? QString() : data + QStringLiteral(" UTC");
                sif = q.FieldByName(QStringLiteral("codigo_sif")).AsString();
            } else {
                std::tie(inter, sif) = materiaPrima(q.FieldByName(QStringLiteral("id_lote_entrada")).AsFloat());
            }
            d.caixas.append({{"codigoArquivo", valor(q, {"", "codigo_arquivo", Tipo::Inteiro})},
                             {"numeroPedido", valor(q, {"", "numero_pedido"})},
                             {"codigoProduto", valor(q, {"", "codigo_produto", Tipo::Int64})},
                             {"nomeProduto", valor(q, {"", "nome_produto"})},
                             {"pesoLiquidoProduto", valor(q, {"", "peso_liquido_produto"})},
                             {"idCaixa", valor(q, {"", "id_caixa"})},
                             {"dataDesossa", valor(q, {"", "data_desossa", Tipo::Utc})},
                             {"loteDesossa", inter, true},
                             {"sifFrigorifico", sif},
                             {"numeroNota", valor(q, {"", "numero_nota"})},
                             {"palete", valor(q, {"", "palete"})},
                             {"cnpjDestino", valor(q, {"", "cnpj_destino", Tipo::Int64})}});
            const db::Field& tabela = q.FieldByName(QStringLiteral("id_tabela_pcp"));
            if (!tabela.IsNull() && !tabelas.contains(std::int64_t(tabela.AsFloat())))
                tabelas.append(std::int64_t(tabela.AsFloat()));
        }
        q.Close();
        if (tabelas.isEmpty())
            return d;
        const QString lista = ListaIdsSql(tabelas);
        q.SQL().SetText(sqlEntradas(lista, linkOrigem(lista)));
        for (q.Open(); !q.Eof(); q.Next()) {
            ObjetoSafeTrace entrada;
            for (const Coluna& c : kColunasEntrada)
                entrada.append({c.propriedade, valor(q, c)});
            d.entradas.append(entrada);
            d.tipoProteina = q.FieldByName(QStringLiteral("tipo_proteina")).AsString();
        }
        return d;
    } catch (const Exception& erro) {
        throw Exception(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ") + erro.Message());
    }
}

QString ListaIdsSql(const QList<std::int64_t>& ids)
{
    QStringList textos;
    for (std::int64_t id : ids)
        textos << QString::number(id);
    return textos.join(u',');
}

QString LinkBancoSafeTrace(const QString& dblink, const QStringList& linksConfigurados)
{
    const QString nome = dblink.trimmed();
    if (nome.isEmpty())
        return {};
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,127}(\\.[A-Za-z][A-Za-z0-9_$#]{0,127})*$"));
    if (!identificador.match(nome).hasMatch() || !linksConfigurados.contains(nome, Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Link de banco de dados inválido: ") + nome);
    return nome;
}

} // namespace torka::integrations::safetrace
