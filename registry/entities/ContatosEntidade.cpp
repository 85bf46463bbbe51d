#include "registry/entities/ContatosEntidade.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

namespace torka::registry {

namespace {

constexpr std::array<TipoTelefoneEntidade, 7> kTiposTelefone = {{
    {"PR", "Principal"}, {"CO", "Comercial"}, {"RS", "Residencial"}, {"CE", "Celular"},
    {"OU", "Outros"},    {"RC", "Recado"},    {"FX", "Fax"},
}};

QString DescricaoTipoSql()
{
    QString caso = QStringLiteral("CASE TIPO_TELEFONE");
    for (const TipoTelefoneEntidade& t : kTiposTelefone)
        caso += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(t.codigo), QLatin1String(t.descricao));
    return caso + QStringLiteral(" END");
}

// Shows the refusal and stops the post.
[[noreturn]] void Recusa_(const Recusa& r)
{
    ui::MessageDlg(r.mensagem, r.tipo == TipoMensagem::Aviso ? ui::MsgDlgType::Warning : ui::MsgDlgType::Error, ui::mbOK);
    torka::Abort();
}

} // namespace

const std::array<TipoTelefoneEntidade, 7>& TiposTelefone() { return kTiposTelefone; }

std::optional<Recusa> VerificaEmail(const QString& tipoMail, const QString& email, bool emailNulo)
{
    if (emailNulo)
        return Recusa{QStringLiteral("O campo E-Mail está vazio! Não é possível Gravar!"), TipoMensagem::Erro, QStringLiteral("EMAIL")};
    if (tipoMail == u"FA" && (email.trimmed().contains(u';') || email.trimmed().contains(u',')))
        return Recusa{QStringLiteral("Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!"),
                      TipoMensagem::Erro, QStringLiteral("EMAIL")};
    if (!ValidaEmail(email))
        return Recusa{QStringLiteral("Atenção! Este email é inválido! Por favor verifique!"), TipoMensagem::Erro,
                      QStringLiteral("EMAIL")};
    return std::nullopt;
}

ContatosEntidade::ContatosEntidade(const ConfiguracaoEntidade& cfg, std::function<void()> aplicaEntidade,
                                   std::function<void()> transacao)
    : cfg_(cfg), aplicaEntidade_(std::move(aplicaEntidade)), transacao_(std::move(transacao))
{
    Q_Telefones.Name = QStringLiteral("Q_Telefones");
    Q_Telefones.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Telefones.SQL().SetText(QStringLiteral("SELECT ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE, DDI, DDD, NUMERO_TELEFONE, "
                                             "CAST(%1 AS VARCHAR2(11)) DESCRICAO_TIPO FROM TORKA_VEN.TELEFONE_ENTIDADE WHERE "
                                             "ID_ENTIDADE = :ID_ENTIDADE ORDER BY ID_TELEFONE_ENTIDADE")
                                  .arg(DescricaoTipoSql()));
    Q_Telefones.SetCachedUpdates(true);
    Q_Telefones.SetUpdateObject(&Upd_Telefones);
    Upd_Telefones.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_VEN.TELEFONE_ENTIDADE SET TIPO_TELEFONE = :TIPO_TELEFONE, DDI = :DDI, DDD = :DDD, NUMERO_TELEFONE = "
        ":NUMERO_TELEFONE WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"));
    Upd_Telefones.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE, DDI, DDD, NUMERO_TELEFONE) "
        "VALUES (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, :TIPO_TELEFONE, :DDI, :DDD, :NUMERO_TELEFONE)"));
    Upd_Telefones.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"));
    Q_Telefones.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_TELEFONE_ENTIDADE"))
            .SetValue(Variant(ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_TELEFONE_ENTIDADE"))));
        d.FieldByName(QStringLiteral("ID_ENTIDADE")).SetValue(Variant(idEntidade_));
    };
    Q_Telefones.BeforePost = [this](db::Dataset&) { antesDeGravarTelefone(); };
    Q_Telefones.AfterPost = [this](db::Dataset&) { grava(Q_Telefones); };
    Q_Telefones.BeforeDelete = [this](db::Dataset&) { transacao_(); };
    Q_Telefones.AfterDelete = [this](db::Dataset&) { grava(Q_Telefones); };

    Q_Email.Name = QStringLiteral("Q_Email");
    Q_Email.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Email.SQL().SetText(QStringLiteral("SELECT ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL "
                                         "WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY ID_ENTIDADE_EMAIL"));
    Q_TipoEmail.Name = QStringLiteral("Q_TipoEmail");
    Q_TipoEmail.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_TipoEmail.SQL().SetText(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_VEN.V_TIPO_EMAIL ORDER BY DESCRICAO"));
    db::Field& tipo = Q_Email.AddField(QStringLiteral("LKP_TIPO_MAIL"), db::FieldType::String, 100, db::FieldKind::Lookup);
    tipo.KeyFields = QStringLiteral("TIPO_MAIL");
    tipo.LookupDataSet = &Q_TipoEmail;
    tipo.LookupKeyFields = QStringLiteral("CODIGO");
    tipo.LookupResultField = QStringLiteral("DESCRICAO");
    Q_Email.SetCachedUpdates(true);
    Q_Email.SetUpdateObject(&Upd_Email);
    Upd_Email.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = :TIPO_MAIL, EMAIL = :EMAIL "
                                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"));
    Upd_Email.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
                                                 "EMAIL) VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)"));
    Upd_Email.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"));
    Q_Email.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_ENTIDADE")).SetValue(Variant(idEntidade_));
        d.FieldByName(QStringLiteral("ID_ENTIDADE_EMAIL"))
            .SetValue(Variant(ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_ENTIDADE_EMAIL"))));
        d.FieldByName(QStringLiteral("TIPO_MAIL")).SetValue(Variant(QStringLiteral("FA")));
    };
    Q_Email.BeforePost = [this](db::Dataset&) { antesDeGravarEmail(); };
    Q_Email.AfterPost = [this](db::Dataset&) { grava(Q_Email); };
    Q_Email.BeforeDelete = [this](db::Dataset&) { transacao_(); };
    Q_Email.AfterDelete = [this](db::Dataset&) { grava(Q_Email); };
}

