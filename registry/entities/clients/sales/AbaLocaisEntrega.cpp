#include "registry/entities/clients/sales/AbaLocaisEntrega.h"

#include "ui_AbaLocaisEntrega.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/AbaLocalizacaoCliente.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/details/MenuGrade.h"
#include "registry/entities/clients/sales/U_Entidade2_Cliente_Local_Entrega.h"

namespace torka::registry::sales {

AbaLocaisEntrega::AbaLocaisEntrega(TF_Entidade2_Cliente& cliente) : cliente_(cliente)
{
    Ui_AbaLocaisEntrega tela;
    tela.setupUi(this);
    dbgLocalEntrega = tela.dbgLocalEntrega;
    B_Adiciona = tela.B_Adiciona;
    B_Modifica = tela.B_Modifica;
    B_ExcluiLocal = tela.B_ExcluiLocal;
    B_VisualizarLocalizacao = tela.B_VisualizarLocalizacao;
    // The tab joins a form whose controls are already bound: its grid is bound here.
    dbgLocalEntrega->SetDataSource(&Locais.dsLocalEntrega);
    dbgLocalEntrega->SetReadOnly(true);
    dbgLocalEntrega->SetColumns({
        {QStringLiteral("CODIGO_LOCAL"), QStringLiteral("Código"), true, 60},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), true, 80},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), true, 220},
        {QStringLiteral("NUMERO"), QStringLiteral("Número"), true, 60},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 140},
        {QStringLiteral("UF"), QStringLiteral("UF"), true, 30},
    });
    Locais.Abre(cliente.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
    B_Adiciona->OnClick = [this](QObject*) { Edita(Operacao::Adiciona); };
    B_Modifica->OnClick = [this](QObject*) { Edita(Operacao::Modifica); };
    B_ExcluiLocal->OnClick = [this](QObject*) { Edita(Operacao::Exclui); };
    B_VisualizarLocalizacao->OnClick = [this](QObject*) { VisualizaLocalizacao(); };
    LigaMenuGrade(dbgLocalEntrega, B_Adiciona, B_Modifica, B_ExcluiLocal, true);
}

void AbaLocaisEntrega::Edita(Operacao operacao)
{
    db::Query& q = Locais.qryLocalEntrega;
    if (operacao == Operacao::Exclui && q.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (operacao == Operacao::Modifica && q.IsEmpty())
        return;
    // A client being inserted or edited is saved before a place is added or changed, so that
    // the place finds its code and the client's changes are checked first; a refused save has
    // shown its message and opens no editor.
    if (operacao != Operacao::Exclui && cliente_.cliente.EmEdicao()) {
        const bool novo = cliente_.qryCliente.State() == db::DataSetState::Insert;
        if (!cliente_.GravaCliente())
            return;
        if (novo)
            Locais.Abre(cliente_.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
    }
    TF_Entidade2_Cliente_Local_Entrega editor(&cliente_, Locais, cliente_.entidade.cadastro);
    editor.TipoPessoaCliente = cliente_.qryCliente.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString();
    try {
        switch (operacao) {
        case Operacao::Adiciona:
            editor.NovoRegistro(q);
            break;
        case Operacao::Modifica:
            editor.AlteraRegistro(q);
            break;
        case Operacao::Exclui:
            editor.ExcluiRegistro(q);
            break;
        }
    } catch (const EAbort&) {
        // The editor's own check has shown its message.
    }
}

void AbaLocaisEntrega::VisualizaLocalizacao()
{
    const db::Query& q = Locais.qryLocalEntrega;
    if (q.IsEmpty())
        return;
    if (auto url = EnderecoMapa(EnderecoMapaWeb(), q.FieldByName(QStringLiteral("LATITUDE")).AsString(),
                                q.FieldByName(QStringLiteral("LONGITUDE")).AsString()))
        ShellAtual().abre(url->toString(QUrl::FullyEncoded));
    else
        ui::MessageDlg(MensagemSemCoordenadas(), ui::MsgDlgType::Warning, ui::mbOK);
}

void MontaAbaLocaisEntrega(TF_Entidade2_Cliente& cliente)
{
    auto* aba = new AbaLocaisEntrega(cliente);
    aba->setObjectName(QStringLiteral("tsLocaisEntrega"));
    cliente.PageControl1->addTab(aba, QStringLiteral("Locais de Entrega"));
    cliente.AoFechar.push_back([aba] { aba->Locais.qryLocalEntrega.Close(); });
}

} // namespace torka::registry::sales

#include "moc_AbaLocaisEntrega.cpp"
