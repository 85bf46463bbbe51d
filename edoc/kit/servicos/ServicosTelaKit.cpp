/*
 * Keeps the kit screen in step with its data: the buttons and panels of each tab, the log line of
 * a returned document, the certificate notice, and the previews and mails started from it.
 * Widgets, grids and components belong to the screen and arrive in `t_`; calls that leave the
 * screen go through std::function members, which the constructor fills and a caller may replace.
 * Marked CT-e rows are written under key 1, and the selection query is then reopened to decide the
 * buttons. Scrolling to another load looks up its trip and stores it in variables shared with the
 * screen, from which atualizarBotoesAba reopens the trip list.
 */
#include "edoc/kit/servicos/ServicosTelaKit.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/auxiliares/DocumentoRecebido.h"
#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"
#include "edoc/frame/documentos/ObservacoesNota.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "edoc/server/cte/PaginaViagem.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timer.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTextEdit>

#include <utility>

namespace torka::edoc {

namespace {

// The action buttons, the document buttons last: those stay enabled with ManterDocumentos.
constexpr const char* kBotoesAcao[] = {"btnEnvia",       "btnResolve", "btnCancela",     "btnImprime",
                                       "btnPreview",     "btnReenvia", "btnExporta",     "btnInutiliza",
                                       "btnEncerra",     "btnAtualizaStatus"};
constexpr const char* kBotoesDocumentos[] = {"btnObservacoesRomaneio", "btnDocumentos", "btnTermoCompromisso",
                                             "btnObservacoesCompraGado", "btnComprovante"};

// Besides the emission modes, this decides which query atualizarBotoesAba reopens before it
// touches the buttons: the trip's, the MDF-e's or none.
enum class ModosAba { CTe, NFe, MDFe };

// What a tab shows: the buttons hidden and shown, the print label's caption and left, and
// whose emission modes it lists.
struct RegraAba {
    // Compared with the page's objectName, so renaming the page in the form silently disables its
    // rule.
    const char* aba;
    std::initializer_list<const char*> ocultos, exibidos;
    const char* rotulo;
    int esquerda;
    ModosAba modos;
};

// A button in neither list keeps the visibility the previous tab left. btnComprovante, hidden by
// the trip tab, comes back on the load tab only because that row lists it as shown.
const RegraAba kRegrasAba[] = {
    {"TabSheetViagem",
     {"btnComprovante", "btnTermoCompromisso", "btnEncerra", "BtnCertificados"},
     {"btnDocumentos", "btnPreview", "btnExporta", "btnInutiliza"},
     "DACTE",
     273,
     ModosAba::CTe},
    // The load's notes print as DANFE.
    {"TabSheetRomaneio",
     {"btnEncerra", "BtnCertificados"},
     {"btnComprovante", "btnDocumentos", "btnTermoCompromisso", "btnPreview", "btnExporta", "btnInutiliza"},
     "DANFE",
     273,
     ModosAba::NFe},
    {"TabSheetMDFe",
     {"btnInserirCondutor", "btnComprovante", "btnDocumentos", "btnTermoCompromisso", "btnPreview", "btnInutiliza",
      "BtnCertificados"},
     {"btnEncerra", "btnExporta"},
     "DAMDFE",
     350,
     ModosAba::MDFe},
};

// Open alone would not run the statement again on a query that is already open, so it is closed
// first.
void ReabreKit(db::Query& q)
{
    q.Close();
    q.Open();
}

QString TextoKit(db::Dataset& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

} // namespace

ServicosTelaKit::ServicosTelaKit(TelaServicosKit tela) : t_(std::move(tela))
{
    Q_VerificaFat_NFe_CTe.Name = QStringLiteral("Q_VerificaFat_NFe_CTe");
    // The functions set below capture `this`, so the object must not be copied or moved once
    // built.
    Q_VerificaFat_NFe_CTe.SQL().SetText(QString::fromUtf8(sql::kVerificaFatNFeCTe));
    Q_Observacoes.Name = QStringLiteral("Q_Observacoes");
    vencimentoCertificado = [this](const QString& tipo) {
        if (tipo == QLatin1String("nfe"))
            return t_.spdNFe->VencimentoCertificado();
        if (tipo == QLatin1String("cte"))
            return t_.spdCTe->VencimentoCertificado();
        if (tipo == QLatin1String("mdfe"))
            return t_.spdMDFe->VencimentoCertificado();
        // The type is matched exactly and in lower case; any other text gives an invalid date,
        // which VerificaVencimentoCertificado reports as not found.
        return QDateTime();
    };
    // The MDF-e page's own modes and selection, the NFS-e routines' mail.
    carregarModosMDFe = [this] { t_.carregarModosMDFe(); };
    selecionarMDFe = [this] { return t_.selecionarMDFe(); };
    exportarMDFe = [this](const QString& xml, const QString& pdf) { t_.spdMDFe->ExportarMDFe(xml, QString(), pdf, 1); };
    mesclarPDF = [](const QStringList& pdfs, const QString& nome) { return MesclaPDF(pdfs, nome); };
    abrirArquivo = [](const QString& arquivo) { AbreArquivo(arquivo); };
    enviarEmailNFSe = [this](double id, const QString& nome, const QString& numero, double entidade) {
        t_.enviarEmailNFSe(id, nome, numero, entidade);
    };
    abrirJanelaEPEC = [this] {
        TF_eDocContingenciaEPEC janela(t_.janela);
        janela.ShowModal();
    };
}

QWidget* ServicosTelaKit::botao(const char* nome) const
{
    // Searches the window's descendants by object name and gives null when there is none, hence
    // the test at the callers.
    return t_.janela->findChild<QWidget*>(QString::fromLatin1(nome));
}

// ---- Buttons, result lines, panel ------------------------------------------------------

void ServicosTelaKit::habilitarBotoes(bool Habilitar, bool ManterDocumentos)
{
    for (const char* nome : kBotoesAcao)
        if (QWidget* b = botao(nome))
            b->setEnabled(Habilitar);
    // With (false, true) the action buttons go off and these stay on; with Habilitar true the
    // second flag changes nothing.
    for (const char* nome : kBotoesDocumentos)
        if (QWidget* b = botao(nome))
            b->setEnabled(Habilitar || ManterDocumentos);
}

void ServicosTelaKit::exibirRetornoDocumento(const edoc_kit::TRetornoManager& Retorno, const QString& Texto)
{
    const QString& s = Retorno.situacao;
    const QString& forma = Retorno.descricaoFormaEmissao;
    const QString inicio = Texto + QStringLiteral(": ") + Retorno.numero_documento;
    const QString simples = inicio + QStringLiteral(" : ") + Retorno.descricaoRetorno;
    const QString comCodigo =
        inicio + QStringLiteral(" : Código ") + Retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + Retorno.descricaoRetorno;
    // In these forms of emission a pending document is an expected outcome, so "P" is logged as a
    // success instead of an error.
    const bool contingencia = forma == QLatin1String("FS-DA") || forma == QLatin1String("DPEC") ||
                              forma == QLatin1String("SCAN") || forma == QLatin1String("EPEC");
    // This test has to come before the plain "P" one. "P" under EPEC gives a green line without
    // the code, "P" in normal emission a red one with "Código"; "A" is green, and a situation not
    // named here is black with its code.
    if ((s == QLatin1String("P") && contingencia) || s == QLatin1String("C"))
        t_.exibirLog(simples, Qt::darkGreen);
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        t_.exibirLog(comCodigo, Qt::red);
    else if (s != QLatin1String("A"))
        t_.exibirLog(comCodigo, Qt::black);
    else
        t_.exibirLog(simples, Qt::darkGreen);
}

void ServicosTelaKit::exibirStatusComunicacao(bool Exibir, const QString& Mensagem)
{
    // One switch for two views: the panel with the failure text, or the progress and document
    // groups. Exactly one of them is set visible on each call.
    const TextoFalhaComunicacao f = FormataFalhaComunicacao(Mensagem);
    QTextEdit* memo = t_.u->MemoMensagemFalhaComunicacao;
    QFont fonte = memo->font();
    fonte.setPointSize(f.tamanho);
    fonte.setBold(f.negrito);
    memo->setFont(fonte);
    memo->setPlainText(f.texto);
    // setAlignment acts on the selected paragraphs, so the whole text is selected first; moving
    // the cursor to the start afterwards drops the selection and scrolls back to the top.
    memo->selectAll();
    memo->setAlignment(f.centralizado ? Qt::AlignHCenter : Qt::AlignLeft);
    memo->moveCursor(QTextCursor::Start);
    t_.u->pnlStatusComunicacaoManager->setVisible(Exibir);
    // Showing the panel leaves just the document buttons on. Hiding it enables every listed
    // button, so a caller that wants one off must disable it after this call.
    habilitarBotoes(!Exibir, Exibir);
    t_.u->GroupBoxProgresso->setVisible(!Exibir);
    t_.u->GroupBoxEdoc->setVisible(!Exibir);
}

bool ServicosTelaKit::verificaCertificadoVencido(const QString& Texto)
{
    // More than a query: without an expired certificate it hides the panel, and that enables the
    // buttons again.
    const std::optional<QString> vencido = CertificadoVencido(Texto);
    exibirStatusComunicacao(vencido.has_value(), vencido.value_or(QString()));
    return vencido.has_value();
}

// ---- Certificate, billing date ---------------------------------------------------------

void ServicosTelaKit::VerificaVencimentoCertificado(const QString& tipo)
{
    Ui::TF_eDoc_Nativo& tela = *t_.u;
    tela.lblInfoCertificado->clear();
    try {
        // An unset function is treated like a certificate whose date is unknown.
        const QDateTime vencimento = vencimentoCertificado ? vencimentoCertificado(tipo) : QDateTime();
        if (!vencimento.isValid()) {
            tela.lblInfoCertificado->setText(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        const QString data = vencimento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        tela.lblInfoDataCertificado->setText(data);
        // Clears the red left by an earlier certificate before this one is judged.
        tela.lblInfoDataCertificado->setStyleSheet(QString());
        // The days left are counted from the formatted text, not from the QDateTime, so the format
        // above must remain one that DiasParaVencimento reads. An empty notice means there is
        // nothing to warn about.
        const QString aviso = AvisoVencimentoCertificado(DiasParaVencimento(data), t_.parametros->qtdDiasNotificacao);
        tela.lblInfoCertificado->setText(aviso);
        if (!aviso.isEmpty())
            tela.lblInfoDataCertificado->setStyleSheet(QStringLiteral("color: red;"));
    } catch (const std::exception& e) {
        // The failure ends here in a message, so the caller carries on without the certificate's
        // date.
        ui::MessageDlg(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o parâmetro \"caminho do "
                                      "certificado\"!\r") +
                           QString::fromUtf8(e.what()),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

void ServicosTelaKit::validarDataFaturamento(const QString& DataFaturamento, const QString& DataNota, double CodigoEmpresa)
{
    // Keeps the first ten characters, so "dd/MM/yyyy hh:mm:ss" loses its time before parsing. Text
    // in another layout gives an invalid date, which is passed on as it is.
    const QDate nota = QDate::fromString(DataNota.left(10), QStringLiteral("dd/MM/yyyy"));
    // The qualifier picks the free function; the bare name would find this method.
    const std::optional<QString> recusa =
        edoc::validarDataFaturamento(DataFaturamento, DateTime::fromQDate(nota), static_cast<int>(CodigoEmpresa));
    if (!recusa)
        return;
    ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
    // Raises, so the caller's invoicing stops here and no return value has to be tested.
    Abort();
}

// ---- Tabs ------------------------------------------------------------------------------

void ServicosTelaKit::atualizarBotoesAba()
{
    Ui::TF_eDoc_Nativo& tela = *t_.u;
    QWidget* atual = tela.PageControl1->currentWidget();
    const RegraAba* regra = nullptr;
    for (const RegraAba& r : kRegrasAba)
        if (atual && atual->objectName() == QLatin1String(r.aba))
            regra = &r;
    // Tabs without a rule leave buttons, label and modes exactly as they were.
    if (!regra)
        return;
    bool comDocumentos = true;
    if (regra->modos == ModosAba::CTe) {
        // Zero means that no load with a trip has been found yet; the trip query is then judged as
        // it stands.
        if (*t_.v_sequencial_romaneio_viagem != 0) {
            t_.Q_Viagem->Close();
            // The query's text is swapped by habilitaEdoc_Nfe_Cte, so the parameter is looked for
            // instead of assumed.
            if (db::Param* p = t_.Q_Viagem->Params().FindParam(QStringLiteral("SEQUENCIAL_ROMANEIO")))
                p->SetAsInteger(*t_.v_sequencial_romaneio_viagem);
            t_.Q_Viagem->Open();
        }
        // An empty trip returns before any button changes, while an empty MDF-e list still gets
        // its buttons and label and only skips the modes further down.
        if (!t_.Q_Viagem->Active() || t_.Q_Viagem->IsEmpty())
            return;
    } else if (regra->modos == ModosAba::MDFe) {
        ReabreKit(*t_.Q_MDFe);
        comDocumentos = !t_.Q_MDFe->IsEmpty();
    }
    for (const char* nome : regra->ocultos)
        if (QWidget* b = botao(nome))
            b->setVisible(false);
    for (const char* nome : regra->exibidos)
        if (QWidget* b = botao(nome))
            b->setVisible(true);
    tela.LblDanfeDacte->setText(QString::fromLatin1(regra->rotulo));
    tela.LblDanfeDacte->move(regra->esquerda, tela.LblDanfeDacte->y());
    QWidget* preview = tela.btnPreview;
    preview->move(tela.LblDanfeDacte->x(), preview->y());
    // The print button takes the preview's place when that one is hidden, else sits 5 pixels to
    // its right. On the MDF-e tab both start at 350, so print goes to 350; on the trip tab, with a
    // preview 40 wide, it goes to 273 + 40 + 5 = 318. isHidden is used because isVisible is also
    // false while a parent is not shown.
    tela.btnImprime->move(preview->isHidden() ? preview->x() : preview->x() + preview->width() + 5, tela.btnImprime->y());
    if (!comDocumentos)
        return;
    t_.abrirParametros();
    bool contingencia = false;
    // Each kind has its own component, and any ModoOperacao other than moNormal there shows the
    // contingency reason box at the end.
    switch (regra->modos) {
    case ModosAba::CTe:
        t_.carregarModosCTe();
        contingencia = t_.spdCTe->ModoOperacao != edoc_kit::moNormal;
        break;
    case ModosAba::NFe:
        t_.carregarModosNFe();
        contingencia = t_.spdNFe->ModoOperacao != edoc_kit::moNormal;
        break;
    case ModosAba::MDFe:
        t_.carregarMotivosContingencia(t_.parametros->motivosContingencia);
        if (carregarModosMDFe)
            carregarModosMDFe();
        contingencia = t_.spdMDFe->ModoOperacao != edoc_kit::moNormal;
        break;
    }
    if (tela.comboModo->count() > 0)
        tela.comboModo->setCurrentIndex(0);
    tela.GroupBoxMotivoContingencia->setVisible(contingencia);
}

void ServicosTelaKit::atualizarStatusNFSe()
{
    Ui::TF_eDoc_Nativo& tela = *t_.u;
    // The disabled button doubles as a guard: a call made during the refresh, or after it while
    // the button is still off, does nothing.
    if (!tela.btnAtualizaStatus->isEnabled())
        return;
    try {
        tela.btnAtualizaStatus->setEnabled(false);
        verificaCertificadoVencido(QString());
        // The environment, mode and status labels get fixed values here; none is taken from a
        // reply.
        tela.lblAmbiente->setText(QStringLiteral("Produção"));
        if (tela.comboModo->count() > 0)
            tela.comboModo->setCurrentIndex(0);
        tela.comboModo->setEnabled(false);
        tela.GroupBoxMotivoContingencia->setVisible(false);
        tela.lblSefaz->setText(QStringLiteral("-"));
        tela.lblScan->setText(QStringLiteral("-"));
        t_.TimerAtualizaStatus->SetEnabled(false);
        // The panel's switch enabled the buttons again; this one stays off.
        tela.btnAtualizaStatus->setEnabled(false);
    } catch (const std::exception& e) {
        // Passes any standard exception on as the platform's Exception, keeping its text.
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// ---- Printer, EPEC, keys ---------------------------------------------------------------

void ServicosTelaKit::selecionarImpressoraPadrao()
{
    QComboBox* combo = t_.u->cmbImpressoras;
    // Deselects first, so a stored printer that is no longer listed leaves the box empty instead
    // of showing another one.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == *t_.FNomeImpressora)
            combo->setCurrentIndex(i);
}

void ServicosTelaKit::gravarImpressoraPadrao()
{
    *t_.FNomeImpressora = t_.u->cmbImpressoras->currentText();
    // The shared name is already changed at this point: if the folder cannot be had and this
    // raises, the choice holds for the session but is not stored. The entry goes to Printer in
    // section NFe, and QSettings writes it out when destroyed on return.
    QSettings edoc(GetNomeDiretorioTemp() + QStringLiteral("eDOC.ini"), QSettings::IniFormat);
    edoc.setValue(QStringLiteral("NFe/Printer"), *t_.FNomeImpressora);
}

void ServicosTelaKit::btnContingenciaClick()
{
    // Compared in upper case, so "Normal" passes too. The EPEC window opens only from normal
    // emission.
    if (t_.formaEmissaoNFe().descricao.toUpper() != QLatin1String("NORMAL")) {
        ui::MessageDlg(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (abrirJanelaEPEC)
        abrirJanelaEPEC();
}

void ServicosTelaKit::CopiarChaveAcesso1Click()
{
    const QString chave = ChaveAcessoParaCopiar(*t_.Q_NFe, *t_.Q_NotasDestinadas);
    // Without a key the clipboard keeps what the user had in it.
    if (!chave.isEmpty())
        QGuiApplication::clipboard()->setText(chave);
}

// ---- MDF-e preview, NFS-e mails --------------------------------------------------------

namespace {

// The buttons off while an action runs, on again when it ends, also after a failure.
struct BotoesDuranteAcao {
    ServicosTelaKit& s;
    explicit BotoesDuranteAcao(ServicosTelaKit& servicos) : s(servicos) { s.habilitarBotoes(false, false); }
    // Enables everything without restoring the earlier state: a button that was off before the
    // action is on after it.
    ~BotoesDuranteAcao() { s.habilitarBotoes(true, false); }
};

// A file name made of an access key: its digits only, so a stored key never names another
// folder.
QString DigitosChave(const QString& chave)
{
    // "35/24-7" becomes "35247", and a key without digits becomes empty, which previewMDFe tests
    // before looking for the XML file.
    QString digitos;
    for (QChar c : chave)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

} // namespace

void ServicosTelaKit::previewMDFe()
{
    // Lives until the method returns or raises, so the Abort below also turns the buttons on
    // again.
    const BotoesDuranteAcao botoes(*this);
    db::Query* selecao = selecionarMDFe ? selecionarMDFe() : nullptr;
    if (!selecao || !selecao->Active() || selecao->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    QStringList recusados, pdfs;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString situacao = TextoKit(*selecao, "SITUACAO_MDFE");
        // Refused only when both hold: a situation other than E, A or C, and emission form 1. So
        // "P" with form 1 goes to the refused list, while "P" with form 2 is exported like an
        // authorised one.
        if (situacao != QLatin1String("E") && situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao->FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1) {
            recusados << TextoKit(*selecao, "NUMERO_MDFE");
            continue;
        }
        const QString chave = DigitosChave(TextoKit(*selecao, "CHAVE_ACESSO"));
        const QString pdf = GetNomeDiretorioTemp() + chave + QStringLiteral(".pdf");
        QString xml = TextoKit(*selecao, "ARQUIVO_MDFE");
        // A row without its XML takes it from the component's folder, from the file named by the
        // key's digits. The text is also written to the MDFE row, so later previews can find it
        // there. A blank key is left out, as it would look for "-mdfe.xml".
        if (xml.trimmed().isEmpty() && !chave.isEmpty() && !t_.spdMDFe->DiretorioXmlDestinatario.isEmpty()) {
            QFile arquivo(QDir(t_.spdMDFe->DiretorioXmlDestinatario).filePath(chave + QStringLiteral("-mdfe.xml")));
            if (arquivo.open(QIODevice::ReadOnly)) {
                xml = QString::fromUtf8(arquivo.readAll());
                db::Query grava;
                grava.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID_MDFE"));
                grava.ParamByName(QStringLiteral("XML")).SetAsString(xml);
                grava.ParamByName(QStringLiteral("ID_MDFE")).SetAsFloat(selecao->FieldByName(QStringLiteral("ID_MDFE")).AsFloat());
                grava.ExecSQL();
            }
        }
        exportarMDFe(xml, pdf);
        pdfs << pdf;
    }
    const QString aviso = QStringLiteral("Os Documentos ") + recusados.join(QStringLiteral(", ")) +
                          QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    // The selection was not empty, so no PDF means that every row was refused and the notice has
    // numbers to list.
    if (pdfs.isEmpty()) {
        ui::MessageDlg(aviso, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (!recusados.isEmpty())
        ui::MessageDlg(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), ui::MsgDlgType::Warning,
                       ui::mbOK);
    // The time down to the second keeps one preview's merged file apart from the next one's.
    const QString nome = QStringLiteral("MDFe") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) +
                         QStringLiteral(".pdf");
    // The single PDFs are merged so that the user gets one document to open, however many were
    // selected.
    abrirArquivo(mesclarPDF(pdfs, nome));
}

void ServicosTelaKit::gerenciaEnvioemailsNFSe(db::Dataset& query)
{
    const BotoesDuranteAcao botoes(*this);
    // One mail per row, in the query's order. An exception ends the loop with the later rows
    // unsent, and the buttons still come back on.
    for (query.First(); !query.Eof(); query.Next())
        if (enviarEmailNFSe)
            enviarEmailNFSe(query.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat(), TextoKit(query, "nome_dest"),
                            TextoKit(query, "numero_documento"), query.FieldByName(QStringLiteral("id_entidade_dest")).AsFloat());
}

// ---- CT-e grids ------------------------------------------------------------------------

// The marked rows of a grid under key 1 (the key is not cleared here); the grid stays on
// its row.
void ServicosTelaKit::insereMarcados(db::Dataset& grade)
{
    if (!grade.Active())
        return;
    // The loop leaves the cursor at the end, so the row number is kept to put the user back on the
    // same line; it is restored only when there was a current row.
    const int linha = grade.RecNo();
    for (grade.First(); !grade.Eof(); grade.Next())
        if (TextoKit(grade, "SEL") == QLatin1String("1"))
            InsereClausulaIn(1, Variant(grade.FieldByName(QStringLiteral("ID_CTE")).AsFloat()));
    if (linha > 0)
        grade.SetRecNo(linha);
}

void ServicosTelaKit::selecionarCTeAvulso()
{
    // Adds to whatever key 1 already holds, so a caller wanting only these rows must clear the key
    // first.
    insereMarcados(*t_.Q_Cte);
}

void ServicosTelaKit::selecionarCTeViagem()
{
    insereMarcados(*t_.Q_Viagem);
}

void ServicosTelaKit::cxGridDBTViagemSelPropertiesEditValueChanged()
{
    selecaoCTeAlterada(*t_.Q_Viagem);
}

void ServicosTelaKit::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged()
{
    selecaoCTeAlterada(*t_.Q_Cte);
}

void ServicosTelaKit::selecaoCTeAlterada(db::Dataset& grade)
{
    // The order matters: key 1 is emptied, refilled from the grid's marks and only then read by
    // the selection query. Without the clearing, unmarked rows would remain selected.
    LimpaClausulaIn(1);
    insereMarcados(grade);
    ReabreKit(*t_.Q_CTeSelecionado);
    // The last selected row speaks for the whole selection: its ESPECIE chooses the buttons and
    // its id is the one tested at the end. With nothing marked the kind is empty and all the
    // listed buttons go off.
    t_.Q_CTeSelecionado->Last();
    const QString especie = t_.Q_CTeSelecionado->IsEmpty() ? QString() : TextoKit(*t_.Q_CTeSelecionado, "ESPECIE");
    if (especie == QLatin1String("CTe")) {
        habilitarBotoes(true, true);
    } else if (especie == QLatin1String("CT")) {
        // A CT-e issued outside the e-document flow: only its print.
        t_.u->btnImprime->setEnabled(true);
        t_.u->btnPreview->setEnabled(true);
        for (const char* nome : {"btnEnvia", "btnResolve", "btnCancela", "btnEncerra", "btnReenvia", "btnExporta", "btnInutiliza",
                                 "btnDocumentos", "BtnCertificados"})
            if (QWidget* b = botao(nome))
                b->setEnabled(false);
        t_.u->btnTermoCompromisso->setVisible(false);
    } else {
        habilitarBotoes(false, false);
    }
    // Comes after the branches because two of them turn btnCancela off; a document issued outside
    // the system gets it back, whatever its kind.
    if (!t_.Q_CTeSelecionado->IsEmpty() &&
        documentoEmitidoForaSistema(t_.Q_CTeSelecionado->FieldByName(QStringLiteral("ID_CTE")).AsFloat()) == 1)
        t_.u->btnCancela->setEnabled(true);
}

// ---- Loads and trips -------------------------------------------------------------------

namespace {

void Formata(db::Dataset& q, std::initializer_list<const char*> campos, const char* formato)
{
    // A field the query does not return is skipped, which lets Q_CteAfterOpen name both spellings
    // of the service total and format the one that exists.
    for (const char* campo : campos)
        if (db::Field* f = q.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QString::fromLatin1(formato));
}

} // namespace

void ServicosTelaKit::Q_RomaneioAfterOpen()
{
    // Amounts show two decimals and weights three, both with thousands separators: 1234.5 has its
    // decimals filled to 50 as an amount and to 500 as a weight.
    Formata(*t_.Q_Romaneio, {"VALOR_TOTAL"}, "#,0.00");
    Formata(*t_.Q_Romaneio, {"PESO_BRUTO"}, "#,0.000");
}

void ServicosTelaKit::Q_CteAfterOpen()
{
    Formata(*t_.Q_Cte, {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"}, "#,0.00");
}

void ServicosTelaKit::Q_RomaneioAfterScroll()
{
    if (!t_.Q_Romaneio->Active() || t_.Q_Romaneio->IsEmpty())
        return;
    const int romaneio = t_.Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsInteger();
    // Scroll events repeat for the same load, for instance when the list is reopened, and the
    // lookups below run only when the load changes.
    if (romaneio == v_sequencial_romaneio_selecionado)
        return;
    // Stored before the lookups, so a failure in them is not repeated by the next scroll event on
    // the same load.
    v_sequencial_romaneio_selecionado = romaneio;
    verificarViagemRomaneio(romaneio);
    if (procurarMDFeSemViagem)
        procurarMDFeSemViagem(romaneio);
}

void ServicosTelaKit::verificarViagemRomaneio(int SequencialRomaneio)
{
    Q_VerificaFat_NFe_CTe.Close();
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(SequencialRomaneio);
    Q_VerificaFat_NFe_CTe.Open();
    // A load without a row here leaves the shared trip variables and the trip tab as they were.
    if (Q_VerificaFat_NFe_CTe.IsEmpty())
        return;
    *t_.v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger();
    *t_.v_sequencial_romaneio_viagem = SequencialRomaneio;
    habilitaEdoc_Nfe_Cte(SequencialRomaneio);
}

void ServicosTelaKit::habilitaEdoc_Nfe_Cte(int sequencial_romaneio)
{
    db::Query& viagem = *t_.Q_Viagem;
    viagem.Close();
    // The parameters come from the statement's text, so it is set before the value is given. From
    // here on the query lists the trip of this load.
    viagem.SQL().SetText(QString::fromUtf8(sql::kViagemCteNfe));
    viagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(sequencial_romaneio);
    viagem.Open();
    // This only reveals the trip tab; an empty trip does not hide one already shown.
    if (!viagem.IsEmpty()) {
        ui::PageControl* pc = t_.u->PageControl1;
        pc->setTabVisible(pc->indexOf(t_.u->TabSheetViagem), true);
    }
}

// ---- Observations ----------------------------------------------------------------------

void ServicosTelaKit::observacoes()
{
    db::Query* selecao = t_.selecionarNFe();
    // The null test comes first, so the check is never given a missing selection; Abort raises,
    // which is what makes the dereference below valid.
    if (!selecao || !verificaSelecaoObservacoes(*selecao, t_.avisoSelecao()))
        Abort();
    ObservacoesDaNota(t_.janela, t_.gerenciador, *selecao, Q_Observacoes);
}

bool ServicosTelaKit::verificaSelecaoObservacoesCTe(db::Dataset& Selecao)
{
    // The qualifier reaches the free function; without it the method would call itself.
    return edoc::verificaSelecaoObservacoesCTe(Selecao);
}

// The editor is told the CT-e's own state (the first selected CT-e's).
void ServicosTelaKit::btnObservacoesViagemClick()
{
    db::Query* selecao = t_.selecionarCTe();
    if (!selecao || !verificaSelecaoObservacoesCTe(*selecao))
        Abort();
    // Opens the shared query on this CT-e's observations, so it has to run before the editor
    // receives that query.
    abrirObservacoesCTe(Q_Observacoes, selecao->FieldByName(QStringLiteral("ID_CTE")).AsFloat());
    AbreEditorObservacoes(t_.janela, t_.gerenciador, TextoKit(*selecao, "SITUACAO"), Q_Observacoes);
}

} // namespace torka::edoc
