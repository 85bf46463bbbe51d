/*
 * Lists the correction letters of one NF-e and drives their sending, mailing, preview and
 * printing. gerenciarCCE loads the note into Nota, fills the screen and runs it modally; the
 * editor then calls back into enviarCCE, which sends through the Roteiro object, reloads the list
 * and mails the new letter. The outcome travels through the EstadoCCe that Estado() returns, which
 * the editor reads after the call. The derived class keeps this flow and swaps the road, the state
 * and the print action.
 */
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronica.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/TelasCCe.h"
#include "edoc/frame/auxiliares/RoteiroKitCCe.h"
#include "edoc/frame/auxiliares/RoteiroServidorCCe.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronicaDetalhe.h"
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronicaImpressao.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_CartaCorrecaoEletronica.h"

#include <QPainter>

namespace torka::edoc {

namespace {

// The left join returns the note even when it has no letter, so the header fields can be filled
// from the same query. Such a row has a null ID_NOTA_FISCAL_CCE, and that is the test for "no
// letter" used below. Oracle joins a null as nothing, so EMAIL of an unmailed letter is two blanks
// rather than null.
const char* const kSqlLista =
    "SELECT N.ID_NOTA_FISCAL, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, "
    "N.CODIGO_ENTIDADE, N.CNPJ_CPF_DESTINATARIO CNPJ_CPF_DEST, N.RAZAO_SOCIAL NOME_DEST, N.VALOR_TOTAL, N.SITUACAO, "
    "N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, C.ID_NOTA_FISCAL_CCE, C.SEQUENCIAL_EVENTO, C.NUMERO_PROTOCOLO, "
    "C.DATA_REGISTRO_EVENTO, C.TEXTO_CORRECAO, C.XML, C.DATA_ULTIMO_EMAIL, C.USUARIO_ULTIMO_EMAIL, "
    "TO_CHAR(C.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') || '  ' || C.USUARIO_CRIACAO CRIACAO, "
    "TO_CHAR(C.DATA_ULTIMO_EMAIL, 'DD/MM/YYYY HH24:MI:SS') || '  ' || C.USUARIO_ULTIMO_EMAIL EMAIL "
    "FROM TORKA_NFE.NOTA_FISCAL N LEFT JOIN TORKA_NFE.NOTA_FISCAL_CCE C ON C.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
    "WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY C.SEQUENCIAL_EVENTO";

// The first name of each entry must match a column or alias of kSqlLista; CRIACAO and EMAIL exist
// only as aliases there.
const ui::GridColumn kColunas[] = {
    {QStringLiteral("SEQUENCIAL_EVENTO"), QStringLiteral("Id Evento"), true, 70},
    {QStringLiteral("NUMERO_PROTOCOLO"), QStringLiteral("Protocolo"), true, 120},
    {QStringLiteral("DATA_REGISTRO_EVENTO"), QStringLiteral("Registrado em"), true, 130},
    {QStringLiteral("CRIACAO"), QStringLiteral("Criado em"), true, 170},
    {QStringLiteral("TEXTO_CORRECAO"), QStringLiteral("Texto Correção"), true, 260},
    {QStringLiteral("EMAIL"), QStringLiteral("Último Email"), true, 170},
};

} // namespace

// A null roteiro falls back to the server road, so Roteiro is filled before the body connects
// handlers that use it.
TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(QWidget* owner, std::unique_ptr<RoteiroCCe> roteiro)
    : TF_Single_Form5(owner), Roteiro(roteiro ? std::move(roteiro) : CriaRoteiroServidorCCe()),
      tela(std::make_unique<Ui::TF_CartaCorrecaoEletronica>())
{
    tela->setupUi(this);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &DS_MainTable).Apply();
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronica"));
    SetCaption(QStringLiteral("Carta de Correção Eletrônica "));
    B_Novo = ToolBar1->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Nova CCe"), 65);
    B_Pesquisa_Principal = ToolBar1->AddButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Reenviar Email"),
                                               QStringLiteral("Reenviar Email"), 90);
    B_Filtro = ToolBar1->AddButton(QStringLiteral("B_Filtro"), QStringLiteral("Pre&view"), QStringLiteral("Preview"), 65);
    B_Print = ToolBar1->AddButton(QStringLiteral("B_Print"), QStringLiteral("Im&prime"), QStringLiteral("Imprimir CCe"), 65);
    Filtro1 = PopupMenu3->Add(QStringLiteral("Filtro1"), QStringLiteral("Reenviar Email"), QKeySequence(QStringLiteral("Ctrl+R")));
    Preview1 = PopupMenu3->Add(QStringLiteral("Preview1"), QStringLiteral("Pre&view"), QKeySequence(QStringLiteral("Ctrl+V")));
    Imprime1 = PopupMenu3->Add(QStringLiteral("Imprime1"), QStringLiteral("Im&prime"));
    // Buttons and popup items share the same methods, so a change to an action reaches both.
    B_Novo->OnClick = [this](QObject*) { B_NovoClick(); };
    B_Pesquisa_Principal->OnClick = [this](QObject*) { ReenviarEmailClick(); };
    Filtro1->OnClick = [this](QObject*) { ReenviarEmailClick(); };
    B_Filtro->OnClick = [this](QObject*) { PreviewClick(); };
    Preview1->OnClick = [this](QObject*) { PreviewClick(); };
    B_Print->OnClick = [this](QObject*) { PrintClick(); };
    Imprime1->OnClick = [this](QObject*) { PrintClick(); };

    MainTable.SQL().SetText(QString::fromLatin1(kSqlLista));
    cxGrid1DBTableView1 = tela->cxGrid1DBTableView1;
    cxGrid1DBTableView1->SetColumns(std::vector<ui::GridColumn>(std::begin(kColunas), std::end(kColunas)));
    cxGrid1DBTableView1->SetReadOnly(true);
    // A letter not yet mailed to the recipient is drawn in red.
    cxGrid1DBTableView1->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        a.Handled = false;
        const db::Field* email = MainTable.FindField(QStringLiteral("EMAIL"));
        // Rows not fetched yet have no value to read, so they are left to the grid's own colours.
        if (!email || a.Row >= MainTable.FetchedCount())
            return;
        // The selected row gets white on dark blue, so the red mark of an unmailed letter does not
        // show while it is selected.
        if (a.State & ui::gdSelected) {
            a.Painter->fillRect(a.Rect, QColor(10, 36, 106));
            a.Painter->setPen(Qt::white);
        } else {
            // The value comes from the row being painted, not from the dataset's current row;
            // trimming is what makes the two-blank EMAIL count as empty.
            a.Painter->setPen(MainTable.RowValue(a.Row, email->Index()).AsString().trimmed().isEmpty() ? Qt::red : Qt::black);
        }
    };
    // The actions depend on the current row having a letter, so they are worked out again whenever
    // the row changes.
    ui::ConnectHandler(cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Atualiza_Tela(); });

    Detalhe = new TF_CartaCorrecaoEletronicaDetalhe(this, this);
    // The handler already in OnShow is copied and called first, so replacing it does not lose what
    // it did.
    auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        if (mostra)
            mostra(s);
        // Estado() is virtual, so it is called when the screen shows and not in the constructor,
        // where the derived class's own state could not be reached yet.
        Estado().protocolo.clear();
        Estado().emailEnviado = false;
        Q_UsuarioPreferencias.Close();
        Q_UsuarioPreferencias.SQL().SetText(QStringLiteral(
            "SELECT P.ID_USUARIO_PREFERENCIAS, P.UTILIZA_IMPRESSAO_EDOC, P.IMPRESSORA, P.ID_ENTIDADE FROM "
            "TORKA.USUARIO_PREFERENCIAS P, TORKA_RH.FUNCIONARIO F WHERE P.ID_ENTIDADE = F.ID_ENTIDADE AND "
            "UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(:USUARIO))"));
        Q_UsuarioPreferencias.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
        Q_UsuarioPreferencias.Open();
        Q_Parametros.Close();
        Q_Parametros.SQL().SetText(QStringLiteral("SELECT * FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        // Nota must be loaded before the screen is shown, as the parameters are those of its
        // company; gerenciarCCE sees to this order.
        Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(Nota.codigo_empresa);
        Q_Parametros.Open();
        Atualiza_Tela();
    };
}

