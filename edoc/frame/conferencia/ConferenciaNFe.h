// The note's conference copy (Relatorio; RelatorioNFSe for service invoices): the notes under
// TORKA.CLAUSULA_IN key 5 laid out by the manager as a DANFE to check, one note a sheet at
// least, with its installments and items. Its three title words (ppLabel75, ppLabel76,
// ppLabel77) read "Documento para Conferência", or "Documento Cancelado" for a cancelled note
// that prints with the stamp.
#pragma once

#include "edoc/frame/conferencia/SaidaConferencia.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::edoc {

// Q_DanfeConferencia: the notes of key 5 from TORKA_NFE.VW_NFE2, by id.
QString SqlDanfeConferencia();
// Q_DanfeConferenciaItem (:id_nota_fiscal) and Q_DanfeConferenciaFatura (:id_nota_fiscal, the
// installments above 0).
QString SqlDanfeConferenciaItem();
QString SqlDanfeConferenciaFatura();

// The title words of the copy.
QStringList TituloConferencia(bool cancelada);

class ConferenciaNFe {
public:
    // nfse: the service invoices' copy, with the approximate taxes and no stamp.
    explicit ConferenciaNFe(bool nfse = false);
    ~ConferenciaNFe();
    ConferenciaNFe(const ConferenciaNFe&) = delete;
    ConferenciaNFe& operator=(const ConferenciaNFe&) = delete;

    bool abre();
    // The report laid out with the title words given (three), sheets numbered per note.
    report::Report& prepara(const QStringList& titulo);

    db::Query Q_DanfeConferencia, Q_DanfeConferenciaItem, Q_DanfeConferenciaFatura;

private:
    void monta(const QStringList& titulo);
    bool nfse_;
    std::unique_ptr<report::Report> relatorio_;
    std::unique_ptr<report::DataPipeline> ppDanfe_, ppItens_, ppFaturas_, ppUmaLinha_;
};

// The conference copies of key 5 on the screen or the printer; nothing when the key lists none.
void ImprimeConferenciaNFe(const QStringList& titulo, bool naTela, const SaidaConferencia& saida);
void ImprimeConferenciaNFSe(bool naTela, const SaidaConferencia& saida);

} // namespace torka::edoc
