/*
 * Prints the correction letter of the list's current note, either through the server routine of
 * the list or as a PDF file sent from the workstation. Showing the screen reads the messenger code
 * and the preferences, which decide whether the server box is ticked; ticking it fills the printer
 * list. The print button then reads only the state of those controls. The caller must set vEmpresa
 * before showing, and the list passed in must outlive the screen.
 */
#include "edoc/frame/auxiliares/U_CartaCorrecaoEletronicaImpressao.h"

#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/frame/auxiliares/RoteiroServidorCCe.h"
#include "edoc/frame/auxiliares/ListaCCe.h"
#include "edoc/server/SelecaoEdoc.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_CartaCorrecaoEletronicaImpressao.h"

#include <QCheckBox>
#include <QComboBox>

namespace torka::edoc {

TF_CartaCorrecaoEletronicaImpressao::TF_CartaCorrecaoEletronicaImpressao(ListaCCe* lista, QWidget* owner)
    : TF_Single_Form5(owner), lista_(lista), tela(std::make_unique<Ui::TF_CartaCorrecaoEletronicaImpressao>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronicaImpressao"));
    SetCaption(QStringLiteral("Carta de Correção Eletrônica - Impressão"));
    B_Print = ToolBar1->AddButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir CCe"), 65);
    GroupBox1 = tela->GroupBox1;
    CheckUtilizaImpressaoEdoc = tela->CheckUtilizaImpressaoEdoc;
    ComboBoxImpressoras = tela->ComboBoxImpressoras;
    B_Print->OnClick = [this](QObject*) { B_PrintClick(); };
    ui::ConnectHandler(CheckUtilizaImpressaoEdoc, &QCheckBox::toggled, this, [this] { CheckUtilizaImpressaoEdocClick(); });
    auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        if (mostra)
            mostra(s);
        FormShowImpressao();
    };
}

TF_CartaCorrecaoEletronicaImpressao::~TF_CartaCorrecaoEletronicaImpressao() = default;

void TF_CartaCorrecaoEletronicaImpressao::FormShowImpressao()
{
    // Nothing else here sets mensageiro_; with any code but "M" the group is disabled with its
    // tick untouched, which is why B_PrintClick tests isEnabled as well as isChecked.
    CarregaConfiguracaoEdoc(vEmpresa, mensageiro_);
    if (mensageiro_ != QLatin1String("M")) {
        GroupBox1->setEnabled(false);
        return;
    }
    db::Query& p = lista_->PreferenciasCCe();
    const bool usa = p.Active() && !p.IsEmpty() && p.FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC")).AsInteger() != 0;
    // toggled fires only on a change: a box already ticked from an earlier show would stay silent
    // at setChecked(true), so the printer list is refilled by hand.
    if (usa && CheckUtilizaImpressaoEdoc->isChecked())
        CheckUtilizaImpressaoEdocClick();
    CheckUtilizaImpressaoEdoc->setChecked(usa);
    if (!usa)
        ComboBoxImpressoras->setVisible(false);
}

void TF_CartaCorrecaoEletronicaImpressao::CheckUtilizaImpressaoEdocClick()
{
    // Cleared first, so ticking again does not double the entries.
    ComboBoxImpressoras->clear();
    if (!CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->setVisible(false);
        return;
    }
    ComboBoxImpressoras->setVisible(true);
    const db::Query& par = lista_->ParametrosCCe();
    const QString lista = par.Active() && !par.IsEmpty() ? par.FieldByName(QStringLiteral("IMPRESSORAS_EDOC")).AsString() : QString();
    ComboBoxImpressoras->addItems(ImpressorasEdoc(lista));
    const db::Query& pref = lista_->PreferenciasCCe();
    const QString preferida =
        pref.Active() && !pref.IsEmpty() ? pref.FieldByName(QStringLiteral("IMPRESSORA")).AsString().trimmed() : QString();
    // findText gives -1 when the preferred printer is not in the list; the first entry is then
    // proposed.
    const int i = ComboBoxImpressoras->findText(preferida);
    ComboBoxImpressoras->setCurrentIndex(i >= 0 ? i : 0);
}

QString TF_CartaCorrecaoEletronicaImpressao::ImpressoraEscolhida() const
{
    // Every printer of the list is a printer: the first one's name is sent too.
    return CheckUtilizaImpressaoEdoc->isChecked() ? ComboBoxImpressoras->currentText() : QString();
}

void TF_CartaCorrecaoEletronicaImpressao::B_PrintClick()
{
    try {
        if (CheckUtilizaImpressaoEdoc->isChecked() && GroupBox1->isEnabled()) {
            lista_->RoteiroDaLista().imprimeNoServidor(lista_->NotaDaLista(), ImpressoraEscolhida());
        } else {
            const NotaCCe& nota = lista_->NotaDaLista();
            // The workstation path builds the PDF from the XML of the note's latest letter.
            // Imprime, when set, replaces ImprimeArquivo; a false from either becomes an
            // exception, so the success message is reached only when nothing failed.
            const QString arquivo = lista_->RoteiroDaLista().pdf(nota, XmlUltimaCCe(nota.id_nota_fiscal));
            if (!(Imprime ? Imprime(arquivo) : ImprimeArquivo(arquivo)))
                throw Exception(QStringLiteral("Não foi possível imprimir ") + arquivo);
        }
        ui::MessageDlg(QStringLiteral("Documento impresso na impressora padrão!"), ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

} // namespace torka::edoc

#include "moc_U_CartaCorrecaoEletronicaImpressao.cpp"
