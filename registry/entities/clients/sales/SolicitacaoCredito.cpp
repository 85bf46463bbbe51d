#include "registry/entities/clients/sales/SolicitacaoCredito.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <cmath>

namespace torka::registry::sales {

namespace {

const char* const kSqlSolicitacoes = R"SQL(SELECT L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.MOTIVO,
       L.VALOR_SOLICITADO, L.VALOR_APROVADO, L.SITUACAO, L.ORIGEM, C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,
       DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,
       DECODE(L.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo', 'ES', 'Entidade Solicitação',
              'PD', 'Pedido Desktop', 'PW', 'Pedido Web', 'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO
  FROM TORKA_FIN.LIMITE_SOLICITACAO L
  LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE
 WHERE (:CODIGO_CLIENTE = 0 OR L.CODIGO_CLIENTE = :CODIGO_CLIENTE)
 ORDER BY L.ID_LIMITE_SOLICITACAO)SQL";

// The order category's tolerance is a share of the limit; this editor names no category, so
// it is 0.
const char* const kSqlSituacao = R"SQL(SELECT X.*, X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO
       - X.VALOR_DEBITO_PED_EXIBICAO VALOR_DISPONIVEL_EXIBICAO FROM (
SELECT C.CODIGO_CLIENTE, C.CGC_MATRIZ,
       NVL(TORKA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) VALOR_CREDITO_TOTAL,
       0 VALOR_TOLERANCIA_CTG,
       NVL(TORKA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) VALOR_DEBITO_FINANCEIRO,
       NVL(TORKA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DEBITO_PED_EXIBICAO,
       NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,
       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM TORKA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE,
       S.DESCRICAO DESCRICAO_SITUACAO
  FROM TORKA_FIN.CLIENTE C
  LEFT JOIN TORKA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X)SQL";

void formato(db::Dataset& d, const char* campo, const QString& mascara)
{
    if (db::Field* f = d.FindField(QLatin1String(campo)))
        f->SetDisplayFormat(mascara);
}

std::unique_ptr<db::Query> cultura(const QString& codigo, const char* colunas)
{
    auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    q->SQL().SetText(QStringLiteral("SELECT %1 FROM TORKA_AGR.CULTURA WHERE CODIGO_CULTURA = :CODIGO").arg(QLatin1String(colunas)));
    q->ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigo.trimmed().toDouble());
    q->Open();
    return q;
}

} // namespace

SolicitacoesLimiteCredito::SolicitacoesLimiteCredito()
{
    MainTable.Name = QStringLiteral("MainTable");
    MainTable.SQL().SetText(QString::fromUtf8(kSqlSolicitacoes));
    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UpdateSQL1);
    UpdateSQL1.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, "
        "VALOR_SOLICITADO, SITUACAO, ORIGEM) VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, "
        ":VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"));
    UpdateSQL1.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO WHERE "
        "ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    MainTable.AfterInsert = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_LIMITE_SOLICITACAO")));
        d.FieldByName(QStringLiteral("DATA")).SetValue(Variant(DataServidor()));
        d.FieldByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
        d.FieldByName(QStringLiteral("SITUACAO")).SetAsString(QStringLiteral("P"));
        d.FieldByName(QStringLiteral("INFO_SITUACAO")).SetAsString(QStringLiteral("Pendente"));
        d.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("MA"));
    };
    MainTable.AfterOpen = [](db::Dataset& d) {
        formato(d, "VALOR_SOLICITADO", QStringLiteral("###,###,##0.00"));
        formato(d, "VALOR_APROVADO", QStringLiteral("###,###,##0.00"));
    };
}

void SolicitacoesLimiteCredito::Abre(double codigoCliente)
{
    MainTable.Close();
    MainTable.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    MainTable.Open();
}

QString DadosClienteSolicitacao(db::Dataset& solicitacao)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA FROM TORKA_FIN.CLIENTE "
                                   "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(solicitacao.FieldValues(QStringLiteral("CODIGO_CLIENTE")));
    q.Open();
    for (const char* campo : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA"})
        solicitacao.FieldByName(QLatin1String(campo)).SetValue(q.IsEmpty() ? Variant() : q.FieldValues(QLatin1String(campo)));
    return q.IsEmpty() ? QString() : q.FieldValues(QStringLiteral("TIPO_PESSOA")).AsString();
}

std::optional<RotulosPessoa> RotulosDaPessoa(const QString& tipoPessoa)
{
    if (tipoPessoa == u"F")
        return RotulosPessoa{QStringLiteral("CPF "), QStringLiteral("Nome "), QStringLiteral("999.999.999-99;0;_")};
    if (tipoPessoa == u"J")
        return RotulosPessoa{QStringLiteral("CNPJ "), QStringLiteral("Razão Social "), QStringLiteral("99.999.999/9999-99;0;_")};
    return std::nullopt;
}

SituacaoCreditoCliente::SituacaoCreditoCliente()
{
    qrySituacao.Name = QStringLiteral("qrySituacao");
    qrySituacao.SQL().SetText(QString::fromUtf8(kSqlSituacao));
    qrySituacao.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO",
                              "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"})
            formato(d, c, QStringLiteral("#,###,###,##0.00"));
    };
}

void SituacaoCreditoCliente::Abre(double codigoCliente)
{
    qrySituacao.Close();
    qrySituacao.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    qrySituacao.Open();
}

bool SituacaoCreditoCliente::TemMatriz() const
{
    return qrySituacao.Active() && !qrySituacao.IsEmpty() &&
           !qrySituacao.FieldValues(QStringLiteral("CGC_MATRIZ")).AsString().trimmed().isEmpty();
}

QString DescricaoCultura(const QString& codigoCultura)
{
    const auto q = cultura(codigoCultura, "DESCRICAO");
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

QuantidadeCultura CalculaQuantidade(const QString& codigoCultura, double valor, const DateTime& dataBase)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT TORKA_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE(ID_CULTURA, :VALOR, :DATA_BASE) QUANTIDADE, CODIGO_UNIDADE_MEDIDA "
        "FROM TORKA_AGR.CULTURA WHERE CODIGO_CULTURA = :CODIGO"));
    q.ParamByName(QStringLiteral("VALOR")).SetAsFloat(valor);
    q.ParamByName(QStringLiteral("DATA_BASE")).SetValue(Variant(dataBase));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigoCultura.trimmed().toDouble());
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.Fields(0).AsFloat(), q.Fields(1).AsString()};
}

ConversaoCultura ConverteQuantidade(const QString& codigoCultura, double quantidade)
{
    const auto q = cultura(codigoCultura, "MEDIA_PRODUTIVIDADE_HA, FATOR_CONVERSAO_KG");
    if (q->IsEmpty())
        return {};
    const double produtividade = q->Fields(0).AsFloat();
    // ROUND of the database: halves away from zero.
    return {produtividade == 0 ? 0.0 : std::round(quantidade / produtividade), quantidade * q->Fields(1).AsFloat()};
}

} // namespace torka::registry::sales
