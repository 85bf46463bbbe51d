/*
 * Lists and changes what hangs on a rancher: signature cards, documents and linked processes. The
 * three lists share the rancher's id and database name, and Abre reloads them together after most
 * changes. Documents are edited through a cached query whose post checks the row and writes it at
 * once, while cards and links go through direct statements run by grava. Actions that add rows
 * first have the pending rancher row written, because the child rows refer to it. Nothing here
 * commits; that stays with the owner of the transaction.
 */
#include "registry/entities/livestock/FilhosPecuarista.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/livestock/ArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>

namespace torka::registry {
namespace {

// Reads the text as UTF-8 so that the accents survive. The field name stays empty, so these
// refusals point to no particular field.
Recusa Informacao(const char* texto) { return Recusa{QString::fromUtf8(texto), TipoMensagem::Informacao, QString()}; }

} // namespace

// The rancher object must outlive this one, and its database name must be set already: base_ is
// copied from it, so all the queries run on the same connection.
FilhosPecuarista::FilhosPecuarista(CadastroPecuarista& pecuarista)
    : pecuarista_(pecuarista), base_(pecuarista.Q_Pecuarista.DatabaseName())
{
    Q_CartaoAssinatura.Name = QStringLiteral("Q_CartaoAssinatura");
    Q_CartaoAssinatura.SetDatabaseName(base_);
    Q_CartaoAssinatura.SQL().SetText(QStringLiteral(
        "SELECT ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA, CARTAO_ASSINATURA_NOME "
        "FROM TORKA_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA = :id_pecuarista ORDER BY DATA_INCLUSAO, "
        "ID_PECUARISTA_ASSINATURA"));

    Q_Documentos.Name = QStringLiteral("Q_Documentos");
    Q_Documentos.SetDatabaseName(base_);
    // The inner join leaves out a document whose type is not in the type view, while the left join
    // keeps one that has no result yet. Rows marked EXCLUIDO disappear at the next reload.
    Q_Documentos.SQL().SetText(QStringLiteral(
        "SELECT D.ID_PECUARISTA_DOCUMENTOS, D.ID_PECUARISTA, D.DESCRICAO, D.TIPO, D.DATA_VALIDADE, "
        "D.URL_RETORNO_NICEPLANET, D.ID_INTEGRACAO, D.RESULTADO, D.DATA_EMISSAO_CERTIDAO, D.EXCLUIDO, D.NOME_ARQUIVO, "
        "T.CODIGO || ' - ' || T.DESCRICAO DESCRICAO_TIPO, R.DESCRICAO DESCRICAO_RESULTADO "
        "FROM TORKA_PEC.PECUARISTA_DOCUMENTOS D JOIN TORKA_PEC.V_TIPO_DOC_PECUARISTA_SMGEO T ON T.CODIGO = D.TIPO "
        "LEFT JOIN TORKA_PEC.V_RESULT_DOC_PECUARISTA_SMGEO R ON R.CODIGO = D.RESULTADO "
        "WHERE D.ID_PECUARISTA = :ID_PECUARISTA AND D.EXCLUIDO = 0 ORDER BY D.ID_PECUARISTA_DOCUMENTOS"));
    Q_ResultadoDocumento.Name = QStringLiteral("Q_ResultadoDocumento");
    Q_ResultadoDocumento.SetDatabaseName(base_);
    Q_ResultadoDocumento.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_PEC.V_RESULT_DOC_PECUARISTA_SMGEO ORDER BY CODIGO"));
    // The lookup is computed from RESULTADO and is not a column of the table, so the update
    // statements carry RESULTADO and leave this field out.
    db::Field& resultado = Q_Documentos.AddField(QStringLiteral("LKP_RESULTADO"), db::FieldType::String, 100, db::FieldKind::Lookup);
    resultado.KeyFields = QStringLiteral("RESULTADO");
    resultado.LookupDataSet = &Q_ResultadoDocumento;
    resultado.LookupKeyFields = QStringLiteral("CODIGO");
    resultado.LookupResultField = QStringLiteral("DESCRICAO");
    Q_Documentos.SetCachedUpdates(true);
    Q_Documentos.SetUpdateObject(&Upd_Documentos);
    Upd_Documentos.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, "
        "DATA_VALIDADE, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, RESULTADO, DATA_EMISSAO_CERTIDAO, EXCLUIDO) VALUES "
        "(:ID_PECUARISTA_DOCUMENTOS, :ID_PECUARISTA, :DESCRICAO, :TIPO, :DATA_VALIDADE, :URL_RETORNO_NICEPLANET, "
        ":ID_INTEGRACAO, :RESULTADO, :DATA_EMISSAO_CERTIDAO, :EXCLUIDO)"));
    // The integration id, the return address and the file name are left out on purpose of this
    // statement's effect: editing a document in the list does not change them.
    Upd_Documentos.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_PEC.PECUARISTA_DOCUMENTOS SET DESCRICAO = :DESCRICAO, TIPO = :TIPO, DATA_VALIDADE = :DATA_VALIDADE, "
        "RESULTADO = :RESULTADO, DATA_EMISSAO_CERTIDAO = :DATA_EMISSAO_CERTIDAO, EXCLUIDO = :EXCLUIDO WHERE "
        "ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"));
    Upd_Documentos.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"));
    // The rancher's id is taken at this moment, so the rancher row must already be open.
    // ID_INTEGRACAO 0 marks the document as not yet sent, which ExcluiDocumento and
    // PodeAlterarDocumento rely on.
    Q_Documentos.OnNewRecord = [this](db::Dataset&) {
        Q_Documentos.FieldByName(QStringLiteral("ID_PECUARISTA_DOCUMENTOS"))
            .SetAsInteger(static_cast<std::int64_t>(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_PECUARISTA_DOCUMENTOS"))));
        Q_Documentos.FieldByName(QStringLiteral("ID_PECUARISTA")).SetAsInteger(pecuarista_.IdPecuarista());
        Q_Documentos.FieldByName(QStringLiteral("EXCLUIDO")).SetAsInteger(0);
        Q_Documentos.FieldByName(QStringLiteral("ID_INTEGRACAO")).SetAsInteger(0);
    };
    Q_Documentos.BeforePost = [this](db::Dataset&) { antesGravarDocumento(); };
    // Every posted document row is written at once.
    Q_Documentos.AfterPost = [this](db::Dataset&) {
        Q_Documentos.ApplyUpdates();
        Q_Documentos.CommitUpdates();
    };

    Q_Processos.Name = QStringLiteral("Q_Processos");
    Q_Processos.SetDatabaseName(base_);
    // This query has no update object: links are added and removed by direct statements and then
    // reloaded.
    Q_Processos.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_TIPO_PROCESSO, T.DESCRICAO TIPO, P.NUMERO_PROCESSO, P.INICIO_VALIDADE, P.FIM_VALIDADE, "
        "L.ID_PECUARISTA_PROC_JUDICIAL, L.ID_PECUARISTA, L.ID_REINF_PROCESSO FROM TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL L "
        "JOIN TORKA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = L.ID_REINF_PROCESSO LEFT JOIN "
        "TORKA_FIS.V_REINF_TIPO_PROCESSO T ON T.CODIGO = P.CODIGO_TIPO_PROCESSO WHERE L.ID_PECUARISTA = :ID_PECUARISTA "
        "ORDER BY L.ID_PECUARISTA_PROC_JUDICIAL"));
}

