#include "edoc/server/mdfe/TelaMDFe.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/mdfe/ArquivosMDFe.h"
#include "edoc/server/mdfe/EnvioMDFe.h"
#include "edoc/server/mdfe/EventosMDFe.h"
#include "edoc/server/mdfe/OperacoesMDFe.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QComboBox>
#include <QTextEdit>

namespace torka::edoc {

namespace {

void aviso(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

bool pergunta(const QString& texto) { return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes; }

void limpaLog(GerenciadorEdoc& t)
{
    if (auto* progresso = t.janela().findChild<QTextEdit*>(QStringLiteral("RichProgresso")))
        progresso->clear();
}

EnvioMDFe::Log logDaTela(GerenciadorEdoc& t)
{
    return [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); };
}

// The MDF-e page's operation, else the one installed before.
std::function<void(GerenciadorEdoc&)> naPaginaMDFe(std::function<void(GerenciadorEdoc&)> antes, std::function<void(GerenciadorEdoc&)> operacao)
{
    return [antes = std::move(antes), operacao = std::move(operacao)](GerenciadorEdoc& tela) {
        if (!tela.abaMDFeAtiva()) {
            if (antes)
                antes(tela);
            return;
        }
        operacao(tela);
    };
}

void ligaBotao(GerenciadorEdoc& t, const char* nome, void (*clique)(GerenciadorEdoc&))
{
    if (auto* b = t.janela().findChild<ui::SpeedButton*>(QString::fromLatin1(nome)))
        b->OnClick = [&t, clique](QObject*) { clique(t); };
}

} // namespace

Variant pesquisarCondutorMDFe(QWidget* dono)
{
    return forms::TF_PesquisaGlobal5(dono).Open(
        {.SQL = QStringLiteral("SELECT F.CODIGO_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", E.NOME \"Nome\" "
                               "FROM TORKA_RH.FUNCIONARIO F, TORKA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE "
                               "AND F.CODIGO_FUNCAO = (SELECT CODIGO_FUNCAO_MOTORISTA FROM TORKA.CONFIG_TORKA) "
                               "ORDER BY F.CODIGO_FUNCIONARIO"),
         .ResultField = 1,
         .DefaultField = 2,
         .DefaultOperator = 1,
         .Style = forms::pgWordSearch});
}

void abrirObservacaoMDFe(db::Query& q, const Variant& id_mdfe)
{
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT 'mdf' TIPO, INFORMACAO_COMPLEMENTAR OBSERVACOES, ID_MDFE FROM TORKA_FIS.MDFE "
                                   "WHERE ID_MDFE = :ID_MDFE"));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetValue(id_mdfe);
    q.Open();
}

bool verificarSelecaoObservacaoMDFe(db::Dataset& selecao, const std::function<void(const QString&)>& avisar)
{
    int linhas = 0;
    bool foraDeDigitacao = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next(), ++linhas)
        foraDeDigitacao |= selecao.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString() != u"D";
    selecao.First();
    if (linhas == 0) {
        avisar(QStringLiteral("Selecione um mdfe para prosseguir!"));
        return false;
    }
    if (foraDeDigitacao) {
        avisar(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
        return false;
    }
    return true;
}

void alterarModoMDFe(GerenciadorEdoc& t, const QString& modo)
{
    limpaLog(t);
    try {
        t.exibirLog(QStringLiteral("Solicitando alteração de modo ..."), Qt::black);
        const QString retorno = t.cliente.Get(MontaCaminho("modo", kTipoMDFe, {{QStringLiteral("modo"), modo}}));
        t.exibirLog(QStringLiteral("recuperando retorno ..."), Qt::black);
        validaException(retorno, t.cliente.delimitador());
        t.validarModo(retorno);
        const bool contingencia = modo.toUpper() != QLatin1String("NORMAL");
        if (auto* g = t.janela().findChild<QWidget*>(QStringLiteral("GroupBoxMotivoContingencia")))
            g->setVisible(contingencia);
        ui::MessageDlg(contingencia ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                                                     "Contingência.")
                                    : QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                       ui::MsgDlgType::Information, ui::mbOK);
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
        ui::MessageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                           e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
        try {
            atualizarStatusMDFe(t);
        } catch (const Exception& status) {
            t.exibirLog(status.Message(), Qt::red);
        }
    }
}

