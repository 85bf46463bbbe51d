#include "finance/treasury/TipoCodBar.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <algorithm>

namespace torka::treasury {

namespace {

const char* const kSqlCopiaTipo = R"SQL(
DECLARE
  v_existe NUMBER;
  v_descricao VARCHAR2(60);
  v_novo NUMBER;
BEGIN
  SELECT COUNT(*) INTO v_existe FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ORIGEM;
  IF v_existe > 0 THEN
    SELECT DESCRICAO INTO v_descricao FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ORIGEM;
    SELECT TORKA_FIN.SQ_TIPO_CODBAR.NEXTVAL INTO v_novo FROM DUAL;
    INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
    VALUES (v_novo, :DESTINO, v_descricao, 0);
    INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM,
                                         NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO)
    SELECT TORKA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, v_novo, :DESTINO, C.TIPO, C.ORDEM, C.NOME_CAMPO, C.DESCRICAO,
           C.POSICAO, C.TAMANHO
      FROM TORKA_FIN.CONFIG_BOLETO C WHERE C.ID_TIPO_CODBAR = :ORIGEM;
    :NOVO := v_novo;
  ELSE
    :NOVO := 0;
  END IF;
END;)SQL";

Variant umValor(const QString& databaseName, const QString& sql, const std::vector<std::pair<QString, Variant>>& params)
{
    db::Query q(databaseName);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

// Runs work in a transaction of its own, or in a savepoint-free part of the
// caller's when one is open (the caller then commits or rolls back).
template <typename Work>
void naTransacao(db::Database& database, Work&& work)
{
    if (database.InTransaction()) {
        work();
        return;
    }
    database.StartTransaction();
    try {
        work();
        database.Commit();
    } catch (...) {
        database.Rollback();
        throw;
    }
}

} // namespace

bool NomeCampoValido(const QString& databaseName, const QString& nomeCampo)
{
    if (nomeCampo.isEmpty())
        return false;
    return umValor(databaseName,
                   QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'TORKA_FIN' "
                                  "AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = :NOME_CAMPO"),
                   {{QStringLiteral("NOME_CAMPO"), Variant(nomeCampo)}})
               .AsInteger() > 0;
}

void GravaTipoCodBar(const QString& databaseName, double idTipo, double banco, const QString& descricao, bool padrao)
{
    db::Database& database = db::Database::ByName(databaseName);
    naTransacao(database, [&] {
        if (padrao
            && umValor(databaseName,
                       QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO "
                                      "AND CODIGO_BARRA_PADRAO = 1 AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR"),
                       {{QStringLiteral("BANCO"), Variant(banco)}, {QStringLiteral("ID_TIPO_CODBAR"), Variant(idTipo)}})
                       .AsInteger() > 0)
            throw Exception(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
        db::Query q(databaseName);
        const bool existe = umValor(databaseName,
                                    QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ID"),
                                    {{QStringLiteral("ID"), Variant(idTipo)}})
                                .AsInteger() > 0;
        q.SQL().SetText(existe ? QStringLiteral("UPDATE TORKA_FIN.TIPO_CODBAR SET CODIGO_BANCO = :BANCO, "
                                                "DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :PADRAO WHERE ID_TIPO_CODBAR = :ID")
                               : QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, "
                                                "DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (:ID, :BANCO, :DESCRICAO, :PADRAO)"));
        q.ParamByName(QStringLiteral("ID")).SetAsFloat(idTipo);
        q.ParamByName(QStringLiteral("BANCO")).SetAsFloat(banco);
        q.ParamByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
        q.ParamByName(QStringLiteral("PADRAO")).SetAsInteger(padrao ? 1 : 0);
        q.ExecSQL();
    });
}

double CopiaTipoCodBar(const QString& databaseName, double idTipoOrigem, double bancoDestino)
{
    if (umValor(databaseName, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                {{QStringLiteral("BANCO"), Variant(bancoDestino)}})
            .AsInteger() == 0)
        throw Exception(QStringLiteral("Banco Destino informado (") + FormatFloat(QStringLiteral("0"), bancoDestino)
                        + QStringLiteral(") não encontrado !") + QStringLiteral("\r") + QStringLiteral("Informe um Banco válido!"));
    db::Database& database = db::Database::ByName(databaseName);
    db::Query bloco(databaseName);
    bloco.SQL().SetText(QString::fromUtf8(kSqlCopiaTipo));
    bloco.ParamByName(QStringLiteral("ORIGEM")).SetAsFloat(idTipoOrigem);
    bloco.ParamByName(QStringLiteral("DESTINO")).SetAsFloat(bancoDestino);
    bloco.ParamByName(QStringLiteral("NOVO")).SetParamType(db::ParamType::Output);
    bloco.ParamByName(QStringLiteral("NOVO")).SetDataType(db::FieldType::Float);
    try {
        naTransacao(database, [&] { bloco.ExecSQL(); });
    } catch (const db::DatabaseError& e) {
        throw Exception(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + e.Message());
    }
    return bloco.ParamByName(QStringLiteral("NOVO")).AsFloat();
}

