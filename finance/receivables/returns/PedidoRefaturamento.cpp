/*
 * Prepares, checks and stores the order that re-invoices returned goods, holding it in one shared
 * header, cabecalho. CarregaParametros has to run first, because the filters it loads steer
 * ConectaAgente, the lookups and the checks; then NovoCabecalho starts an order or AbreCabecalho
 * loads a stored one. Grava runs the checks, which also resolve codes into the keys that are
 * written, and then inserts or updates according to gravado_. Fecha ends the work: it deletes an
 * order without usable items or, when efetivado is set, creates a romaneio for the orders listed
 * in TORKA.CLAUSULA_IN under CHAVE 0.
 */
#include "finance/receivables/returns/PedidoRefaturamento.h"

#include "core/U_TORKA.h"
#include "finance/receivables/returns/ConsultaPedido.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <QRegularExpression>
#include <cmath>

namespace torka::receivables::returns {

using namespace consulta_pedido;

// Scales the value, rounds it to a whole number and scales it back. With two places 0.125 becomes
// 12.5, then 12, giving 0.12, while 0.375 becomes 37.5, then 38, giving 0.38.
double Arredonda(int casas, double valor)
{
    const double f = std::pow(10.0, casas);
    return std::nearbyint(valor * f) / f;  // the default rounding mode sends halves to the even neighbour
}

// For the unit "U" the price applies to weight, so the net weight joins the product: 3 pieces of
// 2.5 at 4.00 give 30.00. With another unit the same quantity and price give 12.00. Rounding
// happens once, on the finished product, so the factors keep their full precision.
double ValorTotalItem(const ItemPedido& item)
{
    const double base = item.tipoUnidadeMedida == QLatin1String("U") ? item.quantidade * item.pesoLiquido * item.valorUnitario
                                                                      : item.quantidade * item.valorUnitario;
    return Arredonda(2, base);
}

// A company can have its own order sequence, named in its parameters. The name is trimmed and put
// in capitals before it is tested, and NovoCabecalho uses the result as the sequence to draw from.
// A name that fails the test, an empty one included, falls back to the common sequence.
QString SequenciaPedido(double empresa)
{
    const QString padrao = QStringLiteral("TORKA_VEN.SQ_PEDIDO");
    const QString nome = RetornaCampo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("SQ_PEDIDO"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(), Variant(empresa))
                             .AsString()
                             .trimmed()
                             .toUpper();
    // Accepts the common name alone or with one suffix of 1 to 20 capitals or digits.
    // TORKA_VEN.SQ_PEDIDO_12 passes; a bare trailing underscore, a second underscore in the suffix
    // or another schema does not.
    static const QRegularExpression permitida(QStringLiteral("^TORKA_VEN\\.SQ_PEDIDO(_[A-Z0-9]{1,20})?$"));
    return permitida.match(nome).hasMatch() ? nome : padrao;
}

// Returns only the part of a query from FROM onward, so the caller puts a select list in front and
// may add further AND conditions after the trailing space. The caller must bind USUARIO and
// EQUIPE; EQUIPE 0 takes in all the user's teams. An agent who belongs to two of those teams
// yields two rows.
QString AgentesDasEquipesDoUsuario()
{
    return QStringLiteral(
        "FROM TORKA_FIN.REPRESENTANTE R JOIN TORKA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
        "JOIN TORKA_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA "
        "JOIN TORKA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
        "WHERE U.USERNAME = :USUARIO AND (:EQUIPE = 0 OR E.CODIGO_EQUIPE_VENDA = :EQUIPE) ");
}

PedidoRefaturamento::PedidoRefaturamento(DevolucaoMercadoria& devolucao) : devolucao_(devolucao) {}

// The permission is part of the query, so an unknown company and a forbidden one both give an
// empty result and share one message. The header is changed only after that test, which leaves the
// previous company in place on a refusal.
void PedidoRefaturamento::Empresa(double codigo)
{
    ConsultaPedido c(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA "
                                    "AND TORKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
                     {{"EMPRESA", codigo}});
    db::Query& q = c.abre();
    if (q.IsEmpty())
        recusaPedido(QStringLiteral("Empresa não cadastrada ou não permitida para o usuário!"), ui::MsgDlgType::Error);
    cabecalho.codigoEmpresa = codigo;
    cabecalho.razaoSocial = q.Fields(0).AsString();
    // Read again because this setting belongs to the company just chosen, which need not be the
    // return's company used by CarregaParametros. It decides whether a price table number is
    // looked up within the company, both in Descricoes and in the checks.
    tabela_preco_descentralizada = RetornaCampo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"),
                                                QStringLiteral("CODIGO_EMPRESA"), QString(), Variant(codigo))
                                       .AsInteger();
}

// The code is stored and the old name cleared before any test, so after a false result the header
// holds the refused code without a name. Code 0 means no region was chosen and is accepted;
// ConfereCabecalho then takes the client's region.
bool PedidoRefaturamento::RegiaoVenda(double codigo)
{
    CabecalhoPedido& c = cabecalho;
    c.sequencialRegiaoVenda = codigo;
    c.regiaoVenda.clear();
    if (codigo == 0)
        return true;
    // A user with this right may use a region that is not linked to him. The query then only
    // fetches the name and does not decide the result.
    if (VisualizarPedidos != 0) {
        c.regiaoVenda = valorPedido(QStringLiteral("SELECT NOME FROM TORKA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO"),
                                    {{"REGIAO", codigo}})
                            .AsString();
        return true;
    }
    // The query starts from the user's link and joins the region loosely, so it is the link that
    // decides: a linked region is accepted even if its own row, and so its name, cannot be found.
    ConsultaPedido q(QStringLiteral("SELECT RV.NOME FROM TORKA_FIN.REGIAO_USUARIO RU LEFT JOIN TORKA_FIN.REGIAO_VENDA RV "
                                    "ON RV.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA "
                                    "WHERE RU.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RU.USUARIO = :USUARIO"),
                     {{"REGIAO", codigo}, {"USUARIO", RetornaUsuario()}});
    db::Query& r = q.abre();
    if (r.IsEmpty())
        return false;
    c.regiaoVenda = r.Fields(0).AsString();
    return true;
}

