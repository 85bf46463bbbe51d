#include "purchasing/invoices/ChecagensNotaEntrada.h"

#include "core/U_TORKA_Verificacoes.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/RegrasNotaEntrada.h"
#include "purchasing/invoices/items/ContaEmpenho.h"

namespace torka::purchasing {

using payables::ValorSql;

namespace {

db::Field& F(db::Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome)); }

bool Mudou(db::Dataset& d, const char* nome)
{
    const db::Field& f = F(d, nome);
    const Variant antes = f.OldValue();
    const Variant agora = f.Value();
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    return antes.AsString() != agora.AsString();
}

RecusaNota Erro(const QString& texto, CampoNota campo = CampoNota::Nenhum) { return {texto, false, campo}; }
RecusaNota Aviso(const QString& texto, CampoNota campo = CampoNota::Nenhum) { return {texto, true, campo}; }

bool Numerica(const QString& texto)
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

std::optional<RecusaNota> ChecaTransmitida(db::Dataset& d)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT NF.SITUACAO, NVL(C.IMPRIME_NOTA_DEVOLUCAO, 0) FROM TORKA_MAT.NOTA_ENTRADA N "
        "JOIN TORKA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "LEFT JOIN TORKA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.ID_CATEGORIA = N.ID_CATEGORIA "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA")).SetValue(F(d, "SEQUENCIAL_NOTA_ENTRADA").OldValue());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    const bool numero = Mudou(d, "NOTA_ENTRADA");
    const bool resto = Mudou(d, "ESPECIE") || Mudou(d, "SERIE") || Mudou(d, "CODIGO_EMPRESA") || Mudou(d, "CGC_FORNECEDOR");
    if (numero && q.Fields(0).AsString() == QLatin1String("A") && !resto)
        return Erro(QStringLiteral("Esta nota já foi transmitida, impossível alterar sua numeração!"), CampoNota::Numero);
    if ((numero || Mudou(d, "ESPECIE") || Mudou(d, "SERIE")) && q.Fields(1).AsInteger() == 1)
        return Erro(QStringLiteral("Não é permitido alterar série, espécie ou numeração de notas quando Categoria Imprime Nota "
                                   "Devolução! Pois notas com esta opção são transmitidas!"),
                    CampoNota::Numero);
    return std::nullopt;
}

