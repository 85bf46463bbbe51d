/*
 * Keeps one rancher row per entity in a cached query and writes it through the entity's
 * transaction. Abre loads the row or appends one, whose defaults aoInserir fills. Each post passes
 * through antesGravar, which copies the fields into a plain record and hands it to
 * VerificaPecuarista together with the settings and database routines loaded by the constructor. A
 * refusal is kept in recusa, shown through Aviso and turned into an abort. Saving goes either
 * through GravaDados, with the role link, or through GravaPendente, which leaves the row in
 * editing again.
 */
#include "registry/entities/livestock/CadastroPecuarista.h"

#include "core/U_TORKA.h"
#include "registry/entities/GravacaoPapel.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

namespace torka::registry {
namespace {

// The row's columns, in the order the update object writes them.
const char* const kColunas[] = {"ID_PECUARISTA", "ID_ENTIDADE", "CPF_CNPJ", "DESTACA_FUNRURAL", "POSSUI_CNPJ", "CNPJ",
                                "UTILIZA_CNPJ_SEFAZ", "TIPO_PESSOA", "PREVIDENCIA_CONTRIBUICAO", "NR_LOTE_INICIAL",
                                "NR_LOTE_FINAL", "INCIDENCIA_FUNRURAL", "ALIQUOTA_FUNRURAL"};

// Gives the value side of one column as a named parameter: CPF_CNPJ becomes ":CPF_CNPJ", while the
// indicator becomes "NVL(:PREVIDENCIA_CONTRIBUICAO,'1')". Oracle treats an empty string as NULL,
// so NVL covers both cases.
QString Valor(const char* coluna)
{
    // An empty indicator is stored as "1", as a new row has it.
    return QLatin1String(coluna) == QLatin1String("PREVIDENCIA_CONTRIBUICAO") ? QStringLiteral("NVL(:%1,'1')").arg(QLatin1String(coluna))
                                                                               : QStringLiteral(":%1").arg(QLatin1String(coluna));
}

// Both lists grow in the same loop, so each value stands at the position of its column. A column
// added to kColunas reaches the select, insert and update together.
QString Insercao()
{
    QStringList colunas, valores;
    for (const char* c : kColunas) {
        colunas << QLatin1String(c);
        valores << Valor(c);
    }
    return QStringLiteral("INSERT INTO TORKA_PEC.PECUARISTA (%1) VALUES (%2)").arg(colunas.join(u", "), valores.join(u", "));
}

// ID_PECUARISTA is itself among the assigned columns, so the WHERE uses the OLD_ parameter, which
// carries the value the row had before the edit.
QString Alteracao()
{
    QStringList pares;
    for (const char* c : kColunas)
        pares << QStringLiteral("%1 = %2").arg(QLatin1String(c), Valor(c));
    return QStringLiteral("UPDATE TORKA_PEC.PECUARISTA SET %1 WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA").arg(pares.join(u", "));
}

// Keeps an unfilled lot apart from a lot 0; the check refuses both when lots are reserved.
std::optional<long long> Lote(const db::Field& f)
{
    if (f.IsNull())
        return std::nullopt;
    return f.AsInteger();
}

} // namespace

// A switch counts as on when its column holds exactly 1. NULL columns fall back to 55 and 0 in the
// SQL, and an empty table leaves the struct's own defaults, which are the same values.
ConfiguracaoPecuarista ConfiguracaoPecuarista::Le(const QString& baseDeDados)
{
    ConfiguracaoPecuarista cfg;
    db::Query q(baseDeDados);
    q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_PAIS_EMPRESA, 55), NVL(VALIDA_RUC_REGISTRO_EXTERIOR, 0), "
                                   "NVL(VALIDAR_CNPJ_CPF, 0), NVL(LOTES_ABATE_MANUAL_RESERVADOS, 0) FROM TORKA.CONFIG_TORKA"));
    q.Open();
    if (!q.IsEmpty()) {
        cfg.codigoPais = q.Fields(0).AsInteger();
        cfg.validaRuc = q.Fields(1).AsInteger() == 1;
        cfg.validarCnpjCpf = q.Fields(2).AsInteger() == 1;
        cfg.lotesReservados = q.Fields(3).AsInteger() == 1;
    }
    return cfg;
}

