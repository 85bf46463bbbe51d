// The re-billing order's items: the returned items copied in, the composition of a product,
// the items read back, an item checked against the price table and written, and the totals.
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

// Keeps an order's item rows in step with the database: no item list is held in memory, so each
// method reads or writes TORKA_VEN.ITEM_PEDIDO through the key in cabecalho. Copying from the
// return writes the header first and then inserts rows through insereItem; expanding a product
// deletes its row and inserts one for each component. Both check the item limit before each
// insert. A changed item goes through GravaItem, which writes it only after the price checks pass.
// The totals are worked out afresh from the stored rows at each call.
void PedidoRefaturamento::confereLimiteItens()
{
    // Zero or a negative limit means no limit. Otherwise the check runs before an insert, so with
    // a limit of 3 an order holding 2 items takes one more and an order holding 3 is refused.
    if (LimiteItensPedido <= 0)
        return;
    // An order already at the limit takes no further item.
    if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                    {{"P", cabecalho.sequencialPedido}}) >= LimiteItensPedido)
        recusaPedido(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::MsgDlgType::Warning);
}

// With copia set, the row takes over the returned item's billing unit, billing quantity and
// billing value and is marked EXPEDIDO 1; without it those columns stay null and the price is 0.
void PedidoRefaturamento::insereItem(const ItemDevolvido& origem, double produto, double quantidade, const QString& tipo, bool copia)
{
    // Checked before the item key is drawn, so a refused insert uses up no sequence number and
    // writes nothing.
    confereLimiteItens();
    const Variant carregar = RetornaCampo(QStringLiteral("TORKA_VEN.PRODUTO"), QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"),
                                          QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), Variant(produto));
    // The returned price is copied only when the item has a billing unit. With a blank one the row
    // starts at price 0 and has to be priced through GravaItem.
    const bool comValor = copia && !origem.unidadeMedidaFaturamento.trimmed().isEmpty();
    // The table unit value is carried over only for a return of kind kRefaturamento, the same kind
    // for which GravaItem later keeps that value. For other kinds it starts null.
    Vinculos v = {
        {"ITEM", ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ITEM_PEDIDO"))}, {"PEDIDO", cabecalho.sequencialPedido},
        {"PRODUTO", produto}, {"QUANTIDADE", quantidade}, {"VALOR", comValor ? origem.valorUnitario : 0.0},
        {"TIPO", tipo}, {"CARREGAR", carregar}, {"EXPEDIDO", copia ? Variant(1) : Variant()},
        {"UMF", copia ? Variant(origem.unidadeMedidaFaturamento) : Variant()},
        {"QF", copia ? Variant(origem.quantidadeFaturamento) : Variant()},
        {"VUF", copia ? Variant(origem.valorUnitarioFaturamento) : Variant()},
        {"VUT", copia && devolucao_.tipo == kRefaturamento ? Variant(origem.valorUnitarioTabela) : Variant()},
    };
    executaPedido(QStringLiteral(
        "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
        "TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO, "
        "VALOR_UNITARIO_FATURAMENTO, VALOR_UNITARIO_TABELA) VALUES (:ITEM, :PEDIDO, :PRODUTO, :QUANTIDADE, :VALOR, :TIPO, 'B', :CARREGAR, "
        ":EXPEDIDO, :UMF, :QF, :VUF, :VUT)"),
        v);
}

