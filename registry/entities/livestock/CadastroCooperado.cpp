/*
 * Keeps the cooperative-member row of one entity in a cached-update query whose statements are
 * built from a single column list. Abre only reads the row; Edita moves it into editing or
 * inserting at the first change, and aoInserir fills in the defaults of a new one. Each post
 * passes through antesGravar, which turns the typed account number into the account's code or
 * refuses it. GravaDados hands the query to GravaPapel, which saves it with the link row.
 */
#include "registry/entities/livestock/CadastroCooperado.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/GravacaoPapel.h"

namespace torka::registry {
namespace {

// The row's columns, in the order its statements write them.
const char* const kColunasCooperado[] = {"ID_COOPERADO", "CODIGO_COOPERADO", "DATA_ADMISSAO", "DATA_DESLIGAMENTO", "ID_ENTIDADE",
                                "SEQUENCIAL_TRANSPORTADORA", "TIPO_CARRETO", "CODIGO_ANTIGO", "FORNECEDOR_NAO_COOPERADO",
                                "FORMA_PAGAMENTO", "CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_CONTA_CONTABIL",
                                "FAVORECIDO", "NUMERO_MATRICULA", "NUMERO_LIVRO", "NUMERO_FOLHA", "VALOR_COTA_CAPITAL_SOCIAL",
                                "OBSERVACAO", "CODIGO_AGENCIA", "TIPO_PESSOA"};

} // namespace

CadastroCooperado::CadastroCooperado(CadastroEntidade& entidade) : entidade_(entidade)
{
    // The lists keep the same order, so each column meets its own parameter. CODIGO_BANCO, for
    // example, gives "CODIGO_BANCO", ":CODIGO_BANCO" and "CODIGO_BANCO = :CODIGO_BANCO". A column
    // added to the array enters the select, the insert and the update together.
    QStringList colunas, valores, pares;
    for (const char* c : kColunasCooperado) {
        colunas << QLatin1String(c);
        valores << QStringLiteral(":%1").arg(QLatin1String(c));
        pares << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    }
    QryCooperado.Name = QStringLiteral("QryCooperado");
    QryCooperado.SetDatabaseName(entidade.qryEntidade.DatabaseName());
    // The text supplies the first "C." and the separator the others: "C.ID_COOPERADO,
    // C.CODIGO_COOPERADO" and so on. The joined fields, such as NUMERO_CONTA, are not in the list
    // and so are not written back.
    QryCooperado.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4369*/ C.%1, T.RAZAO_SOCIAL, B.NOME NOME_BANCO, CC.CONTA NUMERO_CONTA, CC.DESCRICAO "
                       "DESCRICAO_CONTA_CONTABIL FROM TORKA_COOP.COOPERADO C LEFT JOIN TORKA_VEN.TRANSPORTADORA T ON "
                       "T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA LEFT JOIN TORKA_FIN.BANCO B ON "
                       "B.CODIGO_BANCO = C.CODIGO_BANCO LEFT JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
                       "C.CODIGO_CONTA_CONTABIL WHERE C.ID_ENTIDADE = :ID_ENTIDADE")
            .arg(colunas.join(QStringLiteral(", C."))));
    QryCooperado.SetCachedUpdates(true);
    QryCooperado.SetUpdateObject(&UpdQryCooperado);
    UpdQryCooperado.InsertSQL().SetText(QStringLiteral("/*PRG # 4369*/ INSERT INTO TORKA_COOP.COOPERADO (%1) VALUES (%2)")
                                            .arg(colunas.join(u", "), valores.join(u", ")));
    UpdQryCooperado.ModifySQL().SetText(
        QStringLiteral("/*PRG # 4369*/ UPDATE TORKA_COOP.COOPERADO SET %1 WHERE ID_COOPERADO = :OLD_ID_COOPERADO").arg(pares.join(u", ")));
    UpdQryCooperado.DeleteSQL().SetText(
        QStringLiteral("/*PRG # 4369*/ DELETE FROM TORKA_COOP.COOPERADO WHERE ID_COOPERADO = :OLD_ID_COOPERADO"));
    QryCooperado.OnNewRecord = [this](db::Dataset&) { aoInserir(); };
    QryCooperado.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

