// TF_Titulo_Receber_Novo_Detalhe_Boleto ("Impressão Boleto"): the dialog in which the user
// views, prints or e-mails the boleto of one receivable title. It asks for a base date, a
// justification and which value the boleto carries, then takes the title's road: titles of
// the registration service (remittance kinds "PM", "PA", "PB") are registered there and the
// PDF it returns is stored and shown; all others go through the library's own boleto run.
//
// The record editor opens it modally for one title; the receivables list drives it without
// showing it for the further titles of a batch, from the choices it remembered of the first.
// What the dialog reads and writes of those two screens goes through ListaTitulosReceber and
// EditorTituloReceber, which the callers hand over.
#pragma once

#include "core/reports/C_Print_Form5.h"
#include "finance/boletos/registration/ConfiguracaoPlugBoleto.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "platform/db/Query.h"
#include "platform/values/DateTime.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TF_Titulo_Receber_Novo_Detalhe_Boleto;
}

namespace torka::ui {
class DateEdit;
class Memo;
class RadioGroup;
class Label;
} // namespace torka::ui

namespace torka::plugboleto {

class AvisosPlugBoleto;

// The receivables list's part: its current title's original due date, the choices it
// remembers for the next titles of a batch, and its inconsistency log.
struct ListaTitulosReceber {
    DateTime DataVencimentoOriginal;  // of the list's current title row
    QString ImprimeVisualiza;
    DateTime ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    std::function<void(double titulo, const QString& texto)> InsereInconsistencia;
};

// The record editor's part: its flags and the refresh of its stored-boleto list.
struct EditorTituloReceber {
    bool vMostrouTelaImpressaoBoleto = false;
    // Set by a boleto of the batch that a homologation check stopped, and kept until the
    // batch clears it (a later title's clean run does not hide it); the checks' numbers,
    // whose divergences the batch's report shows.
    bool vErroHomologacao = false;
    QList<double> VerificacoesHomologacao;
    bool Mostrando = false;
    std::function<void()> AtualizaBoletos;  // closes and opens qryTituloReceberBoleto
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public reports::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    ui::Label* Label1;
    ui::DateEdit* edtDataBase;
    ui::Label* Label2;
    ui::Memo* mmJustificativa;
    ui::RadioGroup* rdgValorDocumento;

    db::Query qryParametrosFinanceiro;
    db::Query Q_Obs_Banco;
    db::Query Q_SolicitaPlugBoleto;
    db::Query Q_ParametrosPlugBoleto;

    // Set by the caller when the dialog serves a batch of titles of the receivables list.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The screens that opened the dialog (not owned; either may be absent).
    ListaTitulosReceber* Lista = nullptr;
    EditorTituloReceber* Editor = nullptr;
    // The registration service's messages (not owned; the default shows message boxes).
    AvisosPlugBoleto* AvisosServico = nullptr;
    // The service's settings; the installation file's when empty.
    std::optional<ConfiguracaoPlugBoleto> ConfiguracaoServico;

    // The title, alone in TORKA.CLAUSULA_IN under key 10, where the own run reads it.
    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool habilitar);
    void HabilitaDesabilitaComponentes(bool habilitar);

    // The boleto run created with the dialog; it lives as long as the dialog.
    boletos::geracao::TF_eDocImpressaoBoleto* GeracaoBoleto() const { return geracao_.get(); }

    void FormCreate();
    void FormShow();
    void B_VisualizaClick(QObject* Sender);
    void B_EnviaClick(QObject* Sender);
    void rdgValorDocumentoClick(QObject* Sender);
    void Retranslate() override;

private:
    // The title's remittance kind: "PB" when its collection kind has a service agreement,
    // else its account's; empty without an account.
    QString RetornaTipoRemessaTitulo();
    void ValidaDataBase();
    void RoteiroServico(bool visualizar);
    void GeraNossoNumero();
    DateTime DataBaseInformada() const;
    DateTime vencimentoOriginal();
    void terminaLote();
    void PreencheBotoes();

    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
    QString FSQLPlugBoleto;

    std::unique_ptr<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto> ui_;
    std::unique_ptr<boletos::geracao::TF_eDocImpressaoBoleto> geracao_;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;

} // namespace torka::plugboleto
