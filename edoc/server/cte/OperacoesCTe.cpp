#include "edoc/server/cte/OperacoesCTe.h"

#include "edoc/frame/viagem/AverbacaoSeguroKit.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/cte/EnvioCTe.h"
#include "edoc/server/cte/PaginaViagem.h"
#include "edoc/server/cte/StatusCTe.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

#include <exception>

namespace torka::edoc {

namespace {

template <typename W>
W* Componente(GerenciadorEdoc& t, const char* nome)
{
    return t.janela().findChild<W*>(QString::fromLatin1(nome));
}

} // namespace

std::unique_ptr<EnvioCTe> EnvioCTeDaTela(GerenciadorEdoc& t)
{
    auto envio = std::make_unique<EnvioCTe>(t.cliente, [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); });
    envio->aviso = [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); };
    QComboBox* combo = Componente<QComboBox>(t, "comboModo");
    envio->modo = formaEmissaoCTe(combo ? combo->currentIndex() : 0, t.motivoContingencia());
    envio->versaoCteModal = t.parametros.versaoCteModal;
    envio->cargaComCTe = t.Q_VerificaFat_NFe_CTe.Active() && !t.Q_VerificaFat_NFe_CTe.IsEmpty();
    envio->atualizarStatus = [&t] { atualizarStatusCTe(t); };
    envio->limparLog = [&t] {
        if (auto* progresso = Componente<QTextEdit>(t, "RichProgresso"))
            progresso->clear();
    };
    envio->reselecionar = [&t](db::Dataset& selecao) { reselecionarCTe(t, selecao); };
    envio->averbarSeguro = [&t](db::Dataset& selecao) {
        expedicao::AverbacaoSeguroKit averbacao;
        averbarSeguroCTe(t, averbacao, selecao, true);
    };
    return envio;
}

void averbarSeguroCTe(GerenciadorEdoc& t, expedicao::AverbacaoSeguroKit& averbacao, db::Dataset& selecao, bool automatico)
{
    averbacao.exibirLog = [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
    if (t.servicosAverbacao)
        t.servicosAverbacao(averbacao);
    try {
        if (automatico && !selecao.IsEmpty())
            atualizarStatusCTe(t);
        // The registration and the pending cancellations; its own failures are in the log.
        averbacao.averbarSeguroCTe(selecao);
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
    }
    reselecionarCTe(t, selecao);
}

void btnAverbarSeguroClick(GerenciadorEdoc& t, expedicao::AverbacaoSeguroKit& averbacao)
{
    if (t.FSemControle) {
        ui::MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."),
                       ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    try {
        if (auto* progresso = Componente<QTextEdit>(t, "RichProgresso"))
            progresso->clear();
        t.exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."), Qt::black);
        averbarSeguroCTe(t, averbacao, *t.selecionarCTe(), false);
    } catch (const std::exception&) {
        // The registration has written its failures in the log.
    }
}

void reselecionarCTe(GerenciadorEdoc& t, db::Dataset& selecao)
{
    try {
        // The list selecionarCTe read the marks of: the CT-e page's when it is shown, else the trips'.
        QWidget* paginaCTe = Componente<QWidget>(t, "TabSheetCTe");
        auto* paginas = Componente<QTabWidget>(t, "PageControl1");
        db::Query* lista = paginas && paginaCTe && paginas->isTabVisible(paginas->indexOf(paginaCTe)) ? &t.Q_Cte : &t.Q_Viagem;
        lista->Close();
        lista->Open();
        if (db::Database* base = db::Database::Find(QStringLiteral("Data_Base")); base && base->InTransaction())
            base->Rollback();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            if (!lista->Locate(QStringLiteral("ID_CTE"), selecao.FieldByName(QStringLiteral("ID_CTE")).Value()))
                continue;
            lista->Edit();
            lista->FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
            lista->Post();
        }
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::black);
    }
}

