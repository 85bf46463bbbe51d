// TF_NotasEntradaDetalheItem ("Detalhes Item Entrada - Suprimentos"): the record form of a
// product item of a purchase invoice, over the editor's cached Q_Item_Entrada. The material,
// storehouse, quantities and line value come filled and read only; the user works on the stock
// cost (discounts, additions and the credit boxes), the fiscal group with its tax tabs and the
// item's lots. Every exit keeps the line value, the item total and the stock unit cost (over the
// chain of complementary invoices) in step; the value exits recompute the taxes the release
// boxes leave free.
//
// Its save checks the item, writes it and regenerates the invoice's summary taxes in one
// transaction; lots the tab generates or writes and cost-object shares changed meanwhile are kept
// pending in the form's edit (EdicaoPendente: no write lock held while the user thinks) and go
// into that same transaction, so an edit closed without saving leaves the database as it was.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "purchasing/invoices/item_editor/ItensProduto.h"
#include "purchasing/invoices/item_editor/LotesItem.h"
#include "purchasing/invoices/item_editor/ObjetosCustoItem.h"
#include "purchasing/invoices/items/SaidasValorItem.h"
#include "purchasing/invoices/taxes/Desoneracao.h"
#include "purchasing/invoices/taxes/Liberacoes.h"
#include "purchasing/invoices/taxes/Monofasico.h"
#include "purchasing/invoices/taxes/PisCofins.h"
#include "purchasing/invoices/taxes/Validacoes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace torka::ui {
class CheckBox;
}
namespace torka::db {
class EdicaoPendente;
}

namespace Ui {
class TF_NotasEntradaDetalheItem;
}

namespace torka::purchasing::item_editor {

class TF_NotasEntradaDetalheItemObjetoCustoDetalhe;

// What the invoice editor gives the item form: the invoice row (the list's current row) and the
// editor's switches and counters the item's save reads and sets.
struct ContextoItem {
    db::Query* nota = nullptr;
    std::function<int()> notaTransferenciaIcms, possuiRegimeEspecial, apontaRetornoRemessa, codigoPaisEmpresa;
    bool* v_AlterouQuery = nullptr;
    bool* v_ConfirmaAlteracao = nullptr;
    double* dif_mercadoria = nullptr;
};

class TF_NotasEntradaDetalheItem : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItem(QWidget* owner, ItensProduto& itens, ContextoItem contexto);
    ~TF_NotasEntradaDetalheItem() override;

    void Grava() override;
    // Before the editor opens an item: the storehouse may be chosen, the material not.
    void PreparaAlteracao();
    // The unbound "Código Fabricante" shows the current item's supplier code.
    void MostraCodigoFabricante(const QString& codigo);
    // The "Operação DIEF" list: closed (and the item's code cleared) for an operation abroad
    // ("EI"), else the codes of the entry's kind and ST value.
    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto);

    // Published value rules (also run by the field exits).
    void Valor_Total_Item();
    void Valor_Total();
    void Valor_Unitario_Item();
    void Valor_Unitario();

    // The formats of a withheld ICMS-ST, after an empty row, for the "Formato" list.
    db::Query Q_FormatoIcmsSt;
    db::DataSource DS_FormatoIcmsSt{&Q_FormatoIcmsSt};
    std::unique_ptr<Ui::TF_NotasEntradaDetalheItem> tela;
    LotesItem lotes;
    ObjetosCustoItem objetos;
    TF_NotasEntradaDetalheItemObjetoCustoDetalhe* F_ObjetoCusto = nullptr;
    int LoteValidadeCompra = 0;
    int plano_contas_unificado = 0;
    bool V_TributacaoMonofasica = false;
    double Qtde_Old = 0;
    QString Cfop_Old, sit_trib_Old;
    double Qtde_Conv = 0;

