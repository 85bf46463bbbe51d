// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar ("Título a Receber Detalhe - Boleto
// Complementar", or "... Boleto Substituto"): generates a new title from a receivable to charge
// it again (BoletoComplementar holds the rules), undoes it while its boleto is not stored, and
// shows the stored boleto of the generated title or opens the boleto dialog for it.
//
// The receivable editor opens it modally for one origin title (AbreTelaBoletoComplementar),
// with the title's values (OrigemComplementar) and the process ("C" or "S"). The search
// buttons (and F3 in their edits) open the searches; the edits' exits check what was typed.
#pragma once

#include "core/reports/C_Consult_Form5.h"
#include "finance/boletos/complementary/BoletoComplementar.h"
#include "finance/boletos/registration/U_PlugBoleto.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/values/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
}

namespace torka::ui {
class DateEdit;
class Edit;
class Label;
class NumEdit;
class RadioGroup;
} // namespace torka::ui

namespace torka::boletos::complementar {

// What the screen reads of the receivable editor's row of the origin title.
struct OrigemComplementar {
    TituloOrigem Titulo;
    double EmpresaLocal = 0;
    int UtilizaEmpresaLocal = 0;      // the editor's nUtilizaEmpresaLocal
    int PlanoContasUnificado = 0;     // the editor's plano_contas_unificado
    bool TemBancoCorrespondente = false;
    QString Cliente;                  // "code - name"
    double CodigoEmpenho = 0;
    QString DescricaoEmpenho;
    double EspecieCobranca = 0;
    QString DescricaoEspecieCobranca;
    double Banco = 0;                 // the correspondent bank when the title has one
    QString NumeroConta;
    double ContaCorrente = 0;
    QString NomeBanco, NomeConta;
    double ValorAberto = 0, ValorAtualizado = 0;
    DateTime Vencimento;
};

// The origin title's row as the receivable editor shows it (the correspondent bank and
// account when the title has one); raises torka::Exception when the title does not exist.
OrigemComplementar LeOrigemComplementar(double titulo, int utilizaEmpresaLocal, int planoContasUnificado);

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public reports::TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo = QStringLiteral("C");
    double v_sequencial_conta_corrente = 0;
    QString v_numero_titulo;
    OrigemComplementar Origem;

    ui::Label* txtCliente;
    ui::Edit* edtTitulo;
    ui::NumEdit* edtContaContabil;
    ui::Label* txtDescricaoContaContabil;
    ui::NumEdit* edtEspecieCobranca;
    ui::Label* txtDescricaoEspecieCobranca;
    ui::NumEdit* edtBanco;
    ui::Label* txtDescricaoBanco;
    ui::Edit* edtContaCorrente;
    ui::Label* txtDescricaoContaCorrente;
    ui::DateEdit* edtDataVencimento;
    ui::RadioGroup* cxRadioGroupValor;
    ui::Label* txtValor;
    ui::SpeedButton* B_Gravar;
    ui::SpeedButton* btnContaContabil;
    ui::SpeedButton* btnEspecieCobranca;
    ui::SpeedButton* btnBanco;
    ui::SpeedButton* btnContaCorrente;
    double NewCodBanco = 0, OldCodBanco = 0;

    void FormShow();
    void B_GravarClick(QObject* sender);
    void cxRadioGroupValorClick(QObject* sender);
    void b_imprimeClick(QObject* sender);
    void b_detalheClick(QObject* sender);
    void btnContaContabilClick(QObject* sender);
    void btnEspecieCobrancaClick(QObject* sender);
    void btnBancoClick(QObject* sender);
    void btnContaCorrenteClick(QObject* sender);
    void edtContaContabilExit(QObject* sender);
    void edtEspecieCobrancaExit(QObject* sender);
    void edtBancoEnter(QObject* sender);
    void edtBancoExit(QObject* sender);
    void edtContaCorrenteExit(QObject* sender);
    // The account search of the typed bank: the value of column colunaRetorno of the chosen
    // row (Null when cancelled); column 5 (the key) also fills the edit, label and key.
    Variant pesquisaContaCorrente(int colunaRetorno);
    // The remittance kind of the title's account ("PM", "PA": the registration service).
    static QString TipoParametrizacao(double ATituloReceber);
    void fechaQueriesPlugBoleto();

    // The titles generated from the origin with their display texts (the details view).
    db::Query Q_TituloReceberGerado{QStringLiteral("Data_Base")};
    db::DataSource DS_TituloReceberGerado;
    // The generated title as the registration service is sent it.
    db::Query Q_ParametrosPlugBoleto{QStringLiteral("Data_Base")};
    db::Query Q_Obs_Banco{QStringLiteral("Data_Base")};
    db::Query Q_SolicitaPlugBoleto{QStringLiteral("Data_Base")};
    // The registration service's notices and settings (tests give their own).
    plugboleto::AvisosPlugBoleto* AvisosServico = nullptr;
    std::optional<plugboleto::ConfiguracaoPlugBoleto> ConfiguracaoServico;

    // The title generated in this showing (0 when none).
    double TituloGerado() const { return gerado_; }

private:
    void mostraGerado(bool gerado);
    // A search through TF_PesquisaGlobal: the chosen value into the edit, then its exit.
    void pesquisa(QLineEdit* edit, const QString& sql, int coluna, const std::function<void(db::Query&)>& parametros = {});
    void imprimePeloServico(double titulo);
    std::unique_ptr<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> ui_;
    double gerado_ = 0;
    std::optional<Currency> valorMostrado_;   // the new title's value as shown in txtValor
};

// Opens the screen modally for the title ("C" complementary, "S" substitute, which also
// gives the caption "Título a Receber Detalhe - Boleto Substituto").
void AbreTelaBoletoComplementar(QWidget* owner, double titulo, const QString& origemProcesso, int utilizaEmpresaLocal,
                                int planoContasUnificado);

} // namespace torka::boletos::complementar
