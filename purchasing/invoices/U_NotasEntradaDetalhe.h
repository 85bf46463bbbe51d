// TF_NotasEntradaDetalhe ("Detalhes Nota Entrada"): the purchase-invoice editor. It owns no
// dataset: it edits the list's Q_Nota_Entrada (MainTable) through the list's DS_Nota_Entrada.
// The header and the "Dados" tab hold the invoice's fields; which item tab, tax groups and
// panels show follows the invoice's origin and category (RegrasNotaEntrada). In view mode (the
// approval screens' road) nothing is asked and nothing is written: the save is disabled and the
// close drops whatever was typed.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "purchasing/invoices/ChecagensNotaEntrada.h"
#include "purchasing/invoices/EditorNotaEntrada.h"
#include "purchasing/invoices/RegrasNotaEntrada.h"

#include <memory>

namespace Ui {
class TF_NotasEntradaDetalhe;
}

namespace torka::purchasing {

class AbaFinanceiro;
class NotaEntradaDataset;
class PaginasItensImpostos;

class TF_NotasEntradaDetalhe : public forms::TF_DetailGrid2, public EditorNotaEntrada {
    Q_OBJECT
public:
    // dados: the list's dataset, which outlives the editor.
    TF_NotasEntradaDetalhe(QWidget* owner, NotaEntradaDataset& dados);
    ~TF_NotasEntradaDetalhe() override;

    // --- the editor's own fields (the ones its tabs read are in EditorNotaEntrada)
    int GERAR_ITEM_ENTRADA = 0;
    int numero_antigo = 0;
    QString Log_Torka;
    QString Usuario;
    double new_descontos = 0, old_descontos = 0;

    // --- public operations
    void MostraFolders();
    void Valida_UF_Destino();
    void ExibeChaveAcesso();
    bool validar_emissao_compra() const;
    bool usuario_autorizado_alterar_notas() const override;
    // The database's supply-invoice flag for this session (PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO).
    void SetarNotaSuprimento(bool flag);
    void Grava() override;
    // SUBSTITUICAO_ICMS := the ICMS-ST of the invoice's product items (after a product item is posted).
    void SOMAICMSST() override;
    // The account rule of the header's commitment (unified chart): its one allowed cost object
    // filled in and locked, the field free, or cleared and locked (BuscasCabecalhoNota.cpp).
    void verifica_conta_contabil();

    // The layout the rules gave at the last MostraFolders.
    const LayoutNota& Layout() const { return layout_; }
    // The invoice's payable titles and the titles linked to it (read at each show).
    db::Query Q_Titulo_Pagar;
    db::Query Q_Vencimentos_Nota;

    std::unique_ptr<Ui::TF_NotasEntradaDetalhe> tela;
    // The special-item tabs and the "Impostos" tab (created with the tabs).
    std::unique_ptr<PaginasItensImpostos> paginas;
    // The "Financeiro" tab (created with the tabs).
    std::unique_ptr<AbaFinanceiro> financeiro;

    // What the tabs reach through EditorNotaEntrada.
    forms::TF_DetailGrid2& Formulario() override { return *this; }
    Ui::TF_NotasEntradaDetalhe& Tela() override { return *tela; }
    db::Query& TitulosPagar() override { return Q_Titulo_Pagar; }
    item_editor::ItensProduto& Produtos() override;

private:
    db::Query& Q() const;
    bool EmEdicao() const;
    DadosNota Dados() const;
    void FormShowNota(QObject* sender);
    void FormCloseNota(QObject* sender, ui::CloseAction& action);
    void AplicaLayout();
    void TravaDataEntrada();
    void CategoriaExit();
    void ModeloExit();
    void DescontosExit();
    void RegraEnergiaEletrica();
    void TimbradoExit();
    void FocaCampo(CampoNota campo);
    void LigaBuscasCabecalho();
    void ParteExit();
    void EmpenhoCabecalhoExit();
    void ObjetoCustoCabecalhoExit();
    void ModalidadeTransporteExit();
    void CidadeFreteExit(const char* coluna, const char* descricao);

    NotaEntradaDataset& dados_;
    LayoutNota layout_;
    QString logNumero_;  // the audit text of a changed number, written with the save
};

} // namespace torka::purchasing