void encerrarFacade(GerenciadorEdoc& t)
{
    if (!t.abaMDFeAtiva() || !pergunta(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?")))
        return;
    struct Religa {
        GerenciadorEdoc& t;
        ~Religa() { t.habilitarBotoes(true); }
    } religa{t};
    db::Query selecao;
    try {
        limpaLog(t);
        t.habilitarBotoes(false);
        selecionarMDFe(t, selecao);
        auto envio = EnvioMDFeDaTela(t);
        EventosMDFe(t.cliente, *envio, logDaTela(t), aviso).gerenciarEncerramentoMDFe(selecao);
    } catch (const Exception& e) {
        reselecionarMDFe(t, selecao);
        t.exibirLog(QString(), Qt::red);
        t.exibirLog(e.Message(), Qt::red);
    }
}

void btnInserirCondutorClick(GerenciadorEdoc& t)
{
    db::Query selecao;
    selecionarMDFe(t, selecao);
    const Variant codigo = pesquisarCondutorMDFe(&t.janela());
    if (codigo.isNull())
        return;
    try {
        auto envio = EnvioMDFeDaTela(t);
        EventosMDFe(t.cliente, *envio, logDaTela(t), aviso).inserirCondutorMDFe(codigo, selecao);
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
    }
}

void btnObservacaoMDFeClick(GerenciadorEdoc& t)
{
    db::Query selecao;
    selecionarMDFe(t, selecao);
    if (!verificarSelecaoObservacaoMDFe(selecao, aviso) || !t.Operacoes.editarObservacoes)
        return;
    db::Query observacoes;
    abrirObservacaoMDFe(observacoes, selecao.FieldByName(QStringLiteral("ID_MDFE")).Value());
    t.Operacoes.editarObservacoes(t, observacoes, QStringLiteral("D"));
}

void reenviarEmailMDFe(GerenciadorEdoc& t)
{
    db::Query selecao;
    selecionarMDFe(t, selecao);
    ArquivosMDFe arquivos(t.cliente, logDaTela(t), aviso);
    if (!arquivos.verificaSelecaoReenviarEmailMDFe(selecao) || !pergunta(QStringLiteral("Deseja reenviar o email da MDFe?")))
        return;
    struct Religa {
        GerenciadorEdoc& t;
        ~Religa() { t.habilitarBotoes(true); }
    } religa{t};
    limpaLog(t);
    t.habilitarBotoes(false);
    arquivos.gerenciaReenvioEmailsMDFe(selecao);
}

void LigaTelaMDFe(GerenciadorEdoc& t)
{
    ligaBotao(t, "btnEncerra", encerrarFacade);
    ligaBotao(t, "btnInserirCondutor", btnInserirCondutorClick);
    ligaBotao(t, "btnObservacaoMDFe", btnObservacaoMDFeClick);
    t.Operacoes.status = naPaginaMDFe(t.Operacoes.status, [](GerenciadorEdoc& tela) { atualizarStatusMDFe(tela); });
    t.Operacoes.alteraModo = naPaginaMDFe(t.Operacoes.alteraModo, [](GerenciadorEdoc& tela) {
        auto* combo = tela.janela().findChild<QComboBox*>(QStringLiteral("comboModo"));
        alterarModoMDFe(tela, formaEmissaoMDFe(combo ? combo->currentIndex() : 0, tela.motivoContingencia()).descricao);
    });
    t.Operacoes.reenviaEmail = naPaginaMDFe(t.Operacoes.reenviaEmail, reenviarEmailMDFe);
}

void InstalaOperacoesMDFe(GerenciadorEdoc& t)
{
    auto envia = t.Operacoes.envia;
    auto resolve = t.Operacoes.resolve;
    t.Operacoes.envia = [envia](GerenciadorEdoc& tela) {
        if (!tela.abaMDFeAtiva()) {
            if (envia)
                envia(tela);
            return;
        }
        db::Query selecao;
        selecionarMDFe(tela, selecao);
        EnvioMDFeDaTela(tela)->enviarMDFe(selecao);
    };
    t.Operacoes.resolve = [resolve](GerenciadorEdoc& tela) {
        if (!tela.abaMDFeAtiva()) {
            if (resolve)
                resolve(tela);
            return;
        }
        db::Query selecao;
        selecionarMDFe(tela, selecao);
        EnvioMDFeDaTela(tela)->resolverMDFe(selecao);
    };
    LigaTelaMDFe(t);
}

} // namespace torka::edoc
