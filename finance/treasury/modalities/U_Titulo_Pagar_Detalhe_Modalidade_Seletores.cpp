// The modality screen's choice of a modality: the bank's modality list and the page's
// selectors, the supplier's PIX key brought in, and the clearing-house choices of Banrisul and Safra.
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade_Comum.h"

#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/CamposPaginas.h"
#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "core/pix/ChavePix.h"
#include "finance/treasury/modalities/ConfereEntradaCodBar.h"
#include "finance/treasury/modalities/CorteCodigoBarra.h"
#include "finance/treasury/modalities/ListasModalidade.h"
#include "finance/treasury/modalities/PaginasBanco.h"
#include "finance/treasury/modalities/SeletoresModalidade.h"
#include "finance/treasury/modalities/TipoCodBarBanco.h"
#include "finance/treasury/U_Banco.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/devices/SerialSettingsDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <utility>
namespace torka::modalidades {

using detalhe::Valor;

void TF_Titulo_Pagar_Detalhe_Modalidade::ListaModalidadeChange(int banco)
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == banco ? Tab(*t) : nullptr;
    auto* lista = tab ? tab->findChild<ui::DBLookupComboBox*>(NomeListaModalidade(banco)) : nullptr;
    if (!lista || !Q().Active())
        return;
    if (EmEdicao()) {
        db::Field& descricao = Q().FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"));
        if (descricao.AsString() != lista->Text())
            descricao.SetAsString(lista->Text());
    }
    MostraPaginaModalidade();
}

ui::DBComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::Seletor(const QString& nome) const
{
    return findChild<ui::DBComboBox*>(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChaveDoFornecedor()
{
    // The supplier's key and its type fill only what is still empty.
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        db::Field& f = Q().FieldByName(QLatin1String(coluna));
        if (!f.AsString().trimmed().isEmpty())
            continue;
        Variant v;
        try {
            v = RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QLatin1String(coluna), QStringLiteral("CODIGO_FORNECEDOR"),
                             QString(), Variant(titulo_.codigoFornecedor));
        } catch (const Exception&) {
        }
        f.SetAsString(v.isNull() ? QString() : v.AsString());
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheModalidadeDoSeletor(const SeletorModalidade& seletor, int item)
{
    if (!EmEdicao())
        return;
    ContextoArranjo c = ContextoAtual(false);
    const EscolhaSeletor e = EscolheModalidade(seletor, item, c.pagamentoFgts, c.bancoFornecedor);
    Arranjo escrita;
    escrita.escritas = e.escritas;
    AplicaEscritas(EscritasPermitidas(escrita, c));
    if (e.acoes & AcaoSeletor::ChaveDoFornecedor)
        this->ChaveDoFornecedor();
    if ((e.acoes & RestauraBancoSantander) && Banco() == 33) {
        const Variant padrao = BancoFornecedorPadrao();
        if (!padrao.isNull()) {
            Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).SetValue(padrao);
            Q().FieldByName(QStringLiteral("BANCO_CREDITO"))
                .SetValue(Valor(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                {{"BANCO", padrao}}));
        }
    }
    if ((e.acoes & AvisoObservacao) && !titulo_.observacaoPagfor.trimmed().isEmpty())
        ui::MessageDlg(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                                      "envio.\r\nPor Favor verificar."),
                       ui::MsgDlgType::Warning, ui::mbOK);
    if (e.acoes & ConfereBancoSantander) {
        // The supplier's bank compared as a number: 33 and "033" are Santander.
        db::Field& banco = Q().FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        if (banco.AsString().trimmed().toInt() != 33) {
            ui::MessageBox(QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                          "efetuar o pagamento!!"),
                           QStringLiteral(".:: Somente Transferência Bancária ::."), ui::MB_ICONINFORMATION);
            banco.SetValue(33);
        }
    }
    if (seletor.banco == 399)
        EscolhaHsbc(item);
    MostraPaginaModalidade();
    if (e.acoes & PaginaPix)
        if (auto* pix = findChild<ui::TabSheet*>(seletor.banco == 341 ? QStringLiteral("tbPIX") : QStringLiteral("TabPix")))
            if (auto* paginas = pix->PageControl())
                paginas->SetActivePage(pix);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    auto* camara = findChild<ui::RadioGroup*>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    if (!camara || !camara->isEnabled() || !Q().Active())
        return;
    const bool pix = camara->ItemIndex() == 2;
    for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix", "edt_Banrisul_chave_pix"})
        if (auto* w = findChild<QWidget*>(QLatin1String(n)))
            w->setEnabled(pix);
    if (Modalidade() == codigo::PixChave)
        return;
    if (EmEdicao()) {
        Q().FieldByName(QStringLiteral("CHAVE_PIX")).Clear();
        Q().FieldByName(QStringLiteral("TIPO_CHAVE")).Clear();
    }
    if (pix) {
        // PIX only for the PIX transfer: the choice is taken back, not only warned about.
        Q().FieldByName(QStringLiteral("CODIGO_COMPENSACAO")).Clear();
        camara->SetItemIndex(-1);
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix", "edt_Banrisul_chave_pix"})
            if (auto* w = findChild<QWidget*>(QLatin1String(n)))
                w->setEnabled(false);
        ui::MessageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                       QStringLiteral(".:: Opção Não Disponível ::."), ui::MB_ICONINFORMATION);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick()
{
    const TabBanco* t = TabAtual();
    ui::TabSheet* tab = t && t->banco == 41 ? Tab(*t) : nullptr;
    auto* tipo = tab ? tab->findChild<ui::RadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix")) : nullptr;
    if (!tipo)
        return;
    const bool conta = !tipo->isEnabled() || tipo->ItemIndex() < 0 || tipo->ItemIndex() == 4;
    for (const char* n : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
                          "edtBanrisulContaCorrenteFornecedor", "edtBanrisulDigitoContaCorrenteFornecedor", "btnBanrisulBancoFornecedor"})
        if (QWidget* w = ControleDoArranjo(tab, 41, QLatin1String(n)))
            w->setEnabled(conta);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpSafraCamaraCompensacaoClick()
{
    // Safra's chamber has no PIX: its click touches only Safra's own choice.
}

} // namespace torka::modalidades
