// The phones and e-mails of an entity: two child tables edited in grids of the entity editor,
// each row written as soon as it is posted or deleted, inside the editor's transaction (so
// they become permanent with the entity, or go with it). A phone's type is chosen by its
// description and its number follows the phone rule; an e-mail is one valid address, and a
// new one is of the billing type FA.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "registry/entities/EntidadeRegras.h"

#include <functional>
#include <optional>

namespace torka::registry {

// The phone types: code and description, in the list's order.
struct TipoTelefoneEntidade {
    const char* codigo;
    const char* descricao;
};
const std::array<TipoTelefoneEntidade, 7>& TiposTelefone();

// The e-mail row's checks before it is posted, in their order.
std::optional<Recusa> VerificaEmail(const QString& tipoMail, const QString& email, bool emailNulo);

class ContatosEntidade {
public:
    // aplicaEntidade writes the entity row first (so a new entity exists before its phones);
    // transacao opens the editor's transaction when none is open.
    ContatosEntidade(const ConfiguracaoEntidade& cfg, std::function<void()> aplicaEntidade, std::function<void()> transacao);

    // Opens both grids for the entity.
    void Abre(int idEntidade);
    // Posts an e-mail row being edited (the editor's leave, close and save do it first).
    void PostaEmailPendente();

    db::Query Q_Telefones;
    db::UpdateSQL Upd_Telefones;
    db::DataSource DS_Telefones{&Q_Telefones};
    // The e-mail types (code and description): the grid shows and takes a row's type by its
    // description (the lookup field LKP_TIPO_MAIL of Q_Email, keyed by TIPO_MAIL).
    db::Query Q_TipoEmail;
    db::Query Q_Email;
    db::UpdateSQL Upd_Email;
    db::DataSource DS_Email{&Q_Email};

private:
    void antesDeGravarTelefone();
    void antesDeGravarEmail();
    static void grava(db::Query& q);

    const ConfiguracaoEntidade& cfg_;
    std::function<void()> aplicaEntidade_;
    std::function<void()> transacao_;
    int idEntidade_ = 0;
};

} // namespace torka::registry