TF_CartaCorrecaoEletronica::~TF_CartaCorrecaoEletronica() = default;

EstadoCCe& TF_CartaCorrecaoEletronica::Estado()
{
    // A function-local static is shared by all the screens of this road and outlives them, so
    // results of an earlier screen remain until they are cleared.
    static EstadoCCe estado;
    return estado;
}

void TF_CartaCorrecaoEletronica::setaLabelsNotaEntradaSaida(int tipoDocumento)
{
    // Type 1 takes the customer and exit labels; any other value takes the supplier and entry
    // ones.
    tela->lblCodigo->setText(tipoDocumento == 1 ? QStringLiteral("Código Cliente") : QStringLiteral("Código Fornecedor"));
    tela->lblData->setText(tipoDocumento == 1 ? QStringLiteral("Data Saída") : QStringLiteral("Data Entrada"));
}

// Reopens the list for the note in Nota and, when chave is not zero, puts the cursor on that
// letter. Later steps read the letter from the current row, so the key passed here decides which
// one they act on.
void TF_CartaCorrecaoEletronica::abreLista(double chave)
{
    MainTable.Close();
    MainTable.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsInteger(Nota.id_nota_fiscal);
    MainTable.Open();
    if (chave != 0)
        MainTable.Locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), Variant(chave));
    Atualiza_Tela();
}