private:
    static void Erro(const QString& mensagem);
    // The field takes the value when it holds another (or none).
    static void Poe(db::Field& f, double valor);
    db::Query& Q() const;
    db::Field& Campo(const char* nome) const;
    db::Field* CampoNota(const char* nome) const;
    bool EmEdicao() const;
    bool LotesNaTela() const;
    bool OrigemRetorno() const;
    void FormShowItem(QObject* sender);
    void FormCloseItem(QObject* sender, ui::CloseAction& action);
    void AbreUnidades();
    void AplicaTributos(const taxes::ResultadoTributos& r);
    taxes::EntradaTributos Entrada() const;
    void RecalculaTributos(items::SaidaValor saida, double novo);
    void AlmoxarifadoExit();
    void CodigoFabricanteExit();
    void QuantidadeCompraExit();
    void QuantidadeEstoqueExit();
    void UnidadeEntradaExit();
    void CreditoClick(const char* campo, bool marcado);
    void MudouAba();
    void LoteAntesDeGravar();
    void LoteDepoisDeGravar();
    void AntesDeGravar();
    // The CFOP search (button, or F3 in the CFOP or the NCM) and the ICMS situation code's.
    void LigaBuscasFiscais();
    void CfopExit();
    void SituacaoIcmsExit();
    void NotaRemessaExit();
    // The relief, deferral, highlighted-ICMS, DIFAL, COFINS base and monophasic fields' entry
    // and exit rules (U_NotasEntradaDetalheItemTributos.cpp).
    void LigaSaidasTributos();
    void SaidaTributo(const char* campo, bool mudou);
    taxes::ContextoDesoneracao ContextoDesoneracao() const;
    taxes::FonteParametrosMonofasicos FonteMonofasica() const;
    double QuantidadeTributavel() const;
    // The item's material is a monophasic fuel (its first product, for the purchase side).
    bool ProdutoMonofasico() const;
    void CarregaMonofasico();
    // The four release boxes of the monophasic tab with what each unlocks; a box clicked by the
    // user recomputes, one refreshed by code only takes its look.
    std::vector<std::pair<ui::CheckBox*, taxes::Liberacao>> CaixasMonofasicas() const;
    void LiberacaoMonofasicaClick(taxes::Liberacao liberacao, bool marcada, bool peloUsuario);
    // The ICMS tab's captions: ad-rem amount and quantity for a monophasic code, the "%" after
    // the rate only for another.
    void AjustaRotulosMonofasico(bool monofasico);
    // Each release box the engine touched is enabled or not, and the reduction reason's group;
    // the captions it set.
    void AplicaCaixas(const taxes::EstadoTela& estado);
    // On show: the four boxes' looks as stored, then the tab, captions and fields by the
    // product and the code.
    void MostraMonofasico();
    void ModificaObjetoCusto();
    void ObjetoCustoAntesDeGravar();
    // The shares against the item's value on closing; false (with the message shown) when they differ.
    bool Verifica_Rateio();
    void AbreTransacao();
    // The rate, base, code and override-box exits that recompute through the tax engine
    // (U_NotasEntradaDetalheItemCalculo.cpp).
    void LigaSaidasCalculo();
    void SaidaCalculo(taxes::CampoEditado campo, bool mudou, double anterior);
    void SituacaoIpiExit();
    void SituacaoPisCofinsExit();
    std::optional<taxes::ClassificacaoPisCofins> ClassificacaoPisCofins() const;
    bool CodigoMudou(const char* coluna) const;
    // The header's relief, injunction and company inputs and the item's DIFAL form.
    void CompletaEntrada(taxes::EntradaTributos& e) const;
    std::string FormaCalculoDifal(const taxes::ItemTributos& item) const;
    // The save's checks of the credit base and type the CFOP allows, and of a PIS/COFINS code an
    // individual supplier may not use; a refusal shows its message and aborts the post.
    void ChecaCreditoCfop();
    // One of the two (the base, or the type) against the CFOP; its description back.
    taxes::Validacao ValidaCredito(bool base, QString& descricao) const;
    // The DIFAL tab's "Calcular", the credit base's and type's exits and searches, the IVA "Rubro".
    void LigaDifalCreditos();
    void CalculoDifalClick();
    void CreditoExit(bool base);
    void RubroExit();
    void ChecaPisCofinsPessoaFisica();
    // The PIS and COFINS credit boxes as the item's columns hold them.
    void MostraCreditos();
    // A new ICMS value of a taxed, non-monophasic item copied into the highlighted ICMS, with
    // the PIS/COFINS it feeds.
    void AtualizaIcmsDestacado();
    // The end of the ICMS code's exit: the highlighted ICMS opened by the code's kind and, for
    // a new code, the PIS/COFINS bases under the injunction and the relief recomputed.
    void DepoisDaSituacaoIcms(bool mudou);
    // The relief rate and value edits opened by the category's switch and the special regime
    // (with the relief value coloured by its release box on show); closed ones are zeroed.
    void HabilitaDesoneracao(bool corPelaCaixa);
    // The release look of the value boxes and the differential base's as the item holds them,
    // nothing recomputed.
    void AplicaLiberacoesNaAbertura();
    // "ICMS Destacado Nota" opened by the ICMS code's kind on opening.
    void HabilitaIcmsDestacadoNaAbertura();

    ItensProduto& itens_;
    ContextoItem contexto_;
    items::SnapshotsItem snapshots_;
    bool transacaoPropria_ = false;
    std::unique_ptr<db::EdicaoPendente> edicao_;
    QString situacaoAbertura_;  // the ICMS situation code the item had when the screen opened
    std::map<QString, double> entradaTributo_;  // a tax field's value when it was entered
    std::map<QString, QString> codigoEntrada_;  // a situation code's text when its edit was entered
};

} // namespace torka::purchasing::item_editor