std::vector<CampoCortado> CortaCodigo(const QString& databaseName, double idTipo, int tipo, const QString& codigo)
{
    struct Linha {
        QString nome;
        int posicao, tamanho;
    };
    std::vector<Linha> mapa;
    {
        db::Query q(databaseName);
        q.SQL().SetText(QStringLiteral("SELECT NOME_CAMPO, POSICAO, TAMANHO FROM TORKA_FIN.V_CONFIG_BOLETO "
                                       "WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = :TIPO ORDER BY ORDEM"));
        q.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsFloat(idTipo);
        q.ParamByName(QStringLiteral("TIPO")).SetAsInteger(tipo);
        for (q.Open(); !q.Eof(); q.Next())
            mapa.push_back({q.Fields(0).AsString(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()});
    }
    int ultima = 0;
    for (const Linha& l : mapa)
        ultima = std::max(ultima, l.posicao + l.tamanho - 1);
    if (codigo.size() < ultima)
        throw Exception(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                                       "desse banco!\rExistem campos parametrizados que vão até a posição %1 e o código de "
                                       "barras informado possui apenas %2 posições.").arg(ultima).arg(codigo.size()));
    // A row saved before its column was renamed or dropped would write nowhere.
    for (const Linha& l : mapa)
        if (!NomeCampoValido(databaseName, l.nome))
            throw Exception(QStringLiteral("Nome de Campo Inválido!"));
    std::vector<CampoCortado> campos;
    for (const Linha& l : mapa) {
        const QString peca = codigo.mid(l.posicao - 1, l.tamanho);
        auto it = std::find_if(campos.begin(), campos.end(), [&](const CampoCortado& c) { return c.NomeCampo == l.nome; });
        if (it == campos.end()) {
            if (l.nome == QLatin1String("VALOR_DOCUMENTO"))
                campos.push_back({l.nome, Variant(peca.toDouble() / 100.0)});
            else
                campos.push_back({l.nome, Variant(peca)});
        } else {
            const QString antes = it->Valor.isNumeric() ? FormatFloat(QStringLiteral("0.##"), it->Valor.AsFloat())
                                                        : it->Valor.AsString();
            it->Valor = Variant(antes + peca);
        }
    }
    return campos;
}

namespace {
const QString kBase = QStringLiteral("Data_Base");
}

bool TemCamposTipoCodBar(const Variant& idTipo)
{
    return umValor(kBase, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID"),
                   {{QStringLiteral("ID"), idTipo}})
               .AsInteger() > 0;
}

void ExcluiCamposTipoCodBar(const Variant& idTipo)
{
    db::Query q(kBase);
    q.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetValue(idTipo);
    q.ExecSQL();
}

bool OutroPadraoNoBanco(const Variant& banco, const Variant& idTipo)
{
    return umValor(kBase, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO "
                                         "AND CODIGO_BARRA_PADRAO = 1 AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR"),
                   {{QStringLiteral("BANCO"), banco}, {QStringLiteral("ID_TIPO_CODBAR"), idTipo}})
               .AsInteger() > 0;
}

void ConfereUmPadraoPorBanco(const Variant& banco)
{
    if (umValor(kBase, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO "
                                      "AND CODIGO_BARRA_PADRAO = 1"),
                {{QStringLiteral("BANCO"), banco}})
            .AsInteger() > 1)
        throw Exception(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
}

int ProximaOrdemCodigoBarra(const Variant& idTipo)
{
    // The number is recorded on the type as it is handed out, in a write of its
    // own: two workstations adding rows to one type at once, or rows not saved
    // yet, never share an order (the order of two pieces of one column).
    db::Database* base = db::Database::Find(kBase);
    if (!base)
        throw Exception(QStringLiteral("A conexão %1 não existe.").arg(kBase));
    Variant ordem;
    naTransacao(*base, [&] {
        db::Query q(kBase);
        q.SQL().SetText(QStringLiteral(
            "UPDATE TORKA_FIN.TIPO_CODBAR "
            "   SET ULTIMA_ORDEM = GREATEST(NVL(ULTIMA_ORDEM, 0), "
            "                               (SELECT NVL(MAX(C.ORDEM), 0) FROM TORKA_FIN.CONFIG_BOLETO C "
            "                                 WHERE C.ID_TIPO_CODBAR = :ID AND C.TIPO = 0)) + 1 "
            " WHERE ID_TIPO_CODBAR = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetValue(idTipo);
        q.ExecSQL();
        if (q.RowsAffected() == 1)
            ordem = umValor(kBase, QStringLiteral("SELECT ULTIMA_ORDEM FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ID"),
                            {{QStringLiteral("ID"), idTipo}});
    });
    if (ordem.isNull())
        throw Exception(QStringLiteral("O tipo de código de barras %1 não está gravado.").arg(idTipo.AsString()));
    return ordem.AsInteger();
}

} // namespace torka::treasury
