/*
 * Ties the NFS-e page of the server-mode screen to the service-invoice road. InstalaOperacoesNFSe
 * wraps four operations of the screen; each wrapper looks at the active page when called and runs
 * either the NFS-e version or the operation it replaced. Send, resolve and e-mail resend build a
 * ServicoNFSe from the screen's present state, reopen the selection on the marked rows and hand it
 * to that service, which lives for that one call.
 */
#include "edoc/server/nfse/OperacoesNFSe.h"

#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "edoc/server/nfse/ServicoNFSe.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextEdit>

namespace torka::edoc {

namespace {

// Null when the window has no descendant of that type and object name, so callers test the pointer
// before use.
template <typename W>
W* componente(GerenciadorEdoc& t, const char* nome)
{
    return t.janela().findChild<W*>(QString::fromLatin1(nome));
}

// The printer the screen chose: "Utilizar Gerenciador eDoc" ticked and an item other than the
// first ("Impressora Padrão eDoc"); empty lets the server print on its default.
QString impressoraDaTela(GerenciadorEdoc& t)
{
    auto* usa = componente<QCheckBox>(t, "CheckUtilizaImpressaoEdoc");
    auto* impressoras = componente<QComboBox>(t, "ComboBoxImpressoras");
    // Index 0 is the default item and -1 means no choice, so both give an empty name; index 2
    // gives the text of the third item.
    if (!usa || !impressoras || !usa->isChecked() || impressoras->currentIndex() <= 0)
        return QString();
    return impressoras->currentText();
}

// The operation of the NFS-e page, else the one installed before.
std::function<void(GerenciadorEdoc&)> naPaginaNFSe(std::function<void(GerenciadorEdoc&)> antes, void (*operacao)(GerenciadorEdoc&))
{
    // The earlier operation is held by value and may be empty: a call on another page then does
    // nothing.
    return [antes = std::move(antes), operacao](GerenciadorEdoc& tela) {
        if (!tela.abaNFSeAtiva()) {
            if (antes)
                antes(tela);
            return;
        }
        operacao(tela);
    };
}

void enviar(GerenciadorEdoc& t) { ServicoNFSeDaTela(t)->enviarNFSe(*selecionarNFSe(t)); }

void resolver(GerenciadorEdoc& t) { ServicoNFSeDaTela(t)->resolverNFSe(*selecionarNFSe(t)); }

void reenviarEmail(GerenciadorEdoc& t)
{
    // EAbort ends the resend silently and another Exception becomes a red log line; send and
    // resolve let theirs reach the caller.
    try {
        ServicoNFSeDaTela(t)->gerenciaReenvioemailsNFSe(*selecionarNFSe(t));
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
    }
}

} // namespace

// The callbacks hold the screen by reference, so the service must not outlive it. Settings and
// printer are read at each build, so a change counts from the next operation.
std::unique_ptr<ServicoNFSe> ServicoNFSeDaTela(GerenciadorEdoc& t)
{
    const ServicoNFSe::Log log = [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
    auto s = std::make_unique<ServicoNFSe>(t.cliente, log, [](const QString& texto) {
        ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK);
    });
    s->cidade = t.parametros.cidade;
    s->cnpj = t.parametros.cnpj;
    s->configuracao = LeConfiguracaoNFSe(t.parametros.codigoEmpresa);
    s->impressora = impressoraDaTela(t);
    s->confirma = [](const QString& pergunta) {
        return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
    };
    s->habilitarBotoes = [&t](bool habilitar) { t.habilitarBotoes(habilitar); };
    s->informarChaveNFSe = [&t](const QString& numero) {
        if (t.Operacoes.informarChaveNFSe)
            t.Operacoes.informarChaveNFSe(t, numero);
    };
    s->atualizarNumeroDocumento = [&t](db::Dataset& linha) { t.atualizarNumeroDocumento(linha); };
    s->reselecionarDocumentos = [&t](db::Dataset& selecao) { t.reselecionarDocumentos(selecao); };
    s->atualizarStatus = [&t] { atualizarStatusNFSe(t); };
    s->boletosAposEnvio = [log](db::Dataset& selecao) {
        PagamentosNFe pagamentos(log, ServicosPagamentoPadrao(log));
        pagamentos.gerarBoletosAposEnvio(selecao);
    };
    return s;
}

db::Query* selecionarNFSe(GerenciadorEdoc& t)
{
    // The marked keys must be written before the query is reopened, or it would show the earlier
    // selection. The returned pointer belongs to the screen.
    InsereSelecionados(t.Q_NFSe, QStringLiteral("ID_NOTA_FISCAL"), 1);
    t.Q_NFeSelecionada.Close();
    t.Q_NFeSelecionada.Open();
    return &t.Q_NFeSelecionada;
}

void atualizarStatusNFSe(GerenciadorEdoc& t)
{
    auto* botao = componente<QWidget>(t, "btnAtualizaStatus");
    if (botao && !botao->isEnabled())
        return;
    try {
        if (botao)
            botao->setEnabled(false);
        t.verificarCertificadoVencido(QString());
        if (auto* l = componente<QLabel>(t, "lblAmbiente"))
            l->setText(QStringLiteral("Produção"));
        if (auto* combo = componente<QComboBox>(t, "comboModo")) {
            // Without the blocker, setting the index could run the combo's change handlers as if
            // the user had picked a mode.
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(0);
            combo->setEnabled(false);
        }
        if (auto* g = componente<QWidget>(t, "GroupBoxMotivoContingencia"))
            g->setVisible(false);
        for (const char* nome : {"lblSefaz", "lblScan"})
            if (auto* l = componente<QLabel>(t, nome))
                l->setText(QStringLiteral("-"));
        t.TimerAtualizaStatus.SetEnabled(false);
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

// Must run after the other operations are installed: each line wraps what is there now, and a
// later assignment would drop the wrapper.
void InstalaOperacoesNFSe(GerenciadorEdoc& t)
{
    t.Operacoes.envia = naPaginaNFSe(t.Operacoes.envia, enviar);
    t.Operacoes.resolve = naPaginaNFSe(t.Operacoes.resolve, resolver);
    t.Operacoes.status = naPaginaNFSe(t.Operacoes.status, atualizarStatusNFSe);
    t.Operacoes.reenviaEmail = naPaginaNFSe(t.Operacoes.reenviaEmail, reenviarEmail);
}

} // namespace torka::edoc
