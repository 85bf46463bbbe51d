// The boletos of the invoiced notes after an NF-e send: product boletos through the boleto
// screen, or registration with the boleto-registration service; and the default services of
// the payment steps.
#include "edoc/server/nfe/PagamentosNFe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "edoc/server/nfe/ConsultasPagamentoNFe.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/registration/ConsultasImpressaoBoleto.h"
#include "finance/boletos/registration/U_PlugBoleto.h"
#include "integrations/checkout/CieloCheckout.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QGuiApplication>

#include <memory>

namespace torka::edoc {

namespace cp = consultas_pagamento;

namespace {

// Black marks progress lines and the blank separator, green a finished generation, red a failure
// or the text of a caught exception.
const QColor kCorBoletoOk(Qt::darkGreen), kCorBoletoErro(Qt::red), kCorBoletoTexto(Qt::black);

// Close comes first so that the same query object can be opened again: incluirBoletosPlugBoleto
// does this to see the numbers it has just had drawn. The base date is the current day at each
// opening.
void AbreParametrosPlugBoleto(db::Query& q)
{
    q.Close();
    q.SQL().SetText(cp::ParametrosPlugBoleto());
    q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("DATA_BASE")).SetValue(Variant(DateTime::today()));
    q.Open();
}

// A title counts as unnumbered when its number is blank or a lone "." after trimming: " . " gives
// true, "0" gives false.
bool SemNossoNumero(const QString& numero)
{
    const QString n = numero.trimmed();
    return n.isEmpty() || n == QLatin1String(".");
}

} // namespace

// The nosso número of a title, drawn in a transaction of its own; a failure is rolled back
// and the title keeps what it had.
void GerarNossoNumeroTitulo(double titulo)
{
    // With a transaction already open, or no database object found, propria is false: the block
    // still runs, but commit and rollback are left to whoever opened the transaction.
    db::Database* banco = db::Database::Find(QStringLiteral("Data_Base"));
    const bool propria = banco && !banco->InTransaction();
    try {
        if (propria)
            banco->StartTransaction();
        db::Query bloco;
        bloco.SQL().SetText(plugboleto::consultas::GeraNossoNumero());
        bloco.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(titulo);
        bloco.ExecSQL();
        if (propria)
            banco->Commit();
    } catch (const Exception&) {
        // InTransaction is asked again because the exception can come from StartTransaction
        // itself, with nothing to roll back. The exception ends here; incluirBoletosPlugBoleto
        // learns of the failure by reading the title again and finding no number.
        if (propria && banco->InTransaction())
            banco->Rollback();
    }
}

// Only a 1 in the first column of the first row means yes; a company without a row counts as no.
bool PagamentosNFe::devolucaoEntradaBoleto(double empresa)
{
    db::Query q;
    q.SQL().SetText(cp::DevolucaoEntradaBoleto());
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() == 1;
}

