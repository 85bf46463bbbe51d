// The rancher's child lists, without screen, written at once on the entity's connection inside
// its transaction, each action as one savepoint: the signature cards (the newest one current,
// every older one stamped with DATA_VIGENCIA when a newer one is attached), the documents (one
// already sent to the traceability service is neither changed nor deleted, only marked
// EXCLUIDO) and the links to the contribution-suspending processes (none twice, none with the
// validity of one already linked). Before any change the pending rancher row is written.
#pragma once

#include "registry/entities/EntidadeRegras.h"
#include "registry/entities/livestock/CadastroPecuarista.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/net/HttpClient.h"

#include <QDate>
#include <optional>

namespace torka::registry {

class FilhosPecuarista {
public:
    explicit FilhosPecuarista(CadastroPecuarista& pecuarista);
    FilhosPecuarista(const FilhosPecuarista&) = delete;
    FilhosPecuarista& operator=(const FilhosPecuarista&) = delete;

    // (Re)opens the three lists of the rancher.
    void Abre();

    // Signature cards. Attaching a file stamps the current cards and inserts the new one with
    // its bytes; an error undoes it all and is returned as "Problemas ao Incluir o Cartão de
    // Assinatura " + line break + the error text (empty when done).
    QString IncluiCartao(const QString& arquivo);
    void ExcluiCartao();
    // The current card's file written into the private working folder and opened; the
    // refusal's text when it has none.
    std::optional<Recusa> VisualizaCartao();

    // Documents. A document already sent to the traceability service may not be changed.
    std::optional<Recusa> PodeAlterarDocumento() const;
    // Removes the current document: kept, marked EXCLUIDO, once sent; deleted otherwise.
    void ExcluiDocumento();
    // Stores a PDF's bytes and name (without folder) in the current document.
    void AnexaArquivoDocumento(const QString& arquivo);

    // The traceability service's return file of the current document, fetched into the private
    // folder under the document's file name made safe (see BaixaArquivoRetorno) and opened.
    void AbreRetornoDocumento(const net::Transport& envia = net::Send);

    // Processes: links the process; the refusal when it may not be linked.
    std::optional<Recusa> AdicionaProcesso(int idReinfProcesso);
    void ExcluiProcesso();

    // Shows a refused check of a document row (the screen sets it).
    std::function<void(const Recusa&)> Aviso;

    db::Query Q_CartaoAssinatura;
    db::DataSource DS_CartaoAssinatura{&Q_CartaoAssinatura};
    db::Query Q_Documentos;
    db::DataSource dtsDocumentos{&Q_Documentos};
    // The results a document may have: the grid shows and takes the result by its description
    // (the lookup field LKP_RESULTADO of Q_Documentos, keyed by RESULTADO).
    db::Query Q_ResultadoDocumento;
    db::UpdateSQL Upd_Documentos;
    db::Query Q_Processos;
    db::DataSource DS_Processos{&Q_Processos};

private:
    void antesGravarDocumento();
    std::optional<Recusa> verificaDocumento() const;
    void grava(const QString& sql, const std::function<void(db::Query&)>& parametros) const;

    CadastroPecuarista& pecuarista_;
    QString base_;
};

} // namespace torka::registry
