/*
 * Carries out the payment and boleto work around invoicing, and sends the shipment files and the
 * reclassification webhook. Card and Supplier Pay calls pass to one shared PagamentosNFe. For
 * boletos, processarDocumentosFaturamento reads the remittance type and chooses between
 * registering titles with PlugBoleto and generating boletos directly. The steps hand lists of ids
 * to the SQL through numbered keys of TORKA.CLAUSULA_IN, so a key must be cleared and filled
 * before the query that reads it is opened. Both boleto paths clear their keys when they end.
 */
#include "edoc/kit/servicos/FaturamentoKit.h"

#include "core/U_TORKA.h"
#include "edoc/server/faturamento/DesfazerFaturamento.h"
#include "edoc/server/nfe/ConsultasPagamentoNFe.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/registration/ConsultasImpressaoBoleto.h"
#include "platform/db/Database.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <utility>

namespace torka::edoc {

namespace cp = consultas_pagamento;

namespace {

const QColor kVerdeFat(Qt::darkGreen), kVermelhoFat(Qt::red), kPretoFat(Qt::black);

// Blank text and a lone point both mean that there is no bank number: " . " is trimmed to "." and
// gives true, while "0" counts as a number.
bool SemNossoNumeroFat(const QString& numero)
{
    const QString n = numero.trimmed();
    return n.isEmpty() || n == QLatin1String(".");
}

// Reads the row the cursor stands on, so the caller must have opened and positioned the dataset.
QString TextoFat(db::Dataset& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

double NumeroFat(db::Dataset& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsFloat();
}

} // namespace

FaturamentoKit::FaturamentoKit(TelaFaturamentoKit tela) : t_(std::move(tela))
{
    servicos = ServicosPagamentoPadrao([this](const QString& texto, const QColor& cor) { log(texto, cor); });
    // Titles without a boleto file are left out: with three titles and one blank name, two files
    // are printed. When no file is left the result is true and nothing is printed.
    imprimirBoletos = [](double empresa, const QList<double>& titulos) {
        boletos::geracao::TF_eDocImpressaoBoleto boletos;
        boletos.Empresa = empresa;
        boletos.SetEnviaBoletoApenasSeNaoExistir(0);
        QStringList arquivos;
        for (double titulo : titulos) {
            const QString arquivo = boletos.carregarBoleto(titulo).trimmed();
            if (!arquivo.isEmpty())
                arquivos << arquivo;
        }
        return arquivos.isEmpty() || boletos.ImprimeBoletosGerados(arquivos);
    };
    // Polls pronto about every 50 ms and runs the event loop in between, so the screen keeps
    // painting but clicks can also arrive during the wait. The condition is tested first, so a
    // finished job costs no wait. With ms = 150 it gives up after about three turns, and a last
    // turn may run slightly past the limit.
    aguardar = [](int ms, const std::function<bool()>& pronto) {
        QElapsedTimer relogio;
        relogio.start();
        while (!pronto() && relogio.elapsed() < ms) {
            QEventLoop laco;
            QTimer::singleShot(50, &laco, &QEventLoop::quit);
            laco.exec();
        }
    };
    for (db::Query* q : {&Q_NotasPlugBoleto, &Q_NotaSaidaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_SolicitaPlugBoleto, &Q_Obs_Bancos})
        q->SetLocalEdits(true);
    // The invoices of the loads under key 13 (or of their master load).
    Q_NotasPlugBoleto.SQL().SetText(QStringLiteral(
        "SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_VEN.ROMANEIO R "
        "WHERE R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND (R.SEQUENCIAL_ROMANEIO IN (SELECT K.NUMERO FROM "
        "TORKA.CLAUSULA_IN K WHERE K.CHAVE = 13) OR R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT K.NUMERO FROM TORKA.CLAUSULA_IN K "
        "WHERE K.CHAVE = 13)) ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    // Goes from the invoice id to its outgoing sequence and from there to the titles, so an
    // invoice paid in three instalments gives three rows.
    Q_NotaSaidaPlugBoleto.SQL().SetText(QStringLiteral(
        "SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "ORDER BY R.SEQUENCIAL_TITULO_RECEBER"));
    // Q_ParametrosPlugBoleto gets no text here because its filter depends on the tab;
    // reabrirParametrosPlugBoleto builds it at each opening.
    Q_SolicitaPlugBoleto.SQL().SetText(cp::SolicitaPlugBoleto());
    Q_Obs_Bancos.SQL().SetText(plugboleto::consultas::ObservacaoBanco());
}

void FaturamentoKit::log(const QString& texto, const QColor& cor)
{
    t_.exibirLog(texto, cor);
}

// Built on first use and then kept, so servicos should be complete before the first payment or
// remittance call.
PagamentosNFe& FaturamentoKit::pagamentos()
{
    if (!pagamentos_)
        pagamentos_ = std::make_unique<PagamentosNFe>([this](const QString& texto, const QColor& cor) { log(texto, cor); }, servicos);
    return *pagamentos_;
}

// ---- Card sales and Supplier Pay -------------------------------------------------------

void FaturamentoKit::verificarVendasCartao()
{
    pagamentos().consultarPagamentosCartao();
}

void FaturamentoKit::capturarVendasCartao()
{
    pagamentos().capturarVendasCartao();
}

void FaturamentoKit::supplierPayRevalidarPreAutorizacoes()
{
    pagamentos().revalidarPreAutorizacoesSupplier();
}

void FaturamentoKit::supplierPayEnviarFaturamento()
{
    pagamentos().enviarFaturamentoSupplier();
}

void FaturamentoKit::supplierPaySolicitarBoletos()
{
    pagamentos().solicitarBoletosSupplier();
}

void FaturamentoKit::supplierPayCancelarFaturamento(double IdNota)
{
    pagamentos().cancelarFaturamentoSupplier(IdNota);
}

// ---- Boletos ---------------------------------------------------------------------------

void FaturamentoKit::tipoRemessaContaPadrao(QString& Tipo)
{
    Tipo = pagamentos().tipoRemessaBoleto();
}

void FaturamentoKit::processarDocumentosFaturamento(db::Dataset& Notas)
{
    // Reopened so that the rows show what is stored now; the digitable line tested below depends
    // on it. The dataset must already have its SQL and parameters.
    Notas.Close();
    Notas.Open();
    QString tipo;
    tipoRemessaContaPadrao(tipo);
    // These three types are registered with PlugBoleto, "SM" is generated further down, and any
    // other type ends without a boleto.
    if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA") || tipo == QLatin1String("PG")) {
        registrarBoletosPlugBoleto();
        return;
    }
    if (tipo != QLatin1String("SM"))
        return;
    // The first row decides for the whole set: if it already has a digitable line the operation is
    // 1 (send again), otherwise, or with no rows, it is 0 (send).
    const bool tinhaBoleto = !Notas.Eof() && !TextoFat(Notas, "LINHA_DIGITAVEL").trimmed().isEmpty();
    gerarBoletosFaturamento(Notas, tinhaBoleto ? 1 : 0);
}

void FaturamentoKit::gerarBoletosFaturamento(db::Dataset& Notas, int Operacao)
{
    try {
        // Clears both keys on every way out, early returns and exceptions included. Errors are
        // swallowed because an exception leaving a destructor would end the program.
        struct Limpeza {
            ~Limpeza()
            {
                try {
                    LimpaClausulaIn(7);
                    LimpaClausulaIn(9);
                } catch (const Exception&) {
                }
            }
        } limpeza;
        // Rows left under these keys by earlier work would otherwise join this selection.
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        // Only invoices whose state starts with "A" go under key 7; the cursor is then put back on
        // the first row for the caller.
        for (Notas.First(); !Notas.Eof(); Notas.Next())
            if (TextoFat(Notas, "SITUACAO").startsWith(QLatin1Char('A')))
                InsereClausulaIn(7, Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
        Notas.First();
        db::Query docs;
        docs.SQL().SetText(cp::DocumentosFinanceiros());
        docs.Open();
        bool existe = false;
        double empresa = 0;
        for (; !docs.Eof(); docs.Next()) {
            // Taken from every row, also from those skipped below, so the company used for sending
            // is that of the last document.
            empresa = NumeroFat(docs, "CODIGO_EMPRESA");
            // Documents marked "S" are not put under key 9. If all of them are marked, existe
            // stays false and nothing is sent.
            if (TextoFat(docs, "DUPLICATA") != QLatin1String("S")) {
                InsereClausulaIn(9, docs.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).Value());
                existe = true;
            }
        }
        QString tipo;
        tipoRemessaContaPadrao(tipo);
        // The type is checked again because this method can also be called directly, without the
        // choice made in processarDocumentosFaturamento.
        if (tipo != QLatin1String("SM") || !existe)
            return;
        log(QString(), kPretoFat);
        if (!verificaHomologacaoBoletos())
            return;
        log(QStringLiteral("Iniciando geração e envio dos Boletos..."), kPretoFat);
        // 1 sends again, 2 shows, and any other value sends. processarDocumentosFaturamento passes
        // only 0 or 1.
        const OperacaoBoletoNFe operacao = Operacao == 1   ? OperacaoBoletoNFe::Reenviar
                                           : Operacao == 2 ? OperacaoBoletoNFe::Visualizar
                                                           : OperacaoBoletoNFe::Enviar;
        // A service that is not set is reported as a failed sending, like one that returns false.
        if (servicos.gerarBoletos && servicos.gerarBoletos(empresa, 0, operacao))
            log(QStringLiteral("Geração dos Boletos Concluída..."), kVerdeFat);
        else
            log(QStringLiteral("Falha no Envio dos Boletos!"), kVermelhoFat);
    } catch (const Exception& e) {
        log(e.Message(), kVermelhoFat);
    }
}

bool FaturamentoKit::verificaHomologacaoBoletos()
{
    db::Query q;
    q.SQL().SetText(cp::ContasBoleto());
    q.Open();
    // With no account row there is nothing to approve, so the answer is true without asking the
    // payment object.
    return q.Eof() || pagamentos().contasBoletoHomologadas();
}

FaturamentoKit::AbaBoleto FaturamentoKit::abaBoleto() const
{
    QWidget* atual = t_.u->PageControl1->currentWidget();
    if (atual == t_.u->TabSheetRomaneio)
        return AbaBoleto::Romaneio;
    if (atual == t_.u->TabSheetNFe)
        return AbaBoleto::NFe;
    return AbaBoleto::Outra;
}

void FaturamentoKit::reabrirNotasPlugBoleto()
{
    switch (abaBoleto()) {
    case AbaBoleto::Romaneio:
        // Key 13 is rebuilt from all loads in the list, which moves the cursor of the screen's own
        // query and leaves it on the first row. If that list is closed the key stays empty and the
        // query finds no invoices.
        LimpaClausulaIn(13);
        if (t_.Q_Romaneio->Active()) {
            for (t_.Q_Romaneio->First(); !t_.Q_Romaneio->Eof(); t_.Q_Romaneio->Next())
                InsereClausulaIn(13, t_.Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).Value());
            t_.Q_Romaneio->First();
        }
        Q_NotasPlugBoleto.Close();
        Q_NotasPlugBoleto.Open();
        break;
    case AbaBoleto::NFe:
        Q_NotaSaidaPlugBoleto.Close();
        // With no current invoice the id is set to 0, so the parameter always has a value and the
        // query can still be opened.
        Q_NotaSaidaPlugBoleto.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
            .SetValue(t_.Q_NFe->Active() && !t_.Q_NFe->IsEmpty() ? t_.Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value()
                                                               : Variant(0.0));
        Q_NotaSaidaPlugBoleto.Open();
        break;
    case AbaBoleto::Outra:
        break;
    }
}

// The titles of the tab's invoices: on the load tab those of the outgoing invoices under key 9,
// on the NF-e tab the note's titles under key 10; another tab lists none.
void FaturamentoKit::reabrirParametrosPlugBoleto()
{
    const AbaBoleto aba = abaBoleto();
    if (aba == AbaBoleto::Romaneio) {
        LimpaClausulaIn(9);
        if (Q_NotasPlugBoleto.Active())
            for (Q_NotasPlugBoleto.First(); !Q_NotasPlugBoleto.Eof(); Q_NotasPlugBoleto.Next())
                InsereClausulaIn(9, Q_NotasPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).Value());
    } else {
        // Also runs for tabs that have no boletos: the key is emptied and not refilled, so the
        // filter below matches no title.
        LimpaClausulaIn(10);
        if (aba == AbaBoleto::NFe && Q_NotaSaidaPlugBoleto.Active())
            for (Q_NotaSaidaPlugBoleto.First(); !Q_NotaSaidaPlugBoleto.Eof(); Q_NotaSaidaPlugBoleto.Next())
                InsereClausulaIn(10, Q_NotaSaidaPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
    }
    const QString criterio =
        aba == AbaBoleto::Romaneio
            ? QStringLiteral("   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TORKA.CLAUSULA_IN K "
                             "JOIN TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = K.NUMERO "
                             "WHERE K.CHAVE = 9)")
            : QStringLiteral("   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT K.NUMERO FROM TORKA.CLAUSULA_IN K WHERE K.CHAVE = 10)");
    Q_ParametrosPlugBoleto.Close();
    // Starts from the original text each time, so filters of different tabs never pile up. The
    // searched line must match that text exactly, or the replacement does nothing and the tab's
    // filter is lost. The ORDER BY added here is what registrarBoletosPlugBoleto later searches
    // for.
    Q_ParametrosPlugBoleto.SQL().SetText(plugboleto::consultas::ParametrosPlugBoleto().replace(
        QStringLiteral("   AND T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER"),
        criterio + QStringLiteral(" ORDER BY NS.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ")));
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("DATA_BASE")).SetValue(Variant(DateTime::today()));
    Q_ParametrosPlugBoleto.Open();
}

void FaturamentoKit::gerarNossoNumeroTitulo(int SequencialTitulo)
{
    // Calls the free function whose name differs only in its first capital letter, so this is not
    // recursion.
    GerarNossoNumeroTitulo(SequencialTitulo);
}

void FaturamentoKit::fecharConsultasPlugBoleto()
{
    for (db::Query* q : {&Q_NotasPlugBoleto, &Q_NotaSaidaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_SolicitaPlugBoleto, &Q_Obs_Bancos})
        q->Close();
}

// Each title without a bank number gets one; a title whose number could not be made is left
// out of the registration and named in red. The waits for the service end as soon as every
// registered title has its registration id.
void FaturamentoKit::registrarBoletosPlugBoleto()
{
    // Holds the cleanup for every way out of the method. The queries are closed outside the try,
    // so they close even when clearing a key fails.
    struct Fim {
        FaturamentoKit& f;
        ~Fim()
        {
            try {
                for (int chave : {9, 10, 12, 13})
                    LimpaClausulaIn(chave);
            } catch (const Exception&) {
            }
            f.fecharConsultasPlugBoleto();
        }
    } fim{*this};
    // The order matters: the second call fills its key from the rows that the first one opened.
    reabrirNotasPlugBoleto();
    reabrirParametrosPlugBoleto();
    bool gerou = false;
    for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
        if (SemNossoNumeroFat(TextoFat(Q_ParametrosPlugBoleto, "NUMERO_TITULO_BANCO"))) {
            gerarNossoNumeroTitulo(Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
            gerou = true;
        }
    // The open rows still show the old blank numbers, so they are read again before the next loop
    // separates numbered titles from those left without one. When no number was requested the
    // first reading is still good.
    if (gerou)
        reabrirParametrosPlugBoleto();
    QStringList numerados;
    for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next()) {
        if (SemNossoNumeroFat(TextoFat(Q_ParametrosPlugBoleto, "NUMERO_TITULO_BANCO")))
            log(QStringLiteral("Título ") + TextoFat(Q_ParametrosPlugBoleto, "NUMERO_TITULO") +
                    QStringLiteral(": não foi possível gerar o nosso número; boleto não incluído no PlugBoleto."),
                kVermelhoFat);
        else
            numerados << TextoFat(Q_ParametrosPlugBoleto, "SEQUENCIAL_TITULO_RECEBER");
    }
    // The numbered titles under key 12: the ones registered, then the ones whose PDF is asked for.
    LimpaClausulaIn(12);
    for (const QString& titulo : numerados)
        InsereClausulaIn(12, Variant(titulo.toDouble()));
    if (!numerados.isEmpty()) {
        db::Query registrar;
        registrar.SetLocalEdits(true);
        // Puts the key 12 condition in front of the ORDER BY of the query already built, which
        // keeps the tab's filter and narrows it to the numbered titles. The text goes into a new
        // query, so both parameters have to be set again.
        registrar.SQL().SetText(Q_ParametrosPlugBoleto.SQL().Text().replace(
            QStringLiteral(" ORDER BY NS.NOTA_SAIDA"),
            QStringLiteral(" AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT K.NUMERO FROM TORKA.CLAUSULA_IN K WHERE K.CHAVE = 12) "
                           "ORDER BY NS.NOTA_SAIDA")));
        registrar.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
        registrar.ParamByName(QStringLiteral("DATA_BASE")).SetValue(Variant(DateTime::today()));
        registrar.Open();
        Q_Obs_Bancos.Close();
        // Bank and account come from the first row of registrar, so one set of bank notes serves
        // the whole batch.
        Q_Obs_Bancos.ParamByName(QStringLiteral("BANCO")).SetAsInteger(registrar.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger());
        Q_Obs_Bancos.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            .SetValue(registrar.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value());
        Q_Obs_Bancos.Open();
        log(QStringLiteral("Integração PlugBoleto. Incluindo boletos, Aguarde..."), kPretoFat);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // An error is logged and goes no further, so the busy cursor is restored and titles that
        // did get registered can still go on to the PDF step.
        try {
            if (servicos.incluirBoletosPlugBoleto)
                servicos.incluirBoletosPlugBoleto(registrar, Q_Obs_Bancos);
        } catch (const Exception& e) {
            log(e.Message(), kVermelhoFat);
        }
        QApplication::restoreOverrideCursor();
        // True once no title under key 12 lacks an integration id: with three titles and two ids
        // the count is 1, so the wait goes on. Each call runs a new query and so sees ids saved in
        // the meantime.
        auto registrados = [] {
            db::Query q;
            q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN K, TORKA_FIN.TITULO_RECEBER T "
                                           "WHERE K.CHAVE = 12 AND T.SEQUENCIAL_TITULO_RECEBER = K.NUMERO "
                                           "AND T.ID_INTEGRACAO_PLUGBOLETO IS NULL"));
            q.Open();
            return q.Fields(0).AsInteger() == 0;
        };
        if (aguardar)
            aguardar(150, registrados);
        // The longer wait, up to 3500 ms, is taken only if the progress box does not hold exactly
        // one text block. It also ends early when the ids are there.
        if (t_.u->RichProgresso->document()->blockCount() != 1) {
            log(QStringLiteral("Integração PlugBoleto. Processando boletos..."), kPretoFat);
            if (aguardar)
                aguardar(3500, registrados);
        }
    }
    // Must run before fim is destroyed, because that clears key 12. It is called even when no
    // title was numbered.
    imprimirBoletosPlugBoleto();
}

void FaturamentoKit::imprimirBoletosPlugBoleto()
{
    // The selection's company, else the company of the list shown.
    double empresa = t_.parametros->codigoEmpresa;
    if (t_.Q_NFeSelecionada->Active() && !t_.Q_NFeSelecionada->IsEmpty())
        empresa = NumeroFat(*t_.Q_NFeSelecionada, "CODIGO_EMPRESA");
    else if (db::Query* atual = t_.queryDocumentoAtual())
        empresa = NumeroFat(*atual, "CODIGO_EMPRESA");
    // Closed and opened again so that the rows reflect the present contents of the key and not an
    // earlier run.
    Q_SolicitaPlugBoleto.Close();
    Q_SolicitaPlugBoleto.Open();
    if (Q_SolicitaPlugBoleto.IsEmpty())
        return;
    try {
        // The PDFs are requested before the titles are gathered for printing; an exception here is
        // logged and skips the printing as well.
        if (servicos.solicitarPdfPlugBoleto)
            servicos.solicitarPdfPlugBoleto(Q_SolicitaPlugBoleto);
        QList<double> titulos;
        for (Q_SolicitaPlugBoleto.First(); !Q_SolicitaPlugBoleto.Eof(); Q_SolicitaPlugBoleto.Next())
            titulos << NumeroFat(Q_SolicitaPlugBoleto, "SEQUENCIAL_TITULO_RECEBER");
        if (imprimirBoletos)
            imprimirBoletos(empresa, titulos);
    } catch (const Exception& e) {
        log(e.Message(), kVermelhoFat);
    }
}

// ---- Shipment files, webhook -----------------------------------------------------------

void FaturamentoKit::processarArquivosExpedicao(db::Dataset& Notas)
{
    faturamento::EmailsFaturamento emails;
    emails.exibirLog = [this](const QString& texto, const QColor& cor) { log(texto, cor); };
    // The order number is looked up when it is asked for, from the load current at that moment,
    // and is empty when the list is closed or has no rows.
    emails.expedicao.numeroPedido = [this] {
        return t_.Q_Romaneio->Active() && !t_.Q_Romaneio->IsEmpty() ? TextoFat(*t_.Q_Romaneio, "NUMERO_PEDIDO") : QString();
    };
    // The flag goes in before the sending and is copied back after it, so what one call finds out
    // carries over to the next. The message control below is only copied back.
    emails.expedicao.vExisteAutoTexto = vExisteAutoTexto;
    emails.enviarArquivoExpedicaoEmail(Notas);
    FcontrolaExibicaoMSGExpedicao = emails.expedicao.FcontrolaExibicaoMSGExpedicao;
    vExisteAutoTexto = emails.expedicao.vExisteAutoTexto;
}

void FaturamentoKit::gerarNotificacaoArquivoExpedicao(const QString& Arquivo, const QString& Destinatario, double CodigoEmpresa,
                                                      const QString& Chave)
{
    expedicao::ArquivoExpedicao arquivo;
    arquivo.exibirLog = [this](const QString& texto, const QColor& cor) { log(texto, cor); };
    // Captures this and reads the load list at the time of the call, so the screen's query must
    // still exist then.
    arquivo.numeroPedido = [this] {
        return t_.Q_Romaneio->Active() && !t_.Q_Romaneio->IsEmpty() ? TextoFat(*t_.Q_Romaneio, "NUMERO_PEDIDO") : QString();
    };
    arquivo.notificarArquivoExpedicao(Arquivo, Destinatario, CodigoEmpresa, QString(), Chave);
    // Stored on this object, where the next processarArquivosExpedicao picks it up as its starting
    // value.
    vExisteAutoTexto = arquivo.vExisteAutoTexto;
}

void FaturamentoKit::enviarReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao)
{
    faturamento::DesfazerFaturamento webhook;
    // The webhook object lives only for this call and posts through this object's own function, so
    // postReclassificacao must be set before the call.
    webhook.postReclassificacao = postReclassificacao;
    webhook.enviarReclassificacaoWebhook(AId_Reclassificacao, AOperacao);
}

} // namespace torka::edoc
