/*
 * Keeps one client's credit-limit requests and required documents as two cached lists, each with
 * its own update statements. Abre must come first: it sets the client code that later inserts and
 * reloads share. Each change then takes the same path: the row is appended, edited or deleted in
 * the cache, GravaLinhas is given the list, and AbreDoCliente loads it again. The checks and
 * changes of existing rows work on the row the list stands on. InsereLimiteCredito stands apart,
 * inserting a request directly without either list.
 */
#include "registry/entities/clients/CreditoCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/LinhasCliente.h"

namespace torka::registry {

// Only sets up the queries and their handlers; no list is opened here. The queries keep pointers
// to the update objects and the insert handler keeps this object's address, so all of them have to
// live together at one place.
CreditoCliente::CreditoCliente()
{
    Q_Limite.Name = QStringLiteral("Q_Limite");
    Q_Limite.SetDatabaseName(QStringLiteral("Data_Base"));
    // The newest key comes first, so a fresh load stands on the latest request, the one
    // PodeAdicionarSolicitacao then judges. The left join keeps requests that have no situation.
    // DECODE gives null for a letter outside its four.
    Q_Limite.SQL().SetText(QStringLiteral(
        "SELECT L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.VALOR_APROVADO, "
        "L.VALOR_ANTERIOR, L.SITUACAO, L.DATA_SITUACAO, L.MOTIVO, L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE, L.ORIGEM, "
        "DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em avaliação', 'A', 'Aprovada', 'C', 'Recusada') DESC_SITUACAO, "
        "S.CODIGO_SITUACAO, S.DESCRICAO FROM TORKA_FIN.LIMITE_SOLICITACAO L LEFT JOIN TORKA_FIN.SITUACAO_CLIENTE S ON "
        "S.SEQUENCIAL_SITUACAO_CLIENTE = L.SEQUENCIAL_SITUACAO_CLIENTE WHERE L.CODIGO_CLIENTE = :CLIENTE ORDER BY "
        "L.ID_LIMITE_SOLICITACAO DESC"));
    Q_Limite.SetCachedUpdates(true);
    Q_Limite.SetUpdateObject(&Upd_Limite);
    // Only columns of the request table are named, since the joined situation code and the
    // descriptions cannot be written through it. VALOR_APROVADO and ORIGEM are read in the list
    // but not sent by this insert or by the update below.
    Upd_Limite.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, DATA, USUARIO, VALOR_SOLICITADO, SITUACAO, "
        "DATA_SITUACAO, VALOR_ANTERIOR, MOTIVO, CODIGO_CLIENTE, OBSERVACAO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES "
        "(:ID_LIMITE_SOLICITACAO, :DATA, :USUARIO, :VALOR_SOLICITADO, :SITUACAO, :DATA_SITUACAO, :VALOR_ANTERIOR, :MOTIVO, "
        ":CODIGO_CLIENTE, :OBSERVACAO, :SEQUENCIAL_SITUACAO_CLIENTE)"));
    // The OLD_ parameter carries the key as it was loaded, so the row is found by its stored key.
    Upd_Limite.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.LIMITE_SOLICITACAO SET DATA = :DATA, USUARIO = :USUARIO, VALOR_SOLICITADO = :VALOR_SOLICITADO, "
        "SITUACAO = :SITUACAO, DATA_SITUACAO = :DATA_SITUACAO, VALOR_ANTERIOR = :VALOR_ANTERIOR, MOTIVO = :MOTIVO, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, OBSERVACAO = :OBSERVACAO, SEQUENCIAL_SITUACAO_CLIENTE = "
        ":SEQUENCIAL_SITUACAO_CLIENTE WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    Upd_Limite.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    // A new request of the client: the next key, the database's date and user, pending.
    Q_Limite.AfterInsert = [this](db::Dataset& d) {
        // Read once, so that DATA and DATA_SITUACAO of a new request hold the same moment.
        const Variant agora(DataServidor());
        d.FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_LIMITE_SOLICITACAO")));
        d.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente_);
        d.FieldByName(QStringLiteral("DATA")).SetValue(agora);
        d.FieldByName(QStringLiteral("DATA_SITUACAO")).SetValue(agora);
        d.FieldByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
        // The same letter is what PodeAdicionarSolicitacao and ExcluiSolicitacao test for a
        // pending request.
        d.FieldByName(QStringLiteral("SITUACAO")).SetAsString(QStringLiteral("P"));
    };
    // The situation code typed in the request gives the situation asked for; a code that is
    // not registered is refused, the request stays in editing.
    Q_Limite.BeforePost = [](db::Dataset& d) {
        // An empty code leaves SEQUENCIAL_SITUACAO_CLIENTE as it is. NovaSolicitacao relies on
        // this: it fills that key directly and not the code.
        const QString codigo = d.FieldByName(QStringLiteral("CODIGO_SITUACAO")).AsString().trimmed();
        if (codigo.isEmpty())
            return;
        const Variant sequencial = RetornaCampo(QStringLiteral("TORKA_FIN.SITUACAO_CLIENTE"), QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                                                QStringLiteral("CODIGO_SITUACAO"), {}, Variant(codigo));
        if (sequencial.isNull()) {
            MostraRecusa(Recusa{QStringLiteral("Situação %1 não cadastrada!").arg(codigo), TipoMensagem::Aviso, {}});
            // Abort raises a silent exception that stops the post, so the message has to be shown
            // before it.
            Abort();
        }
        d.FieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")).SetValue(sequencial);
    };

    Q_Documentacao.Name = QStringLiteral("Q_Documentacao");
    Q_Documentacao.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Documentacao.SQL().SetText(QStringLiteral(
        "SELECT D.ID_CLIENTE_DOCUMENTO, D.CODIGO_CLIENTE, D.ID_TIPO_CADASTRO_DOCUMENTO, D.DATA_VENCIMENTO, D.DATA_ENTREGA, "
        "D.USUARIO, T.DESCRICAO FROM TORKA_FIN.CLIENTE_DOCUMENTOS D LEFT JOIN TORKA_FIN.TIPO_CADASTRO_DOCUMENTO T ON "
        "T.ID_TIPO_CADASTRO_DOCUMENTO = D.ID_TIPO_CADASTRO_DOCUMENTO WHERE D.CODIGO_CLIENTE = :CLIENTE ORDER BY "
        "D.ID_CLIENTE_DOCUMENTO"));
    Q_Documentacao.SetCachedUpdates(true);
    Q_Documentacao.SetUpdateObject(&Upd_Documentacao);
    Upd_Documentacao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.CLIENTE_DOCUMENTOS (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, ID_TIPO_CADASTRO_DOCUMENTO, "
        "DATA_VENCIMENTO, DATA_ENTREGA, USUARIO) VALUES (:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE, "
        ":ID_TIPO_CADASTRO_DOCUMENTO, :DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)"));
    // CODIGO_CLIENTE is left out, so an edit cannot move a document to another client.
    Upd_Documentacao.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CLIENTE_DOCUMENTOS SET ID_TIPO_CADASTRO_DOCUMENTO = :ID_TIPO_CADASTRO_DOCUMENTO, DATA_VENCIMENTO = "
        ":DATA_VENCIMENTO, DATA_ENTREGA = :DATA_ENTREGA, USUARIO = :USUARIO WHERE ID_CLIENTE_DOCUMENTO = "
        ":OLD_ID_CLIENTE_DOCUMENTO"));
    Upd_Documentacao.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_FIN.CLIENTE_DOCUMENTOS WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"));
}

