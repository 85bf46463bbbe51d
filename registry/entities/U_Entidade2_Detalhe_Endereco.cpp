// The entity editor's address block and legal-form layout: the postal code's exit and search,
// the postal-code register, the country's search and exit, and the controls the legal form
// shows, labels and masks. The rules are EnderecoEntidade.h and FormaJuridicaEntidade.h.
#include "registry/entities/U_Entidade2_Detalhe.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/FormaJuridicaEntidade.h"
#include "registry/entities/U_Entidade2.h"
#include "registry/entities/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/postal/U_CEP.h"
#include "registry/postal/U_CepCadastro.h"

#include <QLabel>

namespace torka::registry {

void TF_Entidade2_Detalhe::foca(const QString& coluna)
{
    if (coluna.isEmpty())
        return;
    for (auto* e : findChildren<ui::DBEdit*>())
        if (e->property("dataField").toString() == coluna && e->isEnabled()) {
            e->setFocus();
            return;
        }
}

void TF_Entidade2_Detalhe::mostra(const ResultadoEndereco& r)
{
    for (const Recusa& m : r.mensagens)
        ui::MessageDlg(m.mensagem, TipoDialogo(m.tipo), ui::mbOK);
    foca(r.foco);
}

void TF_Entidade2_Detalhe::dbeCEPExit()
{
    CidadeDaLista lista;
    if (F_Entidade2 && F_Entidade2->qryEntidades.Active() && !F_Entidade2->qryEntidades.IsEmpty()) {
        lista.cidade = F_Entidade2->qryEntidades.FieldByName(QStringLiteral("CIDADE")).AsString();
        lista.uf = F_Entidade2->qryEntidades.FieldByName(QStringLiteral("UF")).AsString();
    }
    const ResultadoEndereco r = SaiDoCep(qryEntidade, cfg_, situacao == u"N", cep->Servico, lista, [](const QString& texto) {
        return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    });
    mostra(r);
    if (r.recusado)
        Abort();
}

void TF_Entidade2_Detalhe::sbPesquisaCEPClick(QObject*)
{
    auto* botao = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaCEP"));
    if (!botao || !botao->isEnabled())
        return;
    if (cfg_.utilizaWebserviceCep) {
        const int resposta = cep->Pesquisa();
        mostra(PreencheDaPesquisaServico(qryEntidade, resposta, cep->Dados));
        return;
    }
    foca(QStringLiteral("CEP"));
    forms::PedidoPesquisa pedido{SqlPesquisaCep()};
    pedido.DefaultField = 3;
    const Variant escolhido = pesquisa(pedido);
    if (escolhido.isNull() || escolhido.AsString().isEmpty())
        return;
    if (!EmDigitacao(qryEntidade))
        qryEntidade.Edit();
    qryEntidade.FieldByName(QStringLiteral("CEP")).SetAsString(escolhido.AsString());
    dbeCEPExit();
}

void TF_Entidade2_Detalhe::sbCadastroCepClick(QObject*)
{
    postal::TF_CepCadastro* cadastroCep = nullptr;
    ui::CreateForm(cadastroCep, this);
    cadastroCep->ShowModal();
    ui::FreeAndNil(cadastroCep);
}

void TF_Entidade2_Detalhe::b_paisClick(QObject*)
{
    auto* botao = findChild<ui::SpeedButton*>(QStringLiteral("b_pais"));
    if (!botao || !botao->isEnabled())
        return;
    forms::PedidoPesquisa pedido{SqlPesquisaPais()};
    pedido.DefaultField = 2;
    const Variant escolhido = pesquisa(pedido);
    if (escolhido.isNull())
        return;
    if (!EmDigitacao(qryEntidade))
        qryEntidade.Edit();
    qryEntidade.FieldByName(QStringLiteral("CODIGO_PAIS")).SetValue(escolhido);
    dbeCodigoPaisExit();
}

void TF_Entidade2_Detalhe::dbeCodigoPaisExit() { SaiDoPais(qryEntidade); }

void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick()
{
    AplicaFormaJuridica(qryEntidade, qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString(), cfg_);
    MostraFormaJuridica();
}

void TF_Entidade2_Detalhe::MostraFormaJuridica()
{
    if (!qryEntidade.Active() || qryEntidade.IsEmpty())
        return;
    const QString forma = qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
    const LayoutFormaJuridica l = LayoutDe(forma, cfg_, qryEntidade.State() == db::DataSetState::Insert,
                                           qryEntidade.FieldByName(QStringLiteral("CODIGO_PAIS")).IsNull());
    const auto rotulo = [this](const char* nome, const QString& texto) {
        if (auto* r = findChild<QLabel*>(QLatin1String(nome)))
            r->setText(texto);
    };
    rotulo("lbl_dbeCPF_CNPJ", l.rotuloDocumento);
    rotulo("lbl_dbeRG_IE", l.rotuloInscricao);
    rotulo("lbl_dbeInscricaoMunicipal", l.rotuloMunicipal);
    rotulo("lbl_dbeNome", l.rotuloNome);
    qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).SetEditMask(l.mascaraDocumento);
    qryEntidade.FieldByName(QStringLiteral("CEP")).SetEditMask(l.mascaraCep);
    qryEntidade.FieldByName(QStringLiteral("UF")).SetEditMask(forma == u"E" ? QString() : QStringLiteral(">ll"));
    const auto habilita = [this](const char* nome, bool sim) {
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setEnabled(sim);
    };
    const auto mostraControle = [this](const char* nome, bool sim) {
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(sim);
    };
    mostraControle("sbPesquisaCPF_CNPJ", l.pesquisaDocumento);
    habilita("sbPesquisaCPF_CNPJ", l.pesquisaDocumento);
    // City, state and country edits: white while typed, the menu colour while off.
    const auto habilitaEdicao = [this](const char* nome, bool sim) {
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome))) {
            e->setEnabled(sim);
            e->SetColor(sim ? kCorJanela : kCorMenu);
        }
    };
    for (const char* nome : {"dbeCidade", "dbeUF"})
        habilitaEdicao(nome, l.cidadeUfEditaveis);
    habilitaEdicao("dbeCodigoPais", l.paisEditavel);
    habilita("b_pais", l.paisEditavel);
    for (const char* nome : {"dbeCEP", "sbPesquisaCEP"})
        habilita(nome, l.cepHabilitado);
    mostraControle("pnlPessoaJuridica", l.painelEmpresa);
    mostraControle("pnlPessoaFisica", l.painelPessoa);
    for (const char* nome : {"lbl_dbeNumeroRG", "dbeNumeroRG"})
        mostraControle(nome, l.linhaRg);
    for (const char* nome : {"lbl_dbeComplemento", "dbeComplemento"})
        mostraControle(nome, l.complemento);
}