// The account is taken from the first title row, so that title decides the type for the whole
// selection. "SM" is the answer when there is no title, no row for the account, or a blank type.
QString PagamentosNFe::tipoRemessaBoleto()
{
    db::Query q;
    AbreParametrosPlugBoleto(q);
    if (q.Eof())
        return QStringLiteral("SM");
    db::Query c;
    c.SQL().SetText(cp::TipoRemessaConta());
    c.ParamByName(QStringLiteral("conta")).SetValue(q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value());
    c.Open();
    const QString tipo = c.Eof() ? QString() : c.Fields(0).AsString().trimmed();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

// The selected notes are read again: the send has just changed their states.
void PagamentosNFe::gerarBoletosAposEnvio(db::Dataset&)
{
    db::Query notas;
    notas.SQL().SetText(cp::NotasSelecionadas());
    notas.Open();
    const QString tipo = tipoRemessaBoleto();
    // "SM" goes on to the boleto screen; "PM", "PA" and "PG" go to the registration service;
    // another type ends here without a boleto or a log line.
    if (tipo != QLatin1String("SM")) {
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA") || tipo == QLatin1String("PG"))
            incluirBoletosPlugBoleto();
        return;
    }
    // Only the first note is looked at: a LINHA_DIGITAVEL that is not blank makes the whole run a
    // Reenviar; otherwise, or with no note, it is an Enviar.
    const bool tinhaBoleto = !notas.Eof() && !notas.FieldByName(QStringLiteral("LINHA_DIGITAVEL")).AsString().trimmed().isEmpty();
    gerarBoletosFaturamento(notas, tinhaBoleto ? OperacaoBoletoNFe::Reenviar : OperacaoBoletoNFe::Enviar);
}

// Key 7 receives the notes that qualify, their documents are read through it, and key 9 receives
// the documents that need a boleto; then the accounts are checked and the service is called. An
// Exception on the way becomes a red log line and does not reach the caller.
void PagamentosNFe::gerarBoletosFaturamento(db::Dataset& selecao, OperacaoBoletoNFe operacao)
{
    try {
        selecao.First();
        const bool devolucao = !selecao.Eof() && devolucaoEntradaBoleto(selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        // Its destructor empties both keys on each way out: early return, normal end or exception.
        // It swallows an Exception because one leaving a destructor would terminate the program.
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
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            if (!selecao.FieldByName(QStringLiteral("SITUACAO")).AsString().startsWith(QLatin1Char('A')))
                continue;
            // A note of ORIGEM "DE" enters only when the setting read from the first note's
            // company allows it; other origins do not depend on that setting.
            const bool entradaDevolucao = selecao.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("DE");
            if (!entradaDevolucao || devolucao)
                InsereClausulaIn(7, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
        }
        // The loop has left the selection past its last row, and ORIGEM is read from the current
        // row further down.
        selecao.First();
        db::Query docs;
        docs.SQL().SetText(cp::DocumentosFinanceiros());
        docs.Open();
        bool existemBoletos = false;
        // Documents with DUPLICATA "S" are passed over; if no other remains, the method ends
        // without a log line.
        for (; !docs.Eof(); docs.Next())
            if (docs.FieldByName(QStringLiteral("DUPLICATA")).AsString() != QLatin1String("S")) {
                InsereClausulaIn(9, docs.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).Value());
                existemBoletos = true;
            }
        if (!existemBoletos || tipoRemessaBoleto() != QLatin1String("SM"))
            return;
        docs.First();
        const double empresa = docs.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
        int notaDevolucao = 0;
        const bool atualDevolucao = selecao.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("DE");
        // When the first note is a return, the operation asked for by the caller is replaced by
        // Visualizar for the whole run.
        if (atualDevolucao && devolucao) {
            notaDevolucao = 1;
            operacao = OperacaoBoletoNFe::Visualizar;
        }
        log_(QString(), kCorBoletoTexto);
        if (!contasBoletoHomologadas())
            return;
        log_(QStringLiteral("Iniciando geração e envio dos Boletos..."), kCorBoletoTexto);
        // A service that is not set counts as a failure and is logged as one.
        const bool ok = servicos_.gerarBoletos && servicos_.gerarBoletos(empresa, notaDevolucao, operacao);
        if (ok)
            log_(QStringLiteral("Geração dos Boletos Concluída..."), kCorBoletoOk);
        else
            log_(QStringLiteral("Falha no Envio dos Boletos!"), kCorBoletoErro);
    } catch (const Exception& e) {
        log_(e.Message(), kCorBoletoErro);
    }
}

// Must run while key 7 is filled, since ContasBoleto reads its notes. An account with an
// authorisation code passes without being asked about; the first account refused ends the check,
// and no account at all, or an unset service, also gives false.
bool PagamentosNFe::contasBoletoHomologadas()
{
    db::Query q;
    q.SQL().SetText(cp::ContasBoleto());
    q.Open();
    if (q.Eof())
        return false;
    for (; !q.Eof(); q.Next()) {
        if (!q.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).AsString().trimmed().isEmpty())
            continue;
        const bool ok = servicos_.contaHomologada &&
                        servicos_.contaHomologada(q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(),
                                                  q.FieldByName(QStringLiteral("CONTA")).AsFloat(),
                                                  q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat());
        if (!ok)
            return false;
    }
    return true;
}

