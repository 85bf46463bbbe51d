// The boleto run's engine title of one title: its agency, the bank's observation and the
// fixed instructions, or the collection component's own print where the account uses it.
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto_Execucao.h"

#include "finance/boletos/cobrebemx/BoletoCobreBemX.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/generation/BaseBoletos.h"
#include "finance/boletos/generation/CamposBoleto.h"
#include "finance/boletos/generation/ConsultasBoleto.h"
#include "finance/boletos/generation/InstrucoesBoleto.h"
#include "finance/boletos/generation/LinhaTitulo.h"

namespace torka::boletos::geracao {

using base_boletos::primeiraLinha;

void TF_eDocImpressaoBoleto::imprimirPeloComponente(const Execucao& run, const LinhaTitulo& l, const QString& instrucoes)
{
    cobrebemx::ContextoCobreBemX x;
    x.Agencia = run.Contexto.Agencia;
    if (const auto f = primeiraLinha(consultas::ParametrosFinanceiro(), {{QStringLiteral("CODIGO_EMPRESA"), l.Valor(QStringLiteral("CODIGO_EMPRESA"))}}))
        x.CaminhoImagens = f->Texto(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    x.DescontoAbatimentoBoleto = run.Contexto.DescontoAbatimentoBoleto;
    x.ObservacaoValorAbatimento = ObservacaoValorAbatimento;
    x.CalculoMora = Calculo_Mora;
    x.CalculoMulta = Calculo_Multa;
    // Caixa's component takes the nosso número without its first character.
    if (l.Inteiro(QStringLiteral("CODIGO_BANCO")) == 104)
        NumeroBoletoTitulo.remove(0, 1);
    x.NossoNumero = NumeroBoletoTitulo;
    x.Instrucoes = instrucoes;
    if (const auto b = primeiraLinha(QStringLiteral("SELECT HTML_BOLETO_COBREBEMX FROM TORKA_FIN.BANCO "
                                                    "WHERE CODIGO_BANCO = :CODIGO_BANCO AND HTML_BOLETO_COBREBEMX IS NOT NULL"),
                                     {{QStringLiteral("CODIGO_BANCO"), l.Valor(QStringLiteral("CODIGO_BANCO"))}}))
        x.HtmlBanco = b->Texto(QStringLiteral("HTML_BOLETO_COBREBEMX"));
    x.EmailFinanceiro = run.Contexto.DadosCedente.Texto(QStringLiteral("EMAIL_FINANCEIRO"));
    x.NomeEmpresa = run.Contexto.DadosCedente.Texto(QStringLiteral("NOME_EMPRESA"));
    x.Email = cobrebemx::LeConfiguracaoCobreBemX();
    x.Hoje = DateTime::now().datePart();
    cobrebemx::TCobreBemXContaCorrente CobreBemX;
    CobreBemX.Imprimir = ImprimirHtmlComponente;
    cobrebemx::PreparaBoletoCobreBemX(CobreBemX, l, x);
    CobreBemX.ImprimeBoletosSemPreview();
}

const std::optional<LinhaTitulo>& TF_eDocImpressaoBoleto::linhaDaExecucao(
    Execucao& run, const QString& sql, const std::vector<std::pair<QString, Variant>>& params)
{
    // The statement and each parameter's value, a NULL told apart from any text.
    QString chave = sql;
    for (const auto& [nome, valor] : params) {
        chave += u'\x1f';
        chave += nome;
        chave += valor.isNull() ? QStringLiteral("\x1e") : QStringLiteral("=") + valor.AsString();
    }
    const auto lida = run.LidasNaExecucao.find(chave);
    if (lida != run.LidasNaExecucao.end())
        return lida->second;
    return run.LidasNaExecucao.emplace(std::move(chave), linhaDe(sql, params)).first->second;
}

void TF_eDocImpressaoBoleto::lerAgencia(Execucao& run, const LinhaTitulo& l)
{
    // Bank and agency.
    const auto& agencia = linhaDaExecucao(run, consultas::AgenciaBoleto(),
                                       {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), l.Valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))},
                                        {QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), l.Valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))}});
    run.Contexto.Agencia = agencia.value_or(LinhaTitulo());
    V_PostoAgencia = run.Contexto.Agencia.Texto(QStringLiteral("POSTO_AGENCIA"));
    V_DadosAgenciaBoleto = DadosAgencia(run.Contexto.Agencia);
}

