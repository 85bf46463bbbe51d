/*
 * Ties the window for one occurrence to the occurrences' dataset. A code arrives by typing or by
 * the search, and both ways end in DBEdit1Exit, which reads the kind, refuses it or sets up the
 * complement edit, and then fills in the description. Text in the complement edit reaches
 * COMPLEMENTO through AdrockMaskEdit1Change, with semBarras_ telling it whether to strip the date
 * separators. The window leaves a focus callback in the occurrences object and clears it on
 * destruction, so that object must outlive the window.
 */
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/payables/children/OcorrenciasTitulo.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_Titulo_Pagar_Detalhe_Ocorrencia.h"

namespace torka::payables {

namespace {

// Turns the rule's abstract colour into a screen colour. Menu and FaceBotao share one grey here,
// yet they are not interchangeable: DBEdit1Exit tests for FaceBotao when it decides where a fixed
// value goes.
QColor CorDe(RegraComplemento::Cor cor)
{
    switch (cor) {
    case RegraComplemento::Cor::Janela:
        return Qt::white;
    case RegraComplemento::Cor::Menu:
    case RegraComplemento::Cor::FaceBotao:
        return QColor(240, 240, 240);
    }
    return Qt::white;
}

} // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* owner, OcorrenciasTitulo& ocorrencias,
                                                                       TituloPagarDataset& titulos)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe_Ocorrencia>()), ocorrencias_(ocorrencias),
      titulos_(titulos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_HistoricoOcorrencia"), &ocorrencias_.DS_HistoricoOcorrencia).Apply();
    tela->DBText3->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    tela->DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    tela->b_ocorrencia->OnClick = [this](QObject*) { b_ocorrenciaClick(); };
    // F3 goes through the button's Click, so the key and the mouse run the same search, and a
    // disabled button blocks both.
    tela->DBEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && tela->b_ocorrencia->isEnabled())
            tela->b_ocorrencia->Click();
    };
    ui::ConnectHandler(tela->AdrockMaskEdit1, &QLineEdit::textChanged, this, [this] { AdrockMaskEdit1Change(); });
    // The assignment replaces a handler set earlier, which is why FormShowOcorrencia calls the
    // base FormShow itself.
    OnShow = [this](QObject* s) { FormShowOcorrencia(s); };
    // "&Novo" first moves to the code, so that the kind is checked again before the row is saved.
    auto novoDaBase = B_Novo->OnClick;
    // The base handler was copied before this assignment; reading B_Novo->OnClick inside the
    // lambda would make it call itself.
    B_Novo->OnClick = [this, novoDaBase](QObject* s) {
        if (tela->DBEdit1->isEnabled() && tela->DBEdit1->isVisibleTo(this))
            tela->DBEdit1->setFocus();
        if (novoDaBase)
            novoDaBase(s);
    };
    ocorrencias_.FocaOcorrencia = [this] {
        if (isVisible() && tela->DBEdit1->isEnabled()) tela->DBEdit1->setFocus();
    };
}

// The callback captures this window, so it must be emptied before the window goes; otherwise the
// occurrences object could call into a destroyed form.
TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() { ocorrencias_.FocaOcorrencia = nullptr; }