// Reopening moves the lists off their current row, so methods read the id they need before calling
// this. Without a rancher the id is 0.
void FilhosPecuarista::Abre()
{
    const int id = pecuarista_.IdPecuarista();
    // Opened before the documents, whose lookup field reads its descriptions from this set.
    Q_ResultadoDocumento.Close();
    Q_ResultadoDocumento.Open();
    for (db::Query* q : {&Q_CartaoAssinatura, &Q_Documentos, &Q_Processos}) {
        q->Close();
        // Bound by position because the queries spell the parameter in different case; each has
        // just this one.
        q->Params()[0].SetAsInteger(id);
        q->Open();
    }
}

// Runs one statement on a query of its own, so the open lists are not disturbed. The callback
// binds the parameters before ExecSQL and is finished when this returns, so callers may capture
// locals by reference. Errors pass to the caller, and the lists stay as they were until Abre.
void FilhosPecuarista::grava(const QString& sql, const std::function<void(db::Query&)>& parametros) const
{
    db::Query q(base_);
    q.SQL().SetText(sql);
    parametros(q);
    q.ExecSQL();
}

QString FilhosPecuarista::IncluiCartao(const QString& arquivo)
{
    if (!pecuarista_.GravaPendente())
        return QString();
    db::Database& base = db::Database::ByName(base_);
    // GravaPendente opens a transaction just when the rancher row was in editing. This covers the
    // other case, since the savepoint needs one.
    if (!base.InTransaction())
        base.StartTransaction();
    // Set after the rancher row was written, so a failing card undoes the card's statements and
    // keeps the rancher.
    db::Savepoint ponto(base);
    try {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
        // The whole file is read before the first statement, so an unreadable file changes no
        // card.
        const QByteArray bytes = f.readAll();
        const int pecuarista = pecuarista_.IdPecuarista();
        // A card without DATA_VIGENCIA is a current one. This must run before the insert: the new
        // card also starts without that date and would be stamped along with the old ones.
        grava(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA_ASSINATURA SET DATA_VIGENCIA = SYSDATE WHERE ID_PECUARISTA = "
                             ":ID_PECUARISTA AND DATA_VIGENCIA IS NULL"),
              [&](db::Query& q) { q.ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsInteger(pecuarista); });
        // Drawn separately because two statements need it: the insert and the update that stores
        // the bytes.
        const auto id = static_cast<std::int64_t>(ProximoSequencial(QStringLiteral("TORKA_PEC.SQ_PECUARISTA_ASSINATURA")));
        grava(QStringLiteral("INSERT INTO TORKA_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, "
                             "DATA_INCLUSAO, CARTAO_ASSINATURA_NOME) VALUES (:ID, :ID_PECUARISTA, :USUARIO, :DATA, :NOME)"),
              [&](db::Query& q) {
                  q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
                  q.ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsInteger(pecuarista);
                  q.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
                  q.ParamByName(QStringLiteral("DATA")).SetAsDateTime(DataServidor());
                  q.ParamByName(QStringLiteral("NOME")).SetAsString(QFileInfo(arquivo).fileName());
              });
        // The file goes in by a second statement, inside the same savepoint, so no card remains
        // without its bytes if this fails.
        grava(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_ARQUIVO = :ARQUIVO WHERE "
                             "ID_PECUARISTA_ASSINATURA = :ID"),
              [&](db::Query& q) {
                  q.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(bytes);
                  q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
              });
        ponto.Release();
    } catch (const std::exception& e) {
        // Undoes the stamps as well as the new row, so the earlier card is current again.
        ponto.RollbackTo();
        return QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \r") + QString::fromUtf8(e.what());
    }
    // Stands outside the try: the card is already stored, and an error while reloading must not be
    // reported as a failed attachment.
    Abre();
    return QString();
}

