#include "finance/treasury/BancoRegistro.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace torka::treasury {

namespace {

// The columns the registry writes back, with the value a new bank gets (Null: none).
struct ColunaBanco {
    const char* nome;
    Variant novo;
};

const ColunaBanco kColunasBanco[] = {
    {"CODIGO_BANCO", {}}, {"NOME", {}}, {"HOME_PAGE", {}}, {"BANCO_CORRESPONDENTE", 0},
    {"REMESSA_PAGAMENTO_ELETRONICO", {}}, {"RETORNO_PAGAMENTO_ELETRONICO", {}},
    {"LEIAUTE_PAGFOR", QStringLiteral("CNAB 240")}, {"CODIGO_ISPB", {}}, {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", {}},
    {"DENSIDADE_GRAVACAO_PAGFOR", {}}, {"NUMERO_INICIAL_REMESSA_PAGFOR", 1},
    {"QUANTIDADE_CHEQUES", 0}, {"QUANTIDADE_LINHAS", 0}, {"LARGURA", 0}, {"DIGITO_IMPRESSORA_CHEQUE", {}},
    {"IMPRESSAO_OITAVOS", 0},
    {"LINHA_VALOR", 0}, {"COLUNA_VALOR", 0}, {"LINHA_EXTENSO1", 0}, {"COLUNA_EXTENSO1", 0},
    {"LINHA_EXTENSO2", 0}, {"COLUNA_EXTENSO2", 0}, {"LINHA_NOMINAL", 0}, {"COLUNA_NOMINAL", 0},
    {"LINHA_DATA", 0}, {"COLUNA_DATA", 0}, {"LINHA_ANO", 0}, {"COLUNA_ANO", 0}, {"ANO_QUANTIDADE_CASAS", 4},
    {"LINHA_VENCIMENTO", {}}, {"COLUNA_VENCIMENTO", {}}, {"DESCRICAO_VENCIMENTO", QStringLiteral("BOM PARA ")},
    {"COLUNA_VALOR_CHEQUE2", 0}, {"COLUNA_EXTENSO1_CHEQUE2", 0}, {"COLUNA_EXTENSO2_CHEQUE2", 0},
    {"COLUNA_NOMINAL_CHEQUE2", 0}, {"COLUNA_DATA_CHEQUE2", 0}, {"COLUNA_ANO_CHEQUE2", 0},
    {"COLUNA_VALOR_CHEQUE3", 0}, {"COLUNA_EXTENSO1_CHEQUE3", 0}, {"COLUNA_EXTENSO2_CHEQUE3", 0},
    {"COLUNA_NOMINAL_CHEQUE3", 0}, {"COLUNA_DATA_CHEQUE3", 0}, {"COLUNA_ANO_CHEQUE3", 0},
    {"TIPO_NUMERACAO_BOLETO", QStringLiteral("B")}, {"NUMERO_DOCUMENTO_BOLETO", QStringLiteral("T")},
    {"TAXA", {}}, {"ENDERECO", {}}, {"CIDADE", {}}, {"CEP", {}}, {"SEQUENCIAL_CONTA_GARANTIDA", {}},
    {"INCIDE_FLUXO", {}}, {"SEQUENCIAL_CONTA_COBRANCA", {}},
};

// The first remittance number as stored: never below 1, also when empty.
const char* const kRemessaInicial = "CASE WHEN NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 0) < 1 THEN 1 "
                                    "ELSE :NUMERO_INICIAL_REMESSA_PAGFOR END";

QString valorGravado(const char* coluna)
{
    if (QLatin1String(coluna) == QLatin1String("NUMERO_INICIAL_REMESSA_PAGFOR"))
        return QString::fromLatin1(kRemessaInicial);
    return QLatin1Char(':') + QLatin1String(coluna);
}

Variant primeiro(const char* sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : params)
        q.ParamByName(QString::fromUtf8(nome)).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

void executa(const char* sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : params)
        q.ParamByName(QString::fromUtf8(nome)).SetValue(valor);
    q.ExecSQL();
}

} // namespace

const char* const kSqlBanco = R"SQL(
SELECT B.*, C.NUMERO_CONTA, C.NOME_CONTA
  FROM TORKA_FIN.BANCO B
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
 ORDER BY B.CODIGO_BANCO)SQL";

