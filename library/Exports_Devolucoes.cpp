// The merchandise-return export of libtorka.so: the return assistant over the host's
// return screen. The return is read from the screen, the company's return instructions
// from TORKA_FIN.PARAMETROS (the screen's Q_Parametros), and the assistant's screen is shown
// modally; what the assistant wrote (the return's id, concluded or not, running or not) goes
// back to the screen, also when it raised.
#include "library/DevolucaoForm.h"
#include "library/Exports.h"

#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "finance/receivables/returns/screens/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Variant.h"

namespace {

using namespace torka;
using namespace torka::receivables::returns;

double numero(const library::DevolucaoForm& tela, int linha, const char* coluna)
{
    return tela.ItemDevolvido(linha, QString::fromLatin1(coluna)).AsFloat();
}

QString texto(const library::DevolucaoForm& tela, int linha, const char* coluna)
{
    return tela.ItemDevolvido(linha, QString::fromLatin1(coluna)).AsString();
}

ParametrosDevolucao parametrosDaEmpresa(double empresa)
{
    ParametrosDevolucao p;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO, INSTRUCAO_INTEGRAL_DEPOSITO, "
        "CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO, "
        "CODIGO_BONIFICACAO FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    if (q.IsEmpty())
        return p;
    double* campos[] = {&p.codigoInstrucaoParcial, &p.codigoInstrucaoIntegral, &p.instrucaoParcialDeposito,
                        &p.instrucaoIntegralDeposito, &p.classificacaoSemEnvio, &p.classificacaoComEnvio,
                        &p.devolucaoOutraVendaComEnvio, &p.devolucaoOutraVendaSemEnvio, &p.codigoBonificacao};
    for (int i = 0; i < 9; ++i)
        *campos[i] = q.Fields(i).AsFloat();
    return p;
}

// The return as the assistant holds it, read from the host's screen.
DevolucaoMercadoria leDevolucao(library::DevolucaoForm& tela)
{
    DevolucaoMercadoria d;
    d.tipo = tela.TipoDevolucao();
    d.extensao = tela.ExtensaoDevolucao();
    d.quebraPeso = tela.QuebraPeso();
    d.empresa = tela.Empresa();
    d.pedidoDevolvido = tela.PedidoDevolvido();
    d.notaDevolvida = tela.NotaDevolvida();
    d.pedidoAgrupado = tela.PedidoAgrupado();
    d.clienteRetorno = tela.ClienteRetorno();
    d.clienteDevolucao = tela.ClienteDevolucao();
    d.valorDevolucao = tela.ValorDevolucao();
    d.composicao = tela.Composicao();
    d.parametros = parametrosDaEmpresa(d.empresa);
    for (int i = 0; i < tela.ItensDevolvidos(); ++i) {
        ItemDevolvido item;
        item.sequencialProduto = numero(tela, i, "SEQUENCIAL_PRODUTO");
        item.desconto = numero(tela, i, "DESCONTO");
        item.quantidade = numero(tela, i, "QUANTIDADE");
        item.tipoUnidadeMedida = texto(tela, i, "TIPO_UNIDADE_MEDIDA");
        item.quantidadeCaixas = numero(tela, i, "QUANTIDADE_CAIXAS");
        item.valorUnitario = numero(tela, i, "VALOR_UNITARIO");
        item.unidadeMedidaFaturamento = texto(tela, i, "UNIDADE_MEDIDA_FATURAMENTO");
        item.quantidadeFaturamento = numero(tela, i, "QUANTIDADE_FATURAMENTO");
        item.valorUnitarioFaturamento = numero(tela, i, "VALOR_UNITARIO_FATURAMENTO");
        item.valorUnitarioTabela = numero(tela, i, "VALOR_UNITARIO_TABELA");
        d.itens.push_back(item);
    }
    if (tela.ItensDevolvidos() > 0) {
        d.totais.totalDesconto = numero(tela, 0, "TOTAL_DESCONTO");
        d.totais.totalGeral = numero(tela, 0, "TOTAL_GERAL");
        d.totais.totalDesconto2 = numero(tela, 0, "TOTAL_DESCONTO_2");
        d.totais.totalValorIcmsSt = numero(tela, 0, "TOTAL_VALOR_ICMS_ST");
        d.totais.descontoSobrepreco = numero(tela, 0, "DESCONTO_SOBREPRECO");
    }
    return d;
}

} // namespace

extern "C" TORKA_EXPORT void torka_devolucao_mercadoria(torka::library::DevolucaoForm* devolucao)
{
    if (!devolucao)
        return;
    DevolucaoMercadoria d = leDevolucao(*devolucao);
    // The screen's button takes its first row out; the assistant's list follows it.
    d.retiraItem = [devolucao, &d] {
        const int antes = devolucao->ItensDevolvidos();
        devolucao->RetiraItem();
        if (devolucao->ItensDevolvidos() < antes && !d.itens.empty())
            d.itens.erase(d.itens.begin());
    };
    TelasDevolucaoQt telas;
    AssistenteDevolucao assistente(d, telas);
    const auto devolve = [&] {
        devolucao->SetIdDevolucaoPedido(d.idDevolucaoPedido);
        devolucao->SetDevolucaoConcluida(d.devolucaoConcluida);
        devolucao->SetAssistenteAtivo(d.assistenteAtivo);
    };
    auto* tela = new TF_DevolucaoMercadoriaAssistente(assistente);
    telas.SetDono(tela);
    try {
        tela->ShowModal();
    } catch (...) {
        delete tela;
        devolve();
        throw;
    }
    delete tela;
    devolve();
}
