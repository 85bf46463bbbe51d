// What an authorised or cancelled CT-e gives its parties over the e-document server: the
// authorised XML exported to a folder and the e-mail the server sends to each invoice ("FA")
// address of the CT-e's payer; and whether an MDF-e still carries a CT-e or a note, which
// blocks their cancellation. The selection checks are edoc/kit/VerificacoesSelecao's.
#pragma once

#include "edoc/server/ClienteManager.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The state description of an MDF-e, in a state other than "D" and "C", whose documents hold
// the note (CT-e id 0) or the CT-e (note id 0); nullopt when none does.
std::optional<QString> cteVinculadoMDFe(double id_cte, double id_nota);

// The payer of a CT-e by its role (0 remetente, 1 expedidor, 2 recebedor, 3 destinatário,
// 4 tomador); any other role: entity 0 and an empty name.
struct TomadorCTe {
    double entidade = 0;
    QString nome;
};
TomadorCTe tomadorCTe(db::Dataset& selecao);

class ArquivosCTe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    ArquivosCTe(ClienteManager& cliente, Log log, Aviso aviso);

    // Re-enables the screen's buttons after a failure (habilitarBotoes).
    std::function<void()> habilitarBotoes;

    // The server's XML of the key saved as folder + "/" + key + ".xml"; the file written.
    // Raises (after its error box) "Problemas ao exportar XML!\r" + message.
    QString exportarXmlCTe(const QString& chave, const QString& pasta);
    // From the first row, each CT-e's e-mail to its payer.
    void gerenciaReenvioEmailsCte(db::Dataset& selecao);
    // One post per "FA" address of the entity; the first failure ends this CT-e's e-mails.
    void enviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, double entidade);

private:
    void falha(const QString& texto);

    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

} // namespace torka::edoc
