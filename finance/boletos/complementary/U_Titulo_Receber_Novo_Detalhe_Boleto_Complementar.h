// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar ("Título a Receber Detalhe - Boleto
// Complementar", or "... Boleto Substituto"): generates a new title from a receivable to charge
// it again (BoletoComplementar holds the rules), undoes it while its boleto is not stored, and
// shows the stored boleto of the generated title or opens the boleto dialog for it.
//
// The receivable editor opens it modally for one origin title, with its row's values
// (OrigemComplementar) and the process ("C" or "S").
#pragma once

#include "core/reports/C_Consult_Form5.h"
#include "finance/boletos/complementary/BoletoComplementar.h"

#include <memory>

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

    void FormShow();
    void B_GravarClick(QObject* sender);
    void cxRadioGroupValorClick(QObject* sender);
    void b_imprimeClick(QObject* sender);
    // The title generated in this showing (0 when none).
    double TituloGerado() const { return gerado_; }

private:
    void mostraGerado(bool gerado);
    std::unique_ptr<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> ui_;
    double gerado_ = 0;
};

} // namespace torka::boletos::complementar
