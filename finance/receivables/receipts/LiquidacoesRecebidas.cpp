#include "finance/receivables/receipts/LiquidacoesRecebidas.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <set>

namespace torka::receivables::receipts {

const char* const kSqlLiquidacoes = R"SQL(SELECT * FROM (
SELECT R.DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, R.VALOR_LIQUIDO VALOR,
       R.SEQUENCIAL_RECEBIMENTO_FATURA, R.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE,
       B.DESCRICAO DESCRICAO_HISTORICO, R.CODIGO_TIPO_BAIXA
  FROM TORKA_FIN.RECEBIMENTO_FATURA R, TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.TIPO_BAIXA B
 WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO <> 'V' AND B.RECEBER = 1
   AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1
   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :LOCAL)
   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
UNION
SELECT DISTINCT TRUNC(M.DATA), M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR,
       0, 0, M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0, H.DESCRICAO, R.CODIGO_TIPO_BAIXA
  FROM TORKA_FIN.MOVIMENTO_BANCARIO M, TORKA_FIN.RECEBIMENTO_TITULO R, TORKA_FIN.TITULO_RECEBER T,
       TORKA_FIN.HISTORICO_BANCARIO H, TORKA_FIN.TIPO_BAIXA B
 WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND H.CODIGO_HISTORICO_BANCARIO(+) = M.CODIGO_HISTORICO
   AND B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.RECEBER = 1
   AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1
   AND T.VALOR_RECEBIDO IS NOT NULL
   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :LOCAL)
   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
UNION
SELECT DISTINCT TRUNC(C.DATA), 'P R E', C.NUMERO_CHEQUE, C.VALOR,
       0, 0, 0, C.SEQUENCIAL_CHEQUE_PRE, B.DESCRICAO, R.CODIGO_TIPO_BAIXA
  FROM TORKA_FIN.CHEQUE_PRE C, TORKA_FIN.LINK_RECEBIMENTO_CHEQUE L, TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE R,
       TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.TIPO_BAIXA B
 WHERE L.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE
   AND R.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.RECEBER = 1
   AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1
   AND T.VALOR_RECEBIDO IS NOT NULL
   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :LOCAL)
   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
UNION
SELECT DISTINCT C.DATA, 'CONV.', TO_CHAR(C.SEQUENCIAL_CONVERSAO),
       (SELECT SUM(D.VALOR) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER I, TORKA_FIN.TITULO_RECEBER D
         WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
           AND D.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO),
       C.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', R.CODIGO_TIPO_BAIXA
  FROM TORKA_FIN.CONVERSAO_TITULO_RECEBER C, TORKA_FIN.RECEBIMENTO_FATURA R, TORKA_FIN.TITULO_RECEBER T,
       TORKA_FIN.TIPO_BAIXA B
 WHERE R.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO = 'V' AND B.RECEBER = 1
   AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1
   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :LOCAL)
   AND C.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
) X
 WHERE X.CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA, 0, X.CODIGO_TIPO_BAIXA, :TIPO_BAIXA)
 ORDER BY 1)SQL";

std::optional<TipoLiquidacao> TipoDaLinha(double fatura, double titulo, double movimento, double cheque)
{
    if (movimento != 0)
        return TipoLiquidacao::Movimento;
    if (cheque != 0)
        return TipoLiquidacao::Cheque;
    if (titulo != 0)
        return TipoLiquidacao::Fatura;
    if (fatura != 0)
        return TipoLiquidacao::Conversao;
    return std::nullopt;
}

