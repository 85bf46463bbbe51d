// TF_CartaCorrecaoEletronica ("Carta de Correção Eletrônica "): the correction letters of one
// authorised NF-e, sent through the e-document server; TF_CartaCorrecaoEletronicaComponente is
// its twin for the companies that send through the kit (another road and its own operation
// state; print is the preview). gerenciarCCE lists the note's letters modally and gives back
// how many there are; "&Novo" opens the shared editor, whose OK sends through enviarCCE.
#pragma once

#include "core/forms/C_Form5.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/frame/auxiliares/CartaCorrecao.h"
#include "edoc/frame/auxiliares/ListaCCe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_CartaCorrecaoEletronica;
}

namespace torka::ui {
class DBGrid;
class MenuItem;
}

namespace torka::edoc {

class TF_CartaCorrecaoEletronicaDetalhe;

class TF_CartaCorrecaoEletronica : public forms::TF_Single_Form5, public IImplementsCCe, public ListaCCe {
    Q_OBJECT
public:
    // roteiro: null for the server road of the note's company.
    explicit TF_CartaCorrecaoEletronica(QWidget* owner = nullptr, std::unique_ptr<RoteiroCCe> roteiro = {});
    ~TF_CartaCorrecaoEletronica() override;

    void gerenciarCCE(int id_nota_fiscal, short& qtdeCCe) override;
    void enviarCCE(void* Sender) override;
    void enviarCCE(double, QString&, bool&) override {}
    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    void SetParametroMensageiro(const QString&) override {}

    QString getcStat() override { return Estado().cStat; }
    bool getcStatusEmail() override { return Estado().emailEnviado; }
    db::Query& ParametrosCCe() override { return Q_Parametros; }
    db::Query& PreferenciasCCe() override { return Q_UsuarioPreferencias; }
    const NotaCCe& NotaDaLista() override { return Nota; }
    RoteiroCCe& RoteiroDaLista() override { return *Roteiro; }
    void exibirLog(const QString& texto, const QColor& cor);
    void Atualiza_Tela();
    void setaLabelsNotaEntradaSaida(int tipoDocumento);

    void B_NovoClick();
    void ReenviarEmailClick();
    void PreviewClick();
    virtual void PrintClick();

    // The note's letters (its one row with empty letter columns when it has none).
    db::Query MainTable{QStringLiteral("Data_Base")};
    db::DataSource DS_MainTable{&MainTable};
    db::Query Q_Parametros{QStringLiteral("Data_Base")};
    db::Query Q_UsuarioPreferencias{QStringLiteral("Data_Base")};
    NotaCCe Nota;
    short idEvento = 0;
    std::unique_ptr<RoteiroCCe> Roteiro;
    TF_CartaCorrecaoEletronicaDetalhe* Detalhe = nullptr;

    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Pesquisa_Principal = nullptr;  // "&Reenviar Email"
    ui::SpeedButton* B_Filtro = nullptr;              // "Pre&view"
    ui::SpeedButton* B_Print = nullptr;               // "Im&prime"
    ui::MenuItem* Filtro1 = nullptr;
    ui::MenuItem* Preview1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::DBGrid* cxGrid1DBTableView1 = nullptr;

protected:
    // The operation state of this road (one per road and process).
    virtual EstadoCCe& Estado();
    void abreLista(double chave = 0);
    // The XML of the current row's letter (empty when none).
    QString xmlLinha() const;

private:
    void mostraNota();
    std::unique_ptr<Ui::TF_CartaCorrecaoEletronica> tela;
};

class TF_CartaCorrecaoEletronicaComponente : public TF_CartaCorrecaoEletronica {
    Q_OBJECT
public:
    // roteiro: null for the kit road of the note's company.
    explicit TF_CartaCorrecaoEletronicaComponente(QWidget* owner = nullptr, std::unique_ptr<RoteiroCCe> roteiro = {});
    void SetParametroMensageiro(const QString& vparam) override { v_mensageiro = vparam; }
    void PrintClick() override { PreviewClick(); }
    QString v_mensageiro;

protected:
    EstadoCCe& Estado() override;
};

// The purchase invoices' road to the letters: the screen the company's MENSAGEIRO chooses.
void InstalaCartasCorrecao(bool instala = true);

} // namespace torka::edoc
