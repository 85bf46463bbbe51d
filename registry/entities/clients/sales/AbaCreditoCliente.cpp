#include "registry/entities/clients/sales/AbaCreditoCliente.h"

#include "ui_AbaCreditoCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"
#include "registry/entities/clients/details/LigacaoAbaCliente.h"
#include "registry/entities/clients/details/MenuGrade.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/entities/clients/sales/U_Entidade2_Cliente_Solicitacao_Credito.h"

namespace torka::registry::sales {

namespace {

// Runs a button's action only while it is enabled; a refusal (EAbort) has shown its message.
void ExecutaSeHabilitado(QWidget* dono, ui::SpeedButton* botao, const std::function<void()>& acao)
{
    if (!botao->isEnabled())
        return;
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception&) {
        ui::Application::Instance().HandleException(dono);
    }
}

const char* const kFormatoValorCredito = "###,###,##0.00";

} // namespace

AbaCreditoCliente::AbaCreditoCliente(TF_Entidade2_Cliente& cliente) : cliente_(cliente)
{
    Ui_AbaCreditoCliente tela;
    tela.setupUi(this);
    DBGrid4 = tela.DBGrid4;
    DBGrid5 = tela.DBGrid5;
    b_adiciona_solicitacao = tela.b_adiciona_solicitacao;
    b_modifica_solicitacao = tela.b_modifica_solicitacao;
    b_exclui_solicitacao = tela.b_exclui_solicitacao;
    b_Adiciona_Documento = tela.b_Adiciona_Documento;
    b_Exclui_Documento = tela.b_Exclui_Documento;
    b_Registrar = tela.b_Registrar;
    DBGrid4->SetDataSource(&dsLimite);
    DBGrid4->SetReadOnly(true);
    DBGrid4->SetColumns({
        ui::GridColumn::Of("DATA", "Data Solicitação", 110), ui::GridColumn::Of("USUARIO", "Usuário", 80),
        ui::GridColumn::Of("DESCRICAO", "St Solicitada", 100), ui::GridColumn::Of("VALOR_SOLICITADO", "Vlr Solicitado", 90),
        ui::GridColumn::Of("VALOR_APROVADO", "Vlr Aprovado", 90), ui::GridColumn::Of("DATA_SITUACAO", "Data Situação", 110),
        ui::GridColumn::Of("DESC_SITUACAO", "Situação", 80), ui::GridColumn::Of("MOTIVO", "Motivo", 160),
        ui::GridColumn::Of("OBSERVACAO", "Observação", 160),
    });
    DBGrid5->SetDataSource(&dsDocumentacao);
    DBGrid5->SetReadOnly(true);
    DBGrid5->SetColumns({
        ui::GridColumn::Of("ID_TIPO_CADASTRO_DOCUMENTO", "Código", 60), ui::GridColumn::Of("DESCRICAO", "Documento", 220),
        ui::GridColumn::Of("DATA_VENCIMENTO", "Vencimento", 90), ui::GridColumn::Of("DATA_ENTREGA", "Data Entrega", 110),
        ui::GridColumn::Of("USUARIO", "Usuário", 80),
    });
    Credito.Q_Limite.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
            d.FieldByName(QLatin1String(campo)).SetDisplayFormat(QLatin1String(kFormatoValorCredito));
    };
    // The current document decides "Registrar" and its "Exclui".
    dsDocumentacao.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo)
            habilitaDocumento();
    };
    const auto liga = [this](ui::SpeedButton* b, void (AbaCreditoCliente::*acao)(QObject*)) {
        b->OnClick = [this, b, acao](QObject* s) { ExecutaSeHabilitado(this, b, [this, acao, s] { (this->*acao)(s); }); };
    };
    liga(b_adiciona_solicitacao, &AbaCreditoCliente::b_adiciona_solicitacaoClick);
    liga(b_modifica_solicitacao, &AbaCreditoCliente::b_modifica_solicitacaoClick);
    liga(b_exclui_solicitacao, &AbaCreditoCliente::b_exclui_solicitacaoClick);
    liga(b_Adiciona_Documento, &AbaCreditoCliente::b_Adiciona_DocumentoClick);
    liga(b_Exclui_Documento, &AbaCreditoCliente::b_Exclui_DocumentoClick);
    liga(b_Registrar, &AbaCreditoCliente::b_RegistrarClick);
    LigaMenuGrade(DBGrid4, b_adiciona_solicitacao, b_modifica_solicitacao, b_exclui_solicitacao, true);
    LigaMenuGrade(DBGrid5, b_Adiciona_Documento, nullptr, b_Exclui_Documento);
    Abre();
}

