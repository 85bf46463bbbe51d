// The working tabs of the receivable title editor: instructions with their locks, the
// approval request, the installments, the boletos of the title, the receipt history and
// the follow-up comments. The rules are the plain classes these handlers call.
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/receivables/AprovacaoTituloReceber.h"
#include "finance/receivables/GeradorParcelasReceber.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

#include <QRadioButton>

namespace torka::receivables {

namespace {
const QColor kCorAbaAberta(Qt::white);
const QColor kCorAbaTravada(0xF0, 0xF0, 0xF0);
bool campoSemValor(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::ligaAbas()
{
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);
    F_GerarParcelasContasReceber->setAttribute(Qt::WA_DeleteOnClose, false);
    F_Titulo_Receber_Novo_Detalhe_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this, Instrucoes);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->setAttribute(Qt::WA_DeleteOnClose, false);
    F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(this, Comentarios);
    F_Acompanhamento_Titulo_Receber->setAttribute(Qt::WA_DeleteOnClose, false);

    // A refused line is shown in its box and its post aborted; the line editor stays open.
    Instrucoes.Q_Instrucao.BeforePost = [this](db::Dataset&) {
        if (mostraRecusa([this] { Instrucoes.ConfereAntesDeGravar(F_Titulo_Receber_Novo_Detalhe_Instrucao->ComplementoExigido()); }))
            Abort();
    };
    Instrucoes.Q_Instrucao.AfterScroll = [this](db::Dataset&) { Q_InstrucaoAfterScroll(); };
    Instrucoes.Q_Instrucao.AfterPost = [this](db::Dataset&) {
        const QString moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsString();
        const bool estrangeira = !campoSemValor(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsString() != moeda;
        DBTextMoeda1->setVisible(estrangeira);
        DBTextMoeda2->setVisible(estrangeira);
    };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](std::uint8_t) { dados_.AtualizaTituloReceber(); };
    DBGrid2->OnDblClick = [this](QObject* s) { DBGrid2DblClick(s); };
    b_add_instrucao->OnClick = [this](QObject* s) { b_add_instrucaoClick(s); };
    b_mod_Instrucao->OnClick = [this](QObject* s) { b_mod_InstrucaoClick(s); };
    b_del_instrucao->OnClick = [this](QObject* s) { b_del_instrucaoClick(s); };
    B_EnviarAprovacao->OnClick = [this](QObject* s) { B_EnviarAprovacaoClick(s); };
    b_parcela->OnClick = [this](QObject* s) { b_parcelaClick(s); };

    btnAtualizaBoleto->OnClick = [this](QObject* s) { btnNovoBoletoClick(s); };
    btnVisualizaBoleto->OnClick = [this](QObject* s) { btnVisualizaBoletoClick(s); };
    btnEnviaBoleto->OnClick = [this](QObject* s) { btnEnviaClick(s); };
    btnComplementaBoleto->OnClick = [this](QObject* s) { btnComplementarClick(s); };
    btnSubstituiBoleto->OnClick = [this](QObject* s) { btnSubstituirBoletoClick(s); };
    AbreBoletoComplementar = [this](const QString& origemProcesso) {
        boletos::complementar::AbreTelaBoletoComplementar(this, chave(), origemProcesso, nUtilizaEmpresaLocal,
                                                          plano_contas_unificado);
    };
    EstadoBoleto.AtualizaBoletos = [this] { Boletos.Abre(chave()); };
    btnVisualizaBoletoSerasa->OnClick = [this](QObject* s) { btnVisualizaBoletoSerasaClick(s); };

