#include "edoc/frame/auxiliares/ExportacaoManager.h"

#include "edoc/frame/auxiliares/ImpressaoManager.h"
#include "edoc/frame/auxiliares/RotinasManager.h"
#include "edoc/frame/auxiliares/SelecaoDocumentos.h"
#include "edoc/frame/conferencia/ConferenciaCTe.h"
#include "edoc/frame/conferencia/ConferenciaNFe.h"
#include "edoc/frame/conferencia/SaidaConferencia.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "edoc/server/cte/ArquivosCTe.h"
#include "edoc/server/faturamento/EmailsFaturamento.h"
#include "edoc/server/mdfe/ArquivosMDFe.h"
#include "edoc/server/mdfe/OperacoesMDFe.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>

namespace torka::edoc {

namespace {

void Aviso(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

bool Confirma(const QString& pergunta)
{
    return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
}

TipoAba Tipo(TF_eDoc& t)
{
    if (t.abaMDFeAtiva())
        return TipoAba::MDFe;
    if (t.abaCTeAtiva())
        return TipoAba::CTe;
    return t.abaNFSeAtiva() ? TipoAba::NFSe : TipoAba::NFe;
}

bool NFSeVisivel(TF_eDoc& t)
{
    const auto* paginas = t.findChild<ui::PageControl*>(QStringLiteral("PageControl1"));
    const auto* nfse = t.findChild<QWidget*>(QStringLiteral("TabSheetNFSe"));
    return paginas && nfse && paginas->isTabVisible(paginas->indexOf(const_cast<QWidget*>(nfse)));
}

void LimpaLog(TF_eDoc& t)
{
    if (auto* progresso = t.findChild<QTextEdit*>(QStringLiteral("RichProgresso")))
        progresso->clear();
}

struct Religa {
    TF_eDoc& t;
    ~Religa() { t.habilitarBotoes(true); }
};

ArquivosNFe::Log LogDe(TF_eDoc& t)
{
    return [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
}

ArquivosNFe Arquivos(TF_eDoc& t) { return ArquivosNFe(t.cliente, LogDe(t), Aviso); }

ImpressaoServidor Impressao(TF_eDoc& t)
{
    ImpressaoServidor i(t.cliente, LogDe(t), [](const MensagemFinal& m) { ui::MessageDlg(m.texto, m.tipo, ui::mbOK); });
    i.impressora = impressoraEdoc(t);
    i.cidade = t.parametros.cidade;
    i.habilitarBotoes = [&t](bool h) { t.habilitarBotoes(h); };
    // The conference copies of what the server does not print, the buttons off while they show.
    i.conferenciaNFe = [&t](const QStringList& titulo, bool naTela) {
        t.habilitarBotoes(false);
        const Religa religa{t};
        ImprimeConferenciaNFe(titulo, naTela, SaidaConferenciaPadrao());
    };
    i.conferenciaNFSe = [&t](bool naTela) {
        t.habilitarBotoes(false);
        const Religa religa{t};
        ImprimeConferenciaNFSe(naTela, SaidaConferenciaPadrao());
    };
    i.conferenciaCTe = [&t](bool manual) {
        t.habilitarBotoes(false);
        const Religa religa{t};
        ImprimeConferenciaCTe(manual, true, SaidaConferenciaPadrao());
    };
    return i;
}

// The selection of the working page's kind (the MDF-e's read into q).
db::Query* Selecao(TF_eDoc& t, TipoAba tipo, db::Query& mdfe)
{
    if (tipo == TipoAba::MDFe) {
        selecionarMDFe(t, mdfe);
        return &mdfe;
    }
    return tipo == TipoAba::CTe ? t.selecionarCTe() : t.selecionarNFe();
}

template <typename F>
void SemAbort(F&& f)
{
    try {
        f();
    } catch (const EAbort&) {
    }
}

QString Campo(db::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome)).AsString(); }

// Each selected document's XML into the folder, by kind.
void gerenciaExportacao(TF_eDoc& t, TipoAba tipo, db::Dataset& selecao, const QString& pasta)
{
    if (tipo == TipoAba::NFe) {
        Arquivos(t).gerenciaExportacao(selecao, pasta);
        return;
    }
    ArquivosMDFe mdfe(t.cliente, LogDe(t), Aviso);
    ArquivosCTe cte(t.cliente, LogDe(t), Aviso);
    cte.habilitarBotoes = [&t] { t.habilitarBotoes(true); };
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString chave = Campo(selecao, "CHAVE_ACESSO").trimmed();
        if (tipo == TipoAba::MDFe) {
            mdfe.exportarXmlMDFe(chave, pasta);
        } else if (tipo == TipoAba::CTe) {
            cte.exportarXmlCTe(chave, pasta);
        } else {
            t.exibirLog(QStringLiteral("Recuperando XML"), Qt::black);
            try {
                ExportaXmlNFSe(t.cliente, t.parametros.cidade, t.parametros.cnpj,
                               selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat(), pasta);
            } catch (const Exception& e) {
                const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
                ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
                t.habilitarBotoes(true);
                throw Exception(texto);
            }
        }
    }
}

} // namespace