void mostrarStatusCTe(GerenciadorEdoc& t, const StatusCTe& s)
{
    if (auto* l = Componente<QLabel>(t, "lblAmbiente"))
        l->setText(s.ambiente);
    if (auto* l = Componente<QLabel>(t, "lblScan"))
        l->setText(s.scan);
    if (auto* l = Componente<QLabel>(t, "lblSefaz"))
        l->setText(s.sefaz);
    QComboBox* combo = Componente<QComboBox>(t, "comboModo");
    if (combo && s.itemModo >= 0 && s.itemModo < combo->count()) {
        const QSignalBlocker bloqueio(combo);
        combo->setCurrentIndex(s.itemModo);
    }
    if (auto* g = Componente<QWidget>(t, "GroupBoxMotivoContingencia"))
        g->setVisible(combo && combo->currentIndex() == 1);
    if (auto* progresso = Componente<QTextEdit>(t, "RichProgresso"))
        progresso->clear();
    t.TimerAtualizaStatus.SetEnabled(true);
}

void atualizarStatusCTe(GerenciadorEdoc& t)
{
    try {
        if (const std::optional<QString> retorno = t.consultarStatusServico(kTipoCTe))
            mostrarStatusCTe(t, validarStatusCTe(*retorno));
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

void alterarModoCTeTela(GerenciadorEdoc& t)
{
    QComboBox* combo = Componente<QComboBox>(t, "comboModo");
    const QString modo = formaEmissaoCTe(combo ? combo->currentIndex() : 0, QString()).descricao;
    if (auto* progresso = Componente<QTextEdit>(t, "RichProgresso"))
        progresso->clear();
    try {
        t.exibirLog(QStringLiteral("Solicitando alteração de modo ..."), Qt::black);
        const QString resposta = alterarModoCTe(t.cliente, modo);
        t.exibirLog(QStringLiteral("recuperando retorno ..."), Qt::black);
        t.validarModo(resposta);
        if (!combo || combo->currentIndex() != 1)
            atualizarStatusCTe(t);
        const bool fsda = modo.toUpper() == QLatin1String("FS-DA");
        if (auto* g = Componente<QWidget>(t, "GroupBoxMotivoContingencia"))
            g->setVisible(fsda);
        ui::MessageDlg(fsda ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                                  QStringLiteral("\rInforme o Motivo da Contingência.")
                            : QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo,
                       ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
    }
}

void carregarModoAtualCTe(GerenciadorEdoc& t)
{
    const ModoAtualCTe m = retornaModoCTe(t.cliente);
    if (m.modo != QLatin1String("CONTINGENCIA"))
        return;
    if (auto* l = Componente<QLabel>(t, "lblAmbiente"))
        l->setText(m.ambiente);
    if (QComboBox* combo = Componente<QComboBox>(t, "comboModo")) {
        const QSignalBlocker bloqueio(combo);
        combo->setCurrentIndex(1);
    }
    if (auto* g = Componente<QWidget>(t, "GroupBoxMotivoContingencia"))
        g->setVisible(true);
}

void InstalaOperacoesCTe(GerenciadorEdoc& t)
{
    auto envia = t.Operacoes.envia;
    auto resolve = t.Operacoes.resolve;
    t.Operacoes.envia = [envia](GerenciadorEdoc& tela) {
        if (!tela.abaCTeAtiva()) {
            if (envia)
                envia(tela);
            return;
        }
        db::Query* selecao = tela.selecionarCTe();
        EnvioCTeDaTela(tela)->enviarCTe(*selecao);
    };
    t.Operacoes.resolve = [resolve](GerenciadorEdoc& tela) {
        if (!tela.abaCTeAtiva()) {
            if (resolve)
                resolve(tela);
            return;
        }
        db::Query* selecao = tela.selecionarCTe();
        EnvioCTeDaTela(tela)->resolverSelecaoCTe(*selecao);
    };
    auto averbacao = std::make_shared<expedicao::AverbacaoSeguroKit>();
    GerenciadorEdoc* tela = &t;
    for (const char* nome : {"btnAverbarSeguro", "btnAverbarSeguroManual"})
        if (auto* botao = Componente<ui::SpeedButton>(t, nome))
            botao->OnClick = [tela, averbacao](QObject*) { btnAverbarSeguroClick(*tela, *averbacao); };
    LigaPaginaViagem(t);
}

} // namespace torka::edoc