bool TF_Entidade2_Detalhe::confirmaEnderecoCliente()
{
    cadastraEnderecoCliente = true;
    if (!cfg_.validarEnderecoCliente || cadastro.Possui(Papel::Cliente))
        return true;
    qryLocalizaEnderecoClientes.Close();
    qryLocalizaEnderecoClientes.SetDatabaseName(QStringLiteral("Data_Base"));
    qryLocalizaEnderecoClientes.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CGC CNPJ, CEP, ENDERECO, NUMERO, BAIRRO, DATA_CADASTRO FROM TORKA_FIN.CLIENTE "
        "WHERE CEP = :CEP AND ENDERECO = :ENDERECO AND NUMERO = :NUMERO AND ID_ENTIDADE <> :ID_ENTIDADE ORDER BY "
        "DATA_CADASTRO DESC, CODIGO_CLIENTE DESC"));
    for (const char* coluna : {"CEP", "ENDERECO", "NUMERO"})
        qryLocalizaEnderecoClientes.ParamByName(QLatin1String(coluna))
            .SetAsString(qryEntidade.FieldByName(QLatin1String(coluna)).AsString());
    qryLocalizaEnderecoClientes.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(cadastro.IdEntidade());
    qryLocalizaEnderecoClientes.Open();
    if (!qryLocalizaEnderecoClientes.IsEmpty()) {
        TF_Entidade2_Cliente_EnderecoR dialogo(this, &dsLocalizaEnderecoClientes);
        dialogo.ShowModal();
    }
    qryLocalizaEnderecoClientes.Close();
    return cadastraEnderecoCliente;
}

} // namespace torka::registry