QString SqlTitulosDaLiquidacao(TipoLiquidacao tipo)
{
    const QString colunas = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, S.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_CLIENTE, "
        "       SUBSTR(C.RAZAO_SOCIAL, 1, 40) DESCRICAO, R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS, "
        "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, %1 CHAVE_RECEBIMENTO "
        "  FROM %2 R, TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S, TORKA_FIN.CLIENTE C%3 "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
        "   AND T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+) "
        "   AND T.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+) %4 "
        " ORDER BY S.CODIGO_ESPECIE, T.NUMERO_TITULO");
    switch (tipo) {
    case TipoLiquidacao::Fatura:
        return colunas.arg(QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA"), QStringLiteral("TORKA_FIN.RECEBIMENTO_FATURA"),
                           QString(), QStringLiteral("AND R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"));
    case TipoLiquidacao::Movimento:
        return colunas.arg(QStringLiteral("R.ID_RECEBIMENTO_TITULO"), QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO"),
                           QString(), QStringLiteral("AND R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"));
    case TipoLiquidacao::Cheque:
        return colunas.arg(QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE"),
                           QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                           QStringLiteral(", TORKA_FIN.LINK_RECEBIMENTO_CHEQUE L"),
                           QStringLiteral("AND L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE "
                                          "AND L.SEQUENCIAL_CHEQUE_PRE = :CHAVE"));
    case TipoLiquidacao::Conversao:
        return colunas.arg(QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA"), QStringLiteral("TORKA_FIN.RECEBIMENTO_FATURA"),
                           QString(), QStringLiteral("AND R.SEQUENCIAL_CONVERSAO = :CHAVE"));
    }
    return {};
}