// Can be called repeatedly: the header is saved again, the link is made once, and only products
// the order does not yet hold are inserted. The result counts this call's inserts, so it is 0 when
// nothing was lacking.
int PedidoRefaturamento::AdicionaItens(const Pergunta& pergunta)
{
    // Must come first: the link and the items refer to the order's row, and a header that fails
    // its checks raises here before either is written.
    GravaCabecalho(pergunta);
    // The order is linked to the return once, however often items are added.
    if (!ligado_) {
        executaPedido(QStringLiteral("INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO, ID_DEVOLUCAO_PEDIDO, "
                                     "SEQUENCIAL_PEDIDO) VALUES (:ID, :DEVOLUCAO, :PEDIDO)"),
                      {{"ID", ProximoSequencial(QStringLiteral("torka_ven.sq_devolucao_pedido_refaturado"))},
                       {"DEVOLUCAO", devolucao_.idDevolucaoPedido}, {"PEDIDO", cabecalho.sequencialPedido}});
        // Set only after the insert has succeeded, so a link that failed is tried again on the
        // next call.
        ligado_ = true;
    }
    int inseridos = 0;
    // If the item limit is reached partway, the exception leaves the loop and the items already
    // inserted stay in the order; a later call skips them.
    for (const ItemDevolvido& item : devolucao_.itens) {
        // The count sees the rows this loop has just inserted, so of two returned lines with the
        // same product only the first is copied.
        if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND SEQUENCIAL_PEDIDO = :P"),
                        {{"PRODUTO", item.sequencialProduto}, {"P", cabecalho.sequencialPedido}}) > 0)
            continue;
        // For "U" items the order quantity is the number of boxes; for the other unit types it is
        // the returned quantity as it stands.
        const double quantidade = item.tipoUnidadeMedida == QLatin1String("U") ? item.quantidadeCaixas : item.quantidade;
        insereItem(item, item.sequencialProduto, quantidade, item.tipoUnidadeMedida, true);
        ++inseridos;
    }
    return inseridos;
}

