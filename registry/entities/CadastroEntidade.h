// The entity being edited and the one edit it is made in, without screen: the entity editor
// (TF_Entidade2_Detalhe) keeps one CadastroEntidade, and every role editor and sub-editor it
// opens writes on the same connection inside the same edit.
//
// The edit is an EdicaoPendente: its writes go to the database inside a transaction only while
// the program works, and are kept pending in memory while it waits for its user, so an open
// editor locks nothing for the other workstations. It opens when the entity is loaded
// (Prepara) and ends only through the editor: Confirma writes it all in one short transaction
// (the editor closed with OK, a role editor returned, a new entity begun, the entity
// activated); Descarta, or the
// CadastroEntidade going away with the edit still open, drops it. The apply step, the role
// statements, the link rows and the role removals run inside it, each as a savepoint, so a
// failed step is undone alone and reported.
//
// The entity row is written by its own statements (TORKA_VEN.ENTIDADE by ID_ENTIDADE): an
// update sets only the columns the user changed, and only where the row still holds the values
// first read there; a row changed meanwhile by another workstation is refused and told. The
// update copies the entity's identity and address, as stored, into every role row the entity
// holds (client, supplier, employee, agent, carrier). The sender's e-mail password is neither
// read into the row nor written back by it.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace torka::db {
class Database;
}

namespace torka::db {
class EdicaoPendente;
}

namespace torka::registry {

// The entity as role editors receive it.
struct TEntidade {
    int ID = 0;
    int CodigoEntidade = 0;
    QString Aprovacao;
    QString TipoPessoa;
    QString CGC;
    QString IE;
    QString Nome;
    QDateTime DataNascimento;
    QString Fantasia;
    QString CEP;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CaixaPostal;
    QString EMail;
    QString Fone;
    QString FAX;
    QString Obs;
    QString Celular;
    QDateTime DataValidade;
};

// The role types, by their CODIGO_TIPO_ENTIDADE (there is no 8).
enum class Papel { Cliente = 1, Representante = 2, Fornecedor = 3, Transportadora = 4, Pecuarista = 5, Assessor = 6,
                   Funcionario = 7, Cooperado = 9, Terceiro = 10 };

// One role: its type code, its column of Q_Parametro_Setup, the question of its removal, and
// the statements that tell whether the entity holds it and delete its rows (parameter
// ID_ENTIDADE; empty where the role's table belongs to another part of the registry).
struct DescricaoPapel {
    Papel papel;
    const char* coluna;
    const char* pergunta;
    const char* existe;
    const char* exclui;
};
// The nine roles, in the order the editor tests them.
const std::array<DescricaoPapel, 9>& Papeis();
const DescricaoPapel& DescricaoDe(Papel papel);

// The ID_TIPO_ENTIDADE of every role type by its CODIGO_TIPO_ENTIDADE (the lowest where one
// code has several; 0 where the installation has none).
using IdsTipoPapel = std::array<int, 11>;
IdsTipoPapel LeIdsTipoPapel(const QString& baseDeDados);

// "Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas."
QString MensagemFalhaConfirmacao();

class CadastroEntidade {
public:
    explicit CadastroEntidade(const QString& baseDeDados = QStringLiteral("Data_Base"));
    // Rolls back a transaction still open (the editor left without OK, or killed).
    ~CadastroEntidade();
    CadastroEntidade(const CadastroEntidade&) = delete;
    CadastroEntidade& operator=(const CadastroEntidade&) = delete;

    // Loads entity id (0 with insere for a new row: TIPO_ENTIDADE "J", APROVACAO "S", the
    // creation user and date, the flags 0, ATIVA 1, key and code from TORKA_VEN.SQ_ENTIDADE),
    // reads which roles it holds and opens the transaction when none is open.
    void Prepara(int id, bool insere);
    // Copies the current row (typed values included) into e.
    void PegaDadosEntidade(TEntidade& e) const;
    // The role type's ID_TIPO_ENTIDADE (0 when the installation has no such type).
    int IdTipo(Papel papel) const;
    // The vehicle register's road: every role type but the outside worker's is taken as absent
    // (id 0), so only that role is read and written.
    void SoTerceiro();
    // Whether the entity held the role at the last Prepara.
    bool Possui(Papel papel) const;
    bool PossuiAlgumPapel() const;

    // Writes the row's pending change (posting a pending edit first) with the role copies, as
    // one savepoint of the transaction; on any error the savepoint is undone, the row is put
    // back into editing with its values and the error is raised again.
    void Aplica();
    // The link row of the role, written by a role editor after its role row: created once per
    // entity and role type.
    void GravaRelacionamento(Papel papel);
    // Deletes the role's rows and its link row (one savepoint; an error undoes both and is
    // raised again) and reloads the entity. Removing the rancher clears REGIME_ESPECIAL.
    void ExcluiPapel(Papel papel);

    // Activates (ativa) or deactivates the entity under the rights of the user who confirmed
    // with his password (PERMITE_DESBLOQUEAR_ENTIDADE, PERMITE_BLOQUEAR_ENTIDADE of his worker
    // row): the row records when, that user and the user connected, inside the transaction.
    // Returns the refusal's message, empty when done.
    QString AlternaAtivacao(bool ativa, const QString& usuarioConfirmou);

    // Writes the edit in one short transaction. Returns false when it could not: another
    // workstation changed a row the edit changes (everything stays pending; nothing is written)
    // or the commit failed (everything dropped); MensagemFalha tells which.
    bool Confirma();
    // Why the last Confirma returned false, in the user's words.
    QString MensagemFalha() const;
    // Rolls the transaction back when one is open.
    void Descarta();
    bool EmTransacao() const;
    // Opens the editor's edit when none is open, and makes sure its transaction is there before
    // a write (every write of the editor runs in it). Inside an edit another form owns (this
    // entity edited from within it) or a transaction the caller holds, it writes there.
    void GaranteTransacao();
    // Whether the edit holds anything written since it was opened (which a close without saving
    // would drop).
    bool AlteracoesPendentes() const;

    db::Database& Base() const;
    int IdEntidade() const;

    // Run by Aplica, inside its savepoint, when the document (CPF_CNPJ) of an entity that holds
    // the rancher role changes: the rancher's copy follows it (set by that role's module); an
    // error undoes the entity's statement too.
    static inline std::function<void(CadastroEntidade&, const QString& anterior, const QString& novo)> AoMudarDocumento;

    db::Query qryEntidade;
    db::DataSource dsEntidade{&qryEntidade};
    db::UpdateSQL updEntidade;

private:
    void aoNovoRegistro();
    void gravaRegistro(db::Dataset& dataset, db::UpdateKind kind);
    void lePapeis();
    void conferePendente() const;

    QString base_;
    IdsTipoPapel idTipo_{};
    std::array<bool, 11> possui_{};
    bool transacaoPropria_ = false;
    std::unique_ptr<db::EdicaoPendente> edicao_;
    QString falha_;
};

} // namespace torka::registry
