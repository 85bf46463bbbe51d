#include "edoc/frame/layout/U_LayoutNotaFiscalDetalhe.h"

#include "ui_U_LayoutNotaFiscalDetalhe.h"

#include "edoc/frame/layout/EditorLayoutNotaFiscal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

namespace torka::edoc {

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(QWidget* owner, db::DataSource& dsLayout) : TF_DetailGrid5(owner)
{
    Ui_TF_LayoutNotaFiscalDetalhe tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    SetCaption(QStringLiteral("Detalhes Layout Nota Fiscal"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Layout"), &dsLayout).Apply();
    DBEditDescricao = tela.DBEditDescricao;
    DBTextCodigo = tela.DBTextCodigo;
    B_AbrirArquivo = tela.B_AbrirArquivo;
    FirstTabField = DBEditDescricao;
    B_AbrirArquivo->OnClick = [this](QObject* s) { B_AbrirArquivoClick(s); };
    DadosDoDesenho = [this] {
        return dadosNota.pipelinesDoDesenho(MainTable->FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).AsFloat());
    };
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(QObject*)
{
    db::Query& tabela = *MainTable;
    // The designer writes into the stored row: a record being typed is saved first.
    if (tabela.State() == db::DataSetState::Insert || tabela.State() == db::DataSetState::Edit) {
        Grava();
        tabela.Edit();
    }
    const QString descricao = tabela.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    AbreGeradorLayoutNotaFiscal(descricao, DadosDoDesenho ? DadosDoDesenho() : report::NamedPipelines{}, this);
}

} // namespace torka::edoc

#include "moc_U_LayoutNotaFiscalDetalhe.cpp"