void CadastroCooperado::Abre()
{
    QryCooperado.Close();
    QryCooperado.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade_.IdEntidade());
    QryCooperado.Open();
}

void CadastroCooperado::Edita()
{
    // Only an open query that is being browsed goes on, so repeated calls while the user types do
    // not start a second edit.
    if (QryCooperado.State() != db::DataSetState::Browse)
        return;
    if (QryCooperado.IsEmpty())
        QryCooperado.Append();
    else
        QryCooperado.Edit();
}

void CadastroCooperado::aoInserir()
{
    const auto campo = [this](const char* nome) -> db::Field& { return QryCooperado.FieldByName(QLatin1String(nome)); };
    const db::Dataset& e = entidade_.qryEntidade;
    campo("TIPO_CARRETO").SetAsString(QStringLiteral("C"));
    campo("FORNECEDOR_NAO_COOPERADO").SetAsInteger(0);
    campo("ID_COOPERADO").SetAsInteger(static_cast<std::int64_t>(ProximoSequencial(QStringLiteral("TORKA_COOP.SQ_COOPERADO"))));
    campo("ID_ENTIDADE").SetAsInteger(entidade_.IdEntidade());
    campo("CODIGO_COOPERADO").SetAsInteger(e.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsInteger());
    campo("FORMA_PAGAMENTO").SetAsString(QStringLiteral("C"));
    // Only "J" is kept; any other type of entity, an empty one included, becomes "F".
    campo("TIPO_PESSOA").SetAsString(e.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == u"J" ? QStringLiteral("J")
                                                                                                    : QStringLiteral("F"));
}

void CadastroCooperado::antesGravar()
{
    // Clears the refusal of an earlier post, so that recusa speaks only of this one.
    recusa.reset();
    db::Query q(QryCooperado.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) "
                                   "FROM TORKA_FIS.CONTA_CONTABIL WHERE CONTA = :NUMERO_CONTA"));
    q.ParamByName(QStringLiteral("NUMERO_CONTA")).SetValue(QryCooperado.FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
    q.Open();
    db::Field& conta = QryCooperado.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    // An empty number lands here too, because in SQL a comparison with null matches no row. The
    // code is cleared and the post goes on without an account.
    if (q.IsEmpty()) {
        conta.Clear();
        return;
    }
    // An account with others below it is refused. The refusal is stored and shown before Abort,
    // which leaves by exception, so the post stops with the account code unchanged.
    if (q.Fields(1).AsInteger() > 0) {
        recusa = Recusa{QStringLiteral("A conta contábil não é do último nível !"), TipoMensagem::Erro, QStringLiteral("NUMERO_CONTA")};
        if (Aviso)
            Aviso(*recusa);
        Abort();
    }
    // The number decides the code: whatever code the row held is replaced by that of the account
    // found.
    conta.SetValue(q.Fields(0).Value());
}

bool CadastroCooperado::AplicaFormaPagamento()
{
    const QString forma = QryCooperado.FieldByName(QStringLiteral("FORMA_PAGAMENTO")).AsString();
    const bool banco = forma == u"B" || forma == u"N";
    const bool editando = QryCooperado.State() == db::DataSetState::Edit || QryCooperado.State() == db::DataSetState::Insert;
    // The clearing needs a row in editing, so while browsing the method only reports. A new member
    // starts with "C": calling this then clears the bank fields and returns false, while "B" or
    // "N" keeps them and returns true.
    if (!banco && editando)
        for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
            QryCooperado.FieldByName(QLatin1String(c)).Clear();
    return banco;
}

CabecalhoCooperado CadastroCooperado::Cabecalho() const
{
    // Read from the entity's query, not the member row, so the header is filled even when there is
    // no member row yet.
    const db::Dataset& e = entidade_.qryEntidade;
    const auto texto = [&e](const char* nome) { return e.FieldByName(QLatin1String(nome)).AsString(); };
    return {texto("CODIGO_ENTIDADE"), texto("NOME"), texto("CPF_CNPJ"), texto("RG_INSCRICAO")};
}

bool CadastroCooperado::GravaDados() { return GravaPapel(entidade_, QryCooperado, Papel::Cooperado, dados_); }

} // namespace torka::registry