// Call it again to change client; both lists and the remembered code then change together.
void CreditoCliente::Abre(double codigoCliente)
{
    codigoCliente_ = codigoCliente;
    AbreDoCliente(Q_Limite, QStringLiteral("CLIENTE"), codigoCliente);
    AbreDoCliente(Q_Documentacao, QStringLiteral("CLIENTE"), codigoCliente);
}

// Append runs the insert handler first, so key, client, dates, user and "P" are already set when
// the value is written. For example, 5000 with code " 02 " gives a pending request of 5000 with
// the key found for "02". Whether another request is pending is not tested here.
void CreditoCliente::NovaSolicitacao(double valorSolicitado, const QString& codigoSituacao)
{
    Q_Limite.Append();
    const auto campo = [this](const char* nome) -> db::Field& { return Q_Limite.FieldByName(QLatin1String(nome)); };
    campo("VALOR_SOLICITADO").SetAsFloat(valorSolicitado);
    if (!codigoSituacao.trimmed().isEmpty())
        campo("SEQUENCIAL_SITUACAO_CLIENTE")
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.SITUACAO_CLIENTE"), QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                                   QStringLiteral("CODIGO_SITUACAO"), {}, Variant(codigoSituacao.trimmed())));
    GravaLinhas(Q_Limite);
    // The new row has no joined descriptions yet; loading again fetches them and puts the row in
    // key order.
    AbreDoCliente(Q_Limite, QStringLiteral("CLIENTE"), codigoCliente_);
}