QString SqlInsereBanco()
{
    QStringList colunas, valores;
    for (const ColunaBanco& c : kColunasBanco) {
        colunas << QLatin1String(c.nome);
        valores << valorGravado(c.nome);
    }
    return QStringLiteral("INSERT INTO TORKA_FIN.BANCO (%1) VALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString SqlAlteraBanco()
{
    QStringList pares;
    for (const ColunaBanco& c : kColunasBanco)
        pares << QLatin1String(c.nome) + QStringLiteral(" = ") + valorGravado(c.nome);
    return QStringLiteral("UPDATE TORKA_FIN.BANCO SET %1 WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")
        .arg(pares.join(QStringLiteral(", ")));
}

const char* const kSqlExcluiBanco = "DELETE FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO";

void PreencheNovoBanco(db::Dataset& banco)
{
    for (const ColunaBanco& c : kColunasBanco)
        if (!c.novo.isNull())
            if (db::Field* f = banco.FindField(QLatin1String(c.nome)))
                f->SetValue(c.novo);
}

void AjustaRemessaInicial(db::Dataset& banco)
{
    db::Field& f = banco.FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    if (f.IsNull() || f.AsString().trimmed().isEmpty() || f.AsFloat() < 1)
        f.SetValue(1);
}

bool BancoHomologado(const Variant& banco)
{
    if (banco.isNull())
        return false;
    return !primeiro(
                "SELECT 1 FROM TORKA_FIN.HOMOLOGACAO_BOLETO H "
                "JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE "
                "JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
                "WHERE A.CODIGO_BANCO = :BANCO "
                "UNION ALL "
                "SELECT 1 FROM TORKA_FIN.HOMOLOGACAO_BOLETO H "
                "JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE "
                "JOIN TORKA_FIN.CONTA_CORRENTE K ON K.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE "
                "JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = K.CODIGO_BANCO AND A.CODIGO_AGENCIA = K.CODIGO_AGENCIA "
                "WHERE A.CODIGO_BANCO = :BANCO",
                {{"BANCO", banco}})
                .isNull();
}

BancoCadastrado LeBancoCadastrado(const Variant& banco)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NOME, HOME_PAGE FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"));
    q.ParamByName(QStringLiteral("BANCO")).SetValue(banco);
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.Fields(0).Value(), q.Fields(1).Value()};
}

HistoricoExtrato ConfereHistoricoExtrato(const Variant& codigo, QChar tipo)
{
    HistoricoExtrato r;
    if (codigo.isNull() || codigo.AsString().trimmed().isEmpty())
        return r;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT H.DESCRICAO, E.TIPO FROM TORKA_FIN.HISTORICO_BANCARIO H "
                                   "LEFT JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO "
                                   "WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
        r.Recusa = RecusaMovimento{QStringLiteral("Histórico Bancário Inexistente."), RecusaMovimento::Tipo::Aviso};
        return r;
    }
    if (q.Fields(1).AsString() != QString(tipo)) {
        r.Recusa = RecusaMovimento{tipo == QLatin1Char('C') ? QStringLiteral("Histórico Bancário não é do tipo 'Crédito'.")
                                                            : QStringLiteral("Histórico Bancário não é do tipo 'Débito'."),
                                   RecusaMovimento::Tipo::Aviso};
        return r;
    }
    r.Descricao = q.Fields(0).AsString();
    return r;
}

const char* const kSqlHistoricoExtrato = R"SQL(
SELECT X.*, C.DESCRICAO DESC_HIST_CRE, D.DESCRICAO DESC_HIST_DEB
  FROM TORKA_FIN.HISTORICO_CONCILIACAO_EXTRATO X
  LEFT JOIN TORKA_FIN.HISTORICO_BANCARIO C ON C.CODIGO_HISTORICO_BANCARIO = X.CODIGO_HISTORICO_BANCARIO
  LEFT JOIN TORKA_FIN.HISTORICO_BANCARIO D ON D.CODIGO_HISTORICO_BANCARIO = X.CODIGO_HISTORICO_BANCARIO_DEB
 WHERE X.CODIGO_BANCO = :BANCO
 ORDER BY X.HISTORICO_CORRESPONDENTE)SQL";

const char* const kSqlInsereHistoricoExtrato = R"SQL(
INSERT INTO TORKA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE,
  CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO)
VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, :CODIGO_HISTORICO_BANCARIO,
  :CODIGO_HISTORICO_BANCARIO_DEB, :FORMA_BUSCA_HIST_BANCARIO, :ATUALIZA_EXTRATO))SQL";

const char* const kSqlAlteraHistoricoExtrato = R"SQL(
UPDATE TORKA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,
  CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB,
  FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO
WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO)SQL";

const char* const kSqlExcluiHistoricoExtrato =
    "DELETE FROM TORKA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
    "WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO";

const char* const kSqlProdutosBanco = R"SQL(
SELECT V.ID_BANCO_PRODUTO_FINANCEIRO, V.ID_PRODUTO_FINANCEIRO, V.CODIGO_BANCO, P.DESCRICAO
  FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO V
  JOIN TORKA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = V.ID_PRODUTO_FINANCEIRO
 WHERE V.CODIGO_BANCO = :BANCO
 ORDER BY P.DESCRICAO)SQL";

const char* const kSqlProdutosNaoVinculados = R"SQL(
SELECT P.ID_PRODUTO_FINANCEIRO "Código", P.DESCRICAO "Descrição"
  FROM TORKA_FIN.PRODUTO_FINANCEIRO P
 WHERE NOT EXISTS (SELECT 1 FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO V
                    WHERE V.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND V.CODIGO_BANCO = :BANCO))SQL";

void VinculaProduto(const Variant& banco, const Variant& produto)
{
    executa("INSERT INTO TORKA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, "
            "ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) SELECT TORKA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO.NEXTVAL, :PRODUTO, :BANCO "
            "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO "
            "WHERE ID_PRODUTO_FINANCEIRO = :PRODUTO AND CODIGO_BANCO = :BANCO)",
            {{"PRODUTO", produto}, {"BANCO", banco}});
}

void DesvinculaProduto(const Variant& idVinculo)
{
    executa("DELETE FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = :ID",
            {{"ID", idVinculo}});
}

} // namespace torka::treasury