// The item's product, quantity and unit type are read before its row is deleted, since the new
// rows are derived from them. Only one level is expanded: a component with a composition of its
// own is inserted as a plain item.
void PedidoRefaturamento::Composicao(double sequencialItemPedido)
{
    ConsultaPedido item(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA FROM TORKA_VEN.ITEM_PEDIDO "
                                       "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                        {{"ITEM", sequencialItemPedido}});
    db::Query& qi = item.abre();
    // An item key that names no row ends the action without a message.
    if (qi.IsEmpty())
        return;
    const double produto = qi.Fields(0).AsFloat();
    const double quantidade = qi.Fields(1).AsFloat();
    const QString tipo = qi.Fields(2).AsString();
    ConsultaPedido comp(QStringLiteral("SELECT SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM TORKA_VEN.COMPOSICAO WHERE SEQUENCIAL_PRODUTO = :P "
                                       "ORDER BY SEQUENCIAL_PRODUTO_FILHO"),
                        {{"P", produto}});
    db::Query& qc = comp.abre();
    // Refused before anything is deleted, so a product without components keeps its item.
    if (qc.IsEmpty())
        recusaPedido(QStringLiteral("Este produto não possui composição!"), ui::MsgDlgType::Information);
    std::vector<std::pair<double, double>> componentes;
    for (; !qc.Eof(); qc.Next())
        componentes.push_back({qc.Fields(0).AsFloat(), qc.Fields(1).AsFloat()});
    // Deleting the replaced item before the inserts keeps it from counting towards the limit
    // checked for each component.
    ExcluiItem(sequencialItemPedido);
    for (const auto& [filho, porUnidade] : componentes) {
        // The component's quantity for one unit of the product, times the item's quantity.
        confereLimiteItens();
        // A component used 2 times per unit in an item of quantity 5 is inserted with quantity 10.
        // It takes the unit type of the replaced item and price 0, so each component still has to
        // be priced.
        executaPedido(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                     "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA) "
                                     "VALUES (:ITEM, :PEDIDO, :PRODUTO, :QUANTIDADE, 0, :TIPO, 'B', "
                                     "(SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM TORKA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO))"),
                      {{"ITEM", ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ITEM_PEDIDO"))}, {"PEDIDO", cabecalho.sequencialPedido},
                       {"PRODUTO", filho}, {"QUANTIDADE", porUnidade * quantidade}, {"TIPO", tipo}});
    }
}

std::vector<ItemPedido> PedidoRefaturamento::Itens() const
{
    // The billing unit, quantity and value are not read, so those fields keep their defaults in
    // the result. GravaItem does not write them either, so reading an item and saving it leaves
    // the stored ones unchanged.
    ConsultaPedido c(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, "
        "I.TIPO_UNIDADE_MEDIDA, I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO, P.CODIGO_PRODUTO, P.PESO_LIQUIDO "
        "FROM TORKA_VEN.ITEM_PEDIDO I JOIN TORKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :P AND I.SEQUENCIAL_ITEM_PEDIDO > 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
        {{"P", cabecalho.sequencialPedido}});
    db::Query& q = c.abre();
    std::vector<ItemPedido> out;
    for (; !q.Eof(); q.Next()) {
        ItemPedido i;
        i.sequencialItemPedido = q.Fields(0).AsFloat();
        i.sequencialProduto = q.Fields(1).AsFloat();
        i.quantidade = q.Fields(2).AsFloat();
        i.valorUnitario = q.Fields(3).AsFloat();
        i.valorUnitarioTabela = q.Fields(4).AsFloat();
        i.tipoUnidadeMedida = q.Fields(5).AsString();
        i.pesoMinimoNegociado = q.Fields(6).AsFloat();
        i.valorUnitarioMinimo = q.Fields(7).AsFloat();
        i.codigoProduto = q.Fields(8).AsString();
        i.pesoLiquido = q.Fields(9).AsFloat();
        out.push_back(i);
    }
    return out;
}

// The item must already have a row, because saving is an update. It is taken by value: the unit
// code and the prices worked out here reach the table but not the caller's copy, which has to be
// read again through Itens.
void PedidoRefaturamento::GravaItem(ItemPedido item)
{
    // 1. The unit code as stored.
    if (item.tipoUnidadeMedida == QLatin1String("KG"))
        item.tipoUnidadeMedida = QStringLiteral("P");
    else if (item.tipoUnidadeMedida == QLatin1String("UN"))
        item.tipoUnidadeMedida = QStringLiteral("U");
    // 3. The product belongs to the header's price table.
    if (contaPedido(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P"),
                    {{"T", cabecalho.sequencialTabelaPreco}, {"P", item.sequencialProduto}}) == 0)
        recusaPedido(QStringLiteral("Este produto não pertence à esta tabela! "), ui::MsgDlgType::Error);
    // 4. The table unit value as it stands.
    const double tabelaAnterior = item.valorUnitarioTabela;
    // Stays 0 when the price function is switched off by UTILIZA_TABELA_PRECO.
    double precoMinimo = 0;
    // 5. The price function.
    if (RetornaConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO")).AsInteger() == 1) {
        ConsultaPedido tabela(QStringLiteral("SELECT TIPO_PRECO FROM TORKA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T"),
                              {{"T", cabecalho.sequencialTabelaPreco}});
        db::Query& qt = tabela.abre();
        const QString tipoPreco = qt.IsEmpty() ? QString() : qt.Fields(0).AsString().trimmed().toUpper();
        const double vista = RetornaConfiguracao(QStringLiteral("CONDICAO_PAGAMENTO_VISTA")).AsFloat();
        // Tables of price type "CA" or "CO" are priced under the condition set in
        // CONDICAO_PAGAMENTO_VISTA, whatever the order's own condition. If that setting is 0, the
        // header's condition is used.
        const double condicao = (tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")) && vista != 0
                                    ? vista
                                    : cabecalho.sequencialCondicaoPagamento;
        // A "P" quantity already is a weight. Any other is multiplied by the product's gross
        // weight, so 10 units of 2.5 give 25; the order's totals use the net weight instead.
        const double peso = item.tipoUnidadeMedida == QLatin1String("P")
                                ? item.quantidade
                                : item.quantidade * RetornaCampo(QStringLiteral("TORKA_VEN.PRODUTO"), QStringLiteral("PESO_BRUTO"),
                                                                 QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), Variant(item.sequencialProduto))
                                                        .AsFloat();
        db::Query ppl(QStringLiteral("Data_Base"));
        // The arguments are passed by position, so their order must follow the procedure's
        // parameters. The names only tie each one to the values bound below: twelve inputs and
        // eight outputs.
        ppl.SQL().SetText(QStringLiteral(
            "BEGIN TORKA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, "
            ":SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, "
            ":ID_SECAO_COMERCIAL, :PESO, :PRECO_MINIMO, :TABELA_PRECO_BASE, :SEQUENCIAL_PRODUTO_BASE, :NUMERO_TABELA_BASE, :PRECO_BASE, "
            ":PRECO_LIBERADO, :PRECO_PROMOCAO, :PESO_MINIMO_NEGOCIADO); END;"));
        const Vinculos entrada = {
            {"SEQ_TABELA_PRECO", cabecalho.sequencialTabelaPreco}, {"SEQ_PRODUTO", item.sequencialProduto},
            {"CODIGO_EMPRESA", cabecalho.codigoEmpresa}, {"CODIGO_CLIENTE", cabecalho.codigoCliente},
            {"SEQ_CONDICAO_PAGAMENTO", condicao}, {"DATA", dataOuNulo(cabecalho.dataEmissao)}, {"SEQUENCIAL_LINHA", sequencial_linha},
            {"SEQUENCIAL_REGIAO_VENDA", cabecalho.sequencialRegiaoVenda}, {"CODIGO_REPRESENTANTE", cabecalho.codigoRepresentante},
            {"SEQ_ESPECIE_COBRANCA", cabecalho.idEspecieCobranca}, {"ID_SECAO_COMERCIAL", cabecalho.idSecaoComercial}, {"PESO", peso},
        };
        for (const auto& [nome, valor] : entrada)
            ppl.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
        // The outputs have to be declared as such before the call, and they start as null. A null
        // SEQUENCIAL_PRODUTO_BASE is read below as a product missing from the base table.
        for (const char* saida : {"PRECO_MINIMO", "TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE", "PRECO_BASE",
                                  "PRECO_LIBERADO", "PRECO_PROMOCAO", "PESO_MINIMO_NEGOCIADO"}) {
            db::Param& p = ppl.ParamByName(QString::fromLatin1(saida));
            p.SetParamType(db::ParamType::Output);
            p.SetValue(Variant());
        }
        ppl.ExecSQL();
        const auto saida = [&](const char* nome) { return ppl.ParamByName(QString::fromLatin1(nome)).Value(); };
        precoMinimo = Arredonda(2, saida("PRECO_MINIMO").AsFloat());
        // Both sides are compared in cents, so a typed 9.999 counts as 10.00 and meets a minimum
        // of 10.00. The rounding serves the comparison only; the value is stored as it was given.
        const double unitario = Arredonda(2, item.valorUnitario);
        // Holds the lowest accepted price once the item is refused. The start value is negative
        // because 0 is a possible limit: a price of -1 against a minimum of 0 must still be
        // refused.
        double recusa = -1;
        if (saida("TABELA_PRECO_BASE").AsFloat() != 0) {
            if (saida("SEQUENCIAL_PRODUTO_BASE").isNull()) {
                const QString codigo = RetornaCampo(QStringLiteral("TORKA_VEN.PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                                                    QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), Variant(item.sequencialProduto))
                                           .AsString();
                recusaPedido(QStringLiteral("O Produto ") + codigo + QStringLiteral(" não está informado na Tabela Base ") +
                                 saida("NUMERO_TABELA_BASE").AsString() + QStringLiteral(" .Verifique!"),
                             ui::MsgDlgType::Warning);
            }
            const double base = Arredonda(2, saida("PRECO_BASE").AsFloat());
            const double liberado = Arredonda(2, saida("PRECO_LIBERADO").AsFloat());
            const double promocao = Arredonda(2, saida("PRECO_PROMOCAO").AsFloat());
            // A price at or above the base price passes. Below it, a released price decides if
            // there is one, otherwise a promotional price, otherwise the base itself. With base
            // 10.00 and a price of 9.00, a released price of 8.50 passes, one of 9.20 refuses at
            // 9.20, and with neither released nor promotional price the item is refused at 10.00.
            if (base > unitario) {
                if (liberado > 0) {
                    if (unitario < liberado)
                        recusa = liberado;
                } else if (promocao <= 0) {
                    recusa = base;
                } else if (unitario < promocao) {
                    recusa = promocao;
                }
            }
        } else if (unitario < precoMinimo) {
            // Without a base table the function's minimum price is the only limit; with one, that
            // minimum is not compared.
            recusa = precoMinimo;
        }
        // Raises before the update, so a refused item keeps its stored row as it was.
        if (recusa >= 0)
            recusaPedido(QStringLiteral("Valor unitário não pode ser menor que ") + FormatFloat(QStringLiteral("0.00"), recusa) +
                             QStringLiteral(" !"),
                         ui::MsgDlgType::Warning);
        // The minimum is stored both as the item's lowest price and, for now, as its table value;
        // the next step may replace the table value but leaves the lowest price alone.
        item.valorUnitarioTabela = precoMinimo;
        item.pesoMinimoNegociado = saida("PESO_MINIMO_NEGOCIADO").AsFloat();
        item.valorUnitarioMinimo = precoMinimo;
    }
    // 6 and 7. The table unit value.
    if (devolucao_.tipo == kRefaturamento) {
        // Restores the value the item came in with, undoing the assignment made after the price
        // function, so a re-billed item keeps the table value copied from the return.
        item.valorUnitarioTabela = tabelaAnterior;
    } else {
        // The agent's commission type decides the table value. Unless its composition is "O", the
        // item keeps the function's minimum, or its own earlier value if the function was not run.
        const QString composicao = valorPedido(QStringLiteral(
            "SELECT TC.COMPOSICAO FROM TORKA_FIN.TIPO_COMISSAO TC JOIN TORKA_FIN.REPRESENTANTE R ON R.ID_TIPO_COMISSAO = TC.ID_TIPO_COMISSAO "
            "WHERE R.CODIGO_REPRESENTANTE = :R"), {{"R", cabecalho.codigoRepresentante}}).AsString().trimmed().toUpper();
        if (composicao == QLatin1String("O")) {
            // With the setting at "T" the database works out the table value, here with the
            // header's own payment condition even where the price function was given the other
            // one. With any other setting the minimum price is used.
            if (RetornaConfiguracao(QStringLiteral("VALOR_UNITARIO_TABELA_PRECO")).AsString().trimmed().toUpper() == QLatin1String("T"))
                item.valorUnitarioTabela = valorPedido(QStringLiteral(
                    "SELECT TORKA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T, :P, :L, :C, :CLIENTE, :REGIAO) FROM DUAL"),
                    {{"T", cabecalho.sequencialTabelaPreco}, {"P", item.sequencialProduto}, {"L", sequencial_linha},
                     {"C", cabecalho.sequencialCondicaoPagamento}, {"CLIENTE", cabecalho.codigoCliente},
                     {"REGIAO", cabecalho.sequencialRegiaoVenda}}).AsFloat();
            else
                item.valorUnitarioTabela = precoMinimo;
        }
    }
    // The row is found by its item key alone; the product and the order it belongs to are not
    // changed.
    executaPedido(QStringLiteral(
        "UPDATE TORKA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR, VALOR_UNITARIO_TABELA = :VUT, "
        "TIPO_UNIDADE_MEDIDA = :TIPO, PESO_MINIMO_NEGOCIADO = :PMN, VALOR_UNITARIO_MINIMO = :VUM WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
        {{"QUANTIDADE", item.quantidade}, {"VALOR", item.valorUnitario}, {"VUT", item.valorUnitarioTabela},
         {"TIPO", item.tipoUnidadeMedida}, {"PMN", item.pesoMinimoNegociado}, {"VUM", item.valorUnitarioMinimo},
         {"ITEM", item.sequencialItemPedido}});
}

// A key that matches no row deletes nothing and raises no refusal here.
void PedidoRefaturamento::ExcluiItem(double sequencialItemPedido)
{
    executaPedido(QStringLiteral("DELETE FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"), {{"ITEM", sequencialItemPedido}});
}

// Rounds once, after adding the exact row values, so the total can differ by cents from the sum of
// rounded rows: two rows of 1.004 show 1.00 each but total 2.01.
double PedidoRefaturamento::ValorTotalPedido() const
{
    double total = 0;
    for (const ItemPedido& i : Itens())
        total += (i.tipoUnidadeMedida == QLatin1String("U") ? i.quantidade * i.pesoLiquido : i.quantidade) * i.valorUnitario;
    return Arredonda(2, total);
}

// Summed by the database from the stored rows: 20 of type "P" plus 10 units of net weight 2.5 give
// 45. NVL turns the null sum of an order without items into 0.
double PedidoRefaturamento::PesoTotalPedido() const
{
    return valorPedido(QStringLiteral("SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE P.PESO_LIQUIDO * I.QUANTIDADE END), 0) "
                                      "FROM TORKA_VEN.ITEM_PEDIDO I JOIN TORKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                                      "WHERE I.SEQUENCIAL_PEDIDO = :P"),
                       {{"P", cabecalho.sequencialPedido}})
        .AsFloat();
}

} // namespace torka::receivables::returns
