#include "edoc/server/mdfe/OperacoesMDFe.h"

#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/mdfe/EnvioMDFe.h"
#include "edoc/server/mdfe/StatusMDFe.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextEdit>

namespace torka::edoc {

namespace {

QComboBox* comboModo(GerenciadorEdoc& t) { return t.janela().findChild<QComboBox*>(QStringLiteral("comboModo")); }

} // namespace

std::unique_ptr<EnvioMDFe> EnvioMDFeDaTela(GerenciadorEdoc& t)
{
    auto envio = std::make_unique<EnvioMDFe>(
        t.cliente, [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); },
        [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); });
    envio->modo = formaEmissaoMDFe(comboModo(t)->currentIndex(), t.motivoContingencia());
    envio->contexto = ContextoTX2MDFeDaBase();
    envio->reselecionar = [&t](db::Dataset& selecao) { reselecionarMDFe(t, selecao); };
    envio->atualizarStatus = [&t] { atualizarStatusMDFe(t); };
    return envio;
}

void selecionarMDFe(GerenciadorEdoc& t, db::Query& q)
{
    InsereSelecionados(t.Q_MDFe, QStringLiteral("ID_MDFE"), 1);
    abrirSelecaoMDFe(q);
}

void reselecionarMDFe(GerenciadorEdoc& t, db::Dataset& selecao)
{
    try {
        t.Q_MDFe.Close();
        t.Q_MDFe.Open();
        if (db::Database* base = db::Database::Find(QStringLiteral("Data_Base")); base && base->InTransaction())
            base->Rollback();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            try {
                if (!t.Q_MDFe.Locate(QStringLiteral("ID_MDFE"), selecao.FieldByName(QStringLiteral("ID_MDFE")).Value()))
                    continue;
                t.Q_MDFe.Edit();
                t.Q_MDFe.FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
                t.Q_MDFe.Post();
            } catch (const Exception&) {
                break;
            }
        }
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::black);
    }
}

void atualizarStatusMDFe(GerenciadorEdoc& t)
{
    try {
        const std::optional<QString> retorno = t.consultarStatusServico(kTipoMDFe);
        if (!retorno)
            return;
        const StatusMDFe s = validarStatusMDFe(*retorno);
        if (auto* l = t.janela().findChild<QLabel*>(QStringLiteral("lblAmbiente")))
            l->setText(s.ambiente);
        if (auto* l = t.janela().findChild<QLabel*>(QStringLiteral("lblSefaz")))
            l->setText(s.sefaz);
        if (QComboBox* combo = comboModo(t)) {
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(s.itemModo);
        }
        if (auto* g = t.janela().findChild<QWidget*>(QStringLiteral("GroupBoxMotivoContingencia")))
            g->setVisible(s.itemModo == 1);
        if (auto* progresso = t.janela().findChild<QTextEdit*>(QStringLiteral("RichProgresso")))
            progresso->clear();
        t.TimerAtualizaStatus.SetEnabled(true);
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
}

void listarModosMDFe(GerenciadorEdoc& t)
{
    comboModo(t)->clear();
    comboModo(t)->addItems({QStringLiteral("Normal"), QStringLiteral("Contingência")});
}

} // namespace torka::edoc