std::optional<Recusa> VerificaPecuarista(const ConfiguracaoPecuarista& cfg, const FichaPecuarista& ficha,
                                         const ConsultasPecuarista& consultas)
{
    // For a document "1234567-8" the base sent is "1234567-" and the answer must equal "8". The
    // empty test comes first, so a blank document is refused without a database call. Person type
    // F skips this check.
    if (cfg.codigoPais != 55 && cfg.validaRuc && ficha.tipoPessoa != u"F") {
        const QString documento = ficha.cpfCnpj.trimmed();
        if (documento.isEmpty() || consultas.digitoRuc(documento.chopped(1)) != documento.right(1))
            return Recusa{QStringLiteral("Dígito Verificador do RUC inválido! "), TipoMensagem::Informacao, QStringLiteral("CPF_CNPJ")};
    }
    // The extra CNPJ is checked just for rows that say they have one. The all-nines number is
    // refused before the routine is asked.
    if (cfg.codigoPais == 55 && ficha.possuiCnpj && cfg.validarCnpjCpf &&
        (ficha.cnpj == u"99.999.999/9999-99" || !consultas.cnpjValido(ficha.cnpj)))
        return Recusa{QStringLiteral("CNPJ Inválido!"), TipoMensagem::Aviso, QStringLiteral("CNPJ")};
    // A new row starts with both lots at 0, so with reserved lots it cannot be posted until they
    // are filled. The order matters: the comparison reads both optionals, which the two earlier
    // returns guarantee are filled. Lots 100 to 100 pass, 200 to 100 are refused.
    if (cfg.lotesReservados) {
        if (!ficha.loteInicial || *ficha.loteInicial <= 0)
            return Recusa{QStringLiteral("Atenção! O campo Lote Inicial deve conter valor maior que Zero. "),
                          TipoMensagem::Informacao, QStringLiteral("NR_LOTE_INICIAL")};
        if (!ficha.loteFinal || *ficha.loteFinal <= 0)
            return Recusa{QStringLiteral("Atenção! O campo Lote Final deve conter valor maior que Zero. "),
                          TipoMensagem::Informacao, QStringLiteral("NR_LOTE_FINAL")};
        if (*ficha.loteFinal < *ficha.loteInicial)
            return Recusa{QStringLiteral("Atenção! O lote Inicial não pode ser menor que o Final! "), TipoMensagem::Informacao,
                          QStringLiteral("NR_LOTE_FINAL")};
    }
    return std::nullopt;
}

// The lambdas hold their own copy of the database name, so they stay usable after the caller's
// string is gone. Each call opens a query of its own. Being plain functions, they can be replaced
// without touching VerificaPecuarista.
ConsultasPecuarista ConsultasDaBase(const QString& baseDeDados)
{
    ConsultasPecuarista c;
    c.digitoRuc = [baseDeDados](const QString& base) {
        db::Query q(baseDeDados);
        q.SQL().SetText(QStringLiteral("SELECT TORKA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A(TORKA.SO_NUMERO(:BASE)) DIGITO FROM DUAL"));
        q.ParamByName(QStringLiteral("BASE")).SetAsString(base);
        q.Open();
        return q.FieldByName(QStringLiteral("DIGITO")).AsString();
    };
    c.cnpjValido = [baseDeDados](const QString& cnpj) {
        db::Query q(baseDeDados);
        q.SQL().SetText(QStringLiteral("SELECT TORKA_MAT.CNPJ(:CNPJ) VALIDO FROM DUAL"));
        q.ParamByName(QStringLiteral("CNPJ")).SetAsString(cnpj);
        q.Open();
        // Any answer other than "N" counts as valid.
        return q.FieldByName(QStringLiteral("VALIDO")).AsString() != u"N";
    };
    return c;
}

