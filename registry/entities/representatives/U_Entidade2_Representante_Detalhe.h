// The small editors of one row of the agent's lists and payment criteria
// (TF_Entidade2_Representante_Detalhe_Regiao, _Linha, _Especie_Cobranca, _Suplente,
// TF_Entidade2_RepresentanteCateg, TF_CriterioPagamentoComissao), one screen made from the
// editors' table: each editor's name, caption, fields (code edits with their search and exit
// step, plain values, check boxes, dates, the names shown beside) and whether it closes with its
// own question ("Deseja gravar os dados?") or the base's. The row is the agent form's list row;
// "&Grava" writes it through its list (its checks first) and closes; a refused check keeps the
// editor open with the row in editing.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/EntidadeRegras.h"

#include <functional>
#include <optional>

namespace torka::db {
class DataSource;
}

namespace torka::registry {

enum class EditorAgente { Regiao, Linha, Especie, Suplente, Categoria, Criterio };

class TF_Entidade2_Representante_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // What the editor works with: the list row's data source, its save and the exit step of a
    // code field, and the search of a code field (the chosen value or null).
    struct Ligacao {
        db::DataSource* ds = nullptr;
        std::function<bool()> grava;
        std::function<std::optional<registry::Recusa>(const QString& campo)> saida;
        std::function<Variant(const QString& campo)> pesquisa;
    };
    TF_Entidade2_Representante_Detalhe(QWidget* owner, EditorAgente editor, Ligacao ligacao);

    void Grava() override;

    const EditorAgente editor;

private:
    void saiCodigo(const QString& campo);
    void aoFechar(bool& podeFechar);
    Ligacao ligacao_;
    bool fechaComPergunta_ = false;
};

} // namespace torka::registry
