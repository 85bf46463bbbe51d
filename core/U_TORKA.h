// U_TORKA, the global routine unit: the database operations every screen and
// routine of the library shares.
//
// Common rules:
// - each routine creates its own query on the alias "Data_Base" (Database1 of
//   the data module), uses it once and frees it before returning; nothing is
//   cached, every call asks the database again;
// - every value is bound as a named parameter; table names, column names,
//   sequence names and filter conditions are written by the calling code,
//   never typed by a user;
// - database errors propagate to the caller with the database's message,
//   unless a routine says otherwise.
#pragma once

#include "core/U_TORKA_Texto.h"
#include "platform/db/Params.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace torka::db {
class Database;
class Query;
class Dataset;
}
namespace torka::ui {
class Form;
}

namespace torka {

// --- lookups by key --------------------------------------------------------

// "SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1",
// with a second line "AND (" + Filtro + ")" when Filtro is not empty. The key
// is bound as text (Null as the empty text). The first column of the first
// row, or Null when there is no row.
Variant RetornaCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                     const QString& Filtro, const Variant& Chave);

// The same statement with a column list and the key bound with its own type.
// nullptr when there is no row; otherwise one input-output parameter per
// column, in column order, named and typed after the column, holding the
// column's value as text (the empty text for Null).
std::unique_ptr<db::ParamList> RetornaRegistro(const QString& Tabela, const QString& Campos,
                                               const QString& CampoChave, const QString& Filtro,
                                               const Variant& Chave);

// "SELECT " + Coluna + " FROM TORKA.CONFIG_TORKA": the column of the first
// row, Null when the table has no row.
Variant RetornaConfiguracao(const QString& Coluna);

// --- session and server values -----------------------------------------------

QString RetornaUsuario();          // the database user
int RetornaCodigoUsuario();        // the database user's id
Variant RetornaEmpresa();          // the session's company (integer), PKG_TORKA.Get_Empresa
QString NomeInstalacao();          // UPPER(min(name)) of TORKA.parameters
DateTime DataServidor();           // SYSDATE
// The current user has been granted the role (exact, upper-case name).
bool UsuarioPossuiRole(const QString& Role);
// The sequence's NEXTVAL (name trimmed), drawn in a transaction of its own when none is open;
// a sequence that does not exist raises "Sequence " + name + " não existe!", any other failure
// (another workstation's lock that was not granted) the database's own message.
double ProximoSequencial(const QString& Sequence);
// The same through `Query`, kept by a caller that draws many numbers of one sequence (the
// statement is given to it at the first call and prepared once); closed again after.
double ProximoSequencial(db::Query& Query, const QString& Sequence);
// The set-up of a second connection of the library (the AfterConnect of its database):
// the role TORKA_USER enabled with the installation's role password when the user holds
// the role, then TORKA.SET_NLS_PARAMETERS; no company is set. A failure never repeats
// the role password.
void PreparaSegundaConexao(db::Database& base);
// Its first half alone: the role TORKA_USER enabled when the user holds it.
void HabilitaPapelTorkaUser(db::Database& base);

// --- query helpers -------------------------------------------------------------

// Creates a query on "data_base", stores it in Query, sets SQL and opens it;
// the caller owns it.
db::Query* AbreQuery(std::unique_ptr<db::Query>& Query, const QString& SQL);
// SubstituiTexto on each line of the query's SQL (an occurrence that spans two
// lines is not found).
void SubstituiTextoSQL(db::Query& Query, const QString& Antigo, const QString& Novo);
// Switches the named optional blocks of the query's SQL (AtivaBlocoSQLTexto);
// the SQL is stored back, which closes the query.
void AtivaBlocoSQL(db::Query& Query, const QStringList& Blocos, bool Ativa);
// Closes every open query among the components the form owns directly.
void FechaQueries(ui::Form* Form);
// The current record of a dataset in edit or insert state holds a change: a
// blob whose modified flag is set; in edit state a field whose new text differs
// from its old text; in insert state a field that is not Null.
bool RegistroAlterado(db::Dataset* Query);

// --- IN-list table -------------------------------------------------------------

// "DELETE TORKA.CLAUSULA_IN WHERE CHAVE = :Chave".
void LimpaClausulaIn(int Chave);
// Inserts one row under Chave: numbers into NUMERO, dates into DATA, texts into
// CARACTER, the value bound as text in the library's format; any other type
// raises "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(int Chave, const Variant& Valor);

// --- messages and session ------------------------------------------------------

// torka.pkg_erro.MENSAGEM_PKG(Mensagem); Mensagem itself when the answer is blank.
QString TraduzMensagemErro(const QString& Mensagem);
// Reads the handshake rows of torka.torka_session ("*BDE*" names, n_value
// order) as parameter lines, then deletes them (no commit of its own).
QString LeParametrosSessaoBDE();

} // namespace torka