// Holds a reference to the entity, which must outlive this object and already have its database
// name set, because the queries and the settings are read through that name. The event handlers
// capture this, which is why the class cannot be copied.
CadastroPecuarista::CadastroPecuarista(CadastroEntidade& entidade) : entidade_(entidade)
{
    const QString base = entidade.qryEntidade.DatabaseName();
    Q_Pecuarista.Name = QStringLiteral("Q_Pecuarista");
    Q_Pecuarista.SetDatabaseName(base);
    QStringList colunas;
    for (const char* c : kColunas)
        colunas << QLatin1String(c);
    Q_Pecuarista.SQL().SetText(QStringLiteral("SELECT /*PRG# 7348*/ %1 FROM TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE")
                                   .arg(colunas.join(u", ")));
    // With cached updates a Post changes just the local cache; the statements of Upd_Pecuarista
    // run at ApplyUpdates, and CommitUpdates then clears the cache.
    Q_Pecuarista.SetCachedUpdates(true);
    Q_Pecuarista.SetUpdateObject(&Upd_Pecuarista);
    Upd_Pecuarista.InsertSQL().SetText(Insercao());
    Upd_Pecuarista.ModifySQL().SetText(Alteracao());
    Upd_Pecuarista.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_PEC.PECUARISTA WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA"));
    Q_Pecuarista.OnNewRecord = [this](db::Dataset&) { aoInserir(); };
    Q_Pecuarista.BeforePost = [this](db::Dataset&) { antesGravar(); };
    // Read once here: a later change to the configuration table is not seen by this object.
    configuracao = ConfiguracaoPecuarista::Le(base);
    consultas = ConsultasDaBase(base);
}

// Leaves the query in Edit or Insert, so fields can be set straight away. Call it again after the
// entity changes, since the parameter is bound at this moment.
void CadastroPecuarista::Abre()
{
    Q_Pecuarista.Close();
    Q_Pecuarista.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    Q_Pecuarista.Open();
    // Taken before Append, which would put a row in the set and hide that the database had none.
    // Append then triggers aoInserir.
    existe_ = !Q_Pecuarista.IsEmpty();
    if (existe_)
        Q_Pecuarista.Edit();
    else
        Q_Pecuarista.Append();
}

// Gives 0 when there is no row, so callers can bind it without asking first. A new row already has
// its number from aoInserir, before it is saved.
int CadastroPecuarista::IdPecuarista() const
{
    if (!Q_Pecuarista.Active() || Q_Pecuarista.IsEmpty())
        return 0;
    return Q_Pecuarista.FieldByName(QStringLiteral("ID_PECUARISTA")).AsInteger();
}