bool TF_eDocImpressaoBoleto::preencherTitulo(Execucao& run, const LinhaTitulo& l, TgbTitulo& t,
                                             ObservacaoSubstituida& substituida, bool imprimeComponente)
{
    const bool componente = l.Inteiro(QStringLiteral("UTILIZA_COBREBEMX")) == 1;
    // A fresh engine title, filled (the design-time values are the class's).
    PreencherAntesDaObservacao(t, l, run.Contexto);

    const int codigoBanco = l.Inteiro(QStringLiteral("CODIGO_BANCO"));
    const QString correspondente = t.Cedente.ContaBancaria.BancoCorrespondente;
    const auto& observacao = linhaDaExecucao(
        run, consultas::ObservacaoBanco(),
        {{QStringLiteral("BANCO"), correspondente.isEmpty() ? Variant(codigoBanco) : Variant(correspondente.toDouble())},
         {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), l.Valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))}});
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    V_ObservacaoBoleto.clear();
    bool observacaoUsada = false;
    if (observacao && !observacao->Nulo(QStringLiteral("OBSERVACAO_BOLETO"))) {
        V_ObservacaoBoleto = observacao->Texto(QStringLiteral("OBSERVACAO_BOLETO"));
        if (correspondente != u"320")
            t.Instrucoes << QStringLiteral("  ");
        DadosObservacao dados;
        dados.GerarObsPadraoVariaveis = observacao->Inteiro(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"));
        t.GeraObsevacaoPadraoVariaveis = dados.GerarObsPadraoVariaveis;
        dados.OpcaoValor = run.OpcaoValor;
        dados.NumeroNota = l.Texto(QStringLiteral("NOTA_SAIDA"));
        dados.NumeroPedido = l.Texto(QStringLiteral("NUMERO_PEDIDO"));
        dados.CodigoCliente = l.Texto(QStringLiteral("CODIGO_CLIENTE"));
        dados.CodigoAgente = l.Texto(QStringLiteral("CODIGO_REPRESENTANTE"));
        substituida = SubstituirMarcadores(V_ObservacaoBoleto, l, dados);
        ObservacaoValorAbatimento = substituida.ValorAbatimento ? 1 : 0;
        ObservacaoDiasProtesto = substituida.DiasProtesto ? 1 : 0;
        t.Instrucoes << substituida.Texto;
        observacaoUsada = true;
    }
    verificarHomologacao(run, l);
    if (componente && imprimeComponente) {
        imprimirPeloComponente(run, l, substituida.Texto);
        return false;
    }
    AplicarEspecie(t, l);
    ContextoInstrucoesFixas fixas;
    fixas.MetodoFaturamento = Metodo_Faturamento;
    fixas.CodigoBanco = codigoBanco;
    fixas.BancoCorrespondente = correspondente;
    fixas.OpcaoValor = run.OpcaoValor;
    fixas.ObservacaoUsada = observacaoUsada;
    fixas.ObservacaoDiasProtesto = ObservacaoDiasProtesto == 1;
    fixas.CnpjCedente = run.Contexto.DadosCedente.Texto(QStringLiteral("CGC"));
    AdicionarInstrucoesFixas(t, l, fixas);
    PreencherDepoisDasInstrucoes(t, l, run.Contexto, ObservacaoValorAbatimento == 1);
    return true;
}

} // namespace torka::boletos::geracao
