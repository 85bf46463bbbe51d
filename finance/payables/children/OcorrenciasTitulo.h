// The occurrences of the payable title the editor shows: the dataset Q_HistoricoOcorrencia
// (cached updates, Upd_HistoricoOcorrencia) with the defaults of a new occurrence and its checks
// before it is stored or deleted (the user's right on the kind, the complement, the fixed-day
// due rule's occurrences, updating kinds removed last-in first-out), the rights to delete, the
// complement rule of a kind, and the re-reading of the stored title after an occurrence changed it.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <functional>
#include <optional>

namespace torka::payables {

class TituloPagarDataset;

// How the complement edit of the occurrence dialog follows the chosen kind.
struct RegraComplemento {
    enum class Cor { Janela, Menu, FaceBotao };
    bool habilitado = true;
    Cor cor = Cor::Janela;
    std::optional<QString> mascara;  // nothing: the edit keeps the mask it has
    std::optional<QString> valor;    // nothing: the complement stays as typed
};
// tipo TIPO_COMPLEMENTO, campo CAMPO_MODIFICACAO, temComplemento COMPLEMENTO of the kind;
// numero and numeroBanco the title's NUMERO_TITULO and NUMERO_TITULO_BANCO.
RegraComplemento RegraDoComplemento(const QString& tipo, const QString& campo, int temComplemento, const QString& numero,
                                    const QString& numeroBanco);

// The refusal of a kind the user may not give (the texts as the system writes them).
QString TextoOcorrenciaNaoPermitida(const QString& usuario, const QString& descricao);

class OcorrenciasTitulo {
public:
    explicit OcorrenciasTitulo(TituloPagarDataset& titulos);
    OcorrenciasTitulo(const OcorrenciasTitulo&) = delete;
    OcorrenciasTitulo& operator=(const OcorrenciasTitulo&) = delete;

    db::Query Q_HistoricoOcorrencia;
    db::UpdateSQL Upd_HistoricoOcorrencia;
    db::DataSource DS_HistoricoOcorrencia;

    void Reabre();
    // The rights and the logistics rule before the current occurrence is deleted: false after
    // showing the refusal.
    bool PermiteExcluir();
    // The stored title read again into the list's row, so that what an occurrence changed in
    // it shows and counts as stored; the list's pending edits of the row are dropped (the
    // title was saved before the occurrence was given).
    void RecarregaTitulo();

    // The occurrence dialog's code field, focused when a check refuses.
    std::function<void()> FocaOcorrencia;
    // The audit text of the list after an occurrence is stored.
    std::function<void(const QString& texto)> RegistraLog;

private:
    db::Query& Titulo() const;
    void DepoisDeInserir();
    void AntesDeGravar();
    void AntesDeExcluir();
    [[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo, bool foca);

    TituloPagarDataset& titulos_;
};

} // namespace torka::payables
