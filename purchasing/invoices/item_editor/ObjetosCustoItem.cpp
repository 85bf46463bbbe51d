#include "purchasing/invoices/item_editor/ObjetosCustoItem.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/item_editor/BensItem.h"
#include "purchasing/invoices/items/ContaEmpenho.h"

namespace torka::purchasing::item_editor {

namespace {

const char* const kSqlObjetos =
    "SELECT /*PRG# 6775*/ O.*, E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, "
    "B.CODIGO_BEM, B.DESCRICAO DESCRICAO_BEM "
    "FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO "
    "LEFT JOIN TORKA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN TORKA_FIS.BEM B ON B.ID_BEM = O.ID_BEM "
    "WHERE O.CODIGO_MATERIAL = :MATERIAL AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND O.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
    "ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA";

const char* const kSqlGravaObjeto =
    "UPDATE /*PRG# 6775*/ TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA, "
    "CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, "
    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
    "CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR, KM_ATUAL = :KM_ATUAL, ID_BEM = :ID_BEM "
    "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA";
const char* const kSqlExcluiObjeto =
    "DELETE /*PRG# 6775*/ FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = "
    ":OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA";

// The distribution totals of the invoice's item of the material.
const char* const kSqlTotais =
    "SELECT /*PRG #6775*/ T.DISTRIBUIDO VALOR_DISTRIBUIDO, "
    "NVL(ROUND(T.VALOR_TOTAL + NVL(T.DESPESAS_ACESSORIAS, 0) + NVL(T.VALOR_FRETE, 0) - T.PARTE_DESCONTO, 2) - T.DISTRIBUIDO, 0) "
    "A_DISTRIBUIR_, T.VALOR_TOTAL + NVL(T.DESPESAS_ACESSORIAS, 0) VALOR_TOTAL, T.VALOR_MERCADORIA, "
    "NVL(ROUND(CASE WHEN T.PERC_DESCONTO = 0 THEN T.VALOR_TOTAL + NVL(T.DESPESAS_ACESSORIAS, 0) + NVL(T.VALOR_FRETE, 0) "
    "ELSE T.VALOR_TOTAL + NVL(T.DESPESAS_ACESSORIAS, 0) + NVL(T.VALOR_FRETE, 0) - T.DESCONTO_NOTA END, 2) - T.DISTRIBUIDO, 0) "
    "A_DISTRIBUIR, T.VALOR_TOTAL + NVL(T.DESPESAS_ACESSORIAS, 0) - T.PARTE_DESCONTO VLR_AUX "
    "FROM (SELECT I.VALOR_TOTAL, I.DESPESAS_ACESSORIAS, I.VALOR_FRETE, I.VALOR_MERCADORIA, "
    "NVL((SELECT SUM(O.VALOR) FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
    "AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL), 0) DISTRIBUIDO, "
    "CASE WHEN NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) > 0 THEN NVL(N.DESCONTOS, 0) * ((I.VALOR_TOTAL * 100 / "
    "(NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0))) / 100) ELSE 0 END PARTE_DESCONTO, "
    "CASE WHEN NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) = 0 OR NVL(N.DESCONTOS, 0) = 0 THEN 0 "
    "ELSE N.DESCONTOS * 100 / (NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0)) END PERC_DESCONTO, "
    "CASE WHEN NVL((SELECT SUM(X.VALOR_DESCONTO_ITEM) FROM TORKA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = "
    "N.SEQUENCIAL_NOTA_ENTRADA AND X.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA), 0) + NVL(:VALOR_DESCONTO_ITEM, 0) > 0 "
    "THEN 0 WHEN NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) = 0 THEN 0 ELSE ROUND(NVL(N.DESCONTOS, 0) * "
    "(I.VALOR_MERCADORIA * 100 / (NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0))) / 100, 2) END DESCONTO_NOTA "
    "FROM TORKA_MAT.ITEM_ENTRADA I JOIN TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE I.CODIGO_MATERIAL = :MATERIAL AND I.SEQUENCIAL_NOTA_ENTRADA = :NOTA) T";

QString Texto(double valor) { return FormatFloat(QStringLiteral("##,###,###,##0.00"), valor); }

} // namespace

ObjetosCustoItem::ObjetosCustoItem() : DS_ObjetoCusto(&Q_ObjetoCusto)
{
    Q_ObjetoCusto.Name = QStringLiteral("Q_ObjetoCusto");
    Q_ObjetoCusto.SQL().SetText(QString::fromUtf8(kSqlObjetos));
    Q_ObjetoCusto.SetCachedUpdates(true);
    Upd_ObjetoCusto.ModifySQL().SetText(QString::fromUtf8(kSqlGravaObjeto));
    Upd_ObjetoCusto.DeleteSQL().SetText(QString::fromUtf8(kSqlExcluiObjeto));
    Q_ObjetoCusto.SetUpdateObject(&Upd_ObjetoCusto);
    Q_TotalRateio.SQL().SetText(QString::fromUtf8(kSqlTotais));
}

void ObjetosCustoItem::Abre(double material, double almoxarifado, double nota, double valorDescontoItem)
{
    material_ = material;
    almoxarifado_ = almoxarifado;
    nota_ = nota;
    desconto_ = valorDescontoItem;
    Q_ObjetoCusto.Close();
    Q_ObjetoCusto.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
    Q_ObjetoCusto.ParamByName(QStringLiteral("ALMOXARIFADO")).SetAsFloat(almoxarifado);
    Q_ObjetoCusto.ParamByName(QStringLiteral("NOTA")).SetAsFloat(nota);
    Q_ObjetoCusto.Open();
    Q_ObjetoCusto.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral(",0.00"));
    Q_ObjetoCusto.FieldByName(QStringLiteral("QUANTIDADE_COMBUSTIVEL")).SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    Q_ObjetoCusto.FieldByName(QStringLiteral("KM_ATUAL")).SetDisplayFormat(QStringLiteral("##,###,##0"));
    AbreTotais();
}

