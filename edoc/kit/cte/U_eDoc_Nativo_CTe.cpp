// TF_eDoc_Nativo: the "Envia" and "Resolve" of the page shown, and the CT-e through the kit (the
// CT-e and trip pages): their opening, the send of the selected CT-e in the grid's display
// order, resolve, the service status, the mode of the CT-e component and the reselection after
// a failure. The road itself is kit::EnvioCTeKit.
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"

#include "core/U_TORKA.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTextEdit>

namespace torka::edoc {

void TF_eDoc_Nativo::preparaCTe()
{
    componenteCTe = kit::ComponenteDoKit(spdCTe);
    const auto semConexao = [this](const char* passo) {
        return [this, passo] {
            exibirLog(QStringLiteral("%1 pelo componente ainda não está conectado nesta versão.").arg(QString::fromUtf8(passo)),
                      Qt::black);
        };
    };
    ganchos.enviarNFe = semConexao("O envio de NF-e");
    ganchos.resolverNFe = semConexao("O resolve de NF-e");
    ganchos.enviarMDFe = semConexao("O envio de MDF-e");
    ganchos.resolverMDFe = semConexao("O resolve de MDF-e");
    ganchos.enviarNFSe = semConexao("O envio de NFS-e");
    ganchos.resolverNFSe = semConexao("O resolve de NFS-e");
    ganchos.seguroCTe = [aviso = semConexao("A averbação do seguro dos CT-e")](db::Dataset&) { aviso(); };
    ganchos.emailsTomadoresCTe = [aviso = semConexao("O e-mail dos CT-e aos tomadores")](db::Dataset&) { aviso(); };
    ganchos.habilitaEdocViagem = [aviso = semConexao("A liberação dos documentos da viagem")](int) { aviso(); };
}

// What gerenciarCTe and gerenciarViagem share once their list has CT-e: the buttons of the CT-e
// pages, the company's parameters, reasons, modes and status, the contingency box and the
// component's environment.
void TF_eDoc_Nativo::preparaPaginaCTe()
{
    tela->btnExportaRomaneioExcel->setVisible(false);
    tela->BtnCertificados->setVisible(false);
    tela->btnTermoCompromisso->setVisible(false);
    tela->btnComprovante->setVisible(false);
    tela->Panel4->setVisible(true);
    tela->btnDocumentos->setVisible(true);
    tela->LblDanfeDacte->setText(QStringLiteral("DACTE"));
    abrirParametros();
    servicosTela->VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregarMotivosContingencia(parametros.motivosContingencia);
    carregarModosCTe();
    tela->comboModo->setCurrentIndex(0);
    consultarStatusServicoCTe();
    tela->GroupBoxMotivoContingencia->setVisible(spdCTe.ModoOperacao != edoc_kit::moNormal);
    tela->lblAmbiente->setText(spdCTe.Ambiente == edoc_kit::akProducao ? QStringLiteral("Produção")
                                                                       : QStringLiteral("Homologação"));
}

void TF_eDoc_Nativo::enviarFacade()
{
    if (abaMDFeAtiva())
        ganchos.enviarMDFe();
    else if (abaCTeAtiva())
        enviarCTe(*selecionarCTe());
    else if (visivel(tela->TabSheetNFSe) && paginaAtiva() == tela->TabSheetNFSe)
        ganchos.enviarNFSe();
    else
        ganchos.enviarNFe();
}

void TF_eDoc_Nativo::resolverFacade()
{
    if (abaMDFeAtiva())
        ganchos.resolverMDFe();
    else if (abaCTeAtiva())
        resolverLoteCTe(*selecionarCTe());
    else if (visivel(tela->TabSheetNFSe) && paginaAtiva() == tela->TabSheetNFSe)
        ganchos.resolverNFSe();
    else
        ganchos.resolverNFe();
}

bool TF_eDoc_Nativo::verificaSelecaoEnvioCTe(const QString& Operacao)
{
    if (!Q_CTeSelecionado.Active())
        Q_CTeSelecionado.Open();
    TFormaEmissao modo = formaEmissaoCTe();
    modo.MotivoContingencia = lerMotivoContingencia();
    // A load reached on the screen whose notes travel under CT-e: those CT-e wait for their notes'
    // authorisation.
    const bool cargaComCTe = servicosTela && servicosTela->Q_VerificaFat_NFe_CTe.Active()
                             && !servicosTela->Q_VerificaFat_NFe_CTe.IsEmpty();
    return kit::verificaSelecaoEnvioCTe(Q_CTeSelecionado, Operacao, modo, cargaComCTe, avisoSelecao());
}

namespace {

std::unique_ptr<kit::EnvioCTeKit> EnvioDaTela(TF_eDoc_Nativo& t)
{
    auto envio = std::make_unique<kit::EnvioCTeKit>(t.componenteCTe, [&t](const QString& texto, const QColor& cor) {
        t.exibirLog(texto, cor);
    });
    envio->formaEmissao = [&t] {
        TFormaEmissao f = t.formaEmissaoCTe();
        f.MotivoContingencia = t.lerMotivoContingencia();
        return f;
    };
    return envio;
}

} // namespace

void TF_eDoc_Nativo::enviarCTe(db::Dataset& Selecao)
{
    if (!verificaSelecaoEnvioCTe(QStringLiteral("E")))
        return;
    try {
        tela->RichProgresso->clear();
        EnvioDaTela(*this)->enviarLoteCTe(Selecao, ordemGradeCTe());
        // After every send run, the takers of the authorised CT-e of the selection.
        ganchos.emailsTomadoresCTe(*selecionarCTe());
        exibirLog(QString(), Qt::black);
        ganchos.seguroCTe(Selecao);
    } catch (const Exception& e) {
        atualizarSelecaoCTe(Selecao);
        exibirLog(e.Message(), Qt::red);
    }
}

void TF_eDoc_Nativo::resolverLoteCTe(db::Dataset& Selecao)
{
    tela->RichProgresso->clear();
    try {
        if (formaEmissaoCTe().codigo != 1) {
            ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                           ui::MsgDlgType::Warning, ui::mbOK);
            return;
        }
        if (!verificaSelecaoEnvioCTe(QStringLiteral("R")))
            return;
        EnvioDaTela(*this)->resolverLoteCTe(Selecao, avisoSelecao());
        ganchos.seguroCTe(Selecao);
    } catch (const Exception& e) {
        atualizarSelecaoCTe(Selecao);
        exibirLog(e.Message(), Qt::red);
    }
}