void processarDocumentoImportado(TF_eDoc& t, OperacaoRecebido vTipo)
{
    GerenciaDocumentoRecebido recebido(LogDe(t));
    recebido.limparLog = [&t] { LimpaLog(t); };
    recebido.salvarComo = [&t](const QString& filtro, const QString& proposto) {
        ui::SaveDialog salvar(&t, QStringLiteral("SalvarXMLDFe"));
        salvar.Filter = filtro;
        salvar.FileName = proposto;
        return salvar.Execute() ? salvar.FileName : QString();
    };
    recebido.mensagem = [](const QString& texto, bool aviso) {
        ui::MessageDlg(texto, aviso ? ui::MsgDlgType::Warning : ui::MsgDlgType::Information, ui::mbOK);
    };
    recebido.roteiro = GerenciaDocumentoRecebido::RoteiroServidor(t.cliente, [&t] { return impressoraEdoc(t); });
    recebido.gerenciaNotaDestinada(LeDocumentoRecebido(t.Q_NotasDestinadas), vTipo);
}

void exportarXmlFacade(TF_eDoc& t)
{
    if (ModoDocumentoRecebido(t.Q_NotasDestinadas, t.vIdentificador))
        return processarDocumentoImportado(t, OperacaoRecebido::Exportar);
    const TipoAba tipo = Tipo(t);
    db::Query mdfe;
    db::Query* selecao = Selecao(t, tipo, mdfe);
    if (!selecao)
        return;
    // A refusal aborts silently.
    if (tipo == TipoAba::MDFe) {
        if (!ArquivosMDFe(t.cliente, LogDe(t), Aviso).verificaSelecaoExportaXMLMDFe(*selecao))
            return;
    } else if (tipo == TipoAba::CTe) {
        verificaSelecaoExportaXMLCTe(*selecao, Aviso);
    } else {
        verificaSelecaoExportaXml(*selecao, Aviso);
    }
    if (!Confirma(QStringLiteral("Deseja realmente Exportar o XML?")))
        return;
    t.habilitarBotoes(false);
    Religa religa{t};
    QString pasta;
    if (!ui::SelectFolder(QStringLiteral("Selecione a pasta"), pasta))
        return;
    try {
        LimpaLog(t);
        gerenciaExportacao(t, tipo, *selecao, pasta);
        t.exibirLog(QString(), Qt::darkGreen);
        t.exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, Qt::darkGreen);
    } catch (const Exception& e) {
        t.exibirLog(QStringLiteral(" "), Qt::red);
        t.exibirLog(e.Message(), Qt::red);
    }
}

void previewFacade(TF_eDoc& t)
{
    if (ModoDocumentoRecebido(t.Q_NotasDestinadas, t.vIdentificador))
        return processarDocumentoImportado(t, OperacaoRecebido::Visualizar);
    const TipoAba tipo = Tipo(t);
    t.habilitarBotoes(false);
    Religa religa{t};
    try {
        db::Query mdfe;
        db::Query* selecao = Selecao(t, tipo, mdfe);
        if (!selecao)
            return;
        switch (tipo) {
        case TipoAba::MDFe:
            ArquivosMDFe(t.cliente, LogDe(t), Aviso).previewMDFe(*selecao);
            return;
        case TipoAba::CTe:
            Impressao(t).previewCTe(*selecao);
            return;
        case TipoAba::NFSe:
            Impressao(t).previewNFSe(*selecao);
            return;
        case TipoAba::NFe:
            Arquivos(t).previewNFe(*selecao);
            return;
        }
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
    }
}

void imprimeFacade(TF_eDoc& t)
{
    if (ModoDocumentoRecebido(t.Q_NotasDestinadas, t.vIdentificador))
        return processarDocumentoImportado(t, OperacaoRecebido::Imprimir);
    const TipoAba tipo = Tipo(t);
    Religa religa{t};
    try {
        db::Query mdfe;
        db::Query* selecao = Selecao(t, tipo, mdfe);
        if (!selecao)
            return;
        ImpressaoServidor impressao = Impressao(t);
        if (tipo == TipoAba::MDFe)
            impressao.imprimirMDFe(*selecao);
        else if (tipo == TipoAba::CTe)
            impressao.imprimirCTe(*selecao);
        else
            impressao.imprimirNFe(*selecao, NFSeVisivel(t));
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
    }
}

