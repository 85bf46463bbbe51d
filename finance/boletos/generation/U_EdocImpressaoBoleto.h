// The boleto front TF_eDocImpressaoBoleto: a form that is never shown. Callers (the
// receivable screens, the e-document managers, the host's boleto job) create it, set
// a few fields, list the titles or invoices in TORKA.CLAUSULA_IN (keys 10 and 9) and
// call GerarBoleto: each selected title gets its nosso número, a boleto filled from
// the title, its account and collection kind, a PDF stored in the database with its
// instruction lines and the title's digitable line, an optional e-mail, and at the
// end the run's PDFs are merged and opened, printed or handed to the caller.
//
// Each title is one unit of work: its nosso número, its boleto row, its digitable
// line and its e-mail are written in one transaction of its own (a savepoint when the
// caller has one open, so the caller's pending work is never committed by the run). A
// title that fails is rolled back, so its number is not used up, and logged; the run
// goes on with the next one. Every title is checked (bank, account, value, due date,
// payer document) and starts from a fresh engine title.
#pragma once

#include "finance/boletos/generation/LinhaTitulo.h"
#include "finance/boletos/generation/U_FaixaNossoNumero.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace torka::boletos {
class TgbTitulo;
}

namespace torka::boletos::homologacao {
struct ResultadoVerificacao;
}

namespace torka::report {
class PreparedReport;
}

namespace torka::notificacao {
class GravadorNotificacoes;
}

namespace torka::db {
class Query;
}

namespace torka::boletos::geracao {

struct ObservacaoSubstituida;
class MescladoDaExecucao;
struct ExecucaoBoleto;
class ArquivosDaExecucao;

enum class TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// What the run reads of an e-document manager screen (the server back-end's F_eDoc
// and the component back-end's F_eDoc_Nativo) and its progress log.
struct TelaEdoc {
    bool Mostrando = false;
    bool TabSheetNFeVisivel = false;
    bool TabSheetNFSeVisivel = false;
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
};

class TF_eDocImpressaoBoleto {
public:
    // Reads the billing method and the interest and fine settings; clears the log-once
    // switch of the e-mail.
    TF_eDocImpressaoBoleto();
    ~TF_eDocImpressaoBoleto();
    TF_eDocImpressaoBoleto(const TF_eDocImpressaoBoleto&) = delete;
    TF_eDocImpressaoBoleto& operator=(const TF_eDocImpressaoBoleto&) = delete;

    // ---- Set by callers ----
    bool ImpressaoBoletoPelaTelaTituloReceber = false;  // failures raise instead of a dialog
    int Imprimir = 1;                                   // 0: the merged PDF is opened
    double ID_SERASA_PEFIN_ITEM = 0;
    double Empresa = 0;
    int NotaDevolucao = 0;
    void SetEnviaBoletoApenasSeNaoExistir(int valor);
    int EnviaBoletoApenasSeNaoExistir() const { return enviaApenasSeNaoExistir_; }
    // The e-document manager screens, when they exist (not owned).
    const TelaEdoc* F_eDoc = nullptr;
    const TelaEdoc* F_eDoc_Nativo = nullptr;
    // Where the merged PDF of a run goes; the default opens or prints it, as the run's
    // final output. Returns whether it was handed over.
    std::function<bool(const QString& mesclado, bool visualizar)> EntregarMesclado;
    // Where the collection component's HTML boleto goes (accounts with UTILIZA_COBREBEMX = 1);
    // empty: the machine's default printer.
    std::function<void(const QString& html)> ImprimirHtmlComponente;
    // Each line of the run's log (failing titles, missing e-mail settings) as it is written.
    std::function<void(const QString& linha)> AoRegistrar;
    // False: the lines go to AoRegistrar alone and Log() stays empty (a run of many titles that
    // tells each line as it comes keeps none of them).
    bool GuardarLog = true;
    // How the warning that an account's nosso-número range is ending (or an error of that
    // check) reaches the user; a member left empty: ExibicaoFaixa()'s, the modal
    // TF_MensagemNossoNumero. The run shows it after the title's number is stored, once per
    // account and state (running out, used up) in a run.
    ExibicaoFaixaNossoNumero AvisoFaixa;
    // How the warnings of a run from the receivable screens reach the user (text, caption):
    // the homologation's, and an account's slips without their beneficiary code, once a run;
    // empty: a message box. A run without a display tells them here.
    std::function<void(const QString& texto, const QString& titulo)> AvisoExecucao;