// Deletes the card the list stands on. No statement here clears DATA_VIGENCIA on the older cards,
// so deleting the current one does not make the previous one current.
void FilhosPecuarista::ExcluiCartao()
{
    if (Q_CartaoAssinatura.IsEmpty() || !pecuarista_.GravaPendente())
        return;
    const int id = Q_CartaoAssinatura.FieldByName(QStringLiteral("ID_PECUARISTA_ASSINATURA")).AsInteger();
    grava(QStringLiteral("DELETE FROM TORKA_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA_ASSINATURA = :ID"),
          [&](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsInteger(id); });
    Abre();
}

// The list does not load the file bytes, so they are fetched here for the one card being viewed.
std::optional<Recusa> FilhosPecuarista::VisualizaCartao()
{
    db::Query q(base_);
    q.SQL().SetText(QStringLiteral("SELECT CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO FROM TORKA_PEC.PECUARISTA_ASSINATURA "
                                   "WHERE ID_PECUARISTA_ASSINATURA = :ID"));
    // An empty list asks for id 0, so the missing card ends in the same refusal as a card without
    // a name.
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(
        Q_CartaoAssinatura.IsEmpty() ? 0 : Q_CartaoAssinatura.FieldByName(QStringLiteral("ID_PECUARISTA_ASSINATURA")).AsInteger());
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed().isEmpty())
        return Informacao("Cartão de Assinatura não anexado! Verifique.");
    try {
        // A false result is turned into an exception so that it meets the same handler as a failed
        // write; the user sees one message for both.
        if (!AbreArquivo(GravaArquivoPrivado(q.Fields(0).AsString(), q.Fields(1).AsBytes())))
            throw Exception(QString());
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Erro ao Abrir o Cartão de Assinatura!"));
    }
    return std::nullopt;
}

// Just answers the question: callers ask it before putting the row in editing. With no document
// there is nothing to refuse.
std::optional<Recusa> FilhosPecuarista::PodeAlterarDocumento() const
{
    if (!Q_Documentos.IsEmpty() && Q_Documentos.FieldByName(QStringLiteral("ID_INTEGRACAO")).AsInteger() != 0)
        return Informacao("Já foi integrado a NicePlanet");
    return std::nullopt;
}