void TF_CartaCorrecaoEletronica::mostraNota()
{
    // The values come from the list's current row, so abreLista must run first; the note's columns
    // repeat on each row, so it does not matter which letter is current.
    auto t = [this](const char* c) { return MainTable.FieldByName(QLatin1String(c)).AsString(); };
    tela->edtCodigo->setText(t("CODIGO_ENTIDADE"));
    tela->edtNome->setText(t("NOME_DEST"));
    tela->edtCnpj->setText(t("CNPJ_CPF_DEST"));
    tela->edtDocumento->setText(t("ESPECIE") + QStringLiteral(" / ") + t("SERIE") + QStringLiteral(" / ") + t("NUMERO_DOCUMENTO"));
    tela->edtChave->setText(t("CHAVE_ACESSO"));
    tela->edtEmissao->setText(MainTable.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().toQDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    tela->edtData->setText(MainTable.FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA")).AsDateTime().toQDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    // The Brazilian locale shows 1234.5 as "1.234,50".
    tela->edtTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MainTable.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(), 'f', 2));
}

// Runs the screen for one note. Nota comes first because the list binds its id, and the list comes
// before mostraNota, which reads from it. A note whose situation is not A ends with a warning and
// leaves qtdeCCe as the caller had it.
void TF_CartaCorrecaoEletronica::gerenciarCCE(int id_nota_fiscal, short& qtdeCCe)
{
    Nota = LeNotaCCe(id_nota_fiscal);
    if (Nota.situacao != QLatin1String("A")) {
        ui::MessageBox(QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"),
                       QStringLiteral("Atenção"), ui::MB_ICONWARNING);
        return;
    }
    setaLabelsNotaEntradaSaida(Nota.tipo_documento);
    abreLista();
    mostraNota();
    idEvento = static_cast<short>(ProximoEventoCCe(id_nota_fiscal));
    ShowModal();
    short n = 0;
    // The list is read again after the screen closes so that letters sent meanwhile are counted.
    abreLista();
    for (MainTable.First(); !MainTable.Eof(); MainTable.Next())
        if (!MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).IsNull())
            ++n;
    qtdeCCe = n;
}

QString TF_CartaCorrecaoEletronica::xmlLinha() const
{
    const db::Field* f = MainTable.Active() ? MainTable.FindField(QStringLiteral("XML")) : nullptr;
    return f ? f->AsString() : QString();
}

void TF_CartaCorrecaoEletronica::Atualiza_Tela()
{
    // IsEmpty alone is not enough, as the left join gives a row even without letters.
    const bool temCarta = MainTable.Active() && !MainTable.IsEmpty() &&
                          !MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).IsNull();
    for (QWidget* w : {static_cast<QWidget*>(B_Print), static_cast<QWidget*>(B_Pesquisa_Principal), static_cast<QWidget*>(B_Filtro)})
        w->setEnabled(temCarta);
    for (ui::MenuItem* m : {Filtro1, Preview1, Imprime1})
        m->SetEnabled(temCarta);
}

void TF_CartaCorrecaoEletronica::exibirLog(const QString& texto, const QColor& cor) { Detalhe->exibirLog(texto, cor); }

void TF_CartaCorrecaoEletronica::B_NovoClick()
{
    // The editor is reused, so the text and log of the previous letter are cleared and the
    // controls enabled before it opens. While it is modal, its OK button calls enviarCCE on this
    // object.
    Detalhe->limparFormulario();
    Detalhe->vEmpresa = Nota.codigo_empresa;
    Detalhe->habilitarControles(true);
    Detalhe->ShowModal();
    Atualiza_Tela();
}

