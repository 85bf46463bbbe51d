/*
 * Edits one delivery place of a client and fills its address from the postal code. The code comes
 * from typing, from the postal-code service or from a local search; each path ends in a SaidaCep,
 * which says which fields open, what message appears and where the cursor goes. FormShow reads the
 * Configuracao that the exit and search handlers rely on, and it looks at TipoPessoaCliente, so
 * the caller sets that before showing the form. The record belongs to the LocaisEntregaCliente
 * passed in, not to the form.
 */
#include "registry/entities/clients/sales/U_Entidade2_Cliente_Local_Entrega.h"

#include "ui_U_Entidade2_Cliente_Local_Entrega.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/LocaisEntregaCliente.h"
#include "registry/postal/U_CEP.h"

namespace torka::registry::sales {

namespace {

const QColor kCorHabilitado(Qt::white);
const QColor kCorDesabilitado(240, 240, 240);  // the menu colour

} // namespace

// Both locais and entidade are held by reference and must outlive the form. Without a cep argument
// the shared F_CEP is taken, which may itself be null.
TF_Entidade2_Cliente_Local_Entrega::TF_Entidade2_Cliente_Local_Entrega(QWidget* owner, LocaisEntregaCliente& locais,
                                                                       CadastroEntidade& entidade, postal::TF_CEP* cep)
    : forms::TF_DetailGrid2(owner), locais_(locais), entidade_(entidade), cep_(cep ? cep : postal::F_CEP)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"));
    SetCaption(QStringLiteral("Local de entrega"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Cliente_Local_Entrega tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsLocalEntrega"), &locais.dsLocalEntrega).Apply();
    dbeCEP = tela.dbeCEP;
    sbPesquisaCEP = tela.sbPesquisaCEP;
    dbeEndereco = tela.dbeEndereco;
    dbeNumero = tela.dbeNumero;
    dbeBairro = tela.dbeBairro;
    dbeCidade = tela.dbeCidade;
    dbeUF = tela.dbeUF;
    dbeCNPJ = tela.dbeCNPJ;
    lblCNPJ = tela.lblCNPJ;
    lblInscricao = tela.lblInscricao;
    // The house number is the one field left in the case it was typed.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e != dbeNumero)
            e->SetCharCase(ui::CharCase::Upper);
    dbeNumero->SetMaxLength(20);
    // Runs only when neither the argument nor F_CEP gave a screen. cepProprio_ owns the private
    // one, while cep_ merely points to whichever is in use.
    if (!cep_) {
        cepProprio_ = std::make_unique<postal::TF_CEP>(nullptr);
        cep_ = cepProprio_.get();
    }
    FirstTabField = dbeCEP;
    dbeCEP->OnExit = [this](QObject* s) { dbeCEPExit(s); };
    // F3 goes through the button, so disabling the button disables the key as well.
    dbeCEP->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && sbPesquisaCEP->isEnabled())
            sbPesquisaCEP->Click();
    };
    sbPesquisaCEP->OnClick = [this](QObject* s) { sbPesquisaCEPClick(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

// Defined here because destroying cepProprio_ needs the complete TF_CEP, which the header only
// declares.
TF_Entidade2_Cliente_Local_Entrega::~TF_Entidade2_Cliente_Local_Entrega() = default;

// Judged by the first letter of the entity's TIPO_ENTIDADE, whereas FormShow tests
// TipoPessoaCliente, a separate value given by the caller.
bool TF_Entidade2_Cliente_Local_Entrega::estrangeiro() const
{
    return entidade_.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString().left(1) == u"E";
}

void TF_Entidade2_Cliente_Local_Entrega::habilita(ui::DBEdit* e, bool habilitar)
{
    e->setEnabled(habilitar);
    e->SetColor(habilitar ? kCorHabilitado : kCorDesabilitado);
}

// City and state are closed whatever Habilitar says; only aplica opens them.
void TF_Entidade2_Cliente_Local_Entrega::HabilitaCamposEndereco(bool Habilitar)
{
    habilita(dbeEndereco, Habilitar);
    habilita(dbeBairro, Habilitar);
    for (ui::DBEdit* e : {dbeCidade, dbeUF}) {
        habilita(e, false);
        e->setReadOnly(true);
    }
}

void TF_Entidade2_Cliente_Local_Entrega::FormShow(QObject* sender)
{
    FirstTabField = dbeCEP;
    EditorDeRegistro::FormShow(sender);
    // Read at each show, so a changed setting counts from the next opening.
    Configuracao = ConfiguracaoEndereco::Le();
    // A foreign client types the address. For others, street and district open only when the
    // service is off: utilizaWebserviceCep 0 opens them, 1 closes them.
    if (TipoPessoaCliente == u"E")
        HabilitaCamposEndereco(true);
    else
        HabilitaCamposEndereco(Configuracao.utilizaWebserviceCep == 0);
    const RotuloDocumento r =
        RotuloDocumentoLocal(entidade_.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString().left(1), Configuracao);
    lblCNPJ->setText(r.rotulo);
    lblInscricao->setText(r.rotuloInscricao);
    // The mask is set on the field of the shared query, so it outlasts this form. Without a mask
    // the field keeps the one it has.
    if (r.mascara)
        locais_.qryLocalEntrega.FieldByName(QStringLiteral("CNPJ_COBRANCA")).SetEditMask(*r.mascara);
}

// An unset street or district value leaves that field as it is, which differs from a value of
// false, which closes it.
void TF_Entidade2_Cliente_Local_Entrega::aplica(const SaidaCep& s)
{
    if (s.ruaHabilitada)
        habilita(dbeEndereco, *s.ruaHabilitada);
    if (s.bairroHabilitado)
        habilita(dbeBairro, *s.bairroHabilitado);
    if (s.cidadeUfEditaveis)
        for (ui::DBEdit* e : {dbeCidade, dbeUF}) {
            habilita(e, true);
            e->setReadOnly(false);
        }
    if (!s.mensagem.isEmpty())
        ui::MessageDlg(s.mensagem, s.tipo, ui::mbOK);
    // Comes after the message, so the cursor lands on the number once the box is closed.
    if (s.vaiParaNumero)
        dbeNumero->setFocus();
}

void TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit(QObject*)
{
    const SaidaCep s = SaiDoCep(locais_.qryLocalEntrega, Configuracao, estrangeiro(), cep_->Servico,
                                entidade_.qryEntidade.FieldByName(QStringLiteral("CIDADE")).AsString(),
                                entidade_.qryEntidade.FieldByName(QStringLiteral("UF")).AsString());
    aplica(s);
    // The outcome is applied first, so its message and field states are in place before EAbort
    // stops the exit.
    if (s.aborta)
        throw EAbort();
}

void TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick(QObject*)
{
    db::Query& local = locais_.qryLocalEntrega;
    // The service is used only when it is switched on and the entity is not foreign; otherwise the
    // search runs on the local postal codes.
    if (Configuracao.utilizaWebserviceCep == 1 && !estrangeiro()) {
        const int codigo = cep_->Pesquisa();
        // Leaves before Edit, so a cancelled search does not touch the record.
        if (codigo == postal::CepPesquisaCancelada)
            return;
        if (!EmEdicao(local))
            local.Edit();
        if (codigo != postal::CepEncontrado) {
            SaidaCep s = FalhaDoServico(codigo);
            ui::MessageDlg(s.mensagem, s.tipo, ui::mbOK);
            if (dbeCEP->isEnabled())
                dbeCEP->setFocus();
            return;
        }
        // The code and the address both come from the search just made, so the exit handler is not
        // run on this path.
        local.FieldByName(QStringLiteral("CEP")).SetAsString(cep_->Dados.CEP);
        aplica(PreencheDoServico(local, cep_->Servico));
        return;
    }
    dbeCEP->setFocus();
    forms::TF_PesquisaGlobal2 dialogo(this);
    const Variant escolhido = dialogo.Open({.SQL = SqlPesquisaCepLocal(), .ResultField = 1, .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    if (!EmEdicao(local))
        local.Edit();
    local.FieldByName(QStringLiteral("CEP")).SetValue(escolhido);
    // The code was set by the program and not typed, so the exit handler is called by hand. It
    // needs the CEP already in the record and may throw EAbort here too.
    dbeCEPExit(dbeCEP);
}

} // namespace torka::registry::sales

#include "moc_U_Entidade2_Cliente_Local_Entrega.cpp"