// Tests for an empty list first, so the rancher row is not written when there is nothing to
// remove.
void FilhosPecuarista::ExcluiDocumento()
{
    if (Q_Documentos.IsEmpty() || !pecuarista_.GravaPendente())
        return;
    // A sent document stays in the table with its integration id. The post goes through the usual
    // events, and verificaDocumento lets a row marked EXCLUIDO pass, so an incomplete document can
    // still be removed.
    if (Q_Documentos.FieldByName(QStringLiteral("ID_INTEGRACAO")).AsInteger() != 0) {
        Q_Documentos.Edit();
        Q_Documentos.FieldByName(QStringLiteral("EXCLUIDO")).SetAsInteger(1);
        Q_Documentos.Post();
    } else {
        Q_Documentos.Delete();
        // Deleting does not run AfterPost, so the cached delete has to be applied here.
        Q_Documentos.ApplyUpdates();
        Q_Documentos.CommitUpdates();
    }
    Abre();
}

// A blank path, a missing file or an empty list ends quietly; a file that exists but cannot be
// read raises an error.
void FilhosPecuarista::AnexaArquivoDocumento(const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty() || !QFileInfo::exists(arquivo) || Q_Documentos.IsEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    const QByteArray bytes = f.readAll();
    // A row still in editing may not be in the table yet, and the UPDATE below would then match
    // nothing. The post checks it and AfterPost writes it; a refused check leaves by EAbort before
    // the file is stored.
    if (Q_Documentos.State() != db::DataSetState::Browse)
        Q_Documentos.Post();
    const int id = Q_Documentos.FieldByName(QStringLiteral("ID_PECUARISTA_DOCUMENTOS")).AsInteger();
    const QString nome = QFileInfo(arquivo).fileName();
    grava(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA_DOCUMENTOS SET ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME WHERE "
                         "ID_PECUARISTA_DOCUMENTOS = :ID"),
          [&](db::Query& q) {
              q.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(bytes);
              q.ParamByName(QStringLiteral("NOME")).SetAsString(nome);
              q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
          });
    // The name is shown, not written back by the list's own statements.
    Q_Documentos.Edit();
    // Leaves the document in editing, so a later post runs the checks again.
    Q_Documentos.FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
}

// What is required depends on the type: 2 and 4 need a validity date; 1 needs an issue date, a
// result and a day not used by another certificate of the rancher; type 3, for example, passes
// unchecked.
std::optional<Recusa> FilhosPecuarista::verificaDocumento() const
{
    const auto campo = [this](const char* nome) -> const db::Field& { return Q_Documentos.FieldByName(QLatin1String(nome)); };
    // A document being removed must not be held back by missing data.
    if (campo("EXCLUIDO").AsInteger() == 1)
        return std::nullopt;
    const int tipo = campo("TIPO").AsInteger();
    if ((tipo == 2 || tipo == 4) && campo("DATA_VALIDADE").IsNull())
        return Informacao("Informe a Data de Validade! ");
    if (tipo != 1)
        return std::nullopt;
    if (campo("DATA_EMISSAO_CERTIDAO").IsNull())
        return Informacao("Informe a Data de Emissão Certidão! ");
    if (campo("RESULTADO").AsString().trimmed().isEmpty())
        return Informacao("Informe o Resultado! ");
    // Compares whole days: certificates issued at 09:00 and 14:30 on the same day clash. The row's
    // own id is excluded, otherwise saving an existing certificate again would find itself.
    // Removed documents do not count.
    db::Query q(base_);
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA = :ID_PECUARISTA AND "
                                   "TIPO = 1 AND EXCLUIDO = 0 AND ID_PECUARISTA_DOCUMENTOS <> :ID AND "
                                   "TRUNC(DATA_EMISSAO_CERTIDAO) = :DATA"));
    q.ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsInteger(campo("ID_PECUARISTA").AsInteger());
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(campo("ID_PECUARISTA_DOCUMENTOS").AsInteger());
    q.ParamByName(QStringLiteral("DATA")).SetAsDateTime(DateTime::fromQDate(campo("DATA_EMISSAO_CERTIDAO").AsDateTime().toQDate()));
    q.Open();
    if (!q.IsEmpty())
        return Informacao("Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão "
                          "certidão! ");
    return std::nullopt;
}

