#include "registry/entities/clients/details/U_Entidade2_Cliente_Documento_Credito.h"

#include "ui_U_Entidade2_Cliente_Documento_Credito.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/CreditoCliente.h"
#include "registry/entities/clients/details/DetalhesCliente.h"
#include "registry/entities/clients/details/Dialogos.h"

namespace torka::registry {

TF_Entidade2_Cliente_Documento_Credito::TF_Entidade2_Cliente_Documento_Credito(QWidget* owner, CreditoCliente& c,
                                                                               const Variant& codigoCliente,
                                                                               const Variant& idTipoCadastro)
    : TF_DetailGrid2(owner), credito(c), dsDocumentacao(&c.Q_Documentacao), codigoCliente_(codigoCliente),
      idTipoCadastro_(idTipoCadastro)
{
    Ui_TF_Entidade2_Cliente_Documento_Credito tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Documento_Credito"));
    SetCaption(QStringLiteral("Cliente - Documento Crédito"));
    dbeDocumento = tela.dbeDocumento;
    sbPesquisaDocumento = tela.sbPesquisaDocumento;
    tela.dbeDescricao->setReadOnly(true);
    FirstTabField = dbeDocumento;
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsDocumentacao"), &dsDocumentacao).Apply();
    dbeDocumento->OnExit = [this](QObject* s) { dbeDocumentoExit(s); };
    LigaPesquisa(dbeDocumento, sbPesquisaDocumento,
                 [this] { return PesquisaDocumentoCredito(idTipoCadastro_, codigoCliente_); });
}

void TF_Entidade2_Cliente_Documento_Credito::dbeDocumentoExit(QObject*)
{
    db::Query& q = credito.Q_Documentacao;
    const Variant tipo = q.FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).Value();
    if (auto recusa = VerificaDocumentoCredito(idTipoCadastro_, tipo)) {
        dbeDocumento->setFocus();
        RecusaEAborta(*recusa);
    }
    campos::DescricaoDoCodigo(q, "DESCRICAO", "TORKA_FIN.TIPO_CADASTRO_DOCUMENTO", "DESCRICAO", "ID_TIPO_CADASTRO_DOCUMENTO",
                              "ID_TIPO_CADASTRO_DOCUMENTO");
}

void TF_Entidade2_Cliente_Documento_Credito::Adiciona()
{
    NovoRegistro(credito.Q_Documentacao);
    credito.Abre(codigoCliente_.AsFloat());
}

void TF_Entidade2_Cliente_Documento_Credito::Novo()
{
    db::Query& q = credito.Q_Documentacao;
    q.Insert();
    q.FieldByName(QStringLiteral("ID_CLIENTE_DOCUMENTO"))
        .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CLIENTE_DOCUMENTOS")));
    q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(codigoCliente_);
}

void TF_Entidade2_Cliente_Documento_Credito::Grava()
{
    db::Query& q = credito.Q_Documentacao;
    if (q.State() == db::DataSetState::Insert) {
        const Variant prazo = RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_CADASTRO_DOCUMENTO"), QStringLiteral("PRAZO_ENTREGA"),
                                           QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"), {},
                                           q.FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).Value());
        if (!prazo.isNull())
            q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(Variant(DataServidor() + prazo.AsInteger()));
    }
    TF_DetailGrid2::Grava();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Documento_Credito.cpp"
