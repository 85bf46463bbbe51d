// TF_Titulo_Pagar_Detalhe: the payable title's record editor. It owns no dataset: it edits the
// payables list's Q_TituloPagar (MainTable) through the list's DS_TituloPagar. The header and
// the "Documento" and "Favorecido" tabs hold the title's fields; the child tabs (cost
// distribution, modalities, payment history, occurrences, attachments, invoices, conversions,
// advances, cancellations, approval history) show as pages of their own. The rules of which
// controls may be edited follow the title's origin, state and approval; the exits keep the
// derived values (fine, interest, discounts, net value, exchange values) consistent while typing.
#pragma once

#include "core/U_TORKA_Telas.h"
#include "core/forms/C_DetailGrid2.h"
#include "finance/payables/titles/PesquisasTitulo.h"
#include "finance/payables/titles/ValoresTitulo.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Detalhe;
}

namespace torka::modalidades {
class AbaModalidades;
}
namespace torka::ui {
class TabSheet;
}

namespace torka::payables {

class TituloPagarDataset;
class TF_Titulo_Pagar_Detalhe;

// The pages of the title's child records (cost distribution, occurrences, attachments) and the
// installment run come from their own module, which installs a factory the editor asks when it
// is built; without one those tabs stay as the .ui leaves them.
class PaginasFilhasTitulo {
public:
    virtual ~PaginasFilhasTitulo() = default;
    virtual void Mostra() = 0;                // the editor is shown on its title
    virtual void Verifica_Rateio() = 0;       // aborts while a mandatory distribution is incomplete
    virtual void GeraCustoTituloPagar() = 0;  // the lines of an invoice-driven title
    virtual double GeraParcelas() = 0;        // the installment dialog; the last key created, or 0
    virtual void ListaParcelasGeradas() = 0;  // the list shows the titles of the last run
    // Inside the title's save, once its row is written: the lines of an invoice-driven title
    // whose value was valorGuardado before the save; a failure aborts the save.
    virtual void GeraCustoGravado(const Variant& valorGuardado) { (void)valorGuardado; }
};
using FabricaPaginasFilhas = std::function<std::unique_ptr<PaginasFilhasTitulo>(TF_Titulo_Pagar_Detalhe&, TituloPagarDataset&)>;
void InstalaPaginasFilhas(FabricaPaginasFilhas fabrica);

// The payment history tab ("Histórico Pagamento", TabSheet3), installed by the library's
// start-up (finance/payables/views), so this module does not depend on that one.
class AbaHistoricoTitulo {
public:
    virtual ~AbaHistoricoTitulo() = default;
    virtual void Mostra() = 0;  // the editor is shown on its title
    // Whether the title has payment history rows (read at the last Mostra).
    virtual bool TemPagamentos() const = 0;
    // The sum of the title's payments not made through a payment modality (reversals taken
    // back); invoice settlements count.
    virtual double ValorPagoSemModalidade() = 0;
    // The tab's totals (Q_Total) read again for the title, once the editor has closed.
    virtual void ReabreTotais(double titulo) { (void)titulo; }
};
using FabricaAbaHistorico = std::function<std::unique_ptr<AbaHistoricoTitulo>(TF_Titulo_Pagar_Detalhe&, ui::TabSheet*)>;
void InstalaAbaHistorico(FabricaAbaHistorico fabrica);

class TF_Titulo_Pagar_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // dados: the list's dataset, which outlives the editor.
    TF_Titulo_Pagar_Detalhe(QWidget* owner, TituloPagarDataset& dados);
    ~TF_Titulo_Pagar_Detalhe() override;

    // --- state set by the openers
    bool AtivaOuDesativa = true;
    bool aprovacao = false;
    QString tela_aprovacao_titulo_chamou;
    bool consulta = false;  // opened to show a title without changing it
    bool gerou_parcela = false;
    bool nao_gravou = false;
    bool listaNaTela = false;  // the payables list is on screen
    bool titulo = false;       // the list's: a stored title may change its collection place
    // The payable of a merchandise return: the list's mode and the return's company, client
    // and value, which a new title takes at its show.
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0, v_ValorDevolucao = 0;