void FilhosPecuarista::antesGravarDocumento()
{
    // The document's rancher is written first; a rancher its checks refuse takes no document.
    if (!pecuarista_.GravaPendente())
        Abort();
    // Comes after the rancher was written, so a refused document leaves that row saved.
    const std::optional<Recusa> recusa = verificaDocumento();
    if (!recusa)
        return;
    if (Aviso)
        Aviso(*recusa);
    // Stops the post before AfterPost, so nothing of the document is written and it stays in
    // editing.
    Abort();
}

// The transport is a parameter so that the caller can supply another one. A document without a
// return address is passed over quietly.
void FilhosPecuarista::AbreRetornoDocumento(const net::Transport& envia)
{
    if (Q_Documentos.IsEmpty())
        return;
    const QString url = Q_Documentos.FieldByName(QStringLiteral("URL_RETORNO_NICEPLANET")).AsString();
    if (url.trimmed().isEmpty())
        return;
    const QString arquivo =
        BaixaArquivoRetorno(url, Q_Documentos.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(), envia);
    if (!AbreArquivo(arquivo))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(QFileInfo(arquivo).fileName()));
}

// Linking takes two checks and one insert; the list is reloaded just when the link was made.
std::optional<Recusa> FilhosPecuarista::AdicionaProcesso(int idReinfProcesso)
{
    if (idReinfProcesso <= 0 || !pecuarista_.GravaPendente())
        return std::nullopt;
    const int pecuarista = pecuarista_.IdPecuarista();
    // Both statements passed in must name both parameters, as both are bound each time.
    const auto existe = [&](const char* sql) {
        db::Query q(base_);
        q.SQL().SetText(QLatin1String(sql));
        q.ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsInteger(pecuarista);
        q.ParamByName(QStringLiteral("ID_REINF_PROCESSO")).SetAsInteger(idReinfProcesso);
        q.Open();
        return !q.IsEmpty();
    };
    const auto atencao = [](const char* texto) { return Recusa{QString::fromUtf8(texto), TipoMensagem::Aviso, QString()}; };
    // N is the process to link and P one already linked. Just an equal start and end clash: with
    // January to December linked, another January to December is refused, January to June is not.
    // The same process is left out here so that the next check can give its own message.
    if (existe("SELECT 1 FROM TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL L JOIN TORKA_FIS.REINF_PROCESSO P ON "
               "P.ID_REINF_PROCESSO = L.ID_REINF_PROCESSO JOIN TORKA_FIS.REINF_PROCESSO N ON N.ID_REINF_PROCESSO = "
               ":ID_REINF_PROCESSO WHERE L.ID_PECUARISTA = :ID_PECUARISTA AND L.ID_REINF_PROCESSO <> N.ID_REINF_PROCESSO "
               "AND P.INICIO_VALIDADE = N.INICIO_VALIDADE AND P.FIM_VALIDADE = N.FIM_VALIDADE"))
        return atencao("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!");
    if (existe("SELECT 1 FROM TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA = :ID_PECUARISTA AND "
               "ID_REINF_PROCESSO = :ID_REINF_PROCESSO"))
        return atencao("Operação Não Permitida. Esse mesmo processo já foi adicionado!");
    // The id comes straight from the sequence in the statement, since nothing else here needs it.
    grava(QStringLiteral("INSERT INTO TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL (ID_PECUARISTA_PROC_JUDICIAL, ID_PECUARISTA, "
                         "ID_REINF_PROCESSO) VALUES (TORKA_PEC.SQ_PECUARISTA_PROC_JUDICIAL.NEXTVAL, :ID_PECUARISTA, :ID_REINF)"),
          [&](db::Query& q) {
              q.ParamByName(QStringLiteral("ID_PECUARISTA")).SetAsInteger(pecuarista);
              q.ParamByName(QStringLiteral("ID_REINF")).SetAsInteger(idReinfProcesso);
          });
    Abre();
    return std::nullopt;
}

// Removes just the link; the process itself stays in REINF_PROCESSO and can be linked again.
void FilhosPecuarista::ExcluiProcesso()
{
    if (Q_Processos.IsEmpty())
        return;
    const int id = Q_Processos.FieldByName(QStringLiteral("ID_PECUARISTA_PROC_JUDICIAL")).AsInteger();
    grava(QStringLiteral("DELETE FROM TORKA_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA_PROC_JUDICIAL = :ID"),
          [&](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsInteger(id); });
    Abre();
}

} // namespace torka::registry