// The key is drawn from the sequence now rather than at the insert, so child rows can refer to it
// early. The entity's query must be on its row, as the document and person type are copied from
// there.
void CadastroPecuarista::aoInserir()
{
    const auto campo = [this](const char* nome) -> db::Field& { return Q_Pecuarista.FieldByName(QLatin1String(nome)); };
    const db::Field& tipo = entidade_.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE"));
    campo("ID_PECUARISTA").SetAsInteger(static_cast<std::int64_t>(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_PECUARISTA"))));
    campo("ID_ENTIDADE").SetAsInteger(entidade_.IdEntidade());
    campo("CPF_CNPJ").SetValue(entidade_.qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).Value());
    for (const char* zero : {"DESTACA_FUNRURAL", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ", "NR_LOTE_INICIAL", "NR_LOTE_FINAL",
                             "ALIQUOTA_FUNRURAL"})
        campo(zero).SetAsInteger(0);
    campo("INCIDENCIA_FUNRURAL").SetAsString(QStringLiteral("R"));
    campo("PREVIDENCIA_CONTRIBUICAO").SetAsString(QStringLiteral("1"));
    // Just F and J are carried over; another or an empty entity type becomes F.
    campo("TIPO_PESSOA").SetAsString(tipo.AsString() == u"F" || tipo.AsString() == u"J" ? tipo.AsString() : QStringLiteral("F"));
}

// Aborting here keeps the row unposted and in editing, so the user can correct it and post again.
void CadastroPecuarista::antesGravar()
{
    const auto campo = [this](const char* nome) -> const db::Field& { return Q_Pecuarista.FieldByName(QLatin1String(nome)); };
    FichaPecuarista ficha;
    ficha.cpfCnpj = campo("CPF_CNPJ").AsString();
    ficha.tipoPessoa = campo("TIPO_PESSOA").AsString();
    ficha.possuiCnpj = campo("POSSUI_CNPJ").AsInteger() == 1;
    ficha.cnpj = campo("CNPJ").AsString();
    ficha.loteInicial = Lote(campo("NR_LOTE_INICIAL"));
    ficha.loteFinal = Lote(campo("NR_LOTE_FINAL"));
    // Assigned on every run, so a successful check also clears the refusal of an earlier one.
    recusa = VerificaPecuarista(configuracao, ficha, consultas);
    if (!recusa)
        return;
    if (Aviso)
        Aviso(*recusa);
    // Raises EAbort, which GravaPendente catches and turns into false. Aviso has to run before it,
    // as nothing after this line is reached.
    Abort();
}

// Changes the row just while it is in Edit or Insert; in other states the stored incidence alone
// decides the result. In editing, destaca false turns any incidence into "R" with rate 0 and gives
// false; destaca true with another incidence leaves the row alone and gives true.
bool CadastroPecuarista::HabilitaFunrural(bool destaca)
{
    const bool editando = Q_Pecuarista.State() == db::DataSetState::Edit || Q_Pecuarista.State() == db::DataSetState::Insert;
    db::Field& incidencia = Q_Pecuarista.FieldByName(QStringLiteral("INCIDENCIA_FUNRURAL"));
    // Without FUNRURAL, or with the incidence on the sales, no rate is withheld.
    if ((!destaca || incidencia.AsString() == u"R") && editando) {
        Q_Pecuarista.FieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).SetAsInteger(0);
        incidencia.SetAsString(QStringLiteral("R"));
    }
    return incidencia.AsString() != u"R";
}

// existe_ turns true just after success, so a refused or failed first save still counts as a new
// rancher.
bool CadastroPecuarista::GravaDados()
{
    if (!GravaPapel(entidade_, Q_Pecuarista, Papel::Pecuarista, dados_))
        return false;
    existe_ = true;
    return true;
}

bool CadastroPecuarista::GravaPendente()
{
    // Nothing is pending outside Edit and Insert, so this counts as success.
    if (Q_Pecuarista.State() != db::DataSetState::Edit && Q_Pecuarista.State() != db::DataSetState::Insert)
        return true;
    try {
        // Runs antesGravar. Just its EAbort becomes false; other errors go on to the caller.
        Q_Pecuarista.Post();
    } catch (const EAbort&) {
        return false;
    }
    // The transaction must be open before the statement runs, so that the row is saved or undone
    // together with the entity.
    entidade_.GaranteTransacao();
    try {
        Q_Pecuarista.ApplyUpdates();
    } catch (...) {
        // The post has already left editing, so the row is put back before the error goes on; the
        // typed values can then be corrected.
        Q_Pecuarista.Edit();
        throw;
    }
    Q_Pecuarista.CommitUpdates();
    existe_ = true;
    Q_Pecuarista.Edit();
    return true;
}

// Works on a fresh object without Aviso, so a refusal shows no message from here and reaches the
// caller as EAbort. When the entity has no rancher, the row appended by Abre is dropped unsaved. A
// row whose document differs from the old one was set separately and keeps its own.
void PropagaDocumentoPecuarista(CadastroEntidade& entidade, const QString& anterior, const QString& novo)
{
    CadastroPecuarista pecuarista(entidade);
    pecuarista.Abre();
    if (!pecuarista.Existe() || pecuarista.Q_Pecuarista.FieldByName(QStringLiteral("CPF_CNPJ")).AsString() != anterior)
        return;
    pecuarista.Q_Pecuarista.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(novo);
    if (!pecuarista.GravaDados())
        Abort();
}

// Until this runs, a changed entity document does not reach the rancher row. The assignment
// replaces a handler set earlier.
void RegistraPapelPecuarista() { CadastroEntidade::AoMudarDocumento = PropagaDocumentoPecuarista; }

} // namespace torka::registry
