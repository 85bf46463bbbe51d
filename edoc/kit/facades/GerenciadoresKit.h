// What the kit-mode manager's facades hand the marked documents to: the cancellation of NF-e
// and CT-e after the reason dialog, the XML export into a folder (NF-e, NFS-e, CT-e; MDF-e
// through its own routine), and the e-mail of an NF-e with its XML and DANFE through the NF-e
// kit, and of a CT-e to its service taker through the CT-e kit.
//
// The per-document cancellations and the MDF-e export belong to other parts of the screen and
// are hooks; a hook not given logs that it is not connected. Files are named after the access
// key's or the number's digits only, inside the folder chosen, and written whole.
#pragma once

#include "edoc/kit/facades/ImpressaoKit.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
}
namespace torka::edoc_kit {
struct TEmailSettings;
}

namespace torka::edoc {

// The mail settings of the company (TORKA_NFE.PARAMETROS: server, port, sender, user and the
// sealed password, opened only when the mail asks) for one address.
void configurarEmailKit(edoc_kit::TEmailSettings& s, int codigoEmpresa, const QString& endereco);
// The 'FA' addresses of an entity.
QStringList emailsEntidade(double idEntidade);
// XML text into pasta + "/" + the digits of nome + ".xml" (written whole); the path.
QString gravarXmlNaPasta(const QString& pasta, const QString& nome, const QString& xml);

class GerenciadoresKit {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    explicit GerenciadoresKit(Log log);

    edoc_kit::TspdNFe* nfe = nullptr;
    edoc_kit::TspdCTe* cte = nullptr;
    NFSeKit* nfse = nullptr;
    QString caminhoRtm;  // the DANFE layout; empty: the NF-e kit's templates + "Danfe/retrato.rtm"
    std::function<void(bool habilitar)> habilitarBotoes;
    // The screen's test of a reply that is in fact a server error (validaException).
    std::function<void(const QString& texto)> validaException;

    // Hooks of the per-document routines: the NF-e cancellation through the kit, the
    // database-only one (companies without NF-e), the CT-e's, the MDF-e's XML export.
    std::function<void(double idNota)> cancelarNFe, cancelarNFeBanco;
    std::function<void(double idCte)> cancelarCTe;
    std::function<QString(const QString& chave, const QString& pasta, const QString& xml)> exportarXmlMDFe;
    // The cancellation dialog shown modally for the notes' kind ("1" exit); true when the
    // user confirmed.
    std::function<bool(const QString& tipoNota)> dialogoCancelamento;

    void gerenciaCancelamento(db::Dataset& selecao, bool utilizaNFe, const QString& tipoNota);
    void gerenciaCancelamentoCTe(db::Dataset& selecao, const QString& tipoNota);

    QStringList gerenciaExportacao(db::Dataset& selecao, const QString& pasta, TipoAba tipo);
    QString exportarXmlCTe(const QString& chave, const QString& pasta, const QString& xml);
    // The NF-e branch of the XML export: the stored XML of the note as pasta/<key>.xml.
    QString exportarXmlNFe(const QString& chave, const QString& pasta, double idNota);

    void gerenciaReenvioemails(db::Dataset& selecao, bool aposAutorizacao);
    void enviarEmailNFe(const QString& chave, bool exibirLog, const QString& xml, int codigoEmpresa,
                        const QString& destinatario, const QString& numero, double idEntidade);
    void gerenciaReenvioEmailsCte(db::Dataset& selecao, bool aposAutorizacao);
    void enviarEmailCTeTomador(const QString& chave, bool detalhar, const QString& xml, int codigoEmpresa,
                               const QString& nome, const QString& numero, double idEntidade);

private:
    void naoConectado(const char* oque);
    Log log_;
};

} // namespace torka::edoc
