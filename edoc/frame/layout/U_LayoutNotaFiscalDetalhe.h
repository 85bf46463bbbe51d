// TF_LayoutNotaFiscalDetalhe ("Detalhes Layout Nota Fiscal"): the record editor of one invoice
// print layout, bound to the list's query. The description is kept in upper case and is also
// the layout's name; "Abrir arquivo" saves the record being typed, edits it again and opens the
// designer on its layout (AbreGeradorLayoutNotaFiscal) over the data DadosDoDesenho gives: by
// default the invoice statements the prints read, over the last invoice printed on the layout.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "edoc/frame/layout/DadosNotaFormulario.h"
#include "platform/report/StoredLayout.h"

#include <functional>

namespace torka::db {
class DataSource;
}
namespace torka::ui {
class DBEdit;
class DBText;
}

namespace torka::edoc {

class TF_LayoutNotaFiscalDetalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_LayoutNotaFiscalDetalhe(QWidget* owner, db::DataSource& dsLayout);

    void B_AbrirArquivoClick(QObject* sender);

    // The pipelines the designer offers while a layout is drawn.
    std::function<report::NamedPipelines()> DadosDoDesenho;
    DadosNotaFormulario dadosNota;

    ui::DBEdit* DBEditDescricao;
    ui::DBText* DBTextCodigo;
    ui::SpeedButton* B_AbrirArquivo;
};

} // namespace torka::edoc