// How the agent is checked depends on the order-entry filter. Under "E" he must belong to one of
// the user's teams, under "R" only his name is read here and the region test waits for
// ConfereCabecalho, and under another value the name stays as it was. The code is stored before
// the test, so it remains in the header after a refusal.
void PedidoRefaturamento::Agente(double codigo)
{
    CabecalhoPedido& c = cabecalho;
    c.codigoRepresentante = codigo;
    if (codigo == 0) {
        c.nomeFantasiaRepresentante.clear();
        return;
    }
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        // With a team already chosen the agent must be in that team; with team 0 membership in one
        // of the user's teams is enough. Only the first row is read, so an agent found through
        // several teams makes no difference.
        ConsultaPedido q(QStringLiteral("SELECT R.RAZAO_SOCIAL ") + AgentesDasEquipesDoUsuario() +
                             QStringLiteral("AND R.CODIGO_REPRESENTANTE = :R"),
                         {{"USUARIO", RetornaUsuario()}, {"EQUIPE", c.codigoEquipeVenda}, {"R", codigo}});
        db::Query& r = q.abre();
        if (r.IsEmpty())
            recusaPedido(QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                         ui::MsgDlgType::Warning);
        c.nomeFantasiaRepresentante = r.Fields(0).AsString();
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        c.nomeFantasiaRepresentante = valorPedido(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIN.REPRESENTANTE "
                                                                 "WHERE CODIGO_REPRESENTANTE = :R"),
                                                  {{"R", codigo}})
                                          .AsString();
    }
    // The order form follows the agent under every filter. ConfereCabecalho reads it again before
    // saving, so a value typed over it does not last.
    c.formaPedido = valorPedido(QStringLiteral("SELECT VENDA_PADRAO FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                {{"R", codigo}})
                        .AsString();
}

// Looks the section up for the client in the header, so codigoCliente has to be set before this is
// called.
void PedidoRefaturamento::SecaoComercial(double secao)
{
    CabecalhoPedido& c = cabecalho;
    c.idSecaoComercial = secao;
    if (secao == 0) {
        c.descricaoSecaoComercial.clear();
        return;
    }
    ConsultaPedido q(QStringLiteral("SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO FROM TORKA_VEN.SECAO_COMERCIAL_CLIENTE SC "
                                    "LEFT JOIN TORKA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL "
                                    "LEFT JOIN TORKA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO "
                                    "WHERE SC.CODIGO_CLIENTE = :C AND SC.ID_SECAO_COMERCIAL = :S"),
                     {{"C", c.codigoCliente}, {"S", secao}});
    db::Query& r = q.abre();
    // A section that is not linked to the client is not refused here: the code stays in the header
    // and the descriptions are left alone. The decision is made in ConfereCabecalho, which refuses
    // the section or clears it.
    if (r.IsEmpty())
        return;
    c.descricaoSecaoComercial = r.Fields(0).AsString();
    // A section can bring its own price table, which then replaces the one in the header; without
    // one the present table stays. Only the number and the description are set, because
    // ConfereCabecalho derives sequencialTabelaPreco from the number before saving.
    if (!r.Fields(1).IsNull()) {
        c.numeroTabela = r.Fields(1).AsFloat();
        c.descricaoTabelaPreco = r.Fields(2).AsString();
    }
}

// Refreshes the texts from the codes now in the header and changes no code, so it can be called
// again after each edit.
void PedidoRefaturamento::Descricoes()
{
    CabecalhoPedido& c = cabecalho;
    c.descricaoCategoria = valorPedido(QStringLiteral("SELECT DESCRICAO FROM TORKA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                                       {{"C", c.sequencialCategoriaPedido}})
                               .AsString();
    // When tables are kept per company (setting 1) the number is searched within the order's
    // company only. With another setting the first half of the OR is already true and the company
    // plays no part.
    c.descricaoTabelaPreco = valorPedido(QStringLiteral("SELECT DESCRICAO FROM TORKA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N "
                                                        "AND (:DESC <> 1 OR CODIGO_EMPRESA = :EMPRESA)"),
                                         {{"N", c.numeroTabela}, {"DESC", tabela_preco_descentralizada}, {"EMPRESA", c.codigoEmpresa}})
                                 .AsString();
    c.descricaoCondicaoPagamento =
        valorPedido(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                    {{"C", c.codigoCondicaoPagamento}})
            .AsString();
    c.descricaoEspecieCobranca = valorPedido(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"),
                                             {{"E", c.idEspecieCobranca}})
                                     .AsString();
}

// Does two things at once: it tells the caller which discounts may be entered, and it sets the
// header amounts that are not permitted to 0. It therefore has to run again after the agent or the
// client changes. With agent flags 1, 0, 1 and a client flag of 0, the promotional discount stays
// while descontoDuplicata and descontoEspecial become 0.
DescontosPermitidos PedidoRefaturamento::Descontos()
{
    CabecalhoPedido& c = cabecalho;
    ConsultaPedido agente(QStringLiteral("SELECT NVL(DESCONTO_PROMOCIONAL, 0), NVL(DESCONTO_CONCEDIDO, 0), NVL(DESCONTO_ESPECIAL, 0) "
                                         "FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                          {{"R", c.codigoRepresentante}});
    db::Query& a = agente.abre();
    // The emptiness test comes first so that no field is read when the agent is not found; such an
    // agent has no discount rights.
    const auto flag = [&a](int i) { return !a.IsEmpty() && a.Fields(i).AsInteger() == 1; };
    const bool clienteEspecial =
        valorPedido(QStringLiteral("SELECT NVL(PERMITIR_DESCONTO_ESPECIAL, 0) FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                    {{"C", c.codigoCliente}})
            .AsInteger() == 1;
    DescontosPermitidos d;
    d.promocional = flag(0);
    d.financeiro = flag(1);
    // The special discount needs both sides: the agent must be allowed to give it and the client
    // to receive it.
    d.especial = flag(2) && clienteEspecial;
    if (!d.promocional)
        c.descontoPromocional = 0;
    if (!d.financeiro)
        c.descontoDuplicata = 0;
    if (!d.especial)
        c.descontoEspecial = 0;
    return d;
}

// Reads the settings of the return's company, not of the header's, so it can run before a header
// exists. The item limit and the right to see all orders do not depend on the company.
void PedidoRefaturamento::CarregaParametros()
{
    const Variant empresa(devolucao_.empresa);
    const auto parametro = [&](const char* coluna) {
        return RetornaCampo(QStringLiteral("TORKA_VEN.PARAMETROS"), QString::fromLatin1(coluna), QStringLiteral("CODIGO_EMPRESA"),
                            QString(), empresa);
    };
    vFiltroCategoriaVenda = parametro("FILTRO_CATEGORIA_PEDIDO").AsInteger();
    // Trimmed and put in capitals because the rest of the class compares it exactly with "E" and
    // "R"; a stored " e" would otherwise match neither.
    vFiltro_digitacao_pedido = parametro("FILTRO_DIGITACAO_PEDIDO").AsString().trimmed().toUpper();
    tabela_preco_descentralizada = parametro("TABELA_PRECO_DESCENTRALIZADA").AsInteger();
    LimiteItensPedido = RetornaConfiguracao(QStringLiteral("LIMITE_ITENS_PEDIDO")).AsInteger();
    // The user's rights by his exact name.
    VisualizarPedidos = valorPedido(QStringLiteral("SELECT VISUALIZAR_PEDIDOS FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"),
                                    {{"USUARIO", RetornaUsuario()}})
                            .AsInteger();
}

// Finds out whether the connected user is himself an agent, which holds when his employee record
// and an agent share the same ID_ENTIDADE. The entry filter must already be loaded, since it
// decides whether that agent is put into the header.
void PedidoRefaturamento::ConectaAgente()
{
    ConsultaPedido q(QStringLiteral("SELECT R.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, R.RAZAO_SOCIAL "
                                    "FROM TORKA_RH.FUNCIONARIO F JOIN TORKA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = F.ID_ENTIDADE "
                                    "JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE F.USERNAME = :USUARIO"),
                     {{"USUARIO", RetornaUsuario()}});
    db::Query& r = q.abre();
    // These three values describe the user, not the order, so they are refreshed for a stored
    // order as well; AgenteEditavel depends on them.
    vRepresentanteDigitando = !r.IsEmpty();
    vCodigoRepresentanteConectado = vRepresentanteDigitando ? r.Fields(1).AsFloat() : 0;
    vTipoRepresentante = vRepresentanteDigitando ? r.Fields(2).AsString().trimmed().toUpper() : QString();
    // A stored order keeps the agent it was saved with, whoever opens it.
    if (gravado_)
        return;
    CabecalhoPedido& c = cabecalho;
    // A user who is no agent starts with an empty agent and has to choose one. Under "E" a
    // connected agent is filled in as the order's agent. A connected agent under another filter
    // leaves the header untouched.
    if (!vRepresentanteDigitando) {
        c.codigoEntidadeRepresentante = 0;
        c.codigoRepresentante = 0;
        c.nomeFantasiaRepresentante.clear();
    } else if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        c.codigoEntidadeRepresentante = r.Fields(0).AsFloat();
        c.codigoRepresentante = vCodigoRepresentanteConectado;
        c.nomeFantasiaRepresentante = r.Fields(3).AsString();
    }
}

// The agent is fixed only when three things meet: the user is an agent, the filter is "E" and his
// type is neither "S" nor "G". It relies on the values set by ConectaAgente and CarregaParametros.
bool PedidoRefaturamento::AgenteEditavel() const
{
    return !vRepresentanteDigitando || vFiltro_digitacao_pedido != QLatin1String("E") ||
           vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
}

// Starts from an empty header for the return's company. The order's key is drawn at once, not at
// saving, so an order that is given up leaves its number unused.
void PedidoRefaturamento::NovoCabecalho()
{
    cabecalho = CabecalhoPedido();
    cabecalho.codigoEmpresa = devolucao_.empresa;
    cabecalho.razaoSocial = RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), Variant(devolucao_.empresa))
                                .AsString();
    cabecalho.sequencialPedido = ProximoSequencial(SequenciaPedido(devolucao_.empresa));
    cabecalho.usuarioDigitacao = RetornaUsuario();
    // The date comes from the server and is read once, so both fields agree even at midnight and
    // do not depend on the workstation's clock.
    const QDate hoje = DataServidor().toQDate();
    cabecalho.dataChegada = hoje;
    cabecalho.dataEmissao = hoje;
    // The cast keeps the digits plain: as a double, 1234567 would be written as 1.23457e+06.
    cabecalho.numeroPedido = QString::number(static_cast<long long>(cabecalho.sequencialPedido));
    cabecalho.ordemCarregamento = 0;
    // With the flag down the next save inserts the order, and Fecha has nothing to undo until
    // then.
    gravado_ = false;
    ligado_ = false;
    efetivado = false;
}

// Loads a stored order together with its display names. A key that is zero or negative, unknown or
// of a cancelled order (SITUACAO 'C') gives false and leaves the header and the flags as they
// were; an empty SITUACAO counts as 'A'. The joins are outer joins, so a missing region, team or
// section does not hide the order.
bool PedidoRefaturamento::AbreCabecalho(double sequencialPedido)
{
    ConsultaPedido c(QStringLiteral(
        "/* PRG #5123 */ SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.DATA_EMISSAO, P.SEQUENCIAL_CATEGORIA_PEDIDO, "
        "P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, P.SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "C.CODIGO_CONDICAO_PAGAMENTO, P.ID_ESPECIE_COBRANCA, P.SEQUENCIAL_REGIAO_VENDA, P.ID_EQUIPE_VENDA, P.ID_SECAO_COMERCIAL, "
        "P.FORMA_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA, P.DESCONTO_PROMOCIONAL, P.DESCONTO_CONCEDIDO, P.DESCONTO_DUPLICATA, "
        "P.DESCONTO_ESPECIAL, P.DATA_ENTREGA, EM.RAZAO_SOCIAL, RV.NOME REGIAO_VENDA, R.RAZAO_SOCIAL NOME_FANTASIA_REPRESENTANTE, "
        "S.DESCRICAO DESCRICAO_SECAO_COMERCIAL, T.DESCRICAO DESCRICAO_TABELA_PRECO, EV.CODIGO_EQUIPE_VENDA, "
        "EV.DESCRICAO DESCRICAO_EQUIPE_VENDA "
        "FROM TORKA_VEN.PEDIDO P LEFT JOIN TORKA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO "
        "LEFT JOIN TORKA_FIN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "LEFT JOIN TORKA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "LEFT JOIN TORKA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA "
        "LEFT JOIN TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
        "LEFT JOIN TORKA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL "
        "LEFT JOIN TORKA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA "
        "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO > 0 AND NVL(P.SITUACAO, 'A') <> 'C'"),
        {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
    db::Query& q = c.abre();
    if (q.IsEmpty())
        return false;
    const auto n = [&](const char* c) { return q.FieldValues(QString::fromLatin1(c)).AsFloat(); };
    const auto t = [&](const char* c) { return q.FieldValues(QString::fromLatin1(c)).AsString(); };
    // The old header is dropped only now that a row was found, and entirely, so no field of the
    // previous order survives into this one.
    cabecalho = CabecalhoPedido();
    cabecalho.sequencialPedido = n("SEQUENCIAL_PEDIDO");
    cabecalho.numeroPedido = t("NUMERO_PEDIDO");
    cabecalho.codigoEmpresa = n("CODIGO_EMPRESA");
    cabecalho.dataEmissao = q.FieldValues(QStringLiteral("DATA_EMISSAO")).AsDateTime().toQDate();
    cabecalho.sequencialCategoriaPedido = n("SEQUENCIAL_CATEGORIA_PEDIDO");
    cabecalho.codigoCliente = n("CODIGO_CLIENTE");
    cabecalho.codigoRepresentante = n("CODIGO_REPRESENTANTE");
    cabecalho.sequencialTabelaPreco = n("SEQUENCIAL_TABELA_PRECO");
    cabecalho.numeroTabela = n("NUMERO_TABELA");
    cabecalho.sequencialCondicaoPagamento = n("SEQUENCIAL_CONDICAO_PAGAMENTO");
    cabecalho.codigoCondicaoPagamento = t("CODIGO_CONDICAO_PAGAMENTO");
    cabecalho.idEspecieCobranca = n("ID_ESPECIE_COBRANCA");
    cabecalho.sequencialRegiaoVenda = n("SEQUENCIAL_REGIAO_VENDA");
    cabecalho.idEquipeVenda = n("ID_EQUIPE_VENDA");
    cabecalho.idSecaoComercial = n("ID_SECAO_COMERCIAL");
    cabecalho.formaPedido = t("FORMA_PEDIDO");
    cabecalho.observacao = t("OBSERVACAO");
    cabecalho.observacaoNota = t("OBSERVACAO_NOTA");
    cabecalho.descontoPromocional = n("DESCONTO_PROMOCIONAL");
    cabecalho.descontoConcedido = n("DESCONTO_CONCEDIDO");
    cabecalho.descontoDuplicata = n("DESCONTO_DUPLICATA");
    cabecalho.descontoEspecial = n("DESCONTO_ESPECIAL");
    // A delivery date that is not filled in becomes an invalid QDate, which stands for no date in
    // the header.
    const Variant entrega = q.FieldValues(QStringLiteral("DATA_ENTREGA"));
    cabecalho.dataEntrega = entrega.isNull() ? QDate() : entrega.AsDateTime().toQDate();
    cabecalho.razaoSocial = t("RAZAO_SOCIAL");
    cabecalho.regiaoVenda = t("REGIAO_VENDA");
    cabecalho.nomeFantasiaRepresentante = t("NOME_FANTASIA_REPRESENTANTE");
    cabecalho.descricaoSecaoComercial = t("DESCRICAO_SECAO_COMERCIAL");
    cabecalho.descricaoTabelaPreco = t("DESCRICAO_TABELA_PRECO");
    cabecalho.codigoEquipeVenda = n("CODIGO_EQUIPE_VENDA");
    cabecalho.descricaoEquipeVenda = t("DESCRICAO_EQUIPE_VENDA");
    // This makes the next save an update and stops ConectaAgente from replacing the order's agent.
    gravado_ = true;
    // Tells whether the order is linked to this very return; a link to another return does not
    // count.
    ligado_ = contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P "
                                         "AND ID_DEVOLUCAO_PEDIDO = :D"),
                          {{"P", cabecalho.sequencialPedido}, {"D", devolucao_.idDevolucaoPedido}}) > 0;
    return true;
}

// Runs the checks in order and leaves at the first that fails. It also fills the header on the way
// with the order form, region, team, price table key, payment condition key and section, and
// values set before a refusal stay set. Nothing is written to the database. Another order of the
// client on the same day only raises a question, asked while the order is still unsaved; the
// answer no throws EPedidoInterrompido instead of showing a refusal.
void PedidoRefaturamento::ConfereCabecalho(const Pergunta& pergunta)
{
    CabecalhoPedido& c = cabecalho;
    const QString usuario = RetornaUsuario();
    // 1. The agent's default order form.
    c.formaPedido = valorPedido(QStringLiteral("SELECT VENDA_PADRAO FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                {{"R", c.codigoRepresentante}})
                        .AsString();
    // 2. Another order of the client today.
    if (!gravado_ &&
        contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE) "
                                   "AND SEQUENCIAL_PEDIDO <> :P"),
                    {{"C", c.codigoCliente}, {"P", c.sequencialPedido}}) > 0 &&
        !pergunta(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")))
        throw EPedidoInterrompido();
    // 3. The client's latest block.
    const QString bloqueio = valorPedido(QStringLiteral(
        "SELECT TIPO FROM TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C AND DATA = "
        "(SELECT MAX(DATA) FROM TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C)"),
        {{"C", c.codigoCliente}}).AsString();
    // Only the newest entry counts: a "B" followed by a later entry of another type no longer
    // stops the order, and a client without any entry passes.
    if (bloqueio == QLatin1String("B"))
        recusaPedido(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::MsgDlgType::Error);
    // 4. The client belongs to the agent.
    const auto clienteDoAgente = [&](double representante) {
        // The agent is a parameter because the test runs twice, here with the order's agent and
        // further down with codigoEntidadeRepresentante when that is filled in.
        return contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C "
                                          "AND CODIGO_REPRESENTANTE = :R"),
                           {{"C", c.codigoCliente}, {"R", representante}}) > 0;
    };
    if (!clienteDoAgente(c.codigoRepresentante))
        recusaPedido(QStringLiteral("Esse Cliente não é desse Representante!"), ui::MsgDlgType::Error);
    // 5. The region, else the client's.
    if (c.sequencialRegiaoVenda == 0) {
        c.sequencialRegiaoVenda = valorPedido(QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                              {{"C", c.codigoCliente}})
                                      .AsFloat();
        // Tested again because the client's record may hold no region either. The region test
        // further down and the INSERT both use the value found here.
        if (c.sequencialRegiaoVenda == 0)
            recusaPedido(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou "
                                        "informe uma região \n na tela de seleção de pedidos."),
                         ui::MsgDlgType::Information);
    }
    // 6. The sales team, among the user's own teams (by his exact name).
    if (vFiltro_digitacao_pedido != QLatin1String("E")) {
        // Teams matter only under "E". Under another filter the key is cleared, so a team left
        // over from earlier is not stored with the order.
        c.idEquipeVenda = 0;
    } else {
        const QString inicio = QStringLiteral("O usuário ") + aspasPedido(usuario) + QStringLiteral(" não possui permissão de cadastro de pedidos");
        // With team code 0 the query returns all the user's teams; with a code it returns that
        // team only if the user belongs to it.
        ConsultaPedido equipes(QStringLiteral(
            "SELECT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO FROM TORKA_VEN.EQUIPE_VENDA E "
            "JOIN TORKA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
            "WHERE U.USERNAME = :USUARIO AND (:CODIGO = 0 OR E.CODIGO_EQUIPE_VENDA = :CODIGO) ORDER BY E.DESCRICAO"),
            {{"USUARIO", usuario}, {"CODIGO", c.codigoEquipeVenda}});
        db::Query& q = equipes.abre();
        const int quantas = q.RecordCount();
        q.First();
        if (c.codigoEquipeVenda != 0 && quantas == 0)
            recusaPedido(inicio + QStringLiteral("\nna Equipe de Venda informada ou a equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!"),
                         ui::MsgDlgType::Information);
        if (quantas == 0)
            recusaPedido(inicio + QStringLiteral("\nem nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."),
                         ui::MsgDlgType::Information);
        // A code that was given and found goes on, and so does a missing code when the user has
        // exactly one team, which is then taken for him. With two or more teams nothing is guessed
        // and he must name one.
        if (c.codigoEquipeVenda == 0 && quantas > 1)
            recusaPedido(QStringLiteral("O usuário ") + aspasPedido(usuario) +
                             QStringLiteral(" possui permissão de cadastro de pedidos \nem várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."),
                         ui::MsgDlgType::Information);
        // Key, code and description come from the same row, so they agree even when the team was
        // picked for the user.
        c.idEquipeVenda = q.Fields(0).AsFloat();
        c.codigoEquipeVenda = q.Fields(1).AsFloat();
        c.descricaoEquipeVenda = q.Fields(2).AsString();
    }
    // 7. The category, by the company's filter.
    {
        // A category whose PERMISSAO_EMPRESA is 0 or empty is open to all companies; another value
        // requires a link to the order's company. The text begins with AND because it is appended
        // after the agent or client condition.
        const QString empresaOk = QStringLiteral(
            " AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM TORKA_VEN.CATEGORIA_PEDIDO_EMPRESA CE "
            "WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA))");
        // This condition and the next refer to the alias CP, so they work only inside the counting
        // query below, which defines it.
        const QString doAgente = QStringLiteral("EXISTS (SELECT 1 FROM TORKA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE "
                                                "CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :R)");
        const QString doCliente = QStringLiteral("EXISTS (SELECT 1 FROM TORKA_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE "
                                                 "CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :C)");
        QString ligacao;
        QString mensagem;
        switch (vFiltroCategoriaVenda) {
        case 0:
            ligacao = doAgente;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
            break;
        case 1:
            ligacao = doCliente;
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
            break;
        case 2:
        case 3:
            // The parentheses are needed because AND binds tighter than OR. Without them the
            // category would be tested only together with the agent and the company only together
            // with the client, so a quite different category could satisfy the count.
            ligacao = QStringLiteral("(") + doAgente + QStringLiteral(" OR ") + doCliente + QStringLiteral(")");
            mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
            break;
        default:
            // An unknown filter is refused here because it would leave the link condition empty
            // and the query text incomplete.
            recusaPedido(QStringLiteral("Filtro de categoria de pedido inválido: ") + QString::number(vFiltroCategoriaVenda),
                         ui::MsgDlgType::Error);
        }
        // All four values are handed over whichever condition was chosen, although the agent's
        // condition has no :C and the client's has no :R. contaPedido therefore has to cope with a
        // name that does not occur in the text.
        if (contaPedido(QStringLiteral("/*PRG# 0263*/ SELECT COUNT(*) FROM TORKA_VEN.CATEGORIA_PEDIDO CP WHERE "
                                       "CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND ") + ligacao + empresaOk,
                        {{"CATEGORIA", c.sequencialCategoriaPedido}, {"R", c.codigoRepresentante}, {"C", c.codigoCliente},
                         {"EMPRESA", c.codigoEmpresa}}) == 0)
            recusaPedido(mensagem, ui::MsgDlgType::Information);
    }
    // 8. The price table by its number (within the company when tables are per company).
    c.sequencialTabelaPreco = valorPedido(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM TORKA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N "
                                                         "AND (:DESC <> 1 OR CODIGO_EMPRESA = :EMPRESA)"),
                                          {{"N", c.numeroTabela}, {"DESC", tabela_preco_descentralizada}, {"EMPRESA", c.codigoEmpresa}})
                                  .AsFloat();
    // The agent's right is stored against the table's key, so the number has to be turned into the
    // key just above before this test. When TabelaPrecoHabilitada is off, the agent's tables are
    // not looked at.
    if (TabelaPrecoHabilitada &&
        contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.TABELA_PRECO_REPRESENTANTE TR JOIN TORKA_VEN.TABELA_PRECO T "
                                   "ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO WHERE TR.SEQUENCIAL_TABELA_PRECO = :T "
                                   "AND TR.CODIGO_REPRESENTANTE = :R AND (:DESC <> 1 OR T.CODIGO_EMPRESA = :EMPRESA)"),
                    {{"T", c.sequencialTabelaPreco}, {"R", c.codigoRepresentante}, {"DESC", tabela_preco_descentralizada},
                     {"EMPRESA", c.codigoEmpresa}}) == 0)
        recusaPedido(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), ui::MsgDlgType::Error);
    // 9. The payment condition, allowed for the client's situation.
    c.sequencialCondicaoPagamento = valorPedido(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TORKA_FIN.CONDICAO_PAGAMENTO "
                                                               "WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
                                                {{"CODIGO", c.codigoCondicaoPagamento}})
                                        .AsFloat();
    // What is allowed hangs on the client's situation, not on the client himself: his record gives
    // the situation, and the situation must be linked to the condition whose key was just found
    // from its code.
    if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CONDICAO_SITUACAO CS JOIN TORKA_FIN.CLIENTE CL "
                                   "ON CL.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE "
                                   "WHERE CL.CODIGO_CLIENTE = :C AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :S"),
                    {{"C", c.codigoCliente}, {"S", c.sequencialCondicaoPagamento}}) == 0)
        recusaPedido(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::MsgDlgType::Error);
    // 10. The collection species, of the client or of the agent.
    if (especie_pagamento_cliente == 1) {
        // Just one of the two lists is consulted. With the setting at 1 the client's own species
        // decide and the agent's are ignored; otherwise it is the other way round.
        if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_CLIENTE = :C"),
                        {{"E", c.idEspecieCobranca}, {"C", c.codigoCliente}}) == 0)
            recusaPedido(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"), ui::MsgDlgType::Error);
    } else if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :E "
                                          "AND CODIGO_REPRESENTANTE = :R"),
                           {{"E", c.idEspecieCobranca}, {"R", c.codigoRepresentante}}) == 0) {
        recusaPedido(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), ui::MsgDlgType::Error);
    }
    // 11. By region: the agent works in the order's region, for the user unless he sees all.
    if (vFiltro_digitacao_pedido == QLatin1String("R") &&
        contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.REGIAO_REPRESENTANTE RR WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO "
                                   "AND RR.CODIGO_REPRESENTANTE = :R AND (:TODOS <> 0 OR EXISTS (SELECT 1 FROM TORKA_FIN.REGIAO_USUARIO RU "
                                   "WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = :USUARIO))"),
                    {{"REGIAO", c.sequencialRegiaoVenda}, {"R", c.codigoRepresentante}, {"TODOS", VisualizarPedidos},
                     {"USUARIO", usuario}}) == 0)
        recusaPedido(QStringLiteral("Este não é um agente válido! "), ui::MsgDlgType::Information);
    // 12. The client's entity is a client of the agent's entity.
    if (!clienteDoAgente(c.codigoEntidadeRepresentante != 0 ? c.codigoEntidadeRepresentante : c.codigoRepresentante))
        recusaPedido(QStringLiteral("Este Cliente não pertence ao Agente informado! "), ui::MsgDlgType::Information);
    // 14. The commercial section: kept only when the client has sections and this is one of them.
    const int secoes = contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                   {{"C", c.codigoCliente}});
    // A client with sections may only use one of his own, but may also leave it out. For a client
    // without sections, a section 7 left in the header is not refused: it is cleared to 0 below
    // and the order is saved without one.
    if (secoes > 0 && c.idSecaoComercial != 0) {
        if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C AND ID_SECAO_COMERCIAL = :S"),
                        {{"C", c.codigoCliente}, {"S", c.idSecaoComercial}}) == 0)
            recusaPedido(QStringLiteral("Seção inválida para o cliente informado !"), ui::MsgDlgType::Error);
    } else {
        c.idSecaoComercial = 0;
    }
}

