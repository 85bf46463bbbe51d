// TF_Recebimento_Titulo ("Liquidação de Títulos"): the manual receipt of receivable
// titles. Page "Títulos Pendentes" lists the open titles by a criterion at a base date;
// the user picks a write-off type, marks titles and presses "&Baixar": the settlement's
// work rows are written (Liquidacao) and, by the type's kind, the single-title receipt is
// written or the bank receipt dialog opens. Page "Títulos Liquidados" lists the
// settlements of a period, their titles, and cancels a settlement or takes one title out
// of a bank movement (LiquidacoesRecebidas), or prints a conversion's notes.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/receivables/receipts/TiposBaixa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QStringList>

class QComboBox;

namespace torka::ui {
class Edit;
class DateEdit;
class Label;
class DBGrid;
class SpeedButton;
class PageControl;
}

class Ui_TF_Recebimento_Titulo;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    ui::PageControl* PageControl1 = nullptr;
    ui::DateEdit* DataBase = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;  // "&Local": a company the user may see
    QComboBox* DBLookupComboBox3 = nullptr;  // "&Empresa": the same list and "<Todas>" (0)
    QComboBox* ComboBox1 = nullptr;   // criterion
    ui::Edit* Edit1 = nullptr;        // key
    ui::Edit* Edit4 = nullptr;        // title number / bar code
    ui::Edit* Edit2 = nullptr;        // client / representative
    ui::Edit* Edit_Mes = nullptr;     // due month, 0 = any
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    ui::Edit* Edit3 = nullptr;        // write-off type
    ui::Label* Label4 = nullptr;
    ui::SpeedButton* b_baixar = nullptr;
    ui::SpeedButton* b_executa = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;
    ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    ui::DateEdit* AdrockDateTimeEdit2 = nullptr;
    ui::Edit* EditTipoFiltro = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    ui::SpeedButton* b_cancelar = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::SpeedButton* b_modifica = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::Label* LabelQuantidade = nullptr;
    ui::Label* LabelValorTotal = nullptr;

    db::Query Q_Titulo_Aberto;
    db::DataSource DS_Titulo_Aberto;
    db::Query Q_Baixa;
    db::DataSource DS_Baixa;
    db::Query Q_Titulos_Baixa;
    db::DataSource DS_Titulos_Baixa;

    // Return mode, set by the merchandise-return assistant (PreparaDevolucao): the client's
    // titles of every company, the filters locked, each title settled in its own local
    // company.
    bool devolucao = false;
    bool devolucao_integral = false;
    void PreparaDevolucao(bool integral, double cliente);
    // The marked titles found settled after each "&Baixar".
    int Baixados = 0;

    int EmpresaLocal() const;
    // The company of a settlement: "&Local", or in return mode the current title's local
    // company.
    int EmpresaDaLiquidacao() const;
    // The "&Empresa" code (0: every company).
    int EmpresaFiltro() const;
    QDate DataBaseAtual() const;

    // Page 1.
    void ComboBox1Change();
    void Edit1Exit();          // a key typed under "Chave"
    void Edit4Exit();          // a number under "Número Título" or "Código Barras"
    void b_executaClick();     // client, representative or period
    void Edit2Exit();          // the client's or representative's name
    void Reativa_Sql();
    void Edit3Exit();
    void b_baixarClick();
    // Page 2.
    void SpeedButton1Click();
    void Q_BaixaAfterScroll();
    void b_cancelarClick();
    void SpeedButton2Click();
    void b_modificaClick();  // the ledger accounts of the current title's receipt
    void B_ImprimeClick();

private:
    void abreTitulos(const QString& filtro, const std::function<void(db::Query&)>& parametros);
    std::vector<double> titulosMarcados() const;

    Ui_TF_Recebimento_Titulo* tela_;
    QStringList clausulaInTitulo_;
    TipoBaixaLido tipo_;
    QString filtro_;
    std::function<void(db::Query&)> parametros_;
    bool permiteCancelar_ = false;
    QDate dataDaLista_;  // the base date the open titles were read at
};

} // namespace torka::receivables::receipts