double AbaCreditoCliente::codigoCliente() const
{
    return cliente_.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
}

void AbaCreditoCliente::Abre()
{
    Credito.Abre(codigoCliente());
    Habilita();
}

bool AbaCreditoCliente::clienteGravado(bool mesmoEmEdicao)
{
    const bool novo = cliente_.qryCliente.State() == db::DataSetState::Insert;
    if (!novo && !(mesmoEmEdicao && cliente_.cliente.EmEdicao()))
        return true;
    if (!cliente_.GravaCliente())
        return false;
    Abre();
    return true;
}

void AbaCreditoCliente::showEvent(QShowEvent* event)
{
    ui::TabSheet::showEvent(event);
    Habilita();
}

void AbaCreditoCliente::Habilita()
{
    const db::Query& q = Credito.Q_Limite;
    const bool pendente = q.Active() && !q.IsEmpty() && q.FieldByName(QStringLiteral("SITUACAO")).AsString() == u"P";
    b_adiciona_solicitacao->setEnabled(!pendente);
    b_exclui_solicitacao->setEnabled(pendente);
    habilitaDocumento();
}

void AbaCreditoCliente::habilitaDocumento()
{
    const bool entregue = Credito.Entregue();
    b_Registrar->setEnabled(!entregue);
    b_Exclui_Documento->setEnabled(!entregue);
}

void AbaCreditoCliente::b_adiciona_solicitacaoClick(QObject*)
{
    if (!clienteGravado(true))
        return;
    TF_Entidade2_Cliente_Solicitacao_Credito editor(&cliente_, Credito);
    editor.NovoRegistro(Credito.Q_Limite);
    Abre();
}

void AbaCreditoCliente::b_modifica_solicitacaoClick(QObject*)
{
    if (Credito.Q_Limite.IsEmpty())
        return;
    TF_Entidade2_Cliente_Solicitacao_Credito editor(&cliente_, Credito);
    editor.AlteraRegistro(Credito.Q_Limite);
}

void AbaCreditoCliente::b_exclui_solicitacaoClick(QObject*)
{
    db::Query& q = Credito.Q_Limite;
    if (q.IsEmpty())
        return;
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != u"P") {
        MostraRecusa(Recusa{QStringLiteral("Solicitação não está pendente, não pode ser excluída!"), TipoMensagem::Informacao, {}});
        return;
    }
    TF_Entidade2_Cliente_Solicitacao_Credito editor(&cliente_, Credito);
    editor.ExcluiRegistro(q);
    Abre();
}

void AbaCreditoCliente::b_Adiciona_DocumentoClick(QObject*)
{
    if (!clienteGravado(false))
        return;
    TF_Entidade2_Cliente_Documento_Credito editor(&cliente_, Credito, Variant(codigoCliente()),
                                                  cliente_.qryCliente.FieldByName(QStringLiteral("ID_TIPO_CADASTRO")).Value());
    editor.Adiciona();
    Habilita();
}

void AbaCreditoCliente::b_Exclui_DocumentoClick(QObject*)
{
    db::Query& q = Credito.Q_Documentacao;
    if (q.IsEmpty())
        return;
    if (Credito.Entregue()) {
        MostraRecusa(Recusa{QStringLiteral("Documentação já foi entregue, não pode ser excluída!"), TipoMensagem::Informacao, {}});
        return;
    }
    TF_Entidade2_Cliente_Documento_Credito editor(&cliente_, Credito, Variant(codigoCliente()),
                                                  cliente_.qryCliente.FieldByName(QStringLiteral("ID_TIPO_CADASTRO")).Value());
    editor.ExcluiRegistro(q);
    Abre();
}

void AbaCreditoCliente::b_RegistrarClick(QObject*)
{
    Credito.RegistraEntrega();
    Habilita();
}

void MontaAbaCreditoCliente(TF_Entidade2_Cliente& cliente)
{
    if (RetornaConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).AsInteger() != 1)
        return;
    auto* aba = new AbaCreditoCliente(cliente);
    aba->setObjectName(QStringLiteral("tsCredito"));
    cliente.PageControl1->insertTab(3, aba, QStringLiteral("Crédito"));
    LigaAbaAoCliente(cliente.PageControl1, aba, cliente.dsCliente);
    // An owner given to a client with a registration type may change what its credit asks.
    cliente.detalhes->proprietarioIncluido = [aba] { aba->Abre(); };
}

} // namespace torka::registry::sales

#include "moc_AbaCreditoCliente.cpp"