void CodigosDaParte(db::Dataset& d)
{
    const QString fornecedor = F(d, "CGC_FORNECEDOR").AsString();
    if (!fornecedor.isEmpty())
        F(d, "CODIGO_FORNECEDOR").SetAsFloat(
            ValorSql(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM TORKA_MAT.FORNECEDOR WHERE CGC = :CGC"), {{"CGC", fornecedor}})
                .AsFloat());
    if (!F(d, "CGC_CLIENTE").IsNull())
        F(d, "CODIGO_CLIENTE").SetAsFloat(
            ValorSql(QStringLiteral("SELECT CODIGO_CLIENTE FROM TORKA_FIN.CLIENTE WHERE CGC = :CGC"),
                     {{"CGC", F(d, "CGC_CLIENTE").AsString()}})
                .AsFloat());
}

// The orders the invoice's occurrence reports return (the report's own order, else its items'),
// each with its first billing day: a return cannot be issued before any order it returns was
// billed, so the order billed last is the one compared.
std::optional<RecusaNota> ChecaPedidosDevolvidos(db::Dataset& d)
{
    const db::Field& emissao = F(d, "DATA_EMISSAO");
    if (emissao.IsNull())
        return std::nullopt;
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT P.NUMERO_PEDIDO, MIN(P.DATA_FATURAMENTO) DATA_FATURAMENTO FROM TORKA_VEN.PEDIDO P "
        "WHERE P.DATA_FATURAMENTO IS NOT NULL AND P.SEQUENCIAL_PEDIDO IN (SELECT B.SEQUENCIAL_PEDIDO FROM TORKA_VEN.BOLETIM_OCORRENCIA_DEV B "
        "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND B.SEQUENCIAL_PEDIDO IS NOT NULL UNION SELECT I.SEQUENCIAL_PEDIDO "
        "FROM TORKA_VEN.BOLETIM_OCORRENCIA_DEV B JOIN TORKA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I "
        "ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND B.SEQUENCIAL_PEDIDO IS NULL) GROUP BY P.NUMERO_PEDIDO ORDER BY 2 DESC, 1"));
    q.ParamByName(QStringLiteral("NOTA")).SetValue(F(d, "SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    if (q.Eof() || q.Fields(1).IsNull() || q.Fields(1).AsDateTime().toQDate() <= emissao.AsDateTime().toQDate())
        return std::nullopt;
    return Erro(QStringLiteral("ATENÇÃO: A data emissão da nota de devolução não pode ser menor que a data faturamento do pedido "
                               "devolvido! Pedido: ") +
                q.Fields(0).AsString() + QStringLiteral(" Data Faturamento: ") +
                FormatDateTime(QStringLiteral("dd/mm/yyyy"), q.Fields(1).AsDateTime()));
}

// Under the unified chart the commitment is the number of a leaf ledger account of the
// invoice's company or of its head company; the cost object must be one the account allows.
std::optional<RecusaNota> ChecaContaContabil(db::Dataset& d)
{
    if (ValorSql(QStringLiteral("SELECT NVL(PLANO_CONTAS_UNIFICADO, 0) FROM TORKA.CONFIG_TORKA")).AsInteger() != 1)
        return std::nullopt;
    const Variant empenho = F(d, "CODIGO_EMPENHO").Value();
    const Variant empresa = F(d, "CODIGO_EMPRESA").Value();
    db::Field& objeto = F(d, "CODIGO_OBJETO_CUSTO");
    if (const auto conta = items::LeContaDoEmpenho(empenho, empresa)) {
        if (conta->possuiCentroCusto == 0) {
            // Without cost centres the account takes no cost object: it is dropped, not refused.
            if (!objeto.IsNull())
                objeto.Clear();
        } else if (conta->objetosPermitidos > 0 && !items::ObjetoPermitidoNaConta(conta->codigoConta, objeto.Value())) {
            return Erro(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
    }
    if (empenho.isNull() || empenho.AsString().trimmed().isEmpty() || items::EmpenhoContaValida(empenho, empresa, false))
        return std::nullopt;
    return Erro(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                               "configurá-la no cadastro de Plano de Contas! "));
}

std::optional<RecusaNota> ChecaCategoria(db::Dataset& d)
{
    if (!Mudou(d, "SEQUENCIAL_CATEGORIA_ENTRADA"))
        return std::nullopt;
    const QString velha = F(d, "SEQUENCIAL_CATEGORIA_ENTRADA").OldValue().AsString();
    const QString nova = F(d, "SEQUENCIAL_CATEGORIA_ENTRADA").AsString();
    const CategoriaNota antes = LeCategoriaNota(F(d, "SEQUENCIAL_CATEGORIA_ENTRADA").OldValue().AsFloat());
    const CategoriaNota depois = LeCategoriaNota(F(d, "SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat());
    const QString inicio = QStringLiteral("Não é possível alterar a categoria ") + velha;
    if (antes.imprimeNotaDevolucao != depois.imprimeNotaDevolucao)
        return Erro(depois.imprimeNotaDevolucao != 1
                        ? inicio + QStringLiteral(" que imprime nota, para a ") + nova + QStringLiteral(" que não imprime!")
                        : inicio + QStringLiteral(" que não imprime nota, para a ") + nova + QStringLiteral(" que imprime!"));
    if (antes.controlePatrimonial != depois.controlePatrimonial)
        return Erro(depois.controlePatrimonial != 1
                        ? inicio + QStringLiteral(" que Gera Patrimonio/Bem, para a ") + nova +
                              QStringLiteral(" que Não Gera Patrimonio/Bem!")
                        : inicio + QStringLiteral(" que Não Gera Patrimonio/Bem, para a ") + nova +
                              QStringLiteral(" que Gera Patrimonio/Bem!"));
    return std::nullopt;
}

std::optional<RecusaNota> ChecaDocumentoEletronico(db::Dataset& d)
{
    const QString chave = F(d, "CHAVE_ACESSO_NFE").AsString().trimmed();
    if (chave.isEmpty())
        return Aviso(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"), CampoNota::Chave);
    if (!Numerica(F(d, "SERIE").AsString()))
        return Aviso(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                     CampoNota::Serie);
    const QString uf = F(d, "UF_CLIENTE_FORNECEDOR").AsString();
    db::Query estado;
    estado.SQL().SetText(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_ORGAO_SEFAZ FROM TORKA_MAT.ESTADO WHERE UF = :UF"));
    estado.ParamByName(QStringLiteral("UF")).SetAsString(uf);
    estado.Open();
    if (estado.Eof())
        return Aviso(QStringLiteral("Estado (") + uf +
                     QStringLiteral(") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor "
                                    "Verifique o Cadastro!"));
    const int orgao = estado.Fields(0).AsInteger();
    if (orgao == 0)
        return Aviso(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                     QStringLiteral(", Essa Código deve ser informado no Cadastro de estado!"));
    const QString problema = ValidaChaveAcesso(chave, orgao, F(d, "CGC_FORNECEDOR").AsString(), F(d, "DATA_EMISSAO").AsDateTime(),
                                               F(d, "CODIGO_MODELO_DOCUMENTO").AsString().toInt(),
                                               F(d, "SERIE").AsString().trimmed().toInt(), F(d, "NOTA_ENTRADA").AsInteger(), QString());
    if (!problema.isEmpty())
        return Aviso(problema, CampoNota::Chave);
    return std::nullopt;
}

} // namespace

std::optional<RecusaNota> ChecaNotaEntrada(db::Dataset& d, bool chaveHabilitada)
{
    if (F(d, "CODIGO_MODELO_DOCUMENTO").AsString().trimmed().isEmpty())
        return Erro(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), CampoNota::Modelo);
    if (auto r = ChecaTransmitida(d))
        return r;
    CodigosDaParte(d);
    const db::Field& emissao = F(d, "DATA_EMISSAO");
    if (Mudou(d, "DATA_EMISSAO") && LeCategoriaNota(F(d, "SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat()).validarEmissaoOrdemCompra == 1 &&
        payables::ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.ORDEM_COMPRA_ENTREGUE E JOIN TORKA_MAT.ORDEM_COMPRA O "
                                           "ON O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA "
                                           "WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.DATA_EMISSAO > :EMISSAO"),
                            {{"NOTA", F(d, "SEQUENCIAL_NOTA_ENTRADA").Value()}, {"EMISSAO", emissao.Value()}}))
        return Erro(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    const db::Field& entrada = F(d, "DATA_ENTRADA");
    if (!entrada.IsNull() && !emissao.IsNull() && entrada.AsDateTime().toQDate() < emissao.AsDateTime().toQDate())
        return Erro(QStringLiteral("ATENÇÃO: A data emissão da nota não pode ser maior que a data entrada!"));
    if (auto r = ChecaPedidosDevolvidos(d))
        return r;
    if (auto r = ChecaContaContabil(d))
        return r;
    if (auto r = ChecaCategoria(d))
        return r;
    if (chaveHabilitada)
        return ChecaDocumentoEletronico(d);
    return std::nullopt;
}

} // namespace torka::purchasing