// Sends the editor's text as a new letter. Errors end here in a message, so the caller learns the
// outcome from getcStat and getcStatusEmail and not from an exception.
void TF_CartaCorrecaoEletronica::enviarCCE(void*)
{
    EstadoCCe& estado = Estado();
    // The authority's code of an earlier letter must not stand for this one, whatever fails first.
    estado.cStat.clear();
    const LogCCe log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    // Writing to the log processes pending events, so with the controls left enabled a second
    // click could start another sending in the middle of this one.
    Detalhe->habilitarControles(false);
    Detalhe->logProgresso->clear();
    try {
        idEvento = static_cast<short>(ProximoEventoCCe(Nota.id_nota_fiscal));
        const double chave = EnviaCartaCorrecao(*Roteiro, Nota, Detalhe->TextoCorrecao(), estado, log);
        // The reload must come before the mailing, because EnviarXMLCCeDestinatario takes the
        // letter's key from the current row.
        abreLista(chave);
        EnviarXMLCCeDestinatario(false);
        Detalhe->habilitarControles(true);
    } catch (const ErroEnvioCCe& e) {
        Detalhe->habilitarControles(true);
        ui::MessageDlg(QStringLiteral("Problemas ao enviar CCe!\r") + e.mensagem, ui::MsgDlgType::Error, ui::mbOK);
    } catch (const std::exception& e) {
        Detalhe->habilitarControles(true);
        // The platform's Exception holds its text as a QString; for other exceptions what() is
        // read as UTF-8.
        const auto* t = dynamic_cast<const Exception*>(&e);
        exibirLog(t ? t->Message() : QString::fromUtf8(e.what()), Qt::red);
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em vermelho "
                                      "no campo \"Progresso da Operação\" !"),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_CartaCorrecaoEletronica::EnviarXMLCCeDestinatario(bool reenviandoEmail)
{
    const double chave = MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).AsFloat();
    const LogCCe log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    const QString ultimo = EnviaEmailCCe(*Roteiro, Nota, chave, reenviandoEmail, Estado(), log);
    // An empty result means no recipient to report, so there is neither a message nor a reload.
    if (ultimo.isEmpty())
        return;
    if (reenviandoEmail)
        ui::MessageDlg(QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da "
                                      "NFe!\rEnviada para: ") + ultimo,
                       ui::MsgDlgType::Information, ui::mbOK);
    // Reloading brings in the new mailing data, which also decides the row's colour, and the key
    // keeps the cursor on the same letter.
    abreLista(chave);
}

void TF_CartaCorrecaoEletronica::ReenviarEmailClick()
{
    if (ui::MessageBox(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), QStringLiteral("Atenção"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
        return;
    try {
        // True marks a request by the user, which gets a success message; the mailing right after
        // a sending passes false and stays quiet.
        EnviarXMLCCeDestinatario(true);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao reenviar e-mail!\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_CartaCorrecaoEletronica::PreviewClick()
{
    try {
        // The road builds the PDF from the XML of the current row, and the resulting file is then
        // opened.
        AbreArquivo(Roteiro->pdf(Nota, xmlLinha()));
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_CartaCorrecaoEletronica::PrintClick()
{
    // The dialog gets this object both as its list and as its owner; the company is set before the
    // modal call.
    TF_CartaCorrecaoEletronicaImpressao dialogo(this, this);
    dialogo.vEmpresa = Nota.codigo_empresa;
    dialogo.ShowModal();
}

TF_CartaCorrecaoEletronicaComponente::TF_CartaCorrecaoEletronicaComponente(QWidget* owner, std::unique_ptr<RoteiroCCe> roteiro)
    : TF_CartaCorrecaoEletronica(owner, roteiro ? std::move(roteiro) : CriaRoteiroKitCCe())
{
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronicaComponente"));
}

EstadoCCe& TF_CartaCorrecaoEletronicaComponente::Estado()
{
    // A separate static keeps the two roads apart, so a status code of one is not read as the
    // other's.
    static EstadoCCe estado;
    return estado;
}

void InstalaCartasCorrecao(bool instala)
{
    // A null factory takes the registration back.
    if (!instala) {
        InstalaTelasCCe(nullptr);
        return;
    }
    // Each request builds a new screen owned by the caller; servidor true gives the server road
    // and false the kit one.
    InstalaTelasCCe([](bool servidor) -> std::unique_ptr<IImplementsCCe> {
        if (servidor)
            return std::make_unique<TF_CartaCorrecaoEletronica>();
        return std::make_unique<TF_CartaCorrecaoEletronicaComponente>();
    });
}

} // namespace torka::edoc

#include "moc_U_CartaCorrecaoEletronica.cpp"
