// The "Imprime" and "Preview" runs of the kit-mode manager, per document kind: which documents
// print as fiscal documents (the others are conference copies, listed under key 5 of
// TORKA.CLAUSULA_IN, manual CT-e under key 25), the DANFE, DACTE and DAMDFE through the kit
// components, the NFS-e PDF from the e-document server, several PDFs merged into one file under
// a name of its own per run in the private temporary folder, and the closing message.
//
// A document whose PDF cannot be had is logged in red with its number and the run goes on.
// The conference reports are printed elsewhere: the hooks log that they are not connected.
#pragma once

#include "edoc/frame/auxiliares/RegrasImpressao.h"  // TipoAba, documentoImprimivel, mensagemFinalImpressao
#include "edoc/server/cancelamento/ArquivosNFe.h"     // nomeArquivoMesclado, MesclaPdfsEdoc
#include "platform/ui/Dialogs.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
}
namespace torka::edoc_kit {
class TspdNFe;
class TspdNFCe;
class TspdCTe;
class TspdMDFe;
} // namespace torka::edoc_kit

namespace torka::edoc {

class NFSeKit;

class ImpressaoKit {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Mensagem = std::function<void(const MensagemFinal& mensagem)>;

    ImpressaoKit(Log log, Mensagem mensagem);

    edoc_kit::TspdNFe* nfe = nullptr;
    edoc_kit::TspdNFCe* nfce = nullptr;  // set when the listed note is an NFC-e
    edoc_kit::TspdCTe* cte = nullptr;
    edoc_kit::TspdMDFe* mdfe = nullptr;
    NFSeKit* nfse = nullptr;
    QString impressora;  // FNomeImpressora
    QString caminhoRtm;  // the DANFE layout; empty: the NF-e kit's templates + "Danfe/retrato.rtm"

    std::function<void(bool habilitar)> habilitarBotoes;
    // The desktop (ImprimeArquivo, AbreArquivo unless a test gives its own).
    std::function<bool(const QString& arquivo)> imprimeArquivo, abreArquivo;
    // The conference reports: the notes' (key 5) with its three title words, on screen or on
    // the printer; the NFS-e's; the CT-e's (manual: key 25). Null: logged as not connected.
    std::function<void(const QStringList& titulo, bool naTela)> conferenciaNFe;
    std::function<void(bool naTela)> conferenciaNFSe;
    std::function<void(bool manual)> conferenciaCTe;

    void imprimirNFe(db::Dataset& selecao, bool nfseAba);
    void imprimirCTe(db::Dataset& selecao);
    void imprimirMDFe(db::Dataset& selecao);
    // The merged file opened, or empty when there was nothing to show.
    QString previewNFe(db::Dataset& selecao);
    QString previewNFSe(db::Dataset& selecao);
    QString previewCTe(db::Dataset& selecao);

    // The note's DANFE (DANFC-e for an NFC-e) as the temporary folder's <key>.pdf; a kit failure
    // raises " Falha ao obter a DANFE da NFe!\r" + its message.
    QString exportarDanfe(const QString& chave, const QString& xml);
    // Merges the files (nothing when empty) into a new "prefixo..." file; its path or empty.
    QString mesclar(const QStringList& arquivos, const QString& prefixo);

private:
    // One print of each document of the selection its page may print; the refused ones named
    // in the closing message.
    void imprimirCada(db::Dataset& selecao, TipoAba tipo, const char* colunaNumero,
                      const std::function<QString(db::Dataset&)>& situacao,
                      const std::function<void(db::Dataset&)>& imprime);
    void conferencia(const QStringList& titulo, bool naTela, bool nfseAba);
    void fim();
    Log log_;
    Mensagem mensagem_;
};

} // namespace torka::edoc
