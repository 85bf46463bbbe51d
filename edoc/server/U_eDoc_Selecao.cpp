// TF_eDoc: the selection speed buttons, the selection handed to SQL, the invoicing-date
// control before send and resolve, the printing preference, and the factory's constructor.
#include "edoc/server/U_eDoc.h"

#include "core/U_TORKA.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc.h"

#include <QComboBox>

namespace torka::edoc {

namespace {

constexpr int kLimiteNotasRomaneio = 50;

} // namespace

db::Query* TF_eDoc::listaAtiva()
{
    // Tested in this order; the NF-e and NFS-e pages have no selection buttons.
    QWidget* ativa = tela->PageControl1->currentWidget();
    if (ativa == tela->TabSheetNFe || ativa == tela->TabSheetNFSe)
        return nullptr;
    if (ativa == tela->TabSheetOrdemCompra)
        return &Q_OrdemCompra;
    if (ativa == tela->TabSheetRomaneio)
        return &Q_Romaneio;
    if (ativa == tela->TabSheetViagem)
        return &Q_Viagem;
    if (ativa == tela->TabSheetCTe)
        return &Q_Cte;
    return &Q_MDFe;
}

// Select all and clear all read the list again first; invert works on the rows as they are.
void TF_eDoc::marcaLista(Marcacao marcacao)
{
    db::Query* q = listaAtiva();
    if (!q)
        return;
    if (marcacao != Marcacao::Inverter) {
        q->Close();
        q->Open();
    }
    int limite = -1;
    if (marcacao == Marcacao::Todos && q == &Q_Romaneio && q->RecordCount() > kLimiteNotasRomaneio &&
        ui::MessageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), QStringLiteral("Atenção"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        limite = kLimiteNotasRomaneio;
    MarcaLinhas(*q, marcacao, limite);
}

void TF_eDoc::b_SelecionarTodosClick() { marcaLista(Marcacao::Todos); }
void TF_eDoc::b_DesmarcarTodosClick() { marcaLista(Marcacao::Nenhum); }
void TF_eDoc::b_InverterSelecaoClick() { marcaLista(Marcacao::Inverter); }

db::Query* TF_eDoc::selecionarNFe()
{
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    const ui::PageControl* pc = tela->PageControl1;
    auto visivel = [pc](QWidget* p) { return pc->isTabVisible(pc->indexOf(p)); };
    if (visivel(tela->TabSheetNFe) && Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        InsereClausulaIn(1, Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    } else if (visivel(tela->TabSheetNFSe) && Q_NFSe.Active() && !Q_NFSe.IsEmpty()) {
        InsereClausulaIn(1, Q_NFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
        InsereClausulaIn(10, Q_NFSe.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
    } else if (visivel(tela->TabSheetOrdemCompra)) {
        InsereSelecionados(Q_OrdemCompra, QStringLiteral("ID_NOTA_FISCAL"), 1);
    } else if (visivel(tela->TabSheetRomaneio)) {
        V_QtdeReentradaSelecionado =
            InsereSelecionados(Q_Romaneio, QStringLiteral("ID_NOTA_FISCAL"), 1, QStringLiteral("REENTREGA"));
    }
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

db::Query* TF_eDoc::selecionarCTe()
{
    const bool paginaCTe = tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(tela->TabSheetCTe));
    InsereSelecionados(paginaCTe ? Q_Cte : Q_Viagem, QStringLiteral("ID_CTE"), 1);
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

void TF_eDoc::validarDatasFaturamentoRomaneio()
{
    if (vParametroDataFaturamento != 1 || !Q_Romaneio.Active())
        return;
    for (Q_Romaneio.First(); !Q_Romaneio.Eof(); Q_Romaneio.Next()) {
        if (Q_Romaneio.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() != 1)
            continue;
        const std::optional<QString> recusa = validarDataFaturamento(
            vDataFaturamento, Q_Romaneio.FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA")).AsDateTime(), vCodigoEmpresa);
        if (recusa) {
            ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
    }
}

void TF_eDoc::executaOperacao(const QString& avisoSemControle, const std::function<void(GerenciadorEdoc&)>& operacao)
{
    validarDatasFaturamentoRomaneio();
    if (FSemControle) {
        ui::MessageDlg(avisoSemControle, ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    habilitarBotoes(false);
    struct Religa {
        TF_eDoc* tela;
        ~Religa() { tela->habilitarBotoes(true); }
    } religa{this};
    if (operacao)
        operacao(*this);
}

void TF_eDoc::btnEnviaClick()
{
    executaOperacao(QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."),
                    Operacoes.envia);
}

void TF_eDoc::btnResolveClick()
{
    executaOperacao(QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."),
                    Operacoes.resolve);
}

void TF_eDoc::carregarPreferencias()
{
    tela->ComboBoxImpressoras->clear();
    entidadeUsuario_ = EntidadeDoUsuario();
    preferencia_ = carregarPreferenciasUsuario(entidadeUsuario_);
    const bool marcado = preferencia_.existe && preferencia_.utilizaImpressaoEdoc;
    tela->CheckUtilizaImpressaoEdoc->setChecked(marcado);
    tela->ComboBoxImpressoras->setVisible(false);
    if (marcado)
        CheckUtilizaImpressaoEdocClick();
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick()
{
    QComboBox* combo = tela->ComboBoxImpressoras;
    combo->clear();
    if (!tela->CheckUtilizaImpressaoEdoc->isChecked()) {
        combo->setVisible(false);
        preferencia_.utilizaImpressaoEdoc = false;
        return;
    }
    combo->setVisible(true);
    preferencia_.utilizaImpressaoEdoc = true;
    combo->addItems(ImpressorasEdoc(parametros.impressoras));
    const int atual = combo->findText(preferencia_.impressora);
    combo->setCurrentIndex(atual >= 0 ? atual : 0);
}

void TF_eDoc::ComboBoxImpressorasCloseUp() { preferencia_.impressora = tela->ComboBoxImpressoras->currentText(); }

QString TF_eDoc::impressoraEdoc() const
{
    const QComboBox* impressoras = tela->ComboBoxImpressoras;
    if (!tela->CheckUtilizaImpressaoEdoc->isChecked() || impressoras->currentIndex() <= 0)
        return {};
    return impressoras->currentText();
}

void TF_eDoc::gravarPreferencias()
{
    // A user who is no worker has no entity to find the row by again: nothing is kept, or every
    // close would add a row.
    if (entidadeUsuario_.isNull())
        return;
    gravarPreferenciasUsuario(preferencia_, entidadeUsuario_, tela->CheckUtilizaImpressaoEdoc->isChecked(),
                              tela->ComboBoxImpressoras->currentText());
}

void TF_eDoc::reselecionarDocumentos(db::Dataset& selecao)
{
    try {
        db::Query* atual = documentoAtual();
        if (!atual)
            return;
        atual->Close();
        atual->Open();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            if (!atual->Locate(QStringLiteral("ID_NOTA_FISCAL"), selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value()))
                continue;
            atual->Edit();
            atual->FieldByName(QStringLiteral("SEL")).SetValue(Variant(1));
            atual->Post();
        }
        if (atual == &Q_NFe && !Q_NFe.IsEmpty())
            tela->GroupCancelamento->setVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C"));
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::black);
    }
}

void TF_eDoc::atualizarNumeroDocumento(db::Dataset& linha)
{
    const Variant id = linha.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetValue(id);
    q.Open();
    if (q.Eof())
        return;
    auto copia = [&q](db::Dataset& destino) {
        destino.Edit();
        for (const char* campo : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            destino.FieldByName(QString::fromLatin1(campo)).SetValue(q.FieldByName(QString::fromLatin1(campo)).Value());
        destino.Post();
    };
    if (db::Query* atual = documentoAtual(); atual && atual != &linha &&
                                             atual->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
        copia(*atual);
    copia(linha);
}

void InstalaGerenciadorEdocServidor()
{
    InstalaGerenciadorServidor([] {
        auto tela = std::make_unique<TF_eDoc>();
        F_eDoc = tela.get();
        return std::unique_ptr<IImplementsEdoc>(std::move(tela));
    });
}

} // namespace torka::edoc
