#include "core/U_TORKA.h"

#include "core/ComponenteDataset.h"
#include "core/ConfiguracaoInstalacao.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <memory>

namespace torka {

namespace {

// A query of its own on the main connection, freed when the routine returns.
std::unique_ptr<db::Query> novaQuery(const QString& sql)
{
    auto query = std::make_unique<db::Query>();
    query->SetDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().SetText(sql);
    return query;
}

// The first column of the first row of an opened query, Null without a row.
Variant primeiroValor(db::Query& query)
{
    query.Open();
    if (query.IsEmpty())
        return {};
    return query.Fields(0).Value();
}

QString consultaPorChave(const QString& Tabela, const QString& Campos, const QString& CampoChave,
                         const QString& Filtro)
{
    QString sql = QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM ") + Tabela +
                  QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1");
    if (!Filtro.isEmpty())
        sql += QStringLiteral("\nAND (") + Filtro + u')';
    return sql;
}

// The text form of a value in the library's format settings: dates as
// "dd/mm/yyyy" (with the time when there is one), numbers with ','.
QString textoDoValor(const Variant& value)
{
    return value.AsString();
}

} // namespace

Variant RetornaCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                     const QString& Filtro, const Variant& Chave)
{
    auto query = novaQuery(consultaPorChave(Tabela, Campo, CampoChave, Filtro));
    query->ParamByName(QStringLiteral("1")).SetAsString(textoDoValor(Chave));
    return primeiroValor(*query);
}

std::unique_ptr<db::ParamList> RetornaRegistro(const QString& Tabela, const QString& Campos,
                                               const QString& CampoChave, const QString& Filtro,
                                               const Variant& Chave)
{
    auto query = novaQuery(consultaPorChave(Tabela, Campos, CampoChave, Filtro));
    query->ParamByName(QStringLiteral("1")).SetValue(Chave);
    query->Open();
    if (query->IsEmpty())
        return nullptr;
    auto params = std::make_unique<db::ParamList>();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const db::Field& field = query->Fields(i);
        db::Param& param =
            params->CreateParam(field.DataType(), field.FieldName(), db::ParamType::InputOutput);
        // The value as text, whatever the column's type: Null gives the empty text.
        param.SetValue(Variant(field.IsNull() ? QString() : field.AsString()));
        param.SetDataType(field.DataType());
    }
    return params;
}

