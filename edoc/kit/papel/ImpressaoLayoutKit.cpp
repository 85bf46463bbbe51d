#include "edoc/kit/papel/ImpressaoLayoutKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/FormularioImpressora.h"
#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/facades/AcoesNativo.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "platform/db/Database.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {

namespace {

// The invoice's header for its form: numbers, dates, recipient, totals, the load's weights and
// texts, and its order category with the category's print layout (0: none).
constexpr const char* kNotaFiscal =
    "SELECT nf.id_nota_fiscal, nf.numero_documento, nf.serie, nf.situacao, nf.codigo_empresa, nf.data_emissao, "
    "nf.data_saida_entrada, nf.natureza_operacao, nf.codigo_entidade, nf.razao_social, nf.cnpj_cpf_destinatario, "
    "nf.ie_destinatario, nf.uf_destinatario, nf.modalidade_frete, nf.valor_produtos, nf.valor_base_icms, nf.valor_icms, "
    "nf.valor_base_st, nf.valor_st, nf.valor_total, ns.peso_bruto, ns.peso_liquido, ns.quantidade_volumes, "
    "ns.observacoes_corpo, ns.observacoes_adicionais, NVL(cp.id_layout_nota_fiscal, 0) AS id_layout_nota_fiscal, "
    "cp.descricao AS desc_categoria "
    "FROM torka_nfe.nota_fiscal nf "
    "LEFT JOIN torka_mat.nota_saida ns ON ns.id_nota_fiscal = nf.id_nota_fiscal "
    "LEFT JOIN torka_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido "
    "LEFT JOIN torka_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido "
    "WHERE nf.id_nota_fiscal = :id_nota_fiscal";

// The invoice's items in their order, with the sums of the bases and taxes by rate (exempt,
// 5 and 10) over the whole invoice on every item.
constexpr const char* kItemNota =
    "SELECT i.ordem, i.codigo_produto, i.descricao, i.ncm, i.cfop, i.unidade, i.quantidade, i.valor_unitario, "
    "i.valor_total, i.tag_icms, i.aliquota_icms, i.base_icms, i.valor_icms, "
    "t.base_iva_isentas, t.base_iva_5, t.base_iva_10, t.total_iva_isentas, t.total_iva_5, t.total_iva_10 "
    "FROM torka_nfe.item_nota_fiscal i, "
    "(SELECT SUM(CASE WHEN NVL(aliquota_icms, 0) = 0 THEN valor_total ELSE 0 END) AS base_iva_isentas, "
    "SUM(CASE WHEN aliquota_icms = 5 THEN NVL(base_icms, 0) ELSE 0 END) AS base_iva_5, "
    "SUM(CASE WHEN aliquota_icms = 10 THEN NVL(base_icms, 0) ELSE 0 END) AS base_iva_10, "
    "SUM(CASE WHEN NVL(aliquota_icms, 0) = 0 THEN NVL(valor_icms, 0) ELSE 0 END) AS total_iva_isentas, "
    "SUM(CASE WHEN aliquota_icms = 5 THEN NVL(valor_icms, 0) ELSE 0 END) AS total_iva_5, "
    "SUM(CASE WHEN aliquota_icms = 10 THEN NVL(valor_icms, 0) ELSE 0 END) AS total_iva_10 "
    "FROM torka_nfe.item_nota_fiscal WHERE id_nota_fiscal = :id_nota_fiscal) t "
    "WHERE i.id_nota_fiscal = :id_nota_fiscal ORDER BY i.ordem, i.id_item_nota";

void mensagem(const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
}

} // namespace

ImpressaoLayoutKit::ImpressaoLayoutKit(TF_eDoc_Nativo& tela) : t_(tela)
{
    Q_NotaFiscal.SQL().SetText(QString::fromUtf8(kNotaFiscal));
    Q_ItemNota.SQL().SetText(QString::fromUtf8(kItemNota));
    confirmaNumero = [this](const QString& numero) {
        TF_eDocValidaNumeroNota confirmacao(&t_);
        confirmacao.v_numero_nota = numero.toDouble();
        return confirmacao.ShowModal() == ui::mrOk;
    };
    imprime = [](report::Report& relatorio) {
        report::PrintRequest pedido;
        pedido.Device = report::OutputDevice::Printer;
        pedido.ShowPrintDialog = false;
        pedido.PrinterName = carregarPreferenciasUsuario(EntidadeDoUsuario()).impressora.trimmed();
        if (!relatorio.Print(pedido))
            throw Exception(QStringLiteral("A impressão da nota não foi feita."));
    };
    atribuiPropriedadesImpressora = [this] { SetCustomForm(QStringLiteral("Custom"), 18, 18, t_.spooler); };

    Ui::TF_eDoc_Nativo& u = *t_.tela;
    u.btnImprimeNota->OnClick = [this](QObject*) { btnImprimeNotaClick(); };
    u.BtnCancelaIntegral->OnClick = [this](QObject*) { cancelarImpressao(0); };
    u.BtnCancelaFormulario->OnClick = [this](QObject*) { cancelarImpressao(1); };
}

ImpressaoLayoutKit::~ImpressaoLayoutKit() = default;

void ImpressaoLayoutKit::btnImprimeNotaClick()
{
    imprimirNotasLayout(*t_.selecionarNFe());
}

