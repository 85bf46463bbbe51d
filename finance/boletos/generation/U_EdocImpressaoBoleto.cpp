#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto_Execucao.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/reports/VisualizaPdf.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/generation/BaseBoletos.h"
#include "finance/boletos/generation/CamposBoleto.h"
#include "finance/boletos/generation/ConsultasBoleto.h"
#include "finance/boletos/generation/InstrucoesBoleto.h"
#include "finance/boletos/generation/LinhaTitulo.h"
#include "finance/boletos/generation/LoteBoletos.h"
#include "core/notifications/Notificacoes.h"
#include "finance/boletos/homologation/HomologacaoBoleto.h"
#include "finance/boletos/cobrebemx/BoletoCobreBemX.h"
#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "core/run_claims/RunOwner.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace torka::boletos::geracao {

namespace {

using base_boletos::banco;
using base_boletos::primeiraLinha;

db::Database& baseDeDados()
{
    db::Database* d = db::Database::Find(banco);
    if (!d)
        throw Exception(QStringLiteral("A base de dados \"Data_Base\" não está aberta."));
    return *d;
}

QString textoConfiguracao(const QString& coluna)
{
    try {
        const Variant v = RetornaConfiguracao(coluna);
        return v.isNull() ? QString() : v.AsString();
    } catch (const db::DatabaseError&) {
        return QString();
    }
}

// The output of a run: shown in the preview, printed, or for the job copied into its folder.
bool entregaPadrao(const QString& mesclado, bool visualizar)
{
    return visualizar ? reports::VisualizaPdf(mesclado) : ImprimeArquivo(mesclado);
}

} // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto()
{
    if (const auto metodo = primeiraLinha(QStringLiteral("SELECT /*PRG# 9070*/ calculo_faturamento FROM torka.config_torka"), {}))
        Metodo_Faturamento = metodo->Texto(QStringLiteral("CALCULO_FATURAMENTO"));
    Calculo_Mora = textoConfiguracao(QStringLiteral("calculo_mora"));
    Calculo_Multa = textoConfiguracao(QStringLiteral("calculo_multa"));
    EntregarMesclado = entregaPadrao;
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

db::Query& TF_eDocImpressaoBoleto::consulta(const QString& sql)
{
    // The same characters (kept alive by the copy in the list) are the same text.
    for (const auto& [texto, recente] : consultasRecentes_)
        if (texto.constData() == sql.constData() && texto.size() == sql.size()) {
            recente->Close();
            return *recente;
        }
    std::unique_ptr<db::Query>& q = consultas_[sql];
    if (!q) {
        q = std::make_unique<db::Query>(banco);
        q->SQL().SetText(sql);
    }
    if (consultasRecentes_.size() >= 16)
        consultasRecentes_.erase(consultasRecentes_.begin());
    consultasRecentes_.emplace_back(sql, q.get());
    q->Close();
    return *q;
}

void TF_eDocImpressaoBoleto::executa(const QString& sql, const std::vector<std::pair<QString, Variant>>& params)
{
    db::Query& q = consulta(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

std::optional<LinhaTitulo> TF_eDocImpressaoBoleto::linhaDe(const QString& sql,
                                                          const std::vector<std::pair<QString, Variant>>& params)
{
    db::Query& q = consulta(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    std::optional<LinhaTitulo> linha;
    try {
        q.Open();
        if (!q.Eof())
            linha = LinhaTitulo::DoRegistro(q);
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
    return linha;
}

QString TF_eDocImpressaoBoleto::pastaPropria()
{
    if (!pastaPropria_ || !pastaPropria_->isValid())
        pastaPropria_ = std::make_unique<QTemporaryDir>(PastaPdfBoletos() + QStringLiteral("/run-XXXXXX"));
    if (!pastaPropria_->isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta dos boletos em %1.").arg(PastaPdfBoletos()));
    return pastaPropria_->path();
}

void TF_eDocImpressaoBoleto::SetEnviaBoletoApenasSeNaoExistir(int valor)
{
    enviaApenasSeNaoExistir_ = valor;
}

void TF_eDocImpressaoBoleto::falha(const QString& mensagem)
{
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw Exception(mensagem);
    ui::MessageDlg(mensagem, ui::MsgDlgType::Error, ui::mbOK);
    Abort();
}

void TF_eDocImpressaoBoleto::registrar(const QString& linha)
{
    if (GuardarLog)
        log_ << linha;
    if (AoRegistrar)
        AoRegistrar(linha);
}

bool TF_eDocImpressaoBoleto::notificacaoRetemSaida(double titulo, const QString& caminho, bool enviar)
{
    if (GerarNotificacaoEnvioBoleto(titulo, caminho, enviar))
        return false;
    // Missing addresses are told in a manager screen's log; with no screen to read it there,
    // the run's output is not held back for them.
    return !faltaEmail_ || F_eDoc || F_eDoc_Nativo;
}

QString TF_eDocImpressaoBoleto::FalhaDoTitulo(double SequencialTitulo) const
{
    const qsizetype i = falhas_.indexOf(SequencialTitulo);
    return i < 0 ? QString() : motivosFalha_.value(i);
}

void TF_eDocImpressaoBoleto::registrarNaTelaEdoc(const QString& linha)
{
    const TelaEdoc* tela = F_eDoc ? F_eDoc : F_eDoc_Nativo;
    if (tela && tela->exibirLog)
        tela->exibirLog(linha, QColor(Qt::red));
    registrar(linha);
}

void TF_eDocImpressaoBoleto::apagarArquivos(ArquivosDaExecucao& arquivos) const
{
    // Best effort, as each removal is: a list that cannot be read back leaves its files in
    // the run's own folder, which goes with the form.
    try {
        arquivos.ParaCada([](const QString& a) { QFile::remove(a); });
    } catch (const Exception&) {
    }
}

void TF_eDocImpressaoBoleto::conferirTitulo(const LinhaTitulo& l) const
{
    const QString titulo = l.Texto(QStringLiteral("NUMERO_TITULO"));
    if (l.Nulo(QStringLiteral("CODIGO_BANCO")))
        throw Exception(QStringLiteral("O título referente a nota ") + l.Texto(QStringLiteral("NOTA_SAIDA")) +
                        QStringLiteral(" não esta relacionado a nenhum banco!"));
    if (l.Nulo(QStringLiteral("CONTA_CORRENTE_DEFAULT")))
        throw Exception(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
    if (l.Numero(QStringLiteral("VALOR")) <= 0)
        throw Exception(QStringLiteral("O título %1 não tem valor a cobrar!").arg(titulo));
    if (l.Data(QStringLiteral("DATA_VENCIMENTO")).days() == 0)
        throw Exception(QStringLiteral("O título %1 não tem data de vencimento!").arg(titulo));
    if (l.Texto(QStringLiteral("CNPJ_CLIENTE")).trimmed().isEmpty())
        throw Exception(QStringLiteral("O título %1 não tem o CPF/CNPJ do sacado!").arg(titulo));
}

QString TF_eDocImpressaoBoleto::nossoNumero(double titulo)
{
    // Runs inside the title's own transaction or savepoint (see gerarTitulo).
    executa(consultas::GeraNossoNumero(), {{QStringLiteral("p_sequencial_titulo_receber"), titulo}});
    const auto n = linhaDe(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                          "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"),
                           {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo}});
    return n ? n->Texto(QStringLiteral("NUMERO_TITULO_BANCO")) : QString();
}

void TF_eDocImpressaoBoleto::avaliarFaixa(Execucao& run, const LinhaTitulo& l)
{
    // The number came from the correspondent bank and account when the title has one.
    const bool correspondente = !l.Nulo(QStringLiteral("BANCO_CORRESPONDENTE"));
    const double banco = l.Numero(correspondente ? QStringLiteral("BANCO_CORRESPONDENTE") : QStringLiteral("CODIGO_BANCO"));
    const double conta =
        l.Numero(correspondente ? QStringLiteral("SEQ_CONTA_CORRESPONDENTE") : QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    run.FaixaPendente.reset();
    try {
        const FaixaNossoNumero faixa = AvaliaFaixaNossoNumero(consulta(SqlFaixaNossoNumero()), banco, conta);
        if (faixa.mensagem)
            run.FaixaPendente = Execucao::AvisoFaixa{conta, faixa.acabando ? 1 : 2, *faixa.mensagem};
    } catch (const Exception& e) {
        // The number is drawn and valid: a check that cannot be read is told, not a failure.
        run.FaixaPendente = Execucao::AvisoFaixa{
            conta, 3, QStringLiteral("A faixa de nosso-número da conta não pôde ser verificada: ") + e.Message()};
    }
}

void TF_eDocImpressaoBoleto::mostrarFaixa(Execucao& run)
{
    if (!run.FaixaPendente)
        return;
    const Execucao::AvisoFaixa aviso = *run.FaixaPendente;
    run.FaixaPendente.reset();
    const QPair<double, int> chave{aviso.Conta, aviso.Estado};
    if (run.FaixasMostradas.contains(chave))
        return;
    run.FaixasMostradas << chave;
    const ExibicaoFaixaNossoNumero& padrao = ExibicaoFaixa();
    try {
        if (aviso.Estado == 3)
            (AvisoFaixa.erro ? AvisoFaixa.erro : padrao.erro)(aviso.Texto);
        else
            (AvisoFaixa.mensagem ? AvisoFaixa.mensagem : padrao.mensagem)(aviso.Texto, aviso.Conta);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The title is stored: a warning that cannot be shown goes to the log.
        registrar(e.Message());
    }
}

void TF_eDocImpressaoBoleto::gravarBoleto(const Execucao& run, const LinhaTitulo& l, const QString& caminho,
                                          const QStringList& instrucoes, const QString& linhaDigitavel,
                                          const QStringList& mensagem, const QString& localPagamento)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o boleto gerado %1.").arg(caminho));
    const QByteArray pdf = arquivo.readAll();
    auto linhas = [&instrucoes](std::vector<std::pair<QString, Variant>>& p) {
        for (int i = 0; i < 8; ++i)
            p.emplace_back(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1), i < instrucoes.size() ? instrucoes[i] : QString());
    };
    if (ID_SERASA_PEFIN_ITEM != 0) {
        std::vector<std::pair<QString, Variant>> p = {
            {QStringLiteral("ID_SERASA_PEFIN_ITEM"), ID_SERASA_PEFIN_ITEM},
            {QStringLiteral("NOME_ARQUIVO"), QFileInfo(caminho).fileName()},
            {QStringLiteral("BOLETO_IMPRESSO"), Variant::blob(pdf)},
            {QStringLiteral("LINHA_DIGITAVEL"), linhaDigitavel},
            {QStringLiteral("LOCAL_PAGAMENTO"), localPagamento.left(70)},
        };
        linhas(p);
        executa(consultas::GravaBoletoItemSerasa(), p);
        return;
    }
    const double titulo = l.Numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    std::vector<std::pair<QString, Variant>> p = {
        {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo},
        {QStringLiteral("NOME_ARQUIVO"), QFileInfo(caminho).fileName()},
        {QStringLiteral("BOLETO_IMPRESSO"), Variant::blob(pdf)},
        {QStringLiteral("ORIGEM"), run.Origem.left(1)},
        {QStringLiteral("VALOR_BOLETO"), l.Numero(QStringLiteral("VALOR"))},
        {QStringLiteral("MENSAGEM_COMPLETA"), mensagem.join(u'\n').left(4000)},
        {QStringLiteral("JUSTIFICATIVA"), run.Justificativa},
    };
    linhas(p);
    executa(consultas::GravaBoleto(), p);
    executa(consultas::GravaLinhaDigitavel(), {{QStringLiteral("LINHA_DIGITAVEL"), linhaDigitavel},
                                               {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo}});
}

void TF_eDocImpressaoBoleto::avisa(const QString& texto, const QString& titulo, unsigned icone)
{
    avisosPendentes_.append({texto, titulo, icone});
}

void TF_eDocImpressaoBoleto::mostrarAvisos()
{
    while (!avisosPendentes_.isEmpty()) {
        const AvisoPendente a = avisosPendentes_.takeFirst();
        try {
            if (AvisoExecucao)
                AvisoExecucao(a.texto, a.titulo);
            else
                ui::MessageBox(a.texto, a.titulo, a.icone);
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // What the box tells is done: a box that cannot be shown goes to the log.
            registrar(e.Message());
        }
    }
}

void TF_eDocImpressaoBoleto::avisaCodigoBeneficiario(Execucao& run, const LinhaTitulo& l, const TgbTitulo& t)
{
    const FaltaBeneficiario falta = FaltaNoCodigoBeneficiario(t);
    const double conta = l.Numero(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    if (falta == FaltaBeneficiario::Nada || run.ContasSemBeneficiario.contains(conta))
        return;
    run.ContasSemBeneficiario << conta;
    const QString numeroConta = t.Cedente.ContaBancaria.NumeroConta + u'-' + t.Cedente.ContaBancaria.DigitoConta;
    avisa(QStringLiteral("A conta corrente %1 não tem o %2: a caixa \"Agência/Código Beneficiário\" dos seus boletos sai sem ele.")
              .arg(numeroConta, falta == FaltaBeneficiario::Codigo ? QStringLiteral("código do beneficiário")
                                                                    : QStringLiteral("dígito do código do beneficiário")),
          QStringLiteral(".:: Atenção ::."), ui::MB_ICONWARNING);
}

void TF_eDocImpressaoBoleto::verificarHomologacao(Execucao& run, const LinhaTitulo& l)
{
    homologacao::FontesChave fontes;
    fontes.Memoria = &run.Homologacao;
    fontes.Boleto = [&l](const QString& coluna) { return l.Valor(coluna); };
    if (run.Contexto.ImprimeComprovanteEntrega)
        fontes.ImprimeComprovanteEntrega = *run.Contexto.ImprimeComprovanteEntrega;
    fontes.DescontoAbatimentoBoleto = run.Contexto.DescontoAbatimentoBoleto;
    fontes.ObservacaoBoleto = V_ObservacaoBoleto;
    fontes.PostoAgencia = V_PostoAgencia;
    fontes.DadosAgenciaBoleto = V_DadosAgenciaBoleto;
    homologacao::ResultadoVerificacao r = homologacao::VerificaDivergenciaHomologacao(fontes);
    if (r.Situacao == homologacao::SituacaoHomologacao::EmHomologacao && ImpressaoBoletoPelaTelaTituloReceber)
        avisa(homologacao::MensagemEmHomologacao, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    const bool outraQuantidade = std::any_of(r.Divergencias.begin(), r.Divergencias.end(), [](const auto& d) {
        return d.CampoAlterado == homologacao::CampoQuantidadePartes;
    });
    if (outraQuantidade && ImpressaoBoletoPelaTelaTituloReceber)
        avisa(homologacao::MensagemQuantidadePartes, QStringLiteral(".:: Erro ::."), ui::MB_ICONWARNING);
    // A homologated account whose settings changed gets no boleto: the title's work is
    // rolled back and the divergences are recorded by the run (GerarBoleto).
    if (!r.Divergencias.empty())
        throw homologacao::EDivergenciaHomologacao(std::move(r));
}

void TF_eDocImpressaoBoleto::registrarDivergencias(const homologacao::ResultadoVerificacao& r)
{
    db::Database& d = baseDeDados();
    const bool propria = !d.InTransaction();
    if (propria)
        d.StartTransaction();
    try {
        IdVerificacaoHomologacao = homologacao::GravaDivergencias(r);
    } catch (...) {
        if (propria)
            d.Rollback();
        throw;
    }
    if (propria)
        d.Commit();
    VDivergenciaHomologacao = true;
    verificacoes_ << IdVerificacaoHomologacao;
    if (ImpressaoBoletoPelaTelaTituloReceber)
        avisa(homologacao::MensagemChaveInvalida, QStringLiteral(".:: Erro ::."), ui::MB_ICONERROR);
}

QString TF_eDocImpressaoBoleto::gerarTitulo(Execucao& run, const LinhaTitulo& l,
                                           std::shared_ptr<const report::PreparedReport>& paginas)
{
    const double titulo = l.Numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    lerAgencia(run, l);

    // The nosso número.
    NumeroBoletoTitulo = nossoNumero(titulo);
    run.Contexto.NossoNumero = NumeroBoletoTitulo;
    avaliarFaixa(run, l);
    run.Contexto.Processamento = DateTime::now();

    TgbTitulo t;
    ObservacaoSubstituida substituida;
    if (!preencherTitulo(run, l, t, substituida, true))
        return QString();  // printed by the collection component
    avisaCodigoBeneficiario(run, l, t);

    const QString linhaDigitavel = t.CodigoBarra().LinhaDigitavel();
    const LinhasInstrucao linhas = LinhasArmazenadas(substituida.Texto, t.Instrucoes);
    QStringList instrucoes(linhas.begin(), linhas.end());

    // The PDF (written only) and its row with the title's digitable line.
    QStringList mensagem;
    const QString caminho = GerarPDF(t, QStringLiteral("X"), run.Origem, mensagem, paginas);
    try {
        gravarBoleto(run, l, caminho, instrucoes, linhaDigitavel, mensagem, t.LocalPagamento);
    } catch (...) {
        QFile::remove(caminho);
        paginas.reset();
        throw;
    }
    return caminho;
}

namespace {

// The selection's query, open: the invoice-bound text while an e-document manager shows its
// NF-e or NFS-e tab (the server back-end's screen first), else the title text; the titles of
// key 10, or with Origem "A" those of the invoices of key 9.
void abreSelecao(db::Query& selecao, const TelaEdoc* tela, const QString& Origem, int OpcaoValor, DateTime DataBase)
{
    const bool porNotas = Origem == u"A";
    const bool textoDasNotas = tela && (tela->TabSheetNFeVisivel || tela->TabSheetNFSeVisivel);
    QString sql = AtivaBlocoSQLTexto(textoDasNotas ? consultas::SelecaoNotas() : consultas::SelecaoTitulos(),
                                     {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    sql = AtivaBlocoSQLTexto(sql, {porNotas ? QStringLiteral("CRITERIO-01") : QStringLiteral("CRITERIO-00")}, true);
    sql += porNotas ? QStringLiteral(" ORDER BY X.NOTA_SAIDA, X.SEQUENCIAL_TITULO_RECEBER ")
                    : QStringLiteral(" ORDER BY X.SEQUENCIAL_TITULO_RECEBER ");
    selecao.SQL().SetText(sql);
    selecao.ParamByName(QStringLiteral("DATA_BASE")).SetAsDateTime(DataBase);
    selecao.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(OpcaoValor);
    selecao.Open();
}

} // namespace

std::vector<LinhaTitulo> TF_eDocImpressaoBoleto::LerSelecao(const QString& Origem, int OpcaoValor, DateTime DataBase)
{
    // The selection.
    db::Query selecao(banco);
    abreSelecao(selecao, telaMostrada(), Origem, OpcaoValor, DataBase);
    // The rows are read whole before any title is written: every write finishes the
    // session's open cursors anyway.
    std::vector<LinhaTitulo> linhas;
    LinhaTitulo::Colunas colunas;
    for (; !selecao.Eof(); selecao.Next())
        linhas.push_back(LinhaTitulo::DoRegistro(selecao, colunas));
    selecao.Close();
    return linhas;
}

std::vector<double> TF_eDocImpressaoBoleto::ChavesDaSelecao(const QString& Origem, int OpcaoValor, DateTime DataBase)
{
    db::Query selecao(banco);
    abreSelecao(selecao, telaMostrada(), Origem, OpcaoValor, DataBase);
    std::vector<double> chaves;
    const db::Field& chave = selecao.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    for (; !selecao.Eof(); selecao.Next()) {
        // As a row's key reads (LinhaTitulo::Numero): null as 0.
        const Variant v = chave.Value();
        chaves.push_back(v.isNull() ? 0.0 : v.AsFloat());
    }
    selecao.Close();
    return chaves;
}

void TF_eDocImpressaoBoleto::iniciarExecucao(Execucao& run, const LinhaTitulo& primeira, const QString& Origem, int OpcaoValor,
                                            DateTime DataBase)
{
    // The company's parameters of the first title serve the run.
    run.Origem = Origem;
    run.OpcaoValor = OpcaoValor;
    run.DataBase = DataBase;
    run.Contexto.MetodoFaturamento = Metodo_Faturamento;
    run.Contexto.CalculoMora = Calculo_Mora;
    run.Contexto.OpcaoValor = OpcaoValor;
    const Variant empresa = primeira.Valor(QStringLiteral("CODIGO_EMPRESA"));
    if (const auto f = primeiraLinha(consultas::ParametrosFinanceiro(), {{QStringLiteral("CODIGO_EMPRESA"), empresa}}))
        run.Contexto.ImprimeComprovanteEntrega = f->Inteiro(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"));
    if (const auto v = primeiraLinha(consultas::ParametrosVenda(), {{QStringLiteral("codigo_empresa"), empresa}}))
        run.Contexto.DescontoAbatimentoBoleto = v->Inteiro(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"));
    double empresaCedente = primeira.Numero(QStringLiteral("EMPRESA_LOCAL"));
    if (Metodo_Faturamento == u"METODO_E" && (empresaCedente == 1 || empresaCedente == 2))
        empresaCedente += 2;
    run.Contexto.DadosCedente =
        primeiraLinha(consultas::DadosCedente(), {{QStringLiteral("EMPRESA"), empresaCedente}}).value_or(LinhaTitulo());
}

std::vector<std::unique_ptr<TgbTitulo>> TF_eDocImpressaoBoleto::TitulosDaRemessa(const std::vector<LinhaTitulo>& linhas,
                                                                                  DateTime DataBase)
{
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    if (linhas.empty())
        return titulos;
    Execucao run;
    iniciarExecucao(run, linhas.front(), QStringLiteral("M"), 0, DataBase);
    for (const LinhaTitulo& l : linhas) {
        // Named by the title's own number (the line's NUMERO_TITULO is the boleto's document).
        const QString nome = QStringLiteral("Título %1").arg(
            RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                         QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), l.Valor(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))
                .AsString());
        try {
            if (l.Texto(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty())
                conferirTitulo(l);
            // Only a billed title goes to the bank: its number is the one its boleto carries.
            const QString numero = l.Texto(QStringLiteral("NUMERO_TITULO_BANCO")).trimmed();
            if (numero.isEmpty())
                throw Exception(QStringLiteral("o título não tem boleto; gere o boleto antes da remessa."));
            lerAgencia(run, l);
            run.Contexto.NossoNumero = numero;
            run.Contexto.Processamento = DateTime::now();
            auto t = std::make_unique<TgbTitulo>();
            ObservacaoSubstituida substituida;
            preencherTitulo(run, l, *t, substituida, false);
            titulos.push_back(std::move(t));
        } catch (const Exception& e) {
            throw Exception(nome + QStringLiteral(": ") + e.Message());
        }
    }
    return titulos;
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         DateTime DataBase, const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel)
{
    return GerarBoleto(LerSelecao(Origem, OpcaoValor, DataBase), Origem, Operacao, OpcaoValor, DataBase, Justificativa,
                       regerar, Enviar, SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::vector<LinhaTitulo>& linhas, const QString& Origem,
                                         const QString& Operacao, int OpcaoValor, DateTime DataBase,
                                         const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel)
{
    std::size_t proxima = 0;
    return GerarBoleto([&]() -> const LinhaTitulo* { return proxima < linhas.size() ? &linhas[proxima++] : nullptr; },
                       Origem, Operacao, OpcaoValor, DataBase, Justificativa, regerar, Enviar, SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::function<const LinhaTitulo*()>& Proxima, const QString& Origem,
                                         const QString& Operacao, int OpcaoValor, DateTime DataBase,
                                         const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel)
{
    bool Result = true;
    log_.clear();
    falhas_.clear();
    motivosFalha_.clear();
    gerados_.clear();
    mesclado_.clear();
    erroMesclado_.clear();
    VDivergenciaHomologacao = false;
    IdVerificacaoHomologacao = 0;
    verificacoes_.clear();
    avisosPendentes_.clear();
    // The slips to merge should the run's streamed merge not do, and the files to remove at
    // the end: lists in the private folder, as a run may have hundreds of thousands.
    ArquivosDaExecucao saida([this] { return pastaPropria(); });
    ArquivosDaExecucao paraApagar([this] { return pastaPropria(); });

    // Nothing selected.
    const LinhaTitulo* const primeira = Proxima();
    if (!primeira)
        falha(QStringLiteral("Não há boletos a serem impressos!"));

    Execucao run;
    run.Operacao = Operacao;
    run.Justificativa = Justificativa;
    iniciarExecucao(run, *primeira, Origem, OpcaoValor, DataBase);

    bool adiciona = false, notifica = false, finalBloqueado = false;
    // The titles are committed a batch at a time (LoteBoletos.h); what the run lists, merges
    // and reports of a title waits for its batch to be stored, in the titles' order.
    db::Database& d = baseDeDados();
    LoteDeTitulos lote(d);
    MescladoDaExecucao mescla;
    struct Feito {
        double titulo;
        QString nome;
        QString caminho;  // empty: printed by the collection component
        bool adiciona;
        bool gerado;      // numbered and stored by this run
        std::shared_ptr<const report::PreparedReport> paginas;
    };
    std::vector<Feito> pendentes;
    const auto entrega = [&] {
        for (Feito& f : pendentes) {
            if (f.gerado)
                gerados_ << f.titulo;
            if (f.caminho.isEmpty())
                continue;
            paraApagar.Acrescenta(f.caminho);
            if (f.adiciona) {
                saida.Acrescenta(f.caminho);
                mescla.Acrescenta(f.caminho, f.paginas);
            }
        }
        pendentes.clear();
    };
    const auto grava = [&] {
        lote.Grava();
        entrega();
    };
    // A batch the engine undid: its titles failed, their files go.
    const auto desfeito = [&](const QString& causa) {
        if (!lote.Desfeito())
            return;
        for (const Feito& f : pendentes) {
            if (!f.gerado) {
                if (!f.caminho.isEmpty())
                    paraApagar.Acrescenta(f.caminho);
                continue;
            }
            falhas_ << f.titulo;
            motivosFalha_ << causa;
            registrar(f.nome + QStringLiteral(": ") + causa);
            QFile::remove(f.caminho);
        }
        pendentes.clear();
    };
    // A batch that cannot be committed: its titles are not stored.
    const auto gravaOuDesfaz = [&] {
        try {
            grava();
        } catch (const Exception& e) {
            if (d.InTransaction())
                d.Rollback();
            desfeito(e.Message());
        }
    };
    // The boxes wait while the batch holds titles not stored yet; else the run's own write
    // (a failing title's divergences) is committed first.
    const auto avisaSemEscritaAberta = [&] {
        if (avisosPendentes_.isEmpty() || lote.Pendente())
            return;
        gravaOuDesfaz();
        mostrarAvisos();
    };
    // The next row once a title is done; a failure to read it ends the run as an abort does,
    // the titles stored before staying so.
    const auto proxima = [&]() -> const LinhaTitulo* {
        try {
            return Proxima();
        } catch (...) {
            gravaOuDesfaz();
            apagarArquivos(paraApagar);
            mostrarAvisos();
            throw;
        }
    };
    for (const LinhaTitulo* atual = primeira; atual; atual = proxima()) {
        const LinhaTitulo& l = *atual;
        const double titulo = l.Numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        const QString nomeTitulo = QStringLiteral("Título %1 (%2)").arg(FloatToStr(titulo), l.Texto(QStringLiteral("NUMERO_TITULO")));
        try {
            const bool supplier = !l.Texto(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty();
            // 7 and 10: every title is checked, not only the first.
            if (!supplier)
                conferirTitulo(l);
            if (l.Texto(QStringLiteral("SITUACAO_APROVACAO")) != u"A" && !SomenteLinhaDigitavel)
                throw Exception(QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados "
                                               "de Notas de Saída não autorizada!"));
            // The switches of the title.
            if (Origem == u"A" && Enviar && l.Inteiro(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO")) == 1) {
                adiciona = false;
                notifica = false;
            } else if (enviaApenasSeNaoExistir_ == 1) {
                adiciona = !linhaDe(consultas::TemBoletoArmazenado(), {{QStringLiteral("SEQ_BOLETO"), titulo}});
                notifica = Enviar;
            } else if (enviaApenasSeNaoExistir_ == 0) {
                adiciona = true;
                notifica = Enviar;
            }
            V_DadosAgenciaBoleto.clear();
            V_PostoAgencia.clear();
            V_ObservacaoBoleto.clear();
            if (supplier)
                regerar = false;

            // A stored boleto is reused unless the run regenerates.
            QString caminho;
            bool encontrado = false;
            std::shared_ptr<const report::PreparedReport> paginas;
            if (!regerar) {
                caminho = carregarBoleto(titulo);
                encontrado = !caminho.isEmpty();
                if (encontrado && Operacao == u"N" && notificacaoRetemSaida(titulo, caminho, notifica)) {
                    finalBloqueado = true;
                    regerar = false;
                    Result = false;
                }
            }
            if (!encontrado) {
                // The title's work as a savepoint of the batch (or of the caller's
                // transaction), undone alone when the title fails.
                lote.Inicia();
                try {
                    db::Savepoint ponto(d);
                    // Another run may have stored this title's boleto while this one
                    // waited for the write lock: it is reused, not numbered again.
                    if (!regerar)
                        caminho = carregarBoleto(titulo);
                    encontrado = !caminho.isEmpty();
                    if (!encontrado)
                        caminho = gerarTitulo(run, l, paginas);
                    try {
                        if (caminho.isEmpty()) {
                            // printed by the collection component: no PDF to send or merge
                        } else if (encontrado) {
                            // reused: nothing to send that the other run did not send
                        } else if (Origem == u"A") {
                            if (notificacaoRetemSaida(titulo, caminho, notifica)) {
                                finalBloqueado = true;
                                Result = false;
                            }
                        } else {
                            GerarNotificacaoEnvioBoleto(titulo, caminho, notifica);
                        }
                    } catch (...) {
                        QFile::remove(caminho);
                        throw;
                    }
                    ponto.Release();
                    layouts::testPoint("boletos-antes-de-gravar");
                } catch (const Exception& e) {
                    run.FaixaPendente.reset();
                    desfeito(e.Message());
                    throw;
                } catch (...) {
                    run.FaixaPendente.reset();
                    throw;
                }
                lote.TituloFeito();
            }
            pendentes.push_back({titulo, nomeTitulo, caminho, adiciona, !encontrado && !caminho.isEmpty(), std::move(paginas)});
            // A modal warning never holds the batch's write open: it is shown once stored.
            if (!lote.Pendente() || lote.Cheio() || run.FaixaPendente)
                grava();
            avisaSemEscritaAberta();
            mostrarFaixa(run);
        } catch (const EAbort&) {
            // The titles stored before stay so.
            grava();
            apagarArquivos(paraApagar);
            mostrarAvisos();
            throw;
        } catch (const homologacao::EDivergenciaHomologacao& e) {
            falhas_ << titulo;
            motivosFalha_ << e.Message();
            registrar(nomeTitulo + QStringLiteral(": ") + e.Message());
            registrarDivergencias(e.Resultado);
            avisaSemEscritaAberta();
        } catch (const Exception& e) {
            // A check, the engine, the PDF writer or the database (DatabaseError is one).
            falhas_ << titulo;
            motivosFalha_ << e.Message();
            registrar(nomeTitulo + QStringLiteral(": ") + e.Message());
            avisaSemEscritaAberta();
        }
    }
    gravaOuDesfaz();
    mostrarAvisos();

    // The final output follows every title put into the list, not the last row.
    try {
        if (!saida.Vazia() && !finalBloqueado && !entregarMescla(saida, mescla))
            Result = false;
    } catch (...) {
        apagarArquivos(paraApagar);
        throw;
    }
    apagarArquivos(paraApagar);
    if (!falhas_.isEmpty())
        Result = false;
    return Result;
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel)
{
    bool nfse = false;
    for (const TelaEdoc* tela : {F_eDoc, F_eDoc_Nativo})
        if (tela && tela->Mostrando) {
            nfse = tela->TabSheetNFSeVisivel;
            break;
        }
    QString origem = QStringLiteral("A");
    QString operacao = QStringLiteral("N");
    if (Operacao == TOperacaoBoleto::opVisualizar) {
        origem = nfse ? QStringLiteral("M") : QStringLiteral("A");
        operacao = QStringLiteral("I");
    }
    return GerarBoleto(origem, operacao, 0, DateTime::now().datePart(), QString(), false, Enviar, SomenteLinhaDigitavel);
}

} // namespace torka::boletos::geracao