    DBGrid4->OnDblClick = [this](QObject* s) {
        if (!Comentarios.Q_Comentario.IsEmpty())
            b_Mod_ComentarioClick(s);
    };
    b_Mod_Comentario->setToolTip(QStringLiteral("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    b_Del_comentario->setToolTip(QStringLiteral("A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    b_add_pagar->OnClick = [this](QObject* s) { b_add_pagarClick(s); };
    b_modifica_pagar->OnClick = [this](QObject* s) { b_modifica_pagarClick(s); };
    b_exclui_pagar->OnClick = [this](QObject* s) { b_exclui_pagarClick(s); };
    b_add_adiciona->OnClick = [this](QObject* s) { b_add_adicionaClick(s); };
    b_Mod_Comentario->OnClick = [this](QObject* s) { b_Mod_ComentarioClick(s); };
    b_Del_comentario->OnClick = [this](QObject* s) { b_exclui_comentarioClick(s); };
}

double TF_Titulo_Receber_Novo_Detalhe::chave() const
{
    const Variant c = campo("CHAVE");
    return campoSemValor(c) ? 0 : c.AsFloat();
}

bool TF_Titulo_Receber_Novo_Detalhe::mostraRecusa(const std::function<void()>& passo)
{
    try {
        passo();
        return false;
    } catch (const ETituloRecusado& e) {
        if (e.Titulo.isEmpty())
            ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
        else
            ui::MessageBox(e.Message(), e.Titulo, ui::MB_ICONINFORMATION);
        return true;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::gravaSeAlterado(bool mesmoSemAlteracao)
{
    if (!editando())
        return;
    if (mesmoSemAlteracao || titulo().Modified() || inserindo())
        dados_.Grava();
    if (titulo().State() == db::DataSetState::Browse)
        titulo().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::gravaSalvoDevolucao()
{
    // The title the return assistant enters is saved by the assistant's own save; a new one is
    // stored all the same, as an instruction or an approval needs a stored title.
    if (titulo_devolucao && !inserindo()) {
        if (titulo().State() == db::DataSetState::Browse && !titulo().IsEmpty())
            titulo().Edit();
        return;
    }
    gravaSeAlterado();
}

// --- instructions ------------------------------------------------------------------------

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString& Campo)
{
    return receivables::PossuiInstrucaoCampo(chave(), Campo);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool Habilita)
{
    DBEdit11->setEnabled(Habilita);
    b_Local->setEnabled(Habilita);
    DBEdit11->SetColor(Habilita ? kCorAbaAberta : kCorAbaTravada);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool Habilita)
{
    DBDateEdit4->setEnabled(Habilita);
    DBEdit7->setEnabled(Habilita);
    DBEdit7->SetColor(Habilita ? kCorAbaAberta : kCorAbaTravada);
    // The discount date keeps the colour of its own lock (it opens only with a discount).
    DBDateEdit4->SetColor(Habilita && !DBDateEdit4->isReadOnly() ? kCorAbaAberta : kCorAbaTravada);
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaTravasInstrucao()
{
    // A title shown read-only keeps every control locked; one of a load manifest keeps its
    // local company.
    if (Consulta)
        return;
    const Variant romaneio = campo("SEQUENCIAL_ROMANEIO");
    const bool doRomaneio = !campoSemValor(romaneio) && romaneio.AsFloat() != 0;
    HabilitaEmpresaLocal(!doRomaneio && !PossuiInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll()
{
    const BotoesInstrucao b = Instrucoes.Botoes(Consulta);
    b_del_instrucao->setEnabled(b.exclui);
    b_mod_Instrucao->setEnabled(b.modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick(QObject*)
{
    if (mostraRecusa([this] { gravaSalvoDevolucao(); }))
        return;
    Instrucoes.Abre(chave());
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloInserindo = inserindo();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloEditando = editando();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Instrucoes.Q_Instrucao);
    if (!campoSemValor(campo("VALOR_ATUALIZADO")) && campo("VALOR_ATUALIZADO").AsFloat() == 0)
        gerou_abatimento_integral = 1;
    AplicaTravasInstrucao();
    Q_InstrucaoAfterScroll();
    if (titulo().State() == db::DataSetState::Browse && !titulo().IsEmpty())
        titulo().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick(QObject*)
{
    if (mostraRecusa([this] { gravaSeAlterado(true); }))
        return;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloInserindo = inserindo();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloEditando = editando();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Instrucoes.Q_Instrucao);
    if (titulo().State() == db::DataSetState::Browse && !titulo().IsEmpty())
        titulo().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick(QObject*)
{
    if (Instrucoes.Q_Instrucao.IsEmpty())
        return;
    if (mostraRecusa([this] { Instrucoes.ConfereAntesDeExcluir(); }))
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    if (mostraRecusa([this] { Instrucoes.Exclui(); }))
        return;
    dados_.AtualizaTituloReceber();
    AplicaTravasInstrucao();
    Q_InstrucaoAfterScroll();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick(QObject*)
{
    if (Instrucoes.Q_Instrucao.IsEmpty())
        return;
    const QString observacao = Instrucoes.Q_Instrucao.FieldValues(QStringLiteral("OBSERVACAO")).AsString();
    if (observacao.isEmpty())
        return;
    TF_Titulo_Receber_Novo_Observacao_Instrucao viewer(this, observacao);
    viewer.ShowModal();
}

// --- approval ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::ExibeEnvioAprovacao()
{
    const Variant obriga = RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS"),
                                        QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
    const bool mostra = !campoSemValor(obriga) && obriga.AsInteger() == 1 && campo("MANUAL").AsInteger() == 1 &&
                        AdrockDBRadioGroup1->ItemIndex() == 0;
    B_EnviarAprovacao->setVisible(mostra);
    pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra)
        return;
    ColoreSituacaoAprovacao();
    const QString situacao = campo("SITUACAO_APROVACAO").AsString();
    B_EnviarAprovacao->setText(LegendaAprovacao(situacao));
    B_EnviarAprovacao->setToolTip(DicaAprovacao(situacao));
}

void TF_Titulo_Receber_Novo_Detalhe::ColoreSituacaoAprovacao()
{
    QString situacao = campo("SITUACAO_APROVACAO").AsString();
    if (situacao.isEmpty())
        situacao = QStringLiteral("P");
    Label36->setText(QStringLiteral("Aprovação"));
    QString fundo = QStringLiteral("#2B78E4"), texto = QStringLiteral("white");
    if (situacao == QLatin1String("N")) {
        fundo = QStringLiteral("#FFFF00");
        texto = QStringLiteral("black");
    } else if (situacao == QLatin1String("A")) {
        fundo = QStringLiteral("#009E0F");
    } else if (situacao == QLatin1String("R")) {
        fundo = QStringLiteral("#FF0000");
        Label36->setText(QStringLiteral("Reprovação"));
    }
    pnlSituacaoAprovacao->setStyleSheet(QStringLiteral("QFrame#pnlSituacaoAprovacao { background: %1; } QLabel { color: %2; font-weight: bold; }")
                                            .arg(fundo, texto));
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(QObject*)
{
    if (mostraRecusa([this] { gravaSalvoDevolucao(); }))
        return;
    const QString situacao = campo("SITUACAO_APROVACAO").AsString();
    const AcaoAprovacao acao = AcaoDaLegenda(B_EnviarAprovacao->text());
    if (mostraRecusa([&] { ConfereMudancaAprovacao(situacao, !campoSemValor(campo("DATA_BAIXA")), acao); }))
        return;
    if (ui::MessageDlg(PerguntaAprovacao(situacao, acao), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    try {
        const QString nova = MudaSituacaoAprovacao(chave(), acao, situacao);
        B_EnviarAprovacao->setText(LegendaAprovacao(nova));
        B_EnviarAprovacao->setToolTip(DicaAprovacao(nova));
        poe("SITUACAO_APROVACAO", nova);
        poe("DESCRICAO_SITUACAO_APROVACAO", DescricaoSituacaoAprovacao(nova));
        poe("USUARIO_APROVA", Variant());
        poe("DATA_APROVA", Variant());
        poe("SITUACAO_APROVA", nova);
        // The stored row already holds the situation: the row shows it without a change pending.
        dados_.AtualizaTituloReceber();
        titulo().Edit();
        ColoreSituacaoAprovacao();
        HabilitaEdicaoTitulo(acao == AcaoAprovacao::Retornar);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.Message(), ui::MsgDlgType::Error,
                       ui::mbOK);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(QObject*)
{
    if (campoSemValor(campo("VALOR"))) {
        ui::MessageDlg(QStringLiteral("Valor deve ser digitado !"), ui::MsgDlgType::Error, ui::mbOK);
        DBEdit4->setFocus();
        return;
    }
    if (mostraRecusa([this] { gravaSeAlterado(); }))
        return;
    const Variant vencimento = campo("DATA_VENCIMENTO_ORIGINAL");
    F_GerarParcelasContasReceber->Prepara(chave(), campoSemValor(vencimento) ? campo("DATA_VENCIMENTO").AsDateTime() : vencimento.AsDateTime(),
                                          campo("VALOR").AsFloat());
    // The installments share the title's number before its installment suffix.
    const PartesNumeroTitulo partes = PartesDoNumero(
        campo("NUMERO_TITULO").AsString(), RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("SEPARADOR_SUFIXO_PARCELA"),
                                                        QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"))
                                               .AsString());
    numero = partes.prefixo.isEmpty() ? campo("NUMERO_TITULO").AsString().trimmed() : partes.prefixo;
    F_GerarParcelasContasReceber->ShowModal();
    const double nova = F_GerarParcelasContasReceber->v_new_sequencial;
    const double chaveLista = nova != 0 ? nova : chave();
    if (titulo().State() != db::DataSetState::Browse)
        titulo().Cancel();
    if (ReabreLista)
        ReabreLista(chaveLista);
    else
        dados_.Abre(0, chaveLista, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    if (!titulo().IsEmpty())
        titulo().Edit();
    PageControl1->SetActivePage(TabSheet1);
    AdrockDBDateTimeEdit2->setFocus();
    gerou_parcela = 1;
}

// --- boletos -------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::BloqueiaBotoesBoleto()
{
    if (campoSemValor(campo("SUPPLIER_CODIGO_AUTORIZACAO")))
        return;
    for (QWidget* b : std::initializer_list<QWidget*>{btnVisualizaBoleto, btnEnviaBoleto, btnAtualizaBoleto, btnSubstituiBoleto,
                                                      btnComplementaBoleto})
        b->setEnabled(false);
    btnVisualizaBoleto->setEnabled(true);
    btnEnviaBoleto->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::TravaValorComBoleto()
{
    // A stored boleto charges the value it was made with: the title's value changes only
    // through a substitute or complementary boleto, never under the printed slip.
    if (!inserindo() && chave() != 0 && LeSituacaoBoleto(chave()).boletos > 0)
        travaEdicao(DBEdit4, false);
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(QObject*)
{
    if (mostraRecusa([this] { gravaSeAlterado(true); }))
        return;
    if (!btnAtualizaBoleto->isEnabled())
        return;
    const double titulo = chave();
    if (mostraRecusa([titulo] { ConfereAtualizacao(LeSituacaoBoleto(titulo)); }))
        return;
    const Variant correspondente = campo("SEQ_CONTA_CORRESPONDENTE");
    const double conta = !campoSemValor(correspondente) ? correspondente.AsFloat() : campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    if (!VerificaHomologacaoBoleto(campo("NUMERO_CONTA").AsString(), true, conta, campo("ID_ESPECIE_COBRANCA").AsFloat()))
        return;
    plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(this);
    dialogo.DoCreate();  // its run and its texts, as CreateForm gives them
    if (ListaBoleto) {
        const Variant original = campo("DATA_VENCIMENTO_ORIGINAL");
        ListaBoleto->DataVencimentoOriginal = campoSemValor(original) ? DateTime() : original.AsDateTime();
    }
    dialogo.Lista = ListaBoleto;
    EstadoBoleto.Mostrando = isVisible();
    dialogo.Editor = &EstadoBoleto;
    dialogo.setSequencialTitulo(titulo);
    const Variant abatimento = RetornaCampo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"),
                                            QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
    dialogo.habilitaOpcaoValorDocumento(!campoSemValor(abatimento) && abatimento.AsInteger() == 1);
    dialogo.ShowModal();
    if (dialogo.getNovoBoletoGerado()) {
        Boletos.Abre(titulo);
        // The nosso número and digitable line the run stored, shown at once on the tab.
        AtualizaTituloReceber();
        TravaValorComBoleto();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(QObject*)
{
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (!btnVisualizaBoleto->isEnabled())
        return;
    const double titulo = chave();
    const SituacaoBoletoTitulo situacao = LeSituacaoBoleto(titulo);
    if (situacao.boletos == 0) {
        if (ui::MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), ui::MsgDlgType::Warning, ui::mbYesNo) == ui::mrYes)
            btnNovoBoletoClick(btnAtualizaBoleto);
        return;
    }
    if (mostraRecusa([&situacao] { VerificaSituacaoNota(situacao); }))
        return;
    boletos::geracao::TF_eDocImpressaoBoleto edoc;
    edoc.ImpressaoBoletoPelaTelaTituloReceber = false;
    edoc.Empresa = campo("CODIGO_EMPRESA").AsFloat();
    edoc.ImprimeBoletoGerado(titulo, true);
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(QObject*)
{
    if (!btnEnviaBoleto->isEnabled())
        return;
    const double titulo = chave();
    if (LeSituacaoBoleto(titulo).boletos == 0) {
        if (ui::MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), ui::MsgDlgType::Warning, ui::mbYesNo) == ui::mrYes)
            btnNovoBoletoClick(btnAtualizaBoleto);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    EnviaBoleto(this, titulo);
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(QObject*)
{
    const double chaveTitulo = chave();
    if (mostraRecusa([chaveTitulo] { ConfereComplemento(LeSituacaoBoleto(chaveTitulo)); }))
        return;
    if (!AbreBoletoComplementar) {
        ui::MessageDlg(QStringLiteral("O boleto complementar não está disponível nesta instalação."), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    AbreBoletoComplementar(QStringLiteral("C"));
    dados_.AtualizaTituloReceber();
    if (!titulo().IsEmpty())
        titulo().Edit();
    FormShow(this);
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(QObject*)
{
    const double chaveTitulo = chave();
    try {
        if (mostraRecusa([chaveTitulo] { ConfereSubstituicao(LeSituacaoBoleto(chaveTitulo)); }))
            return;
    } catch (const EAbort&) {
        return;
    }
    if (!AbreBoletoComplementar) {
        ui::MessageDlg(QStringLiteral("O boleto substituto não está disponível nesta instalação."), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    try {
        AbreBoletoComplementar(QStringLiteral("S"));
    } catch (...) {
        dados_.AtualizaTituloReceber();
        throw;
    }
    dados_.AtualizaTituloReceber();
    if (!titulo().IsEmpty())
        titulo().Edit();
    FormShow(this);
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(QObject*)
{
    if (!btnVisualizaBoletoSerasa->isEnabled())
        return;
    try {
        mostraRecusa([this] { VisualizaBoletoPefin(Pefin, campo("CODIGO_EMPRESA").AsFloat(), ImpressaoBoletoPelaTelaTituloReceber); });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

// --- history and comments ------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreHistorico()
{
    Historico.Abre(chave());
    MostraTotaisRecebidos();
}

void TF_Titulo_Receber_Novo_Detalhe::AbreNegociacao()
{
    Negociacao.Abre(campo("SEQUENCIAL_BORDERO").AsFloat(), chave());
    const NegociadoCom marcado = Negociacao.Marcado();
    cxRB_Banco->setChecked(marcado == NegociadoCom::Banco);
    cxRB_Factoring->setChecked(marcado == NegociadoCom::Factoring);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComissao()
{
    Comissao.Abre(chave());
    const QStringList titulos = ComissaoTransferida(chave());
    Pnl_ComissaoConversao->setVisible(!titulos.isEmpty());
    QString texto;
    for (const QString& t : titulos)
        texto += t + QLatin1Char('\n');
    Lbl_TituloConversao->setText(texto);
}

// --- observation lines -------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick(QObject*)
{
    // A new title is saved first, so that its lines belong to a stored title.
    if (inserindo() && mostraRecusa([this] { gravaSeAlterado(true); }))
        return;
    if (!dados_.Q_Observacao.Active())
        dados_.AbreObservacoes();
    dados_.Q_Observacao.Append();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick(QObject*)
{
    if (!dados_.Q_Observacao.Active() || dados_.Q_Observacao.IsEmpty())
        return;
    dados_.Q_Observacao.Edit();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick(QObject*)
{
    dados_.ExcluiObservacao();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick(QObject*)
{
    Comentarios.Abre(chave());
    F_Acompanhamento_Titulo_Receber->OnCommit = nullptr;
    F_Acompanhamento_Titulo_Receber->NovoRegistro(Comentarios.Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick(QObject*)
{
    if (Comentarios.Q_Comentario.IsEmpty())
        return;
    if (!Comentarios.PodeAlterar()) {
        ui::MessageBox(ComentariosTituloReceber::MensagemAlteracaoRecusada(), QStringLiteral("Mensagem do Sistema"), ui::MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Comentarios.Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick(QObject*)
{
    if (Comentarios.Q_Comentario.IsEmpty())
        return;
    if (!Comentarios.PodeExcluir(campo("CODIGO_EMPRESA").AsFloat())) {
        ui::MessageBox(ComentariosTituloReceber::MensagemExclusaoRecusada(), QStringLiteral("Mensagem do Sistema"), ui::MB_ICONINFORMATION);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    Comentarios.Exclui();
}

} // namespace torka::receivables