// True for an empty list or a current request in a state such as "A" or "C"; false while it is
// "P".
bool CreditoCliente::PodeAdicionarSolicitacao() const
{
    return Q_Limite.IsEmpty() || Q_Limite.FieldByName(QStringLiteral("SITUACAO")).AsString() != u"P";
}

// Returns the refusal text for the caller to show. An empty text means the request was deleted or
// there was none to delete.
QString CreditoCliente::ExcluiSolicitacao()
{
    if (Q_Limite.IsEmpty())
        return {};
    if (Q_Limite.FieldByName(QStringLiteral("SITUACAO")).AsString() != u"P")
        return QStringLiteral("Solicitação não está pendente, não pode ser excluída!");
    Q_Limite.Delete();
    GravaLinhas(Q_Limite);
    AbreDoCliente(Q_Limite, QStringLiteral("CLIENTE"), codigoCliente_);
    return {};
}

// The insert handler does not run for this statement, so the SQL itself supplies key, date, user
// and state, and also ORIGEM. The client comes from the argument, not from Abre, and an open list
// shows the row only after its next load.
void CreditoCliente::InsereLimiteCredito(double codigoCliente, double limiteAjustado)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, VALOR_SOLICITADO, "
        "SITUACAO, MOTIVO, ORIGEM) VALUES (TORKA_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, USER, "
        ":VALOR_SOLICITADO, 'P', 'LIMITE DE CRÉDITO INICIAL', 'EN')"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    q.ParamByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(limiteAjustado);
    q.ExecSQL();
}

// The document list has no insert handler, so key and client are set here. DATA_ENTREGA and
// USUARIO stay empty until RegistraEntrega.
void CreditoCliente::NovoDocumento(double idTipoDocumento)
{
    Q_Documentacao.Append();
    Q_Documentacao.FieldByName(QStringLiteral("ID_CLIENTE_DOCUMENTO"))
        .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CLIENTE_DOCUMENTOS")));
    Q_Documentacao.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente_);
    Q_Documentacao.FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).SetAsFloat(idTipoDocumento);
    // Due the type's delivery term after today.
    const int prazo = RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_CADASTRO_DOCUMENTO"), QStringLiteral("PRAZO_ENTREGA"),
                                   QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"), {}, Variant(idTipoDocumento))
                          .AsInteger();
    // Whole days are counted from the server's date without its time: on 10 March at 15:40, a term
    // of 30 gives 9 April.
    Q_Documentacao.FieldByName(QStringLiteral("DATA_VENCIMENTO"))
        .SetValue(Variant(DateTime::fromQDate(DataServidor().toQDate().addDays(prazo))));
    GravaLinhas(Q_Documentacao);
    AbreDoCliente(Q_Documentacao, QStringLiteral("CLIENTE"), codigoCliente_);
}

// A filled DATA_ENTREGA is the only mark of delivery. An empty list also gives false, so callers
// test for that separately.
bool CreditoCliente::Entregue() const
{
    return !Q_Documentacao.IsEmpty() && !Q_Documentacao.FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull();
}

// The first delivery stands: calling it again on a delivered document changes neither date nor
// user.
void CreditoCliente::RegistraEntrega()
{
    if (Q_Documentacao.IsEmpty() || Entregue())
        return;
    Q_Documentacao.Edit();
    Q_Documentacao.FieldByName(QStringLiteral("DATA_ENTREGA")).SetValue(Variant(DataServidor()));
    Q_Documentacao.FieldByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
    GravaLinhas(Q_Documentacao);
    AbreDoCliente(Q_Documentacao, QStringLiteral("CLIENTE"), codigoCliente_);
}

// Gives its answer in the same way as ExcluiSolicitacao, with delivery as the bar. The empty test
// comes first because Entregue is false for an empty list and would let Delete run without a row.
QString CreditoCliente::ExcluiDocumento()
{
    if (Q_Documentacao.IsEmpty())
        return {};
    if (Entregue())
        return QStringLiteral("Documentação já foi entregue, não pode ser excluída!");
    Q_Documentacao.Delete();
    GravaLinhas(Q_Documentacao);
    AbreDoCliente(Q_Documentacao, QStringLiteral("CLIENTE"), codigoCliente_);
    return {};
}

} // namespace torka::registry