// Titles whose nosso número could not be drawn are left out of the registration and named:
// a boleto registered without its bank number could not be paid as drawn.
void PagamentosNFe::incluirBoletosPlugBoleto()
{
    db::Query titulos;
    AbreParametrosPlugBoleto(titulos);
    if (titulos.Eof())
        return;
    if (SemNossoNumero(titulos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString())) {
        for (; !titulos.Eof(); titulos.Next())
            if (SemNossoNumero(titulos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString()))
                GerarNossoNumeroTitulo(titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
        // The numbers were written by separate statements, so the titles are read again before
        // deciding which ones can be registered.
        AbreParametrosPlugBoleto(titulos);
    }
    QStringList numerados;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const QString id = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString();
        if (SemNossoNumero(titulos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString()))
            log_(QStringLiteral("Título ") + titulos.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() +
                     QStringLiteral(": não foi possível gerar o nosso número; boleto não incluído no PlugBoleto."),
                 kCorBoletoErro);
        else
            numerados << id;
    }
    if (numerados.isEmpty())
        return;
    db::Query registrar;
    // The filter is put in by replacing an exact piece of the statement, blanks included. If that
    // piece changed in ParametrosPlugBoleto, nothing would be replaced and unnumbered titles would
    // be registered too. Titles 101 and 102 give "IN (101, 102)".
    registrar.SQL().SetText(cp::ParametrosPlugBoleto().replace(
        QStringLiteral("   AND E.TIPO = 'CO'"),
        QStringLiteral("   AND E.TIPO = 'CO' AND T.SEQUENCIAL_TITULO_RECEBER IN (%1)").arg(numerados.join(QStringLiteral(", ")))));
    registrar.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    registrar.ParamByName(QStringLiteral("DATA_BASE")).SetValue(Variant(DateTime::today()));
    registrar.Open();
    db::Query observacao;
    observacao.SQL().SetText(plugboleto::consultas::ObservacaoBanco());
    // Bank and account come from the first title, so one observation row set serves the whole
    // batch.
    observacao.ParamByName(QStringLiteral("BANCO")).SetAsInteger(registrar.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger());
    observacao.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .SetValue(registrar.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value());
    observacao.Open();
    log_(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."), kCorBoletoTexto);
    try {
        if (servicos_.incluirBoletosPlugBoleto)
            servicos_.incluirBoletosPlugBoleto(registrar, observacao);
        // SolicitaPlugBoleto finds its titles through key 12, so the key is emptied and filled
        // before that query opens.
        LimpaClausulaIn(12);
        for (registrar.First(); !registrar.Eof(); registrar.Next())
            InsereClausulaIn(12, registrar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
        db::Query solicita;
        solicita.SQL().SetText(cp::SolicitaPlugBoleto());
        solicita.Open();
        if (!solicita.Eof()) {
            if (servicos_.solicitarPdfPlugBoleto)
                servicos_.solicitarPdfPlugBoleto(solicita);
            // The PDF service was handed this dataset and may have moved it; the boleto shown is
            // that of the first title.
            solicita.First();
            if (servicos_.mostrarBoleto)
                servicos_.mostrarBoleto(solicita.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
        }
    } catch (const Exception& e) {
        log_(e.Message(), kCorBoletoErro);
    }
    // Placed after the catch so that the key is emptied after a failure as well.
    LimpaClausulaIn(12);
}

namespace {

// Lets the registration service write to the log function of the send, by passing each line and
// colour on.
class PainelLog : public plugboleto::PainelLogPlugBoleto {
public:
    explicit PainelLog(EnvioNFe::Log log) : log_(std::move(log)) {}
    void EscreveLinha(const QString& texto, const QColor& cor) override { log_(texto, cor); }

private:
    EnvioNFe::Log log_;
};

} // namespace

// Each function builds its own client or screen when called, so no state passes from one call to
// the next.
ServicosPagamentoNFe ServicosPagamentoPadrao(EnvioNFe::Log log)
{
    ServicosPagamentoNFe s;
    s.consultarPagamentoCartao = [](const QString& pedido) {
        integrations::checkout::TCieloCheckout c;
        QString json;
        return c.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
    };
    s.capturarTransacaoCartao = [](const QString& pedido) {
        integrations::checkout::TCieloCheckout c;
        QString json;
        return c.CapturarTransacao(pedido, json);
    };
    s.gerarBoletos = [](double empresa, int notaDevolucao, OperacaoBoletoNFe operacao) {
        boletos::geracao::TF_eDocImpressaoBoleto tela;
        tela.Empresa = empresa;
        tela.NotaDevolucao = notaDevolucao;
        tela.SetEnviaBoletoApenasSeNaoExistir(1);
        // An operation other than Enviar and Reenviar falls through to opVisualizar.
        const auto op = operacao == OperacaoBoletoNFe::Enviar     ? boletos::geracao::TOperacaoBoleto::opEnviar
                        : operacao == OperacaoBoletoNFe::Reenviar ? boletos::geracao::TOperacaoBoleto::opReenviar
                                                                  : boletos::geracao::TOperacaoBoleto::opVisualizar;
        return tela.GerenciarGeracaoBoleto(op, true, false);
    };
    s.contaHomologada = [](const QString& conta, double contaCorrente, double especie) {
        return VerificaHomologacaoBoleto(conta, true, contaCorrente, especie);
    };
    // Both registration functions hold a share of the panel, so it lives as long as either of them
    // or a copy; the service gets a plain pointer for the call.
    auto painel = std::make_shared<PainelLog>(log);
    s.incluirBoletosPlugBoleto = [painel](db::Dataset& titulos, db::Dataset& observacao) {
        plugboleto::TPlugBoleto servico;
        servico.IncluiBoletoPlugBoleto(titulos, &observacao, painel.get());
    };
    s.solicitarPdfPlugBoleto = [painel](db::Dataset& titulos) {
        plugboleto::TPlugBoleto servico;
        servico.SolicitaPDFBoletoPlugBoleto(titulos, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("E-DOC"), QString(), painel.get());
    };
    s.mostrarBoleto = [](double titulo) {
        boletos::geracao::TF_eDocImpressaoBoleto tela;
        tela.ImprimeBoletoGerado(titulo, true);
    };
    return s;
}

} // namespace torka::edoc