void ImpressaoLayoutKit::imprimirNotasLayout(db::Dataset& notas)
{
    std::vector<NotaFormulario> selecao;
    if (notas.Active())
        for (notas.First(); !notas.Eof(); notas.Next())
            selecao.push_back({notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat(),
                               notas.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(),
                               notas.FieldByName(QStringLiteral("SITUACAO")).AsString()});
    ImpressaoFormulario impressao;
    impressao.aviso = [](const QString& texto) { mensagem(texto, ui::MsgDlgType::Warning); };
    impressao.erro = [](const QString& texto) { mensagem(texto, ui::MsgDlgType::Error); };
    impressao.confirmaNumero = confirmaNumero;
    impressao.criarPipelinesNotaFormulario = [this](double id) { return criarPipelinesNotaLayout(id); };
    impressao.removerPipelinesNotaFormulario = [this] { removerPipelinesNotaLayout(); };
    impressao.imprime = imprime;
    impressao.atribuiPropriedadesImpressora = atribuiPropriedadesImpressora;
    try {
        impressao.imprimirNotasFormulario(selecao);
    } catch (...) {
        removerPipelinesNotaLayout();
        reabreLista();
        throw;
    }
    reabreLista();
}

report::NamedPipelines ImpressaoLayoutKit::criarPipelinesNotaLayout(double IdNota)
{
    for (db::Query* q : {&Q_NotaFiscal, &Q_ItemNota}) {
        q->Close();
        q->ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(IdNota);
        q->Open();
    }
    RBpp_NotaFiscal = std::make_unique<report::DatasetPipeline>(Q_NotaFiscal);
    RBpp_ItemNota = std::make_unique<report::DatasetPipeline>(Q_ItemNota);
    return {{QStringLiteral("RBpp_NotaFiscal"), RBpp_NotaFiscal.get()}, {QStringLiteral("RBpp_ItemNota"), RBpp_ItemNota.get()}};
}

void ImpressaoLayoutKit::removerPipelinesNotaLayout()
{
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
}

void ImpressaoLayoutKit::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    u.BtnCancelaIntegral->setEnabled(habilitar);
    u.btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    u.btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    u.BtnCancelaFormulario->setEnabled(habilitar && u.PageControl1->currentWidget() == u.TabSheetRomaneio);
}

void ImpressaoLayoutKit::cancelarImpressao(int pImprime)
{
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    try {
        db::Dataset& selecao = *t_.selecionarNFe();
        selecao.First();
        if (t_.verificaSelecaoCancelamento(selecao) &&
            ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::MsgDlgType::Confirmation,
                           ui::mbYes | ui::mbNo) == ui::mrYes) {
            // The dialog opens with this reprint; each invoice's cancellation takes it.
            reimprime_ = pImprime;
            t_.cancelamento.reimprime = pImprime;
            t_.cancelamento.justificativa.clear();
            t_.cancelamento.cancelamento_nota = false;
            habilitaControlesImpressao(false, false);
            confirmado_ = false;
            t_.acoes->gerenciadores.gerenciaCancelamento(selecao, false, t_.cancelamento.tipoNota);
            if (confirmado_ && u.PageControl1->currentWidget() == u.TabSheetNFe) {
                u.GroupCancelamento->setVisible(true);
                if (QWidget* protocolo = t_.findChild<QWidget*>(QStringLiteral("PnlProtocolo")))
                    protocolo->setVisible(false);
                u.GroupCancelamento->resize(u.GroupCancelamento->width(), 50);
            }
        }
    } catch (const std::exception& e) {
        reabreLista();
        t_.exibirLog(QString(), Qt::red);
        t_.exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    t_.cancelamento.reimprime = 0;
    habilitaControlesImpressao(true, false);
}

void ImpressaoLayoutKit::cancelarNotaImpressa(double IdNota)
{
    confirmado_ = true;  // the manager calls this only once the dialog confirmed
    db::Query Q_cancelamento;
    Q_cancelamento.SQL().SetText(QStringLiteral("SELECT situacao, NVL(data_cancelamento, SYSDATE) AS data_cancelamento_nfe "
                                                "FROM torka_nfe.nota_fiscal WHERE id_nota_fiscal = :id_nota_fiscal"));
    Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(IdNota);
    Q_cancelamento.Open();
    if (Q_cancelamento.IsEmpty() || Q_cancelamento.FieldByName(QStringLiteral("situacao")).AsString() != QLatin1String("A")) {
        mensagem(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"),
                 ui::MsgDlgType::Warning);
        return;
    }
    const DateTime data = Q_cancelamento.FieldByName(QStringLiteral("data_cancelamento_nfe")).AsDateTime();
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool propria = !base.InTransaction();
    try {
        if (propria)
            base.StartTransaction();
        // The dialog's close handed back no reprint; the run's is the button's.
        t_.cancelamento.reimprime = reimprime_;
        cancelarNFeBanco(t_, static_cast<int>(IdNota), data);
        if (propria)
            base.Commit();
    } catch (const std::exception&) {
        if (RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsFloat() == 5860)
            mensagem(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em "
                                    "vermelho no campo \"\"Progresso\"\" !"),
                     ui::MsgDlgType::Error);
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
}

void ImpressaoLayoutKit::reabreLista()
{
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    QWidget* aba = u.PageControl1->currentWidget();
    db::Query& lista = aba == u.TabSheetRomaneio ? t_.Q_Romaneio : aba == u.TabSheetOrdemCompra ? t_.Q_OrdemCompra : t_.Q_NFe;
    if (!lista.Active())
        return;
    lista.Close();
    lista.Open();
}

} // namespace torka::edoc