    // ---- Read by callers ----
    // A title whose homologated boleto settings changed: set by the run, with the number of
    // the check whose divergence rows tell what changed (the last one of the run).
    bool VDivergenciaHomologacao = false;
    double IdVerificacaoHomologacao = 0;
    // Every check of the last run that stopped a title, in order (IdVerificacaoHomologacao
    // is the last of them).
    const QList<double>& VerificacoesHomologacao() const { return verificacoes_; }
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    QString NumeroBoletoTitulo;
    QString V_DadosAgenciaBoleto, V_PostoAgencia, V_ObservacaoBoleto;
    int ObservacaoValorAbatimento = 0, ObservacaoDiasProtesto = 0;
    // The run's log and the titles that failed, in order.
    const QStringList& Log() const { return log_; }
    const QList<double>& TitulosComFalha() const { return falhas_; }
    // Why the title failed in the last run (the error's own text); empty when it did not.
    QString FalhaDoTitulo(double SequencialTitulo) const;
    // The titles generated and stored by the last run, in order.
    const QList<double>& TitulosGerados() const { return gerados_; }
    // The merged file of the last run, when EntregarMesclado kept it.
    const QString& ArquivoMesclado() const { return mesclado_; }
    // Why the last run's merged file was not written or handed over (empty: it was, or
    // EntregarMesclado declined it).
    const QString& ErroMesclado() const { return erroMesclado_; }

    // ---- The run ----
    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, DateTime DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    // The same over a selection read before (LerSelecao): a caller that fills
    // TORKA.CLAUSULA_IN in a transaction of its own reads the titles there.
    bool GerarBoleto(const std::vector<LinhaTitulo>& Selecao, const QString& Origem, const QString& Operacao,
                     int OpcaoValor, DateTime DataBase, const QString& Justificativa, bool regerar, bool Enviar,
                     bool SomenteLinhaDigitavel);
    // The same over rows given one at a time (null at the end), the next asked for when the
    // title before it is done: a run of many titles holds a few rows, not its whole selection.
    // A row stays valid until the next one is asked for.
    bool GerarBoleto(const std::function<const LinhaTitulo*()>& Proxima, const QString& Origem, const QString& Operacao,
                     int OpcaoValor, DateTime DataBase, const QString& Justificativa, bool regerar, bool Enviar,
                     bool SomenteLinhaDigitavel);
    // The titles of the selection (key 10, or the invoices of key 9 with Origem "A").
    std::vector<LinhaTitulo> LerSelecao(const QString& Origem, int OpcaoValor, DateTime DataBase);
    // The keys of the same rows, in the same order, without the rest of each row.
    std::vector<double> ChavesDaSelecao(const QString& Origem, int OpcaoValor, DateTime DataBase);
    // The engine titles of billed titles of the selection (their nosso número stored), filled
    // as their boletos are, for a collection remittance: nothing is numbered, written or
    // printed. A title without a nosso número, or one the boleto's checks refuse, raises with
    // its number.
    std::vector<std::unique_ptr<TgbTitulo>> TitulosDaRemessa(const std::vector<LinhaTitulo>& linhas, DateTime DataBase);
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);

    // ---- Stored boletos ----
    // The newest stored PDF of the title, written to the user's private folder; empty
    // when the title has none or the file cannot be written.
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);

    // ---- E-mail ----
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar)
    {
        return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
    }

