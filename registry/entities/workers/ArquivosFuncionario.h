// A worker's digital files (TORKA_RH.FUNCIONARIO_ARQUIVO), kept per entity: every contract of
// one person lists the same files. Each is added with its bytes, name and the server's time,
// removed by its key, and opened by writing it under a safe name into the process's private
// folder.
#pragma once

#include "registry/entities/workers/CadastroFuncionario.h"

#include "platform/db/Query.h"

#include <QString>

#include <optional>

namespace torka::registry {

class ArquivosFuncionario {
public:
    explicit ArquivosFuncionario(CadastroFuncionario& funcionario);

    // The entity's files: DESCRICAO and TAMANHO (KB under a megabyte, else MB).
    void Abre();
    // Adds the file at caminho. The worker's company comes first ("A Empresa deve ser
    // selecionada"); a pending worker row is saved first. The list is read again in every case.
    std::optional<Recusa> Adiciona(const QString& caminho);
    void Exclui(int id);
    // The listed file written into the private folder; the path (empty without a row).
    QString GravaParaAbrir();

    // The size as the list shows it: "1.234,50 KB", "2,00 MB".
    static QString Tamanho(qint64 bytes);

    db::Query qryArquivos;

private:
    CadastroFuncionario& funcionario_;
};

} // namespace torka::registry