void ContatosEntidade::Abre(int idEntidade)
{
    idEntidade_ = idEntidade;
    if (!Q_TipoEmail.Active())
        Q_TipoEmail.Open();
    for (db::Query* q : {&Q_Telefones, &Q_Email}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(idEntidade);
        q->Open();
    }
}

void ContatosEntidade::PostaEmailPendente()
{
    if (Q_Email.Active() && (Q_Email.State() == db::DataSetState::Edit || Q_Email.State() == db::DataSetState::Insert))
        Q_Email.Post();
}

void ContatosEntidade::antesDeGravarTelefone()
{
    aplicaEntidade_();
    const QString descricao = Q_Telefones.FieldByName(QStringLiteral("DESCRICAO_TIPO")).AsString();
    QString codigo;
    for (const TipoTelefoneEntidade& t : kTiposTelefone)
        if (descricao == QLatin1String(t.descricao))
            codigo = QLatin1String(t.codigo);
    if (codigo.isEmpty())
        Recusa_(Recusa{QStringLiteral("Tipo de Telefone inválido!"), TipoMensagem::Erro, QStringLiteral("DESCRICAO_TIPO")});
    if (auto r = VerificaTelefone(cfg_, Q_Telefones.FieldByName(QStringLiteral("NUMERO_TELEFONE")).AsString(),
                                  TipoTelefone::Telefone, 1))
        Recusa_(*r);
    Q_Telefones.FieldByName(QStringLiteral("TIPO_TELEFONE")).SetValue(Variant(codigo));
}

void ContatosEntidade::antesDeGravarEmail()
{
    const db::Field& email = Q_Email.FieldByName(QStringLiteral("EMAIL"));
    if (auto r = VerificaEmail(Q_Email.FieldByName(QStringLiteral("TIPO_MAIL")).AsString(), email.AsString(), email.IsNull()))
        Recusa_(*r);
    transacao_();
}

void ContatosEntidade::grava(db::Query& q)
{
    // Written at once, inside the editor's open transaction.
    q.ApplyUpdates();
    q.CommitUpdates();
}

} // namespace torka::registry