void reenviarEmailFacade(TF_eDoc& t)
{
    const TipoAba tipo = Tipo(t);
    // The MDF-e and NFS-e pages resend through their kinds' own operations.
    if (tipo == TipoAba::MDFe || tipo == TipoAba::NFSe) {
        if (t.Operacoes.reenviaEmail)
            t.Operacoes.reenviaEmail(t);
        return;
    }
    Religa religa{t};
    db::Query mdfe;
    db::Query* selecao = Selecao(t, tipo, mdfe);
    if (!selecao)
        return;
    if (tipo == TipoAba::CTe) {
        verificaSelecaoReenviarEmailCTe(*selecao, Aviso);
        if (!Confirma(QStringLiteral("Deseja reenviar o email da CTe?")))
            return;
        LimpaLog(t);
        t.habilitarBotoes(false);
        ArquivosCTe cte(t.cliente, LogDe(t), Aviso);
        cte.habilitarBotoes = [&t] { t.habilitarBotoes(true); };
        cte.gerenciaReenvioEmailsCte(*selecao);
        return;
    }
    verificaSelecaoReenviarEmail(*selecao, Aviso);
    if (Confirma(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"))) {
        LimpaLog(t);
        t.habilitarBotoes(false);
        faturamento::EmailsFaturamento emails;
        emails.exibirLog = LogDe(t);
        emails.habilitarBotoes = [&t] { t.habilitarBotoes(true); };
        emails.cliente = &t.cliente;
        emails.gerenciaReenvioemails(*selecao);
    }
    if (t.parametros.enviarEmailBoleto == 1 &&
        Confirma(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"))) {
        LimpaLog(t);
        t.habilitarBotoes(false);
        PagamentosNFe pagamentos(LogDe(t), ServicosPagamentoPadrao(LogDe(t)));
        pagamentos.gerarBoletosFaturamento(*selecao, OperacaoBoletoNFe::Reenviar);
    }
}

namespace {

// DBText4Click: a left click on the watched label pops its menu up at the mouse.
class CliqueAbreMenu : public QObject {
public:
    CliqueAbreMenu(QMenu* menu, QObject* dono) : QObject(dono), menu_(menu) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && menu_) {
            menu_->popup(QCursor::pos());
            return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    QPointer<QMenu> menu_;
};

// On the romaneio page: the carriers' notices and the clients' expedition files of the
// selected notes.
void avisosDoRomaneio(TF_eDoc& t)
{
    if (!t.abaRomaneioVisivel())
        return;
    db::Query* selecao = t.selecionarNFe();
    faturamento::EmailsFaturamento emails;
    emails.exibirLog = LogDe(t);
    emails.habilitarBotoes = [&t] { t.habilitarBotoes(true); };
    emails.cliente = &t.cliente;
    emails.EnviarEmailTransportadora(*selecao);
    emails.enviarArquivoExpedicaoEmail(*selecao);
}

} // namespace

void btnReenviaClick(TF_eDoc& t)
{
    reenviarEmailFacade(t);
    avisosDoRomaneio(t);
}

void LigaExportacao(TF_eDoc& t)
{
    TF_eDoc* gerenciador = &t;
    // A send of the loads' notes is followed by the carriers' notices and the expedition files.
    auto envia = t.Operacoes.envia;
    t.Operacoes.envia = [envia, gerenciador](GerenciadorEdoc& tela) {
        if (envia)
            envia(tela);
        if (!tela.abaCTeAtiva() && !tela.abaMDFeAtiva() && !tela.abaNFSeAtiva())
            avisosDoRomaneio(*gerenciador);
    };
    const std::pair<const char*, void (*)(TF_eDoc&)> botoes[] = {
        {"btnExporta", exportarXmlFacade},
        {"btnPreview", previewFacade},
        {"btnImprime", imprimeFacade},
        {"btnReenvia", btnReenviaClick},
    };
    if (auto* copiar = t.findChild<QAction*>(QStringLiteral("CopiarChaveAcesso1"))) {
        ui::ConnectHandler(copiar, &QAction::triggered, &t, [gerenciador] {
            const QString chave = ChaveAcessoParaCopiar(gerenciador->Q_NFe, gerenciador->Q_NotasDestinadas);
            if (!chave.isEmpty())
                QGuiApplication::clipboard()->setText(chave);
        });
        // A click on the key of the NF-e or received-document page opens the key's menu where
        // the mouse is, as the right click does.
        auto* ppChaveAcesso = new QMenu(&t);
        ppChaveAcesso->setObjectName(QStringLiteral("ppChaveAcesso"));
        ppChaveAcesso->addAction(copiar);
        for (const char* rotulo : {"DBTextNFe7", "DBTextDFe1"})
            if (auto* chave = t.findChild<QLabel*>(QString::fromLatin1(rotulo)))
                chave->installEventFilter(new CliqueAbreMenu(ppChaveAcesso, chave));
    }
    for (const auto& [nome, facade] : botoes)
        if (auto* b = t.findChild<ui::SpeedButton*>(QString::fromLatin1(nome)))
            b->OnClick = [gerenciador, facade = facade](QObject*) { SemAbort([gerenciador, facade] { facade(*gerenciador); }); };
}

} // namespace torka::edoc
