/*
 * Runs the dialog that views or prints the documents of the selected CT-e. Showing it loads the
 * document rows and turns on a checkbox for each kind found; a click on either button then works
 * from those same rows, so FormShow must come before a click. Contracts and declarations are
 * handled here row by row, as a report or as office files generated in a temporary folder. The
 * freight letter and the fuelling go to the manager passed to the constructor.
 */
#include "edoc/frame/documentos/U_eDocImpressaoDocumentos.h"

#include "ui_U_eDocImpressaoDocumentos.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

namespace torka::edoc {

namespace {

const QString Advertencia = QStringLiteral(".:: Advertência ::.");
const QString Aviso = QStringLiteral(".:: Aviso ::.");
constexpr int kChaveCTeDocumento = 17;

} // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget* owner, IImpressoesViagemCTe* gerenciador)
    : TF_Print_Form5(owner), tela(std::make_unique<Ui::TF_eDocImpressaoDocumentos>()), gerenciador_(gerenciador)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDocImpressaoDocumentos"));
    SetCaption(QStringLiteral("Impressão de Documentos"));
    chkContrato = tela->chkContrato;
    chkDeclaracao = tela->chkDeclaracao;
    chkCartaFrete = tela->chkCartaFrete;
    chkAbastecimento = tela->chkAbastecimento;
    // Both outputs are public members set to these defaults, so a caller can replace them after
    // construction and before a click.
    abreDocumento = [](const QString& arquivo) { AbreArquivo(arquivo); };
    saidaRelatorio = [this](report::Report& relatorio, bool imprimir) {
        if (!imprimir) {
            Preview(B_Visualiza, relatorio);
            return;
        }
        report::PrintRequest pedido;
        pedido.Device = report::OutputDevice::Printer;
        pedido.ShowPrintDialog = false;
        relatorio.Print(pedido);
    };
    B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    OnShow = [this](QObject*) { FormShow(); };
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos()
{
    // Documents handed to the desktop stay for the programs that opened them; printed ones go.
    if (!DiretorioTemp.isEmpty() && !documentosAbertos_)
        QDir(DiretorioTemp).removeRecursively();
}

void TF_eDocImpressaoDocumentos::FormShow()
{
    TF_Print_Form5::FormShow();
    documentos_ = DocumentosDosCTe();
    // All four boxes are reset first, so a second showing keeps no tick for a kind the new rows
    // lack.
    for (QCheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    for (const DocumentoCTe& d : documentos_) {
        // Several rows of one kind set the same box again, and a row of another kind leaves the
        // boxes alone: rows CO, CO and AB turn on only chkContrato and chkAbastecimento.
        QCheckBox* caixa = d.tipo == QLatin1String("CO")   ? chkContrato
                           : d.tipo == QLatin1String("DE") ? chkDeclaracao
                           : d.tipo == QLatin1String("CA") ? chkCartaFrete
                           : d.tipo == QLatin1String("AB") ? chkAbastecimento
                                                           : nullptr;
        if (caixa) {
            caixa->setEnabled(true);
            caixa->setChecked(true);
        }
    }
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(QObject* Sender)
{
    const bool imprimir = Sender == B_Imprime;
    // A disabled box counts as unmarked even if it is checked.
    const auto marcado = [](QCheckBox* c) { return c->isEnabled() && c->isChecked(); };
    if (!marcado(chkContrato) && !marcado(chkDeclaracao) && !marcado(chkCartaFrete) && !marcado(chkAbastecimento)) {
        ui::MessageDlg(QStringLiteral("É Necessário Informar um Tipo de Documento!"), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    // The check covers the rows of all kinds, marked or not, and runs before any output, so one
    // refusal stops the whole click.
    if (const std::optional<QString> recusa = CTeNaoAutorizado(documentos_)) {
        ui::MessageDlg(*recusa, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (marcado(chkContrato) || marcado(chkDeclaracao)) {
        cont = 0;
        for (const DocumentoCTe& linha : documentos_) {
            if (!((linha.tipo == QLatin1String("CO") && marcado(chkContrato)) ||
                  (linha.tipo == QLatin1String("DE") && marcado(chkDeclaracao))))
                continue;
            documentoDoModelo(linha, imprimir);
        }
    }
    // Without a manager these two kinds are skipped.
    if (gerenciador_ && marcado(chkCartaFrete))
        gerenciador_->imprimeCartaFrete(imprimir);
    if (gerenciador_ && marcado(chkAbastecimento))
        gerenciador_->previewAbastecimentoViagem(imprimir);
    ui::MessageBox(QStringLiteral("Processo Concluído!"), Aviso, ui::MB_ICONINFORMATION);
}

// Handles one row to its end. An Exception raised on the way is caught here, so the loop in
// B_VisualizaClick goes on to the next row.
void TF_eDocImpressaoDocumentos::documentoDoModelo(const DocumentoCTe& linha, bool imprimir)
{
    std::optional<ModeloDocumento> modelo;
    try {
        // The key is emptied first so that the template's statements see this row's CT-e alone,
        // not the one of the row before.
        LimpaClausulaIn(kChaveCTeDocumento);
        InsereClausulaIn(kChaveCTeDocumento, Variant(static_cast<int>(linha.idCte)));
        // Counted before the template is read, so a row whose template cannot be read still
        // counts.
        ++cont;
        // The template by its id: its layout or file and its statements.
        modelo = LeModelo(linha.idModelo);
    } catch (const Exception&) {
    }
    // Empty both when the lookup raised and when it returned nothing.
    if (!modelo) {
        ui::MessageDlg(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    try {
        if (modelo->relatorio()) {
            RelatorioCTe r = MontaRelatorioCTe(*modelo);
            saidaRelatorio(*r.relatorio, imprimir);
            return;
        }
        if (FormatoDoModelo(modelo->modelo) == QLatin1String("NENHUM"))
            throw Exception(QStringLiteral("O modelo \"%1\" não é um documento DOCX ou ODT e não pode ser preenchido. "
                                           "Salve-o nesses formatos e cadastre-o novamente.")
                                .arg(modelo->descricao));
        // Only printing needs the office printer; viewing leaves the file to abreDocumento.
        if (imprimir && !impressora.disponivel()) {
            ui::MessageDlg(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a "
                                          "instalação do Microsoft Office ou OpenOffice"),
                           ui::MsgDlgType::Error, ui::mbOK);
            return;
        }
        // The folder is made for the first document that needs one and reused until the dialog is
        // destroyed.
        if (DiretorioTemp.isEmpty()) {
            QTemporaryDir pasta(QDir(PastaTemporaria()).filePath(QStringLiteral("torka-documentos-cte-XXXXXX")));
            if (!pasta.isValid())
                throw Exception(QStringLiteral("Não foi possível criar a pasta temporária dos documentos."));
            // QTemporaryDir would delete the folder at the end of this block; from here on the
            // dialog's destructor decides.
            pasta.setAutoRemove(false);
            DiretorioTemp = pasta.path();
        }
        const QStringList arquivos = GeraDocumentosCTe(*modelo, linha.idCte, DiretorioTemp);
        if (!imprimir) {
            // Once true it stays true, so files printed later into the same folder are kept as
            // well.
            documentosAbertos_ = documentosAbertos_ || !arquivos.isEmpty();
            for (const QString& a : arquivos)
                abreDocumento(a);
            return;
        }
        // No print dialog: the default printer, one copy; a document that fails is skipped.
        for (const QString& a : arquivos) {
            try {
                impressora.imprime(a, QString(), 1);
                EsperaSpooler(impressora, QString());
            } catch (const Exception&) {
            }
        }
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ui::MessageBox(e.Message(), Advertencia, ui::MB_ICONWARNING);
    }
}

} // namespace torka::edoc

#include "moc_U_eDocImpressaoDocumentos.cpp"