bool PermiteCancelar()
{
    Comando c(QStringLiteral("SELECT CANCELAR_LIQUIDACAO FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    db::Query& q = c.abre();
    return !q.IsEmpty() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
}

namespace {

void exigePermissao()
{
    if (!PermiteCancelar())
        throw ERecebimentoRecusado(QStringLiteral("Usuário sem permissão para cancelar liquidações !"),
                                   ui::MsgDlgType::Error);
}

std::set<double> chaves(const QString& sql, double chave)
{
    Comando c(sql);
    db::Query& q = c.numero(QStringLiteral("CHAVE"), chave).abre();
    std::set<double> out;
    for (; !q.Eof(); q.Next())
        out.insert(q.Fields(0).AsFloat());
    return out;
}

void executa(const QString& sql, double chave)
{
    Comando(sql).numero(QStringLiteral("CHAVE"), chave).executa();
}

void reabre(const std::set<double>& titulos)
{
    for (double t : titulos)
        AtualizaBaixaTitulo(t);
}

db::Database& base() { return *db::Database::Find(QStringLiteral("Data_Base")); }

// Keeps, for the titles' history of cancelled write-offs, each receipt row the
// cancellation is about to remove (the rows of the table chosen by the condition, which
// binds :CHAVE and, when given, :TITULO).
void registraCancelamento(const QString& tabela, const QString& condicao, double chave,
                          std::optional<double> titulo = std::nullopt)
{
    Comando c(QStringLiteral("INSERT INTO TORKA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA, SEQUENCIAL_TITULO_RECEBER, "
                             "CODIGO_TIPO_BAIXA, DATA_BAIXA, VALOR, DATA_CANCELAMENTO, USUARIO) "
                             "SELECT TORKA_FIN.SQ_CANCELAMENTO_BAIXA_RECEBER.NEXTVAL, R.SEQUENCIAL_TITULO_RECEBER, "
                             "R.CODIGO_TIPO_BAIXA, R.DATA, R.VALOR_BRUTO, SYSDATE, USER FROM %1 R WHERE %2")
                  .arg(tabela, condicao));
    c.numero(QStringLiteral("CHAVE"), chave);
    if (titulo)
        c.numero(QStringLiteral("TITULO"), *titulo);
    c.executa();
}

} // namespace

bool CancelaLiquidacao(TipoLiquidacao tipo, double chave, const Pergunta& pergunta, const PassoDeTeste& passo)
{
    exigePermissao();
    if (!pergunta(QStringLiteral("Deseja Realmente Cancelar a Baixa ?")))
        return false;
    EmUmaTransacao(base(), [&] {
        switch (tipo) {
        case TipoLiquidacao::Fatura: {
            const auto titulos = chaves(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.RECEBIMENTO_FATURA "
                                                       "WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"), chave);
            registraCancelamento(QStringLiteral("TORKA_FIN.RECEBIMENTO_FATURA"),
                                 QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"), chave);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"),
                    chave);
            reabre(titulos);
            break;
        }
        case TipoLiquidacao::Movimento: {
            const auto titulos = chaves(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.RECEBIMENTO_TITULO "
                                                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"), chave);
            registraCancelamento(QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO"),
                                 QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"), chave);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                    chave);
            if (passo)
                passo("recebimentos");
            executa(QStringLiteral("DELETE FROM TORKA_FIN.RELACIONA_MOVTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                    chave);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                    chave);
            reabre(titulos);
            break;
        }
        case TipoLiquidacao::Cheque:
            registraCancelamento(QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                                 QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE "
                                                "FROM TORKA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHAVE)"),
                                 chave);
            Comando(QStringLiteral("BEGIN TORKA_FIN.PKG_CHEQUE_PRE.EXCLUIR(:CHAVE); END;"))
                .numero(QStringLiteral("CHAVE"), chave)
                .executa();
            break;
        case TipoLiquidacao::Conversao: {
            const auto origens = chaves(QStringLiteral("SELECT SEQUENCIAL_TITULO_ORIGEM FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER "
                                                       "WHERE SEQUENCIAL_CONVERSAO = :CHAVE AND SEQUENCIAL_TITULO_ORIGEM IS NOT NULL"),
                                        chave);
            const auto destinos = chaves(QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER "
                                                        "WHERE SEQUENCIAL_CONVERSAO = :CHAVE AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL"),
                                         chave);
            for (double d : destinos) {
                Comando c(QStringLiteral("SELECT NUMERO_TITULO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                                         "AND (VALOR_PAGO IS NOT NULL OR DATA_BAIXA IS NOT NULL)"));
                db::Query& q = c.numero(QStringLiteral("CHAVE"), d).abre();
                if (!q.IsEmpty())
                    throw ERecebimentoRecusado(
                        QStringLiteral("O título %1 da conversão já tem recebimento; cancele-o antes !")
                            .arg(q.Fields(0).AsString()),
                        ui::MsgDlgType::Error);
            }
            registraCancelamento(QStringLiteral("TORKA_FIN.RECEBIMENTO_FATURA"), QStringLiteral("R.SEQUENCIAL_CONVERSAO = :CHAVE"),
                                 chave);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_CONVERSAO = :CHAVE"), chave);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CHAVE"), chave);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CHAVE"), chave);
            if (passo)
                passo("conversao");
            for (double d : destinos)
                executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"), d);
            reabre(origens);
            break;
        }
        }
        if (passo)
            passo("fim");
    });
    return true;
}

bool RetiraTituloDoMovimento(double movimento, double titulo, const Pergunta& pergunta)
{
    exigePermissao();
    if (!pergunta(QStringLiteral("Deseja retirar o título do movimento bancário ?")))
        return false;
    EmUmaTransacao(base(), [&] {
        registraCancelamento(QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO"),
                             QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                             movimento, titulo);
        Comando(QStringLiteral("DELETE FROM TORKA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO "
                               "AND SEQUENCIAL_TITULO_RECEBER = :TITULO"))
            .numero(QStringLiteral("MOVIMENTO"), movimento)
            .numero(QStringLiteral("TITULO"), titulo)
            .executa();
        AtualizaBaixaTitulo(titulo);
        Comando soma(QStringLiteral("SELECT COUNT(*) CONTADOR, SUM(VALOR_LIQUIDO) VALOR FROM TORKA_FIN.RECEBIMENTO_TITULO "
                                    "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"));
        db::Query& q = soma.numero(QStringLiteral("CHAVE"), movimento).abre();
        if (q.FieldByName(QStringLiteral("CONTADOR")).AsInteger() <= 0) {
            executa(QStringLiteral("DELETE FROM TORKA_FIN.RELACIONA_MOVTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                    movimento);
            executa(QStringLiteral("DELETE FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                    movimento);
        } else {
            const Currency valor = Currency::fromDouble(q.FieldByName(QStringLiteral("VALOR")).AsFloat()).roundTo(2);
            Comando(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"))
                .dinheiro(QStringLiteral("VALOR"), valor)
                .numero(QStringLiteral("CHAVE"), movimento)
                .executa();
        }
    });
    return true;
}

namespace {

std::pair<QString, QString> tabelaDoRecebimento(TipoLiquidacao tipo)
{
    switch (tipo) {
    case TipoLiquidacao::Movimento:
        return {QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO"), QStringLiteral("ID_RECEBIMENTO_TITULO")};
    case TipoLiquidacao::Cheque:
        return {QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE"), QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE")};
    case TipoLiquidacao::Fatura:
    case TipoLiquidacao::Conversao:
        break;
    }
    return {QStringLiteral("TORKA_FIN.RECEBIMENTO_FATURA"), QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")};
}

} // namespace

std::optional<LinhaRecebimento> LeRecebimento(TipoLiquidacao tipo, double chave)
{
    const auto [tabela, coluna] = tabelaDoRecebimento(tipo);
    Comando c(QStringLiteral("SELECT R.*, T.NUMERO_TITULO, T.CODIGO_EMPRESA, S.CODIGO_ESPECIE FROM %1 R, "
                             "TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S "
                             "WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                             "AND T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+) AND R.%2 = :CHAVE")
                  .arg(tabela, coluna));
    db::Query& q = c.numero(QStringLiteral("CHAVE"), chave).abre();
    if (q.IsEmpty())
        return std::nullopt;
    const auto dinheiro = [&q](const QString& campo) {
        const db::Field& f = q.FieldByName(campo);
        return f.IsNull() ? Currency() : Currency::fromDouble(f.AsFloat()).roundTo(2);
    };
    LinhaRecebimento l;
    l.titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    l.tipoBaixa = q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsInteger();
    l.bruto = dinheiro(QStringLiteral("VALOR_BRUTO"));
    l.liquido = dinheiro(QStringLiteral("VALOR_LIQUIDO"));
    for (int i = 0; i < 4; ++i) {
        l.valores[i] = dinheiro(QString::fromLatin1(kColunasValor[i]));
        const db::Field& conta = q.FieldByName(QString::fromLatin1(kColunasConta[i]));
        if (!conta.IsNull() && conta.AsFloat() != 0)
            l.contas[i] = conta.AsFloat();
    }
    l.data = q.FieldByName(QStringLiteral("DATA")).AsDateTime();
    l.numeroTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    l.codigoEspecie = q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    l.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    return l;
}

void AlteraContasRecebimento(TipoLiquidacao tipo, double chave, const std::optional<double> (&contas)[4])
{
    QString tabela, coluna;
    switch (tipo) {
    case TipoLiquidacao::Fatura:
    case TipoLiquidacao::Conversao:
        tabela = QStringLiteral("TORKA_FIN.RECEBIMENTO_FATURA");
        coluna = QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA");
        break;
    case TipoLiquidacao::Movimento:
        tabela = QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO");
        coluna = QStringLiteral("ID_RECEBIMENTO_TITULO");
        break;
    case TipoLiquidacao::Cheque:
        tabela = QStringLiteral("TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE");
        coluna = QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE");
        break;
    }
    // An account of a slot without amount stays empty, as the receipts write it.
    Comando c(QStringLiteral("UPDATE %1 SET "
                             "CONTA_ACRESCIMO1 = DECODE(NVL(ACRESCIMO1, 0), 0, NULL, :CONTA_ACRESCIMO1), "
                             "CONTA_ACRESCIMO2 = DECODE(NVL(ACRESCIMO2, 0), 0, NULL, :CONTA_ACRESCIMO2), "
                             "CONTA_DESCONTO1 = DECODE(NVL(DESCONTO1, 0), 0, NULL, :CONTA_DESCONTO1), "
                             "CONTA_DESCONTO2 = DECODE(NVL(DESCONTO2, 0), 0, NULL, :CONTA_DESCONTO2) "
                             "WHERE %2 = :CHAVE")
                  .arg(tabela, coluna));
    for (int i = 0; i < 4; ++i)
        c.numero(QString::fromLatin1(kColunasConta[i]), contas[i]);
    c.numero(QStringLiteral("CHAVE"), chave);
    EmUmaTransacao(base(), [&] { c.executa(); });
}

} // namespace torka::receivables::receipts