Variant RetornaConfiguracao(const QString& Coluna)
{
    auto query = novaQuery(QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM TORKA.CONFIG_TORKA"));
    return primeiroValor(*query);
}

QString RetornaUsuario()
{
    auto query = novaQuery(QStringLiteral("select user \"USER\" from dual"));
    return primeiroValor(*query).AsString();
}

int RetornaCodigoUsuario()
{
    auto query = novaQuery(QStringLiteral("select uid \"CODIGO_USER\" from dual"));
    return primeiroValor(*query).AsInteger();
}

Variant RetornaEmpresa()
{
    auto query = novaQuery(QStringLiteral("select TORKA.PKG_TORKA.Get_Empresa EMPRESA from dual"));
    const Variant value = primeiroValor(*query);
    return value.isNull() ? value : Variant(value.AsInteger());
}

QString NomeInstalacao()
{
    auto query = novaQuery(QStringLiteral("select UPPER(min(name)) NAME from TORKA.parameters"));
    return primeiroValor(*query).AsString();
}

DateTime DataServidor()
{
    auto query = novaQuery(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query->Open();
    return query->FieldByName(QStringLiteral("Data")).AsDateTime();
}

bool UsuarioPossuiRole(const QString& Role)
{
    auto query = novaQuery(QStringLiteral(
        "select u.name from sys.user$ u\n"
        "where u.name = user\n"
        "and exists (select 1 from sys.sysauth$ a, sys.user$ r\n"
        "            where a.grantee# = u.user#\n"
        "            and a.privilege# = r.user#\n"
        "            and r.name = :ROLE)"));
    query->ParamByName(QStringLiteral("ROLE")).SetAsString(Role);
    query->Open();
    return !query->IsEmpty();
}

void HabilitaPapelTorkaUser(db::Database& base)
{
    db::Query q;
    q.SetDatabaseName(base.DatabaseName());
    if (UsuarioPossuiRole(QStringLiteral("TORKA_USER"))) {
        // The role's password is the installation's secret: a failure is reported without it.
        const QString senha = SenhaPapelTorkaUser();
        q.SQL().SetText(senha.isEmpty() ? QStringLiteral("SET ROLE TORKA_USER")
                                        : QStringLiteral("SET ROLE TORKA_USER IDENTIFIED BY ") + senha);
        try {
            q.ExecSQL();
        } catch (const db::DatabaseError& erro) {
            QString mensagem = erro.Message();
            if (!senha.isEmpty())
                mensagem.replace(senha, QStringLiteral("****"));
            throw db::DatabaseError(mensagem, erro.engineCode());
        }
    }
}

void PreparaSegundaConexao(db::Database& base)
{
    HabilitaPapelTorkaUser(base);
    db::Query q;
    q.SetDatabaseName(base.DatabaseName());
    q.SQL().SetText(QStringLiteral("BEGIN TORKA.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();
}

double ProximoSequencial(const QString& Sequence)
{
    db::Query query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    return ProximoSequencial(query, Sequence);
}

double ProximoSequencial(db::Query& Query, const QString& Sequence)
{
    const QString nome = Sequence.trimmed();
    // A number drawn is a write. Outside a transaction it is drawn in one of its own, which
    // waits for another workstation's write as every write does; a lone SELECT that writes
    // could not wait (it already reads) and would be refused at once.
    db::Database* base = db::Database::Find(Query.DatabaseName());
    const bool propria = base && !base->InTransaction();
    try {
        Query.Close();
        if (propria)
            base->StartTransaction();
        if (Query.SQL().Text().isEmpty())
            Query.SQL().SetText(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        Query.Open();
        const double valor = Query.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
        Query.Close();
        if (propria)
            base->Commit();
        return valor;
    } catch (const std::exception& e) {
        Query.Close();
        if (propria && base->InTransaction())
            base->Rollback();
        const auto* erro = dynamic_cast<const torka::Exception*>(&e);
        const QString mensagem = erro ? erro->Message() : QString::fromUtf8(e.what());
        if (mensagem.startsWith(QLatin1String("ORA-02289")))
            throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
        // A lock not granted or any other failure is reported as what it is.
        throw Exception(QStringLiteral("Não foi possível obter o próximo número da sequência %1: %2").arg(nome, mensagem));
    }
}

db::Query* AbreQuery(std::unique_ptr<db::Query>& Query, const QString& SQL)
{
    Query = std::make_unique<db::Query>();
    Query->SetDatabaseName(QStringLiteral("data_base"));
    Query->SQL().Clear();
    Query->SQL().Add(SQL);
    Query->Open();
    return Query.get();
}

void SubstituiTextoSQL(db::Query& Query, const QString& Antigo, const QString& Novo)
{
    QStringList lines = Query.SQL().lines();
    for (QString& line : lines)
        line = SubstituiTexto(line, Antigo, Novo);
    Query.SQL().Assign(lines);
}

void AtivaBlocoSQL(db::Query& Query, const QStringList& Blocos, bool Ativa)
{
    Query.SQL().SetText(AtivaBlocoSQLTexto(Query.SQL().Text(), Blocos, Ativa));
}

void FechaQueries(ui::Form* Form)
{
    if (!Form)
        return;
    for (QObject* component : Form->Components())
        if (auto* holder = qobject_cast<ComponenteDataset*>(component))
            if (auto* query = dynamic_cast<db::Query*>(&holder->DataSet()); query && query->Active())
                query->Close();
}

bool RegistroAlterado(db::Dataset* Query)
{
    if (!Query || !Query->Active())
        return false;
    const db::DataSetState state = Query->State();
    if (Query->IsEmpty() && state != db::DataSetState::Insert)
        return false;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const db::Field& field = Query->Fields(i);
        if (field.IsBlob()) {
            if (field.Modified())
                return true;
            continue;
        }
        if (state == db::DataSetState::Edit) {
            if (field.NewValue().AsString() != field.OldValue().AsString())
                return true;
        } else if (state == db::DataSetState::Insert) {
            if (!field.IsNull())
                return true;
        }
    }
    return false;
}

void LimpaClausulaIn(int Chave)
{
    auto query = novaQuery(QStringLiteral("DELETE TORKA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query->ParamByName(QStringLiteral("Chave")).SetAsInteger(Chave);
    query->ExecSQL();
}

void InsereClausulaIn(int Chave, const Variant& Valor)
{
    QString coluna;
    switch (Valor.type()) {
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
    case VarType::Currency:
        coluna = QStringLiteral("NUMERO");
        break;
    case VarType::DateTime:
        coluna = QStringLiteral("DATA");
        break;
    case VarType::String:
        coluna = QStringLiteral("CARACTER");
        break;
    default:
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    auto query = novaQuery(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , ") + coluna +
                           QStringLiteral(" ) VALUES ( :CHAVE , :DADOS )"));
    query->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Chave);
    query->ParamByName(QStringLiteral("DADOS")).SetAsString(textoDoValor(Valor));
    query->ExecSQL();
}

QString TraduzMensagemErro(const QString& Mensagem)
{
    auto query = novaQuery(QStringLiteral("select torka.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"));
    query->ParamByName(QStringLiteral("mensagem")).SetAsString(Mensagem);
    const QString answer = primeiroValor(*query).AsString();
    return answer.trimmed().isEmpty() ? Mensagem : answer;
}

QString LeParametrosSessaoBDE()
{
    auto query = novaQuery(QStringLiteral(
        "select * from torka.torka_session where name like '*BDE*%' order by n_value"));
    query->Open();
    QStringList lines;
    for (; !query->Eof(); query->Next())
        lines << LinhaParametroSessao({query->FieldByName(QStringLiteral("name")).AsString(),
                                       query->FieldByName(QStringLiteral("c_value")).AsString()});
    query->Close();
    auto apaga = novaQuery(QStringLiteral("delete torka.torka_session where name like '*BDE*%'"));
    apaga->ExecSQL();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace torka