void TF_eDoc_Nativo::atualizarSelecaoCTe(db::Dataset& Selecao)
{
    try {
        db::Query* lista = queryDocumentoAtual();
        if (!lista)
            return;
        lista->Close();
        lista->Open();
        for (Selecao.First(); !Selecao.Eof(); Selecao.Next()) {
            const double id = Selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
            for (lista->First(); !lista->Eof(); lista->Next())
                if (lista->FieldByName(QStringLiteral("ID_CTE")).AsFloat() == id) {
                    lista->Edit();
                    lista->FieldByName(QStringLiteral("SEL")).SetAsInteger(1);
                    lista->Post();
                    break;
                }
        }
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::black);
    }
}

void TF_eDoc_Nativo::atualizarStatusCTe()
{
    if (!tela->btnAtualizaStatus->isEnabled())
        return;
    try {
        tela->btnAtualizaStatus->setEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
        consultarStatusServicoCTe();
        const QDateTime vencimento = spdCTe.VencimentoCertificado();
        if (vencimento.isValid() && dataServidor() <= vencimento)
            TimerAtualizaStatus.SetEnabled(true);
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

// The reason box shows in every contingency mode, FS-DA included, since its send asks for it.
void TF_eDoc_Nativo::alterarModoCTe(const QString& Modo)
{
    try {
        if (const std::optional<edoc_kit::TModoOperacao> modo = kit::ModoOperacaoCTe(Modo)) {
            spdCTe.ModoOperacao = *modo;
            if (*modo == edoc_kit::moNormal)
                tela->ComboBoxMotivoContingencia->setCurrentIndex(-1);
        }
        tela->GroupBoxMotivoContingencia->setVisible(spdCTe.ModoOperacao != edoc_kit::moNormal);
        ui::MessageDlg(AvisoModoKit(spdCTe.ModoOperacao, Modo), ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

QStringList TF_eDoc_Nativo::ordemGradeCTe() const
{
    const ui::DBGrid* grade = visivel(tela->TabSheetViagem) && paginaAtiva() == tela->TabSheetViagem ? tela->cxGridDBTViagem
                                                                                                       : tela->cxGridDBTCTeAvulso;
    QStringList numeros;
    const QAbstractItemModel* m = grade->model();
    int coluna = -1;
    for (int c = 0; c < grade->ColumnCount() && coluna < 0; ++c)
        if (const_cast<ui::DBGrid*>(grade)->Column(c).FieldName.compare(QLatin1String("NUMERO_DOCUMENTO"), Qt::CaseInsensitive) == 0)
            coluna = c;
    if (!m || coluna < 0)
        return numeros;
    for (int visual = 0; visual < m->rowCount(); ++visual) {
        const int linha = grade->verticalHeader()->logicalIndex(visual);
        if (!grade->isRowHidden(linha))
            numeros << m->index(linha, coluna).data(Qt::DisplayRole).toString().trimmed();
    }
    return numeros;
}

} // namespace torka::edoc