// Brings the complement edit back to plain, empty text, because a mask left by the kind of an
// earlier showing would otherwise shape the next entry.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShowOcorrencia(QObject* sender)
{
    FirstTabField = tela->AdrockDBDateTimeEdit1;
    forms::TF_DetailGrid2::FormShow(sender);
    tela->AdrockDBDateTimeEdit1->setEnabled(false);
    tela->AdrockMaskEdit1->setInputMask(QString());
    semBarras_ = false;
    tela->AdrockMaskEdit1->SetText(QString());
    // Called directly because textChanged is not emitted when the edit was already empty; a row in
    // insert or edit state then still gets its empty COMPLEMENTO.
    AdrockMaskEdit1Change();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change()
{
    // Programmatic changes of the edit also arrive here, so a row that is only being browsed must
    // be left alone.
    db::Query& q = ocorrencias_.Q_HistoricoOcorrencia;
    if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit)
        return;
    QString texto = tela->AdrockMaskEdit1->text();
    // Under the date mask the text carries its separators: "12/03/2024" is stored as "12032024",
    // and a blank date, "//", becomes an empty string.
    if (semBarras_)
        texto.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    q.FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(texto);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick()
{
    tela->DBEdit1->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT descricao \"Descrição\", id_ocorrencia_pagar \"Código\" FROM torka_fin.ocorrencia_pagar\n"
                                               "WHERE descricao like :wordsearch\n"
                                               "AND torka_fin.pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) = 1"));
    // The result is the second selected column, the code, which is written to ID_OCORRENCIA_PAGAR
    // below; reordering the SELECT means changing this number.
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (escolhido.isNull())
        return;
    db::Query& q = ocorrencias_.Q_HistoricoOcorrencia;
    // A picked code can only be written to a row in insert or edit state, so a browsed row is put
    // into edit first. A cancelled search has returned by now and leaves the row's state alone.
    if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit)
        q.Edit();
    q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetValue(escolhido);
    // Setting the field from code does not leave the edit, so the check is run by hand.
    DBEdit1Exit();
}

// Looks up the kind by the code in the row, not by the text of the edit. The columns are read by
// position further down, so their order in the SELECT matters. A code without a kind leaves the
// complement edit as it is and only empties the description.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit()
{
    db::Query& q = ocorrencias_.Q_HistoricoOcorrencia;
    db::Query tipo;
    tipo.SetDatabaseName(QStringLiteral("Data_Base"));
    tipo.SQL().SetText(QStringLiteral("SELECT tipo_complemento, descricao, campo_modificacao, complemento tem_complemento,\n"
                                      "torka_fin.pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) permissao_usuario\n"
                                      "FROM torka_fin.ocorrencia_pagar\n"
                                      "WHERE id_ocorrencia_pagar = :codigo"));
    tipo.ParamByName(QStringLiteral("codigo")).SetAsFloat(q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).AsFloat());
    tipo.Open();
    if (!tipo.Eof()) {
        // The permission is tested before anything else is touched: Abort keeps the rest from
        // running, so mask, complement and description stay as they were.
        if (tipo.Fields(4).AsInteger() == 0) {
            ui::MessageDlg(TextoOcorrenciaNaoPermitida(RetornaUsuario(), tipo.Fields(1).AsString()), ui::MsgDlgType::Error, ui::mbOK);
            tela->DBEdit1->setFocus();
            Abort();
        }
        const db::Query& t = titulos_.Q_TituloPagar;
        const RegraComplemento regra =
            RegraDoComplemento(tipo.Fields(0).AsString(), tipo.Fields(2).AsString(), tipo.Fields(3).AsInteger(),
                               t.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                               t.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString());
        // Three cases: no mask in the rule keeps the present one, an empty mask removes it, and a
        // non-empty one selects the date mask. The flag is set before setInputMask, since changing
        // the mask can change the text and so run AdrockMaskEdit1Change at once. The mask also has
        // to be in place before the value is set below.
        if (regra.mascara) {
            semBarras_ = !regra.mascara->isEmpty();
            tela->AdrockMaskEdit1->setInputMask(semBarras_ ? QStringLiteral("99/99/9999;_") : QString());
        }
        tela->AdrockMaskEdit1->setEnabled(regra.habilitado);
        tela->AdrockMaskEdit1->SetColor(CorDe(regra.cor));
        if (regra.valor) {
            // A complement the edit shows goes through it (and so into the row); one the kind
            // fixes behind a locked edit is written into the row alone.
            if (regra.habilitado || regra.cor == RegraComplemento::Cor::FaceBotao)
                tela->AdrockMaskEdit1->SetText(*regra.valor);
            else
                q.FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(*regra.valor);
        }
    }
    q.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).SetValue(tipo.Eof() ? Variant() : tipo.Fields(1).Value());
}

} // namespace torka::payables

#include "moc_U_Titulo_Pagar_Detalhe_Ocorrencia.cpp"