    // --- what other screens call
    void AtivaDesativaControle();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void Calcula_Valor_Liquido();
    double ValorLiquidoCalculado() const;
    // The payments of the title outside payment modalities (the payment history tab's); 0
    // without the tab.
    double ValorPagoSemModalidade();
    static double ArredondaValor(int casas, double valor) { return payables::ArredondaValor(casas, valor); }
    double CotacaoIndiceHoje(double indice) const;
    QString RetornaCifraMoeda(double indice) const;
    void VerificaEmpresaPermitida(int empresa, QWidget* campo);
    void AtualizaPainelFechamentoCambio();
    void AjustaDataEmissao();
    // The sales-order panel: shown for a title settled by compensation against a receivable of
    // its creditor as a client.
    void ExibeOrdemVenda();
    // lblOrdemVenda: the description of the title's sales order, empty without one.
    void MostraOrdemVenda();
    // The plain save (post, apply, row back into edit), in one transaction with what follows
    // the title's row (DepoisDeAplicar).
    void Gravar();
    // What a save does once the title's row is written, inside its transaction: the invoices
    // the origin group let go leave, and an invoice-driven distribution is regenerated.
    void DepoisDeAplicar();

    // --- the exits of the fields, callable by tests as the user's leaving of the field
    void DBEdit15Exit();   // species
    void DBEdit1Exit();    // number
    void DBEdit2Exit();    // supplier
    void DBEdit4Exit();    // currency
    void DBEdit7Exit();    // value
    void DBDateEdit2Exit();  // original due date
    void DBDateEdit3Exit();  // due date
    void dbMultaPercExit();
    void dbMoraPercExit();
    void DBEdit12Exit();   // fixed interest
    void DBEdit16Exit();   // daily discount
    void DescontoExit();   // discount and discount kind
    void DataDescontoExit();

    void DBEdit20Exit();   // company
    void DBEdit13Exit();   // collection place
    void DBEdit18Exit();   // contract
    void DBEdit10Exit();   // bank
    void edtFavorecidoExit();  // payee
    void edtOrdemExpExit();    // sales order
    // The payee tab's "CNPJ"/"CPF" label and the mask of the payee's tax number, by person kind.
    void AjustaRotuloFavorecido();
    void AplicaLocalCobranca();
    // The origin group: its click shows the invoice tab by origin and, for an origin without
    // invoices, asks whether the title leaves its invoices; they leave with the next save.
    void RG_OrigemClick();
    int oldOrigem = -1;

    // The search button of a field: focuses the field, opens its search and writes the picked
    // value, then runs the field's exit where it has one.
    void PesquisaCampo(CampoPesquisado campo);
    // Runs a search's dialog; the value of its result column, Null when nothing was picked.
    // Tests put their own choice here.
    std::function<Variant(const PesquisaDeCampo&)> ExecutaPesquisa;

    void B_GravaClickTitulo(QObject* sender);
    void b_parcelaClick();
    void FormShowTitulo(QObject* sender);
    void FormCloseTitulo(QObject* sender, ui::CloseAction& action);

    ui::SpeedButton* b_parcela = nullptr;
    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe> tela;
    // The "Modalidade Pagamento" tab: the title's payment modalities and their screen.
    modalidades::AbaModalidades* abaModalidades = nullptr;
    std::unique_ptr<PaginasFilhasTitulo> filhos;
    std::unique_ptr<AbaHistoricoTitulo> historico;

private:
    void LigaPesquisas();
    db::Query& Q() const;
    bool EmEdicao() const;
    void PreencheOrigens();
    int IndiceDaOrigem(QChar origem) const;
    void AplicaRegrasDeEstado();
    void PreencheDevolucao();
    void TravaMoedaComPagamentos();
    void RegrasDeIntegracao();
    void TravaCampos(std::initializer_list<QWidget*> campos, bool habilita);
    void TravaTituloTributado();
    void PintaCampos();
    CamposValorLiquido CamposDoTitulo() const;

    TituloPagarDataset& dados_;
    // What the lock of a title with an entry taxation changed, given back on close.
    EstadoControles travaTributacao_;
};

} // namespace torka::payables
