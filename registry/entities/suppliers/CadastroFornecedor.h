// The supplier row of the entity being edited (TORKA_MAT.FORNECEDOR by ID_ENTIDADE), without
// screen. It writes on the entity editor's connection inside its one transaction: the save copies
// the entity's identity and address into the row, gives a new row the entity's code as
// CODIGO_FORNECEDOR, writes it with the role's link row as one savepoint, and never commits (the
// entity editor's PapelEditado does). A change of the bank account or of the PIX key is written
// with an audit row in TORKA.LOG_TORKA (who, when, the old and the new values) in the same
// savepoint.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

#include <optional>

namespace torka::registry {

class CadastroEntidade;

// The tab a refused save shows.
enum class AbaFornecedor { Nenhuma, Informacoes, Recebimento, Contabilidade };

// A save check that did not pass: the message (error icon), the tab to show and the column
// whose control takes the focus (empty: none).
struct RecusaFornecedor {
    QString texto;
    AbaFornecedor aba = AbaFornecedor::Nenhuma;
    QString campo;
};

class CadastroFornecedor {
public:
    explicit CadastroFornecedor(CadastroEntidade& entidade);

    // Reads the entity's supplier row (none yet: an empty set; the first change inserts).
    void Abre();
    // Puts an empty set into insert (the defaults of a new row); a row already there is kept.
    void GaranteRegistro();
    bool Pendente() const;
    // The reception form's models: form "0" keeps only the file model, "1" and "4" only the label
    // model, any other form neither (only while the row is being edited).
    void AplicaFormaRecepcao();
    // The exit check of a reception model edit (only while the row is being edited): an empty
    // model clears its description; a model that does not exist, is off or (a file model) is not
    // for reception is refused with its message, the model cleared; otherwise its description
    // is shown. The model searches list the active ones (file models for reception).
    enum class ModeloRecepcao { Arquivo, Etiqueta };
    std::optional<QString> ConfereModelo(ModeloRecepcao modelo);
    static QString PesquisaModelo(ModeloRecepcao modelo);

    // The save checks in their order over the current row, with the clears they make; the
    // first refusal, or none.
    std::optional<RecusaFornecedor> Confere();
    // The save: the checks, the entity's data, the row and the link row. A refusal leaves the
    // row in editing with its values; a database error is raised again with the row in editing.
    std::optional<RecusaFornecedor> GravaFornecedor();

    db::Query qryFornecedor;
    db::DataSource dsFornecedor{&qryFornecedor};
    db::UpdateSQL usqlFornecedor;

private:
    void aoNovoRegistro();
    // The old and new payment data that differ (empty: none), and its audit row.
    QString descreveMudancaPagamento() const;
    void auditaPagamento(const QString& observacao);

    CadastroEntidade& entidade_;
};

// The reception forms of products and materials (FORMA_RECEPCAO_PROD_MAT), in the order the
// editor offers them; any other value reads as the first.
struct FormaRecepcao {
    const char* codigo;
    const char* texto;
};
inline constexpr FormaRecepcao kFormasRecepcao[] = {
    {"", "Sem Regra Definida"},
    {"0", "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo"},
    {"1", "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar"},
    {"2", "Recepcionar com Etiqueta Própria e completar dados"},
    {"3", "Recepcionar com Etiqueta Própria manualmente"},
    {"4", "Gerar Etiquetas Automaticamente usando dados do arquivo"},
};

// The tag every statement of the supplier editor carries.
inline const char* const kProgramaFornecedor = "/*PRG # 4371*/";

// The message of a PIX key of the wrong form: the supplier registry's own for a phone, e-mail or
// CPF/CNPJ key, the payment modality's (daRotina) for any other.
QString MensagemFormatoChave(const QString& tipo, const QString& daRotina);

// The key exit rule of both supplier screens: an e-mail or CPF/CNPJ key typed (not empty) must
// have its type's form (the payment modality's check); the message when it has not.
std::optional<QString> ConfereChaveAoSair(const QString& tipoChave, const QString& chave);

// The payment checks of a supplier row: payment form ("D" deposit, "B" boleto, "P" PIX), bank
// data and PIX key type and key.
std::optional<RecusaFornecedor> ConferePagamento(const QString& formaLancamento, const QString& tipoChave,
                                                 const QString& chave, const QString& banco, const QString& agencia,
                                                 const QString& conta, const QString& digitoConta);

} // namespace torka::registry