// The checks come first because they supply several of the keys written here, and a refusal leaves
// before the first write. The order is then inserted or updated and finally entered in
// TORKA.CLAUSULA_IN, unless it is there already, so saving twice does not list it twice. This
// method issues no commit itself.
void PedidoRefaturamento::GravaCabecalho(const Pergunta& pergunta)
{
    ConfereCabecalho(pergunta);
    const CabecalhoPedido& c = cabecalho;
    // Holds the values that INSERT and UPDATE share. An empty client order number is stored as
    // "S/N" and an empty market as "I". Optional keys go through nuloSeZero, since 0 in the header
    // means not chosen and is no real key.
    const Vinculos comuns = {
        {"SEQUENCIAL_PEDIDO", c.sequencialPedido}, {"DATA_EMISSAO", dataOuNulo(c.dataEmissao)},
        {"CATEGORIA", nuloSeZero(c.sequencialCategoriaPedido)}, {"CLIENTE", c.codigoCliente},
        {"TABELA", nuloSeZero(c.sequencialTabelaPreco)}, {"CONDICAO", nuloSeZero(c.sequencialCondicaoPagamento)},
        {"REPRESENTANTE", c.codigoRepresentante}, {"DATA_CHEGADA", dataOuNulo(c.dataChegada)},
        {"D1", c.descontoPromocional}, {"D2", c.descontoConcedido}, {"D3", c.descontoDuplicata}, {"D4", c.descontoEspecial},
        {"PEDIDO_CLIENTE", c.pedidoCliente.isEmpty() ? QStringLiteral("S/N") : c.pedidoCliente},
        {"OBSERVACAO", c.observacao}, {"OBSERVACAO_NOTA", c.observacaoNota}, {"USUARIO", c.usuarioDigitacao},
        {"FORMA", c.formaPedido}, {"ESPECIE", nuloSeZero(c.idEspecieCobranca)}, {"MERCADO", c.mercado.isEmpty() ? QStringLiteral("I") : c.mercado},
        {"REGIAO", nuloSeZero(c.sequencialRegiaoVenda)}, {"DATA_ENTREGA", dataOuNulo(c.dataEntrega)},
        {"SECAO", nuloSeZero(c.idSecaoComercial)}, {"EQUIPE", nuloSeZero(c.idEquipeVenda)},
    };
    if (!gravado_) {
        // The number, company, situation and loading order are bound for the INSERT alone; a later
        // save does not change them in the stored order.
        Vinculos v = comuns;
        v.push_back({"NUMERO", c.numeroPedido});
        v.push_back({"EMPRESA", c.codigoEmpresa});
        v.push_back({"SITUACAO", c.situacao});
        v.push_back({"ORDEM", c.ordemCarregamento});
        executaPedido(QStringLiteral(
            "/* PRG #5123 */ INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, "
            "DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, "
            "OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, "
            "SEQUENCIAL_REGIAO_VENDA, DATA_ENTREGA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA) VALUES (:SEQUENCIAL_PEDIDO, :NUMERO, :EMPRESA, "
            ":DATA_EMISSAO, :CATEGORIA, :CLIENTE, :TABELA, :CONDICAO, :REPRESENTANTE, :DATA_CHEGADA, :D1, :D2, :D3, :D4, :PEDIDO_CLIENTE, "
            ":OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO, :FORMA, :ESPECIE, :SITUACAO, :MERCADO, :ORDEM, :REGIAO, :DATA_ENTREGA, :SECAO, :EQUIPE)"),
            v);
        // Raised directly after the INSERT, so another save of this header updates the row instead
        // of inserting the same key again. It records that the statement ran, not that it was
        // committed.
        gravado_ = true;
        // The order occurrence goes with the order, once it exists.
        if (RetornaConfiguracao(QStringLiteral("CONTROLA_NUMERACAO_PEDIDO")).AsInteger() == 1)
            executaPedido(QStringLiteral(
                " begin insert into torka_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, "
                "data_ult_alteracao, status_pedido, usuario_ult_alt_pedido, status_faturamento, DATA_PEDIDO) values "
                "(:ID, :PEDIDO, :EMPRESA, SYSDATE, 0, :USUARIO, 0, SYSDATE); end; "),
                {{"ID", ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_OCORRENCIA_PEDIDO"))}, {"PEDIDO", c.sequencialPedido},
                 {"EMPRESA", c.codigoEmpresa}, {"USUARIO", RetornaUsuario()}});
    } else {
        executaPedido(QStringLiteral(
            "/* PRG #5123 */ UPDATE TORKA_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA, "
            "CODIGO_CLIENTE = :CLIENTE, SEQUENCIAL_TABELA_PRECO = :TABELA, SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO, "
            "CODIGO_REPRESENTANTE = :REPRESENTANTE, DATA_CHEGADA = :DATA_CHEGADA, DESCONTO_PROMOCIONAL = :D1, DESCONTO_CONCEDIDO = :D2, "
            "DESCONTO_DUPLICATA = :D3, DESCONTO_ESPECIAL = :D4, PEDIDO_CLIENTE = :PEDIDO_CLIENTE, MERCADO = :MERCADO, "
            "OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA, USUARIO_DIGITACAO = :USUARIO, FORMA_PEDIDO = :FORMA, "
            "ID_ESPECIE_COBRANCA = :ESPECIE, SEQUENCIAL_REGIAO_VENDA = :REGIAO, DATA_ENTREGA = :DATA_ENTREGA, "
            "ID_SECAO_COMERCIAL = :SECAO, ID_EQUIPE_VENDA = :EQUIPE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
            comuns);
    }
    // 13. The order joins the return's orders (once).
    if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = :P"), {{"P", c.sequencialPedido}}) == 0)
        InsereClausulaIn(0, Variant(c.sequencialPedido));
}


// This is the user's confirmed save, as opposed to a plain GravaCabecalho, and the flag is what
// later makes Fecha create a romaneio. It is raised before the checks and a refusal does not lower
// it.
void PedidoRefaturamento::Grava(const Pergunta& pergunta)
{
    efetivado = true;
    GravaCabecalho(pergunta);
}

// Deletes the order with its dependent rows and returns the object to the unsaved state. The rows
// that refer to the order go before the order itself, as foreign keys on it would demand. The
// parameter says whether there are items to delete; Fecha passes false when it found none.
void PedidoRefaturamento::removePedido(bool itens)
{
    const Vinculos chave = {{"P", cabecalho.sequencialPedido}};
    if (itens)
        executaPedido(QStringLiteral("DELETE FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), chave);
    // Only the link to this return is removed, so the key needs both the order and the return.
    executaPedido(QStringLiteral("DELETE FROM TORKA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P AND ID_DEVOLUCAO_PEDIDO = :D"),
                  {{"P", cabecalho.sequencialPedido}, {"D", devolucao_.idDevolucaoPedido}});
    executaPedido(QStringLiteral("DELETE FROM TORKA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), chave);
    executaPedido(QStringLiteral("DELETE FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), chave);
    // Without this the deleted number would stay among the return's orders, and geraRomaneio would
    // still select it.
    executaPedido(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = :P"), chave);
    // The header keeps its contents, so a save after this inserts the order again under the same
    // key.
    gravado_ = false;
    ligado_ = false;
    efetivado = false;
}

// Creates one romaneio for all orders listed under CHAVE 0, not only for the current one: with 501
// and 502 in the list, both receive the same romaneio number. Company, region and departure date
// are taken from the current header, the vehicle, seal and carrier from the return.
void PedidoRefaturamento::geraRomaneio()
{
    const double romaneio = ProximoSequencial(QStringLiteral("Torka_Ven.SQ_Romaneio"));
    // The romaneio is inserted before the orders are pointed at it, so the number they receive
    // already exists.
    executaPedido(QStringLiteral(
        "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, "
        "OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO) VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :SAIDA, "
        ":REGIAO, USER, :OBS, :PLACA, :LACRE, :TRANSPORTADORA, 1)"),
        {{"ROMANEIO", romaneio}, {"EMPRESA", cabecalho.codigoEmpresa}, {"SAIDA", dataOuNulo(cabecalho.dataEmissao)},
         {"REGIAO", nuloSeZero(cabecalho.sequencialRegiaoVenda)}, {"OBS", ObservacaoRomaneio},
         {"PLACA", devolucao_.placaVeiculo}, {"LACRE", devolucao_.numeroLacre},
         {"TRANSPORTADORA", nuloSeZero(devolucao_.sequencialTransportadora)}});
    // The loading order goes back to 0 for each listed order, because a position held in an
    // earlier load means nothing in the new romaneio.
    executaPedido(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                 "WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)"),
                  {{"ROMANEIO", romaneio}});
}

// Decides what becomes of the order when the user leaves, and returns false only when he chooses
// to stay. An order without items is removed without a question, one with an item lacking a price
// is removed after he agrees, and one with all prices above 0 is kept.
bool PedidoRefaturamento::Fecha(const Pergunta& pergunta)
{
    if (!gravado_)
        return true;  // nothing was written
    const std::vector<ItemPedido> itens = Itens();
    if (itens.empty()) {
        removePedido(false);
        return true;
    }
    // The first item priced at 0 or below settles the matter, since both answers return from
    // inside the loop. With prices 10, 0 and 0 the question is asked once.
    for (const ItemPedido& i : itens) {
        if (i.valorUnitario > 0)
            continue;
        if (!pergunta(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?")))
            return false;
        // Items exist at this point, so they have to be deleted along with the order.
        removePedido(true);
        return true;
    }
    // Reached only with priced items. An order that was stored without passing through Grava stays
    // in the database but gets no romaneio.
    if (efetivado)
        geraRomaneio();
    return true;
}

} // namespace torka::receivables::returns
