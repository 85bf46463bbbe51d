#include "registry/entities/clients/details/AbaLayoutsCliente.h"

#include "ui_AbaLayoutsCliente.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/LigacaoAbaCliente.h"
#include "registry/entities/clients/details/ComercialCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

namespace {

// A refused code keeps the cursor in its edit.
ui::NotifyEvent SaidaNoCampo(ui::DBEdit* edit, void (*saida)(db::Query&), db::Query& cliente)
{
    return [edit, saida, &cliente](QObject*) {
        try {
            saida(cliente);
        } catch (const EAbort&) {
            edit->setFocus();
            throw;
        }
    };
}

PesquisaCodigo Pesquisa5(const char* sql) { return {QString::fromUtf8(sql), {}, 1, PesquisaCodigo::Dialogo::Global5}; }

} // namespace

AbaLayoutsCliente::AbaLayoutsCliente(QWidget* parent, CadastroCliente& c) : QWidget(parent), cliente(c)
{
    Ui_AbaLayoutsCliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("tsLayouts"));
    DBE_LayoutEtiqueta = tela.DBE_LayoutEtiqueta;
    Btn_LayoutEtiqueta = tela.Btn_LayoutEtiqueta;
    DBCHK_enviaemail = tela.DBCHK_enviaemail;
    DBEdit_LayoutExpedicao = tela.DBEdit_LayoutExpedicao;
    btn_LayoutExpedicao = tela.btn_LayoutExpedicao;
    edtArquivoExportarFaturamento = tela.edtArquivoExportarFaturamento;
    btnArquivoExportarFaturamento = tela.btnArquivoExportarFaturamento;
    for (ui::DBEdit* e : {tela.DBText3, tela.DBTxt_Layout, tela.txtArquivoExportarFaturamento})
        e->setReadOnly(true);
    DBCHK_enviaemail->ValueChecked = QStringLiteral("1");
    DBCHK_enviaemail->ValueUnchecked = QStringLiteral("0");
    LigaAbaAoCliente(parent, this, cliente.dsCliente);
    db::Query& q = cliente.qryCliente;
    DBE_LayoutEtiqueta->OnExit = SaidaNoCampo(DBE_LayoutEtiqueta, &LayoutEtiquetaSaida, q);
    DBEdit_LayoutExpedicao->OnExit = SaidaNoCampo(DBEdit_LayoutExpedicao, &LayoutExpedicaoSaida, q);
    edtArquivoExportarFaturamento->OnExit = SaidaNoCampo(edtArquivoExportarFaturamento, &ArquivoFaturamentoSaida, q);
    LigaPesquisa(DBE_LayoutEtiqueta, Btn_LayoutEtiqueta, [] {
        return Pesquisa5("SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" FROM TORKA_VEN.LAYOUT_EXP WHERE ATIVO = 1");
    });
    LigaPesquisa(DBEdit_LayoutExpedicao, btn_LayoutExpedicao, [] {
        return Pesquisa5("SELECT ID_LAYOUT_ARQUIVO_EXP_REC \"Código\", DESCRICAO \"Descrição\" FROM "
                         "TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE EXPEDICAO = 1 AND ATIVO = 1");
    });
    LigaPesquisa(edtArquivoExportarFaturamento, btnArquivoExportarFaturamento, [] {
        return Pesquisa5("SELECT ID_ARQUIVO_FATURAMENTO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_VEN.ARQUIVO_FATURAMENTO "
                         "ORDER BY DESCRICAO");
    });
    DBCHK_enviaemail->OnClick = [this](QObject*) { HabilitaLayoutExpedicao(DBCHK_enviaemail->isChecked()); };
    HabilitaLayoutExpedicao(q.FieldByName(QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")).AsInteger() == 1);
}

void AbaLayoutsCliente::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    HabilitaLayoutExpedicao(DBCHK_enviaemail->isChecked());
}

void AbaLayoutsCliente::HabilitaLayoutExpedicao(bool habilitar)
{
    DBEdit_LayoutExpedicao->setEnabled(habilitar);
    btn_LayoutExpedicao->setEnabled(habilitar);
}

} // namespace torka::registry
