// TF_eDocContingenciaEPEC ("Documentos em Contingência EPEC não Autorizados"): the NF-e issued
// in EPEC contingency that wait for authorisation; the user selects them and transmits them
// through the resolve of the manager that opened the screen ("&Resolver" first regenerates
// their fiscal data). The notes handled stay listed (TORKA.CLAUSULA_IN key 2) after they are
// authorised. Both buttons are off while a transmission runs.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>
#include <memory>

class QPushButton;
class QTextEdit;

namespace Ui {
class TF_eDocContingenciaEPEC;
}

namespace torka::ui {
class DBGrid;
}

namespace torka::edoc {

class TF_eDoc;

class TF_eDocContingenciaEPEC : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocContingenciaEPEC(QWidget* owner = nullptr);
    ~TF_eDocContingenciaEPEC() override;

    // 0 all, 1 none, 2 the opposite of each.
    void Selecao(int modo);
    // "&Transmitir" (and "&Grava") and, with regenerar, "&Resolver".
    void Transmite(bool regenerar);
    void AbreLista();
    void AtualizaContadores();
    // The manager has come to the posicao-th note (1-based) of what it handles while the
    // transmission runs: "Documentos Enviados:" shows it, never above the list's total.
    void NotaEmEnvio(int posicao);

    // The opening manager: the resolve of the notes under key 1, and its log (HTML).
    std::function<void()> ResolverGerenciador;
    std::function<QString()> LogGerenciador;

    db::Query Q_Nota{QStringLiteral("Data_Base")};
    db::DataSource DS_Nota{&Q_Nota};
    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

    ui::SpeedButton* B_Grava = nullptr;      // "&Transmitir"
    ui::SpeedButton* b_Resolver = nullptr;
    ui::SpeedButton* b_localiza = nullptr;
    ui::SpeedButton* B_Grava2 = nullptr;     // "&Grava"
    ui::DBGrid* cxGridNFeTB = nullptr;
    QPushButton* b_ExportarExcel = nullptr;
    QTextEdit* RichProgresso = nullptr;

private:
    bool contando_ = false;
    void progresso(const QString& texto, const QColor& cor, bool negrito);
    void habilita(bool habilitar);
    std::unique_ptr<Ui::TF_eDocContingenciaEPEC> tela;
};

// Makes the server-mode manager the screen's manager: its selection of key 1 resolved by its
// NF-e road, its log copied.
void LigaGerenciadorServidor(TF_eDocContingenciaEPEC& epec, TF_eDoc& gerenciador);

} // namespace torka::edoc
