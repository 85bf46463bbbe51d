/*
 * Collects a range of document numbers, has it checked and voided, and lists the ranges that
 * already have a protocol. The button asks for confirmation and calls inutiliza, which takes the
 * entry from faixa, stops on a refusal from ConfereFaixa and otherwise hands it to Inutiliza. A
 * recorded range reloads the history and empties the entry. The virtual methods let a subclass
 * change the document type, the entry and the history query while this flow stays the same.
 */
#include "edoc/frame/auxiliares/U_Inutilizacao_eDoc.h"

#include "core/U_TORKA.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_Inutilizacao_eDoc.h"

#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QToolButton>

namespace torka::edoc {

namespace {

// The operation list takes no typing.
class SemTeclas final : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key. The arrows and both tab directions pass, so the choice can
    // still be changed and the field left by keyboard; events other than key presses are
    // untouched.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Tab && k != Qt::Key_Backtab;
    }
};

// With :TIPO 0 the OR lets every series of the company through; with 1 only rows of the series set
// in SERIE_NFSE remain, so a company without that series gets an empty list. DECODE shows any
// operation other than 0, null included, as "1 - Saída".
const char* const kSqlHistorico =
    "SELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO, I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, "
    "I.USUARIO_CRIACAO, DECODE(I.INDICADOR_OPERACAO, 0, '0 - Entrada', '1 - Saída') OPERACAO, "
    "CASE WHEN :TIPO = 0 THEN P.MENSAGEIRO ELSE 'M' END MENSAGEIRO "
    "FROM TORKA_MAT.INUTILIZACAO_NFE I LEFT JOIN TORKA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = I.CODIGO_EMPRESA "
    "WHERE I.CODIGO_EMPRESA = :EMPRESA AND I.NUMERO_PROTOCOLO IS NOT NULL "
    "AND (:TIPO = 0 OR I.SERIE = (SELECT V.SERIE_NFSE FROM TORKA_VEN.PARAMETROS V WHERE V.CODIGO_EMPRESA = :EMPRESA)) "
    "ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC";

} // namespace

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* owner) : TF_Single_Form5(owner), tela(std::make_unique<Ui::TF_Inutilizacao_eDoc>())
{
    tela->setupUi(this);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Inutilizacoes"), &DS_Inutilizacoes).Apply();
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));
    SetCaption(QStringLiteral("Inutilização"));
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Inutilizar"),
                                  QStringLiteral("Inutiliza faixa de numeração"), 65);
    DBEdit1 = tela->DBEdit1;
    DBEdit2 = tela->DBEdit2;
    DBEdit3 = tela->DBEdit3;
    DBEdit4 = tela->DBEdit4;
    // The validator limits typing to 1 through 999999999 but still lets the field stay empty, so
    // the range must be checked again before sending.
    for (ui::Edit* e : {DBEdit2, DBEdit3})
        e->setValidator(new QIntValidator(1, 999999999, e));
    cmbOperacao = tela->cmbOperacao;
    cmbOperacao->addItems({QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída")});
    // The item index doubles as the operation code, so the order of the two items matters; 1 is
    // proposed.
    cmbOperacao->setCurrentIndex(1);
    cmbOperacao->installEventFilter(new SemTeclas(cmbOperacao));
    DBGrid1 = tela->DBGrid1;
    DBGrid1->SetColumns({{QStringLiteral("SERIE"), QStringLiteral("Série")},
                         {QStringLiteral("NUMERO_INICIAL"), QStringLiteral("Faixa Inicial")},
                         {QStringLiteral("NUMERO_FINAL"), QStringLiteral("Faixa Final")},
                         {QStringLiteral("MOTIVO"), QStringLiteral("Motivo")},
                         {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data")},
                         {QStringLiteral("NUMERO_PROTOCOLO"), QStringLiteral("Protocolo")},
                         {QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário")},
                         {QStringLiteral("OPERACAO"), QStringLiteral("Operação")}});
    DBGrid1->SetReadOnly(true);
    // These fields of the shared layout serve the CT-e subclass, which shows them again in its own
    // constructor.
    for (QWidget* w : {static_cast<QWidget*>(tela->lblEmpresa), static_cast<QWidget*>(tela->DBLookupComboBox1),
                       static_cast<QWidget*>(tela->lblEmitente), static_cast<QWidget*>(tela->edtEmitente),
                       static_cast<QWidget*>(tela->sbEmitente), static_cast<QWidget*>(tela->lblNomeEmitente)})
        w->setVisible(false);
    B_Grava->OnClick = [this](QObject*) { B_GravaClick(); };
    auto mostra = OnShow;
    // The history is opened on show and not in the constructor, where the virtual call would not
    // yet reach a subclass's abreHistorico.
    OnShow = [this, mostra](QObject* s) {
        if (mostra)
            mostra(s);
        abreHistorico();
    };
}

TF_Inutilizacao_eDoc::~TF_Inutilizacao_eDoc() = default;

// Call it before showing the screen: the history reads this flag when it opens, and tipo() reads
// it when a range is sent.
void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica) { nota_servico_ = pnota_servico_eletronica != 0; }

void TF_Inutilizacao_eDoc::abreHistorico()
{
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.SQL().SetText(QString::fromUtf8(kSqlHistorico));
    Q_Inutilizacoes.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(static_cast<int>(RetornaEmpresa().AsInteger()));
    Q_Inutilizacoes.ParamByName(QStringLiteral("TIPO")).SetAsInteger(nota_servico_ ? 1 : 0);
    Q_Inutilizacoes.Open();
}

FaixaInutilizacao TF_Inutilizacao_eDoc::faixa() const
{
    FaixaInutilizacao f;
    // Series and numbers are trimmed, the motive goes exactly as typed.
    f.serie = DBEdit1->text().trimmed();
    f.inicial = DBEdit2->text().trimmed();
    f.final = DBEdit3->text().trimmed();
    f.motivo = DBEdit4->text();
    // The operation shown when the range is sent.
    f.operacao = cmbOperacao->currentIndex() == 0 ? 0 : 1;
    f.empresa = static_cast<int>(RetornaEmpresa().AsInteger());
    return f;
}

void TF_Inutilizacao_eDoc::limpaEntrada()
{
    for (ui::Edit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        e->clear();
}

void TF_Inutilizacao_eDoc::inutiliza()
{
    const FaixaInutilizacao f = faixa();
    // A refusal ends here with nothing sent and the entry kept for correction; aviso only selects
    // the warning or error icon.
    if (const auto recusa = ConfereFaixa(f, tipo())) {
        ui::MessageDlg(recusa->mensagem, recusa->aviso ? ui::MsgDlgType::Warning : ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    try {
        const ResultadoInutilizacao r = Inutiliza(f, tipo(), Roteiro);
        if (r.gravada) {
            setarProtocolo(r.protocolo);
            setarRetorno(r.mensagem);
        }
        ui::MessageDlg(r.mensagem, ui::MsgDlgType::Information, ui::mbOK);
        // Only a recorded range clears the fields. After any other answer the entry stays, so the
        // user can adjust it and send again.
        if (r.gravada) {
            abreHistorico();
            limpaEntrada();
        }
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + e.Message(), ui::MsgDlgType::Error,
                       ui::mbOK);
    }
}

void TF_Inutilizacao_eDoc::B_GravaClick()
{
    // The question lives here and not in inutiliza, so code calling inutiliza directly voids
    // without asking.
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) == ui::mrYes)
        inutiliza();
}

} // namespace torka::edoc

#include "moc_U_Inutilizacao_eDoc.cpp"