void ObjetosCustoItem::AbreTotais()
{
    Q_TotalRateio.Close();
    Q_TotalRateio.ParamByName(QStringLiteral("VALOR_DESCONTO_ITEM")).SetAsFloat(desconto_);
    Q_TotalRateio.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material_);
    Q_TotalRateio.ParamByName(QStringLiteral("NOTA")).SetAsFloat(nota_);
    Q_TotalRateio.Open();
    for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_TotalRateio.FieldByName(QLatin1String(c)).SetDisplayFormat(QStringLiteral(",0.00"));
}

std::optional<QString> PreparaLinhaObjetoCusto(db::Dataset& linha, const ItemDaLinha& item)
{
    const auto campo = [&linha](const char* nome) -> db::Field& { return linha.FieldByName(QLatin1String(nome)); };
    if (campo("ID_OBJETO_CUSTO_ITEM_ENTRADA").AsFloat() == 0)
        campo("ID_OBJETO_CUSTO_ITEM_ENTRADA")
            .SetValue(payables::ValorSql(QStringLiteral("SELECT TORKA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL FROM DUAL")));
    if (campo("CODIGO_MATERIAL").IsNull())
        campo("CODIGO_MATERIAL").SetAsFloat(item.material);
    if (campo("CODIGO_ALMOXARIFADO").AsFloat() == 0)
        campo("CODIGO_ALMOXARIFADO").SetAsFloat(item.almoxarifado);
    if (campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat() == 0)
        campo("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(item.nota);
    // The asset of the code, looked up within the company group as the form's check does.
    if (const db::Field* codigoBem = linha.FindField(QStringLiteral("CODIGO_BEM"))) {
        const Variant bem = codigoBem->Value();
        const auto achado = bem.isNull() || bem.AsString().trimmed().isEmpty() ? std::nullopt : LeBem(bem, item.empresa);
        const Variant idBem = achado ? achado->idBem : Variant();
        if (campo("ID_BEM").IsNull() != idBem.isNull() || campo("ID_BEM").AsString() != idBem.AsString())
            campo("ID_BEM").SetValue(idBem);
    }
    if (!item.planoUnificado)
        return std::nullopt;
    const Variant empenho = campo("CODIGO_EMPENHO").Value();
    db::Field& objeto = campo("CODIGO_OBJETO_CUSTO");
    if (const auto conta = items::LeContaDoEmpenho(empenho, item.empresa)) {
        // An account without cost centres takes no cost object, whatever it lists.
        if (conta->objetosPermitidos >= 1 && conta->possuiCentroCusto != 0 &&
            !items::ObjetoPermitidoNaConta(conta->codigoConta, objeto.Value()))
            return QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        if (conta->possuiCentroCusto == 0 && !objeto.IsNull())
            objeto.Clear();
    }
    if (!empenho.isNull() && !items::EmpenhoContaValida(empenho, item.empresa, true))
        return QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                              "Plano de Contas! ");
    return std::nullopt;
}

std::optional<QString> VerificaRateio(const ValoresRateio& v)
{
    if (v.VALOR_MERCADORIA == 0)
        return std::nullopt;
    const double base = v.descontosNota <= 0 || v.produtosServicosNota <= 0 ? v.VALOR_TOTAL : v.VALOR_TOTAL - v.DESCONTO_NOTA;
    const double valorItem = base + v.VALOR_FRETE + v.DESPESAS_ACESSORIAS;
    const QString item = v.VALOR_TOTAL != 0 ? Texto(valorItem) : QString();
    const QString distribuido = Texto(v.distribuido);
    if (item == distribuido)
        return std::nullopt;
    return QStringLiteral("O total do rateio custo ( ") + distribuido + QStringLiteral(" ) não confere com o \n") +
           QStringLiteral("valor da nota ( ") + item + QStringLiteral(" ) !");
}

double DistribuidoDoItem(double nota, double material, double almoxarifado)
{
    return payables::ValorSql(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL "
                                             "AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO"),
                              {{"NOTA", nota}, {"MATERIAL", material}, {"ALMOXARIFADO", almoxarifado}})
        .AsFloat();
}

} // namespace torka::purchasing::item_editor