private:
    // The e-document manager's screen shown, the server back-end's first; null when none is.
    const TelaEdoc* telaMostrada() const
    {
        return F_eDoc && F_eDoc->Mostrando ? F_eDoc : F_eDoc_Nativo && F_eDoc_Nativo->Mostrando ? F_eDoc_Nativo : nullptr;
    }
    using Execucao = ExecucaoBoleto;
    [[noreturn]] void falha(const QString& mensagem);
    void registrar(const QString& linha);
    void registrarNaTelaEdoc(const QString& linha);
    // The title's e-mail after billing, and whether its result holds back the run's final
    // output: a failure of the notification does, missing addresses only with a manager screen.
    bool notificacaoRetemSaida(double titulo, const QString& caminho, bool enviar);
    bool faltaEmail_ = false;   // the last e-mail lacked its sender or its recipients
    // The writer of the run's e-mails, made by the first one.
    std::unique_ptr<notificacao::GravadorNotificacoes> gravadorNotificacoes_;
    // The run's settings from the company of its first title.
    void iniciarExecucao(Execucao& run, const LinhaTitulo& primeira, const QString& Origem, int OpcaoValor, DateTime DataBase);
    // The title's bank agency into the run.
    void lerAgencia(Execucao& run, const LinhaTitulo& linha);
    // The engine title filled from the line (its nosso número in the run); false when the
    // account's collection component printed it instead (with `imprimeComponente`).
    bool preencherTitulo(Execucao& run, const LinhaTitulo& linha, TgbTitulo& t, ObservacaoSubstituida& substituida,
                         bool imprimeComponente);
    // The title's PDF: generated, stored with its line, and its path; its prepared pages
    // for the run's merged file.
    QString gerarTitulo(Execucao& run, const LinhaTitulo& linha, std::shared_ptr<const report::PreparedReport>& paginas);
    void conferirTitulo(const LinhaTitulo& linha) const;
    // The homologation check of the title's settings; raises EDivergenciaHomologacao.
    void verificarHomologacao(Execucao& run, const LinhaTitulo& linha);
    // The run's boxes wait until the title's work is stored (mostrarAvisos): a box open
    // while the run's write is would hold every other station's writes.
    void avisa(const QString& texto, const QString& titulo, unsigned icone);
    void mostrarAvisos();
    struct AvisoPendente {
        QString texto, titulo;
        unsigned icone;
    };
    QList<AvisoPendente> avisosPendentes_;
    // The warning that the slips of the title's account lack the beneficiary code (or its digit).
    void avisaCodigoBeneficiario(Execucao& run, const LinhaTitulo& linha, const TgbTitulo& t);
    // The title of an account that uses the collection component: its HTML boleto printed,
    // no PDF made and nothing stored.
    void imprimirPeloComponente(const Execucao& run, const LinhaTitulo& linha, const QString& instrucoes);
    void registrarDivergencias(const homologacao::ResultadoVerificacao& resultado);
    QString nossoNumero(double titulo);
    // The range of the bank and account the title's number was drawn from, after the draw;
    // what to show is kept in the run until the title is stored.
    void avaliarFaixa(Execucao& run, const LinhaTitulo& linha);
    void mostrarFaixa(Execucao& run);
    // The boleto's row and the title's line; for a credit-bureau item (ID_SERASA_PEFIN_ITEM)
    // the item's row instead.
    void gravarBoleto(const Execucao& run, const LinhaTitulo& linha, const QString& caminho,
                      const QStringList& instrucoes, const QString& linhaDigitavel, const QStringList& mensagem,
                      const QString& localPagamento);
    void apagarArquivos(ArquivosDaExecucao& arquivos) const;

    // The first row of a statement the run reads for every title, with its parameters, or
    // nothing: each text is prepared once for the form and only bound again.
    std::optional<LinhaTitulo> linhaDe(const QString& sql, const std::vector<std::pair<QString, Variant>>& params);
    // The same, read once per run for the same parameters: for the rows of an account that the
    // run reads for each of its titles and writes none of (its agency, its bank's observation).
    const std::optional<LinhaTitulo>& linhaDaExecucao(Execucao& run, const QString& sql,
                                                      const std::vector<std::pair<QString, Variant>>& params);
    db::Query& consulta(const QString& sql);
    // Runs a statement through its kept query (read once per form, not once per title).
    void executa(const QString& sql, const std::vector<std::pair<QString, Variant>>& params);
    std::unordered_map<QString, std::unique_ptr<db::Query>> consultas_;
    // The statements looked up last, with their texts: a text passed again (the same literal, or
    // a copy sharing its characters) is found by its characters' address, without hashing it.
    std::vector<std::pair<QString, db::Query*>> consultasRecentes_;

    // The folder of this form's stored boletos written back to files: a folder of its
    // own inside the user's private one, so that two runs of the same user never write
    // or remove each other's files; removed with the form.
    QString pastaPropria();
    std::unique_ptr<QTemporaryDir> pastaPropria_;

    // The run's merged file: the one written as its slips were stored, or the slips' files
    // merged; then handed over (EntregarMesclado).
    bool entregarMescla(ArquivosDaExecucao& saida, MescladoDaExecucao& mescla);
    // Writes a merged file (escreve names it in destino before writing it) and hands it over;
    // false, with the file gone and the cause kept, when it fails or is not taken.
    bool entregar(const std::function<void(QString& destino)>& escreve);

    int enviaApenasSeNaoExistir_ = 0;
    QStringList log_;
    QList<double> falhas_, gerados_, verificacoes_;
    QStringList motivosFalha_;   // one for each of falhas_
    QString mesclado_;
    QString erroMesclado_;
};

} // namespace torka::boletos::geracao
