// A worker's digital files (TORKA_RH.FUNCIONARIO_ARQUIVO), kept per entity: every contract of
// one person lists the same files. Each is added with its bytes, name and the server's time,
// removed by its key, and opened by writing it under a safe name into the process's private
// folder.
#pragma once

#include "registry/entities/workers/CadastroFuncionario.h"

#include "platform/db/Query.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace torka::registry {

class ArquivosFuncionario {
public:
    // fotos: only the pictures (".jpeg", ".jpg", ".bmp"), the outside worker's "Fotos" tab.
    explicit ArquivosFuncionario(CadastroFuncionario& funcionario, bool fotos = false);

    // The entity's files: DESCRICAO and TAMANHO (KB under a megabyte, else MB).
    void Abre();
    // Adds the file at caminho. The worker's company comes first ("A Empresa deve ser
    // selecionada"); a pending worker row is saved first. The list is read again in every case.
    std::optional<Recusa> Adiciona(const QString& caminho);
    // A picture of the outside worker: an empty name is refused (" Arquivo inválido! "); a
    // pending worker row is saved first; a bitmap is stored as JPEG, and a file that is no such
    // picture is refused ("Erro ao Carregar Arquivo!"). The list is read again.
    std::optional<Recusa> AdicionaFoto(const QString& caminho);
    void Exclui(int id);
    // The listed file (or the file id) written into the private folder; the path (empty
    // without a row).
    QString GravaParaAbrir();
    QString GravaParaAbrir(int id);
    // The stored bytes of the file id.
    QByteArray Conteudo(int id) const;

    // The size as the list shows it: "1.234,50 KB", "2,00 MB".
    static QString Tamanho(qint64 bytes);

    db::Query qryArquivos;

private:
    void insere(const QString& nome, const QByteArray& bytes);

    CadastroFuncionario& funcionario_;
};

} // namespace torka::registry
